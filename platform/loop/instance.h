// The base of every object in the game: built-in fields, the events an object can handle and
// the named-field lookup the state handshake uses. The engine (engine.h) owns instances; code
// keeps their handles (InstId), never their pointers across frames.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/assets/sprite.h"
#include "platform/loop/kind.h"

namespace plat {

using InstId = long long;
constexpr InstId noone = -4;
using LayerId = int;
constexpr LayerId kNoLayer = -1;
constexpr int kAlarmCount = 12;

// An answer from the HTTP client, delivered to every active instance in the frame loop.
struct HttpEvent {
    int id = 0;           // the request id handed out when the request was made
    int status = 0;       // 0 done, negative for a failure in transport
    int http_status = 0;  // 0 when no answer came
    std::string result;   // the answer's body text
};

// A field an object exposes by name (finish flags and the like).
using FieldRef = std::variant<std::monostate, double*, int*, bool*>;
double field_get(const FieldRef& f);
void field_set(const FieldRef& f, double v);
inline bool field_exists(const FieldRef& f) { return !std::holds_alternative<std::monostate>(f); }

class Instance {
public:
    virtual ~Instance() = default;

    static KindId kind_id();
    virtual KindId kind() const = 0;

    // ---- events (all optional)
    virtual void ev_create() {}
    virtual void ev_begin_step() {}
    virtual void ev_step() {}
    virtual void ev_end_step() {}
    virtual void ev_draw() { draw_self(); }
    virtual void ev_draw_gui() {}
    virtual void ev_draw_gui_end() {}
    virtual void ev_clean_up() {}
    virtual void ev_room_start() {}
    virtual void ev_alarm(int /*n*/) {}
    virtual void ev_async_http(const HttpEvent& /*e*/) {}
    virtual void ev_async_social(const nlohmann::ordered_json& /*e*/) {}
    virtual void ev_async_system(const nlohmann::ordered_json& /*e*/) {}

    // Fields found by name; an object lists its own with PLAT_NAMED_FIELDS.
    virtual FieldRef named_field(std::string_view /*name*/) { return {}; }
    // Non-numeric fields (texts, tables of texts) set by name; false when the object has none
    // of that name or refuses the value's shape.
    virtual bool named_value_set(std::string_view /*name*/, const nlohmann::ordered_json& /*v*/) {
        return false;
    }

    // Draws the instance's sprite with its image fields (what an object with no draw event shows).
    void draw_self();

    // ---- built-in fields
    InstId id = noone;
    double x = 0, y = 0;
    double xstart = 0, ystart = 0;
    double xprevious = 0, yprevious = 0;
    SpriteId sprite_index = kNoSprite;
    SpriteId mask_index = kNoSprite;  // kNoSprite: the sprite is the mask
    double image_index = 0;
    double image_speed = 0;  // frames advanced per step
    double image_xscale = 1, image_yscale = 1;
    double image_angle = 0;
    uint32_t image_blend = 0xFFFFFF;
    double image_alpha = 1;
    bool visible = true;
    bool persistent = false;
    std::array<int, kAlarmCount> alarm{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    LayerId layer = kNoLayer;

    bool alive() const { return alive_; }
    bool active() const { return alive_ && active_; }
    uint64_t serial() const { return serial_; }
    int event_order() const { return event_order_; }

private:
    friend class Engine;
    bool alive_ = true;
    bool active_ = true;
    uint64_t serial_ = 0;  // creation order
    int event_order_ = 0;
};

// Fields of kinds the caller has no header for, by the names the kind lists.
// The value, or `fallback` when the instance lists no such field.
inline double field_read(Instance& i, std::string_view name, double fallback) {
    const FieldRef f = i.named_field(name);
    return field_exists(f) ? field_get(f) : fallback;
}
// Sets the field; false when the instance lists no such field.
inline bool field_write(Instance& i, std::string_view name, double v) {
    const FieldRef f = i.named_field(name);
    if (!field_exists(f)) return false;
    field_set(f, v);
    return true;
}

namespace detail {
FieldRef match_named_field(std::string_view want, std::string_view names,
                           std::initializer_list<FieldRef> refs);
}

}  // namespace plat

// Lists fields that other code finds by name:  PLAT_NAMED_FIELDS(gS_fin_boot, gS_fin_playStart)
// A name the class does not list is looked up in its parent kind's list, and so on up the
// chain, so a kind that lists fields of its own still shows those of its family. Only a class
// that declares its kind (PLAT_KIND) may list fields.
#define PLAT_NAMED_FIELDS(...)                                                   \
public:                                                                          \
    plat::FieldRef named_field(std::string_view name_) override {                \
        static_assert(std::is_same_v<plat_kind_self_, std::remove_cvref_t<decltype(*this)>>, \
                      "PLAT_NAMED_FIELDS needs PLAT_KIND in the same class");    \
        const plat::FieldRef own_ = plat::detail::match_named_field(             \
            name_, #__VA_ARGS__, {PLAT_FIELD_REFS(__VA_ARGS__)});                \
        return plat::field_exists(own_) ? own_ : plat_kind_parent_::named_field(name_); \
    }                                                                            \
                                                                                 \
private:

#define PLAT_FIELD_REF_(f) plat::FieldRef(&this->f)
#define PLAT_FIELD_REFS(...) PLAT_FOR_EACH_(PLAT_FIELD_REF_, __VA_ARGS__)
#define PLAT_EXPAND_(...) __VA_ARGS__
#define PLAT_FE_1(m, a) m(a)
#define PLAT_FE_2(m, a, ...) m(a), PLAT_FE_1(m, __VA_ARGS__)
#define PLAT_FE_3(m, a, ...) m(a), PLAT_FE_2(m, __VA_ARGS__)
#define PLAT_FE_4(m, a, ...) m(a), PLAT_FE_3(m, __VA_ARGS__)
#define PLAT_FE_5(m, a, ...) m(a), PLAT_FE_4(m, __VA_ARGS__)
#define PLAT_FE_6(m, a, ...) m(a), PLAT_FE_5(m, __VA_ARGS__)
#define PLAT_FE_7(m, a, ...) m(a), PLAT_FE_6(m, __VA_ARGS__)
#define PLAT_FE_8(m, a, ...) m(a), PLAT_FE_7(m, __VA_ARGS__)
#define PLAT_FE_9(m, a, ...) m(a), PLAT_FE_8(m, __VA_ARGS__)
#define PLAT_FE_10(m, a, ...) m(a), PLAT_FE_9(m, __VA_ARGS__)
#define PLAT_FE_11(m, a, ...) m(a), PLAT_FE_10(m, __VA_ARGS__)
#define PLAT_FE_12(m, a, ...) m(a), PLAT_FE_11(m, __VA_ARGS__)
#define PLAT_FE_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, NAME, ...) NAME
#define PLAT_FOR_EACH_(m, ...)                                                              \
    PLAT_EXPAND_(PLAT_FE_PICK_(__VA_ARGS__, PLAT_FE_12, PLAT_FE_11, PLAT_FE_10, PLAT_FE_9,  \
                               PLAT_FE_8, PLAT_FE_7, PLAT_FE_6, PLAT_FE_5, PLAT_FE_4,       \
                               PLAT_FE_3, PLAT_FE_2, PLAT_FE_1)(m, __VA_ARGS__))
