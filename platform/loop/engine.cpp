/*
 * Runs instances, rooms, layers and drawing, with one Engine object holding the state that the
 * free functions reach through E(). engine_run_frame takes a frame through pollers, queued async
 * events, step events with alarms, animation and drawing, and only then frees destroyed instances
 * and changes the room. Instances live in numbered slots and are named by ids that go stale once
 * the slot is reused. Creation puts an instance on a pending list that the next phase merges into
 * the event order, and destruction only marks it, so event code can create and destroy while a
 * loop is running.
 */
#include "platform/loop/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/clock/clock.h"
#include "platform/log/log.h"
#include "platform/render/render.h"

namespace plat {

// get_if yields a pointer to the pointer held in f, hence the two stars. A bool reads as 1 or 0,
// and a ref holding none of the four kinds reads as 0.
double field_get(const FieldRef& f) {
    if (auto p = std::get_if<double*>(&f)) return **p;
    if (auto p = std::get_if<int*>(&f)) return **p;
    if (auto p = std::get_if<bool*>(&f)) return **p ? 1.0 : 0.0;
    if (auto p = std::get_if<long long*>(&f)) return double(**p);
    return 0;
}

void field_set(const FieldRef& f, double v) {
    if (auto p = std::get_if<double*>(&f)) **p = v;
    if (auto p = std::get_if<int*>(&f)) **p = int(v);
    if (auto p = std::get_if<bool*>(&f)) **p = v > 0.5;
    if (auto p = std::get_if<long long*>(&f)) **p = (long long)v;
}

namespace detail {
// Pairs the n-th name of the comma-separated list with the n-th ref. With names "hp, speed" and
// want "speed", the second piece is cut with its leading blank, trimmed, and the second ref is
// returned. Without a match the result is a default FieldRef.
FieldRef match_named_field(std::string_view want, std::string_view names,
                           std::initializer_list<FieldRef> refs) {
    auto it = refs.begin();
    size_t pos = 0;
    // The last piece has no comma behind it, so pos then becomes names.size() + 1 and ends the
    // loop.
    while (pos <= names.size() && it != refs.end()) {
        size_t end = names.find(',', pos);
        if (end == std::string_view::npos) end = names.size();
        std::string_view n = names.substr(pos, end - pos);
        while (!n.empty() && n.front() == ' ') n.remove_prefix(1);
        while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
        if (n == want) return *it;
        ++it;
        pos = end + 1;
    }
    return {};
}
}  // namespace detail

KindId Instance::kind_id() {
    // The static registers the kind once, on the first call. It has no parent, so walks up the
    // ancestors of kinds derived from it end here.
    static const KindId k = kind_register("Instance", kNoKind, {});
    return k;
}

void Instance::draw_self() {
    if (sprite_index == kNoSprite) return;
    draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                    image_blend, image_alpha);
}

// ---------------------------------------------------------------------------------------------
class Engine {
public:
    // gen is part of the id, so it tells the present occupant from earlier ones. inst is null
    // while the slot waits for reuse.
    struct Slot {
        std::unique_ptr<Instance> inst;
        uint32_t gen = 0;
    };
    struct RoomLayer {
        std::string name;
        int depth = 0;
        bool visible = true;
        double x = 0, y = 0;
        // Both counts must follow each creation and removal: draw_frame trusts them to pass over a
        // layer without scanning the elements or hooks.
        int elements = 0;  // alive sprite elements on the layer
        int hooks = 0;     // draw hooks on the layer
        // A background image repeated across the view, behind the layer's elements.
        SpriteId bg_spr = kNoSprite;
        double bg_scale = 1;
        bool bg_htiled = false, bg_vtiled = false;
    };
    // x and y are relative to the layer, whose own position is added when drawing. A destroyed
    // element keeps its entry with alive false, so the other ids, which are indexes, do not shift.
    struct Element {
        LayerId layer = kNoLayer;
        SpriteId spr = kNoSprite;
        double x = 0, y = 0, xs = 1, ys = 1, angle = 0, alpha = 1, index = 0;
        uint32_t blend = c_white;
        bool alive = false;
    };
    // The layer is remembered by name as well, because a LayerId is an index into the current
    // room's layers; enter_room looks the name up again.
    struct Hook {
        std::string layer_name;
        LayerId layer = kNoLayer;
        LayerDrawHook fn;
    };

    // An id is gen * kSlotSpan + slot. Generation 3 in slot 5 gives 3 * 1048576 + 5 = 3145733, and
    // get takes it apart again by division and remainder.
    static constexpr long long kSlotSpan = 1 << 20;
    // Clean-up events may create instances; ending them all repeats at most this often.
    static constexpr int kMaxEndPasses = 64;

    std::vector<Slot> slots;
    std::deque<uint32_t> free_slots;  // oldest first, so a slot's reuse is spread out
    std::vector<Instance*> order;     // event order: (event_order, creation)
    std::vector<Instance*> pending;   // created since the last phase began
    bool order_dirty = false;
    std::vector<std::vector<Instance*>> by_kind;  // creation order, descendants included
    // Tally by KindId, with each instance counted under its ancestors too, so instance_number
    // needs no walk.
    std::vector<int> active_count;
    // Destroyed but not yet freed; pointers to these stay valid until free_dead.
    std::vector<Instance*> dead;
    // Grows with each creation, unlike ids, whose slots are reused, so it can settle the order of
    // instances with equal event_order_.
    uint64_t next_serial = 1;
    // Generations start above every one an earlier engine (before engine_reset) handed out, so
    // a handle kept across a reset cannot name a later instance.
    uint32_t gen_floor = 0;
    int walking = 0;  // phases and walks under way: entering a room now would free their instances

