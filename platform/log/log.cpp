/*
 * Keeps one log state for the process and writes each line to standard error, to an open file and
 * to a list in memory, the first two being optional. Nothing here locks that state, so calls must
 * not overlap between threads.
 */
#include "platform/log/log.h"

#include <cstdio>

namespace plat {
namespace {

struct LogState {
    FILE* file = nullptr;
    bool to_stderr = true;
    std::vector<std::string> lines;
};

// Built on first use, so a call made while other globals are being constructed finds it ready.
LogState& state() {
    static LogState s;
    return s;
}

// The in-memory copy keeps a bounded tail so a long soak run cannot grow without limit.
constexpr size_t kMaxLines = 200000;

}  // namespace

void log_line(std::string_view text) {
    LogState& s = state();
    if (s.to_stderr) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        std::fwrite(text.data(), 1, text.size(), s.file);
        std::fputc('\n', s.file);
        std::fflush(s.file);
    }
    // Drops the older 100000 lines at once, so the remaining ones are shifted once per 100000
    // calls and not on each.
    if (s.lines.size() >= kMaxLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
    s.lines.emplace_back(text);
}

bool log_open_file(const std::string& path) {
    LogState& s = state();
    if (s.file) {
        std::fclose(s.file);
        // Cleared before the new file is opened, because log_line below would otherwise write to
        // the closed one.
        s.file = nullptr;
    }
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "w");
    if (!s.file) {
        log_line("log: cannot open " + path);
        return false;
    }
    return true;
}

void log_set_stderr(bool enabled) { state().to_stderr = enabled; }

const std::vector<std::string>& log_lines() { return state().lines; }

void log_clear() { state().lines.clear(); }

bool log_contains(std::string_view needle) {
    for (const auto& l : state().lines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace plat
