// The Scores sub-menu through the whole game: the ME window's shapes against the local server,
// the hand-off flags read when the sub-menu shows, the TOP and STATS texts from answers handed
// to the client, and the tabs.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/score/o_score.h"
#include "core/analytics/analytics.h"
#include "core/globals.h"
#include "core/room/rooms.h"
#include "online/handlers.h"
#include "platform/render/render.h"
#include "screens/mMain/o_mMain.h"
#include "screens/mScores/o_mScores.h"
#include "tests/online/online_test.h"
#include "tests/support/ui_kinds.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"

namespace {

using namespace online;
using online_test::OnlineGame;
using screens::o_mScores_pstr_me;
using screens::o_mScores_pstr_stats;
using screens::o_mScores_pstr_top;

// Opens the sub-menu by a tap on its indicator and waits for the wheel to come to rest. The
// closing check makes a missed tap fail here and not in some later text comparison.
void show_scores(test_support::GameHarness& h) {
    const core::LayoutRow* ind = core::layout_row("indicator_scores");
    ASSERT_NE(ind, nullptr);
    h.tap(ind->x, ind->y);
    h.step(60);
    ASSERT_EQ(screens::mMain()->mnu_sub_crnt, screens::mnu_sub_scores);
}

// Keeps just the rank texts, so a whole window of ten rows can be compared in one expectation.
std::vector<std::string> ranks(const screens::ScoresList& l) {
    std::vector<std::string> out;
    for (const auto& r : l) out.push_back(r.rank);
    return out;
}

// Both ends are included, so 3 and 12 give ten texts. A start above the end gives an empty list.
std::vector<std::string> seq(int from, int to) {  // "from" .. "to" as texts
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
    return out;
}

// A dash is the text of a row that has no entry, so this describes the empty part of a window.
std::vector<std::string> dashes(int n) {
    return std::vector<std::string>(size_t(n), "-");
}

// The first list is taken by value and extended, which leaves the caller's list as it was and lets
// calls be nested.
std::vector<std::string> cat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- against the local server

class ScoresOnline : public OnlineGame {
  protected:
    // The player's best distance decides the place among the seeded players (seed k scored
    // 60 * (players - k) + 5).
    void play_at(int players, double best, std::vector<local_api::Fault> faults = {}) {
        // The order matters: the server must be up before the game boots, and the best distance
        // must be set before the sign-in answer arrives. With 50 players and a best of 2600, seeds
        // 0 to 6 score 2645 or more, so seven are ahead and the player's zero-based position is 7.
        local_api::Options o;
        o.players = players;
        o.faults = std::move(faults);
        start_server(o);
        boot();
        // Before the sign-in answers (20 frames in), so the setup posts it as the first score.
        score().score_run_best[actors::runScore_dist] = best;
        test_support::enter_menu(*game_);
        log_in();
    }
    // Steps `frames` frames while the network answers.
    void run(int frames) {
        // Frames run much faster than real time here. The short sleep gives the server's answers
        // time to arrive between them.
        for (int f = 0; f < frames; ++f) {
            game_->step();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    // How often each leaderboard page was asked for, by query.
    std::map<std::string, int> pages_asked() const {
        // Counts page requests alone, leaving out posts and other paths, so a test can compare the
        // whole map. An unexpected page or a second request for the same one then shows as a
        // difference.
        std::map<std::string, int> n;
        for (const local_api::Logged& l : server_->log())
            if (l.method == "GET" && l.path == "/v1/scores") ++n[l.query];
        return n;
    }
    // Found through the interface group, which also works before the sub-menu has been shown.
    o_mScores_pstr_me& me() {
        return *test_support::ui_group_member<o_mScores_pstr_me>(ui::uiGrp_mScores);
    }
    o_mScores_pstr_top& top() {
        return *test_support::ui_group_member<o_mScores_pstr_top>(ui::uiGrp_mScores);
    }
};

// One leaderboard and the window it must give: the server's setup, the player's expected position,
// the rank texts from top to bottom, the highlighted row, and how often each page may be
// requested. Positions count from 0 and ranks from 1.
struct ShapeCase {
    const char* name;
    int players;
    double best;
    int position;
    std::vector<local_api::Fault> faults;
    std::vector<std::string> me_ranks;
    int highlight;
    std::map<std::string, int> asked;
};

// The player page of the last case gives every link as a page of three (positions 36 to 38): a
// short previous page.
local_api::Fault short_prev_page() {
    local_api::Fault f;
    f.method = "GET";
    f.path = "/v1/scores";
    // Lets the first matching request, the top list, through unchanged. The changed link then
    // appears in the player page that is asked for next.
    f.after = 1;
    f.kind = "link";
    // Pages count from 0, so page 12 of size 3 begins at position 36.
    f.link = "/v1/scores?page_size=3&page=12";
    return f;
}

// Stands above the table because objects in one source file are initialised in order, and the
// table's entries are built from it.
const std::string kPage = "page_size=10&page=";

// Below the top few places the window runs from five positions above the player to four below,
// which puts the player in row 5. Position 40 covers positions 35 to 44, ranks 36 to 45: page 4
// gives 40 to 44 and page 3 gives 35 to 39. With the short previous page, holding ranks 37 to 39,
// rows 0 and 4 stay empty. Position 3 is too near the top for that, so the window is the top ten
// and row 3 is highlighted.
const ShapeCase kShapes[] = {
    {"position_3_both_tabs_show_the_top_ten",
     50,
     2850,
     3,
     {},
     seq(1, 10),
     3,
     {{"page_size=10", 1}}},
    {"position_7_places_3_to_12_the_last_two_from_the_next_page",
     50,
     2600,
     7,
     {},
     seq(3, 12),
     5,
     {{"page_size=10", 1}, {kPage + "1", 1}}},
    {"position_40_the_previous_page_fills_the_rows_above",
     50,
     615,
     40,
     {},
     seq(36, 45),
     5,
     {{"page_size=10", 1}, {kPage + "4", 1}, {kPage + "3", 1}}},
    {"position_9_of_11_rows_7_to_9_stay_empty",
     10,
     100,
     9,
     {},
     cat(seq(5, 11), dashes(3)),
     5,
     {{"page_size=10", 1}, {kPage + "1", 1}}},
    {"the_leaderboard_ends_at_the_player",
     41,
     1,
     41,
     {},
     cat(seq(37, 42), dashes(4)),
     5,
     {{"page_size=10", 1}, {kPage + "4", 1}, {kPage + "3", 1}}},
    {"a_short_previous_page",
     50,
     615,
     40,
     {short_prev_page()},
     cat(cat({"-"}, seq(37, 39)), cat({"-"}, seq(41, 45))),
     5,
     {{"page_size=10", 1}, {kPage + "4", 1}, {"page_size=3&page=12", 1}}},
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from a test class, so the parameter comes in through the separate
// interface class.
class ScoresShapes : public ScoresOnline, public ::testing::WithParamInterface<ShapeCase> {};

// The server decides the position, the posters fetch what they lack, and the request log shows
// what that cost. The log is compared as a whole, so asking twice for a page fails even when the
// rows come out right.
TEST_P(ScoresShapes, TheMeWindowTakesItsShapeAskingEveryNeighbourAtMostOnce) {
    const ShapeCase& c = GetParam();
    play_at(c.players, c.best, c.faults);
    // Checked first, since a wrong position would make the window and page expectations below
    // meaningless.
    ASSERT_EQ(score().leaderboard_player_position, c.position);
    show_scores(*game_);
    run(2000);
    // A slow machine may still have a page on its way: let it land and be read.
    ASSERT_TRUE(step_until([&] { return queue_idle(); }, 5000));
    // A page that has just landed still has to be noticed by the posters, which takes some frames
    // more.
    run(60);
    EXPECT_EQ(ranks(me().scoreBest), c.me_ranks);
    EXPECT_EQ(me().playerIndex_highlight, c.highlight);
    EXPECT_EQ(me().connection, 1);
    EXPECT_EQ(pages_asked(), c.asked);
    EXPECT_EQ(top().connection, 1);
    // The player adds one entry to the seeded ones, so a board with fewer than ten seeded players
    // would end at rank players + 1.
    EXPECT_EQ(ranks(top().scoreBest), c.players >= 10 ? seq(1, 10) : seq(1, c.players + 1));
    // Flags back at 0 show that the answers were consumed and will not be placed a second time.
    EXPECT_EQ(score().new_leaderboard_top, 0);
    EXPECT_EQ(score().new_leaderboard_me_page_player_next, 0);
    EXPECT_EQ(score().new_leaderboard_me_page_player_prev, 0);
}

INSTANTIATE_TEST_SUITE_P(Places, ScoresShapes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ShapeCase>& i) {
                             // The case name becomes part of the test's name, so it has to be
                             // unique and made of letters, digits and underscores.
                             return std::string(i.param.name);
                         });

// The flags act as a hand-off: an answer raises one, and the poster takes it when it is shown. If
// the stored answer is gone by then, the flag is still lowered but the rows keep their dashes.
TEST_F(ScoresOnline, FlagsRaisedWhileHiddenWaitAndAFreedAnswerChangesNothing) {
    play_at(50, 615, {});
    // Hidden: every flag still raised, nothing placed.
    EXPECT_EQ(score().new_leaderboard_top, 1);
    // The player page and the stats are left in place, which lets the end of the test show that
    // losing one answer does not hold up the others.
    EXPECT_EQ(score().new_leaderboard_me_page_player, 1);
    EXPECT_EQ(score().new_stats, 1);
    EXPECT_EQ(top().connection, 0);
    // The top list freed before the TOP poster sees its flag.
    http().api[api_scores_get].api_body_map.reset();
    show_scores(*game_);
    run(100);
    EXPECT_EQ(score().new_leaderboard_top, 0);
    EXPECT_EQ(top().connection, 0);
    EXPECT_EQ(ranks(top().scoreBest), dashes(10));
    // The player page was there: ME and STATS are placed.
    EXPECT_EQ(me().connection, 1);
    EXPECT_EQ(score().new_stats, 0);
    EXPECT_EQ(test_support::ui_group_member<o_mScores_pstr_stats>(ui::uiGrp_mScores)->connection,
              1);
}

// ---- answers handed to the client, no server

class ScoresAnswers : public ::testing::Test {
  protected:
    // No server runs behind this fixture; the tests post the answers themselves. The drawing
    // choice must be made before this runs, because the configuration is read when the game is
    // created.
    void SetUp() override {
        test_support::HarnessConfig cfg;
        cfg.settings_json = R"({"api_base_url": "https://api.test"})";
        cfg.draw = draw_;
        h_ = std::make_unique<test_support::GameHarness>(cfg);
        test_support::enter_menu(*h_);
        show_scores(*h_);
    }
    // Ends the game before the rest of the fixture is torn down.
    void TearDown() override { h_.reset(); }

    // Returns a pointer into the live queue, or null when the row has no job. Adding a job may
    // move the records, so the pointer should be looked up again after that.
    JobRecord* job_of(ApiEndpoint row) {
        for (JobRecord& j : plat::inst<o_jobQ>()->jobQ[0])
            if (j.job_arg_lst.jobArg_endpoint == row) return &j;
        return nullptr;
    }
    // Queues the row's job if it has none, marks it sent and answers it.
    void answer(ApiEndpoint row, const plat::Json& body) {
        // The job may already be there because the game asked for the page itself. In that case it
        // is answered as it stands and no second one is queued.
        if (!job_of(row)) jobQ_job_create_http_action(0, row, 1);
        JobRecord* j = job_of(row);
        ASSERT_TRUE(j);
        j->job_stage = jobStage_executed;
        // The job and the posted event carry the same id, which ties the answer to its row.
        // Counting up gives each answer an id of its own.
        j->job_arg_lst.jobArg_req_id = ++id_;
        plat::post_http_event({id_, 0, 200, body.dump()});
        // One frame delivers the answer, so flags raised by its handler can be checked right after
        // the call.
        h_->step();
    }
    // A page of entries from `first` on, the player (when inside) marked.
    static plat::Json page(int first, int count, int player,
                           plat::Json meta = plat::Json::object()) {
        // Entry p is named P followed by p and has a distance of 5000 - 10 * p, so position 40
        // reads P40 and 4600. A player of -1 matches no position and marks nobody.
        plat::Json list = plat::Json::array();
        for (int p = first; p < first + count; ++p)
            list.push_back({{"playerName", std::string(1, 'P').append(std::to_string(p))},
                            {"position", p},
                            {"totalDistanceTravelled", 5000 - 10 * p},
                            {"isCurrentPlayer", p == player}});
        // The entries sit under data, while links to other pages travel in meta, which is empty
        // unless the caller gives some.
        return {{"data", {{"scores", list}}}, {"meta", meta}};
    }
    actors::o_score& score() { return *plat::inst<actors::o_score>(); }
    o_mScores_pstr_top& top() { return *h_->find<o_mScores_pstr_top>(); }
    o_mScores_pstr_me& me() { return *h_->find<o_mScores_pstr_me>(); }

    // Off by default; the drawing fixture turns it on before the common setup runs.
    bool draw_ = false;
    std::unique_ptr<test_support::GameHarness> h_;
    int id_ = 60000;
};

TEST(ScoresNames, CutAtFourteenCharactersNeverInsideOne) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The limit counts characters, not bytes, so two-byte ones are cut after the fourteenth whole
    // one. Malformed bytes turn into the replacement character, and tabs and line breaks into
    // spaces. One literal is split in front of an A because that letter is a hex digit and would
    // otherwise be read as part of the escape.
    const std::vector<Case> cases = {
        {"ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN"},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMN..."},
        {"\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3"
         "\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85",
         "\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3"
         "\x85\xc3\x85\xc3\x85\xc3\x85..."},
        {"\xe6\x98\x9f\xf0\x9f\x9a\x80", "\xe6\x98\x9f\xf0\x9f\x9a\x80"},
        {"a\tb\nc", "a b c"},
        {"x\xff"
         "y",
         "x\xef\xbf\xbdy"},
        {"\xc3", "\xef\xbf\xbd"},
        {"\xe6\x98"
         "A",
         "\xef\xbf\xbd"
         "A"},
        {"\xc0\xaf", "\xef\xbf\xbd"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(screens::scores_name_text(c.in), c.out) << c.in;
}

TEST_F(ScoresAnswers, BothTabsReadTheTopListAndTheSecondMarksItConsumed) {
    answer(api_scores_get, page(0, 10, 3));
    // The player is at position 3, inside the top list, so the ME tab is to be filled from the
    // same answer.
    ASSERT_EQ(score().new_leaderboard_me_isTop, 1);
    // Both read it on the same tick; whichever reads second marks it.
    for (int f = 0; f < 30 && score().new_leaderboard_top == 1; ++f) {
        // As long as the flag is up, one of the two posters may still need the stored answer, so
        // it must not be marked finished yet.
        EXPECT_EQ(http_api_row(api_scores_get)->api_fin, 0);
        h_->step();
    }
    EXPECT_EQ(score().new_leaderboard_top, 0);
    EXPECT_EQ(score().new_leaderboard_me_isTop, 0);
    EXPECT_EQ(http_api_row(api_scores_get)->api_fin, 1);
    EXPECT_EQ(ranks(me().scoreBest), seq(1, 10));
    // Row 3 holds position 3, which is named P3 but carries rank 4.
    EXPECT_EQ(me().scoreBest[3].name, "P3");
    EXPECT_EQ(top().scoreBest[3].name, "P3");
    EXPECT_EQ(me().playerIndex_highlight, 3);
}

TEST_F(ScoresAnswers, TheTopPosterLeavesTheTopListForAnMePosterStillToReadIt) {
    // Kept as a reference, because the poster is put to sleep next and woken again through its id.
    o_mScores_pstr_me& m = me();
    plat::instance_deactivate(m.id);
    answer(api_scores_get, page(0, 10, 2));
    h_->step(400);  // past two sweeps of row 17's window
    EXPECT_EQ(score().new_leaderboard_top, 0);
    EXPECT_EQ(top().connection, 1);
    // The stored answer has to outlive the TOP poster's read. Its body is still there and not
    // marked finished, because the sleeping ME poster has not had its turn.
    ASSERT_TRUE(http_api_row(api_scores_get)->api_body_map);
    EXPECT_EQ(http_api_row(api_scores_get)->api_fin, 0);
    plat::instance_activate(m.id);
    // Once awake, the ME poster reads the same answer late, lowers its own flag and lets the
    // answer be marked finished.
    h_->step(30);
    EXPECT_EQ(score().new_leaderboard_me_isTop, 0);
    EXPECT_EQ(http_api_row(api_scores_get)->api_fin, 1);
    EXPECT_EQ(ranks(m.scoreBest), seq(1, 10));
    EXPECT_EQ(m.playerIndex_highlight, 2);
}

TEST_F(ScoresAnswers, TopNamesShorterListsAndTwoListsBeforeARead) {
    // One answer carries several odd entries at once: names at and over the length limit, a
    // missing name, a fractional distance and an entry that is not an object. The rows after them
    // must still be filled.
    plat::Json ten = page(0, 10, -1);
    ten["data"]["scores"][0]["playerName"] = "ABCDEFGHIJKLMN";
    ten["data"]["scores"][1]["playerName"] = "ABCDEFGHIJKLMNO";
    ten["data"]["scores"][2]["playerName"] =
        "\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3"
        "\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85"
        "\xc3\x85\xc3\x85";
    ten["data"]["scores"][3].erase("playerName");
    ten["data"]["scores"][4]["totalDistanceTravelled"] = 12.5;
    ten["data"]["scores"][5] = "not an entry";
    answer(api_scores_get, ten);
    h_->step(30);
    EXPECT_EQ(top().connection, 1);
    EXPECT_EQ(top().scoreBest[0].name, "ABCDEFGHIJKLMN");
    EXPECT_EQ(top().scoreBest[1].name, "ABCDEFGHIJKLMN...");
    // Fourteen two-byte characters take 28 bytes, and the three dots are added after them.
    EXPECT_EQ(top().scoreBest[2].name.size(), 28u + 3u);
    EXPECT_EQ(top().scoreBest[3].name, "-");
    // A missing name costs the row just its name; the distance is still 5000 - 10 * 3.
    EXPECT_EQ(top().scoreBest[3].dist, "4970");
    EXPECT_EQ(top().scoreBest[4].dist, "12.50");
    // An entry that is no object leaves its row empty and does not stop the list, as row 9 shows.
    EXPECT_EQ(top().scoreBest[5].rank, "-");
    EXPECT_EQ(top().scoreBest[9].name, "P9");
    // Read, not yet swept.
    EXPECT_EQ(http_api_row(api_scores_get)->api_fin, 1);

    // Two lists before the next read: only the second shows, and a list of seven leaves the
    // last three rows empty.
    answer(api_scores_get, page(100, 10, -1));
    // Arrives before the posters have looked at the first list, so it replaces that one unseen.
    answer(api_scores_get, page(200, 7, -1));
    h_->step(30);
    EXPECT_EQ(top().scoreBest[0].name, "P200");
    EXPECT_EQ(top().scoreBest[6].name, "P206");
    // The ranks follow the rows and not the positions in the entries: P200 stands in the first row
    // as rank 1.
    EXPECT_EQ(ranks(top().scoreBest), cat(seq(1, 7), dashes(3)));
    EXPECT_EQ(top().scoreBest[8].name, "-");
}

TEST_F(ScoresAnswers, AnUnknownPositionPlacesNothingAndAsksNothing) {
    // A top list without the player but with a player page link, then a player page that does
    // not hold the player either.
    answer(api_scores_get, page(0, 10, -1, {{"playerPage", "/v1/scores?page_size=10&page=4"}}));
    // The top list brought just a link to the player page, so there is no page to read yet.
    ASSERT_EQ(score().new_leaderboard_me_page_player, 0);
    answer(api_scores_get_page_player, page(40, 10, -1,
                                            {{"nextPage", "/v1/scores?page_size=10&page=5"},
                                             {"prevPage", "/v1/scores?page_size=10&page=3"}}));
    // No entry was marked as the player, so the position stays unknown at -1. Without it no window
    // can be laid out, and the links to the neighbouring pages must not be followed.
    ASSERT_EQ(score().leaderboard_player_position, -1);
    h_->step(100);
    EXPECT_EQ(ranks(me().scoreBest), dashes(10));
    EXPECT_EQ(me().connection, 0);
    EXPECT_FALSE(job_of(api_scores_get_page_player_next));
    EXPECT_FALSE(job_of(api_scores_get_page_player_prev));
    EXPECT_FALSE(h_->log_has("GET PAGE PREV REQUEST"));
    // The page was looked at, so the empty rows come from the unknown position and not from a
    // check that never ran.
    EXPECT_TRUE(h_->log_has("PLAYER PAGE PASS"));
}

TEST_F(ScoresAnswers, TheMeLogLinesTellThePagesStory) {
    answer(api_scores_get, page(0, 10, -1, {{"playerPage", "/v1/scores?page_size=10&page=4"}}));
    // The player is first on this page. The window needs positions 35 to 44: the page holds 40 to
    // 44, the five above must come from the previous page, and nothing is needed from the next.
    answer(api_scores_get_page_player, page(40, 10, 40,
                                            {{"nextPage", "/v1/scores?page_size=10&page=5"},
                                             {"prevPage", "/v1/scores?page_size=10&page=3"}}));
    h_->step(30);
    EXPECT_EQ(h_->log_count("PLAYER PAGE PASS"), 1);
    EXPECT_EQ(h_->log_count("ME LEADERBOARD CLEARED"), 1);
    // The line gives rank, name and distance: position 40 is rank 41, at 5000 - 400.
    EXPECT_TRUE(h_->log_has("POS SET: 41 P40 4600"));
    EXPECT_EQ(h_->log_count("GET PAGE PREV REQUEST"), 1);
    EXPECT_FALSE(h_->log_has("GET PAGE NEXT REQUEST"));
    // The poster queued this request itself, so the answer below goes to the game's own job.
    ASSERT_TRUE(job_of(api_scores_get_page_player_prev));
    answer(api_scores_get_page_player_prev, page(30, 10, -1));
    h_->step(30);
    EXPECT_EQ(h_->log_count("PREV PASS"), 1);
    // Position 35 is the top row of the window, rank 36, and its distance is 5000 - 350.
    EXPECT_TRUE(h_->log_has("POS SET: 36 P35 4650"));
    EXPECT_EQ(ranks(me().scoreBest), seq(36, 45));
    // The same previous page again (a repeat answer) places nothing new and asks nothing.
    answer(api_scores_get_page_player_prev, page(30, 10, -1));
    h_->step(30);
    // The count stays at one, so a repeated answer does not start another round of requests.
    EXPECT_EQ(h_->log_count("GET PAGE PREV REQUEST"), 1);
}

TEST_F(ScoresAnswers, StatsTextsAsTheHandlerWritesThem) {
    // Mixes whole numbers and fractions on purpose. Whole numbers are written without decimals and
    // others with two, so 50.126 becomes 50.13 and a third becomes 0.33.
    const plat::Json stats = {
        {"data",
         {{"statistics",
           {{"distanceTravelled", {{"total", 12345}, {"average", 617.25}, {"max", 2000}}},
            {"darkMatterObtained", {{"total", 80}, {"average", 4}, {"max", 11}}},
            {"timeSurvived", {{"total", 1000.5}, {"average", 50.126}, {"max", 120}}},
            {"numberOfJumps", {{"total", 300}, {"average", 15}, {"max", 1.0 / 3}}}}}}}};
    answer(api_player_get_stats, stats);
    auto& p = *h_->find<o_mScores_pstr_stats>();
    // The handler wrote them at once; the check reads the stored answer again.
    EXPECT_EQ(p.stat[screens::stat_dist], (std::array<std::string, 3>{"12345", "617.25", "2000"}));
    h_->step(30);
    EXPECT_EQ(p.connection, 1);
    EXPECT_EQ(score().new_stats, 0);
    EXPECT_EQ(http_api_row(api_player_get_stats)->api_fin, 1);
    // The three values of a row, total, average and maximum, are joined by spaces into one line
    // for drawing.
    EXPECT_EQ(p.stat_draw[screens::stat_dist].line, "12345 617.25 2000");
    EXPECT_EQ(p.stat_draw[screens::stat_drkMtr].line, "80 4 11");
    EXPECT_EQ(p.stat_draw[screens::stat_time].line, "1000.50 50.13 120");
    EXPECT_EQ(p.stat_draw[screens::stat_jumps].line, "300 15 0.33");
    struct Spot {
        int row;
        double ix, iy, lx, ly, vx, vy;
    };
    // The four blocks form two columns of two, 525 units apart across and 450 down. Within a block
    // the label lies 60 right and 50 below the icon, and the values 385 right and 50 below it.
    for (const Spot& s :
         {Spot{0, 88, 145, 148, 195, 473, 195}, Spot{1, 88, 595, 148, 645, 473, 645},
          Spot{2, 613, 145, 673, 195, 998, 195}, Spot{3, 613, 595, 673, 645, 998, 645}}) {
        const screens::StatDraw& d = p.stat_draw[size_t(s.row)];
        EXPECT_EQ(
            std::vector<double>({d.icon_x, d.icon_y, d.label_x, d.label_y, d.values_x, d.values_y}),
            std::vector<double>({s.ix, s.iy, s.lx, s.ly, s.vx, s.vy}))
            << s.row;
    }
}

// The highlight colour's pixels in each row band of the TOP list.
class ScoresDrawn : public ScoresAnswers {
  protected:
    // The drawing flag has to be set first, because the common setup copies it into the game's
    // configuration.
    void SetUp() override {
        draw_ = true;
        ScoresAnswers::SetUp();
    }
    // Reads the rendered frame back and returns the rows in which the highlight colour appears.
    // This checks what was really drawn, not just the index the poster holds.
    std::vector<int> highlighted_rows() {
        plat::Image img;
        EXPECT_TRUE(plat::render_read_pixels(img));
        const auto& t = top();
        const double g = plat::inst<ui::o_ui>()->gui_scl;
        std::vector<int> rows;
        for (int r = 0; r < 10; ++r) {
            int n = 0;
            // Rows are 95 units apart, and the band checked is 48 high, so row 2 covers 235 to 283
            // below the poster's top. The scale turns these design units into pixels.
            const int y0 = int((t.y + 45 + 95 * r) * g), y1 = int((t.y + 45 + 95 * r + 48) * g);
            for (int y = y0; y < y1 && y < img.h; ++y)
                for (int x = int((t.x + 60) * g); x < int((t.x + 960) * g) && x < img.w; ++x) {
                    const plat::Rgba c = img.at(x, y);
                    // Adds 1 for a pixel within the colour range. Ranges are used because blended
                    // text edges do not keep the exact colour.
                    n += c.r < 60 && c.g > 150 && c.g < 210 && c.b > 220;
                }
            // More than 20 matching pixels are needed, so a few stray ones do not count as a
            // highlighted row.
            if (n > 20) rows.push_back(r);
        }
        return rows;
    }
};

TEST_F(ScoresDrawn, OnlyThePlayersRowIsHighlighted) {
    // The player is placed in the last row, so a highlight stuck on the first row would be
    // noticed.
    answer(api_scores_get, page(0, 10, 9));
    ASSERT_EQ(score().leaderboard_player_position, 9);
    h_->step(40);
    EXPECT_EQ(highlighted_rows(), std::vector<int>{9});
    EXPECT_TRUE(h_->screenshot(test_support::screenshot_path("scores_top_highlight")));
}

// ---- tabs

class ScoresTabs : public ScoresAnswers {
  protected:
    // Finds a tab by its number among the live tab buttons, and gives null when none carries it.
    screens::o_mScores_btn_tab* tab(int t) {
        screens::o_mScores_btn_tab* out = nullptr;
        plat::each<screens::o_mScores_btn_tab>([&](screens::o_mScores_btn_tab& b) {
            if (b.score_tab == t) out = &b;
        });
        return out;
    }
    // Only puts the tap in; the caller must step the game before it has any effect.
    void press(int t) { h_->tap(tab(t)->x, tab(t)->y); }
    // Counts how often a screen of this name was reported, so tests can tell a new report from an
    // earlier one.
    int screens_named(const std::string& name) const {
        int n = 0;
        for (const plat::Json& c : h_->analytics_calls())
            n += c.value("call", "") == "screen" && c.value("name", "") == name;
        return n;
    }
    screens::o_mMain_btn_sub_indicator& indicator() {
        return *plat::inst_get<screens::o_mMain_btn_sub_indicator>(
            screens::mMain()->mnu_sub_btn_id[screens::mnu_sub_scores]);
    }
};

TEST_F(ScoresTabs, ShownTabDoesNothingAnotherSwitchesOnTheNextFrame) {
    ASSERT_EQ(score().score_tab_crnt, 0);
    // A poster whose tab is not shown is scaled to nothing, not destroyed.
    EXPECT_EQ(h_->find<o_mScores_pstr_me>()->posRel.crnt(core::pos_sclX), 0);
    // Opening the sub-menu may already have reported this screen, so the count is compared with
    // itself and not with a fixed number.
    const int top_screens = screens_named("Scores Top Leaderboard");
    press(0);
    h_->step(3);
    EXPECT_EQ(score().score_tab_crnt, 0);
    EXPECT_EQ(screens_named("Scores Top Leaderboard"), top_screens);
    // At -1 the alarm is not running, so no switch is waiting to happen.
    EXPECT_EQ(tab(0)->alarm[5], -1);

    // The press switches the tab on; its alarm fires on the next frame.
    h_->press(tab(1)->x, tab(1)->y);
    h_->step();
    h_->release();
    // Stops on the frame where the alarm has one frame left. That allows the state to be checked
    // just before and just after the switch.
    for (int f = 0; f < 3 && tab(1)->alarm[5] != 1; ++f) h_->step();
    ASSERT_EQ(tab(1)->alarm[5], 1);
    EXPECT_EQ(score().score_tab_crnt, 0);
    h_->step();
    EXPECT_EQ(score().score_tab_crnt, 1);
    EXPECT_EQ(score().score_tab_prev, 0);
    EXPECT_EQ(core::screen_crnt, "Scores Me Leaderboard");
    EXPECT_EQ(screens_named("Scores Me Leaderboard"), 1);
    EXPECT_EQ(tab(0)->tgl, 0);
    EXPECT_EQ(tab(1)->tgl, 1);
    // The posters change size over several frames, so their final scales are read later than the
    // tab number.
    h_->step(40);
    EXPECT_EQ(h_->find<o_mScores_pstr_me>()->posRel.crnt(core::pos_sclX), 1);
    EXPECT_EQ(h_->find<o_mScores_pstr_top>()->posRel.crnt(core::pos_sclX), 0);

    // A storefront tab's press (toggle group 2) leaves the Scores tabs alone.
    test_support::ui_test_art_ensure();
    auto* other = plat::create<test_support::o_uiTest_btn>(540, 1650);
    // A mono toggle button switches off the others in its group. This one is put in group 2 to
    // show that the effect stays inside the group.
    other->isTgl = 1;
    other->tgl_group_enable = 1;
    other->tgl_group = 2;
    other->tgl_group_mono = 1;
    h_->step(2);
    h_->tap(540, 1650);
    h_->step(3);
    EXPECT_EQ(other->tgl, 1);
    EXPECT_EQ(tab(1)->tgl, 1);
    EXPECT_EQ(score().score_tab_crnt, 1);
}

TEST_F(ScoresTabs, FirstLaunchBadgesClearAndTheIndicatorIsTestedAgain) {
    // Tab 0 is the one on show from the start, so it has no badge, while the two unseen tabs do.
    EXPECT_EQ(tab(0)->notification_active, 0);
    EXPECT_EQ(tab(1)->notification_active, 1);
    EXPECT_EQ(tab(2)->notification_active, 1);
    EXPECT_TRUE(ui::ui_notification_saved("mScores_tab_btn_1"));
    // The indicator's badge is set by hand, so the test can follow when it goes out.
    ui::ui_notification_set(indicator(), 1, "submenu_indicator_btn_2");
    press(1);
    h_->step(2);
    EXPECT_EQ(tab(1)->notification_active, 0);
    EXPECT_FALSE(ui::ui_notification_saved("mScores_tab_btn_1"));
    EXPECT_EQ(indicator().notification_active, 1) << "STATS still carries its badge";
    press(2);
    h_->step(2);
    EXPECT_EQ(tab(2)->notification_active, 0);
    // With the last tab badge cleared there is nothing left to point to, so the indicator's own
    // badge goes out, and its saved entry with it.
    EXPECT_EQ(indicator().notification_active, 0);
    EXPECT_FALSE(ui::ui_notification_saved("submenu_indicator_btn_2"));
}

}  // namespace
