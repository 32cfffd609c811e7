/*
 * Places the objects of a generated chunk, one spawner call at a time. A spawner usually rolls its
 * variant, may drop the call by a thinning chance held in the controller, searches the band for a
 * random spot that passes its distance tests, and only then creates the instance and writes its
 * position. Planets go on to create their satellites, which find the planet again by its id.
 * Shared state is the controller's tuning values, a few core globals and the random stream, so
 * reordering the draws changes what the same stream produces. A failed roll or search ends the
 * call without an object.
 */
#include "starsystems/spawners.h"

#include <cmath>

#include <algorithm>

#include "actors/hazards/o_alien_par.h"
#include "actors/hazards/o_astronaut_par.h"
#include "actors/hazards/o_bullet_par.h"
#include "actors/hazards/o_wormhole.h"
#include "actors/hazards/turrets.h"
#include "actors/pickups/o_pickups.h"
#include "actors/player/o_player.h"
#include "actors/player/o_tutorial.h"
#include "actors/starsobj/asteroids.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/starsobj/planets.h"
#include "core/globals.h"
#include "platform/collide/collide.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/random/random.h"
#include "starsystems/generator.h"
#include "starsystems/o_starS.h"

namespace starsystems {
namespace {

using actors::o_asteroid;
using actors::o_asteroid_par;
using actors::o_orb_par;
using actors::o_planet_par;
using actors::o_starS_obj_par;

// Where the kinds placed at their spot are made before they are moved there, so what they do at
// their creation point happens out of the way.
constexpr double kMadeAtX = -100, kMadeAtY = -100;

// Radii and offsets in room units. The moon ring is measured from the planet's rim, while the
// rings of orbiting asteroids and orbs are measured from its centre.
constexpr double kPlanetClear = 300;
constexpr double kPlanetClearTutorialUse = 700;
constexpr double kMoonRingFrom = 100, kMoonRingTo = 200;
constexpr double kOrbitAsteroidFrom = 300, kOrbitAsteroidTo = 400;
constexpr double kOrbitAsteroidScale = 0.75;
constexpr double kAsteroidClearFamily = 200, kAsteroidClearAsteroids = 300;
constexpr double kOrbitOrbFrom = 200, kOrbitOrbTo = 300;
constexpr double kDrkMtrClearFamily = 50, kDrkMtrNearPlanet = 350;
constexpr double kTriangleRad = 50;
// Both ends of a line are pulled in by 130, so a pair more than 500 apart leaves over 240 to lay
// orbs on.
constexpr double kLinePairMin = 500, kLineEndInset = 130;
constexpr double kLineTwoBelow = 350, kLineStep = 125;
constexpr double kPickupClearFamily = 50, kPickupNearPlanet = 600;
constexpr double kHazardClearFamily = 200, kHazardClearAsteroids = 300;
constexpr double kCometRise = 1000, kCometClear = 500, kCometClearNearAbility = 200;
constexpr double kCometNearAbilityX = 300, kCometDir = 270;
constexpr double kWormholeClear = 300;

// Medium is the default case, so an unexpected size still yields a valid kind.
plat::KindId planet_kind(int size) {
    switch (size) {
        case actors::planet_small:
            return actors::o_planet_small::kind_id();
        case actors::planet_large:
            return actors::o_planet_large::kind_id();
        default:
            return actors::o_planet_medium::kind_id();
    }
}

// A weighted count; -1 counts as none.
int count_roll(const Weights4& w) {
    // roll_weight returns a negative value when nothing is drawn; clamping it lets callers use the
    // count directly as a loop limit.
    return std::max(0, roll_weight(w));
}

// Moved to the spot: the instance and its anchor record both.
void place_at(core::Positioned& o, double x, double y) {
    // x and y are written at once as well as the anchor because the planet spawner creates
    // satellites in the same call, and they read the planet's x and y.
    o.x = x;
    o.y = y;
    o.anch_write(core::pos_x, x);
    o.anch_write(core::pos_y, y);
}

// A whole number from a to b, the bounds of a real range taken inward.
long long irandom_between(double a, double b) {
    // Rounds the lower bound up and the upper one down, so the result stays inside the real range:
    // 100.4 to 200.7 draws from 101 to 200.
    return plat::irandom_range((long long)std::ceil(a), (long long)std::floor(b));
}

// On a circle around `planet`: the family's orbit motion turns it from its first idle step.
void orbit_set(o_starS_obj_par& o, const o_planet_par& planet, double rad, double ang) {
    // orbit_accel gets 1 or -1 at random and so decides the direction of travel. The speed starts
    // at 0, with a maximum drawn between 1 and 2. The position is not touched here.
    o.orbit = 1;
    o.orbit_anch = planet.id;
    o.orbit_rad = rad;
    o.orbit_ang = ang;
    o.orbit_accel = double(plat::choose({1, -1}));
    o.orbit_accel_max = 0;
    o.orbit_vel = 0;
    o.orbit_vel_max = plat::random_range(1, 2);
}

// The wider radius needs both an active tutorial and an o_tutorial instance whose use step is
// running; in the other cases it is 300.
double planet_clearance() {
    if (!core::tutorial_active) return kPlanetClear;
    const auto* t = plat::inst<actors::o_tutorial>();
    return t && t->tutorial_use_active ? kPlanetClearTutorialUse : kPlanetClear;
}

// The zero defaults are what the menu state and switched-off satellites return.
struct SatelliteCounts {
    int moons = 0, orbs = 0, asteroids = 0, aliens = 0;
};

// Drawn in this order before the spot search; in the menu state a planet gets none.
SatelliteCounts satellite_counts(const SpawnAtrPlanet& l, int size) {
    SatelliteCounts n;
    if (core::gameState == core::gS_menu) return n;
    // A small planet gets no moons, and no number is drawn for them.
    if (spwnAtr_flag(l.orbit_planet_enable) && size != actors::planet_small)
        n.moons = count_roll(l.orbit_planet_num_w);
    if (spwnAtr_flag(l.orbit_orb_enable)) n.orbs = count_roll(l.orbit_orb_num_w);
    // Tests the rolled count, not the flag: asteroids are possible whenever the planet ends up
    // without a moon, be it switched off, small or rolled to 0.
    if (n.moons == 0 && spwnAtr_flag(l.orbit_asteroid_enable))
        n.asteroids = count_roll(l.orbit_asteroid_num_w);
    if (spwnAtr_flag(l.orbit_alien_enable)) n.aliens = count_roll(l.orbit_alien_num_w);
    return n;
}

// Takes an id and looks the planet up again after the creation, so that no pointer is held across
// it. The moon is made at the planet's centre and gets only its orbit values.
void moon_create(plat::InstId planet_id) {
    const o_planet_par* p = plat::inst_get<o_planet_par>(planet_id);
    if (!p) return;
    const double px = p->x, py = p->y;
    const plat::InstId id =
        plat::instance_create_layer(px, py, "lyr_planet_orbit", actors::o_planet_small::kind_id());
    auto* moon = plat::inst_get<o_planet_par>(id);
    p = plat::inst_get<o_planet_par>(planet_id);
    if (!moon || !p) return;
    // From the rim outward: a planet of radius 150 puts its moon on a circle of radius 250 to 350.
    const double rad = double(irandom_between(p->rad + kMoonRingFrom, p->rad + kMoonRingTo));
    const double ang = double(plat::irandom(360));
    orbit_set(*moon, *p, rad, ang);
}

// A single orb where the game would otherwise make a plain one: double while the ability runs.
plat::KindId drkMtr_plain_kind(const o_starS& s) {
    // Read at each creation, so orbs made while the flag is set are double ones and those already
    // placed stay as they are.
    return s.drkMtr_double_enable != 0 ? actors::o_orb_drkMtr_double::kind_id()
                                       : actors::o_orb_drkMtr::kind_id();
}

// Made at x -100, then put on its circle through the anchor. The centre is stored too, so the
// orbit values and the anchor agree before the first orbit step.
void orbit_orb_create(o_starS& s, plat::InstId planet_id) {
    const o_planet_par* p = plat::inst_get<o_planet_par>(planet_id);
    if (!p) return;
    const double px = p->x, py = p->y;
    const plat::InstId id =
        plat::instance_create_layer(kMadeAtX, py, "lyr_drkMtr", drkMtr_plain_kind(s));
    auto* o = plat::inst_get<o_orb_par>(id);
    p = plat::inst_get<o_planet_par>(planet_id);
    if (!o || !p) return;
    const double rad = double(plat::irandom_range(kOrbitOrbFrom, kOrbitOrbTo));
    const double ang = double(plat::irandom(360));
    orbit_set(*o, *p, rad, ang);
    o->orbit_anch_x = px;
    o->orbit_anch_y = py;
    o->anch_write(core::pos_x, px + plat::len_x(rad, ang));
    o->anch_write(core::pos_y, py + plat::len_y(rad, ang));
}

// Standing on the planet's surface, upright: a moving one walks the way it faces, a still one
// faces either way.
void surface_alien_create(o_starS& s, plat::InstId planet_id) {
    // Thinning comes first: a dropped alien uses no further draws and leaves the planet's
    // alien_num alone.
    if (starS_spwn_skip(s.alien_spwn_decr)) return;
    const bool moving = plat::irandom(1) == 0;
    const plat::KindId kind = moving ? actors::o_alien_0::kind_id() : actors::o_alien_1::kind_id();
    const o_planet_par* p = plat::inst_get<o_planet_par>(planet_id);
    if (!p) return;
    const plat::InstId id = plat::instance_create_layer(kMadeAtX, p->y, "lyr_alien", kind);
    auto* a = plat::inst_get<actors::o_alien_par>(id);
    auto* planet = plat::inst_get<o_planet_par>(planet_id);
    if (!a || !planet) return;
    // Raised only once both the alien and the planet are known to exist, so the count matches the
    // aliens really made.
    planet->alien_num += 1;
    const double px = planet->x, py = planet->y;
    const double rad = planet->rad - a->h / 2;
    const double ang = double(plat::irandom(360));
    a->orbit = 1;
    a->orbit_anch = planet_id;
    a->orbit_rad = rad;
    a->orbit_ang = ang;
    if (moving) {
        a->orbit_accel = double(plat::choose({1, -1}));
        a->orbit_vel_max = plat::random_range(1, 2);
        // The facing copies the sign of the orbit direction, so a walker looks where it goes.
        a->face = int(a->orbit_accel);
    } else {
        // With direction and top speed both 0 it stays where it was put, so the facing needs a
        // draw of its own.
        a->orbit_accel = 0;
        a->orbit_vel_max = 0;
        a->face = plat::choose({1, -1});
    }
    a->orbit_accel_max = 0;
    a->orbit_vel = 0;
    a->orbit_anch_x = px;
    a->orbit_anch_y = py;
    a->anch_write(core::pos_x, px + plat::len_x(rad, ang));
    a->anch_write(core::pos_y, py + plat::len_y(rad, ang));
    // Turns the feet towards the planet's centre: at the top, angle 90, the rotation is 0; at
    // angle 0, on the right side, it is -90.
    a->anch_write(core::pos_r, ang - 90);
}

// Thinned by the same chance as free asteroids. Like a moon it starts at the planet's centre with
// orbit values alone, but it is also shrunk to three quarters through the anchor.
void orbit_asteroid_create(o_starS& s, plat::InstId planet_id) {
    if (starS_spwn_skip(s.asteroid_spwn_decr)) return;
    const o_planet_par* p = plat::inst_get<o_planet_par>(planet_id);
    if (!p) return;
    const plat::InstId id =
        plat::instance_create_layer(p->x, p->y, "lyr_asteroid", o_asteroid::kind_id());
    auto* a = plat::inst_get<o_asteroid>(id);
    p = plat::inst_get<o_planet_par>(planet_id);
    if (!a || !p) return;
    const double rad = double(plat::irandom_range(kOrbitAsteroidFrom, kOrbitAsteroidTo));
    const double ang = double(plat::irandom(360));
    orbit_set(*a, *p, rad, ang);
    a->anch_write(core::pos_sclX, kOrbitAsteroidScale);
    a->anch_write(core::pos_sclY, kOrbitAsteroidScale);
}

}  // namespace

// Takes the draw as an argument, so the rule itself uses no randomness. With v at 25 and draws
// from 0 to 100, the 26 values 0 to 25 skip; from 100 up each draw skips, and at 0 or below none
// does.
bool starS_spwn_skip_at(double v, long long draw) {
    return v > 0 && double(draw) <= v;
}

// Returns before drawing when there is no thinning, so a value of 0 leaves the random stream
// untouched.
bool starS_spwn_skip(double v) {
    if (v <= 0) return false;
    return starS_spwn_skip_at(v, plat::irandom(100));
}

// True when the circle touches no instance of the kind. What counts is the other object's
// collision shape and not its centre, so a large planet blocks spots from further away.
bool starS_spwn_clear(plat::KindId kind, double x, double y, double r) {
    return plat::collision_circle(x, y, r, kind) == plat::noone;
}

// Tries whole-number points, x drawn before y, until the test accepts one or kSpotTries is used
// up. A crowded band therefore ends in false instead of looping on, and x and y are then left as
// the caller set them.
bool starS_spwn_spot_find(const ChunkBand& band, const std::function<bool(double, double)>& test,
                          double& x, double& y) {
    for (int t = 0; t < kSpotTries; ++t) {
        // The edges are sorted because a band has its larger y in y1, which would otherwise give a
        // reversed range.
        const double tx =
            double(irandom_between(std::min(band.x1, band.x2), std::max(band.x1, band.x2)));
        const double ty =
            double(irandom_between(std::min(band.y1, band.y2), std::max(band.y1, band.y2)));
        if (test(tx, ty)) {
            x = tx;
            y = ty;
            return true;
        }
    }
    return false;
}

// Size and satellite counts are rolled before the search, so their draws are spent even when no
// spot is found. The planet has to be at its final place before the satellites are made, since
// they take their centre from it.
void scr_starS_gen_proc_spwn_planet(o_starS& s, const ChunkBand& band, const SpawnAtrPlanet& l) {
    const double clear = planet_clearance();
    const int size = roll_weight(l.planet_size_w);
    if (size < 0) return;
    const SatelliteCounts n = satellite_counts(l, size);

    double x = 0, y = 0;
    const auto free = [clear](double tx, double ty) {
        return starS_spwn_clear(o_starS_obj_par::kind_id(), tx, ty, clear);
    };
    if (!starS_spwn_spot_find(band, free, x, y)) return;

    const plat::InstId id =
        plat::instance_create_layer(kMadeAtX, kMadeAtY, "lyr_planet", planet_kind(size));
    auto* p = plat::inst_get<o_planet_par>(id);
    if (!p) return;
    place_at(*p, x, y);

    // The creation order differs from the order in which the counts were drawn: asteroids come
    // before orbs here.
    for (int i = 0; i < n.moons; ++i) moon_create(id);
    for (int i = 0; i < n.asteroids; ++i) orbit_asteroid_create(s, id);
    for (int i = 0; i < n.orbs; ++i) orbit_orb_create(s, id);
    for (int i = 0; i < n.aliens; ++i) surface_alien_create(s, id);
}

// Two radii apply: 200 to the whole object family and 300 to other asteroids, which keeps
// asteroids further from one another than from the rest.
void scr_starS_gen_proc_spwn_asteroid(o_starS& s, const ChunkBand& band, const SpawnAtrPlain&) {
    if (starS_spwn_skip(s.asteroid_spwn_decr)) return;
    double x = 0, y = 0;
    const auto free = [](double tx, double ty) {
        return starS_spwn_clear(o_starS_obj_par::kind_id(), tx, ty, kAsteroidClearFamily) &&
               starS_spwn_clear(o_asteroid_par::kind_id(), tx, ty, kAsteroidClearAsteroids);
    };
    if (!starS_spwn_spot_find(band, free, x, y)) return;
    const plat::InstId id =
        plat::instance_create_layer(kMadeAtX, kMadeAtY, "lyr_asteroid", o_asteroid::kind_id());
    if (auto* a = plat::inst_get<o_asteroid>(id)) place_at(*a, x, y);
}

namespace {

// The opposite of the clear test: true as soon as the circle touches a planet.
bool near_planet(double x, double y, double r) {
    return !starS_spwn_clear(o_planet_par::kind_id(), x, y, r);
}

// An orb of the patterns: its kind drawn as it is made, and gone again at once when it landed
// on something that is not an orb (an orb on an orb is meant to be collected together).
void drkMtr_create(const o_starS& s, double x, double y, double super_chance) {
    // Rolled per orb, so one triangle or line can mix super and plain orbs. With a chance of 1 the
    // draws 0 and 1 pass, 2 of the 101 values.
    const bool super = double(plat::irandom(100)) <= super_chance;
    const plat::KindId kind = super ? actors::o_orb_drkMtr_super::kind_id() : drkMtr_plain_kind(s);
    const plat::InstId id = plat::instance_create_layer(x, y, "lyr_drkMtr", kind);
    const auto* o = plat::inst_get<o_orb_par>(id);
    if (!o) return;
    // This test has to come first: orbs belong to the object family themselves, so the family test
    // alone would also remove an orb that lies on another orb.
    if (plat::instance_place(o->x, o->y, o_orb_par::kind_id(), id) != plat::noone) return;
    if (plat::instance_place(o->x, o->y, o_starS_obj_par::kind_id(), id) == plat::noone) return;
    plat::log_line("Orb Overlap Destroy on Create");
    plat::instance_destroy(id);
}

// Needs 50 clear around the spot and a planet within 350, so a band far from planets uses up its
// tries and gets nothing.
bool drkMtr_spot_find(const ChunkBand& band, double& x, double& y) {
    const auto free = [](double tx, double ty) {
        return starS_spwn_clear(o_starS_obj_par::kind_id(), tx, ty, kDrkMtrClearFamily) &&
               near_planet(tx, ty, kDrkMtrNearPlanet);
    };
    return starS_spwn_spot_find(band, free, x, y);
}

// Same idea as for orbs, with a planet allowed as far off as 600.
bool pickup_spot_find(const ChunkBand& band, double& x, double& y) {
    const auto free = [](double tx, double ty) {
        return starS_spwn_clear(o_starS_obj_par::kind_id(), tx, ty, kPickupClearFamily) &&
               near_planet(tx, ty, kPickupNearPlanet);
    };
    return starS_spwn_spot_find(band, free, x, y);
}

// The power-up to place for the drawn one, or -1 for none: one at its maximum gives way to the
// first that can still be taken; one below it is placed only when it can be taken itself.
int powerup_pick(const actors::PowerupTable& t, int slot_all_full, int drawn) {
    // A power-up already held needs no new slot, so full slots rule out only those with a current
    // count of 0.
    const auto takeable = [&](int j) {
        return t[size_t(j)].powerup_crnt > 0 || slot_all_full == 0;
    };
    const auto at_max = [&](int j) {
        return t[size_t(j)].powerup_crnt >= t[size_t(j)].powerup_max;
    };
    // With full slots, a drawn power-up at count 0 gives -1 instead of a substitute; the search
    // below runs only when the drawn one is at its maximum.
    if (!at_max(drawn)) return takeable(drawn) ? drawn : -1;
    // Scans from id 0 and ignores the weights, so the lowest suitable id wins. The enable check is
    // needed here because these ids did not come from the weighted roll.
    for (int j = 0; j < actors::kPowerupCount; ++j)
        if (t[size_t(j)].powerup_enable != 0 && !at_max(j) && takeable(j)) return j;
    return -1;
}

}  // namespace

void scr_starS_gen_proc_spwn_drkMtr_single(o_starS& s, const ChunkBand& band, double super_chance) {
    double x = 0, y = 0;
    if (!drkMtr_spot_find(band, x, y)) return;
    drkMtr_create(s, x, y, super_chance);
}

// Only the centre passes the spot search. The corners lie 50 away from it and are checked one by
// one in drkMtr_create, so fewer than three orbs may remain.
void scr_starS_gen_proc_spwn_drkMtr_triangle(o_starS& s, const ChunkBand& band,
                                             double super_chance) {
    double x = 0, y = 0;
    if (!drkMtr_spot_find(band, x, y)) return;
    const double t = double(plat::irandom(360));
    for (int k = 0; k < 3; ++k) {
        // A random turn plus steps of 120 degrees: a start of 30 gives corners at 30, 150 and 270.
        const double dir = t + 120.0 * k;
        drkMtr_create(s, x + plat::len_x(kTriangleRad, dir), y + plat::len_y(kTriangleRad, dir),
                      super_chance);
    }
}

// Lays orbs on the straight line between two planets of the band. It uses no spot search, and the
// pair is the first suitable one in the order of the collision list, not a random one.
void scr_starS_gen_proc_spwn_drkMtr_line_plnt(o_starS& s, const ChunkBand& band, double num_max,
                                              double super_chance) {
    std::vector<plat::InstId> cand = plat::collision_rectangle_list(
        band.x1, band.y1, band.x2, band.y2, o_planet_par::kind_id(), plat::noone, true);
    if (cand.size() < 2) return;
    // Drops planets that circle another one, since their end of the line would move away, along
    // with ids that no longer resolve. The loops below rely on this and use the pointers
    // unchecked.
    std::erase_if(cand, [](plat::InstId id) {
        const auto* p = plat::inst_get<o_planet_par>(id);
        return !p || p->orbit == 1;
    });
    if (cand.size() < 2) return;

    double ax = 0, ay = 0, bx = 0, by = 0;
    bool paired = false;
    for (size_t i = 0; i < cand.size() && !paired; ++i) {
        for (size_t j = i + 1; j < cand.size() && !paired; ++j) {
            const auto* a = plat::inst_get<o_planet_par>(cand[i]);
            const auto* b = plat::inst_get<o_planet_par>(cand[j]);
            if (std::hypot(b->x - a->x, b->y - a->y) <= kLinePairMin) continue;
            // An orb already on the connecting line rules the pair out, so a repeated call does
            // not lay a second line over one that is still there.
            if (plat::collision_line_any(a->x, a->y, b->x, b->y, o_orb_par::kind_id())) continue;
            ax = a->x, ay = a->y, bx = b->x, by = b->y;
            paired = true;
        }
    }
    if (!paired) return;

    const double d = std::hypot(bx - ax, by - ay) - 2 * kLineEndInset;
    const double dir = plat::point_direction(ax, ay, bx, by);
    const double sx = ax + plat::len_x(kLineEndInset, dir),
                 sy = ay + plat::len_y(kLineEndInset, dir);
    // Two orbs up to a usable length of 350, then one more for each 125 begun. Planets 1000 apart
    // leave d = 740, so 2 + ceil(390 / 125) = 6, which a maximum of 4 cuts to 4.
    int n = d < kLineTwoBelow ? 2 : 2 + int(std::ceil((d - kLineTwoBelow) / kLineStep));
    n = std::min(n, int(std::floor(num_max)));
    for (int k = 0; k < n; ++k) {
        // Puts each orb in the middle of its own n-th of the line: with d = 740 and n = 4 they sit
        // at 92.5, 277.5, 462.5 and 647.5, leaving 92.5 free at both ends.
        const double at = d * k / n + d / (2.0 * n);
        drkMtr_create(s, sx + plat::len_x(at, dir), sy + plat::len_y(at, dir), super_chance);
    }
}

// Lays nothing while a tutorial is active. Otherwise the list's super chance and the controller's
// increment are summed once and passed to the pattern drawn; a failed roll lays nothing.
void scr_starS_gen_proc_spwn_drkMtr(o_starS& s, const ChunkBand& band, const SpawnAtrDrkMtr& l) {
    if (core::tutorial_active) return;
    const double c = l.drkMtr_super_spwn_chance + s.drkMtr_super_spwn_incr;
    switch (roll_weight(l.drkMtr_pattern_w)) {
        case 0:
            scr_starS_gen_proc_spwn_drkMtr_single(s, band, c);
            break;
        case 1:
            scr_starS_gen_proc_spwn_drkMtr_triangle(s, band, c);
            break;
        case 2:
            scr_starS_gen_proc_spwn_drkMtr_line_plnt(s, band, l.drkMtr_line_num_max, c);
            break;
        default:
            break;
    }
}

void scr_starS_gen_proc_spwn_powerup(o_starS& s, const ChunkBand& band, const SpawnAtrPowerup& l) {
    const auto* pk = plat::inst<actors::o_pickups>();
    if (!pk) return;
    std::array<double, actors::kPowerupCount> w{};
    // Power-ups that are not enabled get weight 0 and cannot be drawn, whatever the list says.
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = pk->powerup[i].powerup_enable != 0 ? l.powerup_w[i] : 0;
    // The shield's extra weight is added only when it is enabled; without this check the bonus
    // would bring back a power-up just set to 0.
    if (pk->powerup[actors::pwrup_player_shield].powerup_enable != 0)
        w[actors::pwrup_player_shield] += s.player_shield_spwn_incr;
    const int drawn = roll_weight(w);
    if (drawn < 0) return;
    const int id = powerup_pick(pk->powerup, pk->powerup_slot_all_full, drawn);
    if (id < 0) return;

    double x = 0, y = 0;
    if (!pickup_spot_find(band, x, y)) return;
    const plat::InstId oid = plat::instance_create_layer(kMadeAtX, kMadeAtY, "lyr_powerup",
                                                         actors::o_orb_powerup::kind_id());
    auto* o = plat::inst_get<actors::o_orb_powerup>(oid);
    // Looked up again after the orb's creation instead of keeping the earlier pointer across it.
    pk = plat::inst<actors::o_pickups>();
    if (!o || !pk) return;
    place_at(*o, x, y);
    // The orb takes its id, script and icon from the same table row, so what it shows and what it
    // does belong together. The id may differ from the drawn one when powerup_pick chose a
    // substitute.
    o->powerup = id;
    o->powerup_script = pk->powerup[size_t(id)].powerup_scr;
    o->sprt_icon = pk->powerup[size_t(id)].powerup_icon;
}

// The rolled index is both the orb's ability and the row for its script and icon, so the weights
// and the ability table must keep the same order.
void scr_starS_gen_proc_spwn_ability(o_starS&, const ChunkBand& band, const SpawnAtrAbility& l) {
    const int a = roll_weight(l.ability_w);
    if (a < 0) return;
    double x = 0, y = 0;
    if (!pickup_spot_find(band, x, y)) return;
    const plat::InstId oid = plat::instance_create_layer(kMadeAtX, kMadeAtY, "lyr_ability",
                                                         actors::o_orb_ability::kind_id());
    auto* o = plat::inst_get<actors::o_orb_ability>(oid);
    if (!o) return;
    place_at(*o, x, y);
    o->ability = a;
    if (const auto* pk = plat::inst<actors::o_pickups>()) {
        o->ability_script = pk->ability[size_t(a)].ability_scr;
        o->sprt_icon = pk->ability[size_t(a)].ability_icon;
    }
}

namespace {

// Used for turrets: 200 clear of the object family and 300 clear of asteroids.
bool hazard_spot_find(const ChunkBand& band, double& x, double& y) {
    const auto free = [](double tx, double ty) {
        return starS_spwn_clear(o_starS_obj_par::kind_id(), tx, ty, kHazardClearFamily) &&
               starS_spwn_clear(o_asteroid_par::kind_id(), tx, ty, kAsteroidClearAsteroids);
    };
    return starS_spwn_spot_find(band, free, x, y);
}

// One radius against the whole family, passed by the caller: 200 for aliens and astronauts, 300
// for the first wormhole.
bool family_spot_find(const ChunkBand& band, double r, double& x, double& y) {
    const auto free = [r](double tx, double ty) {
        return starS_spwn_clear(o_starS_obj_par::kind_id(), tx, ty, r);
    };
    return starS_spwn_spot_find(band, free, x, y);
}

// Made out of the way and moved to the spot; null when it could not be made.
template <class T>
T* create_moved(plat::KindId kind, const char* layer, double x, double y) {
    // T may be a parent type of the kind created, as with turrets, where three kinds are handled
    // through o_turret_par.
    auto* o = plat::inst_get<T>(plat::instance_create_layer(kMadeAtX, kMadeAtY, layer, kind));
    if (o) place_at(*o, x, y);
    return o;
}

}  // namespace

// The thinning value depends on the turret type, so the skip can come only after the type roll.
// The spot is searched before both, and its draws are spent even if the turret is then dropped.
void scr_starS_gen_proc_spwn_turret(o_starS& s, const ChunkBand& band, const SpawnAtrTurret& l) {
    double x = 0, y = 0;
    if (!hazard_spot_find(band, x, y)) return;
    const int type = roll_weight(l.turret_type_w);
    plat::KindId kind = plat::kNoKind;
    double decr = 0;
    switch (type) {
        case 0:
            kind = actors::o_turret_bullet_par::kind_id();
            decr = s.turret_bullet_spwn_decr;
            break;
        case 1:
            kind = actors::o_turret_laser_par::kind_id();
            decr = s.turret_laser_spwn_decr;
            break;
        case 2:
            kind = actors::o_turret_missile_par::kind_id();
            decr = s.turret_missile_spwn_decr;
            break;
        default:
            // Leaves before creation, so kNoKind is not passed on when the roll gives no type.
            return;
    }
    if (starS_spwn_skip(decr)) return;
    create_moved<actors::o_turret_par>(kind, "lyr_turret", x, y);
}

// Places the walking kind, o_alien_0, free in the band and without orbit values. It shares its
// thinning chance with the aliens on planets.
void scr_starS_gen_proc_spwn_alien(o_starS& s, const ChunkBand& band, const SpawnAtrPlain&) {
    if (starS_spwn_skip(s.alien_spwn_decr)) return;
    double x = 0, y = 0;
    if (!family_spot_find(band, kHazardClearFamily, x, y)) return;
    create_moved<actors::o_alien_par>(actors::o_alien_0::kind_id(), "lyr_alien", x, y);
}

// Has no thinning chance: whether one appears depends on the call count and on finding a spot.
void scr_starS_gen_proc_spwn_astronaut(o_starS&, const ChunkBand& band, const SpawnAtrPlain&) {
    double x = 0, y = 0;
    if (!family_spot_find(band, kHazardClearFamily, x, y)) return;
    create_moved<actors::o_astronaut_par>(actors::o_astronaut_par::kind_id(), "lyr_astronaut", x,
                                          y);
}

void scr_starS_gen_proc_spwn_comet(o_starS& s, const ChunkBand& band, const SpawnAtrPlain&) {
    if (starS_spwn_skip(s.comet_spwn_decr)) return;
    // Smaller y is higher up, so the search band lies 1000 above the chunk: a band from y 5000 to
    // 4000 is searched from 4000 to 3000.
    ChunkBand up{band.x1, band.x2, band.y1 - kCometRise, band.y2 - kCometRise};
    double clear = kCometClear;
    // Near a character with an ability, so its comets fall on it; never outside the band.
    const auto* pl = plat::inst<actors::o_player>();
    if (pl && pl->ability_crnt != actors::ability_none) {
        clear = kCometClearNearAbility;
        const double lo = std::min(band.x1, band.x2), hi = std::max(band.x1, band.x2);
        // Clamping keeps the range in the band: in a band from 0 to 1000, a player at 100 gives 0
        // to 400, and one at 1500 gives the single column 1000.
        up.x1 = std::clamp(pl->x - kCometNearAbilityX, lo, hi);
        up.x2 = std::clamp(pl->x + kCometNearAbilityX, lo, hi);
    }
    double x = 0, y = 0;
    const auto free = [clear](double tx, double ty) {
        // Only other comets count here, so a comet may start above or on top of planets and the
        // rest of the family.
        return starS_spwn_clear(actors::o_comet::kind_id(), tx, ty, clear);
    };
    if (!starS_spwn_spot_find(up, free, x, y)) return;
    auto* c = plat::inst_get<actors::o_comet>(
        plat::instance_create_layer(x, y, "lyr_comet", actors::o_comet::kind_id()));
    if (!c) return;
    // Direction 270 points down the screen. The speed is set to match, all of it vertical and at
    // its maximum from the start, positive because y grows downward.
    c->anch_write(core::pos_r, kCometDir);
    c->vel_h = 0;
    c->vel_v = c->vel_max;
}

void scr_starS_gen_proc_spwn_wormhole(o_starS& s, const ChunkBand& band,
                                      const SpawnAtrWormhole& l) {
    const int cls = roll_weight(l.wormhole_dist_w);
    // The class indexes the controller's distance table, so a failed roll or a class beyond the
    // table's end stops here.
    if (cls < 0 || size_t(cls) >= s.wormhole_dist_max.size()) return;
    const double d = s.wormhole_dist_max[size_t(cls)];
    double ax = 0, ay = 0;
    if (!family_spot_find(band, kWormholeClear, ax, ay)) return;
    // The partner's band is the chunk's own moved up by the class distance. That distance shifts
    // the band and is not the exact gap: the two spots are drawn independently.
    const ChunkBand up{band.x1, band.x2, band.y1 - d, band.y2 - d};
    double bx = 0, by = 0;
    const auto free = [ax, ay](double tx, double ty) {
        // The first wormhole is not created yet, so the family test cannot see it; the explicit
        // distance keeps the two spots more than 300 apart even when the bands overlap.
        return starS_spwn_clear(o_starS_obj_par::kind_id(), tx, ty, kWormholeClear) &&
               std::hypot(tx - ax, ty - ay) > kWormholeClear;
    };
    if (!starS_spwn_spot_find(up, free, bx, by)) return;

    // Both spots are known before either instance is made, so a failed search leaves nothing to
    // undo. The pointers are taken only after the second creation.
    const plat::InstId a =
        plat::instance_create_layer(ax, ay, "lyr_wormhole", actors::o_wormhole::kind_id());
    const plat::InstId b =
        plat::instance_create_layer(bx, by, "lyr_wormhole", actors::o_wormhole::kind_id());
    auto* wa = plat::inst_get<actors::o_wormhole>(a);
    auto* wb = plat::inst_get<actors::o_wormhole>(b);
    // Half a pair would lead nowhere.
    if (!wa || !wb) {
        if (wa) plat::instance_destroy(a);
        if (wb) plat::instance_destroy(b);
        return;
    }
    // Stores a copy of the partner's position and the direction towards it beside its id, so these
    // values have to be written again if either end is moved later.
    const auto link = [](actors::o_wormhole& from, plat::InstId to, double fx, double fy, double tx,
                         double ty) {
        from.anch_write(core::pos_x, fx);
        from.anch_write(core::pos_y, fy);
        from.wormhole_link = to;
        from.wormhole_link_x = tx;
        from.wormhole_link_y = ty;
        from.wormhole_link_dir = plat::point_direction(fx, fy, tx, ty);
    };
    // Called once each way with the ends swapped, so the link works in both directions.
    link(*wa, b, ax, ay, bx, by);
    link(*wb, a, bx, by, ax, ay);
    wb->turn_spd = -1;
}

}  // namespace starsystems
