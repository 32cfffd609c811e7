/*
 * Creates planets in three sizes from one table and steps them by game state. Creation places the
 * planet with the size's first sprite, then applies a randomly chosen variant and the row's
 * gravity values. Outside a run the planet falls by its own y while the anchor stays behind; the
 * run start copies the position into the anchor, from which play continues. A planet that dies in
 * play first throws off the character on it, reached through PlanetStander.
 */
#include "actors/starsobj/planets.h"

#include <algorithm>
#include <string>

#include "core/globals.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/random/random.h"

namespace actors {
namespace {

// The charge a character keeps after being thrown off.
constexpr double kThrowOffJumpAccel = 5;

plat::SpriteId size_sprite(const PlanetSizeRow& row, int variant) {
    return plat::sprite_get(std::string(row.sprite_prefix) + std::to_string(variant));
}

// The first variant fills sprite_first_share of the equal choices, every other one.
int size_variant_roll(const PlanetSizeRow& row) {
    // For the medium size this is 9 + 2 - 1 = 10 choices: rolls 0 and 1 both give variant 0, and 2
    // to 9 give 1 to 8. With a share of 1 the roll is the variant.
    const long long choices = row.sprite_num + row.sprite_first_share - 1;
    const long long roll = plat::irandom(choices - 1);
    return int(std::max(0LL, roll - (row.sprite_first_share - 1)));
}

void size_apply(o_planet_par& p, const PlanetSizeRow& row) {
    p.sprt_idle = size_sprite(row, size_variant_roll(row));
    p.sprite_index = p.sprt_idle;
    p.posAnch.crnt(core::pos_sclX) = 1;
    p.posAnch.crnt(core::pos_sclY) = 1;
    p.position_dimensions_bbox(p.sprt_idle);
    p.on_cam_buff_w = p.w * 1.5;
    p.on_cam_buff_h = p.h * 1.5;
    // Has to follow the measuring, as do the buffers above, since they derive from w and h.
    p.rad = p.w / 2;
    scr_starS_oPar_pfx_create(p);
    p.player_grav_dist = row.player_grav_dist;
    p.player_grav_mag = row.player_grav_mag;
    p.player_grnd_ang_vel_max_mag = row.player_grnd_ang_vel_max_mag;
}

}  // namespace

// Indexed by PlanetSize, so the rows must keep the enum's order. At the edge of its reach a medium
// planet pulls with 25000 / 500^2 = 0.1, a small one with about 0.17.
const std::array<PlanetSizeRow, 3> kPlanetSizes = {{
    {"spr_planet_small_", 3, 1, 300, 15000, 5.0 / 3.0},
    {"spr_planet_medium_", 9, 2, 500, 25000, 1},
    {"spr_planet_large_", 3, 1, 800, 70000, 0.625},
}};

// ---------------------------------------------------------------------------------------------
void o_planet_par::ev_create() {
    o_starS_obj_par::ev_create();
    scr_starS_obj_orb_overlap_destroy(*this);
    sprt_idle = plat::sprite_get("spr_planet_medium_0");
    player_col_enable = 1;
    player_grav_dist = 500;
    player_grav_mag = 25000;
    player_grnd = 0;
    player_grnd_ang_vel_max_mag = 1;
    alien_num = 0;
    rad = w / 2;
}

// The size's first variant is the kind's own sprite: the shape the orb test places.
void o_planet_par::create_as(PlanetSize size) {
    const PlanetSizeRow& row = kPlanetSizes[size_t(size)];
    sprite_index = size_sprite(row, 0);
    // The qualified name bypasses virtual dispatch: a plain ev_create() would land in the size's
    // override, which calls create_as again without end. It also has to precede size_apply,
    // because it writes medium values that the row then replaces.
    o_planet_par::ev_create();
    size_apply(*this, row);
}

void o_planet_par::ev_step() {
    o_starS_obj_par::ev_step();
    switch (core::gameState) {
        case core::gS_agreement:
        case core::gS_menu:
        case core::gS_playScores:
        case core::gS_playEnd:
            move_use_pos = 0;
            scr_planet_par_gS_DEFAULT(*this);
            break;
        case core::gS_playStart:
            // The anchor catches up with where the planet has fallen to, so play shows no jump.
            posAnch.crnt(core::pos_x) = x;
            posAnch.crnt(core::pos_y) = y;
            move_use_pos = 1;
            scr_planet_par_gS_DEFAULT(*this);
            break;
        case core::gS_play:
            scr_planet_par_gS_play(*this);
            break;
        case core::gS_playDeath:
            // Limited to idle planets, so the recoil does not disturb the relative eases of a
            // pop-in or a death.
            if (localState == lS_idle) scr_starS_obj_posFX_rel_elasticRecoil(*this);
            player_grnd = 0;
            scr_planet_par_gS_DEFAULT(*this);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
namespace {

// Outside play a planet only drifts; in play it stands and throws off its stander as it dies.
void planet_lS_step(o_planet_par& p, bool in_play) {
    switch (p.localState) {
        case lS_create:
            scr_starS_obj_lS_create(p);
            // The radius is taken again on each creation step, so it keeps up with the width as
            // the planet pops in.
            p.rad = p.w / 2;
            break;
        case lS_idle:
            if (in_play)
                scr_starS_obj_lS_idle(p);
            else
                scr_starS_obj_mv_noPos(p);
            break;
        case lS_death:
            // Comes before the death routine, while the character still stands on the planet.
            // Leaving lowers player_grnd by 1, so with one stander later death steps skip this.
            if (in_play && p.player_grnd > 0) scr_planet_par_player_throwOff(p);
            scr_starS_obj_lS_death(p);
            break;
        case lS_destroy:
            plat::instance_destroy(p.id);
            break;
        default:
            break;
    }
    p.position_update_system();
}

}  // namespace

void scr_planet_par_gS_DEFAULT(o_planet_par& p) { planet_lS_step(p, false); }

void scr_planet_par_gS_play(o_planet_par& p) { planet_lS_step(p, true); }

PlanetStander* planet_stander_find() {
    PlanetStander* found = nullptr;
    // PlanetStander is a plain interface and not an engine kind, hence the walk over all instances
    // with a cast. The walk stops at the first match; with none the result is null.
    plat::for_each_instance_while(plat::Instance::kind_id(), [&](plat::Instance& i) {
        found = dynamic_cast<PlanetStander*>(&i);
        return found == nullptr;
    });
    return found;
}

void scr_planet_par_player_throwOff(o_planet_par& p) {
    PlanetStander* c = planet_stander_find();
    if (!c || !c->stander_grnd_on(p.id)) return;
    // The old velocity is cleared so that the throw depends on the charge alone. Charge and angle
    // are read before the charge is overwritten and the character leaves the ground: a charge of
    // 12 at angle 0 becomes an acceleration of 12 along x.
    c->stander_fly_vel_set(0, 0);
    const double charge = c->stander_jump_accel();
    const double dir = c->stander_grnd_ang();
    c->stander_fly_accel_set(plat::len_x(charge, dir), plat::len_y(charge, dir));
    c->stander_jump_accel() = kThrowOffJumpAccel;
    c->stander_leave_grnd_planet(0);
}

}  // namespace actors
