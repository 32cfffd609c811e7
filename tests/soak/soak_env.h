// Frame counts of the soak tests, longer through the environment.
#pragma once

#include <cstdlib>
#include <string>

namespace soak {

// The environment's whole number under `name`, or `fallback` when it is unset or not a
// positive number.
inline long long env_frames(const char* name, long long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const long long n = std::strtoll(v, &end, 10);
    return end && *end == '\0' && n > 0 ? n : fallback;
}

}  // namespace soak
