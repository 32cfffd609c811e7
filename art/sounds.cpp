/*
 * Synthesises the game's effects and its looping tune from short lists of tones, with no recorded
 * audio. The plan functions queue jobs; an effect's job renders its tones in turn into one mono
 * buffer, scales it to a set peak and stores it under its name. The tune is stereo and split into
 * one part per note, which are mixed in listed order and finished in a last step. Both go through
 * render, whose noise comes from a stream seeded by the sound's name, so the order in which tones
 * draw from it is part of the result.
 */
#include "art/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "art/common.h"
#include "platform/assets/sound.h"
#include "platform/math/angle.h"

namespace art {
namespace {

constexpr double kRate = plat::kSoundRate;
constexpr double kTau = 2 * plat::kPi;

// noise: white noise through a low-pass at the tone's frequency; hiss: what lies above it.
enum class Wave { sine, triangle, square, saw, noise, hiss };

// One note or noise burst. The lists below name fields with designated initialisers, which must
// follow the order of declaration here, so moving a field breaks them. f0 must be above 0 because
// render divides by it.
struct Tone {
    double at = 0;  // seconds from the start of the sound
    double len = 0.1;
    double f0 = 440;
    double f1 = 0;  // glides (exponentially) from f0 to f1; 0 holds f0
    Wave wave = Wave::sine;
    double amp = 0.5;
    // Within an effect only the ratio between tones counts, as the whole is scaled to its peak
    // afterwards. In the tune it sets the balance between the notes and how hard the soft clip
    // works.
    double attack = 0.003;
    double curve = 2;  // the decay over the tone's length, (1 - t)^curve; 0 holds the level
    // A linear fade over the last seconds of the tone, on top of the decay. It is what prevents a
    // click when curve is 0 and the level would otherwise stop dead.
    double release = 0.004;
    double vib_hz = 0;
    double vib = 0;  // vibrato depth, as a fraction of the frequency
    double pan = 0;  // -1 left to 1 right; stereo only
};

// Seeded by the sound's name, so every start makes exactly the same sounds.
class Noise {
  public:
    // The shifts and xors below turn zero into zero for ever, so a zero seed is replaced by 1.
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
    double next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // The state runs from 1 to 2^32 - 1, so the result lies between -1 and 1. Copying a Noise
        // copies its place in the stream, which plan_music relies on.
        return double(s_) / 2147483648.0 - 1.0;
    }

