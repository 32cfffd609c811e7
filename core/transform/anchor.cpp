// The anchor system of Positioned: anchors hold a list of children with a pos list each and pass
// the changes of their posAnch onto the children's posAnch in their own step.
#include <algorithm>
#include <string>

#include "core/transform/positioned.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"

namespace core {
namespace {

// Alive, active or not: detaching must reach a child that is switched off.
Positioned* positioned_alive(plat::InstId id) {
    // The kind check is what makes the cast valid: an id that belongs to an object of another kind
    // gives null, just like an id without an object.
    plat::Instance* i = plat::instance_get(id);
    return i && plat::kind_is(i->kind(), Positioned::kind_id()) ? static_cast<Positioned*>(i)
                                                                : nullptr;
}

// The two lists run in parallel, entry i of one belonging to entry i of the other, so an anchor
// needs both.
bool has_lists(const Positioned& a) {
    return a.anchChild_lst_id.has_value() && a.anchChild_lst_pos_lst.has_value();
}

// The anchor's index for a child, or -1.
int child_index(const Positioned& a, plat::InstId child) {
    // A detached child leaves noone in its slot, so a search for noone would find a freed slot and
    // take it for a child.
    if (!has_lists(a) || child == plat::noone) return -1;
    const auto& ids = *a.anchChild_lst_id;
    const auto it = std::find(ids.begin(), ids.end(), child);
    return it == ids.end() ? -1 : int(it - ids.begin());
}

// The child's new base value of a channel, or nothing when the channel is left alone.
std::optional<double> passed_value(const Positioned& anchor, const Positioned& child,
                                   const ChildPosList& lst, PosChannel ch) {
    // base is the anchor's current value and v the child's own share. With the anchor at x 200 and
    // a share of 10 the child gets 210; with scales 2 and 0.5 it gets 1.
    const double base = anchor.posAnch.crnt(ch), v = lst[size_t(ch)];
    switch (ch) {
        case pos_x:
        case pos_y:
            return v + base;
        case pos_sclX:
        case pos_sclY:
            return v * base;
        case pos_r:
            // An empty result leaves the child's angle as it is, whereas returning v would
            // overwrite it.
            if (child.anchPar_rot_ignore) return std::nullopt;
            return v + base;
        case pos_c:
            // The anchor's colour is not mixed in; the child gets the one from its own list.
            return v;
        case pos_a:
            return std::clamp(v * base, 0.0, 1.0);
    }
    return std::nullopt;
}

}  // namespace

void Positioned::position_anchSys_create() {
    // emplace replaces lists that already exist, so a second call starts without the children hung
    // before it.
    anchChild_lst_id.emplace();
    anchChild_lst_pos_lst.emplace();
    anchPar_child_id = kNone;
    anchChild_num = 0;
    // With the flags raised, the next position_anchChild_update_all passes on every channel, not
    // only those that have moved.
    posAnchChild_new = kPosFlagsAll;
    anchSys_setup = true;
}

void Positioned::position_anchSys_destroy() {
    if (anchChild_lst_id) {
        for (plat::InstId c : *anchChild_lst_id) {
            if (c == plat::noone) continue;
            // Only the link is cut; the child keeps the posAnch values it was last given.
            if (Positioned* child = positioned_alive(c)) child->anchPar_inst = plat::noone;
        }
    }
    anchChild_lst_id.reset();
    anchChild_lst_pos_lst.reset();
    // This object may hang on an anchor itself, so its own slot there is freed as well.
    if (anchPar_inst != plat::noone) position_anchChild_destroy(anchPar_inst, id);
    anchSys_setup = false;
}

// The list gets the id passed as child, but the link back is set on this object, so the two agree
// only when an object hangs itself and passes its own id.
int Positioned::position_anchChild_create(plat::InstId anchor, plat::InstId child,
                                          const ChildPosList& lst) {
    Positioned* a = positioned_alive(anchor);
    if (!a || !has_lists(*a)) {
        plat::log_line("anchor: " + plat::kind_name(kind()) + " cannot hang on " +
                       std::to_string(anchor) + ", which is no anchor");
        // Nothing has been changed yet, so a link to an earlier anchor stays.
        return kNone;
    }
    a->anchChild_lst_id->push_back(child);
    a->anchChild_lst_pos_lst->push_back(lst);
    // This counts slots, freed ones included. If one of three children has been detached, the next
    // one gets index 3 and the number becomes 4.
    a->anchChild_num = int(a->anchChild_lst_id->size());
    anchPar_inst = anchor;
    anchPar_child_id = a->anchChild_num - 1;
    return anchPar_child_id;
}

int Positioned::position_anchChild_create(plat::InstId anchor, plat::InstId child, double x,
                                          double y, double sclX, double sclY, double rot,
                                          double colour, double alpha) {
    // Values are stored by channel name, so the parameters need not follow the order of
    // PosChannel.
    ChildPosList lst{};
    lst[pos_x] = x;
    lst[pos_y] = y;
    lst[pos_sclX] = sclX;
    lst[pos_sclY] = sclY;
    lst[pos_a] = alpha;
    lst[pos_c] = colour;
    lst[pos_r] = rot;
    return position_anchChild_create(anchor, child, lst);
}

// The raised flags stay: the child's own driver composes again at its next step, and a child
// that is an anchor itself passes the change on then.
void Positioned::position_anchChild_update(Positioned& child, const ChildPosList& lst) {
    // An entry stays empty for a channel without a raised flag and for an angle the child ignores;
    // the second loop skips both.
    std::array<std::optional<double>, kPosChannelCount> values;
    for (int i = 0; i < kPosChannelCount; ++i) {
        const auto ch = PosChannel(i);
        if (posAnchRel_new[ch] || posAnchChild_new[ch])
            values[size_t(i)] = passed_value(*this, child, lst, ch);
    }
    for (int i = 0; i < kPosChannelCount; ++i) {
        if (!values[size_t(i)]) continue;
        const auto ch = PosChannel(i);
        // The value is set, not added, so passing the same change twice still gives 210 and not
        // 410.
        child.posAnch.crnt(ch) = *values[size_t(i)];
        child.posAnchRel_new[ch] = child.posAnchRel_new[kPosAny] = true;
        child.posAnchChild_new[ch] = child.posAnchChild_new[kPosAny] = true;
    }
    // The flag may have been up before this call, so this can run even when no value was passed
    // on.
    if (child.posAnchRel_new[kPosAny]) child.position_anchChild_newAnchRel();
}

void Positioned::position_anchChild_update_all() {
    if (!has_lists(*this)) {
        plat::log_line("LIST DOESN't EXIST!");
        plat::log_line("list: -4");
        plat::log_line("object: " + plat::kind_name(kind()));
        return;
    }
    const auto& ids = *anchChild_lst_id;
    const auto& lsts = *anchChild_lst_pos_lst;
    for (size_t i = 0; i < ids.size(); ++i) {
        // Freed slots are stepped over here, since they stay in the lists.
        if (ids[i] == plat::noone || i >= lsts.size() || !lsts[i]) continue;
        Positioned* child = plat::inst_get<Positioned>(ids[i]);
        if (child) position_anchChild_update(*child, *lsts[i]);
    }
}

void Positioned::position_anchChild_destroy(plat::InstId anchor, plat::InstId child) {
    Positioned* a = positioned_alive(anchor);
    const int i = a ? child_index(*a, child) : -1;
    if (i >= 0) {
        (*a->anchChild_lst_id)[size_t(i)] = plat::noone;
        // The slot is emptied rather than erased. Erasing slot 1 of three would move the last
        // child to 1 while its anchPar_child_id still says 2.
        auto& lsts = *a->anchChild_lst_pos_lst;
        if (size_t(i) < lsts.size()) lsts[size_t(i)].reset();
    }
    // Done even when the anchor is gone or does not list the child, so no link to it is left
    // behind.
    anchPar_inst = plat::noone;
}

void Positioned::position_update_anchPar_child() {
    Positioned* a = positioned_alive(anchPar_inst);
    const int i = a ? child_index(*a, id) : -1;
    // Without a live anchor, or with no slot there under this id, there is no list to bring up to
    // date.
    if (i < 0 || size_t(i) >= a->anchChild_lst_pos_lst->size()) return;
    std::optional<ChildPosList>& lst = (*a->anchChild_lst_pos_lst)[size_t(i)];
    if (!lst) return;
    for (int k = 0; k < kPosChannelCount; ++k) {
        const auto ch = PosChannel(k);
        if (!posAnchRel_new[ch] || ch == pos_c) continue;
        // For x and y this undoes the sum in passed_value: a child moved to 230 under an anchor at
        // 200 stores 30, and the anchor's next pass gives 230 again instead of pulling it back.
        const bool offset = ch == pos_x || ch == pos_y;
        (*lst)[size_t(k)] = posAnch.crnt(ch) - (offset ? a->posAnch.crnt(ch) : 0.0);
    }
}

}  // namespace core
