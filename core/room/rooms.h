// The program's two rooms: the start-up room, where the controllers that live for the whole
// program are made, and the game room, entered once at the end of boot and never left.
#pragma once

#include "platform/room/room.h"

namespace core {

void rooms_register();
plat::RoomId room_r_boot();
plat::RoomId room_r_game();

}  // namespace core
