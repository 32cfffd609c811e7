// Small routines many objects share: entering a local state with its entry slot, the timestamp
// of records sent to the server, and a debugging outline of an object's box.
#pragma once

#include <cstdint>

#include "core/script.h"

namespace core {

class Positioned;

// Sets the object's localState and, unless the slot is none, runs the slot at once as it.
template <class Self, class State>
void localState_set_execute(Self& self, State state, const ScriptId& slot) {
    self.localState = state;
    if (slot) slot(self);
}

// Seconds from 1 January 1970 00:00:00 to now, to the nearest whole second, both read as the
// device's local calendar time: Unix time plus the device's current offset from UTC, no
// time-zone conversion.
int64_t epoch_second_span();

// Outlines the collision box, or the w by h rectangle centred on the object, and marks its
// position with a dot. Nothing in the game calls it; it is there for debugging.
void draw_bbox(const Positioned& self, bool use_collision_box = false);

}  // namespace core
