/*
 * Hangs a sub-menu element on the anchor of its own sub-menu, keeping the offset it has from
 * Home's anchor at the time of the call.
 */
#include "screens/sub_attach.h"

#include "platform/log/log.h"
#include "screens/mMain/o_mMain.h"

namespace screens {

void sub_menu_attach(core::Positioned& self, int sub) {
    o_mMain* w = mMain();
    auto* home = w ? plat::inst_get<core::Positioned>(w->sub_anch_play_id) : nullptr;
    const plat::InstId anchor = w ? w->sub_anch_id(sub) : plat::noone;
    if (!home || anchor == plat::noone) {
        plat::log_line("sub_menu_attach: no wheel or sub-menu anchor; the element stays put");
        return;
    }
    // With self at x 700 and Home's anchor at x 540, the element hangs 160 right of its anchor.
    self.position_anchChild_create(anchor, self.id, self.x - home->posAnch.crnt(core::pos_x),
                                   self.y - home->posAnch.crnt(core::pos_y), self.image_xscale,
                                   self.image_yscale, 0, core::kPosWhite, 1);
}

}  // namespace screens
