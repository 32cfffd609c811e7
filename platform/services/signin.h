// Platform sign-in as Google Play Games (Android) and Game Center (iOS) answer it: a social event
// a set number of frames after the call, with the id and keys below. On a desktop system there is
// no platform sign-in and nothing answers. Tokens, signatures and salts never reach the log.
//
// Google Play: {"id": kGooglePlaySignInId, "result": "success"|"failed", "id_token": text,
//               "error_code": number, "error_message": text}
// Game Center: {"id": kGameCenterSignInId, "result": ..., "player_id", "public_key_url",
//               "signature", "salt", "timestamp" (a whole number), "bundle_id", "player_name"}
// Sign-out:    {"id": the sign-out id, "result": "success"}
#pragma once

#include <string_view>
#include <vector>

#include "platform/json/json.h"

namespace plat {

inline constexpr std::string_view kGooglePlaySignInId = "vyk_google_play_sign_in";
inline constexpr std::string_view kGooglePlaySignOutId = "vyk_google_play_sign_out";
inline constexpr std::string_view kGameCenterSignInId = "vyk_game_center_sign_in";
inline constexpr std::string_view kGameCenterSignOutId = "vyk_game_center_sign_out";

// Fails when no id token (Android) or no complete identity (iOS) is configured.
void signin_start();
void signout_start();

// The recording stand-in's calls since the services started: {"call":"sign_in"} and
// {"call":"sign_out"}, each with "platform".
const std::vector<Json>& signin_recorded();

}  // namespace plat
