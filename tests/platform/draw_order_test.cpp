// Draw order across frames: the engine keeps its draw lists from frame to frame, so every change
// that moves an instance in the order must show in the next frame, and nothing else may.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/render/render.h"
#include "tests/support/offscreen.h"

namespace {

// Filled by the drawers as they draw. It is global because the engine calls ev_draw with no way to
// pass a result back.
std::vector<std::string> g_drawn;

class o_drawer : public plat::Instance {
    PLAT_KIND(o_drawer, plat::Instance)
  public:
    std::string tag;
    std::function<void()> in_draw;  // runs once, the next time it draws
    // The tag is noted before in_draw runs, so a drawer is listed even when its callback changes
    // the instances. The exchange empties the member first and keeps the function in a local, so
    // it runs once and stays alive for the whole call.
    void ev_draw() override {
        g_drawn.push_back(tag);
        if (auto fn = std::exchange(in_draw, {})) fn();
    }
};

class o_draw_stage : public plat::Instance {
    PLAT_KIND(o_draw_stage, plat::Instance)
  public:
    std::function<void()> in_step;  // runs once, in the next step
    // Runs its change in the middle of a frame, where the order for that frame's draw is not yet
    // settled.
    void ev_step() override {
        if (auto fn = std::exchange(in_step, {})) fn();
    }
};

// Listed out of depth order, so ties show the room's own layer order.
class DrawOrder : public ::testing::Test {
  protected:
    // The room must be entered before anything is created, since the instances are placed on its
    // layers by name. A greater depth draws earlier, and the two layers at 50 draw in the order
    // listed, mid_a before mid_b. Within a layer the older instance comes first, which gives D,
    // then C E, then B, then A.
    void SetUp() override {
        plat::engine_reset();
        g_drawn.clear();
        plat::RoomDef r;
        r.name = "r_draw_order";
        r.layers = {{"lyr_front", 0, true},
                    {"lyr_mid_a", 50, true},
                    {"lyr_mid_b", 50, true},
                    {"lyr_back", 100, true}};
        plat::room_enter_now(plat::room_add(r));
        // The stage is no o_drawer, so it never shows up in the drawn string.
        stage = plat::create<o_draw_stage>(0, 0, "lyr_front");
        for (auto [tag, layer] : {std::pair{"A", "lyr_front"},
                                  {"B", "lyr_mid_b"},
                                  {"C", "lyr_mid_a"},
                                  {"D", "lyr_back"},
                                  {"E", "lyr_mid_a"}})
            add(tag, layer);
    }
    void TearDown() override { plat::engine_reset(); }

  public:  // the steps' changes reach these through the fixture
    // Keeps the id and not the pointer, so that later steps can name an instance that may have
    // been destroyed since.
    void add(const std::string& tag, const char* layer) {
        auto* d = plat::create<o_drawer>(0, 0, layer);
        d->tag = tag;
        ids[tag] = d->id;
    }
    // The tag must be one that add() has seen: operator[] on the map would quietly insert an entry
    // for an unknown one.
    o_drawer* get(const std::string& tag) { return plat::inst_get<o_drawer>(ids[tag]); }
    static plat::LayerId lyr(const char* name) { return plat::layer_get_id(name); }

    // One frame; what it drew, in order.
    std::string frame() {
        // Cleared first, so the string holds this frame's draws alone, with single spaces between
        // tags and none at the ends.
        g_drawn.clear();
        plat::engine_run_frame();
        std::string out;
        for (const std::string& t : g_drawn) out += (out.empty() ? "" : " ") + t;
        return out;
    }

