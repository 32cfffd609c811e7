// The pickups' own icons: the jetpack's, drawn on the ability orb (72 x 72, centred), and the
// empty power-up slot of the in-run display (64 x 64, centred). The power-up icons are the
// passive items' icons, painted with the store's.
#pragma once

namespace art {

void register_powerup_icons();

}  // namespace art
