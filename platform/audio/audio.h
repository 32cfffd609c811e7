// Sound playback: registered sounds played on a fixed set of mixing channels, each start giving
// a sound instance with its own gain. Two backends keep the same bookkeeping: SDL_mixer, and
// null (no device; time moves only when told), so the game behaves the same with either.
#pragma once

#include "platform/assets/sound.h"

namespace plat {

enum class AudioBackend { null, mixer };

// A playing sound. A handle stays valid until its sound ends, is stopped or gives way, then
// reads as not playing for good: its channel must start some sixty million sounds before the
// same number comes round again.
using SoundInst = int;
constexpr SoundInst kNoSoundInst = -4;
constexpr int kAudioChannels = 32;

// Opens the backend and makes each frame call audio_update with the frame clock's last frame
// length. A mixer that cannot open logs a line, falls back to null and returns false. Until
// audio_init, calls work on a null backend with no frame poller.
bool audio_init(AudioBackend backend);
// Stops everything and closes the device; the next call starts over on the null backend.
void audio_shutdown();
AudioBackend audio_backend();

// Starts a sound. When every channel is busy, the oldest of the lowest-priority non-looping
// sounds gives way, provided its priority is not above this one's; loops never do.
// kNoSoundInst (and a log line) when nothing could be started. The starting gain is the
// instance's from the first sample, so a sound meant to start silent is never heard.
SoundInst audio_play_sound(SoundId sound, int priority, bool loop, double gain = 1.0);

// Gain of an instance, or of a sound: a sound's gain multiplies the gain of each of its
// instances, playing now or started later. ms 0 sets it at once, else it moves linearly from
// where it stands over ms of audio_update time. Gains are clamped to 0..1. A stale instance or
// kNoSoundInst is passed over.
void audio_sound_gain(int inst_or_sound, double gain, double ms);
// The current gain (mid-fade if fading); 0 for a stale instance or kNoSoundInst.
double audio_sound_get_gain(int inst_or_sound);
// What the instance is heard at: its own gain times its sound's; 0 for a stale instance.
double audio_heard_gain(SoundInst inst);

void audio_stop_sound(SoundInst inst);
void audio_stop_sound_id(SoundId sound);  // every instance of that sound
void audio_stop_all();

// A paused instance still counts as playing: it keeps its channel and goes on at resume.
bool audio_is_playing(SoundInst inst);
bool audio_is_paused(SoundInst inst);
int audio_playing_count();

// The whole mix, while the program is in the background. Sounds started meanwhile start paused;
// fades and the null backend's time stand still.
void audio_pause_all();
void audio_resume_all();

// Moves fades and the null backend's time on, and forgets instances that have ended.
void audio_update(double elapsed_ms);

}  // namespace plat
