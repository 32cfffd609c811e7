// Angle helpers the character's files share: degrees counter-clockwise with y down, so a length
// L along a direction moves by (L cos, -L sin) and the direction from A to B lies in [0, 360).
#pragma once

#include <cmath>

namespace actors {

inline constexpr double kPi = 3.14159265358979323846;

inline double point_direction(double x1, double y1, double x2, double y2) {
    double d = std::atan2(-(y2 - y1), x2 - x1) * 180 / kPi;
    return d < 0 ? d + 360 : d;
}

inline double len_x(double len, double dir) { return len * std::cos(dir * kPi / 180); }
inline double len_y(double len, double dir) { return -len * std::sin(dir * kPi / 180); }

}  // namespace actors
