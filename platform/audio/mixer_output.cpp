// The SDL_mixer device. Each sound becomes a Mix_Chunk in the device's own format the first time
// it is played. Nothing here runs on the audio thread or is called back from it: audio.cpp asks
// Mix_Playing when it wants to know whether a channel has finished.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/output.h"
#include "platform/log/log.h"

namespace plat::audio_detail {
namespace {

constexpr int kChunkFrames = 1024;  // about 23 ms of latency at 44100 Hz

int mix_volume(double gain) {
    return int(std::lround(std::clamp(gain, 0.0, 1.0) * MIX_MAX_VOLUME));
}

class MixerOutput : public Output {
public:
    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log_line(std::string("audio: no audio subsystem: ") + SDL_GetError());
            return false;
        }
        subsystem_ = true;
        if (Mix_OpenAudio(kSoundRate, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
            log_line(std::string("audio: cannot open the device: ") + Mix_GetError());
            return false;
        }
        opened_ = true;
        if (Mix_QuerySpec(&freq_, &format_, &channels_) == 0) {
            log_line(std::string("audio: the device gives no format: ") + Mix_GetError());
            return false;
        }
        if (Mix_AllocateChannels(kAudioChannels) != kAudioChannels) {
            log_line("audio: cannot have " + std::to_string(kAudioChannels) + " channels");
            return false;
        }
        return true;
    }

    ~MixerOutput() override {
        if (opened_) {
            Mix_HaltChannel(-1);
            for (Cached& c : cache_)
                if (c.chunk) Mix_FreeChunk(c.chunk);
            for (Cached& c : retired_) Mix_FreeChunk(c.chunk);
            Mix_CloseAudio();
        }
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool start(int channel, SoundId sound, bool loop, double gain) override {
        Mix_Chunk* chunk = chunk_for(sound);
        if (!chunk) return false;
        free_retired();  // old samples whose last channel has moved on since
        // Started while the mix is paused: silent until it is paused too, so nothing leaks out.
        Mix_Volume(channel, paused_ ? 0 : mix_volume(gain));
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            log_line(std::string("audio: cannot start a sound: ") + Mix_GetError());
            return false;
        }
        if (paused_) {
            Mix_Pause(channel);
            Mix_Volume(channel, mix_volume(gain));
        }
        return true;
    }

    void stop(int channel) override { Mix_HaltChannel(channel); }
    void set_gain(int channel, double gain) override { Mix_Volume(channel, mix_volume(gain)); }
    bool playing(int channel) override { return Mix_Playing(channel) != 0; }

    void set_paused(bool paused) override {
        paused_ = paused;
        if (paused) {
            Mix_Pause(-1);
        } else {
            Mix_Resume(-1);
        }
    }

    void advance(double) override {}

private:
    struct Cached {
        uint64_t version = 0;
        std::vector<Uint8> pcm;  // the chunk points into it and does not own it
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* chunk_for(SoundId id) {
        const Sound* s = sound_data(id);
        if (!s) return nullptr;
        if (size_t(id) >= cache_.size()) cache_.resize(size_t(id) + 1);
        Cached& c = cache_[size_t(id)];
        if (c.chunk && c.version == s->version) return c.chunk;
        // Replaced since it was last played: what still plays the old samples plays on.
        if (c.chunk) retired_.push_back(std::move(c));
        c = Cached{};
        if (!convert(*s, c.pcm)) return nullptr;
        c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), Uint32(c.pcm.size()));
        if (!c.chunk) {
            log_line("audio: cannot make a chunk of " + s->name + ": " + Mix_GetError());
            return nullptr;
        }
        c.version = s->version;
        return c.chunk;
    }

    void free_retired() {
        std::erase_if(retired_, [](Cached& c) {
            for (int ch = 0; ch < kAudioChannels; ++ch)
                if (Mix_Playing(ch) && Mix_GetChunk(ch) == c.chunk) return false;
            Mix_FreeChunk(c.chunk);
            return true;
        });
    }

    bool convert(const Sound& s, std::vector<Uint8>& out) const {
        SDL_AudioCVT cvt;
        int rc = SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, Uint8(s.channels), kSoundRate, format_,
                                   Uint8(channels_), freq_);
        if (rc < 0) {
            log_line("audio: cannot convert " + s.name + ": " + SDL_GetError());
            return false;
        }
        // An empty chunk would let a loop spin in the mixer; a few frames of silence cannot.
        std::vector<float> samples = s.samples;
        if (samples.empty()) samples.assign(size_t(64 * s.channels), 0.0f);
        size_t bytes = samples.size() * sizeof(float);
        out.assign(bytes * size_t(cvt.len_mult), 0);
        std::memcpy(out.data(), samples.data(), bytes);
        cvt.buf = out.data();
        cvt.len = int(bytes);
        cvt.len_cvt = int(bytes);
        if (rc == 1 && SDL_ConvertAudio(&cvt) != 0) {
            log_line("audio: cannot convert " + s.name + ": " + SDL_GetError());
            return false;
        }
        size_t frame = size_t(SDL_AUDIO_BITSIZE(format_) / 8) * size_t(channels_);
        size_t len = size_t(cvt.len_cvt);
        out.resize(len - len % frame);
        return true;
    }

    bool subsystem_ = false;
    bool opened_ = false;
    bool paused_ = false;
    int freq_ = kSoundRate;
    Uint16 format_ = AUDIO_S16SYS;
    int channels_ = 2;
    std::vector<Cached> cache_;    // by SoundId
    std::vector<Cached> retired_;  // replaced while playing; freed once nothing plays them
};

}  // namespace

std::unique_ptr<Output> make_mixer_output() {
    auto out = std::make_unique<MixerOutput>();
    if (!out->open()) return nullptr;
    return out;
}

}  // namespace plat::audio_detail
