// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The interface object base: every widget's local state, the game states it steps in (gSOp),
// its hit flags, its badge, its two transform records and anchor-child fields (Positioned) and
// the two slots every family shares. The families (anchor, button, poster, text poster, scroll
// window, slider, text field) derive from it and add their step, drawing and slots.
//
// The slot protocol: a state is entered with localState_set_execute(state, entry slot); a step
// that leaves a handled state enters the new state (its entry slot) and then runs the leaving
// slot of the old one; uiLS_active lasts one step of the pressable families.
#pragma once

#include <array>

#include "core/globals.h"
#include "core/script.h"
#include "core/transform/positioned.h"
#include "platform/loop/engine.h"

namespace ui {

enum UiLocalState : int {
    uiLS_create = 0,
    uiLS_idle = 1,
    uiLS_hover = 2,  // nothing enters it: a touch screen has no hovering pointer
    uiLS_down = 3,
    uiLS_edit = 4,
    uiLS_active = 5,
    uiLS_inactive = 6,
    uiLS_destroy = 7,
    uiLS_deactivate = 8,
    uiLS_activate = 9,
    uiLS_subChange = 10,
};

constexpr int kGameStateCount = 11;
using GameStateSwitches = std::array<bool, kGameStateCount>;

// The window whose content an object is: an instance, or a kind with one instance.
struct UiWndwRef {
    plat::InstId inst = plat::noone;
    plat::KindId kind = plat::kNoKind;
    bool none() const { return inst == plat::noone && kind == plat::kNoKind; }
};

class o_ui_obj_par : public core::Positioned {
    PLAT_KIND(o_ui_obj_par, core::Positioned)
  public:
    int localState = uiLS_create;
    GameStateSwitches gSOp{};  // only gS_agreement until the family adds its own
    int ms_col = 0;
    int ms_col_enable = 1;
    UiWndwRef wndw;
    int live = 0;
    int drawGUI_end = 0;
    int notification_active = 0;
    int notification_pulse = 0;
    plat::SpriteId notification_sprt = plat::kNoSprite;
    double notification_x = 0, notification_y = 0;
    double posAnch_rest_scl = 1, posRel_rest_scl = 1;

    core::ScriptId scrpt_idle_ini, scrpt_activate;

    void ev_create() override;
    void ev_end_step() override;
    void ev_clean_up() override;
    void ev_draw() override {}  // interface objects draw on the interface layer only

    // The family steps only in the game states its gSOp allows.
    bool steps_now() const;
    // Sets gSOp entries from..to (inclusive) to 1.
    void gSOp_on(int from, int to);
    void gSOp_on(std::initializer_list<int> states);

  protected:
    o_ui_obj_par() = default;
};

// Run in the object's context every step in uiLS_deactivate: waits for running eases, sends its
// active anchor children (not those being destroyed) the same way, then deactivates itself.
void scr_ui_oPar_lS_deactivate(o_ui_obj_par& self);
// Run in a just-reactivated object's context: its anchor children first, depth first, then the
// object enters uiLS_activate unless it is uiLS_inactive.
void scr_ui_oPar_lS_activate(o_ui_obj_par& self);

// Run as an anchor: creates `kind` on the anchor's layer, places it by the pos list composed
// with the anchor's posAnch and hands the list to the anchor. The new instance, or noone.
plat::InstId ui_create_posAnch_child_from_list(core::Positioned& anchor, plat::KindId kind,
                                               const core::ChildPosList& lst);

// The default destroy slot: the object removes itself on the first step on which neither of its
// records has a running ease.
void scr_btn_def_destroy(plat::Instance& self);

// w and h from the kind's own sprite (sprite_index), until the first step measures the drawn one.
void kind_sprite_size(o_ui_obj_par& self);

// The object as an interface object when it is one, else null.
o_ui_obj_par* as_ui_obj(plat::Instance* i);

// Runs a slot as the object (a none slot does nothing).
inline void run_slot(plat::Instance& self, const core::ScriptId& slot) {
    if (slot) slot(self);
}

}  // namespace ui
