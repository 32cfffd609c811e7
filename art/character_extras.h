// What the character wears and shows besides its body: the three shield layers, the jetpack
// and its flame, the ice it freezes in, and the plain and upgraded segments of its aim line.
#pragma once

namespace art {

// Paints and registers them; calling it again replaces them.
void register_character_extras();

}  // namespace art
