#include "platform/services/os.h"

#include "platform/audio/audio.h"
#include "platform/clock/clock.h"

namespace plat {
namespace {
bool g_paused = false;
OsType g_type = OsType::android;
}

bool os_is_paused() { return g_paused; }

// The whole mix pauses with the app, and the time away is not played.
void os_set_paused(bool paused) {
    if (paused == g_paused) return;
    g_paused = paused;
    if (paused) {
        audio_pause_all();
    } else {
        audio_resume_all();
        frame_clock().note_resumed();
    }
}

OsType os_type() { return g_type; }

void os_set_type(OsType type) { g_type = type; }

}  // namespace plat
