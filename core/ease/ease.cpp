/*
 * Computes eased values between a start and a target, and smooths values toward a target over
 * time. Callers holding an EaseId go through ease_apply, which finds the curve in a table indexed
 * by the id and calls it with an absolute target. Most curves are small formulas handed to
 * on_ratio, which works out the change, handles a zero duration and divides the elapsed time. The
 * elastic curves and two of the bounce curves do those steps themselves. Apart from the circular
 * ones, curves do not clamp the elapsed time, so a caller must stop at the duration.
 */
#include "core/ease/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/globals.h"
#include "platform/log/log.h"
#include "platform/math/angle.h"

namespace core {
namespace {

using plat::kPi;
constexpr double kHalfPi = kPi / 2;
constexpr double kTwoPi = 2 * kPi;
// Sets how far the back curves swing past their range: with this value ease_inBack dips about 10%
// of the change below the start.
constexpr double kBackS = 1.70158;
// Each half of the in-out curve covers half the change, so it needs a larger factor to reach the
// same swing of about 10% of the full change.
constexpr double kBackSInOut = kBackS * 1.525;
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticPeriodInOut = 0.44999999999999996;  // 0.3 x 1.5 as doubles give it
// This is 2.75 squared, so the first arc reaches exactly the full change at ratio 1 / 2.75.
// Changing it alone would break the joins between the arcs.
constexpr double kBounce = 7.5625;
constexpr double kBounceEnd1 = 0.36363636363636365;  // 1 / 2.75
constexpr double kBounceEnd2 = 0.7272727272727273;   // 2 / 2.75
constexpr double kBounceEnd3 = 0.9090909090909091;   // 2.5 / 2.75
constexpr double kBounceMid2 = 0.5454545454545454;   // 1.5 / 2.75
constexpr double kBounceMid3 = 0.8181818181818182;   // 2.25 / 2.75
constexpr double kBounceMid4 = 0.9545454545454546;   // 2.625 / 2.75

// With relative set, target already is the change: start 100 with target 150 absolute, or 50
// relative, both give 50.
double change_of(double start, double target, bool relative) {
    return relative ? target : target - start;
}

// A curve given as what it adds to the start for change c at ratio r = elapsed / span. A span of
// 0 lands at once, so no caller can divide by zero.
template <class Curve>
double on_ratio(double start, double target, bool relative, double t, double span, Curve curve) {
    const double c = change_of(start, target, relative);
    if (span == 0) return start + c;
    // The ratio is passed on as it is, so a linear ease from 0 to 100 at 12 of 10 frames returns
    // 120.
    return start + curve(c, t / span);
}

double pow2(double x) {
    return x * x;
}
double pow3(double x) {
    return x * x * x;
}
double pow4(double x) {
    return pow2(x) * pow2(x);
}
double pow5(double x) {
    return pow4(x) * x;
}

double bounce_arcs(double c, double u) {
    if (u < kBounceEnd1) return c * (kBounce * u * u);
    if (u < kBounceEnd2) return c * (kBounce * pow2(u - kBounceMid2) + 0.75);
    if (u < kBounceEnd3) return c * (kBounce * pow2(u - kBounceMid3) + 0.9375);
    return c * (kBounce * pow2(u - kBounceMid4) + 0.984375);
}

// The table of every curve, in EaseId order.
constexpr std::array<EaseFn, kEaseCount> kEaseTable = {
    &ease_linear,      &ease_inQuad,     &ease_outQuad,    &ease_inOutQuad,  &ease_inCubic,
    &ease_outCubic,    &ease_inOutCubic, &ease_inQuart,    &ease_outQuart,   &ease_inOutQuart,
    &ease_inQuint,     &ease_outQuint,   &ease_inOutQuint, &ease_inSine,     &ease_outSine,
    &ease_inOutSine,   &ease_inCirc,     &ease_outCirc,    &ease_inOutCirc,  &ease_inExpo,
    &ease_outExpo,     &ease_inOutExpo,  &ease_inElastic,  &ease_outElastic, &ease_inOutElastic,
    &ease_inBack,      &ease_outBack,    &ease_inOutBack,  &ease_inBounce,   &ease_outBounce,
    &ease_inOutBounce,
};
// Ties the last id to the table's size but does not check the order inside. A new curve must take
// the same position in EaseId and in the table, or an id will run another curve.
static_assert(int(EaseId::inOutBounce) == kEaseCount - 1);

}  // namespace

double ease_linear(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d, [](double c, double u) { return c * u; });
}

double ease_inQuad(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d, [](double c, double u) { return c * u * u; });
}

// The product u(u - 2) runs from 0 to -1, hence the minus sign: a change of 100 has covered 75 at
// half time.
double ease_outQuad(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d, [](double c, double u) { return -c * u * (u - 2); });
}

double ease_inOutQuad(double b, double trg, bool rel, double t, double d) {
    // The in-out curves written this way pass half the duration, so v runs from 0 to 2 and the
    // halves meet at v = 1 with half the change done. For a change of 100, v 0.5 gives 12.5 and v
    // 1.5 gives 87.5.
    return on_ratio(b, trg, rel, t, d / 2, [](double c, double v) {
        return v < 1 ? c / 2 * v * v : -c / 2 * ((v - 1) * (v - 3) - 1);
    });
}

