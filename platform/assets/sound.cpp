/*
 * Keeps sounds in a process-wide registry: a vector indexed by id, and a map from name to id that
 * must stay in step with it. Both ways of adding run the samples through the same checks before
 * storing, so readers get finite values in range and whole frames. Lookups by name either report a
 * gap or fill it with silence.
 */
#include "platform/assets/sound.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/log/log.h"

namespace plat {
namespace {

constexpr int kPlaceholderFrames = kSoundRate / 20;  // 50 ms

struct Registry {
    std::vector<Sound> sounds;
    std::unordered_map<std::string, SoundId> by_name;
};

Registry& reg() {
    static Registry r;
    return r;
}

// Not reset by a clear: a cache keyed by version must never mistake a new sound for an old one.
uint64_t g_next_version = 1;

// Replacing keeps the index, so ids held elsewhere stay valid, while the fresh version marks the
// samples as changed.
SoundId store(Sound s) {
    Registry& r = reg();
    s.version = g_next_version++;
    auto it = r.by_name.find(s.name);
    if (it != r.by_name.end()) {
        r.sounds[size_t(it->second)] = std::move(s);
        return it->second;
    }
    SoundId id = SoundId(r.sounds.size());
    // The name is copied into the map before the move below takes it out of s.
    r.by_name.emplace(s.name, id);
    r.sounds.push_back(std::move(s));
    return id;
}

Sound checked(std::string name, std::vector<float> samples, int channels) {
    Sound s;
    s.name = std::move(name);
    if (channels != 1 && channels != 2) {
        log_line("sound: " + s.name + " has " + std::to_string(channels) +
                 " channels; registered as silence");
        s.samples.assign(size_t(kPlaceholderFrames), 0.0f);
        return s;
    }
    s.channels = channels;
    // With one or two channels the remainder is at most 1, so one pop is enough: 5 stereo samples
    // become 4.
    if (samples.size() % size_t(channels) != 0) samples.pop_back();  // half a stereo frame
    // A plain clamp: fmin and fmax are library calls, and a tune has a few hundred thousand.
    for (float& v : samples) v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    s.samples = std::move(samples);
    return s;
}

}  // namespace

SoundId sound_add(std::string name, std::vector<float> samples, int channels) {
    return store(checked(std::move(name), std::move(samples), channels));
}

SoundId sound_add(std::string name, const std::vector<int16_t>& samples, int channels) {
    std::vector<float> f(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) f[i] = float(samples[i]) / 32768.0f;
    return sound_add(std::move(name), std::move(f), channels);
}

SoundId sound_find(std::string_view name) {
    Registry& r = reg();
    auto it = r.by_name.find(std::string(name));
    return it == r.by_name.end() ? kNoSound : it->second;
}

SoundId sound_get(std::string_view name) {
    SoundId id = sound_find(name);
    if (id != kNoSound) return id;
    log_line("sound: no sound named \"" + std::string(name) + "\"; playing silence");
    // Registering the name keeps the log to one line, since the next call finds it.
    id = sound_add(std::string(name), std::vector<float>(size_t(kPlaceholderFrames), 0.0f));
    reg().sounds[size_t(id)].placeholder = true;
    return id;
}

bool sound_exists(SoundId id) { return id >= 0 && size_t(id) < reg().sounds.size(); }

const Sound* sound_data(SoundId id) {
    // Points into the vector, so it holds only until a sound is added or the registry cleared;
    // keep the id instead.
    return sound_exists(id) ? &reg().sounds[size_t(id)] : nullptr;
}

int sound_count() { return int(reg().sounds.size()); }

double sound_length_ms(SoundId id) {
    const Sound* s = sound_data(id);
    if (!s) return 0;
    // Time comes from frames, not samples: 88200 stereo samples are 44100 frames, or 1000 ms.
    return double(s->samples.size() / size_t(s->channels)) * 1000.0 / kSoundRate;
}

void sound_registry_clear() {
    reg().sounds.clear();
    reg().by_name.clear();
}

}  // namespace plat
