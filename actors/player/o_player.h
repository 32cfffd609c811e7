// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The player's character: one per run on "lyr_player". It stands on a planet and walks around
// it under the touch stick, charges and jumps, and later flies, lands, bounces and dies. The
// character base o_char_par holds the transform records and the particle table.
//
// Files: o_player.cpp (creation, equipment, the steps by game state, positioning),
// player_draw.cpp, player_ground.cpp (stick, aim walk, ground state, jump), player_land.cpp,
// player_fly.cpp (flight, pull, abilities), player_contacts.cpp (what it meets),
// player_states.cpp (bounces, swap, hit, death), player_ai.cpp (autopilot, gamepad walk, frozen
// state), player_fx.cpp (particle rows). The bot it makes is in actors/bots/.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "actors/pickups/powerups.h"
#include "actors/starsobj/planets.h"
#include "actors/store/o_store.h"
#include "core/draw/animation.h"
#include "core/fx/fx_part.h"
#include "core/script.h"
#include "core/transform/positioned.h"

namespace actors {

enum PlayerLocalState : int {
    playerLS_intro = 0,
    playerLS_grnd = 1,
    playerLS_fly = 2,
    playerLS_jump = 3,
    playerLS_land = 4,
    playerLS_swap = 5,
    playerLS_frozen = 6,
    playerLS_col_asteroid = 7,
    playerLS_col_wall = 8,
    playerLS_death = 9,
    playerLS_destroy = 10,
};

// The character's particle rows (its fx_part table), made in the order 0, 1, 8, 9, 6, 7, 3, 4,
// 5, 2.
enum PlayerFxSlot : int {
    pfx_player_star_death_cloud = 0,
    pfx_player_star_death_exp = 1,
    pfx_player_gravBoost_plnt_string = 2,
    pfx_player_jetpack_trail = 3,
    pfx_player_grounded_speed_trail = 4,
    pfx_player_jump_trail = 5,
    pfx_player_swap_trail_cloud = 6,
    pfx_player_swap_trail_exp = 7,
    pfx_player_frozen_cloud = 8,
    pfx_player_frozen_exp = 9,
};
constexpr int kPlayerFxSlotCount = 10;

constexpr int kShieldLayers = 3;

// The autopilot's target when it aims at a direction and not at a planet.
constexpr plat::InstId kAiTargetDir = -1;

// One row per difficulty: the weights of the four target strategies, the aim offset at full
// walking speed and the largest aim error at which a strong charge is let go.
struct AiDifficultyRow {
    std::array<double, 4> rollW;
    double dir_offset_max;
    double jump_trigger;
};
inline constexpr std::array<AiDifficultyRow, 3> kAiDifficulty{{
    {{20, 30, 0, 50}, -10, 15},
    {{0, 40, 10, 50}, -7, 10},
    {{0, 80, 20, 0}, -5, 7},
}};

class o_char_par : public core::Positioned {
    PLAT_KIND(o_char_par, core::Positioned)
  public:
    core::FxPart fx_part;

    void ev_create() override;
    void ev_clean_up() override;
};

class o_player : public o_char_par, public PlanetStander, public PowerupPlayer {
    PLAT_KIND(o_player, o_char_par)
  public:
    // ---- state, facing, distance
    int localState = playerLS_intro;
    int user = 0;
    int user_is_ai = 0;
    int ai_input_enable = 0;

    // ---- autopilot (scr_player_ai_defaults fills them from the difficulty row)
    int ai_difficulty_setting = 2;
    plat::InstId ai_target_planet = plat::noone;  // a planet; kAiTargetDir for a direction
    double ai_target_planet_dir = 0, ai_target_planet_dist = 0;
    double ai_target_planet_dir_offset = 0;
    double ai_target_planet_dir_offset_max = 0;
    double ai_target_planet_dir_dif_jump_trigger = 0;
    double ai_target_planet_dist_min = 1000;
    std::array<double, 4> ai_target_planet_rollW{0, 0, 0, 0};
    int face = 1;
    double travel_dist = 0;
    double travel_dist_start = 0;