double ease_inCubic(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d, [](double c, double u) { return c * pow3(u); });
}

double ease_outCubic(double b, double trg, bool rel, double t, double d) {
    // u - 1 runs from -1 to 0 and an odd power keeps its sign, so adding 1 brings the result to 0
    // through 1.
    return on_ratio(b, trg, rel, t, d, [](double c, double u) { return c * (pow3(u - 1) + 1); });
}

double ease_inOutCubic(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d / 2, [](double c, double v) {
        return v < 1 ? c / 2 * pow3(v) : c / 2 * (pow3(v - 2) + 2);
    });
}

double ease_inQuart(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d, [](double c, double u) { return c * pow4(u); });
}

double ease_outQuart(double b, double trg, bool rel, double t, double d) {
    // An even power loses the sign and falls from 1 to 0, so 1 is subtracted and the result
    // negated, unlike the cubic and quintic forms.
    return on_ratio(b, trg, rel, t, d, [](double c, double u) { return -c * (pow4(u - 1) - 1); });
}

double ease_inOutQuart(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d / 2, [](double c, double v) {
        // The second half follows the same even-power rule: the bracket goes from -1 to -2, which
        // -c / 2 turns into half and then the full change.
        return v < 1 ? c / 2 * pow4(v) : -c / 2 * (pow4(v - 2) - 2);
    });
}

double ease_inQuint(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d, [](double c, double u) { return c * pow5(u); });
}

double ease_outQuint(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d, [](double c, double u) { return c * (pow5(u - 1) + 1); });
}

double ease_inOutQuint(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d / 2, [](double c, double v) {
        return v < 1 ? c / 2 * pow5(v) : c / 2 * (pow5(v - 2) + 2);
    });
}

double ease_inSine(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d,
                    [](double c, double u) { return c * (1 - std::cos(u * kHalfPi)); });
}

double ease_outSine(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d,
                    [](double c, double u) { return c * std::sin(u * kHalfPi); });
}

double ease_inOutSine(double b, double trg, bool rel, double t, double d) {
    // Half a cosine wave covers both halves, so this in-out curve needs no branch and takes the
    // whole duration.
    return on_ratio(b, trg, rel, t, d,
                    [](double c, double u) { return c / 2 * (1 - std::cos(kPi * u)); });
}

// The circular curves clamp their ratio to the duration: past it the root would be of a
// negative number.
double ease_inCirc(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d, [](double c, double u) {
        // The clamp also makes the value rest on the target once the elapsed time passes the
        // duration.
        u = std::clamp(u, 0.0, 1.0);
        return c * (1 - std::sqrt(1 - u * u));
    });
}

double ease_outCirc(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d, [](double c, double u) {
        u = std::clamp(u, 0.0, 1.0);
        return c * std::sqrt(1 - pow2(u - 1));
    });
}

double ease_inOutCirc(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d / 2, [](double c, double v) {
        // The upper bound is 2 because the ratio is taken over half the duration.
        v = std::clamp(v, 0.0, 2.0);
        return v < 1 ? c / 2 * (1 - std::sqrt(1 - v * v))
                     : c / 2 * (std::sqrt(1 - pow2(v - 2)) + 1);
    });
}

double ease_inExpo(double b, double trg, bool rel, double t, double d) {
    // At elapsed 0 this already adds 1/1024 of the change, about 0.98 for a change of 1000; the
    // end is exact.
    return on_ratio(b, trg, rel, t, d,
                    [](double c, double u) { return c * std::exp2(10 * (u - 1)); });
}

double ease_outExpo(double b, double trg, bool rel, double t, double d) {
    // The mirror case: the start is exact, but at the full duration the value is 1/1024 of the
    // change short, 99.902 of 100. A caller that needs the exact target must set it itself.
    return on_ratio(b, trg, rel, t, d,
                    [](double c, double u) { return c * (1 - std::exp2(-10 * u)); });
}

double ease_inOutExpo(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d / 2, [](double c, double v) {
        // Both ends miss by 1/2048 of the change, while the halves meet exactly at v = 1.
        return v < 1 ? c / 2 * std::exp2(10 * (v - 1)) : c / 2 * (2 - std::exp2(-10 * (v - 1)));
    });
}

// The elastic curves: amplitude the change itself, phase shift a quarter period for either sign.
double ease_inElastic(double b, double trg, bool rel, double t, double d) {
    const double c = change_of(b, trg, rel);
    if (d == 0) return b + c;
    // The exponential never reaches 0, so the start and, below, the end are returned directly to
    // be exact.
    if (t == 0 || c == 0) return b;
    const double u = t / d;
    if (u == 1) return b + c;
    const double p = d * kElasticPeriod;
    const double q = p / 4;
    // At u = 1 the quarter-period shift makes the sine -1, so the formula runs smoothly into start
    // plus change.
    return b - c * std::exp2(10 * (u - 1)) * std::sin(((u - 1) * d - q) * kTwoPi / p);
}

