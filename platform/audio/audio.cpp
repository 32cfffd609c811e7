#include "platform/audio/audio.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/output.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

namespace plat {
namespace {

using audio_detail::Output;

// Instance handles sit far above any sound id, so one gain call can take either.
constexpr int kInstBase = 1 << 24;
// Keeps the largest handle within int: the last generation on the last channel is still below
// INT_MAX.
constexpr int kGenerations = (INT_MAX - kInstBase) / kAudioChannels;

// A volume that moves in a straight line over time. Fading 1 to 0 over 200 ms stands at 0.75 after
// 50 ms.
struct Gain {
    double value = 1, from = 1, to = 1, total_ms = 0, done_ms = 0;

    void set(double g, double ms) {
        // std::clamp lets NaN through, so the callers replace it before they get here.
        g = std::clamp(g, 0.0, 1.0);
        // Written as a negation so that a NaN time, like zero, a negative or an infinite one,
        // jumps straight to the gain.
        if (!(ms > 0) || !std::isfinite(ms)) {
            value = from = to = g;
            total_ms = done_ms = 0;
            return;
        }
        // Starts from the present value, so a fade begun in the middle of another does not jump.
        from = value;
        to = g;
        total_ms = ms;
        done_ms = 0;
    }
    void advance(double ms) {
        if (done_ms >= total_ms) return;
        done_ms = std::min(total_ms, done_ms + ms);
        // The end value is assigned rather than computed, so a finished fade lands on it without
        // rounding error.
        value = done_ms >= total_ms ? to : from + (to - from) * (done_ms / total_ms);
    }
};

struct Slot {
    bool busy = false;
    SoundId sound = kNoSound;
    int priority = 0;
    bool loop = false;
    unsigned long long started = 0;  // start order, for "oldest"
    Gain gain;
    // -1 lies outside the range of gains, so it cannot pass for one already sent.
    double heard = -1;  // the gain the output last got
};

struct State {
    std::unique_ptr<Output> out;
    AudioBackend backend = AudioBackend::null;
    std::array<Slot, kAudioChannels> slots{};
    std::vector<Gain> sound_gain;  // by SoundId
    unsigned long long starts = 0;
    bool paused = false;
    int poller = -1;
};

std::unique_ptr<State> g_state;
// Outlives the state, so a handle kept across a shutdown cannot match a later instance.
std::array<int, kAudioChannels> g_generation{};

// Creates a silent state when there is none, so the calls below work before audio_init and after a
// shutdown.
State& S() {
    if (!g_state) {
        g_state = std::make_unique<State>();
        g_state->out = audio_detail::make_null_output();
    }
    return *g_state;
}

std::string sound_name(SoundId id) {
    const Sound* s = sound_data(id);
    return s ? s->name : "sound " + std::to_string(id);
}

SoundInst handle_of(int channel) {
    // Channel and generation are packed so that channel_of can split them by remainder and
    // division. If there were 8 channels, channel 2 in generation 3 would be kInstBase + 26.
    return kInstBase + g_generation[size_t(channel)] * kAudioChannels + channel;
}

// Clears the bookkeeping only; a sound still playing has to be stopped on the output first.
void release(State& s, int channel) {
    s.slots[size_t(channel)] = Slot{};
}

bool is_sound_id(int id) { return id >= 0 && id < kInstBase; }

// The channel of a live instance, or -1. An instance whose sound has ended is forgotten here,
// so reads between two updates are already current.
int channel_of(State& s, SoundInst inst) {
    if (inst < kInstBase) return -1;
    int rel = inst - kInstBase;
    int ch = rel % kAudioChannels;
    // A later sound on the same channel has another generation, so an old handle cannot control
    // it.
    if (rel / kAudioChannels != g_generation[size_t(ch)] || !s.slots[size_t(ch)].busy) return -1;
    if (!s.out->playing(ch)) {
        release(s, ch);
        return -1;
    }
    return ch;
}

void reap(State& s) {
    for (int ch = 0; ch < kAudioChannels; ++ch)
        if (s.slots[size_t(ch)].busy && !s.out->playing(ch)) release(s, ch);
}

// Grows the table on demand with gains of 1. Growing can move the entries, so do not hold the
// pointer across another call.
Gain* sound_gain(State& s, SoundId id) {
    if (!sound_exists(id)) return nullptr;
    if (size_t(id) >= s.sound_gain.size()) s.sound_gain.resize(size_t(id) + 1);
    return &s.sound_gain[size_t(id)];
}

double heard_gain(State& s, const Slot& slot) {
    Gain* g = sound_gain(s, slot.sound);
    return slot.gain.value * (g ? g->value : 1.0);
}

void apply_gain(State& s, int ch) {
    Slot& slot = s.slots[size_t(ch)];
    double g = heard_gain(s, slot);
    if (g == slot.heard) return;
    slot.heard = g;
    s.out->set_gain(ch, g);
}

// The channel a new sound of this priority may take, stopping what gave way; -1 for none.
int take_channel(State& s, SoundId sound, int priority) {
    // Looks at the busy flag alone, so the caller reaps first; otherwise an ended sound would
    // still count as holding its channel.
    for (int ch = 0; ch < kAudioChannels; ++ch)
        if (!s.slots[size_t(ch)].busy) return ch;
    int victim = -1;
    for (int ch = 0; ch < kAudioChannels; ++ch) {
        const Slot& c = s.slots[size_t(ch)];
        if (c.loop) continue;
        if (victim < 0) {
            victim = ch;
            continue;
        }
        const Slot& v = s.slots[size_t(victim)];
        // Lowest priority gives way, and the oldest among equals. With priorities 5, 2 (start 7)
        // and 2 (start 4), the third is chosen.
        if (c.priority < v.priority || (c.priority == v.priority && c.started < v.started))
            victim = ch;
    }
    if (victim < 0) {
        log_line("audio: every channel holds a loop; " + sound_name(sound) + " not started");
        return -1;
    }
    // Equal priority does give way, so a new sound can replace an older one of its own rank.
    if (s.slots[size_t(victim)].priority > priority) {
        log_line("audio: every channel holds a sound of higher priority; " + sound_name(sound) +
                 " not started");
        return -1;
    }
    s.out->stop(victim);
    release(s, victim);
    return victim;
}

}  // namespace

bool audio_init(AudioBackend backend) {
    audio_shutdown();
    // The new state already has the silent output, which simply stays if the mixer cannot be made;
    // false then still leaves audio usable.
    State& s = S();
    bool ok = true;
    if (backend == AudioBackend::mixer) {
        if (auto out = audio_detail::make_mixer_output()) {
            s.out = std::move(out);
            s.backend = AudioBackend::mixer;
        } else {
            log_line("audio: no sound device; playing silently");
            ok = false;
        }
    }
    // The frame clock's own length rather than a fixed sixtieth: a fade of so many ms then takes
    // that long on a slow device too, and headless runs, on the fixed clock, stay exact.
    s.poller = engine_add_poller([] { audio_update(double(engine_delta_us()) / 1000.0); });
    return ok;
}

void audio_shutdown() {
    // Without this check, audio_stop_all would build a state just to have it torn down.
    if (!g_state) return;
    audio_stop_all();
    // The poller goes before the state, since an update arriving later would create a new state
    // through S().
    if (g_state->poller >= 0) engine_remove_poller(g_state->poller);
    g_state.reset();
}

AudioBackend audio_backend() { return S().backend; }

SoundInst audio_play_sound(SoundId sound, int priority, bool loop, double gain) {
    State& s = S();
    if (!sound_exists(sound)) {
        log_line("audio: cannot play unknown sound " + std::to_string(sound));
        return kNoSoundInst;
    }
    reap(s);
    int ch = take_channel(s, sound, priority);
    if (ch < 0) return kNoSoundInst;
    // Advanced before the handle is made, which retires the handles given out earlier for this
    // channel.
    g_generation[size_t(ch)] = (g_generation[size_t(ch)] + 1) % kGenerations;
    Slot& slot = s.slots[size_t(ch)];
    slot.busy = true;
    slot.sound = sound;
    slot.priority = priority;
    slot.loop = loop;
    slot.started = ++s.starts;
    slot.gain.set(std::isnan(gain) ? 0.0 : gain, 0);
    // Recorded before the start, so the sound begins at its right level and the next update does
    // not send the same gain again.
    slot.heard = heard_gain(s, slot);
    if (!s.out->start(ch, sound, loop, slot.heard)) {
        release(s, ch);
        return kNoSoundInst;
    }
    return handle_of(ch);
}

void audio_sound_gain(int inst_or_sound, double gain, double ms) {
    State& s = S();
    if (std::isnan(gain)) {
        log_line("audio: gain is not a number; taken as 0");
        gain = 0;
    }
    if (is_sound_id(inst_or_sound)) {
        Gain* g = sound_gain(s, inst_or_sound);
        if (!g) {
            log_line("audio: no sound " + std::to_string(inst_or_sound) + " to set the gain of");
            return;
        }
        g->set(gain, ms);
        // The change reaches instances already playing at once instead of waiting for the next
        // update.
        for (int ch = 0; ch < kAudioChannels; ++ch)
            if (s.slots[size_t(ch)].busy && s.slots[size_t(ch)].sound == inst_or_sound)
                apply_gain(s, ch);
        return;
    }
    int ch = channel_of(s, inst_or_sound);
    if (ch < 0) return;
    s.slots[size_t(ch)].gain.set(gain, ms);
    apply_gain(s, ch);
}

double audio_sound_get_gain(int inst_or_sound) {
    State& s = S();
    if (is_sound_id(inst_or_sound)) {
        Gain* g = sound_gain(s, inst_or_sound);
        return g ? g->value : 0.0;
    }
    int ch = channel_of(s, inst_or_sound);
    // The instance's own gain, without its sound's share; audio_heard_gain gives the product.
    return ch < 0 ? 0.0 : s.slots[size_t(ch)].gain.value;
}

double audio_heard_gain(SoundInst inst) {
    State& s = S();
    int ch = channel_of(s, inst);
    return ch < 0 ? 0.0 : heard_gain(s, s.slots[size_t(ch)]);
}

void audio_stop_sound(SoundInst inst) {
    State& s = S();
    int ch = channel_of(s, inst);
    if (ch < 0) return;
    s.out->stop(ch);
    release(s, ch);
}

void audio_stop_sound_id(SoundId sound) {
    State& s = S();
    for (int ch = 0; ch < kAudioChannels; ++ch) {
        if (!s.slots[size_t(ch)].busy || s.slots[size_t(ch)].sound != sound) continue;
        s.out->stop(ch);
        release(s, ch);
    }
}

void audio_stop_all() {
    State& s = S();
    for (int ch = 0; ch < kAudioChannels; ++ch) {
        if (!s.slots[size_t(ch)].busy) continue;
        s.out->stop(ch);
        release(s, ch);
    }
}

bool audio_is_playing(SoundInst inst) { return channel_of(S(), inst) >= 0; }

bool audio_is_paused(SoundInst inst) {
    State& s = S();
    return s.paused && channel_of(s, inst) >= 0;
}

int audio_playing_count() {
    State& s = S();
    reap(s);
    return int(std::count_if(s.slots.begin(), s.slots.end(), [](const Slot& c) { return c.busy; }));
}

void audio_pause_all() {
    State& s = S();
    if (s.paused) return;
    s.paused = true;
    s.out->set_paused(true);
}

void audio_resume_all() {
    State& s = S();
    if (!s.paused) return;
    s.paused = false;
    s.out->set_paused(false);
}

void audio_update(double elapsed_ms) {
    State& s = S();
    // Also turns NaN into 0, so a bad time step cannot spoil the fades.
    if (!(elapsed_ms > 0)) elapsed_ms = 0;
    // Fades stand still during a pause along with the sounds, and go on from the same point
    // afterwards.
    if (!s.paused) {
        s.out->advance(elapsed_ms);
        for (Gain& g : s.sound_gain) g.advance(elapsed_ms);
        for (Slot& slot : s.slots)
            if (slot.busy) slot.gain.advance(elapsed_ms);
    }
    // Comes after the output has advanced, so sounds that ended in this step free their channels
    // now and get no further gain.
    reap(s);
    for (int ch = 0; ch < kAudioChannels; ++ch)
        if (s.slots[size_t(ch)].busy) apply_gain(s, ch);
}

}  // namespace plat
