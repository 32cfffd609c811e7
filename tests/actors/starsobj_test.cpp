/*
 * Runs the objects of a star system, which are planets, moons, asteroids, bumpers and the side
 * walls, through their lives inside a booted game. The shared fixture rests the game in its menu
 * with the star and the camera held, and a test then places objects, picks a game state and steps
 * frames. Expected values are traced frame by frame, so the number of steps before a check
 * matters: an object's first step is its creation step, and a pop-in on camera needs 31 steps to
 * settle. Drawn position comes from an anchor plus a relative offset, and pushes, flings and
 * springs act on the offset. The last test lets a rising star sweep a whole scene and saves a
 * picture of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

#include "actors/starsobj/asteroids.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/starsobj/o_starS_obj_par.h"
#include "actors/starsobj/o_wall.h"
#include "actors/starsobj/planets.h"
#include "core/audio/o_audio.h"
#include "core/camera/o_cam.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "platform/collide/collide.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/particles/particles.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using namespace actors;
using core::gameState;
using core::gS_set;
using test_support::GameHarness;

constexpr double kSolSpeed = 4;  // the first system's star speed, every object's cap here

// Current value of a relative channel: an offset that rests at 0 for a position and at 1 for a
// scale.
double rel(const o_starS_obj_par& o, core::PosChannel ch) {
    return o.posRel.crnt(ch);
}
// Current value of an anchor channel, the place an object returns to when its relative offset is
// back at 0.
double anch(const o_starS_obj_par& o, core::PosChannel ch) {
    return o.posAnch.crnt(ch);
}

// An orb that stands still, with a real shape.
class o_test_orb : public o_orb_par {
    PLAT_KIND(o_test_orb, o_orb_par)
  public:
    void ev_create() override {
        o_orb_par::ev_create();
        sprite_index = plat::sprite_get("spr_orb_drkMtr");
    }
    // Left empty so that the parent's step cannot move or end the orb while a test watches whether
    // it survives.
    void ev_step() override {}
};

// The character's side of a throw-off, doing what the character's leaving the ground does.
class o_test_stander : public plat::Instance, public PlanetStander {
    PLAT_KIND(o_test_stander, plat::Instance)
  public:
    plat::InstId grnd_planet = plat::noone;
    bool grounded = true;
    double grnd_ang = 0, jump_accel = 0;
    // The velocities start away from zero so that a throw-off which clears them can be told from
    // one that never happened.
    double fly_vel_h = 7, fly_vel_v = -3, fly_accel_h = 0, fly_accel_v = 0;
    int left_push = -1;  // -1: never left

    // Needs both the grounded flag and a matching id, so a character that has left, or stands on
    // another planet, answers false.
    bool stander_grnd_on(plat::InstId planet) const override {
        return grounded && grnd_planet == planet;
    }
    double stander_grnd_ang() const override { return grnd_ang; }
    // Handed out by reference because a throw-off both reads the charge and writes a new value
    // back through it.
    double& stander_jump_accel() override { return jump_accel; }
    void stander_fly_vel_set(double h, double v) override {
        fly_vel_h = h;
        fly_vel_v = v;
    }
    void stander_fly_accel_set(double h, double v) override {
        fly_accel_h = h;
        fly_accel_v = v;
    }
    void stander_leave_grnd_planet(int push) override {
        left_push = push;
        grounded = false;
        // Takes this character off the planet's count. The lookup by id skips the step when the
        // planet no longer exists.
        if (auto* p = plat::inst_get<o_planet_par>(grnd_planet)) p->player_grnd -= 1;
    }
};

// The game at rest in its menu, the view at the room's start and the star held still where the
// room put it (540, 2464), so nothing but the objects under test moves.
class StarSObjTest : public ::testing::Test {
  protected:
    void SetUp() override { start({}); }
    // Shared by the plain set-up and the scene fixture, which passes its own configuration. The
    // star and camera are placed last, once the menu's room exists to hold them.
    void start(test_support::HarnessConfig cfg) {
        h = std::make_unique<GameHarness>(cfg);
        test_support::enter_menu(*h);
        test_support::asteroid_art_ensure();
        star_hold();
        test_support::camera_place(0, 0);
    }
    void TearDown() override { h.reset(); }

    static void star_hold() {
        test_support::star_hold();
    }
    static void play() { gS_set(core::gS_play); }
    static bool exists(plat::InstId id) { return plat::instance_exists(id); }
    // Steps until the instance is gone; the steps taken, or -1 when it outlived `limit`.
    int steps_until_gone(plat::InstId id, int limit) {
        for (int n = 1; n <= limit; ++n) {
            h->step();
            // Checked after the step, so the step that removes the instance is counted: gone after
            // the second step returns 2.
            if (!exists(id)) return n;
        }
        return -1;
    }

    std::unique_ptr<GameHarness> h;
};

// The newest sound on the effects channel is `id`: stopping every `id` silences it.
bool last_sfx_is(core::SoundId id) {
    const auto* a = plat::inst<core::o_audio>();
    if (!a || a->chnl[core::chnl_sfx].chnl_snd_lst.empty()) return false;
    const plat::SoundInst last = a->chnl[core::chnl_sfx].chnl_snd_lst.back();
    if (!plat::audio_is_playing(last)) return false;
    plat::audio_stop_sound_id(core::sound_asset(id));
    return !plat::audio_is_playing(last);
}

// Number of live particles in the foreground system. It needs the effects controller to exist, as
// the result of the lookup is not checked.
int fg_particles() {
    return plat::part_particles_count(plat::inst<core::o_vis>()->part_system_fg);
}

// =============================================================================================
// The family's walk from creation to death

using StarSObjFamily = StarSObjTest;

TEST_F(StarSObjFamily, OnCameraPopInOvershootsDipsAndRestsAtOneAfterThirtyFrames) {
    play();
    o_asteroid* a = test_support::place_asteroid(540, 800);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->localState, lS_create);
    EXPECT_DOUBLE_EQ(a->vel_max, kSolSpeed);
    EXPECT_EQ(a->accel_v_incr, 0);  // made during a run: no fall
    std::vector<double> scale;
    // The 30-frame pop-in takes 31 steps, because the first one shows the starting value 0. Index
    // 0 is therefore the start and index 30 the first frame at rest.
    for (int f = 0; f < 31; ++f) {
        h->step();
        const double s = rel(*a, core::pos_sclX);
        scale.push_back(s);
        EXPECT_DOUBLE_EQ(rel(*a, core::pos_sclY), s);
        // Opacity follows the scale but stops at 1, so at the peak scale of about 1.373 the
        // asteroid is simply opaque.
        EXPECT_DOUBLE_EQ(a->image_alpha, std::min(1.0, s)) << "frame " << f;
    }
    EXPECT_EQ(a->localState, lS_idle);
    EXPECT_DOUBLE_EQ(scale[0], 0);
    const auto peak = std::max_element(scale.begin(), scale.end());
    EXPECT_NEAR(*peak, 1.373, 0.005);
    EXPECT_EQ(peak - scale.begin(), 4);
    EXPECT_NEAR(*std::min_element(peak, scale.end()), 0.875, 0.005);
    // One frame before the end the curve has not quite arrived, which pins the length of the
    // pop-in from below.
    EXPECT_NE(scale[29], 1);
    EXPECT_DOUBLE_EQ(scale[30], 1);
    EXPECT_DOUBLE_EQ(a->image_xscale, 1);
    // Measured and given its on-camera margins in its first step.
    EXPECT_GT(a->w, 0);
    EXPECT_DOUBLE_EQ(a->on_cam_buff_w, a->w * 1.5);
    EXPECT_DOUBLE_EQ(a->on_cam_buff_h, a->h * 1.5);
}

TEST_F(StarSObjFamily, OffCameraCreationNeverPopsInAndItsDeathRemovesItAtOnce) {
    play();
    // The view starts at y 0 and y grows downward, so -2000 lies far above it.
    o_planet_par* p = test_support::place_planet(planet_medium, 540, -2000);
    const plat::InstId id = p->id;
    h->step();
    EXPECT_EQ(p->oncam, 0);
    EXPECT_EQ(p->localState, lS_idle);
    EXPECT_DOUBLE_EQ(rel(*p, core::pos_sclX), 1);
    EXPECT_DOUBLE_EQ(p->image_alpha, 1);
    // Off camera, death takes two steps: the first moves the state on to destroy, the second
    // removes the instance.
    p->localState = lS_death;
    h->step();
    EXPECT_EQ(p->localState, lS_destroy);
    EXPECT_DOUBLE_EQ(p->image_alpha, 1);  // no fade
    h->step();
    EXPECT_FALSE(exists(id));
}

TEST_F(StarSObjFamily, DeathOnCameraShrinksAndFadesWithTheVanishSoundThenRemoves) {
    play();
    o_planet_par* p = test_support::place_planet(planet_medium, 540, 800);
    const plat::InstId id = p->id;
    // The full pop-in is stepped first, so the fade starts from scale and opacity 1.
    h->step(31);
    ASSERT_EQ(p->player_col_enable, 1);
    p->localState = lS_death;
    h->step();
    // Collision goes off in the first death step, before the planet has visibly shrunk, so nothing
    // can land on it while it fades.
    EXPECT_EQ(p->player_col_enable, 0);
    EXPECT_TRUE(last_sfx_is(core::snd_starS_obj_vanish));
    double prev_a = p->image_alpha;
    for (int f = 0; f < 12; ++f) {
        h->step();
        ASSERT_TRUE(exists(id));
        EXPECT_LT(p->image_alpha, prev_a);
        // One curve for both; the y-scale is left alone, as the draw takes the x-scale.
        EXPECT_DOUBLE_EQ(p->image_xscale, p->image_alpha);
        EXPECT_DOUBLE_EQ(p->image_yscale, 1);
        prev_a = p->image_alpha;
    }
    EXPECT_GT(prev_a, 0);
    // A range, not an exact count: after the first death step and the 12 fading ones, the planet
    // may last 3 to 5 steps more.
    const int more = steps_until_gone(id, 10);
    EXPECT_GE(more, 3);
    EXPECT_LE(more, 5);
}

TEST_F(StarSObjFamily, DeathOnTheStepAfterThePopInBeganSkipsTheFade) {
    play();
    o_planet_par* p = test_support::place_planet(planet_small, 540, 800);
    h->step();
    // Opacity is still 0 after the creation step, so there is nothing to fade and death takes the
    // same two steps as off camera.
    ASSERT_DOUBLE_EQ(p->image_alpha, 0);
    p->localState = lS_death;
    EXPECT_EQ(steps_until_gone(p->id, 5), 2);
}

TEST_F(StarSObjFamily, DeathStreamsStarDeathParticlesOnlyOnHighGraphics) {
    play();
    auto* vis = plat::inst<core::o_vis>();
    for (int level : {core::graphics_high, core::graphics_low}) {
        SCOPED_TRACE(level);
        vis->stng_graphics = level;
        o_asteroid* a = test_support::place_asteroid(540, 800);
        h->step(31);
        // Read after the pop-in and just before death, so only particles from the death can raise
        // the count.
        const int before = fg_particles();
        a->localState = lS_death;
        h->step(3);
        if (level == core::graphics_high) {
            EXPECT_GT(fg_particles(), before);
        } else {
            // Low graphics must add nothing. The count may still fall, as older particles can
            // expire during the three steps.
            EXPECT_LE(fg_particles(), before);
        }
        EXPECT_TRUE(last_sfx_is(core::snd_starS_obj_vanish));
        EXPECT_GT(steps_until_gone(a->id, 20), 0);
    }
}

TEST_F(StarSObjFamily, CreationClearsOneOverlappingOrbAndNothingElse) {
    play();
    for (bool planet : {true, false}) {
        SCOPED_TRACE(planet ? "planet" : "asteroid");
        // The first two orbs stand 10 units apart and both overlap the new object, while the third
        // is far off. Only the first of the overlapping pair may go.
        auto* first = test_support::place<o_test_orb>(600, 900, "lyr_drkMtr");
        auto* second = test_support::place<o_test_orb>(610, 900, "lyr_drkMtr");
        auto* far = test_support::place<o_test_orb>(100, 100, "lyr_drkMtr");
        const plat::InstId ids[3] = {first->id, second->id, far->id};
        if (planet) {
            test_support::place_planet(planet_medium, 600, 900);
        } else {
            test_support::place_asteroid(600, 900);
        }
        // No step is run in between, so the orb has to be cleared during creation itself.
        EXPECT_FALSE(exists(ids[0]));
        EXPECT_TRUE(exists(ids[1]));
        EXPECT_TRUE(exists(ids[2]));
        // The survivors are removed, or they would still overlap the spot and spoil the asteroid's
        // round.
        for (auto* o : {second, far}) plat::instance_destroy(o->id);
    }
}

// =============================================================================================
// Drift: the pull below the star, the fall in the menu, the stop at run start

TEST_F(StarSObjFamily, BelowTheStarOnCameraItIsPulledTowardItsCentreUpToTheCapPerAxis) {
    play();
    test_support::star_place(1000);
    o_asteroid* a = test_support::place_asteroid(1000, 1700);
    h->step();  // creation
    // Here dx is -460 and dy is -700, so the length is about 837.6 and the first pull about -0.549
    // across and -0.836 up.
    const double dx = 540 - a->x, dy = 1000 - a->y, len = std::hypot(dx, dy);
    h->step();
    EXPECT_NEAR(a->vel_h, dx / len, 1e-12);
    EXPECT_NEAR(a->vel_v, dy / len, 1e-12);
    EXPECT_NEAR(a->x, 1000 + dx / len, 1e-9);
    EXPECT_NEAR(a->y, 1700 + dy / len, 1e-9);
    // Eleven pulls in all would give about -6.0 and -9.2, so both axes have passed 4 and are held
    // there. The cap works on each axis alone, so the path ends up diagonal whatever the first
    // direction was.
    h->step(10);
    EXPECT_DOUBLE_EQ(a->vel_h, -kSolSpeed);
    EXPECT_DOUBLE_EQ(a->vel_v, -kSolSpeed);
    EXPECT_EQ(a->accel_h, 0);
    EXPECT_LT(std::hypot(540 - a->x, 1000 - a->y), len - 30);
}

TEST_F(StarSObjFamily, AtTheStarsVeryCentreItHoldsItsPlaceInsteadOfDividingByZero) {
    play();
    test_support::star_place(1000);
    // The distance to the star is 0 here, so scaling the direction to length 1 would divide by
    // zero and spoil the position.
    o_asteroid* a = test_support::place_asteroid(540, 1000);
    h->step(5);
    EXPECT_DOUBLE_EQ(a->x, 540);
    EXPECT_DOUBLE_EQ(a->y, 1000);
    EXPECT_EQ(a->vel_h, 0);
    EXPECT_EQ(a->vel_v, 0);
}

TEST_F(StarSObjFamily, AboveTheStarDuringARunItStandsStill) {
    play();
    // The star rests at y 2464, so both objects are above it, and neither the pull nor the menu's
    // fall may act on them.
    o_planet_par* p = test_support::place_planet(planet_large, 300, 600);
    o_asteroid* a = test_support::place_asteroid(800, 1200);
    h->step(60);
    EXPECT_DOUBLE_EQ(p->x, 300);
    EXPECT_DOUBLE_EQ(p->y, 600);
    EXPECT_DOUBLE_EQ(a->x, 800);
    EXPECT_DOUBLE_EQ(a->y, 1200);
}

TEST_F(StarSObjFamily, BelowTheStarOffCameraItDiesAndIsRemovedWithoutAFade) {
    play();
    test_support::star_place(-1000);
    o_asteroid* a = test_support::place_asteroid(540, -500);  // below the star, above the view
    const plat::InstId id = a->id;
    // The first step is the creation and settles whether the asteroid is on camera. The second one
    // acts on that answer.
    h->step();
    ASSERT_EQ(a->oncam, 0);
    h->step();
    EXPECT_EQ(a->localState, lS_death);
    EXPECT_DOUBLE_EQ(a->y, -500);  // the step that sends it away does not move it
    EXPECT_EQ(steps_until_gone(id, 5), 2);
}

TEST_F(StarSObjFamily, MenuAsteroidFallsAtOnePerFrameSquaredUpToTheCapThenLeavesBelowTheStar) {
    o_asteroid* a = test_support::place_asteroid(300, 1200);
    EXPECT_EQ(a->accel_v_incr, 1);
    h->step();  // creation
    std::vector<double> vel;
    for (int f = 0; f < 6; ++f) {
        h->step();
        vel.push_back(a->vel_v);
    }
    // The cap holds the stored velocity, while the move uses the old velocity plus 1. Once at 4
    // the asteroid therefore covers 5 a step: 1 + 2 + 3 + 4 + 5 + 5 = 20 units, to y 1220.
    EXPECT_EQ(vel, (std::vector<double>{1, 2, 3, 4, 4, 4}));
    EXPECT_DOUBLE_EQ(a->y, 1200 + 1 + 2 + 3 + 4 + 5 + 5);  // each step adds vel + 1
    EXPECT_DOUBLE_EQ(a->x, 300);
    EXPECT_DOUBLE_EQ(anch(*a, core::pos_y), a->y);  // asteroids always move their anchor
    // Falling on, it passes the star out of view and leaves without a fade.
    const plat::InstId id = a->id;
    // The instance is looked up by id before the pointer is used, as a step may have removed it.
    // The limit of 600 keeps a stuck asteroid from hanging the test.
    for (int steps = 0; exists(id) && steps < 600; ++steps) {
        h->step();
        if (exists(id) && a->localState != lS_idle) {
            EXPECT_GT(a->y, test_support::star()->y);
            EXPECT_EQ(a->oncam, 0);
            EXPECT_DOUBLE_EQ(a->image_alpha, 1);
        }
    }
    EXPECT_FALSE(exists(id));
}

TEST_F(StarSObjFamily, MenuPlanetFallsByItsDrawnYAloneAndItsAnchorCatchesUpAtRunStart) {
    o_planet_par* p = test_support::place_planet(planet_medium, 540, 600);
    h->step(40);
    EXPECT_GT(p->y, 700);
    EXPECT_DOUBLE_EQ(p->vel_v, kSolSpeed);
    // The fall changed the drawn y and left the anchor at the place of creation, more than 100
    // units higher. That gap has to be closed before anything draws the planet from its anchor.
    EXPECT_DOUBLE_EQ(anch(*p, core::pos_y), 600);
    EXPECT_EQ(p->move_use_pos, 0);
    // The run start as the master makes it, then the planet's own step of that state.
    gS_set(core::gS_playStart);
    plat::each<o_starS_obj_par>([](o_starS_obj_par& o) { scr_starS_obj_stop(o); });
    // This step copies the drawn position into the anchor. Without it the push below would show
    // the planet back at y 600.
    h->step();
    star_hold();  // the run start gave the star its speed
    const double fallen = p->y;
    EXPECT_DOUBLE_EQ(anch(*p, core::pos_y), fallen);
    EXPECT_DOUBLE_EQ(anch(*p, core::pos_x), 540);
    EXPECT_EQ(p->move_use_pos, 1);
    play();
    // A landing's push makes the planet show its anchor again: it must not jump back.
    core::position_set(p->posRel, core::pos_y, 0, 30, 0, 6, core::EaseId::outCubic);
    p->fx_pos_recoil_active = 1;
    // Long enough for the 6-frame push and the whole spring back, so the offset is 0 again when
    // the position is compared.
    h->step(90);
    EXPECT_DOUBLE_EQ(p->y, fallen);
    EXPECT_DOUBLE_EQ(p->x, 540);
    EXPECT_EQ(p->fx_pos_recoil_active, 0);
}

// =============================================================================================
// Orbit and the fling at its end

TEST_F(StarSObjFamily, MoonCirclesAtOneDegreeAFrameAndWrapsItsAngle) {
    play();
    o_planet_par* p = test_support::place_planet(planet_large, 540, 900);
    o_planet_par* m = test_support::place_moon(*p, planet_small, 300, 359.5, 1);
    h->step();  // creation
    // The creation step does not turn the moon. Two steps then take 359.5 to 361.5, which wraps to
    // 1.5.
    h->step(2);
    EXPECT_DOUBLE_EQ(m->orbit_ang, 1.5);
    EXPECT_DOUBLE_EQ(m->orbit_vel, 1);
    EXPECT_EQ(m->orbit_accel, 0);
    EXPECT_NEAR(m->x, 540 + plat::len_x(300, 1.5), 1e-9);
    EXPECT_NEAR(m->y, 900 + plat::len_y(300, 1.5), 1e-9);
    h->step(400);
    EXPECT_GE(m->orbit_ang, 0);
    EXPECT_LT(m->orbit_ang, 360);
    // 400 more steps of one degree give 401.5, and one turn less is 41.5.
    EXPECT_NEAR(m->orbit_ang, 41.5, 1e-9);
}

TEST_F(StarSObjFamily, MoonOfAFadingPlanetCirclesOnThenIsFlungAlongItsPathAndSpringsBack) {
    play();
    o_planet_par* p = test_support::place_planet(planet_large, 540, 900);
    o_planet_par* m = test_support::place_moon(*p, planet_small, 300, 80, 1);
    h->step(31);
    const plat::InstId planet_id = p->id;
    p->localState = lS_death;
    double last_ang = m->orbit_ang;
    for (int f = 0; f < 30; ++f) {
        h->step();
        // Left before the checks below, so last_ang keeps the angle of the last frame in which the
        // planet still existed.
        if (!exists(planet_id)) break;
        ASSERT_EQ(m->orbit, 1);  // circles while its planet fades
        EXPECT_DOUBLE_EQ(m->orbit_ang, last_ang + 1);
        last_ang = m->orbit_ang;
    }
    // The planet went in its own step; the moon's step after it in that frame let go.
    ASSERT_FALSE(exists(planet_id));
    EXPECT_EQ(m->orbit, 0);
    EXPECT_DOUBLE_EQ(m->orbit_ang, last_ang);
    EXPECT_EQ(m->localState, lS_idle);
    // The flag says that the offset is in use, and it drops once the spring has come to rest.
    EXPECT_EQ(m->fx_pos_recoil_active, 1);
    const double end_x = 540 + plat::len_x(300, last_ang);
    const double end_y = 900 + plat::len_y(300, last_ang);
    EXPECT_NEAR(anch(*m, core::pos_x), end_x, 1e-9);
    // Adding 90 degrees to the orbit angle gives the direction of travel, so the fling is 100
    // units along the tangent and not away from the planet.
    const double fling_x = plat::len_x(100, last_ang + 90);
    const double fling_y = plat::len_y(100, last_ang + 90);
    // The entry in row_new stays 1 while the channel is moving, so the loop stops at the end of
    // the fling. The limit of 30 ends it if the flag never drops.
    for (int f = 0; f < 30 && m->posRel.at(core::row_new, core::pos_x) == 1; ++f) h->step();
    EXPECT_DOUBLE_EQ(rel(*m, core::pos_x), fling_x);
    EXPECT_DOUBLE_EQ(rel(*m, core::pos_y), fling_y);
    h->step(48);
    EXPECT_DOUBLE_EQ(rel(*m, core::pos_x), 0);
    EXPECT_DOUBLE_EQ(rel(*m, core::pos_y), 0);
    EXPECT_EQ(m->fx_pos_recoil_active, 0);
    EXPECT_NEAR(m->x, end_x, 1e-9);  // back where the orbit ended, and it stays there
    EXPECT_NEAR(m->y, end_y, 1e-9);
}

// =============================================================================================
// Planets

struct SizeCase {
    PlanetSize size;
    const char* sprite_prefix;
    double reach, strength, spin, edge_pull;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.sprite_prefix;
}

class PlanetSizes : public StarSObjTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PlanetSizes, ReachStrengthSpinAndARoundBoxOfItsOwnSize) {
    const SizeCase c = GetParam();
    play();
    o_planet_par* p = test_support::place_planet(c.size, 540, 900);
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->player_grav_dist, c.reach);
    EXPECT_DOUBLE_EQ(p->player_grav_mag, c.strength);
    EXPECT_DOUBLE_EQ(p->player_grnd_ang_vel_max_mag, c.spin);
    // Pull at the edge of the reach is strength over distance squared: 15000 / 300² is about
    // 0.1667, 25000 / 500² is 0.1 and 70000 / 800² is 0.109375.
    EXPECT_NEAR(p->player_grav_mag / (c.reach * c.reach), c.edge_pull, 1e-4);
    const std::string name = plat::sprite_data(p->sprt_idle)->name;
    EXPECT_EQ(name.rfind(c.sprite_prefix, 0), 0u) << name;
    EXPECT_EQ(p->sprite_index, p->sprt_idle);  // its shape is its look
    const plat::BBox b = plat::sprite_get_bbox(p->sprt_idle);
    // The radius is half the width of the sprite's collision box, so it must follow when a
    // planet's art changes size.
    EXPECT_DOUBLE_EQ(p->rad, (b.right - b.left) / 2.0);
    EXPECT_DOUBLE_EQ(p->rad, p->w / 2);
    EXPECT_DOUBLE_EQ(p->on_cam_buff_w, p->w * 1.5);
    EXPECT_EQ(p->player_col_enable, 1);
    EXPECT_EQ(p->player_grnd, 0);
    EXPECT_EQ(p->alien_num, 0);
    EXPECT_EQ(p->fx_part.fx_part_num, 2);  // the star-death pair
    // Measured again in its first step, and popped in.
    h->step(31);
    EXPECT_DOUBLE_EQ(p->rad, p->w / 2);
}

// Spin falls as reach grows: in all three rows it equals 500 / reach, as in 500 / 800 = 0.625 for
// the large planet.
INSTANTIATE_TEST_SUITE_P(
    Planet, PlanetSizes,
    ::testing::Values(SizeCase{planet_small, "spr_planet_small_", 300, 15000, 5.0 / 3.0, 0.1667},
                      SizeCase{planet_medium, "spr_planet_medium_", 500, 25000, 1, 0.1},
                      SizeCase{planet_large, "spr_planet_large_", 800, 70000, 0.625, 0.109375}));

using PlanetLooks = StarSObjTest;

TEST_F(PlanetLooks, MediumPlanetsShowTheirFirstLookTwiceAsOftenAsEachOther) {
    play();
    std::map<std::string, int> seen;
    const int n = 2000;
    for (int i = 0; i < n; ++i) {
        // Placed far outside the view and destroyed at once, so 2000 planets never pile up or
        // overlap.
        o_planet_par* p = test_support::place_planet(planet_medium, -5000, -5000);
        ++seen[plat::sprite_data(p->sprt_idle)->name];
        plat::instance_destroy(p->id);
    }
    ASSERT_EQ(seen.size(), 9u);
    for (const auto& [name, count] : seen) {
        SCOPED_TRACE(name);
        if (name == "spr_planet_medium_0") {
            // Nine looks share ten parts, with two for the first. Of 2000 planets that is 400,
            // give or take 70, and 200, give or take 50, for any other look.
            EXPECT_NEAR(count, n * 0.2, n * 0.035);
        } else {
            EXPECT_NEAR(count, n * 0.1, n * 0.025);
        }
    }
}

struct StateCase {
    core::GameState state;
    bool planet_falls, asteroid_falls;
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << "gameState " << c.state;
}

class PlanetGameStates : public StarSObjTest, public ::testing::WithParamInterface<StateCase> {};

// Objects made in the menu fall; whether they go on falling depends on the state.
TEST_P(PlanetGameStates, OnlyTheStatesThatStepAnObjectMoveIt) {
    const StateCase c = GetParam();
    o_planet_par* p = test_support::place_planet(planet_medium, 300, 600);
    o_asteroid* a = test_support::place_asteroid(800, 600);
    // The creation step and two steps of falling, so both objects are already moving when the
    // state changes.
    h->step(3);
    const double py = p->y, ay = a->y;
    gS_set(c.state);
    h->step(3);
    // Compares whether it moved at all, not how far, so a row of the table stays true if the fall
    // speed changes.
    EXPECT_EQ(p->y != py, c.planet_falls);
    EXPECT_EQ(a->y != ay, c.asteroid_falls);
}

// The agreement state is the one row where the two kinds differ: a planet falls on while an
// asteroid waits.
INSTANTIATE_TEST_SUITE_P(Planet, PlanetGameStates,
                         ::testing::Values(StateCase{core::gS_menu, true, true},
                                           StateCase{core::gS_agreement, true, false},
                                           StateCase{core::gS_playScores, true, true},
                                           StateCase{core::gS_playEnd, true, true},
                                           StateCase{core::gS_pause, false, false},
                                           StateCase{core::gS_freeze, false, false}));

using PlanetStates = StarSObjTest;

TEST_F(PlanetStates, DuringTheDeathSequenceMoonsHoldStillGroundCountsClearAndPushesSpringBack) {
    play();
    o_planet_par* p = test_support::place_planet(planet_large, 540, 900);
    o_planet_par* m = test_support::place_moon(*p, planet_small, 300, 0, 1);
    h->step(31);
    gS_set(core::gS_playDeath);
    const double ang = m->orbit_ang;
    // Set by hand with no character in the room, so the drop to 0 must come from the planet's step
    // in this state.
    p->player_grnd = 1;
    core::position_set(p->posRel, core::pos_x, 0, 25, 0, 6, core::EaseId::outCubic);
    p->fx_pos_recoil_active = 1;
    h->step();
    EXPECT_EQ(p->player_grnd, 0);
    // Covers the push and its spring. The push still has to finish although the moon's orbit
    // stands still in the same state.
    h->step(80);
    EXPECT_DOUBLE_EQ(m->orbit_ang, ang);
    EXPECT_DOUBLE_EQ(rel(*p, core::pos_x), 0);
    EXPECT_EQ(p->fx_pos_recoil_active, 0);
}

using PlanetThrowOff = StarSObjTest;

TEST_F(PlanetThrowOff, ADyingPlanetThrowsItsStanderOutAlongItsGroundAngleWithItsCharge) {
    play();
    struct Case {
        double charge, ang;
    };
    // The second case has no charge: the character gets no acceleration but must still be let go,
    // with its charge set back to 5. With charge 12 at 30 degrees the horizontal part is about
    // 10.39.
    for (Case c : {Case{12, 30}, Case{0, 200}}) {
        SCOPED_TRACE(c.charge);
        o_planet_par* p = test_support::place_planet(planet_medium, 540, 900);
        h->step(31);
        auto* s = test_support::place<o_test_stander>(540, 800, "lyr_player");
        s->grnd_planet = p->id;
        s->grnd_ang = c.ang;
        s->jump_accel = c.charge;
        p->player_grnd = 1;
        p->localState = lS_death;
        // A single death step has to do the whole throw, before the planet fades away under the
        // character.
        h->step();
        EXPECT_EQ(s->left_push, 0);
        EXPECT_EQ(s->fly_vel_h, 0);
        EXPECT_EQ(s->fly_vel_v, 0);
        EXPECT_NEAR(s->fly_accel_h, plat::len_x(c.charge, c.ang), 1e-12);
        EXPECT_NEAR(s->fly_accel_v, plat::len_y(c.charge, c.ang), 1e-12);
        EXPECT_EQ(s->jump_accel, 5);
        // The count reaches 0 through the stander's own leaving, which takes one off.
        EXPECT_EQ(p->player_grnd, 0);
        EXPECT_EQ(p->player_col_enable, 0);
        // Removed before the next round, so a single stander is in the room when the next planet
        // dies.
        plat::instance_destroy(s->id);
        steps_until_gone(p->id, 20);
    }
}

TEST_F(PlanetThrowOff, ACharacterOnAnotherPlanetIsLeftAloneEveryDeathStep) {
    play();
    o_planet_par* dying = test_support::place_planet(planet_medium, 300, 900);
    o_planet_par* other = test_support::place_planet(planet_medium, 800, 900);
    h->step(31);
    auto* s = test_support::place<o_test_stander>(800, 800, "lyr_player");
    s->grnd_planet = other->id;
    s->jump_accel = 12;
    dying->player_grnd = 1;  // someone counted, but nobody stands there
    dying->localState = lS_death;
    // Steps through the whole death, as the search for a stander could go wrong in any of its
    // steps and not just in the first.
    EXPECT_GT(steps_until_gone(dying->id, 20), 0);
    EXPECT_EQ(s->left_push, -1);
    EXPECT_EQ(s->jump_accel, 12);
    EXPECT_EQ(s->fly_vel_h, 7);
}

// =============================================================================================
// Asteroids and the bumper

using AsteroidBounce = StarSObjTest;

TEST_F(AsteroidBounce, AnAsteroidNeverBreaksAndItsBounceRowsBurstNothing) {
    play();
    o_asteroid* a = test_support::place_asteroid(540, 800);
    h->step(31);
    // Both bounce rows have no particle type, so the requests below are accepted and burst
    // nothing.
    EXPECT_EQ(core::fx_part_get(a->fx_part, core::pfx_kind_cloud, core::fxp_type), plat::kNoPart);
    EXPECT_EQ(core::fx_part_get(a->fx_part, core::pfx_kind_exp, core::fxp_type), plat::kNoPart);
    // Five bounces go well past the single one that breaks a bumper, so a limit set by mistake
    // would show up.
    for (int bounce = 1; bounce <= 5; ++bounce) {
        const int before = fg_particles();
        // A bounce's end, as the character makes it.
        a->col_num_crnt += 1;
        a->fx_part.request(core::pfx_kind_cloud);
        a->fx_part.request(core::pfx_kind_exp);
        core::fx_part_execute(*a, a->fx_part);
        EXPECT_EQ(fg_particles(), before);
        h->step(20);
        EXPECT_EQ(a->localState, lS_idle);
        EXPECT_EQ(a->col_kill_active, 0);
    }
}

TEST_F(AsteroidBounce, ABumperBreaksAfterItsFirstBounceWithItsOwnSoundAndNoStarDeathParticles) {
    play();
    o_bumper* b = test_support::place_bumper(540, 800);
    EXPECT_EQ(b->col_kill_enable, 1);
    EXPECT_EQ(b->col_kill_num_req, 1);
    EXPECT_EQ(plat::sprite_data(b->sprt_idle)->name, "spr_bumper");
    h->step(31);
    // Ten idle steps show that time alone does not break it while its bounce count is still 0.
    h->step(10);
    EXPECT_EQ(b->localState, lS_idle);
    // The bounce's end: the count rises and rows 2 and 3 burst.
    b->col_num_crnt = 1;
    b->fx_part.request(core::pfx_kind_cloud);
    b->fx_part.request(core::pfx_kind_exp);
    core::fx_part_execute(*b, b->fx_part);
    const int after_bounce = fg_particles();
    // The exact sum of both bursts holds only because the foreground system was empty before the
    // bounce.
    EXPECT_EQ(after_bounce, 20 + 40);
    // The count is compared with the required number in the bumper's own step, so death starts on
    // the step after the bounce and not during it.
    h->step();
    EXPECT_EQ(b->localState, lS_death);
    EXPECT_EQ(b->col_kill_active, 1);
    h->step();
    EXPECT_TRUE(last_sfx_is(core::snd_bumper_break));
    // Older particles may have expired but none may be added, which shows the break has no
    // star-death stream.
    EXPECT_LE(fg_particles(), after_bounce);
    EXPECT_EQ(b->player_col_enable, 1);  // an asteroid's death leaves it alone
    EXPECT_GT(steps_until_gone(b->id, 20), 0);
}

TEST_F(AsteroidBounce, APushedAsteroidSpringsBackToRestWithAnOvershoot) {
    play();
    o_asteroid* a = test_support::place_asteroid(540, 800);
    h->step(31);
    core::position_set(a->posRel, core::pos_x, 0, 40, 0, 12, core::EaseId::outCubic);
    // The scale is pushed along with the position, and both have to be at rest before the recoil
    // flag may drop.
    core::position_set(a->posRel, core::pos_sclX, 1, 1.075, 0, 12, core::EaseId::outElastic);
    a->fx_pos_recoil_active = 1;
    double least = 40;
    for (int f = 0; f < 70; ++f) {
        h->step();
        // The first frames are left out because the push itself starts at 0. After it, a value
        // below 0 can only come from the spring swinging past its rest point.
        if (f > 14) least = std::min(least, rel(*a, core::pos_x));
    }
    EXPECT_LT(least, 0);  // elastic: past the rest point
    EXPECT_DOUBLE_EQ(rel(*a, core::pos_x), 0);
    EXPECT_DOUBLE_EQ(rel(*a, core::pos_sclX), 1);
    EXPECT_EQ(a->fx_pos_recoil_active, 0);
    EXPECT_DOUBLE_EQ(a->x, 540);
}

// =============================================================================================
// The side walls

class WallSpring : public StarSObjTest {
  protected:
    // Walls in the order the engine visits them. The tests rely on the left wall coming first.
    std::vector<o_wall*> walls() {
        std::vector<o_wall*> out;
        plat::each<o_wall>([&](o_wall& w) { out.push_back(&w); });
        return out;
    }
};

TEST_F(WallSpring, TheRoomHoldsTwoWallsTurnedOutwardAtTheColumnsEdges) {
    const std::vector<o_wall*> w = walls();
    ASSERT_EQ(w.size(), 2u);
    const auto* cam = plat::inst<core::o_cam>();
    EXPECT_DOUBLE_EQ(w[0]->x, kWallLeftX);
    EXPECT_DOUBLE_EQ(w[0]->image_angle, -90);
    EXPECT_DOUBLE_EQ(w[1]->x, kWallRightX);
    EXPECT_DOUBLE_EQ(w[1]->image_angle, 90);
    // Each wall is turned a quarter, so its x-scale runs along the height of the view and has to
    // cover it.
    for (o_wall* x : w) {
        EXPECT_DOUBLE_EQ(x->image_xscale, cam->cam_h_ini);
        EXPECT_DOUBLE_EQ(x->y, cam->cam_cent_ini_y);
        EXPECT_GT(x->w, 0);
        EXPECT_GT(x->h, 0);
    }
}

TEST_F(WallSpring, WallsFollowTheViewDuringARunAndStandStillInTheDeathStates) {
    const std::vector<o_wall*> w = walls();
    ASSERT_EQ(w.size(), 2u);
    const auto* cam = plat::inst<core::o_cam>();
    for (core::GameState s : {core::gS_playStart, core::gS_play, core::gS_playEnd}) {
        gS_set(s);
        // Every state gets its own height, so a wall left behind by the previous round cannot pass
        // as following.
        test_support::camera_place(0, -1000.0 * int(s));
        h->step();
        EXPECT_DOUBLE_EQ(w[0]->y, cam->cam_cent_y) << s;
        EXPECT_DOUBLE_EQ(w[1]->y, cam->cam_cent_y) << s;
    }
    for (core::GameState s : {core::gS_playDeath, core::gS_playScores, core::gS_menu}) {
        // Remembered before the camera jumps to 5000, so a wall that still followed the view would
        // end up elsewhere.
        const double y = w[0]->y;
        gS_set(s);
        test_support::camera_place(0, 5000);
        h->step(3);
        EXPECT_DOUBLE_EQ(w[0]->y, y) << s;
    }
}

TEST_F(WallSpring, ABouncePushOutwardReturnsElasticallyFortySixFramesAfterItEnds) {
    play();
    for (o_wall* w : walls()) {
        SCOPED_TRACE(w->image_angle);
        h->step();
        // The left wall is turned -90, so the direction is -180 and the push -50. The right one is
        // turned 90, which gives direction 0 and +50.
        const double out = plat::len_x(50, w->image_angle - 90);  // outward
        // The character's wall bounce.
        core::position_set(w->posRel, core::pos_x, 0, out, 0, 12, core::EaseId::outCubic);
        core::position_set(w->posRel, core::pos_sclY, 1, 0.25, 0, 12, core::EaseId::outElastic);
        int pushed = 0;
        while (w->posRel.at(core::row_new, core::pos_x) == 1 && pushed < 30) {
            h->step();
            ++pushed;
        }
        // A motion of n frames takes n + 1 steps, as its first step shows the starting value. That
        // gives 13 for the push of 12 and 47 for the spring of 46.
        EXPECT_EQ(pushed, 13);
        EXPECT_DOUBLE_EQ(w->posRel.crnt(core::pos_x), out);
        EXPECT_DOUBLE_EQ(w->posRel.crnt(core::pos_sclY), 0.25);
        EXPECT_DOUBLE_EQ(w->x, (w->image_angle < 0 ? kWallLeftX : kWallRightX) + out);
        bool overshoot = false;
        int spring = 0;
        do {
            h->step();
            ++spring;
            // The product is negative when the offset lies on the opposite side of rest from the
            // push, so one test serves both walls.
            overshoot |= w->posRel.crnt(core::pos_x) * out < 0;
        } while (w->posRel.at(core::row_new, core::pos_x) == 1 && spring < 80);
        EXPECT_EQ(spring, 47);
        EXPECT_TRUE(overshoot);
        EXPECT_DOUBLE_EQ(w->posRel.crnt(core::pos_x), 0);
        EXPECT_DOUBLE_EQ(w->posRel.crnt(core::pos_sclY), 1);
    }
}

// =============================================================================================
// A hand-placed scene under a rising star

// What the star does to what it overlaps on frames of tick phase 0; idempotent beside the
// star's own test.
void star_touch_kills() {
    const starsystems::o_star* s = test_support::star();
    // Objects are checked on one tick phase only, so a kill can come a few frames after the first
    // contact.
    if (core::tick_now != 0 || !s) return;
    const plat::Shape star_shape = plat::instance_shape(*s);
    plat::each<o_starS_obj_par>([&](o_starS_obj_par& o) {
        // Objects already dying are passed over, and those whose star_col_kill is not 1 are
        // spared.
        if (o.localState != lS_death && o.star_col_kill == 1 &&
            plat::shapes_overlap(star_shape, plat::instance_shape(o)))
            o.localState = lS_death;
    });
}

class StarSObjScene : public StarSObjTest {
  protected:
    void SetUp() override {
        test_support::HarnessConfig cfg;
        // Drawing is turned on for this scene because it saves a screenshot.
        cfg.draw = true;
        start(cfg);
    }
    // One frame with the star rising `spd`: by itself when it moves in play, else by hand.
    void rise(double spd) {
        starsystems::o_star* s = test_support::star();
        // All three speeds are set together, so neither a limit nor a change of speed can pull the
        // current one away from the wanted value.
        s->spd_crnt = s->spd_max = s->spd_max_no_decr = spd;
        const double y0 = s->y;
        h->step();
        // The star is moved by hand only if the frame left it in place, so it never rises twice in
        // one frame.
        if (s->y == y0) test_support::star_place(y0 - spd);
        // Comes after the star's move, so the overlap is judged at the place where the frame
        // leaves it.
        star_touch_kills();
    }
};

TEST_F(StarSObjScene, ObjectsBelowTheRisingStarDriftIntoItAndEverythingItReachesDies) {
    play();
    test_support::star_place(1150);
    struct Placed {
        plat::InstId id;
        bool below;  // starts below the star's centre
        double x0, y0;
    };
    // Made before the list because its moon needs it as a centre to circle.
    o_planet_par* big = test_support::place_planet(planet_large, 300, 260);
    const std::vector<o_starS_obj_par*> made = {
        test_support::place_asteroid(110, 1840),
        test_support::place_planet(planet_small, 960, 1830),
        big,
        test_support::place_moon(*big, planet_small, 250, 0, 1),
        test_support::place_planet(planet_medium, 800, 150),
        test_support::place_bumper(880, 480),
        test_support::place_asteroid(700, 700),
    };
    std::vector<Placed> scene;
    for (o_starS_obj_par* o : made) {
        ASSERT_NE(o, nullptr);
        // The id and the starting place are copied, since the objects themselves will be gone by
        // the time of the final checks.
        scene.push_back({o->id, o->y > 1150, o->x, o->y});
    }
    ASSERT_EQ(std::count_if(scene.begin(), scene.end(), [](const Placed& p) { return p.below; }),
              2);
    std::map<plat::InstId, bool> faded, died_in_star;
    const auto all_gone = [&] {
        return std::none_of(scene.begin(), scene.end(),
                            [&](const Placed& p) { return exists(p.id); });
    };
    // At 3 units a frame, 420 frames lift the star by 1260, from 1150 to -110, past the highest
    // object placed.
    for (int f = 0; f < 420 && !all_gone(); ++f) {
        rise(3);
        const starsystems::o_star* s = test_support::star();
        const plat::Shape star_shape = plat::instance_shape(*s);
        for (const Placed& p : scene) {
            // Looked up by id in every frame, because a pointer kept from the start would dangle
            // once its object is removed.
            auto* o = plat::inst_get<o_starS_obj_par>(p.id);
            if (!o) continue;
            if (p.below && f == 30) {
                // Nearer the star than if it had stood still, and still heading for it.
                EXPECT_LT(std::hypot(o->x - s->x, o->y - s->y),
                          std::hypot(p.x0 - s->x, p.y0 - s->y) - 60);
                EXPECT_LT(o->vel_v, 0);
                // Positive when the velocity and the way to the star have the same sign, so it
                // holds for the object on the left and the one on the right.
                EXPECT_GT(o->vel_h * (s->x - o->x), 0);
            }
            // Recorded once, in the first frame seen dying, because the shape shrinks later and
            // may no longer touch the star.
            if (o->localState == lS_death && !died_in_star.count(p.id))
                died_in_star[p.id] = plat::shapes_overlap(star_shape, plat::instance_shape(*o));
            if (o->localState == lS_death && o->image_alpha > 0 && o->image_alpha < 1)
                faded[p.id] = true;
        }
        if (f == 15) {
            EXPECT_TRUE(h->screenshot(test_support::screenshot_path("starsobj_scene")));
        }
    }
    for (const Placed& p : scene) {
        SCOPED_TRACE(testing::Message() << p.x0 << ", " << p.y0);
        EXPECT_FALSE(exists(p.id));
        // An id that was never recorded reads as false from the map, so an object that vanished
        // without a seen death or fade fails here.
        EXPECT_TRUE(died_in_star[p.id]);
        EXPECT_TRUE(faded[p.id]);
    }
    int walls = 0;
    plat::each<o_wall>([&](o_wall& w) {
        ++walls;
        EXPECT_DOUBLE_EQ(w.x, w.image_angle < 0 ? kWallLeftX : kWallRightX);
    });
    // Both walls must outlast the sweep and stay in their columns although the star has passed
    // between them.
    EXPECT_EQ(walls, 2);
    const std::string shot = test_support::screenshot_path("starsobj_scene");
    ASSERT_TRUE(std::filesystem::exists(shot));
    // Existence alone would accept an empty file, so a minimum size is asked for as well.
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

}  // namespace
