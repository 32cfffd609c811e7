// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The link buttons' actions: each opens one page in the system browser, its address a setting,
// and reports the press to analytics with the page's "link" value. The terms and privacy actions
// serve both the Info sub-menu and the agreement form; they report the event the pressed button
// names in its `analytics_event_click_str`.
#pragma once

#include <string_view>

#include "platform/loop/instance.h"

namespace screens {

// Settings holding the seven page addresses.
inline constexpr const char* kFacebookUrl = "facebook_url";
inline constexpr const char* kInstagramUrl = "instagram_url";
inline constexpr const char* kTwitterUrl = "twitter_url";
inline constexpr const char* kWebsiteUrl = "website_url";
inline constexpr const char* kHelpUrl = "help_url";
inline constexpr const char* kTermsUrl = "terms_url";
inline constexpr const char* kPrivacyPolicyUrl = "privacy_policy_url";

// Opens the address in setting `setting` and sends `event` with "link" `link`. An empty or
// non-web address opens nothing and logs one line; the event is sent all the same.
void link_open(const char* setting, std::string_view event, std::string_view link);

void scr_mSocial_btn_facebook_active(plat::Instance& self);
void scr_mSocial_btn_instagram_active(plat::Instance& self);
void scr_mSocial_btn_twitter_active(plat::Instance& self);
void scr_mSocial_btn_website_active(plat::Instance& self);
void scr_mInfo_btn_help_active(plat::Instance& self);
// Run as a button (ui::o_btn_par): its `analytics_event_click_str` names the event.
void scr_mInfo_btn_termsAndConditions_active(plat::Instance& self);
void scr_mInfo_btn_privacyPolicy_active(plat::Instance& self);

}  // namespace screens
