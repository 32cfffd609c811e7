#include "core/room/rooms.h"

#include "actors/pickups/o_pickups.h"
#include "actors/score/o_score.h"
#include "actors/starsobj/o_wall.h"
#include "actors/store/o_store.h"
#include "core/audio/o_audio.h"
#include "core/camera/o_cam.h"
#include "core/fx/o_vis.h"
#include "core/master/o_master.h"
#include "core/room/o_fade.h"
#include "online/o_http.h"
#include "online/o_jobQ.h"
#include "platform/render/render.h"
#include "screens/mAgreement/o_mAgreement.h"
#include "screens/mInfo/o_mInfo.h"
#include "screens/mMain/o_mMain.h"
#include "screens/mPlay/o_mPlay.h"
#include "screens/mScores/o_mScores.h"
#include "screens/mSocial/o_mSocial.h"
#include "screens/mStngs/o_mStngs.h"
#include "screens/mStore/o_mStore.h"
#include "screens/pause.h"
#include "starsystems/o_bg.h"
#include "starsystems/o_star.h"
#include "starsystems/o_starS.h"
#include "ui/o_ui.h"

namespace core {
namespace {

plat::RoomId g_boot = plat::kNoRoom, g_game = plat::kNoRoom;

// Front to back; larger depths are drawn first.
const plat::LayerDef kGameLayers[] = {
    {"lyr_mAgreement", -1000, true}, {"lyr_version", -950, true},   {"lyr_mPScores", -900, true},
    {"lyr_mPause", -860, true},      {"lyr_mPause_anch", -850, true}, {"lyr_tutorial", -800, true},
    {"lyr_mMain", -700, true},       {"lyr_mInfo", -690, true},     {"lyr_mSocial", -680, true},
    {"lyr_mScores", -670, true},     {"lyr_mStore", -660, true},    {"lyr_mSettings", -650, true},
    {"lyr_mPlay", -640, true},       {"lyr_hud", -600, true},       {"lyr_fg_fx_part", -500, true},
    {"lyr_bot", -450, true},         {"lyr_player", -400, true},    {"lyr_star", -350, true},
    {"lyr_mg_fx_part", -300, true},  {"lyr_bullet", -250, true},    {"lyr_comet", -240, true},
    {"lyr_alien", -230, true},       {"lyr_astronaut", -220, true}, {"lyr_drkMtr", -210, true},
    {"lyr_powerup", -205, true},     {"lyr_ability", -204, true},   {"lyr_turret", -200, true},
    {"lyr_wormhole", -190, true},    {"lyr_planet_orbit", -180, true}, {"lyr_planet", -170, true},
    {"lyr_asteroid", -160, true},    {"lyr_bumper", -158, true},    {"lyr_wall", -150, true},      {"lyr_bg_fx_part", -100, true},
    {"lyr_controllers", 0, true},    {"lyr_bg_star_back", 100, true}, {"lyr_bg_stars_2", 200, true},
    {"lyr_bg_stars_1", 210, true},   {"lyr_bg_stars_0", 220, true}, {"lyr_bg_base", 300, true},
};

// The screens' placed widgets in the 1080 x 1920 design space, one row each, in placing order.
// Each screen keeps its rows together.
std::vector<LayoutRow> layout_rows() {
    using namespace screens;
    auto indicator = [](int sub) {
        return [sub](plat::Instance& i) {
            static_cast<o_mMain_btn_sub_indicator&>(i).indicator_set(sub);
        };
    };
    auto ind_x = [](int sub) { return 90.0 + 180.0 * sub; };
    auto mute_chnl = [](int chnl) {
        return [chnl](plat::Instance& i) {
            static_cast<o_mStngs_btn_aud_mute_chnl&>(i).chnl_set(chnl);
        };
    };
    std::vector<LayoutRow> rows = {
        // The main-menu wheel: its centre far below, so Home's anchor stands at the screen's
        // centre; the indicators along the foot; the counters in the top corners.
        {"wheel", o_mMain::kind_id(), 540, 2460, "lyr_mMain", {}},
        {"indicator_social", o_mMain_btn_sub_indicator::kind_id(), ind_x(4), 1810, "lyr_mMain",
         indicator(mnu_sub_social)},
        {"indicator_stngs", o_mMain_btn_sub_indicator::kind_id(), ind_x(5), 1810, "lyr_mMain",
         indicator(mnu_sub_stngs)},
        {"indicator_play", o_mMain_btn_sub_indicator::kind_id(), ind_x(0), 1810, "lyr_mMain",
         indicator(mnu_sub_play)},
        {"indicator_store", o_mMain_btn_sub_indicator::kind_id(), ind_x(1), 1810, "lyr_mMain",
         indicator(mnu_sub_store)},
        {"indicator_scores", o_mMain_btn_sub_indicator::kind_id(), ind_x(2), 1810, "lyr_mMain",
         indicator(mnu_sub_scores)},
        {"indicator_info", o_mMain_btn_sub_indicator::kind_id(), ind_x(3), 1810, "lyr_mMain",
         indicator(mnu_sub_info)},
        // The dark-matter counter's text ends 155 units right of it: 100 from the right edge.
        {"counter_dist", o_mMain_pstr_dist::kind_id(), 100, 100, "lyr_mMain", {}},
        {"counter_drkMtr", o_mMain_pstr_drkMtr::kind_id(), 1080 - 100 - 155, 100, "lyr_mMain",
         {}},
        {"version", o_txtPstr_version::kind_id(), 540, 1900, "lyr_version", {}},
        // Home, about its anchor at the centre: the logo at the top, the play button, the
        // star-system slider with its level above and its cost below, the tip.
        {"home_logo", o_mPlay_pstr_logo::kind_id(), 540, 330, "lyr_mPlay", {}},
        {"home_play", o_mPlay_btn_play::kind_id(), 540, 700, "lyr_mPlay", {}},
        {"home_starS", o_mPlay_sldr_starS::kind_id(), 540, 1170, "lyr_mPlay", {}},
        {"home_tip", o_mPlay_txtPstr_tip::kind_id(), 540, 1540, "lyr_mPlay", {}},
        // Settings, placed as it stands at the top of the wheel: the two mutes, the three volume
        // sliders close enough for one finger to cross them, graphics and the tutorial, then
        // personalised ads with its caption above and its line below. The master mute has no
        // art and hangs on nothing.
        {"stngs_mute_music", o_mStngs_btn_aud_mute_chnl::kind_id(), 380, 430, "lyr_mSettings",
         mute_chnl(core::chnl_music)},
        {"stngs_mute_sfx", o_mStngs_btn_aud_mute_chnl::kind_id(), 700, 430, "lyr_mSettings",
         mute_chnl(core::chnl_sfx)},
        {"stngs_mute_master", o_mStngs_btn_aud_mute_master::kind_id(), 540, 580, "lyr_mSettings",
         {}},
        {"stngs_vol_master", o_mStngs_sldr_aud_master::kind_id(), 540, 660, "lyr_mSettings", {}},
        {"stngs_vol_music", o_mStngs_sldr_aud_music::kind_id(), 540, 800, "lyr_mSettings", {}},
        {"stngs_vol_sfx", o_mStngs_sldr_aud_sfx::kind_id(), 540, 940, "lyr_mSettings", {}},
        {"stngs_graphics", o_mStngs_btn_graphics::kind_id(), 380, 1150, "lyr_mSettings", {}},
        {"stngs_tutorial", o_mStngs_btn_tutorial::kind_id(), 700, 1150, "lyr_mSettings", {}},
        {"stngs_personalAds", o_mStngs_btn_personalAds::kind_id(), 540, 1420, "lyr_mSettings",
         {}},
        {"stngs_personalAds_note", o_mStngs_txtPstr_personalAds::kind_id(), 540, 1520,
         "lyr_mSettings", {}},
    };
    // The agreement form: the tick beside the statement, the two links under it, then the age
    // and continue.
    const std::vector<LayoutRow> agreement = {
        {"agreement_text", o_txtPstr_agreement::kind_id(), 610, 700, "lyr_mAgreement",
         [](plat::Instance& i) { static_cast<o_txtPstr_agreement&>(i).txt = kAgreementStatement; }},
        {"agreement_accept", o_mAgreement_btn_accept::kind_id(), 200, 700, "lyr_mAgreement", {}},
        {"agreement_terms", o_mAgreement_btn_termsAndConditions_link::kind_id(), 540, 920,
         "lyr_mAgreement", {}},
        {"agreement_privacy", o_mAgreement_btn_privacyPolicy_link::kind_id(), 540, 1060,
         "lyr_mAgreement", {}},
        {"agreement_age", o_mAgreement_sldr_age::kind_id(), 540, 1340, "lyr_mAgreement", {}},
        {"agreement_continue", o_mAgreement_btn_continue::kind_id(), 540, 1600, "lyr_mAgreement",
         {}},
    };
    rows.insert(rows.end(), agreement.begin(), agreement.end());
    // Scores, Credits & Social and Info, each placed where it shows while its sub-menu is at the
    // top of the wheel. Scores: the three tabs over the window, the tab posters inside it.
    auto tab = [](int t, int on) {
        return [t, on](plat::Instance& i) { static_cast<o_mScores_btn_tab&>(i).tab_set(t, on); };
    };
    const std::vector<LayoutRow> boards = {
        {"scores_wndw", o_mScores_pstr_wndw::kind_id(), 30, 420, "lyr_mScores", {}},
        {"scores_top", o_mScores_pstr_top::kind_id(), 40, 440, "lyr_mScores", {}},
        {"scores_me", o_mScores_pstr_me::kind_id(), 40, 440, "lyr_mScores", {}},
        {"scores_stats", o_mScores_pstr_stats::kind_id(), 40, 440, "lyr_mScores", {}},
        {"scores_tab_top", o_mScores_btn_tab::kind_id(), 240, 270, "lyr_mScores", tab(0, 1)},
        {"scores_tab_me", o_mScores_btn_tab::kind_id(), 540, 270, "lyr_mScores", tab(1, 0)},
        {"scores_tab_stats", o_mScores_btn_tab::kind_id(), 840, 270, "lyr_mScores", tab(2, 0)},
        {"social_banner", o_mSocial_pstr_vyk_banner::kind_id(), 540, 330, "lyr_mSocial", {}},
        {"social_credits", o_mVyk_pstr_credits::kind_id(), 540, 720, "lyr_mSocial", {}},
        {"social_logo", o_mVyk_pstr_logo::kind_id(), 540, 1130, "lyr_mSocial", {}},
        {"social_devEnable", o_mVyk_btn_devEnable::kind_id(), 540, 1130, "lyr_mSocial", {}},
        {"social_facebook", o_mSocial_btn_facebook::kind_id(), 135, 1480, "lyr_mSocial", {}},
        {"social_instagram", o_mSocial_btn_instagram::kind_id(), 405, 1480, "lyr_mSocial", {}},
        {"social_twitter", o_mSocial_btn_twitter::kind_id(), 675, 1480, "lyr_mSocial", {}},
        {"social_website", o_mSocial_btn_website::kind_id(), 945, 1480, "lyr_mSocial", {}},
        {"info_tutJump", o_mInfo_pstr_tutJump::kind_id(), 290, 560, "lyr_mInfo", {}},
        {"info_tutUse", o_mInfo_pstr_tutUse::kind_id(), 790, 560, "lyr_mInfo", {}},
        {"info_help", o_mInfo_btn_help::kind_id(), 540, 1030, "lyr_mInfo", {}},
        {"info_terms", o_mInfo_btn_termsAndConditions::kind_id(), 540, 1260, "lyr_mInfo", {}},
        {"info_privacy", o_mInfo_btn_privacyPolicy::kind_id(), 540, 1440, "lyr_mInfo", {}},
    };
    rows.insert(rows.end(), boards.begin(), boards.end());
    // The Store: the storefront window from the top edge (its content shows design y 0 to 978,
    // the frame the columns are laid out in), the four tabs below it, and the four columns'
    // anchors at the origin, which the window's scroll moves.
    auto store_tab = [](int sf, int group, const char* title) {
        return [=](plat::Instance& i) {
            static_cast<o_mStore_btn_storefront&>(i).storefront_set(sf, group, title);
        };
    };
    auto column = [](int sf, int group) {
        return [=](plat::Instance& i) {
            auto& a = static_cast<o_mStore_anch_par&>(i);
            a.storefront = sf;
            ui::uiGrp_set(group, a.id);
            if (sf == actors::storefront_char)
                if (o_mStore_wndw_storefront* w = mStore_wndw()) w->scrl_storefront_anch = a.id;
        };
    };
    const std::vector<LayoutRow> store_rows = {
        {"store_window", o_mStore_wndw_storefront::kind_id(), 7, -9, "lyr_mStore", {}},
        {"store_tab_char", o_mStore_btn_storefront::kind_id(), 135, 1130, "lyr_mStore",
         store_tab(actors::storefront_char, ui::uiGrp_mStore_char, "CHARACTER")},
        {"store_tab_psv", o_mStore_btn_storefront::kind_id(), 405, 1130, "lyr_mStore",
         store_tab(actors::storefront_psv, ui::uiGrp_mStore_psv, "PASSIVE")},
        {"store_tab_bot", o_mStore_btn_storefront::kind_id(), 675, 1130, "lyr_mStore",
         store_tab(actors::storefront_bot, ui::uiGrp_mStore_bot, "BOT")},
        {"store_tab_drkMtr", o_mStore_btn_storefront::kind_id(), 945, 1130, "lyr_mStore",
         store_tab(actors::storefront_drkMtr, ui::uiGrp_mStore_drkMtr, "DARKMATTER")},
        {"store_column_char", o_mStore_anch_par::kind_id(), 0, 0, "lyr_mStore",
         column(actors::storefront_char, ui::uiGrp_mStore_char)},
        {"store_column_psv", o_mStore_anch_par::kind_id(), 0, 0, "lyr_mStore",
         column(actors::storefront_psv, ui::uiGrp_mStore_psv)},
        {"store_column_bot", o_mStore_anch_par::kind_id(), 0, 0, "lyr_mStore",
         column(actors::storefront_bot, ui::uiGrp_mStore_bot)},
        {"store_column_drkMtr", o_mStore_anch_par::kind_id(), 0, 0, "lyr_mStore",
         column(actors::storefront_drkMtr, ui::uiGrp_mStore_drkMtr)},
    };
    rows.insert(rows.end(), store_rows.begin(), store_rows.end());
    return rows;
}

}  // namespace

const std::vector<LayoutRow>& layout_table() {
    static const std::vector<LayoutRow> rows = layout_rows();
    return rows;
}

const LayoutRow* layout_row(std::string_view name) {
    for (const LayoutRow& r : layout_table())
        if (r.name == name) return &r;
    return nullptr;
}

void rooms_register() {
    plat::RoomDef boot;
    boot.name = "r_boot";
    boot.layers = {{"lyr_controllers", 0, true}};
    boot.creation_code = [] {
        // The master first: the others read the clocks it starts.
        plat::create<o_master>(0, 0);
        plat::create<o_cam>(0, 0);
        plat::create<o_vis>(0, 0);
        plat::create<o_audio>(0, 0);
        // Before the first boot step, which loads the save into them.
        plat::create<actors::o_store>(0, 0);
        plat::create<actors::o_score>(0, 0);
        plat::create<starsystems::o_starS>(0, 0)->persistent = true;
        // The client's table before the job queue, whose boot reload reads it.
        plat::create<online::o_http>(0, 0);
        plat::create<online::o_jobQ>(0, 0);
        plat::create<actors::o_pickups>(0, 0);
    };
    g_boot = plat::room_add(std::move(boot));

    plat::RoomDef game;
    game.name = "r_game";
    game.background = plat::make_colour_rgb(4, 6, 18);
    game.layers.assign(std::begin(kGameLayers), std::end(kGameLayers));
    game.instances = {
        {ui::o_ui::kind_id(), 0, 0, "lyr_controllers", {}},
    };
    // The wheel right after the interface controller: its create state must run before any
    // element attaches to it.
    for (const LayoutRow& r : layout_table())
        game.instances.push_back({r.kind, r.x, r.y, r.layer, r.creation_code});
    game.instances.insert(game.instances.end(), {
        {starsystems::o_bg::kind_id(), 0, 0, "lyr_controllers", {}},
        {starsystems::o_star::kind_id(), 540, 2464, "lyr_star", {}},
        {actors::o_wall::kind_id(), actors::kWallLeftX, 0, "lyr_wall", {}},
        {actors::o_wall::kind_id(), actors::kWallRightX, 0, "lyr_wall", {}},
        {o_fade::kind_id(), 0, 0, "lyr_controllers", {}},
        // The run's screens: the pause toggle, which the menu set-up moves to the top-right
        // corner.
        {screens::o_mPause_btn_pause::kind_id(), 1080, 0, "lyr_mPause", {}},
    });
    // Everything stays behind the loading overlay until it reveals the room.
    game.creation_code = [] { set_r_game_vis(false); };
    g_game = plat::room_add(std::move(game));
}

plat::RoomId room_r_boot() { return g_boot; }
plat::RoomId room_r_game() { return g_game; }

}  // namespace core
