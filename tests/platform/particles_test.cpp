/*
 * Follows particles from birth to the screen: where bursts land, how updates change life, motion,
 * size, colour and alpha, how images are drawn and batched, and what old handles do. ParticlesTest
 * steps a system by hand and reads ParticleView snapshots, without running frames. ParticlesDraw
 * renders single particles off screen and compares pixels, while ParticlesFrame runs whole engine
 * frames and counts quads and draw calls. Systems and types are reached through handles and
 * outlive the calls that made them, so the fixtures destroy what they create. Tests that depend on
 * chance use many particles and bounds with room to spare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/canvas.h"
#include "platform/assets/sprite.h"
#include "platform/clock/clock.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/particles/particles.h"
#include "platform/random/random.h"
#include "platform/render/render.h"
#include "tests/support/offscreen.h"

namespace {

using plat::EmitterDistr;
using plat::EmitterShape;
using plat::ParticleView;
using plat::PartShape;

constexpr uint32_t kRed = plat::make_colour_rgb(255, 0, 0);
constexpr uint32_t kGreen = plat::make_colour_rgb(0, 255, 0);
constexpr uint32_t kBlue = plat::make_colour_rgb(0, 0, 255);

// One system and one type per test, freed after it; no frames run, so only explicit updates
// move anything.
class ParticlesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ps = plat::part_system_create();
        pt = plat::part_type_create();
        ASSERT_TRUE(plat::part_system_exists(ps));
        ASSERT_TRUE(plat::part_type_exists(pt));
    }
    void TearDown() override {
        plat::part_system_destroy(ps);
        plat::part_type_destroy(pt);
    }

    // Returns a snapshot by value: later updates do not change it, so tests can compare states
    // before and after.
    std::vector<ParticleView> live() const { return plat::part_particles_read(ps); }
    void update(int n) {
        for (int i = 0; i < n; ++i) plat::part_system_update(ps);
    }
    // For tests with a single particle. If there is none, the failure is recorded and a default
    // view returned, so the caller never indexes an empty list.
    ParticleView only() const {
        std::vector<ParticleView> all = live();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? ParticleView{} : all[0];
    }

    plat::PartSystem ps = plat::kNoPart;
    plat::PartType pt = plat::kNoPart;
};

// ---- where a burst lands

using ParticlesRegion = ParticlesTest;

// A wide, flat region away from the origin, so a swapped axis or a lost centre shows.
constexpr double kCx = 200, kCy = 530, kHw = 100, kHh = 30;

// The counts overlap: a particle inside the shape may also be counted under corners or centre.
// total counts them all.
struct Spread {
    int inside = 0, corners = 0, centre = 0, total = 0;
};

// Sorts particles by their place in the region, scaled so that the box runs from -1 to 1 on both
// axes. For example x = 250 gives u = (250 - 200) / 100 = 0.5. The 1e-9 lets rounding pass for
// particles right on the edge.
Spread spread(const std::vector<ParticleView>& parts, EmitterShape shape) {
    Spread s;
    for (const ParticleView& p : parts) {
        double u = (p.x - kCx) / kHw, v = (p.y - kCy) / kHh;
        bool in = std::abs(u) <= 1 + 1e-9 && std::abs(v) <= 1 + 1e-9;
        if (shape == EmitterShape::ellipse) in = in && u * u + v * v <= 1 + 1e-9;
        if (shape == EmitterShape::diamond) in = in && std::abs(u) + std::abs(v) <= 1 + 1e-9;
        s.inside += in;
        // Such a corner lies outside both other shapes: at 0.8 and 0.8 the ellipse sum is 1.28 and
        // the diamond sum 1.6, both above 1.
        s.corners += std::abs(u) > 0.8 && std::abs(v) > 0.8;
        // This box has sides of half the region's, so it covers a quarter of the area whatever the
        // region's proportions are.
        s.centre += std::abs(u) < 0.5 && std::abs(v) < 0.5;
        ++s.total;
    }
    return s;
}

// ParticlesRegion is another name for ParticlesTest, which gives these tests their own suite with
// the same set-up.
TEST_F(ParticlesRegion, EveryBurstLandsInsideItsShapeAndOnlyTheRectangleFillsTheCorners) {
    const EmitterShape shapes[] = {EmitterShape::rectangle, EmitterShape::ellipse,
                                   EmitterShape::diamond};
    const EmitterDistr distrs[] = {EmitterDistr::linear, EmitterDistr::gaussian,
                                   EmitterDistr::invgaussian};
    for (EmitterShape shape : shapes) {
        for (EmitterDistr distr : distrs) {
            SCOPED_TRACE("shape " + std::to_string(int(shape)) + " distr " +
                         std::to_string(int(distr)));
            // A system for each combination, so the burst's 4000 particles are the only ones read
            // back.
            plat::PartSystem sys = plat::part_system_create();
            plat::PartEmitter em = plat::part_emitter_create(sys);
            // Given right to left and bottom to top: the region is the same either way.
            plat::part_emitter_region(sys, em, kCx + kHw, kCx - kHw, kCy + kHh, kCy - kHh, shape,
                                      distr);
            plat::part_emitter_burst(sys, em, pt, 4000);
            Spread s = spread(plat::part_particles_read(sys), shape);
            EXPECT_EQ(s.total, 4000);
            // For the ellipse and the diamond this also rules out corner particles, as no point
            // there counts as inside.
            EXPECT_EQ(s.inside, s.total);
            // The corners make up 4% of the rectangle, so an even spread puts about 160 of 4000
            // there, far above 10. The gaussian is left out because it gathers near the centre and
            // may leave them almost empty.
            if (shape == EmitterShape::rectangle && distr != EmitterDistr::gaussian) {
                EXPECT_GT(s.corners, 10);
            }
            plat::part_system_destroy(sys);
        }
    }
}

TEST_F(ParticlesRegion, GaussianGathersTowardTheCentreAndInverseGaussianTowardTheEdge) {
    // Share of the particles in the middle half (a quarter of the box); for the ellipse a
    // uniform spread puts 1/pi of them there.
    struct Case {
        EmitterShape shape;
        EmitterDistr distr;
        double lo, hi;
    };
    // In scaled units the centre box has area 1, the rectangle 4 and the ellipse pi. An even
    // spread therefore gives 0.25 and about 0.318, and with 4000 particles chance moves these by
    // less than 0.01 as a rule, well within the bounds. The other rows only fix the direction in
    // which the share must move.
    const Case cases[] = {
        {EmitterShape::rectangle, EmitterDistr::linear, 0.22, 0.28},
        {EmitterShape::rectangle, EmitterDistr::gaussian, 0.6, 1.0},
        {EmitterShape::rectangle, EmitterDistr::invgaussian, 0.0, 0.2},
        {EmitterShape::ellipse, EmitterDistr::linear, 0.29, 0.35},
        {EmitterShape::ellipse, EmitterDistr::gaussian, 0.6, 1.0},
        {EmitterShape::ellipse, EmitterDistr::invgaussian, 0.0, 0.26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("shape " + std::to_string(int(c.shape)) + " distr " +
                     std::to_string(int(c.distr)));
        plat::PartSystem sys = plat::part_system_create();
        plat::PartEmitter em = plat::part_emitter_create(sys);
        plat::part_emitter_region(sys, em, kCx - kHw, kCx + kHw, kCy - kHh, kCy + kHh, c.shape,
                                  c.distr);
        plat::part_emitter_burst(sys, em, pt, 4000);
        Spread s = spread(plat::part_particles_read(sys), c.shape);
        double share = double(s.centre) / s.total;
        EXPECT_GE(share, c.lo);
        EXPECT_LE(share, c.hi);
        plat::part_system_destroy(sys);
    }
}

TEST_F(ParticlesRegion, APointRegionAndSingleParticlesPutEveryParticleOnThePoint) {
    plat::PartEmitter em = plat::part_emitter_create(ps);
    // Left equals right and top equals bottom, so the region has no size. The placing must still
    // give exactly the point, even for a curved shape with an uneven distribution.
    plat::part_emitter_region(ps, em, 40, 40, -7, -7, EmitterShape::ellipse,
                              EmitterDistr::invgaussian);
    plat::part_emitter_burst(ps, em, pt, 20);
    plat::part_particles_create(ps, 40, -7, pt, 5);
    std::vector<ParticleView> all = live();
    // 20 from the burst and 5 created directly, both in the same system.
    ASSERT_EQ(all.size(), 25u);
    for (const ParticleView& p : all) {
        EXPECT_DOUBLE_EQ(p.x, 40);
        EXPECT_DOUBLE_EQ(p.y, -7);
    }
}

// ---- life

using ParticlesLife = ParticlesTest;

TEST_F(ParticlesLife, AParticleOfLifeTenIsGoneAfterTenUpdates) {
    // Equal ends leave no choice, so every particle lives exactly ten updates.
    plat::part_type_life(pt, 10, 10);
    plat::part_particles_create(ps, 0, 0, pt, 3);
    // The ninth update must still leave all three alive; the tenth removes them.
    update(9);
    EXPECT_EQ(plat::part_particles_count(ps), 3);
    update(1);
    EXPECT_EQ(plat::part_particles_count(ps), 0);
    EXPECT_TRUE(live().empty());
}

TEST_F(ParticlesLife, LivesSpanBothEndsOfTheRangeAndNoneOutlivesItsOwn) {
    plat::part_type_life(pt, 5, 8);
    // 400 particles share the four whole lives from 5 to 8, so missing either end by chance is
    // practically impossible.
    plat::part_particles_create(ps, 0, 0, pt, 400);
    bool saw5 = false, saw8 = false;
    for (const ParticleView& p : live()) {
        EXPECT_GE(p.life, 5);
        EXPECT_LE(p.life, 8);
        saw5 = saw5 || p.life == 5;
        saw8 = saw8 || p.life == 8;
    }
    EXPECT_TRUE(saw5 && saw8);
    // Four updates are fewer than the shortest life, so none may be gone yet.
    update(4);
    EXPECT_EQ(plat::part_particles_count(ps), 400);
    for (int step = 5; step <= 8; ++step) {
        update(1);
        // After step updates only particles with a longer life may remain: at step 5 those with 6
        // or more, and at step 8 none.
        for (const ParticleView& p : live()) EXPECT_LT(step, p.life);
    }
    EXPECT_EQ(plat::part_particles_count(ps), 0);
}

// ---- a type's settings belong to the particles made after they were set

using ParticlesSettings = ParticlesTest;

TEST_F(ParticlesSettings, ChangingATypeLeavesLiveParticlesAsTheyWereBorn) {
    plat::part_type_speed(pt, 2, 2, 0);
    plat::part_type_direction(pt, 90, 90, 0, 0);
    plat::part_type_colour2(pt, kRed, kBlue);
    plat::part_type_life(pt, 10, 10);
    // Born with the first settings. The calls below change the type before the second particle is
    // made.
    plat::part_particles_create(ps, 0, 0, pt, 1);

    plat::part_type_direction(pt, 0, 0, 0, 0);
    plat::part_type_colour1(pt, kGreen);
    plat::part_type_life(pt, 3, 3);
    plat::part_type_speed(pt, 5, 5, 0);
    plat::part_particles_create(ps, 0, 0, pt, 1);
    update(1);

    // The snapshot is expected in order of creation, so the older particle is at index 0.
    std::vector<ParticleView> all = live();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NEAR(all[0].x, 0, 1e-9);  // the older one still flies up at its own speed
    EXPECT_NEAR(all[0].y, -2, 1e-9);
    EXPECT_EQ(all[0].life, 10);
    // One update of a life of ten is a tenth of the way from red to blue.
    EXPECT_EQ(all[0].colour, plat::merge_colour(kRed, kBlue, 0.1));
    EXPECT_NEAR(all[1].x, 5, 1e-9);
    EXPECT_NEAR(all[1].y, 0, 1e-9);
    EXPECT_EQ(all[1].colour, kGreen);
    EXPECT_EQ(all[1].life, 3);
}

TEST_F(ParticlesSettings, ADestroyedTypeMakesNothingButItsParticlesLiveOn) {
    plat::part_type_life(pt, 5, 5);
    plat::part_particles_create(ps, 0, 0, pt, 4);
    // TearDown destroys pt once more, so a second destroy of the same type has to do nothing.
    plat::part_type_destroy(pt);
    EXPECT_FALSE(plat::part_type_exists(pt));
    plat::part_particles_create(ps, 0, 0, pt, 4);
    // Still the first four: the call with the destroyed type added none.
    EXPECT_EQ(plat::part_particles_count(ps), 4);
    update(4);
    EXPECT_EQ(plat::part_particles_count(ps), 4);
    update(1);
    // They die at their fifth update, so the life they were born with no longer needs the type.
    EXPECT_EQ(plat::part_particles_count(ps), 0);
}

// ---- motion

using ParticlesMotion = ParticlesTest;

TEST_F(ParticlesMotion, DirectionsAreCounterClockwiseDegreesWithYDown) {
    struct Case {
        double dir, dx, dy;
    };
    // Speed is 2 throughout, so 45 degrees moves by 2 * cos(45) = 1.414 on each axis. Up is
    // negative in y.
    const Case cases[] = {
        {0, 2, 0}, {90, 0, -2}, {180, -2, 0}, {270, 0, 2}, {45, 1.41421356, -1.41421356}};
    for (const Case& c : cases) {
        SCOPED_TRACE("direction " + std::to_string(c.dir));
        plat::PartSystem sys = plat::part_system_create();
        plat::part_type_speed(pt, 2, 2, 0);
        plat::part_type_direction(pt, c.dir, c.dir, 0, 0);
        // Starts at 10, 20 and not at the origin, so swapped axes or a position that was
        // overwritten would show.
        plat::part_particles_create(sys, 10, 20, pt, 1);
        plat::part_system_update(sys);
        std::vector<ParticleView> all = plat::part_particles_read(sys);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_NEAR(all[0].x, 10 + c.dx, 1e-6);
        EXPECT_NEAR(all[0].y, 20 + c.dy, 1e-6);
        plat::part_system_destroy(sys);
    }
}

TEST_F(ParticlesMotion, RotationTurnsTheImageWithoutTurningTheFlight) {
    plat::part_type_speed(pt, 1, 1, 0);
    plat::part_type_orientation(pt, 30, 30, 5);
    plat::part_particles_create(ps, 0, 0, pt, 1);
    update(3);
    ParticleView p = only();
    // 30 at birth plus 5 for each of three updates.
    EXPECT_DOUBLE_EQ(p.angle, 45);
    // Three steps of speed 1 along x: the turning image angle must not leak into the direction.
    EXPECT_NEAR(p.x, 3, 1e-9);
    EXPECT_NEAR(p.y, 0, 1e-9);
}

TEST_F(ParticlesMotion, ASlowingParticleComesToRestAndStays) {
    // The dark-matter pickup spark: born at 0.5, losing 0.01 a step.
    plat::part_type_speed(pt, 0.5, 0.5, -0.01);
    // Long enough for the 150 updates below, so the particle can be read to the end.
    plat::part_type_life(pt, 200, 200);
    plat::part_particles_create(ps, 0, 0, pt, 1);
    update(49);
    double x49 = only().x;
    update(1);
    ParticleView at50 = only();
    EXPECT_GT(at50.x, x49 + 0.005);  // the 50th step still moves, by 0.01
    // The steps run 0.50, 0.49 and so on down to 0.01, which add up to 0.01 * 50 * 51 / 2 = 12.75.
    // The particle thus moves first and slows down after; the other order would give 12.25.
    EXPECT_NEAR(at50.x, 12.75, 1e-6);
    EXPECT_NEAR(at50.speed, 0, 1e-9);
    // The loss of 0.01 goes on being applied. Without a floor at zero the speed would turn
    // negative and carry the particle back.
    update(100);
    ParticleView later = only();
    EXPECT_NEAR(later.x, at50.x, 1e-9);
    EXPECT_GE(later.speed, 0);
}

TEST_F(ParticlesMotion, ShrinkingSizeStopsAtZero) {
    plat::part_type_size(pt, 0.1, 0.1, -0.04);
    plat::part_type_speed(pt, -3, -3, 0);  // a negative start speed is no speed
    plat::part_particles_create(ps, 5, 5, pt, 1);
    update(2);
    // 0.1 less two steps of 0.04 leaves 0.02. A third step would give -0.02, so the size has to
    // stop at exactly zero.
    EXPECT_NEAR(only().size, 0.02, 1e-9);
    update(1);
    EXPECT_EQ(only().size, 0);
    // More updates must not take it below zero, and size zero alone does not end the particle.
    update(5);
    ParticleView p = only();
    EXPECT_EQ(p.size, 0);
    EXPECT_EQ(p.speed, 0);
    EXPECT_DOUBLE_EQ(p.x, 5);
}

TEST_F(ParticlesMotion, TheWiggleSwingsTheFlightWithinItsBound) {
    plat::part_type_speed(pt, 1, 1, 0);
    plat::part_type_direction(pt, 0, 0, 0, 10);
    // No particle may die within the 64 updates, since the loop pairs old and new positions by
    // index.
    plat::part_type_life(pt, 200, 200);
    plat::part_particles_create(ps, 0, 0, pt, 50);
    double max_off = 0;
    std::vector<ParticleView> before = live();
    for (int i = 0; i < 64; ++i) {
        update(1);
        std::vector<ParticleView> after = live();
        for (size_t k = 0; k < after.size(); ++k) {
            // The angle of the last move shows the direction actually flown. y is negated because
            // it grows downward on screen while angles count counter-clockwise.
            double step = std::atan2(-(after[k].y - before[k].y), after[k].x - before[k].x);
            max_off = std::max(max_off, std::abs(plat::rad_to_deg(step)));
        }
        before = after;
    }
    // The upper check holds the swing to the 10 that was set. The lower one shows that it comes
    // close to it, so a wiggle that does nothing fails.
    EXPECT_LE(max_off, 10 + 1e-6);
    EXPECT_GT(max_off, 8);
}

// ---- colour and alpha over the life

using ParticlesFade = ParticlesTest;

TEST_F(ParticlesFade, ColourAndAlphaFollowTheLife) {
    struct Case {
        const char* what;
        int colours, alphas, age;
        uint32_t colour;
        double alpha;
    };
    const uint32_t half_red_blue = plat::merge_colour(kRed, kBlue, 0.5);
    // Each life is 20 updates, so age 15 is 0.75 of it: with three colours that is halfway through
    // the second half, green to blue. For three alphas age 16 is 0.8, which is 0.6 of the second
    // half, so 1 falls to 0.4.
    const Case cases[] = {
        {"three colours at birth", 3, 1, 0, kRed, 1},
        {"three colours at half the life", 3, 1, 10, kGreen, 1},
        {"three colours at three quarters", 3, 1, 15, plat::merge_colour(kGreen, kBlue, 0.5), 1},
        {"two colours at half the life", 2, 1, 10, half_red_blue, 1},
        {"one colour", 1, 1, 15, kRed, 1},
        {"1 -> 0 at half the life", 1, 2, 10, kRed, 0.5},
        {"1 -> 0 at a quarter", 1, 2, 5, kRed, 0.75},
        {"1, 1 -> 0 just before half", 1, 3, 9, kRed, 1},
        {"1, 1 -> 0 at half", 1, 3, 10, kRed, 1},
        {"1, 1 -> 0 at four fifths", 1, 3, 16, kRed, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::PartSystem sys = plat::part_system_create();
        // A new type for every row, so colours and alphas set for one row do not carry over to the
        // next.
        plat::PartType t = plat::part_type_create();
        plat::part_type_life(t, 20, 20);
        if (c.colours == 1) plat::part_type_colour1(t, kRed);
        if (c.colours == 2) plat::part_type_colour2(t, kRed, kBlue);
        if (c.colours == 3) plat::part_type_colour3(t, kRed, kGreen, kBlue);
        if (c.alphas == 2) plat::part_type_alpha2(t, 1, 0);
        if (c.alphas == 3) plat::part_type_alpha3(t, 1, 1, 0);
        plat::part_particles_create(sys, 0, 0, t, 1);
        // No update runs at age 0, so the first row reads the particle as it was born.
        for (int i = 0; i < c.age; ++i) plat::part_system_update(sys);
        std::vector<ParticleView> all = plat::part_particles_read(sys);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].colour, c.colour);
        EXPECT_NEAR(all[0].alpha, c.alpha, 1e-6);
        plat::part_system_destroy(sys);
        plat::part_type_destroy(t);
    }
}

// ---- images

using ParticlesShapes = ParticlesTest;

TEST_F(ParticlesShapes, BuiltInShapesAreWhiteImagesUnderReservedNamesAndSpritesReplaceThem) {
    struct Case {
        PartShape shape;
        const char* name;
    };
    const Case cases[] = {{PartShape::pixel, "__pt_pixel"},
                          {PartShape::disk, "__pt_disk"},
                          {PartShape::sphere, "__pt_sphere"},
                          {PartShape::flare, "__pt_flare"},
                          {PartShape::spark, "__pt_spark"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::PartSystem sys = plat::part_system_create();
        plat::part_type_shape(pt, c.shape);
        plat::part_particles_create(sys, 0, 0, pt, 1);
        std::vector<ParticleView> all = plat::part_particles_read(sys);
        ASSERT_EQ(all.size(), 1u);
        // The particle must carry the sprite registered under the reserved name, which links the
        // shape to its image.
        EXPECT_EQ(all[0].sprite, plat::sprite_find(c.name));
        const plat::Sprite* spr = plat::sprite_data(all[0].sprite);
        ASSERT_NE(spr, nullptr);
        ASSERT_EQ(spr->frames.size(), 1u);
        // Tinting multiplies by the image, so anything but white would shift every colour.
        int opaque = 0;
        for (const plat::Rgba& px : spr->frames[0].px) {
            // The colour of a fully transparent pixel never shows, so it may be anything.
            if (px.a == 0) continue;
            ++opaque;
            EXPECT_TRUE(px.r == 255 && px.g == 255 && px.b == 255);
        }
        // Keeps an image without any visible pixel from passing the loop above.
        EXPECT_GT(opaque, 0);
        // With the origin in the middle, an image is scaled and turned about the particle's
        // position.
        EXPECT_DOUBLE_EQ(spr->xorig, spr->width / 2.0);
        EXPECT_DOUBLE_EQ(spr->yorig, spr->height / 2.0);
        plat::part_system_destroy(sys);
    }

    plat::SpriteDef def;
    def.name = "spr_test_counter";
    def.frames = {plat::Image(4, 4), plat::Image(4, 4)};
    plat::SpriteId counter = plat::sprite_add(std::move(def));
    // pt still has the last shape from the loop, so this also shows that a sprite takes its place.
    plat::part_type_sprite(pt, counter);
    plat::part_particles_create(ps, 0, 0, pt, 1);
    EXPECT_EQ(only().sprite, counter);
}

// ---- drawing: what looks the same at every angle is drawn upright

class ParticlesDraw : public test_support::Offscreen64 {
  protected:
    void TearDown() override {
        // The types are kept in a list since each particle gets its own, and they are freed before
        // the base class shuts down.
        for (plat::PartType t : types) plat::part_type_destroy(t);
        Offscreen64::TearDown();
    }
    // One particle of a new type at the centre, turned by `angle`, ten times its image's size.
    plat::PartSystem one(PartShape shape, plat::SpriteId spr, double xs, double ys, double angle) {
        // Remembered in types for TearDown. The system is returned to the caller, who has to
        // destroy it.
        plat::PartType t = types.emplace_back(plat::part_type_create());
        plat::part_type_shape(t, shape);
        if (spr != plat::kNoSprite) plat::part_type_sprite(t, spr);
        plat::part_type_size(t, 0.5, 0.5, 0);
        // A separate scale for each axis lets a test stretch the image. It multiplies the size of
        // 0.5 set above.
        plat::part_type_scale(t, xs, ys);
        plat::part_type_orientation(t, angle, angle, 0);
        plat::part_type_colour1(t, kRed);
        plat::part_type_alpha1(t, 0.75);
        plat::PartSystem ps = plat::part_system_create();
        plat::part_particles_create(ps, 32, 32, t, 1);
        return ps;
    }
    static plat::Image drawn(const std::function<void()>& draw) {
        // Starting from black makes untouched pixels read as zero, which red_apart relies on to
        // find the lit ones.
        plat::render_begin_frame(plat::c_black);
        draw();
        return pixels();
    }
    std::vector<plat::PartType> types;
};

// Channels apart by more than `tol`, over the whole target.
long long channels_apart(const plat::Image& a, const plat::Image& b, int tol) {
    long long n = 0;
    // Walks both pictures by one index, so they must have the same size. The comparison is strict:
    // with tol 0 every differing channel counts.
    for (size_t i = 0; i < a.px.size(); ++i)
        n += (std::abs(a.px[i].r - b.px[i].r) > tol) + (std::abs(a.px[i].g - b.px[i].g) > tol) +
             (std::abs(a.px[i].b - b.px[i].b) > tol);
    return n;
}

// How far apart two pictures of one red shape are: the mean difference in red over the pixels
// either lights, and the difference in their total red, as shares of the brighter's total.
struct RedApart {
    double mean = 0, total = 0;
};

// For example reds of 200, 100, 0 against 100, 100, 0 light two pixels and differ by 100, so mean
// is 50. The totals are 300 and 200, so total is 100 / 300 = 0.33.
RedApart red_apart(const plat::Image& a, const plat::Image& b) {
    long long lit = 0, diff = 0, ta = 0, tb = 0;
    for (size_t i = 0; i < a.px.size(); ++i) {
        int ra = a.px[i].r, rb = b.px[i].r;
        ta += ra;
        tb += rb;
        // Pixels dark in both are left out, or a large empty background would push the mean toward
        // zero.
        if (ra == 0 && rb == 0) continue;
        ++lit;
        diff += std::abs(ra - rb);
    }
    // At least 1, so that two black pictures do not divide by zero.
    double peak = double(std::max({ta, tb, 1LL}));
    return {lit ? double(diff) / double(lit) : 0, double(std::abs(ta - tb)) / peak};
}

// Makes a soft disk that fades from the middle to the rim. With notched set, a slot from x = 30 to
// the right edge is cleared, so the image looks different when turned although the rest is round.
plat::SpriteId painted(const char* name, bool notched) {
    plat::Canvas c(48, 48);
    c.fill_circle(
        24, 24, 20,
        plat::Paint::radial({24, 24}, 20, {{0, {255, 255, 255, 255}}, {1, {255, 255, 255, 64}}}));
    plat::SpriteDef def;
    def.name = name;
    def.frames.push_back(c.take());
    if (notched)
        for (int y = 20; y < 28; ++y)
            for (int x = 30; x < 48; ++x) def.frames[0].at(x, y) = plat::Rgba{};
    // The middle of the 48 by 48 image, so turning does not shift the disk.
    def.xorig = def.yorig = 24;
    return plat::sprite_add(std::move(def));
}

// Even all through, so only its corners tell it from a disk.
plat::SpriteId white_square() {
    plat::SpriteDef def;
    def.name = "spr_square";
    def.frames.push_back(plat::Image(16, 16));
    for (plat::Rgba& p : def.frames[0].px) p = {255, 255, 255, 255};
    // The centre of the 16 by 16 image, so that only its corners move when it turns.
    def.xorig = def.yorig = 8;
    return plat::sprite_add(std::move(def));
}

TEST_F(ParticlesDraw, RoundImagesAreDrawnUprightAndLookAsTurnedOnesDid) {
    struct Case {
        const char* name;
        PartShape shape;
        plat::SpriteId sprite;
        double xs, ys;
        bool upright;
    };
    // upright says whether the system may ignore the angle. It needs a round image and equal
    // scales: the sphere qualifies at 1 by 1 but not at 0.8 by 1.6, where it becomes an oval whose
    // angle can be seen.
    const Case cases[] = {
        {"disk", PartShape::disk, plat::kNoSprite, 1, 1, true},
        {"sphere", PartShape::sphere, plat::kNoSprite, 1, 1, true},
        {"round_sprite", PartShape::pixel, painted("spr_round", false), 1.3, 1.3, true},
        {"stretched_sphere", PartShape::sphere, plat::kNoSprite, 0.8, 1.6, false},
        {"flare", PartShape::flare, plat::kNoSprite, 1, 1, false},
        {"spark", PartShape::spark, plat::kNoSprite, 1, 1, false},
        {"pixel_square", PartShape::pixel, plat::kNoSprite, 8, 8, false},
        {"notched_sprite", PartShape::pixel, painted("spr_notched", true), 1.3, 1.3, false},
        {"square_sprite", PartShape::pixel, white_square(), 4, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Not a multiple of 45 or 90, so a turned square cannot coincide with the upright one.
        constexpr double kAngle = 33;
        plat::PartSystem ps = one(c.shape, c.sprite, c.xs, c.ys, kAngle);
        ParticleView p = plat::part_particles_read(ps).at(0);
        // The reference picture: the particle's own image drawn directly with the same position,
        // size, colour and alpha, at an angle of choice.
        auto sprite_at = [&](double angle) {
            return drawn([&] {
                plat::draw_sprite_ext(p.sprite, 0, 32, 32, 0.5 * c.xs, 0.5 * c.ys, angle, kRed,
                                      0.75);
            });
        };
        plat::Image by_system = drawn([&] { plat::part_system_drawit(ps); });
        plat::Image turned = sprite_at(kAngle);
        // A tolerance of zero: the system's picture has to equal one of the references in every
        // channel, the upright one or the turned one as the row says.
        EXPECT_EQ(channels_apart(by_system, c.upright ? sprite_at(0) : turned, 0), 0);
        if (c.upright) {
            // The same picture up to resampling, which moves edges by under a pixel: SDL's
            // turned triangles come out about 5% heavier than the upright copy (which is
            // within 1% of the exact disk).
            RedApart d = red_apart(by_system, turned);
            // Loose limits, as the two pictures are resampled differently: 16 of 255 levels per
            // lit pixel on average, and 8% in total red.
            EXPECT_LT(d.mean, 16);
            EXPECT_LT(d.total, 0.08);
        }
        plat::part_system_destroy(ps);
    }
}

// ---- the game's random stream

using ParticlesRandom = ParticlesTest;

TEST_F(ParticlesRandom, BurstsAndUpdatesDrawOnlyFromTheCosmeticStream) {
    // Ranges and wiggles are set wide, so that births and updates have something to draw random
    // numbers for.
    plat::part_type_size(pt, 0.1, 2, 0.01);
    plat::part_type_speed(pt, 0.5, 4, -0.01);
    plat::part_type_direction(pt, 0, 360, 1, 4);
    plat::part_type_orientation(pt, 0, 360, 1);
    plat::part_type_life(pt, 10, 60);
    plat::PartEmitter em = plat::part_emitter_create(ps);

    plat::random_set_seed(1234);
    // A copy of the stream as it stands, which keeps its place while the real one moves on.
    plat::RandomStream cosmetic_before = plat::cosmetic_random();
    // Goes through all three distributions, since each may draw its numbers in its own way.
    for (EmitterDistr d :
         {EmitterDistr::linear, EmitterDistr::gaussian, EmitterDistr::invgaussian}) {
        plat::part_emitter_region(ps, em, 0, 100, 0, 50, EmitterShape::ellipse, d);
        plat::part_emitter_burst(ps, em, pt, 200);
    }
    plat::part_particles_create(ps, 3, 4, pt, 50);
    update(20);

    plat::RandomStream fresh(1234);
    // A new stream with the same seed gives the first number the game would get. If a particle
    // call had drawn from the game's stream, that number would be used up and the two would
    // differ.
    EXPECT_EQ(plat::game_random().next_u64(), fresh.next_u64());
    // The other half of the check: the cosmetic stream has moved, so random numbers were really
    // drawn.
    EXPECT_NE(plat::cosmetic_random().next_u64(), cosmetic_before.next_u64());
}

// ---- handles

using ParticlesHandles = ParticlesTest;

TEST_F(ParticlesHandles, AStaleSystemHandleNeverReachesTheSystemThatReusedItsPlace) {
    plat::PartSystem old_ps = plat::part_system_create();
    plat::PartEmitter old_em = plat::part_emitter_create(old_ps);
    plat::part_system_destroy(old_ps);
    EXPECT_FALSE(plat::part_system_exists(old_ps));
    // Destroying a system takes its emitters with it.
    EXPECT_FALSE(plat::part_emitter_exists(old_ps, old_em));

    plat::PartSystem next = plat::part_system_create();
    // Three particles that calls through the old handle must neither add to, step nor destroy.
    plat::part_particles_create(next, 0, 0, pt, 3);
    plat::log_clear();
    // Fifteen calls in all, five of each kind, so repeated misuse must not fill the log.
    for (int i = 0; i < 5; ++i) {
        plat::part_particles_create(old_ps, 0, 0, pt, 3);
        plat::part_system_update(old_ps);
        plat::part_system_destroy(old_ps);
    }
    EXPECT_LE(plat::log_lines().size(), 3u);  // at most one line per kind of call
    EXPECT_EQ(plat::part_particles_count(old_ps), 0);
    // If the old handle reached this system, its creates alone would raise the count or its
    // destroy would empty it.
    EXPECT_EQ(plat::part_particles_count(next), 3);
    EXPECT_TRUE(plat::part_particles_read(old_ps).empty());
    plat::part_system_destroy(next);
}

TEST_F(ParticlesHandles, EmittersAreDestroyedOneByOneAndStaleOnesMakeNothing) {
    plat::PartEmitter a = plat::part_emitter_create(ps);
    plat::PartEmitter b = plat::part_emitter_create(ps);
    EXPECT_NE(a, b);
    plat::part_emitter_destroy(ps, a);
    EXPECT_FALSE(plat::part_emitter_exists(ps, a));
    // Destroying one emitter must leave its neighbour in the same system alone.
    EXPECT_TRUE(plat::part_emitter_exists(ps, b));
    plat::PartEmitter c = plat::part_emitter_create(ps);  // may take a's place
    // Even if the place is reused the handle has to be a new value, or a would come to life again.
    EXPECT_NE(c, a);
    plat::part_emitter_burst(ps, a, pt, 5);
    // The burst through the destroyed emitter made nothing, though c may now sit in its place.
    EXPECT_EQ(plat::part_particles_count(ps), 0);
    plat::part_emitter_burst(ps, c, pt, 5);
    EXPECT_EQ(plat::part_particles_count(ps), 5);
    // The chasing star keeps 0 in its row and its clean-up asks about it.
    EXPECT_FALSE(plat::part_emitter_exists(ps, 0));
}

TEST_F(ParticlesHandles, NoneMeansNothingAndSaysNothing) {
    plat::PartEmitter em = plat::part_emitter_create(ps);
    plat::log_clear();
    // No type, a count of zero and a negative count are all valid ways to ask for nothing. Unlike
    // old handles, they must not leave a line in the log either.
    plat::part_emitter_burst(ps, em, plat::kNoPart, 5);
    plat::part_particles_create(ps, 0, 0, plat::kNoPart, 5);
    plat::part_particles_create(ps, 0, 0, pt, 0);
    plat::part_emitter_burst(ps, em, pt, -3);
    EXPECT_EQ(plat::part_particles_count(ps), 0);
    EXPECT_FALSE(plat::part_system_exists(plat::kNoPart));
    EXPECT_FALSE(plat::part_type_exists(plat::kNoPart));
    EXPECT_TRUE(plat::log_lines().empty());
}

// ---- systems in the frame: automatic update and drawing with layers

class o_gui_particles : public plat::Instance {
    PLAT_KIND(o_gui_particles, plat::Instance)
  public:
    // Static so that a test can set it before the instance exists. It is only read while drawing
    // the GUI.
    static inline plat::PartSystem system = plat::kNoPart;
    // Left empty, so the instance adds no quads of its own and the counts show particles alone.
    void ev_draw() override {}
    void ev_draw_gui() override { plat::part_system_drawit(system); }
};

class ParticlesFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::engine_reset();
        plat::room_registry_clear();
        plat::RoomDef r;
        r.name = "r_particles";
        // The last field is the layer's visibility, so lyr_hidden exists but is not drawn.
        r.layers = {{"lyr_fx", 0, true}, {"lyr_back_fx", 5, true}, {"lyr_hidden", 10, false}};
        room = plat::room_add(r);
        plat::room_enter_now(room);
        plat::RenderConfig cfg;
        cfg.backend = plat::RenderBackend::offscreen;
        cfg.width = 108;
        cfg.height = 192;
        ASSERT_TRUE(plat::render_init(cfg));
        disk = plat::part_type_create();
        plat::part_type_shape(disk, PartShape::disk);
        // Far longer than any test here runs, so a changed quad count never comes from particles
        // dying.
        plat::part_type_life(disk, 1000, 1000);
        sphere = plat::part_type_create();
        plat::part_type_shape(sphere, PartShape::sphere);
        plat::part_type_life(sphere, 1000, 1000);
    }
    void TearDown() override {
        // Tests may already have destroyed some of these themselves. That works because destroying
        // an old handle does nothing.
        for (plat::PartSystem s : made) plat::part_system_destroy(s);
        plat::part_type_destroy(disk);
        plat::part_type_destroy(sphere);
        plat::engine_reset();
        plat::render_shutdown();
    }

    // Wraps a creation call, so that the system is destroyed in TearDown even when the test stops
    // early.
    plat::PartSystem keep(plat::PartSystem s) {
        made.push_back(s);
        return s;
    }
    // Quads drawn by one whole frame.
    long long frame_quads() {
        // This is a full frame, so it also steps the systems that update automatically. Calls made
        // only for the count still age the particles.
        plat::engine_run_frame();
        return plat::render_stats().quads;
    }

    plat::RoomId room = plat::kNoRoom;
    plat::PartType disk = plat::kNoPart, sphere = plat::kNoPart;
    std::vector<plat::PartSystem> made;
};

TEST_F(ParticlesFrame, SystemsStepOncePerFrameAndStandStillWhileUpdateIsOff) {
    plat::PartSystem ps = keep(plat::part_system_create_layer("lyr_fx"));
    plat::part_type_speed(disk, 1, 1, 0);
    plat::part_particles_create(ps, 100, 100, disk, 5);
    // Slow frames (three sixtieths, then six) still make one step each.
    auto clock = std::make_unique<plat::ManualFrameClock>();
    clock->queue({50000, 100000, 50000});
    plat::set_frame_clock(std::move(clock));
    // The queued times add up to twelve sixtieths, but the age below must be 3: steps go by frames
    // and not by time passed.
    for (int i = 0; i < 3; ++i) plat::engine_run_frame();
    plat::set_frame_clock(nullptr);
    ASSERT_EQ(plat::part_particles_count(ps), 5);
    ParticleView p = plat::part_particles_read(ps)[0];
    EXPECT_EQ(p.age, 3);
    EXPECT_NEAR(p.x, 103, 1e-9);

    plat::part_system_automatic_update(ps, false);
    // This frame and the three below make four without a step, so age and position must stay as
    // they were.
    EXPECT_EQ(frame_quads(), 5);  // still drawn
    for (int i = 0; i < 3; ++i) plat::engine_run_frame();
    p = plat::part_particles_read(ps)[0];
    EXPECT_EQ(p.age, 3);
    EXPECT_NEAR(p.x, 103, 1e-9);
    EXPECT_EQ(plat::part_particles_count(ps), 5);

    plat::part_system_update(ps);  // a manual step works while automatic update is off
    // 3 plus the manual step. The next frame, with the switch on again, makes it 5.
    EXPECT_EQ(plat::part_particles_read(ps)[0].age, 4);
    plat::part_system_automatic_update(ps, true);
    plat::engine_run_frame();
    EXPECT_EQ(plat::part_particles_read(ps)[0].age, 5);
}

TEST_F(ParticlesFrame, EachImageOfASystemIsDrawnInOneBatch) {
    plat::PartSystem ps = keep(plat::part_system_create_layer("lyr_fx"));
    for (int i = 0; i < 4; ++i) {  // interleaved, as effect owners burst
        plat::part_particles_create(ps, 50 + i, 60, disk, 25);
        plat::part_particles_create(ps, 50 + i, 80, sphere, 25);
    }
    plat::engine_run_frame();
    // Four rounds of 25 disks and 25 spheres, one quad each.
    EXPECT_EQ(plat::render_stats().quads, 200);
    // One call per image. Drawn in order of creation, the eight alternating bursts would need
    // eight.
    EXPECT_EQ(plat::render_stats().draw_calls, 2);
}

TEST_F(ParticlesFrame, LayersDrawTheirSystemsAndAutomaticDrawOffLeavesItToDrawit) {
    plat::PartSystem on_hidden = keep(plat::part_system_create_layer("lyr_hidden"));
    plat::part_particles_create(on_hidden, 10, 10, disk, 3);
    EXPECT_EQ(frame_quads(), 0);
    // Moved to a visible layer, the same particles appear in the next frame without being made
    // again.
    plat::part_system_layer(on_hidden, plat::layer_get_id("lyr_back_fx"));
    EXPECT_EQ(frame_quads(), 3);

    plat::PartSystem gui = keep(plat::part_system_create());
    plat::part_particles_create(gui, 10, 10, sphere, 4);
    EXPECT_EQ(frame_quads(), 3);  // on no layer: drawn only on demand
    o_gui_particles::system = gui;
    plat::create<o_gui_particles>(0, 0);
    // Three from the layer and four from the instance that calls drawit.
    EXPECT_EQ(frame_quads(), 7);
    plat::part_system_automatic_draw(gui, false);
    plat::part_system_automatic_draw(on_hidden, false);
    // The layer's three are gone with automatic drawing off, while the four of gui stay.
    EXPECT_EQ(frame_quads(), 4);  // drawit ignores the switch

    plat::part_system_destroy(on_hidden);
    plat::part_system_automatic_draw(gui, true);
    // Turning the switch back on adds nothing, since gui has no layer. It is still drawn once, by
    // the instance, and not twice.
    EXPECT_EQ(frame_quads(), 4);
}

TEST_F(ParticlesFrame, AnEngineResetNeitherLosesASystemNorLetsItsOldHookHitAnother) {
    plat::PartSystem a = keep(plat::part_system_create_layer("lyr_fx"));
    plat::part_particles_create(a, 10, 10, disk, 3);
    EXPECT_EQ(frame_quads(), 3);

    // Clears rooms and layers from the engine, while system a and its particles live on with a
    // layer that is gone.
    plat::engine_reset();
    plat::room_enter_now(room);
    plat::PartSystem b = keep(plat::part_system_create_layer("lyr_fx"));
    plat::part_particles_create(b, 10, 10, sphere, 4);
    // 3 from a and 4 from b. A hook left from before the reset would change the sum by drawing a
    // system twice or the wrong one.
    EXPECT_EQ(frame_quads(), 7);  // a found its layer again at the frame's start

    plat::part_system_destroy(a);
    // Only b is left, so removing a must take away its own three quads and no others.
    EXPECT_EQ(frame_quads(), 4);
}

TEST_F(ParticlesFrame, ASystemPlacedBeforeItsRoomExistsDrawsOnceTheRoomHasTheLayer) {
    // After the reset no room is active, so the layer name given below cannot be found yet.
    plat::engine_reset();
    plat::PartSystem ps = keep(plat::part_system_create_layer("lyr_fx"));
    plat::part_particles_create(ps, 10, 10, disk, 2);
    plat::room_enter_now(room);
    // The system must keep the name and look it up again once a room with that layer is running.
    EXPECT_EQ(frame_quads(), 2);
}

}  // namespace
