#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "actors/player/o_player.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/save/save_keys.h"
#include "platform/json/json.h"
#include "platform/storage/storage.h"
#include "starsystems/o_star.h"
#include "tests/support/harness.h"
#include "tests/support/job_queue.h"
#include "tests/support/run_game.h"
#include "tests/support/temp_dir.h"
#include "tests/support/world.h"

namespace {

using core::gameState;
using core::gS_set;

std::string read_file(const std::string& path) {
    std::ifstream f(path);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// ---- the driver inside the harness

class AutoplayDriver : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::HarnessConfig cfg;
        cfg.autoplay = true;
        h = std::make_unique<test_support::GameHarness>(cfg);
    }
    // Steps until the state is reached; false after `limit` frames.
    bool step_until(int state, int limit) {
        for (int f = 0; f < limit && gameState != state; ++f) h->step();
        return gameState == state;
    }
    std::unique_ptr<test_support::GameHarness> h;
};

TEST_F(AutoplayDriver, AcceptsTheAgreementAsAnAdultStartsARunPlaysItAndQuitsItAfterTwoMinutes) {
    ASSERT_TRUE(step_until(core::gS_play, 600));
    EXPECT_EQ(h->log_count("AGREEMENT FINISHED"), 1);
    auto* m = plat::inst<core::o_master>();
    EXPECT_EQ(m->agree_privacyPolicy, 1);
    EXPECT_EQ(m->ads_underage, 0);
    // Nothing in this world may end the run before the driver does.
    test_support::star_hold();
    test_support::star_place(1e6);

    // The character the run start made plays by itself from its intro on.
    h->step();
    int frames = 1;
    auto* p = plat::inst<actors::o_player>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->user_is_ai, 1);
    EXPECT_NE(p->localState, actors::playerLS_intro);
    // Landings freeze a frame or two; the driver counts frames of play only.
    while ((gameState == core::gS_play || gameState == core::gS_freeze) && frames < 9000) {
        frames += gameState == core::gS_play;
        h->step();
    }
    // Past the guard the toggle pauses the grounded character's run and quit ends it.
    EXPECT_GE(frames, 7200);
    EXPECT_LE(frames, 7200 + 30) << "the toggle is tapped as soon as the guard runs out";
    EXPECT_EQ(gameState, core::gS_pause);
    EXPECT_TRUE(step_until(core::gS_playDeath, 60));
    EXPECT_EQ(h->log_count("scr_mPause_btn_quit_active: no run to quit"), 0);
}

TEST_F(AutoplayDriver, AnOsPauseDuringARunOrItsDeathIsLeftOnceTheSystemLetsGo) {
    for (int pause_in : {core::gS_play, core::gS_playDeath}) {
        ASSERT_TRUE(step_until(pause_in, 9000)) << pause_in;
        h->set_os_pause(true);
        ASSERT_TRUE(step_until(core::gS_pause, 5)) << pause_in;
        h->step(30);
        EXPECT_EQ(gameState, core::gS_pause) << "held while the system holds it";
        h->set_os_pause(false);
        // The resume button is tapped once it waits for a touch.
        EXPECT_TRUE(step_until(pause_in, 60)) << pause_in;
        // And the cycle goes on to the next run.
        ASSERT_TRUE(step_until(core::gS_menu, 9000)) << pause_in;
    }
}

TEST_F(AutoplayDriver, LooksAtThePostRunScoresForAMomentThenGoesBackToTheMenu) {
    ASSERT_TRUE(step_until(core::gS_play, 600));
    test_support::star_hold();
    test_support::star_place(1e6);
    ASSERT_TRUE(step_until(core::gS_playScores, 9000));
    int frames = 0;
    while (gameState == core::gS_playScores && frames < 200) {
        h->step();
        ++frames;
    }
    // The post-run button is tapped after a minute's look (a press, then its release).
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 70);
    EXPECT_NE(gameState, core::gS_playScores);
}

// ---- the whole program cycling by itself

