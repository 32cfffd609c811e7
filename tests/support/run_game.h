// Runs build/game as its own process (no shell), for tests of the command line itself.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// The game binary next to the test build; empty when it cannot be found.
std::string game_binary();
// Runs it with the arguments and returns its exit code (-1 when it could not run).
int run_game(const std::vector<std::string>& args, const std::string& stderr_path = "");
// Runs a program found on PATH with the arguments (argv[0] first), the same way.
int run_program(const std::vector<std::string>& argv, const std::string& stderr_path = "");

}  // namespace test_support
