// The keys of the main save file "nothing5.atall": one row per fixed key, in the order the file
// holds them and the load reads them, with its type, the value a new file (and the repair)
// gives it, the text the load logs when it is missing, the writer that saves it, and how its
// owner's value is read for a write and set at load. The load, the whole write and the topic
// writers walk this table; the store's keys, made per storefront and row by the two builders
// below, come right after the row kSaveStoreKeysAfter.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace actors {
class o_score;
class o_store;
}  // namespace actors

namespace core {

class o_master;
class o_vis;
class o_audio;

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

// What a key holds. `whole`: a whole number read into an int; a stored value that is not whole
// or lies beyond an int counts as missing. `volume`: a number kept within 0 to 1 at load.
enum class SaveValue { text, real, whole, volume };

// How a missing key is taken: required keys send the file to the repair, the others are only
// logged.
enum class SaveKeyNeed { optional, required };

// Which routine writes a key besides save_save_all. `file`: the file's own keys, set by every
// whole write; `launch`: the launch counts, set by the load; `agreement`: the agreement form
// and the ads answers set theirs in the map themselves and write it with save_map_write.
enum class SaveTopic { file, launch, agreement, score, drkMtr, graphics, audio, tutorial };

enum class SaveOwner { none, master, score, store, vis, audio };

// The controllers holding the saved values; any but the master may be missing.
struct SaveOwners {
    o_master* master = nullptr;
    actors::o_score* score = nullptr;
    actors::o_store* store = nullptr;
    o_vis* vis = nullptr;
    o_audio* audio = nullptr;

    bool has(SaveOwner o) const;
};

struct SaveKeyRow {
    SaveKeyId id;
    std::string_view key;
    SaveValue value;
    double dflt;                 // numbers
    std::string_view dflt_text;  // text
    SaveKeyNeed need;
    std::string_view bad_load;  // logged as "BAD LOAD - " + this when missing
    SaveTopic topic;
    SaveOwner owner;
    // The owner's value for a write, and a loaded value into the owner; both run only while
    // the owner exists. Null for the text key and "reset", which the load reads itself.
    double (*get)(const SaveOwners&);
    void (*load)(const SaveOwners&, double);
    bool log_loaded = false;    // the load logs key + ": " + value
    bool this_version = false;  // a file of another version leaves the owner's value
};

extern const std::array<SaveKeyRow, kSaveKeyCount> kSaveKeys;

// The storefronts that keep keys, in the order they are written and read, and the row they
// follow.
inline constexpr std::array<int, 3> kSaveStorefronts = {0, 2, 3};
inline constexpr SaveKeyId kSaveStoreKeysAfter = sKey_drkMtr;

// "store_" s "_item_" j "purchased": no underscore between the row and "purchased".
std::string save_key_store_purchased(int storefront, int item);
std::string save_key_store_equipped(int storefront);

inline constexpr std::string_view kBadLoad = "BAD LOAD - ";
inline constexpr std::string_view kBadLoadStorePurchased = "Store Purchased: ";
inline constexpr std::string_view kBadLoadStoreEquipped = "Store Equipped";

}  // namespace core
