// Aliens, astronauts and wormholes: the three kinds the character meets on its climb besides
// the hazards that shoot.
#include <algorithm>

#include "actors/hazards/o_alien_par.h"
#include "actors/hazards/o_astronaut_par.h"
#include "actors/hazards/o_wormhole.h"
#include "actors/starsobj/planets.h"
#include "core/audio/o_audio.h"
#include "core/draw/draw_wrappers.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "platform/loop/engine.h"
#include "platform/random/random.h"

namespace actors {
namespace {

using core::EaseId;

constexpr double kSquashLen = 12;
constexpr double kVanishLen = 13.5;
constexpr double kWormholePulseLen = 12;
constexpr double kWormholeExitDelay = 6;
constexpr double kWormholeEntranceScale = 0.5;
constexpr double kWormholeExitScale = 1.5;

// Tests a range of the state enum, both ends included, so it relies on the enum's order: a state
// inserted between gS_menu and gS_playEnd makes all three kinds step in it too.
bool steps_in(int state) {
    return state >= core::gS_menu && state <= core::gS_playEnd;
}

// Sprite, shape, the camera buffers from it and the family's particle rows.
void sprite_take(o_starS_obj_par& o, const char* name) {
    o.sprt_idle = plat::sprite_get(name);
    o.sprite_index = o.sprt_idle;
    o.position_dimensions_bbox(o.sprt_idle);
    // The buffers are one and a half times the object's w and h, so an object 40 wide gets 60;
    // they have to be set again if the sprite's measure changes.
    o.on_cam_buff_w = o.w * 1.5;
    o.on_cam_buff_h = o.h * 1.5;
}

// Adds one particle row under the number `slot`, the same number later handed to fx_part.request.
// Without an o_vis instance, or while the object's pfx_emtr_psFg is kNoPart, no row is added and
// creation carries on. `half` serves as both half-extents, so the emitter area is as wide as it is
// high.
void kind_row(o_starS_obj_par& o, int slot, plat::PartType type, int num, double half,
              core::EmtrShape shape, core::EmtrDistr distr) {
    const core::o_vis* vis = plat::inst<core::o_vis>();
    if (!vis || o.pfx_emtr_psFg == plat::kNoPart) return;
    core::fx_part_create(o.fx_part, slot, vis->part_system_fg, type, o.pfx_emtr_psFg, 0, 0, half,
                         half, shape, distr, core::scr_part_def_emtr_reg, num,
                         core::scr_part_def_brst);
}

}  // namespace

// ---- aliens ---------------------------------------------------------------------------------
void o_alien_par::ev_create() {
    o_starS_obj_par::ev_create();
    hit = 0;
    face = 1;
    orbit_rot = 1;
    sprite_take(*this, sprite_name());
    sprt_crnt = sprt_idle;
    scr_alien_pfx_create(*this);
}

// Like the planets they stand on, they also step behind the agreement form.
void o_alien_par::ev_step() {
    o_starS_obj_par::ev_step();
    if (steps_in(core::gameState) || core::gameState == core::gS_agreement)
        scr_alien_par_gS_DEFAULT(*this);
}

void o_alien_par::ev_draw() {
    if (!oncam) return;
    // face multiplies the x scale alone: 1 draws the sprite as it is, -1 would mirror it without
    // touching image_xscale.
    core::draw_sprite_ext_vyk(sprt_idle, image_index, x, y, image_xscale * face, image_yscale,
                              image_angle, core::kPosWhite, image_alpha);
}

// Runs one state per step. A state set inside a case is acted on at the next step, so an alien
// whose death ends now is removed one step later, after one more position update.
void scr_alien_par_gS_DEFAULT(o_alien_par& a) {
    switch (a.localState) {
        case lS_create:
            scr_starS_obj_lS_create(a);
            break;
        case lS_idle:
            scr_starS_obj_lS_idle(a);
            break;
        case lS_death:
            scr_alien_par_lS_death(a);
            break;
        case lS_destroy:
            // The one place the planet's count goes down, so each alien leaves it once.
            if (auto* pl = plat::inst_get<o_planet_par>(a.orbit_anch))
                pl->alien_num = std::max(0, pl->alien_num - 1);
            // Returns straight after the destroy, so the position update below is not run on an
            // instance that has just been given up.
            plat::instance_destroy(a.id);
            return;
        default:
            break;
    }
    a.position_update_system();
}

// Squashed flat when struck, faded when the star or the run's end takes it; it drifts free of
// its planet meanwhile.
void scr_alien_par_lS_death(o_alien_par& a) {
    using namespace core;
    // Out of the camera's view there is nothing to show: the ease, sound and particles are
    // skipped, and the destroy case still corrects the planet's count on the next step.
    if (!a.oncam) {
        a.localState = lS_destroy;
        return;
    }
    // The y scale's target doubles as the "already started" mark. It is not 0 on the first step of
    // the death, so the ease and the sound start; position_set makes it 0, and later steps pass
    // by. Without the test the ease would restart on every step and the alien would never finish
    // shrinking.
    if (a.posRel.at(row_trg, pos_sclY) != 0) {
        if (a.hit == 1) {
            position_set(a.posRel, pos_sclY, 1, 0, 0, kSquashLen, EaseId::outCirc);
            audio_sound_play(plat::choose({snd_alien_kill_a, snd_alien_kill_b}), chnl_sfx, false,
                             0);
        } else {
            // Here both scales and the alpha run from 1 to 0 together, while a struck alien loses
            // only its height.
            for (PosChannel ch : {pos_sclY, pos_sclX, pos_a})
                position_set(a.posRel, ch, 1, 0, 0, kVanishLen, EaseId::inQuint);
            audio_sound_play(snd_starS_obj_vanish, chnl_sfx, false, 0);
        }
    }
    if (vis_graphics_high()) {
        if (a.hit == 1) {
            a.fx_part.request(pfx_kind_cloud);
        } else {
            a.fx_part.request(pfx_star_death_exp);
            a.fx_part.request(pfx_star_death_cloud);
        }
    }
    // Both branches bring pos_sclY down to 0, so this one test ends either death. A new way of
    // dying must drive that channel as well, or the alien stays in lS_death while it is on camera.
    if (a.posRel.crnt(pos_sclY) == 0) a.localState = lS_destroy;
    scr_starS_obj_mv_def(a);
    fx_part_execute(a, a.fx_part);
}

void scr_alien_pfx_create(o_alien_par& a) {
    scr_starS_oPar_pfx_create(a);
    if (const core::o_vis* vis = plat::inst<core::o_vis>())
        kind_row(a, core::pfx_kind_cloud, vis->partT_alien_player_death_exp, 2,
                 vis->pfx_alien_emtr_h_half, core::emtrShape_ellipse, core::emtrDistr_linear);
}

// ---- astronauts -----------------------------------------------------------------------------
void o_astronaut_par::ev_create() {
    o_starS_obj_par::ev_create();
    sprite_take(*this, "spr_astronaut");
    // Drawing reads sprt_crnt, so a change of look is made by writing that field; sprt_active is
    // only looked up here, ready for it.
    sprt_crnt = sprt_idle;
    sprt_active = plat::sprite_get("spr_astronaut_rescued");
    // The starting angle equals the ease's start value, so the first swing begins without a jump.
    randMv_rot = -10;
    randMv_ease_scr = EaseId::inOutBack;
    randMv_ease_t = 0;
    randMv_ease_t_max = 45;
    randMv_ease_start = -10;
    randMv_ease_targ = 10;
    scr_starS_obj_orb_overlap_destroy(*this);
    scr_astronaut_pfx_create(*this);
}

void o_astronaut_par::ev_step() {
    o_starS_obj_par::ev_step();
    if (steps_in(core::gameState)) scr_astronaut_par_gS_DEFAULT(*this);
}

void o_astronaut_par::ev_draw() {
    if (!oncam) return;
    // The wobble is added only while drawing, so image_angle keeps the true heading. The x scale
    // is used for both axes; image_yscale has no effect on the picture.
    core::draw_sprite_ext_vyk(sprt_crnt, 0, x, y, image_xscale, image_xscale,
                              image_angle + randMv_rot, core::kPosWhite, image_alpha);
}

void scr_astronaut_par_gS_DEFAULT(o_astronaut_par& a) {
    switch (a.localState) {
        case lS_create:
            scr_starS_obj_lS_create(a);
            break;
        case lS_idle:
            // The wobble runs only in this state, so a dying astronaut keeps the last angle it had
            // swung to.
            scr_astronaut_wobble(a);
            if (a.orbit == 1)
                scr_starS_obj_mv_orbit(a);
            else
                scr_starS_obj_mv_def(a);
            break;
        case lS_death:
            scr_starS_obj_lS_death(a);
            break;
        case lS_destroy:
            plat::instance_destroy(a.id);
            return;
        default:
            break;
    }
    a.position_update_system();
}

// A long frame would carry the overshooting curve far past its end for a step; the elapsed time
// is capped at the swing's length instead.
void scr_astronaut_wobble(o_astronaut_par& a) {
    // The step that turns the swing round only resets the time and swaps the ends; the angle stays
    // put for it. With dt_f at 1, 45 steps carry it from -10 to 10, the 46th swaps, and the next
    // 45 bring it back to -10.
    if (a.randMv_ease_t >= a.randMv_ease_t_max) {
        a.randMv_ease_t = 0;
        std::swap(a.randMv_ease_start, a.randMv_ease_targ);
        return;
    }
    a.randMv_ease_t += core::dt_f;
    a.randMv_rot =
        core::ease_apply(a.randMv_ease_scr, a.randMv_ease_start, a.randMv_ease_targ,
                         std::min(a.randMv_ease_t, a.randMv_ease_t_max), a.randMv_ease_t_max);
}

void scr_astronaut_pfx_create(o_astronaut_par& a) {
    scr_starS_oPar_pfx_create(a);
    if (const core::o_vis* vis = plat::inst<core::o_vis>())
        kind_row(a, core::pfx_kind_cloud, vis->partT_astronaut_active_exp, 25,
                 vis->pfx_astronaut_emtr_h_half, core::emtrShape_ellipse, core::emtrDistr_linear);
}

// ---- wormholes ------------------------------------------------------------------------------
void o_wormhole::ev_create() {
    o_starS_obj_par::ev_create();
    sprite_take(*this, "spr_wormhole");
    wormhole_link = plat::noone;
    wormhole_link_x = wormhole_link_y = 0;
    wormhole_link_dir = 0;
    turn_spd = 1;
    player_exit = 0;
    scr_wormhole_pfx_create(*this);
}

void o_wormhole::ev_step() {
    o_starS_obj_par::ev_step();
    if (steps_in(core::gameState)) scr_wormhole_gS_DEFAULT(*this);
}

void o_wormhole::ev_draw() {
    if (!oncam) return;
    // image_xscale is used for both axes, so a scale change on x alone keeps the wormhole's
    // proportions.
    core::draw_sprite_ext_vyk(sprt_idle, 0, x, y, image_xscale, image_xscale, image_angle,
                              core::kPosWhite, image_alpha);
}

// lS_active lasts a single step: it starts the pulse and hands back to lS_idle, during which the
// scale ease runs on. Only lS_destroy leaves early, before the turn and the position update.
void scr_wormhole_gS_DEFAULT(o_wormhole& w) {
    switch (w.localState) {
        case lS_create:
            scr_starS_obj_lS_create(w);
            break;
        case lS_idle:
            scr_starS_obj_lS_idle(w);
            break;
        case lS_active:
            scr_wormhole_lS_active(w);
            break;
        case lS_death:
            scr_starS_obj_lS_death(w);
            break;
        case lS_destroy:
            plat::instance_destroy(w.id);
            return;
        default:
            break;
    }
    // A whole step's turn in every state, not scaled by the frame time.
    w.anch_write(core::pos_r, w.posAnch.crnt(core::pos_r) + w.turn_spd);
    w.position_update_system();
}

// The entrance shrinks at once; the exit holds its size for a few frames, then swells.
void scr_wormhole_lS_active(o_wormhole& w) {
    using namespace core;
    const bool exit = w.player_exit == 1;
    // The ease starts from the present scale, so a pulse that cuts into an earlier one does not
    // jump. An entrance at scale 1 is at 0.9375 halfway through, since inCubic moves late, and
    // ends at 0.5. An exit starts its clock at -6, so its pulse takes 18 in all instead of 12.
    position_set(w.posRel, pos_sclX, w.posRel.crnt(pos_sclX),
                 exit ? kWormholeExitScale : kWormholeEntranceScale, exit ? -kWormholeExitDelay : 0,
                 kWormholePulseLen, EaseId::inCubic);
    w.fx_pos_recoil_active = 1;
    w.fx_part.request(pfx_kind_cloud);
    w.fx_part.request(pfx_kind_exp);
    fx_part_execute(w, w.fx_part);
    // The flag holds for one activation only. Whoever activates an exit must set it before this
    // state runs; otherwise the wormhole pulses as an entrance.
    w.player_exit = 0;
    w.localState = lS_idle;
}

void scr_wormhole_pfx_create(o_wormhole& w) {
    scr_starS_oPar_pfx_create(w);
    const core::o_vis* vis = plat::inst<core::o_vis>();
    // kind_row makes the same test, but the emitter size is read from vis before it is called, so
    // the null case has to be caught here as well.
    if (!vis) return;
    const double half = vis->pfx_wormhole_emtr_h_half;
    kind_row(w, core::pfx_kind_cloud, vis->partT_wormhole_active_cloud, 20, half,
             core::emtrShape_rectangle, core::emtrDistr_invGaussian);
    kind_row(w, core::pfx_kind_exp, vis->partT_wormhole_active_exp, 40, half,
             core::emtrShape_rectangle, core::emtrDistr_invGaussian);
}

}  // namespace actors
