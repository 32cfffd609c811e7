#include "core/save/save.h"

#include <algorithm>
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

std::string key(const SaveKeyRow& row) {
    return std::string(row.key);
}

SaveOwners owners() {
    return {plat::inst<o_master>(), plat::inst<actors::o_score>(), plat::inst<actors::o_store>(),
            plat::inst<o_vis>(), plat::inst<o_audio>()};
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

// A volume outside 0 to 1 (a file edited by hand) is taken at the nearest end, also in the map,
// so no later write puts the stray value back.
double within_unit(plat::Json& map, const SaveKeyRow& row, double v) {
    const double c = std::clamp(v, 0.0, 1.0);
    if (c == v) return v;
    plat::log_line(key(row) + ": " + number_text(v) + " is not within 0 to 1; " + number_text(c) +
                   " is used");
    map[key(row)] = c;
    return c;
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
void master_defaults(const SaveOwners& o) {
    for (const SaveKeyRow& row : kSaveKeys)
        if (row.owner == SaveOwner::master && row.topic != SaveTopic::launch) row.load(o, row.dflt);
}

// Where a controller is missing, a key keeps what the map holds, or else its new-file value,
// so the file never loses a key.
void put(plat::Json& map, const SaveKeyRow& row, const SaveOwners& o) {
    // The only text is the version, always that of the program writing.
    if (row.value == SaveValue::text)
        map[key(row)] = std::string(row.dflt_text);
    else if (o.has(row.owner))
        map[key(row)] = row.get(o);
    else if (!map.contains(key(row)))
        map[key(row)] = row.dflt;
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

// The master's map, once the file has been read; null (and one log line) before that.
plat::Json* map_to_write(const char* who) {
    o_master* m = plat::inst<o_master>();
    if (!m) {
        plat::log_line(std::string(who) + ": no master to hold the save map; not written");
        return nullptr;
    }
    if (!g_loaded) {
        plat::log_line(std::string(who) + ": the save file has not been read yet; not written");
        return nullptr;
    }
    if (!m->sSave_map.is_object()) m->sSave_map = plat::Json::object();
    return &m->sSave_map;
}

// A topic's keys from their owners; every other key keeps what was last saved or loaded, so a
// change that its own writer has not saved yet stays out of the file.
void save_topic(const char* who, SaveTopic topic) {
    plat::Json* map = map_to_write(who);
    if (!map) return;
    const SaveOwners o = owners();
    for (const SaveKeyRow& row : kSaveKeys)
        if (row.topic == topic) put(*map, row, o);
    write_map(*map);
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
    // A value that is no whole number names no row, so the default stays, as for a row that
    // does not exist.
    std::optional<int> row = plat::storage_whole(*eq);
    bool is_row = row && *row >= 0 && size_t(*row) < rows;
    if (row && (*row == kNone || (is_row && (*table)[size_t(*row)].item_purchased == 1)))
        store.item_equip[size_t(sf)][0] = *row;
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
    SaveOwners o = owners();
    o.master = &m;
    master_defaults(o);
    save_save_all();
}

void save_load_all(o_master& m) {
    plat::Json& map = m.sSave_map;
    if (!map.is_object()) map = plat::Json::object();
    SaveOwners o = owners();
    o.master = &m;
    g_loaded = true;
    // Fields whose keys are missing keep the new file's values.
    master_defaults(o);

    bool whole = true;
    // A missing key is logged; only a required one sends the file to the repair.
    auto read = [&](const SaveKeyRow& row) -> std::optional<double> {
        std::optional<double> v = read_number(map, key(row));
        const bool no_int = v && row.value == SaveValue::whole && !plat::storage_whole(*v);
        if (v && !no_int) return v;
        log_bad_load(row.bad_load);
        if (no_int)
            plat::log_line(key(row) + ": " + number_text(*v) + " is no whole number in range");
        if (row.need == SaveKeyNeed::required) whole = false;
        return std::nullopt;
    };

    std::optional<double> reset = read(kSaveKeys[sKey_reset]);
    if (reset && *reset != 0) {
        save_save_all();
        return;
    }

    const SaveKeyRow& version = kSaveKeys[sKey_version_crnt];
    std::string version_prev;
    if (plat::json_has_string(map, key(version)))
        version_prev = plat::json_string(map, key(version), "");
    else
        log_bad_load(version.bad_load);
    put(map, version, o);
    const bool same_version = version_prev == version.dflt_text;

    auto load = [&](const SaveKeyRow& row) {
        std::optional<double> v = read(row);
        if (v && row.value == SaveValue::volume) v = within_unit(map, row, *v);
        if (!v || !o.has(row.owner) || (row.this_version && !same_version)) return;
        row.load(o, *v);
        if (row.log_loaded) plat::log_line(key(row) + ": " + number_text(*v));
    };

    for (const SaveKeyRow& row : kSaveKeys) {
        if (row.topic != SaveTopic::launch) continue;
        load(row);
        put(map, row, o);
    }
    // The launch is counted even if the repair below rewrites the file.
    write_map(map);

    for (const SaveKeyRow& row : kSaveKeys) {
        if (row.topic == SaveTopic::file || row.topic == SaveTopic::launch) continue;
        load(row);
        if (row.id == kSaveStoreKeysAfter && o.store) {
            for (int sf : kSaveStorefronts) whole = load_storefront(map, *o.store, sf) && whole;
        }
    }

    if (!whole) {
        log_bad_load("Destroying old map");
        log_bad_load("Creating new map");
        map = plat::Json::object();
        log_bad_load("Saving all");
        save_save_all();
    }
}

void save_save_all() {
    plat::Json* map = map_to_write("save_save_all");
    if (!map) return;
    const SaveOwners o = owners();
    for (const SaveKeyRow& row : kSaveKeys) {
        put(*map, row, o);
        if (row.id == kSaveStoreKeysAfter && o.store) store_keys_set(*map, *o.store);
    }
    write_map(*map);
}

void save_map_write(const char* who) {
    if (plat::Json* map = map_to_write(who)) write_map(*map);
}

void save_score() {
    save_topic("save_score", SaveTopic::score);
}

void save_drkMtr() {
    save_topic("save_drkMtr", SaveTopic::drkMtr);
}

void save_store_item_purchased(int storefront, int item) {
    plat::Json* map = map_to_write("save_store_item_purchased");
    if (!map) return;
    const actors::ItemTable* table = actors::scr_store_get_item_store_ar(storefront);
    if (storefront == actors::storefront_drkMtr || !table || item < 0 ||
        size_t(item) >= table->size()) {
        plat::log_line("save_store_item_purchased: storefront " + std::to_string(storefront) +
                       " item " + std::to_string(item) +
                       " has no key; the file is written all the same");
    } else {
        (*map)[save_key_store_purchased(storefront, item)] =
            double((*table)[size_t(item)].item_purchased);
    }
    write_map(*map);
}

void save_store_item_equipped(int storefront) {
    plat::Json* map = map_to_write("save_store_item_equipped");
    if (!map) return;
    const auto* store = plat::inst<actors::o_store>();
    const bool keyed = std::find(kSaveStorefronts.begin(), kSaveStorefronts.end(), storefront) !=
                       kSaveStorefronts.end();
    if (!keyed) {
        plat::log_line("save_store_item_equipped: storefront " + std::to_string(storefront) +
                       " has no key; the file is written all the same");
    } else if (store) {
        (*map)[save_key_store_equipped(storefront)] =
            double(store->item_equip[size_t(storefront)][0]);
    }
    write_map(*map);
}

void save_graphics() {
    save_topic("save_graphics", SaveTopic::graphics);
}

void save_audio() {
    save_topic("save_audio", SaveTopic::audio);
}

void save_tutorial_completed() {
    save_topic("save_tutorial_completed", SaveTopic::tutorial);
}

}  // namespace core
