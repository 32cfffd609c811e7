#include "core/save/save_keys.h"

namespace core {

namespace {
constexpr SaveKeyType num = SaveKeyType::number;
constexpr SaveKeyNeed opt = SaveKeyNeed::optional;
constexpr SaveKeyNeed req = SaveKeyNeed::required;
}  // namespace

// The reset and version keys and the tutorial's are optional: losing them must not cost the
// player the rest of the file.
const std::array<SaveKeyRow, kSaveKeyCount> kSaveKeys = {{
    {"reset", num, 0, "", opt, "Reset"},
    {"version_crnt", SaveKeyType::text, 0, kSaveVersion, opt, "Version Current"},
    {"version_crnt_run_num", num, 0, "", opt, "Version Current Run Num"},
    {"version_any_run_num", num, 0, "", opt, "Version Any Run Num"},
    {"ads_underage", num, 1, "", req, "Personal Adverts Underage"},
    {"agree_privacyPolicy", num, 0, "", req, "Agreement Privacy Policy"},
    {"agree_termsAndConditions", num, 0, "", req, "Agreement Terms & Conditions"},
    {"ads_consent_personal", num, 0, "", req, "Personalised Ads Consent"},
    {"run_num_crnt", num, 0, "", req, "Run Number Current"},
    {"score_best_0", num, -1, "", req, "Best Scores"},
    {"score_best_1", num, -1, "", req, "Best Scores"},
    {"score_best_2", num, -1, "", req, "Best Scores"},
    {"drkMtr", num, 0, "", req, "DarkMatter"},
    {"stng_graphics", num, 2, "", req, "Graphics"},
    {"stng_audio_vol_master", num, 1, "", req, "Audio Vol Master"},
    {"stng_audio_vol_music", num, 1, "", req, "Audio Vol Music"},
    {"stng_audio_vol_sfx", num, 1, "", req, "Audio Vol SFX"},
    {"tutorial_completed", num, 0, "", opt, "tutorial_completed"},
    {"tutorial_completed_num", num, 0, "", opt, "tutorial_completed_num"},
}};

std::string save_key_store_purchased(int storefront, int item) {
    return "store_" + std::to_string(storefront) + "_item_" + std::to_string(item) + "purchased";
}

std::string save_key_store_equipped(int storefront) {
    return "store_" + std::to_string(storefront) + "_item_equipped";
}

}  // namespace core
