// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The button actions of the screens that the game's cycle runs through: the Home play button.
// Each is what its widget runs when released over it; until the widgets exist the autoplay
// driver and the tests call them directly.
#pragma once

namespace screens {

// The Home play button: reports "play_start", enters the run start and plays its sound.
void scr_mPlay_btn_play_active();

}  // namespace screens