double ease_outElastic(double b, double trg, bool rel, double t, double d) {
    const double c = change_of(b, trg, rel);
    if (d == 0) return b + c;
    if (t == 0 || c == 0) return b;
    const double u = t / d;
    if (u == 1) return b + c;
    const double p = d * kElasticPeriod;
    const double q = p / 4;
    // The wave swings around the target and fades. At u = 0 the sine is -1, which cancels the
    // change and leaves the start.
    return b + c + c * std::exp2(-10 * u) * std::sin((u * d - q) * kTwoPi / p);
}

double ease_inOutElastic(double b, double trg, bool rel, double t, double d) {
    const double c = change_of(b, trg, rel);
    if (d == 0) return b + c;
    if (t == 0 || c == 0) return b;
    const double v = t / (d / 2);
    if (v == 2) return b + c;
    const double p = d * kElasticPeriodInOut;
    const double q = p / 4;
    // One wave serves both halves. At v = 1 it is -1, and both formulas then give the start plus
    // half the change, so there is no jump.
    const double wave = std::sin(((v - 1) * d - q) * kTwoPi / p);
    if (v < 1) return b - c / 2 * std::exp2(10 * (v - 1)) * wave;
    return b + c + c / 2 * std::exp2(-10 * (v - 1)) * wave;
}

double ease_inBack(double b, double trg, bool rel, double t, double d) {
    // s(u - 1) + u is (s + 1)u - s written so that it is exactly 1 at the end.
    return on_ratio(b, trg, rel, t, d,
                    [](double c, double u) { return c * u * u * (kBackS * (u - 1) + u); });
}

double ease_outBack(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d, [](double c, double u) {
        // s*u + w is (s + 1)w + s written so that it is exactly -1 at the start.
        const double w = u - 1;
        // The bracket passes 1 before the end, so the value overshoots the target by about 10% of
        // the change and then returns to it.
        return c * (w * w * (kBackS * u + w) + 1);
    });
}

double ease_inOutBack(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d / 2, [](double c, double v) {
        if (v < 1) return c / 2 * (v * v * ((kBackSInOut + 1) * v - kBackSInOut));
        const double w = v - 2;
        // w runs from -1 to 0, and the added 2 makes the second half go from half the change to
        // all of it, passing beyond the target on the way.
        return c / 2 * (w * w * ((kBackSInOut + 1) * w + kBackSInOut) + 2);
    });
}

double ease_inBounce(double b, double trg, bool rel, double t, double d) {
    const double c = change_of(b, trg, rel);
    // Without this return a zero duration would give the start: ease_outBounce would hand back the
    // whole change, and the line below would subtract it again.
    if (d == 0) return b + c;
    // With start 0 the change passed as target is the change under either flag.
    return b + c - ease_outBounce(0, c, rel, d - t, d);
}

double ease_outBounce(double b, double trg, bool rel, double t, double d) {
    return on_ratio(b, trg, rel, t, d, bounce_arcs);
}

double ease_inOutBounce(double b, double trg, bool rel, double t, double d) {
    const double c = change_of(b, trg, rel);
    if (d == 0) return b + c;
    // Each half plays a full bounce at double speed and half height. At a quarter of the duration,
    // a change of 100 gives 23.4375 * 0.5, about 11.72.
    if (t < d / 2) return b + ease_inBounce(0, c, rel, t * 2, d) * 0.5;
    return b + c / 2 + ease_outBounce(0, c, rel, t * 2 - d, d) * 0.5;
}

// The range check makes any id outside the table come back as null, so callers must test the
// result before calling it.
EaseFn ease_fn(EaseId id) {
    const int i = int(id);
    return i >= 0 && i < kEaseCount ? kEaseTable[size_t(i)] : nullptr;
}

// Reads an id stored as a double, as in the camera's zoom row. Fractions, NaN and infinities
// become none, and the 1e9 bound keeps the int cast defined. A whole number with no curve, such as
// 500, passes through and is caught by ease_apply.
EaseId ease_from_value(double v) {
    if (!std::isfinite(v) || v != std::floor(v) || std::abs(v) > 1e9) return EaseId::none;
    return EaseId(int(v));
}

double ease_apply(EaseId id, double start, double target, double elapsed, double duration) {
    // None holds the start silently, while an unknown id does the same but logs on every call.
    if (id == EaseId::none) return start;
    const EaseFn fn = ease_fn(id);
    if (!fn) {
        plat::log_line("ease: no curve " + std::to_string(int(id)) + "; holding the start");
        return start;
    }
    return fn(start, target, false, elapsed, duration);
}

double lerp_to(double value, double target, double fraction, double gap) {
    if (value == target) return value;
    // The fraction is scaled by the frame time, so a longer frame moves further. With fraction 0.1
    // and dt_f 1, 0 moves toward 100 as 10, then 19.
    const double f = fraction * dt_f;
    // Moving by a share of the distance would never arrive, so within gap the target itself is
    // returned. A factor of 1 or more also lands there instead of overshooting.
    if (std::abs(target - value) > gap && f < 1) return value + (target - value) * f;
    return target;
}

}  // namespace core
