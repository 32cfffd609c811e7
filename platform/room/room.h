// Rooms: ordered named layers, placed instances with creation code, sprite elements on layers,
// the world view, and the sizes of the display, window, application surface and interface layer.
// The engine owns the current room; these functions act on it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/sprite.h"
#include "platform/loop/instance.h"

namespace plat {

struct LayerDef {
    std::string name;
    int depth = 0;  // larger depths are drawn first (further back)
    bool visible = true;
};

struct PlacedInstance {
    KindId kind = kNoKind;
    double x = 0, y = 0;
    std::string layer;
    // Runs as the new instance after its create event.
    std::function<void(Instance&)> creation_code;
};

struct RoomDef {
    std::string name;
    double width = 1080, height = 1920;
    std::vector<LayerDef> layers;
    std::vector<PlacedInstance> instances;
    double view_w = 0, view_h = 0;  // 0: the room's size
    uint32_t background = 0;        // clear colour
    // Runs after every placed instance exists, before the room-start events.
    std::function<void()> creation_code;
};

using RoomId = int;
constexpr RoomId kNoRoom = -4;
RoomId room_add(RoomDef def);
RoomId room_find(std::string_view name);
RoomId room_current();
std::string room_name(RoomId r);
void room_registry_clear();

// ---- layers of the current room
LayerId layer_get_id(std::string_view name);  // kNoLayer when the room has no such layer
std::string layer_get_name(LayerId l);
bool layer_exists(LayerId l);
void layer_set_visible(LayerId l, bool visible);
bool layer_get_visible(LayerId l);
void layer_set_depth(LayerId l, int depth);
int layer_get_depth(LayerId l);
void layer_set_x(LayerId l, double x);  // moves the layer's elements, not its instances
void layer_set_y(LayerId l, double y);
double layer_get_x(LayerId l);
double layer_get_y(LayerId l);
int layer_count();
// Code drawn with a layer, after its sprite elements and instances (particle systems use it).
using LayerDrawHook = std::function<void()>;
int layer_add_draw_hook(LayerId l, LayerDrawHook fn);
void layer_remove_draw_hook(int hook);

// ---- a layer's background: one image drawn behind its elements at the layer's position
// (layer_set_x, layer_set_y), repeated across the view along each tiled axis, at `scale`;
// kNoSprite for none
void layer_background_set(LayerId l, SpriteId spr, bool htiled, bool vtiled, double scale = 1);
SpriteId layer_background_get(LayerId l);

// ---- sprite elements on layers
using ElementId = int;
constexpr ElementId kNoElement = -1;
ElementId layer_sprite_create(LayerId l, double x, double y, SpriteId spr);
bool layer_sprite_exists(ElementId e);
void layer_sprite_destroy(ElementId e);
void layer_sprite_x(ElementId e, double x);
void layer_sprite_y(ElementId e, double y);
double layer_sprite_get_x(ElementId e);
double layer_sprite_get_y(ElementId e);
void layer_sprite_change(ElementId e, SpriteId spr);
void layer_sprite_xscale(ElementId e, double s);
void layer_sprite_yscale(ElementId e, double s);
void layer_sprite_angle(ElementId e, double a);
void layer_sprite_blend(ElementId e, uint32_t colour);
void layer_sprite_alpha(ElementId e, double a);
void layer_sprite_index(ElementId e, double subimg);

// ---- the world view
void view_set_pos(double x, double y);
void view_set_size(double w, double h);
double view_get_x();
double view_get_y();
double view_get_w();
double view_get_h();

// ---- sizes
// The display the game sizes itself to (a setting on a desktop, set by tests).
void display_set_size(int w, int h);
int display_get_width();
int display_get_height();
// The application surface: the size the world is rendered at.
void app_surface_resize(int w, int h);
int app_surface_get_width();
int app_surface_get_height();
// The interface layer: interface drawing and the pointer use its coordinates.
void display_set_gui_size(double w, double h);
double display_get_gui_width();
double display_get_gui_height();

}  // namespace plat
