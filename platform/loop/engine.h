// Layer platform (cmake/layers.cmake): uses platform/ only.
// The engine: owns every instance and the current room, and runs the frame.
//
// A frame: pointer input is latched, asynchronous answers (HTTP, social, system) are delivered,
// then begin step, alarms, step, end step, draw (layers from the back, each layer's sprite
// elements, instances and draw hooks), draw GUI, draw GUI end, present. At the end of the frame
// destroyed instances are freed and a requested room change takes effect.
//
// Instances created during an event join the walk of the next event phase; destroyed ones run
// their clean-up at once, stop counting at once and are skipped from then on.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/loop/instance.h"
#include "platform/room/room.h"

namespace plat {

// ---- creation and destruction
// Creates an instance of the kind on the named layer of the current room (the room's first
// layer when the name is empty or unknown), runs its create event at once and returns its handle.
InstId instance_create_layer(double x, double y, std::string_view layer, KindId kind);
InstId instance_create_layer(double x, double y, LayerId layer, KindId kind);
template <class T>
T* create(double x, double y, std::string_view layer = {});
void instance_destroy(InstId id);
void instance_destroy(Instance* inst);
void instance_destroy_kind(KindId kind);

// ---- lookup: a stale or destroyed handle reads as gone and is never dereferenced
Instance* instance_get(InstId id);          // null unless alive (active or not)
Instance* instance_get_active(InstId id);   // null unless alive and active
bool instance_exists(InstId id);            // alive and active
bool instance_exists_kind(KindId kind);     // any active instance of the kind or a descendant
int instance_number(KindId kind);           // active instances of the kind and descendants
Instance* instance_find(KindId kind, int n);  // the n-th in creation order, or null
template <class T>
T* inst();  // the first active instance of a controller kind, or null
template <class T>
T* inst_get(InstId id);  // the instance if alive, active and of kind T

// ---- activation: deactivated instances keep their fields and are skipped by every event,
// drawing, query and count until activated again
void instance_deactivate(InstId id);
void instance_activate(InstId id);
void instance_deactivate_kind(KindId kind);
void instance_activate_kind(KindId kind);
void instance_set_layer(InstId id, LayerId layer);

// ---- walks in creation order over active instances of a kind and its descendants; safe while
// instances are created (not visited by this walk) and destroyed (skipped)
void for_each_instance(KindId kind, const std::function<void(Instance&)>& fn);
// The same walk over the kind registered under `kind_name`; none while no such kind exists.
void for_each_instance_named(std::string_view kind_name,
                             const std::function<void(Instance&)>& fn);
// The same walk, stopping at the first instance for which fn returns false.
void for_each_instance_while(KindId kind, const std::function<bool(Instance&)>& fn);
template <class T, class F>
void each(F&& fn);
std::vector<InstId> instance_ids(KindId kind);

// Every active instance that declares the named field, with the field.
struct NamedFieldHolder {
    Instance* inst;
    FieldRef field;
};
std::vector<NamedFieldHolder> instances_with_field(std::string_view name);

// Lower orders run first within each event phase; equal orders run in creation order.
void instance_set_event_order(InstId id, int order);

// ---- asynchronous events, delivered at the start of the next frame
void post_http_event(HttpEvent e);
void post_social_event(nlohmann::ordered_json e);
void post_system_event(nlohmann::ordered_json e);

// ---- rooms
void room_goto(RoomId r);  // takes effect at the end of the frame
// Enters a room at once (program start, before the first frame).
void room_enter_now(RoomId r);

// ---- the frame
struct FrameHooks {
    std::function<void()> before_events;  // after input, before async delivery (scripted input)
    std::function<void()> after_frame;    // after present and the end-of-frame work
};
void engine_set_hooks(FrameHooks hooks);
// Work done at the start of every frame, after input and before the asynchronous events are
// delivered (the HTTP client's poll, the platform services' answers). Pollers outlive
// engine_reset; their owners remove them.
int engine_add_poller(std::function<void()> fn);
void engine_remove_poller(int id);
void engine_run_frame();
long long engine_frame();  // frames completed
// The length of the last frame in microseconds, read from the frame clock as each frame begins.
long long engine_delta_us();
void engine_reset();       // destroys everything (clean-up runs), clears the room; tests reuse it
int engine_instance_total();  // alive instances, active or not

// ---- implementation of the templates
namespace detail {
Instance* first_active(KindId kind);
}
template <class T>
T* create(double x, double y, std::string_view layer) {
    return static_cast<T*>(instance_get(instance_create_layer(x, y, layer, T::kind_id())));
}
template <class T>
T* inst() {
    return static_cast<T*>(detail::first_active(T::kind_id()));
}
template <class T>
T* inst_get(InstId id) {
    Instance* i = instance_get_active(id);
    return i && kind_is(i->kind(), T::kind_id()) ? static_cast<T*>(i) : nullptr;
}
template <class T, class F>
void each(F&& fn) {
    for_each_instance(T::kind_id(), [&](Instance& i) { fn(static_cast<T&>(i)); });
}

}  // namespace plat
