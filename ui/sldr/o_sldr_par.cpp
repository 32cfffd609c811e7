/*
 * Turns a held touch into a value, reports it to the owner and draws the result. A touch on the
 * idle bar moves it to down, where each held step reads a new value from the pointer. A non-live
 * slider then passes through active for one step, in which the owner's slot runs, while a live one
 * reports during the drag. After the state's work, every step settles the value first and the
 * transforms second, so the pointer sprite reaches its new place in the same step. Values written
 * from outside take the same path and are reported too.
 */
#include "ui/sldr/o_sldr_par.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art/ui_kit.h"
#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "core/draw/small_routines.h"
#include "platform/input/input.h"
#include "ui/o_ui.h"

namespace ui {

namespace {

double gui_scl() {
    const o_ui* u = plat::inst<o_ui>();
    return u ? u->gui_scl : 1;
}

// The drag may start while no slider is dragged, or beside one of the same group (the last one
// met when several are dragged).
bool may_start(const o_sldr_par& self) {
    const o_sldr_par* dragged = nullptr;
    plat::each<o_sldr_par>([&](o_sldr_par& s) {
        if (s.localState == uiLS_down) dragged = &s;
    });
    return !dragged || (self.group_enable == 1 && self.group == dragged->group);
}

// Tests for a held touch, not a fresh press, so a finger that slides onto the bar also starts a
// drag.
bool drag_starts(const o_sldr_par& self) {
    return self.ms_col == 1 && plat::mouse_held() && may_start(self);
}

void drag_start(o_sldr_par& self) {
    core::localState_set_execute(self, uiLS_down, self.scrpt_down_ini);
}

// Serves only the mode that reveals part of the bar. A sprite 200 wide at a fraction of 0.25 shows
// 50 pixels; the half sizes lead from the centre to the top left corner, where the part is drawn
// from.
void fill_part_size(o_sldr_par& self) {
    if (self.draw_part != 1) return;
    self.draw_part_len = self.sldr_spr_w * self.val_crnt_prcnt;
    self.draw_sldr_x = self.w / 2;
    self.draw_sldr_y = self.h / 2;
}

// A sub-record's composed values from posAnch and its own record, channel by channel.
void compose_sub(const core::PosRecord& anch, const core::PosFlags& anch_new, core::PosRecord& own,
                 core::PosFlags& own_new) {
    using namespace core;
    for (int i = 0; i < kPosChannelCount; ++i) {
        const auto ch = PosChannel(i);
        // A channel that changed on neither side keeps its composed value from an earlier step.
        if (!anch_new[ch] && !own_new[ch]) continue;
        const double a = anch.crnt(ch), o = own.crnt(ch);
        double v = 0;
        switch (ch) {
            case pos_x:
            case pos_y:
            case pos_r:
                // An anchor at x 100 and an own x of -30 give 70; in the cases below, alphas of
                // 0.5 and 0.8 give 0.4.
                v = a + o;
                break;
            case pos_sclX:
            case pos_sclY:
                v = a * o;
                break;
            case pos_c:
                v = o;
                break;
            case pos_a:
                v = std::clamp(a * o, 0.0, 1.0);
                break;
        }
        own.at(row_abs, ch) = v;
    }
    // Only the record's own flags are cleared. The anchor's are still needed by the other
    // sub-record and by the slider itself.
    own_new.fill(false);
}

// Advances the eases first, because they raise the flags that decide whether composing is needed.
void update_sub(o_sldr_par& self, core::PosRecord& rec, core::PosFlags& flags) {
    if (rec.any_new()) core::position_update(rec, &flags);
    if (self.posAnchRel_new[core::kPosAny] || flags[core::kPosAny])
        compose_sub(self.posAnch, self.posAnchRel_new, rec, flags);
}

// Reads only the composed row, so the record must have been through compose_sub since its last
// change.
void draw_sub(plat::SpriteId spr, const core::PosRecord& r, double g) {
    using namespace core;
    draw_sprite_ext_vyk(spr, 0, r.at(row_abs, pos_x) * g, r.at(row_abs, pos_y) * g,
                        r.at(row_abs, pos_sclX) * g, r.at(row_abs, pos_sclY) * g,
                        r.at(row_abs, pos_r), pos_colour(r.at(row_abs, pos_c)),
                        r.at(row_abs, pos_a));
}

}  // namespace

void o_sldr_par::ev_create() {
    o_ui_obj_par::ev_create();
    gSOp_on({core::gS_menu, core::gS_playStart, core::gS_play, core::gS_playEnd, core::gS_pause});
    sprt_sldr = plat::sprite_get(art::kSprSldrBar);
    sprt_frm = plat::sprite_get(art::kSprSldrFrm);
    sprt_pntr = plat::sprite_get(art::kSprSldrPntr);
    // A sprite already set by the family is kept, so the touch area can differ from the bar.
    if (sprite_index == plat::kNoSprite) sprite_index = sprt_sldr;  // the bar is the touch area
    txt_fnt = plat::font_find(art::kFntFirst);
    // Starting equal, the first step sees no change. A value or limit set between creation and
    // that step does count as one and runs scrpt_active.
    val_prev = val_crnt;
    val_min_prev = val_min;
    val_max_prev = val_max;
    txt_valMax = scr_sldr_par_val_text(val_max, prcsn);
    txt_valMin = scr_sldr_par_val_text(val_min, prcsn);
    const plat::BBox b = plat::sprite_get_bbox(sprt_sldr);
    w = b.right - b.left;
    h = b.bottom - b.top;
    // Text places are offsets from the slider's centre. For a bar 20 high with step marks enabled
    // and no font offset, the current value sits at -20, the title at -60 if that value is shown
    // and at -20 if not, and the limits at +20. Without marks the upper texts move up by another
    // 20.
    txt_valCrnt_y = (dscr_bar_enable == 1 ? -h : -2 * h) + txt_fnt_offSet_y;
    txt_ttl_y = txt_valCrnt_y - (txt_valCrnt_enable == 1 ? 2 * h : 0);
    txt_valMax_x = w / 2;
    txt_valMin_x = -w / 2;
    txt_valMax_y = txt_valMin_y = h + txt_fnt_offSet_y;
}

void o_sldr_par::ev_step() {
    if (steps_now()) scr_sldr_par_step(*this);
}

void scr_sldr_par_step(o_sldr_par& self) {
    switch (self.localState) {
        case uiLS_deactivate:
            scr_ui_oPar_lS_deactivate(self);
            break;
        case uiLS_activate:
            core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
            run_slot(self, self.scrpt_activate);
            break;
        case uiLS_create: {
            self.position_dimensions_bbox(self.sprt_sldr);
            self.sldr_spr_w = plat::sprite_get_width(self.sprt_sldr);
            self.sldr_spr_h = plat::sprite_get_height(self.sprt_sldr);
            // Needs the sprite width and the measured w and h from the lines above.
            fill_part_size(self);
            core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
            run_slot(self, self.scrpt_create);
            break;
        }
        case uiLS_idle:
            scr_sldr_par_lS_idle(self);
            break;
        case uiLS_hover:
            scr_sldr_par_lS_hover(self);
            break;
        case uiLS_down:
            scr_sldr_par_lS_down(self);
            break;
        case uiLS_active:
            // Idle is entered before the slot runs, so active lasts one step and a state chosen by
            // scrpt_active is kept.
            core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
            run_slot(self, self.scrpt_active);
            break;
        case uiLS_inactive:
            run_slot(self, self.scrpt_inactive);
            break;
        case uiLS_destroy:
            run_slot(self, self.scrpt_destroy);
            break;
        default:
            break;
    }
    // A slot may have removed or deactivated the slider, so nothing below may touch it then.
    if (!self.alive() || !self.active()) return;
    // The value comes first because it may move the pointer's record, which the position update
    // then composes.
    scr_sldr_par_val_update(self);
    scr_sldr_par_position_update(self);
}

void scr_sldr_par_lS_idle(o_sldr_par& self) {
    if (drag_starts(self)) {
        // Only the state changes on this step; the value is first read from the pointer on the
        // next one.
        drag_start(self);
        run_slot(self, self.scrpt_idle_fin);
    } else {
        run_slot(self, self.scrpt_idle);
    }
}

void scr_sldr_par_lS_hover(o_sldr_par& self) {
    if (drag_starts(self)) {
        drag_start(self);
    } else {
        core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
    }
    run_slot(self, self.scrpt_hover_fin);
}

// With x = 100, w = 200 and limits 0 to 10, a pointer at 130 is a fraction of 0.65 and gives 6.5.
// In 4 steps, 0.65 * 4 + 0.5 = 3.1 is floored to 3, so the fraction becomes 0.75 and the value
// 7.5. Pointers beyond an edge give the limit on that side.
double scr_sldr_par_value_at(const o_sldr_par& self, double pointer_x) {
    if (self.w <= 0) return self.val_crnt;
    const double left = self.x - self.w / 2;
    const double px = std::clamp(pointer_x, left, self.x + self.w / 2);
    double p = (px - left) / self.w;
    // A step count below 1 is ignored, which also keeps the division from meeting zero.
    if (self.dscr == 1 && self.dscr_num >= 1)
        p = std::floor(p * self.dscr_num + 0.5) / self.dscr_num;
    return p * (self.val_max - self.val_min) + self.val_min;
}

void scr_sldr_par_lS_down(o_sldr_par& self) {
    o_ui* u = plat::inst<o_ui>();
    if (u) u->ms_ui_use = 1;
    bool left = false;
    if (plat::mouse_held()) {
        // Without an o_ui instance the slider's own centre stands in for the pointer, which is the
        // middle of the range.
        self.val_crnt = scr_sldr_par_value_at(self, u ? u->ms_GUI_sclInv_x : self.x);
        // The slot already sees the new val_crnt, but val_crnt_prcnt, the pointer and the text
        // still belong to the previous step until the value update.
        if (self.live == 1) run_slot(self, self.scrpt_active);
    } else if (self.live != 1) {
        // Up without a release seen here (an OS pause, a freeze) ends the drag all the same, so
        // the owner hears the final value.
        core::localState_set_execute(self, uiLS_active, self.scrpt_active_ini);
        left = true;
    } else if (self.ms_col != 1) {
        core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
        left = true;
    }
    // Exactly one of the two slots runs per step, and the leaving slot comes after the new state's
    // entry slot.
    run_slot(self, left ? self.scrpt_down_fin : self.scrpt_down);
}

// With precision 0, 3.7 gives "3" and -0.5 gives "-1", since it floors. With other precisions
// 3.14159 gives "3.14" and 3 gives "3".
std::string scr_sldr_par_val_text(double v, int prcsn) {
    if (prcsn == 0) return std::to_string((long long)std::floor(v));
    if (v == std::floor(v)) return std::to_string((long long)v);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

void scr_sldr_par_val_update(o_sldr_par& self) {
    if (self.val_crnt != self.val_prev || self.val_min != self.val_min_prev ||
        self.val_max != self.val_max_prev) {
        // Clamped before the fraction is taken: 12 within 0 to 10 becomes 10, with a fraction of
        // 1.
        self.val_crnt = std::clamp(self.val_crnt, self.val_min, self.val_max);
        self.val_crnt_prcnt = (self.val_crnt - self.val_min) / (self.val_max - self.val_min);
        if (self.pntr_enable == 1 && self.w > 0) scr_sldr_par_posPntr_set(self);
        if (self.draw_part == 1) self.draw_part_len = self.sldr_spr_w * self.val_crnt_prcnt;
        if (self.txt_valCrnt_enable == 1)
            self.txt_valCrnt = scr_sldr_par_val_text(self.val_crnt, self.prcsn);
        // Down and active run scrpt_active themselves, so this call covers changes made from
        // outside and avoids reporting a drag twice.
        if (self.localState != uiLS_down && self.localState != uiLS_active)
            run_slot(self, self.scrpt_active);
    }
    // Stored after the slot, so a value that scrpt_active itself writes does not trigger it again
    // on the next step.
    self.val_prev = self.val_crnt;
    self.val_min_prev = self.val_min;
    self.val_max_prev = self.val_max;
}

void scr_sldr_par_posPntr_set(o_sldr_par& self) {
    // An offset from the centre: for w = 200 a fraction of 0.75 gives 50, and 0 gives -100, the
    // left end.
    const double target = self.w * (self.val_crnt_prcnt - 0.5);
    core::position_set(self.posPntr, core::pos_x, self.posPntr.crnt(core::pos_x), target, 0, 0,
                       core::EaseId::none);
}

void scr_sldr_par_posFrm_new_update(o_sldr_par& self) {
    update_sub(self, self.posFrm, self.posFrm_new);
}

void scr_sldr_par_posPntr_new_update(o_sldr_par& self) {
    update_sub(self, self.posPntr, self.posPntr_new);
}

// The frame and the pointer read the anchor's flags, so they are composed before the
// instance's own transform clears them.
void scr_sldr_par_position_update(o_sldr_par& self) {
    // The eases of both main records run first, since the flags they raise tell the frame and
    // pointer what to recompose.
    if (self.posAnch.any_new()) core::position_update(self.posAnch, &self.posAnchRel_new);
    if (self.posRel.any_new()) core::position_update(self.posRel, &self.posAnchRel_new);
    scr_sldr_par_posFrm_new_update(self);
    scr_sldr_par_posPntr_new_update(self);
    if (self.posAnchRel_new[core::kPosAny]) {
        self.position_newAnchRel(true);
        // The fill offsets come from w and h, so they are renewed after the transform.
        fill_part_size(self);
    }
}

void o_sldr_par::ev_draw_gui() {
    if (!core::on_cam_gui(*this, w, h)) return;
    const double g = gui_scl();
    const double frac = val_crnt_prcnt;
    if (sprt_sldr != plat::kNoSprite) {
        if (draw_part == 1) {
            if (draw_part_len > 0 && image_alpha > 0)
                plat::draw_sprite_part_ext(sprt_sldr, 0, 0, 0, draw_part_len, sldr_spr_h,
                                           (x - draw_sldr_x) * g, (y - draw_sldr_y) * g,
                                           image_xscale * g, image_yscale * g, image_blend,
                                           image_alpha);
        } else {
            // The centre shifts left as the bar shrinks, which keeps the left end in place. For x
            // = 100, w = 200 and a fraction of 0.25, the centre is 25 and the bar runs from 0 to
            // 50.
            core::draw_sprite_ext_vyk(sprt_sldr, 0, (x - (w / 2) * (1 - frac)) * g, y * g,
                                      image_xscale * frac * g, image_yscale * g, image_angle,
                                      image_blend, image_alpha);
        }
    }
    // Texts are drawn in white at full alpha, so the slider's own blend and alpha do not affect
    // them.
    auto text = [&](int enable, const std::string& s, double ox, double oy) {
        if (enable != 1) return;
        core::draw_text_vyk((x + ox) * g, (y + oy) * g, s, image_xscale * g, image_yscale * g, 0,
                            plat::c_white, 1, plat::HAlign::center, plat::VAlign::middle, txt_fnt);
    };
    text(txt_valCrnt_enable, txt_valCrnt, txt_valCrnt_x, txt_valCrnt_y);
    text(txt_valMax_enable, txt_valMax, txt_valMax_x, txt_valMax_y);
    text(txt_valMin_enable, txt_valMin, txt_valMin_x, txt_valMin_y);
    text(txt_ttl_enable, txt_ttl, txt_ttl_x, txt_ttl_y);
    // Draw order is layering: the frame covers the bar and texts, the step marks come next and the
    // pointer lies on top.
    if (frm_enable == 1 && sprt_frm != plat::kNoSprite) draw_sub(sprt_frm, posFrm, g);
    if (dscr_bar_enable == 1 && sprt_dscr_bar != plat::kNoSprite && dscr_num >= 1) {
        // Both ends get a mark, so 4 steps make 5 marks; for x = 100 and w = 200 they stand at 0,
        // 50, 100, 150 and 200.
        for (int i = 0; i <= dscr_num; ++i)
            core::draw_sprite_ext_vyk(sprt_dscr_bar, 0, (x - w / 2 + w * i / dscr_num) * g, y * g,
                                      image_xscale * g, image_yscale * g, image_angle, image_blend,
                                      image_alpha);
    }
    if (pntr_enable == 1 && sprt_pntr != plat::kNoSprite) draw_sub(sprt_pntr, posPntr, g);
}

}  // namespace ui
