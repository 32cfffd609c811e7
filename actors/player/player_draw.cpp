// The character's world draw: jetpack, body, shield layers and ice, then the aim line, which
// shows in every game state while it has any scale.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "actors/player/o_player.h"
#include "core/draw/draw_wrappers.h"
#include "core/globals.h"
#include "platform/math/angle.h"

namespace actors {
namespace {

constexpr int kAimSegments = 7;
constexpr double kAimSegFirst = 15;
constexpr double kAimStartShare = 0.6;


// Blends toward white by t (0 to 1), channel by channel.
uint32_t toward_white(uint32_t c, double t) {
    t = std::clamp(t, 0.0, 1.0);
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double v = double((c >> shift) & 0xFF);
        out |= uint32_t(std::lround(v + (255 - v) * t)) << shift;
    }
    return out;
}

void draw_jetpack(const o_player& p) {
    const plat::SpriteId jetpack = plat::sprite_get("spr_player_jetpack");
    const plat::SpriteId flame = plat::sprite_get("spr_player_jetpack_flame");
    const double sx = p.image_xscale * p.face * p.ability_draw_scl;
    const double sy = p.image_yscale * p.ability_draw_scl;
    double dir = 180 + p.jetpack_pos_dir * p.face + p.image_angle;
    if (p.face == -1) dir -= 180;
    const double jx = p.x + plat::len_x(p.jetpack_pos_len, dir);
    const double jy = p.y + plat::len_y(p.jetpack_pos_len, dir);
    const double up = p.image_angle + 90;
    const double fx = jx + plat::len_x(p.jetpack_flame_pos_offset_len, up);
    const double fy = jy + plat::len_y(p.jetpack_flame_pos_offset_len, up);
    core::draw_sprite_ext_vyk(flame, 0, fx, fy, sx, sy, p.image_angle, p.image_blend,
                              p.image_alpha);
    core::draw_sprite_ext_vyk(jetpack, 0, jx, jy, sx, sy, p.image_angle, p.image_blend,
                              p.image_alpha);
}

void draw_body_group(const o_player& p) {
    if (p.ability_draw_scl > 0) draw_jetpack(p);
    if (p.img_body.ani_sprtCrnt != plat::kNoSprite)
        core::draw_sprite_ext_vyk(p.img_body.ani_sprtCrnt, p.img_body.ani_subI, p.x, p.y,
                                  p.image_xscale * p.face, p.image_yscale, p.image_angle,
                                  p.image_blend, p.image_alpha);
    for (int i = 0; i < p.shield_crnt && i < kShieldLayers; ++i)
        core::draw_sprite_ext_vyk(p.shield_sprt[size_t(i)], 0, p.x, p.y, 1, 1,
                                  p.shield_lyr_r[size_t(i)], p.image_blend, p.image_alpha);
    if (p.localState == playerLS_frozen) {
        const plat::SpriteId ice = plat::sprite_get("spr_player_frozen_ice");
        core::draw_sprite_ext_vyk(ice, 0, p.x, p.y, p.frozen_ice_scl, p.frozen_ice_scl,
                                  p.image_angle, p.image_blend, p.image_alpha);
    }
}

void draw_aim_line(const o_player& p) {
    const double len = p.jump_line_len * p.jump_charge_prcnt;
    const double g = p.grnd_ang;
    const double sx = p.x + plat::len_x(kAimStartShare * p.h, g);
    const double sy = p.posAnch.crnt(core::pos_y) + plat::len_y(kAimStartShare * p.h, g);
    for (int i = 0; i < kAimSegments; ++i) {
        const double d = std::min(i * p.jump_line_seg_lenSepDist + kAimSegFirst, len);
        const double scl = (1 - 0.05 * i) * p.jump_line_scl;
        const uint32_t c = toward_white(p.jump_line_seg_c, d / p.jump_line_len);
        core::draw_sprite_ext_vyk(p.jump_line_seg_sprt, 0, sx + plat::len_x(d, g),
                                  sy + plat::len_y(d, g), scl, scl, p.image_angle, c,
                                  p.jump_line_scl);
    }
}

}  // namespace

void o_player::ev_draw() {
    if (core::gameState != core::gS_playStart) draw_body_group(*this);
    if (jump_line_scl > 0) draw_aim_line(*this);
}

}  // namespace actors
