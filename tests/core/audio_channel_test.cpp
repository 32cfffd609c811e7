/*
 * Runs the sound controller o_audio and the free functions that reach it on the null backend, and
 * judges them by sound handles, list contents and heard gain. The fixture gives each of its tests
 * a new engine state, one room and one controller. A test then sets levels or a game state, lets
 * frames or milliseconds pass, and reads back the channels, the music handle and the gains. The
 * controller acts on a new game state in its own step, so a frame has to run between gS_set and
 * the checks. The last test needs no controller: it holds the sound ids against the registered art
 * sounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "art/sounds.h"
#include "core/audio/o_audio.h"
#include "core/audio/sound_id.h"
#include "core/globals.h"
#include "platform/assets/sound.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

namespace {

using core::chnl_music;
using core::chnl_sfx;

// A square wave of 50 samples low and 50 high, at a tenth of full level. The length in samples is
// cut down to a whole number by the cast.
std::vector<float> tone(double ms) {
    std::vector<float> s(size_t(ms * plat::kSoundRate / 1000.0));
    for (size_t i = 0; i < s.size(); ++i) s[i] = (i / 50) % 2 ? 0.1f : -0.1f;
    return s;
}

// The null backend with every game sound as a short tone, except the ones the tests play, which
// last far longer than any test so that only a stop ends them; a room holding the controller.
class AudioChannelFixture : public ::testing::Test {
  protected:
    // The order counts: registries are emptied before anything is added, and the sounds are there
    // before the backend starts. The second loop adds its three names again with 10 s tones, so
    // the fixture relies on a later add taking the place of the 50 ms one.
    void SetUp() override {
        plat::engine_reset();
        plat::room_registry_clear();
        plat::sound_registry_clear();
        plat::log_clear();
        core::globals_reset();
        for (std::string_view name : core::kSoundNames)
            plat::sound_add(std::string(name), tone(50));
        for (core::SoundId id :
             {core::snd_comet_spawn, core::snd_player_land, core::snd_music_game})
            plat::sound_add(std::string(core::sound_name(id)), tone(10000));
        plat::audio_init(plat::AudioBackend::null);
        plat::RoomDef r;
        r.name = "r_audio_test";
        r.layers = {{"lyr_ctrl", 0, true}};
        plat::room_enter_now(plat::room_add(r));
        audio = plat::create<core::o_audio>(0, 0);
    }
    void TearDown() override {
        plat::engine_reset();
        plat::audio_shutdown();
        plat::sound_registry_clear();
        core::globals_reset();
    }

    // Runs whole engine frames, so the controller's step, its pruning countdown and the audio
    // clock move together. Tests that need a part of a millisecond call plat::audio_update
    // instead.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) plat::engine_run_frame();
    }
    // One step in the state, then one more so that fades of 1 ms set in it have arrived.
    void enter(core::GameState s) {
        core::gS_set(s);
        step(2);
    }
    // Starts with the mute check on, so it gives kNone while the sfx level or the master is 0.
    // Tests that need a live handle keep both above 0.
    plat::SoundInst effect() {
        return core::audio_sound_play(core::snd_comet_spawn, chnl_sfx, false, 0);
    }
    // Effects that have ended but are still listed.
    void add_finished(int n) {
        // The stop goes to the platform and not through the controller, so the channel's list
        // still holds the handle until a pruning pass or a clear.
        for (int i = 0; i < n; ++i) plat::audio_stop_sound(effect());
    }
    // The count is kept beside the list chnl_snd_lst, which is why several tests check both: a
    // change to one without the other shows up there.
    int sfx_listed() const { return audio->chnl[chnl_sfx].chnl_snd_num; }
    // The gain after level, master, pause scaling and fades. It can differ from chnl_vol, which
    // holds the chosen level only.
    double music_heard() const { return plat::audio_heard_gain(audio->music_snd_id_game); }

    core::o_audio* audio = nullptr;
};

// ---- starting sounds

class AudioChannelPlay : public AudioChannelFixture {};

// The starting gain is channel level times master, as in 0.5 x 0.8 = 0.4. With the check on, a
// product of 0 or less starts nothing, so -0.5 counts as muted. With the check off the sound
// starts all the same and runs at gain 0, which lets a later volume change bring it in.
TEST_F(AudioChannelPlay, GainIsChannelTimesMasterAndAMutedChannelStartsNothing) {
    struct Case {
        double chnl_vol, vol_master;
        bool mute_check;
        bool starts;
        double gain;
    };
    const Case cases[] = {
        {1, 1, true, true, 1},  {0.5, 0.8, true, true, 0.4}, {0, 1, true, false, 0},
        {1, 0, true, false, 0}, {-0.5, 1, true, false, 0},   {0, 1, false, true, 0},
        {1, 0, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.chnl_vol << " x " << c.vol_master << " check " << c.mute_check);
        audio->vol_master = c.vol_master;
        audio->chnl[chnl_sfx].chnl_vol = c.chnl_vol;
        // Sounds started by earlier cases are not stopped and stay listed, so each case compares
        // with the count just before its own call.
        int before = sfx_listed();
        // The 1 before mute_check is the fade-in time. It has to be given to reach the last
        // argument, and it is the reason why 1 ms is let pass below before the gain is read.
        plat::SoundInst s =
            core::audio_sound_play(core::snd_player_land, chnl_sfx, false, 0, 1, c.mute_check);
        if (!c.starts) {
            EXPECT_EQ(s, core::kNone);
            // A refused sound must not leave an entry behind, or kNone would sit in the list as if
            // it were a handle.
            EXPECT_EQ(sfx_listed(), before);
            continue;
        }
        ASSERT_TRUE(plat::audio_is_playing(s));
        ASSERT_EQ(sfx_listed(), before + 1);
        EXPECT_EQ(audio->chnl[chnl_sfx].chnl_snd_lst.back(), s);
        plat::audio_update(1);
        EXPECT_NEAR(plat::audio_heard_gain(s), c.gain, 1e-9);
    }
}

// The fade is linear over the time given. With a level of 0.5 and 1 ms, half a millisecond gives
// 0.25 and the full one 0.5. Without a fade time the sound is at 0.5 before any time has passed.
TEST_F(AudioChannelPlay, FadeInStartsSilentAndReachesTheGainOverItsTime) {
    audio->chnl[chnl_sfx].chnl_vol = 0.5;
    plat::SoundInst faded = core::audio_sound_play(core::snd_player_land, chnl_sfx, false, 0, 1);
    plat::SoundInst direct = core::audio_sound_play(core::snd_player_land, chnl_sfx, false, 0);
    EXPECT_DOUBLE_EQ(plat::audio_heard_gain(faded), 0);
    EXPECT_DOUBLE_EQ(plat::audio_heard_gain(direct), 0.5);
    plat::audio_update(0.5);
    EXPECT_NEAR(plat::audio_heard_gain(faded), 0.25, 1e-9);
    plat::audio_update(0.5);
    EXPECT_NEAR(plat::audio_heard_gain(faded), 0.5, 1e-9);
}

TEST_F(AudioChannelPlay, WhatCannotBePlayedGivesNoneAndOneLogLine) {
    struct Case {
        const char* what;
        core::SoundId sound;
        core::AudioChannel channel;
        bool destroy_controller;
    };
    // The first two cases step outside the tables: kSoundIdCount is one past the last id, and 2 is
    // no channel.
    const Case cases[] = {
        {"unknown sound", core::SoundId(core::kSoundIdCount), chnl_sfx, false},
        {"unknown channel", core::snd_player_land, core::AudioChannel(2), false},
        {"no controller", core::snd_player_land, chnl_sfx, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This case has to stay last. Nothing makes a new controller afterwards, audio points at
        // the destroyed one from here on, and the volume call after the loop needs the controller
        // gone.
        if (c.destroy_controller) plat::instance_destroy(audio->id);
        // Emptied before each call, so the size of 1 counts only the line of the call under test.
        plat::log_clear();
        EXPECT_EQ(core::audio_sound_play(c.sound, c.channel, false, 0), core::kNone);
        EXPECT_EQ(plat::log_lines().size(), 1u);
        EXPECT_EQ(plat::audio_playing_count(), 0);
    }
    plat::log_clear();
    core::audio_channel_set_vol(chnl_sfx, 0.5, 0);
    EXPECT_EQ(plat::log_lines().size(), 1u);
}

// ---- volume changes

class AudioChannelVolume : public AudioChannelFixture {};

// Heard gain follows level times master: 0.4 x 0.5 = 0.2, then 0.8 x 0.5 = 0.4. The ended sound in
// the middle must not stop the walk before it reaches the third.
TEST_F(AudioChannelVolume, SetVolReachesEveryListedSoundAtOnceOrOverItsTime) {
    audio->vol_master = 0.5;
    std::vector<plat::SoundInst> fx = {effect(), effect(), effect()};
    plat::audio_stop_sound(fx[1]);  // an ended one in the list is passed over

    core::audio_channel_set_vol(chnl_sfx, 0.4, 0);
    EXPECT_DOUBLE_EQ(audio->chnl[chnl_sfx].chnl_vol, 0.4);
    for (plat::SoundInst s : {fx[0], fx[2]}) EXPECT_NEAR(plat::audio_heard_gain(s), 0.2, 1e-9);

    core::audio_channel_set_vol(chnl_sfx, 0.8, 1);
    // A change over time moves nothing until the clock does, so the old 0.2 is still heard right
    // after the call.
    EXPECT_NEAR(plat::audio_heard_gain(fx[0]), 0.2, 1e-9);
    plat::audio_update(1);
    for (plat::SoundInst s : {fx[0], fx[2]}) EXPECT_NEAR(plat::audio_heard_gain(s), 0.4, 1e-9);
    EXPECT_NEAR(plat::audio_heard_gain(effect()), 0.4, 1e-9);

    // The master mute: the master to 0, then each channel applied again.
    audio->vol_master = 0;
    // Writing vol_master alone changes no playing sound. Setting the channel to the level it
    // already has works the new master into the listed ones.
    core::audio_channel_set_vol(chnl_sfx, audio->chnl[chnl_sfx].chnl_vol, 0);
    EXPECT_DOUBLE_EQ(plat::audio_heard_gain(fx[2]), 0);
    EXPECT_EQ(effect(), core::kNone);
}

// The run start empties the effects list but stops nothing. The menu sound therefore plays on at
// gain 1, and the later 0.3 cannot reach it, since volume changes go through the list.
TEST_F(AudioChannelVolume, ARunStartLetsMenuEffectsPlayOnOutOfReach) {
    core::gS_set(core::gS_menu);
    plat::SoundInst menu_fx = effect();
    enter(core::gS_playStart);
    EXPECT_EQ(sfx_listed(), 0);
    EXPECT_TRUE(audio->chnl[chnl_sfx].chnl_snd_lst.empty());
    core::audio_channel_set_vol(chnl_sfx, 0.3, 0);
    EXPECT_TRUE(plat::audio_is_playing(menu_fx));
    EXPECT_DOUBLE_EQ(plat::audio_heard_gain(menu_fx), 1);
}

// The level is stored in the channel, not only applied to the running music. A sound started later
// on that channel takes it too: 0.2 x 0.5 = 0.1.
TEST_F(AudioChannelVolume, MusicSetTo02DuringARunAlsoStartsLaterMusicSoundsThere) {
    audio->vol_master = 0.5;
    enter(core::gS_playStart);
    enter(core::gS_play);
    core::audio_channel_set_vol(chnl_music, 0.2, 1);
    step();
    EXPECT_NEAR(music_heard(), 0.1, 1e-9);
    plat::SoundInst later = core::audio_sound_play(core::snd_player_land, chnl_music, false, 0);
    EXPECT_NEAR(plat::audio_heard_gain(later), 0.1, 1e-9);
}

// ---- pruning the effects list

class AudioChannelPrune : public AudioChannelFixture {};

// One pass looks at no more than ten entries from the head, removes the ended ones and keeps the
// order of the rest. In "pffpffpffpff" the first ten letters hold four p and six f; the six go,
// and the last two f are not reached, which leaves "ppppff".
TEST_F(AudioChannelPrune, APassLooksAtTenEntriesAndDropsOnlyEndedOnes) {
    struct Case {
        const char* what;
        std::string pattern;  // from the head: p still playing, f ended, z paused
        std::string after;
    };
    const Case cases[] = {
        {"25 ended lose 10", std::string(25, 'f'), std::string(15, 'f')},
        {"ten playing first", "ppppppppppff", "ppppppppppff"},
        {"mixed: ten looked at", "pffpffpffpff", "ppppff"},
        {"paused stays", "zfz", "zz"},
        {"shorter than ten", "fff", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both calls are needed: stopping leaves the entries listed, and clearing the list leaves
        // the sounds playing.
        plat::audio_stop_all();
        audio->channel_lst_clear(chnl_sfx);
        std::vector<plat::SoundInst> made;
        for (char k : c.pattern) {
            plat::SoundInst s = effect();
            ASSERT_NE(s, core::kNone);
            if (k == 'f') plat::audio_stop_sound(s);
            made.push_back(s);
        }
        // A pause takes hold of all live sounds at once, so a pattern can use p or z but not both.
        // The pass runs while they are paused, to show that a paused sound is not taken for an
        // ended one.
        if (c.pattern.find('z') != std::string::npos) plat::audio_pause_all();
        audio->snd_lst_prune();
        plat::audio_resume_all();

        std::string after;
        for (plat::SoundInst s : audio->chnl[chnl_sfx].chnl_snd_lst) {
            // Turns a handle back into its place in the pattern. A handle that is not among those
            // made gives made.size(), and the assertion stops the test before the pattern is read
            // out of range.
            size_t i = size_t(std::find(made.begin(), made.end(), s) - made.begin());
            ASSERT_LT(i, made.size());
            after += c.pattern[i];
        }
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(sfx_listed(), int(c.after.size()));
    }
}

// A state change alters only the length used for the next countdown; the one already running goes
// to its end. With passes at 600 and 1200, a run that starts at 601 has its first short gap from
// 1200 to 1320.
TEST_F(AudioChannelPrune, PassesCome600FramesApartOutsideRunsAnd120During) {
    core::gS_set(core::gS_menu);
    add_finished(3);
    step(599);
    EXPECT_EQ(sfx_listed(), 3);
    step();  // frame 600
    EXPECT_EQ(sfx_listed(), 0);

    // The run's length applies once the countdown running at the run start has ended.
    core::gS_set(core::gS_playStart);
    step();  // 601
    core::gS_set(core::gS_play);
    // Added after the run start's step, since that step empties the effects list and would take
    // these entries with it.
    add_finished(3);
    // 601 + 598 = 1199, the last frame before the pass. Each pair of checks brackets a pass in
    // this way, one frame before and on it.
    step(598);
    EXPECT_EQ(sfx_listed(), 3);
    step();  // 1200
    EXPECT_EQ(sfx_listed(), 0);
    add_finished(3);
    step(119);
    EXPECT_EQ(sfx_listed(), 3);
    step();  // 1320
    EXPECT_EQ(sfx_listed(), 0);

    // And the menu's once the run's has ended.
    core::gS_set(core::gS_playDeath);
    step();  // 1321
    add_finished(3);
    step(118);
    EXPECT_EQ(sfx_listed(), 3);
    step();  // 1440
    EXPECT_EQ(sfx_listed(), 0);
    add_finished(3);
    step(599);
    EXPECT_EQ(sfx_listed(), 3);
    step();  // 2040
    EXPECT_EQ(sfx_listed(), 0);
}

// ---- the game music through a run

class AudioChannelMusic : public AudioChannelFixture {};

// The run start makes one music sound, and its handle is kept until death. Coming back to
// gS_playStart from a freeze or a pause must find that handle and start nothing.
TEST_F(AudioChannelMusic, PlaysFromRunStartToDeathOnceAndAgainNextRun) {
    enter(core::gS_menu);
    EXPECT_EQ(audio->music_snd_id_game, core::kNone);

    enter(core::gS_playStart);
    plat::SoundInst first = audio->music_snd_id_game;
    ASSERT_TRUE(plat::audio_is_playing(first));
    EXPECT_DOUBLE_EQ(music_heard(), 1);
    EXPECT_EQ(audio->chnl[chnl_music].chnl_snd_lst, std::vector<plat::SoundInst>{first});
    EXPECT_EQ(audio->snd_lst_clear_alarm_len, 120);

    // A freeze or the operating system's pause within the run start starts no second music.
    for (core::GameState s :
         {core::gS_freeze, core::gS_playStart, core::gS_pauseOs, core::gS_playStart, core::gS_play,
          core::gS_pause, core::gS_freeze, core::gS_play}) {
        SCOPED_TRACE(int(s));
        enter(s);
        EXPECT_EQ(audio->music_snd_id_game, first);
        EXPECT_TRUE(plat::audio_is_playing(first));
        EXPECT_EQ(audio->chnl[chnl_music].chnl_snd_num, 1);
    }

    // The music ends at gS_playDeath already. The two states after it check that nothing starts it
    // again and that the longer pruning length stays.
    for (core::GameState s : {core::gS_playDeath, core::gS_playScores, core::gS_playEnd}) {
        SCOPED_TRACE(int(s));
        enter(s);
        EXPECT_FALSE(plat::audio_is_playing(first));
        EXPECT_EQ(audio->music_snd_id_game, core::kNone);
        EXPECT_EQ(audio->chnl[chnl_music].chnl_snd_num, 0);
        EXPECT_TRUE(audio->chnl[chnl_music].chnl_snd_lst.empty());
        EXPECT_EQ(audio->snd_lst_clear_alarm_len, 600);
    }

    enter(core::gS_menu);
    enter(core::gS_playStart);
    EXPECT_NE(audio->music_snd_id_game, first);
    EXPECT_TRUE(plat::audio_is_playing(audio->music_snd_id_game));
    EXPECT_EQ(audio->chnl[chnl_music].chnl_snd_num, 1);
    EXPECT_EQ(plat::audio_playing_count(), 1);
}

// Music starts even at level 0, where an effect would be refused. Without a running silent sound,
// an unmute in the middle of a run would have nothing to raise.
TEST_F(AudioChannelMusic, MutedRunHoldsSilentMusicThatAnUnmuteInThePauseBringsInAt02) {
    audio->music_muted = 1;
    core::audio_channel_set_vol(chnl_music, 0, 0);
    enter(core::gS_playStart);
    ASSERT_TRUE(plat::audio_is_playing(audio->music_snd_id_game));
    EXPECT_DOUBLE_EQ(music_heard(), 0);
    enter(core::gS_play);
    enter(core::gS_pause);
    EXPECT_DOUBLE_EQ(music_heard(), 0);

    audio->music_muted = 0;
    // chnl_vol_full still holds 1 after the level was set to 0. During the pause this comes out as
    // 1 x 0.2, and as 1 once play goes on.
    core::audio_channel_set_vol(chnl_music, audio->chnl[chnl_music].chnl_vol_full, 0);
    EXPECT_NEAR(music_heard(), 0.2, 1e-9);
    enter(core::gS_play);
    EXPECT_NEAR(music_heard(), 1, 1e-9);
}

// The pause scales the music without touching the level the player chose.
TEST_F(AudioChannelMusic, PauseIsAFifthOfLevelTimesMasterAndLeavesTheLevelAlone) {
    const double master = 0.8;
    audio->vol_master = master;
    // With the master at 0.8, a level of 0.5 gives 0.4 in play and 0.08 in the pause. Level 0
    // checks that neither the pause nor its end makes muted music heard.
    for (double level : {1.0, 0.5, 0.0}) {
        SCOPED_TRACE(level);
        core::audio_channel_set_vol(chnl_music, level, 0);
        enter(core::gS_playStart);
        enter(core::gS_play);
        EXPECT_NEAR(music_heard(), level * master, 1e-9);

        enter(core::gS_pause);
        EXPECT_NEAR(music_heard(), 0.2 * level * master, 1e-9);
        enter(core::gS_pauseOs);  // the device's pause holds the paused level
        EXPECT_NEAR(music_heard(), 0.2 * level * master, 1e-9);
        enter(core::gS_pause);
        EXPECT_DOUBLE_EQ(audio->chnl[chnl_music].chnl_vol, level);

        enter(core::gS_play);
        EXPECT_NEAR(music_heard(), level * master, 1e-9);

        // Quit from the pause, then the next run: the level is still the chosen one.
        enter(core::gS_pause);
        enter(core::gS_playDeath);
        EXPECT_DOUBLE_EQ(audio->chnl[chnl_music].chnl_vol, level);
        enter(core::gS_playScores);
        enter(core::gS_playEnd);
        enter(core::gS_menu);
        enter(core::gS_playStart);
        EXPECT_NEAR(music_heard(), level * master, 1e-9);
        EXPECT_DOUBLE_EQ(audio->chnl[chnl_music].chnl_vol, level);
        // Ends the run so that the music stops. The next round's gS_playStart then starts a new
        // sound at the new level.
        enter(core::gS_playDeath);
    }
}

// ---- the sound table

TEST(AudioChannelSoundIds, EveryIdNamesARegisteredSoundAndEverySoundHasAnId) {
    plat::sound_registry_clear();
    art::register_sounds();
    std::set<std::string_view> names;
    for (int i = 0; i < core::kSoundIdCount; ++i) {
        std::string_view name = core::sound_name(core::SoundId(i));
        SCOPED_TRACE(std::string(name));
        // insert reports false for a name already in the set. Unique names, each found in the
        // registry, together with equal counts below, make the ids and the registered sounds match
        // one to one.
        EXPECT_TRUE(names.insert(name).second);
        const plat::Sound* s = plat::sound_data(plat::sound_find(name));
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->placeholder);
    }
    EXPECT_EQ(plat::sound_count(), core::kSoundIdCount);
    // Ids on either side of the table give an empty name instead of reading beyond it.
    EXPECT_EQ(core::sound_name(core::SoundId(-1)), "");
    EXPECT_EQ(core::sound_name(core::kSoundIdCount), "");
    plat::sound_registry_clear();
}

}  // namespace
