/*
 * Ties each fixed key to the field that holds its value. A row's get turns that field into a
 * double for the map, and its load casts the map's number back and sets the field. Neither checks
 * the owner pointer it follows, so the caller makes sure first that the owner exists, mostly
 * through SaveOwners::has. Setting is not a plain copy everywhere: the two launch counts go up by
 * one as they are loaded, and the music and effects volumes go through the audio channels. The
 * order of the rows is checked at compile time, and the builders at the end spell the store keys,
 * which have no rows here.
 */
#include "core/save/save_keys.h"

#include "actors/score/o_score.h"
#include "actors/store/o_store.h"
#include "core/audio/o_audio.h"
#include "core/fx/o_vis.h"
#include "core/master/o_master.h"
#include "core/save/save.h"

namespace core {

namespace {
// A real passes the load as it stands, so a best score of 12.5 reaches its field, while a whole
// key holding 12.5 is taken as missing.
constexpr SaveValue real = SaveValue::real;
constexpr SaveValue whole = SaveValue::whole;
constexpr SaveValue volume = SaveValue::volume;
constexpr SaveKeyNeed opt = SaveKeyNeed::optional;
// One missing req row makes save_load_all empty the map and save everything again from the
// controllers. The values that could be read are in the controllers by then, so they survive the
// repair.
constexpr SaveKeyNeed req = SaveKeyNeed::required;
using T = SaveTopic;
using O = SaveOwner;
using Os = const SaveOwners&;
}  // namespace

// The guard for a row's get and load. When it gives false, the load leaves the controller out and
// put keeps the map's value or falls back to the row's default.
bool SaveOwners::has(SaveOwner o) const {
    switch (o) {
        // The reset row has no controller behind it, so put can call its get, which gives 0
        // whatever the map held. A reset asked for in the file is therefore carried out once and
        // then cleared by the whole write.
        case SaveOwner::none:
            return true;
        case SaveOwner::master:
            return master;
        case SaveOwner::score:
            return score;
        case SaveOwner::store:
            return store;
        case SaveOwner::vis:
            return vis;
        case SaveOwner::audio:
            return audio;
    }
    // Reached only by a value that is none of the enumerators; such an owner counts as missing.
    return false;
}

// The reset and version keys and the tutorial's are optional: losing them must not cost the
// player the rest of the file.
constexpr std::array<SaveKeyRow, kSaveKeyCount> kSaveKeys = {{
    {sKey_reset, "reset", real, 0, "", opt, "Reset", T::file, O::none, [](Os) { return 0.0; },
     nullptr},
    {sKey_version_crnt, "version_crnt", SaveValue::text, 0, kSaveVersion, opt, "Version Current",
     T::file, O::none, nullptr, nullptr},
    {sKey_version_crnt_run_num, "version_crnt_run_num", whole, 0, "", opt,
     "Version Current Run Num", T::launch, O::master,
     [](Os o) { return double(o.master->version_crnt_run_num); },
     [](Os o, double v) { o.master->version_crnt_run_num = count_up(int(v)); }, false, true},
    {sKey_version_any_run_num, "version_any_run_num", whole, 0, "", opt, "Version Any Run Num",
     T::launch, O::master, [](Os o) { return double(o.master->version_any_run_num); },
     [](Os o, double v) { o.master->version_any_run_num = count_up(int(v)); }},
    // The player's own answer, so that a repair or a later write keeps an age of 18 or over.
    {sKey_ads_underage, "ads_underage", whole, 1, "", req, "Personal Adverts Underage",
     T::agreement, O::master, [](Os o) { return double(o.master->ads_underage); },
     [](Os o, double v) { o.master->ads_underage = int(v); }},
    {sKey_agree_privacyPolicy, "agree_privacyPolicy", whole, 0, "", req, "Agreement Privacy Policy",
     T::agreement, O::master, [](Os o) { return double(o.master->agree_privacyPolicy); },
     [](Os o, double v) { o.master->agree_privacyPolicy = int(v); }, true},
    {sKey_agree_termsAndConditions, "agree_termsAndConditions", whole, 0, "", req,
     "Agreement Terms & Conditions", T::agreement, O::master,
     [](Os o) { return double(o.master->agree_termsAndConditions); },
     [](Os o, double v) { o.master->agree_termsAndConditions = int(v); }, true},
    {sKey_ads_consent_personal, "ads_consent_personal", whole, 0, "", req,
     "Personalised Ads Consent", T::agreement, O::master,
     [](Os o) { return double(o.master->ads_consent_personal); },
     [](Os o, double v) { o.master->ads_consent_personal = int(v); }, true},
    {sKey_run_num_crnt, "run_num_crnt", whole, 0, "", req, "Run Number Current", T::score, O::score,
     [](Os o) { return double(o.score->run_num_crnt); },
     [](Os o, double v) { o.score->run_num_crnt = int(v); }},
    {sKey_score_best_0, "score_best_0", real, -1, "", req, "Best Scores", T::score, O::score,
     [](Os o) { return o.score->score_run_best[0]; },
     [](Os o, double v) { o.score->score_run_best[0] = v; }},
    {sKey_score_best_1, "score_best_1", real, -1, "", req, "Best Scores", T::score, O::score,
     [](Os o) { return o.score->score_run_best[1]; },
     [](Os o, double v) { o.score->score_run_best[1] = v; }},
    {sKey_score_best_2, "score_best_2", real, -1, "", req, "Best Scores", T::score, O::score,
     [](Os o) { return o.score->score_run_best[2]; },
     [](Os o, double v) { o.score->score_run_best[2] = v; }},
    {sKey_drkMtr, "drkMtr", real, 0, "", req, "DarkMatter", T::drkMtr, O::store,
     [](Os o) { return o.store->drkMtr_crnt; }, [](Os o, double v) { o.store->drkMtr_crnt = v; }},
    {sKey_stng_graphics, "stng_graphics", whole, 2, "", req, "Graphics", T::graphics, O::vis,
     [](Os o) { return double(o.vis->stng_graphics); },
     [](Os o, double v) { o.vis->stng_graphics = int(v); }},
    {sKey_stng_audio_vol_master, "stng_audio_vol_master", volume, 1, "", req, "Audio Vol Master",
     T::audio, O::audio, [](Os o) { return o.audio->vol_master; },
     [](Os o, double v) { o.audio->vol_master = v; }},
    {sKey_stng_audio_vol_music, "stng_audio_vol_music", volume, 1, "", req, "Audio Vol Music",
     T::audio, O::audio, [](Os o) { return o.audio->chnl[chnl_music].chnl_vol; },
     [](Os o, double v) {
         audio_channel_set_vol(chnl_music, v, 0);
         // No key holds music_muted, so it is worked out from the volume: 0.3 gives 0 and 0 gives
         // 1. The load has already clamped v, so a stored -0.2 arrives here as 0 and gives 1 too.
         o.audio->music_muted = v <= 0 ? 1 : 0;
     }},
    {sKey_stng_audio_vol_sfx, "stng_audio_vol_sfx", volume, 1, "", req, "Audio Vol SFX", T::audio,
     O::audio, [](Os o) { return o.audio->chnl[chnl_sfx].chnl_vol; },
     [](Os, double v) { audio_channel_set_vol(chnl_sfx, v, 0); }},
    {sKey_tutorial_completed, "tutorial_completed", whole, 0, "", opt, "tutorial_completed",
     T::tutorial, O::master, [](Os o) { return double(o.master->tutorial_completed); },
     [](Os o, double v) { o.master->tutorial_completed = int(v); }},
    {sKey_tutorial_completed_num, "tutorial_completed_num", whole, 0, "", opt,
     "tutorial_completed_num", T::tutorial, O::master,
     [](Os o) { return double(o.master->tutorial_completed_num); },
     [](Os o, double v) { o.master->tutorial_completed_num = int(v); }},
}};

// Other code names keys by SaveKeyId, so each row must sit at its id.
constexpr bool rows_in_id_order() {
    // With rows 4 and 5 swapped, the row at 4 has id 5 and the check fails there. A row left out
    // is caught as well: the array is filled up with a zeroed row at its end, whose id 0 does not
    // match index 18.
    for (int i = 0; i < kSaveKeyCount; ++i)
        if (kSaveKeys[size_t(i)].id != i) return false;
    return true;
}
// Without this, kSaveKeys[sKey_reset] in the load could be another key's row, and a nonzero value
// there would be taken for a reset.
static_assert(rows_in_id_order(), "kSaveKeys rows must be in SaveKeyId order");

// Storefront 2 and item 5 give "store_2_item_5purchased". Saved files hold this spelling; with any
// other, the load would find no purchase and start the repair, which writes the tables without
// them.
std::string save_key_store_purchased(int storefront, int item) {
    return "store_" + std::to_string(storefront) + "_item_" + std::to_string(item) + "purchased";
}

// Storefront 3 gives "store_3_item_equipped". The key needs no row number because its value is the
// row, or -4.
std::string save_key_store_equipped(int storefront) {
    return "store_" + std::to_string(storefront) + "_item_equipped";
}

}  // namespace core
