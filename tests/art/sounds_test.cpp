/*
 * Registers the game's sounds afresh for each test and measures their samples. Effects must be
 * present, loud enough, of a sensible length and close to silence at both ends. The music has to
 * be stereo and run on through its loop point, which is judged by comparing the loudness near its
 * ends with that of the whole. The last test registers a second time and expects the same ids and
 * samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/sounds.h"
#include "platform/assets/sound.h"

namespace {

// Every sound the game plays, by the name its callers use.
const char* const kEffects[] = {
    "snd_menu_swish_a", "snd_menu_swish_b", "snd_toggle_on", "snd_toggle_off",
    "snd_agreement_continue", "snd_resume", "snd_pause", "snd_menu_return", "snd_run_start",
    "snd_store_equip", "snd_store_purchase", "snd_store_purchase_fail", "snd_store_price",
    "snd_player_land", "snd_gravBoost_active", "snd_player_jump_a", "snd_player_jump_b",
    "snd_player_death", "snd_player_col_wall", "snd_player_col_asteroid",
    "snd_player_col_wormhole", "snd_player_shield_lose_a", "snd_player_shield_lose_b",
    "snd_player_shield_lose_c", "snd_jetpack_active", "snd_jetpack_stop",
    "snd_player_ability_lose", "snd_player_frozen", "snd_starS_obj_vanish",
    "snd_turret_bullet_charged", "snd_turret_bullet_shoot", "snd_turret_bullet_shoot_last",
    "snd_turret_missile_shoot", "snd_turret_missile_shoot_last", "snd_turret_missile_charged",
    "snd_turret_laser_charged", "snd_drkMtr_collect_a", "snd_drkMtr_collect_b",
    "snd_drkMtr_super_collect", "snd_bullet_hit_a", "snd_bullet_hit_b", "snd_bullet_hit_c",
    "snd_alien_kill_a", "snd_alien_kill_b", "snd_astronaut_save", "snd_powerup_collect",
    "snd_ability_collect", "snd_missile_hit_a", "snd_missile_hit_b", "snd_comet_spawn",
    "snd_bumper_break", "snd_bomb_repulse_detonate", "snd_bomb_blackhole_detonate",
    "snd_bot_ilo_active_a", "snd_bot_ilo_active_b", "snd_bot_kay_active",
    "snd_bot_vox_reaction_a", "snd_bot_vox_reaction_b",
};

// Root mean square loudness of one channel over the frames from `from` up to but not including
// `to`. The stride is the number of channels and the offset picks one: frames 0 to 4 with stride 2
// and offset 1 read samples 1, 3, 5 and 7.
double rms(const std::vector<float>& s, size_t from, size_t to, size_t stride, size_t offset) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = from * stride + offset; i < to * stride; i += stride, ++n)
        sum += double(s[i]) * s[i];
    // An empty range counts as silence instead of dividing by zero.
    return n ? std::sqrt(sum / double(n)) : 0;
}

class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        // Leftovers from another test would upset the exact count of sounds checked below.
        plat::sound_registry_clear();
        art::register_sounds();
    }
    void TearDown() override { plat::sound_registry_clear(); }
};

TEST_F(Sounds, EveryEffectIsRegisteredAudibleAndStartsAndEndsWithoutAClick) {
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        const plat::Sound* s = plat::sound_data(plat::sound_find(name));
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->placeholder);
        ASSERT_FALSE(s->samples.empty());
        double length = plat::sound_length_ms(plat::sound_find(name));
        EXPECT_GT(length, 30);
        EXPECT_LT(length, 2000);
        float peak = 0;
        for (float v : s->samples) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f);
        // A single spike would pass the check on the peak, so the average loudness has to hold up
        // as well.
        EXPECT_GT(rms(s->samples, 0, s->samples.size(), 1, 0), 0.03);
        // A jump from silence straight to a loud sample, or back, is heard as a click.
        EXPECT_LT(std::fabs(s->samples.front()), 0.01f);
        EXPECT_LT(std::fabs(s->samples.back()), 0.01f);
    }
    // Nothing registered that the game does not name, apart from the music.
    EXPECT_EQ(plat::sound_count(), int(std::size(kEffects)) + 1);
}

TEST_F(Sounds, MusicIsAStereoLoopWhoseEndsMeet) {
    const plat::Sound* m = plat::sound_data(plat::sound_find("snd_music_game"));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->channels, 2);
    double length = plat::sound_length_ms(plat::sound_find("snd_music_game"));
    EXPECT_GT(length, 3000);
    EXPECT_LT(length, 15000);
    // Samples alternate left and right, so a frame is a pair of them.
    size_t frames = m->samples.size() / 2;
    // A tenth of a second, counted in frames.
    size_t edge = plat::kSoundRate / 10;
    for (size_t ch = 0; ch < 2; ++ch) {
        SCOPED_TRACE(ch);
        float first = m->samples[ch], last = m->samples[(frames - 1) * 2 + ch];
        // On looping, the last frame is followed by the first, so a gap between them would click
        // each time round.
        EXPECT_NEAR(first, last, 0.02f);
        // It plays on through the loop point, not by fading out and in around it.
        double whole = rms(m->samples, 0, frames, 2, ch);
        EXPECT_GT(rms(m->samples, 0, edge, 2, ch), 0.15 * whole);
        EXPECT_GT(rms(m->samples, frames - edge, frames, 2, ch), 0.15 * whole);
    }
}

TEST_F(Sounds, RegisteringAgainReplacesWithTheSameSamples) {
    plat::SoundId id = plat::sound_find("snd_bumper_break");  // noise: seeded, not random
    // A copy, because registering again replaces the sound this would otherwise refer to.
    std::vector<float> before = plat::sound_data(id)->samples;
    int count = plat::sound_count();
    art::register_sounds();
    EXPECT_EQ(plat::sound_count(), count);
    EXPECT_EQ(plat::sound_find("snd_bumper_break"), id);
    EXPECT_EQ(plat::sound_data(id)->samples, before);
}

}  // namespace
