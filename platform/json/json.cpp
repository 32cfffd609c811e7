/*
 * Turns Json trees into compact text and text back into trees, and reads single values out of
 * objects with a fallback. Encoding walks the tree through one Encoder, which appends to a single
 * string and counts the values it had to replace, so that json_encode can log each kind once at
 * the end. Decoding first scans the raw text for excessive nesting, then parses, and turns a
 * parser exception into an error string without the quoted input. The readers share find_key,
 * which answers null both for a missing key and for a value that is not an object.
 */
#include "platform/json/json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/log/log.h"

namespace plat {
namespace {

// Up to this size a double holds each whole number exactly and the value fits int64_t, so the cast
// in number loses nothing.
constexpr double kMaxExactWhole = 9007199254740992.0;  // 2^53
// Arrays and objects count together: 512 open brackets pass, the 513th is refused.
constexpr int kMaxDepth = 512;

struct Encoder {
    std::string out;
    int non_finite = 0;
    int bad_utf8 = 0;

    void number(double d) {
        if (!std::isfinite(d)) {
            ++non_finite;
            out += "null";
            return;
        }
        // The longest shortest-form double takes 24 characters, as in -2.2250738585072014e-308, so
        // the conversion cannot run out of room.
        char buf[32];
        std::to_chars_result r;
        // Without the integer branch to_chars would pick the shorter scientific form for round
        // values: 100000.0 would come out as 1e+05.
        if (d == std::trunc(d) && std::fabs(d) <= kMaxExactWhole)
            r = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(d));
        else
            r = std::to_chars(buf, buf + sizeof buf, d);
        out.append(buf, r.ptr);
    }

    template <typename Int>
    void integer(Int i) {
        // A 64-bit integer needs at most 20 characters, as in -9223372036854775808.
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, i);
        out.append(buf, r.ptr);
    }

    // Length of the well-formed UTF-8 sequence starting at s[i], or 0 if it is not one.
    static size_t utf8_length(std::string_view s, size_t i) {
        auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
        unsigned char c = at(i);
        size_t n;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        // 0x80 to 0xC1 cannot start a sequence: they are continuation bytes, or leads that could
        // only spell ASCII in two bytes.
        if (c >= 0xC2 && c <= 0xDF) n = 2;
        else if (c >= 0xE0 && c <= 0xEF) n = 3;
        else if (c >= 0xF0 && c <= 0xF4) n = 4;
        else return 0;
        // E0 80 80 would spell U+0000 in three bytes; with lo at A0 the smallest three-byte code
        // is U+0800.
        if (c == 0xE0) lo = 0xA0;        // overlong
        else if (c == 0xED) hi = 0x9F;   // surrogates
        else if (c == 0xF0) lo = 0x90;   // overlong
        else if (c == 0xF4) hi = 0x8F;   // above U+10FFFF
        // Tested before the later bytes are read, so a sequence cut off by the end of the string
        // counts as malformed.
        if (i + n > s.size()) return 0;
        if (at(i + 1) < lo || at(i + 1) > hi) return 0;
        for (size_t k = 2; k < n; ++k)
            if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
        return n;
    }

    // Copies in runs: ordinary bytes only advance i, and the stretch from run to i is appended
    // when a byte needs escaping or replacing. Then run restarts behind that byte.
    void string(std::string_view s) {
        out += '"';
        size_t run = 0;  // start of bytes not yet copied
        for (size_t i = 0; i < s.size();) {
            unsigned char c = static_cast<unsigned char>(s[i]);
            if (c >= 0x80) {
                size_t n = utf8_length(s, i);
                if (n) {
                    i += n;
                    continue;
                }
                out.append(s.data() + run, i - run);
                out += "\xEF\xBF\xBD";
                ++bad_utf8;
                // Only one byte is skipped, so the next is judged afresh: C3 41 gives one U+FFFD
                // and a plain A, while E2 82 at the end gives two U+FFFD.
                run = ++i;
                continue;
            }
            if (c >= 0x20 && c != '"' && c != '\\') {
                ++i;
                continue;
            }
            out.append(s.data() + run, i - run);
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            }
            }
            run = ++i;
        }
        // The tail after the last escape; for a string that needed none this is the whole of it.
        out.append(s.data() + run, s.size() - run);
        out += '"';
    }

    // Recurses as deep as the tree goes; for decoded trees kMaxDepth bounds that.
    void value(const Json& v) {
        switch (v.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : v.items()) {
                if (!first) out += ',';
                first = false;
                string(key);
                out += ':';
                value(item);
            }
            out += '}';
            break;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const Json& item : v) {
                if (!first) out += ',';
                first = false;
                value(item);
            }
            out += ']';
            break;
        }
        case Json::value_t::string: string(v.get_ref<const Json::string_t&>()); break;
        case Json::value_t::boolean: out += v.get<bool>() ? "true" : "false"; break;
        case Json::value_t::number_integer: integer(v.get<Json::number_integer_t>()); break;
        // Kept apart from the signed case, since 18446744073709551615 does not fit the signed
        // type.
        case Json::value_t::number_unsigned: integer(v.get<Json::number_unsigned_t>()); break;
        case Json::value_t::number_float: number(v.get<double>()); break;
        // Binary blobs have no JSON text; the game never builds them.
        case Json::value_t::binary:
        case Json::value_t::null:
        case Json::value_t::discarded: out += "null"; break;
        }
    }
};