    o_draw_stage* stage = nullptr;
    std::map<std::string, plat::InstId> ids;
};

TEST_F(DrawOrder, FollowsEveryChangeFromTheNextFrame) {
    // A change to make, then the order expected from the very next frame.
    struct Step {
        const char* what;
        std::function<void(DrawOrder&)> change;
        const char* drawn;
    };
    // The steps build on each other: each starts from the state the last one left, so moving,
    // adding or removing one alters the expected strings after it. For instance, lyr_back at depth
    // 50 ties with both middle layers and draws after them because the room lists it last; when C
    // then joins that layer it draws before D, being older.
    const Step steps[] = {
        {"as placed: back first, equal depths in the room's layer order", [](DrawOrder&) {},
         "D C E B A"},
        {"a layer's depth", [](DrawOrder&) { plat::layer_set_depth(lyr("lyr_front"), 200); },
         "A D C E B"},
        {"a depth that ties keeps the layers' order",
         [](DrawOrder&) { plat::layer_set_depth(lyr("lyr_back"), 50); }, "A C E B D"},
        {"instance_set_layer",
         [](DrawOrder& t) { plat::instance_set_layer(t.ids["C"], lyr("lyr_back")); }, "A E B C D"},
        {"the layer field written directly",
         [](DrawOrder& t) { t.get("A")->layer = lyr("lyr_back"); }, "E B A C D"},
        {"event order within a layer",
         [](DrawOrder& t) { plat::instance_set_event_order(t.ids["D"], -1); }, "E B D A C"},
        {"hidden and deactivated are skipped where they stand",
         [](DrawOrder& t) {
             // Two different ways to drop out of the drawing. Neither may lose the instance's
             // place, which the next step checks by bringing both back to where they stood.
             t.get("B")->visible = false;
             plat::instance_deactivate(t.ids["E"]);
         },
         "D A C"},
        {"shown and activated again",
         [](DrawOrder& t) {
             t.get("B")->visible = true;
             plat::instance_activate(t.ids["E"]);
         },
         "E B D A C"},
        {"created in a step",
         [](DrawOrder& t) { t.stage->in_step = [&t] { t.add("F", "lyr_mid_b"); }; }, "E B F D A C"},
        {"destroyed in a step",
         [](DrawOrder& t) { t.stage->in_step = [&t] { plat::instance_destroy(t.ids["B"]); }; },
         "E F D A C"},
        {"destroyed and created in a draw: the one still to draw is skipped at once",
         [](DrawOrder& t) {
             // E draws first in this order, so F is still ahead in the same pass when it is
             // destroyed and must not be drawn.
             t.get("E")->in_draw = [&t] {
                 plat::instance_destroy(t.ids["F"]);
                 // G lands on E's own layer, right behind E, yet the pass already under way must
                 // not pick it up.
                 t.add("G", "lyr_mid_a");
             };
         },
         "E D A C"},
        {"the new one draws from the next frame", [](DrawOrder&) {}, "E G D A C"},
    };
    for (const Step& s : steps) {
        // The change is made between frames. Those that use in_step or in_draw only arm a callback
        // here, which then runs inside the frame.
        s.change(*this);
        EXPECT_EQ(frame(), s.drawn) << s.what;
    }
}

// Sprite elements and draw hooks draw with their layer too, where no instance is: a 64 x 64
// target, the view on it, each layer filling it with one colour.
class DrawOrderPixels : public test_support::Offscreen64 {
  protected:
    void SetUp() override {
        // The offscreen target is set up before the engine is used and, in TearDown, let go only
        // after the engine has been reset.
        Offscreen64::SetUp();
        plat::engine_reset();
        plat::RoomDef r;
        r.name = "r_draw_order_pixels";
        r.layers = {{"lyr_near", 0, true}, {"lyr_far", 10, true}};
        plat::room_enter_now(plat::room_add(r));
        // View and target have the same size and origin, so room coordinates equal pixel
        // coordinates.
        plat::view_set_pos(0, 0);
        plat::view_set_size(kSize, kSize);
        red = sprite("spr_draw_order_red", {255, 0, 0, 255});
        blue = sprite("spr_draw_order_blue", {0, 0, 255, 255});
    }
    void TearDown() override {
        plat::engine_reset();
        Offscreen64::TearDown();
    }
    // A one-frame sprite that covers the whole target in one colour, so whichever layer draws last
    // decides the centre pixel.
    static plat::SpriteId sprite(const char* name, plat::Rgba c) {
        plat::SpriteDef def;
        def.name = name;
        plat::Image img(kSize, kSize);
        for (plat::Rgba& p : img.px) p = c;
        def.frames = {std::move(img)};
        return plat::sprite_add(std::move(def));
    }
    // The centre's red and blue after one frame.
    static std::pair<int, int> frame() {
        plat::engine_run_frame();
        plat::Rgba p = pixel(kSize / 2, kSize / 2);
        return {p.r, p.b};
    }

