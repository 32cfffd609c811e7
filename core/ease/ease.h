// The thirty-one easing curves every tween of the game uses, the EaseId that names one, and
// lerp_to, the frame-scaled approach of follows, fades and zoom returns.
//
// Every curve takes (start, target, relative, elapsed, duration): with relative false the change
// is target - start, with it true target is the change. A duration of 0 gives start + change at
// once. Callers hold an EaseId and go through ease_apply; only the bounce curves call each other.
#pragma once

namespace core {

enum class EaseId : int {
    none = -4,  // no curve: hold the start until the duration has passed, then take the target
    linear = 0,
    inQuad,
    outQuad,
    inOutQuad,
    inCubic,
    outCubic,
    inOutCubic,
    inQuart,
    outQuart,
    inOutQuart,
    inQuint,
    outQuint,
    inOutQuint,
    inSine,
    outSine,
    inOutSine,
    inCirc,
    outCirc,
    inOutCirc,
    inExpo,
    outExpo,
    inOutExpo,
    inElastic,
    outElastic,
    inOutElastic,
    inBack,
    outBack,
    inOutBack,
    inBounce,
    outBounce,
    inOutBounce,
};
constexpr int kEaseCount = 31;

using EaseFn = double (*)(double start, double target, bool relative, double elapsed,
                          double duration);

double ease_linear(double start, double target, bool relative, double elapsed, double duration);
double ease_inQuad(double start, double target, bool relative, double elapsed, double duration);
double ease_outQuad(double start, double target, bool relative, double elapsed, double duration);
double ease_inOutQuad(double start, double target, bool relative, double elapsed, double duration);
double ease_inCubic(double start, double target, bool relative, double elapsed, double duration);
double ease_outCubic(double start, double target, bool relative, double elapsed, double duration);
double ease_inOutCubic(double start, double target, bool relative, double elapsed, double duration);
double ease_inQuart(double start, double target, bool relative, double elapsed, double duration);
double ease_outQuart(double start, double target, bool relative, double elapsed, double duration);
double ease_inOutQuart(double start, double target, bool relative, double elapsed, double duration);
double ease_inQuint(double start, double target, bool relative, double elapsed, double duration);
double ease_outQuint(double start, double target, bool relative, double elapsed, double duration);
double ease_inOutQuint(double start, double target, bool relative, double elapsed, double duration);
double ease_inSine(double start, double target, bool relative, double elapsed, double duration);
double ease_outSine(double start, double target, bool relative, double elapsed, double duration);
double ease_inOutSine(double start, double target, bool relative, double elapsed, double duration);
// The circular curves hold their end value past the duration rather than leave their domain.
double ease_inCirc(double start, double target, bool relative, double elapsed, double duration);
double ease_outCirc(double start, double target, bool relative, double elapsed, double duration);
double ease_inOutCirc(double start, double target, bool relative, double elapsed, double duration);
double ease_inExpo(double start, double target, bool relative, double elapsed, double duration);
double ease_outExpo(double start, double target, bool relative, double elapsed, double duration);
double ease_inOutExpo(double start, double target, bool relative, double elapsed, double duration);
double ease_inElastic(double start, double target, bool relative, double elapsed, double duration);
double ease_outElastic(double start, double target, bool relative, double elapsed, double duration);
double ease_inOutElastic(double start, double target, bool relative, double elapsed,
                         double duration);
double ease_inBack(double start, double target, bool relative, double elapsed, double duration);
double ease_outBack(double start, double target, bool relative, double elapsed, double duration);
double ease_inOutBack(double start, double target, bool relative, double elapsed, double duration);
double ease_inBounce(double start, double target, bool relative, double elapsed, double duration);
double ease_outBounce(double start, double target, bool relative, double elapsed, double duration);
double ease_inOutBounce(double start, double target, bool relative, double elapsed,
                        double duration);

// The curve an id names; null for none and for values that name no curve.
EaseFn ease_fn(EaseId id);
// An id as the transform records store it (a real number); anything else reads as none.
EaseId ease_from_value(double v);
// The named curve from start to target (relative false). none holds the start; an id that names
// no curve logs a line and holds the start too.
double ease_apply(EaseId id, double start, double target, double elapsed, double duration);

// The next value of an approach of value toward target by fraction x dt_f of the gap, snapping
// to the target once within `gap` of it or when the scaled fraction reaches 1.
double lerp_to(double value, double target, double fraction, double gap);

}  // namespace core
