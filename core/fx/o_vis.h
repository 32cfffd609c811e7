// The effects controller: the player's graphics level, the four particle systems, every
// particle type of the catalogue, the emitter half sizes and the two pulse scales that effect
// owners read. One persistent instance from the first frame to the last; the master creates it.
//
// Each step it switches the systems' automatic update by game state: the three world systems
// stand still during the pause, all four during a freeze. The systems advance at the very start
// of a frame, so a freeze the master enters in its end step is switched in our end step too.
#pragma once

#include <vector>

#include "core/ease/ease.h"
#include "core/fx/particle_types.h"
#include "platform/loop/engine.h"
#include "platform/particles/particles.h"

namespace core {

// Every reader compares with graphics_high: anything else counts as low.
enum GraphicsLevel : int { graphics_low = 0, graphics_high = 2 };

class o_vis : public plat::Instance, public PartTypeHandles {
    PLAT_KIND(o_vis, plat::Instance)
  public:
    // Written only by the Settings toggle and the save file's load.
    int stng_graphics = graphics_high;

    // fg: star-system objects and the character's swap and frozen bursts; mg: the star's
    // ambience; bg: the character's star death and trails, the bots' trails; gui: drawn by us.
    plat::PartSystem part_system_fg = plat::kNoPart;
    plat::PartSystem part_system_mg = plat::kNoPart;
    plat::PartSystem part_system_bg = plat::kNoPart;
    plat::PartSystem part_system_gui = plat::kNoPart;
    int part_system_autoUpdate = 1;
    int part_system_layerSet = 0;

    std::vector<plat::PartType> partT_lst;

    // From the sprites' bounding boxes at creation; 0 for a sprite not registered by then.
    double pfx_bot_ilo_emtr_w_half = 0;
    double pfx_bot_kay_emtr_w_half = 0;
    double pfx_bumper_emtr_h_half = 0;
    double pfx_orb_drkMtr_emtr_h_half = 0;
    double pfx_orb_drkMtr_double_emtr_h_half = 0;
    double pfx_orb_drkMtr_super_emtr_h_half = 0;
    double pfx_orb_powerup_emtr_h_half = 0;
    double pfx_orb_ability_emtr_h_half = 0;
    double pfx_bullet_emtr_h_half = 0;
    double pfx_missile_emtr_h_half = 0;
    double pfx_alien_emtr_h_half = 0;
    double pfx_astronaut_emtr_h_half = 0;
    double pfx_wormhole_emtr_h_half = 0;
    double pfx_bomb_blackhole_emtr_h_half = 0;
    double pfx_bomb_repulse_emtr_h_half = 0;

    // Orbs and comets read the current scales as their x scale while they pulse.
    double posfx_orb_pulse_t_crnt = 0;
    EaseId posfx_orb_pulse_ease_scr = EaseId::outQuad;
    double posfx_orb_pulse_scale_start = 1.4;
    double posfx_orb_pulse_scale_targ = 1;
    double posfx_orb_pulse_scale_crnt = 1.4;
    double posfx_comet_pulse_t_crnt = 0;
    EaseId posfx_comet_pulse_ease_scr = EaseId::inOutQuad;
    double posfx_comet_pulse_scale_start = 1.2;
    double posfx_comet_pulse_scale_targ = 1;
    double posfx_comet_pulse_scale_crnt = 1.2;

    void ev_create() override;
    void ev_step() override;
    void ev_end_step() override;
    void ev_draw() override {}
    void ev_draw_gui() override;
    void ev_clean_up() override;
};

void scr_vis_gS_menu(o_vis& v);
void scr_vis_gS_play(o_vis& v);
void scr_vis_gS_pause(o_vis& v);
void scr_vis_gS_freeze(o_vis& v);

// The level test every optional effect makes; without a controller, the level at creation.
bool vis_graphics_high();

}  // namespace core
