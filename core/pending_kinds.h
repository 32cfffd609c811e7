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
}  // namespace o_bot_par

// The main-menu wheel: the loading overlay's end lets it take free touches (its idle state); the
// hit test hands it a touch on nothing; the store is shown with the two objects it keeps.
namespace o_mMain {
inline constexpr std::string_view kind = "o_mMain";
CORE_PENDING_FIELD(localState);  // takes the widgets' local states (ui::UiLocalState)
CORE_PENDING_FIELD(ms_col);
CORE_PENDING_FIELD(sub_anch_store_id);
CORE_PENDING_FIELD(mnu_sub_store_storefront_wndw);
CORE_PENDING_FIELD(mnu_sub_crnt);
}  // namespace o_mMain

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

// Screen objects the interface's choreography moves: the sub-menu indicators (aligned by the
// first menu's set-up) and the Home and Settings sub-menu anchors whose
// children shrink at a run start and grow back at the return.
namespace o_mMain_btn_sub_indicator {
inline constexpr std::string_view kind = "o_mMain_btn_sub_indicator";
CORE_PENDING_FIELD(indicator_sub);  // its SubMenu; the return to menu raises two badges by it
}  // namespace o_mMain_btn_sub_indicator
namespace o_mMain_sub_anch_play {
inline constexpr std::string_view kind = "o_mMain_sub_anch_play";
}
// The return to menu's texts: the Home tip and the menu's dark-matter and best-distance counters
// (the dark-matter counter's alarm 0 is its gain pop).
namespace o_mPlay_txtPstr_tip {
inline constexpr std::string_view kind = "o_mPlay_txtPstr_tip";
}
namespace o_mMain_pstr_drkMtr {
inline constexpr std::string_view kind = "o_mMain_pstr_drkMtr";
}
namespace o_mMain_pstr_dist {
inline constexpr std::string_view kind = "o_mMain_pstr_dist";
}
namespace o_mMain_sub_anch_stngs {
inline constexpr std::string_view kind = "o_mMain_sub_anch_stngs";
}

// The character is built, but the camera sits in core's base layer, which cannot include the
// actors, so it reads the character's flight speed by name.
namespace o_player {
CORE_PENDING_FIELD(fly_vel_v);
}  // namespace o_player

// The menu's counters: the server's balance and best distance show on them.
namespace o_mMain_pstr_drkMtr {
CORE_PENDING_FIELD(txt);  // a text
}  // namespace o_mMain_pstr_drkMtr
namespace o_mMain_pstr_dist {
CORE_PENDING_FIELD(txt);  // a text
}  // namespace o_mMain_pstr_dist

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
