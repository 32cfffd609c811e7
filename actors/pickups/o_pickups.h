// The pickups controller: the power-up table and slots, the ability table, the jetpack's
// mounting point per character, and the in-run power-up display. One persistent instance from
// the first frame; its tables are built at creation and the run's part is cleared at every run
// start and return to menu.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "actors/pickups/abilities.h"
#include "actors/pickups/powerups.h"
#include "core/globals.h"
#include "platform/loop/engine.h"
#include "platform/render/font.h"

namespace actors {

constexpr int kPowerupSlotCount = 6;
constexpr int kPowerupSlotsDefault = 4;

class o_pickups : public plat::Instance {
    PLAT_KIND(o_pickups, plat::Instance)
public:
    PowerupTable powerup{};
    // Each a PowerupId or -4; only the first powerup_slot_max_crnt are in use.
    std::array<int, kPowerupSlotCount> powerup_slot{};
    int powerup_slot_max_crnt = kPowerupSlotsDefault;
    int powerup_slot_all_full = 0;
    plat::SpriteId passive_icon = plat::kNoSprite;

    AbilityTable ability{};
    JetpackPosTable jetpack_pos{};

    int hud_pickup_enable = 0;
    double hud_pickup_scl = 0;  // eased between 0 and 1
    plat::SpriteId sprt_slot_empty = plat::kNoSprite;
    plat::FontId fnt_count = plat::kNoFont;

    void ev_create() override;
    void ev_step() override;
    void ev_draw_gui() override;
};

// Clears the run's power-ups: slots, slot count from the equipped passive, full flag, counts and
// the passive's icon. The enable flags stay.
void scr_powerups_gS_playStart(o_pickups& p);

void scr_pickups_gS_playStart(o_pickups& p);
void scr_pickups_gS_play(o_pickups& p);
// The menu and the post-run scores: the display shrinks away.
void scr_pickups_gS_menu(o_pickups& p);
void scr_pickups_gS_playEnd(o_pickups& p);

// One draw of the in-run display, in interface pixels: a sprite, or text when sprite is none.
struct PickupsHudDraw {
    plat::SpriteId sprite = plat::kNoSprite;
    std::string text;
    double x = 0, y = 0;
    double scl = 0;
};
// What the display draws, in order, at interface scale gui_scl.
std::vector<PickupsHudDraw> scr_pickups_hud_layout(const o_pickups& p, double gui_scl);

}  // namespace actors
