/*
 * Checks the camera o_cam: how it picks its sizes for a display, follows an object, shakes, zooms,
 * and tells whether something is on screen. The fixture makes a room, fixes the random seed and
 * installs the links through which the camera reaches the star, the master and the interface.
 * Tests put values straight into the camera's public fields or call the request functions, then
 * run its step by hand and compare fields with the platform's view. The game state decides whether
 * a step moves the camera, and dt_f how much time a step stands for, so tests set these before
 * stepping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "core/camera/o_cam.h"
#include "core/game_entry.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/random/random.h"
#include "platform/render/render.h"
#include "platform/room/room.h"
#include "starsystems/o_star.h"
#include "ui/o_ui.h"

namespace {

using core::o_cam;

// Stands in for the character: a position and a vertical flight speed found by name.
class o_cam_flyer : public plat::Instance {
    PLAT_KIND(o_cam_flyer, plat::Instance)
public:
    // Negative is rising and positive is falling; the look-ahead cases depend on this sign.
    double fly_vel_v = 0;
    // Makes the speed findable by name, which is how the camera reads it without knowing this
    // type.
    PLAT_NAMED_FIELDS(fly_vel_v)
};

// Something with a position and no flight speed at all.
class o_cam_thing : public plat::Instance {
    PLAT_KIND(o_cam_thing, plat::Instance)
};

class CamTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::engine_reset();
        plat::room_registry_clear();
        plat::log_clear();
        plat::RoomDef r;
        r.name = "r_cam";
        r.layers = {{"lyr", 0, true}};
        plat::room_enter_now(plat::room_add(r));
        core::globals_reset();
        // Shake offsets are random. A fixed seed gives the same ones on every run, so checks such
        // as "the corner has moved" do not vary.
        plat::random_set_seed(7);
        // As the boot does: the star, the master and the interface below are the game's.
        core::cam_links_install();
    }
    void TearDown() override {
        plat::engine_reset();
        core::globals_reset();
        // Puts empty links in place of the installed ones, so that the next user of the camera
        // starts without them.
        core::cam_links_set({});
    }

    // A camera on a display, with the view at the design width as after boot.
    o_cam& booted_cam(int w = 1080, int h = 1920) {
        // The size has to be set before the camera is made, because the camera picks its render
        // size on creation. newRes_intW then brings the view to 1080 wide and keeps the shape.
        plat::display_set_size(w, h);
        o_cam* c = plat::create<o_cam>(0, 0, "lyr");
        core::newRes_intW(*c, c->cam_w, c->cam_h);
        return *c;
    }
    // Calls the camera's step alone, not an engine frame. No other instance moves, and dt_f keeps
    // the value the test gave it.
    void steps(o_cam& c, int n) {
        for (int i = 0; i < n; ++i) c.ev_step();
    }
};

// ---------------------------------------------------------------------------------------------
// Resolution

struct ResCase {
    int disp_w, disp_h;
    // At the start the interface scale is the display height over 1920, as 1280 / 1920 = 0.6667.
    // After boot it is the render width over 1080, as 1440 / 1080 = 1.3333.
    double render_w, render_h, gui_scl;   // at start
    double view_h_after, gui_scl_after;   // after boot (the view is 1080 wide)
};

// gtest finds this by its name and argument type and prints the display size for a failed case,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const ResCase& k, std::ostream* os) { *os << k.disp_w << " x " << k.disp_h; }

class CamResolution : public CamTest, public ::testing::WithParamInterface<ResCase> {};

TEST_P(CamResolution, RenderSizeAtStartAndDesignWidthAfterBoot) {
    const ResCase k = GetParam();
    plat::display_set_size(k.disp_w, k.disp_h);
    // The interface controller has to exist before the camera, because the camera writes the scale
    // into it while it is being made.
    ui::o_ui* u = plat::create<ui::o_ui>(0, 0, "lyr");
    o_cam& c = *plat::create<o_cam>(0, 0, "lyr");

    EXPECT_DOUBLE_EQ(c.cam_w, k.render_w);
    EXPECT_DOUBLE_EQ(c.cam_h, k.render_h);
    EXPECT_DOUBLE_EQ(c.cam_w_ini, k.render_w);
    EXPECT_DOUBLE_EQ(plat::view_get_w(), k.render_w);
    EXPECT_DOUBLE_EQ(plat::view_get_h(), k.render_h);
    EXPECT_EQ(plat::view_get_x(), 0);
    EXPECT_EQ(plat::view_get_y(), 0);
    // At start the surfaces keep the display's size.
    EXPECT_EQ(plat::app_surface_get_width(), k.disp_w);
    EXPECT_EQ(plat::app_surface_get_height(), k.disp_h);
    EXPECT_EQ(plat::window_get_width(), k.disp_w);
    EXPECT_NEAR(u->gui_scl, k.gui_scl, 1e-4);
    EXPECT_DOUBLE_EQ(u->gui_sclInv * u->gui_scl, 1);
    EXPECT_EQ(u->gui_w, k.disp_w);

    // The second sizing, fed with the camera's own render size. Only the proportion matters for
    // the view: 1080 x 2560 / 1440 gives a height of 1920.
    core::newRes_intW(c, c.cam_w, c.cam_h);
    EXPECT_DOUBLE_EQ(c.cam_w, 1080);
    EXPECT_NEAR(c.cam_h, k.view_h_after, 1e-9);
    EXPECT_NEAR(c.cam_h_ini_hlf, k.view_h_after / 2, 1e-9);
    EXPECT_DOUBLE_EQ(plat::view_get_w(), 1080);
    EXPECT_NEAR(plat::view_get_h(), k.view_h_after, 1e-9);
    // After boot the surfaces take the render size chosen at start.
    EXPECT_EQ(plat::app_surface_get_width(), std::lround(k.render_w));
    EXPECT_EQ(plat::app_surface_get_height(), std::lround(k.render_h));
    EXPECT_EQ(plat::window_get_height(), std::lround(k.render_h));
    EXPECT_NEAR(u->gui_scl, k.gui_scl_after, 1e-4);
    EXPECT_NEAR(u->gui_sclInv, 1 / k.gui_scl_after, 1e-4);
    EXPECT_DOUBLE_EQ(u->gui_w, k.render_w);
    EXPECT_DOUBLE_EQ(u->gui_h, k.render_h);
}

// The render size is the display's size multiplied or divided by a whole number, chosen so that
// the height comes near 1920; the width goes by the same factor. For 2688 the half, 1344, is 576
// away and the full height 768, so 1242 becomes 621. For 1000 the double, 2000, is 80 away against
// 920.
INSTANTIATE_TEST_SUITE_P(
    CamDisplays, CamResolution,
    ::testing::Values(
        ResCase{1080, 1920, 1080, 1920, 1, 1920, 1},
        // 1280 and 2560 are equally far from 1920: the ceil form wins.
        ResCase{720, 1280, 1440, 2560, 0.6667, 1920, 1.3333},
        // Half of 2688 is nearer 1920 than 2688.
        ResCase{1242, 2688, 621, 1344, 1.4, 1080.0 * 2688 / 1242, 621.0 / 1080},
        // The floor form wins only when strictly nearer: 2400 against 1200, 1800 against 3600.
        ResCase{1350, 2400, 1350, 2400, 1.25, 1920, 1.25},
        ResCase{900, 1800, 900, 1800, 0.9375, 2160, 900.0 / 1080},
        ResCase{500, 1000, 1000, 2000, 1000.0 / 1920, 2160, 1000.0 / 1080}));

TEST_F(CamTest, ResolutionLogsItsSizesAndTheInterfaceScaleAfterBoot) {
    plat::display_set_size(720, 1280);
    plat::create<ui::o_ui>(0, 0, "lyr");
    o_cam& c = *plat::create<o_cam>(0, 0, "lyr");
    EXPECT_TRUE(plat::log_contains("new width : 1440"));
    EXPECT_TRUE(plat::log_contains("new half height : 1280"));
    // The scale is logged only by the sizing after boot, so it must not be there yet.
    EXPECT_FALSE(plat::log_contains("gui scl: "));
    core::newRes_intW(c, c.cam_w, c.cam_h);
    EXPECT_TRUE(plat::log_contains("new height : 1920"));
    EXPECT_TRUE(plat::log_contains("gui scl: 1.3333"));
    EXPECT_TRUE(plat::log_contains("gui w: 1440"));
}

TEST_F(CamTest, ResolutionAsksTheMasterToCentreTheWindowTwoFramesOn) {
    core::o_master* m = plat::create<core::o_master>(0, 0, "lyr");
    // Set to -1 so that a 2 read back can only come from the sizing. The same is done before the
    // second call, to show that every newRes_intW asks again.
    m->alarm[0] = -1;
    o_cam& c = booted_cam();
    EXPECT_EQ(m->alarm[0], 2);
    m->alarm[0] = -1;
    core::newRes_intW(c, c.cam_w, c.cam_h);
    EXPECT_EQ(m->alarm[0], 2);
}

TEST_F(CamTest, ResolutionWithoutInterfaceControllerStillSizesTheView) {
    plat::display_set_size(720, 1280);
    o_cam& c = *plat::create<o_cam>(0, 0, "lyr");
    core::newRes_intW(c, c.cam_w, c.cam_h);
    EXPECT_DOUBLE_EQ(plat::view_get_h(), 1920);
    // The interface controller made later starts from its own scale of 1.
    EXPECT_EQ(plat::create<ui::o_ui>(0, 0, "lyr")->gui_scl, 1);
}

TEST_F(CamTest, SetResPutsEverythingAtOneSizeAndTheScaleAtOne) {
    ui::o_ui* u = plat::create<ui::o_ui>(0, 0, "lyr");
    o_cam& c = booted_cam(720, 1280);
    // Unlike newRes_intW this keeps no design width: surface, interface and view all become 800 x
    // 1600, so one interface unit is one pixel.
    core::setRes(c, 800, 1600);
    EXPECT_EQ(plat::app_surface_get_width(), 800);
    EXPECT_DOUBLE_EQ(plat::display_get_gui_height(), 1600);
    EXPECT_DOUBLE_EQ(plat::view_get_w(), 800);
    EXPECT_DOUBLE_EQ(c.cam_h_ini, 1600);
    EXPECT_EQ(u->gui_scl, 1);
}

// ---------------------------------------------------------------------------------------------
// Game states

TEST_F(CamTest, OnlyTheMenuAndRunStatesMoveTheCamera) {
    struct Case {
        core::GameState state;
        bool moves;
    };
    const Case cases[] = {
        {core::gS_boot, false},      {core::gS_pauseOs, false}, {core::gS_agreement, false},
        {core::gS_menu, true},       {core::gS_playStart, false}, {core::gS_play, true},
        {core::gS_playDeath, true},  {core::gS_playScores, true}, {core::gS_pause, false},
        {core::gS_freeze, false},
    };
    o_cam& c = booted_cam();
    for (const Case& k : cases) {
        // Each case starts with the corner 100 away from its target and a zoom waiting at time 0,
        // so a state that moves the camera has to show both. Without this reset a case would
        // inherit the progress of the one before.
        c.x = 100;
        c.stc_targ_x = 0;
        c.zoom[core::row_tCrnt] = 0;
        core::camZoom(1, 1.5, 0, 10, core::EaseId::linear, 0);
        core::gS_set(k.state);
        c.ev_step();
        EXPECT_EQ(c.x != 100, k.moves) << "state " << k.state;
        EXPECT_EQ(c.zoom[core::row_tCrnt] > 0, k.moves) << "state " << k.state;
    }
}

// In gS_playEnd the camera aims for the corner at 0, flight zoom 1 and a 30-step zoom from 1.1 to
// 1, but the zoom's clock stays at 0. The menu then runs it down.
TEST_F(CamTest, ReturnToMenuHoldsItsZoomRequestUntilTheMenuRunsIt) {
    o_cam& c = booted_cam();
    c.zoom[core::row_crnt] = 1.1;
    c.zoom_fly_lerpVal = 0.025;
    c.stc_targ_x = 300;
    core::gS_set(core::gS_playEnd);
    steps(c, 5);
    EXPECT_EQ(c.stc_targ_x, 0);
    EXPECT_EQ(c.zoom_fly_targ, 1);
    EXPECT_EQ(c.zoom_fly_lerpVal, 0.3);
    EXPECT_EQ(c.zoom[core::row_crnt], 1.1);
    EXPECT_EQ(c.zoom[core::row_tCrnt], 0);
    EXPECT_EQ(c.zoom[core::row_tMax], 30);

    core::gS_set(core::gS_menu);
    // A zoom of n steps lands on step n + 1. After 30 steps it is still above 1, and the 31st puts
    // it exactly on 1.
    steps(c, 30);
    EXPECT_GT(c.zoom[core::row_crnt], 1);
    c.ev_step();
    EXPECT_EQ(c.zoom[core::row_crnt], 1);
    EXPECT_DOUBLE_EQ(plat::view_get_w(), 1080);
}

// ---------------------------------------------------------------------------------------------
// Follow

class CamFollow : public CamTest {
protected:
    void SetUp() override {
        CamTest::SetUp();
        cam = &booted_cam();
        star = plat::create<starsystems::o_star>(540, 6000, "lyr");
        flyer = plat::create<o_cam_flyer>(540, 1000, "lyr");
        // As the run start hands the camera its character.
        cam->flw_targ_id = flyer->id;
        // The follow point starts at the view's corner, which is 0, 0 here. Tests count on that
        // gap, such as 1000 down to the flyer.
        cam->flw_x = cam->x;
        cam->flw_y = cam->y;
        cam->localState = core::camLS_follow;
        core::gS_set(core::gS_playStart);
        cam->ev_step();
        core::gS_set(core::gS_play);
    }
    o_cam* cam = nullptr;
    starsystems::o_star* star = nullptr;
    o_cam_flyer* flyer = nullptr;
};

TEST_F(CamFollow, LookAheadTurnsTowardANearStarAndLooksAheadFromFifteenHundred) {
    struct Case {
        const char* what;
        double star_x, star_y, vel_v;
        double targ_x, targ_y;
    };
    // The first star is 300 across and 1200 down from the flyer, about 1237 away, so the target is
    // 5% of each: 15 and 60. At exactly 1500 the look-ahead is already in use: 216 is a fifth of
    // the 1080 width, towards the star's side, and 307.2 is 16% of 1920, upwards unless falling. A
    // star straight below counts as being on the right.
    const Case cases[] = {
        {"near: 5% of the way to the star", 840, 2200, -5, 15, 60},
        {"at 1500, rising, star on the right", 540, 2500, -5, 216, -307.2},
        {"far, falling, star on the left", 100, 4000, 5, -216, 0},
        {"far, standing still", 900, 4000, 0, 216, -307.2},
    };
    for (const Case& k : cases) {
        star->x = k.star_x;
        star->y = k.star_y;
        flyer->fly_vel_v = k.vel_v;
        // Starts the offset from 0, so that a single step shows 1% of the target: 0.15 for a
        // target of 15.
        cam->flw_offSet_x = cam->flw_offSet_y = 0;
        cam->ev_step();
        EXPECT_NEAR(cam->flw_offSet_targ_x, k.targ_x, 1e-9) << k.what;
        EXPECT_NEAR(cam->flw_offSet_targ_y, k.targ_y, 1e-9) << k.what;
        // The offset moves 1% of the way per step.
        EXPECT_NEAR(cam->flw_offSet_x, 0.01 * k.targ_x, 1e-9) << k.what;
    }
}

// At dt_f 2 the offset still moves by a plain 1%, to -3.072, while the follow point covers 0.2 of
// its gap. That gap is the flyer's full 1000, so this step's offset is not part of it.
TEST_F(CamFollow, OffsetsMoveByWholeStepsWhileTheFollowPointMovesByFrameTime) {
    core::dt_f = 2;
    cam->ev_step();
    EXPECT_NEAR(cam->flw_offSet_y, 0.01 * -307.2, 1e-9);
    // 0.1 of the gap per sixtieth: twice that in a double-length frame.
    EXPECT_NEAR(cam->flw_y, 0.2 * 1000, 1e-9);
}

// An object without the named speed must not break the follow. It gets the upward look-ahead, as
// one that stands still does.
TEST_F(CamFollow, FollowedObjectWithoutFlightSpeedCountsAsNotFalling) {
    o_cam_thing* t = plat::create<o_cam_thing>(540, 1000, "lyr");
    cam->flw_targ_id = t->id;
    cam->ev_step();
    EXPECT_NEAR(cam->flw_offSet_targ_y, -307.2, 1e-9);
}

TEST_F(CamFollow, SlidesFromTheCornerToCentreAndStaysCentredThroughZoom) {
    star->x = 100;  // off to one side, so the sideways look-ahead settles
    steps(*cam, 400);
    // This start offset carries the view from corner to centre. Only once it has reached 0 does
    // the view's centre lie on the follow point.
    EXPECT_EQ(cam->flw_cam_wh_offSet_start, 0);
    EXPECT_NEAR(cam->flw_x, cam->flw_targ_x, 1);
    EXPECT_NEAR(cam->cam_cent_x, cam->flw_x, 1e-9);
    EXPECT_NEAR(cam->cam_cent_y, cam->flw_y, 1e-9);
    EXPECT_DOUBLE_EQ(plat::view_get_x(), cam->x);
    EXPECT_DOUBLE_EQ(plat::view_get_y(), cam->y);

    // A wider view needs a new corner to keep its centre. The checks after it fail if the size
    // changes and the position is not worked out again.
    cam->zoom_fly_targ = 1.2;
    steps(*cam, 30);
    EXPECT_GT(cam->cam_w, 1080);
    EXPECT_DOUBLE_EQ(plat::view_get_w(), cam->cam_w);
    EXPECT_NEAR(cam->cam_cent_x, cam->flw_x, 1e-9);
    EXPECT_DOUBLE_EQ(cam->cam_end_y, cam->y + cam->cam_h);
}

TEST_F(CamFollow, LostObjectTurnsStaticCentredOnTheLastFollowPoint) {
    steps(*cam, 100);
    // Saved before the object goes, as the camera can no longer ask it for a position afterwards.
    const double last_x = cam->flw_targ_x, last_y = cam->flw_targ_y;
    const double corner_y = cam->y;
    plat::instance_destroy(flyer);
    cam->ev_step();
    EXPECT_EQ(cam->localState, core::camLS_static);
    // Static targets are corners, not centres, so half the view's size is taken off the last
    // follow point.
    EXPECT_DOUBLE_EQ(cam->stc_targ_x, last_x - cam->cam_w_hlf);
    EXPECT_DOUBLE_EQ(cam->stc_targ_y, last_y - cam->cam_h_hlf);
    // No jump: the step that finds it gone still follows.
    EXPECT_LT(std::abs(cam->y - corner_y), 50);
    steps(*cam, 200);
    EXPECT_NEAR(cam->cam_cent_x, last_x, 0.2);
    EXPECT_NEAR(cam->cam_cent_y, last_y, 0.2);
}

TEST_F(CamFollow, MissingStarLogsOnceAndTheFollowGoesOn) {
    plat::log_clear();
    plat::instance_destroy(star);
    steps(*cam, 3);
    int lines = 0;
    // The comparison adds 1 for a matching line and 0 otherwise. Three steps without a star may
    // give only one such line.
    for (const std::string& l : plat::log_lines()) lines += l.find("no star") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_GT(cam->flw_y, 0);
}

// ---------------------------------------------------------------------------------------------
// Shake

TEST_F(CamTest, ShakeRequestNoStrongerThanWhatRemainsIsIgnored) {
    o_cam& c = booted_cam();
    core::camShk(0.5, 5);
    core::camShk(0.5, 4);
    core::camShk(0.3, 5);
    EXPECT_EQ(c.shake_mag, 5);
    EXPECT_EQ(c.shake_rem, 5);
    EXPECT_EQ(c.shake_len, 30);
    core::camShk(0.3, 6);
    EXPECT_EQ(c.shake_rem, 6);
    EXPECT_EQ(c.shake_len, 18);
}

TEST_F(CamTest, ShakeFadesOverItsLengthInFrameTime) {
    struct Case {
        double dt;
        int frames;
    };
    o_cam& c = booted_cam();
    core::gS_set(core::gS_menu);
    for (Case k : {Case{1, 24}, Case{2, 12}}) {
        core::dt_f = k.dt;
        // A first shake is run right down to 0. Otherwise the weaker request of 4 could meet a
        // stronger remainder and be ignored.
        core::camShk(0.5, 5);
        steps(c, 200);
        ASSERT_EQ(c.shake_rem, 0);
        core::camShk(0.4, 4);
        int shaken = 0;
        // 0.4 s is 24 frames at dt_f 1 and 12 at dt_f 2. The cap of 100 turns a shake that does
        // not fade into a failed check instead of an endless loop.
        while (c.shake_rem > 0 && shaken < 100) {
            const double r = c.shake_rem, x0 = c.x, y0 = c.y;
            // Called on its own, without the rest of the step, so the movement is the shake's
            // alone. It may not exceed the strength that remained before the call.
            core::scr_cam_scrnShk(c);
            EXPECT_LE(std::abs(c.x - x0), r);
            EXPECT_LE(std::abs(c.y - y0), r);
            ++shaken;
        }
        EXPECT_EQ(shaken, k.frames) << "dt_f " << k.dt;
    }
}

TEST_F(CamTest, StaticCameraShakesItsCornerAndEasesBack) {
    o_cam& c = booted_cam();
    core::gS_set(core::gS_menu);
    // The view is put off the camera's corner by hand. A camera at rest leaves it there, and the
    // shake's first step is what places it again.
    plat::view_set_pos(5, 5);
    c.ev_step();
    EXPECT_EQ(plat::view_get_x(), 5);  // at rest the view is not placed again
    core::camShk(0.5, 8);
    c.ev_step();
    EXPECT_NE(c.x, 0);
    EXPECT_DOUBLE_EQ(plat::view_get_x(), c.x);
    EXPECT_DOUBLE_EQ(c.cam_cent_x, c.x + 540);
    steps(c, 200);
    // Exactly 0 and not merely close: the easing back has to end on its target, or the camera
    // would never be at rest.
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
}

// ---------------------------------------------------------------------------------------------
// Zoom

TEST_F(CamTest, ZoomPulseLandsOnTheSeventhStepThenRecoilsWithASmallOvershoot) {
    // The last argument asks for a recoil. The pulse goes from 1 to 1.02 over 6 steps, and on
    // landing the camera turns the request round, from 1.02 to 1, and clears the recoil flag so
    // that the way back does not bounce again.
    o_cam& c = booted_cam();
    core::gS_set(core::gS_play);
    core::camZoom(1, 1.02, 0, 6, core::EaseId::outCirc, 1);
    steps(c, 6);
    EXPECT_LT(c.zoom[core::row_crnt], 1.02);
    c.ev_step();
    EXPECT_EQ(c.zoom[core::row_crnt], 1.02);
    EXPECT_DOUBLE_EQ(plat::view_get_w(), 1080 * 1.02);
    // The recoil starts on the landing step.
    EXPECT_EQ(c.zoom[core::row_new], 1);
    EXPECT_EQ(c.zoom[core::row_strt], 1.02);
    EXPECT_EQ(c.zoom_recoil, 0);

    // Starts above any zoom reached here, so the first step already replaces it. The recoil dips
    // below 1 by about a tenth of the pulse, 0.1 x 0.02 = 0.002, to a lowest value near 0.998.
    double lowest = 2;
    for (int i = 0; i < 60; ++i) {
        c.ev_step();
        lowest = std::min(lowest, c.zoom[core::row_crnt]);
        EXPECT_DOUBLE_EQ(c.cam_h, 1920 * c.zoom[core::row_crnt]);
    }
    EXPECT_NE(c.zoom[core::row_crnt], 1);
    c.ev_step();
    EXPECT_EQ(c.zoom[core::row_crnt], 1);
    // A target of 0 means that no zoom is waiting.
    EXPECT_EQ(c.zoom[core::row_new], 0);
    EXPECT_NEAR(1 - lowest, 0.1 * 0.02, 0.0003);
}

TEST_F(CamTest, ZoomRequestWithEqualEndsLeavesARunningZoomAlone) {
    o_cam& c = booted_cam();
    core::gS_set(core::gS_play);
    core::camZoom(1, 1.1, 0, 10, core::EaseId::linear, 1);
    steps(c, 4);
    // Start and end are the same, so there is nothing to do. The running zoom must keep its 10
    // steps and its recoil, and not take over the 30 and 0 given here.
    core::camZoom(c.zoom[core::row_crnt], c.zoom[core::row_crnt], 0, 30, core::EaseId::none, 0);
    EXPECT_EQ(c.zoom[core::row_tMax], 10);
    EXPECT_EQ(c.zoom_recoil, 1);
}

TEST_F(CamTest, FlightZoomMultipliesThePulseAndSpringsBackAfterLanding) {
    o_cam& c = booted_cam();
    core::gS_set(core::gS_play);
    c.zoom_fly_targ = 1.2;
    steps(c, 400);
    // Equal, not near: the approach ends on its target instead of closing in on it without end.
    EXPECT_EQ(c.zoom_fly_crnt, 1.2);
    // Written directly and followed by the zoom update alone, so no step can move it first. Both
    // factors apply to the width: 1080 x 1.1 x 1.2 = 1425.6.
    c.zoom[core::row_crnt] = 1.1;
    core::scr_cam_zoom_update(c);
    EXPECT_DOUBLE_EQ(c.cam_w, 1080 * 1.1 * 1.2);

    // A landing: the character starts the spring back.
    c.zoom_fly_recoil = 1;
    c.zoom_fly_recoil_start = c.zoom_fly_crnt;
    c.zoom_fly_recoil_t_max = 15;
    steps(c, 15);
    EXPECT_EQ(c.zoom_fly_recoil, 1);
    EXPECT_EQ(c.zoom_fly_targ, c.zoom_fly_crnt);
    c.ev_step();
    EXPECT_EQ(c.zoom_fly_recoil, 0);
    EXPECT_EQ(c.zoom_fly_recoil_t_crnt, 0);
    EXPECT_EQ(c.zoom_fly_crnt, 1);
    EXPECT_EQ(c.zoom_fly_targ, 1);
    EXPECT_DOUBLE_EQ(c.cam_w, 1080 * 1.1);
}

// ---------------------------------------------------------------------------------------------
// On-screen tests

TEST_F(CamTest, OnCamTestsTheViewWithHalfOrWholeBuffers) {
    // With the corner at 100, 200 the view reaches from 100 to 1180 and from 200 to 2120, edges
    // included.
    o_cam& c = booted_cam();
    c.x = 100;
    c.y = 200;
    o_cam_thing& t = *plat::create<o_cam_thing>(0, 0, "lyr");
    enum Test { world, world_buf, gui, gui_buf, gui_topLeft };
    struct Case {
        Test test;
        double x, y;
        int want;
    };
    // on_cam and on_cam_gui spread their 200 x 100 buffer over both sides, so x may run from 0 to
    // 1280 in the world and start at -100 on the interface. The top-left form allows the whole
    // size on each side: -200 to 1280 across and -100 to 2020 down. The interface tests start from
    // 0, 0 and leave the camera's corner out.
    const Case cases[] = {
        {world, 100, 200, 1},          {world, 1180, 2120, 1},       {world, 99.9, 500, 0},
        {world, 500, 2120.1, 0},       {world_buf, 0, 500, 1},       {world_buf, -0.1, 500, 0},
        {world_buf, 1280, 2170, 1},    {world_buf, 500, 149.9, 0},   {gui, 0, 0, 1},
        {gui, 1080, 1920, 1},          {gui, -1, 500, 0},            {gui_buf, -100, -50, 1},
        {gui_buf, -100.1, 500, 0},     {gui_topLeft, -200, -100, 1}, {gui_topLeft, 1280, 2020, 1},
        {gui_topLeft, -200.1, 500, 0}, {gui_topLeft, 500, 2020.1, 0},
    };
    for (const Case& k : cases) {
        t.x = k.x;
        t.y = k.y;
        int got = 0;
        switch (k.test) {
            case world: got = core::on_cam(t); break;
            case world_buf: got = core::on_cam(t, 200, 100); break;
            case gui: got = core::on_cam_gui(t); break;
            case gui_buf: got = core::on_cam_gui(t, 200, 100); break;
            case gui_topLeft: got = core::on_cam_gui_originTopLeft(t, 200, 100); break;
        }
        EXPECT_EQ(got, k.want) << "test " << k.test << " at " << k.x << ", " << k.y;
    }
}

// Without a camera the answer is 0, so callers treat everything as off screen. The shake request
// is likewise only logged.
TEST_F(CamTest, OnCamWithoutCameraReadsOffScreenAndSaysSo) {
    o_cam_thing& t = *plat::create<o_cam_thing>(10, 10, "lyr");
    EXPECT_EQ(core::on_cam(t), 0);
    EXPECT_TRUE(plat::log_contains("on_cam: no camera"));
    core::camShk(0.5, 4);
    EXPECT_TRUE(plat::log_contains("camShk: no camera"));
}

}  // namespace