    std::vector<RoomDef> rooms;
    RoomId current = kNoRoom;
    // Set by room_goto and acted on at the end of the frame; of several requests in one frame the
    // last one wins.
    RoomId requested = kNoRoom;
    std::vector<RoomLayer> layers;
    std::vector<Element> elements;
    std::vector<std::unique_ptr<Hook>> hooks;  // index is the hook id; null once removed
    // Hooks removed while the layers draw: one of them may be the hook that is running.
    std::vector<std::unique_ptr<Hook>> retired_hooks;
    bool drawing_layers = false;

    // The draw lists, kept from frame to frame: the layers back to front (equal depths in layer
    // order) and each layer's alive instances in event order. Activation and visibility are
    // read as each instance's turn comes, so only a change of depth, layer, order or membership
    // makes them stale; they are rebuilt at the next draw.
    std::vector<LayerId> draw_layers;
    std::vector<std::vector<Instance*>> draw_lists;
    std::vector<LayerId> listed_layer;  // beside `order`: the layer each instance was listed on
    bool draw_stale = true;

    double view_x = 0, view_y = 0, view_w = 1080, view_h = 1920;
    int display_w = 1080, display_h = 1920;
    int app_w = 1080, app_h = 1920;
    double gui_w = 1080, gui_h = 1920;

    std::deque<HttpEvent> http_q;
    std::deque<nlohmann::ordered_json> social_q, system_q;
    FrameHooks frame_hooks;
    long long frame = 0;
    long long delta_us = kSixtiethUs;
    bool in_frame = false;

    // Kinds can be registered after the engine was made, so add calls this before it indexes the
    // tables by kind.
    void grow_kinds() {
        size_t n = size_t(kind_count());
        if (by_kind.size() < n) {
            by_kind.resize(n);
            active_count.resize(n, 0);
        }
    }

    template <class F>
    void for_ancestors(KindId k, F&& f) {
        // Visits k itself first, then each parent, until kind_info finds no record.
        for (const KindInfo* info = kind_info(k); info; info = kind_info(info->parent)) {
            f(k);
            k = info->parent;
        }
    }

    void count_active(Instance* i, int delta) {
        for_ancestors(i->kind(), [&](KindId k) { active_count[size_t(k)] += delta; });
    }

    Instance* get(InstId id) {
        // add never makes such an id, since its generations start at 1.
        if (id <= 0) return nullptr;
        long long slot = id % kSlotSpan;
        long long gen = id / kSlotSpan;
        if (slot >= (long long)slots.size()) return nullptr;
        Slot& s = slots[size_t(slot)];
        // A valid slot number is not enough: the generation must match the one the id was made
        // with, and an instance that is destroyed but not yet freed already counts as gone.
        if (s.gen != gen || !s.inst || !s.inst->alive_) return nullptr;
        return s.inst.get();
    }

    // Takes ownership and makes the instance findable by id and kind at once, though phases see it
    // only after the next merge. ev_create is left to the caller, which runs it when id, position
    // and layer are set.
    InstId add(std::unique_ptr<Instance> inst, LayerId layer, double x, double y) {
        grow_kinds();
        uint32_t slot;
        // Below 256 slots a new one is appended even if others are free; from then on the slot
        // that was freed longest ago is taken first.
        if (!free_slots.empty() && slots.size() >= 256) {
            slot = free_slots.front();
            free_slots.pop_front();
        } else {
            slot = uint32_t(slots.size());
            slots.emplace_back();
            // Starting from the floor puts the first id above those from before a reset: with a
            // floor of 7 the first generation is 8.
            slots.back().gen = gen_floor;
        }
        Slot& s = slots[slot];
        // Runs from 1 to 2^30 - 1 and then starts again at 1. With slot numbers under 2^20 an id
        // stays below 2^50, which a double holds exactly, so field_get can carry one unchanged.
        s.gen = s.gen + 1 >= (1u << 30) ? 1 : s.gen + 1;
        Instance* p = inst.get();
        s.inst = std::move(inst);
        p->id = (long long)s.gen * kSlotSpan + slot;
        p->serial_ = next_serial++;
        p->x = p->xstart = p->xprevious = x;
        p->y = p->ystart = p->yprevious = y;
        p->layer = layer;
        pending.push_back(p);
        for_ancestors(p->kind(), [&](KindId k) { by_kind[size_t(k)].push_back(p); });
        count_active(p, +1);
        return p->id;
    }

    // Marks and queues the instance before running its event. If ev_clean_up destroys the same
    // instance again, the alive_ test returns at once, so it is neither queued nor cleaned up
    // twice. The memory stays until free_dead because the instance's own code may be running.
    void destroy(Instance* p) {
        if (!p || !p->alive_) return;
        // set_active has already taken a deactivated instance off the tally; subtracting again
        // would leave it one short.
        if (p->active_) count_active(p, -1);
        p->alive_ = false;
        dead.push_back(p);
        p->ev_clean_up();
    }

    void set_active(Instance* p, bool on) {
        // Returning when nothing changes keeps active_count right, as each real change moves it by
        // exactly one.
        if (!p || !p->alive_ || p->active_ == on) return;
        p->active_ = on;
        count_active(p, on ? +1 : -1);
    }

