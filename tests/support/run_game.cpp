/*
 * Starts a child process, waits for it to end and turns its result into one number. Both public
 * runners go through spawn_and_wait: run_game puts the located binary in front of the arguments,
 * while run_program lets PATH find the program. Standard output is dropped, and standard error
 * goes to a file when one is named.
 */
#include "tests/support/run_game.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace test_support {

std::string game_binary() {
    const char* dir = std::getenv("GAME_BUILD_DIR");
    std::string path = std::string(dir ? dir : ".") + "/game";
    // Must exist and be executable by this user, otherwise the path comes back empty and run_game
    // returns -1.
    return access(path.c_str(), X_OK) == 0 ? path : std::string();
}

namespace {

int spawn_and_wait(const std::vector<std::string>& args, const std::string& stderr_path,
                   bool search_path) {
    if (args.empty()) return -1;
    // The spawn call wants writable char pointers, so argv points into this copy, which must stay
    // unchanged until the child has started.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    std::string err = stderr_path.empty() ? "/dev/null" : stderr_path;
    // An existing file is emptied first, so it holds the output of this run only.
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = search_path ? posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ)
                         : posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // A child that exits with 3 gives 3; one ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int run_game(const std::vector<std::string>& args, const std::string& stderr_path) {
    std::string bin = game_binary();
    if (bin.empty()) return -1;
    std::vector<std::string> all{bin};
    all.insert(all.end(), args.begin(), args.end());
    return spawn_and_wait(all, stderr_path, false);
}

int run_program(const std::vector<std::string>& argv, const std::string& stderr_path) {
    return spawn_and_wait(argv, stderr_path, true);
}

}  // namespace test_support
