// The developer's debug log: one line of text per call, to standard error, an optional file,
// and an in-memory tail that tests read. Nothing secret is ever handed to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

void log_line(std::string_view text);

// Sends the log to a file as well as standard error; an empty path closes the file.
bool log_open_file(const std::string& path);
void log_set_stderr(bool enabled);

// The in-memory copy (every line since the last clear), for tests and the harness.
const std::vector<std::string>& log_lines();
void log_clear();
bool log_contains(std::string_view needle);

}  // namespace plat
