/*
 * Turns answers of the web API into game state. http_api_handler picks the function for an
 * endpoint, and that function reads the JSON, writes to the client, score, store or master object,
 * raises flags for the screens and may queue the next request. Requests form chains this way: a
 * mobile login leads to the player's data, a player not yet set up leads to a setup and then a
 * first score, and the leaderboard leads to the player's own page. answer_usable and
 * answer_acknowledges judge answers by endpoint, and the body builders supply what the chained
 * requests send.
 */
#include "online/handlers.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "actors/score/o_score.h"
#include "actors/store/o_store.h"
#include "core/analytics/analytics.h"
#include "core/draw/small_routines.h"
#include "core/master/o_master.h"
#include "core/pending_kinds.h"
#include "core/save/save.h"
#include "core/save/save_keys.h"
#include "online/o_http.h"
#include "online/o_jobQ.h"
#include "platform/log/log.h"
#include "screens/mMain/o_mMain.h"
#include "screens/mScores/o_mScores.h"

namespace online {
namespace {

using plat::Json;

// Server numbers beyond this are not taken: no double that large is a count or a distance.
constexpr double kNumberMax = 9007199254740992.0;  // 2^53
// first_score_body divides a distance by the length below to find the star system reached, and
// this index caps the result.
constexpr int kStarSystemLast = 13;
constexpr double kStarSystemLengthScore = 256;
// The most entries read from one page, equal to the page_size in the scores address; a longer
// answer is cut off here.
constexpr int kPageEntries = 10;

// Walks down nested objects and returns null as soon as a step is missing or is not an object, so
// callers need one check for the whole path. The result points into `j` and is valid only as long
// as `j` is. A key holding JSON null is found and gives a non-null pointer, which is why callers
// also test the type.
const Json* at(const Json& j, std::initializer_list<const char*> keys) {
    const Json* v = &j;
    for (const char* k : keys) {
        if (!v->is_object()) return nullptr;
        auto it = v->find(k);
        if (it == v->end()) return nullptr;
        v = &*it;
    }
    return v;
}

// Accepts a null pointer, so the result of at() can be passed straight in. The type is tested
// before the value is read, and the finite test keeps NaN and infinity out of later comparisons
// and casts.
bool number_ok(const Json* v) {
    return v && v->is_number() && std::isfinite(v->get<double>()) &&
           std::fabs(v->get<double>()) <= kNumberMax;
}

bool text_ok(const Json* v) {
    return v && v->is_string();
}

// A value as the log shows it: texts as they are, anything else in JSON.
std::string shown(const Json* v) {
    if (!v) return "";
    if (v->is_string()) return v->get<std::string>();
    return plat::json_encode(*v);
}

// Marks the row's answer as read, so it may be freed. Call it only when nothing will look at the
// answer afterwards: the stats and leaderboard handlers leave it out and so do not release theirs.
void fin(o_http& h, ApiEndpoint row) {
    h.api[size_t(row)].api_fin = 1;
}

void queue(ApiEndpoint row) {
    jobQ_job_create_http_action(0, row, 1);
}

// ---- auth ------------------------------------------------------------------------------------

void login_followups() {
    // The list order is not the running order, as smaller priorities go first: get_first (20), get
    // (40), scores (50), star systems (60). The setup check therefore comes ahead of the full
    // player request. The Android and iOS logins use this; the Steam login only stores its tokens.
    for (ApiEndpoint row : {api_player_get_first, api_player_get, api_starS_get, api_scores_get})
        queue(row);
}

void http_req_pass_auth_login_android(o_http& h, const Json& a) {
    http_req_pass_sdm("Authentication Android Login");
    http_req_auth_login(h, a);
    login_followups();
    fin(h, api_auth_login_android);
}

void http_req_pass_auth_login_ios(o_http& h, const Json& a) {
    http_req_pass_sdm("Authentication iOS Login");
    http_req_auth_login(h, a);
    login_followups();
    fin(h, api_auth_login_ios);
}

void http_req_pass_auth_login_steam(o_http& h, const Json& a) {
    http_req_pass_sdm("Authentication Steam Login");
    http_req_auth_login(h, a);
    fin(h, api_auth_login_steam);
}

void http_req_pass_auth_logout(o_http& h, const Json&) {
    http_req_pass_sdm("Authentication Logout");
    fin(h, api_auth_logout);
}

void http_req_pass_auth_refresh_access(o_http& h, const Json& a) {
    http_req_pass_sdm("Authentication Refresh Access");
    http_req_auth_login(h, a);
    fin(h, api_auth_refresh_access);
}

// ---- player ----------------------------------------------------------------------------------

int is_set_up_of(const Json& a) {
    // Anything but a boolean true reads as 0, including a missing field. answer_usable is the
    // place that tells a missing field from a false one.
    const Json* v = at(a, {"data", "player", "isSetUp"});
    return v && v->is_boolean() && v->get<bool>() ? 1 : 0;
}

void http_req_pass_player_get_first(o_http& h, const Json& a) {
    http_req_pass_sdm("Player Get");
    core::o_master* m = plat::inst<core::o_master>();
    const int set_up = is_set_up_of(a);
    if (m) m->isSetUp = set_up;
    plat::log_line("_isSetUp: " + std::to_string(set_up));
    // The server has no data for this player yet, so it is sent the local purchases and balance.
    // The setup's own handler continues the chain with the first score.
    if (set_up == 0)
        jobQ_job_create_http_action(0, api_player_setup, 1,
                                    player_setup_body(core::epoch_second_span()));
    fin(h, api_player_get_first);
}

void http_req_pass_player_setup(o_http& h, const Json&) {
    http_req_pass_sdm("Player Setup");
    const actors::o_score* sc = plat::inst<actors::o_score>();
    // -1 stands for "no best distance", whether the score object is absent or holds that value
    // itself. In both cases no score is posted.
    const double best = sc ? sc->score_run_best[actors::runScore_dist] : -1;
    if (best != -1)
        jobQ_job_create_http_action(0, api_player_create_score, 1,
                                    first_score_body(best, core::epoch_second_span()));
    fin(h, api_player_setup);
}

// A post, purchase or boost not yet acknowledged is not in the server's balance yet.
bool balance_job_open() {
    // Example: 50 of 200 has just been spent, so the local balance is 150. Until the purchase is
    // acknowledged the server may still answer 200, and taking that would hand the 50 back.
    for (ApiEndpoint row : {api_player_create_score, api_player_add_drkMtr_item,
                            api_player_add_consumable_drkMtr_item}) {
        const ApiRow* r = http_api_row(row);
        if (r && r->api_job_num > 0) return true;
    }
    return false;
}

void http_req_pass_player_get(o_http& h, const Json& a) {
    http_req_pass_sdm("Player Get");
    const Json* dm = at(a, {"data", "player", "darkMatter"});
    const Json* ads = at(a, {"data", "player", "showAds"});
    plat::log_line("_id: " + shown(at(a, {"data", "player", "id"})));
    plat::log_line("_name: " + shown(at(a, {"data", "player", "name"})));
    plat::log_line("_drkMtr: " + shown(dm));
    plat::log_line("_showAds: " + shown(ads));
    const int set_up = is_set_up_of(a);
    plat::log_line("_isSetUp: " + std::to_string(set_up));
    core::o_master* m = plat::inst<core::o_master>();
    if (m) m->isSetUp = set_up;
    // For a player not set up, the server's balance, stats and items mean nothing yet. The local
    // values stay, and neither of the two follow-up requests is queued.
    if (set_up != 0) {
        const bool show_ads = ads && ads->is_boolean() && ads->get<bool>();
        core::fb_analytics_set_userproperty(core::uProp_Spender, show_ads ? "false" : "true");
        actors::o_store* store = plat::inst<actors::o_store>();
        // -1 marks an unusable number and fails the test below along with real negatives. So 120
        // is taken, while 120.5, -3 or a text leaves the balance alone.
        const double v = number_ok(dm) ? dm->get<double>() : -1;
        const bool whole = v >= 0 && v == std::floor(v);
        if (!whole) {
            plat::log_line("_drkMtr: not a whole number from 0 up; the balance is kept");
        } else if (balance_job_open()) {
            plat::log_line("_drkMtr: a post or purchase is still open; the balance is kept");
        } else if (store) {
            // The store is written before the save below, so the saved balance is the new one. The
            // posters keep their own text and have to be updated separately.
            store->drkMtr_crnt = v;
            const std::string text = number_text(v);
            core::fb_analytics_set_userproperty(core::uProp_DarkMatterCurrent, text);
            plat::each<screens::o_mMain_pstr_drkMtr>(
                [&](screens::o_mMain_pstr_drkMtr& c) { c.txt = text; });
            core::save_drkMtr();
        }
        queue(api_player_get_stats);
        queue(api_player_get_drkMtr_items);
    }
    fin(h, api_player_get);
}

// The stats handler picks the best distance by position, group 0 and column 2, and answer_usable
// walks all pairs. Reordering either list changes which number becomes the best distance.
constexpr const char* kStatGroups[4] = {"distanceTravelled", "darkMatterObtained", "timeSurvived",
                                        "numberOfJumps"};
constexpr const char* kStatColumns[3] = {"total", "average", "max"};

void http_req_pass_player_get_stats(o_http&, const Json& a) {
    http_req_pass_sdm("Player Get Stats");
    const Json* max = at(a, {"data", "statistics", kStatGroups[0], kStatColumns[2]});
    // An absent or unusable maximum counts as 0, and that 0 then goes to analytics, the score
    // object and the main menu alike.
    const double dist_max = number_ok(max) ? max->get<double>() : 0;
    plat::each<screens::o_mScores_pstr_stats>(
        [&](screens::o_mScores_pstr_stats& p) { screens::scr_mScores_pstr_stats_set(p, a); });
    core::fb_analytics_set_userproperty(core::uProp_BestDistance, number_text(dist_max));
    if (actors::o_score* sc = plat::inst<actors::o_score>()) {
        // The server's maximum replaces the local best outright; the two are not compared.
        // new_stats is raised after it, so whoever sees the flag finds the new value.
        sc->score_run_best[actors::runScore_dist] = dist_max;
        sc->new_stats = 1;
    }
    // Rounded for the main menu only: a maximum of 812.6 shows there as 813, while analytics gets
    // 812.60 and the score object keeps 812.6.
    const std::string dist_text = number_text(std::round(dist_max));
    plat::each<screens::o_mMain_pstr_dist>([&](screens::o_mMain_pstr_dist& c) { c.txt = dist_text; });
}

// -1 covers both a value that is not text and an unknown type. The caller skips such items, so a
// type added on the server does no harm to the rest of the list.
int storefront_of(const Json& type) {
    if (!type.is_string()) return -1;
    const std::string t = type.get<std::string>();
    if (t == "character") return actors::storefront_char;
    if (t == "passive") return actors::storefront_psv;
    if (t == "bot") return actors::storefront_bot;
    return -1;
}

// Merges the server's purchases into the local tables in one direction only: items are marked as
// bought, and nothing is unmarked when the server does not list it. Entries without a usable code,
// type or table are skipped one by one.
void http_req_pass_player_get_drkMtr_items(o_http& h, const Json& a) {
    http_req_pass_sdm("Player Get Dark Matter Items");
    const Json* items = at(a, {"data", "darkMatterItems"});
    core::o_master* m = plat::inst<core::o_master>();
    bool changed = false;
    // A named empty array, so that the loop below has something to refer to when the list is
    // missing.
    const Json none = Json::array();
    for (const Json& e : items && items->is_array() ? *items : none) {
        const Json* code = at(e, {"code"});
        const Json* type = at(e, {"type"});
        if (!text_ok(code) || !type) continue;
        const int sf = storefront_of(*type);
        actors::ItemTable* table = sf < 0 ? nullptr : actors::scr_store_get_item_store_ar(sf);
        if (!table) continue;
        for (size_t row = 0; row < table->size(); ++row) {
            actors::ItemRow& item = (*table)[row];
            if (item.item_code != code->get<std::string>()) continue;
            // Owned already: nothing to write.
            if (item.item_purchased != 1) {
                item.item_purchased = 1;
                // The save entry is keyed by storefront and row index, not by item code. The
                // table's row order is therefore part of the key.
                if (m) m->sSave_map[core::save_key_store_purchased(sf, int(row))] = 1.0;
                changed = true;
            }
            break;
        }
    }
    // One write after the loop covers all new items, and an answer that brings nothing new causes
    // no write.
    if (changed) core::save_map_write("Player Get Dark Matter Items");
    fin(h, api_player_get_drkMtr_items);
}

// ---- acknowledgements -------------------------------------------------------------------------

#define ONLINE_ACK(fn, row, name)     \
    void fn(o_http& h, const Json&) { \
        http_req_pass_sdm(name);      \
        fin(h, row);                  \
    }
// These handlers log and release the answer without reading it. Their endpoints, together with
// logout and setup, are the ones answer_acknowledges lists, so a handler that starts reading its
// answer should leave both lists.
ONLINE_ACK(http_req_pass_player_create_score, api_player_create_score, "Player Create Score")
ONLINE_ACK(http_req_pass_player_update, api_player_update, "Player Update")
ONLINE_ACK(http_req_pass_player_add_drkMtr_item, api_player_add_drkMtr_item,
           "Player Add Dark Matter Item")
ONLINE_ACK(http_req_pass_player_add_drkMtr_item_upgrade, api_player_add_drkMtr_item_upgrade,
           "Player Add Dark Matter Item Upgrade")
ONLINE_ACK(http_req_pass_player_add_money_item, api_player_add_money_item, "Player Add Money Item")
ONLINE_ACK(http_req_pass_player_get_scores, api_player_get_scores, "Player Get Scores")
ONLINE_ACK(http_req_pass_player_get_money_items, api_player_get_money_items,
           "Player Get Money Items")
ONLINE_ACK(http_req_pass_starS_get, api_starS_get, "Star System Get")
ONLINE_ACK(http_req_pass_drkMtr_items_get, api_drkMtr_items_get, "Dark Matter Items Get")
ONLINE_ACK(http_req_pass_money_items_get, api_money_items_get, "Money Items Get")
ONLINE_ACK(http_req_pass_player_add_consumable_drkMtr_item, api_player_add_consumable_drkMtr_item,
           "Player Add Consumable Dark Matter Item")
#undef ONLINE_ACK

// ---- leaderboard -----------------------------------------------------------------------------

// A link of "meta": present only as a key; what it holds is checked by the setter.
const Json* link_of(const Json& a, const char* key) {
    return at(a, {"meta", key});
}

// Points the row at the link; false when the link is absent or refused.
bool follow(ApiEndpoint row, const Json* link) {
    return link && http_api_endpoint_set_url(row, *link);
}

// The entries of a page; an answer without them reads as an empty page.
const Json& scores_of(const Json& a) {
    // The fallback is static because a reference to it is returned. Otherwise the result refers
    // into `a` and must not outlive it.
    static const Json none = Json::array();
    const Json* l = at(a, {"data", "scores"});
    return l && l->is_array() ? *l : none;
}

bool is_current(const Json& e) {
    const Json* v = at(e, {"isCurrentPlayer"});
    return v && v->is_boolean() && v->get<bool>();
}

// A position the game can use: a whole number from 0 up.
bool position_of(const Json& e, int& out) {
    // `out` is written only on success. The upper bound is tested before the cast, since
    // converting a double beyond the int range is undefined. So 0 and 12 pass, while 12.5, -1 and
    // 3000000000 are refused.
    const Json* v = at(e, {"position"});
    if (!number_ok(v)) return false;
    const double p = v->get<double>();
    if (p < 0 || p != std::floor(p) || p > 2147483647.0) return false;
    out = int(p);
    return true;
}

void http_req_pass_scores_get(o_http& h, const Json& a) {
    http_req_pass_sdm("Scores Get");
    actors::o_score* sc = plat::inst<actors::o_score>();
    if (!sc) return;
    // The link is stored even if this page already contains the player, because the flag below
    // tells the screens whether such a page exists at all.
    const bool player_page = follow(api_scores_get_page_player, link_of(a, "playerPage"));
    sc->leaderboard_me_page_player_null = player_page ? 0 : 1;
    const Json& scores = scores_of(a);
    // -1 means the player is not on this page. If more than one entry were marked as current, the
    // last one with a valid position would win.
    int position = -1;
    for (size_t i = 0; i < scores.size() && i < size_t(kPageEntries); ++i) {
        int p = 0;
        if (is_current(scores[i]) && position_of(scores[i], p)) position = p;
    }
    sc->new_leaderboard_top = 1;
    // A reduced copy in a fixed shape, kept by the client independently of the row's answer. A bad
    // position or distance becomes null and a bad name an empty text, so each entry has all four
    // keys.
    Json shown_rows = Json::array();
    for (size_t i = 0; i < scores.size() && i < size_t(kPageEntries); ++i) {
        int p = 0;
        const Json* name = at(scores[i], {"playerName"});
        const Json* dist = at(scores[i], {"totalDistanceTravelled"});
        shown_rows.push_back({{"position", position_of(scores[i], p) ? Json(p) : Json()},
                              {"name", text_ok(name) ? *name : Json("")},
                              {"distance", number_ok(dist) ? *dist : Json()},
                              {"current", is_current(scores[i])}});
    }
    h.leaderboard_last = std::move(shown_rows);
    if (position >= 0) {
        sc->leaderboard_player_position = position;
        plat::log_line("leaderboard_player_position set: " + std::to_string(position));
        // Positions 0 to 4 count as top, and the page flags are cleared so that ones raised by an
        // earlier answer do not linger. Position 7 takes the other branch, where this same page
        // doubles as the player's page and only the next one may have to be fetched.
        if (position <= 4) {
            sc->new_leaderboard_me_isTop = 1;
            sc->new_leaderboard_me_page_player = 0;
            sc->new_leaderboard_me_page_player_next = 0;
            sc->new_leaderboard_me_page_player_prev = 0;
        } else {
            sc->new_leaderboard_me_page_player = 1;
            const bool next = follow(api_scores_get_page_player_next, link_of(a, "nextPage"));
            sc->leaderboard_me_page_player_next_null = next ? 0 : 1;
            // Its own copy: row 17's answer may be swept before the ME poster reads this one.
            ApiRow& mine = h.api[size_t(api_scores_get_page_player)];
            mine.api_body_map = Json(a);
            // Cleared so that the copy just stored is not freed on account of an earlier answer
            // already marked as read.
            mine.api_fin = 0;
            if (next) queue(api_scores_get_page_player_next);
        }
    } else if (player_page) {
        // The player is not among these entries, so the page around them is requested through the
        // link stored above. Without a link nothing is queued.
        queue(api_scores_get_page_player);
        plat::log_line("GET PLAYER PAGE");
    }
}

void http_req_pass_scores_get_page_player(o_http&, const Json& a) {
    http_req_pass_sdm("Scores Get Page Player");
    actors::o_score* sc = plat::inst<actors::o_score>();
    if (!sc) return;
    // One entry per neighbouring page. The member pointer lets the same loop set either flag of
    // the score object, 1 meaning there is no such page.
    struct Side {
        ApiEndpoint row;
        const char* key;
        int actors::o_score::*null_flag;
        const char* set_line;
        const char* null_line;
    };
    for (const Side& s : {Side{api_scores_get_page_player_next, "nextPage",
                               &actors::o_score::leaderboard_me_page_player_next_null,
                               "SET PLAY PAGE NEXT:", "SET PLAY PAGE NEXT NULL"},
                          Side{api_scores_get_page_player_prev, "prevPage",
                               &actors::o_score::leaderboard_me_page_player_prev_null,
                               "SET PLAY PAGE PREV:", "SET PLAY PAGE PREV NULL"}}) {
        // Each answer sets both sides anew, so a link from a page seen earlier is not offered as
        // available when this answer lacks one. The neighbours are only made reachable here;
        // neither is requested.
        const Json* link = link_of(a, s.key);
        if (follow(s.row, link)) {
            sc->*s.null_flag = 0;
            plat::log_line(s.set_line);
            // follow() succeeds only with a link that is present and accepted by the setter, so it
            // can be dereferenced and read as text here.
            plat::log_line(link->get<std::string>());
        } else {
            sc->*s.null_flag = 1;
            plat::log_line(s.null_line);
        }
    }
    const Json& scores = scores_of(a);
    for (size_t i = 0; i < scores.size() && i < size_t(kPageEntries); ++i) {
        int p = 0;
        const bool has_position = position_of(scores[i], p);
        // Both conditions are needed: a current entry with an unusable position leaves the known
        // position as it was.
        if (is_current(scores[i]) && has_position) {
            sc->leaderboard_player_position = p;
            plat::log_line("leaderboard_player_position set: " + std::to_string(p));
        }
        plat::log_line("Score " + std::to_string(i) +
                       ", name: " + shown(at(scores[i], {"playerName"})) +
                       ", position : " + (has_position ? std::to_string(p) : std::string()));
    }
    // Raised last, when the links, their flags and the position are all in place for whoever
    // reacts to it.
    sc->new_leaderboard_me_page_player = 1;
}

// The entries are not copied here. The flag announces them, and the row is not marked as read, so
// its answer is not released by this handler.
void http_req_pass_scores_get_page_player_next(o_http&, const Json&) {
    http_req_pass_sdm("Scores Get Page Player Next");
    if (actors::o_score* sc = plat::inst<actors::o_score>())
        sc->new_leaderboard_me_page_player_next = 1;
}

void http_req_pass_scores_get_page_player_prev(o_http&, const Json&) {
    http_req_pass_sdm("Scores Get Page Player Prev");
    if (actors::o_score* sc = plat::inst<actors::o_score>())
        sc->new_leaderboard_me_page_player_prev = 1;
}

}  // namespace

// Gives other files the same lookup; the pointer returned leads into `answer` and lives no longer
// than it.
const Json* answer_at(const Json& answer, std::initializer_list<const char*> keys) {
    return at(answer, keys);
}

// The endpoint table calls this once per row as it is built. The switch has no default, so
// compilers can warn when a new endpoint lacks a case; a value outside the enum gives null, which
// stands for no handler.
ApiHandler http_api_handler(ApiEndpoint endpoint) {
    switch (endpoint) {
        case api_auth_login_android:
            return http_req_pass_auth_login_android;
        case api_auth_login_ios:
            return http_req_pass_auth_login_ios;
        case api_auth_login_steam:
            return http_req_pass_auth_login_steam;
        case api_auth_logout:
            return http_req_pass_auth_logout;
        case api_auth_refresh_access:
            return http_req_pass_auth_refresh_access;
        case api_player_create_score:
            return http_req_pass_player_create_score;
        case api_player_update:
            return http_req_pass_player_update;
        case api_player_get_first:
            return http_req_pass_player_get_first;
        case api_player_setup:
            return http_req_pass_player_setup;
        case api_player_add_drkMtr_item:
            return http_req_pass_player_add_drkMtr_item;
        case api_player_add_drkMtr_item_upgrade:
            return http_req_pass_player_add_drkMtr_item_upgrade;
        case api_player_add_money_item:
            return http_req_pass_player_add_money_item;
        case api_player_get:
            return http_req_pass_player_get;
        case api_player_get_stats:
            return http_req_pass_player_get_stats;
        case api_player_get_scores:
            return http_req_pass_player_get_scores;
        case api_player_get_drkMtr_items:
            return http_req_pass_player_get_drkMtr_items;
        case api_player_get_money_items:
            return http_req_pass_player_get_money_items;
        case api_scores_get:
            return http_req_pass_scores_get;
        case api_scores_get_page_player:
            return http_req_pass_scores_get_page_player;
        case api_scores_get_page_player_next:
            return http_req_pass_scores_get_page_player_next;
        case api_scores_get_page_player_prev:
            return http_req_pass_scores_get_page_player_prev;
        case api_starS_get:
            return http_req_pass_starS_get;
        case api_drkMtr_items_get:
            return http_req_pass_drkMtr_items_get;
        case api_money_items_get:
            return http_req_pass_money_items_get;
        case api_player_add_consumable_drkMtr_item:
            return http_req_pass_player_add_consumable_drkMtr_item;
    }
    return nullptr;
}

// True where success alone counts and the content is not read. The next and previous leaderboard
// pages are not included although their handlers ignore the argument, as answer_usable still
// requires their score list.
bool answer_acknowledges(ApiEndpoint endpoint) {
    switch (endpoint) {
        case api_auth_logout:
        case api_player_create_score:
        case api_player_update:
        case api_player_setup:
        case api_player_add_drkMtr_item:
        case api_player_add_drkMtr_item_upgrade:
        case api_player_add_money_item:
        case api_player_get_scores:
        case api_player_get_money_items:
        case api_starS_get:
        case api_drkMtr_items_get:
        case api_money_items_get:
        case api_player_add_consumable_drkMtr_item:
            return true;
        default:
            return false;
    }
}

bool answer_usable(ApiEndpoint endpoint, const Json& a) {
    switch (endpoint) {
        case api_auth_login_android:
        case api_auth_login_ios:
        case api_auth_login_steam:
        case api_auth_refresh_access: {
            const Json* t = at(a, {"data", "auth", "accessToken"});
            // An empty token is refused like a missing one. The other token fields are not
            // required, and http_req_auth_login stores null for those absent.
            return text_ok(t) && !t->get<std::string>().empty();
        }
        case api_player_get_first:
        case api_player_get: {
            const Json* s = at(a, {"data", "player", "isSetUp"});
            if (!s || !s->is_boolean()) return false;
            // The first request only decides whether a setup is needed, so isSetUp is enough for
            // it. The full request must also bring a balance.
            return endpoint == api_player_get_first ||
                   number_ok(at(a, {"data", "player", "darkMatter"}));
        }
        case api_player_get_stats:
            // All twelve numbers, four groups by three columns, must be present; a single bad one
            // makes the whole answer unusable.
            for (const char* g : kStatGroups)
                for (const char* c : kStatColumns)
                    if (!number_ok(at(a, {"data", "statistics", g, c}))) return false;
            return true;
        case api_player_get_drkMtr_items: {
            // Only the list itself is required. An empty one passes, and the handler checks the
            // entries one at a time.
            const Json* l = at(a, {"data", "darkMatterItems"});
            return l && l->is_array();
        }
        case api_scores_get:
        case api_scores_get_page_player:
        case api_scores_get_page_player_next:
        case api_scores_get_page_player_prev: {
            const Json* l = at(a, {"data", "scores"});
            return l && l->is_array();
        }
        // What remains are the endpoints answer_acknowledges lists, and their handlers read
        // nothing from the answer.
        default:
            return true;
    }
}

// Overwrites all five fields on every login or refresh. A field missing from the answer becomes
// null instead of keeping its old value, so the parts of two different answers are never mixed.
void http_req_auth_login(o_http& h, const Json& a) {
    auto field = [&](const char* k) -> Json {
        const Json* v = at(a, {"data", "auth", k});
        return v ? *v : Json(nullptr);
    };
    h.auth_tokenType = field("tokenType");
    h.auth_expiresAt = field("expiresAt");
    h.auth_accessToken = field("accessToken");
    h.auth_refreshToken = field("refreshToken");
    h.auth_createdAt = field("createdAt");
}

// Builds the score that stands for a best distance reached before the setup. 812.6 is cut to 812,
// and 812 / 256 gives system 3, so systems 0 to 3 each get a subscore. 5000 would give 19 and is
// capped at 13.
Json first_score_body(double best_distance, long long completed_at) {
    const double best = std::floor(best_distance);
    // The cap is applied while the value is still a double, so a huge distance cannot overflow the
    // int.
    int n = int(std::min(std::floor(best / kStarSystemLengthScore), double(kStarSystemLast)));
    if (n < 0) n = 0;
    Json subs = Json::array();
    // Runs up to and including the system reached, so even a distance of 0 yields one subscore.
    // Only the distance is known from the local best; the other figures are sent as 0.
    for (int i = 0; i <= n; ++i)
        subs.push_back({{"starSystemCode", "star_system_" + std::to_string(i)},
                        {"darkMatterObtained", 0},
                        {"timeSurvived", 0},
                        {"numberOfJumps", 0}});
    Json body = Json::object();
    body["lastStarSystemReachedCode"] = "star_system_" + std::to_string(n);
    body["completedAt"] = int64_t(completed_at);
    body["totalDistanceTravelled"] = int64_t(best);
    body["subscores"] = std::move(subs);
    return body;
}

// Collects the items marked as bought in the three storefronts, together with the current balance.
// The items all carry the same purchase time, the one passed in, as the rows read here supply only
// the code.
Json player_setup_body(long long purchased_at) {
    Json items = Json::array();
    for (int sf : {actors::storefront_char, actors::storefront_psv, actors::storefront_bot}) {
        const actors::ItemTable* table = actors::scr_store_get_item_store_ar(sf);
        if (!table) continue;
        for (const actors::ItemRow& item : *table)
            if (item.item_purchased == 1)
                items.push_back({{"code", item.item_code}, {"purchasedAt", int64_t(purchased_at)}});
    }
    const actors::o_store* store = plat::inst<actors::o_store>();
    Json body = Json::object();
    // Sent as a whole number with fractions cut off, or 0 when there is no store object.
    body["darkMatter"] = int64_t(store ? std::floor(store->drkMtr_crnt) : 0);
    body["darkMatterItems"] = std::move(items);
    return body;
}

// Whole numbers print without decimals and the rest with two: 1200 gives 1200 and 3.14159 gives
// 3.14. The size limit keeps the cast within the range of long long. NaN fails the first
// comparison and goes to snprintf, which cuts very long output to fit the buffer.
std::string number_text(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string((long long)v);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace online
