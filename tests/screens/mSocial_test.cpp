// Credits & Social and Info through the whole game: every link button opens its page with its
// event, and the taps on the logo that switch developer mode on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/store/o_store.h"
#include "art/menu_boards.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/room/rooms.h"
#include "platform/log/log.h"
#include "platform/services/web.h"
#include "screens/mPlay/o_mPlay.h"
#include "screens/links.h"
#include "screens/mInfo/o_mInfo.h"
#include "screens/mMain/o_mMain.h"
#include "screens/mSocial/o_mSocial.h"
#include "screens/pause.h"
#include "starsystems/o_starS.h"
#include "tests/support/harness.h"
#include "tests/support/ui_kinds.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"

namespace {

using test_support::GameHarness;

// Holds one address for each row of the cases table in the first test. Each ends in a different
// path, so a button wired to the wrong key shows up as a wrong address.
const char* const kAllPages =
    R"({"facebook_url": "https://example.com/facebook", "instagram_url": "https://example.com/instagram",
        "twitter_url": "https://example.com/twitter", "website_url": "https://example.com/website",
        "help_url": "https://example.com/help", "terms_url": "https://example.com/terms",
        "privacy_policy_url": "https://example.com/privacy"})";

// The named events the game reported, with their parameters as [key, value] pairs.
std::vector<plat::Json> events_named(const GameHarness& h, const std::string& name) {
    // Walks the whole recorded list on each call and keeps the order of reporting, so the result
    // covers earlier presses too. Tests that press more than once take the size before a press and
    // compare it afterwards. Records with no "call" or "name" read as empty strings and are passed
    // over.
    std::vector<plat::Json> out;
    for (const plat::Json& c : h.analytics_calls())
        if (c.value("call", "") == "event" && c.value("name", "") == name)
            out.push_back(c["params"]);
    return out;
}

// The settings go into the config before the harness is built from it. The harness is handed back
// by pointer so that a test can destroy it and start another in the middle, as the developer mode
// test does.
std::unique_ptr<GameHarness> menu_with(const std::string& settings) {
    test_support::HarnessConfig cfg;
    cfg.settings_json = settings;
    auto h = std::make_unique<GameHarness>(cfg);
    test_support::enter_menu(*h);
    h->step(30);
    return h;
}

// Turns the wheel by the sub-menu's indicator and lets it settle.
void show(GameHarness& h, int sub) {
    const core::LayoutRow* ind = nullptr;
    // Indexed by sub, so the order has to follow the mnu_sub_ constants. "indicator_social" sits
    // at index 4 and is tapped only if mnu_sub_social is 4; the check at the end catches a
    // mismatch.
    static const char* const kRows[screens::kSubMenuCount] = {
        "indicator_play", "indicator_store",  "indicator_scores",
        "indicator_info", "indicator_social", "indicator_stngs"};
    ind = core::layout_row(kRows[sub]);
    // A fatal assertion ends only this helper, and the calling test runs on. It also needs the
    // helper to return void.
    ASSERT_NE(ind, nullptr);
    h.tap(ind->x, ind->y);
    h.step(60);
    ASSERT_EQ(screens::mMain()->mnu_sub_crnt, sub);
}

void tap_row(GameHarness& h, const char* row) {
    // The position comes from the layout table, so the tap follows the widget when the table moves
    // it. The sub-menu that holds the row must already be showing.
    const core::LayoutRow* r = core::layout_row(row);
    ASSERT_NE(r, nullptr) << row;
    h.tap(r->x, r->y);
    h.step(2);
}

