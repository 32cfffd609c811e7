#include "starsystems/spawners.h"

#include <cmath>

#include "actors/player/o_tutorial.h"
#include "actors/starsobj/asteroids.h"
#include "actors/starsobj/planets.h"
#include "core/globals.h"
#include "platform/collide/collide.h"
#include "platform/loop/engine.h"
#include "platform/random/random.h"
#include "starsystems/generator.h"
#include "starsystems/o_starS.h"

namespace starsystems {
namespace {

using actors::o_asteroid;
using actors::o_asteroid_par;
using actors::o_planet_par;
using actors::o_starS_obj_par;

// Where the kinds placed at their spot are made before they are moved there, so what they do at
// their creation point happens out of the way.
constexpr double kMadeAtX = -100, kMadeAtY = -100;

constexpr double kPlanetClear = 300;
constexpr double kPlanetClearTutorialUse = 700;
constexpr double kMoonRingFrom = 100, kMoonRingTo = 200;
constexpr double kOrbitAsteroidFrom = 300, kOrbitAsteroidTo = 400;
constexpr double kOrbitAsteroidScale = 0.75;
constexpr double kAsteroidClearFamily = 200, kAsteroidClearAsteroids = 300;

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
    return std::max(0, roll_weight(w));
}

// Moved to the spot: the instance and its anchor record both.
void place_at(core::Positioned& o, double x, double y) {
    o.x = x;
    o.y = y;
    o.anch_write(core::pos_x, x);
    o.anch_write(core::pos_y, y);
}

// A whole number from a to b, the bounds of a real range taken inward.
long long irandom_between(double a, double b) {
    return plat::irandom_range((long long)std::ceil(a), (long long)std::floor(b));
}

// On a circle around `planet`: the family's orbit motion turns it from its first idle step.
void orbit_set(o_starS_obj_par& o, const o_planet_par& planet, double rad, double ang) {
    o.orbit = 1;
    o.orbit_anch = planet.id;
    o.orbit_rad = rad;
    o.orbit_ang = ang;
    o.orbit_accel = double(plat::choose({1, -1}));
    o.orbit_accel_max = 0;
    o.orbit_vel = 0;
    o.orbit_vel_max = plat::random_range(1, 2);
}

double planet_clearance() {
    if (!core::tutorial_active) return kPlanetClear;
    const auto* t = plat::inst<actors::o_tutorial>();
    return t && t->tutorial_use_active ? kPlanetClearTutorialUse : kPlanetClear;
}

struct SatelliteCounts {
    int moons = 0, orbs = 0, asteroids = 0, aliens = 0;
};

// Drawn in this order before the spot search; in the menu state a planet gets none.
SatelliteCounts satellite_counts(const SpawnAtrPlanet& l, int size) {
    SatelliteCounts n;
    if (core::gameState == core::gS_menu) return n;
    if (spwnAtr_flag(l.orbit_planet_enable) && size != actors::planet_small)
        n.moons = count_roll(l.orbit_planet_num_w);
    if (spwnAtr_flag(l.orbit_orb_enable)) n.orbs = count_roll(l.orbit_orb_num_w);
    if (n.moons == 0 && spwnAtr_flag(l.orbit_asteroid_enable))
        n.asteroids = count_roll(l.orbit_asteroid_num_w);
    if (spwnAtr_flag(l.orbit_alien_enable)) n.aliens = count_roll(l.orbit_alien_num_w);
    return n;
}

void moon_create(plat::InstId planet_id) {
    const o_planet_par* p = plat::inst_get<o_planet_par>(planet_id);
    if (!p) return;
    const double px = p->x, py = p->y;
    const plat::InstId id =
        plat::instance_create_layer(px, py, "lyr_planet_orbit", actors::o_planet_small::kind_id());
    auto* moon = plat::inst_get<o_planet_par>(id);
    p = plat::inst_get<o_planet_par>(planet_id);
    if (!moon || !p) return;
    const double rad = double(irandom_between(p->rad + kMoonRingFrom, p->rad + kMoonRingTo));
    const double ang = double(plat::irandom(360));
    orbit_set(*moon, *p, rad, ang);
}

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

bool starS_spwn_skip_at(double v, long long draw) {
    return v > 0 && double(draw) <= v;
}

bool starS_spwn_skip(double v) {
    if (v <= 0) return false;
    return starS_spwn_skip_at(v, plat::irandom(100));
}

bool starS_spwn_clear(plat::KindId kind, double x, double y, double r) {
    return plat::collision_circle(x, y, r, kind) == plat::noone;
}

bool starS_spwn_spot_find(const ChunkBand& band, const std::function<bool(double, double)>& test,
                          double& x, double& y) {
    for (int t = 0; t < kSpotTries; ++t) {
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

    for (int i = 0; i < n.moons; ++i) moon_create(id);
    for (int i = 0; i < n.asteroids; ++i) orbit_asteroid_create(s, id);
    // Circling orbs and surface aliens join here with their kinds; their counts are drawn
    // already, so the stream stays as it will be then.
}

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

}  // namespace starsystems
