// What the program asks of the game: build its rooms and objects, report its state, end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/json.h"

namespace core {

struct GameContext {
    std::string data_dir;          // where save files go; exists
    plat::Json settings;           // the settings file's object (empty when none)
    std::optional<uint64_t> seed;  // --seed, when given
};

// Registers the game's rooms and enters the first one (before the first frame).
void game_boot(const GameContext& ctx);
// Adds the game's own keys to the --state-out object.
void game_state_fields(plat::Json& out);
void game_shutdown();

// Hands the camera its links to the star, the master and the interface (CamLinks). The boot
// does it; a test that makes a camera by hand does it too.
void cam_links_install();

}  // namespace core
