/*
 * Steps a text field through its states and paints it in the GUI draw events. The step lets the
 * current state act, then composes positions, then remeasures through a chain of flags: a changed
 * txt_str raises txt_surf_calc_dims, that raises txt_update, and that raises txt_surf_redrw. The
 * step only works out numbers; draw_field makes, resizes and paints the surface and then lowers
 * txt_surf_redrw. A tap takes the state from idle through down to edit, and the end of editing
 * leads through active back to idle. While editing, txt_str and the keyboard's buffer are compared
 * by length and made equal again after each difference.
 */
#include "ui/txtFld/o_txtFld_par.h"

#include <algorithm>
#include <cmath>

#include "art/ui_kit.h"
#include "core/draw/draw_wrappers.h"
#include "core/draw/small_routines.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/math/angle.h"
#include "platform/services/keyboard.h"
#include "ui/o_ui.h"

namespace ui {

namespace {

using core::pos_a;
using core::pos_c;
using core::pos_r;
using core::pos_sclX;
using core::pos_sclY;
using core::pos_x;
using core::pos_y;
using core::row_abs;

// A UTF-8 continuation byte has 10 as its top two bits. In "é", bytes C3 A9, C3 masks to C0 and
// starts a character, while A9 masks to 80 and continues it.
bool is_cont(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offset of character n (the end when past it).
size_t utf8_offset(const std::string& s, int n) {
    size_t i = 0;
    // Each round steps over one lead byte and its continuation bytes, so the offset never falls
    // inside a character. For "aéb" and n = 2 it goes from 0 to 1 to 3. A zero or negative n gives
    // 0.
    for (int k = 0; k < n && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && is_cont(s[i])) ++i;
    }
    return i;
}

// Takes characters from `from` up to but not including `to`. A reversed range, or one that starts
// past the end, gives an empty string, so callers need not check their bounds.
std::string utf8_mid(const std::string& s, int from, int to) {
    const size_t a = utf8_offset(s, from), b = utf8_offset(s, to);
    return b > a ? s.substr(a, b - a) : std::string();
}

double gui_scl() {
    const o_ui* u = plat::inst<o_ui>();
    return u ? u->gui_scl : 1;
}

void ui_use() {
    if (o_ui* u = plat::inst<o_ui>()) u->ms_ui_use = 1;
}

// Unscaled width; callers that need surface pixels multiply by the text's absolute x scale
// themselves.
double width(const o_txtFld_par& f, const std::string& s) {
    return plat::layout_text(f.txt_fnt, s, -1, -1).width;
}

// Shows the caret and restarts its full blink period, so it stays visible right after typing,
// deleting or moving into edit.
void caret_show(o_txtFld_par& f) {
    f.txt_editPos_blink = 1;
    f.txt_editPos_blinkT_crnt = f.txt_editPos_blinkT;
}

// Only the owner may hide the keyboard. Without this check, a field that is destroyed or
// deactivated would close the keyboard while another one is being edited.
void let_keyboard_go(o_txtFld_par& f) {
    if (!f.kb_owner) return;
    f.kb_owner = false;
    plat::keyboard_hide();
}

// The frame art sets the field's sizes once the owner has given it one.
void frame_sizes(o_txtFld_par& f) {
    if (f.sprt_frm == plat::kNoSprite) return;
    const double fw = plat::sprite_get_width(f.sprt_frm), fh = plat::sprite_get_height(f.sprt_frm);
    // Text may grow to twice the frame's width and is scrolled inside it. A frame of 300 by 60
    // gives a limit of 600, a window of 300 by 60 and, at anchor scale 1, a text y of 30.
    f.txt_w_max = 2 * fw;
    f.txt_surf_h_min = fh;
    f.txt_surf_draw_w_preScl = fw;
    f.txt_surf_draw_h_preScl = fh;
    f.posTxt.crnt(pos_y) = fh / 2 * f.posAnch.crnt(pos_sclY);
    // The y above is written straight into the record, so its flags are raised by hand.
    // scr_txtFld_par_posTxt_new_update looks at kPosAny first and compose_abs at the channel, so
    // both are needed.
    f.posTxt_new[pos_y] = f.posTxt_new[core::kPosAny] = true;
}

void edit_begin(o_txtFld_par& f) {
    core::localState_set_execute(f, uiLS_edit, f.scrpt_edit_ini);
    caret_show(f);
    f.txt_surf_redrw = 1;
    // The text is emptied before the caret is placed and before the keyboard gets its copy, so
    // both start from the same string.
    if (f.txt_edit_empty == 1) f.txt_str.clear();
    f.txt_editPos_crnt = utf8_length(f.txt_str);
    plat::keyboard_lastkey_reset();
    plat::keyboard_show();
    f.kb_owner = true;
    f.mob_vkb_show = 0;
    // Whatever the buffer still holds is removed by as many backspaces as it has characters, then
    // it is given this field's text. The first editing step must find equal lengths, or it would
    // take the difference for typing or deleting.
    f.kbStr_len_prev = plat::keyboard_length();
    for (int i = 0; i < f.kbStr_len_prev; ++i) plat::keyboard_press_backspace();
    plat::keyboard_set_string(f.txt_str);
    // One field edits at a time; the keyboard stays up for this one.
    plat::each<o_txtFld_par>([&](o_txtFld_par& o) {
        if (o.id == f.id) return;
        // Ownership is dropped without hiding the keyboard, because this field has just shown it.
        // If the other field stayed owner, its later clean-up would close the keyboard here.
        o.kb_owner = false;
        core::localState_set_execute(o, uiLS_idle, o.scrpt_idle_ini);
        o.txt_surf_redrw = 1;
    });
}

// One deletion: the highlight, or the character before the caret.
void delete_one(o_txtFld_par& f) {
    if (f.txt_hLt_active == 1) {
        // The two highlight ends may stand in either order, so they are sorted first. The caret
        // then goes to where the removed part began.
        const int a = std::min(f.txt_hLt_1, f.txt_hLt_2), b = std::max(f.txt_hLt_1, f.txt_hLt_2);
        f.txt_str = utf8_prefix(f.txt_str, a) + utf8_mid(f.txt_str, b, utf8_length(f.txt_str));
        f.txt_hLt_active = 0;
        f.txt_editPos_crnt = a;
    } else {
        // At the start of the text there is nothing before the caret, so the deletion has no
        // effect.
        if (f.txt_editPos_crnt <= 0) return;
        const int c = f.txt_editPos_crnt;
        // With "abcd" and the caret at 2, this joins "a" and "cd" and leaves the caret at 1.
        f.txt_str = utf8_prefix(f.txt_str, c - 1) + utf8_mid(f.txt_str, c, utf8_length(f.txt_str));
        f.txt_editPos_crnt = c - 1;
    }
    caret_show(f);
}

// Works out the absolute row of the background or the text from the anchor's current values and
// the part's own. Only flagged channels are recomputed, and the part's flags are then cleared, so
// each change is applied once. Scales and alpha multiply; for the background, the other channels
// add, except colour, which stays its own.
void compose_abs(const core::PosRecord& anch, const core::PosFlags& anch_new, core::PosRecord& own,
                 core::PosFlags& own_new, bool text) {
    for (int i = 0; i < core::kPosChannelCount; ++i) {
        const auto ch = core::PosChannel(i);
        const bool scales = ch == pos_sclX || ch == pos_sclY || ch == pos_a;
        // The text's place, turn and colour are its own, on the surface.
        const bool flagged = own_new[ch] || (anch_new[ch] && (!text || scales));
        if (!flagged) continue;
        const double a = anch.crnt(ch), o = own.crnt(ch);
        double v = o;
        if (scales) {
            // An anchor alpha of 0.5 and an own alpha of 0.5 give 0.25. Alpha is held between 0
            // and 1, while scales are left free.
            v = ch == pos_a ? std::clamp(a * o, 0.0, 1.0) : a * o;
        } else if (!text && ch != pos_c) {
            v = a + o;
        }
        own.at(row_abs, ch) = v;
    }
    own_new.fill(false);
}

}  // namespace

// Counts each byte that starts a character and skips continuation bytes, so "é" counts as 1 though
// it takes 2 bytes.
int utf8_length(const std::string& s) {
    int n = 0;
    for (char c : s)
        if (!is_cont(c)) ++n;
    return n;
}

std::string utf8_prefix(const std::string& s, int n) {
    return s.substr(0, utf8_offset(s, n));
}

void o_txtFld_par::ev_create() {
    o_ui_obj_par::ev_create();
    gSOp_on({core::gS_menu, core::gS_playStart, core::gS_play, core::gS_playEnd, core::gS_pause});
    txt_fnt = plat::font_find(art::kFntFirst);
    txt_sepMin = plat::layout_text(txt_fnt, txt_editPos_blink_str, -1, -1).height;
    txt_w_min = width(*this, "T");
    txt_hLt_h = 1.25 * txt_sepMin;
    // A previous text that surely differs from the current one makes the first full step measure
    // the text and raise the update flags.
    txt_str_prev = txt_str + "a";
    posTxt.crnt(pos_x) = txt_start_buff;
}

void o_txtFld_par::ev_step() {
    if (steps_now()) scr_txtFld_par_step(*this);
}

// Lets the keyboard go if this field still owns it and frees the surface, then resets the handle
// so that it no longer names a freed surface.
void o_txtFld_par::ev_clean_up() {
    o_ui_obj_par::ev_clean_up();
    let_keyboard_go(*this);
    if (txt_surf != plat::kNoSurface && plat::surface_exists(txt_surf))
        plat::surface_free(txt_surf);
    txt_surf = plat::kNoSurface;
}

void o_txtFld_par::ev_async_system(const nlohmann::ordered_json& e) {
    if (!e.is_object() || e.value("event_type", "") != "keyboard_status") return;
    // Only remembers the latest status; scr_txtFld_par_lS_edit acts on it in its own step. A
    // message without the key leaves the old status in place.
    mob_vkb_dsp = e.value("keyboard_status", mob_vkb_dsp);
}

void scr_txtFld_par_step(o_txtFld_par& self) {
    switch (self.localState) {
        case uiLS_deactivate:
            let_keyboard_go(self);
            scr_ui_oPar_lS_deactivate(self);
            break;
        case uiLS_activate:
            core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
            break;
        case uiLS_create:
            // Sizes are taken from the frame once, in this state, so sprt_frm has to be set before
            // the field's first step in it.
            frame_sizes(self);
            core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
            run_slot(self, self.scrpt_create);
            break;
        case uiLS_idle:
            scr_txtFld_par_lS_idle(self);
            break;
        case uiLS_hover:
            scr_txtFld_par_lS_hover(self);
            break;
        case uiLS_down:
            scr_txtFld_par_lS_down(self);
            break;
        case uiLS_edit:
            scr_txtFld_par_lS_edit(self);
            break;
        case uiLS_active:
            // This state lasts a single step: it returns to idle and runs the slot that tells the
            // owner the editing is finished.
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
    // A state handler or a slot may have destroyed or deactivated the field, in which case nothing
    // below may touch it.
    if (!self.alive() || !self.active()) return;
    // Positions come before measuring, because the scaled width, caret and highlight below read
    // the text's absolute row, and a changed anchor scale raises txt_surf_calc_dims here.
    scr_txtFld_par_pos(self);
    if (self.txt_str != self.txt_str_prev) {
        scr_txtFld_par_txt_set_w_preScl(self);
        self.txt_surf_calc_dims = self.txt_update = 1;
    }
    if (self.txt_surf_calc_dims) {
        self.txt_surf_calc_dims = 0;
        self.txt_update = 1;
        self.txt_w = self.txt_w_preScl * self.posTxt.at(row_abs, pos_sclX);
        scr_txtFld_par_txt_surf_redim(self);
    }
    if (self.txt_update) {
        self.txt_update = 0;
        self.txt_surf_redrw = 1;
        // Caret and highlight are placed before the scroll offset, which is worked out from them.
        scr_txtFld_par_set_txt_editPos_blink_xy(self);
        if (self.txt_hLt_active == 1) scr_txtFld_par_set_txt_hLt_xy(self);
        scr_txtFld_par_set_txt_surf_lft(self);
    }
    self.txt_str_prev = self.txt_str;
}

void scr_txtFld_par_lS_idle(o_txtFld_par& self) {
    if (self.ms_col == 1 && plat::mouse_held() && self.txt_edit == 1) {
        core::localState_set_execute(self, uiLS_down, self.scrpt_down_ini);
        run_slot(self, self.scrpt_idle_fin);
    } else {
        run_slot(self, self.scrpt_idle);
    }
}

void scr_txtFld_par_lS_hover(o_txtFld_par& self) {
    // Hover lasts one step at most: the field either goes down or falls back to idle, so the
    // finishing slot runs in both cases.
    if (self.ms_col == 1 && plat::mouse_held() && self.txt_edit == 1) {
        core::localState_set_execute(self, uiLS_down, self.scrpt_down_ini);
    } else {
        core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
    }
    run_slot(self, self.scrpt_hover_fin);
}

// Editing begins on the release, not on the press, and only if the pointer is still over the
// field. Sliding off it first cancels the tap and returns to idle.
void scr_txtFld_par_lS_down(o_txtFld_par& self) {
    ui_use();
    bool left = true;
    if (plat::mouse_released() && self.ms_col == 1 && self.txt_edit == 1) {
        edit_begin(self);
    } else if (self.ms_col != 1) {
        core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
    } else {
        left = false;
    }
    run_slot(self, left ? self.scrpt_down_fin : self.scrpt_down);
}

void scr_txtFld_par_lS_edit(o_txtFld_par& self) {
    ui_use();
    // With a period of 30 and dt_f at 1, the timer reaches 0 after 30 steps and the next step
    // flips the caret.
    if (self.txt_editPos_blinkT_crnt <= 0) {
        self.txt_editPos_blink = self.txt_editPos_blink ? 0 : 1;
        self.txt_editPos_blinkT_crnt = self.txt_editPos_blinkT;
    } else {
        self.txt_editPos_blinkT_crnt -= core::dt_f;
    }
    const std::string buffer = plat::keyboard_string();
    // Only the difference in length tells what happened. A longer buffer means its last d
    // characters are new, and they go in at the caret. With "abc", the caret at 1 and "abcX" in
    // the buffer, d is 1 and the text becomes "aXbc".
    const int d = utf8_length(buffer) - utf8_length(self.txt_str);
    if (d > 0) {
        const int n = utf8_length(buffer);
        scr_txtFld_par_txtStr_insertNew(self, utf8_mid(buffer, n - d, n));
        // The buffer is rewritten because the field may have refused characters or put them in the
        // middle. Otherwise the same difference would be found again in the next step.
        plat::keyboard_set_string(self.txt_str);
    } else if (d < 0) {
        // The first deletion takes the whole highlight if there is one; further ones each take the
        // character before the caret.
        for (int i = 0; i < -d; ++i) delete_one(self);
        plat::keyboard_set_string(self.txt_str);
    }
    const int len = utf8_length(self.txt_str);
    // The text may have become shorter, so caret and highlight ends are brought back within 0 and
    // its length before they are used to cut strings or measure.
    self.txt_editPos_crnt = std::clamp(self.txt_editPos_crnt, 0, len);
    self.txt_hLt_1 = std::clamp(self.txt_hLt_1, 0, len);
    self.txt_hLt_2 = std::clamp(self.txt_hLt_2, 0, len);
    self.txt_hLt_str = utf8_mid(self.txt_str, std::min(self.txt_hLt_1, self.txt_hLt_2),
                                std::max(self.txt_hLt_1, self.txt_hLt_2));
    self.txt_update = 1;
    // "hidden" is also the status a field starts with, so it ends the editing only after "visible"
    // has been seen since the edit began. Otherwise the first step could end it before the
    // keyboard has appeared.
    if (self.mob_vkb_dsp == "visible") self.mob_vkb_show = 1;
    const bool ends =
        (self.mob_vkb_dsp == "hidden" && self.mob_vkb_show == 1) || plat::keyboard_enter_released();
    if (ends) let_keyboard_go(self);
    self.txt_surf_redrw = 1;
    // With `live` set, the owner's slot runs in every editing step, not only after the end.
    if (self.live == 1) run_slot(self, self.scrpt_active);
    if (ends) {
        core::localState_set_execute(self, uiLS_active, self.scrpt_active_ini);
        run_slot(self, self.scrpt_edit_fin);
    } else {
        run_slot(self, self.scrpt_edit);
    }
}

// Inserts the characters one at a time at the caret, measuring the whole resulting text before
// each is accepted. The width must stay below txt_w_max and the count within both limits. With 3
// characters present, a limit of 5 and 4 arriving, the first two go in.
void scr_txtFld_par_txtStr_insertNew(o_txtFld_par& self, const std::string& utf8) {
    int len = utf8_length(self.txt_str);
    const int n = utf8_length(utf8);
    for (int i = 0; i < n; ++i) {
        const std::string ch = utf8_mid(utf8, i, i + 1);
        const int c = self.txt_editPos_crnt;
        const std::string next = utf8_prefix(self.txt_str, c) + ch + utf8_mid(self.txt_str, c, len);
        if (!(width(self, next) < self.txt_w_max) || len + 1 > self.txt_char_max ||
            len + 1 > self.txt_char_max_hard)
            break;  // the first refusal drops the rest
        self.txt_str = next;
        // The length must follow the text within the loop, as it is the end of the part copied
        // from behind the caret.
        ++len;
        ++self.txt_editPos_crnt;
    }
    caret_show(self);
}

// Measures without scale. The line height comes from a layout twice as wide as the text, so
// wrapping cannot add to it.
void scr_txtFld_par_txt_set_w_preScl(o_txtFld_par& self) {
    const double w1 = width(self, self.txt_str);
    const double h =
        self.txt_str.empty() ? 0 : plat::layout_text(self.txt_fnt, self.txt_str, 0, 2 * w1).height;
    self.txt_sep = std::max(self.txt_sepMin, h);
    self.txt_w_true =
        plat::layout_text(self.txt_fnt, self.txt_str, self.txt_sep, self.txt_w_max).width;
    // The lower bound is applied last, so it wins even when txt_w_max is 0. With bounds of 12 and
    // 600, an empty text gives 12 and one of 700 gives 600.
    self.txt_w_preScl = std::max(self.txt_w_min, std::min(self.txt_w_true, self.txt_w_max));
}

// The surface size only grows, which avoids making a new surface whenever the text gets shorter. A
// text 250 wide with 100 to spare asks for 350; at 180 wide it would need 280 and keeps 350. Only
// the request is noted here, and draw_field carries it out.
void scr_txtFld_par_txt_surf_redim(o_txtFld_par& self) {
    const double need_w = self.txt_w + self.txt_surf_w_buff;
    const double need_h = self.txt_surf_h_min * self.posTxt.at(row_abs, pos_sclY);
    if (need_w > self.txt_surf_w) {
        self.txt_surf_w = need_w;
        self.txt_surf_resz = 1;
    }
    if (need_h > self.txt_surf_h) {
        self.txt_surf_h = need_h;
        self.txt_surf_resz = 1;
    }
    self.txt_surf_draw_w = self.txt_surf_draw_w_preScl * self.posAnch.crnt(pos_sclX);
    self.txt_surf_draw_h = self.txt_surf_draw_h_preScl * self.posAnch.crnt(pos_sclY);
}

void scr_txtFld_par_set_txt_editPos_blink_xy(o_txtFld_par& self) {
    const double sx = self.posTxt.at(row_abs, pos_sclX);
    const double before = width(self, utf8_prefix(self.txt_str, self.txt_editPos_crnt));
    // Half the bar's own width is taken off so that its middle falls on the gap between
    // characters. With 100 of text before it, a bar of 6 and a scale of 2, the distance is (100 -
    // 3) * 2 = 194.
    const double l = (before - width(self, self.txt_editPos_blink_str) / 2) * sx;
    const double r = plat::deg_to_rad(self.posTxt.at(row_abs, pos_r));
    self.txt_editPos_blink_x = self.posTxt.at(row_abs, pos_x) + l * std::cos(r);
    // The distance is turned along with the text. The sine is subtracted because y grows downward:
    // at 90 degrees the caret stands 194 above the text's origin in the example above.
    self.txt_editPos_blink_y = self.posTxt.at(row_abs, pos_y) - l * std::sin(r);
}

// x1 and x2 follow the two highlight ends and may be in either order;
// scr_txtFld_par_set_txt_surf_lft sorts them itself. The height is centred on the text's y, so 50
// high at y 30 and scale 1 spans 5 to 55.
void scr_txtFld_par_set_txt_hLt_xy(o_txtFld_par& self) {
    const double tx = self.posTxt.at(row_abs, pos_x), ty = self.posTxt.at(row_abs, pos_y);
    const double sx = self.posTxt.at(row_abs, pos_sclX), sy = self.posTxt.at(row_abs, pos_sclY);
    self.txt_hLt_x1 = tx + width(self, utf8_prefix(self.txt_str, self.txt_hLt_1)) * sx;
    self.txt_hLt_x2 = tx + width(self, utf8_prefix(self.txt_str, self.txt_hLt_2)) * sx;
    self.txt_hLt_y1 = ty - self.txt_hLt_h / 2 * sy;
    self.txt_hLt_y2 = ty + self.txt_hLt_h / 2 * sy;
}

// When the window is too narrow for both margins, it centres the caret.
void scr_txtFld_par_set_txt_surf_lft(o_txtFld_par& self) {
    double c = self.txt_editPos_blink_x;
    if (self.txt_hLt_active == 1)
        c = self.txt_hLt_2 == self.txt_hLt_0 ? std::min(self.txt_hLt_x1, self.txt_hLt_x2)
                                             : std::max(self.txt_hLt_x1, self.txt_hLt_x2);
    const double sx = self.posTxt.at(row_abs, pos_sclX);
    const double m = self.txt_edit_buff * sx;
    // The offset must leave the margin on both sides of the caret. With a window of 300, a margin
    // of 75 and the caret at 400, it must lie between 175 and 325. An offset of 0 moves to 175,
    // which shows the caret at 225; one already in that range stays, so the text does not shift
    // needlessly.
    const double lower = std::max(0.0, c + m - self.txt_surf_draw_w);
    const double upper = std::max(0.0, std::min(self.txt_w_max * sx, c - m));
    // std::clamp requires ordered bounds. With a window of only 100 they would be 375 and 325, so
    // the offset becomes 400 - 50 = 350.
    if (lower > upper) {
        self.txt_surf_lft = std::max(0.0, c - self.txt_surf_draw_w / 2);
    } else {
        self.txt_surf_lft = std::clamp(self.txt_surf_lft, lower, upper);
    }
}

void scr_txtFld_par_posBg_new_update(o_txtFld_par& self) {
    if (self.posBg.any_new()) core::position_update(self.posBg, &self.posBg_new);
    if (self.posAnchRel_new[core::kPosAny] || self.posBg_new[core::kPosAny])
        compose_abs(self.posAnch, self.posAnchRel_new, self.posBg, self.posBg_new, false);
}

void scr_txtFld_par_posTxt_new_update(o_txtFld_par& self) {
    if (self.posTxt.any_new()) core::position_update(self.posTxt, &self.posTxt_new);
    if (self.posAnchRel_new[core::kPosAny] || self.posTxt_new[core::kPosAny])
        compose_abs(self.posAnch, self.posAnchRel_new, self.posTxt, self.posTxt_new, true);
}

// Gathers the changes of anchor and relative position into posAnchRel_new, from which background
// and text are then composed. Both have to read these flags before position_newAnchRel is called
// at the end.
void scr_txtFld_par_pos(o_txtFld_par& self) {
    if (self.posAnch.any_new()) {
        core::position_update(self.posAnch, &self.posAnchRel_new);
        if (self.anchSys_setup && self.anchChild_num > 0) self.position_anchChild_update_all();
        if (self.posAnchRel_new[pos_sclX] || self.posAnchRel_new[pos_sclY])
            self.txt_surf_calc_dims = 1;
    }
    if (self.posRel.any_new()) core::position_update(self.posRel, &self.posAnchRel_new);
    scr_txtFld_par_posBg_new_update(self);
    scr_txtFld_par_posTxt_new_update(self);
    if (self.posAnchRel_new[core::kPosAny]) self.position_newAnchRel(true);
}

// ---- drawing
namespace {

void draw_field(o_txtFld_par& f) {
    const double g = gui_scl();
    if (f.sprt_bG != plat::kNoSprite) {
        const core::PosRecord& b = f.posBg;
        core::draw_sprite_ext_vyk(f.sprt_bG, 0, b.at(row_abs, pos_x) * g, b.at(row_abs, pos_y) * g,
                                  b.at(row_abs, pos_sclX) * g, b.at(row_abs, pos_sclY) * g,
                                  b.at(row_abs, pos_r), core::pos_colour(b.at(row_abs, pos_c)),
                                  b.at(row_abs, pos_a));
    }
    // Without frame art the field has no size: no surface of nothing is made.
    if (f.sprt_frm == plat::kNoSprite || f.txt_surf_w < 1 || f.txt_surf_h < 1) {
        if (!f.frm_missing_logged)
            plat::log_line("text field: " + plat::kind_name(f.kind()) +
                           " has no frame art; drawn as nothing");
        f.frm_missing_logged = true;
        return;
    }
    bool fresh = false;
    // Checked in each draw, because a surface can be lost while its handle remains. A new one is
    // already at the wanted size, so the resize request is dropped, and it holds no text, so it is
    // painted at once.
    if (!plat::surface_exists(f.txt_surf)) {
        f.txt_surf = plat::surface_create(int(f.txt_surf_w), int(f.txt_surf_h));
        f.txt_surf_resz = 0;
        fresh = true;
    }
    if (fresh || f.txt_surf_redrw == 1) {
        if (f.txt_surf_resz == 1) {
            plat::surface_free(f.txt_surf);
            f.txt_surf = plat::surface_create(int(f.txt_surf_w), int(f.txt_surf_h));
            f.txt_surf_resz = 0;
        }
        if (plat::surface_set_target(f.txt_surf)) {
            // Cleared to transparent, so old text disappears and the background shows between the
            // letters.
            plat::draw_clear_alpha(plat::c_black, 0);
            const core::PosRecord& t = f.posTxt;
            const auto ha = f.txt_al_h == 1
                                ? plat::HAlign::center
                                : (f.txt_al_h == 2 ? plat::HAlign::right : plat::HAlign::left);
            const auto va = f.txt_al_v == 0
                                ? plat::VAlign::top
                                : (f.txt_al_v == 2 ? plat::VAlign::bottom : plat::VAlign::middle);
            const uint32_t col = core::pos_colour(t.at(row_abs, pos_c));
            core::draw_text_ext_transformed_vyk(
                t.at(row_abs, pos_x), t.at(row_abs, pos_y), f.txt_str, f.txt_sep, f.txt_surf_w,
                t.at(row_abs, pos_sclX), t.at(row_abs, pos_sclY), t.at(row_abs, pos_r), col,
                t.at(row_abs, pos_a), ha, va, f.txt_fnt);
            // The caret is hidden while a highlight is active. It shares the text's scale, turn
            // and vertical alignment, so it stays in line with it.
            if (f.localState == uiLS_edit && f.txt_editPos_blink == 1 && f.txt_hLt_active == 0)
                core::draw_text_ext_transformed_vyk(
                    f.txt_editPos_blink_x, f.txt_editPos_blink_y, f.txt_editPos_blink_str,
                    f.txt_sep, f.txt_surf_w, t.at(row_abs, pos_sclX), t.at(row_abs, pos_sclY),
                    t.at(row_abs, pos_r), col, t.at(row_abs, pos_a), plat::HAlign::left, va,
                    f.txt_fnt);
            if (f.txt_hLt_active == 1) {
                plat::draw_set_colour(f.txt_hLt_c);
                // Alpha is a setting shared by later drawing, so it is put back to 1 after the
                // rectangle.
                plat::draw_set_alpha(f.txt_hLt_a);
                plat::draw_rectangle(f.txt_hLt_x1, f.txt_hLt_y1, f.txt_hLt_x2, f.txt_hLt_y2, false);
                plat::draw_set_alpha(1);
            }
            plat::surface_reset_target();
        }
        f.txt_surf_redrw = 0;
    }
    const uint32_t c = core::pos_colour(f.posAnch.crnt(pos_c));
    // Shows the part of the surface that starts at txt_surf_lft. The GUI scale is applied only
    // here, as everything on the surface is laid out without it.
    core::draw_surface_general_vyk(f.txt_surf, f.txt_surf_lft, 0, f.txt_surf_draw_w,
                                   f.txt_surf_draw_h, f.posAnch.crnt(pos_x) * g,
                                   f.posAnch.crnt(pos_y) * g, g, g, f.posAnch.crnt(pos_r), c, c, c,
                                   c, f.posAnch.crnt(pos_a));
    // The frame is drawn last and so lies over the edges of the text.
    core::draw_sprite_ext_vyk(f.sprt_frm, 0, f.x * g, f.y * g, f.image_xscale * g,
                              f.image_yscale * g, f.image_angle, f.image_blend, f.image_alpha);
}

}  // namespace

// drawGUI_end picks one of the two draw events, so the field is painted in just one of them.
void o_txtFld_par::ev_draw_gui() {
    if (drawGUI_end != 1) draw_field(*this);
}

void o_txtFld_par::ev_draw_gui_end() {
    if (drawGUI_end == 1) draw_field(*this);
}

}  // namespace ui
