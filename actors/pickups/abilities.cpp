#include "actors/pickups/abilities.h"

namespace actors {
namespace {

struct AbilityDef {
    AbilityScr scr;
    const char* icon;  // null: no icon
};

// The jetpack's behaviour lives in the character's flight; its orb only carries the icon.
constexpr AbilityDef kAbilities[kAbilityCount] = {
    {nullptr, "spr_icon_ability_jetpack"},
    {nullptr, nullptr},
};

constexpr JetpackPosTable kJetpackPos = {{
    {30, 40}, {27, 35}, {35, 40}, {25, 40}, {50, 40}, {30, 40}, {52, 42},
}};

}  // namespace

AbilityTable ability_table_build() {
    AbilityTable t{};
    for (int i = 0; i < kAbilityCount; ++i) {
        t[size_t(i)].ability_scr = kAbilities[i].scr;
        if (kAbilities[i].icon) t[size_t(i)].ability_icon = plat::sprite_get(kAbilities[i].icon);
    }
    return t;
}

JetpackPosTable jetpack_pos_table_build() { return kJetpackPos; }

}  // namespace actors
