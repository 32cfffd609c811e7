#include "tests/support/ui_kinds.h"

#include "platform/assets/canvas.h"
#include "platform/assets/sprite.h"

namespace test_support {

namespace {

// A painted sprite of that name is left alone, so repeated calls add nothing; a missing one or a
// placeholder gets one filled frame. The origin is half the size: 200 x 100 gives (100, 50).
void add_box_sprite(const char* name, int w, int h, plat::Rgba c) {
    const plat::Sprite* s = plat::sprite_data(plat::sprite_find(name));
    if (s && !s->placeholder) return;
    plat::Canvas cv(w, h);
    cv.fill_rect(0, 0, w, h, c);
    plat::SpriteDef def;
    def.name = name;
    def.frames.push_back(cv.take());
    def.xorig = w / 2.0;
    def.yorig = h / 2.0;
    plat::sprite_add(std::move(def));
}

// The closure keeps its own copy of the joined text, so `name` may go away after the call.
// recorder("b", "idle") appends "b:idle" each time the slot runs.
core::ScriptId recorder(const std::string& name, const char* slot) {
    std::string entry = name + ":" + slot;
    return [entry](plat::Instance&) { ui_slot_log().push_back(entry); };
}

}  // namespace

void ui_test_art_ensure() {
    add_box_sprite(kSprUiTestBtn, 200, 100, plat::Rgba{60, 140, 230, 255});
    add_box_sprite(kSprUiTestWndw, 400, 300, plat::Rgba{40, 40, 70, 200});
}

// Built on first use and kept for the whole process: entries left by one game are still there in
// the next unless taken.
std::vector<std::string>& ui_slot_log() {
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string> ui_slot_log_take() {
    std::vector<std::string> out;
    out.swap(ui_slot_log());
    return out;
}

std::vector<std::string> ui_slot_log_take(const std::string& name) {
    std::vector<std::string> out;
    // The whole log is taken first, so other widgets' entries are dropped too. The colon belongs
    // to the prefix: "b" matches "b:idle" but not "btn:idle".
    for (const std::string& e : ui_slot_log_take())
        if (e.rfind(name + ":", 0) == 0) out.push_back(e);
    return out;
}

// idle_ini and activate belong to the widget base and the rest to PressSlots, hence two
// references; ui_place passes the same object for both. Scripts already in these slots are
// replaced.
void ui_record_slots(ui::PressSlots& s, ui::o_ui_obj_par& o, const std::string& name) {
    o.scrpt_idle_ini = recorder(name, "idle_ini");
    o.scrpt_activate = recorder(name, "activate");
    s.scrpt_create = recorder(name, "create");
    s.scrpt_idle = recorder(name, "idle");
    s.scrpt_idle_fin = recorder(name, "idle_fin");
    s.scrpt_hover_ini = recorder(name, "hover_ini");
    s.scrpt_hover = recorder(name, "hover");
    s.scrpt_hover_fin = recorder(name, "hover_fin");
    s.scrpt_down_ini = recorder(name, "down_ini");
    s.scrpt_down = recorder(name, "down");
    s.scrpt_down_fin = recorder(name, "down_fin");
    s.scrpt_active_ini = recorder(name, "active_ini");
    s.scrpt_active = recorder(name, "active");
    s.scrpt_active_fin = recorder(name, "active_fin");
    s.scrpt_inactive_ini = recorder(name, "inactive_ini");
    s.scrpt_inactive = recorder(name, "inactive");
    s.scrpt_inactive_fin = recorder(name, "inactive_fin");
    s.scrpt_destroy_ini = recorder(name, "destroy_ini");
    s.scrpt_destroy = recorder(name, "destroy");
    s.scrpt_destroy_fin = recorder(name, "destroy_fin");
}

void o_uiTest_btn::ev_create() {
    ui_test_art_ensure();
    sprite_index = plat::sprite_find(kSprUiTestBtn);
    ui::o_btn_par::ev_create();
    // Set after the parent's event, so whatever it put in these fields does not stay.
    sprt_idle = sprt_crnt = sprite_index;
}

void o_uiTest_wndw::ev_create() {
    ui_test_art_ensure();
    sprite_index = plat::sprite_find(kSprUiTestWndw);
    ui::o_wndw_par::ev_create();
    sprt_crnt = sprite_index;
}

}  // namespace test_support

namespace test_support {

void o_uiTest_pstr::ev_create() {
    ui_test_art_ensure();
    sprite_index = plat::sprite_find(kSprUiTestBtn);
    ui::o_pstr_par::ev_create();
    sprt_idle = sprt_crnt = sprite_index;
}

void o_uiTest_txtFld::ev_create() {
    ui_test_art_ensure();
    sprite_index = plat::sprite_find(kSprUiTestBtn);
    ui::o_txtFld_par::ev_create();
    sprt_frm = sprite_index;
}

void o_uiTest_txtFld::set_name(const std::string& name) {
    ui_record_slots(*this, *this, name);
    // The edit slots are not among those ui_record_slots fills.
    scrpt_edit_ini = recorder(name, "edit_ini");
    scrpt_edit = recorder(name, "edit");
    scrpt_edit_fin = recorder(name, "edit_fin");
}

// Seven slots are filled here, none of them for hover or down.
void o_uiTest_txtPstr::set_name(const std::string& name) {
    scrpt_idle_ini = recorder(name, "idle_ini");
    scrpt_activate = recorder(name, "activate");
    scrpt_create = recorder(name, "create");
    scrpt_idle = recorder(name, "idle");
    scrpt_active = recorder(name, "active");
    scrpt_inactive = recorder(name, "inactive");
    scrpt_destroy = recorder(name, "destroy");
}

}  // namespace test_support
