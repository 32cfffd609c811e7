#include "core/globals.h"

namespace core {

int gameState = gS_boot;
double dt_f = 1;
int tick_now = 0;
bool isNetConnected = false;
bool tutorial_active = false;

void globals_reset() {
    gameState = gS_boot;
    dt_f = 1;
    tick_now = 0;
    isNetConnected = false;
    tutorial_active = false;
}

}  // namespace core
