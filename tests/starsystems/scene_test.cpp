#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "actors/player/o_player.h"
#include "actors/starsobj/planets.h"
#include "core/camera/o_cam.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "platform/assets/image.h"
#include "platform/render/render.h"
#include "starsystems/generator.h"
#include "starsystems/o_bg.h"
#include "starsystems/o_star.h"
#include "starsystems/o_starS.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using namespace starsystems;

struct SceneFacts {
    int poster_pixels = 0;                      // of the system's colour around the poster's name
    double star_r = 0, star_g = 0, star_b = 0;  // the star's mean colour where it shows
    int planets = 0;
};

// A run started in `system` as the Home slider would choose it, drawn at 540 x 960: the start
// chunks, the art faded in, the star risen into the bottom of the view. `poster_colour` says
// whether a pixel has the system's colour.
SceneFacts scene(int system, const std::string& shot,
                 const std::function<bool(plat::Rgba)>& poster_colour) {
    test_support::HarnessConfig cfg;
    cfg.draw = true;
    cfg.display_w = 540;
    cfg.display_h = 960;
    test_support::GameHarness h(cfg);
    test_support::enter_menu(h);
    auto* ss = h.find<o_starS>();
    scr_starS_starS_set(*ss, system);
    h.find<core::o_master>()->tutorial_completed = 1;
    core::gS_set(core::gS_playStart);
    scr_starS_gen_playStart(*ss);
    for (int f = 0; f < 10 && core::gameState != core::gS_play; ++f) h.step(1);
    EXPECT_EQ(core::gameState, core::gS_play);
    auto* star = test_support::star();
    auto* cam = h.find<core::o_cam>();
    for (int f = 0; f < 45; ++f) {
        // Held just below the view, its top showing.
        star->spd_crnt = star->spd_max = 0;
        test_support::star_place(cam->y + cam->cam_h + star->rad - 350);
        h.step(1);
    }
    EXPECT_TRUE(star->oncam);
    const auto* bg = h.find<o_bg>();
    EXPECT_EQ(bg->starS_txt_draw, 1);
    EXPECT_TRUE(h.screenshot(test_support::screenshot_path(shot)));

    SceneFacts facts;
    plat::Image img;
    EXPECT_TRUE(plat::render_read_pixels(img));
    const double k = img.w / cam->cam_w;  // pixels per design unit
    const int nx = int((bg->starS_name_x - cam->x) * k), ny = int((bg->starS_name_y - cam->y) * k);
    for (int y = std::max(0, ny - 60); y < std::min(img.h, ny + 60); ++y)
        for (int x = std::max(0, nx - 250); x < std::min(img.w, nx + 250); ++x)
            facts.poster_pixels += poster_colour(img.at(x, y)) ? 1 : 0;
    int n = 0;
    for (int y = img.h - 60; y < img.h - 10; ++y)
        for (int x = img.w / 2 - 40; x < img.w / 2 + 40; ++x) {
            const plat::Rgba p = img.at(x, y);
            facts.star_r += p.r;
            facts.star_g += p.g;
            facts.star_b += p.b;
            ++n;
        }
    facts.star_r /= n;
    facts.star_g /= n;
    facts.star_b /= n;
    facts.planets = h.count(actors::o_planet_par::kind_id());
    return facts;
}

// Centauri's poster in yellow, Proxima's in red, each over its base art among the start's
// planets, and the star below in each system's own hue.
TEST(StarSystemScenes, CentauriAndProximaShowTheirPostersPlanetsAndStarHues) {
    const SceneFacts centauri = scene(
        1, "starS_scene_centauri", [](plat::Rgba p) { return p.r > 180 && p.g > 150 && p.b < 90; });
    const SceneFacts proxima = scene(
        13, "starS_scene_proxima", [](plat::Rgba p) { return p.r > 180 && p.g < 70 && p.b < 70; });
    EXPECT_GT(centauri.poster_pixels, 40);
    EXPECT_GT(proxima.poster_pixels, 40);
    EXPECT_GE(centauri.planets, 4);
    EXPECT_GE(proxima.planets, 4);
    const double hue_gap = std::abs(centauri.star_r - proxima.star_r) +
                           std::abs(centauri.star_g - proxima.star_g) +
                           std::abs(centauri.star_b - proxima.star_b);
    EXPECT_GT(hue_gap, 40) << centauri.star_r << " " << centauri.star_g << " " << centauri.star_b
                           << " / " << proxima.star_r << " " << proxima.star_g << " "
                           << proxima.star_b;
    for (const char* name : {"starS_scene_centauri", "starS_scene_proxima"})
        EXPECT_GT(std::filesystem::file_size(test_support::screenshot_path(name)), 10000u);
}

// Proxima a chunk above its start: the view over the newest chunk once the stepper has laid
// it, drawn into the build tree.
TEST(StarSystemScenes, AProximaChunkAboveTheStartIsLaidAndDrawn) {
    test_support::HarnessConfig cfg;
    cfg.draw = true;
    cfg.display_w = 540;
    cfg.display_h = 960;
    test_support::GameHarness h(cfg);
    test_support::enter_menu(h);
    auto* ss = h.find<o_starS>();
    scr_starS_starS_set(*ss, 13);
    h.find<core::o_master>()->tutorial_completed = 1;
    core::gS_set(core::gS_playStart);
    scr_starS_gen_playStart(*ss);
    for (int f = 0; f < 10 && core::gameState != core::gS_play; ++f) h.step(1);
    test_support::star_hold();
    test_support::camera_place(0, -2600);
    h.step(40);
    EXPECT_EQ(ss->chunk_y_end, -3600);  // the chunk above the start and the next
    int in_new_chunk = 0;
    plat::for_each_instance(actors::o_planet_par::kind_id(),
                            [&](plat::Instance& p) { in_new_chunk += p.y < -2400 ? 1 : 0; });
    EXPECT_GT(in_new_chunk, 0);
    const std::string shot = test_support::screenshot_path("starS_chunk_proxima");
    EXPECT_TRUE(h.screenshot(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);

    // The poster in Proxima's red, and none of it once one of its texts is empty.
    auto* bg = h.find<o_bg>();
    const auto red_near_poster = [&] {
        plat::Image img;
        EXPECT_TRUE(plat::render_read_pixels(img));
        const auto* cam = h.find<core::o_cam>();
        const double k = img.w / cam->cam_w;
        const int nx = int((bg->starS_name_x - cam->x) * k);
        const int ny = int((bg->starS_name_y - cam->y) * k);
        int n = 0;
        for (int y = std::max(0, ny - 60); y < std::min(img.h, ny + 60); ++y)
            for (int x = std::max(0, nx - 250); x < std::min(img.w, nx + 250); ++x) {
                const plat::Rgba p = img.at(x, y);
                n += p.r > 180 && p.g < 70 && p.b < 70 ? 1 : 0;
            }
        return n;
    };
    ASSERT_EQ(bg->starS_txt_draw, 1);
    EXPECT_GT(red_near_poster(), 40);
    bg->starS_sTtl_txt.clear();
    h.step(1);
    EXPECT_EQ(red_near_poster(), 0);
}

}  // namespace
