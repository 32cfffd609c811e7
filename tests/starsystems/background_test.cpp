#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "art/art.h"
#include "core/camera/o_cam.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "platform/assets/sprite.h"
#include "platform/room/room.h"
#include "starsystems/o_bg.h"
#include "starsystems/o_starS.h"
#include "tests/support/world.h"

namespace {

using namespace starsystems;
using test_support::camera_place;

// (background, part) of the three segments, lowest first.
using Strip = std::array<std::pair<int, int>, 3>;

Strip strip(const o_bg& bg) {
    Strip s;
    for (size_t r = 0; r < 3; ++r) s[r] = {int(bg.base[r][seg_bg]), int(bg.base[r][seg_part])};
    return s;
}

// In play with no character: the background scrolls with a camera the test puts.
class Background : public test_support::EmptySpaceGame {
  protected:
    void SetUp() override {
        view_y = 0;
        EmptySpaceGame::SetUp();
        bg = plat::inst<o_bg>();
        cam = plat::inst<core::o_cam>();
        ASSERT_TRUE(bg && cam);
    }
    // The run start's rebuild from `start`, then play from height 0.
    void run_start(int start) {
        bg->base_bg_id_start = start;
        camera_place(0, 0);
        scr_bg_gS_playStart(*bg);
        h->step(1);
    }
    o_bg* bg = nullptr;
    core::o_cam* cam = nullptr;
};

TEST_F(Background, TheRunStartPutsThePosterSegmentInTheMiddleAfterTheBackgroundBefore) {
    run_start(0);
    EXPECT_EQ(strip(*bg), (Strip{{{6, 2}, {0, 0}, {0, 1}}}));
    EXPECT_EQ(bg->starS_base_seg, 1);
    run_start(4);
    EXPECT_EQ(strip(*bg), (Strip{{{3, 2}, {4, 0}, {4, 1}}}));
    EXPECT_EQ(bg->base_pos_y, 0);
    // Every part 0 is background 0's art.
    EXPECT_EQ(plat::SpriteId(bg->base[1][seg_sprite]), plat::sprite_find("spr_bg_base_0_0"));
    EXPECT_EQ(plat::SpriteId(bg->base[2][seg_sprite]), plat::sprite_find("spr_bg_base_4_1"));
}

// The strip passes at 0.3 of the camera's speed: the first shift once the middle segment is
// half a segment below the view's top (3,200 climbed), then one every 6,400; three shifts are
// one background, and after 6 comes 0. A camera dropping back shifts the other way.
TEST_F(Background, ClimbingShiftsTheStripEvery6400AndDroppingBackShiftsItBack) {
    run_start(6);
    struct Shift {
        double cam_y;
        Strip after;
        int poster_seg;
    };
    std::vector<Shift> seen;
    Strip last = strip(*bg);
    for (double y = 0; y >= -17000; y -= 50) {
        camera_place(0, y);
        h->step(1);
        if (strip(*bg) != last) {
            seen.push_back({y, strip(*bg), bg->starS_base_seg});
            last = strip(*bg);
        }
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].cam_y, -3250);
    EXPECT_EQ(seen[1].cam_y, -9650);
    EXPECT_EQ(seen[2].cam_y, -16050);
    EXPECT_EQ(seen[0].after, (Strip{{{6, 0}, {6, 1}, {6, 2}}}));
    EXPECT_EQ(seen[0].poster_seg, 0);
    EXPECT_EQ(seen[1].after, (Strip{{{6, 1}, {6, 2}, {0, 0}}}));
    EXPECT_EQ(seen[1].poster_seg, 2);
    EXPECT_EQ(seen[2].after, (Strip{{{6, 2}, {0, 0}, {0, 1}}}));

    // Back down past the last shift's point: the strip returns to the parts before it.
    camera_place(0, -15000);
    h->step(1);
    EXPECT_EQ(strip(*bg), (Strip{{{6, 1}, {6, 2}, {0, 0}}}));
}

