/*
 * Keeps one program-wide JSON object, which settings_set replaces whole and both readers consult.
 */
#include "core/settings.h"

namespace core {
namespace {
plat::Json& store() {
    static plat::Json s = plat::Json::object();
    return s;
}
}  // namespace

std::optional<uint64_t> boot_seed;

void settings_set(const plat::Json& settings) {
    // Anything but an object becomes an empty one, so lookups give their fallback.
    store() = settings.is_object() ? settings : plat::Json::object();
}

const plat::Json& settings() { return store(); }

std::string setting_string(const char* key, const std::string& fallback) {
    return plat::json_string(store(), key, fallback);
}

}  // namespace core