    void merge_pending() {
        if (!pending.empty()) {
            draw_stale = true;
            // Holds the highest event order so far, so a sort is asked for only when needed:
            // appending 0 after 0 keeps the order, appending -5 after 0 sets order_dirty.
            int last = order.empty() ? INT32_MIN : order.back()->event_order_;
            for (Instance* p : pending) {
                if (p->event_order_ < last) order_dirty = true;
                last = std::max(last, p->event_order_);
                order.push_back(p);
            }
            pending.clear();
        }
        if (order_dirty) {
            std::stable_sort(order.begin(), order.end(), [](Instance* a, Instance* b) {
                if (a->event_order_ != b->event_order_) return a->event_order_ < b->event_order_;
                return a->serial_ < b->serial_;
            });
            order_dirty = false;
            draw_stale = true;
        }
    }

    template <class F>
    void phase(F&& f) {
        // The merge comes before the count is taken. Instances created by f wait in pending for
        // the next phase, and destroyed ones stay listed until free_dead, so the indexes hold
        // during the loop.
        merge_pending();
        Walking w(*this);
        size_t n = order.size();
        for (size_t i = 0; i < n; ++i) {
            Instance* p = order[i];
            if (p->active()) f(*p);
        }
    }

    template <class F>
    void walk_kind(KindId kind, F&& fn) {
        walk_kind_while(kind, [&](Instance& i) {
            fn(i);
            return true;
        });
    }

    // A kind the tables do not reach yet has had no instance (add grows them).
    template <class F>
    void walk_kind_while(KindId kind, F&& fn) {
        if (kind < 0 || size_t(kind) >= by_kind.size()) return;
        size_t n = by_kind[size_t(kind)].size();  // instances made during the walk are not visited
        Walking w(*this);
        for (size_t i = 0; i < n; ++i) {
            // Looked up by index on each turn, because an instance created in fn may grow this
            // list or by_kind itself and leave references or iterators dangling.
            Instance* p = by_kind[size_t(kind)][i];
            if (p->active() && !fn(*p)) return;
        }
    }

    // The n-th active instance of the kind in creation order; runs no code, so needs no guard.
    Instance* find_active(KindId kind, int n) const {
        if (kind < 0 || size_t(kind) >= by_kind.size()) return nullptr;
        for (Instance* p : by_kind[size_t(kind)])
            if (p->active() && n-- == 0) return p;
        return nullptr;
    }

    // Scope guard for the walking count; it is lowered on early returns too, such as the one in
    // walk_kind_while.
    struct Walking {
        Engine& e;
        explicit Walking(Engine& en) : e(en) { ++e.walking; }
        ~Walking() { --e.walking; }
        Walking(const Walking&) = delete;
        Walking& operator=(const Walking&) = delete;
    };

    // Destroys every alive instance, or every one but the persistent ones. Clean-up events may
    // create instances (they go the same way) or destroy others, so each pass walks a copy and
    // the passes go on until one finds nothing left to end.
    void end_instances(bool keep_persistent) {
        for (int pass = 0; pass < kMaxEndPasses; ++pass) {
            // Brings in what the previous pass created. If ending A creates B, the second pass
            // merges and ends B, and the third finds nothing and returns.
            merge_pending();
            std::vector<Instance*> all = order;
            bool any = false;
            for (Instance* p : all) {
                if (!p->alive_ || (keep_persistent && p->persistent)) continue;
                destroy(p);
                any = true;
            }
            if (!any) return;
        }
        // Takes in what the last pass created, so order is complete for the caller even when the
        // limit was hit.
        merge_pending();
        log_line("instance: clean-up events keep creating instances; some are left alive");
    }

    // Frees destroyed instances; only between frames, when no walk can hold their pointers.
    void free_dead() {
        if (dead.empty()) return;
        // The lists are cleared of dead entries before the slots are reset, since this test reads
        // alive_ through the pointers.
        auto gone = [](Instance* p) { return !p->alive_; };
        order.erase(std::remove_if(order.begin(), order.end(), gone), order.end());
        pending.erase(std::remove_if(pending.begin(), pending.end(), gone), pending.end());
        for (auto& list : by_kind) list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
        draw_stale = true;
        for (Instance* p : dead) {
            // The remainder of the id is its slot number. The slot keeps its gen, which add raises
            // on reuse, so old ids stop matching.
            long long slot = p->id % kSlotSpan;
            slots[size_t(slot)].inst.reset();
            free_slots.push_back(uint32_t(slot));
        }
        dead.clear();
    }

    LayerId layer_by_name(std::string_view name) const {
        for (size_t i = 0; i < layers.size(); ++i)
            if (layers[i].name == name) return LayerId(i);
        return kNoLayer;
    }

    RoomLayer* layer(LayerId l) {
        return l >= 0 && size_t(l) < layers.size() ? &layers[size_t(l)] : nullptr;
    }

    Element* element(ElementId e) {
        return e >= 0 && size_t(e) < elements.size() && elements[size_t(e)].alive
                   ? &elements[size_t(e)]
                   : nullptr;
    }

    // Leaves the list as it is and lets the next merge_pending sort it, so an event that changes
    // an order does not reshuffle the loop it runs in.
    void set_event_order(Instance* p, int order) {
        if (!p || p->event_order_ == order) return;
        p->event_order_ = order;
        order_dirty = true;
    }

    int count_alive() const {
        int n = 0;
        for (const auto& s : slots) n += s.inst && s.inst->alive_ ? 1 : 0;
        return n;
    }