    // ---- input
    int in_left = 0, in_right = 0, in_jump = 0, in_use = 0;
    int in_left_prev = 0, in_right_prev = 0, in_jump_prev = 0, in_use_prev = 0;
    int in_thmbStk_prev = 0;
    double in_use_dir = 0, in_use_dist_prcnt = 0;
    int in_thmbStk = 0;
    double in_thmbStk_start_x = 0, in_thmbStk_start_y = 0;
    double in_thmbStk_crnt_x = 0, in_thmbStk_crnt_y = 0;
    double in_thmbStk_rad = 200;
    double in_thmbStk_dist = 0, in_thmbStk_dir = 0, in_thmbStk_prcnt = 0;
    core::ScriptId input_get_script_grnd;
    core::ScriptId input_get_script_fly;

    // ---- equipment and look
    std::array<int, kStorefrontCount> item_equip{core::kNone, core::kNone, core::kNone, core::kNone,
                                                 core::kNone};
    plat::SpriteId sprt_grnd_idle = plat::kNoSprite;
    plat::SpriteId sprt_grnd_move = plat::kNoSprite;
    plat::SpriteId sprt_fly = plat::kNoSprite;
    core::AnimRecord img_body;

    // ---- ground and jump
    plat::InstId grnd_planet = plat::noone;
    plat::InstId grnd_planet_prev = plat::noone;
    double grnd_anch_x = 0, grnd_anch_y = 0, grnd_anch_rad = 0;
    double grnd_rad = 0;
    double grnd_ang = 0;
    int grnd_dir = 0;
    double grnd_ang_accel = 0, grnd_ang_vel = 0, grnd_ang_vel_prev = 0;
    double grnd_ang_vel_max = 4;
    double grnd_planet_size_ang_vel_max_mag = 1;
    int grnd_speed_incr = 0;
    int fx_grounded_speed_trail_cD_crnt = 0;
    int slngSht_snap = 0;
    double slngSht_snap_dir = 0;
    double jump_accel_max = 22;
    double jump_accel_maxMin_dif = 17;
    double jump_accel = 5;
    double jump_charge_prcnt = 0;
    int jump_incr = 0;
    double jump_line_len = 314;
    double jump_line_seg_lenSepDist = 47;
    plat::SpriteId jump_line_seg_sprt = plat::kNoSprite;
    uint32_t jump_line_seg_c = 0x40E600;  // (0, 230, 64), red in the low byte
    double jump_line_scl = 0;

    // ---- flight and contacts
    double fly_accel_h = 0, fly_accel_v = 0;
    double fly_vel_h = 0, fly_vel_v = 0;
    double fly_vel_max = 22;
    double fly_spd = 0, fly_spd_max = 0, fly_spd_prcnt = 0;
    double fly_drag = 1;
    double star_grav_accel = 0.2;
    int star_orbit_side_start = -1;
    double planet_grav_mag_factor = 1, planet_grav_dist_factor = 1;
    int col_planet_enable = 1;
    double col_planet_enable_reset_cD = 0;
    int grav_planet_enable = 1;
    double grav_planet_enable_reset_cD = 0;
    plat::InstId col_asteroid = plat::noone;
    double col_asteroid_rel_x = 0, col_asteroid_rel_y = 0;
    double col_asteroid_out_dir = 0, col_asteroid_out_spd = 0;
    double col_asteroid_spd_min = 0;
    int col_asteroid_enable = 1;
    double col_asteroid_enable_reset_cD = 0;
    plat::InstId col_wall = plat::noone;
    double col_wall_out_dir = 0, col_wall_out_spd = 0;
    double col_wall_spd_min = 0;
    int col_wall_enable = 1;
    double col_wall_enable_reset_cD = 0;
    plat::InstId col_wormhole_prev = plat::noone;
    double swap_rot_prev = 0;
    int swap_stage = 0;

