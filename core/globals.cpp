/*
 * Keeps the game state behind a const reference, so other code must change it through gS_set, and
 * restores the starting values in globals_reset.
 */
#include "core/globals.h"

namespace core {

namespace {
GameState gameState_value = gS_boot;
}  // namespace

const GameState& gameState = gameState_value;

void gS_set(GameState s) {
    gameState_value = s;
}

double dt_f = 1;
int tick_now = 0;
bool isNetConnected = false;
bool tutorial_active = false;

void globals_reset() {
    gS_set(gS_boot);
    dt_f = 1;
    tick_now = 0;
    isNetConnected = false;
    tutorial_active = false;
}

}  // namespace core
