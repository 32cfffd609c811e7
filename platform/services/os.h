// The operating system's pause as a level the game polls: minimised or unfocused on a desktop,
// in the background on a phone; scripts and tests set it directly.
#pragma once

namespace plat {

bool os_is_paused();
// Returning from a pause tells the frame clock that the time away was not played.
void os_set_paused(bool paused);

}  // namespace plat
