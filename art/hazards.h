// What the character meets between the planets: the power-up and ability bubbles, the turrets'
// bullets and missiles, the aliens on the planets (walking and still), the stranded astronauts
// (waiting and rescued) and the wormholes; the turrets themselves and the comets.
#pragma once

#include "art/jobs.h"

namespace art {

// The turrets, their beam, the comet and its warning (hazards_armed.cpp), painted after the rest.
void plan_hazards_armed(Jobs& jobs);

// Paints and registers them; calling it again replaces them.
void register_hazards();

}  // namespace art
