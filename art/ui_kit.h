// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The interface kit's own art: the notification badge, the slider's bar, frame and pointer, and
// the widget families' default fonts, by the names the widgets look them up with.
#pragma once

namespace art {

inline constexpr const char* kSprNotification = "spr_ui_notification";
inline constexpr const char* kSprSldrBar = "spr_sldr_bar";
inline constexpr const char* kSprSldrFrm = "spr_sldr_frm";
inline constexpr const char* kSprSldrPntr = "spr_sldr_pntr";

// The text poster's default font; the slider and the text field take the first font.
inline constexpr const char* kFntTxtPstr = "fnt_ui_txtPstr_32";
inline constexpr const char* kFntFirst = "fnt_oxygen_regular_24";

}  // namespace art
