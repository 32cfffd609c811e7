#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/save_keys.h"
#include "platform/json/json.h"
#include "tests/support/run_game.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

std::string read_file(const std::string& path) {
    std::ifstream f(path);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Starts the game as its own process, its output thrown away; -1 when it could not start.
pid_t spawn_game(const std::vector<std::string>& args) {
    std::string bin = test_support::game_binary();
    std::vector<std::string> copy = args;
    std::vector<char*> argv{bin.data()};
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    return rc == 0 ? pid : -1;
}

std::vector<std::string> damaged_copies(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().filename().string().find(".bad") != std::string::npos)
            out.push_back(e.path().filename().string());
    return out;
}

// The run count in the main save file, read as plain text so that a game writing it at the
// same moment is left alone (the storage layer's reader tidies up files it finds); -1 while
// there is none.
int saved_runs(const std::string& path) {
    const std::string text = read_file(path);
    const size_t body = text.find('\n');
    if (body == std::string::npos) return -1;
    plat::JsonResult r = plat::json_decode(std::string_view(text).substr(body + 1));
    return r.ok && r.value.is_object() ? int(plat::json_number(r.value, "run_num_crnt", -1)) : -1;
}

// When a kill comes: a time after the start (the boot, the agreement, the menu, the first run),
// or a few milliseconds after the save file shows one more run, when the run's end is still
// writing its files.
struct Kill {
    int after_ms;
    bool after_run_end;
};

// The game cycles through runs by itself (saving at each run's end) and is killed without
// warning at moments spread over its boot, its runs and its saves; every start after a kill
// must find the save file whole and no run lost.
TEST(SaveKill, AKilledGameLosesNoRunAndLeavesNoDamagedFile) {
    if (test_support::game_binary().empty()) GTEST_SKIP() << "game binary not built";
    test_support::TempDir tmp;
    const std::string data = tmp.file("data");
    const std::string save = data + "/" + core::kSaveFileName;
    const std::string settings = tmp.file("settings.json");
    std::ofstream(settings) << R"({"platform": "desktop"})";
    const std::vector<std::string> common = {"--headless", "--no-draw",  "--data-dir",
                                             data,         "--settings", settings};

    int runs_prev = 0;
    const Kill kills[] = {{5, false},   {20, false},  {45, false}, {80, false},
                          {130, false}, {200, false}, {0, true},   {1, true},
                          {2, true},    {3, true},    {5, true},   {8, true}};
    for (const Kill& k : kills) {
        SCOPED_TRACE(testing::Message() << "killed " << k.after_ms << " ms after "
                                        << (k.after_run_end ? "a run's end" : "the start"));
        std::vector<std::string> args = common;
        args.insert(args.end(), {"--autoplay", "--frames", "100000000"});
        pid_t pid = spawn_game(args);
        ASSERT_GT(pid, 0);
        if (k.after_run_end) {
            // Polled, not timed: however slow the machine, the kill follows a run's end.
            for (int i = 0; i < 20000 && saved_runs(save) <= runs_prev; ++i) usleep(1000);
        }
        usleep(useconds_t(k.after_ms) * 1000);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);

        // The next start reads the file and stops cleanly.
        const std::string log = tmp.file("restart.log"), state = tmp.file("state.json");
        args = common;
        args.insert(args.end(), {"--frames", "2", "--log", log, "--state-out", state});
        ASSERT_EQ(test_support::run_game(args), 0);
        EXPECT_EQ(read_file(log).find("BAD LOAD"), std::string::npos) << read_file(log);
        EXPECT_TRUE(damaged_copies(data).empty()) << damaged_copies(data)[0];
        plat::JsonResult st = plat::json_decode(read_file(state));
        ASSERT_TRUE(st.ok && st.value.contains("run_num_crnt")) << read_file(state);
        const int runs = st.value["run_num_crnt"].get<int>();
        EXPECT_GE(runs, runs_prev);
        if (k.after_run_end) {
            EXPECT_GT(runs, runs_prev) << "no run ended before the kill";
        }
        runs_prev = runs;
    }
}

}  // namespace
