// The settings file's values, read once at start (web API address, ad identifiers, pages).
// Every key is optional; readers give the game's default when one is missing.
#pragma once

#include <optional>
#include <string>

#include "platform/json/json.h"

namespace core {

void settings_set(const plat::Json& settings);
const plat::Json& settings();
std::string setting_string(const char* key, const std::string& fallback);

// The seed the program was started with (--seed), which the master uses instead of the clock.
extern std::optional<uint64_t> boot_seed;

}  // namespace core
