// The operating system's pause as a level the game polls: minimised or unfocused on a desktop,
// in the background on a phone; scripts and tests set it directly. Also which phone platform
// the services act as.
#pragma once

namespace plat {

bool os_is_paused();
// Returning from a pause tells the frame clock that the time away was not played.
void os_set_paused(bool paused);

enum class OsType { android, ios, desktop };
// Android until the services start with another setting, so a desktop runs the online path.
OsType os_type();
void os_set_type(OsType type);

}  // namespace plat
