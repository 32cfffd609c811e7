/*
 * Checks the sound registry and the playback built on it. The registry tests add sounds by name
 * and read back their samples, lengths, ids and versions. The playback tests register a fixed set
 * of sounds, open a backend and follow instances by handle; the rules for handles, stopping,
 * pausing and giving way run on both the null and the mixer backend. Fades and endings run on the
 * null backend, where audio_update() or a manual frame clock moves time by exact amounts.
 * Registry, log and audio are shared by the whole process, so tests clear what they rely on first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/sound.h"
#include "platform/audio/audio.h"
#include "platform/clock/clock.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

namespace {

// Builds a quiet square wave that flips between -0.1 and 0.1 every 50 samples. The length is
// counted in frames and cut to a whole number, then multiplied by the channels, so stereo needs
// twice the samples for the same time.
std::vector<float> tone_samples(double ms, int channels = 1) {
    size_t frames = size_t(ms * plat::kSoundRate / 1000.0);
    std::vector<float> s(frames * size_t(channels));
    for (size_t i = 0; i < s.size(); ++i) s[i] = (i / 50) % 2 ? 0.1f : -0.1f;
    return s;
}

// Counts the log lines that contain the text, not its occurrences: a line holding it twice adds
// one.
int log_count(const std::string& needle) {
    int n = 0;
    for (const auto& l : plat::log_lines()) n += l.find(needle) != std::string::npos;
    return n;
}

// ---- the registry

TEST(SoundRegistry, LengthFollowsFramesWhateverTheFormat) {
    plat::sound_registry_clear();
    struct Case {
        const char* name;
        int channels;
        bool int16;
        size_t samples;
        double ms;
    };
    // Length is samples / channels / rate. 4410 mono samples last 100 ms, but in stereo they are
    // 2205 frames and last 50 ms; 88200 stereo samples are 44100 frames, one second. The sample
    // type must not change the result.
    const Case cases[] = {
        {"mono_float", 1, false, 4410, 100},
        {"stereo_float", 2, false, 4410, 50},
        {"mono_int16", 1, true, 22050, 500},
        {"stereo_int16", 2, true, 88200, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::SoundId id = c.int16
                               ? plat::sound_add(c.name, std::vector<int16_t>(c.samples, 100),
                                                 c.channels)
                               : plat::sound_add(c.name, std::vector<float>(c.samples, 0.1f),
                                                 c.channels);
        EXPECT_EQ(plat::sound_find(c.name), id);
        EXPECT_EQ(plat::sound_data(id)->channels, c.channels);
        EXPECT_NEAR(plat::sound_length_ms(id), c.ms, 1e-9);
    }
}

TEST(SoundRegistry, Int16IsScaledToFloatAndReplacingKeepsTheIdButNotTheVersion) {
    plat::sound_registry_clear();
    plat::SoundId a = plat::sound_add("snd_x", std::vector<int16_t>{32767, -32768, 0, 16384});
    const plat::Sound* s = plat::sound_data(a);
    ASSERT_EQ(s->samples.size(), 4u);
    // The scale is 1/32768: -32768 becomes exactly -1 and 16384 exactly 0.5, while 32767 lands
    // just under 1, hence the tolerance here.
    EXPECT_NEAR(s->samples[0], 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(s->samples[1], -1.0f);
    EXPECT_FLOAT_EQ(s->samples[3], 0.5f);
    // Copied out before the name is registered again, so the later comparison does not depend on
    // what the pointer refers to by then.
    uint64_t v = s->version;

    plat::SoundId b = plat::sound_add("snd_x", tone_samples(200));
    EXPECT_EQ(a, b);
    EXPECT_EQ(plat::sound_count(), 1);
    EXPECT_NE(plat::sound_data(a)->version, v);
    EXPECT_NEAR(plat::sound_length_ms(a), 200, 0.1);
    uint64_t vb = plat::sound_data(b)->version;

    // A cache keyed by version must not mistake a sound registered after a clear for an old one.
    plat::sound_registry_clear();
    plat::SoundId c = plat::sound_add("snd_x", tone_samples(200));
    // The id comes back the same after a clear, so an id alone cannot tell the two sounds apart.
    // The version has to differ from both earlier ones, which rules out a counter that restarts
    // with the registry.
    EXPECT_EQ(c, a);
    EXPECT_NE(plat::sound_data(c)->version, v);
    EXPECT_NE(plat::sound_data(c)->version, vb);
}

TEST(SoundRegistry, UnknownNameGetsOneSilentPlaceholderAndOneLogLine) {
    plat::sound_registry_clear();
    plat::log_clear();
    // Looking a name up with sound_find() must not register it. The first sound_get() does, with
    // the silent placeholder, and the second finds that one, which is why the log holds a single
    // line.
    EXPECT_EQ(plat::sound_find("snd_missing"), plat::kNoSound);
    plat::SoundId a = plat::sound_get("snd_missing");
    plat::SoundId b = plat::sound_get("snd_missing");
    EXPECT_EQ(a, b);
    const plat::Sound* s = plat::sound_data(a);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->placeholder);
    EXPECT_GT(plat::sound_length_ms(a), 0);
    for (float v : s->samples) ASSERT_EQ(v, 0.0f);
    EXPECT_EQ(log_count("snd_missing"), 1);

    EXPECT_EQ(plat::sound_data(plat::kNoSound), nullptr);
    // One past the last id given out, as the placeholder is the registry's sole entry.
    EXPECT_EQ(plat::sound_data(a + 1), nullptr);
    EXPECT_EQ(plat::sound_length_ms(plat::kNoSound), 0);
}

TEST(SoundRegistry, BadSamplesAreMadeSafe) {
    plat::sound_registry_clear();
    plat::log_clear();
    // A channel count other than the mono and stereo used elsewhere is logged, and the sound
    // becomes mono silence instead of being refused, so its id still works.
    plat::SoundId three = plat::sound_add("snd_three", std::vector<float>(300, 0.5f), 3);
    EXPECT_EQ(log_count("snd_three"), 1);
    EXPECT_EQ(plat::sound_data(three)->channels, 1);
    for (float v : plat::sound_data(three)->samples) ASSERT_EQ(v, 0.0f);

    // Three samples make one and a half stereo frames; the half frame is dropped, leaving two.
    plat::SoundId odd = plat::sound_add("snd_odd", std::vector<float>{0.1f, 0.2f, 0.3f}, 2);
    EXPECT_EQ(plat::sound_data(odd)->samples.size(), 2u);

    // Finite values are clamped, so 3.0 becomes 1.0. NaN and infinity become silence, which is why
    // -INFINITY gives 0 and not -1.
    plat::SoundId wild =
        plat::sound_add("snd_wild", std::vector<float>{std::nanf(""), 3.0f, -INFINITY});
    EXPECT_EQ(plat::sound_data(wild)->samples, (std::vector<float>{0.0f, 1.0f, 0.0f}));
}

// ---- playback, on either backend

class AudioTest : public ::testing::Test {
protected:
    // Registers the sounds, then opens the backend and leaves its answer in `opened` for the
    // caller to check. long_fx and other_fx last 20 seconds, so when one ends in a backend test it
    // was stopped or gave way, not played out.
    void open(plat::AudioBackend backend) {
        plat::sound_registry_clear();
        plat::log_clear();
        long_fx = plat::sound_add("snd_t_long", tone_samples(20000));
        other_fx = plat::sound_add("snd_t_other", tone_samples(20000, 2), 2);
        short_fx = plat::sound_add("snd_t_short", tone_samples(100));
        loop = plat::sound_add("snd_t_loop", tone_samples(500, 2), 2);
        opened = plat::audio_init(backend);
    }
    void SetUp() override { open(plat::AudioBackend::null); }
    void TearDown() override {
        plat::audio_shutdown();
        plat::sound_registry_clear();
    }

    plat::SoundId long_fx = plat::kNoSound, other_fx = plat::kNoSound;
    plat::SoundId short_fx = plat::kNoSound, loop = plat::kNoSound;
    bool opened = false;
};

// Runs each of its tests once per backend, so the null backend, on which the timing tests rely, is
// held to the same rules as the mixer.
class AudioBackends : public AudioTest, public ::testing::WithParamInterface<plat::AudioBackend> {
protected:
    void SetUp() override {
        // Set before the backend opens, so the mixer can run on a machine without a sound device.
        // The last argument, 0, keeps a driver already chosen in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        open(GetParam());
        ASSERT_TRUE(opened);
        ASSERT_EQ(plat::audio_backend(), GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Audio, AudioBackends,
                         ::testing::Values(plat::AudioBackend::null, plat::AudioBackend::mixer),
                         [](const auto& info) {
                             // Names the two runs, so a failure ends in /null or /mixer instead of
                             // a bare index.
                             return info.param == plat::AudioBackend::null ? "null" : "mixer";
                         });

TEST_P(AudioBackends, InstancePlaysUntilStoppedAndItsHandleStaysStale) {
    plat::SoundInst a = plat::audio_play_sound(long_fx, 0, false);
    ASSERT_NE(a, plat::kNoSoundInst);
    EXPECT_TRUE(plat::audio_is_playing(a));
    EXPECT_FALSE(plat::audio_is_paused(a));
    EXPECT_EQ(plat::audio_playing_count(), 1);

    plat::audio_stop_sound(a);
    EXPECT_FALSE(plat::audio_is_playing(a));
    EXPECT_EQ(plat::audio_playing_count(), 0);

    // The next sound takes the freed channel; the old handle must not come back to life.
    plat::SoundInst b = plat::audio_play_sound(long_fx, 0, false);
    ASSERT_NE(b, plat::kNoSoundInst);
    EXPECT_NE(a, b);
    EXPECT_FALSE(plat::audio_is_playing(a));
    EXPECT_TRUE(plat::audio_is_playing(b));
    // Both calls go through the stale handle and must leave b alone, though b may sit on the same
    // channel: b keeps playing at gain 1, while the stale handle reads back 0.
    plat::audio_stop_sound(a);
    plat::audio_sound_gain(a, 0.1, 0);
    EXPECT_TRUE(plat::audio_is_playing(b));
    EXPECT_DOUBLE_EQ(plat::audio_sound_get_gain(b), 1.0);
    EXPECT_EQ(plat::audio_sound_get_gain(a), 0.0);
}

TEST_P(AudioBackends, NoInstanceAndForeignNumbersReadAsNotPlaying) {
    plat::SoundInst a = plat::audio_play_sound(long_fx, 0, false);
    // Covers no instance, a negative number, a sound id, the handle after the live one and the
    // largest int. a + kAudioChannels would reach a's channel if a handle were matched by its
    // remainder alone. Stopping such a number must do nothing, so a is still playing after the
    // loop.
    for (int h : {plat::kNoSoundInst, -1, long_fx, a + 1, a + plat::kAudioChannels, 2147483647}) {
        SCOPED_TRACE(h);
        EXPECT_FALSE(plat::audio_is_playing(h));
        EXPECT_FALSE(plat::audio_is_paused(h));
        plat::audio_stop_sound(h);
    }
    EXPECT_TRUE(plat::audio_is_playing(a));

    plat::log_clear();
    EXPECT_EQ(plat::audio_play_sound(plat::kNoSound, 0, false), plat::kNoSoundInst);
    // open() registered four sounds, so 99 is nobody's id. Each refused play writes one log line.
    EXPECT_EQ(plat::audio_play_sound(99, 0, false), plat::kNoSoundInst);
    EXPECT_EQ(log_count("audio:"), 2);
}

TEST_P(AudioBackends, StopBySoundStopsEveryInstanceOfThatSoundOnly) {
    std::vector<plat::SoundInst> mine;
    for (int i = 0; i < 3; ++i) mine.push_back(plat::audio_play_sound(long_fx, 0, false));
    // A looping instance of the same sound has to stop along with the plain ones; looping protects
    // it from giving way, not from being stopped.
    mine.push_back(plat::audio_play_sound(long_fx, 0, true));
    plat::SoundInst theirs = plat::audio_play_sound(other_fx, 0, false);
    plat::audio_stop_sound_id(long_fx);
    for (plat::SoundInst i : mine) EXPECT_FALSE(plat::audio_is_playing(i));
    EXPECT_TRUE(plat::audio_is_playing(theirs));

    plat::audio_stop_all();
    EXPECT_FALSE(plat::audio_is_playing(theirs));
    EXPECT_EQ(plat::audio_playing_count(), 0);
}

TEST_P(AudioBackends, PauseHoldsEveryInstanceAndSoundsStartedMeanwhile) {
    plat::SoundInst a = plat::audio_play_sound(long_fx, 0, false);
    plat::audio_pause_all();
    EXPECT_TRUE(plat::audio_is_paused(a));
    // Paused still counts as playing: the instance keeps its channel and its handle, so a caller
    // cannot use audio_is_playing() to find out whether it is heard.
    EXPECT_TRUE(plat::audio_is_playing(a));
    // Started during the pause, so it begins held and is released by the same audio_resume_all()
    // as the older one.
    plat::SoundInst b = plat::audio_play_sound(loop, 0, true);
    EXPECT_TRUE(plat::audio_is_paused(b));
    plat::audio_resume_all();
    EXPECT_FALSE(plat::audio_is_paused(a));
    EXPECT_FALSE(plat::audio_is_paused(b));
    EXPECT_TRUE(plat::audio_is_playing(a));
    EXPECT_TRUE(plat::audio_is_playing(b));
}

TEST_P(AudioBackends, OldestEffectGivesWayAndTheLoopPlaysOn) {
    plat::SoundInst music = plat::audio_play_sound(loop, 0, true);  // the oldest of all
    std::vector<plat::SoundInst> fx;
    // The loop took one channel, so this starts at 1 and fills the rest exactly. With every
    // priority at 0, age alone decides among the effects.
    for (int i = 1; i < plat::kAudioChannels; ++i)
        fx.push_back(plat::audio_play_sound(i % 2 ? long_fx : other_fx, 0, false));
    for (plat::SoundInst i : fx) ASSERT_TRUE(plat::audio_is_playing(i));

    // The loop is older than fx[0] but is passed over. The new sound takes over a channel in use,
    // so the count stays at kAudioChannels.
    plat::SoundInst extra = plat::audio_play_sound(long_fx, 0, false);
    ASSERT_NE(extra, plat::kNoSoundInst);
    EXPECT_TRUE(plat::audio_is_playing(extra));
    EXPECT_TRUE(plat::audio_is_playing(music));
    EXPECT_FALSE(plat::audio_is_playing(fx[0]));
    for (size_t i = 1; i < fx.size(); ++i) EXPECT_TRUE(plat::audio_is_playing(fx[i])) << i;
    EXPECT_EQ(plat::audio_playing_count(), plat::kAudioChannels);

    // And again: now the second oldest.
    plat::audio_play_sound(other_fx, 0, false);
    EXPECT_FALSE(plat::audio_is_playing(fx[1]));
    EXPECT_TRUE(plat::audio_is_playing(extra));
    EXPECT_TRUE(plat::audio_is_playing(music));
}

TEST_P(AudioBackends, WithOnlyLoopsPlayingTheNewSoundIsNotStarted) {
    std::vector<plat::SoundInst> loops;
    for (int i = 0; i < plat::kAudioChannels; ++i)
        loops.push_back(plat::audio_play_sound(loop, 0, true));
    plat::log_clear();
    // Even priority 5 against loops of priority 0 gets no channel, and neither does another loop.
    // The caller gets kNoSoundInst and one log line for each try.
    EXPECT_EQ(plat::audio_play_sound(long_fx, 5, false), plat::kNoSoundInst);
    EXPECT_EQ(plat::audio_play_sound(loop, 5, true), plat::kNoSoundInst);
    EXPECT_EQ(log_count("audio:"), 2);
    for (plat::SoundInst i : loops) EXPECT_TRUE(plat::audio_is_playing(i));
}

TEST_P(AudioBackends, LowestPriorityGivesWayFirstAndNeverToALowerOne) {
    // Channel n holds an effect of priority prio[n % 4]; every channel is busy.
    const int prio[] = {3, 1, 2, 1};
    std::vector<plat::SoundInst> fx;
    for (int i = 0; i < plat::kAudioChannels; ++i)
        fx.push_back(plat::audio_play_sound(long_fx, prio[i % 4], false));

    struct Case {
        int priority;
        int gives_way;  // index into fx, or -1 when the new sound is refused
    };
    // The priority-1 effects give way oldest first (1, 3, 5, ...) to anything not below them.
    const Case cases[] = {{1, 1}, {5, 3}, {0, -1}, {2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priority);
        int before = plat::audio_playing_count();
        plat::SoundInst got = plat::audio_play_sound(other_fx, c.priority, false);
        // Every channel stays busy whether the new sound takes one over or is refused.
        EXPECT_EQ(plat::audio_playing_count(), before);
        if (c.gives_way < 0) {
            EXPECT_EQ(got, plat::kNoSoundInst);
            continue;
        }
        EXPECT_TRUE(plat::audio_is_playing(got));
        EXPECT_FALSE(plat::audio_is_playing(fx[size_t(c.gives_way)]));
    }
    EXPECT_TRUE(plat::audio_is_playing(fx[0]));  // priority 3, the oldest of all
}

TEST_P(AudioBackends, ReplacingAPlayingSoundLetsTheOldOnePlayOn) {
    plat::SoundInst a = plat::audio_play_sound(long_fx, 0, false);
    // Instance a still plays the 20-second samples that this call replaces under the same id, so a
    // backend has to keep them until a is done. b then plays the 15-second version.
    plat::sound_add("snd_t_long", tone_samples(15000));
    plat::SoundInst b = plat::audio_play_sound(long_fx, 0, false);
    EXPECT_TRUE(plat::audio_is_playing(a));
    EXPECT_TRUE(plat::audio_is_playing(b));
    plat::audio_stop_sound(a);
    // With a stopped, the first version has no instance left and may be let go; b's version is
    // replaced here while b plays and must stay.
    plat::sound_add("snd_t_long", tone_samples(10000));
    EXPECT_TRUE(plat::audio_is_playing(plat::audio_play_sound(long_fx, 0, false)));
    EXPECT_TRUE(plat::audio_is_playing(b));
}

// ---- time, gains and fades: the bookkeeping above the device, on the null backend

TEST_F(AudioTest, EffectsEndWhenTheirTimeHasPassedAndLoopsDoNot) {
    plat::SoundInst fx = plat::audio_play_sound(short_fx, 0, false);  // 100 ms
    plat::SoundInst music = plat::audio_play_sound(loop, 0, true);    // 500 ms
    // 60 ms of 100 leaves the effect playing; the second step brings it to 120 ms and ends it.
    plat::audio_update(60);
    EXPECT_TRUE(plat::audio_is_playing(fx));
    plat::audio_update(60);
    EXPECT_FALSE(plat::audio_is_playing(fx));
    // Adds about 1667 ms, taking the loop past three of its 500 ms rounds.
    for (int i = 0; i < 100; ++i) plat::audio_update(16.666);
    EXPECT_TRUE(plat::audio_is_playing(music));
    EXPECT_EQ(plat::audio_playing_count(), 1);
}

TEST_F(AudioTest, PausedTimeDoesNotCount) {
    plat::SoundInst fx = plat::audio_play_sound(short_fx, 0, false);
    plat::audio_sound_gain(fx, 0, 100);
    plat::audio_pause_all();
    // Ten times the length of both the sound and its fade. If either counted paused time, the
    // sound would have ended or its gain would have left 1.0.
    plat::audio_update(1000);
    EXPECT_TRUE(plat::audio_is_playing(fx));
    EXPECT_DOUBLE_EQ(plat::audio_sound_get_gain(fx), 1.0);
    plat::audio_resume_all();
    plat::audio_update(50);
    EXPECT_NEAR(plat::audio_sound_get_gain(fx), 0.5, 1e-9);
    plat::audio_update(50);
    EXPECT_FALSE(plat::audio_is_playing(fx));
}

TEST_F(AudioTest, GainSetAtOnceIsClampedAndReadBackAtOnce) {
    plat::SoundInst fx = plat::audio_play_sound(long_fx, 0, false);
    EXPECT_DOUBLE_EQ(plat::audio_sound_get_gain(fx), 1.0);
    // Pairs of gain set and gain read back. The range is 0 to 1, and NaN counts as 0, so it cannot
    // spread into the mix.
    const double cases[][2] = {{0.3, 0.3}, {0, 0}, {1.5, 1}, {-2, 0}, {std::nan(""), 0}};
    for (const auto& c : cases) {
        plat::audio_sound_gain(fx, c[0], 0);
        EXPECT_DOUBLE_EQ(plat::audio_sound_get_gain(fx), c[1]) << c[0];
    }
    plat::SoundInst quiet = plat::audio_play_sound(long_fx, 0, true, 0.25);
    EXPECT_DOUBLE_EQ(plat::audio_sound_get_gain(quiet), 0.25);
    // The heard gain is the instance's gain times its sound's, and the sound's is still 1 here.
    EXPECT_DOUBLE_EQ(plat::audio_heard_gain(quiet), 0.25);
}

TEST_F(AudioTest, FadesMoveLinearlyAndStopAtTheTarget) {
    struct Case {
        double from, to, ms, step;
    };
    // The second fade is shorter than one step and has to finish in the first update without
    // overshooting. The last has no distance to cover. In the first, steps of 25 ms give 0.8, 0.6,
    // 0.4 and 0.2.
    const Case cases[] = {{1, 0.2, 100, 25}, {0, 1, 1, 16.666}, {0.2, 1, 250, 16.666},
                          {0.5, 0.5, 80, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " over " << c.ms);
        plat::SoundInst fx = plat::audio_play_sound(long_fx, 0, false);
        plat::audio_sound_gain(fx, c.from, 0);
        plat::audio_sound_gain(fx, c.to, c.ms);
        // A fade changes nothing until time moves, so the old gain is still read here.
        EXPECT_DOUBLE_EQ(plat::audio_sound_get_gain(fx), c.from);
        double t = 0;
        // Runs about three steps past the end, where the expected value is held at the target, to
        // catch a fade that keeps going.
        while (t < c.ms + 3 * c.step) {
            plat::audio_update(c.step);
            t += c.step;
            double expect = c.from + (c.to - c.from) * std::min(1.0, t / c.ms);
            ASSERT_NEAR(plat::audio_sound_get_gain(fx), expect, 1e-9) << "at " << t;
        }
        EXPECT_DOUBLE_EQ(plat::audio_sound_get_gain(fx), c.to);
        plat::audio_stop_sound(fx);
    }
}

TEST_F(AudioTest, NewFadeStartsFromWhereTheOldOneStands) {
    plat::SoundInst fx = plat::audio_play_sound(long_fx, 0, false);
    plat::audio_sound_gain(fx, 0, 100);
    plat::audio_update(50);  // halfway: 0.5
    plat::audio_sound_gain(fx, 1, 100);
    plat::audio_update(50);
    // The second fade runs from 0.5 to 1 over its own full 100 ms, so half of that gives 0.75.
    // Starting again from 0 would give 0.5.
    EXPECT_NEAR(plat::audio_sound_get_gain(fx), 0.75, 1e-9);
    plat::audio_sound_gain(fx, 0.1, 0);  // at once cancels the fade
    plat::audio_update(100);
    EXPECT_DOUBLE_EQ(plat::audio_sound_get_gain(fx), 0.1);
}

TEST_F(AudioTest, SoundGainScalesItsInstancesNowAndLaterButNoOthers) {
    plat::SoundInst a = plat::audio_play_sound(long_fx, 0, false);
    plat::SoundInst other = plat::audio_play_sound(other_fx, 0, false);
    plat::audio_sound_gain(a, 0.8, 0);
    // The same call takes a sound id or an instance handle, so the two kinds of number must not
    // overlap. Given a sound, it sets a gain that multiplies into its instances: a is heard at 0.8
    // * 0.5 = 0.4 while its own gain still reads 0.8.
    plat::audio_sound_gain(long_fx, 0.5, 0);
    EXPECT_DOUBLE_EQ(plat::audio_sound_get_gain(long_fx), 0.5);
    EXPECT_DOUBLE_EQ(plat::audio_sound_get_gain(a), 0.8);
    EXPECT_DOUBLE_EQ(plat::audio_heard_gain(a), 0.4);
    plat::SoundInst b = plat::audio_play_sound(long_fx, 0, false);
    EXPECT_DOUBLE_EQ(plat::audio_heard_gain(b), 0.5);
    EXPECT_DOUBLE_EQ(plat::audio_heard_gain(other), 1.0);

    plat::audio_sound_gain(long_fx, 1, 100);
    plat::audio_update(50);
    // The sound's fade from 0.5 to 1 is halfway, at 0.75, and b's own gain is 1. Once it ends, a
    // is back to its own 0.8.
    EXPECT_NEAR(plat::audio_heard_gain(b), 0.75, 1e-9);
    plat::audio_update(100);
    EXPECT_NEAR(plat::audio_heard_gain(a), 0.8, 1e-9);
}

TEST_F(AudioTest, FramesMoveTimeByTheFrameClock) {
    // SetUp() has already opened the audio, so this reset must not cut it off from the frames.
    plat::engine_reset();
    auto clock = std::make_unique<plat::ManualFrameClock>();
    // Gives 40 ms frames: one frame takes the 100 ms fade to 0.6, and three make 120 ms, past the
    // end of the sound.
    clock->set_default(40000);
    plat::set_frame_clock(std::move(clock));
    plat::SoundInst fx = plat::audio_play_sound(short_fx, 0, false);
    plat::audio_sound_gain(fx, 0, 100);
    plat::engine_run_frame();
    EXPECT_NEAR(plat::audio_sound_get_gain(fx), 0.6, 1e-9);
    plat::engine_run_frame();
    plat::engine_run_frame();
    EXPECT_FALSE(plat::audio_is_playing(fx));

    // After shutdown, frames no longer reach the audio.
    plat::audio_shutdown();
    fx = plat::audio_play_sound(short_fx, 0, false);
    // Five frames would be 200 ms, twice the length of the sound, so it plays on only because no
    // time reaches it.
    for (int i = 0; i < 5; ++i) plat::engine_run_frame();
    EXPECT_TRUE(plat::audio_is_playing(fx));
    // The clock and the engine are shared by the process; putting them back keeps the 40 ms frames
    // out of later tests.
    plat::set_frame_clock(nullptr);
    plat::engine_reset();
}

}  // namespace
