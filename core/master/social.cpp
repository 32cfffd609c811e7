/*
 * Turns the platform's Json answers into changes on the master, log lines and server logins.
 * Sign-in answers are judged by their "result" text, and a success builds a nested body for the
 * job queue; ad answers are sorted by "type", with consent handled by its own helper. One reader
 * gives text for comparing and logging, the other keeps the received Json type for the server.
 * isNetConnected ties the network check, which writes it, to the sign-in start, which reads it, so
 * the check must run first for the start to see a current value.
 */
#include "core/master/social.h"

#include <string>
#include <string_view>

#include "core/analytics/analytics.h"
#include "core/master/o_master.h"
#include "core/save/save.h"
#include "online/o_http.h"
#include "online/o_jobQ.h"
#include "platform/log/log.h"
#include "platform/net/net.h"
#include "platform/services/ads.h"
#include "platform/services/signin.h"
#include "screens/mStngs/o_mStngs.h"

namespace core {

namespace {

// An answer's value as text: strings as they are, numbers as the game writes them, anything
// else (a key that is missing, say) empty.
std::string answer_text(const plat::Json& e, std::string_view key) {
    if (!e.is_object() || !e.contains(key)) return "";
    const plat::Json& v = e[std::string(key)];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number() || v.is_boolean()) return plat::json_encode(v);
    return "";
}

// The answer's value passed on as received, or an empty text when it is missing.
plat::Json answer_value(const plat::Json& e, std::string_view key) {
    // Unlike answer_text, a number stays a number: a timestamp received as 1700 is sent as 1700,
    // not as quoted text. The "" for a missing key keeps that key in the request body.
    if (!e.is_object() || !e.contains(key)) return "";
    return e[std::string(key)];
}

// The platform's proof goes to the server's login without a bearer token: the login is what
// brings one. The proof itself (token, signature, salt) never reaches the log.
void login_queue(online::ApiEndpoint endpoint, plat::Json body) {
    online::jobQ_job_create_http_action(0, endpoint, 0, std::move(body));
}

}  // namespace

void mob_social_signIn() {
    // Relies on the flag last written by network_connection_check and measures nothing itself.
    if (!isNetConnected) return;
    plat::log_line("Signing in");
    plat::signin_start();
}

void scr_asyncSoc_googlePlay_signIn(o_master& m, const plat::Json& e) {
    const std::string result = answer_text(e, "result");
    plat::log_line("GooglePlay SignIn Result : " + result);
    // Exact match only: another text, or the "" of a missing key, takes neither branch and leaves
    // just the result line in the log.
    if (result == "success") {
        m.isSignedIn = 1;
        fb_analytics_event_login("Google Play");
        plat::Json gp = plat::Json::object();
        gp["idToken"] = answer_value(e, "id_token");
        plat::Json body = plat::Json::object();
        body["authenticationType"] = "google_play_game_services";
        body["googlePlayGameServices"] = std::move(gp);
        login_queue(online::api_auth_login_android, std::move(body));
    } else if (result == "failed") {
        plat::log_line("GooglePlay Eror Code : " + answer_text(e, "error_code"));
        const std::string msg = answer_text(e, "error_message");
        if (!msg.empty()) plat::log_line("GooglePlay Error Msg : " + msg);
    }
}

void scr_asyncSoc_googlePlay_signOut(o_master&, const plat::Json& e) {
    plat::log_line("GooglePlay SignOut Result : " + answer_text(e, "result"));
}

void scr_asyncSoc_gameCenter_signIn(o_master& m, const plat::Json& e) {
    const std::string result = answer_text(e, "result");
    plat::log_line("GC SignIn - result : " + result);
    if (result != "success") return;
    m.isSignedIn = 1;
    fb_analytics_event_login("Game Center");
    // The player's identity goes to the server only; the log keeps the result alone.
    plat::Json gc = plat::Json::object();
    gc["publicKeyURL"] = answer_value(e, "public_key_url");
    gc["signature"] = answer_value(e, "signature");
    gc["salt"] = answer_value(e, "salt");
    gc["timestamp"] = answer_value(e, "timestamp");
    gc["playerId"] = answer_value(e, "player_id");
    gc["bundleId"] = answer_value(e, "bundle_id");
    gc["playerName"] = answer_value(e, "player_name");
    plat::Json body = plat::Json::object();
    body["authenticationType"] = "game_center";
    body["gameCenter"] = std::move(gc);
    login_queue(online::api_auth_login_ios, std::move(body));
}

