/*
 * Builds the elements of the Credits & Social menu and runs the hidden switch to developer mode.
 * Each create event calls its parent's first, then joins the two menu groups, takes its sprite and
 * size, and fills the script slots. The create slot later hangs the element on its anchor. The tap
 * counter lives in the invisible button, while the mode itself is kept in o_master.
 */
#include "screens/mSocial/o_mSocial.h"

#include "art/menu_boards.h"
#include "core/analytics/analytics.h"
#include "core/master/o_master.h"
#include "platform/log/log.h"
#include "screens/links.h"
#include "screens/mMain/o_mMain.h"
#include "screens/sub_attach.h"

namespace screens {

namespace {

void social_groups(ui::o_ui_obj_par& o) {
    ui::uiGrp_set(ui::uiGrp_menu_all, o.id);
    ui::uiGrp_set(ui::uiGrp_mSocial, o.id);
}

// The sprite goes into the idle and current slots as well as sprite_index, and is in place before
// kind_sprite_size is called.
void poster_setup(ui::o_pstr_par& p, const char* sprite) {
    social_groups(p);
    p.sprite_index = p.sprt_idle = p.sprt_crnt = plat::sprite_get(sprite);
    ui::kind_sprite_size(p);
    p.scrpt_create = scr_mSocial_ui_create;
}

}  // namespace

void scr_mSocial_ui_create(plat::Instance& self) {
    if (auto* o = ui::as_ui_obj(&self)) sub_menu_attach(*o, mnu_sub_social);
}

void o_mSocial_pstr_vyk_banner::ev_create() {
    ui::o_pstr_par::ev_create();
    poster_setup(*this, art::kSprSocialBanner);
}

// Shared set-up of the link buttons, to be called after the parent's create event. Idle and
// toggled images are the same, so the toggle state does not change the look. Only the sprite and
// the active script differ from button to button.
void o_mSocial_btn_link::link_create(const char* sprite, core::ScriptId active) {
    social_groups(*this);
    sprite_index = sprt_idle = sprt_idle_tgl = sprt_crnt = plat::sprite_get(sprite);
    ui::kind_sprite_size(*this);
    scrpt_create = scr_mSocial_ui_create;
    scrpt_idle_ini = ui::scr_btn_def_idle_ini;
    scrpt_hover_ini = ui::scr_btn_def_hover_ini;
    scrpt_hover = ui::scr_btn_def_hover;
    scrpt_down_ini = ui::scr_btn_def_down_ini;
    scrpt_active = std::move(active);
    scrpt_destroy = ui::scr_btn_def_destroy;
}

void o_mSocial_btn_facebook::ev_create() {
    ui::o_btn_par::ev_create();
    link_create(art::kSprSocialFacebook, scr_mSocial_btn_facebook_active);
}
void o_mSocial_btn_instagram::ev_create() {
    ui::o_btn_par::ev_create();
    link_create(art::kSprSocialInstagram, scr_mSocial_btn_instagram_active);
}
void o_mSocial_btn_twitter::ev_create() {
    ui::o_btn_par::ev_create();
    link_create(art::kSprSocialTwitter, scr_mSocial_btn_twitter_active);
}
void o_mSocial_btn_website::ev_create() {
    ui::o_btn_par::ev_create();
    link_create(art::kSprSocialWebsite, scr_mSocial_btn_website_active);
}

void o_mVyk_pstr_credits::ev_create() {
    ui::o_pstr_par::ev_create();
    poster_setup(*this, art::kSprVykCredits);
}

void o_mVyk_pstr_logo::ev_create() {
    ui::o_pstr_par::ev_create();
    poster_setup(*this, art::kSprVykLogo);
}

void o_mVyk_btn_devEnable::ev_create() {
    ui::o_btn_par::ev_create();
    social_groups(*this);
    // The logo's box as the hit area; nothing to draw.
    sprite_index = mask_index = plat::sprite_get(art::kSprVykLogo);
    sprt_idle = sprt_idle_tgl = sprt_crnt = plat::kNoSprite;
    ui::kind_sprite_size(*this);
    scrpt_create = scr_mSocial_ui_create;
    scrpt_idle_ini = ui::scr_btn_def_idle_ini;
    // The hover and down slots are not filled here, unlike in link_create.
    scrpt_active = core::script_for<o_mVyk_btn_devEnable>(scr_mVyk_btn_devEnable_active);
    scrpt_destroy = ui::scr_btn_def_destroy;
}

void scr_mVyk_btn_devEnable_active(o_mVyk_btn_devEnable& self) {
    ++self.count;
    // Taps 1 to 6 stop here, tap 7 goes through, and from tap 8 on the count has passed the mark,
    // so the switch runs once per instance. Nothing lowers the count.
    if (self.count != kDevModeTaps) return;
    if (auto* m = plat::inst<core::o_master>()) m->devMode = 1;
    const plat::SpriteId dev = plat::sprite_get(art::kSprVykLogoDev);
    // Both the rest image and the one on show are replaced, so they stay in agreement. This and
    // the report below happen even when there is no o_master.
    plat::each<o_mVyk_pstr_logo>([&](o_mVyk_pstr_logo& l) { l.sprt_idle = l.sprt_crnt = dev; });
    plat::log_line("Dev Mode Enabled");
    core::fb_analytics_event_string("setting", "on",
                                    core::kAnalyticsEventName[size_t(core::aEv_dev_mode_set)]);
}

}  // namespace screens
