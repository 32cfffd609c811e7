/*
 * Moves the chasing star, kills objects it meets and streams particles from its rim. ev_begin_step
 * refreshes oncam, which the draw, the jump and the overlap test in play read. ev_step branches on
 * the game state: play eases the speed to spd_max and raises the star, run start computes that
 * target, and the rim effect runs outside play and pause, while the hue eases on in every state.
 * The star-system controller writes speed, colour and hue here too, so spd_decr is stored for it
 * to apply. Killing means setting an object's localState to lS_death; nothing is destroyed here.
 */
#include "starsystems/o_star.h"

#include <cmath>

#include "actors/player/bot_reactions.h"
#include "actors/score/o_score.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/starsobj/o_starS_obj_par.h"
#include "actors/store/o_store.h"
#include "art/art.h"
#include "core/camera/o_cam.h"
#include "core/ease/ease.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "platform/collide/collide.h"
#include "platform/log/log.h"
#include "platform/math/angle.h"
#include "platform/particles/particles.h"
#include "platform/random/random.h"
#include "platform/render/render.h"
#include "starsystems/o_starS.h"

namespace starsystems {
namespace {

using core::gameState;

// The character must be this high, and this far ahead of the star, before the star jumps.
constexpr double kCatchUpPlayerY = -1500;
constexpr double kCatchUpGap = 4000;
constexpr double kCatchUpJump = 1000;
constexpr double kAmbRegionHalf = 25;

const StarSystem* current_system(const char* routine) {
    const o_starS* ss = plat::inst<o_starS>();
    if (!ss) {
        plat::log_line(std::string(routine) + ": the star-system controller is missing");
        return nullptr;
    }
    // Points into the controller's own table, so the result is for use at once, not for keeping.
    // It is null only when the controller is missing.
    return &ss->starS[size_t(starS_id_clamp(ss->starS_crnt))];
}

// Spots around the rim, none straight up: 93.6 degrees turning all the way round to 86.4.
void amb_regions_build(o_star& s) {
    for (int i = 1; i < kStarAmbRegionRows; ++i) {
        // Dividing by 100.0 keeps the fraction. Row 25 gives -180, the left side, and row 75 gives
        // 0, the right. Row 0 would give -270, which is straight up, so the loop starts at 1.
        double dir = 90 + (i / 100.0 - 1) * 360;
        double cx = plat::len_x(0.8 * s.rad, dir), cy = plat::len_y(0.8 * s.rad, dir);
        s.fx_part_star_amb_emtr_reg[size_t(i)] = {cx - kAmbRegionHalf, cx + kAmbRegionHalf,
                                                  cy - kAmbRegionHalf, cy + kAmbRegionHalf, dir};
    }
}

void amb_effect_create(o_star& s) {
    core::o_vis* vis = plat::inst<core::o_vis>();
    if (!vis) {
        plat::log_line("o_star: no effects controller; the rim makes no particles");
        return;
    }
    // The row places its own particles; the emitter value 0 is only carried along.
    core::fx_part_create(s.fx_part, 0, vis->part_system_mg, vis->partT_star_amb, 0, 0, 0,
                         kAmbRegionHalf, kAmbRegionHalf, core::emtrShape_ellipse,
                         core::emtrDistr_linear, nullptr, 1,
                         core::fx_part_routine_for<o_star>(
                             [](o_star& star, core::FxPart& fx, int row, plat::PartSystem ps,
                                plat::PartEmitter) { scr_star_part_amb_brst(star, fx, row, ps); }));
    amb_regions_build(s);
}

// A whole number drawn from the span; a span narrower than one gives its nearest.
double whole_within(double lo, double hi) {
    // A span of 3.2 to 7.9 draws from 4 to 7. A span of 3.2 to 3.8 holds no whole number (a = 4, b
    // = 3), and round(3.5) gives 4.
    double a = std::ceil(lo), b = std::floor(hi);
    if (a > b) return std::round((lo + hi) / 2);
    return double(plat::cosmetic_random().irandom_range((long long)a, (long long)b));
}

// Percent tests draw 0 to 100, so "above 75" passes 25 times in 101.
bool chance_above(int v) {
    return plat::cosmetic_random().irandom(100) > v;
}

int passive_equipped() {
    const actors::o_store* store = plat::inst<actors::o_store>();
    if (!store) {
        plat::log_line("o_star: no store; no passive item");
        return core::kNone;
    }
    return store->item_equip[actors::storefront_psv][0];
}

// A collected orb pays on its next step and dies the collected way; the star takes nothing
// from it.
bool star_spares(const actors::o_starS_obj_par& o) {
    return o.localState == actors::lS_active &&
           plat::kind_is(o.kind(), actors::o_orb_par::kind_id());
}

}  // namespace

void o_star::ev_create() {
    // Starting at 1 means a star in view from the outset does not count as coming into view in
    // ev_begin_step.
    oncam = 1;
    starS = 0;
    const o_starS* ss = plat::inst<o_starS>();
    star_col = ss ? ss->starS[0].starS_col : kStarSystemDefs[0].col;
    sprt_idle = plat::sprite_get("spr_star");
    sprite_index = sprt_idle;
    plat::BBox b = plat::sprite_get_bbox(sprt_idle);
    w = (b.right - b.left) * image_xscale;
    h = (b.bottom - b.top) * image_yscale;
    oncam_buf_w = 1.2 * w;
    oncam_buf_h = 1.2 * h;
    // Has to be set before amb_effect_create, which puts the rim spots at 0.8 of it.
    rad = w / 2;
    spd_crnt = 0;
    if (const StarSystem* sys = current_system("o_star")) {
        spd_max = spd_max_no_decr = sys->starS_spd;
        catchUp_enable = sys->starS_catchUp;
    }
    spd_decr = 0;
    amb_effect_create(*this);
    // Follows amb_effect_create because the colour also goes to the particle type held in effect
    // row 0.
    scr_star_colour_set(*this, star_col);
    grav_player = ss ? ss->starS[0].starS_grav_player : 0.2;
    sprt_back = plat::layer_sprite_create(plat::layer_get_id("lyr_bg_star_back"), x, y,
                                          plat::sprite_get("spr_star_glow"));
    plat::layer_sprite_xscale(sprt_back, image_xscale * art::kStarGlowDrawScale);
    plat::layer_sprite_yscale(sprt_back, image_yscale * art::kStarGlowDrawScale);
}

void o_star::ev_begin_step() {
    const int was = oncam;
    oncam = core::on_cam(*this, oncam_buf_w, oncam_buf_h);
    // Fires on the change from 0 to 1, so once for each time the star comes into view.
    if (was == 0 && oncam == 1) actors::scr_bot_vox_reaction_trigger(actors::voxTrg_star_onCam);
}

void o_star::ev_step() {
    switch (gameState) {
        case core::gS_play:
            scr_star_gS_play(*this);
            break;
        case core::gS_playStart:
            scr_star_gS_DEFAULT(*this);
            scr_star_spd_playStart(*this);
            break;
        case core::gS_menu:
            scr_star_gS_menu(*this);
            break;
        case core::gS_pause:
        case core::gS_pauseOs:
            break;
        default:
            scr_star_gS_DEFAULT(*this);
            break;
    }
    scr_star_hue_update(*this);
}

void o_star::ev_draw() {
    if (!oncam) return;
    // The flag is cleared only past the oncam check, so a hue change made off camera waits for the
    // next visible draw. A position of 0.3333 gives 119.988, rounded to 120.
    if (sh_hue_pos_new) {
        // Whole degrees: the renderer keeps one texture per hue it is asked for.
        sh_hue_deg = std::round(sh_hue_pos_crnt * 360);
        sh_hue_pos_new = 0;
    }
    plat::draw_sprite_hue(sprite_index, 0, x, y, image_xscale, image_xscale, 0, plat::c_white, 1,
                          sh_hue_deg);
}

void o_star::ev_clean_up() {
    core::fx_part_cleanUp(fx_part);
    // The glow is a layer element that ev_create made for this star, so it has to be removed along
    // with it.
    if (plat::layer_sprite_exists(sprt_back)) plat::layer_sprite_destroy(sprt_back);
    sprt_back = plat::kNoElement;
}

void scr_star_gS_DEFAULT(o_star& s) {
    // Passing false takes every overlapping object, marked or not, except collected orbs.
    if (core::tick_now == 0) scr_star_kill_overlap(s, false);
    scr_star_part_amb(s);
}

void scr_star_gS_menu(o_star& s) {
    scr_star_part_amb(s);
}

void scr_star_gS_play(o_star& s) {
    // The tutorial's lessons run in the first two systems with the star standing still.
    if (!(core::tutorial_active && s.starS < 2)) scr_star_mv_def(s);
    // Tested after the move, so it uses the star's new position.
    if (s.oncam && core::tick_now == 0) scr_star_kill_overlap(s, true);
}

void scr_star_spd_playStart(o_star& s) {
    // The share is stored as well as used, because star_take_system applies it again at each
    // change of system. A speed of 20 becomes 20 * 0.9 = 18.
    s.spd_decr = passive_equipped() == actors::psv_star_spd_decr ? 0.1 : 0;
    if (const StarSystem* sys = current_system("scr_star_spd_playStart"))
        s.spd_max_no_decr = sys->starS_spd;
    s.spd_max = s.spd_max_no_decr * (1 - s.spd_decr);
}

void scr_star_mv_def(o_star& s) {
    bool jumped = scr_star_catchUp(s);
    if (s.spd_crnt != s.spd_max) s.spd_crnt = core::lerp_to(s.spd_crnt, s.spd_max, 0.2, 0.1);
    // Up is negative y. The glow is a separate element and does not follow the star unless its y
    // is set here.
    s.y -= s.spd_crnt * core::dt_f;
    plat::layer_sprite_y(s.sprt_back, s.y);
    // Runs after the move so that it compares objects with the star's final y for this frame.
    if (jumped) scr_star_kill_below(s);
}

bool scr_star_catchUp(o_star& s) {
    // The star has to be off camera, so the jump itself is not seen.
    if (s.oncam || core::tick_now != 0 || !s.catchUp_enable) return false;
    plat::Instance* p = starS_player();
    if (!p || p->y >= kCatchUpPlayerY || s.y - p->y <= kCatchUpGap) return false;
    // With the character at -6000 and the star at -1500 the gap is 4500. The star goes to -2500,
    // the gap shrinks to 3500, and no further jump comes until it exceeds 4000 again.
    s.y -= kCatchUpJump;
    actors::score_stat_add(actors::starCatchups);
    return true;
}

void scr_star_kill_overlap(o_star& s, bool marked_only) {
    s.starS_obj_col_list =
        plat::instance_place_list(s.x, s.y, actors::o_starS_obj_par::kind_id(), s.id);
    for (plat::InstId id : s.starS_obj_col_list) {
        auto* o = plat::inst_get<actors::o_starS_obj_par>(id);
        // An id that no longer resolves to an object is skipped.
        if (!o || (marked_only && o->star_col_kill != 1) || star_spares(*o)) continue;
        if (o->localState != actors::lS_death) o->localState = actors::lS_death;
    }
    s.starS_obj_col_list.clear();
}

void scr_star_kill_below(o_star& s) {
    plat::each<actors::o_starS_obj_par>([&](actors::o_starS_obj_par& o) {
        // A jump skips 1000 units that the overlap test never covers, so objects left behind there
        // are caught by their y alone.
        if (o.y > s.y && o.localState != actors::lS_death && !star_spares(o))
            o.localState = actors::lS_death;
    });
}

void scr_star_hue_update(o_star& s) {
    if (s.sh_hue_pos_crnt == s.sh_hue_pos_trg) return;
    s.sh_hue_pos_crnt = core::lerp_to(s.sh_hue_pos_crnt, s.sh_hue_pos_trg, 0.1, 0.0001);
    s.sh_hue_pos_new = 1;
}

void scr_star_part_amb(o_star& s) {
    // Row 0 is absent when no effects controller was found at creation; the star then requests no
    // burst.
    if (chance_above(75) && s.fx_part.row(0)) s.fx_part.request(0);
    core::fx_part_execute(s, s.fx_part);
}

void scr_star_part_amb_brst(o_star& s, core::FxPart& fx, int row, plat::PartSystem system) {
    const core::FxPartRow* r = fx.row(row);
    if (!r) return;
    for (int i = 1; i < kStarAmbRegionRows; ++i) {
        // Each spot passes 10 times in 101, so a burst leaves from about 10 of the 99 spots.
        if (!chance_above(90)) continue;
        const StarAmbRegion& g = s.fx_part_star_amb_emtr_reg[size_t(i)];
        // One particle type serves every spot, so its direction has to be set before that spot's
        // particles are created.
        plat::part_type_direction(r->fxp_type, g.dir, g.dir, 0, 0);
        // Around the star where it is now, so the stream follows it after a run.
        for (int n = 0; n < r->fxp_brst_num; ++n)
            plat::part_particles_create(system, whole_within(s.x + g.x_min, s.x + g.x_max),
                                        whole_within(s.y + g.y_min, s.y + g.y_max), r->fxp_type, 1);
    }
}

void scr_star_colour_set(o_star& s, uint32_t col) {
    s.star_col = col;
    // Without the effect row the colour is still stored in star_col and only the particles go
    // without it.
    if (const core::FxPartRow* r = s.fx_part.row(0))
        plat::part_type_colour2(r->fxp_type, plat::c_white, col);
}

}  // namespace starsystems
