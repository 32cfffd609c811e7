#include "core/save/save.h"

#include <optional>

#include "actors/pickups/powerups.h"
#include "actors/score/o_score.h"
#include "actors/store/o_store.h"
#include "core/audio/o_audio.h"
#include "core/fx/o_vis.h"
#include "core/master/o_master.h"
#include "core/save/save_keys.h"
#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/storage/storage.h"

namespace core {

namespace {

std::string g_dir;
bool g_loaded = false;

const std::string& key(SaveKeyId id) {
    static const auto names = [] {
        std::array<std::string, kSaveKeyCount> n;
        for (int i = 0; i < kSaveKeyCount; ++i)
            n[size_t(i)] = std::string(kSaveKeys[size_t(i)].key);
        return n;
    }();
    return names[size_t(id)];
}

void log_bad_load(std::string_view what) {
    plat::log_line(std::string(kBadLoad) + std::string(what));
}

std::string number_text(double v) {
    return plat::json_encode(plat::Json(v));
}

// A key counts as present only with a value of its type; anything else is as good as lost.
std::optional<double> read_number(const plat::Json& map, const std::string& k) {
    if (!plat::json_has_number(map, k)) return std::nullopt;
    return plat::json_number(map, k, 0);
}

std::optional<double> read_number(const plat::Json& map, SaveKeyId id) {
    return read_number(map, key(id));
}

bool write_map(const plat::Json& map) {
    if (g_dir.empty()) {
        plat::log_line(std::string("save: no data directory; ") + kSaveFileName +
                       " is not written");
        return false;
    }
    return plat::storage_save(save_file_path(), map);
}

// A new file's values for the master's own fields; the other controllers start at theirs.
void master_defaults(o_master& m) {
    auto dflt = [](SaveKeyId id) { return int(kSaveKeys[size_t(id)].dflt); };
    m.ads_underage = dflt(sKey_ads_underage);
    m.agree_privacyPolicy = dflt(sKey_agree_privacyPolicy);
    m.agree_termsAndConditions = dflt(sKey_agree_termsAndConditions);
    m.ads_consent_personal = dflt(sKey_ads_consent_personal);
    m.tutorial_completed = dflt(sKey_tutorial_completed);
    m.tutorial_completed_num = dflt(sKey_tutorial_completed_num);
}

// Where a controller is missing, a key keeps what the map holds, or else its new-file value,
// so the file never loses a key.
void put(plat::Json& map, SaveKeyId id, std::optional<double> v) {
    const SaveKeyRow& row = kSaveKeys[size_t(id)];
    // The only text is the version, always that of the program writing.
    if (row.type == SaveKeyType::text)
        map[key(id)] = std::string(row.dflt_text);
    else if (v)
        map[key(id)] = *v;
    else if (!map.contains(key(id)))
        map[key(id)] = row.dflt;
}

void store_keys_set(plat::Json& map, const actors::o_store& store) {
    for (int sf : kSaveStorefronts) {
        const actors::ItemTable* table = actors::scr_store_get_item_store_ar(sf);
        if (table) {
            for (size_t j = 0; j < table->size(); ++j)
                map[save_key_store_purchased(sf, int(j))] = double((*table)[j].item_purchased);
        }
        map[save_key_store_equipped(sf)] = double(store.item_equip[size_t(sf)][0]);
    }
}

bool writer_ready(const char* who) {
    if (g_loaded) return true;
    plat::log_line(std::string(who) + ": the save file has not been read yet; not written");
    return false;
}

// Store keys of one storefront: purchased rows first, then the equipped row, which must name
// a purchased row (or -4) once they are read. Returns false when a key was missing.
bool load_storefront(const plat::Json& map, actors::o_store& store, int sf) {
    bool whole = true;
    actors::ItemTable* table = actors::scr_store_get_item_store_ar(sf);
    size_t rows = table ? table->size() : 0;
    for (size_t j = 0; j < rows; ++j) {
        std::string k = save_key_store_purchased(sf, int(j));
        std::optional<double> v = read_number(map, k);
        if (!v) {
            log_bad_load(std::string(kBadLoadStorePurchased) + k);
            whole = false;
            continue;
        }
        // Only an exact 1 counts, so a stored 0 cannot take away an item owned by default.
        if (*v != 1) continue;
        (*table)[j].item_purchased = 1;
        if (sf == actors::storefront_psv)
            actors::scr_powerup_set_spawnEnable_from_passive_item(int(j), 1);
    }
    std::optional<double> eq = read_number(map, save_key_store_equipped(sf));
    if (!eq) {
        log_bad_load(kBadLoadStoreEquipped);
        return false;
    }
    plat::log_line("Save map val: " + number_text(*eq));
    int row = int(*eq);
    bool is_row = double(row) == *eq && row >= 0 && size_t(row) < rows;
    if (*eq == kNone || (is_row && (*table)[size_t(row)].item_purchased == 1))
        store.item_equip[size_t(sf)][0] = row;
    return whole;
}

}  // namespace

void save_set_dir(const std::string& dir) {
    g_dir = dir;
    g_loaded = false;
}

std::string save_file_path() {
    return g_dir.empty() ? "" : plat::path_join(g_dir, kSaveFileName);
}

void save_boot_load(o_master& m) {
    if (g_loaded) return;
    g_loaded = true;
    plat::LoadResult r;
    if (!g_dir.empty()) r = plat::storage_load(save_file_path());
    if (r.status == plat::LoadStatus::ok && r.map.is_object()) {
        m.sSave_map = std::move(r.map);
        save_load_all(m);
        return;
    }
    // A damaged file is already kept aside by the storage layer; the player starts anew.
    if (r.status == plat::LoadStatus::damaged)
        plat::log_line(std::string("save: ") + kSaveFileName +
                       " could not be read; a new one is made");
    m.sSave_map = plat::Json::object();
    master_defaults(m);
    save_save_all();
}

void save_load_all(o_master& m) {
    plat::Json& map = m.sSave_map;
    if (!map.is_object()) map = plat::Json::object();
    auto* score = plat::inst<actors::o_score>();
    auto* store = plat::inst<actors::o_store>();
    auto* vis = plat::inst<o_vis>();
    auto* audio = plat::inst<o_audio>();
    g_loaded = true;
    // Fields whose keys are missing keep the new file's values.
    master_defaults(m);

    bool whole = true;
    // A missing key is logged; only a required one sends the file to the repair.
    auto read = [&](SaveKeyId id) -> std::optional<double> {
        const SaveKeyRow& row = kSaveKeys[size_t(id)];
        std::optional<double> v = read_number(map, id);
        if (!v) {
            log_bad_load(row.bad_load);
            if (row.need == SaveKeyNeed::required) whole = false;
        }
        return v;
    };

    std::optional<double> reset = read(sKey_reset);
    if (reset && *reset != 0) {
        save_save_all();
        return;
    }

    const SaveKeyRow& version = kSaveKeys[sKey_version_crnt];
    std::string version_prev;
    if (plat::json_has_string(map, key(sKey_version_crnt)))
        version_prev = plat::json_string(map, key(sKey_version_crnt), "");
    else
        log_bad_load(version.bad_load);
    map[key(sKey_version_crnt)] = std::string(version.dflt_text);

    if (std::optional<double> v = read(sKey_version_crnt_run_num)) {
        if (version_prev == version.dflt_text) m.version_crnt_run_num = int(*v) + 1;
    }
    map[key(sKey_version_crnt_run_num)] = m.version_crnt_run_num;
    if (std::optional<double> v = read(sKey_version_any_run_num))
        m.version_any_run_num = int(*v) + 1;
    map[key(sKey_version_any_run_num)] = m.version_any_run_num;

    // The launch is counted even if the repair below rewrites the file.
    write_map(map);

    auto agreement = [&](SaveKeyId id, int& field) {
        if (std::optional<double> v = read(id)) {
            field = int(*v);
            plat::log_line(key(id) + ": " + number_text(*v));
        }
    };

    if (std::optional<double> v = read(sKey_ads_underage)) m.ads_underage = int(*v);
    agreement(sKey_agree_privacyPolicy, m.agree_privacyPolicy);
    agreement(sKey_agree_termsAndConditions, m.agree_termsAndConditions);
    agreement(sKey_ads_consent_personal, m.ads_consent_personal);

    if (std::optional<double> v = read(sKey_run_num_crnt); v && score)
        score->run_num_crnt = int(*v);
    for (int k = 0; k < actors::kRunScoreKindCount; ++k) {
        std::optional<double> v = read(SaveKeyId(sKey_score_best_0 + k));
        if (v && score) score->score_run_best[size_t(k)] = *v;
    }
    if (std::optional<double> v = read(sKey_drkMtr); v && store) store->drkMtr_crnt = *v;

    if (store) {
        for (int sf : kSaveStorefronts) whole = load_storefront(map, *store, sf) && whole;
    }

    if (std::optional<double> v = read(sKey_stng_graphics); v && vis) vis->stng_graphics = int(*v);
    if (std::optional<double> v = read(sKey_stng_audio_vol_master); v && audio)
        audio->vol_master = *v;
    if (std::optional<double> v = read(sKey_stng_audio_vol_music); v && audio) {
        audio_channel_set_vol(chnl_music, *v, 0);
        audio->music_muted = *v <= 0 ? 1 : 0;
    }
    if (std::optional<double> v = read(sKey_stng_audio_vol_sfx); v && audio)
        audio_channel_set_vol(chnl_sfx, *v, 0);

    std::optional<double> tut = read(sKey_tutorial_completed);
    m.tutorial_completed = tut ? int(*tut) : 0;
    std::optional<double> tut_num = read(sKey_tutorial_completed_num);
    m.tutorial_completed_num = tut_num ? int(*tut_num) : 0;

    if (!whole) {
        log_bad_load("Destroying old map");
        log_bad_load("Creating new map");
        map = plat::Json::object();
        log_bad_load("Saving all");
        save_save_all();
    }
}

void save_save_all() {
    o_master* m = plat::inst<o_master>();
    if (!m) {
        plat::log_line("save_save_all: no master to hold the save map; not written");
        return;
    }
    if (!writer_ready("save_save_all")) return;
    plat::Json& map = m->sSave_map;
    if (!map.is_object()) map = plat::Json::object();
    auto* score = plat::inst<actors::o_score>();
    auto* store = plat::inst<actors::o_store>();
    auto* vis = plat::inst<o_vis>();
    auto* audio = plat::inst<o_audio>();
    auto from = [](auto* owner, auto get) -> std::optional<double> {
        if (!owner) return std::nullopt;
        return double(get(*owner));
    };

    map[key(sKey_reset)] = 0;
    put(map, sKey_version_crnt, std::nullopt);
    put(map, sKey_version_crnt_run_num, m->version_crnt_run_num);
    put(map, sKey_version_any_run_num, m->version_any_run_num);
    // The player's own answer, so that a repair or a later write keeps an age of 18 or over.
    put(map, sKey_ads_underage, m->ads_underage);
    put(map, sKey_agree_privacyPolicy, m->agree_privacyPolicy);
    put(map, sKey_agree_termsAndConditions, m->agree_termsAndConditions);
    put(map, sKey_ads_consent_personal, m->ads_consent_personal);
    put(map, sKey_run_num_crnt, from(score, [](auto& s) { return s.run_num_crnt; }));
    for (size_t k = 0; k < size_t(actors::kRunScoreKindCount); ++k)
        put(map, SaveKeyId(sKey_score_best_0 + int(k)),
            from(score, [k](auto& s) { return s.score_run_best[k]; }));
    put(map, sKey_drkMtr, from(store, [](auto& s) { return s.drkMtr_crnt; }));
    if (store) store_keys_set(map, *store);
    put(map, sKey_stng_graphics, from(vis, [](auto& v) { return v.stng_graphics; }));
    put(map, sKey_stng_audio_vol_master, from(audio, [](auto& a) { return a.vol_master; }));
    put(map, sKey_stng_audio_vol_music,
        from(audio, [](auto& a) { return a.chnl[chnl_music].chnl_vol; }));
    put(map, sKey_stng_audio_vol_sfx,
        from(audio, [](auto& a) { return a.chnl[chnl_sfx].chnl_vol; }));
    put(map, sKey_tutorial_completed, m->tutorial_completed);
    put(map, sKey_tutorial_completed_num, m->tutorial_completed_num);
    write_map(map);
}

void save_score() {
    save_save_all();
}

void save_drkMtr() {
    save_save_all();
}

void save_store_item_purchased(int storefront, int item) {
    const actors::ItemTable* table = actors::scr_store_get_item_store_ar(storefront);
    if (storefront == actors::storefront_drkMtr || !table || item < 0 ||
        size_t(item) >= table->size()) {
        plat::log_line("save_store_item_purchased: storefront " + std::to_string(storefront) +
                       " item " + std::to_string(item) +
                       " has no key; the file is written all the same");
    }
    save_save_all();
}

void save_store_item_equipped(int storefront) {
    if (storefront != 0 && storefront != 2 && storefront != 3) {
        plat::log_line("save_store_item_equipped: storefront " + std::to_string(storefront) +
                       " has no key; the file is written all the same");
    }
    save_save_all();
}

void save_graphics() {
    save_save_all();
}

void save_audio() {
    save_save_all();
}

void save_tutorial_completed() {
    save_save_all();
}

}  // namespace core
