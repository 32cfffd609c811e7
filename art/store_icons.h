// The store's icons that no other art paints: the passive items (each also the icon of the
// power-up it enables), the companion bots' store pictures and the dark-matter packs; and the
// bots' bodies in play, with Vox's faces.
#pragma once

namespace art {

// Paints and registers them; calling it again replaces them.
void register_store_icons();

}  // namespace art
