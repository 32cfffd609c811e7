#include "platform/services/os.h"

#include "platform/clock/clock.h"

namespace plat {
namespace {
bool g_paused = false;
}

bool os_is_paused() { return g_paused; }

void os_set_paused(bool paused) {
    if (g_paused && !paused) frame_clock().note_resumed();
    g_paused = paused;
}

}  // namespace plat
