/*
 * Sets up the Info sub-menu's pictures and link buttons. Each concrete element runs its base's
 * create and then a shared helper, link_setup for buttons or tut_create for pictures, which puts
 * it in the Info and whole-menu groups. The helper also fills the create slot with
 * scr_mInfo_ui_create, which attaches the element to its sub-menu when that slot is run.
 */
#include "screens/mInfo/o_mInfo.h"

#include "art/menu_boards.h"
#include "core/analytics/analytics.h"
#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "screens/links.h"
#include "screens/mMain/o_mMain.h"
#include "screens/sub_attach.h"
#include "ui/o_ui.h"

namespace screens {

namespace {

constexpr double kTutScale = 0.65;

void info_groups(ui::o_ui_obj_par& o) {
    ui::uiGrp_set(ui::uiGrp_menu_all, o.id);
    ui::uiGrp_set(ui::uiGrp_mInfo, o.id);
}

void link_setup(ui::o_btn_par& b, const char* sprite, core::ScriptId active) {
    info_groups(b);
    // One sprite fills the idle, toggled and current slots, so the button's picture stays the same
    // and only the feedback scripts change its look.
    b.sprite_index = b.sprt_idle = b.sprt_idle_tgl = b.sprt_crnt = plat::sprite_get(sprite);
    ui::kind_sprite_size(b);
    b.scrpt_create = scr_mInfo_ui_create;
    b.scrpt_idle_ini = ui::scr_btn_def_idle_ini;
    b.scrpt_hover_ini = ui::scr_btn_def_hover_ini;
    b.scrpt_hover = ui::scr_btn_def_hover;
    b.scrpt_down_ini = ui::scr_btn_def_down_ini;
    b.scrpt_active = std::move(active);
    b.scrpt_destroy = ui::scr_btn_def_destroy;
}

}  // namespace

void scr_mInfo_ui_create(plat::Instance& self) {
    // An instance for which as_ui_obj gives null is left unattached.
    if (auto* o = ui::as_ui_obj(&self)) sub_menu_attach(*o, mnu_sub_info);
}

void o_mInfo_btn_help::ev_create() {
    ui::o_btn_par::ev_create();
    link_setup(*this, art::kSprInfoHelp, scr_mInfo_btn_help_active);
}

void o_mInfo_btn_labelled::ev_create() {
    ui::o_btn_par::ev_create();
    // The terms and privacy actions read this name from the button; left empty, a press would log
    // a line and use their fallback.
    analytics_event_click_str = core::kAnalyticsEventName[size_t(core::aEv_info_link_open)];
    fnt = plat::font_find(art::kFntLinkLabel);
}

void o_mInfo_btn_termsAndConditions::ev_create() {
    // Goes through the labelled create rather than o_btn_par's, so the event name and the font are
    // set too.
    o_mInfo_btn_labelled::ev_create();
    txt = "TERMS & CONDITIONS";
    link_setup(*this, art::kSprInfoLabel, scr_mInfo_btn_termsAndConditions_active);
}

void o_mInfo_btn_privacyPolicy::ev_create() {
    o_mInfo_btn_labelled::ev_create();
    txt = "PRIVACY  POLICY";
    link_setup(*this, art::kSprInfoLabel, scr_mInfo_btn_privacyPolicy_active);
}

void o_mInfo_btn_labelled::ev_draw_gui() {
    scr_mInfo_btn_labelled_draw(*this);
}

// The frame at the button's x-scale on both axes, the label 12 units below its centre.
void scr_mInfo_btn_labelled_draw(o_mInfo_btn_labelled& self) {
    if (!core::on_cam_gui(self, self.w, self.h)) return;
    const ui::o_ui* u = plat::inst<ui::o_ui>();
    const double g = u ? u->gui_scl : 1;
    const double s = self.image_xscale * g;
    core::draw_sprite_ext_vyk(self.sprt_crnt, 0, self.x * g, self.y * g, s, s, self.image_angle,
                              self.image_blend, self.image_alpha);
    // The offsets scale with the button. With the defaults, image_xscale 0.5 and g = 2 make s = 1,
    // so the label lands 0 + 12 units below the button's drawn y, at text scale 0.9.
    core::draw_text_vyk(self.x * g + self.txt_x * s,
                        self.y * g + (self.txt_y + self.txt_y_offSet) * s, self.txt,
                        self.txt_scl * s, self.txt_scl * s, 0, plat::c_white, self.image_alpha,
                        plat::HAlign::center, plat::VAlign::middle, self.fnt);
}

void o_mInfo_pstr_tut::tut_create(const char* sprite) {
    info_groups(*this);
    sprite_index = sprt_idle = sprt_crnt = plat::sprite_get(sprite);
    // The anchor record and the image scales get the same value, so the two agree from the start.
    posAnch.crnt(core::pos_sclX) = posAnch.crnt(core::pos_sclY) = kTutScale;
    image_xscale = image_yscale = kTutScale;
    ui::kind_sprite_size(*this);
    scrpt_create = scr_mInfo_ui_create;
}

void o_mInfo_pstr_tutJump::ev_create() {
    ui::o_pstr_par::ev_create();
    tut_create(art::kSprInfoTutJump);
}
void o_mInfo_pstr_tutUse::ev_create() {
    ui::o_pstr_par::ev_create();
    tut_create(art::kSprInfoTutUse);
}

}  // namespace screens