    // True when an instance's layer is no longer the one it is listed on (instance_set_layer,
    // or the public field written directly).
    bool layers_moved() const {
        // Also true before the first build; otherwise the two lists are compared position by
        // position, because a direct write to the field raises no flag.
        if (listed_layer.size() != order.size()) return true;
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i]->layer != listed_layer[i]) return true;
        return false;
    }

    void rebuild_draw_lists();
    void enter_room(RoomId r);
    void draw_frame();
    void draw_layer_background(const RoomLayer& L);
    void deliver_async();
};

namespace {
std::unique_ptr<Engine> g_engine;
// Each poller stays where it is while the list grows; one removed while the polls run (it may
// be the one running) is kept until they end.
struct Pollers {
    std::vector<std::unique_ptr<std::function<void()>>> fns;  // index is the poller id
    std::vector<std::unique_ptr<std::function<void()>>> removed;
    bool polling = false;
};
// Held outside Engine, so pollers and their ids outlast engine_reset.
Pollers& pollers() {
    static Pollers p;
    return p;
}
// Makes the engine on first use, so no set-up call is needed. engine_reset replaces the object, so
// a reference from here must not be kept across it.
Engine& E() {
    if (!g_engine) g_engine = std::make_unique<Engine>();
    return *g_engine;
}
}  // namespace

// Ends the instances that are not persistent, builds layers from the definition, moves the
// survivors onto them and then creates the placed instances. An unknown room is logged and leaves
// the present one as it was.
void Engine::enter_room(RoomId r) {
    if (r < 0 || size_t(r) >= rooms.size()) {
        log_line("room: no room " + std::to_string(r));
        return;
    }
    // Creation code and events run below; with this count raised, a room_enter_now from them
    // becomes a request and not a second entry inside this one.
    Walking w(*this);
    end_instances(true);
    // Persistent instances carry their layer over by name; only those still alive once every
    // clean-up has run.
    std::vector<std::pair<Instance*, std::string>> carried;
    for (Instance* p : order) {
        if (!p->alive_) continue;
        RoomLayer* l = layer(p->layer);
        // The name has to be read while the old layers exist, since the index means nothing among
        // the new ones.
        carried.emplace_back(p, l ? l->name : std::string());
    }
    // carried holds only alive instances, so its pointers survive this.
    free_dead();

    const RoomDef& def = rooms[size_t(r)];
    current = r;
    layers.clear();
    for (const LayerDef& ld : def.layers) layers.push_back({ld.name, ld.depth, ld.visible, 0, 0});
    // Gives a room defined without layers one, so that layer 0 exists as the fallback for
    // instances.
    if (layers.empty()) layers.push_back({"Instances", 0, true, 0, 0});
    // Element ids are indexes into this list, so an id from the previous room must not be used
    // from here on.
    elements.clear();
    // Hooks outlive the room. The new layers start with a hook count of zero, so it is built up
    // again here; a hook whose layer name is missing gets kNoLayer and is not drawn in this room.
    for (auto& h : hooks) {
        if (!h) continue;
        h->layer = layer_by_name(h->layer_name);
        if (RoomLayer* l = layer(h->layer)) ++l->hooks;
    }
    for (auto& [p, name] : carried) {
        LayerId l = layer_by_name(name);
        // A survivor whose layer has no namesake in the new room goes to the first layer.
        p->layer = l == kNoLayer ? 0 : l;
    }
    draw_stale = true;
    // A definition without a view size keeps the present size; the view position is kept in either
    // case.
    if (def.view_w > 0 && def.view_h > 0) {
        view_w = def.view_w;
        view_h = def.view_h;
    }

    for (const PlacedInstance& pi : def.instances) {
        // ev_create runs inside this call, so creation_code comes second and can override what the
        // event set. The lookup after it covers an instance that destroyed itself in ev_create.
        InstId id = instance_create_layer(pi.x, pi.y, pi.layer, pi.kind);
        if (Instance* p = get(id); p && pi.creation_code) pi.creation_code(*p);
    }
    if (def.creation_code) def.creation_code();
    // Persistent instances get this event as well, and it comes after all creation code.
    phase([](Instance& i) { i.ev_room_start(); });
}

void Engine::deliver_async() {
    if (!http_q.empty()) {
        // Taken out before delivery, so a handler that posts another http event fills the emptied
        // queue and that event waits for the next frame. A social event posted by an http handler
        // still arrives in this one, as its queue is taken later.
        std::deque<HttpEvent> q;
        q.swap(http_q);
        // Each event has a phase of its own, so an instance created while handling one event
        // receives the next.
        for (const HttpEvent& e : q) phase([&](Instance& i) { i.ev_async_http(e); });
    }
    if (!social_q.empty()) {
        std::deque<nlohmann::ordered_json> q;
        q.swap(social_q);
        for (const auto& e : q) phase([&](Instance& i) { i.ev_async_social(e); });
    }
    if (!system_q.empty()) {
        std::deque<nlohmann::ordered_json> q;
        q.swap(system_q);
        for (const auto& e : q) phase([&](Instance& i) { i.ev_async_system(e); });
    }
}

void Engine::rebuild_draw_lists() {
    draw_layers.resize(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) draw_layers[i] = LayerId(i);
    // Greater depth comes first and so lies further back: layers with depths 0, 100 and 0 are
    // drawn in the order 1, 0, 2.
    std::stable_sort(draw_layers.begin(), draw_layers.end(), [&](LayerId a, LayerId b) {
        return layers[size_t(a)].depth > layers[size_t(b)].depth;
    });
    draw_lists.resize(layers.size());
    for (auto& list : draw_lists) list.clear();  // keeps their room for the next build
    listed_layer.resize(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        Instance* p = order[i];
        // Recorded for each entry, listed for drawing or not, so that layers_moved can compare
        // both lists index by index.
        listed_layer[i] = p->layer;
        // An instance whose layer does not exist goes on no list and gets no ev_draw.
        if (p->alive_ && p->layer >= 0 && size_t(p->layer) < layers.size())
            draw_lists[size_t(p->layer)].push_back(p);
    }
    draw_stale = false;
}

