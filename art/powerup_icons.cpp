#include "art/powerup_icons.h"

#include "art/common.h"

namespace art {
namespace {

// Painted large and scaled down, so the small icon keeps clean edges.
constexpr int kPaint = 128;
constexpr int kJetpack = 72;
constexpr int kSlot = 64;

// Two tanks on a back plate, each with its flame; it stands free because the ability orb
// draws it over its own bubble.
plat::Image jetpack() {
    plat::Canvas cv(kPaint, kPaint);
    cv.glow(64, 96, 40, rgb(0xffa040, 0.45), 2.2);
    for (double x : {40.0, 88.0}) {
        cv.fill_polygon({{x - 11, 88}, {x + 11, 88}, {x, 122}}, rgb(0xff8a20));
        cv.fill_polygon({{x - 6, 88}, {x + 6, 88}, {x, 108}}, rgb(0xfff0a0));
    }
    cv.fill_rounded_rect(52, 30, 24, 44, 6, rgb(0x5a6474));
    for (double x : {40.0, 88.0}) {
        cv.fill_rounded_rect(x - 17, 14, 34, 76, 15,
                             plat::Paint::linear({x - 17, 0}, {x + 17, 0},
                                                 {{0, rgb(0xf4f7fa)}, {1, rgb(0x9aa6b6)}}));
        cv.fill_rect(x - 17, 38, 34, 7, rgb(0xd05a18));
        cv.fill_rounded_rect(x - 9, 84, 18, 8, 3, rgb(0x3a424e));
    }
    return plat::image_scaled(cv.image(), kJetpack, kJetpack);
}

// A faint frame: the slot waits for a power-up without drawing the eye.
plat::Image slot_empty() {
    plat::Canvas cv(kSlot, kSlot);
    cv.fill_rounded_rect(4, 4, 56, 56, 14, rgb(0xc8d4ff, 0.5));
    cv.set_blend(plat::Blend::erase);
    cv.fill_rounded_rect(8, 8, 48, 48, 10, rgb(0xffffff));
    cv.set_blend(plat::Blend::over);
    cv.fill_rounded_rect(8, 8, 48, 48, 10, rgb(0x0a0e18, 0.35));
    return cv.take();
}

}  // namespace

void plan_powerup_icons(Jobs& jobs) {
    add_sprite(jobs, "spr_icon_ability_jetpack", jetpack, kJetpack / 2.0, kJetpack / 2.0);
    add_sprite(jobs, "spr_icon_powerup_slot_empty", slot_empty, kSlot / 2.0, kSlot / 2.0);
}

void register_powerup_icons() {
    register_planned(plan_powerup_icons);
}

}  // namespace art
