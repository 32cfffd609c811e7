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

constexpr double kAimSegFirst = 15;
constexpr double kAimStartShare = 0.6;

// Blends toward white by t (0 to 1), channel by channel.
uint32_t toward_white(uint32_t c, double t) {
    // The clamp keeps each channel between v and 255, so none can spill into its neighbour's byte.
    // At t 0.5 a channel of 55 becomes 55 + 200 * 0.5 = 155.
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
    // Multiplying by face flips the sprite when face is -1, and ability_draw_scl lets the whole
    // jetpack shrink away once the ability is gone.
    const double sx = p.image_xscale * p.face * p.ability_draw_scl;
    const double sy = p.image_yscale * p.ability_draw_scl;
    const PlayerJetpackDraw at = player_jetpack_draw_pos(p);
    // The flame goes first so that the jetpack covers the part of it that is slid up underneath.
    core::draw_sprite_ext_vyk(flame, 0, at.flame_x, at.flame_y, sx, sy, p.image_angle,
                              p.image_blend, p.image_alpha);
    core::draw_sprite_ext_vyk(jetpack, 0, at.x, at.y, sx, sy, p.image_angle, p.image_blend,
                              p.image_alpha);
}

void draw_body_group(const o_player& p) {
    // Drawn before the body, so the body covers the jetpack where they overlap.
    if (p.ability_draw_scl > 0) draw_jetpack(p);
    if (p.img_body.ani_sprtCrnt != plat::kNoSprite)
        core::draw_sprite_ext_vyk(p.img_body.ani_sprtCrnt, p.img_body.ani_subI, p.x, p.y,
                                  p.image_xscale * p.face, p.image_yscale, p.image_angle,
                                  p.image_blend, p.image_alpha);
    // The second bound holds the index below kShieldLayers however high shield_crnt climbs. The
    // layers draw at scale 1 with their own rotation, so the body's squash and stretch do not
    // reach them.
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
    for (int i = 0; i < kPlayerAimSegments; ++i) {
        const PlayerAimSegDraw seg = player_aim_line_seg_draw(p, i);
        // jump_line_scl serves as the alpha here and is also a factor of seg.scl, so the line
        // fades and shrinks together.
        core::draw_sprite_ext_vyk(p.jump_line_seg_sprt, 0, seg.x, seg.y, seg.scl, seg.scl,
                                  p.image_angle, seg.colour, p.jump_line_scl);
    }
}

}  // namespace

PlayerJetpackDraw player_jetpack_draw_pos(const o_player& p) {
    // Facing left the body is mirrored, so the jetpack goes to the mirrored side of its axis.
    double dir = 180 + p.jetpack_pos_dir * p.face + p.image_angle;
    // With jetpack_pos_dir 20 and no rotation, facing right gives 200 and facing left gives 180 -
    // 20 - 180 = -20: the same height on the opposite side.
    if (p.face == -1) dir -= 180;
    PlayerJetpackDraw at;
    at.x = p.x + plat::len_x(p.jetpack_pos_len, dir);
    at.y = p.y + plat::len_y(p.jetpack_pos_len, dir);
    const double up = p.image_angle + 90;
    at.flame_x = at.x + plat::len_x(p.jetpack_flame_pos_offset_len, up);
    at.flame_y = at.y + plat::len_y(p.jetpack_flame_pos_offset_len, up);
    return at;
}

// The line starts from the anchor's y, so a crouch does not drag it toward the planet.
PlayerAimSegDraw player_aim_line_seg_draw(const o_player& p, int i) {
    const double len = p.jump_line_len * p.jump_charge_prcnt;
    const double g = p.grnd_ang;
    const double sx = p.x + plat::len_x(kAimStartShare * p.h, g);
    const double sy = p.posAnch.crnt(core::pos_y) + plat::len_y(kAimStartShare * p.h, g);
    // Segments past the charged length gather at its tip instead of overshooting it. With a
    // separation of 40 and len 100 the distances run 15, 55, 95, 100, 100.
    const double d = std::min(i * p.jump_line_seg_lenSepDist + kAimSegFirst, len);
    PlayerAimSegDraw seg;
    seg.x = sx + plat::len_x(d, g);
    seg.y = sy + plat::len_y(d, g);
    seg.scl = (1 - 0.05 * i) * p.jump_line_scl;
    // The blend is measured against the full line length, not the charged one, so a weak charge
    // stays near the base colour and only a full one reaches white at its tip.
    seg.colour = toward_white(p.jump_line_seg_c, d / p.jump_line_len);
    return seg;
}

void o_player::ev_draw() {
    if (core::gameState != core::gS_playStart) draw_body_group(*this);
    if (jump_line_scl > 0) draw_aim_line(*this);
}

}  // namespace actors
