/*
 * Runs the bombs from planting to removal. The local state goes from create through idle and death
 * to destroy, and within idle a bomb passes through its stages: countdown, detonate, explode, fade
 * and done. The stages start eases on the relative transform record and move on when the scale
 * reaches its target, so they depend on the transform update that ends each step. While a bomb
 * explodes and fades, its script pushes or pulls the characters it overlaps. The two kinds share
 * all of this and differ in the settings, force direction and particles given at creation.
 */
#include <cmath>

#include "actors/hazards/o_bomb_par.h"
#include "actors/player/o_player.h"
#include "core/audio/o_audio.h"
#include "core/draw/draw_wrappers.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "platform/collide/collide.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"

namespace actors {
namespace {

using core::EaseId;
using core::PosChannel;

constexpr double kForce = 2;  // acceleration per step, not scaled by the frame time
constexpr double kDeathLen = 13.5;

// A range test over the order of the game states, both ends included; a state inserted between
// them makes bombs step there too.
bool steps_in(int state) {
    return state >= core::gS_menu && state <= core::gS_playEnd;
}

// Rows 2 to 5 on the family's emitter: the detonation's cloud and explosion, then the kill's.
void bomb_rows_create(o_bomb_par& b, plat::PartType det_cloud, plat::PartType det_exp,
                      plat::PartType kill_cloud, plat::PartType kill_exp, double det_half,
                      double kill_half) {
    // Must come first: it provides the emitter that the four rows below are attached to.
    scr_starS_oPar_pfx_create(b);
    const core::o_vis* vis = plat::inst<core::o_vis>();
    if (!vis || b.pfx_emtr_psFg == plat::kNoPart) return;
    const plat::PartSystem ps = vis->part_system_fg;
    struct Row {
        int slot;
        plat::PartType type;
        int num;
        double half;
        core::EmtrDistr distr;
    };
    // The detonation rows gather towards the centre, the kill rows towards the rim.
    const Row rows[] = {
        {core::pfx_kind_cloud, det_cloud, 30, det_half, core::emtrDistr_gaussian},
        {core::pfx_kind_exp, det_exp, 60, det_half, core::emtrDistr_gaussian},
        {core::pfx_kind_extra, kill_cloud, 40, kill_half, core::emtrDistr_invGaussian},
        {core::pfx_kind_extra_2, kill_exp, 80, kill_half, core::emtrDistr_invGaussian},
    };
    for (const Row& r : rows)
        core::fx_part_create(b.fx_part, r.slot, ps, r.type, b.pfx_emtr_psFg, 0, 0, r.half, r.half,
                             core::emtrShape_ellipse, r.distr, core::scr_part_def_emtr_reg, r.num,
                             core::scr_part_def_brst);
}

// Everything a bomb shows of growing, turning and fading goes through the relative record, which
// leaves its anchor values alone.
void rel_ease(o_bomb_par& b, PosChannel ch, double from, double to, double len, EaseId ease) {
    core::position_set(b.posRel, ch, from, to, 0, len, ease);
}

void bursts(o_bomb_par& b, int first, int second) {
    b.fx_part.request(first);
    b.fx_part.request(second);
    // Executed right here, so the burst falls on the very step in which the stage changes.
    core::fx_part_execute(b, b.fx_part);
}

// Only a character in flight feels it: anywhere else the acceleration would pile up and be let
// go at once (a bounce copies it into the velocity), or be overwritten by the next jump.
void force(o_bomb_par& b, double sign) {
    b.col_list = plat::instance_place_list(b.x, b.y, o_player::kind_id(), b.id);
    for (plat::InstId id : b.col_list) {
        o_player* p = plat::inst_get<o_player>(id);
        // The character that planted the bomb is left out; with planter at noone, no one is.
        if (!p || id == b.planter || p->localState != playerLS_fly) continue;
        const double dir = plat::point_direction(b.x, b.y, p->x, p->y);
        // The strength is the same at any distance inside the overlap. With a direction of 0, a
        // sign of 1 adds 2 to the horizontal acceleration and a sign of -1 takes 2 away.
        p->fly_accel_h += plat::len_x(sign * kForce, dir);
        p->fly_accel_v += plat::len_y(sign * kForce, dir);
    }
    b.col_list.clear();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
void o_bomb_par::ev_create() {
    o_starS_obj_par::ev_create();
    // Taken from sprite_index, so a kind has to set its sprite before calling this function, and
    // its own timings after it, or these defaults overwrite them.
    sprt_idle = sprite_index;
    bomb_stage = bomb_countdown;
    countdown = 60;
    detonate_snd.reset();
    explode_t_max = 120;
    explode_ease_scr = EaseId::outExpo;
    explode_rot_targ = 0;
    explode_scr = nullptr;
    fade_t_max = 120;
    fade_ease_scr = EaseId::inOutSine;
    fade_scl_trg = 0.5;
    fade_a_trg = 0;
    fade_rot_targ = 0;
    fade_scr = nullptr;
    planter = plat::noone;
    col_list.clear();
}

void o_bomb_par::ev_step() {
    o_starS_obj_par::ev_step();
    // The bomb's own states run after the family's step, and just in the range of game states
    // above.
    if (steps_in(core::gameState)) scr_bomb_par_gS_DEFAULT(*this);
}

void o_bomb_par::ev_draw() {
    if (!oncam) return;
    // The x-scale is passed for both axes because the bomb eases that channel alone; the y-scale
    // would stay at its old value.
    core::draw_sprite_ext_vyk(sprt_idle, image_index, x, y, image_xscale, image_xscale, image_angle,
                              image_blend, image_alpha);
}

void o_bomb_par::ev_clean_up() {
    o_starS_obj_par::ev_clean_up();
    col_list.clear();
}

void o_bomb_blackhole::ev_create() {
    sprite_index = plat::sprite_get("spr_bomb_blackhole");
    o_bomb_par::ev_create();
    countdown = 18;
    detonate_snd = core::snd_bomb_blackhole_detonate;
    explode_t_max = 30;
    explode_rot_targ = 360;
    explode_scr = scr_bomb_blackhole_explode;
    fade_t_max = 60;
    // The growth ends at 360, so fading to 180 turns the bomb back by half a turn.
    fade_rot_targ = 180;
    // The same script in both stages keeps the pull going through 30 frames of growth and 60 of
    // fading.
    fade_scr = explode_scr;
    position_dimensions_bbox(sprt_idle);
    scr_bomb_blackhole_pfx_create(*this);
}

void o_bomb_repulse::ev_create() {
    sprite_index = plat::sprite_get("spr_bomb_repulse");
    o_bomb_par::ev_create();
    // A third of the black hole's 18 frames; the later timings are the same.
    countdown = 6;
    detonate_snd = core::snd_bomb_repulse_detonate;
    explode_t_max = 30;
    explode_rot_targ = 360;
    explode_scr = scr_bomb_repulse_explode;
    fade_t_max = 60;
    fade_rot_targ = 180;
    fade_scr = explode_scr;
    position_dimensions_bbox(sprt_idle);
    scr_bomb_repulse_pfx_create(*this);
}

// ---------------------------------------------------------------------------------------------
void scr_bomb_par_gS_DEFAULT(o_bomb_par& b) {
    switch (b.localState) {
        case lS_create:
            scr_bomb_par_lS_create(b);
            break;
        case lS_idle:
            scr_bomb_par_lS_idle(b);
            break;
        case lS_death:
            scr_bomb_par_lS_death(b);
            break;
        case lS_destroy:
            plat::instance_destroy(b.id);
            break;
        default:
            break;
    }
    // Moves the eases on after the state has run, so a stage sees their new values one step later.
    b.position_update_system();
}

// Invisible from the start, without the family's pop-in.
void scr_bomb_par_lS_create(o_bomb_par& b) {
    b.position_dimensions_bbox(b.sprt_idle);
    // The margins are multiples of the width and height, so the box has to be measured first.
    b.on_cam_buff_w = b.w * b.on_cam_buff_f_w;
    b.on_cam_buff_h = b.h * b.on_cam_buff_f_h;
    b.localState = lS_idle;
    // A length of 0 puts scale and alpha at 0 at once, where they stay until the detonation.
    rel_ease(b, core::pos_sclX, 1, 0, 0, EaseId::none);
    rel_ease(b, core::pos_a, 1, 0, 0, EaseId::none);
}

void scr_bomb_par_lS_idle(o_bomb_par& b) {
    using namespace core;
    scr_starS_obj_lS_idle(b);
    switch (b.bomb_stage) {
        case bomb_countdown:
            // With 18 and a frame time of 1, the bomb counts for 18 steps and detonates on the
            // next; the growth starts one step after sound and burst.
            if (b.countdown > 0) {
                b.countdown -= dt_f;
                break;
            }
            b.bomb_stage = bomb_detonate;
            if (b.detonate_snd) audio_sound_play(*b.detonate_snd, chnl_sfx, false, 0);
            bursts(b, pfx_kind_cloud, pfx_kind_exp);
            break;
        case bomb_detonate:
            b.star_col_kill = 0;
            // Scale, alpha and turn start together with one length, so the scale alone can tell
            // when all three are finished.
            rel_ease(b, pos_sclX, 0, 1, b.explode_t_max, b.explode_ease_scr);
            rel_ease(b, pos_a, 0, 1, b.explode_t_max, b.explode_ease_scr);
            rel_ease(b, pos_r, 0, b.explode_rot_targ, b.explode_t_max, b.explode_ease_scr);
            b.bomb_stage = bomb_explode;
            break;
        case bomb_explode:
            // An exact comparison: it relies on the ease landing precisely on its target.
            if (b.posRel.crnt(pos_sclX) == 1) {
                rel_ease(b, pos_sclX, 1, b.fade_scl_trg, b.fade_t_max, b.fade_ease_scr);
                rel_ease(b, pos_a, 1, b.fade_a_trg, b.fade_t_max, b.fade_ease_scr);
                rel_ease(b, pos_r, b.explode_rot_targ, b.fade_rot_targ, b.fade_t_max,
                         b.fade_ease_scr);
                bursts(b, pfx_kind_extra, pfx_kind_extra_2);
                b.bomb_stage = bomb_fade;
            }
            // Also runs in the step that switches to the fade, so the force has no gap between the
            // stages.
            if (b.explode_scr) b.explode_scr(b);
            break;
        case bomb_fade:
            if (b.posRel.crnt(pos_sclX) == b.fade_scl_trg) b.bomb_stage = bomb_done;
            if (b.fade_scr) b.fade_scr(b);
            break;
        case bomb_done:
            b.localState = lS_death;
            break;
        default:
            break;
    }
}

void scr_bomb_par_lS_death(o_bomb_par& b) {
    using namespace core;
    // Out of view the bomb is removed without shrinking or sound.
    if (!b.oncam) {
        b.localState = lS_destroy;
        return;
    }
    // The alpha's target is not 0 just from the start of the growth until the fade begins. A bomb
    // that dies in that span shrinks from its current size with a sound; one that has faded out
    // skips this and is gone a step later.
    if (b.posRel.at(row_trg, pos_a) != 0) {
        rel_ease(b, pos_sclX, b.posRel.crnt(pos_sclX), 0, kDeathLen, EaseId::inQuint);
        rel_ease(b, pos_a, b.posRel.crnt(pos_a), 0, kDeathLen, EaseId::inQuint);
        audio_sound_play(snd_starS_obj_vanish, chnl_sfx, false, 0);
    }
    if (vis_graphics_high() && b.bomb_stage != bomb_done) {
        b.fx_part.request(pfx_star_death_exp);
        b.fx_part.request(pfx_star_death_cloud);
    }
    if (b.posRel.crnt(pos_a) == 0) b.localState = lS_destroy;
    // A dying bomb keeps moving in its usual way while it shrinks.
    if (b.move_use_pos == 1) {
        scr_starS_obj_mv_def(b);
    } else {
        scr_starS_obj_mv_noPos(b);
    }
    fx_part_execute(b, b.fx_part);
}

void scr_bomb_blackhole_explode(o_bomb_par& b) {
    // The negative sign turns the direction round, so characters are drawn towards the bomb.
    force(b, -1);
}

void scr_bomb_repulse_explode(o_bomb_par& b) {
    force(b, 1);
}

void scr_bomb_blackhole_pfx_create(o_bomb_par& b) {
    const core::o_vis* vis = plat::inst<core::o_vis>();
    // Without o_vis there are no bomb particle types to read, so just the family's own effects are
    // created.
    if (!vis) return scr_starS_oPar_pfx_create(b);
    bomb_rows_create(b, vis->partT_bomb_blackhole_detonate_cloud,
                     vis->partT_bomb_blackhole_detonate_exp, vis->partT_bomb_blackhole_kill_cloud,
                     vis->partT_bomb_blackhole_kill_exp, 64, vis->pfx_bomb_blackhole_emtr_h_half);
}

void scr_bomb_repulse_pfx_create(o_bomb_par& b) {
    const core::o_vis* vis = plat::inst<core::o_vis>();
    if (!vis) return scr_starS_oPar_pfx_create(b);
    // The detonation spreads over a half size of 100 against the black hole's 64; the kill rows
    // take theirs from o_vis.
    bomb_rows_create(b, vis->partT_bomb_repulse_detonate_cloud,
                     vis->partT_bomb_repulse_detonate_exp, vis->partT_bomb_repulse_kill_cloud,
                     vis->partT_bomb_repulse_kill_exp, 100, vis->pfx_bomb_repulse_emtr_h_half);
}

}  // namespace actors
