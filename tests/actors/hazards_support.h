// What the hazard tests share: a game in empty space, a character standing still where a test
// wants it, and readers for the newest sound and the foreground particles.
#pragma once

#include "actors/hazards/turrets.h"
#include "actors/player/o_player.h"
#include "actors/score/o_score.h"
#include "core/audio/o_audio.h"
#include "core/fx/o_vis.h"
#include "core/master/o_master.h"
#include "platform/audio/audio.h"
#include "platform/particles/particles.h"
#include "starsystems/o_starS.h"
#include "tests/support/world.h"

namespace hazards_test {

class HazardGame : public test_support::EmptySpaceGame {
  protected:
    // The pop-in of objects placed on camera takes 30 frames.
    void settle() { h->step(32); }

    // At full size and holding still: frozen for good (no thaw), it neither moves nor meets
    // anything by itself.
    static actors::o_player* still_player(double x, double y) {
        auto* p = plat::create<actors::o_player>(x, y, "lyr_player");
        p->grnd_planet = plat::noone;
        p->localState = actors::playerLS_frozen;
        p->frozen_cD_crnt = 1e9;
        for (core::PosChannel ch : {core::pos_sclX, core::pos_sclY, core::pos_a})
            p->rel_write(ch, 1);
        p->position_newAnchRel(true);
        return p;
    }
    static void graphics(bool high) {
        plat::inst<core::o_vis>()->stng_graphics = high ? core::graphics_high : core::graphics_low;
    }
    static int fg_particles() {
        return plat::part_particles_count(plat::inst<core::o_vis>()->part_system_fg);
    }
    // The sound started last on the effects channel is `id`: stopping every `id` silences it.
    static bool last_sfx_is(core::SoundId id) {
        const auto* a = plat::inst<core::o_audio>();
        if (!a || a->chnl[core::chnl_sfx].chnl_snd_lst.empty()) return false;
        const plat::SoundInst last = a->chnl[core::chnl_sfx].chnl_snd_lst.back();
        if (!plat::audio_is_playing(last)) return false;
        plat::audio_stop_sound_id(core::sound_asset(id));
        return !plat::audio_is_playing(last);
    }
    // A statistic of the current star system's row in the run score.
    static double stat(actors::StarSystemStat s) {
        const auto* sc = plat::inst<actors::o_score>();
        const auto* st = plat::inst<starsystems::o_starS>();
        return sc && st ? sc->score_starS_crnt[size_t(st->starS_crnt)][s] : 0;
    }
    // Out at the swap partner at (300, -1650): steps until the swap ends (counting `frames`, up to
    // 500), stops the character there and lets the laser below aim at it for 30 steps with its
    // shot held back, then readies the shot for the next step.
    void hold_at_partner_under_laser(actors::o_player& p, actors::o_turret_laser_par& laser,
                                     int& frames) {
        while (p.localState == actors::playerLS_swap && frames < 500) {
            h->step();
            ++frames;
        }
        ASSERT_EQ(p.localState, actors::playerLS_fly);
        EXPECT_NEAR(p.x, 300, 1e-9);
        EXPECT_NEAR(p.y, -1650, 1e-9);
        p.fly_vel_h = p.fly_vel_v = 0;
        // The head turns a tenth of the way a step until it fires, then only a hundredth.
        for (int n = 0; n < 30; ++n) {
            laser.shoot_cD_crnt = laser.shoot_cD_max;
            h->step();
        }
        laser.shoot_cD_crnt = 1;
    }
    // The game state, or the one a running freeze returns to.
    static int game_state() {
        const auto* m = plat::inst<core::o_master>();
        return core::gameState == core::gS_freeze && m ? m->frz_gS_prev : core::gameState;
    }
};

}  // namespace hazards_test
