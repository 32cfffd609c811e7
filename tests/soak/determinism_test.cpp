// One seed, one world: the autoplayed game run twice gives the same world digest every 600
// frames and at the end, in two harnesses one after the other and in two processes of the game
// itself, whose saved files agree but for calendar timestamps; and drawing or not never changes
// the world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/save/save_keys.h"
#include "online/job_file.h"
#include "platform/json/json.h"
#include "platform/storage/storage.h"
#include "tests/soak/soak_env.h"
#include "tests/support/harness.h"
#include "tests/support/run_game.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kEvery = 600;

std::string read_text(const std::string& path) {
    std::ifstream f(path);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The digest after every kEvery frames and after the last, for an autoplayed harness.
// The drawn comparisons use a small display of the same shape, where the software renderer
// keeps up; the world is sized by the display's shape, not by its pixels.
constexpr int kSmallW = 270, kSmallH = 480;

// The offscreen renderer draws a frame in some 30 ms, so the drawn runs take 1200 frames by
// default and 3000 in the soak's long mode.
long long drawn_frames() {
    return std::getenv("GAME_SOAK_FRAMES") ? 3000 : 1200;
}

std::vector<std::string> harness_digests(uint64_t seed, long long frames, bool draw,
                                         bool small = false) {
    test_support::HarnessConfig cfg;
    cfg.seed = seed;
    cfg.autoplay = true;
    cfg.draw = draw;
    if (small) {
        cfg.display_w = kSmallW;
        cfg.display_h = kSmallH;
    }
    test_support::GameHarness h(cfg);
    std::vector<std::string> out;
    if (!h.booted()) return out;
    for (long long f = 1; f <= frames; ++f) {
        h.step();
        if (f % kEvery == 0 || f == frames)
            out.push_back(std::to_string(f) + " " + h.state()["world_digest"].get<std::string>());
    }
    return out;
}

// The first entry where two digest lists part, or "" when they agree.
std::string first_difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) return a[i] + " against " + b[i];
    return a.size() == b.size() ? "" : "lists of different lengths";
}

TEST(Determinism, TheSameSeedTwiceInTurnGivesTheSameDigestEvery600FramesAndAtTheEnd) {
    const long long frames = soak::env_frames("GAME_DETERMINISM_FRAMES", 9000);
    const std::vector<std::string> a = harness_digests(5, frames, false);
    const std::vector<std::string> b = harness_digests(5, frames, false);
    ASSERT_EQ(a.size(), size_t((frames + kEvery - 1) / kEvery));
    EXPECT_EQ(first_difference(a, b), "");
    // And the digest does tell runs apart: another seed parts within the first minute.
    const std::vector<std::string> c = harness_digests(6, 3600, false);
    EXPECT_NE(first_difference(std::vector<std::string>(a.begin(), a.begin() + 6), c), "");
}

TEST(Determinism, DrawingOrNotGivesTheSameWorld) {
    const long long frames = drawn_frames();
    const std::vector<std::string> drawn = harness_digests(5, frames, true, true);
    const std::vector<std::string> bare = harness_digests(5, frames, false, true);
    ASSERT_EQ(drawn.size(), size_t(frames / kEvery));
    EXPECT_EQ(first_difference(drawn, bare), "");
}

// ---- the game's own processes

// The calendar times a save holds (when a score was made), blanked so two runs compare.
std::string without_timestamps(std::string text) {
    static const std::regex stamp(R"((completedAt\\*"\s*:\s*)-?[0-9]+)");
    return std::regex_replace(text, stamp, "$1T");
}

// A protected save file's map as text, timestamps blanked; "" when it is missing or damaged.
std::string save_text(const std::string& path) {
    plat::LoadResult r = plat::storage_load(path);
    if (r.status != plat::LoadStatus::ok) return "";
    return without_timestamps(plat::json_encode(r.map));
}