// Tiles laid from the layer's position in steps of the scaled image, over what the view shows;
// an axis that is not tiled gets the one image at the layer's position.
void Engine::draw_layer_background(const RoomLayer& L) {
    const Sprite* s = sprite_data(L.bg_spr);
    // A size or scale of zero would make the step zero and the tiling loops endless.
    if (!s || s->width <= 0 || s->height <= 0 || L.bg_scale <= 0) return;
    const double tw = s->width * L.bg_scale, th = s->height * L.bg_scale;
    const auto first = [](double pos, double view, double size, bool tiled) {
        // Start of the last tile at or before the view's edge. For a layer at 10, tiles 100 wide
        // and a view at 250, floor(2.4) is 2 and the first tile starts at 210. floor rounds down
        // for a view left of the layer too, where the quotient is negative.
        return tiled ? pos + std::floor((view - pos) / size) * size : pos;
    };
    const double x0 = first(L.x, view_x, tw, L.bg_htiled);
    const double y0 = first(L.y, view_y, th, L.bg_vtiled);
    // An untiled axis ends one image after its start, so its loop runs once.
    const double x_end = L.bg_htiled ? view_x + view_w : x0 + tw;
    const double y_end = L.bg_vtiled ? view_y + view_h : y0 + th;
    // Handed over together, so the offscreen renderer lays every tile in one pass.
    static std::vector<SpriteDraw> tiles;
    tiles.clear();
    for (double y = y0; y < y_end; y += th)
        for (double x = x0; x < x_end; x += tw)
            tiles.push_back(SpriteDraw{x + s->xorig * L.bg_scale, y + s->yorig * L.bg_scale,
                                       L.bg_scale, L.bg_scale, 0, c_white, 1});
    draw_sprite_many(L.bg_spr, 0, tiles);
}

void Engine::draw_frame() {
    uint32_t bg = current >= 0 ? rooms[size_t(current)].background : c_black;
    render_begin_frame(bg);
    // Comes before the test for stale lists, because merging may set draw_stale; instances created
    // during the step events are thus drawn in this frame.
    merge_pending();
    // Built here only, so a change made by a draw event shows from the next frame, as before.
    if (draw_stale || layers_moved()) rebuild_draw_lists();

    drawing_layers = true;
    for (LayerId l : draw_layers) {
        RoomLayer& L = layers[size_t(l)];
        const std::vector<Instance*>& listed = draw_lists[size_t(l)];
        const bool bg = L.bg_spr != kNoSprite;
        if (!L.visible || (listed.empty() && L.elements == 0 && L.hooks == 0 && !bg)) continue;
        // Set for each layer with the view read afresh, so a draw event that moves the view
        // affects the layers still to come.
        render_use_world(view_x, view_y, view_w, view_h);
        // From back to front a layer shows its background, its elements, its instances and last
        // its hooks.
        if (bg) draw_layer_background(L);
        if (L.elements > 0)
            for (const Element& e : elements)
                if (e.alive && e.layer == l)
                    draw_sprite_ext(e.spr, e.index, e.x + L.x, e.y + L.y, e.xs, e.ys, e.angle,
                                    e.blend, e.alpha);
        // Both flags are read as the turn comes, so an ev_draw that hides or deactivates a later
        // instance takes effect in this frame.
        for (Instance* p : listed)
            if (p->active() && p->visible) p->ev_draw();
        // Goes by index because a hook may add others and make the vector reallocate; the Hook
        // objects themselves stay put behind their pointers.
        if (L.hooks > 0)
            for (size_t h = 0; h < hooks.size(); ++h)
                if (hooks[h] && hooks[h]->layer == l) hooks[h]->fn();
    }
    drawing_layers = false;
    retired_hooks.clear();

    // A hidden layer hides its instances' interface drawing too.
    render_use_gui(gui_w, gui_h);
    auto shown = [this](Instance& i) {
        const RoomLayer* l = layer(i.layer);
        // An instance without an existing layer counts as shown here, although the layer loop
        // above does not draw it.
        return i.visible && (!l || l->visible);
    };
    // phase merges pending instances first, so one created by a draw event already gets its
    // interface events in this frame.
    phase([&](Instance& i) {
        if (shown(i)) i.ev_draw_gui();
    });
    phase([&](Instance& i) {
        if (shown(i)) i.ev_draw_gui_end();
    });
    render_end_frame();
}

// ---------------------------------------------------------------------------------------------
InstId instance_create_layer(double x, double y, std::string_view layer, KindId kind) {
    Engine& e = E();
    // An empty name asks for the default and is not logged, an unknown one is. Both go on as
    // kNoLayer, which the other overload turns into the first layer.
    LayerId l = layer.empty() ? kNoLayer : e.layer_by_name(layer);
    if (l == kNoLayer && !layer.empty()) log_line("room: no layer \"" + std::string(layer) + "\"");
    return instance_create_layer(x, y, l, kind);
}

InstId instance_create_layer(double x, double y, LayerId layer, KindId kind) {
    Engine& e = E();
    const KindInfo* info = kind_info(kind);
    if (!info || !info->factory) {
        log_line("instance: cannot create kind " + kind_name(kind));
        return noone;
    }
    // Before a room is entered there are no layers, and the instance is then on none.
    if (layer == kNoLayer || !e.layer(layer)) layer = e.layers.empty() ? kNoLayer : 0;
    InstId id = e.add(info->factory(), layer, x, y);
    Instance* p = e.get(id);
    // Runs after add, so the event can already find its own instance by id or kind. The id is
    // returned even if the event destroys the instance.
    p->ev_create();
    return id;
}

