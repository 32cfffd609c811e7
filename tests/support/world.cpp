/*
 * Brings a game to a known resting state, then builds worlds by creating objects on named layers
 * and writing the fields that set their motion. enter_empty_space builds on enter_menu, and
 * EmptySpaceGame::start on both, so a fixture gets a fresh game with nothing in the way. The
 * placers hand back null when creation fails, except the wormhole pair, whose members must each be
 * checked. Satellites store their planet's id, so the planet has to be placed first.
 */
#include "tests/support/world.h"

#include "core/globals.h"

#include <cstdlib>
#include <filesystem>

#include "actors/pickups/o_pickups.h"
#include "art/asteroids.h"
#include "core/camera/o_cam.h"
#include "core/master/o_master.h"
#include "core/room/o_fade.h"
#include "platform/assets/sprite.h"
#include "platform/math/angle.h"
#include "platform/room/room.h"
#include "screens/mMain/o_mMain.h"
#include "starsystems/o_starS.h"

namespace test_support {
namespace {

// A placeholder counts as not painted, so real art still gets registered over it.
bool sprite_painted(const char* name) {
    const plat::Sprite* s = plat::sprite_data(plat::sprite_find(name));
    return s && !s->placeholder;
}

// Medium is the default, so a value outside the enum also gives a medium planet.
plat::KindId planet_kind(actors::PlanetSize size) {
    switch (size) {
        case actors::planet_small:
            return actors::o_planet_small::kind_id();
        case actors::planet_large:
            return actors::o_planet_large::kind_id();
        default:
            return actors::o_planet_medium::kind_id();
    }
}

actors::o_planet_par* create_planet(actors::PlanetSize size, double x, double y,
                                    const char* layer) {
    const plat::KindId kind = planet_kind(size);
    return plat::inst_get<actors::o_planet_par>(plat::instance_create_layer(x, y, layer, kind));
}

}  // namespace

void enter_menu(GameHarness& h) {
    // After the boot has loaded the save (which would put the flags back), before the first
    // menu's set-up asks for the form.
    for (int f = 0; f < 10 && core::gameState == core::gS_boot; ++f) h.step();
    if (auto* m = plat::inst<core::o_master>())
        m->agree_privacyPolicy = m->agree_termsAndConditions = 1;
    // With the boot loop before and the overlay loop after, at most 10 + 60 + 180 = 250 frames are
    // stepped. Both loops are capped, so a boot or overlay that never ends cannot hang the test
    // here.
    h.step(60);
    // The loading overlay shows the world's layers again and then removes itself.
    for (int f = 0; f < 180 && plat::instance_exists_kind(core::o_fade::kind_id()); ++f) h.step();
}

actors::o_planet_par* place_planet(actors::PlanetSize size, double x, double y) {
    return create_planet(size, x, y, "lyr_planet");
}

actors::o_asteroid* place_asteroid(double x, double y) {
    // The art comes before the instance, so its sprite is registered by the time the object is
    // created.
    asteroid_art_ensure();
    return place<actors::o_asteroid>(x, y, "lyr_asteroid");
}

actors::o_bumper* place_bumper(double x, double y) {
    asteroid_art_ensure();
    return place<actors::o_bumper>(x, y, "lyr_asteroid");
}

actors::o_planet_par* place_moon(actors::o_planet_par& anchor, actors::PlanetSize size, double rad,
                                 double ang, double vel_max) {
    actors::o_planet_par* m = create_planet(size, anchor.x, anchor.y, "lyr_planet_orbit");
    if (!m) return nullptr;
    m->orbit = 1;
    m->orbit_anch = anchor.id;
    m->orbit_rad = rad;
    m->orbit_ang = ang;
    m->orbit_vel = 0;
    // The sign of `vel_max` goes into the acceleration and its size into the limit: -1.5 gives -1
    // and 1.5. The moon starts at rest and gains speed from there.
    m->orbit_accel = vel_max < 0 ? -1 : 1;
    m->orbit_vel_max = vel_max < 0 ? -vel_max : vel_max;
    return m;
}

actors::o_alien_par* place_alien(actors::o_planet_par& planet, bool moving, double ang, int dir,
                                 double vel_max) {
    const plat::KindId kind = moving ? actors::o_alien_0::kind_id() : actors::o_alien_1::kind_id();
    auto* a = plat::inst_get<actors::o_alien_par>(
        plat::instance_create_layer(planet.x, planet.y, "lyr_alien", kind));
    if (!a) return nullptr;
    // Counted only once the alien exists, so a failed creation leaves the planet's number right.
    planet.alien_num += 1;
    a->orbit = 1;
    a->orbit_anch = planet.id;
    // Half the alien's height inside the planet's radius: a radius of 200 and a height of 60 give
    // 170.
    a->orbit_rad = planet.rad - a->h / 2;
    a->orbit_ang = ang;
    a->orbit_vel = 0;
    a->orbit_accel_max = 0;
    // A still alien gets no acceleration and no top speed, so `dir` only sets its facing. For a
    // moving one the direction comes from `dir`, and `vel_max` is used as given, unlike in
    // place_moon.
    a->orbit_accel = moving ? dir : 0;
    a->orbit_vel_max = moving ? vel_max : 0;
    a->face = dir;
    a->anch_write(core::pos_x, planet.x + plat::len_x(a->orbit_rad, ang));
    a->anch_write(core::pos_y, planet.y + plat::len_y(a->orbit_rad, ang));
    // Turned so that its feet point at the planet: at angle 90, the top, the rotation is 0.
    a->anch_write(core::pos_r, ang - 90);
    return a;
}

WormholePair place_wormhole_pair(double ax, double ay, double bx, double by) {
    WormholePair w{place<actors::o_wormhole>(ax, ay, "lyr_wormhole"),
                   place<actors::o_wormhole>(bx, by, "lyr_wormhole")};
    // If either end is missing, the pair goes back unlinked with the null still in it.
    if (!w.a || !w.b) return w;
    // Links one way only, hence the two calls. The coordinates and direction are copies taken now,
    // so moving a wormhole later leaves its partner's link at the old place.
    auto link = [](actors::o_wormhole& from, const actors::o_wormhole& to) {
        from.wormhole_link = to.id;
        from.wormhole_link_x = to.x;
        from.wormhole_link_y = to.y;
        from.wormhole_link_dir = plat::point_direction(from.x, from.y, to.x, to.y);
    };
    link(*w.a, *w.b);
    link(*w.b, *w.a);
    w.b->turn_spd = -1;
    return w;
}

actors::o_comet* place_comet(double x, double y) {
    // Angles run counter-clockwise from the right, so 270 points down the screen.
    return place_shot<actors::o_comet>(x, y, 270);
}

actors::o_astronaut_par* place_astronaut(double x, double y) {
    auto* a = place<actors::o_astronaut_par>(-100, -100, "lyr_astronaut");
    if (!a) return nullptr;
    a->x = x;
    a->y = y;
    // The anchor is written along with x and y so that the two agree after the move.
    a->anch_write(core::pos_x, x);
    a->anch_write(core::pos_y, y);
    return a;
}

actors::o_turret_par* place_turret(TurretKind kind, double x, double y) {
    switch (kind) {
        case TurretKind::laser:
            return place<actors::o_turret_laser_par>(x, y, "lyr_turret");
        case TurretKind::missile:
            return place<actors::o_turret_missile_par>(x, y, "lyr_turret");
        default:
            return place<actors::o_turret_bullet_par>(x, y, "lyr_turret");
    }
}

void camera_place(double x, double y) {
    core::o_cam* c = plat::inst<core::o_cam>();
    if (!c) return;
    c->localState = core::camLS_static;
    // Position and target get the same value, so the static mode has no distance left to cover.
    // The view is placed last, from the finished camera.
    c->x = c->stc_targ_x = x;
    c->y = c->stc_targ_y = y;
    core::scr_cam_view_place(*c);
}

// Null while no star exists; star_place and star_hold then do nothing.
starsystems::o_star* star() {
    return plat::inst<starsystems::o_star>();
}

void star_place(double y) {
    starsystems::o_star* s = star();
    if (!s) return;
    s->y = y;
    if (plat::layer_sprite_exists(s->sprt_back)) plat::layer_sprite_y(s->sprt_back, y);
}

void star_hold() {
    // Both limits go to zero with the current speed; clearing the speed alone would leave them
    // open to a new rise.
    if (starsystems::o_star* s = star()) s->spd_crnt = s->spd_max = s->spd_max_no_decr = 0;
}

void enter_empty_space(GameHarness& h, double view_y) {
    // Has to come first, because it steps the game and the star, camera and planets are looked up
    // afterwards. Nothing below steps a frame, so the generator cannot lay a chunk before it is
    // held.
    enter_menu(h);
    star_hold();
    star_place(5000);
    camera_place(0, view_y);
    plat::instance_destroy_kind(actors::o_planet_par::kind_id());
    generator_hold();
}

void generator_hold() {
    // The world is travelled towards negative y, and this trigger lies far beyond any height a
    // test reaches.
    if (auto* s = plat::inst<starsystems::o_starS>()) s->chunk_y_gen_next_trigger = -1e12;
}

void EmptySpaceGame::TearDown() {
    // A global that outlives the game, so it is cleared here to keep one test's tutorial out of
    // the next.
    core::tutorial_active = false;
    h.reset();
}

void menu_wheel_off() {
    // Deactivated, not destroyed: the wheel's instance still exists.
    if (screens::o_mMain* w = screens::mMain()) plat::instance_deactivate(w->id);
}

void EmptySpaceGame::start(HarnessConfig cfg) {
    // One game at a time: the old one shuts down before the new one boots.
    h.reset();
    h = std::make_unique<GameHarness>(cfg);
    enter_empty_space(*h, view_y);
    // Play begins only after the space has been emptied. `in_play` and `view_y` are read on each
    // start, so changing them between calls affects the next game.
    if (in_play) {
        core::gS_set(core::gS_play);
        menu_wheel_off();
    }
}

void asteroid_art_ensure() {
    // One missing sprite of the two is enough to register the whole set.
    if (!sprite_painted("spr_asteroid_0") || !sprite_painted("spr_bumper"))
        art::register_asteroids();
}

const UserProperties& first_start_user_properties() {
    // Every value is text, numbers and flags included, so compare with "0" or "false". The order
    // counts when whole lists are compared.
    static const UserProperties props = {
        {"MusicMuted", "false"},        {"SoundEffectsMuted", "false"},
        {"GraphicsSetting", "high"},    {"RunNumber", "0"},
        {"BestDistance", "-1"},         {"DarkMatterCurrent", "0"},
        {"EquippedCharacter", "Ihp"},   {"EquippedActive", "Empty"},
        {"EquippedPassive", "Empty"},   {"EquippedBot", "Empty"},
        {"PersonalisedAds", "false"},   {"Spender", "false"},
        {"CompletedTutorial", "false"}, {"TutorialsCompleted", "0"},
    };
    return props;
}

// ---- orbs and bombs

actors::o_orb_drkMtr* place_drkMtr(double x, double y) {
    return place<actors::o_orb_drkMtr>(x, y, "lyr_drkMtr");
}

actors::o_orb_drkMtr_double* place_drkMtr_double(double x, double y) {
    return place<actors::o_orb_drkMtr_double>(x, y, "lyr_drkMtr");
}

actors::o_orb_drkMtr_super* place_drkMtr_super(double x, double y) {
    return place<actors::o_orb_drkMtr_super>(x, y, "lyr_drkMtr");
}

actors::o_orb_drkMtr_par* place_drkMtr_orbit(plat::KindId kind, actors::o_planet_par& planet,
                                             double rad, double ang, double vel_max) {
    // The orb is created on its circle, not at the planet's centre as a moon is: a planet at (540,
    // 900), `rad` 300 and `ang` 0 give (840, 900).
    const double x = planet.x + plat::len_x(rad, ang), y = planet.y + plat::len_y(rad, ang);
    auto* o = plat::inst_get<actors::o_orb_drkMtr_par>(
        plat::instance_create_layer(x, y, "lyr_drkMtr", kind));
    if (!o) return nullptr;
    o->orbit = 1;
    o->orbit_anch = planet.id;
    o->orbit_rad = rad;
    o->orbit_ang = ang;
    o->orbit_vel = 0;
    o->orbit_accel = vel_max < 0 ? -1 : 1;
    o->orbit_vel_max = vel_max < 0 ? -vel_max : vel_max;
    o->orbit_anch_x = planet.x;
    o->orbit_anch_y = planet.y;
    return o;
}

namespace {

void move_to(actors::o_starS_obj_par& o, double x, double y) {
    o.x = x;
    o.y = y;
    o.anch_write(core::pos_x, x);
    o.anch_write(core::pos_y, y);
}

}  // namespace

actors::o_orb_powerup* place_orb_powerup(double x, double y, int powerup) {
    auto* o = place<actors::o_orb_powerup>(-100, -100, "lyr_powerup");
    if (!o) return nullptr;
    move_to(*o, x, y);
    o->powerup = powerup;
    const auto* pk = plat::inst<actors::o_pickups>();
    // The range check comes before the cast, since -4 as a size_t would be a huge index. Such a
    // number is still stored in `powerup`, while script and icon stay as creation left them; the
    // same happens without a pickups object.
    if (pk && powerup >= 0 && powerup < actors::kPowerupCount) {
        o->powerup_script = pk->powerup[size_t(powerup)].powerup_scr;
        o->sprt_icon = pk->powerup[size_t(powerup)].powerup_icon;
    }
    return o;
}

actors::o_orb_ability* place_orb_ability(double x, double y, int ability) {
    auto* o = place<actors::o_orb_ability>(-100, -100, "lyr_ability");
    if (!o) return nullptr;
    move_to(*o, x, y);
    o->ability = ability;
    const auto* pk = plat::inst<actors::o_pickups>();
    // Same rule as for power-ups: the number is kept, and the table is read only for a valid row.
    if (pk && ability >= 0 && ability < actors::kAbilityCount) {
        o->ability_script = pk->ability[size_t(ability)].ability_scr;
        o->sprt_icon = pk->ability[size_t(ability)].ability_icon;
    }
    return o;
}

std::string screenshot_path(const std::string& name) {
    const char* dir = std::getenv("GAME_BUILD_DIR");
    std::filesystem::path p = std::filesystem::path(dir ? dir : ".") / "screenshots";
    std::error_code ec;
    // With an error code this does not throw, and an existing folder is no error. A failure is
    // ignored and the path returned anyway, so it shows only when the picture is written.
    std::filesystem::create_directories(p, ec);
    return (p / (name + ".png")).string();
}

}  // namespace test_support
