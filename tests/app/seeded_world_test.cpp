#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/json/json.h"
#include "tests/support/run_game.h"
#include "tests/support/temp_dir.h"

namespace {

std::string read_file(const std::string& path) {
    std::ifstream f(path);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// A fresh launch that plays by itself into its first run and writes its state.
std::string first_run_state(test_support::TempDir& tmp, const std::string& name, int seed) {
    const int code = test_support::run_game(
        {"--headless", "--no-draw", "--autoplay", "--seed", std::to_string(seed), "--frames", "520",
         "--data-dir", tmp.file(name + "_data"), "--state-out", tmp.file(name + ".json")},
        tmp.file(name + "_stderr.txt"));
    EXPECT_EQ(code, 0) << read_file(tmp.file(name + "_stderr.txt"));
    return read_file(tmp.file(name + ".json"));
}

// The launch seed picks the run's world: the same seed lays the same one, another another.
TEST(SeededWorld, ALaunchSeedLaysItsOwnFirstRunAndTheSameSeedTheSameRun) {
    if (test_support::game_binary().empty()) GTEST_SKIP() << "game binary not built";
    test_support::TempDir tmp;
    const std::string a = first_run_state(tmp, "a", 7);
    const std::string b = first_run_state(tmp, "b", 7);
    const std::string c = first_run_state(tmp, "c", 8);
    plat::JsonResult st = plat::json_decode(a);
    ASSERT_TRUE(st.ok) << st.error;
    EXPECT_EQ(st.value["gameState"], 5);  // in the first run's play
    // Sol's start chunks: one to three planets in each of four.
    EXPECT_GE(st.value["instances"]["o_planet_medium"].get<int>(), 4);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
