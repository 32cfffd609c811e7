// A small room that exercises the platform layer until the game's own controllers arrive:
// layers (one hidden), sprite elements moved by code, text, and objects that move and animate.
#include <cmath>
#include <string>

#include "app/game_entry.h"
#include "platform/loop/engine.h"
#include "platform/render/render.h"

namespace app {
namespace {

constexpr double kPi = 3.14159265358979323846;

class o_demo_planet : public plat::Instance {
    PLAT_KIND(o_demo_planet, plat::Instance)
public:
    void ev_create() override { sprite_index = plat::sprite_get("spr_planet_large"); }
    // A quarter of a degree a step, so one full turn takes 1440 steps.
    void ev_step() override { image_angle += 0.25; }
};

// Walks round the planet, the way the character will.
class o_demo_walker : public plat::Instance {
    PLAT_KIND(o_demo_walker, plat::Instance)
public:
    // The centre repeats the planet's position in game_boot; move one and the other must follow,
    // or the walker circles empty space. An angle of 90 starts it at the top.
    double ang = 90, cx = 540, cy = 1100, rad = 0;
    double frame = 0;
    void ev_create() override {
        sprite_index = plat::sprite_get("spr_player_grnd_move");
        plat::SpriteId planet = plat::sprite_get("spr_planet_large");
        // Half the height of the planet's bounding box, which puts the walker's origin on the
        // planet's edge.
        rad = (plat::sprite_get_bbox(planet).bottom - plat::sprite_get_bbox(planet).top) / 2.0;
    }
    void ev_step() override {
        ang += 0.6;
        x = cx + rad * std::cos(ang * kPi / 180);
        // Subtracted because y grows downwards: at 90 degrees the walker is at cy - rad, above the
        // centre.
        y = cy - rad * std::sin(ang * kPi / 180);
        // Gives 0 at the top of the planet, so the sprite is upright there and leans with the
        // surface elsewhere.
        image_angle = ang - 90;
        // Moves on by one image every four steps.
        frame += 0.25;
        image_index = frame;
    }
};

// Rises slowly; its glow is a sprite element on the back layer that follows it.
class o_demo_star : public plat::Instance {
    PLAT_KIND(o_demo_star, plat::Instance)
public:
    plat::ElementId glow = plat::kNoElement;
    void ev_create() override { sprite_index = plat::sprite_get("spr_star"); }
    void ev_room_start() override {
        // The layer is found by name, so the room must define "lyr_bg".
        glow = plat::layer_sprite_create(plat::layer_get_id("lyr_bg"), x, y,
                                         plat::sprite_get("spr_star_glow"));
    }
    void ev_step() override {
        y -= 0.5;
        // From 2000 at half a unit a step, the star passes 1500 after 1001 steps and starts again
        // at 2300, below the 1920-high view.
        if (y < 1500) y = 2300;
        // Comes after the wrap so that the glow jumps in the same step as the star.
        plat::layer_sprite_y(glow, y);
    }
};

class o_demo_orb : public plat::Instance {
    PLAT_KIND(o_demo_orb, plat::Instance)
public:
    double t = 0;
    void ev_create() override { sprite_index = plat::sprite_get("spr_orb_drkMtr"); }
    void ev_step() override {
        t += 1;
        // Swings between 0.9 and 1.1, once in about 63 steps.
        image_xscale = image_yscale = 1 + 0.1 * std::sin(t / 10);
    }
};

// Lives on a hidden layer: it still steps, it is never drawn.
class o_demo_counter : public plat::Instance {
    PLAT_KIND(o_demo_counter, plat::Instance)
public:
    int steps = 0;
    void ev_step() override { ++steps; }
    // A circle of radius 500 would be hard to miss if the hidden layer were ever drawn.
    void ev_draw() override { plat::draw_circle(x, y, 500, false); }
};

class o_demo_label : public plat::Instance {
    PLAT_KIND(o_demo_label, plat::Instance)
public:
    void ev_draw_gui() override {
        // The layout is written for a width of 1080 and scaled by s: at a width of 540, s is 0.5
        // and the title sits at 40.
        double gw = plat::display_get_gui_width(), s = gw / 1080.0;
        plat::draw_set_font(plat::font_find("fnt_display_bold_72"));
        plat::draw_set_halign(plat::HAlign::center);
        plat::draw_set_valign(plat::VAlign::top);
        plat::draw_set_colour(plat::c_white);
        plat::draw_text_transformed(gw / 2, 80 * s, "STAR CLIMB", s, s, 0);
        plat::draw_set_font(plat::font_find("fnt_oxygen_regular_24"));
        plat::draw_text_ext_transformed(gw / 2, 200 * s,
                                        "platform demo\nframe " +
                                            std::to_string(plat::engine_frame()),
                                        -1, 800, s * 1.5, s * 1.5, 0);
    }
};

}  // namespace

void game_boot(const GameContext&) {
    plat::RoomDef r;
    r.name = "r_demo";
    r.width = 1080;
    r.height = 1920;
    r.view_w = 1080;
    r.view_h = 1920;
    r.background = plat::make_colour_rgb(8, 10, 28);
    r.layers = {{"lyr_hidden", 50, false}, {"lyr_world", 100, true}, {"lyr_bg", 300, true}};
    r.instances = {
        {o_demo_star::kind_id(), 540, 2000, "lyr_bg", {}},
        {o_demo_planet::kind_id(), 540, 1100, "lyr_world", {}},
        {o_demo_walker::kind_id(), 540, 1100, "lyr_world", {}},
        {o_demo_orb::kind_id(), 300, 600, "lyr_world", {}},
        {o_demo_orb::kind_id(), 780, 700, "lyr_world",
         [](plat::Instance& i) { i.image_blend = plat::make_colour_rgb(200, 120, 255); }},
        {o_demo_counter::kind_id(), 540, 960, "lyr_hidden", {}},
        {o_demo_label::kind_id(), 0, 0, "lyr_world", {}},
    };
    plat::room_enter_now(plat::room_add(std::move(r)));
}

// The demo has no state of its own to report, so the JSON stays as it came.
void game_state_fields(plat::Json&) {}

void game_shutdown() {}

}  // namespace app
