// Particle effects: types say how a particle looks, moves and fades; systems hold the live
// particles and draw them; emitters are regions inside a system that bursts fill.
//
// Systems update themselves once per frame at the very start of the frame (before begin step),
// one step per frame whatever the frame time: a particle's settings count in frames. Every
// random draw a particle needs comes from cosmetic_random(), never from the game's stream.
// A type's settings are copied into each particle at its birth, so changing a type only
// affects particles created afterwards.
//
// Handles are ints and -4 means none. A stale handle (destroyed, or never made) does nothing;
// the first such use of each call writes one log line.
// Angles are degrees counter-clockwise with y down: speed s along direction d moves a particle
// by (s cos d, -s sin d).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/assets/sprite.h"
#include "platform/loop/instance.h"

namespace plat {

using PartSystem = int;
using PartType = int;
using PartEmitter = int;
constexpr int kNoPart = -4;

// ---- systems
// A system drawn only when part_system_drawit is called (the interface particles).
PartSystem part_system_create();
// A system drawn with the named layer, after that layer's instances. The name is kept: a room
// without the layer draws nothing of it, and a later room that has it draws it again.
PartSystem part_system_create_layer(std::string_view layer);
PartSystem part_system_create_layer(LayerId layer);
void part_system_layer(PartSystem ps, std::string_view layer);
void part_system_layer(PartSystem ps, LayerId layer);
bool part_system_exists(PartSystem ps);
// Off: the particles stand still and keep their age, but still count and draw.
void part_system_automatic_update(PartSystem ps, bool on);
// Off: the layer no longer draws the system; part_system_drawit still does.
void part_system_automatic_draw(PartSystem ps, bool on);
// One step now, whether or not the system updates itself.
void part_system_update(PartSystem ps);
// Draws the particles now, in the current coordinate space (world or interface).
void part_system_drawit(PartSystem ps);
// Frees the system with its particles and emitters.
void part_system_destroy(PartSystem ps);
int part_particles_count(PartSystem ps);

// ---- types
enum class PartShape { pixel = 0, disk = 1, sphere = 7, flare = 8, spark = 9 };

// A new type: a white pixel of size 1 that stands still, opaque, for 100 frames.
PartType part_type_create();
bool part_type_exists(PartType t);
void part_type_shape(PartType t, PartShape shape);
// The sprite's first image instead of a built-in shape.
void part_type_sprite(PartType t, SpriteId spr);
// A start between the two values and a change per step; the result never goes below 0.
void part_type_size(PartType t, double size_min, double size_max, double size_incr);
void part_type_scale(PartType t, double xscale, double yscale);
void part_type_speed(PartType t, double speed_min, double speed_max, double speed_incr);
// The wiggle swings the direction of travel back and forth by up to that many degrees.
void part_type_direction(PartType t, double dir_min, double dir_max, double dir_incr,
                         double wiggle);
// The image's angle, apart from the direction of travel.
void part_type_orientation(PartType t, double angle_min, double angle_max, double angle_incr);
// Two colours blend over the life; three reach the second at half the life.
void part_type_colour1(PartType t, uint32_t c1);
void part_type_colour2(PartType t, uint32_t c1, uint32_t c2);
void part_type_colour3(PartType t, uint32_t c1, uint32_t c2, uint32_t c3);
void part_type_alpha1(PartType t, double a1);
void part_type_alpha2(PartType t, double a1, double a2);
void part_type_alpha3(PartType t, double a1, double a2, double a3);
// Whole frames between the two values, at least 1.
void part_type_life(PartType t, int life_min, int life_max);
// The renderer has no additive mode yet: an additive type is drawn normally (one log line).
void part_type_blend(PartType t, bool additive);
// Live particles of the type keep going to the end of their lives.
void part_type_destroy(PartType t);

// ---- emitters, each belonging to one system
enum class EmitterShape { rectangle = 0, ellipse = 1, diamond = 2 };
// Gaussian is denser toward the centre, inverse Gaussian toward the edge.
enum class EmitterDistr { linear = 0, gaussian = 1, invgaussian = 2 };

PartEmitter part_emitter_create(PartSystem ps);
// The region spans x1..x2 and y1..y2 (either order); it starts as the point (0, 0).
void part_emitter_region(PartSystem ps, PartEmitter e, double x1, double x2, double y1, double y2,
                         EmitterShape shape, EmitterDistr distr);
void part_emitter_burst(PartSystem ps, PartEmitter e, PartType t, int count);
void part_emitter_destroy(PartSystem ps, PartEmitter e);
bool part_emitter_exists(PartSystem ps, PartEmitter e);
// count particles of the type at one point.
void part_particles_create(PartSystem ps, double x, double y, PartType t, int count);

// ---- reading back, for tests and debug overlays
struct ParticleView {
    double x = 0, y = 0;
    double size = 0;
    double speed = 0;
    double direction = 0;  // before the wiggle
    double angle = 0;
    uint32_t colour = 0;   // as drawn now
    double alpha = 0;
    int age = 0, life = 0;
    SpriteId sprite = kNoSprite;
};
// The live particles, grouped by image and oldest first within each image.
std::vector<ParticleView> part_particles_read(PartSystem ps);

}  // namespace plat
