// The game's random numbers: xoshiro256** (Blackman and Vigna) seeded through splitmix64, done
// here so one seed gives the same world with every compiler and standard library.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <utility>

namespace plat {

// One stream of numbers. Not thread-safe: each stream belongs to one thread.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) { this->seed(seed); }

    // Forgets all history: the same seed always restarts the same sequence.
    void seed(uint64_t s);
    uint64_t get_seed() const { return seed_; }
    // A hash of where the stream stands, so two runs can be compared without drawing from it.
    uint64_t state_digest() const;

    uint64_t next_u64();
    double next_unit();                   // 53 random bits, in [0, 1)
    uint64_t next_below(uint64_t bound);  // 0..bound-1 without bias; bound 0 means all 2^64

    double random(double n);  // [0, n); (n, 0] for negative n; 0 for n == 0
    long long irandom(long long n);  // 0..n inclusive; n..0 for negative n
    double random_range(double a, double b);  // [min, max) of the two; a when they are equal
    long long irandom_range(long long a, long long b);  // min..max inclusive

    // Tests steer a roll through it: every unit draw (random, random_range) passes its number
    // in [0, 1) through the hook and uses what the hook returns. An empty hook removes it.
    using DrawHook = std::function<double(double)>;
    void set_draw_hook(DrawHook hook) { hook_ = std::move(hook); }

    template <class T>
    T choose(std::initializer_list<T> values) {
        return choose(std::span<const T>(values.begin(), values.size()));
    }
    template <class T, size_t N>
    std::remove_cv_t<T> choose(std::span<T, N> values) {
        assert(!values.empty());
        if (values.empty()) return {};
        return values[size_t(next_below(values.size()))];
    }

private:
    uint64_t seed_ = 0;
    uint64_t s_[4] = {};
    DrawHook hook_;
};

// The game's one source: everything that shapes play draws from it, so a seed replays a run.
RandomStream& game_random();
// The platform's own draws (particles and other effects), kept apart so effects never shift the
// game's stream. Starts from a fixed seed, so headless runs draw the same pictures.
RandomStream& cosmetic_random();

// These act on game_random().
double random(double n);
long long irandom(long long n);
double random_range(double a, double b);
long long irandom_range(long long a, long long b);
template <class T>
T choose(std::initializer_list<T> values) {
    return game_random().choose(values);
}
template <class T, size_t N>
std::remove_cv_t<T> choose(std::span<T, N> values) {
    return game_random().choose(values);
}
void random_set_seed(uint64_t s);
uint64_t random_get_seed();
// Seeds from the device (std::random_device, else the time) and returns the seed, so a run
// can still be replayed from the log.
uint64_t randomize();

}  // namespace plat
