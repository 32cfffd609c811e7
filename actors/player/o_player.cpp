/*
 * Creates the character, runs its step for each game state and keeps its position and jump limits
 * consistent. Creation reads the equipment first, since sprites, jetpack offset, passive bonus and
 * bot depend on it. In play, timers and the touch stick run before the one local state of the
 * step; animation, shields, magnet, positioning and particles follow, and the inputs are cleared
 * last. On the ground the position is derived from the planet, a radius and an angle, not moved
 * directly. A local state may remove the character, so the play and death steps check that it
 * still exists before going on.
 */
#include "actors/player/o_player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/bots/o_bot_par.h"
#include "actors/hazards/o_alien_par.h"
#include "actors/hazards/turrets.h"
#include "actors/pickups/o_pickups.h"
#include "actors/starsobj/o_orb_par.h"
#include "core/globals.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "starsystems/o_star.h"
#include "starsystems/o_starS.h"

namespace actors {
namespace {

constexpr double kStartPointX = 540, kStartPointY = 0;
constexpr double kMagnetReach = 300;
constexpr double kBotCreateAbove = 3000;
constexpr double kShieldSpin = 3;
constexpr double kIntroScaleFrames = 18, kIntroAlphaFrames = 6;

void creation_fields(o_player& p) {
    p.input_get_script_grnd = core::script_for<o_player>(scr_player_grnd_input_get);
    p.input_get_script_fly = core::script_for<o_player>(scr_player_fly_input_get);
    scr_player_ai_defaults(p);
}

// Needs the sprites from scr_player_sprt_assign and the records made by the base create event.
void creation_body(o_player& p) {
    core::AnimRecord& a = p.img_body;
    a.ani_sprtCrnt = p.sprt_grnd_idle;
    a.ani_sprtPrev = plat::kNoSprite;
    a.ani_sprtNum = plat::sprite_get_number(p.sprt_grnd_idle);
    a.ani_img = 0;
    a.ani_subI = 0;
    a.ani_spd = 25;
    a.ani_loopScr = core::AnimLoop(core::kAnimLoopRestart);
    // Scale and alpha start at 0; lS_intro eases them to 1.
    p.posRel.crnt(core::pos_sclX) = 0;
    p.posRel.crnt(core::pos_sclY) = 0;
    p.posRel.crnt(core::pos_a) = 0;
    p.position_dimensions_bbox(p.sprt_grnd_idle);
}

// Compares squared distances, which order the same as real ones and need no root. On a tie the
// planet visited first stays, and with no planets the result is null.
o_planet_par* planet_nearest_start_point() {
    o_planet_par* best = nullptr;
    double best_d2 = 0;
    plat::each<o_planet_par>([&](o_planet_par& pl) {
        const double dx = pl.x - kStartPointX, dy = pl.y - kStartPointY;
        const double d2 = dx * dx + dy * dy;
        // The test on best accepts the first planet, so the starting 0 in best_d2 is never
        // compared.
        if (!best || d2 < best_d2) best = &pl, best_d2 = d2;
    });
    return best;
}

void creation_start_planet(o_player& p) {
    o_planet_par* pl = planet_nearest_start_point();
    // Returning here leaves grnd_planet at noone, which makes lS_intro start the character in
    // flight.
    if (!pl) {
        plat::log_line("o_player: no planet to start on");
        return;
    }
    p.grnd_planet = pl->id;
    p.grnd_anch_x = pl->x;
    p.grnd_anch_y = pl->y;
    p.grnd_anch_rad = pl->rad;
    // The planet keeps a count of characters standing on it, so this adds one and does not set a
    // flag.
    pl->player_grnd += 1;
    p.grnd_planet_size_ang_vel_max_mag = pl->player_grnd_ang_vel_max_mag;
    p.grnd_ang = plat::point_direction(p.x, p.y, pl->x, pl->y) + 90;
}

void creation_flight_fields(o_player& p) {
    if (auto* star = plat::inst<starsystems::o_star>()) p.star_grav_accel = star->grav_player;
    // Sets more than the cap: the flight speed and contact limits have no other value at creation
    // until this call derives them.
    scr_player_jump_set_accel_max(p, 22);
    p.jump_line_seg_sprt = player_sprt_jump_line_seg();
    for (int i = 0; i < kShieldLayers; ++i) {
        p.shield_sprt[size_t(i)] = plat::sprite_get("spr_player_shield_" + std::to_string(i));
        // With the default spacing of 120 the three layers start at 0, 120 and 240 degrees.
        p.shield_lyr_r[size_t(i)] = i * p.shield_lyr_r_dif;
    }
    const int row = p.item_equip[storefront_char];
    auto* pk = plat::inst<o_pickups>();
    // An unequipped character has row kNone, which is negative and fails the range test; the
    // offset then keeps its zero length and direction.
    if (pk && row >= 0 && row < kJetpackPosRows) {
        p.jetpack_pos_len = pk->jetpack_pos[size_t(row)].len;
        p.jetpack_pos_dir = pk->jetpack_pos[size_t(row)].dir;
    } else {
        plat::log_line("o_player: no jetpack offset for character row " + std::to_string(row));
    }
}

// Has to run after creation_body and creation_flight_fields, which would otherwise put back
// animation speed 25, cap 22 and the plain aim segment. The values are starting points that
// power-up copies add to: a cap of 26 becomes 26.3 after one jump copy.
void creation_passive(o_player& p) {
    switch (p.item_equip[storefront_psv]) {
        case psv_player_spd_incr:
            p.grnd_ang_vel_max = 5;
            p.grnd_speed_incr = 1;
            p.img_body.ani_spd = 45;
            break;
        case psv_player_jump_incr:
            scr_player_jump_set_accel_max(p, 26);
            p.jump_line_seg_sprt = player_sprt_jump_line_seg_upgraded();
            p.jump_incr = 1;
            break;
        case psv_player_magnet_orb:
            p.magnet_orb_mag = 0.4;
            break;
        default:
            break;
    }
}

// Aliens leave through their own destroy state; turrets go at once.
void creation_clear_hostiles() {
    plat::each<o_alien_par>([](o_alien_par& a) { a.localState = lS_destroy; });
    plat::instance_destroy_kind(o_turret_par::kind_id());
}

// Off contacts count down; the one after the last counted step switches them on again.
void contact_timer(int& enable, double& cD) {
    // With a wait of 2 and a dt_f of 1, two steps bring it to 0 and the third switches the contact
    // on.
    if (enable) return;
    if (cD > 0)
        cD -= core::dt_f;
    else
        enable = 1;
}

// With no planet to stand on it starts in flight where it was made; it scales in either way.
void lS_intro(o_player& p) {
    using namespace core;
    // Looks the planet up again by id, since it may have gone after creation; the stale id is then
    // cleared.
    const bool grounded = plat::inst_get<o_planet_par>(p.grnd_planet) != nullptr;
    if (!grounded) p.grnd_planet = plat::noone;
    // Leaves the intro state at once, so this routine runs for a single step. The transitions
    // started below go on under the new state, advanced by scr_player_pos.
    p.localState = grounded ? playerLS_grnd : playerLS_fly;
    position_set(p.posRel, pos_sclY, 0, 1, 0, kIntroScaleFrames, EaseId::outQuint);
    position_set(p.posRel, pos_sclX, 0, 1, 0, kIntroScaleFrames, EaseId::outQuint);
    position_set(p.posRel, pos_a, 0, 1, 0, kIntroAlphaFrames, EaseId::outQuint);
    animation_set_sprite(p.img_body, p, grounded ? p.sprt_grnd_idle : p.sprt_fly);
    if (p.user_is_ai) {
        scr_player_ai_input_slots_set(p);
        // The autopilot waits for this alarm: ev_alarm(1) is what sets ai_input_enable.
        p.alarm[1] = 10;
    }
}

void lS_dispatch(o_player& p) {
    // The state is read once, so one set inside a routine is dispatched in the next step, though
    // the rest of this step already sees it.
    switch (p.localState) {
        case playerLS_intro:
            lS_intro(p);
            break;
        case playerLS_grnd:
            scr_player_lS_grnd(p);
            break;
        case playerLS_jump:
            scr_player_lS_jump(p);
            break;
        case playerLS_fly:
            scr_player_lS_fly(p);
            break;
        case playerLS_land:
            scr_player_lS_land(p);
            break;
        case playerLS_swap:
            scr_player_lS_swap(p);
            break;
        case playerLS_col_asteroid:
            scr_player_lS_col_asteroid(p);
            break;
        case playerLS_col_wall:
            scr_player_lS_col_wall(p);
            break;
        case playerLS_death:
            scr_player_lS_death(p);
            break;
        case playerLS_destroy:
            scr_player_lS_destroy(p);
            break;
        case playerLS_frozen:
            scr_player_lS_frozen(p);
            break;
        default:
            break;
    }
}

void shield_spin(o_player& p) {
    if (p.shield_crnt <= 0) return;
    p.shield_lyr_r_offset += kShieldSpin;
    // Keeps the offset below 360 so that it does not grow over a long run.
    if (p.shield_lyr_r_offset >= 360) p.shield_lyr_r_offset -= 360;
    // The second bound keeps the index inside the layer arrays whatever the shield count.
    for (int i = 0; i < p.shield_crnt && i < kShieldLayers; ++i) {
        const double base = i * p.shield_lyr_r_dif;
        // Even layers turn one way and odd ones the other: at offset 3 the three layers stand at
        // -3, 123 and 237. Negative angles are normal here.
        p.shield_lyr_r[size_t(i)] =
            i % 2 == 0 ? base - p.shield_lyr_r_offset : base + p.shield_lyr_r_offset;
    }
}

void orb_magnet(o_player& p) {
    if (p.magnet_orb_mag <= 0) return;
    plat::each<o_orb_par>([&](o_orb_par& o) {
        const double dx = p.x - o.x, dy = p.y - o.y;
        const double d = std::sqrt(dx * dx + dy * dy);
        // The distance 0 has no direction and would divide by zero below.
        if (d > kMagnetReach || d == 0) return;
        // Dividing by the distance makes the pull equally strong anywhere within reach. With
        // magnitude 0.4, dx 180 and dy 240 the distance is 300, still in reach, and the orb gains
        // 0.24 and 0.32.
        o.accel_h += p.magnet_orb_mag * dx / d;
        o.accel_v += p.magnet_orb_mag * dy / d;
    });
}

// Inputs last one step and must be set again in the next; the previous values let a press or
// release be told from a held input. Run before the local state, this would wipe the input that
// state reads.
void input_bookkeeping(o_player& p) {
    p.in_left_prev = p.in_left;
    p.in_right_prev = p.in_right;
    p.in_jump_prev = p.in_jump;
    p.in_use_prev = p.in_use;
    p.in_thmbStk_prev = p.in_thmbStk;
    p.in_left = p.in_right = p.in_jump = p.in_use = p.in_thmbStk = 0;
    p.slngSht_snap = 0;
}

}  // namespace

plat::SpriteId player_sprt_jump_line_seg() {
    return plat::sprite_get("spr_player_jump_line_seg");
}
plat::SpriteId player_sprt_jump_line_seg_upgraded() {
    return plat::sprite_get("spr_player_jump_line_seg_upgraded");
}

void o_char_par::ev_create() {
    position_records_create();
    posAnchRel_new = core::kPosFlagsAll;
    w = h = bbox_w = bbox_h = 0;
    fx_part.fx_part_num = -1;
}

void o_char_par::ev_clean_up() {
    core::fx_part_cleanUp(fx_part);
}

void o_player::ev_create() {
    // The base event makes the position records that creation_body writes to, so it comes first.
    o_char_par::ev_create();
    creation_fields(*this);
    scr_player_item_equip(*this, storefront_psv);
    scr_player_item_equip(*this, storefront_char);
    scr_player_item_equip(*this, storefront_bot);
    scr_player_sprt_assign(*this, item_equip[storefront_char]);
    creation_body(*this);
    // Without a star-system controller the start stays 0 and distance is measured from y = 0.
    if (auto* s = plat::inst<starsystems::o_starS>()) travel_dist_start = s->starS_crnt_pos;
    creation_start_planet(*this);
    creation_flight_fields(*this);
    creation_passive(*this);
    scr_player_bot_create(*this);
    creation_clear_hostiles();
    fx_part.fx_part_num = 0;
    scr_player_pfx_create(*this);
    posFx_grnd_recoil_elastic_active = 0;
    posFx_land_active = 0;
}

void o_player::ev_step() {
    switch (core::gameState) {
        case core::gS_play:
            scr_player_gS_play(*this);
            break;
        case core::gS_playDeath:
        // The scores state shares the death step, so the death and destroy states and their
        // particles keep running there.
        case core::gS_playScores:
            scr_player_gS_playDeath(*this);
            break;
        case core::gS_freeze:
            scr_player_gS_freeze(*this);
            break;
        default:
            break;
    }
}

void o_player::ev_alarm(int n) {
    if (n == 1) ai_input_enable = 1;
    if (n == 2) posFx_grnd_recoil_elastic_active = 0;
}

void o_player::ev_clean_up() {
    o_char_par::ev_clean_up();
    gravBoost_plnt_lst.clear();
}

// The state is tested as well as the planet, so a character charging a jump or landing does not
// count as standing.
bool o_player::stander_grnd_on(plat::InstId planet) const {
    return localState == playerLS_grnd && grnd_planet == planet;
}

void o_player::stander_fly_vel_set(double vel_h, double vel_v) {
    fly_vel_h = vel_h;
    fly_vel_v = vel_v;
}

void o_player::stander_fly_accel_set(double accel_h, double accel_v) {
    fly_accel_h = accel_h;
    fly_accel_v = accel_v;
}

void o_player::stander_leave_grnd_planet(int push) {
    scr_player_leave_grnd_planet(*this, push);
}

void o_player::pwrup_jump_set_accel_max(double value) {
    scr_player_jump_set_accel_max(*this, value);
}

plat::SpriteId o_player::pwrup_jump_line_seg_sprt_upgraded() const {
    return player_sprt_jump_line_seg_upgraded();
}

void scr_player_gS_play(o_player& p) {
    // Timers run before the local state, so a contact switched on in this step already counts for
    // it.
    contact_timer(p.col_wall_enable, p.col_wall_enable_reset_cD);
    contact_timer(p.col_asteroid_enable, p.col_asteroid_enable_reset_cD);
    contact_timer(p.col_planet_enable, p.col_planet_enable_reset_cD);
    contact_timer(p.grav_planet_enable, p.grav_planet_enable_reset_cD);
    scr_player_input_mob_thmbStk(p);
    lS_dispatch(p);
    // The destroy state removes the character: nothing of the step is left to run on it.
    if (!plat::instance_exists(p.id)) return;
    core::animation_cycle(p.img_body, p);
    shield_spin(p);
    orb_magnet(p);
    // Comes after the state and the animation, so the character is placed from this step's values.
    scr_player_pos(p);
    core::fx_part_execute(p, p.fx_part);
    // Travel runs toward smaller y: from a start of 0, y = -500 gives 500, and y = 200 is held at
    // 0.
    p.travel_dist = std::max(0.0, p.travel_dist_start - p.y);
    input_bookkeeping(p);
}

// From any other state the first step only switches to death, and the death routine runs from the
// next one. Destroy is left alone, as setting death again would undo it.
void scr_player_gS_playDeath(o_player& p) {
    if (p.localState == playerLS_death)
        scr_player_lS_death(p);
    else if (p.localState == playerLS_destroy)
        scr_player_lS_destroy(p);
    else
        p.localState = playerLS_death;
    if (!plat::instance_exists(p.id)) return;
    scr_player_pos(p);
    core::fx_part_execute(p, p.fx_part);
}

// Only orb contacts run while frozen, tested at the current position; no movement, timers or
// animation.
void scr_player_gS_freeze(o_player& p) {
    scr_player_col_orb(p, p.x, p.y);
}

void scr_player_grnd_mv_posAnch_crnt_set(o_player& p) {
    // The anchor follows a moving planet; if the planet is gone, the last known centre is kept.
    if (auto* pl = plat::inst_get<o_planet_par>(p.grnd_planet)) {
        p.grnd_anch_x = pl->x;
        p.grnd_anch_y = pl->y;
    }
    p.anch_write(core::pos_x, p.grnd_anch_x + plat::len_x(p.grnd_rad, p.grnd_ang));
    p.anch_write(core::pos_y, p.grnd_anch_y + plat::len_y(p.grnd_rad, p.grnd_ang));
    // An angle of 90 around the planet gives a body rotation of 0, so the feet keep pointing at
    // its centre all the way round.
    p.anch_write(core::pos_r, p.grnd_ang - 90);
}

// Running transitions are advanced first, then the ground placement overwrites the anchor, and the
// two records are combined last, only when something changed. Placing the character before the
// transitions would let an anchor transition override the planet.
void scr_player_pos(o_player& p) {
    if (p.posAnch.any_new()) core::position_update(p.posAnch, &p.posAnchRel_new);
    if (p.posRel.any_new()) core::position_update(p.posRel, &p.posAnchRel_new);
    if (p.localState == playerLS_grnd || p.localState == playerLS_intro ||
        p.localState == playerLS_land) {
        // The centre sits a fifth of the height beyond the planet's radius: radius 150 and height
        // 100 give 170.
        p.grnd_rad = p.grnd_anch_rad + 0.2 * p.h;
        scr_player_grnd_mv_posAnch_crnt_set(p);
    }
    if (p.posAnchRel_new[core::kPosAny]) p.position_newAnchRel(true);
}

void scr_player_item_equip(o_player& p, int storefront) {
    auto* s = plat::inst<o_store>();
    if (!s || storefront < 0 || storefront >= kStorefrontCount) {
        plat::log_line("o_player: no equipment for storefront " + std::to_string(storefront));
        return;
    }
    // Indexed by storefront, then by user, so p.user must be a valid user number. On the failure
    // path above the field keeps its earlier value, kNone at creation.
    p.item_equip[size_t(storefront)] = s->item_equip[size_t(storefront)][size_t(p.user)];
}

// Row 2 looks for spr_player_2_grnd_idle, _grnd_move and _fly. If one of them is missing all three
// fall back to the plain set, so looks never mix; an unequipped row ends there too.
void scr_player_sprt_assign(o_player& p, int character_row) {
    const std::string base = "spr_player_" + std::to_string(character_row);
    p.sprt_grnd_idle = plat::sprite_find(base + "_grnd_idle");
    p.sprt_grnd_move = plat::sprite_find(base + "_grnd_move");
    p.sprt_fly = plat::sprite_find(base + "_fly");
    if (p.sprt_grnd_idle != plat::kNoSprite && p.sprt_grnd_move != plat::kNoSprite &&
        p.sprt_fly != plat::kNoSprite)
        return;
    p.sprt_grnd_idle = plat::sprite_get("spr_player_grnd_idle");
    p.sprt_grnd_move = plat::sprite_get("spr_player_grnd_move");
    p.sprt_fly = plat::sprite_get("spr_player_fly");
}

void scr_player_bot_create(o_player& p) {
    const int row = p.item_equip[storefront_bot];
    // No equipped bot is a normal case and is not logged, unlike a row without a bot kind.
    if (row == core::kNone) return;
    const plat::KindId kind = bot_kind_for_item(row);
    if (kind == plat::kNoKind) {
        plat::log_line("o_player: no bot for bot row " + std::to_string(row));
        return;
    }
    auto* b = plat::inst_get<o_bot_par>(
        plat::instance_create_layer(p.x, p.y - kBotCreateAbove, "lyr_bot", kind));
    // The bot holds the character's id and not a pointer to it.
    if (b) b->owner = p.id;
}

// The one place that changes the jump cap, because the other limits derive from it. A value of 22
// gives a charge range of 17, a top flight speed of about 31.1 and contact minimums of about 15.6;
// 26 gives 21, 36.8 and 18.4.
void scr_player_jump_set_accel_max(o_player& p, double value) {
    p.jump_accel_max = value;
    p.jump_accel_maxMin_dif = value - 5;
    // The charge goes back to its minimum of 5, since a percentage of the old range would not fit
    // the new one. A call during a charge therefore restarts it.
    p.jump_accel = 5;
    p.jump_charge_prcnt = 0;
    // In flight the current velocity limit is left alone; the other limits change at once.
    if (p.localState != playerLS_fly) p.fly_vel_max = value;
    // The root of 2 gives the length of a velocity whose two components both equal value.
    p.fly_spd_max = value * std::sqrt(2.0);
    p.col_asteroid_spd_min = p.fly_spd_max / 2;
    p.col_wall_spd_min = p.fly_spd_max / 2;
}

}  // namespace actors
