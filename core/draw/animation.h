// AnimRecord: a sprite animation an object drives itself (the character's body), with the frame
// it shows, its speed in frames per second and what happens past the last frame.
#pragma once

#include <utility>

#include "core/script.h"
#include "platform/assets/sprite.h"

namespace core {

class Positioned;

constexpr int kAnimLoopHold = -1;     // stay on the last frame
constexpr int kAnimLoopRestart = -2;  // back to frame 0 (-4 does the same)

// What the animation does past its last frame: a rule above, or a routine whose result is the
// frame to go on from (it wins when set).
struct AnimLoop {
    int rule = kAnimLoopRestart;
    ScriptId scr;

    AnimLoop() = default;
    AnimLoop(int r) : rule(r) {}
    AnimLoop(ScriptId s) : scr(std::move(s)) {}
};

struct AnimRecord {
    plat::SpriteId ani_sprtCrnt = plat::kNoSprite;  // none: nothing animates
    plat::SpriteId ani_sprtPrev = plat::kNoSprite;  // differs from the current on a new sprite
    int ani_sprtNum = 0;                            // frames of the current sprite
    double ani_img = 0;                             // position in frames
    int ani_subI = 0;                               // the frame to draw
    double ani_spd = 0;                             // frames per second; 0 stops
    AnimLoop ani_loopScr;
};

// One step of the animation (by dt_f). A loop routine runs as `self`.
void animation_cycle(AnimRecord& rec, plat::Instance& self);

// Shows another sprite from the next cycle on, measuring its box into the object's bbox_w and
// bbox_h; the sprite already shown changes nothing.
void animation_set_sprite(AnimRecord& rec, Positioned& self, plat::SpriteId sprite);

}  // namespace core
