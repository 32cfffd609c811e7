// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The button actions of the screens that the game's cycle runs through: the agreement form's
// continue, the Home play button, the pause menu's quit and the post-run button back to the
// menu. Each is what its widget runs when released over it; until the widgets exist the
// autoplay driver and the tests call them directly.
#pragma once

namespace screens {

// The agreement form's continue button. `agreed` is the accept toggle, `age` the age slider's
// value (0: no age set). Locked (either missing) it only reports the locked tap; otherwise it
// ends the agreement: raises the master's finish flag, saves both agreement flags and the
// under-age flag, tells the ad network the flag and, for an adult, asks for the ad consent.
void scr_mAgreement_btn_active(bool agreed, double age);

// The Home play button: reports "play_start", enters the run start and plays its sound.
void scr_mPlay_btn_play_active();

// The pause menu's quit: ends the run as a death with the cause "quit" and lets the character
// play its death. A second press after the run has ended does nothing.
void scr_mPause_btn_quit_active();

// The post-run button: the return to the menu.
void scr_mPScores_btn_mMain_active();

}  // namespace screens
