// The effect table every particle owner carries (the character, the bots, every star-system
// object, the chasing star): one row per effect, created with the owner, requested by raising
// the row's burst request and emitted when the owner runs its table in its step.
//
//   fx_part_create(fx_part, pfx_kind_cloud, vis->part_system_fg, vis->partT_bullet_hit_cloud, emtr,
//                  0, 0, h_half, w_half, emtrShape_ellipse, emtrDistr_linear,
//                  scr_part_def_emtr_reg, 15, scr_part_def_brst);
//   fx_part.request(pfx_kind_cloud);
//   fx_part_execute(*this, fx_part);   // one burst, at the owner's position now
//   fx_part_cleanUp(fx_part);          // in the owner's clean-up
#pragma once

#include <functional>
#include <vector>

#include "platform/log/log.h"
#include "platform/loop/instance.h"
#include "platform/particles/particles.h"

namespace core {

// Rows every star-system object shares, then those of its kind. The player numbers its own
// rows 0 to 9; the bots and the star use row 0 only.
enum PfxSlot : int {
    pfx_star_death_cloud = 0,
    pfx_star_death_exp = 1,
    pfx_kind_cloud = 2,
    pfx_kind_exp = 3,
    pfx_kind_extra = 4,
    pfx_kind_extra_2 = 5,
};

// The columns of a row, in the order FxPartRow keeps them.
enum FxPartColumn : int {
    fxp_system = 0,
    fxp_type,
    fxp_emtr,
    fxp_emtr_x,
    fxp_emtr_y,
    fxp_emtr_w_half,
    fxp_emtr_h_half,
    fxp_emtr_shape,
    fxp_emtr_distr,
    fxp_emtr_reg_scr,
    fxp_brst_num,
    fxp_brst_scr,
    fxp_brst_active,
};
constexpr int kFxPartColumnCount = 13;

enum EmtrShape : int { emtrShape_rectangle = 0, emtrShape_ellipse = 1, emtrShape_diamond = 2 };
enum EmtrDistr : int { emtrDistr_linear = 0, emtrDistr_gaussian = 1, emtrDistr_invGaussian = 2 };

struct FxPart;

// A region or burst routine, run as the table's owner. em is the row's emitter, kNoPart for a
// row that places its particles itself. A routine may change its row but never creates rows.
using FxPartRoutine = std::function<void(plat::Instance& self, FxPart& fx, int row,
                                         plat::PartSystem ps, plat::PartEmitter em)>;

struct FxPartRow {
    plat::PartSystem fxp_system = plat::kNoPart;
    plat::PartType fxp_type = plat::kNoPart;  // none: the row emits nothing
    plat::PartEmitter fxp_emtr = plat::kNoPart;
    double fxp_emtr_x = 0, fxp_emtr_y = 0;  // kept, read by nothing
    double fxp_emtr_w_half = 0, fxp_emtr_h_half = 0;
    EmtrShape fxp_emtr_shape = emtrShape_rectangle;
    EmtrDistr fxp_emtr_distr = emtrDistr_linear;
    FxPartRoutine fxp_emtr_reg_scr;
    int fxp_brst_num = 0;
    FxPartRoutine fxp_brst_scr;  // none: the row does nothing
    int fxp_brst_active = 0;     // 1: burst at the next run of the table
};

struct FxPart {
    std::vector<FxPartRow> rows;
    // Rows created so far; -1, as the character's family starts it, also means none.
    int fx_part_num = 0;

    // Null for a row never created.
    FxPartRow* row(int slot);
    // Raises the row's request; requests before the next run merge into one burst.
    void request(int slot);
};

// Fills a row and clears its request. Mind the order: the half height comes before the width.
void fx_part_create(FxPart& fx, int slot, plat::PartSystem system, plat::PartType type,
                    plat::PartEmitter emitter, double emtr_x, double emtr_y, double h_half,
                    double w_half, EmtrShape shape, EmtrDistr distr, FxPartRoutine reg_scr,
                    int brst_num, FxPartRoutine brst_scr);
// Runs each requested row once, in row order, and clears its request.
void fx_part_execute(plat::Instance& self, FxPart& fx);
// Frees every emitter of the table that still exists; rows sharing one free it once.
void fx_part_cleanUp(FxPart& fx);
// A cell as a number, for debug dumps and tests: a routine reads 1 when set and -4 when none.
double fx_part_get(const FxPart& fx, int slot, FxPartColumn col);

// The row's emitter bursts its count of its type.
void scr_part_def_brst(plat::Instance& self, FxPart& fx, int row, plat::PartSystem ps,
                       plat::PartEmitter em);
// The row's emitter spans the row's half sizes around the owner's position now.
void scr_part_def_emtr_reg(plat::Instance& self, FxPart& fx, int row, plat::PartSystem ps,
                           plat::PartEmitter em);
// Single particles, each at a random whole-number point of the box around the owner.
void fx_part_noEmtr_burst_def(plat::Instance& self, FxPart& fx, int row, plat::PartSystem ps,
                              plat::PartEmitter em = plat::kNoPart);

// A routine written for one kind of owner; run as another it logs and does nothing.
template <class T, class F>
FxPartRoutine fx_part_routine_for(F f) {
    return [f = std::move(f)](plat::Instance& self, FxPart& fx, int row, plat::PartSystem ps,
                              plat::PartEmitter em) mutable {
        if (!plat::kind_is(self.kind(), T::kind_id())) {
            plat::log_line("fx_part: routine for " + plat::kind_name(T::kind_id()) + " run as " +
                           plat::kind_name(self.kind()));
            return;
        }
        f(static_cast<T&>(self), fx, row, ps, em);
    };
}

}  // namespace core
