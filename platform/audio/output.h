// Inside platform/audio only: the device under the instance bookkeeping of audio.cpp.
// Channels are numbered 0 to kAudioChannels - 1; audio.cpp decides which one a sound takes.
#pragma once

#include <memory>

#include "platform/audio/audio.h"

namespace plat::audio_detail {

class Output {
public:
    virtual ~Output() = default;
    // Replaces whatever the channel was playing. False when the sound cannot be played.
    virtual bool start(int channel, SoundId sound, bool loop, double gain) = 0;
    virtual void stop(int channel) = 0;
    virtual void set_gain(int channel, double gain) = 0;
    // Started and not yet ended; a paused channel counts.
    virtual bool playing(int channel) = 0;
    virtual void set_paused(bool paused) = 0;
    // Only a device without a clock of its own moves on here.
    virtual void advance(double ms) = 0;
};

std::unique_ptr<Output> make_null_output();
// Null (with a log line) when the device cannot be opened.
std::unique_ptr<Output> make_mixer_output();

}  // namespace plat::audio_detail
