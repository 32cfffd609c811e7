/*
 * Pairs each power-up kind with its effect routine and icon, decides whether a copy can be taken,
 * and applies what a copy changes. Taking touches only the counts and slots in o_pickups; the
 * effect is a separate call through the record's powerup_scr, which has no arguments and so finds
 * its target instance itself. Character effects go through PowerupPlayer, the others write to
 * o_starS or o_star. The count has to rise before the effect runs, because the shield effect
 * copies it. The other effects add to a current value, so each must run once per copy.
 */
#include "actors/pickups/powerups.h"

#include <iterator>
#include <string>

#include "actors/pickups/o_pickups.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "starsystems/o_star.h"
#include "starsystems/o_starS.h"

namespace actors {
namespace {

struct PowerupDef {
    PowerupScr scr;
    const char* icon;  // the sprite of the passive item that enables the kind
};

// Rows follow the order of PowerupId, because powerup_table_build copies row i into record i; a
// row out of place would give a kind another kind's effect and icon.
constexpr PowerupDef kPowerups[kPowerupCount] = {
    {scr_powerup_active_player_shield, "spr_icon_psv_player_shield_num_incr"},
    {scr_powerup_active_player_spd_incr, "spr_icon_psv_player_spd_incr"},
    {scr_powerup_active_player_jump_incr, "spr_icon_psv_player_jump_incr"},
    {scr_powerup_active_player_magnet_orb, "spr_icon_psv_player_magnet_orb"},
    {scr_powerup_active_drkMtr_super_spwn_incr, "spr_orb_drkMtr_super"},
    {scr_powerup_active_asteroid_spwn_decr, "spr_icon_psv_asteroid_spwn_decr"},
    {scr_powerup_active_star_spd_decr, "spr_icon_psv_star_spd_decr"},
    {scr_powerup_active_turret_bullet_spwn_decr, "spr_icon_psv_turret_spwn_decr"},
    {scr_powerup_active_turret_laser_spwn_decr, "spr_icon_psv_turret_laser_spwn_decr"},
    {scr_powerup_active_turret_missile_spwn_decr, "spr_icon_psv_turret_missile_spwn_decr"},
    {scr_powerup_active_alien_spwn_decr, "spr_icon_psv_alien_spwn_decr"},
    {scr_powerup_active_comet_spwn_decr, "spr_icon_psv_comet_spwn_decr"},
};

// Indexed by passive item; "+ Power Slots" (12) enables nothing and is not listed.
constexpr int kPassivePowerup[] = {
    pwrup_player_spd_incr,          pwrup_player_jump_incr,        pwrup_star_spd_decr,
    pwrup_turret_bullet_spwn_decr,  pwrup_asteroid_spwn_decr,      pwrup_player_shield,
    pwrup_player_magnet_orb,        pwrup_turret_laser_spwn_decr,  pwrup_alien_spwn_decr,
    pwrup_turret_missile_spwn_decr, pwrup_comet_spwn_decr,         pwrup_drkMtr_super_spwn_incr,
};
// The twelve entries cover passive items 0 to 11, so item 12 falls just outside the range check in
// powerup_from_passive_item.
constexpr int kPassiveMapped = int(std::size(kPassivePowerup));

// Amounts added per copy, so they accumulate: with the default maximum of 3 copies, a spin cap of
// 4 ends at 4.9 and a skip chance gains 15.
constexpr double kSpinCapIncr = 0.3;
constexpr double kRunAnimFpsIncr = 5;
constexpr double kJumpCapIncr = 0.3;
constexpr double kMagnetIncr = 0.1;
constexpr double kSuperChanceIncr = 1;
constexpr double kSkipChanceIncr = 5;
constexpr double kStarSpdDecrIncr = 0.03;

// Empty is kNone and not 0, since 0 is the shield's kind.
bool slot_used_is_empty(const o_pickups& p, int slot) {
    return p.powerup_slot[size_t(slot)] == core::kNone;
}

// Assumes full and clears the flag at an empty slot. Only the first powerup_slot_max_crnt slots
// count, and with none in use the flag stays 1.
void slots_full_recount(o_pickups& p) {
    p.powerup_slot_all_full = 1;
    for (int i = 0; i < p.powerup_slot_max_crnt; ++i)
        if (slot_used_is_empty(p, i)) p.powerup_slot_all_full = 0;
}

// Takes the lowest empty slot in use, or returns false and leaves the slots as they were.
bool slot_claim(o_pickups& p, int kind) {
    for (int i = 0; i < p.powerup_slot_max_crnt; ++i) {
        if (!slot_used_is_empty(p, i)) continue;
        p.powerup_slot[size_t(i)] = kind;
        return true;
    }
    return false;
}

PowerupPlayer* player_or_log(const char* routine) {
    PowerupPlayer* pl = powerup_player_find();
    if (!pl) plat::log_line(std::string(routine) + ": no character; nothing changes");
    return pl;
}

starsystems::o_starS* starS_or_log(const char* routine) {
    auto* s = plat::inst<starsystems::o_starS>();
    if (!s) plat::log_line(std::string(routine) + ": no star-system controller");
    return s;
}

// The pointer to member lets the six skip-chance effects share one body; routine only names the
// caller in the log.
void skip_chance_raise(double starsystems::o_starS::*chance, const char* routine) {
    if (auto* s = starS_or_log(routine)) s->*chance += kSkipChanceIncr;
}

}  // namespace

PowerupTable powerup_table_build() {
    PowerupTable t{};
    for (int i = 0; i < kPowerupCount; ++i) {
        t[size_t(i)].powerup_scr = kPowerups[i].scr;
        t[size_t(i)].powerup_icon = plat::sprite_get(kPowerups[i].icon);
    }
    return t;
}

// The two numberings differ: passive 0 gives kind 1 (speed) and passive 5 gives kind 0 (shield).
// Callers must compare the result with kNone, as kind 0 is valid.
int powerup_from_passive_item(int passive_item) {
    if (passive_item < 0 || passive_item >= kPassiveMapped) return core::kNone;
    return kPassivePowerup[passive_item];
}

void scr_powerup_set_spawnEnable_from_passive_item(int passive_item, int value) {
    int kind = powerup_from_passive_item(passive_item);
    if (kind == core::kNone) return;
    auto* p = plat::inst<o_pickups>();
    if (!p) {
        plat::log_line("scr_powerup_set_spawnEnable_from_passive_item: no o_pickups");
        return;
    }
    p->powerup[size_t(kind)].powerup_enable = value;
}

bool scr_powerup_take(o_pickups& p, int kind) {
    if (kind < 0 || kind >= kPowerupCount) {
        plat::log_line("scr_powerup_take: no power-up " + std::to_string(kind));
        return false;
    }
    PowerupRecord& r = p.powerup[size_t(kind)];
    // Returns before the recount, so a kind at its maximum leaves slots and flag untouched.
    if (r.powerup_crnt >= r.powerup_max) return false;
    // The short circuit claims a slot for the first copy only: a count going from 0 to 1 needs an
    // empty slot, while 1 to 2 reuses the one already held.
    bool accepted = r.powerup_crnt > 0 || slot_claim(p, kind);
    if (accepted) ++r.powerup_crnt;
    // Runs after a refusal too, so the flag matches the slots either way.
    slots_full_recount(p);
    return accepted;
}

bool scr_powerup_take_and_run(o_pickups& p, int kind) {
    if (!scr_powerup_take(p, kind)) return false;
    // The result reports the raised count, not the effect: a kind with no routine still returns
    // true.
    if (PowerupScr scr = p.powerup[size_t(kind)].powerup_scr) scr();
    return true;
}

PowerupPlayer* powerup_player_find() {
    PowerupPlayer* found = nullptr;
    plat::for_each_instance_while(plat::Instance::kind_id(), [&](plat::Instance& i) {
        // PowerupPlayer is a side base and not an instance kind, so it is found by a cross-cast on
        // each instance; the walk stops at the first match.
        found = dynamic_cast<PowerupPlayer*>(&i);
        return found == nullptr;
    });
    return found;
}

// ---- effects on the character

void scr_powerup_active_player_shield() {
    auto* p = plat::inst<o_pickups>();
    PowerupPlayer* pl = player_or_log("scr_powerup_active_player_shield");
    if (!p || !pl) return;
    // Assigned and not added: the count taken is the number of shields, so a second copy sets 2
    // whatever was left on the character.
    pl->pwrup_shield_crnt() = p->powerup[pwrup_player_shield].powerup_crnt;
}

void scr_powerup_active_player_spd_incr() {
    PowerupPlayer* pl = player_or_log("scr_powerup_active_player_spd_incr");
    if (!pl) return;
    pl->pwrup_grnd_ang_vel_max() += kSpinCapIncr;
    pl->pwrup_grnd_speed_incr() = 1;
    pl->pwrup_img_body().ani_spd += kRunAnimFpsIncr;
}

void scr_powerup_active_player_jump_incr() {
    PowerupPlayer* pl = player_or_log("scr_powerup_active_player_jump_incr");
    if (!pl) return;
    // Goes through the setter because flight speed and contact limits derive from the cap; a cap
    // of 22 becomes 22.3 and they follow.
    pl->pwrup_jump_set_accel_max(pl->pwrup_jump_accel_max() + kJumpCapIncr);
    pl->pwrup_jump_line_seg_sprt() = pl->pwrup_jump_line_seg_sprt_upgraded();
    pl->pwrup_jump_incr() = 1;
}

void scr_powerup_active_player_magnet_orb() {
    if (PowerupPlayer* pl = player_or_log("scr_powerup_active_player_magnet_orb"))
        pl->pwrup_magnet_orb_mag() += kMagnetIncr;
}

// ---- effects on the star-system controller and the star

void scr_powerup_active_drkMtr_super_spwn_incr() {
    if (auto* s = starS_or_log("scr_powerup_active_drkMtr_super_spwn_incr"))
        s->drkMtr_super_spwn_incr += kSuperChanceIncr;
}

void scr_powerup_active_asteroid_spwn_decr() {
    skip_chance_raise(&starsystems::o_starS::asteroid_spwn_decr,
                      "scr_powerup_active_asteroid_spwn_decr");
}

void scr_powerup_active_star_spd_decr() {
    auto* star = plat::inst<starsystems::o_star>();
    if (!star) {
        plat::log_line("scr_powerup_active_star_spd_decr: no star");
        return;
    }
    star->spd_decr += kStarSpdDecrIncr;
    // Recomputed from the undiminished speed, so copies add up and do not compound: from 0, three
    // copies give 0.09 and a maximum of 0.91 times spd_max_no_decr.
    star->spd_max = star->spd_max_no_decr * (1 - star->spd_decr);
}

void scr_powerup_active_turret_bullet_spwn_decr() {
    skip_chance_raise(&starsystems::o_starS::turret_bullet_spwn_decr,
                      "scr_powerup_active_turret_bullet_spwn_decr");
}

void scr_powerup_active_turret_laser_spwn_decr() {
    skip_chance_raise(&starsystems::o_starS::turret_laser_spwn_decr,
                      "scr_powerup_active_turret_laser_spwn_decr");
}

void scr_powerup_active_turret_missile_spwn_decr() {
    skip_chance_raise(&starsystems::o_starS::turret_missile_spwn_decr,
                      "scr_powerup_active_turret_missile_spwn_decr");
}

void scr_powerup_active_alien_spwn_decr() {
    skip_chance_raise(&starsystems::o_starS::alien_spwn_decr,
                      "scr_powerup_active_alien_spwn_decr");
}

void scr_powerup_active_comet_spwn_decr() {
    skip_chance_raise(&starsystems::o_starS::comet_spwn_decr,
                      "scr_powerup_active_comet_spwn_decr");
}

}  // namespace actors
