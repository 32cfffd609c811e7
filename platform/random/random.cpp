#include "platform/random/random.h"

#include <chrono>
#include <cmath>
#include <random>
#include <string>

#include "platform/log/log.h"

namespace plat {
namespace {

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Keeps a result that rounding pushed onto the open end inside the interval.
double below_end(double r, double start, double end) {
    if (start < end ? r >= end : r <= end) return std::nextafter(end, start);
    return r;
}

}  // namespace

void RandomStream::seed(uint64_t s) {
    seed_ = s;
    // splitmix64 never gives four zero words, which would stall xoshiro.
    uint64_t x = s;
    for (uint64_t& w : s_) w = splitmix64(x);
}

uint64_t RandomStream::state_digest() const {
    uint64_t h = 0;
    for (uint64_t w : s_) {
        uint64_t x = h ^ w;
        h = splitmix64(x);
    }
    return h;
}

uint64_t RandomStream::next_u64() {
    const uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double RandomStream::next_unit() {
    const double u = double(next_u64() >> 11) * 0x1.0p-53;
    return hook_ ? hook_(u) : u;
}

uint64_t RandomStream::next_below(uint64_t bound) {
    if (bound == 0) return next_u64();
    // Draws under 2^64 mod bound would make the low results more likely; throw them away.
    const uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const uint64_t r = next_u64();
        if (r >= threshold) return r % bound;
    }
}

double RandomStream::random(double n) {
    if (!std::isfinite(n)) {
        log_line("random: random(" + std::to_string(n) + ") needs a finite bound");
        return 0.0;
    }
    if (n == 0.0) return 0.0;
    // + 0.0 turns the -0.0 a negative n gives into plain 0.
    return below_end(next_unit() * n, 0.0, n) + 0.0;
}

long long RandomStream::irandom(long long n) { return irandom_range(0, n); }

double RandomStream::random_range(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) {
        log_line("random: random_range(" + std::to_string(a) + ", " + std::to_string(b) +
                 ") needs finite bounds");
        return std::isfinite(a) ? a : std::isfinite(b) ? b : 0.0;
    }
    const double lo = std::fmin(a, b), hi = std::fmax(a, b);
    if (lo == hi) return lo;
    const double u = next_unit();
    const double width = hi - lo;
    // Bounds of opposite sign near the largest double overflow the width; blend instead.
    const double r = std::isfinite(width) ? lo + u * width : lo * (1.0 - u) + hi * u;
    return below_end(std::fmax(r, lo), lo, hi);
}

long long RandomStream::irandom_range(long long a, long long b) {
    const long long lo = a < b ? a : b, hi = a < b ? b : a;
    // Unsigned arithmetic: the span of the full range wraps to 0, which next_below reads as 2^64.
    const uint64_t span = uint64_t(hi) - uint64_t(lo) + 1;
    return (long long)(uint64_t(lo) + next_below(span));
}

RandomStream& game_random() {
    static RandomStream stream(0);
    return stream;
}

RandomStream& cosmetic_random() {
    static RandomStream stream(0x636f736d65746963ULL);
    return stream;
}

double random(double n) { return game_random().random(n); }
long long irandom(long long n) { return game_random().irandom(n); }
double random_range(double a, double b) { return game_random().random_range(a, b); }
long long irandom_range(long long a, long long b) { return game_random().irandom_range(a, b); }
void random_set_seed(uint64_t s) { game_random().seed(s); }
uint64_t random_get_seed() { return game_random().get_seed(); }

uint64_t randomize() {
    uint64_t s = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    s ^= uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) << 1;
    try {
        std::random_device dev;
        s ^= (uint64_t(dev()) << 32) ^ uint64_t(dev());
    } catch (const std::exception& e) {
        log_line(std::string("random: no random device, seeding from the time: ") + e.what());
    }
    // Mix so that close clock readings still give unrelated seeds.
    uint64_t x = s;
    s = splitmix64(x);
    game_random().seed(s);
    log_line("random: seed " + std::to_string(s));
    return s;
}

}  // namespace plat
