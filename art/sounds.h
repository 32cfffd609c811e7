// The game's sounds, synthesised from code at start and registered by name in the sound
// registry: short effects, and the looping music of a run, snd_music_game.
#pragma once

namespace art {

// Makes and registers every sound of the game; calling it again replaces them.
void register_sounds();

}  // namespace art
