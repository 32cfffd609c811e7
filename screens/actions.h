// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The button actions of the screens that the game's cycle runs through: the agreement form's
// continue (the Home play button's is with Home, screens/mPlay). Each is what its widget runs
// when released over it; until the widgets exist the autoplay driver and the tests call them
// directly.
#pragma once

namespace screens {

// The agreement form's continue button. `agreed` is the accept toggle, `age` the age slider's
// value (0: no age set). Locked (either missing) it only reports the locked tap; otherwise it
// ends the agreement: raises the master's finish flag, saves both agreement flags and the
// under-age flag, tells the ad network the flag and, for an adult, asks for the ad consent.
void scr_mAgreement_btn_active(bool agreed, double age);

}  // namespace screens