TEST_F(Background, TheStripMovesOneSegmentAFrameAtMost) {
    run_start(2);
    camera_place(0, -16050);
    h->step(1);
    EXPECT_EQ(strip(*bg), (Strip{{{2, 0}, {2, 1}, {2, 2}}}));
    h->step(1);
    EXPECT_EQ(strip(*bg), (Strip{{{2, 1}, {2, 2}, {3, 0}}}));
    h->step(1);
    EXPECT_EQ(strip(*bg), (Strip{{{2, 2}, {3, 0}, {3, 1}}}));
    h->step(5);
    EXPECT_EQ(strip(*bg), (Strip{{{2, 2}, {3, 0}, {3, 1}}}));
}

// Segments follow the camera's corner as an unzoomed view would have it, at 0.7; only those
// overlapping the view are shown, and the art fades in.
TEST_F(Background, PlayScrollsAtSevenTenthsFromTheZoomCorrectedCornerAndShowsWhatIsInView) {
    run_start(1);
    camera_place(100, -1000);
    cam->zoom_fly_crnt = cam->zoom_fly_targ = 1.2;  // as a flight zooms out
    core::scr_cam_zoom_update(*cam);
    h->step(1);
    ASSERT_NE(cam->cam_w, cam->cam_w_ini);
    const double cx = cam->x - (cam->cam_w_ini - cam->cam_w) / 2;
    const double cy = cam->y - (cam->cam_h_ini - cam->cam_h) / 2;
    EXPECT_DOUBLE_EQ(bg->base[1][seg_x], cx * 0.7);
    EXPECT_DOUBLE_EQ(bg->base[1][seg_y], cy * 0.7);
    EXPECT_DOUBLE_EQ(bg->base[0][seg_y], cy * 0.7 + 1920);
    for (size_t r = 0; r < 3; ++r) {
        const double top = bg->base[r][seg_y];
        EXPECT_EQ(bg->base[r][seg_show], top < cam->cam_end_y && top + 1920 > cy ? 1 : 0) << r;
    }
    EXPECT_GT(bg->base_a, 0);
    h->step(60);
    EXPECT_EQ(bg->base_a, 1);
}

// The poster is drawn only near the view; on high graphics its white copy slides against it.
TEST_F(Background, ThePosterIsDrawnNearTheViewWithItsFrontCopyOnHighGraphics) {
    auto* vis = plat::inst<core::o_vis>();
    for (int level : {core::graphics_low, core::graphics_high}) {
        SCOPED_TRACE(level);
        vis->stng_graphics = level;
        run_start(3);
        EXPECT_EQ(bg->starS_txt_front_draw, level == core::graphics_high ? 1 : 0);
    }
    const auto& seg = bg->base[size_t(bg->starS_base_seg)];
    EXPECT_DOUBLE_EQ(bg->starS_name_x, seg[seg_x] + cam->cam_w_ini / 2);
    EXPECT_DOUBLE_EQ(bg->starS_name_y, seg[seg_y] + cam->cam_h_ini / 2);
    EXPECT_DOUBLE_EQ(bg->starS_sTtl_y, bg->starS_name_y - 185.6);
    EXPECT_DOUBLE_EQ(bg->starS_name_front_x, bg->starS_name_x + 2 + cam->x * 0.01);
    EXPECT_DOUBLE_EQ(bg->starS_name_front_y, bg->starS_name_y - 2 + (cam->y - seg[seg_y]) * 0.01);
    EXPECT_DOUBLE_EQ(bg->starS_sTtl_front_y,
                     bg->starS_sTtl_y - 1 + 0.75 * (cam->y - seg[seg_y]) * 0.01);

    // Drawn while the name is no more than 100 above the view's top and the subtitle above its
    // bottom + 100.
    struct Case {
        double cam_from_name;  // the camera's y minus the name's
        int want;
    };
    const double limit = cam->cam_h + 100;
    for (Case c : {Case{-50, 1}, Case{99, 1}, Case{101, 0}, Case{-185.6 - limit + 1, 1},
                   Case{-185.6 - limit - 1, 0}}) {
        SCOPED_TRACE(c.cam_from_name);
        camera_place(0, bg->starS_name_y + c.cam_from_name);
        scr_bg_starS_name_pos_set();
        EXPECT_EQ(bg->starS_txt_draw, c.want);
    }
}

