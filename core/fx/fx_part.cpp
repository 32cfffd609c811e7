/*
 * Keeps each owner's table of effect rows and turns burst requests into particles. A request only
 * raises a flag; nothing is emitted until the owner runs its table, which calls the row's region
 * routine and then its burst routine with the row's system and emitter. The stock routines at the
 * end fetch the row again by index and read the owner's position at that moment. Rows must
 * therefore be created before they are requested, and the clean-up comes last because it destroys
 * the emitters the rows refer to.
 */
#include "core/fx/fx_part.h"

#include <cmath>
#include <string>

#include "core/globals.h"
#include "platform/random/random.h"

namespace core {
namespace {

// Far more rows than any owner has; a larger slot is a caller's mistake, not a table to grow.
constexpr int kFxPartSlotMax = 64;

plat::EmitterShape emitter_shape(EmtrShape s) {
    switch (s) {
        case emtrShape_ellipse:
            return plat::EmitterShape::ellipse;
        case emtrShape_diamond:
            return plat::EmitterShape::diamond;
        // Takes the rectangle and also any value outside the enum.
        default:
            return plat::EmitterShape::rectangle;
    }
}

plat::EmitterDistr emitter_distr(EmtrDistr d) {
    switch (d) {
        case emtrDistr_gaussian:
            return plat::EmitterDistr::gaussian;
        case emtrDistr_invGaussian:
            return plat::EmitterDistr::invgaussian;
        default:
            return plat::EmitterDistr::linear;
    }
}

// Whole numbers inside [c - half, c + half]; a box narrower than one unit gives its nearest.
long long whole_within(plat::RandomStream& r, double c, double half) {
    // Rounding inward keeps both ends inside the box: c 10.3 with half 2 spans 8.3 to 12.3 and
    // gives 9 to 12.
    double lo = std::ceil(c - half), hi = std::floor(c + half);
    // With c 10.4 and half 0.2, lo is 11 and hi is 10, so the result is 10 and no random number is
    // drawn.
    if (lo > hi) return std::llround(c);
    return r.irandom_range((long long)lo, (long long)hi);
}

void execute_row(plat::Instance& self, FxPart& fx, int i) {
    // This reference is held across the routine calls, so a routine that created a row could
    // resize the vector and leave it dangling.
    FxPartRow& r = fx.rows[size_t(i)];
    if (r.fxp_brst_scr) {
        if (r.fxp_emtr != plat::kNoPart) {
            // Setting the region right before the burst makes it follow a moving owner, and lets
            // rows that share an emitter each apply their own region.
            if (r.fxp_emtr_reg_scr) r.fxp_emtr_reg_scr(self, fx, i, r.fxp_system, r.fxp_emtr);
            r.fxp_brst_scr(self, fx, i, r.fxp_system, r.fxp_emtr);
        } else {
            r.fxp_brst_scr(self, fx, i, r.fxp_system, plat::kNoPart);
        }
    }
    // Cleared after the routines, so a request a routine raises for its own row is dropped. A row
    // without a burst routine loses its request here too.
    if (r.fxp_brst_active == 1) r.fxp_brst_active = 0;
}

}  // namespace

FxPartRow* FxPart::row(int slot) {
    if (slot < 0 || size_t(slot) >= rows.size()) return nullptr;
    return &rows[size_t(slot)];
}

void FxPart::request(int slot) {
    if (FxPartRow* r = row(slot))
        r->fxp_brst_active = 1;
    else
        plat::log_line("fx_part: request for row " + std::to_string(slot) + ", never created");
}

void fx_part_create(FxPart& fx, int slot, plat::PartSystem system, plat::PartType type,
                    plat::PartEmitter emitter, double emtr_x, double emtr_y, double h_half,
                    double w_half, EmtrShape shape, EmtrDistr distr, FxPartRoutine reg_scr,
                    int brst_num, FxPartRoutine brst_scr) {
    if (slot < 0 || slot >= kFxPartSlotMax) {
        plat::log_line("fx_part: no row " + std::to_string(slot) + "; nothing created");
        return;
    }
    // Growing may move the rows, so pointers obtained earlier from row() must not be kept across a
    // creation.
    if (size_t(slot) >= fx.rows.size()) fx.rows.resize(size_t(slot) + 1);
    FxPartRow& r = fx.rows[size_t(slot)];
    r.fxp_system = system;
    r.fxp_type = type;
    r.fxp_emtr = emitter;
    r.fxp_emtr_x = emtr_x;
    r.fxp_emtr_y = emtr_y;
    r.fxp_emtr_w_half = w_half;
    r.fxp_emtr_h_half = h_half;
    r.fxp_emtr_shape = shape;
    r.fxp_emtr_distr = distr;
    r.fxp_emtr_reg_scr = std::move(reg_scr);
    r.fxp_brst_num = brst_num;
    r.fxp_brst_scr = std::move(brst_scr);
    r.fxp_brst_active = 0;
    // Counts creations, not the highest slot. From a count of 0, creating only slot 3 makes four
    // rows but a count of 1, and runs and clean-up would stop after row 0; fill slots from 0
    // without gaps.
    ++fx.fx_part_num;
}

void fx_part_execute(plat::Instance& self, FxPart& fx) {
    // The size test matters when a slot is created twice, since the count then exceeds the rows. A
    // routine's request for a later row is served in this same run, one for an earlier row in the
    // next.
    for (int i = 0; i < fx.fx_part_num && size_t(i) < fx.rows.size(); ++i)
        if (fx.rows[size_t(i)].fxp_brst_active != 0) execute_row(self, fx, i);
}

void fx_part_cleanUp(FxPart& fx) {
    for (int i = 0; i < fx.fx_part_num && size_t(i) < fx.rows.size(); ++i) {
        const FxPartRow& r = fx.rows[size_t(i)];
        // The existence test lets a later row sharing an already destroyed emitter pass over it.
        // Systems and types are left alone, as the table only borrows them.
        if (r.fxp_emtr != plat::kNoPart && plat::part_emitter_exists(r.fxp_system, r.fxp_emtr))
            plat::part_emitter_destroy(r.fxp_system, r.fxp_emtr);
    }
}

double fx_part_get(const FxPart& fx, int slot, FxPartColumn col) {
    // An absent slot reads the same as an unset routine.
    if (slot < 0 || size_t(slot) >= fx.rows.size()) return kNone;
    const FxPartRow& r = fx.rows[size_t(slot)];
    switch (col) {
        case fxp_system:
            return r.fxp_system;
        case fxp_type:
            return r.fxp_type;
        case fxp_emtr:
            return r.fxp_emtr;
        case fxp_emtr_x:
            return r.fxp_emtr_x;
        case fxp_emtr_y:
            return r.fxp_emtr_y;
        case fxp_emtr_w_half:
            return r.fxp_emtr_w_half;
        case fxp_emtr_h_half:
            return r.fxp_emtr_h_half;
        case fxp_emtr_shape:
            return r.fxp_emtr_shape;
        case fxp_emtr_distr:
            return r.fxp_emtr_distr;
        case fxp_emtr_reg_scr:
            return r.fxp_emtr_reg_scr ? 1 : kNone;
        case fxp_brst_num:
            return r.fxp_brst_num;
        case fxp_brst_scr:
            return r.fxp_brst_scr ? 1 : kNone;
        case fxp_brst_active:
            return r.fxp_brst_active;
    }
    return kNone;
}

void scr_part_def_brst(plat::Instance&, FxPart& fx, int row, plat::PartSystem ps,
                       plat::PartEmitter em) {
    if (const FxPartRow* r = fx.row(row))
        plat::part_emitter_burst(ps, em, r->fxp_type, r->fxp_brst_num);
}

void scr_part_def_emtr_reg(plat::Instance& self, FxPart& fx, int row, plat::PartSystem ps,
                           plat::PartEmitter em) {
    const FxPartRow* r = fx.row(row);
    if (!r) return;
    // An owner at x 100 with a half width of 20 gets a region from 80 to 120.
    plat::part_emitter_region(ps, em, self.x - r->fxp_emtr_w_half, self.x + r->fxp_emtr_w_half,
                              self.y - r->fxp_emtr_h_half, self.y + r->fxp_emtr_h_half,
                              emitter_shape(r->fxp_emtr_shape), emitter_distr(r->fxp_emtr_distr));
}

void fx_part_noEmtr_burst_def(plat::Instance& self, FxPart& fx, int row, plat::PartSystem ps,
                              plat::PartEmitter) {
    const FxPartRow* r = fx.row(row);
    if (!r) return;
    // Effects draw from the cosmetic stream, so the graphics level never shifts the game's.
    plat::RandomStream& rnd = plat::cosmetic_random();
    // A count of 0 or less emits nothing. The row's shape and distribution are not consulted here.
    for (int i = 0; i < r->fxp_brst_num; ++i) {
        double px = double(whole_within(rnd, self.x, r->fxp_emtr_w_half));
        double py = double(whole_within(rnd, self.y, r->fxp_emtr_h_half));
        plat::part_particles_create(ps, px, py, r->fxp_type, 1);
    }
}

}  // namespace core