  private:
    uint32_t s_;
};

uint32_t name_seed(const std::string& name) {
    // An FNV-1a hash. The cast to uint8_t gives the same seed whether char is signed or not.
    // Renaming a sound changes its noise, though not its pitched tones.
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
    return h;
}

// Smooths the jumps of square and saw so high notes do not alias into a whine.
double blep(double p, double dt) {
    // p is the phase from 0 to 1 and dt the phase step per sample. Only the sample on each side of
    // the wrap is corrected: the value is -1 at p = 0, -0.25 at half a step, and rises to 1 just
    // before the wrap. A saw that would jump from 1 to -1 thus passes through 0.
    if (p < dt) {
        p /= dt;
        return p + p - p * p - 1;
    }
    if (p > 1 - dt) {
        p = (p - 1) / dt;
        return p * p + p + p + 1;
    }
    return 0;
}

// u runs from 0 to 1 over the tone. The usual curves skip the costly pow. A curve below 1 holds
// the level and drops late: 0.5 still gives 0.5 at u = 0.75, where 2 gives 0.0625.
double decay(double u, double curve) {
    double r = 1 - u;
    if (curve == 0) return 1;
    if (curve == 1) return r;
    if (curve == 2) return r * r;
    if (curve == 3) return r * r * r;
    return std::pow(r, curve);
}

// sin(2 pi p) for p in [0, 1), to about 0.1%: plenty for a tone and several times cheaper.
double fast_sine(double p) {
    double x = p < 0.5 ? 2 * p : 2 * p - 2;  // -1 to 1 for -pi to pi
    // A parabola through the right zeros and peaks, which the next line bends closer to the sine.
    // For p = 0.125, x is 0.25, y is 0.75 and the result 0.7078, against a true 0.7071.
    double y = 4 * (x - x * std::fabs(x));
    return 0.225 * (y * std::fabs(y) - y) + y;
}

size_t tone_samples(const Tone& t) {
    // At least one sample, because render divides by this count. plan_music uses the same count to
    // skip noise, so both must keep getting it from here.
    return std::max<size_t>(1, size_t(std::lround(t.len * kRate)));
}

// Noise and hiss take one number from the noise for every sample, and nothing else does.
bool draws_noise(const Tone& t) {
    // Must agree with the cases in render that call noise.next(). If a new wave drew noise and
    // were not listed here, later notes of the tune would start at the wrong place in the stream.
    return t.wave == Wave::noise || t.wave == Wave::hiss;
}

// Adds a tone into an interleaved buffer of `channels`, which grows to hold it.
void render(std::vector<float>& out, int channels, const Tone& t, Noise& noise) {
    // The decay and the vibrato change slowly: worked out every kBlock samples and drawn
    // straight between, which keeps start-up time down.
    constexpr size_t kBlock = 32;
    size_t start = size_t(std::lround(t.at * kRate));
    size_t n = tone_samples(t);
    size_t frames = out.size() / size_t(channels);
    // The buffer only ever grows, and new frames start at zero so that tones can be added in any
    // order of start time.
    if (start + n > frames) {
        frames = start + n;
        out.resize(frames * size_t(channels), 0.0f);
    }
    double gl = 1, gr = 1;
    // Equal-power panning: the squares of the two gains add up to 1, so a tone is as loud at the
    // side as in the middle, where each gain is 0.707. pan must stay within -1 and 1, or a square
    // root goes negative. Mono keeps both gains at 1.
    if (channels == 2) {
        gl = std::sqrt(0.5 * (1 - t.pan));
        gr = std::sqrt(0.5 * (1 + t.pan));
    }
    double f1 = t.f1 > 0 ? t.f1 : t.f0;
    // The ratio between one sample's frequency and the next, so that n steps lead from f0 to f1. A
    // glide from 330 to 990 passes 572 halfway, equal in musical steps rather than in hertz.
    double glide = std::pow(f1 / t.f0, 1.0 / double(n));
    // In samples, and at least one, so an attack or release of 0 does not divide by zero.
    double att = std::max(1.0, t.attack * kRate), rel = std::max(1.0, t.release * kRate);
    // A factor around 1 for the frequency: a depth of 0.05 swings between 0.95 and 1.05. It counts
    // from the tone's own start, so where the tone sits in the sound makes no difference.
    auto vib_at = [&](size_t i) {
        return t.vib > 0 ? 1 + t.vib * std::sin(kTau * t.vib_hz * double(i) / kRate) : 1.0;
    };
    // f is the gliding frequency without vibrato, phase the place in the cycle from 0 to 1, and
    // low the memory of the noise filter. All three carry over from block to block; resetting them
    // would click.
    double f = t.f0, phase = 0, low = 0;
    double d0 = decay(0, t.curve), w0 = vib_at(0);
    for (size_t b = 0; b < n; b += kBlock) {
        size_t e = std::min(n, b + kBlock);
        double d1 = decay(double(e) / double(n), t.curve), w1 = vib_at(e);
        // The last block may be shorter than kBlock, so the interpolation uses its real length.
        double span = double(e - b);
        // The noise filter follows the block's middle frequency.
        double fm = f * std::pow(glide, span / 2) * 0.5 * (w0 + w1);
        double dtm = std::min(0.5, fm / kRate);
        // The coefficient of a one-pole low-pass: how far the output moves towards each new input.
        // At 700 Hz and 44100 samples a second it is about 0.09.
        double a = kTau * dtm / (1 + kTau * dtm);
        // Such a filter shrinks white noise by the square root of a / (2 - a), and this undoes it,
        // to half level. At 700 Hz the gain is about 2.3. The limit of 4 takes hold below roughly
        // 220 Hz, where the noise does get quieter.
        double lift = std::min(4.0, std::sqrt((2 - a) / a) * 0.5);  // narrow low-pass as loud
        for (size_t i = b; i < e; ++i) {
            double k = double(i - b) / span;
            double env = t.amp * (d0 + (d1 - d0) * k);
            // Attack, release and decay multiply, so they may overlap in a short tone. The first
            // sample is always 0 and the last is one release step above it.
            if (double(i) < att) env *= double(i) / att;
            if (double(n - i) < rel) env *= double(n - i) / rel;
            // Held to half a cycle per sample, so that a single subtraction is enough to wrap the
            // phase and the two ranges in blep cannot overlap.
            double dt = std::min(0.5, f * (w0 + (w1 - w0) * k) / kRate);
            double v = 0;
            switch (t.wave) {
                case Wave::sine:
                    v = fast_sine(phase);
                    break;
                case Wave::triangle:
                    // Starts at -1, reaches 1 at half a cycle and returns. It has corners but no
                    // jumps, so it needs no blep.
                    v = 1 - 4 * std::fabs(phase - 0.5);
                    break;
                case Wave::square: {
                    // A square jumps twice per cycle. This is the phase measured from the second
                    // jump, whose correction has the opposite sign because it goes down.
                    double half = phase < 0.5 ? phase + 0.5 : phase - 0.5;
                    v = (phase < 0.5 ? 1 : -1) + blep(phase, dt) - blep(half, dt);
                    break;
                }
                case Wave::saw:
                    v = 2 * phase - 1 - blep(phase, dt);
                    break;
                case Wave::noise:
                case Wave::hiss: {
                    double x = noise.next();
                    // The filter runs for hiss too, since hiss is the input minus what the filter
                    // lets through. For hiss, a higher f0 therefore leaves a thinner, sharper
                    // sound.
                    low += a * (x - low);
                    v = t.wave == Wave::noise ? low * lift : x - low;
                    break;
                }
            }
            phase += dt;
            if (phase >= 1) phase -= 1;
            f *= glide;
            size_t at = start + i;
            // Adds instead of assigning, because tones overlap.
            out[at * size_t(channels)] += float(v * env * gl);
            if (channels == 2) out[at * 2 + 1] += float(v * env * gr);
        }
        // The end values of this block start the next one, so the envelope and vibrato have no
        // steps, and each is worked out once per block.
        d0 = d1;
        w0 = w1;
    }
}

// Scales so that the loudest sample, of either sign, reaches peak: with a top of 1.4 and a peak of
// 0.7 everything is halved. Silence, or an empty buffer, is left alone, as there is nothing to
// divide by.
void normalise(std::vector<float>& s, double peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    if (top <= 0) return;
    float k = float(peak / top);
    for (float& v : s) v *= k;
}

// One job per effect: its tones share the effect's own noise, in order.
void effect(Jobs& jobs, const std::string& name, std::initializer_list<Tone> tones,
            double peak = 0.7) {
    // The tones are copied into a vector because the array behind an initializer_list does not
    // outlive the call, while the job holds on to its captures.
    jobs.add([name, tones = std::vector<Tone>(tones), peak](Made& m) {
        std::vector<float> s;
        Noise noise(name_seed(name));
        // All tones draw from the same noise object, so swapping two noise or hiss tones in a list
        // changes how both sound.
        for (const Tone& t : tones) render(s, 1, t, noise);
        normalise(s, peak);
        m.sounds.push_back({name, std::move(s), 1});
    });
}

double midi(int note) {
    // Note 69 is 440 Hz and twelve steps double it, so 81 gives 880 and 72 about 523.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

void plan_effects_ui(Jobs& jobs) {
    effect(jobs, "snd_menu_swish_a",
           {{.len = 0.24, .f0 = 700, .f1 = 4500, .wave = Wave::noise, .attack = 0.1, .curve = 1.5}},
           0.5);
    effect(jobs, "snd_menu_swish_b",
           {{.len = 0.2, .f0 = 4500, .f1 = 900, .wave = Wave::noise, .attack = 0.05, .curve = 1.5}},
           0.5);
    effect(jobs, "snd_toggle_on",
           {{.len = 0.05, .f0 = 660, .wave = Wave::triangle},
            {.at = 0.05, .len = 0.08, .f0 = 990, .wave = Wave::triangle}},
           0.5);
    effect(jobs, "snd_toggle_off",
           {{.len = 0.05, .f0 = 990, .wave = Wave::triangle},
            {.at = 0.05, .len = 0.08, .f0 = 660, .wave = Wave::triangle}},
           0.5);
    // C, E, G and the C above, each starting 0.06 seconds after the last while the earlier ones
    // still ring.
    effect(jobs, "snd_agreement_continue",
           {{.len = 0.15, .f0 = midi(72), .wave = Wave::triangle},
            {.at = 0.06, .len = 0.15, .f0 = midi(76), .wave = Wave::triangle},
            {.at = 0.12, .len = 0.15, .f0 = midi(79), .wave = Wave::triangle},
            {.at = 0.18, .len = 0.3, .f0 = midi(84), .amp = 0.4}},
           0.55);
    // Rises by a factor of three with a quiet sine an octave above. snd_pause has the same tones
    // with start and end swapped, so change the two together.
    effect(jobs, "snd_resume",
           {{.len = 0.22, .f0 = 330, .f1 = 990, .wave = Wave::triangle, .curve = 1},
            {.len = 0.22, .f0 = 660, .f1 = 1980, .amp = 0.2, .curve = 1}},
           0.55);
    effect(jobs, "snd_pause",
           {{.len = 0.22, .f0 = 990, .f1 = 330, .wave = Wave::triangle, .curve = 1},
            {.len = 0.22, .f0 = 1980, .f1 = 660, .amp = 0.2, .curve = 1}},
           0.55);
    effect(jobs, "snd_menu_return",
           {{.len = 0.1, .f0 = midi(79), .wave = Wave::triangle},
            {.at = 0.08, .len = 0.22, .f0 = midi(72), .wave = Wave::triangle}},
           0.55);
    effect(jobs, "snd_run_start",
           {{.len = 0.08, .f0 = midi(60), .wave = Wave::square, .amp = 0.3, .curve = 1},
            {.at = 0.07, .len = 0.08, .f0 = midi(64), .wave = Wave::square, .amp = 0.3, .curve = 1},
            {.at = 0.14, .len = 0.08, .f0 = midi(67), .wave = Wave::square, .amp = 0.3, .curve = 1},
            {.at = 0.21, .len = 0.35, .f0 = midi(72), .wave = Wave::square, .amp = 0.3},
            {.len = 0.5,
             .f0 = 400,
             .f1 = 6000,
             .wave = Wave::noise,
             .amp = 0.25,
             .attack = 0.3,
             .curve = 1}});
    effect(jobs, "snd_store_equip",
           {{.len = 0.015, .f0 = 8000, .wave = Wave::hiss},
            {.at = 0.02, .len = 0.25, .f0 = midi(88), .wave = Wave::triangle, .curve = 3}},
           0.55);
    // The second note starts just as the first ends, with a faint sine an octave higher (100
    // against 88) to brighten it.
    effect(jobs, "snd_store_purchase",
           {{.len = 0.08, .f0 = midi(83), .wave = Wave::square, .amp = 0.4, .curve = 0.5},
            {.at = 0.08, .len = 0.35, .f0 = midi(88), .wave = Wave::square, .amp = 0.4},
            {.at = 0.08, .len = 0.3, .f0 = midi(100), .amp = 0.15}},
           0.55);
    effect(jobs, "snd_store_purchase_fail",
           {{.len = 0.12, .f0 = 160, .wave = Wave::square, .curve = 0.5},
            {.at = 0.15, .len = 0.2, .f0 = 120, .wave = Wave::square, .curve = 1}},
           0.5);
    effect(jobs, "snd_store_price",
           {{.len = 0.06, .f0 = midi(91), .wave = Wave::triangle, .curve = 3}}, 0.5);
}

void plan_effects_player(Jobs& jobs) {
    effect(jobs, "snd_player_land",
           {{.len = 0.14, .f0 = 150, .f1 = 55, .amp = 0.8},
            {.len = 0.06, .f0 = 1200, .f1 = 300, .wave = Wave::noise, .amp = 0.3}});
    // curve 0 keeps the level flat, so only attack and release shape it: full from 0.15 to 0.5
    // seconds for the two pitched tones. The triangle doubles the sine an octave up with the same
    // vibrato, so they waver together.
    effect(jobs, "snd_gravBoost_active",
           {{.len = 0.7,
             .f0 = 80,
             .f1 = 120,
             .attack = 0.15,
             .curve = 0,
             .release = 0.2,
             .vib_hz = 6,
             .vib = 0.03},
            {.len = 0.7,
             .f0 = 160,
             .f1 = 240,
             .wave = Wave::triangle,
             .amp = 0.2,
             .attack = 0.15,
             .curve = 0,
             .release = 0.2,
             .vib_hz = 6,
             .vib = 0.03},
            {.len = 0.7,
             .f0 = 300,
             .wave = Wave::noise,
             .amp = 0.15,
             .attack = 0.2,
             .curve = 0,
             .release = 0.2}},
           0.55);
    // Both tones rise to three times their start, the second an octave above the first: from a
    // base of 220 they run 220 to 660 and 440 to 1320.
    for (auto [name, base] : {std::pair{"snd_player_jump_a", 220.0}, {"snd_player_jump_b", 260.0}})
        effect(jobs, name,
               {{.len = 0.14,
                 .f0 = base,
                 .f1 = base * 3,
                 .wave = Wave::square,
                 .amp = 0.35,
                 .curve = 1.5},
                {.len = 0.14, .f0 = base * 2, .f1 = base * 6, .amp = 0.3, .curve = 1.5}},
               0.55);
    effect(jobs, "snd_player_death",
           {{.len = 0.9,
             .f0 = 600,
             .f1 = 60,
             .wave = Wave::saw,
             .amp = 0.4,
             .curve = 1.2,
             .vib_hz = 9,
             .vib = 0.05},
            {.len = 0.6, .f0 = 2000, .f1 = 200, .wave = Wave::noise},
            {.len = 0.4, .f0 = 100, .f1 = 40, .amp = 0.6}},
           0.8);
    // The upper tones are about 1.6 and 2.7 times the lowest. Not being whole multiples, they
    // sound like struck metal rather than a note.
    effect(jobs, "snd_player_col_wall",
           {{.len = 0.25, .f0 = 320, .curve = 3},
            {.len = 0.25, .f0 = 517, .amp = 0.35, .curve = 3},
            {.len = 0.15, .f0 = 853, .amp = 0.2, .curve = 3},
            {.len = 0.02, .f0 = 5000, .wave = Wave::hiss, .amp = 0.4}});
    effect(jobs, "snd_player_col_asteroid",
           {{.len = 0.2, .f0 = 900, .f1 = 250, .wave = Wave::noise, .amp = 0.7},
            {.len = 0.18, .f0 = 110, .f1 = 70, .amp = 0.6}});
    // The falling tone enters at 0.3 seconds, before the rising one ends at 0.35, so there is no
    // gap at the turn.
    effect(jobs, "snd_player_col_wormhole",
           {{.len = 0.35,
             .f0 = 200,
             .f1 = 1600,
             .attack = 0.02,
             .curve = 0.5,
             .vib_hz = 14,
             .vib = 0.08},
            {.at = 0.3, .len = 0.35, .f0 = 1600, .f1 = 300, .amp = 0.4, .vib_hz = 14, .vib = 0.08},
            {.len = 0.35, .f0 = 400, .f1 = 3200, .wave = Wave::triangle, .amp = 0.15}});
    // k multiplies every frequency and leaves the lengths alone, so the three are one sound at
    // slightly different pitches.
    for (auto [name, k] : {std::pair{"snd_player_shield_lose_a", 1.0},
                           {"snd_player_shield_lose_b", 1.12},
                           {"snd_player_shield_lose_c", 0.89}})
        effect(jobs, name,
               {{.len = 0.18, .f0 = 3000 * k, .wave = Wave::hiss, .amp = 0.4, .curve = 3},
                {.len = 0.25, .f0 = 2400 * k, .f1 = 1200 * k, .amp = 0.3},
                {.len = 0.2, .f0 = 3100 * k, .f1 = 1500 * k, .amp = 0.2}});
    // On noise the vibrato moves the filter and not a pitch: 0.25 around 700 swings it between 525
    // and 875 Hz, 23 times a second, which makes a flutter.
    effect(jobs, "snd_jetpack_active",
           {{.len = 0.45,
             .f0 = 700,
             .wave = Wave::noise,
             .amp = 0.6,
             .attack = 0.05,
             .curve = 0,
             .release = 0.12,
             .vib_hz = 23,
             .vib = 0.25},
            {.len = 0.45, .f0 = 70, .amp = 0.2, .attack = 0.05, .curve = 0, .release = 0.12}},
           0.55);
    effect(jobs, "snd_jetpack_stop",
           {{.len = 0.2, .f0 = 900, .f1 = 200, .wave = Wave::noise},
            {.len = 0.15, .f0 = 140, .f1 = 60, .amp = 0.3}},
           0.55);
    effect(jobs, "snd_player_ability_lose",
           {{.len = 0.15, .f0 = midi(76), .wave = Wave::triangle},
            {.at = 0.1, .len = 0.15, .f0 = midi(73), .wave = Wave::triangle},
            {.at = 0.2, .len = 0.15, .f0 = midi(69), .wave = Wave::triangle},
            {.at = 0.2, .len = 0.3, .f0 = 220, .f1 = 110, .wave = Wave::square, .amp = 0.2}});
    effect(jobs, "snd_player_frozen",
           {{.len = 0.5, .f0 = midi(96), .amp = 0.25, .vib_hz = 11, .vib = 0.01},
            {.at = 0.04, .len = 0.5, .f0 = midi(100), .amp = 0.25, .vib_hz = 11, .vib = 0.01},
            {.at = 0.08, .len = 0.5, .f0 = midi(103), .amp = 0.25, .vib_hz = 11, .vib = 0.01},
            {.at = 0.12, .len = 0.5, .f0 = midi(108), .amp = 0.25, .vib_hz = 11, .vib = 0.01},
            {.len = 0.4, .f0 = 6000, .wave = Wave::hiss, .amp = 0.15, .attack = 0.1}},
           0.55);
}

void plan_effects_world(Jobs& jobs) {
    effect(jobs, "snd_starS_obj_vanish",
           {{.len = 0.14, .f0 = 700, .f1 = 180},
            {.len = 0.1, .f0 = 3000, .f1 = 800, .wave = Wave::noise, .amp = 0.25}},
           0.55);
    // The short sine takes over at 0.18 seconds, at the 1200 Hz the rising square has just
    // reached.
    effect(jobs, "snd_turret_bullet_charged",
           {{.len = 0.18,
             .f0 = 400,
             .f1 = 1200,
             .wave = Wave::square,
             .amp = 0.3,
             .attack = 0.12,
             .curve = 0.3},
            {.at = 0.18, .len = 0.08, .f0 = 1200, .amp = 0.3}},
           0.5);
    for (auto [name, hi, lo, len] : {std::tuple{"snd_turret_bullet_shoot", 1400.0, 350.0, 0.09},
                                     {"snd_turret_bullet_shoot_last", 1100.0, 250.0, 0.14}})
        effect(jobs, name,
               {{.len = len, .f0 = hi, .f1 = lo, .wave = Wave::square, .amp = 0.35, .curve = 1.5},
                {.len = 0.03, .f0 = 4000, .wave = Wave::hiss, .amp = 0.2}},
               0.55);
    // len must stay above 0.05, as the saw under the noise is that much shorter. In the second
    // sound a lower k and a longer len make it deeper and slower.
    for (auto [name, k, len] : {std::tuple{"snd_turret_missile_shoot", 1.0, 0.25},
                                {"snd_turret_missile_shoot_last", 0.8, 0.35}})
        effect(jobs, name,
               {{.len = len,
                 .f0 = 500 * k,
                 .f1 = 2500 * k,
                 .wave = Wave::noise,
                 .attack = 0.02,
                 .curve = 1.5},
                {.len = len - 0.05, .f0 = 180 * k, .f1 = 110 * k, .wave = Wave::saw, .amp = 0.25}},
               0.6);
    effect(jobs, "snd_turret_missile_charged",
           {{.len = 0.07, .f0 = 300, .wave = Wave::square, .amp = 0.3, .curve = 1},
            {.at = 0.1, .len = 0.07, .f0 = 300, .wave = Wave::square, .amp = 0.3, .curve = 1},
            {.at = 0.2, .len = 0.12, .f0 = 450, .wave = Wave::square, .amp = 0.3}},
           0.5);
    // The attack fills 0.35 of the 0.45 seconds, so the sound swells as it climbs and is cut short
    // soon after its loudest point.
    effect(jobs, "snd_turret_laser_charged",
           {{.len = 0.45,
             .f0 = 150,
             .f1 = 1800,
             .wave = Wave::saw,
             .amp = 0.3,
             .attack = 0.35,
             .curve = 0.4,
             .vib_hz = 30,
             .vib = 0.02},
            {.len = 0.45, .f0 = 300, .f1 = 3600, .amp = 0.15, .attack = 0.35, .curve = 0.4}},
           0.5);
    // hi is seven semitones above lo, a fifth, in both versions. The quiet triangle is lo an
    // octave up.
    for (auto [name, lo, hi] :
         {std::tuple{"snd_drkMtr_collect_a", 88, 95}, {"snd_drkMtr_collect_b", 86, 93}})
        effect(jobs, name,
               {{.len = 0.12, .f0 = midi(lo)},
                {.at = 0.04, .len = 0.16, .f0 = midi(hi), .amp = 0.4},
                {.at = 0.04, .len = 0.1, .f0 = midi(lo + 12), .wave = Wave::triangle, .amp = 0.1}},
               0.5);
    effect(jobs, "snd_drkMtr_super_collect",
           {{.len = 0.2, .f0 = midi(84), .wave = Wave::triangle, .amp = 0.35},
            {.at = 0.05, .len = 0.2, .f0 = midi(88), .wave = Wave::triangle, .amp = 0.35},
            {.at = 0.1, .len = 0.2, .f0 = midi(91), .wave = Wave::triangle, .amp = 0.35},
            {.at = 0.15, .len = 0.2, .f0 = midi(96), .wave = Wave::triangle, .amp = 0.35},
            {.at = 0.15, .len = 0.4, .f0 = midi(108), .amp = 0.15, .vib_hz = 8, .vib = 0.01}},
           0.6);
    for (auto [name, k] :
         {std::pair{"snd_bullet_hit_a", 1.0}, {"snd_bullet_hit_b", 1.2}, {"snd_bullet_hit_c", 0.8}})
        effect(jobs, name,
               {{.len = 0.05, .f0 = 2500 * k, .wave = Wave::hiss, .curve = 3},
                {.len = 0.08, .f0 = 900 * k, .f1 = 200 * k, .wave = Wave::square, .amp = 0.3}},
               0.6);
    for (auto [name, hi, lo, vib_hz] : {std::tuple{"snd_alien_kill_a", 500.0, 120.0, 18.0},
                                        {"snd_alien_kill_b", 650.0, 150.0, 24.0}})
        effect(jobs, name,
               {{.len = 0.28,
                 .f0 = hi,
                 .f1 = lo,
                 .wave = Wave::square,
                 .amp = 0.35,
                 .curve = 1.2,
                 .vib_hz = vib_hz,
                 .vib = 0.12},
                {.len = 0.15, .f0 = 1500, .f1 = 400, .wave = Wave::noise, .amp = 0.3}},
               0.6);
    effect(jobs, "snd_astronaut_save",
           {{.len = 0.22, .f0 = midi(79), .wave = Wave::triangle, .amp = 0.35},
            {.at = 0.08, .len = 0.22, .f0 = midi(83), .wave = Wave::triangle, .amp = 0.35},
            {.at = 0.16, .len = 0.22, .f0 = midi(86), .wave = Wave::triangle, .amp = 0.35},
            {.at = 0.24, .len = 0.3, .f0 = midi(91), .wave = Wave::triangle, .amp = 0.35},
            {.at = 0.24, .len = 0.35, .f0 = midi(103), .amp = 0.12, .vib_hz = 7, .vib = 0.01}},
           0.6);
    // The glide ends at 1760 Hz, which is exactly note 93, the first of the two closing notes.
    // That note enters 0.02 seconds before the glide is over, so the one runs into the other.
    effect(jobs, "snd_powerup_collect",
           {{.len = 0.2, .f0 = 440, .f1 = 1760, .wave = Wave::square, .amp = 0.25, .curve = 0.6},
            {.at = 0.18, .len = 0.2, .f0 = midi(93), .wave = Wave::triangle, .amp = 0.35},
            {.at = 0.26, .len = 0.25, .f0 = midi(97), .wave = Wave::triangle, .amp = 0.35}},
           0.6);
    // Built the same way: the saw climbs two octaves to 880 Hz, which is note 81, and the four
    // notes go on from there.
    effect(jobs, "snd_ability_collect",
           {{.len = 0.3,
             .f0 = 220,
             .f1 = 880,
             .wave = Wave::saw,
             .amp = 0.2,
             .attack = 0.05,
             .curve = 0.5},
            {.at = 0.2, .len = 0.25, .f0 = midi(81), .wave = Wave::triangle, .amp = 0.3},
            {.at = 0.27, .len = 0.25, .f0 = midi(85), .wave = Wave::triangle, .amp = 0.3},
            {.at = 0.34, .len = 0.25, .f0 = midi(88), .wave = Wave::triangle, .amp = 0.3},
            {.at = 0.41, .len = 0.3, .f0 = midi(93), .wave = Wave::triangle, .amp = 0.3}},
           0.6);
    // The noise is the blast and the low sine its weight, while the brief hiss sharpens the start.
    // The sine is 0.1 shorter than len, so len must stay above that.
    for (auto [name, k, len] :
         {std::tuple{"snd_missile_hit_a", 1.0, 0.5}, {"snd_missile_hit_b", 0.8, 0.6}})
        effect(jobs, name,
               {{.len = len, .f0 = 1800 * k, .f1 = 150 * k, .wave = Wave::noise, .amp = 0.8},
                {.len = len - 0.1, .f0 = 90 * k, .f1 = 35 * k, .amp = 0.7},
                {.len = 0.05, .f0 = 5000, .wave = Wave::hiss, .amp = 0.3}},
               0.8);
    effect(
        jobs, "snd_comet_spawn",
        {{.len = 0.55, .f0 = 300, .f1 = 3000, .wave = Wave::noise, .attack = 0.35, .curve = 1},
         {.len = 0.5, .f0 = 2000, .f1 = 600, .amp = 0.1, .attack = 0.3, .vib_hz = 5, .vib = 0.02}},
        0.55);
    effect(jobs, "snd_bumper_break",
           {{.len = 0.3, .f0 = 2500, .f1 = 300, .wave = Wave::noise, .amp = 0.6, .curve = 2.5},
            {.len = 0.25, .f0 = 300, .f1 = 80, .wave = Wave::square, .amp = 0.3},
            {.len = 0.04, .f0 = 6000, .wave = Wave::hiss, .amp = 0.35}},
           0.7);
    effect(jobs, "snd_bomb_repulse_detonate",
           {{.len = 0.6, .f0 = 120, .f1 = 40, .amp = 0.8},
            {.len = 0.7, .f0 = 3000, .f1 = 200, .wave = Wave::noise, .amp = 0.6},
            {.at = 0.05,
             .len = 0.4,
             .f0 = 200,
             .f1 = 1600,
             .wave = Wave::triangle,
             .amp = 0.2,
             .curve = 1}},
           0.8);
    // The falling saw starts last and runs longest, so it sets the length of the whole sound: 0.05
    // + 0.9 = 0.95 seconds.
    effect(jobs, "snd_bomb_blackhole_detonate",
           {{.len = 0.7, .f0 = 90, .f1 = 30, .amp = 0.8},
            {.len = 0.5, .f0 = 2000, .f1 = 100, .wave = Wave::noise, .amp = 0.4},
            {.at = 0.05,
             .len = 0.9,
             .f0 = 1200,
             .f1 = 40,
             .wave = Wave::saw,
             .amp = 0.3,
             .curve = 0.8,
             .vib_hz = 6,
             .vib = 0.04}},
           0.8);
}

void plan_effects_bots(Jobs& jobs) {
    for (auto [name, a, b, c] : {std::tuple{"snd_bot_ilo_active_a", 880.0, 1320.0, 990.0},
                                 {"snd_bot_ilo_active_b", 990.0, 740.0, 1480.0}})
        effect(jobs, name,
               {{.len = 0.05, .f0 = a, .wave = Wave::square, .amp = 0.3, .curve = 1},
                {.at = 0.06, .len = 0.05, .f0 = b, .wave = Wave::square, .amp = 0.3, .curve = 1},
                {.at = 0.12, .len = 0.08, .f0 = c, .wave = Wave::square, .amp = 0.3}},
               0.45);
    effect(jobs, "snd_bot_kay_active",
           {{.len = 0.08, .f0 = 660, .f1 = 990, .wave = Wave::triangle, .amp = 0.35, .curve = 1},
            {.at = 0.09, .len = 0.12, .f0 = 990, .f1 = 1480, .wave = Wave::triangle, .amp = 0.35}},
           0.5);
    // The second tone starts at the pitch b where the first ends, and 0.02 seconds early, so the
    // two join into one bending voice.
    for (auto [name, a, b, c] : {std::tuple{"snd_bot_vox_reaction_a", 300.0, 520.0, 380.0},
                                 {"snd_bot_vox_reaction_b", 420.0, 260.0, 440.0}})
        effect(jobs, name,
               {{.len = 0.18,
                 .f0 = a,
                 .f1 = b,
                 .wave = Wave::square,
                 .amp = 0.3,
                 .curve = 1,
                 .vib_hz = 12,
                 .vib = 0.06},
                {.at = 0.16,
                 .len = 0.14,
                 .f0 = b,
                 .f1 = c,
                 .wave = Wave::square,
                 .amp = 0.25,
                 .vib_hz = 12,
                 .vib = 0.06}},
               0.45);
}

// Four bars at 126 beats a minute: a sixteenth is then exactly 5250 samples, so every note lands
// on a whole sample and the loop is a whole number of them. Tails past the end wrap to the start.
void plan_music(Jobs& jobs) {
    // The whole loop is 5250 * 16 * 4 = 336000 frames. Start times are kept in seconds and rounded
    // back to samples, which lands on these multiples exactly.
    constexpr size_t kSixteenth = 5250;
    constexpr size_t kBar = kSixteenth * 16;
    constexpr size_t kFrames = kBar * 4;
    const double step = double(kSixteenth) / kRate;
    // Shared, because the parts of the job read the list after this function has returned. It must
    // not change once the parts exist, as they refer to notes by index.
    auto notes = std::make_shared<std::vector<Tone>>();
    auto note = [&](Tone t) { notes->push_back(t); };

    // A minor, F, C, G: root of the bass, then the arpeggio's four notes.
    const std::array<std::array<int, 5>, 4> chords = {
        {{45, 69, 72, 76, 81}, {41, 65, 69, 72, 77}, {48, 67, 72, 76, 79}, {43, 67, 71, 74, 79}}};
    // Indices into the chord's last four notes; the + 1 where it is used skips the bass. The first
    // bar therefore begins 69, 72, 76, 72, 81.
    const std::array<int, 16> arp = {0, 1, 2, 1, 3, 2, 1, 2, 0, 1, 2, 3, 2, 3, 1, 2};
    for (size_t bar = 0; bar < 4; ++bar) {
        const auto& c = chords[bar];
        double t0 = double(bar * kBar) / kRate;
        // A held chord, an octave below the arpeggio and spread left, middle and right. Each note
        // lasts 0.3 seconds past the bar, so it fades while the next chord swells in. In the last
        // bar that overlap wraps round to the first.
        for (int k = 0; k < 3; ++k)
            note({.at = t0,
                  .len = 16 * step + 0.3,
                  .f0 = midi(c[size_t(k + 1)] - 12),
                  .wave = Wave::triangle,
                  .amp = 0.06,
                  .attack = 0.25,
                  .curve = 0.6,
                  .release = 0.3,
                  .vib_hz = 4.5,
                  .vib = 0.003,
                  .pan = k - 1.0});
        // Bass in eighths: a triangle with a sine of the same pitch to fill it out. The third and
        // seventh of each bar jump up an octave.
        for (int e = 0; e < 8; ++e) {
            int root = c[0] + (e % 4 == 2 ? 12 : 0);
            note({.at = t0 + 2 * e * step,
                  .len = 0.2,
                  .f0 = midi(root),
                  .wave = Wave::triangle,
                  .amp = 0.35,
                  .attack = 0.005,
                  .curve = 1.5});
            note({.at = t0 + 2 * e * step,
                  .len = 0.2,
                  .f0 = midi(root),
                  .amp = 0.2,
                  .attack = 0.005,
                  .curve = 1.5});
        }
        // One note for each sixteenth, alternating slightly left and right.
        for (int i = 0; i < 16; ++i)
            note({.at = t0 + i * step,
                  .len = 0.12,
                  .f0 = midi(c[size_t(arp[size_t(i)] + 1)]),
                  .wave = Wave::square,
                  .amp = 0.07,
                  .curve = 3,
                  .pan = i % 2 ? 0.35 : -0.35});
        // Drums: a falling sine on the first and third beats, a noise burst over a short low tone
        // on the second and fourth, and a hiss halfway between beats.
        for (int beat = 0; beat < 4; ++beat) {
            double b = t0 + 4 * beat * step;
            if (beat % 2 == 0) {
                note({.at = b, .len = 0.18, .f0 = 120, .f1 = 45, .amp = 0.5, .curve = 3});
            } else {
                note({.at = b,
                      .len = 0.12,
                      .f0 = 3000,
                      .wave = Wave::noise,
                      .amp = 0.18,
                      .curve = 3});
                note({.at = b, .len = 0.1, .f0 = 200, .f1 = 150, .amp = 0.12, .curve = 2});
            }
            note({.at = b + 2 * step,
                  .len = 0.04,
                  .f0 = 7000,
                  .wave = Wave::hiss,
                  .amp = 0.1,
                  .curve = 4,
                  .pan = 0.2});
        }
    }

    // Each note is rendered on its own from where it starts in the tune's one noise stream, then
    // added in at its place in the order they were listed, which is the sum played note by note.
    // Taken up first: the soft clip is a long piece at the end.
    auto noises = std::make_shared<std::vector<Noise>>();
    // Seeded with the name the tune is stored under, as an effect is.
    Noise noise(name_seed("snd_music_game"));
    for (const Tone& t : *notes) {
        // Keeps a copy of the stream as it stands when this note's turn comes, then moves on by as
        // many numbers as render will draw. A hiss of 0.04 seconds skips 1764 at 44100 samples a
        // second. This lets the notes render independently and still sound as if they had been
        // played in a row.
        noises->push_back(noise);
        if (draws_noise(t))
            for (size_t i = tone_samples(t); i > 0; --i) noise.next();
    }
    // What the parts share. Each part writes only its own slot in rendered, which gets its full
    // size here and is never resized. s is touched only in the callback given to order.
    struct Mix {
        explicit Mix(size_t notes) : rendered(notes), order(int(notes)) {}
        std::vector<std::vector<float>> rendered;
        InOrder order;
        std::vector<float> s;
    };
    auto mix = std::make_shared<Mix>(notes->size());
    auto part = [=](int i) {
        Tone t = (*notes)[size_t(i)];
        // Rendered from time zero, so the buffer holds just the note and not the silence before
        // it. The true start is applied when it is mixed in.
        t.at = 0;
        // A copy, since render advances the noise it is given and the stored one should stay at
        // its starting point.
        Noise own = (*noises)[size_t(i)];
        render(mix->rendered[size_t(i)], 2, t, own);
        // The callback is told which note to mix, k, which need not be the i just rendered, so
        // everything inside goes by k. Sums of floats depend on their order, so a fixed order
        // gives the same tune whichever part finishes first.
        mix->order.done(i, [&](int k) {
            // The mix is allocated with the first note, which works because note 0 comes before
            // all others.
            if (k == 0) mix->s.assign(kFrames * 2, 0.0f);
            size_t start = size_t(std::lround((*notes)[size_t(k)].at * kRate));
            std::vector<float>& r = mix->rendered[size_t(k)];
            for (size_t j = 0; j < r.size() / 2; ++j) {
                // Wraps tails into the start of the loop. The last bar's held chord starts at
                // frame 252000 and runs 97230 frames at 44100 a second, so its final 13230 land on
                // the opening.
                size_t at = (start + j) % kFrames;
                mix->s[at * 2] += r[j * 2];
                mix->s[at * 2 + 1] += r[j * 2 + 1];
            }
            // Assigning an empty vector gives the memory back, where clear() would keep it. The
            // note is not needed again once mixed.
            r = std::vector<float>();
        });
    };
    jobs.add_split(
        int(notes->size()), part,
        [=](Made& m) {
            // Soft clip, then the level: both act sample by sample, so the loop stays seamless.
            for (float& v : mix->s) v = std::tanh(v * 1.2f);
            // Has to follow the clip: tanh already bends a value of 1 down to about 0.83, so a
            // level set before it would not be the level that comes out.
            normalise(mix->s, 0.6);
            m.sounds.push_back({"snd_music_game", std::move(mix->s), 2});
        },
        Jobs::Start::first);
}

}  // namespace

// Only queues the work; the sounds are made when the jobs run. A new group of effects has to be
// called from here to be heard.
void plan_sounds(Jobs& jobs) {
    plan_effects_ui(jobs);
    plan_effects_player(jobs);
    plan_effects_world(jobs);
    plan_effects_bots(jobs);
    plan_music(jobs);
}

void register_sounds() {
    register_planned(plan_sounds);
}

}  // namespace art
