// Collision queries: an instance's shape from its mask sprite, the tests between two shapes, and
// the place, circle, rectangle, line, point and nearest queries objects ask of a kind.
//
// A mask's box covers its bbox pixels whole: columns left to right + 1, rows top to bottom + 1,
// measured from the sprite's origin, then scaled, mirrored by negative scales and turned by
// image_angle (counter-clockwise, y down). A circle mask is centred on that box, with a radius of
// its larger half-side times the larger |scale|. An instance with no mask is never met.
//
// Shapes meet only when they share area: shapes that merely touch, a point on an edge and a
// segment that grazes or ends on an edge do not count, so an object flush against a wall is not
// in it and one pixel further is.
//
// Queries walk active instances of the kind and its descendants in creation order, skip `self`,
// and answer noone or an empty list when nothing is met.
#pragma once

#include <vector>

#include "platform/loop/instance.h"

namespace plat {

struct Shape {
    enum class Form { none, circle, box };
    Form form = Form::none;
    double cx = 0, cy = 0;          // centre
    double radius = 0;              // circle
    double half_w = 0, half_h = 0;  // box, along its own axes
    double ax = 1, ay = 0;          // box: its x axis in room space, unit length; y axis (-ay, ax)
};

Shape circle_shape(double cx, double cy, double r);
Shape rect_shape(double x1, double y1, double x2, double y2);  // corners in any order
Shape box_shape(double cx, double cy, double half_w, double half_h, double angle);
// The instance's mask placed with its origin at (x, y), with its own scales and angle.
Shape instance_shape_at(const Instance& inst, double x, double y);
inline Shape instance_shape(const Instance& inst) {
    return instance_shape_at(inst, inst.x, inst.y);
}

bool shapes_overlap(const Shape& a, const Shape& b);
bool shape_contains(const Shape& s, double px, double py);
// How far along the segment from (x1, y1) it first enters the shape (0 when it starts inside),
// or -1 when it misses.
double shape_segment_entry(const Shape& s, double x1, double y1, double x2, double y2);

// ---- queries; list queries with by_distance sort by the distance from the query's point
// (the placement, the circle's or rectangle's centre) to each instance's position, ties kept in
// creation order

// self's shape placed at (x, y); self is never met.
InstId instance_place(double x, double y, KindId kind, InstId self);
std::vector<InstId> instance_place_list(double x, double y, KindId kind, InstId self,
                                        bool by_distance = false);
bool place_meeting(double x, double y, KindId kind, InstId self);

InstId collision_circle(double cx, double cy, double r, KindId kind, InstId self = noone);
std::vector<InstId> collision_circle_list(double cx, double cy, double r, KindId kind,
                                          InstId self = noone, bool by_distance = false);

InstId collision_rectangle(double x1, double y1, double x2, double y2, KindId kind,
                           InstId self = noone);
std::vector<InstId> collision_rectangle_list(double x1, double y1, double x2, double y2,
                                             KindId kind, InstId self = noone,
                                             bool by_distance = false);

// The line queries take the segment from (x1, y1) to (x2, y2); the first is in creation order,
// the list nearest first by where the segment enters each shape.
bool collision_line_any(double x1, double y1, double x2, double y2, KindId kind,
                        InstId self = noone);
InstId collision_line(double x1, double y1, double x2, double y2, KindId kind,
                      InstId self = noone);
std::vector<InstId> collision_line_list(double x1, double y1, double x2, double y2, KindId kind,
                                        InstId self = noone);

InstId collision_point(double px, double py, KindId kind, InstId self = noone);
std::vector<InstId> collision_point_list(double px, double py, KindId kind, InstId self = noone,
                                         bool by_distance = false);

// By the instances' positions, not their shapes; masks do not matter. Ties go to the older.
InstId instance_nearest(double x, double y, KindId kind, InstId self = noone);

}  // namespace plat
