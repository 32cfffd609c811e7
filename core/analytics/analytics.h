// The game's analytics calls: thin wrappers that pass their arguments on to the platform's
// analytics service unchanged (the event name comes last in every named-event wrapper), the
// screen filter, the game's vocabulary of screens, user properties and events, and its two own
// events. The current screen is reported only when it differs from the last one sent.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The last screen name sent; "Screen Not Set" at start.
extern std::string screen_crnt;

enum AnalyticsScreen : int {
    scrn_boot = 0,
    scrn_loading,
    scrn_agreement_form,
    scrn_home,
    scrn_store,
    scrn_scores,
    scrn_info,
    scrn_credits_social,
    scrn_settings,
    scrn_store_character,
    scrn_store_passive,
    scrn_store_bot,
    scrn_store_dark_matter,
    scrn_scores_top_leaderboard,
    scrn_scores_me_leaderboard,
    scrn_scores_stats,
    scrn_play,
    scrn_pause,
    scrn_advert_death_interstitial,
    scrn_game_over,
};
constexpr int kAnalyticsScreenCount = 20;
extern const std::array<std::string_view, kAnalyticsScreenCount> kAnalyticsScreenName;

// All user properties take text; numbers are written as decimal text.
enum UserProperty : int {
    uProp_MusicMuted = 0,
    uProp_SoundEffectsMuted,
    uProp_GraphicsSetting,
    uProp_RunNumber,
    uProp_BestDistance,
    uProp_DarkMatterCurrent,
    uProp_EquippedCharacter,
    uProp_EquippedActive,
    uProp_EquippedPassive,
    uProp_EquippedBot,
    uProp_PersonalisedAds,
    uProp_Spender,
    uProp_CompletedTutorial,
    uProp_TutorialsCompleted,
};
constexpr int kUserPropertyCount = 14;
extern const std::array<std::string_view, kUserPropertyCount> kUserPropertyName;

enum AnalyticsEvent : int {
    aEv_play_start = 0,
    aEv_star_system_boost_set,
    aEv_settings_audio_volume,
    aEv_settings_graphics_set,
    aEv_settings_personal_ads_set,
    aEv_item_purchase_attempt,
    aEv_item_purchase_checkout,
    aEv_item_equipped,
    aEv_dark_matter_storefront_link_pressed,
    aEv_social_link_open,
    aEv_info_link_open,
    aEv_agreement_link_open,
    aEv_menu_swap_button_press,
    aEv_dev_mode_set,
    aEv_age_set,
    aEv_locked_agreement_form_continue_tapped,
};
constexpr int kAnalyticsEventCount = 16;
extern const std::array<std::string_view, kAnalyticsEventCount> kAnalyticsEventName;

// Names under which the service records the game's own two events.
inline constexpr std::string_view kEventVykPostScore = "vyk_post_score";
inline constexpr std::string_view kEventVykStarSystemEnd = "vyk_star_system_end";

// Decimal text of a number as the game reports it: whole numbers without decimals.
std::string analytics_number_text(double v);
// The texts the game reports for flags.
inline std::string_view analytics_bool_text(bool b) {
    return b ? "true" : "false";
}

// ---- in use
void fb_crashlytics_enable();
void fb_analytics_init();
void fb_analytics_set_userproperty(std::string_view property, std::string_view value);
void fb_analytics_set_userproperty(UserProperty property, std::string_view value);
void fb_analytics_set_current_screen(std::string_view name);
void fb_analytics_set_current_screen(AnalyticsScreen screen);

void fb_analytics_event_string(std::string_view key, std::string_view value,
                               std::string_view event);
void fb_analytics_event_string2(std::string_view key1, std::string_view value1,
                                std::string_view key2, std::string_view value2,
                                std::string_view event);
void fb_analytics_event_string3(std::string_view key1, std::string_view value1,
                                std::string_view key2, std::string_view value2,
                                std::string_view key3, std::string_view value3,
                                std::string_view event);
void fb_analytics_event_string4(std::string_view key1, std::string_view value1,
                                std::string_view key2, std::string_view value2,
                                std::string_view key3, std::string_view value3,
                                std::string_view key4, std::string_view value4,
                                std::string_view event);
void fb_analytics_event_real(std::string_view key, double value, std::string_view event);

void fb_analytics_event_tutorial_begin();
void fb_analytics_event_tutorial_complete();
void fb_analytics_event_level_start(std::string_view level_name);
void fb_analytics_event_login(std::string_view method);
void fb_analytics_event_earn_virtual_currency(std::string_view currency, double amount);
void fb_analytics_event_spend_virtual_currency(std::string_view currency,
                                               std::string_view item_name,
                                               std::string_view item_category, double amount);
void fb_analytics_event_select_content(std::string_view content_type, std::string_view item_id);

// Once per run, at its end. Run number and star systems come as decimal text, the new-best flag
// as "true" / "false".
void fb_analytics_event_vyk_post_score(std::string_view character, std::string_view active,
                                       std::string_view passive, std::string_view bot,
                                       std::string_view run_number, double drkMtr,
                                       std::int64_t distance, double time_s,
                                       std::string_view starS_start, std::string_view starS_reached,
                                       std::string_view distance_best_new,
                                       std::string_view death_cause);
// Reads the star system's row of the run statistics from the run score.
void fb_analytics_event_vyk_star_system_end(int star_system, int reached_end);

// The fourteen user properties of the boot, in order, from the values the save file brought.
void scr_analytics_userproperties_boot();

// ---- nothing calls these; the platform's service has no matching calls, so each logs one line
void fb_analytics_debug_mode(bool enabled);
void fb_analytics_set_enable(bool enabled);
void fb_analytics_set_userid(std::string_view user_id);
void fb_analytics_event_post_score(double score, std::string_view level,
                                   std::string_view character);
void fb_analytics_event_unlock_achievement(std::string_view achievement_id);
void fb_analytics_event_level_end(std::string_view level_name, bool success);
void fb_analytics_event_share(std::string_view content_type, std::string_view item_id,
                              std::string_view method);
void fb_crashlytics_debug_mode(bool enabled);
void fb_crashlytics_log(std::string_view text);
void fb_crashlytics_crash();
void fb_crashlytics_set_userid(std::string_view user_id);
void fb_crashlytics_set_string(std::string_view key, std::string_view value);
void fb_crashlytics_set_real(std::string_view key, double value);
void fb_crashlytics_set_bool(std::string_view key, bool value);

}  // namespace core
