// The tutorial overlay as far as the character needs it: the two lessons' counters and the
// progress text the character writes. The overlay's own steps, stages and drawing belong to the
// screens.
#pragma once

#include <string>

#include "platform/loop/engine.h"

namespace actors {

constexpr int kTutorialJumpGoal = 4;
constexpr int kTutorialUseGoal = 8;

class o_tutorial : public plat::Instance {
    PLAT_KIND(o_tutorial, plat::Instance)
  public:
    int tutorial_jump_active = 1;
    int tutorial_jump_crnt = 0;
    int tutorial_use_active = 0;
    int tutorial_use_crnt = 0;
    std::string tutorial_lesson_string = "1";
    std::string tutorial_lesson_progress_string = "0 / 4";
};

// "count / goal", the text both lessons show.
std::string tutorial_progress_string(int count, int goal);

}  // namespace actors
