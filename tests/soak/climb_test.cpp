// The autopilot climbs: in 60,000 autoplayed frames of the game's own process at least one run
// gets past the first 9,600 units (a best distance above 128).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/json/json.h"
#include "tests/support/run_game.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(Climb, InSixtyThousandAutoplayedFramesARunGetsPastTheFirst9600Units) {
    if (test_support::game_binary().empty()) GTEST_SKIP() << "game binary not built";
    test_support::TempDir tmp;
    const int code = test_support::run_game(
        {"--headless", "--no-draw", "--autoplay", "--seed", "5", "--frames", "60000",
         "--data-dir", tmp.file("data"), "--state-out", tmp.file("s.json")},
        tmp.file("stderr.txt"));
    ASSERT_EQ(code, 0);
    std::ifstream f(tmp.file("s.json"));
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const plat::JsonResult st = plat::json_decode(text);
    ASSERT_TRUE(st.ok) << text;
    const double best = st.value["score_run_best"][1].get<double>();
    std::printf("climb: best distance %.0f over %d runs\n", best,
                st.value["run_num_crnt"].get<int>());
    EXPECT_GT(best, 128);
}

}  // namespace