// nlohmann's messages quote the token it stopped at; that is input, so it is cut off.
std::string clean_message(const Json::exception& e) {
    if (e.id == 406) return "number too large";  // its message quotes the number
    std::string m = e.what();
    if (m.rfind("[json.exception.", 0) == 0) {
        size_t close = m.find("] ");
        if (close != std::string::npos) m.erase(0, close + 2);
    }
    size_t cut = m.find("; last read:");
    if (cut != std::string::npos) m.erase(cut);
    return m;
}

// Finds nesting deeper than the limit before the parser builds it: the tree is walked
// recursively later (copies, comparisons, encoding), so a hostile answer must not get in.
size_t too_deep_at(std::string_view text) {
    // A surplus closing bracket can take this below zero, but the parser stops with an error at
    // that bracket and never builds what follows it.
    int depth = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            // Skips the escaped character, so that an escaped quote does not end the string and
            // later brackets in it stay uncounted.
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// The result points into obj and holds only while obj is alive and unchanged.
const Json* find_key(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

}  // namespace

std::string json_encode(const Json& v) {
    Encoder e;
    e.value(v);
    if (e.non_finite)
        log_line("json: " + std::to_string(e.non_finite) + " NaN or infinite number(s) as null");
    if (e.bad_utf8)
        log_line("json: " + std::to_string(e.bad_utf8) + " invalid UTF-8 byte(s) as U+FFFD");
    // A member of a local is not moved by a plain return, so the move is spelled out to avoid
    // copying the text.
    return std::move(e.out);
}

JsonResult json_decode(std::string_view text) {
    JsonResult r;
    if (text.empty()) {
        r.error = "empty input";
        return r;
    }
    size_t deep = too_deep_at(text);
    if (deep != std::string_view::npos) {
        // The offset counts from zero and the message from one: 513 opening brackets in a row are
        // reported at byte 513.
        r.error = "nesting deeper than " + std::to_string(kMaxDepth) + " levels at byte " +
                  std::to_string(deep + 1);
        return r;
    }
    try {
        r.value = Json::parse(text.data(), text.data() + text.size());
        r.ok = true;
    } catch (const Json::exception& e) {
        r.value = nullptr;
        r.error = clean_message(e);
    } catch (const std::exception&) {
        r.value = nullptr;
        r.error = "out of memory";
    }
    return r;
}

double json_number(const Json& obj, std::string_view key, double fallback) {
    const Json* v = find_key(obj, key);
    if (!v) return fallback;
    if (v->is_boolean()) return v->get<bool>() ? 1.0 : 0.0;
    // Integers beyond 2^53 are rounded to a double here.
    if (v->is_number()) return v->get<double>();
    return fallback;
}

std::string json_string(const Json& obj, std::string_view key, const std::string& fallback) {
    const Json* v = find_key(obj, key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

// Accepts the same types as json_number, so true means json_number will not use its fallback.
bool json_has_number(const Json& obj, std::string_view key) {
    const Json* v = find_key(obj, key);
    return v && (v->is_number() || v->is_boolean());
}

bool json_has_string(const Json& obj, std::string_view key) {
    const Json* v = find_key(obj, key);
    return v && v->is_string();
}

}  // namespace plat
