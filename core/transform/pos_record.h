// PosRecord: one eased transform of an object, seven channels (x, y, scales, alpha, colour,
// rotation) each with its running ease; position_set starts an ease on a channel and
// position_update advances every running channel by one step.
#pragma once

#include <array>
#include <cstdint>

#include "core/ease/ease.h"

namespace core {

enum PosChannel : int {
    pos_x = 0,
    pos_y = 1,
    pos_sclX = 2,
    pos_sclY = 3,
    pos_a = 4,
    pos_c = 5,  // blend colour, red in the low byte, white 16777215
    pos_r = 6,  // degrees, counter-clockwise
};
constexpr int kPosChannelCount = 7;

enum PosRow : int {
    row_crnt = 0,
    row_strt = 1,
    row_trg = 2,
    row_tCrnt = 3,    // elapsed frames; negative is a delay
    row_tMax = 4,     // duration in frames
    row_easeScr = 5,  // EaseId, -4 for none
    row_new = 6,      // 1 while the channel eases
    row_abs = 7,      // left to the widgets that keep composed values of extra records here
    row_anyNew = 8,   // channel 0 only: 1 while some channel may still be running
    row_num = 9,      // channel 0 only: the channel count
};
constexpr int kPosRowCount = 10;

// A change flag per channel, entry 7 (kPosAny) for any of them.
constexpr int kPosAny = 7;
using PosFlags = std::array<bool, 8>;
constexpr PosFlags kPosFlagsAll = {true, true, true, true, true, true, true, true};

constexpr double kPosWhite = 16777215;

struct PosRecord {
    std::array<std::array<double, kPosChannelCount>, kPosRowCount> cell{};  // [row][channel]

    double& at(PosRow r, PosChannel c) { return cell[r][c]; }
    double at(PosRow r, PosChannel c) const { return cell[r][c]; }
    double& crnt(PosChannel c) { return cell[row_crnt][c]; }
    double crnt(PosChannel c) const { return cell[row_crnt][c]; }
    bool any_new() const { return cell[row_anyNew][pos_x] != 0; }

    // A record at rest showing the given values.
    static PosRecord at_rest(double x, double y, double sclX, double sclY, double a, double c,
                             double r);
    // posAnch as every family creates it: at (x, y), unscaled, opaque, white, unrotated.
    static PosRecord anch_initial(double x, double y) {
        return at_rest(x, y, 1, 1, 1, kPosWhite, 0);
    }
    // posRel as every family creates it: no offset, factors of 1, white.
    static PosRecord rel_initial() { return at_rest(0, 0, 1, 1, 1, kPosWhite, 0); }
};

// Starts an ease of one channel. A target equal to the start changes nothing at all, so an ease
// already running there goes on. The current value is left for the next update to compute.
void position_set(PosRecord& rec, PosChannel ch, double start, double target, double elapsed,
                  double duration, EaseId ease);

// Advances every running channel one step (by dt_f) and raises `flags` (when given) for each
// channel it touched and for any.
void position_update(PosRecord& rec, PosFlags* flags);

// A colour channel's value as a blend colour; values off the colour range are clamped into it.
uint32_t pos_colour(double v);

}  // namespace core
