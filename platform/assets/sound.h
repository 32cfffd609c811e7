// The sound registry: sounds by name as PCM at 44100 Hz, made from code at start (art/) and
// registered here; the audio backends read them when a sound is first played. A name that was
// never registered gets a short silent placeholder and one log line, never a crash.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

using SoundId = int;  // index into the registry; -4 means none
constexpr SoundId kNoSound = -4;
constexpr int kSoundRate = 44100;

struct Sound {
    std::string name;
    int channels = 1;            // 1 mono, 2 stereo
    std::vector<float> samples;  // interleaved, -1 to 1
    bool placeholder = false;
    // Changes whenever any sound is added or replaced, never repeating within the process, so
    // caches built from the samples can tell that they are out of date.
    uint64_t version = 0;
};

// Adds a sound, or replaces the one with the same name (its id stays the same). Stereo samples
// are interleaved left, right. Any channel count but 1 or 2 registers silence and logs.
SoundId sound_add(std::string name, std::vector<float> samples, int channels = 1);
SoundId sound_add(std::string name, const std::vector<int16_t>& samples, int channels = 1);
// The sound of that name, or kNoSound without logging.
SoundId sound_find(std::string_view name);
// The sound of that name; an unknown name registers a silent placeholder under it and logs once.
SoundId sound_get(std::string_view name);
bool sound_exists(SoundId id);
// Never null for an id from sound_add/sound_get; null for kNoSound and ids out of range.
const Sound* sound_data(SoundId id);
int sound_count();  // registered sounds, placeholders included

double sound_length_ms(SoundId id);  // 0 for none

// Forgets every sound (tests and a second boot in one process).
void sound_registry_clear();

}  // namespace plat