// The markers of a run in the analytics file, one letter each, in the order they came:
// t tutorial begin, l level start, P screen "Play", s post score, e star-system end,
// G screen "Game Over".
std::string run_markers(const std::string& jsonl) {
    std::string out;
    std::istringstream in(jsonl);
    for (std::string line; std::getline(in, line);) {
        plat::JsonResult r = plat::json_decode(line);
        if (!r.ok || !r.value.is_object()) continue;
        const std::string call = r.value.value("call", "");
        const std::string name = r.value.value("name", "");
        struct Marker {
            const char* call;
            const char* name;  // null: any
            char mark;
        };
        static constexpr Marker kMarkers[] = {
            {"tutorial_begin", nullptr, 't'},
            {"level_start", nullptr, 'l'},
            {"screen", "Play", 'P'},
            {"screen", "Game Over", 'G'},
            {"custom_event", "vyk_post_score", 's'},
            {"custom_event", "vyk_star_system_end", 'e'},
        };
        for (const Marker& m : kMarkers)
            if (call == m.call && (!m.name || name == m.name)) out += m.mark;
    }
    return out;
}

using test_support::score_posts_queued;

struct CycleResult {
    int code = -1;
    int runs = -1;
    std::string err;
};

CycleResult run_cycle(const test_support::TempDir& tmp, const std::string& frames) {
    const std::string state = tmp.file("state.json");
    std::remove(state.c_str());
    CycleResult c;
    // No platform sign-in: every score post stays in the job file.
    std::ofstream(tmp.file("settings.json")) << R"({"platform": "desktop"})";
    c.code = test_support::run_game(
        {"--headless", "--no-draw", "--autoplay", "--frames", frames, "--data-dir",
         tmp.file("data"), "--settings", tmp.file("settings.json"), "--state-out", state},
        tmp.file("stderr.txt"));
    c.err = read_file(tmp.file("stderr.txt"));
    plat::JsonResult st = plat::json_decode(read_file(state));
    if (st.ok && st.value.contains("run_num_crnt")) c.runs = st.value["run_num_crnt"].get<int>();
    return c;
}

bool has_in_order(const std::string& s, const std::string& want) {
    size_t at = 0;
    for (char ch : want) {
        at = s.find(ch, at);
        if (at == std::string::npos) return false;
        ++at;
    }
    return true;
}

// Each counted run shows, in order: level start, "Play", post score, star-system end,
// "Game Over"; a program that stopped during a death sequence leaves that run without its
// "Game Over", so each program start may leave one run open.
void expect_runs_reported(const std::string& markers, int runs, int starts) {
    std::vector<std::string> per_run;
    for (char ch : markers) {
        if (ch == 'l' || per_run.empty()) per_run.emplace_back();
        per_run.back() += ch;
    }
    int complete = 0;
    for (const std::string& r : per_run) complete += r[0] == 'l' && has_in_order(r, "lPseG");
    EXPECT_GE(complete, runs - starts) << markers;
    EXPECT_EQ(int(std::count(markers.begin(), markers.end(), 's')), runs) << markers;
}

TEST(AutoplayCycle, RunsAfterRunAreCountedSavedQueuedAndReportedAndASecondStartGoesOn) {
    if (test_support::game_binary().empty()) GTEST_SKIP() << "game binary not built";
    test_support::TempDir tmp;
    const std::string data = tmp.file("data");

    CycleResult first = run_cycle(tmp, "20000");
    ASSERT_EQ(first.code, 0) << first.err;
    // The autopilot plays each run for up to 2 minutes.
    ASSERT_GE(first.runs, 2) << "the cycle stalled";
    const plat::Json save = plat::storage_load(plat::path_join(data, core::kSaveFileName)).map;
    EXPECT_EQ(save.value("run_num_crnt", -1.0), first.runs);
    EXPECT_EQ(score_posts_queued(data), first.runs);
    const std::string markers = run_markers(read_file(plat::path_join(data, "analytics.jsonl")));
    ASSERT_FALSE(markers.empty());
    EXPECT_EQ(markers.substr(0, 3), "tlP") << markers;  // the first run brings the tutorial
    expect_runs_reported(markers, first.runs, 1);

    CycleResult second = run_cycle(tmp, "9000");
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_GT(second.runs, first.runs);
    EXPECT_EQ(score_posts_queued(data), second.runs);
    expect_runs_reported(run_markers(read_file(plat::path_join(data, "analytics.jsonl"))),
                         second.runs, 2);
}

}  // namespace
