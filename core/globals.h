// Layer core_base (cmake/layers.cmake): core's base, ease/ transform/ draw/ fx/ audio/ camera/
// globals script settings; uses platform/ and core's base only.
// The runtime core's globals that every subsystem reads: the game state, the frame-time factor,
// the tick phase and the network flag. The master controller writes them.
#pragma once

#include <string>

namespace core {

enum GameState : int {
    gS_boot = 0,
    gS_pauseOs = 1,
    gS_agreement = 2,
    gS_menu = 3,
    gS_playStart = 4,
    gS_play = 5,
    gS_playDeath = 6,
    gS_playScores = 7,
    gS_playEnd = 8,
    gS_pause = 9,
    gS_freeze = 10,
};

// "none" in every stored reference to an instance, routine, item or ease.
constexpr int kNone = -4;

// Read everywhere; written only through gS_set, so every transition passes one line.
extern const GameState& gameState;
void gS_set(GameState s);
// The last frame's length in sixtieths of a second, never below 1.
extern double dt_f;
// 1, 2 or 0 on one frame in eight (in that order), -1 on the frames between.
extern int tick_now;
extern bool isNetConnected;
// Raised by the master at a run start when the tutorial is due, lowered at the return to menu.
extern bool tutorial_active;

// Resets the globals to their values before the master exists (a new boot in one process).
void globals_reset();

}  // namespace core
