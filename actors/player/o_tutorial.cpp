#include "actors/player/o_tutorial.h"

namespace actors {


std::string tutorial_progress_string(int count, int goal) {
    return std::to_string(count) + " / " + std::to_string(goal);
}

}  // namespace actors
