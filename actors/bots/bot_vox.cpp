// Vox: game events offer it a reaction; one that passes its chance shows a face for 120
// frames, then the idle face grows back and Vox listens again. Offers that come meanwhile are
// let go.
#include <array>
#include <string>
#include <utility>

#include "actors/bots/o_bot_par.h"
#include "actors/score/o_score.h"
#include "core/audio/o_audio.h"
#include "core/ease/ease.h"
#include "core/globals.h"
#include "platform/assets/sprite.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/random/random.h"

namespace actors {
namespace {

constexpr double kFaceFrames = 120;
constexpr double kFaceGrowShare = 0.2, kFaceGrowGap = 0.01;
constexpr double kChanceAlways = 100;

// One row per VoxReactionTrigger: the chance in percent and the face's sprite.
struct VoxReactionRow {
    double chance;
    const char* face;
};
constexpr std::array<VoxReactionRow, kVoxReactionTriggerCount> kVoxReactions{{
    {10, "spr_bot_vox_face_land"},        // voxTrg_land
    {10, "spr_bot_vox_face_land"},        // voxTrg_land_orbit
    {50, "spr_bot_vox_face_bump"},        // voxTrg_col_asteroid
    {100, "spr_bot_vox_face_cheer"},      // voxTrg_astronaut_save
    {40, "spr_bot_vox_face_bump"},        // voxTrg_col_wall
    {100, "spr_bot_vox_face_pickup"},     // voxTrg_powerup
    {100, "spr_bot_vox_face_pickup"},     // voxTrg_ability
    {10, "spr_bot_vox_face_pickup"},      // voxTrg_drkMtr
    {100, "spr_bot_vox_face_cheer"},      // voxTrg_drkMtr_double
    {100, "spr_bot_vox_face_cheer"},      // voxTrg_drkMtr_super
    {100, "spr_bot_vox_face_cheer"},      // voxTrg_star_orbit
    {80, "spr_bot_vox_face_alienKill"},   // voxTrg_alien_still_kill
    {80, "spr_bot_vox_face_alienKill"},   // voxTrg_alien_move_kill
    {100, "spr_bot_vox_face_star"},       // voxTrg_star_onCam
    {100, "spr_bot_vox_face_cheer"},      // voxTrg_starS_new
}};

VoxReactionHook& vox_hook() {
    static VoxReactionHook hook;
    return hook;
}

// A chance of 100 draws nothing; below it passes with (c + 1) / 101.
bool chance_passes(double c) {
    return c >= kChanceAlways || double(plat::irandom(100)) <= c;
}

void reaction_trigger(o_bot_vox& v, VoxReactionTrigger trigger) {
    if (v.localState != botLS_follow) return;
    const VoxReaction& r = v.reaction_triggered[size_t(trigger)];
    if (!chance_passes(r.chance)) return;
    scr_bot_vox_set_reaction(v, r.face);
}

}  // namespace

void scr_bot_vox_reaction_table_create(o_bot_vox& v) {
    for (size_t i = 0; i < kVoxReactions.size(); ++i)
        v.reaction_triggered[i] = {kVoxReactions[i].chance,
                                   plat::sprite_get(kVoxReactions[i].face)};
}

void scr_bot_vox_reaction_trigger(VoxReactionTrigger trigger) {
    if (vox_hook()) vox_hook()(trigger);
    if (trigger < 0 || trigger >= kVoxReactionTriggerCount) {
        plat::log_line("scr_bot_vox_reaction_trigger: no trigger " + std::to_string(int(trigger)));
        return;
    }
    plat::each<o_bot_vox>([&](o_bot_vox& v) { reaction_trigger(v, trigger); });
}

void vox_reaction_hook_set(VoxReactionHook hook) {
    vox_hook() = std::move(hook);
}

void scr_bot_vox_set_reaction(o_bot_vox& v, plat::SpriteId face) {
    v.reaction_sprt_crnt = face;
    v.reaction_scl = 0;
    v.active_show_cD_crnt = kFaceFrames;
    v.localState = botLS_active;
    score_stat_add(botActivations);
    core::audio_sound_play(
        plat::choose({core::snd_bot_vox_reaction_a, core::snd_bot_vox_reaction_b}),
        core::chnl_sfx, false, 0);
}

// The face grows in and shows; at the end of its time the idle face takes its place at size 0
// and grows back, and only once it is whole does Vox listen again.
void scr_bot_vox_active(o_bot_vox& v) {
    using core::lerp_to;
    scr_bot_follow(v);
    if (v.active_show_cD_crnt > 0) {
        v.reaction_scl = lerp_to(v.reaction_scl, 1, kFaceGrowShare, kFaceGrowGap);
        v.active_show_cD_crnt -= core::dt_f;
        if (v.active_show_cD_crnt <= 0) {
            v.reaction_sprt_crnt = v.reaction_sprt_idle;
            v.reaction_scl = 0;
        }
        return;
    }
    v.reaction_scl = lerp_to(v.reaction_scl, 1, kFaceGrowShare, kFaceGrowGap);
    if (v.reaction_scl == 1) v.localState = botLS_follow;
}

}  // namespace actors
