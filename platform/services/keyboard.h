// The virtual keyboard a text field edits with: shown and hidden with a status answer, the
// buffer of typed characters (UTF-8), the last key pressed, a simulated Backspace and whether
// Enter was released this step. The desktop stand-in takes SDL's text input through the
// keyboard_on_* calls of the event pump; tests type through the same calls.
#pragma once

#include <string>
#include <string_view>

namespace plat {

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;  // on a desktop, the keyboard's dismiss

// Each answers on the next frame with the system event
//     {"event_type": "keyboard_status", "keyboard_status": "visible"|"hidden", "status": ...}
void keyboard_show();
void keyboard_hide();
bool keyboard_visible();

const std::string& keyboard_string();
void keyboard_set_string(std::string_view utf8);
int keyboard_length();  // in characters, not bytes

int keyboard_lastkey();  // 0 when none since the reset
void keyboard_lastkey_reset();
// As a press of Backspace: the last character of the buffer goes, however many bytes it has.
void keyboard_press_backspace();
bool keyboard_enter_released();

// ---- the event pump. Text and Backspace count only while the keyboard is shown. Keys are SDL
// key codes (Backspace and Return are 8 and 13; keypad Enter counts as 13).
void keyboard_on_text(const char* utf8);
void keyboard_on_key_down(int key);
void keyboard_on_key_up(int key);
// Once per frame after the pump: the keys released since the last call make this step's.
void keyboard_begin_frame();

}  // namespace plat
