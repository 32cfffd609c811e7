// The game in a real window on a virtual X display (xvfb-run -a, so parallel tests never share
// one), driven by a script of taps laid out from the layout table: the agreement form, a run
// from Home, a pause and a resume, a second pause, the quit, and the post-run button back home.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/room/rooms.h"
#include "platform/json/json.h"
#include "tests/support/run_game.h"
#include "tests/support/screen_checks.h"
#include "tests/support/temp_dir.h"
#include "tests/support/world.h"

namespace {

std::string read_file(const std::string& path) {
    std::ifstream f(path);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The analytics file's screen names in order, the boot's own left out.
std::vector<std::string> screens_reported(const std::string& jsonl) {
    std::vector<std::string> out;
    std::istringstream in(jsonl);
    for (std::string line; std::getline(in, line);) {
        plat::JsonResult r = plat::json_decode(line);
        if (!r.ok || !r.value.is_object() || r.value.value("call", "") != "screen") continue;
        const std::string name = r.value.value("name", "");
        if (name != "Boot") out.push_back(name);
    }
    return out;
}

bool on_path(const std::string& program) {
    return test_support::run_program({"sh", "-c", "command -v " + program}) == 0;
}

// A script under construction: each line at its frame, in design units.
class ScriptText {
  public:
    void tap(int frame, double x, double y) {
        line(frame, "down " + num(x) + " " + num(y));
        line(frame + 1, "up");
    }
    void drag(int frame, double x0, double y0, double x1, double y1, int frames) {
        line(frame, "down " + num(x0) + " " + num(y0));
        for (int i = 1; i <= frames; ++i)
            line(frame + i, "move " + num(x0 + (x1 - x0) * i / frames) + " " +
                                num(y0 + (y1 - y0) * i / frames));
        line(frame + frames + 1, "up");
    }
    void shot(int frame, const std::string& file) { line(frame, "shot " + file); }
    const std::string& text() const { return text_; }

  private:
    static std::string num(double v) { return std::to_string(v); }
    void line(int frame, const std::string& what) {
        text_ += std::to_string(frame) + " " + what + "\n";
    }
    std::string text_;
};

// Where a placed widget of the layout table stands.
struct At {
    double x = 0, y = 0;
};
At row(const char* name) {
    const core::LayoutRow* r = core::layout_row(name);
    EXPECT_NE(r, nullptr) << "no layout row " << name;
    return r ? At{r->x, r->y} : At{};
}

TEST(WindowedRun, AgreementRunTwoPausesQuitAndBackHomeByTapsUnderX) {
    if (test_support::game_binary().empty()) GTEST_SKIP() << "game binary not built";
    ASSERT_TRUE(on_path("xvfb-run")) << "xvfb-run is missing: tools/install-deps installs it";
    test_support::TempDir tmp;

    // Each screen is shot a little before the tap that leaves it.
    const std::vector<std::string> expected = {"Loading", "Agreement Form", "Home",
                                               "Play",    "Pause",          "Play",
                                               "Pause",   "Game Over",      "Home"};
    std::vector<std::string> shots;
    ScriptText s;
    auto shot = [&](int frame) {
        const size_t n = shots.size();
        std::string name = "windowed_" + std::to_string(n) + "_" + expected[n];
        for (char& c : name)
            if (c == ' ') c = '_';
        shots.push_back(test_support::screenshot_path(name));
        s.shot(frame, shots.back());
    };
    shot(20);  // the loading overlay
    shot(190);
    const At box = row("agreement_accept"), age = row("agreement_age"),
             next = row("agreement_continue"), play = row("home_play");
    s.tap(200, box.x, box.y);
    s.drag(220, age.x, age.y, age.x + 60, age.y, 2);  // an adult's age: the middle and on
    s.tap(240, next.x, next.y);
    shot(440);
    s.tap(450, play.x, play.y);
    // The pause toggle hangs half off the top-right corner; the pause menu hangs quit to the
    // right of the view's centre and resume below it; the post-run button stands 300 below the
    // centre.
    shot(640);
    s.tap(650, 1060, 20);
    shot(710);
    s.tap(720, 540, 1160);
    shot(790);
    s.tap(800, 1060, 20);
    shot(860);
    s.tap(870, 740, 960);
    shot(1240);
    s.tap(1250, 540, 1260);
    shot(1440);
    std::ofstream(tmp.file("script.txt")) << s.text();

    // The suite's own environment asks for SDL's dummy video driver; this run wants X. Under
    // the sanitizers, the system's X and D-Bus libraries SDL loads leave allocations behind at
    // exit that are not ours, so this one process does not count leaks (every other test does).
    const std::string data = tmp.file("data");
    const int code = test_support::run_program(
        {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "env", "SDL_VIDEODRIVER=x11",
         "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0", test_support::game_binary(), "--fixed-dt", "--frames", "1460",
         "--data-dir", data, "--script", tmp.file("script.txt"), "--log", tmp.file("log.txt")},
        tmp.file("stderr.txt"));
    ASSERT_EQ(code, 0) << read_file(tmp.file("stderr.txt"));
    EXPECT_EQ(screens_reported(read_file(data + "/analytics.jsonl")), expected);
    for (const std::string& png : shots)
        EXPECT_GT(test_support::png_distinct_colours(png), 8) << png;
}

}  // namespace
