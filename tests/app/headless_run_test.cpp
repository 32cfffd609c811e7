/*
 * Starts the built game as a separate process with headless flags and judges it from outside, by
 * its exit code and by the screenshots, state file and art it writes. Tests that need the program
 * are skipped when it has not been built; one test boots the game inside the test process instead.
 * Images are judged by how many colours they hold and whole worlds by a digest, so no reference
 * files are needed.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/json/json.h"
#include "tests/support/harness.h"
#include "tests/support/run_game.h"
#include "tests/support/temp_dir.h"

namespace {

// Distinct colours in a coarse sample: a blank or single-colour frame has one.
int distinct_colours(const std::string& png) {
    // A missing or unreadable image counts as 0 colours, so a shot that was never written fails
    // the same check as a blank one.
    SDL_Surface* raw = IMG_Load(png.c_str());
    if (!raw) return 0;
    // Converted to four bytes a pixel so that each pixel can be read as one uint32_t. The result
    // is a separate surface, so the loaded one can be freed at once.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    std::set<uint32_t> seen;
    auto* px = static_cast<uint32_t*>(s->pixels);
    // The pitch is a row's length in bytes and may include padding, so it is divided by 4 to index
    // pixels: a pitch of 2880 makes row 7 start at pixel 5040.
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) seen.insert(px[y * (s->pitch / 4) + x]);
    SDL_FreeSurface(s);
    return int(seen.size());
}

// A file that cannot be opened reads as an empty string and raises no error, so callers have to
// check the exit code or the decoded result.
std::string read_file(const std::string& path) {
    std::ifstream f(path);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST(HeadlessRun, WritesAScreenshotThatIsNotBlankAndAStateFile) {
    if (test_support::game_binary().empty()) GTEST_SKIP() << "game binary not built";
    test_support::TempDir tmp;
    int code = test_support::run_game({"--headless", "--frames", "120", "--data-dir",
                                        tmp.file("data"), "--screenshot", tmp.file("shot.png"),
                                        "--state-out", tmp.file("state.json")},
                                       tmp.file("stderr.txt"));
    ASSERT_EQ(code, 0) << read_file(tmp.file("stderr.txt"));
    EXPECT_GT(distinct_colours(tmp.file("shot.png")), 8);
    plat::JsonResult st = plat::json_decode(read_file(tmp.file("state.json")));
    ASSERT_TRUE(st.ok) << st.error;
    // The state is written after the last frame asked for, so the counter equals the --frames
    // value.
    EXPECT_EQ(st.value["frame"], 120);
    EXPECT_TRUE(st.value["instances"].is_object());
    EXPECT_EQ(st.value["starS_crnt"], 0);
    EXPECT_TRUE(st.value["player"].is_null());  // no run in the menu
}

TEST(HeadlessRun, FastSimulationStillDrawsItsScreenshot) {
    if (test_support::game_binary().empty()) GTEST_SKIP() << "game binary not built";
    test_support::TempDir tmp;
    int code = test_support::run_game({"--headless", "--no-draw", "--frames", "30", "--display",
                                        "720x1280", "--data-dir", tmp.file("data"), "--screenshot",
                                        tmp.file("shot.png")});
    ASSERT_EQ(code, 0);
    EXPECT_GT(distinct_colours(tmp.file("shot.png")), 8);
}

TEST(HeadlessRun, BadFlagsExitWithCodeTwo) {
    if (test_support::game_binary().empty()) GTEST_SKIP() << "game binary not built";
    // Code 2 stands for a command line or script that cannot be used; a run that starts but cannot
    // write its shot ends with 1, as the script test below shows.
    EXPECT_EQ(test_support::run_game({"--frames", "ten"}), 2);
    EXPECT_EQ(test_support::run_game({"--no-such-flag"}), 2);
    test_support::TempDir tmp;
    std::ofstream(tmp.file("bad.txt")) << "5 jump\n";
    EXPECT_EQ(test_support::run_game({"--headless", "--frames", "5", "--script", tmp.file("bad.txt")}), 2);
    EXPECT_EQ(test_support::run_game({"--headless", "--frames", "5", "--script", tmp.path()}), 2);  // a folder
}

TEST(HeadlessRun, DumpArtWritesPngs) {
    if (test_support::game_binary().empty()) GTEST_SKIP() << "game binary not built";
    test_support::TempDir tmp;
    ASSERT_EQ(test_support::run_game({"--dump-art", tmp.file("art")}), 0);
    EXPECT_GT(distinct_colours(tmp.file("art/spr_planet_large.png")), 4);
}

TEST(HeadlessRun, HarnessBootsTheGameAndDrawsIt) {
    test_support::HarnessConfig cfg;
    // Drawing is asked for explicitly, since the screenshot below needs a drawn frame.
    cfg.draw = true;
    test_support::GameHarness h(cfg);
    ASSERT_TRUE(h.booted());
    h.step(10);
    EXPECT_EQ(h.frame(), 10);
    test_support::TempDir tmp;
    ASSERT_TRUE(h.screenshot(tmp.file("h.png")));
    EXPECT_GT(distinct_colours(tmp.file("h.png")), 8);
}

// Shots are taken after their frame's draw, also in a fast simulation (which then draws), and one
// that cannot be written fails the run.
TEST(HeadlessRun, ScriptShotsFollowTheirFrames) {
    if (test_support::game_binary().empty()) GTEST_SKIP() << "game binary not built";
    test_support::TempDir tmp;
    // The second name holds a space, so the script reader has to take the rest of the line as the
    // path instead of stopping at the first word.
    std::ofstream(tmp.file("shots.txt")) << "3 shot " << tmp.file("early.png") << "\n"
                                         << "20 shot " << tmp.file("a b.png") << "\n";
    int code = test_support::run_game({"--headless", "--no-draw", "--frames", "30", "--data-dir",
                                       tmp.file("data"), "--script", tmp.file("shots.txt")},
                                      tmp.file("stderr.txt"));
    ASSERT_EQ(code, 0) << read_file(tmp.file("stderr.txt"));
    // By frame 3 the picture need only be more than one flat colour; the fuller limit of 8 is kept
    // for frame 20.
    EXPECT_GT(distinct_colours(tmp.file("early.png")), 1);
    EXPECT_GT(distinct_colours(tmp.file("a b.png")), 8);
    EXPECT_FALSE(std::filesystem::exists(tmp.file("late.png")));

    // With five frames to run, the shot at frame 2 fails for want of its folder and the one at
    // frame 40 is never reached.
    std::ofstream(tmp.file("bad.txt")) << "2 shot " << tmp.file("no/such/dir/x.png") << "\n"
                                       << "40 shot " << tmp.file("late.png") << "\n";
    EXPECT_EQ(test_support::run_game({"--headless", "--frames", "5", "--data-dir",
                                      tmp.file("data2"), "--script", tmp.file("bad.txt")}),
              1);
    EXPECT_FALSE(std::filesystem::exists(tmp.file("late.png")));  // past the last frame
}

std::string digest_after(long long frames, bool autoplay) {
    // Each call gets its own data folder, so no save from an earlier run can change the digest.
    test_support::TempDir tmp;
    std::vector<std::string> args = {"--headless", "--no-draw", "--seed", "7", "--frames",
                                     std::to_string(frames), "--data-dir", tmp.file("data"),
                                     "--state-out", tmp.file("s.json")};
    if (autoplay) args.push_back("--autoplay");
    test_support::run_game(args);
    plat::JsonResult st = plat::json_decode(read_file(tmp.file("s.json")));
    // A run that left no usable state gives an empty digest, which the caller has to rule out.
    return st.ok && st.value.contains("world_digest") ? st.value["world_digest"].get<std::string>()
                                                      : std::string();
}

// Two runs of one seed leave one digest; in the menu, where neither the score nor the random
// stream moves, one frame more (the planets turned) leaves another.
TEST(HeadlessRun, WorldDigestTellsRunsApart) {
    if (test_support::game_binary().empty()) GTEST_SKIP() << "game binary not built";
    const std::string a = digest_after(900, true), b = digest_after(900, true);
    // Checked before the comparison, because two failed runs would both give empty strings and
    // pass as equal.
    ASSERT_EQ(a.size(), 16u);
    EXPECT_EQ(a, b);
    EXPECT_NE(digest_after(120, false), digest_after(121, false));
}

}  // namespace