void instance_destroy(InstId id) { E().destroy(E().get(id)); }
void instance_destroy(Instance* inst) {
    // Goes through the id, so a pointer to an instance already destroyed but not yet freed does
    // nothing.
    if (inst) E().destroy(E().get(inst->id));
}
void instance_destroy_kind(KindId kind) {
    // The walk visits active instances only, so deactivated ones of the kind stay alive.
    E().walk_kind(kind, [](Instance& i) { E().destroy(&i); });
}

Instance* instance_get(InstId id) { return E().get(id); }
// Unlike instance_get, this gives null for a deactivated instance, and so instance_exists is false
// for one.
Instance* instance_get_active(InstId id) {
    Instance* p = E().get(id);
    return p && p->active() ? p : nullptr;
}
bool instance_exists(InstId id) { return instance_get_active(id) != nullptr; }
bool instance_exists_kind(KindId kind) { return instance_number(kind) > 0; }
int instance_number(KindId kind) {
    Engine& e = E();
    return kind >= 0 && size_t(kind) < e.active_count.size() ? e.active_count[size_t(kind)] : 0;
}
Instance* instance_find(KindId kind, int n) {
    return E().find_active(kind, n);
}

namespace detail {
Instance* first_active(KindId kind) {
    return E().find_active(kind, 0);
}
}  // namespace detail

void instance_deactivate(InstId id) { E().set_active(E().get(id), false); }
void instance_activate(InstId id) { E().set_active(E().get(id), true); }
void instance_deactivate_kind(KindId kind) {
    E().walk_kind(kind, [](Instance& i) { E().set_active(&i, false); });
}
void instance_activate_kind(KindId kind) {
    Engine& e = E();
    if (kind < 0 || size_t(kind) >= e.by_kind.size()) return;
    // walk_kind passes over deactivated instances, the very ones wanted here, so the kind's list
    // is gone through directly.
    std::vector<Instance*> list = e.by_kind[size_t(kind)];
    for (Instance* p : list) e.set_active(p, true);
}
void instance_set_layer(InstId id, LayerId layer) {
    Instance* p = E().get(id);
    if (!p || !E().layer(layer) || p->layer == layer) return;
    p->layer = layer;
    E().draw_stale = true;
}

void for_each_instance(KindId kind, const std::function<void(Instance&)>& fn) {
    E().walk_kind(kind, fn);
}

void for_each_instance_named(std::string_view kind_name,
                             const std::function<void(Instance&)>& fn) {
    const KindId k = kind_find(kind_name);
    if (k != kNoKind) E().walk_kind(k, fn);
}

void for_each_instance_while(KindId kind, const std::function<bool(Instance&)>& fn) {
    E().walk_kind_while(kind, fn);
}

// Returns ids and not pointers, so a caller may destroy instances while going through them and
// test each with instance_get.
std::vector<InstId> instance_ids(KindId kind) {
    std::vector<InstId> ids;
    E().walk_kind(kind, [&](Instance& i) { ids.push_back(i.id); });
    return ids;
}

// The pointers in the result are good only until their instance is freed, which for a destroyed
// one is the end of the frame.
std::vector<NamedFieldHolder> instances_with_field(std::string_view name) {
    std::vector<NamedFieldHolder> out;
    E().walk_kind(Instance::kind_id(), [&](Instance& i) {
        FieldRef f = i.named_field(name);
        if (field_exists(f)) out.push_back({&i, f});
    });
    return out;
}

void instance_set_event_order(InstId id, int order) {
    E().set_event_order(E().get(id), order);
}

// Waits for the next deliver_async: an event posted by a poller arrives in the same frame, one
// posted by a step event in the next.
void post_http_event(HttpEvent e) { E().http_q.push_back(std::move(e)); }
void post_social_event(nlohmann::ordered_json e) { E().social_q.push_back(std::move(e)); }
void post_system_event(nlohmann::ordered_json e) { E().system_q.push_back(std::move(e)); }

// ---- rooms
RoomId room_add(RoomDef def) {
    Engine& e = E();
    for (size_t i = 0; i < e.rooms.size(); ++i)
        if (e.rooms[i].name == def.name) {
            // Replaced in place, so the RoomId stays valid. If this is the current room, the new
            // background colour shows at the next draw, but layers and instances change only when
            // the room is entered again.
            e.rooms[i] = std::move(def);
            return RoomId(i);
        }
    e.rooms.push_back(std::move(def));
    return RoomId(e.rooms.size() - 1);
}
RoomId room_find(std::string_view name) {
    Engine& e = E();
    for (size_t i = 0; i < e.rooms.size(); ++i)
        if (e.rooms[i].name == name) return RoomId(i);
    return kNoRoom;
}
RoomId room_current() { return E().current; }
std::string room_name(RoomId r) {
    Engine& e = E();
    return r >= 0 && size_t(r) < e.rooms.size() ? e.rooms[size_t(r)].name : std::string();
}
void room_registry_clear() {
    E().rooms.clear();
    // draw_frame would otherwise index the emptied list for the background colour. Live instances
    // and layers are left as they are.
    E().current = kNoRoom;
}
// The id is not checked here; enter_room logs an unknown one at the frame's end.
void room_goto(RoomId r) { E().requested = r; }
void room_enter_now(RoomId r) {
    Engine& e = E();
    if (e.in_frame || e.walking > 0) {
        // Entering now would free instances the running frame or walk still holds.
        log_line("room: room_enter_now during a frame; the change waits for the frame's end");
        e.requested = r;
        return;
    }
    e.enter_room(r);
}

