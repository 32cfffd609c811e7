// Kay and Ilo: a check every so often finds objects near the top of the view, the bot flies a
// route through them leg by leg, and its own contacts collect dark matter (Kay) or break
// turrets and kill aliens (Ilo) wherever it is.
#include <algorithm>
#include <cmath>

#include "actors/bots/o_bot_par.h"
#include "actors/hazards/o_alien_par.h"
#include "actors/hazards/turrets.h"
#include "actors/score/o_score.h"
#include "actors/starsobj/o_orb_par.h"
#include "core/audio/o_audio.h"
#include "core/camera/o_cam.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "platform/collide/collide.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/random/random.h"

namespace actors {
namespace {

// Share of the remaining angle closed per step, whatever the frame time. It never quite arrives,
// so leg_end sets the exact angle.
constexpr double kLegRotShare = 0.2;
constexpr double kTrailMoveMin = 30;
constexpr double kKayRouteRadius = 300;
constexpr int kTrailBurst = 2;

// The top quarter of the view, where the checks look.
struct CheckRect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// Returns false without a camera and leaves r untouched; both checks then give up until their next
// period.
bool check_rect(CheckRect& r) {
    const core::o_cam* c = plat::inst<core::o_cam>();
    if (!c) {
        plat::log_line("o_bot_par: no camera, the check finds nothing");
        return false;
    }
    // Half of the half height is a quarter: with cam_h_hlf at 800 the rectangle ends 400 below the
    // camera's y.
    r = {c->x, c->y, c->cam_end_x, c->y + c->cam_h_hlf * 0.5};
    return true;
}

// The first object of kind T that the bot's body overlaps where it stands.
template <class T>
T* met(o_bot_par& b) {
    // The body changes between the idle and active sprites, so the mask is matched to the current
    // one right before the overlap test.
    b.mask_index = b.sprt_crnt;
    return plat::inst_get<T>(plat::instance_place(b.x, b.y, T::kind_id(), b.id));
}

// Lands exactly on the stored target, since the angle has only been approached by shares. The
// target id is cleared last of the leg's own data, so the reached script can still read which
// object it was.
void leg_end(o_bot_par& b) {
    b.x = b.moveTo_targ_x;
    b.y = b.moveTo_targ_y;
    b.image_angle = b.moveTo_targ_rot;
    if (b.moveTo_targ_reached_scrpt) b.moveTo_targ_reached_scrpt(b);
    b.moveTo_targ = plat::noone;
    // leg_search hands out nothing but the front entry, so the front is the leg just finished. The
    // test covers a list that the reached script may have emptied.
    if (!b.moveTo_targ_list.empty()) b.moveTo_targ_list.erase(b.moveTo_targ_list.begin());
    // From the second leg on the route uses the next ease and speed: with the defaults, 15 units
    // per frame on the first leg and 10 afterwards.
    b.moveTo_ease_scrpt = b.moveTo_ease_scrpt_next;
    b.moveTo_spd = b.moveTo_spd_next;
}

// A leg under way: the ease runs at its elapsed time, never past its end (a long frame would
// otherwise throw the bot well beyond it); a leg of no length ends on its first step.
void leg_step(o_bot_par& b) {
    // With a length of 20 and a frame time of 1, the twentieth step brings the time to 20, the
    // next still passes this test and is clamped to 20, and the one after that ends the leg.
    if (b.moveTo_t_max > 0 && b.moveTo_t_crnt <= b.moveTo_t_max) {
        b.moveTo_t_crnt += core::dt_f;
        const double t = std::min(b.moveTo_t_crnt, b.moveTo_t_max);
        b.x = core::ease_apply(b.moveTo_ease_scrpt, b.moveTo_strt_x, b.moveTo_targ_x, t,
                               b.moveTo_t_max);
        b.y = core::ease_apply(b.moveTo_ease_scrpt, b.moveTo_strt_y, b.moveTo_targ_y, t,
                               b.moveTo_t_max);
        b.image_angle += (b.moveTo_targ_rot - b.image_angle) * kLegRotShare;
    } else {
        leg_end(b);
    }
}

// The first entry that still exists, if it is on camera; gone ones are dropped on the way.
plat::InstId leg_search(o_bot_par& b) {
    const size_t n = b.moveTo_targ_list.size();
    for (size_t i = 0; i < n && !b.moveTo_targ_list.empty(); ++i) {
        const plat::InstId e = b.moveTo_targ_list.front();
        const auto* o = plat::inst_get<o_starS_obj_par>(e);
        if (!o) {
            b.moveTo_targ_list.erase(b.moveTo_targ_list.begin());
            continue;
        }
        // An object off camera ends the route but stays in the list; the next successful check
        // replaces the whole list.
        if (!o->oncam) return plat::noone;
        // A single entry at the start of the search means this is the closing leg, so the last
        // ease replaces the one set by leg_end or by the route start.
        if (n == 1) b.moveTo_ease_scrpt = b.moveTo_ease_scrpt_last;
        return e;
    }
    return plat::noone;
}

// Copies the object's position, so a leg flies to where the object stood at its start, even if
// that object moves or vanishes meanwhile.
void leg_start(o_bot_par& b, const plat::Instance& o) {
    b.moveTo_targ = o.id;
    // Distance over speed gives the leg's length in frames: 300 units at 15 take 20. A distance of
    // 0 gives 0, which leg_step ends at once.
    b.moveTo_t_max = std::hypot(o.x - b.x, o.y - b.y) / b.moveTo_spd;
    b.moveTo_t_crnt = 0;
    b.moveTo_strt_x = b.x;
    b.moveTo_strt_y = b.y;
    b.moveTo_targ_x = o.x;
    b.moveTo_targ_y = o.y;
    // The direction runs from the object back to the bot: 270 becomes 540 and wraps to 180.
    b.moveTo_targ_rot = std::fmod(plat::point_direction(o.x, o.y, b.x, b.y) + 270, 360);
    // The angle may leave 0 to 360 here: 350 with a target of 20 becomes -10, so the bot turns 30
    // degrees and not 330.
    b.image_angle = bot_rot_short_way(b.image_angle, b.moveTo_targ_rot);
}

// The check countdown stood still during the route and was refilled before it began, so a full
// period passes before the next check.
void route_stop(o_bot_par& b) {
    b.localState = botLS_follow;
    b.sprt_crnt = b.sprt_idle;
    b.sprite_index = b.sprt_crnt;
}

void activation_count() {
    score_stat_add(botActivations);
}

}  // namespace

// The order matters: the route moves the bot, the stretch then measures that move against the
// step's start, and the trail reads the measured distance.
void scr_bot_active(o_bot_par& b) {
    scr_bot_moveTo(b);
    scr_bot_speed_stretch(b);
    if (b.move_dif_dist > kTrailMoveMin) {
        // Bursts on every second fast step; the request is carried out when the step closes.
        if (b.fx_speed_trail_flipFlop == 1) b.fx_part.request(0);
        b.fx_speed_trail_flipFlop = b.fx_speed_trail_flipFlop == 1 ? 0 : 1;
    }
}

void scr_bot_moveTo(o_bot_par& b) {
    if (b.moveTo_targ != plat::noone) {
        leg_step(b);
        // A leg that ended in this step falls through, so the next one is picked without an idle
        // step between; its movement starts a step later.
        if (b.moveTo_targ != plat::noone) return;
    }
    if (b.moveTo_targ_list.empty()) {
        route_stop(b);
        return;
    }
    const plat::Instance* o = plat::instance_get(leg_search(b));
    if (o)
        leg_start(b, *o);
    else
        route_stop(b);
}

// Fill moveTo_targ_list before calling this: with an empty list the first active step goes
// straight back to following. Clearing moveTo_targ makes that step choose a leg instead of
// continuing an old one.
void scr_bot_route_start(o_bot_par& b) {
    b.localState = botLS_active;
    b.sprt_crnt = b.sprt_active;
    b.sprite_index = b.sprt_crnt;
    b.moveTo_ease_scrpt = b.moveTo_ease_scrpt_first;
    b.moveTo_spd = b.moveTo_spd_first;
    b.moveTo_targ = plat::noone;
    activation_count();
}

// ---------------------------------------------------------------------------------------------
// Kay

void scr_bot_kay_active_check(o_bot_par& b) {
    CheckRect r;
    if (!check_rect(r)) return;
    const auto* first = plat::inst_get<o_orb_par>(
        plat::collision_rectangle(r.x1, r.y1, r.x2, r.y2, o_orb_par::kind_id(), b.id));
    // An ability orb as the found object starts no route; Kay looks again after the next period.
    if (!first || plat::kind_is(first->kind(), o_orb_ability::kind_id())) return;
    b.moveTo_targ_list.clear();
    b.moveTo_targ_list.push_back(first->id);
    // The circle is centred on the first orb and so finds it again; it is skipped to avoid a
    // second visit.
    for (plat::InstId id :
         plat::collision_circle_list(first->x, first->y, kKayRouteRadius, o_orb_par::kind_id()))
        if (id != first->id) b.moveTo_targ_list.push_back(id);
    scr_bot_route_start(b);
    core::audio_sound_play(core::snd_bot_kay_active, core::chnl_sfx, false, 0);
}

void scr_bot_kay_play(o_bot_par& b) {
    scr_bot_col_drkMtr(b);
}

void scr_bot_col_drkMtr(o_bot_par& b) {
    o_orb_drkMtr_par* o = met<o_orb_drkMtr_par>(b);
    // The overlap can last several steps; the flag lets an orb be collected once.
    if (!o || o->activated) return;
    o->localState = lS_active;
    o->activated = 1;
    o->activated_by_bot = 1;
}

// ---------------------------------------------------------------------------------------------
// Ilo

void scr_bot_ilo_active_check(o_bot_par& b) {
    CheckRect r;
    if (!check_rect(r)) return;
    plat::InstId found =
        plat::collision_rectangle(r.x1, r.y1, r.x2, r.y2, o_turret_par::kind_id(), b.id);
    // Turrets come first: an alien is looked for when no turret is in the rectangle.
    if (found == plat::noone)
        found = plat::collision_rectangle(r.x1, r.y1, r.x2, r.y2, o_alien_par::kind_id(), b.id);
    if (found == plat::noone) return;
    // One entry makes the route a single leg, flown at the first speed with the last ease.
    b.moveTo_targ_list.assign(1, found);
    scr_bot_route_start(b);
    core::audio_sound_play(
        plat::choose({core::snd_bot_ilo_active_a, core::snd_bot_ilo_active_b}), core::chnl_sfx,
        false, 0);
}

void scr_bot_ilo_play(o_bot_par& b) {
    scr_bot_ilo_col_turret_break(b);
    scr_bot_ilo_col_alien_kill(b);
}

void scr_bot_ilo_col_turret_break(o_bot_par& b) {
    o_turret_par* t = met<o_turret_par>(b);
    // The hit flag keeps a longer overlap from counting and shaking again.
    if (!t || t->hit) return;
    t->hit = 1;
    t->localState = lS_death;
    core::camShk(0.5, 5);
    if (plat::kind_is(t->kind(), o_turret_laser_par::kind_id())) {
        score_stat_add(laserTurretsKilledByBot);
        plat::log_line("BOT KILL LASER");
    } else if (plat::kind_is(t->kind(), o_turret_missile_par::kind_id())) {
        score_stat_add(missileTurretsKilledByBot);
        plat::log_line("BOT KILL MISSILE");
    } else {
        score_stat_add(bulletTurretsKilledByBot);
        plat::log_line("BOT KILL BULLET");
    }
}

void scr_bot_ilo_col_alien_kill(o_bot_par& b) {
    o_alien_par* a = met<o_alien_par>(b);
    if (!a || a->hit) return;
    a->hit = 1;
    a->localState = lS_death;
    core::camShk(0.5, 8);
    // The kill goes into both the overall alien count and the bots' share.
    score_stat_add(aliensKilled);
    score_stat_add(aliensKilledByBot);
}

// ---------------------------------------------------------------------------------------------
// The speed trail

namespace {

// The member pointers let each kind name its particle type and size before it is known whether an
// o_vis exists to read them from.
void speed_trail_create(o_bot_par& b, plat::PartType core::o_vis::*type,
                        double core::o_vis::*half) {
    auto* vis = plat::inst<core::o_vis>();
    if (!vis) {
        plat::log_line("o_bot_par: no o_vis; the bot has no trail");
        return;
    }
    b.fx_part.fx_part_num = 0;
    // No emitter is given, so the burst script has to place the particles itself. Row 0 is the one
    // scr_bot_active requests.
    core::fx_part_create(b.fx_part, 0, vis->part_system_bg, vis->*type, plat::kNoPart, 0, 0,
                         vis->*half, vis->*half, core::emtrShape_rectangle,
                         core::emtrDistr_gaussian, nullptr, kTrailBurst,
                         scr_bot_part_speed_trail_brst);
    b.fx_speed_trail_flipFlop = 1;
}

}  // namespace

void scr_bot_kay_pfx_create(o_bot_par& b) {
    speed_trail_create(b, &core::o_vis::parT_bot_speed_trail_blue,
                       &core::o_vis::pfx_bot_kay_emtr_w_half);
}

void scr_bot_ilo_pfx_create(o_bot_par& b) {
    speed_trail_create(b, &core::o_vis::parT_bot_speed_trail_orange,
                       &core::o_vis::pfx_bot_ilo_emtr_w_half);
}

// Laid along the bot and streaming back the way it came.
void scr_bot_part_speed_trail_brst(plat::Instance& self, core::FxPart& fx, int row,
                                   plat::PartSystem ps, plat::PartEmitter) {
    // The cast below is valid for bots alone, so the kind is tested first.
    if (!plat::kind_is(self.kind(), o_bot_par::kind_id())) {
        plat::log_line("fx_part: the bot trail run as " + plat::kind_name(self.kind()));
        return;
    }
    const auto& b = static_cast<const o_bot_par&>(self);
    const core::FxPartRow* r = fx.row(row);
    if (!r) return;
    plat::part_type_orientation(r->fxp_type, b.image_angle, b.image_angle, 0);
    // move_dif_dir already points from the new position to the old one, so no half turn is added.
    plat::part_type_direction(r->fxp_type, b.move_dif_dir, b.move_dif_dir, 0, 0);
    core::fx_part_noEmtr_burst_def(self, fx, row, ps);
}

}  // namespace actors
