// Planets, the ground of the game: the character stands and runs on them, jumps from them and
// is pulled toward them in flight. Three sizes, each with its reach, strength and spin factor.
// Outside a run only their drawn y falls; at the run start their anchor takes that position.
#pragma once

#include <array>

#include "actors/starsobj/o_starS_obj_par.h"

namespace actors {

enum PlanetSize : int { planet_small = 0, planet_medium = 1, planet_large = 2 };

struct PlanetSizeRow {
    const char* sprite_prefix;  // the variants are the prefix plus 0, 1, ...
    int sprite_num;
    int sprite_first_share;  // equal choices the first variant fills; every other fills one
    double player_grav_dist;
    double player_grav_mag;
    double player_grnd_ang_vel_max_mag;
};

extern const std::array<PlanetSizeRow, 3> kPlanetSizes;

class o_planet_par : public o_starS_obj_par {
    PLAT_KIND(o_planet_par, o_starS_obj_par)
  public:
    // Reach of the pull on a flying character, px from the centre, and its strength: the pull
    // is player_grav_mag / distance^2 px per frame^2.
    double player_grav_dist = 500;
    double player_grav_mag = 25000;
    int player_grnd = 0;  // characters standing on it
    // Multiplies the angular speed cap of a character standing on it.
    double player_grnd_ang_vel_max_mag = 1;
    int alien_num = 0;
    double rad = 0;  // half the drawn width

    // The class's part of the creation; each size runs it through create_as.
    void ev_create() override;
    void ev_step() override;

  protected:
    void create_as(PlanetSize size);
};

class o_planet_small : public o_planet_par {
    PLAT_KIND(o_planet_small, o_planet_par)
  public:
    void ev_create() override { create_as(planet_small); }
};

class o_planet_medium : public o_planet_par {
    PLAT_KIND(o_planet_medium, o_planet_par)
  public:
    void ev_create() override { create_as(planet_medium); }
};

class o_planet_large : public o_planet_par {
    PLAT_KIND(o_planet_large, o_planet_par)
  public:
    void ev_create() override { create_as(planet_large); }
};

// The character as a dying planet throws it off. The character's kind derives from this beside
// its instance base; the throw-off takes the first active instance that offers it.
class PlanetStander {
  public:
    // Standing on the ground (playerLS_grnd) with `planet` as its grnd_planet.
    virtual bool stander_grnd_on(plat::InstId planet) const = 0;
    // grnd_ang: from the planet's centre out through the character.
    virtual double stander_grnd_ang() const = 0;
    virtual double& stander_jump_accel() = 0;
    virtual void stander_fly_vel_set(double vel_h, double vel_v) = 0;
    virtual void stander_fly_accel_set(double accel_h, double accel_v) = 0;
    // scr_player_leave_grnd_planet: the planet's player_grnd drops by 1, the character flies.
    virtual void stander_leave_grnd_planet(int push) = 0;

  protected:
    ~PlanetStander() = default;
};

PlanetStander* planet_stander_find();

void scr_planet_par_gS_DEFAULT(o_planet_par& p);
void scr_planet_par_gS_play(o_planet_par& p);
void scr_planet_par_player_throwOff(o_planet_par& p);

}  // namespace actors
