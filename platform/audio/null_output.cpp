// No device: each channel only counts how far its sound has got, in the time audio_update is
// given, so sounds end when they would have ended on a real device at that frame rate.
#include <array>

#include "platform/audio/output.h"

namespace plat::audio_detail {
namespace {

class NullOutput : public Output {
public:
    bool start(int channel, SoundId sound, bool loop, double) override {
        Channel& c = channels_[size_t(channel)];
        c = Channel{true, loop, sound_length_ms(sound), 0};
        return true;
    }
    void stop(int channel) override { channels_[size_t(channel)].on = false; }
    void set_gain(int, double) override {}
    bool playing(int channel) override { return channels_[size_t(channel)].on; }
    void set_paused(bool paused) override { paused_ = paused; }
    void advance(double ms) override {
        if (paused_) return;
        for (Channel& c : channels_) {
            if (!c.on || c.loop) continue;
            c.pos_ms += ms;
            if (c.pos_ms >= c.length_ms) c.on = false;
        }
    }

private:
    struct Channel {
        bool on = false;
        bool loop = false;
        double length_ms = 0;
        double pos_ms = 0;
    };
    std::array<Channel, kAudioChannels> channels_{};
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<Output> make_null_output() { return std::make_unique<NullOutput>(); }

}  // namespace plat::audio_detail
