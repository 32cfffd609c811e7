/*
 * Runs the music of a run from gameState and keeps the lists of started sounds that volume changes
 * act on. Each step follows the pause first and then starts or stops the music, while a countdown
 * prunes ended effects. The free functions at the end find the controller through plat::inst and
 * work on the same channel table. A list and its chnl_snd_num must change together, because
 * pruning uses the count as its bound.
 */
#include "core/audio/o_audio.h"

#include <string>

#include "platform/assets/sound.h"
#include "platform/log/log.h"

namespace core {

namespace {

constexpr int kAlarmSndLstClear = 0;
constexpr int kSndLstPruneMax = 10;
// Not 0 on purpose of effect: any other value makes audio_sound_play start the music silent and
// raise it to its gain over this time.
constexpr double kMusicFadeMs = 1;

bool channel_valid(int channel) {
    return channel >= 0 && channel < kAudioChannelCount;
}

// The controller, or null with a log line naming what could not be done.
o_audio* audio_for(const char* what) {
    o_audio* a = plat::inst<o_audio>();
    if (!a) plat::log_line(std::string(what) + ": no audio controller");
    return a;
}

}  // namespace

void o_audio::ev_create() {
    persistent = true;
    for (AudioChannelRow& row : chnl) row = AudioChannelRow{};
    // Starts the first countdown; ev_alarm restarts it from then on.
    alarm[kAlarmSndLstClear] = snd_lst_clear_alarm_len;
}

void o_audio::ev_step() {
    // Comes before the switch so that music started in this step gets the current factor: after a
    // pause left straight for gS_playStart it would otherwise start at 0.2.
    music_pause_follow();
    switch (gameState) {
        case gS_menu:
            scr_audio_gS_menu();
            break;
        case gS_playStart:
            // The state can last several steps, and without this test each would start another
            // loop of the music.
            if (!music_run_started) scr_audio_gS_playStart();
            break;
        case gS_playDeath:
        case gS_playEnd:
            scr_audio_gS_playEnd();
            break;
        default:
            break;
    }
}

void o_audio::ev_alarm(int n) {
    if (n != kAlarmSndLstClear) return;
    snd_lst_prune();
    // Restarted here so that pruning repeats; a length changed since the last restart takes effect
    // now.
    alarm[kAlarmSndLstClear] = snd_lst_clear_alarm_len;
}

// Forgets the sounds without stopping them.
void o_audio::ev_clean_up() {
    for (int c = 0; c < kAudioChannelCount; ++c) channel_lst_clear(AudioChannel(c));
}

void o_audio::scr_audio_gS_menu() {}

void o_audio::scr_audio_gS_playStart() {
    // Set whatever the play call returns, so a failed start is not retried in the next step.
    music_run_started = 1;
    // No mute check: a muted run still holds its music, silent, for a later un-mute to reach.
    music_snd_id_game = audio_sound_play(snd_music_game, chnl_music, true, 0, kMusicFadeMs, false);
    snd_lst_clear_alarm_len = snd_lst_clear_alarm_len_play;
    // Effects from the menu play out but no longer follow the volume.
    channel_lst_clear(chnl_sfx);
}

void o_audio::scr_audio_gS_playEnd() {
    // Must come before the handle is overwritten, or the looping music could no longer be reached
    // through it.
    plat::audio_stop_sound(music_snd_id_game);
    music_snd_id_game = kNone;
    channel_lst_clear(chnl_music);
    snd_lst_clear_alarm_len = snd_lst_clear_alarm_len_menu;
    music_run_started = 0;
}

void o_audio::snd_lst_prune() {
    AudioChannelRow& row = chnl[chnl_sfx];
    size_t pos = 0;
    // Sounds that are kept count toward the ten as well, so ten long ones at the head leave later
    // ended ones listed for now. With ended, playing, ended, the first and third go and one
    // remains.
    for (int seen = 0; seen < kSndLstPruneMax && int(pos) < row.chnl_snd_num; ++seen) {
        plat::SoundInst s = row.chnl_snd_lst[pos];
        // A paused sound may resume and must still follow volume changes, so it stays listed.
        if (plat::audio_is_playing(s) || plat::audio_is_paused(s)) {
            ++pos;
            continue;
        }
        // Erasing moves the next sound into pos, which is why pos does not advance here.
        row.chnl_snd_lst.erase(row.chnl_snd_lst.begin() + std::ptrdiff_t(pos));
        --row.chnl_snd_num;
    }
}

// The operating system's pause and a freeze hold the factor: neither is the run's pause ending.
void o_audio::music_pause_follow() {
    if (gameState == gS_pauseOs || gameState == gS_freeze) return;
    double fac = gameState == gS_pause ? kMusicPauseFac : 1.0;
    if (fac == music_pause_fac) return;
    // Stored before channel_apply, which reads it through channel_gain.
    music_pause_fac = fac;
    channel_apply(chnl_music, kMusicFadeMs);
}

// With the music at 0.5, the run paused and the master at 1, the gain is 0.5 x 0.2 x 1 = 0.1;
// effects skip the pause factor.
double o_audio::channel_gain(AudioChannel channel) const {
    double fac = channel == chnl_music ? music_pause_fac : 1.0;
    return chnl[size_t(channel)].chnl_vol * fac * vol_master;
}

void o_audio::channel_apply(AudioChannel channel, double ms) {
    double gain = channel_gain(channel);
    for (plat::SoundInst s : chnl[size_t(channel)].chnl_snd_lst)
        plat::audio_sound_gain(s, gain, ms);
}

void o_audio::channel_lst_clear(AudioChannel channel) {
    chnl[size_t(channel)].chnl_snd_lst.clear();
    chnl[size_t(channel)].chnl_snd_num = 0;
}

plat::SoundInst audio_sound_play(SoundId sound, AudioChannel channel, bool loop, int priority,
                                 double fade_ms, bool mute_check) {
    o_audio* a = audio_for("audio_sound_play");
    if (!a) return kNone;
    if (!channel_valid(channel)) {
        plat::log_line("audio_sound_play: no channel " + std::to_string(int(channel)));
        return kNone;
    }
    double gain = a->channel_gain(channel);
    bool muted = gain <= 0;
    if (muted && mute_check) return kNone;
    if (muted) fade_ms = 0;
    plat::SoundId asset = sound_asset(sound);
    if (asset == plat::kNoSound) return kNone;
    // With a fade the sound starts at 0 and the next gain call raises it; without one it starts at
    // its gain at once.
    plat::SoundInst s = plat::audio_play_sound(asset, priority, loop, fade_ms != 0 ? 0.0 : gain);
    if (s == plat::kNoSoundInst) return kNone;
    if (fade_ms != 0) plat::audio_sound_gain(s, gain, fade_ms);
    AudioChannelRow& row = a->chnl[size_t(channel)];
    row.chnl_snd_lst.push_back(s);
    ++row.chnl_snd_num;
    return s;
}

void audio_channel_set_vol(AudioChannel channel, double vol, double ms) {
    o_audio* a = audio_for("audio_channel_set_vol");
    if (!a) return;
    if (!channel_valid(channel)) {
        plat::log_line("audio_channel_set_vol: no channel " + std::to_string(int(channel)));
        return;
    }
    // The new volume must be stored first, since channel_apply computes the gain from it. It is
    // not clamped, and chnl_vol_full stays as it was.
    a->chnl[size_t(channel)].chnl_vol = vol;
    a->channel_apply(channel, ms);
}

plat::SoundId sound_asset(SoundId sound) {
    std::string_view name = sound_name(sound);
    if (name.empty()) {
        plat::log_line("audio: no sound " + std::to_string(int(sound)));
        return plat::kNoSound;
    }
    return plat::sound_get(name);
}

}  // namespace core
