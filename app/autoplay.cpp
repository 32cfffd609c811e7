#include "app/autoplay.h"

#include "actors/player/o_player.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/master/run_end.h"
#include "core/room/o_fade.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/services/os.h"
#include "screens/mAgreement/o_mAgreement.h"
#include "screens/mPlay/o_mPlay.h"
#include "screens/pause.h"
#include "ui/o_ui.h"

namespace app {

namespace {

// The menu stands once the interface has run its menu set-up (at the first menu and again
// after each return) and the loading overlay is gone; a run started before would have its
// menu laid out over it.
bool menu_stands() {
    const ui::o_ui* u = plat::inst<ui::o_ui>();
    if (!u || u->setup_finished == 0 || u->alarm[0] > 0) return false;
    return !plat::instance_exists_kind(core::o_fade::kind_id());
}

// A widget is pressed only once it stands still: no running ease moves it away from the finger.
bool at_rest(const ui::o_ui_obj_par& o) {
    return o.localState == ui::uiLS_idle && !o.posAnch.any_new() && !o.posRel.any_new();
}

}  // namespace

void Autoplay::pointer(plat::PointerAction a, double x, double y) {
    touches_.push_back({a, plat::design_to_gui(x), plat::design_to_gui(y)});
}

// One queued pointer event a frame, so each press, move and release is a frame of its own.
bool Autoplay::touch_feed() {
    if (touches_.empty()) return false;
    plat::input_push(touches_.front());
    touches_.erase(touches_.begin());
    return true;
}

// The form as a player fills it: the box, the age dragged to 30, continue.
void Autoplay::agreement_fill() {
    using namespace screens;
    const ui::o_ui* u = plat::inst<ui::o_ui>();
    if (!u || u->loading != 0) return;  // no touch counts behind the loading overlay
    auto* box = plat::inst<o_mAgreement_btn_accept>();
    auto* age = plat::inst<o_mAgreement_sldr_age>();
    auto* next = plat::inst<o_mAgreement_btn_continue>();
    if (box && box->tgl == 0) {
        if (!at_rest(*box)) return;
        pointer(plat::PointerAction::down, box->x, box->y);
        pointer(plat::PointerAction::up, box->x, box->y);
    } else if (age && !mAgreement_age_is_set(age->val_crnt)) {
        if (!at_rest(*age)) return;
        // Position 31 of 100 shows 30 (30.69).
        const double to = age->x - age->w / 2 + age->w * 0.31;
        pointer(plat::PointerAction::down, age->x, age->y);
        pointer(plat::PointerAction::move, to, age->y);
        pointer(plat::PointerAction::up, to, age->y);
    } else if (next && next->locked == 0 && at_rest(*next)) {
        pointer(plat::PointerAction::down, next->x, next->y);
        pointer(plat::PointerAction::up, next->x, next->y);
    }
}

template <class Widget>
bool Autoplay::tap_resting() {
    Widget* found = nullptr;
    plat::each<Widget>([&](Widget& w) {
        if (!found && at_rest(w)) found = &w;
    });
    if (!found) return false;
    pointer(plat::PointerAction::down, found->x, found->y);
    pointer(plat::PointerAction::up, found->x, found->y);
    return true;
}

void Autoplay::start() {
    if (poller_ >= 0) return;
    poller_ = plat::engine_add_poller([this] { frame(); });
}

void Autoplay::stop() {
    if (poller_ < 0) return;
    plat::engine_remove_poller(poller_);
    poller_ = -1;
}

void Autoplay::frame() {
    // The intro step puts the autopilot into the input slots; later it would be too late.
    if (auto* p = plat::inst<actors::o_player>(); p && p->localState == actors::playerLS_intro)
        p->user_is_ai = 1;
    const int state = core::gameState;
    if (state != state_prev_) {
        wait_ = 0;
        // Every run gets its two minutes, also one that was started by other means.
        if (state == core::gS_playStart) play_frames_ = 0;
    }
    state_prev_ = state;
    if (touch_feed()) return;
    switch (state) {
        case core::gS_agreement: {
            const core::o_master* m = plat::inst<core::o_master>();
            if (m && m->gS_fin_agreement == 0) agreement_fill();
            break;
        }
        case core::gS_menu:
            if (!menu_stands()) {
                wait_ = 0;
            } else if (++wait_ >= kMenuWait && tap_resting<screens::o_mPlay_btn_play>()) {
                wait_ = 0;  // a refused start is tried again a pause later
            }
            break;
        case core::gS_play:
            // Past the guard the toggle is tapped until a pause is let in (the character must
            // stand on a planet), and the pause menu's quit then ends the run.
            if (++play_frames_ >= kRunFramesMax) tap_resting<screens::o_mPause_btn_pause>();
            break;
        case core::gS_pause:
            if (plat::os_is_paused()) break;
            if (play_frames_ >= kRunFramesMax)
                tap_resting<screens::o_mPause_btn_quit>();
            else  // the system's pause is over: carry on
                tap_resting<screens::o_mPause_btn_play>();
            break;
        case core::gS_playScores:
            if (++wait_ >= kScoresWait && tap_resting<screens::o_mPScores_btn_mMain>()) wait_ = 0;
            break;
        default:
            break;  // the run start, the death, the return to menu and the pauses run by themselves
    }
}

}  // namespace app