    plat::SpriteId red = plat::kNoSprite, blue = plat::kNoSprite;
};

TEST_F(DrawOrderPixels, ElementsAndHooksDrawWithTheirLayer) {
    const plat::LayerId near = plat::layer_get_id("lyr_near"), far = plat::layer_get_id("lyr_far");
    plat::ElementId e = plat::layer_sprite_create(far, 0, 0, red);
    EXPECT_EQ(frame(), std::pair(255, 0)) << "an element alone on its layer";
    // Near has depth 0 and far has 10, so the hook draws after the element and its blue covers the
    // red.
    int hook = plat::layer_add_draw_hook(near, [this] { plat::draw_sprite(blue, 0, 0, 0); });
    EXPECT_EQ(frame(), std::pair(0, 255)) << "a hook alone on the nearer layer";
    // Now 20 against 10: the hook draws first and the red element covers it.
    plat::layer_set_depth(near, 20);
    EXPECT_EQ(frame(), std::pair(255, 0)) << "the hook's layer moved behind";
    plat::layer_sprite_destroy(e);
    EXPECT_EQ(frame(), std::pair(0, 255)) << "the element gone";
    // With no element and no hook the pixel must read 0, so nothing of the previous frame's
    // picture may remain.
    plat::layer_remove_draw_hook(hook);
    EXPECT_EQ(frame(), std::pair(0, 0)) << "nothing left";
}

// A layer's background repeats a 16 x 16 tile from the layer's position across the view: a red
// tile with a blue corner, scaled by 2 and laid from x = 5, y = 3, and only across.
TEST_F(DrawOrderPixels, ALayerBackgroundTilesFromTheLayersPositionAcrossTheView) {
    plat::SpriteDef def;
    def.name = "spr_draw_order_tile";
    plat::Image img(8, 8);
    for (plat::Rgba& p : img.px) p = {255, 0, 0, 255};
    // 2 x 2 source pixels scaled by 2 give a blue corner of 4 x 4, here covering x = 5 to 8 and y
    // = 3 to 6 in the first tile.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) img.at(x, y) = {0, 0, 255, 255};
    def.frames = {std::move(img)};
    const plat::SpriteId tile = plat::sprite_add(std::move(def));
    const plat::LayerId far = plat::layer_get_id("lyr_far");
    plat::layer_background_set(far, tile, true, false, 2);
    plat::layer_set_x(far, 5);
    plat::layer_set_y(far, 3);
    plat::engine_run_frame();
    const plat::Image shot = pixels();
    struct Probe {
        int x, y;
        int r, b;
    };
    // Tile corners at x = 5 - 16, 5, 21, 37, 53 and y = 3 only.
    for (Probe p :
         {Probe{6, 4, 0, 255}, Probe{22, 4, 0, 255}, Probe{54, 4, 0, 255}, Probe{2, 4, 255, 0},
          Probe{8, 10, 255, 0}, Probe{22, 2, 0, 0}, Probe{22, 30, 0, 0}}) {
        // Two examples: x = 2 falls in the tile that starts at -11, whose corner ends at -8, so it
        // is red; y = 30 lies below the single row, which covers 3 to 18, so nothing is drawn
        // there.
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(shot.at(p.x, p.y).r, p.r);
        EXPECT_EQ(shot.at(p.x, p.y).b, p.b);
    }
    // Tiling down as well starts rows at y = 3, 19 and 35, so (22, 36) falls in the blue corner of
    // the third row.
    plat::layer_background_set(far, tile, true, true, 2);
    plat::engine_run_frame();
    EXPECT_EQ(pixel(22, 36).b, 255) << "tiled down as well";
    plat::layer_background_set(far, plat::kNoSprite, false, false);
    plat::engine_run_frame();
    EXPECT_EQ(pixel(22, 4).r, 0) << "no background";
}

}  // namespace
