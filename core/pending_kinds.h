// Kinds not built yet that the built code already reaches, by name: for each, the kind's name and
// the fields read or written on it. Call sites spell them through these constants, so a typo
// fails to build instead of logging a line at run time. Whoever builds a kind deletes its entry;
// the compiler then lists every call site to turn into a typed one.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

// A field's name, spelled once: the constant and the text cannot differ.
#define CORE_PENDING_FIELD(f) inline constexpr std::string_view f = #f

namespace core::pending {

// Turrets are built, but the run start and the return to menu disarm them by these names, which
// the turret lists as its named fields.
namespace o_turret_par {
inline constexpr std::string_view kind = "o_turret_par";
CORE_PENDING_FIELD(shoot_cD_max);
CORE_PENDING_FIELD(shoot_cD_crnt);
CORE_PENDING_FIELD(shoot_active);
CORE_PENDING_FIELD(shoot_burst_num_crnt);
CORE_PENDING_FIELD(shoot_burst_cD_crnt);
}  // namespace o_turret_par

// Companion bots: removed at a run start, sent away at the return to menu.
namespace o_bot_par {
inline constexpr std::string_view kind = "o_bot_par";
CORE_PENDING_FIELD(localState);
inline constexpr int lS_death = 3;  // fades out, then removes itself
// The soak's checks: a bot follows the character that made it, and each of its states ends.
CORE_PENDING_FIELD(owner);
inline constexpr int lS_init = 0, lS_follow = 1, lS_active = 2;
inline constexpr std::string_view kind_vox = "o_bot_vox";
}  // namespace o_bot_par



// The character is built, but the camera sits in core's base layer, which cannot include the
// actors, so it reads the character's flight speed by name.
namespace o_player {
CORE_PENDING_FIELD(fly_vel_v);
}  // namespace o_player


// Writes `value` into `field` of every instance of `kind`, with one log line naming `who` when
// an instance hides the field.
void write_each(std::string_view kind, std::string_view field, double value, std::string_view who);
// The same for a text or a table of texts.
void write_each_value(std::string_view kind, std::string_view field,
                      const nlohmann::ordered_json& value, std::string_view who);

}  // namespace core::pending

#undef CORE_PENDING_FIELD