// One harness serves all the cases, so opened addresses and events pile up and each case is judged
// by its growth. By the third case two addresses and two "social_link_open" events are there
// before the tap, and three of each must follow. The info cases start a new event name, so
// "info_help" goes from four addresses to five but from no event to one.
TEST(LinkButtons, EachOpensItsPageAndSendsItsEvent) {
    struct Case {
        int sub;
        const char* row;
        const char* url;
        const char* event;
        const char* link;
    };
    const std::vector<Case> cases = {
        {screens::mnu_sub_social, "social_facebook", "https://example.com/facebook",
         "social_link_open", "facebook"},
        {screens::mnu_sub_social, "social_instagram", "https://example.com/instagram",
         "social_link_open", "instagram"},
        {screens::mnu_sub_social, "social_twitter", "https://example.com/twitter",
         "social_link_open", "twitter"},
        {screens::mnu_sub_social, "social_website", "https://example.com/website",
         "social_link_open", "website"},
        {screens::mnu_sub_info, "info_help", "https://example.com/help", "info_link_open", "help"},
        {screens::mnu_sub_info, "info_terms", "https://example.com/terms", "info_link_open",
         "terms_and_conditions"},
        {screens::mnu_sub_info, "info_privacy", "https://example.com/privacy", "info_link_open",
         "privacy_policy"},
    };
    auto h = menu_with(kAllPages);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The cases are grouped by sub-menu, so the wheel turns only when the group changes.
        if (screens::mMain()->mnu_sub_crnt != c.sub) show(*h, c.sub);
        const size_t opened = plat::urls_opened().size();
        const size_t sent = events_named(*h, c.event).size();
        tap_row(*h, c.row);
        ASSERT_EQ(plat::urls_opened().size(), opened + 1);
        EXPECT_EQ(plat::urls_opened().back(), c.url);
        const std::vector<plat::Json> ev = events_named(*h, c.event);
        ASSERT_EQ(ev.size(), sent + 1);
        // Compares the whole parameter list, so an extra parameter fails as well as a wrong link
        // name.
        EXPECT_EQ(ev.back(), plat::Json::array({plat::Json::array({"link", c.link})}));
    }
}

// Calls the two actions directly on a plain test button instead of pressing the Info widgets. The
// event name comes from the button's analytics_event_click_str and the link name from the action,
// which lets another form reuse both under its own event.
TEST(LinkButtons, TheAgreementFormsLinksShareTheTermsAndPrivacyActions) {
    auto h = menu_with(kAllPages);
    test_support::ui_test_art_ensure();
    auto* b = plat::create<test_support::o_uiTest_btn>(540, 900);
    ASSERT_NE(b, nullptr);
    b->analytics_event_click_str = "agreement_link_open";
    screens::scr_mInfo_btn_termsAndConditions_active(*b);
    screens::scr_mInfo_btn_privacyPolicy_active(*b);
    EXPECT_EQ(plat::urls_opened(), (std::vector<std::string>{"https://example.com/terms",
                                                             "https://example.com/privacy"}));
    EXPECT_EQ(events_named(*h, "agreement_link_open"),
              (std::vector<plat::Json>{
                  plat::Json::array({plat::Json::array({"link", "terms_and_conditions"})}),
                  plat::Json::array({plat::Json::array({"link", "privacy_policy"})})}));
    // Shows that the actions do not fall back on the Info screen's own event name.
    EXPECT_TRUE(events_named(*h, "info_link_open").empty());
}

TEST(LinkButtons, APressSlidOffOpensNothingAndAnEmptyAddressStillReports) {
    // Instagram has a valid address, so when the slid press opens nothing, the slide is the cause
    // and not a missing page.
    auto h = menu_with(R"j({"instagram_url": "https://example.com/instagram",
                            "twitter_url": "javascript:alert(1)"})j");
    show(*h, screens::mnu_sub_social);
    const core::LayoutRow* insta = core::layout_row("social_instagram");
    h->press(insta->x, insta->y);
    h->step();
    // Takes the pointer well away from the button before it is released. The step after each
    // pointer change lets the game see press, move and release as separate states.
    h->move(insta->x, insta->y - 300);
    h->step();
    h->release();
    h->step(3);
    EXPECT_TRUE(plat::urls_opened().empty());
    EXPECT_TRUE(events_named(*h, "social_link_open").empty());

    // No Facebook page set, and a Twitter page that is not a web address: nothing opens, each
    // reports its press.
    plat::log_clear();
    tap_row(*h, "social_facebook");
    tap_row(*h, "social_twitter");
    EXPECT_TRUE(plat::urls_opened().empty());
    // An absolute count works here because the slid press was just shown to report nothing, so
    // both events belong to these two taps.
    EXPECT_EQ(events_named(*h, "social_link_open").size(), 2u);
    EXPECT_TRUE(h->log_has("link facebook: no address set (facebook_url); nothing opened"));
}

