/*
 * Checks collision geometry on bare shapes first, then the queries that look for instances of a
 * kind through their masks. The shape tests fix the rule the rest builds on: touching edges do not
 * count as meeting. The instance tests go through a fixture that resets the engine, enters a small
 * room and registers three mask sprites, then place instances and compare the ids returned. They
 * also cover the order of results, which is creation order unless distance or entry along a line
 * decides. A randomised test near the end compares the queries with a plain loop over the same
 * shape functions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/collide/collide.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

namespace {

using plat::InstId;
using plat::noone;
using plat::Shape;

const double kHalfDiag10 = 10 * std::sqrt(2.0);  // reach of a 10-by-10 half box's corner

Shape circle(double x, double y, double r) { return plat::circle_shape(x, y, r); }
// Sizes are half extents and the angle is in degrees, so box(0, 0, 10, 5) spans -10 to 10 by -5 to
// 5.
Shape box(double x, double y, double hw, double hh, double angle = 0) {
    return plat::box_shape(x, y, hw, hh, angle);
}

// ---- shape pairs, no engine

TEST(CollideShapes, PairsMeetOnlyWhenTheyShareArea) {
    struct Case {
        const char* name;
        Shape a, b;
        bool meet;
    };
    // Near misses are chosen close to the limit. The corner (10, 10) is 4.24 from (13, 13), out of
    // reach for radius 4. A 10-by-10 half box turned 45° reaches 14.14, so a circle at 20 meets it
    // with radius 6 (from 14) but not with 5.5 (from 14.5). The zero-width rectangle has no area,
    // yet it counts because it crosses the box's inside.
    const Case cases[] = {
        {"circles overlapping", circle(0, 0, 10), circle(15, 0, 10), true},
        {"circles touching", circle(0, 0, 10), circle(20, 0, 10), false},
        {"small circle inside a big one", circle(0, 0, 10), circle(1, 1, 2), true},
        {"circle into a box side", box(0, 0, 10, 5), circle(14.9, 0, 5), true},
        {"circle touching a box side", box(0, 0, 10, 5), circle(15, 0, 5), false},
        // Inside the box's bounding square on both axes, yet clear of its corner.
        {"circle off an axis box's corner", box(0, 0, 10, 10), circle(13, 13, 4), false},
        {"circle wholly inside a box", box(0, 0, 10, 5), circle(2, 1, 1), true},
        {"circle on a 45° box's corner", box(0, 0, 10, 10, 45), circle(20, 0, 6), true},
        {"circle short of a 45° box's corner", box(0, 0, 10, 10, 45), circle(20, 0, 5.5), false},
        {"boxes overlapping", box(0, 0, 10, 5), box(19, 0, 10, 5), true},
        {"boxes sharing an edge", box(0, 0, 10, 5), box(20, 0, 10, 5), false},
        {"45° corner into a box's side", box(0, 0, 10, 10), box(24, 0, 10, 10, 45), true},
        {"45° corner short of a box's side", box(0, 0, 10, 10), box(24.5, 0, 10, 10, 45), false},
        // Their bounding boxes overlap; only the diagonal axis separates them.
        {"45° box off an axis box's corner", box(0, 0, 10, 10), box(17, 17, 5, 5, 45), false},
        {"long box turned 90° reaches down", box(0, 0, 20, 2, 90), box(0, 15, 2, 2), true},
        {"long box turned 90° ends on an edge", box(0, 0, 20, 2, 90), box(0, 30, 2, 10), false},
        {"long box turned -270° is the same", box(0, 0, 20, 2, -270), box(0, 15, 2, 2), true},
        {"zero-width rectangle across a box", plat::rect_shape(5, -100, 5, 100), box(0, 0, 10, 5),
         true},
        {"nothing meets nothing", Shape{}, circle(0, 0, 10), false},
        {"negative radius meets nothing", circle(0, 0, -1), circle(0, 0, 10), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::shapes_overlap(c.a, c.b), c.meet);
        // The answer must not depend on argument order, which matters for mixed pairs such as a
        // box and a circle.
        EXPECT_EQ(plat::shapes_overlap(c.b, c.a), c.meet);
    }
}

TEST(CollideShapes, PointsInsideButNotOnTheEdge) {
    struct Case {
        const char* name;
        Shape s;
        double px, py;
        bool in;
    };
    // The 45° box reaches 14.14 along the x axis, so 13 is inside. The point (9, 9) lies 12.73 out
    // along the diagonal, where the turned box ends at 10.
    const Case cases[] = {
        {"circle centre", circle(0, 0, 10), 0, 0, true},
        {"circle rim", circle(0, 0, 10), 10, 0, false},
        {"box inside", box(0, 0, 10, 5), 9.9, -4.9, true},
        {"box edge", box(0, 0, 10, 5), 10, 0, false},
        {"45° box toward its corner", box(0, 0, 10, 10, 45), 13, 0, true},
        {"45° box, where the unturned corner was", box(0, 0, 10, 10, 45), 9, 9, false},
        {"box turned 90° swaps its sides", box(0, 0, 10, 2, 90), 0, 8, true},
        {"box turned 90°, along its old length", box(0, 0, 10, 2, 90), 8, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::shape_contains(c.s, c.px, c.py), c.in);
    }
}

TEST(CollideShapes, SegmentEntersAtTheFirstPointInside) {
    struct Case {
        const char* name;
        Shape s;
        double x1, y1, x2, y2;
        double entry;  // -1: misses
    };
    // The entry is a distance from the first point, not a fraction of the segment. The diagonal
    // case starts at (40, -10) and meets the side y = -5 at (45, -5), which is 5 right and 5 down,
    // so √50. A start inside gives 0, which is a hit and has to be told apart from -1.
    const Case cases[] = {
        {"through a circle", circle(50, 0, 10), 0, 0, 100, 0, 40},
        {"backwards through a circle", circle(50, 0, 10), 100, 0, 0, 0, 40},
        {"starts inside a circle", circle(50, 0, 10), 45, 0, 100, 0, 0},
        {"tangent to a circle", circle(50, 0, 10), 0, 10, 100, 10, -1},
        {"ends on a circle's rim", circle(50, 0, 10), 0, 0, 40, 0, -1},
        {"ends inside a circle", circle(50, 0, 10), 0, 0, 45, 0, 40},
        {"circle behind the start", circle(50, 0, 10), 100, 0, 200, 0, -1},
        {"through a box", box(50, 0, 10, 5), 0, 0, 100, 0, 40},
        {"diagonally through a box", box(50, 0, 10, 5), 40, -10, 60, 10, std::sqrt(50.0)},
        {"along a box's edge", box(50, 0, 10, 5), 0, 5, 100, 5, -1},
        {"into a 45° box's corner", box(50, 0, 10, 10, 45), 0, 0, 100, 0, 50 - kHalfDiag10},
        {"past a 45° box's corner", box(50, 0, 10, 10, 45), 0, 14.5, 100, 14.5, -1},
        {"no length, inside a box", box(50, 0, 10, 5), 50, 0, 50, 0, 0},
        {"no length, outside a box", box(50, 0, 10, 5), 0, 0, 0, 0, -1},
        {"nothing", Shape{}, 0, 0, 100, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(plat::shape_segment_entry(c.s, c.x1, c.y1, c.x2, c.y2), c.entry, 1e-6);
    }
}

// ---- instances: a room, three mask sprites and a few kinds

class o_col_box : public plat::Instance {
    PLAT_KIND(o_col_box, plat::Instance)
};
class o_col_ball : public plat::Instance {
    PLAT_KIND(o_col_ball, plat::Instance)
};
// Gives the ball kind a descendant, so a query for balls has to find this one too.
class o_col_ball_child : public o_col_ball {
    PLAT_KIND(o_col_ball_child, o_col_ball)
};

plat::SpriteId add_mask(const char* name, int w, int h, double xo, double yo, plat::MaskShape m) {
    plat::SpriteDef d;
    d.name = name;
    d.frames.push_back(plat::Image(w, h));
    d.xorig = xo;
    d.yorig = yo;
    d.mask = m;
    d.bbox_auto = false;
    // The right and bottom of a BBox are the last pixels included: a width of 20 is stored as 0 to
    // 19 and still covers a full 20 units, as the flush-wall test relies on.
    d.bbox = plat::BBox{0, 0, w - 1, h - 1};
    return plat::sprite_add(std::move(d));
}

class CollideQuery : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine and the room registry outlive a test, so both are emptied before the room is
        // added and entered; the instances made later need to start from nothing.
        plat::engine_reset();
        plat::room_registry_clear();
        plat::RoomDef r;
        r.name = "r_collide";
        plat::room_enter_now(plat::room_add(r));
        // 20 by 10, origin at the top left: covers [x, x + 20) by [y, y + 10) unturned.
        spr_box = add_mask("spr_col_box", 20, 10, 0, 0, plat::MaskShape::box);
        spr_box_mid = add_mask("spr_col_box_mid", 20, 10, 10, 5, plat::MaskShape::box);
        spr_ball = add_mask("spr_col_ball", 20, 20, 10, 10, plat::MaskShape::circle);
    }
    void TearDown() override { plat::engine_reset(); }

    // The engine owns the new instance. Tests get rid of it with instance_destroy or leave it to
    // the reset in TearDown, and do not delete the pointer.
    template <class T>
    T* make(double x, double y, plat::SpriteId spr) {
        T* i = plat::create<T>(x, y);
        i->sprite_index = spr;
        return i;
    }
    InstId ball(double x, double y) { return make<o_col_ball>(x, y, spr_ball)->id; }
    static plat::KindId balls() { return o_col_ball::kind_id(); }

    plat::SpriteId spr_box = plat::kNoSprite, spr_box_mid = plat::kNoSprite;
    plat::SpriteId spr_ball = plat::kNoSprite;
};

TEST_F(CollideQuery, InstanceShapeFollowsOriginScaleMirrorAndRotation) {
    struct Case {
        const char* name;
        bool ball;
        double xs, ys, angle;
        Shape want;
    };
    const double h = std::sqrt(0.5);
    // Writes the axis (ax, ay) by hand instead of going through box_shape with an angle, so a
    // wrong sign in the rotation cannot cancel out on both sides.
    auto want_box = [](double cx, double cy, double hw, double hh, double ax, double ay) {
        Shape s;
        s.form = Shape::Form::box;
        s.cx = cx, s.cy = cy, s.half_w = hw, s.half_h = hh, s.ax = ax, s.ay = ay;
        return s;
    };
    auto want_ball = [](double cx, double cy, double r) { return plat::circle_shape(cx, cy, r); };
    // Every instance stands at (100, 100); the box's origin is its top-left corner.
    const Case cases[] = {
        {"plain box", false, 1, 1, 0, want_box(110, 105, 10, 5, 1, 0)},
        {"box scaled 2", false, 2, 2, 0, want_box(120, 110, 20, 10, 1, 0)},
        {"box mirrored left", false, -1, 1, 0, want_box(90, 105, 10, 5, 1, 0)},
        {"box turned 90° points up", false, 1, 1, 90, want_box(105, 90, 10, 5, 0, -1)},
        {"box turned 45°", false, 1, 1, 45,
         want_box(100 + 15 * h, 100 - 5 * h, 10, 5, h, -h)},
        {"box flipped by -2 and turned 90°", false, 1, -2, 90, want_box(90, 90, 10, 10, 0, -1)},
        {"ball squeezed and flipped: larger |scale|", true, 0.5, -3, 30, want_ball(100, 100, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::Instance* i = make<o_col_box>(100, 100, c.ball ? spr_ball : spr_box);
        i->image_xscale = c.xs;
        i->image_yscale = c.ys;
        i->image_angle = c.angle;
        Shape s = plat::instance_shape(*i);
        EXPECT_EQ(s.form, c.want.form);
        EXPECT_NEAR(s.cx, c.want.cx, 1e-9);
        EXPECT_NEAR(s.cy, c.want.cy, 1e-9);
        EXPECT_NEAR(s.radius, c.want.radius, 1e-9);
        EXPECT_NEAR(s.half_w, c.want.half_w, 1e-9);
        EXPECT_NEAR(s.half_h, c.want.half_h, 1e-9);
        // The axis is compared for boxes only, as turning a circle changes nothing.
        if (c.want.form == Shape::Form::box) {
            EXPECT_NEAR(s.ax, c.want.ax, 1e-12);
            EXPECT_NEAR(s.ay, c.want.ay, 1e-12);
        }
    }
}

TEST_F(CollideQuery, MaskIndexOverridesTheSpriteAndNoSpriteMeansNoShape) {
    plat::Instance* i = make<o_col_box>(0, 0, spr_box);
    i->mask_index = spr_ball;
    EXPECT_EQ(plat::instance_shape(*i).form, Shape::Form::circle);
    EXPECT_EQ(plat::collision_point(-5, -5, o_col_box::kind_id()), i->id);  // ball's area only
    // Both indexes have to be cleared. With just the mask cleared, the shape comes from the sprite
    // again, as it does for the instances that make() builds.
    i->mask_index = plat::kNoSprite;
    i->sprite_index = plat::kNoSprite;
    EXPECT_EQ(plat::instance_shape(*i).form, Shape::Form::none);
}

TEST_F(CollideQuery, FlushAgainstAWallIsOutOnePixelFurtherIsIn) {
    InstId wall = make<o_col_box>(100, 0, spr_box)->id;  // [100, 120)
    InstId mover = make<o_col_ball>(0, 0, spr_box)->id;  // a box-masked mover, [x, x + 20)
    const plat::KindId walls = o_col_box::kind_id();
    // The mover stays at (0, 0); the query tests its mask as if it stood at the given point. At 80
    // it would cover [80, 100) and only touch the wall, while at 81 it reaches 101 and shares one
    // unit.
    EXPECT_FALSE(plat::place_meeting(80, 0, walls, mover));
    EXPECT_TRUE(plat::place_meeting(81, 0, walls, mover));
    EXPECT_EQ(plat::instance_place(81, 0, walls, mover), wall);
    EXPECT_EQ(plat::instance_place(81, 10, walls, mover), noone);  // flush below
    EXPECT_EQ(plat::instance_place(60, 0, walls, mover), noone);
}

TEST_F(CollideQuery, QueriesSeeTransformedMasks) {
    struct Case {
        const char* name;
        double xs, ys, angle;
        double in_x, in_y, out_x, out_y;  // one point inside the placed mask, one outside
    };
    // The box stands at (100, 100), origin at its top-left; the "out" point lies where the
    // untransformed mask would have been, or just past the scaled one.
    const Case cases[] = {
        {"mirrored left", -1, 1, 0, 90, 105, 110, 105},
        {"mirrored up", 1, -1, 0, 110, 95, 110, 105},
        {"turned 90° up", 1, 1, 90, 105, 85, 115, 105},
        {"turned 180°", 1, 1, 180, 90, 95, 110, 105},
        {"scaled 3", 3, 3, 0, 150, 125, 161, 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::Instance* b = make<o_col_box>(100, 100, spr_box);
        b->image_xscale = c.xs;
        b->image_yscale = c.ys;
        b->image_angle = c.angle;
        const plat::KindId k = o_col_box::kind_id();
        EXPECT_EQ(plat::collision_point(c.in_x, c.in_y, k), b->id);
        EXPECT_EQ(plat::collision_point(c.out_x, c.out_y, k), noone);
        EXPECT_EQ(plat::collision_circle(c.in_x, c.in_y, 0.5, k), b->id);
        EXPECT_EQ(plat::collision_rectangle(c.in_x - 0.5, c.in_y - 0.5, c.in_x + 0.5,
                                            c.in_y + 0.5, k),
                  b->id);
        // The line starts outside and ends at the inner point, so it must cross into the mask on
        // the way.
        EXPECT_TRUE(plat::collision_line_any(c.out_x, c.out_y, c.in_x, c.in_y, k));
        // Needed before the next case, whose box stands at the same place: an older box left
        // behind would be met first.
        plat::instance_destroy(b);
    }
}

TEST_F(CollideQuery, KindIncludesDescendantsInCreationOrderAndSkipsSelf) {
    InstId me = ball(0, 0);
    InstId child = make<o_col_ball_child>(5, 0, spr_ball)->id;
    InstId older_of_the_rest = ball(-5, 0);
    make<o_col_box>(0, 0, spr_box);  // another kind
    // The child was made second and the ball at -5 third, so ids follow creation and not kind or
    // position. The box at the same spot is of another kind, and `me` is left out by passing it as
    // the asker.
    const std::vector<InstId> want{child, older_of_the_rest};
    EXPECT_EQ(plat::instance_place_list(0, 0, balls(), me), want);
    EXPECT_EQ(plat::instance_place(0, 0, balls(), me), child);
    EXPECT_EQ(plat::collision_circle_list(0, 0, 1, balls(), me), want);
    EXPECT_EQ(plat::collision_rectangle_list(-1, -1, 1, 1, balls(), me), want);
    EXPECT_EQ(plat::collision_point_list(0, 0, balls(), me), want);
    EXPECT_EQ(plat::collision_line(-50, 0, 50, 0, balls(), me), child);
    EXPECT_EQ(plat::collision_point(0, 0, o_col_ball_child::kind_id()), child);
    // With no asker given, the oldest ball answers, which is `me`.
    EXPECT_EQ(plat::collision_circle(0, 0, 1, balls()), me);  // no one excluded
}

TEST_F(CollideQuery, DeactivatedAndMasklessInstancesAreNeverMet) {
    InstId sleeper = ball(0, 0);
    plat::instance_deactivate(sleeper);
    make<o_col_ball>(0, 0, plat::kNoSprite);
    // The asker and the maskless ghost share a spot, so only the missing mask can explain why the
    // ghost meets nothing there.
    InstId asker = ball(500, 500);
    InstId ghost = make<o_col_ball>(500, 500, plat::kNoSprite)->id;

    EXPECT_EQ(plat::collision_point(0, 0, balls()), noone);
    EXPECT_EQ(plat::collision_circle(0, 0, 50, balls()), noone);
    EXPECT_EQ(plat::collision_rectangle(-50, -50, 50, 50, balls()), noone);
    EXPECT_FALSE(plat::collision_line_any(-50, 0, 50, 0, balls()));
    EXPECT_TRUE(plat::collision_line_list(-50, 0, 50, 0, balls()).empty());
    EXPECT_FALSE(plat::place_meeting(0, 0, balls(), asker));
    EXPECT_FALSE(plat::place_meeting(500, 500, balls(), ghost));  // an asker with no mask

    plat::instance_activate(sleeper);
    EXPECT_EQ(plat::instance_place(0, 0, balls(), asker), sleeper);
}

TEST_F(CollideQuery, ShapesFollowInstancesMovedWithinTheFrame) {
    plat::Instance* b = make<o_col_ball>(0, 0, spr_ball);
    EXPECT_EQ(plat::collision_point(0, 0, balls()), b->id);
    // Plain field writes with no engine step in between must be seen by the next query, so a shape
    // remembered from the one above would fail here. Doubling the scale gives a radius of 20
    // around 300, and 315 is inside only because of it: unscaled, the ball would end at 310.
    b->x = 300;
    b->image_xscale = 2;
    EXPECT_EQ(plat::collision_point(0, 0, balls()), noone);
    EXPECT_EQ(plat::collision_point(315, 0, balls()), b->id);
}

TEST_F(CollideQuery, RectangleCornersMayComeInAnyOrderAndItsEdgesOnlyTouch) {
    InstId b = make<o_col_box>(0, 0, spr_box_mid)->id;  // [-10, 10) by [-5, 5)
    const plat::KindId k = o_col_box::kind_id();
    EXPECT_EQ(plat::collision_rectangle(5, 3, 20, 20, k), b);
    EXPECT_EQ(plat::collision_rectangle(20, 20, 5, 3, k), b);
    EXPECT_EQ(plat::collision_rectangle(5, 20, 20, 3, k), b);
    EXPECT_EQ(plat::collision_rectangle(20, 3, 5, 20, k), b);
    // The left side of this rectangle lies on the box's right edge at x = 10, and the top of the
    // next one on its lower edge at y = 5. Touching is not meeting, even over the full length of
    // an edge.
    EXPECT_EQ(plat::collision_rectangle(10, -20, 30, 20, k), noone);
    EXPECT_EQ(plat::collision_rectangle(-30, 5, 30, 20, k), noone);
}

TEST_F(CollideQuery, LineListIsNearestEntryFirstWithTiesInCreationOrder) {
    InstId far = ball(300, 0);
    InstId near = ball(100, 0);
    InstId mid = ball(200, 5);
    InstId twin = ball(200, 5);  // entered exactly where `mid` is
    ball(200, 40);               // off the line
    // The balls are entered at x = 90, 191.34 and 290. The middle pair sit 5 off the line, so half
    // their chord is √(100 - 25) = 8.66 and they start at 200 - 8.66.
    EXPECT_EQ(plat::collision_line_list(0, 0, 400, 0, balls()),
              (std::vector<InstId>{near, mid, twin, far}));
    EXPECT_EQ(plat::collision_line(0, 0, 400, 0, balls()), far);  // first made, not nearest
    // Run backwards, the order of the balls flips but the tied pair does not: ties go by creation,
    // not by the direction of the line.
    EXPECT_EQ(plat::collision_line_list(400, 0, 0, 0, balls(), far),
              (std::vector<InstId>{mid, twin, near}));
    // Ends at 195, short of the centres at 200 but past the entry at 191.34, so both still count.
    EXPECT_EQ(plat::collision_line_list(0, 0, 195, 0, balls()),
              (std::vector<InstId>{near, mid, twin}));
    // At y = 20 the line passes between the balls at y = 5, which reach 15, and the one at y = 40,
    // which starts at 30.
    EXPECT_TRUE(plat::collision_line_list(0, 20, 400, 20, balls()).empty());
    EXPECT_EQ(plat::collision_line(0, 20, 400, 20, balls()), noone);
}

TEST_F(CollideQuery, ListsByDistanceSortOnPositionsAndKeepTiesInCreationOrder) {
    InstId a = ball(8, 0);
    InstId b = ball(-4, 0);
    InstId c = ball(0, 4);  // as far as b
    InstId d = ball(1, 0);
    EXPECT_EQ(plat::collision_circle_list(0, 0, 5, balls(), noone, true),
              (std::vector<InstId>{d, b, c, a}));
    // Distances are 8, 4, 4 and 1 for a, b, c and d, measured from the middle of the rectangle.
    // From its corner (-2, -2), b would be 2.83 away and d 3.61, and b would come first.
    EXPECT_EQ(plat::collision_rectangle_list(-2, -2, 2, 2, balls(), noone, true),
              (std::vector<InstId>{d, b, c, a}));
    EXPECT_EQ(plat::collision_point_list(0, 0, balls(), noone, true),
              (std::vector<InstId>{d, b, c, a}));
    EXPECT_EQ(plat::instance_place_list(0, 0, balls(), d, true), (std::vector<InstId>{b, c, a}));
}

TEST_F(CollideQuery, NearestGoesByPositionOlderFirstOnTiesAndSkipsSelf) {
    EXPECT_EQ(plat::instance_nearest(0, 0, balls()), noone);
    InstId bare = make<o_col_ball>(3, 0, plat::kNoSprite)->id;  // masks do not matter here
    InstId tie_old = ball(0, 5);
    InstId tie_new = ball(5, 0);
    InstId sleeper = ball(0, 0);
    plat::instance_deactivate(sleeper);
    // The deactivated ball lies at distance 0 and is still passed over in favour of the maskless
    // one at 3.
    EXPECT_EQ(plat::instance_nearest(0, 0, balls()), bare);
    EXPECT_EQ(plat::instance_nearest(0, 0, balls(), bare), tie_old);
    EXPECT_EQ(plat::instance_nearest(0, 0, balls(), tie_old), bare);
    plat::instance_destroy(bare);
    EXPECT_EQ(plat::instance_nearest(0, 0, balls()), tie_old);
    // From (100, 0) the tie is gone: one ball is 95 away, the other about 100.1.
    EXPECT_EQ(plat::instance_nearest(100, 0, balls()), tie_new);
}

// The queries skip far instances before the exact test; that skip must never lose a hit, even
// for masks whose origin lies outside them.
TEST_F(CollideQuery, QueriesAgreeWithTestingEveryShape) {
    // An origin of (-25, 40) puts the mask 25 to 55 right of the instance and 28 to 40 above it.
    // Its far corner is 68 away, or about 204 at a scale of 3, so a skip that judged reach from
    // the mask's size alone would lose hits.
    plat::SpriteId off = add_mask("spr_col_off", 30, 12, -25, 40, plat::MaskShape::box);
    plat::SpriteId off_ball =
        add_mask("spr_col_off_ball", 16, 16, 30, -10, plat::MaskShape::circle);
    const plat::SpriteId sprites[] = {spr_box, spr_box_mid, spr_ball, off, off_ball};
    // A fixed seed repeats the same numbers on each run, so a failure can be reproduced and the
    // trace of `q` names the failing query.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> pos(0, 400), scale(-3, 3), angle(0, 360);
    for (int n = 0; n < 150; ++n) {
        plat::Instance* i = make<o_col_ball>(pos(rng), pos(rng), sprites[n % 5]);
        i->image_xscale = scale(rng);
        i->image_yscale = scale(rng);
        i->image_angle = angle(rng);
    }
    // The reference answer: asks `meets` about each ball's shape with no skipping. Its order is
    // that of instance_ids, and the circle check below compares lists unsorted, so that order must
    // be creation order.
    auto every = [&](auto&& meets) {
        std::vector<InstId> out;
        for (InstId id : plat::instance_ids(balls()))
            if (meets(plat::instance_shape(*plat::instance_get(id)))) out.push_back(id);
        return out;
    };
    for (int q = 0; q < 200; ++q) {
        SCOPED_TRACE(q);
        double x = pos(rng), y = pos(rng), r = pos(rng) / 20, x2 = pos(rng), y2 = pos(rng);
        Shape c = plat::circle_shape(x, y, r);
        EXPECT_EQ(plat::collision_circle_list(x, y, r, balls()),
                  every([&](const Shape& s) { return plat::shapes_overlap(c, s); }));
        std::vector<InstId> crossed = every([&](const Shape& s) {
            // Zero has to count, since it means the segment starts inside the shape.
            return plat::shape_segment_entry(s, x, y, x2, y2) >= 0;
        });
        std::vector<InstId> listed = plat::collision_line_list(x, y, x2, y2, balls());
        // The line query orders by entry and the reference by creation. Sorting both leaves only
        // the question of which instances were hit; the order has its own test.
        std::sort(listed.begin(), listed.end());
        std::sort(crossed.begin(), crossed.end());
        EXPECT_EQ(listed, crossed);
    }
}

TEST_F(CollideQuery, AGoneAskerMeetsNothingAndLogsOneLine) {
    ball(0, 0);
    // Stands on top of a live ball, so the query would have something to find if a destroyed asker
    // were still given a shape.
    InstId gone = ball(0, 0);
    plat::instance_destroy(gone);
    // Clears the log after the setup, so the count of one belongs to the single query that
    // follows.
    plat::log_clear();
    EXPECT_EQ(plat::instance_place(0, 0, balls(), gone), noone);
    EXPECT_EQ(plat::log_lines().size(), 1u);
    EXPECT_TRUE(plat::log_contains("instance_place"));
    EXPECT_FALSE(plat::place_meeting(0, 0, balls(), noone));
    EXPECT_TRUE(plat::instance_place_list(0, 0, balls(), noone).empty());
}

}  // namespace