void scr_asyncSoc_gameCenter_signOut(o_master&, const plat::Json& e) {
    plat::log_line("GameCenter SignOut Result : " + answer_text(e, "result"));
}

bool network_connection_check() {
    // A test that forces the network off means it; otherwise a server on this machine is
    // always reachable.
    const std::optional<bool> forced = plat::net_reachable_override();
    // A forced value wins both ways: true skips the platform's test, false holds even with a
    // loopback base. Unforced, the loopback test matters only when the platform reports no
    // network.
    isNetConnected =
        forced ? *forced : (plat::net_is_reachable() || online::http_base_is_loopback());
    // Each failed check sets the alarm afresh; without a master no recheck is armed, but the
    // result is still returned.
    if (!isNetConnected)
        if (o_master* m = plat::inst<o_master>()) m->alarm[5] = 600;
    return isNetConnected;
}

namespace {

struct ConsentRow {
    bool allowed;
    const char* ending;
};

// Only the all-upper or all-lower spellings match: "Personalized" falls through to the default
// row. So does a status that is null or no string, which means consent is granted by an explicit
// answer alone.
ConsentRow consent_row(const plat::Json& status) {
    const std::string s = status.is_string() ? status.get<std::string>() : "";
    if (s == "PERSONALIZED" || s == "personalized") return {true, ": TRUE"};
    if (s == "NON_PERSONALIZED" || s == "non_personalized") return {false, ": FALSE"};
    if (s == "unknown") return {false, ": FALSE - UNKOWN"};
    return {false, ": FALSE - DEFAULT"};
}

// "loaded" as the SDK sends it: 1 or true.
bool loaded_flag(const plat::Json& e) {
    // No is_object test here: the caller has already matched a non-empty "type", which only an
    // object can give.
    if (!e.contains("loaded")) return false;
    const plat::Json& v = e["loaded"];
    return (v.is_boolean() && v.get<bool>()) || (v.is_number() && v.get<double>() == 1);
}

void consent_status(o_master& m, const plat::Json& e) {
    // An error leaves before anything is written, so the earlier consent stays in force and in the
    // save map.
    if (e.contains("error")) {
        plat::log_line("GoogleMobileAds_Consent Error: " + answer_text(e, "error"));
        return;
    }
    const ConsentRow row = consent_row(e.contains("status") ? e["status"] : plat::Json());
    plat::ads_set_personalised(row.allowed);
    plat::log_line(std::string("GoogleMobileAds_setPersonalizedAds") + row.ending);
    m.ads_consent_personal = row.allowed ? 1 : 0;
    fb_analytics_set_userproperty(uProp_PersonalisedAds, row.allowed ? "true" : "false");
    // Stored ahead of save_map_write, so the map already holds the new choice when the write is
    // asked for.
    m.sSave_map["ads_consent_personal"] = double(m.ads_consent_personal);
    save_map_write("GoogleMobileAds consent");
    plat::each<screens::o_mStngs_btn_personalAds>([&](screens::o_mStngs_btn_personalAds& t) {
        screens::scr_mStngs_btn_personalAds_show(t, m.ads_consent_personal);
    });
}

}  // namespace

void scr_asyncSoc_googleMobileAds(o_master& m, const plat::Json& e) {
    const std::string type = answer_text(e, "type");
    if (type == "interstitial_load") {
        // A load answer without a true flag changes nothing and logs nothing.
        if (!loaded_flag(e)) return;
        m.ads_interstitial_loaded = 1;
        plat::log_line("GoogleMobileAds Interstitial Loaded");
    } else if (type == "interstitial_closed") {
        plat::ads_interstitial_load();
        plat::log_line("GoogleMobileAds Interstitial Closed");
        m.alarm[4] = 2;
    } else if (type == "consent_status") {
        consent_status(m, e);
        // Also logged after an error answer, since consent_status returns normally in that case.
        plat::log_line("GoogleMobileAds Consent Status Triggered");
    }
}

}  // namespace core
