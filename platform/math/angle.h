// Angles as the game uses them: degrees, counter-clockwise on a screen whose y grows downward,
// so a length L along direction d moves by (L cos d, -L sin d). One definition of pi and of the
// degree conversions for the whole program, so every file rounds the same way.
#pragma once

#include <cmath>

namespace plat {

inline constexpr double kPi = 3.14159265358979323846;

constexpr double deg_to_rad(double deg) {
    return deg * kPi / 180;
}
constexpr double rad_to_deg(double rad) {
    return rad * 180 / kPi;
}

inline double dcos(double deg) {
    return std::cos(deg_to_rad(deg));
}
inline double dsin(double deg) {
    return std::sin(deg_to_rad(deg));
}

// The two components of a length along a direction, y down.
inline double len_x(double len, double dir) {
    return len * dcos(dir);
}
inline double len_y(double len, double dir) {
    return -len * dsin(dir);
}

// The direction from (x1, y1) to (x2, y2), in [0, 360).
inline double point_direction(double x1, double y1, double x2, double y2) {
    const double d = rad_to_deg(std::atan2(-(y2 - y1), x2 - x1));
    return d < 0 ? d + 360 : d;
}

}  // namespace plat