// The names of the save files in a data directory.
std::set<std::string> save_files(const std::string& dir) {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().filename() != "analytics.jsonl")
            out.insert(e.path().filename().string());
    return out;
}

struct GameRun {
    int code = -1;
    plat::Json state;
    std::string err;
};

// build/game --headless [--no-draw] --autoplay --seed 5 --frames N --data-dir D --state-out S
GameRun game_run(const test_support::TempDir& tmp, const std::string& name, long long frames,
                 bool draw, bool small) {
    const std::string dir = tmp.file(name);
    std::filesystem::create_directories(dir);
    std::vector<std::string> args = {"--headless"};
    if (!draw) args.push_back("--no-draw");
    if (small) {
        args.push_back("--display");
        args.push_back(std::to_string(kSmallW) + "x" + std::to_string(kSmallH));
    }
    for (const std::string& a :
         {std::string("--autoplay"), std::string("--seed"), std::string("5"),
          std::string("--frames"), std::to_string(frames), std::string("--data-dir"),
          dir + "/data", std::string("--state-out"), dir + "/s.json"})
        args.push_back(a);
    GameRun g;
    g.code = test_support::run_game(args, dir + "/stderr.txt");
    g.err = read_text(dir + "/stderr.txt");
    plat::JsonResult st = plat::json_decode(read_text(dir + "/s.json"));
    if (st.ok) g.state = st.value;
    return g;
}

// Both at once: they share nothing but the binary.
std::pair<GameRun, GameRun> game_run_pair(const test_support::TempDir& tmp, long long frames,
                                          bool draw_a, bool draw_b, bool small = false) {
    GameRun a, b;
    std::thread ta([&] { a = game_run(tmp, "a", frames, draw_a, small); });
    std::thread tb([&] { b = game_run(tmp, "b", frames, draw_b, small); });
    ta.join();
    tb.join();
    return {a, b};
}

TEST(DeterminismProcess, TwoFreshProcessesWithOneSeedWriteTheSameStateAndSaves) {
    if (test_support::game_binary().empty()) GTEST_SKIP() << "game binary not built";
    const long long frames = soak::env_frames("GAME_DETERMINISM_PROCESS_FRAMES", 20000);
    test_support::TempDir tmp;
    auto [a, b] = game_run_pair(tmp, frames, false, false);
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_EQ(b.code, 0) << b.err;
    ASSERT_TRUE(a.state.contains("world_digest"));
    EXPECT_EQ(a.state["frame"], frames);
    EXPECT_GE(a.state["run_num_crnt"].get<int>(), 2) << "the cycle stalled";
    // Everything the state file says, the world digest with it.
    EXPECT_EQ(plat::json_encode(a.state), plat::json_encode(b.state));
    // Every save file, the main one and the job queue's among them; the analytics lines are
    // a record of calls, not a save.
    const std::set<std::string> files = save_files(tmp.file("a/data"));
    EXPECT_EQ(files, save_files(tmp.file("b/data")));
    for (const char* file : {core::kSaveFileName, online::kJobFileName})
        EXPECT_TRUE(files.count(file)) << file;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string sa = save_text(tmp.file("a/data/") + file);
        EXPECT_FALSE(sa.empty());
        EXPECT_EQ(sa, save_text(tmp.file("b/data/") + file));
    }
}

TEST(DeterminismProcess, ADrawnProcessAndAnUndrawnOneEndInTheSameWorld) {
    if (test_support::game_binary().empty()) GTEST_SKIP() << "game binary not built";
    test_support::TempDir tmp;
    auto [drawn, bare] = game_run_pair(tmp, drawn_frames(), true, false, true);
    ASSERT_EQ(drawn.code, 0) << drawn.err;
    ASSERT_EQ(bare.code, 0) << bare.err;
    ASSERT_TRUE(drawn.state.contains("world_digest"));
    EXPECT_EQ(drawn.state["world_digest"], bare.state["world_digest"]);
}

}  // namespace
