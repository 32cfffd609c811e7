/*
 * Tests seeded random streams on two levels: RandomStream objects made on the spot, and the free
 * functions in plat that draw from one shared game stream. The range tests repeat many draws from
 * a fixed seed over awkward bounds, so a result is the same on each run. Where two streams are
 * compared, both must get the same calls with the same arguments in the same order, because
 * drawing moves a stream on. The RandomGameStream tests change state that outlives them, so their
 * fixture puts a known seed back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/random/random.h"

namespace {

using plat::RandomStream;

// A change here means every seeded world changes: saves, replays and tests that rely on them.
TEST(RandomStream, FirstValuesAfterSeed42AreFixed) {
    RandomStream r(42);
    const uint64_t expected[] = {0x15780b2e0c2ec716ULL, 0x6104d9866d113a7eULL,
                                 0xae17533239e499a1ULL, 0xecb8ad4703b360a1ULL,
                                 0xfde6dc7fe2ec5e64ULL};
    for (uint64_t e : expected) EXPECT_EQ(r.next_u64(), e);

    // Five draws have already moved the stream on; the whole numbers below are counted from the
    // first draw after the seed.
    r.seed(42);
    const long long expected_ints[] = {58, 56, 56, 50, 60};
    for (long long e : expected_ints) EXPECT_EQ(r.irandom(100), e);
}

TEST(RandomStream, SeedRestartsTheSequenceWhateverCameBefore) {
    RandomStream r;
    r.seed(7);
    std::vector<uint64_t> first;
    for (int i = 0; i < 20; ++i) first.push_back(r.next_u64());

    // Calls of different kinds and number, so anything a draw kept besides the seeded state would
    // shift the replay below.
    r.random(3.0);
    r.irandom_range(-5, 900);
    r.choose({1, 2, 3});
    for (int i = 0; i < 1000; ++i) r.next_unit();

    r.seed(7);
    EXPECT_EQ(r.get_seed(), 7u);
    for (uint64_t v : first) EXPECT_EQ(r.next_u64(), v);

    RandomStream other(8);
    r.seed(7);
    // Two unrelated sequences might agree once by chance, so one match is let through; a stream
    // that ignored its seed would give 20.
    int same = 0;
    for (int i = 0; i < 20; ++i) same += r.next_u64() == other.next_u64();
    EXPECT_LT(same, 2);
}

TEST(RandomStream, UnitIsFiftyThreeBitsInHalfOpenInterval) {
    RandomStream r(1);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        const double u = r.next_unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        // Multiplying by 2^53 changes only the exponent and is exact. A whole result shows that u
        // is a multiple of 2^-53; a finer value such as 2^-54 would scale to 0.5 and fail.
        const double scaled = u * 0x1.0p53;
        ASSERT_EQ(scaled, std::floor(scaled));
        sum += u;
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.02);
}

TEST(RandomStream, RealBelowNStaysBelowN) {
    // The smallest bounds round u * n up to n for most u; the largest test overflow.
    const double bounds[] = {1.0, 5.0, 0.001, 1e300, DBL_MAX, DBL_MIN, 4 * DBL_TRUE_MIN,
                             DBL_TRUE_MIN};
    RandomStream r(3);
    for (double n : bounds) {
        for (int i = 0; i < 5000; ++i) {
            const double pos = r.random(n);
            ASSERT_GE(pos, 0.0) << n;
            ASSERT_LT(pos, n) << n;
            const double neg = r.random(-n);
            ASSERT_GT(neg, -n) << n;
            ASSERT_LE(neg, 0.0) << n;
            // -0.0 compares equal to 0.0 and passes the checks above, so the sign bit is looked at
            // by itself.
            if (neg == 0.0) {
                ASSERT_FALSE(std::signbit(neg)) << "negative zero for " << -n;
            }
        }
    }
    // No double lies between 0 and DBL_TRUE_MIN, so 0 is the only value below it.
    EXPECT_EQ(r.random(DBL_TRUE_MIN), 0.0);
    EXPECT_EQ(r.random(0.0), 0.0);
}

TEST(RandomStream, RealRangeIsHalfOpenInEitherOrder) {
    struct Case {
        double a, b;
    };
    const Case cases[] = {
        {2.0, 5.0},
        {5.0, 2.0},
        {-3.0, -1.0},
        {1.0, std::nextafter(1.0, 2.0)},  // one step wide: rounding lands on the top
        {1e16, 1e16 + 2},
        {-DBL_MAX, DBL_MAX},  // the width overflows
    };
    RandomStream r(4);
    for (const Case& c : cases) {
        const double lo = std::fmin(c.a, c.b), hi = std::fmax(c.a, c.b);
        // Notes which side of the midpoint was reached. Halving each bound before adding keeps the
        // midpoint finite even near DBL_MAX.
        bool low_half = false, high_half = false;
        for (int i = 0; i < 5000; ++i) {
            const double v = r.random_range(c.a, c.b);
            ASSERT_GE(v, lo) << c.a << " " << c.b;
            ASSERT_LT(v, hi) << c.a << " " << c.b;
            (v < lo / 2 + hi / 2 ? low_half : high_half) = true;
        }
        // A range one step wide holds only its lower bound and cannot reach both halves. {1e16,
        // 1e16 + 2} is such a range: its width of 2 is under 1e-12 * 1e16 = 10000, so it is left
        // out. The widest case gives an infinite width and is still checked.
        if (hi - lo > 1e-12 * std::fabs(hi)) {
            EXPECT_TRUE(low_half && high_half) << c.a << " " << c.b;
        }
    }
    EXPECT_EQ(r.random_range(2.5, 2.5), 2.5);
}

TEST(RandomStream, RealRangeMeanIsCentred) {
    RandomStream r(5);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) sum += r.random_range(-3.0, 5.0);
    // The middle of -3 and 5 is 1. The mean of 20000 draws strays by about 0.016, so 0.1 leaves
    // ample room.
    EXPECT_NEAR(sum / 20000, 1.0, 0.1);
}

TEST(RandomStream, WholeNumbersHitBothInclusiveBoundsInEitherOrder) {
    struct Case {
        long long a, b;
    };
    const Case cases[] = {{0, 1}, {0, 3}, {3, 7}, {7, 3}, {-2, 2}, {2, -2}, {-9, -6}, {5, 5}};
    RandomStream r(6);
    for (const Case& c : cases) {
        const long long lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        std::set<long long> seen;
        for (int i = 0; i < 1000; ++i) {
            const long long v = r.irandom_range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seen.insert(v);
        }
        // Both bounds count, so {-2, 2} must give 2 - -2 + 1 = 5 different values.
        EXPECT_EQ(seen.size(), size_t(hi - lo + 1)) << c.a << ".." << c.b;
    }
}

TEST(RandomStream, IrandomCoversZeroToNWhicheverSign) {
    RandomStream r(7);
    for (long long n : {3LL, -3LL}) {
        std::set<long long> seen;
        for (int i = 0; i < 1000; ++i) seen.insert(r.irandom(n));
        const std::set<long long> all = n > 0 ? std::set<long long>{0, 1, 2, 3}
                                              : std::set<long long>{-3, -2, -1, 0};
        EXPECT_EQ(seen, all) << n;
    }
    EXPECT_EQ(r.irandom(0), 0);
}

TEST(RandomStream, WholeNumberExtremesDoNotOverflow) {
    RandomStream r(8);
    bool big = false;
    for (int i = 0; i < 200; ++i) {
        const long long up = r.irandom(LLONG_MAX);
        ASSERT_GE(up, 0);
        // Three draws in four should pass this mark, so 200 misses in a row would mean that the
        // high bits are lost.
        big = big || up > LLONG_MAX / 4;
        ASSERT_LE(r.irandom(LLONG_MIN), 0);
        // This range has 2^64 values, a count that wraps to 0 in 64 bits. Any result is in range;
        // the call only has to return.
        r.irandom_range(LLONG_MIN, LLONG_MAX);
        const long long top = r.irandom_range(LLONG_MAX - 1, LLONG_MAX);
        ASSERT_GE(top, LLONG_MAX - 1);
    }
    EXPECT_TRUE(big);
}

// A span of 3 * 2^61 + 1 is where taking the draw modulo the span shows: the lowest 2^62
// results would come up 3/4 of the time instead of 2/3.
TEST(RandomStream, LargeRangesAreUnbiased) {
    RandomStream r(9);
    const long long lo = LLONG_MIN;
    const long long hi = LLONG_MIN + 3 * (1LL << 61);
    int low = 0;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        const uint64_t off = uint64_t(r.irandom_range(lo, hi)) - uint64_t(lo);
        low += off < (uint64_t(1) << 62);
    }
    // With 6000 draws the share strays by about 0.006, so 0.03 lets chance through but not the
    // 0.75 of a biased draw.
    EXPECT_NEAR(double(low) / draws, 2.0 / 3.0, 0.03);
}

TEST(RandomStream, ChooseReachesEveryValue) {
    RandomStream r(10);
    std::set<int> ints;
    for (int i = 0; i < 300; ++i) ints.insert(r.choose({4, 8, 15, 16}));
    EXPECT_EQ(ints, (std::set<int>{4, 8, 15, 16}));

    const std::vector<std::string> names = {"red", "green", "blue"};
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) seen.insert(r.choose(std::span(names)));
    EXPECT_EQ(seen.size(), names.size());

    EXPECT_EQ(r.choose({42}), 42);
}

class RandomGameStream : public ::testing::Test {
protected:
    void TearDown() override { plat::random_set_seed(0); }
};

TEST_F(RandomGameStream, FreeFunctionsDrawFromTheGameStream) {
    plat::random_set_seed(11);
    EXPECT_EQ(plat::random_get_seed(), 11u);
    const double a = plat::random(5.0);
    const long long b = plat::irandom(100);
    const double c = plat::random_range(-1.0, 1.0);
    const long long d = plat::irandom_range(10, 20);
    const int e = plat::choose({1, 2, 3, 4, 5, 6, 7, 8});

    RandomStream same(11);
    EXPECT_EQ(a, same.random(5.0));
    EXPECT_EQ(b, same.irandom(100));
    EXPECT_EQ(c, same.random_range(-1.0, 1.0));
    EXPECT_EQ(d, same.irandom_range(10, 20));
    EXPECT_EQ(e, same.choose({1, 2, 3, 4, 5, 6, 7, 8}));
    // Equal results alone do not show equal use of the stream; an equal next value shows that both
    // stand at the same place.
    EXPECT_EQ(plat::game_random().next_u64(), same.next_u64());
}

TEST_F(RandomGameStream, CosmeticDrawsLeaveTheGameStreamAlone) {
    ASSERT_NE(&plat::game_random(), &plat::cosmetic_random());
    plat::random_set_seed(12);
    std::vector<long long> plain;
    for (int i = 0; i < 50; ++i) plain.push_back(plat::irandom(1000));

    plat::random_set_seed(12);
    const uint64_t cosmetic_seed = plat::cosmetic_random().get_seed();
    for (long long v : plain) {
        plat::cosmetic_random().random(10.0);
        // Reseeding the cosmetic stream in each round, besides drawing from it, would show up in
        // the next game draw if the two shared any state.
        plat::cosmetic_random().seed(plat::cosmetic_random().next_u64());
        EXPECT_EQ(plat::irandom(1000), v);
    }
    EXPECT_EQ(plat::random_get_seed(), 12u);
    plat::cosmetic_random().seed(cosmetic_seed);
}

TEST_F(RandomGameStream, RandomizeReturnsASeedThatReplays) {
    const uint64_t s = plat::randomize();
    EXPECT_EQ(plat::random_get_seed(), s);
    std::vector<uint64_t> run;
    for (int i = 0; i < 10; ++i) run.push_back(plat::game_random().next_u64());
    plat::random_set_seed(s);
    for (uint64_t v : run) EXPECT_EQ(plat::game_random().next_u64(), v);
}

}  // namespace
