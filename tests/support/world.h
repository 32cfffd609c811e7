// Hand-made worlds for whole-game tests: the game brought to rest in its menu, star-system
// objects placed at given positions on their layers, and the star and the view put where a
// test wants them.
//
//   GameHarness h;
//   enter_menu(h);
//   core::gS_set(core::gS_play);           // a run, as far as the objects are concerned
//   camera_place(0, 0);
//   auto* p = place_planet(actors::planet_large, 540, 900);
//   auto* moon = place_moon(*p, actors::planet_small, 300, 90, 1);
//
// or a test fixture of EmptySpaceGame, which gives every test its own game in empty space.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/hazards/o_alien_par.h"
#include "actors/hazards/o_astronaut_par.h"
#include "actors/hazards/o_bullet_par.h"
#include "actors/hazards/o_wormhole.h"
#include "actors/hazards/turrets.h"
#include "actors/hazards/o_bomb_par.h"
#include "actors/starsobj/asteroids.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/starsobj/planets.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "starsystems/o_star.h"
#include "tests/support/harness.h"

namespace test_support {

// Accepts the agreement and steps past the first menu's set-up and the loading overlay, so the
// game rests in the menu with its world shown (the agreement form would remove every planet).
void enter_menu(GameHarness& h);

// Any kind of the star-system family (or anything else) at (x, y) on the named layer; null
// when it could not be created, which the engine logs.
template <class T>
T* place(double x, double y, const std::string& layer) {
    return plat::inst_get<T>(plat::instance_create_layer(x, y, layer, T::kind_id()));
}

actors::o_planet_par* place_planet(actors::PlanetSize size, double x, double y);
actors::o_asteroid* place_asteroid(double x, double y);
actors::o_bumper* place_bumper(double x, double y);
// A planet of `size` circling `anchor` at `rad` px from angle `ang`, as the generator lays a
// moon: it turns at `vel_max` degrees a frame, counter-clockwise for a positive one.
actors::o_planet_par* place_moon(actors::o_planet_par& anchor, actors::PlanetSize size, double rad,
                                 double ang, double vel_max);

// ---- hazards, each set up as the generator's spawner sets it

// An alien on `planet` at angle `ang` (degrees), raising the planet's alien_num. A moving one
// (o_alien_0) walks the way `dir` (+1 or -1) says at up to `vel_max` degrees a frame and faces
// that way; a still one (o_alien_1) faces `dir`.
actors::o_alien_par* place_alien(actors::o_planet_par& planet, bool moving, double ang, int dir = 1,
                                 double vel_max = 1.5);
// A linked pair on "lyr_wormhole"; the second turns the other way.
struct WormholePair {
    actors::o_wormhole* a = nullptr;
    actors::o_wormhole* b = nullptr;
};
WormholePair place_wormhole_pair(double ax, double ay, double bx, double by);
// Falling straight down at its own speed (10 units a frame).
actors::o_comet* place_comet(double x, double y);
// Made at (-100, -100) and then moved to (x, y), as the spawner does.
actors::o_astronaut_par* place_astronaut(double x, double y);
enum class TurretKind { bullet, laser, missile };
actors::o_turret_par* place_turret(TurretKind kind, double x, double y);
// A bullet or a missile launched along `dir` at its own speed, as a turret fires it.
template <class T>
T* place_shot(double x, double y, double dir);

// The view's top-left corner at (x, y), held there by the camera's static mode.
void camera_place(double x, double y);

starsystems::o_star* star();
// The star at height y, its glow with it.
void star_place(double y);
// The star stands where it is for good: no rise, no catch-up.
void star_hold();

// The chunk generator lays nothing until a run start puts its trigger back.
void generator_hold();

// The menu at rest (enter_menu), then an empty stretch of space: the star held far below at
// 5000, the view's top-left corner at (0, view_y), no planet and the generator held.
// The menu wheel put away as a run start does, so free touches reach the character's stick.
void menu_wheel_off();
void enter_empty_space(GameHarness& h, double view_y);

// A game of its own in an empty stretch of space (enter_empty_space), in play by default. A test
// that wants a different start sets the fields in its constructor; start() begins again, so a
// table of cases can give each case a fresh game.
class EmptySpaceGame : public ::testing::Test {
  protected:
    void SetUp() override { start(); }
    void TearDown() override;
    void start(HarnessConfig cfg = {});

    // The view's top-left corner (0, view_y): the default looks at the screen above the room's
    // starting view, where the world is still untouched.
    double view_y = -1920;
    // Off: the game stays in the menu, for tests that start the run as the play button does.
    bool in_play = true;
    std::unique_ptr<GameHarness> h;
};

template <class T>
T* place_shot(double x, double y, double dir) {
    T* b = place<T>(x, y, "lyr_bullet");
    if (!b) return nullptr;
    b->anch_write(core::pos_r, dir);
    b->vel_h = plat::len_x(b->vel_max, dir);
    b->vel_v = plat::len_y(b->vel_max, dir);
    return b;
}

// Paints the asteroid art when the program's art has not (the registration may come later).
void asteroid_art_ensure();

// The fourteen user properties a first start reports, by name and value, in their order.
using UserProperties = std::vector<std::pair<std::string, std::string>>;
const UserProperties& first_start_user_properties();

// ---- orbs and bombs, as the generator's spawners make them
// Dark matter of each kind where the pattern spawner puts it, on "lyr_drkMtr".
actors::o_orb_drkMtr* place_drkMtr(double x, double y);
actors::o_orb_drkMtr_double* place_drkMtr_double(double x, double y);
actors::o_orb_drkMtr_super* place_drkMtr_super(double x, double y);
// A dark-matter orb of `kind` circling `planet` as a satellite: `rad` px out from angle `ang`,
// turning at up to `vel_max` degrees a frame (counter-clockwise for a positive one), its anchor
// preset to the point on the circle.
actors::o_orb_drkMtr_par* place_drkMtr_orbit(plat::KindId kind, actors::o_planet_par& planet,
                                             double rad, double ang, double vel_max);
// Made at (-100, -100) and moved to (x, y) with its anchor; the power-up's effect and icon from
// the pickups table's row of `powerup` (-4 or a number of no row leaves them none).
actors::o_orb_powerup* place_orb_powerup(double x, double y, int powerup);
// As above for an ability orb, on "lyr_ability".
actors::o_orb_ability* place_orb_ability(double x, double y, int ability);
// A bomb of kind T on any world layer; nothing in play makes one.
template <class T>
T* place_bomb(double x, double y, const std::string& layer = "lyr_asteroid") {
    return place<T>(x, y, layer);
}

// $GAME_BUILD_DIR/screenshots/<name>.png (the working directory without GAME_BUILD_DIR); the
// folder is created.
std::string screenshot_path(const std::string& name);

}  // namespace test_support
