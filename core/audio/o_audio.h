// The audio controller: the master volume and the two channels, each with its volume and the
// sounds started on it, so that a volume change reaches sounds already playing. Every sound of
// the game starts through audio_sound_play and every volume change goes through
// audio_channel_set_vol. One persistent instance, created by the master at start.
//
// The music is heard at: its channel's chnl_vol (the level the player chose with the slider or
// the mute) x music_pause_fac (0.2 while the run is paused, else 1) x vol_master. The pause is
// kept out of chnl_vol, so Settings and the save always see the chosen level: pausing, resuming,
// a run start or a quit from the pause never changes it. The controller follows the pause from
// gameState by itself; the pause screens do not touch the music, and un-muting the music while
// paused sets the channel to its chnl_vol_full like anywhere else (the factor makes it 0.2).
//
// Countdowns (alarms): 0 forget finished effect sounds.
#pragma once

#include <array>
#include <vector>

#include "core/audio/sound_id.h"
#include "core/globals.h"
#include "platform/audio/audio.h"
#include "platform/loop/engine.h"

namespace core {

enum AudioChannel : int {
    chnl_music = 0,
    chnl_sfx = 1,
};
constexpr int kAudioChannelCount = 2;

// One row of the channel table; the members are its columns.
struct AudioChannelRow {
    double chnl_vol = 1;       // 0 to 1; 0 is muted
    double chnl_vol_full = 1;  // what un-muting restores
    // Oldest first. May hold sounds that have ended: pruning and the run start drop them from
    // the effects list, the run's end empties the music list.
    std::vector<plat::SoundInst> chnl_snd_lst;
    int chnl_snd_num = 0;
};

constexpr double kMusicPauseFac = 0.2;

class o_audio : public plat::Instance {
    PLAT_KIND(o_audio, plat::Instance)
public:
    double vol_master = 1;
    double vol_master_ini = 1;  // what the master un-mute restores
    // Set by the music mute toggles and the load; the toggles show it, nothing here reads it.
    int music_muted = 0;
    plat::SoundInst music_snd_id_game = kNone;

    std::array<AudioChannelRow, kAudioChannelCount> chnl{};
    int chnl_num = kAudioChannelCount;

    int snd_lst_clear_alarm_len_menu = 600;
    int snd_lst_clear_alarm_len_play = 120;
    int snd_lst_clear_alarm_len = 600;  // takes effect at the countdown's next restart

    double music_pause_fac = 1;
    // 1 from the run start that started the music to the end of that run, so a run start
    // interrupted by the operating system's pause does not start a second music.
    int music_run_started = 0;

    void ev_create() override;
    void ev_step() override;
    void ev_alarm(int n) override;
    void ev_clean_up() override;

    void scr_audio_gS_menu();
    void scr_audio_gS_playStart();
    void scr_audio_gS_playEnd();
    // Drops up to 10 ended sounds from the head of the effects list.
    void snd_lst_prune();
    void music_pause_follow();
    // The gain a sound on the channel is heard at now.
    double channel_gain(AudioChannel channel) const;
    // Moves every listed sound of the channel to its gain over ms.
    void channel_apply(AudioChannel channel, double ms);
    void channel_lst_clear(AudioChannel channel);
};

// Starts a sound on a channel at channel_gain and lists it there. A channel whose gain is 0 or
// less counts as muted: with mute_check nothing starts and the result is kNone; without it the
// sound starts silent (no fade-in), so raising the volume later makes it heard. fade_ms other
// than 0 starts at 0 and reaches the gain over that time. kNone too when the platform could not
// start it.
plat::SoundInst audio_sound_play(SoundId sound, AudioChannel channel, bool loop, int priority,
                                 double fade_ms = 0, bool mute_check = true);
// Stores the channel's chnl_vol and moves every sound listed on it to the new gain over ms
// (0 at once). After a change of vol_master, callers apply each channel's chnl_vol again.
void audio_channel_set_vol(AudioChannel channel, double vol, double ms);
// The registry's handle of a sound; an unknown id logs and gives plat::kNoSound.
plat::SoundId sound_asset(SoundId sound);

}  // namespace core