// Back in the menu the art stays where the run left it and fades out.
TEST_F(Background, InTheMenuTheArtFadesOutWhereTheRunLeftIt) {
    EXPECT_EQ(bg->localState, 1);  // its first menu frame is behind it
    EXPECT_EQ(plat::layer_get_name(bg->layer), "lyr_bg_base");
    run_start(2);
    camera_place(0, -500);
    h->step(40);
    ASSERT_GT(bg->base_a, 0.9);
    core::gS_set(core::gS_menu);
    bg->base_pos_y = bg->base[1][seg_y] + 700;  // as the return to menu shifts it
    camera_place(0, 800);
    h->step(1);
    EXPECT_LT(bg->base_a, 0.9);
    EXPECT_EQ(bg->base[1][seg_y], bg->base_pos_y);
    EXPECT_EQ(bg->base[0][seg_y], bg->base_pos_y + 1920);
    EXPECT_EQ(bg->base[2][seg_y], bg->base_pos_y - 1920);
    h->step(60);
    EXPECT_EQ(bg->base_a, 0);
}

// The star fields drift in the menu by the chosen system's speed, each by its own parallax.
TEST_F(Background, InTheMenuTheStarFieldsDriftByTheSystemsSpeed) {
    core::gS_set(core::gS_menu);
    scr_bg_layer_speed_set(*bg, 0, plat::inst<o_starS>()->starS[10].starS_spd);  // Mesier 83
    EXPECT_DOUBLE_EQ(bg->lyr[0][lyr_spd_y], 3.24);
    EXPECT_DOUBLE_EQ(bg->lyr[1][lyr_spd_y], 3.69);
    EXPECT_EQ(bg->lyr[0][lyr_spd_x], 0);
    h->step(1);
    const double off0 = bg->lyr[0][lyr_off_y];
    h->step(1);
    EXPECT_NEAR(bg->lyr[0][lyr_off_y] - off0, 3.24, 1e-9);
    const plat::LayerId l0 = plat::layer_get_id("lyr_bg_stars_0");
    EXPECT_DOUBLE_EQ(plat::layer_get_y(l0), (cam->y + bg->lyr[0][lyr_off_y]) * 0.64);
    EXPECT_NE(plat::layer_background_get(l0), plat::kNoSprite);
}

// The seven backgrounds' parts, the shared part 0 and the two star tiles stay within 32 MB of
// pixels; the copies to either side are the same art drawn mirrored, with none of its own.
TEST_F(Background, TheArtFitsItsBudget) {
    double bytes = 0;
    int parts = 0;
    for (plat::SpriteId id = 0; id < plat::sprite_count(); ++id) {
        const plat::Sprite* s = plat::sprite_data(id);
        if (!s || s->name.rfind("spr_bg_", 0) != 0) continue;
        bytes += double(s->width) * s->height * 4 * double(s->frames.size());
        if (s->name.rfind("spr_bg_base_", 0) == 0) ++parts;
    }
    EXPECT_EQ(parts, 15);
    EXPECT_LT(bytes, 32.0 * 1024 * 1024);
    const plat::Sprite* part = plat::sprite_data(plat::sprite_find("spr_bg_base_3_1"));
    ASSERT_TRUE(part && !part->placeholder);
    const plat::Image& a = part->frames[0];
    // On screen the part is drawn at its design size.
    EXPECT_EQ(a.w * art::kBgBaseDrawScale, 1080);
    EXPECT_EQ(a.h * art::kBgBaseDrawScale, 1920);
}

}  // namespace
