#include "core/fx/o_vis.h"

#include <string>

#include "core/globals.h"
#include "platform/log/log.h"
#include "platform/render/render.h"

namespace core {
namespace {

// Emitter half size = the sprite's box width or height times factor / 2.
struct HalfSizeSource {
    double o_vis::*field;
    const char* sprite;
    bool from_width;
    double factor;
};

constexpr HalfSizeSource kHalfSizes[] = {
    {&o_vis::pfx_bot_ilo_emtr_w_half, "spr_bot_ilo_active", true, 0.65},
    {&o_vis::pfx_bot_kay_emtr_w_half, "spr_bot_kay_idle", true, 0.65},
    {&o_vis::pfx_bumper_emtr_h_half, "spr_bumper", false, 1.3},
    {&o_vis::pfx_orb_drkMtr_emtr_h_half, "spr_orb_drkMtr", false, 1.3},
    {&o_vis::pfx_orb_drkMtr_double_emtr_h_half, "spr_orb_drkMtr_double", false, 1.3},
    {&o_vis::pfx_orb_drkMtr_super_emtr_h_half, "spr_orb_drkMtr_super", false, 1.3},
    {&o_vis::pfx_orb_powerup_emtr_h_half, "spr_orb_powerup", false, 1.3},
    {&o_vis::pfx_orb_ability_emtr_h_half, "spr_orb_ability", false, 1.3},
    {&o_vis::pfx_bullet_emtr_h_half, "spr_bullet", false, 1.3},
    {&o_vis::pfx_missile_emtr_h_half, "spr_missile", false, 1.3},
    {&o_vis::pfx_alien_emtr_h_half, "spr_alien", false, 0.8},
    {&o_vis::pfx_astronaut_emtr_h_half, "spr_astronaut", false, 0.8},
    {&o_vis::pfx_wormhole_emtr_h_half, "spr_wormhole", false, 1.3},
};

void half_sizes_measure(o_vis& v) {
    std::string missing;
    for (const HalfSizeSource& s : kHalfSizes) {
        plat::SpriteId spr = plat::sprite_find(s.sprite);
        if (spr == plat::kNoSprite) {
            missing += missing.empty() ? s.sprite : std::string(", ") + s.sprite;
            continue;
        }
        plat::BBox b = plat::sprite_get_bbox(spr);
        double extent = s.from_width ? b.right - b.left : b.bottom - b.top;
        v.*s.field = extent * s.factor / 2;
    }
    if (!missing.empty()) plat::log_line("o_vis: no sprite " + missing + "; emitter half size 0");
}

// The world layers exist only in the game room; the systems keep the names and draw with them
// whenever the current room has them.
void layers_place(o_vis& v) {
    plat::part_system_layer(v.part_system_fg, "lyr_fg_fx_part");
    plat::part_system_layer(v.part_system_mg, "lyr_mg_fx_part");
    plat::part_system_layer(v.part_system_bg, "lyr_bg_fx_part");
    v.part_system_layerSet = 1;
}

void auto_update_set(o_vis& v, bool on, bool with_gui) {
    plat::part_system_automatic_update(v.part_system_fg, on);
    plat::part_system_automatic_update(v.part_system_mg, on);
    plat::part_system_automatic_update(v.part_system_bg, on);
    if (with_gui) plat::part_system_automatic_update(v.part_system_gui, on);
    v.part_system_autoUpdate = on ? 1 : 0;
}

void auto_update_resume(o_vis& v) {
    if (v.part_system_autoUpdate == 0) auto_update_set(v, true, true);
}

// One half of a pulse lasts 31 eased steps, then the turn, on which the scale holds.
void pulse_advance(double& t, EaseId& ease, double& start, double& targ, double& crnt, double peak,
                   EaseId rise, EaseId fall) {
    constexpr double kHalf = 30;
    if (t <= kHalf) {
        crnt = ease_apply(ease, start, targ, t, kHalf);
        t += dt_f;
        return;
    }
    t = 0;
    bool was_falling = targ == 1;
    start = was_falling ? 1 : peak;
    targ = was_falling ? peak : 1;
    ease = was_falling ? rise : fall;
}

}  // namespace

void o_vis::ev_create() {
    persistent = true;
    plat::FontId font = plat::font_find("fnt_oxygen_regular_24");
    if (font == plat::kNoFont) plat::log_line("o_vis: no font fnt_oxygen_regular_24");
    plat::draw_set_font(font);

    part_system_fg = plat::part_system_create();
    part_system_mg = plat::part_system_create();
    part_system_bg = plat::part_system_create();
    // Placed at once rather than on the first menu step, so the star's ambience shows behind
    // the agreement form too.
    layers_place(*this);
    part_system_gui = plat::part_system_create();
    plat::part_system_automatic_draw(part_system_gui, false);

    part_types_create(*this, partT_lst);
    half_sizes_measure(*this);
}

void o_vis::ev_step() {
    switch (gameState) {
        case gS_menu:
            scr_vis_gS_menu(*this);
            break;
        case gS_playStart:
        case gS_play:
        case gS_playDeath:
        case gS_playScores:
        case gS_playEnd:
            scr_vis_gS_play(*this);
            break;
        case gS_pause:
            scr_vis_gS_pause(*this);
            break;
        case gS_freeze:
            scr_vis_gS_freeze(*this);
            break;
        default:
            break;
    }
}

// The systems advance at the start of a frame, so the state a frame ends in decides whether they
// stand still in the next. The master enters a freeze in its end step (its event order is first),
// and a pause can come from any step after ours: switched only in our next step, every system
// would advance once more.
void o_vis::ev_end_step() {
    if (gameState == gS_freeze) scr_vis_gS_freeze(*this);
    if (gameState == gS_pause) scr_vis_gS_pause(*this);
}

void o_vis::ev_draw_gui() {
    plat::part_system_drawit(part_system_gui);
}

void o_vis::ev_clean_up() {
    for (plat::PartSystem* ps :
         {&part_system_fg, &part_system_mg, &part_system_bg, &part_system_gui}) {
        if (plat::part_system_exists(*ps)) plat::part_system_destroy(*ps);
        *ps = plat::kNoPart;
    }
    part_types_destroy(partT_lst);
    static_cast<PartTypeHandles&>(*this) = PartTypeHandles{};
}

void scr_vis_gS_menu(o_vis& v) {
    auto_update_resume(v);
    if (v.part_system_layerSet == 0) layers_place(v);
}

void scr_vis_gS_play(o_vis& v) {
    auto_update_resume(v);
    pulse_advance(v.posfx_orb_pulse_t_crnt, v.posfx_orb_pulse_ease_scr,
                  v.posfx_orb_pulse_scale_start, v.posfx_orb_pulse_scale_targ,
                  v.posfx_orb_pulse_scale_crnt, 1.4, EaseId::inExpo, EaseId::outQuad);
    pulse_advance(v.posfx_comet_pulse_t_crnt, v.posfx_comet_pulse_ease_scr,
                  v.posfx_comet_pulse_scale_start, v.posfx_comet_pulse_scale_targ,
                  v.posfx_comet_pulse_scale_crnt, 1.2, EaseId::inOutQuad, EaseId::inOutQuad);
}

// The interface system keeps running under the pause menu.
void scr_vis_gS_pause(o_vis& v) {
    if (v.part_system_autoUpdate == 1) auto_update_set(v, false, false);
}

void scr_vis_gS_freeze(o_vis& v) {
    if (v.part_system_autoUpdate == 1) auto_update_set(v, false, true);
}

bool vis_graphics_high() {
    const o_vis* v = plat::inst<o_vis>();
    return !v || v->stng_graphics == graphics_high;
}

}  // namespace core
