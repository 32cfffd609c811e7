// Abilities: the pickup that gives the character the jetpack, and where the jetpack sits on
// each character.
#pragma once

#include <array>

#include "platform/assets/sprite.h"

namespace actors {

enum AbilityId : int {
    ability_none = -4,
    ability_jetpack = 0,
    ability_reserved = 1,  // no routine, no icon; every star system gives it weight 0
};
constexpr int kAbilityCount = 2;

// Run when an ability orb is collected; null is none (-4).
using AbilityScr = void (*)();

struct AbilityRecord {
    AbilityScr ability_scr = nullptr;
    plat::SpriteId ability_icon = plat::kNoSprite;  // drawn on the orb
};

using AbilityTable = std::array<AbilityRecord, kAbilityCount>;

// The jetpack's mounting point on one character: distance from its centre and angle in degrees.
struct JetpackPos {
    double len = 0;
    double dir = 0;
};
constexpr int kJetpackPosRows = 7;  // one per character row of the store
using JetpackPosTable = std::array<JetpackPos, kJetpackPosRows>;

AbilityTable ability_table_build();
JetpackPosTable jetpack_pos_table_build();

}  // namespace actors
