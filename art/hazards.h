// What the character meets between the planets: the power-up and ability bubbles, the turrets'
// bullets and missiles, the aliens on the planets, the stranded astronauts and the wormholes.
#pragma once

namespace art {

// Paints and registers them; calling it again replaces them.
void register_hazards();

}  // namespace art