    // ---- shields, magnet, ability, gravity boost, jetpack
    std::array<plat::SpriteId, kShieldLayers> shield_sprt{plat::kNoSprite, plat::kNoSprite,
                                                          plat::kNoSprite};
    int shield_crnt = 0;
    double shield_lyr_r_offset = 0;
    double shield_lyr_r_dif = 120;
    std::array<double, kShieldLayers> shield_lyr_r{0, 120, 240};
    double magnet_orb_mag = 0;
    int ability_crnt = core::kNone;
    double ability_mag_crnt = 0, ability_mag_prcnt = 0;
    double ability_mag_incr = 1.0 / 1800;
    double ability_draw_scl = 0;
    int gravBoost_active = 0;
    double gravBoost_CoM_x = 0, gravBoost_CoM_y = 0;
    std::vector<plat::InstId> gravBoost_plnt_lst;
    long long gravBoost_snd_active_id = core::kNone;
    double jetpack_comet_spawn_cD = 60;
    double jetpack_pos_len = 0, jetpack_pos_dir = 0;
    double jetpack_flame_pos_offset_len = 35;
    int fx_jetpack_trail_flipFlop = 1;
    // The jetpack trail's origin from the centre: a length and angles (player_fx.cpp).
    double fx_jetpack_trail_len = 0;
    double fx_jetpack_trail_dir_base = 270;
    double fx_jetpack_trail_dir_face_offset = 0;
    int pfx_gravBoost_plnt_string_spd_set = 0;  // the string type has its travelling speed
    plat::PartEmitter pfx_emtr_psBg = plat::kNoPart;
    plat::PartEmitter pfx_emtr_psFg = plat::kNoPart;
    long long jetpack_snd_active_id = core::kNone;

    // ---- frozen state and effects
    int frozen_lS_prev = playerLS_fly;
    double frozen_cD_crnt = 90;
    double frozen_ice_scl = 0, frozen_ice_scl_posFX_t_crnt = 0;
    int posFx_land_active = 0;
    int posFx_grnd_recoil_elastic_active = 0;

    void ev_create() override;
    void ev_step() override;
    void ev_alarm(int n) override;
    void ev_draw() override;
    void ev_clean_up() override;

    // ---- PlanetStander
    bool stander_grnd_on(plat::InstId planet) const override;
    double stander_grnd_ang() const override { return grnd_ang; }
    double& stander_jump_accel() override { return jump_accel; }
    void stander_fly_vel_set(double vel_h, double vel_v) override;
    void stander_fly_accel_set(double accel_h, double accel_v) override;
    void stander_leave_grnd_planet(int push) override;

    // ---- PowerupPlayer
    int& pwrup_shield_crnt() override { return shield_crnt; }
    double& pwrup_grnd_ang_vel_max() override { return grnd_ang_vel_max; }
    int& pwrup_grnd_speed_incr() override { return grnd_speed_incr; }
    core::AnimRecord& pwrup_img_body() override { return img_body; }
    double pwrup_jump_accel_max() const override { return jump_accel_max; }
    void pwrup_jump_set_accel_max(double value) override;
    plat::SpriteId& pwrup_jump_line_seg_sprt() override { return jump_line_seg_sprt; }
    plat::SpriteId pwrup_jump_line_seg_sprt_upgraded() const override;
    int& pwrup_jump_incr() override { return jump_incr; }
    double& pwrup_magnet_orb_mag() override { return magnet_orb_mag; }

