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

// Bots are built (actors/bots), but the run start and the return to menu keep reaching them by
// these names, which the bot lists as its named fields (with `owner`): removed at a run start,
// sent away at the return to menu.
namespace o_bot_par {
inline constexpr std::string_view kind = "o_bot_par";
CORE_PENDING_FIELD(localState);
inline constexpr int lS_death = 3;  // fades out, then removes itself
}  // namespace o_bot_par


// The store's storefront window: the buttons' default feedback asks it to keep redrawing its
// content (its redraw flag, and its alarm 0 as the countdown).
namespace o_mStore_wndw_storefront {
inline constexpr std::string_view kind = "o_mStore_wndw_storefront";
CORE_PENDING_FIELD(srf_redraw);
}  // namespace o_mStore_wndw_storefront

// The Home sub-menu's star-system slider: held at x-scale 0 by the menu set-up until the
// tutorial is completed.
namespace o_mPlay_sldr_starS {
inline constexpr std::string_view kind = "o_mPlay_sldr_starS";
}

// The return to menu's Home tip.
namespace o_mPlay_txtPstr_tip {
inline constexpr std::string_view kind = "o_mPlay_txtPstr_tip";
}

// The character is built, but the camera sits in core's base layer, which cannot include the
// actors, so it reads the character's flight speed by name.
namespace o_player {
CORE_PENDING_FIELD(fly_vel_v);
}  // namespace o_player

// The Scores sub-menu's STATS poster: `stat` takes four rows (distance, dark matter, time,
// jumps) of three texts (total, average, max); `stat_draw` takes the four line texts of its
// column 5, as a list.
namespace o_mScores_pstr_stats {
inline constexpr std::string_view kind = "o_mScores_pstr_stats";
CORE_PENDING_FIELD(stat);
CORE_PENDING_FIELD(stat_draw);
}  // namespace o_mScores_pstr_stats

// The Settings personalised-ads toggle, mirrored by the ad network's consent answer: its toggle
// flag and its current sprite, set to its on or off look.
namespace o_mStngs_btn_personalAds {
inline constexpr std::string_view kind = "o_mStngs_btn_personalAds";
CORE_PENDING_FIELD(tgl);
CORE_PENDING_FIELD(sprt_crnt);
CORE_PENDING_FIELD(sprt_idle_tgl);
CORE_PENDING_FIELD(sprt_idle);
}  // namespace o_mStngs_btn_personalAds

// Writes `value` into `field` of every instance of `kind`, with one log line naming `who` when
// an instance hides the field.
void write_each(std::string_view kind, std::string_view field, double value, std::string_view who);
// The same for a text or a table of texts.
void write_each_value(std::string_view kind, std::string_view field,
                      const nlohmann::ordered_json& value, std::string_view who);

}  // namespace core::pending

#undef CORE_PENDING_FIELD
