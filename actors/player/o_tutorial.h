// The tutorial overlay: two lessons inside a first-system run (four jumps, then eight stick
// uses in flight), a lesson badge near the top showing the lesson and its progress, and a hand
// looping the gesture near the centre with a tap (or hold) marker at its fingertip. The
// character counts into it; the master starts, resets and puts it away. It reads no touches
// and draws on the interface layer itself.
#pragma once

#include <array>
#include <string>

#include "platform/assets/sprite.h"
#include "platform/loop/engine.h"

namespace actors {

constexpr int kTutorialJumpGoal = 4;
constexpr int kTutorialUseGoal = 8;

inline constexpr const char* kSprTutorialHand = "spr_tutorial_hand";
inline constexpr const char* kSprTutorialTap = "spr_tutorial_tap";
inline constexpr const char* kSprTutorialHold = "spr_tutorial_hold";
inline constexpr const char* kSprTutorialIcon = "spr_tutorial_icon";
inline constexpr const char* kFntTutorialBold144 = "fnt_tutorial_bold_144";

// A badge row: x, y, scale, alpha.
struct TutorialIconRow {
    double x, y, scl, a;
};
// A hand row: x, y, scale, alpha; a tap row: scale, alpha.
struct TutorialHandRow {
    double x, y, scl, a;
};
struct TutorialTapRow {
    double scl, a;
};

constexpr int kTutorialIconStages = 8;
constexpr int kTutorialHandStages = 9;

class o_tutorial : public plat::Instance {
    PLAT_KIND(o_tutorial, plat::Instance)
  public:
    int tutorial_jump_active = 1;
    int tutorial_jump_crnt = 0;
    int tutorial_use_active = 0;
    int tutorial_use_crnt = 0;
    std::string tutorial_lesson_string = "1";
    std::string tutorial_lesson_progress_string = "0 / 4";

    // The badge, relative to the screen centre (x, y).
    double tutorial_icon_x = 0, tutorial_icon_y = 0, tutorial_icon_scl = 0, tutorial_icon_a = 0;
    double tutorial_icon_y_rel = -700;
    double tutorial_lesson_string_y = 100;
    int icon_stage_crnt = 0;
    double icon_stage_t_crnt = 0, icon_stage_t_max = 60;
    std::array<double, kTutorialIconStages> icon_stage_time{60, 45, 60, 54, 54, 12, 45, 54};
    std::array<TutorialIconRow, kTutorialIconStages> icon_targ{{{0, 0, 0, 0},
                                                                 {0, 450, 1.3, 1},
                                                                 {0, 450, 1.3, 1},
                                                                 {0, 0, 1, 1},
                                                                 {0, 450, 1.3, 1},
                                                                 {0, 450, 1.75, 1},
                                                                 {0, 450, 1.3, 1},
                                                                 {0, 0, 1, 1}}};

    // The hand and its marker.
    double hand_x = 0, hand_y = 0, hand_scl = 0, hand_a = 0;
    plat::SpriteId tap_sprt = plat::kNoSprite;
    double tap_x = -39, tap_y = -164, tap_scl = 0, tap_a = 0;
    int stage_crnt = 0;
    double stage_t_crnt = 0, stage_t_max = 60;
    // Lesson 1 plays 0, 1, 2, 3, 4, 8; rows 5 to 7 are not part of it.
    std::array<double, kTutorialHandStages> jump_stage_time{60, 12, 18, 60, 18, 0, 0, 0, 12};
    std::array<TutorialHandRow, kTutorialHandStages> jump_hand_targ{{{0, 0, 1.2, 0},
                                                                     {0, 0, 1.2, 1},
                                                                     {0, 0, 1, 1},
                                                                     {100, -200, 1, 1},
                                                                     {100, -200, 1.2, 1},
                                                                     {0, 0, 0, 0},
                                                                     {0, 0, 0, 0},
                                                                     {0, 0, 0, 0},
                                                                     {100, -200, 1.2, 0}}};
    std::array<TutorialTapRow, kTutorialHandStages> jump_tap_targ{
        {{0, 0}, {0, 0}, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}};
    std::array<double, kTutorialHandStages> use_stage_time{0, 12, 12, 19.5, 12, 18, 60, 18, 12};
    std::array<TutorialHandRow, kTutorialHandStages> use_hand_targ{{{0, 0, 1.2, 0},
                                                                    {0, 0, 1.2, 1},
                                                                    {0, 0, 1, 1},
                                                                    {100, -200, 1, 1},
                                                                    {100, -200, 1.2, 1},
                                                                    {100, -200, 1, 1},
                                                                    {100, -200, 1, 1},
                                                                    {100, -200, 1.2, 1},
                                                                    {100, -200, 1.2, 0}}};
    std::array<TutorialTapRow, kTutorialHandStages> use_tap_targ{
        {{0, 0}, {0, 0}, {1, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 1}, {0, 0}, {0, 0}}};

    void ev_create() override;
    void ev_step() override;
    void ev_draw_gui() override;
};

// "count / goal", the text both lessons show.
std::string tutorial_progress_string(int count, int goal);

void scr_tutorial_update_icon_pos(o_tutorial& self);
// From row `prev` to row stage_crnt of the tables.
void scr_tutorial_update_hand_tap_pos(
    o_tutorial& self, const std::array<TutorialHandRow, kTutorialHandStages>& hand,
    const std::array<TutorialTapRow, kTutorialHandStages>& tap, int prev);
// Pulls the hand and marker toward 0; true only when all six were 0 already.
bool scr_tutorial_update_hand_tap_pos_finish(o_tutorial& self);
// Back to the first lesson with the hand and the badge at their first stage (the return to
// the menu); the values shown are left to fade.
void scr_tutorial_reset(o_tutorial& self);

}  // namespace actors