    PLAT_NAMED_FIELDS(fly_vel_v, travel_dist, localState, fly_vel_h)
};

// ---- player_draw.cpp: where the jetpack, its flame and the aim line's segments are drawn
struct PlayerJetpackDraw {
    double x = 0, y = 0, flame_x = 0, flame_y = 0;
};
PlayerJetpackDraw player_jetpack_draw_pos(const o_player& p);
constexpr int kPlayerAimSegments = 7;
struct PlayerAimSegDraw {
    double x = 0, y = 0, scl = 0;
    uint32_t colour = 0;
};
// Segment i, 0 to kPlayerAimSegments - 1.
PlayerAimSegDraw player_aim_line_seg_draw(const o_player& p, int i);

// Sprites the character draws beside its body; missing art shows the placeholder.
plat::SpriteId player_sprt_jump_line_seg();
plat::SpriteId player_sprt_jump_line_seg_upgraded();

// ---- o_player.cpp
void scr_player_gS_play(o_player& p);
void scr_player_gS_playDeath(o_player& p);
void scr_player_gS_freeze(o_player& p);
void scr_player_pos(o_player& p);
void scr_player_grnd_mv_posAnch_crnt_set(o_player& p);
void scr_player_item_equip(o_player& p, int storefront);
void scr_player_sprt_assign(o_player& p, int character_row);
void scr_player_jump_set_accel_max(o_player& p, double value);

// ---- player_ground.cpp
void scr_player_input_mob_thmbStk(o_player& p);
void scr_player_grnd_input_get(o_player& p);
void scr_player_fly_input_get(o_player& p);
void scr_player_grnd_input_slngSht(o_player& p, double target);
// The aim walk with its walk threshold in degrees (10 for the stick); true when it walks.
bool player_aim_walk(o_player& p, double target, double walk_threshold);
void scr_player_lS_grnd(o_player& p);
void scr_player_grnd_mv_ang_accelVel(o_player& p);
void scr_player_grnd_mv_jump(o_player& p);
// True when it started the return on either scale in this step.
bool scr_player_posFx_grnd_recoil_elastic(o_player& p);
void scr_player_lS_jump(o_player& p);
void scr_player_leave_grnd_planet(o_player& p, int recoil);

// ---- player_land.cpp
void scr_player_lS_land(o_player& p);

// ---- player_fly.cpp
void scr_player_lS_fly(o_player& p);
void scr_player_fly_ability(o_player& p);
void scr_player_fly_grav_star(o_player& p);
void scr_player_fly_grav_planet(o_player& p);
void scr_player_fly_mv(o_player& p);
void scr_player_fly_mv_posAnch_crnt_set(o_player& p, double frame_factor);
void scr_player_ability_lose(o_player& p);
void scr_player_ability_jetpack_spawn_comets(o_player& p);

// ---- player_contacts.cpp: each contact takes the first object of its kind met at (x, y)
// The flight move's contacts at the next position (nx, ny), the star at the current one; a
// landing zeroes the displacement (dx, dy).
void scr_player_fly_mv_contacts(o_player& p, double nx, double ny, double& dx, double& dy);
void scr_player_col_orb(o_player& p, double x, double y);
void scr_player_col_bullet(o_player& p, double x, double y);
void scr_player_col_alien_killPlayer(o_player& p, double x, double y);
void scr_player_col_alien_killAlien(o_player& p, double x, double y, double radius);
void scr_player_col_astronaut(o_player& p, double x, double y);
void scr_player_col_wormhole(o_player& p, double x, double y);

// ---- player_states.cpp
void scr_player_lS_col_wall(o_player& p);
void scr_player_lS_col_asteroid(o_player& p);
// Toward (tx, ty), turning to the direction td.
void scr_player_swap_start(o_player& p, double tx, double ty, double td);
void scr_player_lS_swap(o_player& p);
// cause: "star", "alien", "turret_bullet", "turret_missile", "turret_comet", "turret_laser",
// "quit". A shield absorbs every cause but "star" and "quit".
void scr_player_hit(o_player& p, const std::string& cause);
void scr_player_kill(o_player& p, const std::string& cause);
void scr_player_lS_death(o_player& p);
void scr_player_lS_destroy(o_player& p);

// ---- player_ai.cpp: the autopilot, the gamepad aim walk and the frozen state
void scr_player_ai_defaults(o_player& p);
void scr_player_ai_input_slots_set(o_player& p);
void scr_player_grnd_input_get_ai(o_player& p);
void scr_player_fly_input_get_ai(o_player& p);
// True when no on-camera comet has an x between x0 and x1 (both included, either order).
bool scr_player_grnd_input_get_ai_comet_check(double x0, double x1);
// True unless a still alien stands within 50 units of the planet's surface point along dir.
bool scr_player_grnd_input_get_ai_alien_still_check(const o_planet_par& planet, double dir);
void scr_player_grnd_input_slngSht_ai_alien_avoid(o_player& p, double target);
void scr_player_grnd_input_slngSht_gamepad(o_player& p, double target);
void scr_player_frozen_start(o_player& p);
void scr_player_lS_frozen(o_player& p);

// ---- player_fx.cpp: the ten particle rows and their burst routines
void scr_player_pfx_create(o_player& p);

// ---- o_player.cpp: the equipped bot, made 3000 units above the character and owned by it
void scr_player_bot_create(o_player& p);

// Pushes the planet away from the character and squashes it, on a jump and on a landing.
void scr_player_planet_push(const o_player& p, o_planet_par& pl);

}  // namespace actors
