/*
 * Steps the choreography for the current game state, then tests what the pointer touches, and
 * holds the interface groups and the badge map. The group and badge functions are free functions
 * that find the one controller through ctl(); without it group lists read as empty and badges as
 * off. Groups store instance ids rather than pointers, so an id is looked up again at each use and
 * may turn out to be gone. A badge change goes to sSave_map and from there straight to the file.
 * The save folder has to be set before the controller is created, since ev_create loads the map.
 */
#include "ui/o_ui.h"

#include <algorithm>

#include "actors/store/o_store.h"
#include "core/globals.h"
#include "core/pending_kinds.h"
#include "platform/collide/collide.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/room/room.h"
#include "platform/storage/storage.h"
#include "screens/mMain/o_mMain.h"
#include "ui/o_ui_obj_par.h"
#include "ui/wndw/o_wndw_par.h"

namespace ui {

namespace {

// While this is empty, loading and writing both skip the disk, so badges last only as long as the
// controller.
std::string g_dir;

o_ui* ctl() {
    return plat::inst<o_ui>();
}

// Guards the array index. 13 and 19 pass as well, though no enumerator uses them; their lists are
// ordinary ones.
bool group_ok(int group) {
    return group >= 0 && group < kUiGroupCount;
}

// A failed write keeps the map in memory; the next badge change tries again.
void ui_save_write(const plat::Json& map) {
    if (g_dir.empty()) return;
    if (!plat::storage_save(ui_save_file_path(), map))
        plat::log_line(std::string("ui: the badges could not be written to ") + kUiSaveFileName);
}

plat::Json ui_save_load() {
    if (g_dir.empty()) return plat::Json::object();
    plat::LoadResult r = plat::storage_load(ui_save_file_path());
    if (r.status == plat::LoadStatus::ok && r.map.is_object()) return std::move(r.map);
    // A damaged file is already set aside by the storage layer; the badges start off.
    if (r.status == plat::LoadStatus::damaged)
        plat::log_line(std::string("ui: ") + kUiSaveFileName +
                       " could not be read; a new one is made");
    plat::Json empty = plat::Json::object();
    // Reached for every result except a readable object, so a file whose root is, say, an array is
    // replaced by an empty map too.
    ui_save_write(empty);
    return empty;
}

}  // namespace

void ui_save_set_dir(const std::string& dir) {
    g_dir = dir;
}

std::string ui_save_file_path() {
    return g_dir.empty() ? "" : plat::path_join(g_dir, kUiSaveFileName);
}

void o_ui::ev_create() {
    persistent = true;
    plat::instance_set_event_order(id, -50);  // before every interface object
    gui_scl = 1;
    gui_sclInv = 1;
    gui_w = plat::display_get_gui_width();
    gui_h = plat::display_get_gui_height();
    // Seeds the position, because the hit test refreshes it only while the pointer is held,
    // pressed or released.
    ms_GUI_sclInv_x = plat::mouse_gui_x() * gui_sclInv;
    ms_GUI_sclInv_y = plat::mouse_gui_y() * gui_sclInv;
    sSave_map = ui_save_load();
    // Holds back the hit test in ev_step, while the state routines already run.
    loading = 1;
    hud_enable = 1;
}

void o_ui::ev_step() {
    switch (core::gameState) {
        case core::gS_menu:
            scr_ui_gS_menu(*this);
            break;
        case core::gS_playStart:
            scr_ui_gS_playStart(*this);
            break;
        case core::gS_play:
            scr_ui_gS_play(*this);
            break;
        case core::gS_playDeath:
        case core::gS_playScores:
            scr_ui_gS_playDeath_playScores(*this);
            break;
        case core::gS_playEnd:
            scr_ui_gS_playEnd(*this);
            break;
        case core::gS_pause:
            scr_ui_gS_pause(*this);
            break;
        default:
            break;
    }
    // Comes after the choreography so that states set in this step count: a menu button just put
    // into uiLS_deactivate at a run start can no longer take the touch.
    if (loading != 1) scr_ui_hit_test(*this);
}

void o_ui::ev_alarm(int n) {
    if (n == 0) {
        scr_ui_alarm_menu_setup(*this);
        return;
    }
    if (n != 1) return;
    // The store's second step: the store group, then the current storefront's anchor.
    scr_ui_grp_activate(uiGrp_mStore);
    // The character storefront also serves when there is no store or storefront_crnt has some
    // other value.
    int sf_grp = uiGrp_mStore_char;
    if (auto* store = plat::inst<actors::o_store>()) {
        switch (store->storefront_crnt) {
            case actors::storefront_psv:
                sf_grp = uiGrp_mStore_psv;
                break;
            case actors::storefront_bot:
                sf_grp = uiGrp_mStore_bot;
                break;
            case actors::storefront_drkMtr:
                sf_grp = uiGrp_mStore_drkMtr;
                break;
            default:
                break;
        }
    }
    scr_ui_grp_activate(sf_grp);
}

// The map is dropped unsaved: every change was written when it was made.
void o_ui::ev_clean_up() {
    for (auto& lst : uiGrp_lst) lst.clear();
    ms_col_lst.clear();
    sSave_map = plat::Json::object();
}

// ---- groups
std::vector<plat::InstId> uiGrp_members(int group) {
    o_ui* u = ctl();
    if (!u || !group_ok(group)) return {};
    // Returns a copy, so a caller's loop stays valid when members join or leave the group during
    // it.
    return u->uiGrp_lst[size_t(group)];
}

o_ui_obj_par* uiGrp_member(plat::InstId id) {
    return as_ui_obj(plat::instance_get(id));
}

void uiGrp_set(int group, plat::InstId inst) {
    o_ui* u = ctl();
    if (!u || !group_ok(group)) return;
    // Duplicates are not filtered: an id added twice is visited twice by uiGrp_each, while one
    // uiGrp_remove takes out both entries.
    u->uiGrp_lst[size_t(group)].push_back(inst);
}

void uiGrp_remove(int group, plat::InstId inst) {
    o_ui* u = ctl();
    if (!u || !group_ok(group)) return;
    auto& lst = u->uiGrp_lst[size_t(group)];
    lst.erase(std::remove(lst.begin(), lst.end(), inst), lst.end());
}

void uiGrp_remove_all(plat::InstId inst) {
    for (int g = 0; g < kUiGroupCount; ++g) uiGrp_remove(g, inst);
}

void scr_ui_grp_deactivate(int group) {
    for (plat::InstId id : uiGrp_members(group))
        if (o_ui_obj_par* o = as_ui_obj(plat::instance_get_active(id)))
            o->localState = uiLS_deactivate;
}

void scr_ui_grp_activate(int group) {
    for (plat::InstId id : uiGrp_members(group)) {
        // The copied list can name an instance destroyed earlier in the loop; such an id is passed
        // over.
        if (!plat::instance_get(id)) continue;
        plat::instance_activate(id);
        if (o_ui_obj_par* o = as_ui_obj(plat::instance_get_active(id))) scr_ui_oPar_lS_activate(*o);
    }
}

void scr_ui_grp_activate_handleStore(int group) {
    o_ui* u = ctl();
    if (group != uiGrp_mStore || !u) {
        scr_ui_grp_activate(group);
        return;
    }
    // The wheel keeps the store's sub-menu anchor and the storefront window; both are brought
    // back without a change of state.
    if (const screens::o_mMain* w = screens::mMain()) {
        for (plat::InstId v : {w->sub_anch_store_id, w->mnu_sub_store_storefront_wndw})
            if (v != plat::noone) plat::instance_activate(v);
    }
    scr_ui_grp_activate(uiGrp_mStore_tabs);
    // The storefront is read when the alarm fires, not here, so a change of storefront_crnt in
    // between is still followed.
    u->alarm[1] = 2;
}

// ---- badges
void ui_notification_set(o_ui_obj_par& self, int on, const std::string& badge_id) {
    // Set before the controller is looked up, so the badge changes on the widget even when it
    // cannot be saved.
    self.notification_active = on;
    o_ui* u = ctl();
    if (!u) return;
    const std::string key = kNotificationKeyPrefix + badge_id;
    if (!u->sSave_map.is_object()) u->sSave_map = plat::Json::object();
    // Off is stored as a missing key, and any value but 1 counts as off. Badge id
    // "submenu_indicator_btn_1" gives the key "notification_submenu_indicator_btn_1".
    if (on == 1) {
        u->sSave_map[key] = 1;
    } else {
        u->sSave_map.erase(key);
    }
    ui_save_write(u->sSave_map);
}

bool ui_notification_saved(const std::string& badge_id) {
    o_ui* u = ctl();
    if (!u || !u->sSave_map.is_object()) return false;
    auto it = u->sSave_map.find(kNotificationKeyPrefix + badge_id);
    // The type is tested before the value is read, so a string under the key simply reads as off.
    return it != u->sSave_map.end() && it->is_number() && it->get<double>() == 1;
}

// ---- the hit test
namespace {

bool hit_skipped(const o_ui_obj_par& o) {
    return o.localState == uiLS_inactive || o.localState == uiLS_deactivate ||
           o.localState == uiLS_activate || o.ms_col_enable != 1;
}

// The window an object is the content of, when it exists and is active.
o_wndw_par* wndw_of(const o_ui_obj_par& o) {
    // A given instance wins over a kind: if that instance cannot be found the result is null, with
    // no second try by kind.
    if (o.wndw.inst != plat::noone) return plat::inst_get<o_wndw_par>(o.wndw.inst);
    if (o.wndw.kind == plat::kNoKind) return nullptr;
    plat::Instance* w = plat::instance_find(o.wndw.kind, 0);
    return w && plat::kind_is(w->kind(), o_wndw_par::kind_id()) ? static_cast<o_wndw_par*>(w)
                                                                : nullptr;
}

}  // namespace

void scr_ui_hit_test(o_ui& u) {
    const bool activity = plat::mouse_held() || plat::mouse_pressed() || plat::mouse_released();
    bool hit = false;
    if (activity) {
        // Pixels to design units: with gui_scl 2 the inverse is 0.5, and a pointer at pixel 300
        // lies at 150.
        u.ms_GUI_sclInv_x = plat::mouse_gui_x() * u.gui_sclInv;
        u.ms_GUI_sclInv_y = plat::mouse_gui_y() * u.gui_sclInv;
        const double px = u.ms_GUI_sclInv_x, py = u.ms_GUI_sclInv_y;
        // Windows go first, because the loop over the other objects depends on the wndw_active set
        // here.
        u.ms_col_lst = plat::collision_point_list(px, py, o_wndw_par::kind_id());
        for (plat::InstId wid : u.ms_col_lst) {
            auto* w = plat::inst_get<o_wndw_par>(wid);
            if (!w || hit_skipped(*w)) continue;
            w->ms_col = 1;
            w->wndw_active = 1;
            hit = true;
        }
        u.ms_col_lst = plat::collision_point_list(px, py, o_ui_obj_par::kind_id());
        for (plat::InstId oid : u.ms_col_lst) {
            auto* o = plat::inst_get<o_ui_obj_par>(oid);
            // An object already marked is left out, which covers the windows marked by the loop
            // above.
            if (!o || hit_skipped(*o) || o->ms_col == 1) continue;
            if (!o->wndw.none()) {
                o_wndw_par* w = wndw_of(*o);
                // Content of a window takes the touch only if that window is found and active;
                // being under the pointer is not enough.
                if (!w || w->wndw_active != 1) continue;
            }
            o->ms_col = 1;
            hit = true;
        }
        u.ms_col_lst.clear();
        // A touch on nothing belongs to the wheel, unless a widget still holds the finger.
        if (!hit && u.ms_ui_use == 0) {
            if (screens::o_mMain* w = screens::mMain()) {
                w->ms_col = 1;
                hit = true;
            }
        }
    }
    // Cleared on each pass, so a widget holding the finger has to set it again every step to keep
    // the wheel from taking the touch.
    u.ms_ui_use = 0;
    u.ms_col_any = hit ? 1 : 0;
}

}  // namespace ui
