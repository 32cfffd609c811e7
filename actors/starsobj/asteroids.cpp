/*
 * Runs the obstacles the character bounces off, from creation to removal. Each kind's ev_create
 * puts a sprite in place, runs the shared creation, then measures itself and builds its effect
 * rows. After that ev_step refreshes the camera test and hands over to a state machine that leads
 * from lS_create through lS_idle and lS_death to lS_destroy, borrowing movement and fading from
 * the common star-object routines. The col_ fields tie bounces to death: the bounce count is
 * compared here with the number required.
 */
#include "actors/starsobj/asteroids.h"

#include <array>

#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "platform/loop/engine.h"
#include "platform/random/random.h"

namespace actors {
namespace {

constexpr std::array<const char*, 2> kAsteroidSprites = {"spr_asteroid_0", "spr_asteroid_1"};
constexpr const char* kBumperSprite = "spr_bumper";
constexpr int kBounceCloudNum = 20;
constexpr int kBounceExpNum = 40;

// These margins serve the first step, whose camera test runs before lS_create replaces them using
// the on_cam_buff_f_ factors. A box 40 wide gets a margin of 60.
void measure(o_asteroid_par& a) {
    a.position_dimensions_bbox(a.sprt_idle);
    a.on_cam_buff_w = a.w * 1.5;
    a.on_cam_buff_h = a.h * 1.5;
}

// Rows 2 and 3 share the emitter of the star-death rows; a type of none bursts nothing.
void bounce_rows_create(o_asteroid_par& a, plat::PartType cloud, plat::PartType exp) {
    const core::o_vis* vis = plat::inst<core::o_vis>();
    // The emitter comes from scr_starS_oPar_pfx_create, so that has to run first; without an
    // emitter no bounce rows are added.
    if (!vis || a.pfx_emtr_psFg == plat::kNoPart) return;
    const plat::PartSystem ps = vis->part_system_fg;
    const double half = vis->pfx_bumper_emtr_h_half;
    core::fx_part_create(a.fx_part, core::pfx_kind_cloud, ps, cloud, a.pfx_emtr_psFg, 0, 0, half,
                         half, core::emtrShape_rectangle, core::emtrDistr_invGaussian,
                         core::scr_part_def_emtr_reg, kBounceCloudNum, core::scr_part_def_brst);
    core::fx_part_create(a.fx_part, core::pfx_kind_exp, ps, exp, a.pfx_emtr_psFg, 0, 0, half, half,
                         core::emtrShape_rectangle, core::emtrDistr_invGaussian,
                         core::scr_part_def_emtr_reg, kBounceExpNum, core::scr_part_def_brst);
}

// In any other game state the state machine and its movement stand still, while the camera test in
// ev_step still runs.
bool steps_in(int state) {
    switch (state) {
        case core::gS_menu:
        case core::gS_playStart:
        case core::gS_play:
        case core::gS_playDeath:
        case core::gS_playScores:
        case core::gS_playEnd:
            return true;
        default:
            return false;
    }
}

}  // namespace

void o_asteroid_par::ev_create() {
    o_starS_obj_par::ev_create();
    scr_starS_obj_orb_overlap_destroy(*this);
    sprt_idle = sprite_index;
    measure(*this);
    col_num_crnt = 0;
    col_kill_enable = 0;
    col_kill_num_req = 0;
    col_kill_active = 0;
}

void o_asteroid_par::ev_step() {
    o_starS_obj_par::ev_step();
    if (steps_in(core::gameState)) scr_asteroid_par_gS_DEFAULT(*this);
}

void o_asteroid::ev_create() {
    // The shared creation copies sprite_index into sprt_idle and measures it, so a sprite must be
    // set beforehand. The random pick follows, which is why the size is measured again.
    sprite_index = plat::sprite_get(kAsteroidSprites[0]);
    o_asteroid_par::ev_create();
    sprt_idle = plat::sprite_get(kAsteroidSprites[size_t(plat::irandom(1))]);
    sprite_index = sprt_idle;
    measure(*this);
    scr_asteroid_pfx_create(*this);
}

void o_bumper::ev_create() {
    sprite_index = plat::sprite_get(kBumperSprite);
    o_asteroid_par::ev_create();
    sprt_idle = sprite_index;
    measure(*this);
    scr_bumper_pfx_create(*this);
    // Must follow the shared creation, which zeroes both fields. With 1 required, the first bounce
    // makes the count 1 and the next idle check starts the death.
    col_kill_enable = 1;
    col_kill_num_req = 1;
}

// ---------------------------------------------------------------------------------------------
void scr_asteroid_par_gS_DEFAULT(o_asteroid_par& a) {
    switch (a.localState) {
        case lS_create:
            scr_starS_obj_lS_create(a);
            break;
        case lS_idle:
            scr_starS_obj_lS_idle(a);
            // The enable flag is essential: a plain asteroid has a count of 0 and a requirement of
            // 0, and would otherwise die on its first idle step.
            if (a.col_kill_enable == 1 && a.col_num_crnt == a.col_kill_num_req) {
                a.col_kill_active = 1;
                a.localState = lS_death;
            }
            break;
        case lS_death:
            scr_asteroid_par_lS_death(a);
            break;
        case lS_destroy:
            plat::instance_destroy(a.id);
            break;
        default:
            break;
    }
    a.position_update_system();
}

// A bumper broken by its bounces cracks instead of burning: its own sound, no star-death rows.
void scr_asteroid_par_lS_death(o_asteroid_par& a) {
    // Tells the two ways into lS_death apart: the bounce check sets the flag, while a death
    // started by the movement code leaves it at 0.
    const bool broken = a.col_kill_active == 1;
    scr_starS_obj_death_fade(a, false, broken ? core::snd_bumper_break : core::snd_starS_obj_vanish,
                             !broken);
}

void scr_asteroid_pfx_create(o_asteroid_par& a) {
    scr_starS_oPar_pfx_create(a);
    // Asteroids get the same row layout as bumpers, only without particle types.
    bounce_rows_create(a, plat::kNoPart, plat::kNoPart);
}

void scr_bumper_pfx_create(o_asteroid_par& a) {
    scr_starS_oPar_pfx_create(a);
    const core::o_vis* vis = plat::inst<core::o_vis>();
    if (vis) bounce_rows_create(a, vis->partT_bumper_col_cloud, vis->partT_bumper_col_exp);
}

}  // namespace actors
