#include "core/master/social.h"

#include <string>
#include <string_view>

#include "core/analytics/analytics.h"
#include "core/master/o_master.h"
#include "online/o_jobQ.h"
#include "platform/log/log.h"
#include "platform/services/signin.h"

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
    if (!isNetConnected) return;
    plat::log_line("Signing in");
    plat::signin_start();
}

void scr_asyncSoc_googlePlay_signIn(o_master& m, const plat::Json& e) {
    const std::string result = answer_text(e, "result");
    plat::log_line("GooglePlay SignIn Result : " + result);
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

// The ad network's answers come with the online services.
void scr_asyncSoc_googleMobileAds(o_master&, const plat::Json&) {}

}  // namespace core
