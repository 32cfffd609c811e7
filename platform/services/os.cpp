#include "platform/services/os.h"

#include "platform/clock/clock.h"

namespace plat {
namespace {
bool g_paused = false;
OsType g_type = OsType::android;
}

bool os_is_paused() { return g_paused; }

void os_set_paused(bool paused) {
    if (g_paused && !paused) frame_clock().note_resumed();
    g_paused = paused;
}

OsType os_type() { return g_type; }

void os_set_type(OsType type) { g_type = type; }

}  // namespace plat
