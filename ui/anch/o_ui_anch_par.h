// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The anchor widget: an interface object that draws nothing and takes no touch, and passes the
// changes of its posAnch to the objects hanging on it within its own step. Sub-menus, the pause
// menu and the storefronts are anchors.
#pragma once

#include "ui/o_ui_obj_par.h"

namespace ui {

class o_ui_anch_par : public o_ui_obj_par {
    PLAT_KIND(o_ui_anch_par, o_ui_obj_par)
  public:
    core::ScriptId scrpt_create, scrpt_idle, scrpt_active, scrpt_inactive, scrpt_destroy;

    void ev_create() override;
    void ev_step() override;
    void ev_clean_up() override;
};

void scr_anch_par_step(o_ui_anch_par& self);

}  // namespace ui
