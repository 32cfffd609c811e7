// The particle type catalogue: the forty-six types every effect of the game draws from, built
// once when o_vis is created and shared by every owner of an effect table (fx_part.h).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/particles/particles.h"

namespace core {

// One handle per catalogue type, in creation order; o_vis carries them as its own fields.
// The two bot trails are spelt "parT_", as the bots name them.
struct PartTypeHandles {
    plat::PartType partT_player_star_death_cloud = plat::kNoPart;
    plat::PartType partT_player_star_death_exp = plat::kNoPart;
    plat::PartType partT_player_gravBoost_plnt_string = plat::kNoPart;
    plat::PartType partT_player_jetpack_trail = plat::kNoPart;
    plat::PartType partT_player_grounded_speed_trail = plat::kNoPart;
    plat::PartType partT_player_jump_speed_trail = plat::kNoPart;
    plat::PartType partT_player_swap_trail_cloud = plat::kNoPart;
    plat::PartType partT_player_swap_trail_exp = plat::kNoPart;
    plat::PartType partT_player_frozen_cloud = plat::kNoPart;
    plat::PartType partT_player_frozen_exp = plat::kNoPart;
    plat::PartType parT_bot_speed_trail_blue = plat::kNoPart;
    plat::PartType parT_bot_speed_trail_orange = plat::kNoPart;
    plat::PartType partT_star_amb = plat::kNoPart;
    plat::PartType partT_starS_oPar_star_death_exp = plat::kNoPart;
    plat::PartType partT_starS_oPar_star_death_cloud = plat::kNoPart;
    plat::PartType partT_drkMtr_active_cloud = plat::kNoPart;
    plat::PartType partT_drkMtr_active_exp = plat::kNoPart;
    plat::PartType partT_drkMtr_double_active_cloud = plat::kNoPart;
    plat::PartType partT_drkMtr_double_active_exp = plat::kNoPart;
    plat::PartType partT_drkMtr_super_active_cloud = plat::kNoPart;
    plat::PartType partT_drkMtr_super_active_exp = plat::kNoPart;
    plat::PartType partT_drkMtr_counter_1 = plat::kNoPart;
    plat::PartType partT_drkMtr_counter_2 = plat::kNoPart;
    plat::PartType partT_bullet_hit_cloud = plat::kNoPart;
    plat::PartType partT_bullet_hit_exp = plat::kNoPart;
    plat::PartType partT_missile_hit_cloud = plat::kNoPart;
    plat::PartType partT_missile_hit_exp = plat::kNoPart;
    plat::PartType partT_missile_trail = plat::kNoPart;
    plat::PartType partT_alien_player_death_exp = plat::kNoPart;
    plat::PartType partT_astronaut_active_exp = plat::kNoPart;
    plat::PartType partT_powerup_active_cloud = plat::kNoPart;
    plat::PartType partT_powerup_active_exp = plat::kNoPart;
    plat::PartType partT_ability_active_cloud = plat::kNoPart;
    plat::PartType partT_ability_active_exp = plat::kNoPart;
    plat::PartType partT_wormhole_active_cloud = plat::kNoPart;
    plat::PartType partT_wormhole_active_exp = plat::kNoPart;
    plat::PartType partT_bumper_col_cloud = plat::kNoPart;
    plat::PartType partT_bumper_col_exp = plat::kNoPart;
    plat::PartType partT_bomb_blackhole_detonate_cloud = plat::kNoPart;
    plat::PartType partT_bomb_blackhole_detonate_exp = plat::kNoPart;
    plat::PartType partT_bomb_blackhole_kill_cloud = plat::kNoPart;
    plat::PartType partT_bomb_blackhole_kill_exp = plat::kNoPart;
    plat::PartType partT_bomb_repulse_detonate_cloud = plat::kNoPart;
    plat::PartType partT_bomb_repulse_detonate_exp = plat::kNoPart;
    plat::PartType partT_bomb_repulse_kill_cloud = plat::kNoPart;
    plat::PartType partT_bomb_repulse_kill_exp = plat::kNoPart;
};

constexpr int kPartTypeCount = 46;

// The dark-matter counter images (art/particles.cpp paints them).
constexpr const char* kSprDrkMtrCounter1 = "spr_drkMtr_counter_1";
constexpr const char* kSprDrkMtrCounter2 = "spr_drkMtr_counter_2";

// 1 -> 0 fades over the whole life; 1, 1 -> 0 holds opaque for the first half.
enum class PartAlpha { fade, hold_fade };

struct PartRange {
    double min, max, incr;  // a random start between min and max, then incr per step
};
struct PartDirection {
    double min, max, wiggle;
};
struct PartColours {
    int count;  // 1 to 3, spread over the life
    uint32_t c[3];
};

// One catalogue entry, in the order the builder applies the settings.
struct PartTypeRow {
    plat::PartType PartTypeHandles::*handle;
    plat::PartShape shape;
    const char* sprite;  // drawn instead of the shape when set
    PartRange size;
    double xscale, yscale;
    PartRange speed;
    PartDirection direction;
    PartRange rotation;
    PartColours colours;
    PartAlpha alpha;
    int life_min, life_max;
};

std::span<const PartTypeRow> part_type_catalogue();

// Builds one entry's type, appends it to lst and returns it.
plat::PartType scr_partT_build(const PartTypeRow& row, std::vector<plat::PartType>& lst);
// Builds the whole catalogue, in its order, into the handles.
void part_types_create(PartTypeHandles& h, std::vector<plat::PartType>& lst);
// Destroys every type of lst and empties it.
void part_types_destroy(std::vector<plat::PartType>& lst);

}  // namespace core