// Runs one run by the play routine and comes back to the menu by the pause menu's quit and the
// post-run button.
void play_a_run(GameHarness& h) {
    // Calls the button routines directly, so no widget has to be under the pointer. Each wait
    // stops as soon as the state arrives and is capped, so a state that never comes fails the
    // assertion after it instead of hanging the test.
    screens::scr_mPlay_btn_play_active();
    for (int f = 0; f < 30 && core::gameState != core::gS_play; ++f) h.step();
    ASSERT_EQ(core::gameState, core::gS_play);
    h.step(30);
    screens::scr_mPause_btn_quit_active();
    for (int f = 0; f < 600 && core::gameState != core::gS_playScores; ++f) h.step();
    ASSERT_EQ(core::gameState, core::gS_playScores);
    screens::scr_mPScores_btn_mMain_active();
    for (int f = 0; f < 600 && core::gameState != core::gS_menu; ++f) h.step();
    ASSERT_EQ(core::gameState, core::gS_menu);
    h.step(60);
}

TEST(DeveloperMode, SevenTapsOnTheLogoSwitchItOnOnce) {
    auto h = menu_with("{}");
    show(*h, screens::mnu_sub_social);
    // The taps are aimed at the logo, but the count lives on a second object, so both are needed.
    // The pointers are used again after a whole run, which relies on the two objects outliving it.
    auto* logo = h->find<screens::o_mVyk_pstr_logo>();
    auto* target = h->find<screens::o_mVyk_btn_devEnable>();
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(target, nullptr);
    const plat::SpriteId ordinary = plat::sprite_find(art::kSprVykLogo);
    const plat::SpriteId dev = plat::sprite_find(art::kSprVykLogoDev);
    EXPECT_EQ(logo->sprt_crnt, ordinary);
    // Stops one tap short of the threshold, to show that nothing changes before the last tap: no
    // mode, sprite, event or log line.
    for (int t = 0; t < screens::kDevModeTaps - 1; ++t) {
        h->tap(logo->x, logo->y);
        h->step(2);
    }
    EXPECT_EQ(target->count, screens::kDevModeTaps - 1);
    EXPECT_EQ(h->find<core::o_master>()->devMode, 0);
    EXPECT_EQ(logo->sprt_crnt, ordinary);
    EXPECT_TRUE(events_named(*h, "dev_mode_set").empty());
    EXPECT_FALSE(h->log_has("Dev Mode Enabled"));

    // Away to Home, one run, and back: the count is kept.
    show(*h, screens::mnu_sub_play);
    play_a_run(*h);
    show(*h, screens::mnu_sub_social);
    EXPECT_EQ(target->count, screens::kDevModeTaps - 1);
    h->tap(logo->x, logo->y);
    h->step(2);
    EXPECT_EQ(h->find<core::o_master>()->devMode, 1);
    EXPECT_EQ(logo->sprt_crnt, dev);
    EXPECT_EQ(events_named(*h, "dev_mode_set"),
              (std::vector<plat::Json>{plat::Json::array({plat::Json::array({"setting", "on"})})}));
    EXPECT_EQ(h->log_count("Dev Mode Enabled"), 1);

    // Further taps must neither switch the mode off again nor report it a second time.
    for (int t = 0; t < 3; ++t) {
        h->tap(logo->x, logo->y);
        h->step(2);
    }
    EXPECT_EQ(h->find<core::o_master>()->devMode, 1);
    EXPECT_EQ(events_named(*h, "dev_mode_set").size(), 1u);
    EXPECT_EQ(h->log_count("Dev Mode Enabled"), 1);

    // A restart on the same data starts it off, the logo ordinary.
    const std::string dir = h->data_dir();
    // The old harness has to go first. Assigning the new one straight to h would build it while
    // the old one was still alive on the same directory. The logo and target pointers must not be
    // used after this, so the widgets are looked up afresh below.
    h.reset();
    test_support::HarnessConfig cfg;
    cfg.data_dir = dir;
    h = std::make_unique<GameHarness>(cfg);
    test_support::enter_menu(*h);
    EXPECT_EQ(h->find<core::o_master>()->devMode, 0);
    EXPECT_EQ(
        test_support::ui_group_member<screens::o_mVyk_pstr_logo>(ui::uiGrp_mSocial)->sprt_crnt,
        ordinary);
    EXPECT_EQ(
        test_support::ui_group_member<screens::o_mVyk_btn_devEnable>(ui::uiGrp_mSocial)->count, 0);
}

// The free boosted run with developer mode on is pressed through the slider and the play button
// in tests/screens/mPlay_test.cpp (HomeBoosts.PlayChargesAPayableBoostAndRecordsIt).

}  // namespace
