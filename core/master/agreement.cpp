// The agreement state: the first-start form is shown until its continue button raises the
// master's finish flag; then the Home sub-menu and the fixed menu items come in, the form goes
// out and the menu state begins.
#include <string>
#include <string_view>
#include <vector>

#include "core/analytics/analytics.h"
#include "core/master/o_master.h"
#include "core/transform/positioned.h"
#include "platform/services/os.h"
#include "screens/mMain/o_mMain.h"
#include "ui/o_ui.h"
#include "ui/o_ui_obj_par.h"

namespace core {

namespace {

constexpr double kAgreementEaseLen = 18;

void ease(PosRecord& rec, PosChannel ch, double start, double target) {
    position_set(rec, ch, start, target, 0, kAgreementEaseLen, EaseId::inOutQuint);
}

// Runs fn on every active member of the group; members that are gone are passed over.
template <class F>
void group_each(int group, F fn) {
    for (plat::InstId id : ui::uiGrp_members(group))
        if (auto* p = plat::inst_get<ui::o_ui_obj_par>(id)) fn(*p);
}

// Home grows from nothing to its rest scale, whatever its scale was while the form was up.
void home_in(ui::o_ui_obj_par& p) {
    const double s = p.posAnch_rest_scl;
    ease(p.posAnch, pos_sclX, 0, s);
    ease(p.posAnch, pos_sclY, 0, s);
    ease(p.posAnch, pos_a, 0, 1);
}

void menu_fixed_in(ui::o_ui_obj_par& p) {
    const double s = p.posRel_rest_scl;
    ease(p.posRel, pos_sclX, p.posRel.crnt(pos_sclX), s);
    ease(p.posRel, pos_sclY, p.posRel.crnt(pos_sclY), s);
    ease(p.posRel, pos_a, p.posRel.crnt(pos_a), 1);
}

void form_out(ui::o_ui_obj_par& p) {
    p.localState = ui::uiLS_destroy;
    ease(p.posAnch, pos_sclX, p.posAnch.crnt(pos_sclX), 0);
    ease(p.posAnch, pos_sclY, p.posAnch.crnt(pos_sclY), 0);
    ease(p.posAnch, pos_a, p.posAnch.crnt(pos_a), 0);
}

// The Home sub-menu's screen name is the first of the main-menu wheel's screen names.
std::string menu_home_screen() {
    if (const screens::o_mMain* w = screens::mMain()) return w->mnu_sub_screen_string[0];
    return std::string(kAnalyticsScreenName[scrn_home]);
}

void scr_master_agreement_finish() {
    gS_fin_reset("gS_fin_agreement");
    ui::scr_ui_grp_activate(ui::uiGrp_mPlay);
    group_each(ui::uiGrp_mPlay, home_in);
    group_each(ui::uiGrp_menu_fixed, menu_fixed_in);
    group_each(ui::uiGrp_mAgreement, form_out);
    gS_set(gS_menu);
    fb_analytics_set_current_screen(menu_home_screen());
}

}  // namespace

void scr_master_gS_agreement(o_master& m) {
    // The pause is taken, yet an agreement continued in this very step still ends.
    if (plat::os_is_paused()) scr_master_pause_os(true);
    if (m.gS_fin_agreement != 0 && master_handshake("gS_fin_agreement", "AGREEMENT", false))
        scr_master_agreement_finish();
}

}  // namespace core
