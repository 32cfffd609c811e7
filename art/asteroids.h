// The asteroids' art: two rock looks and the bumper.
#pragma once

namespace art {

// Paints and registers spr_asteroid_0, spr_asteroid_1 and spr_bumper; again replaces them.
void register_asteroids();

}  // namespace art