LayerId layer_get_id(std::string_view name) { return E().layer_by_name(name); }
std::string layer_get_name(LayerId l) {
    auto* L = E().layer(l);
    return L ? L->name : std::string();
}
bool layer_exists(LayerId l) { return E().layer(l) != nullptr; }
void layer_set_visible(LayerId l, bool v) {
    if (auto* L = E().layer(l)) L->visible = v;
}
bool layer_get_visible(LayerId l) {
    auto* L = E().layer(l);
    return L && L->visible;
}
void layer_set_depth(LayerId l, int d) {
    auto* L = E().layer(l);
    if (!L || L->depth == d) return;
    L->depth = d;
    // Depth decides the sorted draw_layers. Visibility and position are read while drawing, so
    // their setters need no such mark.
    E().draw_stale = true;
}
int layer_get_depth(LayerId l) {
    auto* L = E().layer(l);
    return L ? L->depth : 0;
}
void layer_set_x(LayerId l, double x) {
    if (auto* L = E().layer(l)) L->x = x;
}
void layer_set_y(LayerId l, double y) {
    if (auto* L = E().layer(l)) L->y = y;
}
double layer_get_x(LayerId l) {
    auto* L = E().layer(l);
    return L ? L->x : 0;
}
double layer_get_y(LayerId l) {
    auto* L = E().layer(l);
    return L ? L->y : 0;
}
int layer_count() { return int(E().layers.size()); }

int layer_add_draw_hook(LayerId l, LayerDrawHook fn) {
    Engine& e = E();
    auto h = std::make_unique<Engine::Hook>();
    h->layer = l;
    h->layer_name = layer_get_name(l);
    h->fn = std::move(fn);
    if (auto* L = e.layer(l)) ++L->hooks;
    e.hooks.push_back(std::move(h));
    return int(e.hooks.size() - 1);
}
void layer_remove_draw_hook(int hook) {
    Engine& e = E();
    // A removed hook leaves a null entry, so removing it twice stops here and the layer's count is
    // not lowered again.
    if (hook < 0 || size_t(hook) >= e.hooks.size() || !e.hooks[size_t(hook)]) return;
    std::unique_ptr<Engine::Hook>& h = e.hooks[size_t(hook)];
    if (auto* L = e.layer(h->layer)) --L->hooks;
    // The hook may be the one running: it goes once the layers are drawn.
    if (e.drawing_layers)
        e.retired_hooks.push_back(std::move(h));
    else
        h.reset();
}

void layer_background_set(LayerId l, SpriteId spr, bool htiled, bool vtiled, double scale) {
    if (auto* L = E().layer(l)) {
        L->bg_spr = spr;
        L->bg_htiled = htiled;
        L->bg_vtiled = vtiled;
        L->bg_scale = scale;
    }
}

SpriteId layer_background_get(LayerId l) {
    auto* L = E().layer(l);
    return L ? L->bg_spr : kNoSprite;
}

ElementId layer_sprite_create(LayerId l, double x, double y, SpriteId spr) {
    Engine& e = E();
    if (!e.layer(l)) return kNoElement;
    Engine::Element el;
    el.layer = l;
    el.spr = spr;
    el.x = x;
    el.y = y;
    el.alive = true;
    e.elements.push_back(el);
    ++e.layer(l)->elements;
    return ElementId(e.elements.size() - 1);
}
bool layer_sprite_exists(ElementId e) { return E().element(e) != nullptr; }
void layer_sprite_destroy(ElementId e) {
    Engine::Element* el = E().element(e);
    if (!el) return;
    el->alive = false;
    // draw_frame skips the element scan when this count is zero, so it has to follow alive.
    if (auto* L = E().layer(el->layer)) --L->elements;
}
// Makes one setter per element field; each does nothing for an id without a living element.
#define PLAT_ELEMENT_SETTER(fn, field, T) \
    void fn(ElementId e, T v) {           \
        if (auto* el = E().element(e)) el->field = v; \
    }
PLAT_ELEMENT_SETTER(layer_sprite_x, x, double)
PLAT_ELEMENT_SETTER(layer_sprite_y, y, double)
PLAT_ELEMENT_SETTER(layer_sprite_change, spr, SpriteId)
PLAT_ELEMENT_SETTER(layer_sprite_xscale, xs, double)
PLAT_ELEMENT_SETTER(layer_sprite_yscale, ys, double)
PLAT_ELEMENT_SETTER(layer_sprite_angle, angle, double)
PLAT_ELEMENT_SETTER(layer_sprite_blend, blend, uint32_t)
PLAT_ELEMENT_SETTER(layer_sprite_alpha, alpha, double)
PLAT_ELEMENT_SETTER(layer_sprite_index, index, double)
#undef PLAT_ELEMENT_SETTER
double layer_sprite_get_x(ElementId e) {
    auto* el = E().element(e);
    return el ? el->x : 0;
}
double layer_sprite_get_y(ElementId e) {
    auto* el = E().element(e);
    return el ? el->y : 0;
}

void view_set_pos(double x, double y) {
    E().view_x = x;
    E().view_y = y;
}
void view_set_size(double w, double h) {
    E().view_w = w;
    E().view_h = h;
}
double view_get_x() { return E().view_x; }
double view_get_y() { return E().view_y; }
double view_get_w() { return E().view_w; }
double view_get_h() { return E().view_h; }

