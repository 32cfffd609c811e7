// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The slots of the pressable families (button, scroll window, slider, text field): creation,
// and the entry, every-step and leaving slot of each of idle, hover, down, active, inactive and
// destroy. The hover slots, scrpt_active_fin, scrpt_inactive_fin, scrpt_destroy_ini and
// scrpt_destroy_fin are never run.
#pragma once

#include "core/script.h"

namespace ui {

struct PressSlots {
    core::ScriptId scrpt_create;
    core::ScriptId scrpt_idle, scrpt_idle_fin;
    core::ScriptId scrpt_hover_ini, scrpt_hover, scrpt_hover_fin;
    core::ScriptId scrpt_down_ini, scrpt_down, scrpt_down_fin;
    core::ScriptId scrpt_active_ini, scrpt_active, scrpt_active_fin;
    core::ScriptId scrpt_inactive_ini, scrpt_inactive, scrpt_inactive_fin;
    core::ScriptId scrpt_destroy_ini, scrpt_destroy, scrpt_destroy_fin;
};

}  // namespace ui
