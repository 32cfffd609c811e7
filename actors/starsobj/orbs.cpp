/*
 * Runs the collectable orbs, from creation through reward to a fading death. Creation measures the
 * sprite, stores the kind's reward in scrpt_active and builds the effect rows that later steps
 * request. An orb put in lS_active runs that reward once and moves to lS_death, where it swells if
 * collected or shrinks if not, then to lS_destroy. The rewards reach out to the score, the pickups
 * controller, the character, the camera and the star system, and test for the instances they look
 * up. Base creation clears scrpt_active, so a kind has to set it afterwards, before its orb can
 * become active.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "actors/pickups/o_pickups.h"
#include "actors/player/bot_reactions.h"
#include "actors/player/o_player.h"
#include "actors/score/o_score.h"
#include "actors/starsobj/o_orb_par.h"
#include "core/audio/o_audio.h"
#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/pending_kinds.h"
#include "platform/log/log.h"
#include "screens/pause.h"
#include "platform/loop/engine.h"
#include "platform/random/random.h"
#include "starsystems/o_starS.h"

namespace actors {
namespace {

using core::EaseId;
using core::PosChannel;

constexpr double kBuffFactor = 1.5;
constexpr double kCollectedLen = 12;
constexpr double kCollectedSclX = 20;
constexpr double kUncollectedLen = 30;
constexpr double kAbilityMagMax = 1;

// The dark-matter poster's pop: (25, 181, 254), red in the low byte.
constexpr double kPosterPopColour = 25 + 181 * 256 + 254 * 65536;

// In any other game state an orb still gets the family's on-camera test, but its localState,
// motion and eases stand still.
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

// A 1 in the new row marks a relative channel whose ease is under way.
bool rel_easing(const o_orb_par& o, PosChannel ch) {
    return o.posRel.at(core::row_new, ch) == 1;
}

// Runs after the base creation, which clears sprt_idle. The measuring comes before the buffers
// because they derive from w and h: an orb 100 wide gets a buffer of 150.
void kind_measure(o_orb_par& o, const char* sprite) {
    o.sprt_idle = plat::sprite_get(sprite);
    o.sprite_index = o.sprt_idle;
    o.position_dimensions_bbox(o.sprt_idle);
    o.on_cam_buff_w = o.w * kBuffFactor;
    o.on_cam_buff_h = o.h * kBuffFactor;
}

// ---- effect rows

struct BurstRows {
    plat::PartType cloud, exp;
    int cloud_num, exp_num;
    core::EmtrShape shape;
    core::EmtrDistr distr;
    double half;
};

// Rows 2 and 3 on the family's emitter, after the family's own rows.
void burst_rows_create(o_orb_par& o, const BurstRows& r) {
    scr_starS_oPar_pfx_create(o);
    const core::o_vis* vis = plat::inst<core::o_vis>();
    // Without the visuals object or an emitter the orb keeps just the family's rows; the orb
    // itself works on without its burst.
    if (!vis || o.pfx_emtr_psFg == plat::kNoPart) return;
    const plat::PartSystem ps = vis->part_system_fg;
    core::fx_part_create(o.fx_part, core::pfx_kind_cloud, ps, r.cloud, o.pfx_emtr_psFg, 0, 0,
                         r.half, r.half, r.shape, r.distr, core::scr_part_def_emtr_reg, r.cloud_num,
                         core::scr_part_def_brst);
    core::fx_part_create(o.fx_part, core::pfx_kind_exp, ps, r.exp, o.pfx_emtr_psFg, 0, 0, r.half,
                         r.half, r.shape, r.distr, core::scr_part_def_emtr_reg, r.exp_num,
                         core::scr_part_def_brst);
}

// Row 4: the counter particles float up on their own, one per unit of one or two, a super orb
// five of two.
void counter_row_create(o_orb_drkMtr_par& o, double half) {
    const core::o_vis* vis = plat::inst<core::o_vis>();
    if (!vis) return;
    const bool one = o.reward_drkMtr == 1;
    const int num = o.reward_drkMtr >= 10 ? 5 : 1;
    // This row takes no emitter, so it is created even when burst_rows_create stopped for lack of
    // one. A reward of 10 gives five particles of the second type, 5 x 2 = 10.
    core::fx_part_create(o.fx_part, core::pfx_kind_extra, vis->part_system_fg,
                         one ? vis->partT_drkMtr_counter_1 : vis->partT_drkMtr_counter_2,
                         plat::kNoPart, 0, 0, half, half, core::emtrShape_rectangle,
                         core::emtrDistr_linear, nullptr, num, core::fx_part_noEmtr_burst_def);
}

void drkMtr_rows(o_orb_drkMtr_par& o, plat::PartType cloud, plat::PartType exp, double half) {
    burst_rows_create(o,
                      {cloud, exp, 15, 25, core::emtrShape_ellipse, core::emtrDistr_linear, half});
    counter_row_create(o, half);
}

// ---- rewards

// The punch of a collection by the character: shake, freeze and a zoom pulse that springs back.
struct Punch {
    double shk_s, shk_mag;
    int frz;
    double zoom, zoom_len;
};

void punch(const Punch& k) {
    core::camShk(k.shk_s, k.shk_mag);
    core::frzFrm(k.frz);
    if (const core::o_cam* c = plat::inst<core::o_cam>()) {
        // The pulse starts from the current zoom, not from a fixed one, so a collection during
        // another pulse does not jump. At zoom 1 a super orb's 0.04 aims for 1.04.
        const double z = c->zoom[core::row_crnt];
        core::camZoom(z, z + k.zoom, 0, k.zoom_len, EaseId::outCirc, 1);
    }
}

// The in-run dark-matter display pops; its idle step springs it back.
void poster_pop() {
    plat::each<screens::o_hud_txtPstr_point>([](screens::o_hud_txtPstr_point& p) {
        core::PosRecord& r = p.posRel;
        // Each ease starts at the channel's present value, so quick collections in a row continue
        // the pop instead of snapping back first. Position arrives after 2.25, scale and colour
        // after 9.
        auto ease = [&r](PosChannel ch, double target, double len, EaseId e) {
            core::position_set(r, ch, r.crnt(ch), target, 0, len, e);
        };
        ease(core::pos_x, 75, 9.0 / 4, EaseId::inOutExpo);
        ease(core::pos_y, 30, 9.0 / 4, EaseId::inOutExpo);
        ease(core::pos_sclX, 2, 9, EaseId::outElastic);
        ease(core::pos_sclY, 2, 9, EaseId::outElastic);
        ease(core::pos_c, kPosterPopColour, 9, EaseId::linear);
    });
}

// What each dark-matter kind counts beside its reward (always, and when a bot took it), its
// sound, the punch of a collection by the character and the Vox reaction.
struct DrkMtrReward {
    std::optional<StarSystemStat> stat;
    std::optional<StarSystemStat> bot_stat;
    bool super = false;
    Punch punch;
    VoxReactionTrigger vox;
};
const DrkMtrReward kRewardSingle{
    std::nullopt, std::nullopt, false, {0.3, 2, 1, 0.02, 6}, voxTrg_drkMtr};
const DrkMtrReward kRewardDouble{doubleDarkMatterCollected,
                                 doubleDarkMatterCollectedByBot,
                                 false,
                                 {0.35, 2.5, 1, 0.03, 7.2},
                                 voxTrg_drkMtr_double};
const DrkMtrReward kRewardSuper{superDarkMatterCollected,
                                superDarkMatterCollectedByBot,
                                true,
                                {0.4, 4, 2, 0.04, 9},
                                voxTrg_drkMtr_super};

// Pays out one dark-matter orb. The score gets the full reward whoever took it; a bot's share is
// also counted by amount, so a double adds 2 to darkMatterCollectedByBot but makes a single call
// for its own bot statistic. Camera punch and freeze are kept for the character's own collections.
void drkMtr_reward(o_orb_drkMtr_par& o, const DrkMtrReward& k) {
    const bool by_bot = o.activated_by_bot == 1;
    score_crnt_drkMtr_add(o.reward_drkMtr);
    if (k.stat) score_stat_add(*k.stat);
    if (by_bot) {
        score_stat_add(darkMatterCollectedByBot, o.reward_drkMtr);
        if (k.bot_stat) score_stat_add(*k.bot_stat);
    }
    if (core::vis_graphics_high()) poster_pop();
    const core::SoundId snd =
        k.super ? core::snd_drkMtr_super_collect
                : plat::choose({core::snd_drkMtr_collect_a, core::snd_drkMtr_collect_b});
    core::audio_sound_play(snd, core::chnl_sfx, false, 0);
    if (!by_bot) punch(k.punch);
    // Only requested here: scr_orb_par_lS_active executes the rows after this reward returns,
    // together with the cloud and the explosion.
    o.fx_part.request(core::pfx_kind_extra);
    scr_bot_vox_reaction_trigger(k.vox);
}

// Singles out of view become doubles that stand where they were; one collected or dying keeps
// its course.
void singles_off_camera_to_doubles() {
    // The ids are gathered first, so that no orb is created or destroyed while the instances are
    // being walked.
    std::vector<plat::InstId> gone;
    plat::each<o_orb_drkMtr>([&](o_orb_drkMtr& o) {
        if (!o.oncam && orb_swappable(o)) gone.push_back(o.id);
    });
    for (plat::InstId id : gone) {
        const plat::Instance* o = plat::instance_get(id);
        // The position is read before the single is destroyed. Only x and y pass over; the double
        // starts in lS_create with its own creation values, and no orbit or velocity is copied.
        plat::instance_create_layer(o->x, o->y, "lyr_drkMtr", o_orb_drkMtr_double::kind_id());
        plat::instance_destroy(id);
    }
}

void ability_player_take(o_player& p, int a) {
    // The same ability again tops up the charge by a quarter, 0.5 to 0.75 to 1, and stays at 1
    // from then on. A different one replaces it and starts at 0.5, however much was left of the
    // old.
    if (p.ability_crnt == a) {
        p.ability_mag_crnt = std::min(kAbilityMagMax, p.ability_mag_crnt + 0.25);
    } else {
        p.ability_crnt = a;
        p.ability_mag_crnt = 0.5;
        p.ability_draw_scl = 0;
        p.jetpack_flame_pos_offset_len = 35;
    }
    p.ability_mag_prcnt = p.ability_mag_crnt / kAbilityMagMax;
    // Reset for a repeated and a new ability alike. The orb's ability_script runs after this
    // function, so whatever it sets for these values stands.
    p.fly_drag = 1;
    p.in_thmbStk_rad = 250;
    plat::audio_stop_sound_id(core::sound_asset(core::snd_gravBoost_active));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
void o_orb_par::ev_create() {
    o_starS_obj_par::ev_create();
    sprt_idle = plat::kNoSprite;
    drag = 0.9;
    // The idle pulse is decided once, at creation; a later change of the graphics setting does not
    // reach orbs that already exist.
    pulse = core::vis_graphics_high() ? 1 : 0;
    scrpt_active = nullptr;
    activated = 0;
    activated_by_bot = 0;
}

void o_orb_par::ev_step() {
    // The family step comes first because the idle and death steps below act on oncam.
    o_starS_obj_par::ev_step();
    if (steps_in(core::gameState)) scr_orb_par_gS_DEFAULT(*this);
}

void o_orb_par::ev_draw() {
    if (!oncam) return;
    // The x-scale serves both axes. The pulse and the death ease write only pos_sclX and rely on
    // this to keep the orb round.
    core::draw_sprite_ext_vyk(sprt_idle, image_index, x, y, image_xscale, image_xscale, 0, 0xFFFFFF,
                              image_alpha);
}

void o_orb_drkMtr::ev_create() {
    o_orb_drkMtr_par::ev_create();
    kind_measure(*this, "spr_orb_drkMtr");
    scrpt_active =
        core::script_for<o_orb_drkMtr>([](o_orb_drkMtr& o) { scr_orb_drkMtr_active(o); });
    // Has to be set before the effect rows are created: counter_row_create reads it to choose the
    // particle type and number. Here 1 selects the single counter.
    reward_drkMtr = 1;
    scr_orb_drkMtr_pfx_create(*this);
}

void o_orb_drkMtr_double::ev_create() {
    o_orb_drkMtr_par::ev_create();
    kind_measure(*this, "spr_orb_drkMtr_double");
    scrpt_active = core::script_for<o_orb_drkMtr_double>(
        [](o_orb_drkMtr_double& o) { scr_orb_drkMtr_double_active(o); });
    reward_drkMtr = 2;
    scr_orb_drkMtr_double_pfx_create(*this);
}

void o_orb_drkMtr_super::ev_create() {
    o_orb_drkMtr_par::ev_create();
    kind_measure(*this, "spr_orb_drkMtr_super");
    scrpt_active = core::script_for<o_orb_drkMtr_super>(
        [](o_orb_drkMtr_super& o) { scr_orb_drkMtr_super_active(o); });
    // At 10 or more the counter row releases five particles instead of one.
    reward_drkMtr = 10;
    scr_orb_drkMtr_super_pfx_create(*this);
}

void o_orb_powerup::ev_create() {
    o_orb_par::ev_create();
    kind_measure(*this, "spr_orb_powerup");
    scrpt_active = core::script_for<o_orb_powerup>(scr_orb_powerup_active);
    // Nothing is chosen yet at creation; the spawner fills in power-up, script and icon
    // afterwards. Until then kNone stands, which the reward's range test has to catch.
    powerup = core::kNone;
    powerup_script = nullptr;
    sprt_icon = plat::kNoSprite;
    scr_orb_powerup_pfx_create(*this);
}

// The icon shows through the glass: beneath the bubble, at half its scale.
void o_orb_powerup::ev_draw() {
    if (!oncam) return;
    const double s = image_xscale;
    core::draw_sprite_ext_vyk(sprt_icon, 0, x, y, s / 2, s / 2, 0, 0xFFFFFF, image_alpha);
    core::draw_sprite_ext_vyk(sprt_idle, image_index, x, y, s, s, 0, 0xFFFFFF, image_alpha);
}

void o_orb_ability::ev_create() {
    o_orb_par::ev_create();
    kind_measure(*this, "spr_orb_ability");
    scrpt_active = core::script_for<o_orb_ability>(scr_orb_ability_active);
    ability = core::kNone;
    ability_script = nullptr;
    sprt_icon = plat::kNoSprite;
    scr_orb_ability_pfx_create(*this);
}

// The icon sits on the sphere, at its scale.
void o_orb_ability::ev_draw() {
    if (!oncam) return;
    const double s = image_xscale;
    core::draw_sprite_ext_vyk(sprt_idle, image_index, x, y, s, s, 0, 0xFFFFFF, image_alpha);
    core::draw_sprite_ext_vyk(sprt_icon, 0, x, y, s, s, 0, 0xFFFFFF, image_alpha);
}

// ---------------------------------------------------------------------------------------------
void scr_orb_par_gS_DEFAULT(o_orb_par& o) {
    // One state runs per step, and a change of localState takes effect on the next one. The
    // position update follows whichever state ran, so the anchor and relative writes made here
    // show in the same step.
    switch (o.localState) {
        case lS_create:
            scr_starS_obj_lS_create(o);
            break;
        case lS_idle:
            scr_orb_par_lS_idle(o);
            break;
        case lS_active:
            scr_orb_par_lS_active(o);
            break;
        case lS_death:
            scr_orb_par_lS_death(o);
            break;
        case lS_destroy:
            plat::instance_destroy(o.id);
            break;
        default:
            break;
    }
    o.position_update_system();
}

// No spring-back: an orb flung off its orbit stays where the fling leaves it.
void scr_orb_par_lS_idle(o_orb_par& o) {
    // An orbiting orb is carried by its planet; once orbit is no longer 1 it falls back to the
    // ordinary drift.
    if (o.orbit == 1) {
        scr_starS_obj_mv_orbit(o);
    } else {
        scr_starS_obj_mv_def(o);
    }
    // While the x-scale is easing, as in a pop-in, the pulse keeps off the channel; writing to it
    // would cut across the ease.
    if (!o.oncam || o.pulse != 1 || rel_easing(o, core::pos_sclX)) return;
    const core::o_vis* vis = plat::inst<core::o_vis>();
    // The scale comes from one shared value, so the orbs on camera pulse in step with each other.
    if (vis) o.rel_write(core::pos_sclX, vis->posfx_orb_pulse_scale_crnt);
}

void scr_orb_par_lS_active(o_orb_par& o) {
    // The reward goes first because it may request a row of its own, which the single execute
    // below then releases with the other two. Moving to lS_death in the same call is what keeps
    // the reward from being paid twice.
    o.scrpt_active(o);
    o.fx_part.request(core::pfx_kind_cloud);
    o.fx_part.request(core::pfx_kind_exp);
    o.localState = lS_death;
    core::fx_part_execute(o, o.fx_part);
}

void scr_orb_par_lS_death(o_orb_par& o) {
    using namespace core;
    // Out of view there is nothing to show, so the fade is skipped and the orb is removed on its
    // next step.
    if (!o.oncam) {
        o.localState = lS_destroy;
        return;
    }
    // A target alpha other than 0 means the death has not been set up yet. Both branches set the
    // target to 0, so the eases start once and the star-death rows are requested once, on the
    // first death step.
    if (o.posRel.at(row_trg, pos_a) != 0) {
        if (o.activated == 1) {
            // A collected orb bursts outward, from scale 1 to 20 within 12, while it fades. One
            // that was not collected shrinks to nothing over 30.
            position_set(o.posRel, pos_sclX, 1, kCollectedSclX, 0, kCollectedLen, EaseId::inCirc);
            position_set(o.posRel, pos_a, 1, 0, 0, kCollectedLen, EaseId::outCubic);
        } else {
            position_set(o.posRel, pos_sclX, 1, 0, 0, kUncollectedLen, EaseId::outQuint);
            position_set(o.posRel, pos_a, 1, 0, 0, kUncollectedLen, EaseId::outQuint);
            if (vis_graphics_high()) {
                o.fx_part.request(pfx_star_death_cloud);
                o.fx_part.request(pfx_star_death_exp);
            }
        }
    }
    // The current alpha is the result of the previous step's position update. The orb therefore
    // passes one more step at alpha 0 in lS_destroy before it is removed.
    if (o.posRel.crnt(pos_a) == 0) o.localState = lS_destroy;
    // A dying orb drifts freely, even one that was circling a planet until now.
    scr_starS_obj_mv_def(o);
    fx_part_execute(o, o.fx_part);
}

// ---------------------------------------------------------------------------------------------
void scr_orb_drkMtr_active(o_orb_drkMtr_par& o) {
    drkMtr_reward(o, kRewardSingle);
}

void scr_orb_drkMtr_double_active(o_orb_drkMtr_par& o) {
    drkMtr_reward(o, kRewardDouble);
}

void scr_orb_drkMtr_super_active(o_orb_drkMtr_par& o) {
    drkMtr_reward(o, kRewardSuper);
}

// A power-up the spawner never set is a wasted pickup, like one that finds no room.
void scr_orb_powerup_active(o_orb_powerup& o) {
    bool accepted = false;
    o_pickups* pk = plat::inst<o_pickups>();
    // The range is tested before the controller is looked up, so scr_powerup_take only ever
    // receives an index from 0 to kPowerupCount - 1.
    if (o.powerup < 0 || o.powerup >= kPowerupCount) {
        plat::log_line("scr_orb_powerup_active: no power-up " + std::to_string(o.powerup) +
                       "; the pickup is wasted");
    } else if (!pk) {
        plat::log_line("scr_orb_powerup_active: no pickups controller; the pickup is wasted");
    } else {
        accepted = scr_powerup_take(*pk, o.powerup);
    }
    // The orb's own script depends on the controller having taken the power-up. What follows does
    // not: a wasted pickup still sounds, counts as collected and draws a reaction.
    if (accepted && o.powerup_script) o.powerup_script();
    core::audio_sound_play(core::snd_powerup_collect, core::chnl_sfx, false, 0);
    if (o.activated_by_bot == 0) punch({0.4, 3, 2, 0.05, 9});
    score_stat_add(powerupsCollected);
    scr_bot_vox_reaction_trigger(voxTrg_powerup);
}

// An ability the spawner never set is wasted: it would read as "no ability" and still widen the
// stick for the rest of the run.
void scr_orb_ability_active(o_orb_ability& o) {
    const int a = o.ability;
    if (a < 0 || a >= kAbilityCount) {
        plat::log_line("scr_orb_ability_active: no ability " + std::to_string(a) +
                       "; the pickup is wasted");
    } else {
        // Character and star system are tested separately: without a character the double flag is
        // still raised and the singles are still swapped. Singles on camera stay as they are, so
        // no orb changes in sight.
        if (o_player* p = plat::inst<o_player>()) ability_player_take(*p, a);
        if (auto* s = plat::inst<starsystems::o_starS>()) s->drkMtr_double_enable = 1;
        singles_off_camera_to_doubles();
        if (o.ability_script) o.ability_script();
    }
    core::audio_sound_play(core::snd_ability_collect, core::chnl_sfx, false, 0);
    if (o.activated_by_bot == 0) punch({0.4, 3, 2, 0.1, 12});
    score_stat_add(abilitiesCollected);
    scr_bot_vox_reaction_trigger(voxTrg_ability);
}

// ---------------------------------------------------------------------------------------------
void scr_orb_drkMtr_pfx_create(o_orb_drkMtr_par& o) {
    const core::o_vis* vis = plat::inst<core::o_vis>();
    // Without the visuals object there are no particle types to read, so the orb gets the family's
    // rows alone. The other kinds below do the same.
    if (!vis) return scr_starS_oPar_pfx_create(o);
    drkMtr_rows(o, vis->partT_drkMtr_active_cloud, vis->partT_drkMtr_active_exp,
                vis->pfx_orb_drkMtr_emtr_h_half);
}

void scr_orb_drkMtr_double_pfx_create(o_orb_drkMtr_par& o) {
    const core::o_vis* vis = plat::inst<core::o_vis>();
    if (!vis) return scr_starS_oPar_pfx_create(o);
    drkMtr_rows(o, vis->partT_drkMtr_double_active_cloud, vis->partT_drkMtr_double_active_exp,
                vis->pfx_orb_drkMtr_double_emtr_h_half);
}

void scr_orb_drkMtr_super_pfx_create(o_orb_drkMtr_par& o) {
    const core::o_vis* vis = plat::inst<core::o_vis>();
    if (!vis) return scr_starS_oPar_pfx_create(o);
    drkMtr_rows(o, vis->partT_drkMtr_super_active_cloud, vis->partT_drkMtr_super_active_exp,
                vis->pfx_orb_drkMtr_super_emtr_h_half);
}

void scr_orb_powerup_pfx_create(o_orb_powerup& o) {
    const core::o_vis* vis = plat::inst<core::o_vis>();
    if (!vis) return scr_starS_oPar_pfx_create(o);
    burst_rows_create(o, {vis->partT_powerup_active_cloud, vis->partT_powerup_active_exp, 15, 25,
                          core::emtrShape_rectangle, core::emtrDistr_invGaussian,
                          vis->pfx_orb_powerup_emtr_h_half});
}

void scr_orb_ability_pfx_create(o_orb_ability& o) {
    const core::o_vis* vis = plat::inst<core::o_vis>();
    if (!vis) return scr_starS_oPar_pfx_create(o);
    // The largest burst of the orb kinds: 20 and 40, against 15 and 25 for the others.
    burst_rows_create(o, {vis->partT_ability_active_cloud, vis->partT_ability_active_exp, 20, 40,
                          core::emtrShape_diamond, core::emtrDistr_invGaussian,
                          vis->pfx_orb_ability_emtr_h_half});
}

// ---------------------------------------------------------------------------------------------
void scr_orb_par_active_all() {
    // Pays out orbs already marked active without waiting for their own step. Ids are collected
    // first and looked up again one by one, because a reward can create and destroy orbs: an
    // ability turns singles into doubles. Each orb leaves in lS_death, so its own step does not
    // pay it again.
    std::vector<plat::InstId> due;
    plat::each<o_orb_par>([&](o_orb_par& o) {
        if (o.localState == lS_active) due.push_back(o.id);
    });
    for (plat::InstId id : due)
        if (auto* o = plat::inst_get<o_orb_par>(id)) scr_orb_par_lS_active(*o);
}

bool orb_swappable(const o_orb_par& o) {
    // Both tests count: an orb may be marked activated while its state is still create or idle,
    // and it must then keep its identity until its reward has run.
    return (o.localState == lS_create || o.localState == lS_idle) && o.activated == 0;
}

}  // namespace actors
