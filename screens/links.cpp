/*
 * Each button action hands a setting's name, an event name and a link label to link_open, which
 * looks up the address, opens it and sends the event. The social and help actions name a fixed
 * event, while the terms and privacy actions get theirs from the pressed button through
 * click_event.
 */
#include "screens/links.h"

#include <string>

#include "core/analytics/analytics.h"
#include "core/settings.h"
#include "platform/log/log.h"
#include "platform/loop/kind.h"
#include "platform/services/web.h"
#include "ui/btn/o_btn_par.h"

namespace screens {

namespace {

std::string_view event_name(core::AnalyticsEvent e) {
    return core::kAnalyticsEventName[size_t(e)];
}

// The event a labelled link button names; a button without one (or another kind) falls back to
// the Info sub-menu's.
std::string click_event(plat::Instance& self) {
    // The kind is tested first because static_cast checks nothing at run time.
    if (plat::kind_is(self.kind(), ui::o_btn_par::kind_id())) {
        const auto& b = static_cast<ui::o_btn_par&>(self);
        if (!b.analytics_event_click_str.empty()) return b.analytics_event_click_str;
    }
    plat::log_line("link button without an analytics event; reporting info_link_open");
    return std::string(event_name(core::aEv_info_link_open));
}

}  // namespace

void link_open(const char* setting, std::string_view event, std::string_view link) {
    const std::string url = core::setting_string(setting, "");
    if (url.empty())
        plat::log_line(std::string("link ") + std::string(link) + ": no address set (" + setting +
                       "); nothing opened");
    else
        plat::open_url(url);  // refuses and logs anything but http(s)
    // Stands outside the branches, so analytics counts presses rather than opened pages.
    core::fb_analytics_event_string("link", link, event);
}

// The instance goes unused because the event is fixed; the parameter keeps the signature the
// button script slots call.
void scr_mSocial_btn_facebook_active(plat::Instance&) {
    link_open(kFacebookUrl, event_name(core::aEv_social_link_open), "facebook");
}
void scr_mSocial_btn_instagram_active(plat::Instance&) {
    link_open(kInstagramUrl, event_name(core::aEv_social_link_open), "instagram");
}
void scr_mSocial_btn_twitter_active(plat::Instance&) {
    link_open(kTwitterUrl, event_name(core::aEv_social_link_open), "twitter");
}
void scr_mSocial_btn_website_active(plat::Instance&) {
    link_open(kWebsiteUrl, event_name(core::aEv_social_link_open), "website");
}
void scr_mInfo_btn_help_active(plat::Instance&) {
    link_open(kHelpUrl, event_name(core::aEv_info_link_open), "help");
}
// The button matters here: the agreement form's links carry the name of aEv_agreement_link_open,
// the Info labels that of aEv_info_link_open.
void scr_mInfo_btn_termsAndConditions_active(plat::Instance& self) {
    link_open(kTermsUrl, click_event(self), "terms_and_conditions");
}
void scr_mInfo_btn_privacyPolicy_active(plat::Instance& self) {
    link_open(kPrivacyPolicyUrl, click_event(self), "privacy_policy");
}

}  // namespace screens
