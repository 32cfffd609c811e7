// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// Every element of a sub-menu is placed where it shows while its sub-menu stands at the top of
// the wheel (Home's spot); on its first step it measures its offset from Home's sub-anchor and
// hangs on its own sub-menu's anchor with that offset and its current scales.
#pragma once

#include "core/transform/positioned.h"

namespace screens {

// Attaches `self` to the anchor of sub-menu `sub` (a SubMenu). One log line and nothing else
// when the wheel or an anchor is missing.
void sub_menu_attach(core::Positioned& self, int sub);

}  // namespace screens
