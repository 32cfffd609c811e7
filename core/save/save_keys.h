// The keys of the main save file "nothing5.atall": one row per fixed key, in the order the load
// reads them, with its type, the value a new file gets and the text the load logs when the key
// is missing. The store's keys are made per storefront and row by the two builders below.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace core {

inline constexpr const char* kSaveFileName = "nothing5.atall";
inline constexpr const char* kSaveVersion = "0.8.0";

enum SaveKeyId : int {
    sKey_reset = 0,
    sKey_version_crnt,
    sKey_version_crnt_run_num,
    sKey_version_any_run_num,
    sKey_ads_underage,
    sKey_agree_privacyPolicy,
    sKey_agree_termsAndConditions,
    sKey_ads_consent_personal,
    sKey_run_num_crnt,
    sKey_score_best_0,
    sKey_score_best_1,
    sKey_score_best_2,
    sKey_drkMtr,
    sKey_stng_graphics,
    sKey_stng_audio_vol_master,
    sKey_stng_audio_vol_music,
    sKey_stng_audio_vol_sfx,
    sKey_tutorial_completed,
    sKey_tutorial_completed_num,
};
constexpr int kSaveKeyCount = 19;

enum class SaveKeyType { number, text };

// How a missing key is taken: required keys send the file to the repair, the others are only
// logged.
enum class SaveKeyNeed { optional, required };

struct SaveKeyRow {
    std::string_view key;
    SaveKeyType type;
    double dflt;                 // numbers
    std::string_view dflt_text;  // text
    SaveKeyNeed need;
    std::string_view bad_load;  // logged as "BAD LOAD - " + this when missing
};

extern const std::array<SaveKeyRow, kSaveKeyCount> kSaveKeys;

// The storefronts that keep keys, in the order they are written and read.
inline constexpr std::array<int, 3> kSaveStorefronts = {0, 2, 3};

// "store_" s "_item_" j "purchased": no underscore between the row and "purchased".
std::string save_key_store_purchased(int storefront, int item);
std::string save_key_store_equipped(int storefront);

inline constexpr std::string_view kBadLoad = "BAD LOAD - ";
inline constexpr std::string_view kBadLoadStorePurchased = "Store Purchased: ";
inline constexpr std::string_view kBadLoadStoreEquipped = "Store Equipped";

}  // namespace core
