// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The game's art, painted from code at start: sprites into the sprite registry, fonts by name.
#pragma once

#include <string>

namespace art {

// Paints and registers every sprite, sound and font of the game; calling it again replaces them.
// The painting runs on `threads` threads (0: one per hardware thread); what is registered, and in
// which order, is the same for any count.
void register_all(unsigned threads = 0);

// The star's glow is soft, so it is painted at half its size and drawn at this scale (times the
// star's own); a quarter of the memory, in the image and in its texture.
inline constexpr double kStarGlowDrawScale = 2;
// The background art is painted at a quarter of its design size and drawn at this scale.
inline constexpr double kBgBaseDrawScale = 4;

// Writes every registered sprite to PNG in `dir` (created if needed): <sprite>_<frame>.png,
// or <sprite>.png for a sprite of one frame. The number of files written, or -1 on error.
int dump_all(const std::string& dir);

}  // namespace art
