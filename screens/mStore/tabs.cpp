// The four storefront tabs: their look, their badges and the switch between storefronts.
#include "core/analytics/analytics.h"
#include "core/audio/o_audio.h"
#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "core/draw/small_routines.h"
#include "core/master/o_master.h"
#include "platform/random/random.h"
#include "screens/mMain/o_mMain.h"
#include "screens/mStore/store_common.h"
#include "ui/o_ui.h"

namespace screens {

using namespace store_detail;
using core::EaseId;
using core::pos_c;
using core::pos_sclX;
using core::pos_sclY;
using core::pos_y;

namespace {

// The switch goes through this list and deactivates the groups other than the tab's own, so a new
// storefront needs its group added here or its column stays active behind the others.
constexpr int kStorefrontGroups[] = {ui::uiGrp_mStore_char, ui::uiGrp_mStore_psv,
                                     ui::uiGrp_mStore_bot, ui::uiGrp_mStore_drkMtr};

// The key a tab's badge is saved under; storefront 2 gives "mStore_storefront_btn_2". Setting,
// clearing and restoring a badge have to build the same key, or a cleared badge would come back.
std::string badge_id(int sf) {
    return "mStore_storefront_btn_" + std::to_string(sf);
}

}  // namespace

// The result multiplies the tab's own scale when the picture is drawn: a bot on an enlarged tab
// (1.1) comes out at 1.1 * 0.7 = 0.77.
double mStore_item_sprt_scl(int storefront, int item) {
    if (storefront == actors::storefront_char)
        return item == actors::char_nigel || item == actors::char_greg ? 0.9 : 1;
    if (storefront == actors::storefront_bot) return 0.7;
    return 1;
}

// Searches the tab group rather than the active instances, so a hidden tab is found too. Null when
// no living tab has the storefront.
o_mStore_btn_storefront* mStore_tab(int storefront) {
    for (plat::InstId id : ui::uiGrp_members(ui::uiGrp_mStore_tabs))
        if (auto* t = live<o_mStore_btn_storefront>(id); t && t->storefront == storefront) return t;
    return nullptr;
}

void o_mStore_btn_storefront::ev_create() {
    sprite_index = plat::sprite_find(store_art::kSprTab);
    sprt_idle = sprt_idle_tgl = sprite_index;
    ui::o_btn_par::ev_create();
    isTgl = 1;
    tgl_oneway_enable = 1;
    tgl_oneway = 1;
    tgl_group_enable = 1;
    tgl_group = 2;
    tgl_group_mono = 1;
    notification_x = 70;
    notification_y = -86;
    ui::uiGrp_set(ui::uiGrp_menu_all, id);
    ui::uiGrp_set(ui::uiGrp_mStore, id);
    ui::uiGrp_set(ui::uiGrp_mStore_tabs, id);
    scrpt_create = core::script_for<o_mStore_btn_storefront>(scr_mStore_btn_storefront_create);
    scrpt_idle_ini = core::script_for<o_mStore_btn_storefront>(scr_mStore_btn_storefront_idle_ini);
    scrpt_down_ini = ui::scr_btn_def_down_ini;
    scrpt_active = core::script_for<o_mStore_btn_storefront>(scr_mStore_btn_storefront_active);
    scrpt_destroy = ui::scr_btn_def_destroy;
}

// The title is set before the store is looked up, so a tab has its text even without a store. The
// DARKMATTER tab takes a fixed picture and never reads item_equip; the others show the item
// equipped at this moment. The tab of the current storefront starts switched on.
void o_mStore_btn_storefront::storefront_set(int sf, int group, const char* title) {
    storefront = sf;
    storefront_uiGrp = group;
    txt = title;
    const actors::o_store* st = store();
    if (!st) return;
    locked = st->storefront[size_t(sf)][0];
    if (sf == actors::storefront_drkMtr) {
        item_sprt = plat::sprite_find(store_art::kSprTabDrkMtr);
        item_sprt_scl = 1;
    } else {
        item = st->item_equip[size_t(sf)][0];
        item_sprt = plat::SpriteId(actors::item_value_number(
            actors::scr_store_get_item_store_atr(sf, item, actors::item_sprite)));
        item_sprt_scl = mStore_item_sprt_scl(sf, item);
    }
    if (sf == st->storefront_crnt) {
        tgl = 1;
        sprt_crnt = sprt_idle_tgl;
    }
}

// While version_any_run_num is 0, the tabs other than the characters' get a badge. After that a
// badge appears only if one was saved under the tab's key.
void scr_mStore_btn_storefront_create(o_mStore_btn_storefront& self) {
    scr_mStore_ui_create(self);
    self.notification_x = 70;
    self.notification_y = -86;
    const core::o_master* m = plat::inst<core::o_master>();
    if (m && m->version_any_run_num == 0 && self.storefront != actors::storefront_char)
        ui::ui_notification_set(self, 1, badge_id(self.storefront));
    if (ui::ui_notification_saved(badge_id(self.storefront)))
        ui::ui_notification_set(self, 1, badge_id(self.storefront));
}

void scr_mStore_btn_storefront_idle_ini(o_mStore_btn_storefront& self) {
    // The lock is read again at each start of idle, so a storefront unlocked since the tab was
    // made is picked up here.
    if (const actors::o_store* st = store(); st && self.storefront >= 0)
        self.locked = st->storefront[size_t(self.storefront)][0];
    if (self.locked == 1) core::localState_set_execute(self, ui::uiLS_inactive, core::ScriptId());
    // A tab that is on grows to 1.1 in full white; one that is off returns to 1 in grey. A locked
    // tab gets these eases as well, as nothing returns above.
    const bool on = self.tgl == 1;
    rel_ease(self, pos_sclX, on ? 1.1 : 1, 15, EaseId::outQuint);
    rel_ease(self, pos_sclY, on ? 1.1 : 1, 15, EaseId::outQuint);
    rel_ease(self, pos_c, on ? kWhite : kGrey, 15, EaseId::outQuint);
}

void scr_mStore_btn_storefront_active(o_mStore_btn_storefront& self) {
    const actors::o_store* st = store();
    // Pressing the tab of the current storefront stops here, so its column isn't folded and its
    // scroll offset isn't reloaded.
    if (!st || self.locked == 1 || self.storefront == st->storefront_crnt) return;
    // The group is activated before the badge check, because that check looks for badges on this
    // storefront's tiles, which are hidden until now.
    ui::scr_ui_grp_activate(self.storefront_uiGrp);
    scr_mStore_btn_storefront_notification_check(self);
    const core::SoundId s =
        plat::cosmetic_random().irandom(1) == 0 ? core::snd_menu_swish_a : core::snd_menu_swish_b;
    core::audio_sound_play(s, core::chnl_sfx, false, 0);
    // The switch runs from ev_alarm, not in this call; until then storefront_crnt still names the
    // storefront being left.
    self.alarm[5] = 1;
}

void o_mStore_btn_storefront::ev_alarm(int n) {
    if (n == 5) scr_mStore_btn_storefront_switch(*this);
}

void scr_mStore_btn_storefront_switch(o_mStore_btn_storefront& self) {
    actors::o_store* st = store();
    if (!st) return;
    // Read before storefront_crnt is overwritten: the window's scroll offset has to be saved under
    // the storefront being left.
    const int prev = st->storefront_crnt;
    st->storefront_crnt = self.storefront;
    core::fb_analytics_set_current_screen(st->storefront_screen_string[size_t(self.storefront)]);
    // May be null; then every anchor folds and the window is left with no column to scroll.
    o_mStore_anch_par* own = mStore_anch(self.storefront);
    plat::each<o_mStore_anch_par>([&](o_mStore_anch_par& a) {
        auto& r = a.posAnch;
        if (&a == own) {
            // Both directions ease from the current value, so a switch made while the last one is
            // still running carries on without a jump.
            core::position_set(r, pos_sclX, r.crnt(pos_sclX), 1, 0, 30, EaseId::outQuint);
            core::position_set(r, core::pos_a, r.crnt(core::pos_a), 1, 0, 30, EaseId::outQuint);
        } else {
            core::position_set(r, pos_sclX, r.crnt(pos_sclX), 0, 0, 30, EaseId::outQuint);
            core::position_set(r, core::pos_a, r.crnt(core::pos_a), 0, 0, 30, EaseId::inQuint);
        }
    });
    // Lasts as long as the anchors' 30-frame eases. The column is a picture on a surface, and
    // without redraws it would freeze partway through the fold.
    redraw(30);
    if (o_mStore_wndw_storefront* w = mStore_wndw()) {
        // Each storefront keeps its own scroll offset: leaving one at -378 stores -378 in its
        // slot, and coming back loads it. The speeds are zeroed so that a coast begun in the old
        // column doesn't run on in the new one.
        if (prev >= 0 && prev < kStorefrontSlots) w->scrl_storefront_y[size_t(prev)] = w->scrl_y;
        w->scrl_storefront_anch = own ? own->id : plat::noone;
        w->scrl_y_min = w->scrl_storefront_y_min[size_t(self.storefront)];
        w->scrl_y = w->scrl_storefront_y[size_t(self.storefront)];
        w->scrl_y_spd = 0;
        w->scrl_x_spd = 0;
    }
    // Price tags go back to their unselected state and drop their purchase button's handle; the
    // buttons themselves are sent away just below.
    plat::each<o_mStore_btn_price>([](o_mStore_btn_price& t) {
        t.tgl = 0;
        t.btn_purchase = plat::noone;
        t.purchaseFailBounce = 0;
        rel_ease(t, pos_y, 0, 15, EaseId::outQuint);
        rel_ease(t, pos_sclX, 1, 15, EaseId::outQuint);
    });
    plat::each<o_mStore_btn_purchase>([](o_mStore_btn_purchase& b) {
        // A button already on its way out is skipped, or its shrink would start again.
        if (b.localState != ui::uiLS_destroy) send_away(b, 15, false);
    });
    plat::each<o_mStore_btn_storefrontLnk_drkMtr>([](o_mStore_btn_storefrontLnk_drkMtr& b) {
        if (b.localState != ui::uiLS_destroy) send_away(b, 15, false);
    });
    // Comes last, since the passes above must still reach the old column's widgets before they are
    // hidden.
    for (int g : kStorefrontGroups)
        if (g != self.storefront_uiGrp) ui::scr_ui_grp_deactivate(g);
}

// The tab's badge goes only when no tile of its storefront has one left. Once it is cleared, the
// main menu's store indicator, if alive, checks its tabs again.
void scr_mStore_btn_storefront_notification_check(o_mStore_btn_storefront& self) {
    if (self.notification_active != 1) return;
    bool tile_badge = false;
    plat::each<o_mStore_tile_par>([&](o_mStore_tile_par& t) {
        if (t.storefront == self.storefront && t.notification_active == 1) tile_badge = true;
    });
    if (tile_badge) {
        ui::ui_notification_set(self, 1, badge_id(self.storefront));
        return;
    }
    ui::ui_notification_set(self, 0, badge_id(self.storefront));
    o_mMain* w = mMain();
    if (!w) return;
    if (auto* ind = live<o_mMain_btn_sub_indicator>(w->mnu_sub_btn_id[mnu_sub_store]))
        scr_mMain_sub_indicator_notCheck(*ind, o_mStore_btn_storefront::kind_id());
}

void o_mStore_btn_storefront::ev_draw_gui() {
    if (!core::on_cam_gui(*this, w, h)) return;
    // Offsets are multiplied by the tab's scale as well as the interface's, so they grow with the
    // tab: at 1.1 and interface scale 1 the badge sits 77 pixels to the right instead of 70. The
    // badge is drawn white and keeps its colour on a greyed tab.
    const double g = gui_scl(), s = image_xscale * g, px = x * g, py = y * g;
    core::draw_sprite_ext_vyk(sprt_crnt, 0, px, py, s, s, 0, image_blend, 1);
    if (locked == 1) {
        core::draw_sprite_ext_vyk(plat::sprite_find(store_art::kSprLock), 0, px, py, s, s, 0,
                                  image_blend, 1);
    } else if (item_sprt != plat::kNoSprite) {
        core::draw_sprite_ext_vyk(item_sprt, 0, px, py, s * item_sprt_scl, s * item_sprt_scl, 0,
                                  image_blend, 1);
    }
    if (notification_active == 1)
        core::draw_sprite_ext_vyk(notification_sprt, 0, px + notification_x * s,
                                  py + notification_y * s, s, s, 0, plat::c_white, 1);
    core::draw_text_vyk(px + txt_x * s, py + (txt_y + txt_y_offSet) * s, txt, s, s, 0, image_blend,
                        1, plat::HAlign::center, plat::VAlign::middle,
                        plat::font_find(store_art::kFntTab));
}

}  // namespace screens
