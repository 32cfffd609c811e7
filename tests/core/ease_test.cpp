/*
 * Checks the easing curves against a table of worked values and against properties they share:
 * where they start and end, what a zero or negative change does, and what happens with no duration
 * or past the end. Most tests go through ease_apply with an id, and the rest call the curve
 * functions directly. The last tests cover turning numbers into ids and the lerp_to helper, whose
 * step depends on the global frame factor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ease/ease.h"
#include "core/globals.h"
#include "platform/log/log.h"

namespace {

using core::EaseId;

// Ids are taken to run without gaps from 0 to kEaseCount - 1, so a new curve joins the
// shared-property tests by itself. EaseId::none is not in the list.
std::vector<EaseId> all_eases() {
    std::vector<EaseId> ids;
    for (int i = 0; i < core::kEaseCount; ++i) ids.push_back(EaseId(i));
    return ids;
}

std::string name_of(EaseId id) {
    return "ease " + std::to_string(int(id));
}

// The two curves whose end value is compared with a tolerance of 1e-12; the others, inOutSine
// included, must hit their end value exactly.
bool is_sine(EaseId id) {
    return id == EaseId::inSine || id == EaseId::outSine;
}

// Start 10, change 100, duration 40, at elapsed 6, 17 and 29; worked out once, apart from
// this code, from the curves' formulas.
struct TableRow {
    EaseId id;
    double at6, at17, at29;
};
// As an example, inQuad at 6 of 40 is 0.15 of the way: 0.15 squared is 0.0225, times 100 plus 10
// gives 12.25. Its partner outQuad gives 1 - 0.85 squared = 0.2775, hence 37.75.
const TableRow kTable[] = {
    {EaseId::linear, 25, 52.5, 82.5},
    {EaseId::inQuad, 12.25, 28.0625, 62.5625},
    {EaseId::outQuad, 37.75, 76.9375, 102.4375},
    {EaseId::inOutQuad, 14.5, 46.125, 94.875},
    {EaseId::inCubic, 10.3375, 17.6765625, 48.1078125},
    {EaseId::outCubic, 48.5875, 90.9890625, 107.9203125},
    {EaseId::inOutCubic, 11.35, 40.70625, 101.68125},
    {EaseId::inQuart, 10.050625, 13.2625390625, 37.6281640625},
    {EaseId::outQuart, 57.799375, 99.0687109375, 109.428085938},
    {EaseId::inOutQuart, 10.405, 36.1003125, 105.4246875},
    {EaseId::inQuint, 10.00759375, 11.3865791016, 30.0304189453},
    {EaseId::outQuint, 65.62946875, 103.714508789, 109.842723633},
    {EaseId::inOutQuint, 10.1215, 32.185265625, 107.483578125},
    {EaseId::inSine, 12.7630079602, 31.4683069119, 68.1340262463},
    {EaseId::outSine, 33.3445363856, 71.909394931, 100.814317383},
    {EaseId::inOutSine, 15.4496737906, 48.3277318072, 92.4724024165},
    {EaseId::inCirc, 11.1314003336, 19.4806650488, 41.1251134302},
    {EaseId::outCirc, 62.6782687643, 91.8153408598, 106.144422615},
    {EaseId::inOutCirc, 12.3030399292, 33.6608656179, 101.758232721},
    {EaseId::inExpo, 10.2762135864, 11.8581361172, 24.8650889375},
    {EaseId::outExpo, 74.6446609407, 104.744397405, 109.343049676},
    {EaseId::inOutExpo, 10.390625, 27.6776695297, 107.790291309},
    {EaseId::inElastic, 10.1381067932, 11.6091930812, 22.8735446494},
    {EaseId::outElastic, 145.355339059, 114.55148536, 110.56893567},
    {EaseId::inOutElastic, 9.63293257001, 1.16116523517, 107.790291309},
    {EaseId::inBack, 7.08322825, 0.00405896875, 23.5120053437},
    {EaseId::outBack, 67.02837325, 114.898920219, 117.249756594},
    {EaseId::inOutBack, 3.176035075, 26.6450841469, 119.342852784},
    {EaseId::inBounce, 15.484375, 34.33984375, 52.80859375},
    {EaseId::outBounce, 27.015625, 95.97265625, 109.37890625},
    {EaseId::inOutBounce, 13.46875, 51.4921875, 100.9453125},
};
// Stops the build when a curve is added without a row. Only the number of rows is compared, so a
// repeated id would still pass.
static_assert(std::size(kTable) == core::kEaseCount);

TEST(EaseCurves, MatchTheWorkedTableThroughTheirIds) {
    for (const TableRow& row : kTable) {
        SCOPED_TRACE(name_of(row.id));
        // The second value is the target, not the change: 110 is the start 10 plus the table's
        // change of 100.
        EXPECT_NEAR(core::ease_apply(row.id, 10, 110, 6, 40), row.at6, 1e-8);
        EXPECT_NEAR(core::ease_apply(row.id, 10, 110, 17, 40), row.at17, 1e-8);
        EXPECT_NEAR(core::ease_apply(row.id, 10, 110, 29, 40), row.at29, 1e-8);
    }
}

TEST(EaseCurves, StartAtTheStartExceptTheExpoForms) {
    for (EaseId id : all_eases()) {
        SCOPED_TRACE(name_of(id));
        double want = 10;
        // The exponential rise is 2 to the power 10(t - 1), which is 1/1024 at t = 0 and not 0.
        // The in-out form halves it to 1/2048. Both are exact in binary, so plain equality can be
        // asked for.
        if (id == EaseId::inExpo) want = 10 + 100.0 / 1024;
        if (id == EaseId::inOutExpo) want = 10 + 100.0 / 2048;
        EXPECT_EQ(core::ease_apply(id, 10, 110, 0, 40), want);
    }
}

TEST(EaseCurves, EndAtTheTargetExceptTheExpoForms) {
    for (EaseId id : all_eases()) {
        SCOPED_TRACE(name_of(id));
        double want = 110;
        // The falling side misses the target by the same amounts: 0.9990234375 is 1 - 1/1024 and
        // 0.99951171875 is 1 - 1/2048.
        if (id == EaseId::outExpo) want = 10 + 0.9990234375 * 100;
        if (id == EaseId::inOutExpo) want = 10 + 0.99951171875 * 100;
        const double got = core::ease_apply(id, 10, 110, 40, 40);
        if (is_sine(id)) {
            EXPECT_NEAR(got, want, 1e-12);
        } else {
            EXPECT_EQ(got, want);
        }
    }
}

TEST(EaseCurves, NoChangeHoldsTheStartEverywhere) {
    for (EaseId id : all_eases()) {
        SCOPED_TRACE(name_of(id));
        // The times include both ends and 20, the midpoint where in-out forms change halves.
        // Equality is exact, so with equal start and target no rounding may creep in.
        for (double t : {0.0, 0.5, 13.0, 20.0, 39.0, 40.0}) {
            EXPECT_EQ(core::ease_apply(id, 7, 7, t, 40), 7) << "t " << t;
        }
    }
}

TEST(EaseCurves, NegativeChangeMirrorsTheCurve) {
    for (EaseId id : all_eases()) {
        SCOPED_TRACE(name_of(id));
        for (double t : {3.0, 11.0, 20.0, 27.0, 38.0}) {
            const double up = core::ease_apply(id, 10, 110, t, 40) - 10;
            // The target -90 is a change of -100 from 10, so the offsets from the start must be
            // equal and opposite, overshoots included.
            const double down = core::ease_apply(id, 10, -90, t, 40) - 10;
            EXPECT_NEAR(down, -up, 1e-9) << "t " << t;
        }
    }
}

TEST(EaseCurves, ZeroDurationLandsAtOnce) {
    for (EaseId id : all_eases()) {
        SCOPED_TRACE(name_of(id));
        // Dividing by a duration of 0 would give 0/0 here, so this case needs its own answer. It
        // is the full target even for the exponential forms that otherwise stop short, and even
        // for a negative elapsed time.
        EXPECT_EQ(core::ease_apply(id, 10, 110, 0, 0), 110);
        EXPECT_EQ(core::ease_apply(id, 10, 110, -5, 0), 110);
    }
}

TEST(EaseCurves, RelativeFlagTakesTheTargetAsTheChange) {
    // With the flag true, 40 is the distance to travel: halfway gives 10 + 20 = 30 and the end
    // gives 50. Read as a target, the end would be 40.
    EXPECT_DOUBLE_EQ(core::ease_linear(10, 40, true, 20, 40), 30);
    EXPECT_DOUBLE_EQ(core::ease_inBounce(10, 40, true, 40, 40), 50);
    EXPECT_DOUBLE_EQ(core::ease_inOutBounce(10, 40, true, 20, 40), 30);
    EXPECT_DOUBLE_EQ(core::ease_outElastic(10, 40, true, 40, 40), 50);
}

// One turning point of a curve, given as the fraction u of the duration and the value there when
// going from 0 to 1.
struct Extreme {
    const char* name;
    core::EaseFn fn;
    double u, want;
};

TEST(EaseCurves, BackAndElasticOvershootWhereTheyShould) {
    // The in and out forms of one curve mirror each other, so their extremes pair up: 0.5801 +
    // 0.4199 = 1 and 1.1 - 0.1 = 1. The peak and dip of inOutBack do the same.
    const Extreme cases[] = {
        {"outBack peak", core::ease_outBack, 0.5801, 1.1},
        {"inBack dip", core::ease_inBack, 0.4199, -0.1},
        {"inOutBack peak", core::ease_inOutBack, 0.75939, 1.10015},
        {"inOutBack dip", core::ease_inOutBack, 0.24061, -0.10015},
        {"outElastic first peak", core::ease_outElastic, 0.13475, 1.3731},
    };
    for (const Extreme& e : cases) {
        SCOPED_TRACE(e.name);
        const double at = e.fn(0, 1, false, e.u, 1);
        EXPECT_NEAR(at, e.want, 1e-4);
        // An extreme: the curve is on the same side a little before and after.
        const bool peak = e.want > 0.5;
        for (double du : {-0.01, 0.01}) {
            const double near = e.fn(0, 1, false, e.u + du, 1);
            EXPECT_TRUE(peak ? near < at : near > at) << "u " << e.u + du;
        }
    }
}

TEST(EaseCurves, BounceFormsMeetTheirFixedPoints) {
    EXPECT_NEAR(core::ease_inBounce(10, 110, false, 0, 40), 10, 1e-12);
    EXPECT_DOUBLE_EQ(core::ease_inBounce(10, 110, false, 40, 40), 110);
    EXPECT_DOUBLE_EQ(core::ease_inOutBounce(10, 110, false, 20, 40), 60);
    // The first arc ends on the target.
    EXPECT_NEAR(core::ease_outBounce(0, 1, false, 1, 2.75), 1, 1e-12);
}

TEST(EaseCurves, PastTheEndPolynomialsGoOnAndCircularFormsHold) {
    EXPECT_DOUBLE_EQ(core::ease_linear(0, 100, false, 44, 40), 110);
    // At 1.1 the parabola is already falling again: 1 - 0.1 squared = 0.99.
    EXPECT_DOUBLE_EQ(core::ease_outQuad(0, 1, false, 1.1, 1), 0.99);
    // Past the end the square root in the circular curves would get a negative number and give
    // NaN, so these must stay on the target.
    for (core::EaseFn fn : {core::ease_inCirc, core::ease_outCirc, core::ease_inOutCirc}) {
        EXPECT_DOUBLE_EQ(fn(10, 110, false, 41, 40), 110);
    }
}

TEST(EaseIds, NoneHoldsTheStartAndUnknownIdsLog) {
    EXPECT_EQ(core::ease_fn(EaseId::none), nullptr);
    EXPECT_EQ(core::ease_apply(EaseId::none, 3, 9, 5, 10), 3);
    plat::log_clear();
    // kEaseCount is the first id beyond the curves. The log is cleared just before, so the line
    // found must come from this call.
    EXPECT_EQ(core::ease_apply(EaseId(core::kEaseCount), 3, 9, 5, 10), 3);
    EXPECT_TRUE(plat::log_contains("ease: no curve 31"));
    EXPECT_EQ(core::ease_from_value(-4), EaseId::none);
    EXPECT_EQ(core::ease_from_value(26), EaseId::outBack);
    // NaN has no integer value and converting it is undefined in C++, so it must be caught before
    // the conversion.
    EXPECT_EQ(core::ease_from_value(std::nan("")), EaseId::none);
}

class EaseLerpTo : public ::testing::Test {
  protected:
    // The frame factor is a global, so it goes back to 1 here for whatever test runs next.
    void TearDown() override { core::dt_f = 1; }
};

struct LerpCase {
    const char* name;
    double dt_f, value, target, fraction, gap, want;
};

TEST_F(EaseLerpTo, ApproachesOrSnaps) {
    // The step is the distance times fraction times dt_f: with 0.1 and a factor of 2, 0 goes to 2
    // on the way to 10. A distance equal to the gap already snaps. A scaled fraction of 4 x 0.3 =
    // 1.2 would overshoot to 12, so from 1 upward the target itself is returned.
    const LerpCase cases[] = {
        {"equal stays", 1, 5, 5, 0.1, 0.001, 5},
        {"a tenth of the way", 1, 0, 10, 0.1, 0.001, 1},
        {"gap exactly reached snaps", 1, 0, 0.5, 0.1, 0.5, 0.5},
        {"just outside the gap moves", 1, 0, 0.5, 0.1, 0.4999, 0.05},
        {"a long frame moves twice as far", 2, 0, 10, 0.1, 0.001, 2},
        {"scaled fraction of 1 snaps", 2, 0, 10, 0.5, 0.001, 10},
        {"scaled fraction above 1 snaps", 4, 0, 10, 0.3, 0.001, 10},
        {"downward", 1, 10, 0, 0.25, 0.001, 7.5},
    };
    for (const LerpCase& c : cases) {
        core::dt_f = c.dt_f;
        EXPECT_DOUBLE_EQ(core::lerp_to(c.value, c.target, c.fraction, c.gap), c.want) << c.name;
    }
}

}  // namespace