void display_set_size(int w, int h) {
    E().display_w = w;
    E().display_h = h;
}
int display_get_width() { return E().display_w; }
int display_get_height() { return E().display_h; }
void app_surface_resize(int w, int h) {
    E().app_w = w;
    E().app_h = h;
}
int app_surface_get_width() { return E().app_w; }
int app_surface_get_height() { return E().app_h; }
void display_set_gui_size(double w, double h) {
    E().gui_w = w;
    E().gui_h = h;
}
double display_get_gui_width() { return E().gui_w; }
double display_get_gui_height() { return E().gui_h; }

// ---- the frame
void engine_set_hooks(FrameHooks hooks) { E().frame_hooks = std::move(hooks); }

int engine_add_poller(std::function<void()> fn) {
    pollers().fns.push_back(std::make_unique<std::function<void()>>(std::move(fn)));
    return int(pollers().fns.size() - 1);
}

void engine_remove_poller(int id) {
    Pollers& p = pollers();
    if (id < 0 || size_t(id) >= p.fns.size()) return;
    if (p.polling)
        p.removed.push_back(std::move(p.fns[size_t(id)]));
    else
        p.fns[size_t(id)].reset();
}

void engine_run_frame() {
    Engine& e = E();
    e.in_frame = true;
    // Measured before the hook and the events run, so they all see the same delta for this frame.
    e.delta_us = frame_clock().frame_begin();
    if (e.frame_hooks.before_events) e.frame_hooks.before_events();
    Pollers& polls = pollers();
    polls.polling = true;
    // The size is read on each turn, so a poller added by another one runs in this same frame.
    // Removed pollers leave null entries, which are skipped.
    for (size_t i = 0; i < polls.fns.size(); ++i)
        if (std::function<void()>* fn = polls.fns[i].get(); fn && *fn) (*fn)();
    polls.polling = false;
    polls.removed.clear();
    e.deliver_async();

    // Taken after the async events, so movement they cause is not part of x - xprevious in the
    // step events.
    e.phase([](Instance& i) {
        i.xprevious = i.x;
        i.yprevious = i.y;
    });
    e.phase([](Instance& i) { i.ev_begin_step(); });
    e.phase([](Instance& i) {
        // Most instances have every alarm unset (-1); one look at all twelve skips them.
        int unset = -1;
        // -1 has all bits set, so the result stays -1 only if each value is -1. An alarm of 0
        // misses this short cut, but the loop below skips it.
        for (int v : i.alarm) unset &= v;
        if (unset == -1) return;
        // active is asked before each alarm, because ev_alarm may deactivate its own instance; the
        // remaining alarms then keep their counts.
        for (int a = 0; a < kAlarmCount && i.active(); ++a) {
            if (i.alarm[size_t(a)] <= 0) continue;
            // An alarm set to 1 in ev_begin_step fires in the same frame, one set to 1 in ev_step
            // fires in the next.
            if (--i.alarm[size_t(a)] == 0) {
                i.alarm[size_t(a)] = -1;  // before the event, so it can set itself again
                i.ev_alarm(a);
            }
        }
    });
    e.phase([](Instance& i) { i.ev_step(); });
    e.phase([](Instance& i) { i.ev_end_step(); });
    e.phase([](Instance& i) {
        if (i.image_speed == 0 || i.sprite_index == kNoSprite) return;
        int n = sprite_get_number(i.sprite_index);
        i.image_index += i.image_speed;
        // Wraps in both directions: with 4 images, 5.5 becomes 1.5 and -0.5 becomes 3.5.
        if (n > 0 && (i.image_index >= n || i.image_index < 0))
            i.image_index -= n * std::floor(i.image_index / n);
    });
    e.draw_frame();

    e.in_frame = false;
    // The frame's event and draw loops are over, so nothing in them can still hold a pointer to a
    // destroyed instance.
    e.free_dead();
    if (e.requested != kNoRoom) {
        RoomId r = e.requested;
        // Cleared before entering, so that a room_goto made by the new room's creation code is
        // kept and takes effect at the end of the next frame.
        e.requested = kNoRoom;
        e.enter_room(r);
    }
    // Raised before after_frame, so engine_frame already includes this frame when the hook asks.
    ++e.frame;
    if (e.frame_hooks.after_frame) e.frame_hooks.after_frame();
}

long long engine_frame() { return E().frame; }
long long engine_delta_us() { return E().delta_us; }

// Starts over with a new Engine that keeps only the room definitions and the generation floor. No
// room is current, and view, sizes, queues and frame hooks return to their defaults.
void engine_reset() {
    if (!g_engine) return;
    Engine& e = E();
    // Done while the old engine is still in place, so that clean-up events reach it through E().
    e.end_instances(false);
    e.free_dead();
    uint32_t floor = e.gen_floor;
    // Finds the highest generation in use, after the clean-ups because those may create instances.
    // With slots at 3, 5 and 4 the floor is 5, and the first new id carries generation 6.
    for (const Engine::Slot& s : e.slots) floor = std::max(floor, s.gen);
    std::vector<RoomDef> rooms = std::move(e.rooms);
    g_engine = std::make_unique<Engine>();
    g_engine->rooms = std::move(rooms);
    g_engine->gen_floor = floor >= (1u << 30) - 1 ? 0 : floor;
}

// Includes deactivated instances, which instance_number leaves out.
int engine_instance_total() {
    return E().count_alive();
}

}  // namespace plat
