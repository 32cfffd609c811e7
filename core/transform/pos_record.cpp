/*
 * Runs eases inside a grid of doubles that holds, per channel, the current, start and target
 * values, the clock, the duration and the curve. position_set fills those rows and raises two
 * marks, one for the channel and one for the whole record. Each position_update then moves the
 * marked channels on by one step, writes their current values, and drops a mark once nothing under
 * it is running.
 */
#include "core/transform/pos_record.h"

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "platform/render/render.h"

namespace core {
namespace {

// The value of a running channel before it lands: the curve at the elapsed time, or the start
// while delayed or without a curve.
double eased_value(const PosRecord& rec, PosChannel ch) {
    const double start = rec.at(row_strt, ch), target = rec.at(row_trg, ch);
    const double t = rec.at(row_tCrnt, ch), d = rec.at(row_tMax, ch);
    const EaseId ease = ease_from_value(rec.at(row_easeScr, ch));
    if (ease == EaseId::none || t < 0) return start;
    // A packed colour cannot be eased as one number, because carries would spill from one colour
    // byte into the next. The ease yields a blend amount from 0 to 1 instead.
    if (ch == pos_c) {
        const double amount = ease_apply(ease, 0, 1, t, d);
        return plat::merge_colour(pos_colour(start), pos_colour(target), amount);
    }
    return ease_apply(ease, start, target, t, d);
}

// One step of one running channel; true while it is still running.
bool step_channel(PosRecord& rec, PosChannel ch) {
    const double d = rec.at(row_tMax, ch);
    double t = rec.at(row_tCrnt, ch);
    double value;
    bool running;
    // Landing takes an update of its own. With a duration of 2 and dt_f at 1, the first two
    // updates show the curve at 0 and 1, and the third writes the exact target.
    if (t >= d) {
        value = rec.at(row_trg, ch);
        t = d;
        rec.at(row_new, ch) = 0;
        running = false;
    } else {
        value = eased_value(rec, ch);
        if (ch == pos_a) value = std::clamp(value, 0.0, 1.0);
        t = std::min(t + dt_f, d);
        running = true;
    }
    rec.at(row_crnt, ch) = value;
    rec.at(row_tCrnt, ch) = t;
    return running;
}

}  // namespace

PosRecord PosRecord::at_rest(double x, double y, double sclX, double sclY, double a, double c,
                             double r) {
    PosRecord rec;
    const std::array<double, kPosChannelCount> values = {x, y, sclX, sclY, a, c, r};
    for (int i = 0; i < kPosChannelCount; ++i) {
        const auto ch = PosChannel(i);
        rec.at(row_crnt, ch) = rec.at(row_strt, ch) = rec.at(row_trg, ch) = values[size_t(i)];
        rec.at(row_easeScr, ch) = double(EaseId::none);
    }
    rec.at(row_num, pos_x) = kPosChannelCount;
    return rec;
}

void position_set(PosRecord& rec, PosChannel ch, double start, double target, double elapsed,
                  double duration, EaseId ease) {
    if (target == start) return;
    rec.at(row_strt, ch) = start;
    rec.at(row_trg, ch) = target;
    rec.at(row_tCrnt, ch) = elapsed;
    rec.at(row_tMax, ch) = duration;
    rec.at(row_easeScr, ch) = double(int(ease));
    rec.at(row_new, ch) = 1;
    rec.at(row_anyNew, pos_x) = 1;
}

void position_update(PosRecord& rec, PosFlags* flags) {
    // The count bounds the channel index, so it is clamped to the grid; a default-built record has
    // 0 and advances nothing.
    const int count = std::clamp(int(rec.at(row_num, pos_x)), 0, kPosChannelCount);
    bool running = false;
    for (int i = 0; i < count; ++i) {
        const auto ch = PosChannel(i);
        if (rec.at(row_new, ch) != 1) continue;
        if (flags) (*flags)[size_t(i)] = (*flags)[kPosAny] = true;
        if (step_channel(rec, ch)) running = true;
    }
    if (!running) rec.at(row_anyNew, pos_x) = 0;
}

uint32_t pos_colour(double v) {
    // lround gives no usable result for NaN or infinity, so these are caught before rounding.
    if (!std::isfinite(v)) return plat::c_white;
    return uint32_t(std::clamp(std::lround(v), 0L, long(plat::c_white)));
}

}  // namespace core
