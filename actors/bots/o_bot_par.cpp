/*
 * Runs the companion bots' life step by step. In play, a step records where it began, acts on the
 * local state, closes with the transform and effect updates, and then runs the kind's contact
 * script. A new bot takes its owner as the object to follow, and while following it counts down to
 * a check that may switch it to the active state. The kinds share this path and differ in the
 * sprites, scripts and settings that their creation puts over the base's. Once the run is in its
 * death or scores state, the bot just fades out and is destroyed.
 */
#include "actors/bots/o_bot_par.h"

#include <algorithm>
#include <cmath>

#include "core/draw/draw_wrappers.h"
#include "core/globals.h"
#include "core/transform/pos_record.h"
#include "platform/assets/sprite.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"

namespace actors {
namespace {

constexpr double kBaseScale = 0.8;
// The tilt reaches 45 degrees at a horizontal gap of 300 and is dropped when the last move was 2
// units or less.
constexpr double kTiltMax = 45, kTiltGapFull = 300, kTiltMoveMin = 2;
constexpr double kStretchLen = 50, kStretchShare = 0.2;
// A jump in frame time can make one move several hundred units long: past this the x-scale
// would pass 0 and mirror the bot.
constexpr double kStretchFactorMax = 5;
constexpr double kDeathFadeFrames = 60;

// Sets the drawn sprite and sprite_index together. Measure the bounding box again afterwards, as
// it still belongs to the former body.
void body_sprites(o_bot_par& b, const char* idle, const char* active) {
    b.sprt_idle = plat::sprite_get(idle);
    b.sprt_active = plat::sprite_get(active);
    b.sprt_crnt = b.sprt_idle;
    b.sprite_index = b.sprt_crnt;
}

// Kay and Ilo: a body for each state, the route as the active routine, a check while following
// and contacts on every play step.
void route_bot_create(o_bot_par& b, const char* idle, const char* active,
                      void (*check)(o_bot_par&), double period, void (*play)(o_bot_par&)) {
    body_sprites(b, idle, active);
    b.position_dimensions_bbox(b.sprt_crnt);
    b.scrpt_active = core::script_for<o_bot_par>(scr_bot_active);
    b.scrpt_active_check = core::script_for<o_bot_par>(check);
    b.active_check_cD_crnt_max = period;
    b.scrpt_play = core::script_for<o_bot_par>(play);
}

void lS_dispatch(o_bot_par& b) {
    switch (b.localState) {
        case botLS_init:
            // The creator sets the owner after creation, so it is picked up on the first step and
            // not in ev_create.
            b.follow_targ = b.owner;
            b.localState = botLS_follow;
            break;
        case botLS_follow:
            scr_bot_follow(b);
            if (b.scrpt_active_check) {
                if (b.active_check_cD_crnt > 0) {
                    b.active_check_cD_crnt -= core::dt_f;
                } else {
                    // Refilled before the check runs, because the check may start a route and the
                    // countdown pauses until the bot follows again. At a frame time of 1, a period
                    // of 60 counts down for 60 steps and checks on the next.
                    b.active_check_cD_crnt = b.active_check_cD_crnt_max;
                    b.scrpt_active_check(b);
                }
            }
            break;
        case botLS_active:
            // Called without a test, unlike the check: a kind that can enter this state must set
            // scrpt_active at creation.
            b.scrpt_active(b);
            break;
        case botLS_death:
            scr_bot_lS_death(b);
            break;
        default:
            break;
    }
}

// The transform update and the effect table close every step the bot is still there for.
void step_close(o_bot_par& b) {
    if (!plat::instance_exists(b.id)) return;
    b.position_update_system();
    core::fx_part_execute(b, b.fx_part);
}

}  // namespace

plat::KindId bot_kind_for_item(int bot_row) {
    switch (bot_row) {
        case bot_vox:
            return o_bot_vox::kind_id();
        case bot_seph:
            return o_bot_seph::kind_id();
        case bot_kay:
            return o_bot_kay::kind_id();
        case bot_ilo:
            return o_bot_ilo::kind_id();
        default:
            return plat::kNoKind;
    }
}

// ---------------------------------------------------------------------------------------------
void o_bot_par::ev_create() {
    o_char_par::ev_create();
    // The current, start and target values are all set alike, so the base scale has nowhere to
    // ease to.
    posAnch.crnt(core::pos_sclX) = kBaseScale;
    posAnch.crnt(core::pos_sclY) = kBaseScale;
    for (core::PosRow r : {core::row_strt, core::row_trg}) {
        posAnch.at(r, core::pos_sclX) = kBaseScale;
        posAnch.at(r, core::pos_sclY) = kBaseScale;
    }
    // Vox's body serves as the default; the other kinds replace it after this call.
    body_sprites(*this, "spr_bot_vox", "spr_bot_vox");
    position_dimensions_bbox(sprt_crnt);
    step_strt_x = x;
    step_strt_y = y;
}

void o_bot_vox::ev_create() {
    o_bot_par::ev_create();
    follow_rot_stay_upright = 1;
    scrpt_active = core::script_for<o_bot_vox>(scr_bot_vox_active);
    // Vox has no check script, so the countdown never runs; its active state comes from reactions.
    active_check_cD_crnt_max = 0;
    reaction_sprt_idle = plat::sprite_get("spr_bot_vox_face_idle");
    reaction_sprt_crnt = reaction_sprt_idle;
    reaction_scl = 1;
    active_show_cD_crnt = 120;
    scr_bot_vox_reaction_table_create(*this);
}

// Sets no active, check or play script, which leaves following as its whole behaviour.
void o_bot_seph::ev_create() {
    o_bot_par::ev_create();
    body_sprites(*this, "spr_bot_seph", "spr_bot_seph");
    position_dimensions_bbox(sprt_crnt);
}

void o_bot_kay::ev_create() {
    o_bot_par::ev_create();
    route_bot_create(*this, "spr_bot_kay_idle", "spr_bot_kay_active", scr_bot_kay_active_check, 60,
                     scr_bot_kay_play);
    scr_bot_kay_pfx_create(*this);
}

// Its first check still comes after the family's 60 frames; the later ones every 180.
void o_bot_ilo::ev_create() {
    o_bot_par::ev_create();
    route_bot_create(*this, "spr_bot_ilo_idle", "spr_bot_ilo_active", scr_bot_ilo_active_check,
                     180, scr_bot_ilo_play);
    // Applied in drawing alone; image_angle, which the route and the trail use, stays unturned.
    draw_rot_offset = 180;
    scr_bot_ilo_pfx_create(*this);
}

void o_bot_par::ev_step() {
    switch (core::gameState) {
        case core::gS_play:
            scr_bot_gS_play(*this);
            // The step may have destroyed the bot, so it is looked up again. Contacts come last
            // and test the position the bot has just reached.
            if (plat::instance_exists(id) && scrpt_play) scrpt_play(*this);
            break;
        case core::gS_playDeath:
        case core::gS_playScores:
            scr_bot_lS_death(*this);
            step_close(*this);
            break;
        default:
            break;
    }
}

void o_bot_par::ev_draw() {
    core::draw_sprite_ext_vyk(sprt_crnt, 0, x, y, image_xscale, image_yscale,
                              image_angle + draw_rot_offset, image_blend, image_alpha);
}

void o_bot_vox::ev_draw() {
    o_bot_par::ev_draw();
    // Size and opacity share one factor: at 0.5 the face is half as large and half as opaque as
    // the body beneath it.
    core::draw_sprite_ext_vyk(reaction_sprt_crnt, 0, x, y, image_xscale * reaction_scl,
                              image_yscale * reaction_scl, image_angle, image_blend,
                              image_alpha * reaction_scl);
}

void o_bot_par::ev_clean_up() {
    o_char_par::ev_clean_up();
    moveTo_targ_list.clear();
    moveTo_targ_list.shrink_to_fit();
}

// ---------------------------------------------------------------------------------------------
void scr_bot_gS_play(o_bot_par& b) {
    // Recorded before anything moves the bot, because stretch and trail measure the step's move
    // from here.
    b.step_strt_x = b.x;
    b.step_strt_y = b.y;
    lS_dispatch(b);
    step_close(b);
}

// Shifts the angle by a full turn when it and the target lie on either side of 0: 10 with a target
// of 350 becomes 370, leaving 20 degrees to turn. The result may lie outside 0 to 360.
double bot_rot_short_way(double angle, double target) {
    if (angle < 90 && target > 270) return angle + 360;
    if (angle > 270 && target < 90) return angle - 360;
    return angle;
}

// Without the followed object (a bot made by hand, or one that outlived its character) it
// holds where it is.
void scr_bot_follow(o_bot_par& b) {
    const plat::Instance* t = plat::instance_get(b.follow_targ);
    if (!t) return;
    // Taken from the followed object towards the bot, so the goal is the point at follow_buff_dist
    // on the bot's own side. A bot closer than that is moved outwards.
    const double d = plat::point_direction(t->x, t->y, b.x, b.y);
    const double fx = t->x + plat::len_x(b.follow_buff_dist, d);
    const double fy = t->y + plat::len_y(b.follow_buff_dist, d);
    // From 3000 units away the gap to the goal is 2800, and the first step covers 5 percent of it,
    // 140 units.
    b.x += (fx - b.x) * b.follow_lerpVal_xy;
    b.y += (fy - b.y) * b.follow_lerpVal_xy;
    double target = 0;
    if (b.follow_rot_stay_upright) {
        // This is still the previous step's move; the new one is measured at the end of this
        // function.
        if (b.move_dif_dist > kTiltMoveMin) {
            // A remaining gap of 150 gives 0.5 and so 22.5 degrees; the two signs below turn it by
            // the side and height of the goal.
            const double p = std::min(std::abs(fx - b.x) / kTiltGapFull, 1.0);
            const double a = b.y < fy ? 1 : -1;
            const double l = b.x < fx ? 1 : -1;
            target = kTiltMax * p * a * l;
        }
    } else {
        target = std::fmod(d + 270, 360);
        b.image_angle = bot_rot_short_way(b.image_angle, target);
    }
    b.image_angle += (target - b.image_angle) * b.follow_lerpVal_rot;
    scr_bot_speed_stretch(b);
}

void scr_bot_speed_stretch(o_bot_par& b) {
    const double dx = b.step_strt_x - b.x, dy = b.step_strt_y - b.y;
    b.move_dif_dist = std::hypot(dx, dy);
    b.move_dif_dir = plat::point_direction(b.x, b.y, b.step_strt_x, b.step_strt_y);
    // A move of 140 units gives 2.8, so x shrinks to 0.44 and y grows to 1.56. The cap is reached
    // at 250 units, where x is 0 and y is 2.
    const double p = std::min(b.move_dif_dist / kStretchLen, kStretchFactorMax);
    b.rel_write(core::pos_sclX, 1 - kStretchShare * p);
    b.rel_write(core::pos_sclY, 1 + kStretchShare * p);
}

// The eases start only while the alpha's target is not 0, so once.
void scr_bot_lS_death(o_bot_par& b) {
    using namespace core;
    if (b.posRel.at(row_trg, pos_a) != 0) {
        position_set(b.posRel, pos_sclY, 1, 0, 0, kDeathFadeFrames, EaseId::outQuint);
        position_set(b.posRel, pos_sclX, 1, 0, 0, kDeathFadeFrames, EaseId::outQuint);
        // Gives the alpha a target of 0, which closes the test above for the following steps.
        position_set(b.posRel, pos_a, 1, 0, 0, kDeathFadeFrames, EaseId::outQuint);
    }
    if (b.posRel.crnt(pos_a) == 0) plat::instance_destroy(b.id);
}

}  // namespace actors
