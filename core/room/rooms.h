// The program's two rooms: the start-up room, where the controllers that live for the whole
// program are made, and the game room, entered once at the end of boot and never left.
#pragma once

#include <string_view>
#include <vector>

#include "platform/room/room.h"

namespace core {

// One placed widget of the screens, in the 1080 x 1920 design space.
struct LayoutRow {
    std::string_view name;
    plat::KindId kind;
    double x, y;
    const char* layer;
    std::function<void(plat::Instance&)> creation_code;
};
const std::vector<LayoutRow>& layout_table();
const LayoutRow* layout_row(std::string_view name);

void rooms_register();
plat::RoomId room_r_boot();
plat::RoomId room_r_game();

}  // namespace core
