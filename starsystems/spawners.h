// The procedural spawners: each call finds a free spot in the chunk's band by random tries,
// makes its kind's weighted choices and creates the objects on their layers. They run as the
// star-system controller, read its spawn modifiers, and return nothing.
#pragma once

#include <functional>

#include "platform/loop/kind.h"
#include "starsystems/spawn_attr.h"

namespace starsystems {

class o_starS;

constexpr int kSpotTries = 100;

// The skip test of a modifier v, given the whole number drawn from 0 to 100: skipped when v is
// above 0 and the draw is not above it (v + 1 times in 101).
bool starS_spwn_skip_at(double v, long long draw);
// The same with the draw taken from the game's stream; nothing is drawn while v is 0 or less.
bool starS_spwn_skip(double v);

// No instance of `kind` (or its descendants, in any state) has a collision box meeting the
// circle of radius r around (x, y).
bool starS_spwn_clear(plat::KindId kind, double x, double y, double r);

// Up to 100 tries, each a whole x from x1 to x2 and then a whole y from y2 to y1; the first that
// passes `test` is the spot. False when none did (the draws stay spent).
bool starS_spwn_spot_find(const ChunkBand& band, const std::function<bool(double, double)>& test,
                          double& x, double& y);

void scr_starS_gen_proc_spwn_planet(o_starS& s, const ChunkBand& band, const SpawnAtrPlanet& l);
void scr_starS_gen_proc_spwn_asteroid(o_starS& s, const ChunkBand& band, const SpawnAtrPlain& l);
void scr_starS_gen_proc_spwn_drkMtr(o_starS& s, const ChunkBand& band, const SpawnAtrDrkMtr& l);
void scr_starS_gen_proc_spwn_powerup(o_starS& s, const ChunkBand& band, const SpawnAtrPowerup& l);
void scr_starS_gen_proc_spwn_ability(o_starS& s, const ChunkBand& band, const SpawnAtrAbility& l);
void scr_starS_gen_proc_spwn_turret(o_starS& s, const ChunkBand& band, const SpawnAtrTurret& l);
void scr_starS_gen_proc_spwn_alien(o_starS& s, const ChunkBand& band, const SpawnAtrPlain& l);
void scr_starS_gen_proc_spwn_astronaut(o_starS& s, const ChunkBand& band, const SpawnAtrPlain& l);
void scr_starS_gen_proc_spwn_comet(o_starS& s, const ChunkBand& band, const SpawnAtrPlain& l);
void scr_starS_gen_proc_spwn_wormhole(o_starS& s, const ChunkBand& band, const SpawnAtrWormhole& l);

// The dark-matter patterns, with the super chance in points out of 0..100: one orb near a
// planet; three 50 out from one spot; a line between the first two planets of the band that
// stand far enough apart with no orb between them, at most `num_max` orbs.
void scr_starS_gen_proc_spwn_drkMtr_single(o_starS& s, const ChunkBand& band, double super_chance);
void scr_starS_gen_proc_spwn_drkMtr_triangle(o_starS& s, const ChunkBand& band,
                                             double super_chance);
void scr_starS_gen_proc_spwn_drkMtr_line_plnt(o_starS& s, const ChunkBand& band, double num_max,
                                              double super_chance);

}  // namespace starsystems
