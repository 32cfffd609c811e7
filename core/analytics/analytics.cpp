/*
 * Forwards the game's analytics calls to the platform service, building the parameter lists and
 * checking enum ids on the way. A call by enum looks its text up in a name table and goes on to
 * the text overload, so both routes end in the same platform call. The state kept here is
 * screen_crnt, which filters out repeated screen reports. The star-system event and the boot
 * properties read live controllers through plat::inst, so those must exist beforehand; if one is
 * missing, a log line is written and nothing is sent.
 */
#include "core/analytics/analytics.h"

#include <vector>

#include "actors/score/o_score.h"
#include "actors/store/o_store.h"
#include "core/audio/o_audio.h"
#include "core/fx/o_vis.h"
#include "core/master/o_master.h"
#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/services/analytics.h"

namespace core {

// The starting text is no entry of kAnalyticsScreenName, so the first screen reported by enum
// passes the repeat filter, Boot included.
std::string screen_crnt = "Screen Not Set";

// Indexed by AnalyticsScreen, so the rows must keep the enum's order: scrn_store is 4 and gives
// "Store". A new screen needs its enum value, its row and a higher kAnalyticsScreenCount together;
// with a row too few the array still compiles and the last name is empty.
const std::array<std::string_view, kAnalyticsScreenCount> kAnalyticsScreenName = {
    "Boot",
    "Loading",
    "Agreement Form",
    "Home",
    "Store",
    "Scores",
    "Info",
    "Credits & Social",
    "Settings",
    "Store Character",
    "Store Passive",
    "Store Bot",
    "Store Dark Matter",
    "Scores Top Leaderboard",
    "Scores Me Leaderboard",
    "Scores Stats",
    "Play",
    "Pause",
    "Advert Death Interstitial",
    "Game Over",
};

// Indexed by UserProperty, reading each line from left to right: uProp_EquippedCharacter is 6, the
// third entry of the second line. Inserting a name in the middle without doing the same in the
// enum shifts every later property to a wrong name.
const std::array<std::string_view, kUserPropertyCount> kUserPropertyName = {
    "MusicMuted",        "SoundEffectsMuted",  "GraphicsSetting",   "RunNumber",
    "BestDistance",      "DarkMatterCurrent",  "EquippedCharacter", "EquippedActive",
    "EquippedPassive",   "EquippedBot",        "PersonalisedAds",   "Spender",
    "CompletedTutorial", "TutorialsCompleted",
};

// Follows the order of AnalyticsEvent, so aEv_item_equipped, 7, gives "item_equipped". The
// wrappers below take the event as text and do not read this table; a caller that has the enum
// value must index it first, within 0 to 15.
const std::array<std::string_view, kAnalyticsEventCount> kAnalyticsEventName = {
    "play_start",
    "star_system_boost_set",
    "settings_audio_volume",
    "settings_graphics_set",
    "settings_personal_ads_set",
    "item_purchase_attempt",
    "item_purchase_checkout",
    "item_equipped",
    "dark_matter_storefront_link_pressed",
    "social_link_open",
    "info_link_open",
    "agreement_link_open",
    "menu_swap_button_press",
    "dev_mode_set",
    "age_set",
    "locked_agreement_form_continue_tapped",
};

namespace {

using plat::AnalyticsParam;

// A string_view does not convert to std::string implicitly, so both strings are built explicitly
// here, once for all the string wrappers.
AnalyticsParam param(std::string_view key, std::string_view value) {
    return {std::string(key), std::string(value)};
}

// Shared body of the calls at the end of the file. Each passes its own name, so the log tells
// which one was reached.
void no_such_call(std::string_view wrapper) {
    plat::log_line(std::string(wrapper) + ": the analytics service has no such call; nothing sent");
}

// The star-system-end event's statistics, in the order the event sends them; the bots' three
// turret kinds go as one sum after these.
constexpr std::array<actors::StarSystemStat, 20> kStarSystemEndStats = {
    actors::darkMatterObtained,
    actors::timeSurvived,
    actors::activeItemUses,
    actors::numberOfJumps,
    actors::asteroidCollisions,
    actors::sideBumperCollisions,
    actors::starOrbits,
    actors::starCatchups,
    actors::aliensKilled,
    actors::astronautsSaved,
    actors::powerupsCollected,
    actors::doubleDarkMatterCollected,
    actors::superDarkMatterCollected,
    actors::abilitiesCollected,
    actors::botActivations,
    actors::darkMatterCollectedByBot,
    actors::doubleDarkMatterCollectedByBot,
    actors::superDarkMatterCollectedByBot,
    actors::powerupsCollectedByBot,
    actors::aliensKilledByBot,
};

}  // namespace

// Uses the JSON encoder because std::to_string on a double writes six decimals: a run number of 12
// would become "12.000000" instead of "12".
std::string analytics_number_text(double v) {
    return plat::json_encode(plat::Json(v));
}

void fb_crashlytics_enable() {
    plat::analytics_crash_reporting_enable();
}

void fb_analytics_init() {
    plat::analytics_start();
}

// Sends the property name as given, without checking it against kUserPropertyName. The enum
// overload ends here too.
void fb_analytics_set_userproperty(std::string_view property, std::string_view value) {
    plat::analytics_set_user_property(property, value);
}

void fb_analytics_set_userproperty(UserProperty property, std::string_view value) {
    // An enum variable can hold an int outside its named values through a cast, so the range is
    // checked before indexing: -1 or 14 is logged and dropped, 0 to 13 go on.
    if (property < 0 || property >= kUserPropertyCount) {
        plat::log_line("fb_analytics_set_userproperty: no property " +
                       std::to_string(int(property)));
        return;
    }
    // The table entry is a string_view, which selects the text overload; this is not a recursive
    // call.
    fb_analytics_set_userproperty(kUserPropertyName[size_t(property)], value);
}

// Reports changes of screen, not visits: Home, Home, Store, Home sends Home, Store, Home. Both
// overloads pass through this filter, so a screen named by text and the same one named by enum
// count as equal.
void fb_analytics_set_current_screen(std::string_view name) {
    if (name == screen_crnt) return;
    // Keeps its own string, since the text behind the caller's view may be gone by the next
    // comparison.
    screen_crnt = std::string(name);
    plat::analytics_set_current_screen(name);
}

void fb_analytics_set_current_screen(AnalyticsScreen screen) {
    if (screen < 0 || screen >= kAnalyticsScreenCount) {
        plat::log_line("fb_analytics_set_current_screen: no screen " + std::to_string(int(screen)));
        return;
    }
    fb_analytics_set_current_screen(kAnalyticsScreenName[size_t(screen)]);
}

// Every argument is a string_view, so the compiler accepts a key, value and event given in the
// wrong order. The event comes last here but first in the platform call; the same holds for the
// versions with two, three and four pairs.
void fb_analytics_event_string(std::string_view key, std::string_view value,
                               std::string_view event) {
    plat::analytics_event(event, {param(key, value)});
}

void fb_analytics_event_string2(std::string_view key1, std::string_view value1,
                                std::string_view key2, std::string_view value2,
                                std::string_view event) {
    plat::analytics_event(event, {param(key1, value1), param(key2, value2)});
}

void fb_analytics_event_string3(std::string_view key1, std::string_view value1,
                                std::string_view key2, std::string_view value2,
                                std::string_view key3, std::string_view value3,
                                std::string_view event) {
    plat::analytics_event(event, {param(key1, value1), param(key2, value2), param(key3, value3)});
}

void fb_analytics_event_string4(std::string_view key1, std::string_view value1,
                                std::string_view key2, std::string_view value2,
                                std::string_view key3, std::string_view value3,
                                std::string_view key4, std::string_view value4,
                                std::string_view event) {
    plat::analytics_event(event, {param(key1, value1), param(key2, value2), param(key3, value3),
                                  param(key4, value4)});
}

// The value goes on as a number, not as text, so it bypasses param().
void fb_analytics_event_real(std::string_view key, double value, std::string_view event) {
    plat::analytics_event(event, key, value);
}

void fb_analytics_event_tutorial_begin() {
    plat::analytics_tutorial_begin();
}

void fb_analytics_event_tutorial_complete() {
    plat::analytics_tutorial_complete();
}

void fb_analytics_event_level_start(std::string_view level_name) {
    plat::analytics_level_start(level_name);
}

void fb_analytics_event_login(std::string_view method) {
    plat::analytics_login(method);
}

// The amount is forwarded without a check of its sign or size, as it is for spending below.
void fb_analytics_event_earn_virtual_currency(std::string_view currency, double amount) {
    plat::analytics_earn_virtual_currency(currency, amount);
}

void fb_analytics_event_spend_virtual_currency(std::string_view currency,
                                               std::string_view item_name,
                                               std::string_view item_category, double amount) {
    plat::analytics_spend_virtual_currency(currency, item_name, item_category, amount);
}

void fb_analytics_event_select_content(std::string_view content_type, std::string_view item_id) {
    plat::analytics_select_content(content_type, item_id);
}

void fb_analytics_event_vyk_post_score(std::string_view character, std::string_view active,
                                       std::string_view passive, std::string_view bot,
                                       std::string_view run_number, double drkMtr,
                                       std::int64_t distance, double time_s,
                                       std::string_view starS_start, std::string_view starS_reached,
                                       std::string_view distance_best_new,
                                       std::string_view death_cause) {
    using plat::analytics_text;
    // The twelve values travel without keys, so position alone tells them apart: drkMtr is sixth,
    // distance seventh, time_s eighth. Reordering or dropping one changes the meaning of those
    // after it for whoever reads the event.
    plat::analytics_custom_event(
        kEventVykPostScore,
        {analytics_text(character), analytics_text(active), analytics_text(passive),
         analytics_text(bot), analytics_text(run_number), plat::analytics_number(drkMtr),
         plat::analytics_whole(distance), plat::analytics_number(time_s),
         analytics_text(starS_start), analytics_text(starS_reached),
         analytics_text(distance_best_new), analytics_text(death_cause)});
}

// Sends 23 values by position: the star system, reached_end, the 20 statistics of
// kStarSystemEndStats and the turret sum.
void fb_analytics_event_vyk_star_system_end(int star_system, int reached_end) {
    const actors::o_score* score = plat::inst<actors::o_score>();
    // The null test comes first, and the range test guards the row lookup below, which does no
    // checking of its own.
    if (!score || star_system < 0 || star_system >= actors::kScoreStarSystemRows) {
        plat::log_line("fb_analytics_event_vyk_star_system_end: no statistics for star system " +
                       std::to_string(star_system) + "; nothing sent");
        return;
    }
    const actors::StarSystemStatRow& row = score->score_starS_crnt[size_t(star_system)];
    std::vector<plat::AnalyticsValue> values;
    // The 3 extra places are for the star system, reached_end and the turret sum.
    values.reserve(kStarSystemEndStats.size() + 3);
    values.push_back(plat::analytics_text(std::to_string(star_system)));
    values.push_back(plat::analytics_number(reached_end));
    // The conversion to a whole number cuts any fraction: a survival time of 12.9 would go out as
    // 12.
    for (actors::StarSystemStat s : kStarSystemEndStats)
        values.push_back(plat::analytics_whole(std::int64_t(row[size_t(s)])));
    // Turret kills of 2, 1 and 3 go out as a single 6, so the event does not show the kinds apart.
    double turrets = row[actors::bulletTurretsKilledByBot] + row[actors::laserTurretsKilledByBot] +
                     row[actors::missileTurretsKilledByBot];
    values.push_back(plat::analytics_whole(std::int64_t(turrets)));
    plat::analytics_custom_event(kEventVykStarSystemEnd, values);
}

// Fetches all five controllers before the first send, so either the whole set of properties goes
// out or none of it does.
void scr_analytics_userproperties_boot() {
    const o_audio* audio = plat::inst<o_audio>();
    const o_vis* vis = plat::inst<o_vis>();
    const actors::o_score* score = plat::inst<actors::o_score>();
    const actors::o_store* store = plat::inst<actors::o_store>();
    const o_master* m = plat::inst<o_master>();
    if (!audio || !vis || !score || !store || !m) {
        plat::log_line("scr_analytics_userproperties_boot: a controller is missing; nothing sent");
        return;
    }
    // Gives the name of the item in slot 0 of a storefront's equipped items. sf indexes item_equip
    // unchecked, so pass just the storefront constants.
    auto equipped = [&](int sf) {
        std::string name = actors::item_value_text(actors::scr_store_get_item_store_atr(
            sf, store->item_equip[size_t(sf)][0], actors::item_name));
        // An empty name is reported as "Empty", the same text the active item is given below.
        return name.empty() ? std::string("Empty") : name;
    };
    // The UserProperty parameter selects the enum overload with its range check. In the list
    // below, muted means a chnl_vol of exactly 0, so a slider pulled down to 0 counts as well; the
    // equipped active item and Spender are fixed texts that read no controller.
    auto set = [](UserProperty p, std::string_view v) { fb_analytics_set_userproperty(p, v); };
    set(uProp_MusicMuted, analytics_bool_text(audio->chnl[chnl_music].chnl_vol == 0));
    set(uProp_SoundEffectsMuted, analytics_bool_text(audio->chnl[chnl_sfx].chnl_vol == 0));
    set(uProp_GraphicsSetting, vis->stng_graphics == graphics_high ? "high" : "low");
    set(uProp_RunNumber, analytics_number_text(score->run_num_crnt));
    set(uProp_BestDistance, analytics_number_text(score->score_run_best[actors::runScore_dist]));
    set(uProp_DarkMatterCurrent, analytics_number_text(store->drkMtr_crnt));
    set(uProp_EquippedCharacter, equipped(actors::storefront_char));
    set(uProp_EquippedActive, "Empty");
    set(uProp_EquippedPassive, equipped(actors::storefront_psv));
    set(uProp_EquippedBot, equipped(actors::storefront_bot));
    set(uProp_PersonalisedAds, analytics_bool_text(m->ads_consent_personal != 0));
    set(uProp_Spender, "false");
    set(uProp_CompletedTutorial, analytics_bool_text(m->tutorial_completed != 0));
    set(uProp_TutorialsCompleted, analytics_number_text(m->tutorial_completed_num));
}

// The parameters from here on are unnamed because they are ignored; the signatures stay so that
// callers compile.
void fb_analytics_debug_mode(bool) {
    no_such_call("fb_analytics_debug_mode");
}
void fb_analytics_set_enable(bool) {
    no_such_call("fb_analytics_set_enable");
}
void fb_analytics_set_userid(std::string_view) {
    no_such_call("fb_analytics_set_userid");
}
void fb_analytics_event_post_score(double, std::string_view, std::string_view) {
    no_such_call("fb_analytics_event_post_score");
}
void fb_analytics_event_unlock_achievement(std::string_view) {
    no_such_call("fb_analytics_event_unlock_achievement");
}
void fb_analytics_event_level_end(std::string_view, bool) {
    no_such_call("fb_analytics_event_level_end");
}
void fb_analytics_event_share(std::string_view, std::string_view, std::string_view) {
    no_such_call("fb_analytics_event_share");
}
void fb_crashlytics_debug_mode(bool) {
    no_such_call("fb_crashlytics_debug_mode");
}
// The text passed in is dropped, not written to the log; the log line holds just the wrapper's
// name.
void fb_crashlytics_log(std::string_view) {
    no_such_call("fb_crashlytics_log");
}
// Logs and returns; the program keeps running.
void fb_crashlytics_crash() {
    no_such_call("fb_crashlytics_crash");
}
void fb_crashlytics_set_userid(std::string_view) {
    no_such_call("fb_crashlytics_set_userid");
}
void fb_crashlytics_set_string(std::string_view, std::string_view) {
    no_such_call("fb_crashlytics_set_string");
}
void fb_crashlytics_set_real(std::string_view, double) {
    no_such_call("fb_crashlytics_set_real");
}
void fb_crashlytics_set_bool(std::string_view, bool) {
    no_such_call("fb_crashlytics_set_bool");
}

}  // namespace core
