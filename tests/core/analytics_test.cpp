/*
 * Calls the analytics wrappers in core and reads back what the service recorded, so nothing here
 * checks a return value. A test notes the length of the recorded log, makes its calls, and then
 * filters only the entries added since by their kind, which keeps start-up traffic out of the
 * counts. Payload tests go further and check the type of a value as well as its amount. Two tests
 * also rely on game state: one fills the live score object that the star-system event reads, the
 * other loads a save before the user properties are reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/score/o_score.h"
#include "core/analytics/analytics.h"
#include "core/master/o_master.h"
#include "core/save/save.h"
#include "platform/json/json.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using test_support::GameHarness;

// The suite names below are aliases of this one class. GoogleTest builds a new fixture object for
// every test, so the harness, and the game it boots, starts afresh each time.
class AnalyticsTest : public ::testing::Test {
  protected:
    // The calls of one kind since `from`, as the service recorded them.
    std::vector<plat::Json> calls(const std::string& kind, size_t from = 0) const {
        std::vector<plat::Json> out;
        const auto& all = h.analytics_calls();
        // Starting at an index rather than filtering by time means `from` must come from mark(). A
        // value equal to the log's length gives an empty result.
        for (size_t i = from; i < all.size(); ++i)
            if (all[i]["call"] == kind) out.push_back(all[i]);
        return out;
    }
    std::vector<std::string> screens(size_t from = 0) const {
        std::vector<std::string> out;
        for (const auto& c : calls("screen", from)) out.push_back(c["name"].get<std::string>());
        return out;
    }
    // Counts the whole log, not one kind of call, so one mark serves as the start index for
    // calls() of different kinds. Take it before the calls under test.
    size_t mark() const { return h.analytics_calls().size(); }

    GameHarness h;
};

using AnalyticsScreens = AnalyticsTest;
using AnalyticsOwnEvents = AnalyticsTest;
using AnalyticsWrappers = AnalyticsTest;
using AnalyticsUserProperties = AnalyticsTest;

TEST_F(AnalyticsScreens, BootIsTheFirstScreenAndTheStartValueIsNeverSent) {
    std::vector<std::string> s = screens();
    // Must be an ASSERT: front() on an empty vector is undefined, so the test has to stop here if
    // no screen was recorded.
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.front(), "Boot");
    for (const auto& name : s) EXPECT_NE(name, "Screen Not Set");
}

TEST_F(AnalyticsScreens, ARepeatOfTheLastScreenIsDropped) {
    // These frames run before the mark, so a screen the game reports by itself during them is not
    // counted below.
    h.step(3);
    size_t from = mark();
    // Five calls leave three entries: the second "Pause" and the constant that repeats "Play" are
    // dropped, while the final pause goes out again. Only the latest screen is compared, not the
    // whole history.
    core::fb_analytics_set_current_screen("Pause");
    core::fb_analytics_set_current_screen("Pause");
    core::fb_analytics_set_current_screen("Play");
    core::fb_analytics_set_current_screen(core::scrn_play);
    core::fb_analytics_set_current_screen(core::scrn_pause);
    EXPECT_EQ(screens(from), (std::vector<std::string>{"Pause", "Play", "Pause"}));
    EXPECT_EQ(core::screen_crnt, "Pause");
}

TEST_F(AnalyticsWrappers, NamedEventsKeepTheirPairsInOrder) {
    size_t from = mark();
    // The event's name is the last argument, after the key and value pairs.
    core::fb_analytics_event_string4("item_category", "Bot", "item_name_new", "Kay",
                                     "item_name_old", "Empty", "button_used", "equip_button",
                                     "item_equipped");
    core::fb_analytics_event_string2("previous_menu", "Home", "new_menu", "Store Bot",
                                     "menu_swap_button_press");
    core::fb_analytics_event_real("run_number", 4, "play_start");
    std::vector<plat::Json> ev = calls("event", from);
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0]["name"], "item_equipped");
    // The parameters are an array of [key, value] arrays, so this comparison also fails if the
    // pairs change order.
    EXPECT_EQ(ev[0]["params"],
              plat::Json::parse(R"([["item_category","Bot"],["item_name_new","Kay"],)"
                                R"(["item_name_old","Empty"],["button_used","equip_button"]])"));
    EXPECT_EQ(ev[1]["name"], "menu_swap_button_press");
    EXPECT_EQ(ev[1]["params"][1], plat::Json::parse(R"(["new_menu","Store Bot"])"));
    EXPECT_EQ(ev[2]["name"], "play_start");
    // Checks that the real went out as a number and not as the text "4"; get<double>() would throw
    // on a string.
    ASSERT_TRUE(ev[2]["params"][0][1].is_number());
    EXPECT_DOUBLE_EQ(ev[2]["params"][0][1].get<double>(), 4);
}

TEST_F(AnalyticsWrappers, StandardEventsPassTheirArgumentsOn) {
    size_t from = mark();
    core::fb_analytics_event_spend_virtual_currency("Dark Matter", "Kay", "Bot", 1000);
    core::fb_analytics_event_level_start("3");
    core::fb_analytics_event_select_content("Equipped Bot", "Kay");
    auto spend = calls("spend_virtual_currency", from);
    ASSERT_EQ(spend.size(), 1u);
    EXPECT_EQ(spend[0]["currency"], "Dark Matter");
    EXPECT_EQ(spend[0]["item_name"], "Kay");
    EXPECT_EQ(spend[0]["item_category"], "Bot");
    EXPECT_DOUBLE_EQ(spend[0]["value"].get<double>(), 1000);
    ASSERT_EQ(calls("level_start", from).size(), 1u);
    EXPECT_EQ(calls("level_start", from)[0]["level_name"], "3");
    ASSERT_EQ(calls("select_content", from).size(), 1u);
    EXPECT_EQ(calls("select_content", from)[0]["content_type"], "Equipped Bot");
}

TEST_F(AnalyticsWrappers, CallsTheServiceLacksSendNothingAndSaySo) {
    size_t from = mark();
    core::fb_crashlytics_log("x");
    core::fb_analytics_event_level_end("3", true);
    // The mark covers the whole log, so an unchanged length proves that no call of any kind was
    // recorded, not just no event.
    EXPECT_EQ(mark(), from);
    EXPECT_TRUE(h.log_has("fb_crashlytics_log"));
    EXPECT_TRUE(h.log_has("fb_analytics_event_level_end"));
}

// Values must be of the right kind, not just equal: a run's distance is a 64-bit integer,
// its dark matter and time are plain numbers.
enum class Kind { text, number, whole };

void expect_value(const plat::Json& v, Kind kind, const plat::Json& want, size_t i) {
    switch (kind) {
        case Kind::text:
            EXPECT_TRUE(v.is_string()) << "value " << i + 1;
            break;
        case Kind::number:
            EXPECT_TRUE(v.is_number_float()) << "value " << i + 1;
            break;
        case Kind::whole:
            EXPECT_TRUE(v.is_number_integer()) << "value " << i + 1;
            break;
    }
    // Numbers are compared as doubles, so a wanted value written as the integer 42 matches a
    // reported 42.0; the switch above has already settled which type was due.
    if (v.is_number() && want.is_number())
        EXPECT_DOUBLE_EQ(v.get<double>(), want.get<double>()) << "value " << i + 1;
    else
        EXPECT_EQ(v, want) << "value " << i + 1;
}

TEST_F(AnalyticsOwnEvents, PostScoreSendsTwelveTypedValuesInOrder) {
    size_t from = mark();
    core::fb_analytics_event_vyk_post_score("Ihp", "Empty", "Empty", "Empty", "7", 42, 1315, 88,
                                            "0", "2", "true", "star");
    auto ev = calls("custom_event", from);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0]["name"], core::kEventVykPostScore);
    const plat::Json& v = ev[0]["values"];
    // The distance 1315 must arrive as an integer, while 42 and 88 must arrive as floating-point
    // numbers even though they are whole. The counters given as "7", "0" and "2" stay text.
    const std::vector<std::pair<Kind, plat::Json>> want = {
        {Kind::text, "Ihp"}, {Kind::text, "Empty"}, {Kind::text, "Empty"}, {Kind::text, "Empty"},
        {Kind::text, "7"},   {Kind::number, 42},    {Kind::whole, 1315},   {Kind::number, 88},
        {Kind::text, "0"},   {Kind::text, "2"},     {Kind::text, "true"},  {Kind::text, "star"},
    };
    // Stops on a wrong count, since the loop indexes the reported values by the length of `want`.
    ASSERT_EQ(v.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) expect_value(v[i], want[i].first, want[i].second, i);
}

TEST_F(AnalyticsOwnEvents, StarSystemEndSendsTheRowOfThatSystemInTheEventsOrder) {
    // The event takes its figures from this live object, so the test writes into its table instead
    // of passing the numbers in.
    auto* score = h.find<actors::o_score>();
    ASSERT_TRUE(score);
    // Column c of system 5 holds 100 + c + 0.75; the fraction must be dropped.
    for (int c = 0; c < actors::kStarSystemStatCount; ++c)
        score->score_starS_crnt[5][size_t(c)] = 100 + c + 0.75;
    score->score_starS_crnt[4][0] = 9999;  // a neighbour row that must not leak in
    size_t from = mark();
    core::fb_analytics_event_vyk_star_system_end(5, 1);
    auto ev = calls("custom_event", from);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0]["name"], core::kEventVykStarSystemEnd);
    const plat::Json& v = ev[0]["values"];
    // 23 is the system and the second argument, then columns 0 to 15, four reordered columns and
    // one turret sum: 2 + 16 + 4 + 1. Column 19 is not among them.
    ASSERT_EQ(v.size(), 23u);
    expect_value(v[0], Kind::text, "5", 0);
    expect_value(v[1], Kind::number, 1, 1);
    // darkMatterObtained to darkMatterCollectedByBot are columns 0 to 15; then double (17)
    // before super (16), powerups (18), aliens (20), and the three turret kinds summed.
    std::vector<int> want;
    for (int c = 0; c <= 15; ++c) want.push_back(100 + c);
    for (int c : {17, 16, 18, 20}) want.push_back(100 + c);
    // The offset of 2 skips the system's number and the second argument, checked above.
    for (size_t i = 0; i < want.size(); ++i) expect_value(v[i + 2], Kind::whole, want[i], i + 2);
    // The turret columns are added before the fraction is cut: 121.75 + 122.75 + 123.75 = 368.25,
    // sent as 368. Cutting each one first would give 366.
    expect_value(v[22], Kind::whole, int((121 + 0.75) + (122 + 0.75) + (123 + 0.75)), 22);
}

TEST_F(AnalyticsOwnEvents, RunEndingInTheFirstSystemSendsZeroAndZero) {
    size_t from = mark();
    // System 0 is a real row, so the event is sent although its figures are all zero. The zeros
    // come from the score table as the new game left it, as nothing is written to it here.
    core::fb_analytics_event_vyk_star_system_end(0, 0);
    auto ev = calls("custom_event", from);
    ASSERT_EQ(ev.size(), 1u);
    expect_value(ev[0]["values"][0], Kind::text, "0", 0);
    expect_value(ev[0]["values"][1], Kind::number, 0, 1);
    for (size_t i = 2; i < 23; ++i) expect_value(ev[0]["values"][i], Kind::whole, 0, i);
}

TEST_F(AnalyticsOwnEvents, NoSuchStarSystemSendsNothing) {
    size_t from = mark();
    // One index is too high and one is negative; neither may send a partial or zero-filled event,
    // and the log names the function that refused.
    core::fb_analytics_event_vyk_star_system_end(14, 0);
    core::fb_analytics_event_vyk_star_system_end(-1, 0);
    EXPECT_TRUE(calls("custom_event", from).empty());
    EXPECT_TRUE(h.log_has("fb_analytics_event_vyk_star_system_end"));
}

TEST_F(AnalyticsUserProperties, FirstStartReportsTheFourteenInOrder) {
    // The save directory has to be set before the load, and the load has to fill the master object
    // before the properties are reported. The mark follows both, so only the report itself is
    // compared.
    core::save_set_dir(h.data_dir());
    core::save_boot_load(*h.find<core::o_master>());
    size_t from = mark();
    core::scr_analytics_userproperties_boot();
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& c : calls("user_property", from))
        got.emplace_back(c["name"].get<std::string>(), c["value"].get<std::string>());
    const test_support::UserProperties& want = test_support::first_start_user_properties();
    // Comparing the whole list checks names, values, order and count together, so an extra
    // property fails as surely as a missing one.
    EXPECT_EQ(got, want);
}

}  // namespace
