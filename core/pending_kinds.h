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

// Turrets: the run start disarms them, a new character clears them away, and a character that
// is gone tells them so.
namespace o_turret_par {
inline constexpr std::string_view kind = "o_turret_par";
CORE_PENDING_FIELD(shoot_cD_max);
CORE_PENDING_FIELD(shoot_cD_crnt);
CORE_PENDING_FIELD(shoot_active);
CORE_PENDING_FIELD(shoot_burst_num_crnt);
CORE_PENDING_FIELD(shoot_burst_cD_crnt);
CORE_PENDING_FIELD(player_exists);
}  // namespace o_turret_par

// Projectiles told apart by kind: the character's hit cause, its jetpack's comets.
namespace o_missile {
inline constexpr std::string_view kind = "o_missile";
}
namespace o_comet {
inline constexpr std::string_view kind = "o_comet";
}

// The alien that stands still: the autopilot will not aim past one at its feet.
namespace o_alien_1 {
inline constexpr std::string_view kind = "o_alien_1";
}

// Companion bots: removed at a run start, sent away at the return to menu.
namespace o_bot_par {
inline constexpr std::string_view kind = "o_bot_par";
CORE_PENDING_FIELD(localState);
inline constexpr int lS_death = 3;  // fades out, then removes itself
}  // namespace o_bot_par

// Every interface widget: the agreement's end grows Home to its rest scales and sends the form
// out through its destroy state.
namespace o_ui_obj_par {
inline constexpr std::string_view kind = "o_ui_obj_par";
CORE_PENDING_FIELD(posAnch_rest_scl);
CORE_PENDING_FIELD(posRel_rest_scl);
CORE_PENDING_FIELD(localState);
// Local states every widget shares.
inline constexpr int uiLS_idle = 1;
inline constexpr int uiLS_destroy = 7;  // removes itself once its eases have ended
}  // namespace o_ui_obj_par

// The in-run displays of dark matter and distance, centred by the death sequence by their text
// and icon widths; the dark-matter one also pops at each dark-matter pickup.
namespace o_hud_txtPstr_point {
inline constexpr std::string_view kind = "o_hud_txtPstr_point";
CORE_PENDING_FIELD(w_preScl);
CORE_PENDING_FIELD(icon_rel_x);
}  // namespace o_hud_txtPstr_point
namespace o_hud_txtPstr_dist {
inline constexpr std::string_view kind = "o_hud_txtPstr_dist";
CORE_PENDING_FIELD(w_preScl);
CORE_PENDING_FIELD(icon_rel_x);
}  // namespace o_hud_txtPstr_dist

// The post-run button, made by the death sequence.
namespace o_mPScores_btn_mMain {
inline constexpr std::string_view kind = "o_mPScores_btn_mMain";
}

// The in-run pause toggle: raised by a pause of the operating system, so that its next press
// resumes; shrunk by the death sequence.
namespace o_mPause_btn_pause {
inline constexpr std::string_view kind = "o_mPause_btn_pause";
CORE_PENDING_FIELD(tgl);
}  // namespace o_mPause_btn_pause

// The main-menu wheel: the loading overlay's end lets it take free touches (its idle state).
namespace o_mMain {
inline constexpr std::string_view kind = "o_mMain";
CORE_PENDING_FIELD(localState);  // takes the widgets' local states (o_ui_obj_par)
}  // namespace o_mMain

// The character is built, but the camera sits in core's base layer, which cannot include the
// actors, so it reads the character's flight speed by name.
namespace o_player {
CORE_PENDING_FIELD(fly_vel_v);
}  // namespace o_player

// The menu's counters: the server's balance and best distance show on them.
namespace o_mMain_pstr_drkMtr {
inline constexpr std::string_view kind = "o_mMain_pstr_drkMtr";
CORE_PENDING_FIELD(txt);  // a text
}  // namespace o_mMain_pstr_drkMtr
namespace o_mMain_pstr_dist {
inline constexpr std::string_view kind = "o_mMain_pstr_dist";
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
