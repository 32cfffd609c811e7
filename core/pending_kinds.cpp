/*
 * Writes one value by field name into the instances of a kind, numbers and Json values each by
 * their own function, and sums up refusals in one log line.
 */
#include "core/pending_kinds.h"

#include <string>

#include "platform/log/log.h"
#include "platform/loop/engine.h"

namespace core::pending {

void write_each(std::string_view kind, std::string_view field, double value, std::string_view who) {
    bool hidden = false;
    // The |= evaluates its right side even once hidden is true; a short-circuiting || would stop
    // writing after the first refusal.
    plat::for_each_instance_named(
        kind, [&](plat::Instance& i) { hidden |= !plat::field_write(i, field, value); });
    if (hidden)
        plat::log_line(std::string(who) + ": " + std::string(kind) + " hides its " +
                       std::string(field));
}

void write_each_value(std::string_view kind, std::string_view field,
                      const nlohmann::ordered_json& value, std::string_view who) {
    bool hidden = false;
    plat::for_each_instance_named(
        kind, [&](plat::Instance& i) { hidden |= !i.named_value_set(field, value); });
    if (hidden)
        plat::log_line(std::string(who) + ": " + std::string(kind) + " hides its " +
                       std::string(field));
}

}  // namespace core::pending
