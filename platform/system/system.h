// The process's hold on SDL: starting and ending it, the per-user data folder, and the part of
// the desktop a window may use.
#pragma once

#include <optional>
#include <string>

namespace plat {

// Starts SDL's events and timer, and its video when `video`; touches and mouse clicks are then
// never synthesised from each other. False, with a log line, when SDL does not start.
bool system_start(bool video);
// Ends what system_start started.
void system_stop();
// SDL's per-user preference folder for this organisation and app, as SDL gives it (with its
// trailing slash); none when SDL cannot make one.
std::optional<std::string> system_pref_path(const std::string& org, const std::string& app);
// The height of the first display's usable area (without task bars and docks); none when
// unknown.
std::optional<int> system_usable_display_h();

}  // namespace plat
