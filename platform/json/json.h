// Nested maps and lists for save files, settings, HTTP bodies and analytics, with an encoder
// that writes whole numbers without decimals and a decoder and readers that never throw.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace plat {

// Objects keep insertion order, so an encoded body reads in the order the game built it.
using Json = nlohmann::ordered_json;

// Compact text. A floating value that is whole and within +-2^53 is written as an integer
// (5.0 -> 5, -0.0 -> 0), other numbers as the shortest decimal that reads back the same.
// NaN and infinity become null; invalid UTF-8 in a string becomes U+FFFD (one log line each).
std::string json_encode(const Json& v);

struct JsonResult {
    bool ok = false;
    Json value;         // null unless ok
    std::string error;  // position and reason, never any of the input text
};

// Empty input, trailing garbage and nesting deeper than 512 levels are errors.
JsonResult json_decode(std::string_view text);

// Readers for saved maps and server answers: a missing key, a value of another type or an
// `obj` that is not an object gives the fallback. Bools read as numbers 1 and 0.
double json_number(const Json& obj, std::string_view key, double fallback);
std::string json_string(const Json& obj, std::string_view key, const std::string& fallback);
bool json_has_number(const Json& obj, std::string_view key);  // true for bools too
bool json_has_string(const Json& obj, std::string_view key);

}  // namespace plat
