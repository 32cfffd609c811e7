// The sprites particle types draw instead of a built-in shape: the dark-matter counters that
// float up from a collected orb, one for a unit of dark matter and one for two.
#pragma once

namespace art {

void register_particles();

}  // namespace art
