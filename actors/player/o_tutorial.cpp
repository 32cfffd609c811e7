/*
 * Runs the tutorial overlay as two small stage machines in one object: a badge that moves between
 * rest points, and a hand that loops a gesture. Each step times the badge first; the hand and the
 * lesson rules run only in the badge's two rest stages. Reaching a lesson's goal count fades the
 * hand, then passes on to the next lesson or to completion. Completion clears
 * core::tutorial_active, after which steps outside pause and freeze pull the hand and badge values
 * back to 0. A stage blends one table row into another, and drawing only reads the results.
 */
#include "actors/player/o_tutorial.h"

#include "actors/player/o_player.h"
#include "core/analytics/analytics.h"
#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "core/ease/ease.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/save/save.h"
#include "platform/log/log.h"
#include "platform/render/font.h"
#include "platform/render/render.h"
#include "ui/o_ui.h"

namespace actors {

namespace {

// icon_timing never leaves stage 3 by itself: lesson_jump moves the badge on to stage 4 once its
// goal is met.
constexpr int kIconRestLesson1 = 3;
constexpr int kIconRestLesson2 = 7;
constexpr int kIconLesson2Text = 5;
constexpr int kIconLesson2Start = 4;
constexpr int kHandLast = 8;
constexpr int kHandHold = 5;
constexpr int kHandHoldEnd = 6;

// A missing character stands nowhere.
bool player_in(int state) {
    const o_player* p = plat::inst<o_player>();
    return p && p->localState == state;
}

// From a to b by the stage's fraction; equal ends take b at once.
double stage_value(double a, double b, double t, double t_max) {
    return a == b ? b : core::ease_outQuad(a, b, false, t, t_max);
}

// scr_tutorial_update_hand_tap_pos_finish tests for exactly 0, so a value has to land on 0 and not
// merely come near it.
double pull(double v) {
    return v == 0 ? 0 : core::lerp_to(v, 0, 0.1, 0.1);
}

// Stage, timer and length must change together. With the old timer kept, a new stage would start
// its blend partway or count as finished at once.
void hand_stage_set(o_tutorial& self, int stage, double len) {
    self.stage_crnt = stage;
    self.stage_t_crnt = 0;
    self.stage_t_max = len;
}

// The badge: advances unless resting; on entering stage 5 it turns to lesson 2.
void icon_timing(o_tutorial& self) {
    // The timer is served before the rest test, so the blend into a rest stage plays out; the
    // lessons already run during it.
    if (self.icon_stage_t_crnt < self.icon_stage_t_max) {
        self.icon_stage_t_crnt += core::dt_f;
        return;
    }
    const int s = self.icon_stage_crnt;
    if (s == kIconRestLesson1 || s == kIconRestLesson2 || s + 1 >= kTutorialIconStages) return;
    self.icon_stage_crnt = s + 1;
    self.icon_stage_t_crnt = 0;
    self.icon_stage_t_max = self.icon_stage_time[size_t(s + 1)];
    // The text changes as the badge starts to swell from scale 1.3 to 1.75. The current count is
    // read, so uses already counted show.
    if (self.icon_stage_crnt == kIconLesson2Text) {
        self.tutorial_lesson_string = "2";
        self.tutorial_lesson_progress_string =
            tutorial_progress_string(self.tutorial_use_crnt, kTutorialUseGoal);
    }
}

void lesson_jump(o_tutorial& self) {
    if (self.tutorial_jump_crnt >= kTutorialJumpGoal) {
        // The fade stands first in the condition so that it runs each step, whatever the character
        // is doing. Lesson 2 then needs both a fully faded hand and a grounded character.
        if (scr_tutorial_update_hand_tap_pos_finish(self) && player_in(playerLS_grnd)) {
            self.tutorial_jump_active = 0;
            self.tutorial_use_active = 1;
            // The hand is made ready here but stays still until the badge has gone through stages
            // 4 to 6, because ev_step returns before the lessons until stage 7.
            hand_stage_set(self, 1, self.use_stage_time[1]);
            self.icon_stage_crnt = kIconLesson2Start;
            self.icon_stage_t_crnt = 0;
            self.icon_stage_t_max = self.icon_stage_time[kIconLesson2Start];
        }
        return;
    }
    if (self.stage_t_crnt >= self.stage_t_max) {
        if (self.stage_crnt == kHandLast) {
            if (player_in(playerLS_grnd)) hand_stage_set(self, 1, self.jump_stage_time[1]);
        } else {
            // Rows 5 to 7 are blank in this lesson; going through them would throw the hand to the
            // centre at scale 0.
            const int next = self.stage_crnt == 4 ? kHandLast : self.stage_crnt + 1;
            hand_stage_set(self, next, self.jump_stage_time[size_t(next)]);
        }
    } else {
        self.stage_t_crnt += core::dt_f;
    }
    // A timer past its length is not blended, so the ease gets no time beyond its end. Stage 0 has
    // no earlier row to start from.
    if (self.stage_t_crnt <= self.stage_t_max && self.stage_crnt != 0) {
        // The last stage fades out from the lift.
        const int prev = self.stage_crnt == kHandLast ? 4 : self.stage_crnt - 1;
        scr_tutorial_update_hand_tap_pos(self, self.jump_hand_targ, self.jump_tap_targ, prev);
    }
}

void lesson_use(o_tutorial& self) {
    if (self.tutorial_use_crnt >= kTutorialUseGoal) {
        // Clearing this flag leaves both lessons inactive, which ev_step takes as completion.
        if (scr_tutorial_update_hand_tap_pos_finish(self)) self.tutorial_use_active = 0;
        return;
    }
    // Landing ends the hold at once; in flight it lasts until the flight ends.
    if (self.stage_crnt == kHandHoldEnd && player_in(playerLS_land))
        self.stage_t_crnt = self.stage_t_max;
    // A landing cut above passes this test in the same step, so the hold gives way without serving
    // the rest of its 60.
    if (self.stage_t_crnt >= self.stage_t_max) {
        auto advance = [&] {
            const int next = self.stage_crnt + 1;
            hand_stage_set(self, next, self.use_stage_time[size_t(next)]);
        };
        if (self.stage_crnt == kHandLast) {
            if (player_in(playerLS_grnd)) {
                hand_stage_set(self, 1, self.use_stage_time[1]);
                self.tap_sprt = plat::sprite_find(kSprTutorialTap);
            }
        } else if (self.stage_crnt == kHandHoldEnd) {
            // Time alone does not end the hold: while the character flies, the stage stays with
            // its timer run out.
            if (!player_in(playerLS_fly)) advance();
        } else {
            advance();
        }
        // Tested after the advance, so the sprite changes on the step that enters stage 5. The tap
        // sprite returns when the loop restarts.
        if (self.stage_crnt == kHandHold) self.tap_sprt = plat::sprite_find(kSprTutorialHold);
    } else {
        self.stage_t_crnt += core::dt_f;
    }
    if (self.stage_t_crnt <= self.stage_t_max && self.stage_crnt > 0)
        scr_tutorial_update_hand_tap_pos(self, self.use_hand_targ, self.use_tap_targ,
                                         self.stage_crnt - 1);
}

void tutorial_complete() {
    plat::log_line("Tutorial Completed");
    // Cleared before the master check, so even without a master the next step goes to the fade
    // instead of completing again.
    core::tutorial_active = false;
    core::o_master* m = plat::inst<core::o_master>();
    if (!m) {
        plat::log_line("o_tutorial: no master; the completion is not saved");
        return;
    }
    m->tutorial_completed = 1;
    // Raised before the text is built, so the log and the user property carry the new total: after
    // 2 earlier completions they get "3".
    m->tutorial_completed_num += 1;
    const std::string num = std::to_string(m->tutorial_completed_num);
    plat::log_line("Tutorial Completed Num: " + num);
    core::save_tutorial_completed();
    core::fb_analytics_set_userproperty(core::uProp_TutorialsCompleted, num);
    core::fb_analytics_event_tutorial_complete();
}

void fade_out(o_tutorial& self) {
    scr_tutorial_update_hand_tap_pos_finish(self);
    self.tutorial_icon_x = pull(self.tutorial_icon_x);
    self.tutorial_icon_y = pull(self.tutorial_icon_y);
    self.tutorial_icon_a = pull(self.tutorial_icon_a);
    self.tutorial_icon_scl = pull(self.tutorial_icon_scl);
}

}  // namespace

std::string tutorial_progress_string(int count, int goal) {
    return std::to_string(count) + " / " + std::to_string(goal);
}

void o_tutorial::ev_create() {
    if (const core::o_cam* c = plat::inst<core::o_cam>()) {
        x = c->cam_w_ini_hlf;
        y = c->cam_h_ini_hlf;
    }
    stage_t_max = jump_stage_time[0];
    icon_stage_t_max = icon_stage_time[0];
    tap_sprt = plat::sprite_find(kSprTutorialTap);
}

void o_tutorial::ev_step() {
    using namespace core;
    if (gameState == gS_play && tutorial_active) {
        // Timing comes before placing, so a badge entering a stage is placed at time 0, on the row
        // it has just left.
        icon_timing(*this);
        if (icon_stage_t_crnt <= icon_stage_t_max && icon_stage_crnt != 0)
            scr_tutorial_update_icon_pos(*this);
        if (icon_stage_crnt != kIconRestLesson1 && icon_stage_crnt != kIconRestLesson2) return;
        if (tutorial_jump_active == 1)
            lesson_jump(*this);
        else if (tutorial_use_active == 1)
            lesson_use(*this);
        else
            tutorial_complete();
        return;
    }
    // Held still while paused or frozen; faded out everywhere else.
    if (gameState == gS_pause || gameState == gS_freeze) return;
    fade_out(*this);
}

void scr_tutorial_update_icon_pos(o_tutorial& self) {
    const int s = self.icon_stage_crnt;
    if (s <= 0 || s >= kTutorialIconStages) return;
    // Stage 3, for example, blends row 2 into row 3: y goes from 450 to 0 and scale from 1.3 to 1
    // over 54, while alpha stays 1.
    const TutorialIconRow& a = self.icon_targ[size_t(s - 1)];
    const TutorialIconRow& b = self.icon_targ[size_t(s)];
    const double t = self.icon_stage_t_crnt, m = self.icon_stage_t_max;
    self.tutorial_icon_x = stage_value(a.x, b.x, t, m);
    self.tutorial_icon_y = stage_value(a.y, b.y, t, m);
    self.tutorial_icon_scl = stage_value(a.scl, b.scl, t, m);
    self.tutorial_icon_a = stage_value(a.a, b.a, t, m);
}

void scr_tutorial_update_hand_tap_pos(
    o_tutorial& self, const std::array<TutorialHandRow, kTutorialHandStages>& hand,
    const std::array<TutorialTapRow, kTutorialHandStages>& tap, int prev) {
    const int s = self.stage_crnt;
    if (s < 0 || s >= kTutorialHandStages || prev < 0 || prev >= kTutorialHandStages) return;
    const double t = self.stage_t_crnt, m = self.stage_t_max;
    const TutorialHandRow &ha = hand[size_t(prev)], &hb = hand[size_t(s)];
    const TutorialTapRow &ta = tap[size_t(prev)], &tb = tap[size_t(s)];
    self.hand_x = stage_value(ha.x, hb.x, t, m);
    self.hand_y = stage_value(ha.y, hb.y, t, m);
    self.hand_scl = stage_value(ha.scl, hb.scl, t, m);
    self.hand_a = stage_value(ha.a, hb.a, t, m);
    self.tap_scl = stage_value(ta.scl, tb.scl, t, m);
    self.tap_a = stage_value(ta.a, tb.a, t, m);
}

bool scr_tutorial_update_hand_tap_pos_finish(o_tutorial& self) {
    bool all_zero = true;
    for (double* v : {&self.hand_x, &self.hand_y, &self.hand_scl, &self.hand_a, &self.tap_scl,
                      &self.tap_a}) {
        // Each value is tested before it is pulled, so true comes one call after the last one
        // reaches 0.
        if (*v != 0) all_zero = false;
        *v = pull(*v);
    }
    return all_zero;
}

void scr_tutorial_reset(o_tutorial& self) {
    self.tutorial_jump_active = 1;
    // The counts must go back with the flags: one left at its goal would end its lesson at once.
    // core::tutorial_active is not changed here.
    self.tutorial_jump_crnt = 0;
    self.tutorial_use_active = 0;
    self.tutorial_use_crnt = 0;
    self.tutorial_lesson_string = "1";
    self.tutorial_lesson_progress_string = tutorial_progress_string(0, kTutorialJumpGoal);
    hand_stage_set(self, 0, self.jump_stage_time[0]);
    self.icon_stage_crnt = 0;
    self.icon_stage_t_crnt = 0;
    self.icon_stage_t_max = self.icon_stage_time[0];
    self.tap_sprt = plat::sprite_find(kSprTutorialTap);
}

void o_tutorial::ev_draw_gui() {
    const ui::o_ui* u = plat::inst<ui::o_ui>();
    const double g = u ? u->gui_scl : 1;
    const double hx = (x + hand_x) * g, hy = (y + hand_y) * g;
    core::draw_sprite_ext_vyk(plat::sprite_find(kSprTutorialHand), 0, hx, hy, hand_scl * g,
                              hand_scl * g, 0, plat::c_white, hand_a);
    // The offset scales with g but not with hand_scl, so the marker keeps its distance while the
    // hand grows and shrinks.
    core::draw_sprite_ext_vyk(tap_sprt, 0, hx + tap_x * g, hy + tap_y * g, tap_scl * g,
                              tap_scl * g, 0, plat::c_white, tap_a);

    const double cx = (x + tutorial_icon_x) * g;
    // The fixed -700 is added to the animated y: the badge rests 700 above the centre and drops to
    // 250 above it in rows with y 450.
    const double cy = (y + tutorial_icon_y + tutorial_icon_y_rel) * g;
    const double k = tutorial_icon_scl * g;
    core::draw_sprite_ext_vyk(plat::sprite_find(kSprTutorialIcon), 0, cx - 60 * k, cy, k, k, 0,
                              plat::c_white, tutorial_icon_a);
    const plat::FontId f = plat::font_find(kFntTutorialBold144);
    // The text is aligned by its top, so it is raised by half its height to centre on cy: at k = 1
    // that is 86.4 / 2 = 43.2.
    core::draw_text_vyk(cx + 60 * k, cy - (144 * 0.6 * k) / 2, tutorial_lesson_string, 0.6 * k,
                        0.6 * k, 0, plat::c_white, tutorial_icon_a, plat::HAlign::center,
                        plat::VAlign::top, f);
    core::draw_text_vyk(cx, cy + tutorial_lesson_string_y * k, tutorial_lesson_progress_string, k,
                        k, 0, plat::c_white, tutorial_icon_a, plat::HAlign::center,
                        plat::VAlign::top, f);
    plat::draw_set_alpha(1);
}

}  // namespace actors
