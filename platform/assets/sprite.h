// The sprite registry: sprites by name with frames, origin and bounding box.
// Sprites are made from code at start (art/) and registered here; the renderer turns them
// into textures on first use. A name that was never registered gets a visible placeholder
// and one log line, never a crash.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/image.h"

namespace plat {

using SpriteId = int;  // index into the registry; -4 means none
constexpr SpriteId kNoSprite = -4;

// Collision shape a sprite gives an instance that uses it as its mask.
enum class MaskShape { box, circle };

// Bounding box of the opaque pixels over all frames, inclusive, in sprite pixels.
// bbox width as the game measures it is right - left (no +1).
struct BBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The smallest box holding every pixel with some alpha, over all frames; a blank image gives a
// point at the corner. This is what a sprite's automatic bounding box is.
BBox opaque_bounds(std::span<const Image> frames);

struct SpriteDef {
    std::string name;
    std::vector<Image> frames;  // all the same size
    double xorig = 0, yorig = 0;
    MaskShape mask = MaskShape::box;
    bool bbox_auto = true;  // computed from alpha > 0 over all frames
    BBox bbox{};            // used when bbox_auto is false
};

struct Sprite {
    std::string name;
    int width = 0, height = 0;
    double xorig = 0, yorig = 0;
    std::vector<Image> frames;
    BBox bbox{};
    MaskShape mask = MaskShape::box;
    bool placeholder = false;
    uint32_t version = 0;  // bumps when the sprite is replaced, so texture caches refresh
};

// Adds a sprite, or replaces the one with the same name (its id stays the same).
SpriteId sprite_add(SpriteDef def);
// The sprite of that name, or kNoSprite without logging.
SpriteId sprite_find(std::string_view name);
// The sprite of that name; an unknown name registers a placeholder under it and logs once.
SpriteId sprite_get(std::string_view name);
bool sprite_exists(SpriteId id);
// Never null for an id from sprite_add/sprite_get; null for kNoSprite and ids out of range.
const Sprite* sprite_data(SpriteId id);
int sprite_count();  // registered sprites, placeholders included

int sprite_get_number(SpriteId id);  // frames; 0 for none
int sprite_get_width(SpriteId id);
int sprite_get_height(SpriteId id);
double sprite_get_xoffset(SpriteId id);
double sprite_get_yoffset(SpriteId id);
BBox sprite_get_bbox(SpriteId id);

// Forgets every sprite (tests and a second boot in one process).
void sprite_registry_clear();

// The frame index a fractional image index selects: floor, wrapped into [0, frames).
int sprite_frame_index(SpriteId id, double subimg);

}  // namespace plat
