// Starts and stops the phone platform's services (analytics, the ad network, sign-in, web
// pages, the virtual keyboard) as desktop stand-ins or as recording stand-ins for tests. Both
// answer through the engine's asynchronous events on the frames the real services would.
#pragma once

#include <string>

#include "platform/json/json.h"
#include "platform/services/os.h"

namespace plat {

enum class ServicesMode {
    desktop,    // analytics to a file, web pages through the desktop's opener, SDL text input
    recording,  // every call kept in memory for tests; nothing leaves the process
};

// What the Game Center stand-in answers a sign-in with.
struct GameCenterIdentity {
    std::string player_id;
    std::string public_key_url;
    std::string signature;
    std::string salt;
    long long timestamp = 0;
    std::string bundle_id;
    std::string player_name;
};

struct ServicesConfig {
    ServicesMode mode = ServicesMode::desktop;
    std::string data_dir;  // analytics.jsonl is appended here
    OsType os = OsType::android;
    std::string consent_status = "PERSONALIZED";
    std::string consent_error;  // when not empty the consent answer is this error instead
    int ads_answer_frames = 30;
    int signin_answer_frames = 30;
    // Empty: the environment's GAME_SIGNIN_ID_TOKEN; with neither the sign-in answers a failure.
    std::string signin_id_token;
    GameCenterIdentity game_center;
    // The program handed a web page's address; code sets it, never the settings file.
    std::string url_opener = "xdg-open";
};

// Reads the settings file's keys, every one optional: "platform" ("android", "ios",
// "desktop"), "ads_consent_status", "ads_consent_error", "ads_answer_frames",
// "signin_answer_frames", "signin_id_token" and "game_center_player_id", "_public_key_url",
// "_signature", "_salt", "_timestamp", "_bundle_id", "_player_name". A value of the wrong type
// keeps the default and logs the key's name, never the value.
ServicesConfig services_config_from_settings(const Json& settings, const std::string& data_dir,
                                             ServicesMode mode);

// Starting again restarts every service with a clean slate; calls made while the services are
// stopped are dropped with one log line.
void services_init(const ServicesConfig& config);
void services_shutdown();

}  // namespace plat
