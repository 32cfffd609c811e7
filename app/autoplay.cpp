#include "app/autoplay.h"

#include "actors/player/o_player.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/master/run_end.h"
#include "core/room/o_fade.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/services/os.h"
#include "screens/actions.h"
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

// A widget is pressed only once it waits for a touch: idle, with no ease moving it.
bool at_rest(const ui::o_ui_obj_par& w) {
    return w.localState == ui::uiLS_idle && !w.posAnch.any_new() && !w.posRel.any_new();
}

template <class Widget>
Widget* resting() {
    Widget* found = nullptr;
    plat::each<Widget>([&](Widget& w) {
        if (!found && at_rest(w)) found = &w;
    });
    return found;
}

}  // namespace

bool Autoplay::tap(const ui::o_ui_obj_par& w) {
    if (release_due_) return false;
    tap_x_ = w.x;
    tap_y_ = w.y;
    plat::input_push({plat::PointerAction::down, tap_x_, tap_y_});
    release_due_ = true;
    return true;
}

template <class Widget>
bool Autoplay::tap_resting() {
    Widget* w = resting<Widget>();
    return w && tap(*w);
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
    // A tap is a press on one frame and the release on the next, where it was pressed.
    if (release_due_) {
        plat::input_push({plat::PointerAction::up, tap_x_, tap_y_});
        release_due_ = false;
        return;
    }
    // The intro step puts the autopilot into the input slots; later it would be too late.
    if (auto* p = plat::inst<actors::o_player>(); p && p->localState == actors::playerLS_intro)
        p->user_is_ai = 1;
    const int state = core::gameState;
    if (state != state_prev_) wait_ = 0;
    state_prev_ = state;
    switch (state) {
        case core::gS_agreement: {
            const core::o_master* m = plat::inst<core::o_master>();
            if (m && m->gS_fin_agreement == 0) screens::scr_mAgreement_btn_active(true, kAge);
            break;
        }
        case core::gS_menu:
            if (!menu_stands()) {
                wait_ = 0;
            } else if (++wait_ >= kMenuWait) {
                wait_ = 0;  // a refused start is tried again a pause later
                play_frames_ = 0;
                screens::scr_mPlay_btn_play_active();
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
