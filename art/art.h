// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The game's art, painted from code at start: sprites into the sprite registry, fonts by name.
#pragma once

#include <string>

namespace art {

// Paints and registers every sprite and font of the game; calling it again replaces them.
void register_all();

// Writes every registered sprite to PNG in `dir` (created if needed): <sprite>_<frame>.png,
// or <sprite>.png for a sprite of one frame. The number of files written, or -1 on error.
int dump_all(const std::string& dir);

}  // namespace art
