// The game events the companion bot Vox reacts to, each with its own chance and face. Whoever
// reports one runs scr_bot_vox_reaction_trigger; without a Vox bot nothing happens. The table
// and the reaction are in actors/bots/bot_vox.cpp.
#pragma once

#include <functional>

namespace actors {

enum VoxReactionTrigger : int {
    voxTrg_land = 0,
    voxTrg_land_orbit = 1,
    voxTrg_col_asteroid = 2,
    voxTrg_astronaut_save = 3,
    voxTrg_col_wall = 4,
    voxTrg_powerup = 5,
    voxTrg_ability = 6,
    voxTrg_drkMtr = 7,
    voxTrg_drkMtr_double = 8,
    voxTrg_drkMtr_super = 9,
    voxTrg_star_orbit = 10,
    voxTrg_alien_still_kill = 11,
    voxTrg_alien_move_kill = 12,
    voxTrg_star_onCam = 13,
    voxTrg_starS_new = 14,
};
constexpr int kVoxReactionTriggerCount = 15;

// Offers the event to every Vox bot, which reacts only while it follows and the chance passes.
void scr_bot_vox_reaction_trigger(VoxReactionTrigger trigger);

// Told of every trigger offered, bot or no bot (tests follow the offers through it); empty for
// none.
using VoxReactionHook = std::function<void(VoxReactionTrigger)>;
void vox_reaction_hook_set(VoxReactionHook hook);

}  // namespace actors
