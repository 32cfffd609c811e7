#include "screens/actions.h"

#include <string>

#include "core/analytics/analytics.h"
#include "core/audio/o_audio.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/save/save.h"
#include "core/save/save_keys.h"
#include "core/settings.h"
#include "platform/log/log.h"
#include "platform/services/ads.h"

namespace screens {

namespace {

constexpr double kAdultAge = 18;

std::string save_key(core::SaveKeyId id) {
    return std::string(core::kSaveKeys[size_t(id)].key);
}

std::string_view event_name(core::AnalyticsEvent e) {
    return core::kAnalyticsEventName[size_t(e)];
}

}  // namespace

void scr_mAgreement_btn_active(bool agreed, double age) {
    const bool age_set = age != 0;
    if (!agreed || !age_set) {
        core::fb_analytics_event_string2(
            "tos_and_pp_agreed", core::analytics_bool_text(agreed), "age_set",
            core::analytics_bool_text(age_set),
            event_name(core::aEv_locked_agreement_form_continue_tapped));
        return;
    }
    core::o_master* m = plat::inst<core::o_master>();
    if (!m) {
        plat::log_line("scr_mAgreement_btn_active: no master; the agreement stays open");
        return;
    }
    m->gS_fin_agreement = 1;

    const int under_age = age < kAdultAge ? 1 : 0;
    core::fb_analytics_event_string("age_group", under_age ? "under_18" : "18_or_over",
                                    event_name(core::aEv_age_set));
    plat::ads_set_under_age(under_age == 1);

    m->ads_underage = under_age;
    plat::log_line("ads_underage : " + std::to_string(under_age));
    m->agree_privacyPolicy = m->agree_termsAndConditions = 1;
    m->sSave_map[save_key(core::sKey_ads_underage)] = m->ads_underage;
    m->sSave_map[save_key(core::sKey_agree_privacyPolicy)] = m->agree_privacyPolicy;
    m->sSave_map[save_key(core::sKey_agree_termsAndConditions)] = m->agree_termsAndConditions;
    // One write for the three keys: a crash cannot keep the flags without the age's answer.
    core::save_map_write("scr_mAgreement_btn_active");

    core::audio_sound_play(core::snd_agreement_continue, core::chnl_sfx, false, 0);
    if (m->ads_underage == 0) {
        plat::ads_consent_update(core::setting_string("ads_publisher_id", ""),
                                 core::setting_string("privacy_policy_url", ""),
                                 plat::ConsentFormOptions{true, true, false});
    }
    // The main-menu wheel takes free touches from here on; it comes with the menu screens.
}

}  // namespace screens
