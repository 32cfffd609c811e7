// Layer tests (cmake/layers.cmake): uses every folder.
// Small interface kinds of the tests' own, one per widget family, whose slots record what runs:
// each slot appends "name:slot" to one shared log, so a test reads the protocol as a sequence.
//
//   enter_menu(h);
//   auto* b = ui_place<o_uiTest_btn>(540, 900, "b");
//   h.press(540, 900); h.step();
//   EXPECT_EQ(ui_slot_log_take(), (std::vector<std::string>{"b:down_ini", "b:idle_fin"}));
#pragma once

#include <string>
#include <vector>

#include "platform/loop/engine.h"
#include "ui/anch/o_ui_anch_par.h"
#include "ui/btn/o_btn_par.h"
#include "ui/o_ui.h"
#include "ui/press_slots.h"
#include "ui/pstr/o_pstr_par.h"
#include "ui/sldr/o_sldr_par.h"
#include "ui/txtFld/o_txtFld_par.h"
#include "ui/wndw/o_wndw_par.h"

namespace test_support {

// The test sprites: a 200 x 100 button and a 400 x 300 window, origin at their centres.
inline constexpr const char* kSprUiTestBtn = "spr_uiTest_btn";
inline constexpr const char* kSprUiTestWndw = "spr_uiTest_wndw";
void ui_test_art_ensure();

std::vector<std::string>& ui_slot_log();
// The log so far, emptied.
std::vector<std::string> ui_slot_log_take();
// The entries of one widget only, emptied of everything.
std::vector<std::string> ui_slot_log_take(const std::string& name);

// Fills every slot with a recorder: "name:create", "name:idle_ini", "name:idle", ...
void ui_record_slots(ui::PressSlots& s, ui::o_ui_obj_par& o, const std::string& name);

// Each keeps what the hit test gave it on its last step (ms_col is cleared at the step's end).
class o_uiTest_btn : public ui::o_btn_par {
    PLAT_KIND(o_uiTest_btn, ui::o_btn_par)
  public:
    int ms_col_seen = 0;
    void ev_create() override;
    void ev_step() override {
        ms_col_seen = ms_col;
        ui::o_btn_par::ev_step();
    }
};

class o_uiTest_anch : public ui::o_ui_anch_par {
    PLAT_KIND(o_uiTest_anch, ui::o_ui_anch_par)
};

class o_uiTest_wndw : public ui::o_wndw_par {
    PLAT_KIND(o_uiTest_wndw, ui::o_wndw_par)
  public:
    int ms_col_seen = 0;
    void ev_create() override;
    void ev_step() override {
        ms_col_seen = ms_col;
        ui::o_wndw_par::ev_step();
    }
};

// The poster shows the test button's sprite; neither poster takes a touch.
class o_uiTest_pstr : public ui::o_pstr_par {
    PLAT_KIND(o_uiTest_pstr, ui::o_pstr_par)
  public:
    void ev_create() override;
};

// Its slots record under `name` once set_name is called.
class o_uiTest_txtPstr : public ui::o_txtPstr_par {
    PLAT_KIND(o_uiTest_txtPstr, ui::o_txtPstr_par)
  public:
    void set_name(const std::string& name);
};

// The kit's slider as it stands: bar, frame and pointer art.
class o_uiTest_sldr : public ui::o_sldr_par {
    PLAT_KIND(o_uiTest_sldr, ui::o_sldr_par)
};

// A text field framed by the test button's sprite (so it accepts text up to 400 units wide),
// its slots and its edit slots recording under `name`.
class o_uiTest_txtFld : public ui::o_txtFld_par {
    PLAT_KIND(o_uiTest_txtFld, ui::o_txtFld_par)
  public:
    void ev_create() override;
    void set_name(const std::string& name);
};

// A widget of the kind on the menu's layer, its slots recording under `name` (not for anchors,
// whose slots a test fills itself).
template <class T>
T* ui_place(double x, double y, const std::string& name = {}) {
    ui_test_art_ensure();
    T* o = plat::inst_get<T>(plat::instance_create_layer(x, y, "lyr_mPlay", T::kind_id()));
    if constexpr (std::is_base_of_v<ui::PressSlots, T>) {
        if (o && !name.empty()) ui_record_slots(*o, *o, name);
    }
    return o;
}

// A member of an interface group, shown or hidden, of kind T; null when none.
template <class T>
T* ui_group_member(int group) {
    for (plat::InstId id : ui::uiGrp_members(group)) {
        plat::Instance* i = plat::instance_get(id);
        if (i && plat::kind_is(i->kind(), T::kind_id())) return static_cast<T*>(i);
    }
    return nullptr;
}

}  // namespace test_support
