/*
 * Supplies what the interface families share: the set of game states an object steps in, its
 * per-step hit flag, its clean-up, and the two walks that switch a whole anchor tree off and on.
 * Switching off spreads lazily, since a parent marks its children and goes, and they finish on
 * their own steps. Switching on is done in one recursive call. A placement helper creates an
 * anchor's child already composed with the anchor's transform.
 */
#include "ui/o_ui_obj_par.h"

#include "art/ui_kit.h"
#include "platform/assets/sprite.h"
#include "ui/o_ui.h"

namespace ui {

// Families call this first and then add their own game states; the other way round, the fill would
// wipe them.
void o_ui_obj_par::ev_create() {
    localState = uiLS_create;
    gSOp.fill(false);
    gSOp[core::gS_agreement] = true;
    notification_sprt = plat::sprite_get(art::kSprNotification);
    position_records_create();
}

// A hit counts only for the step that sets it.
void o_ui_obj_par::ev_end_step() {
    ms_col = 0;
}

// Out of every group, and off the anchor it hangs on, so neither keeps a dead entry.
void o_ui_obj_par::ev_clean_up() {
    uiGrp_remove_all(id);
    if (anchPar_inst != plat::noone) position_anchChild_destroy(anchPar_inst, id);
}

// The range check comes first, so a game state outside 0 to 10 means no stepping instead of a bad
// index.
bool o_ui_obj_par::steps_now() const {
    const int s = int(core::gameState);
    return s >= 0 && s < kGameStateCount && gSOp[size_t(s)];
}

// Entries are only switched on here, and the bounds are not checked, so both must lie in 0 to 10.
void o_ui_obj_par::gSOp_on(int from, int to) {
    for (int s = from; s <= to; ++s) gSOp[size_t(s)] = true;
}

void o_ui_obj_par::gSOp_on(std::initializer_list<int> states) {
    for (int s : states) gSOp[size_t(s)] = true;
}

// A box from 10 to 110 at scale 0.5 gives w = 50. Without a sprite, w and h keep their values.
void kind_sprite_size(o_ui_obj_par& self) {
    if (self.sprite_index == plat::kNoSprite) return;
    const plat::BBox b = plat::sprite_get_bbox(self.sprite_index);
    self.w = (b.right - b.left) * self.image_xscale;
    self.h = (b.bottom - b.top) * self.image_yscale;
}

o_ui_obj_par* as_ui_obj(plat::Instance* i) {
    return i && plat::kind_is(i->kind(), o_ui_obj_par::kind_id()) ? static_cast<o_ui_obj_par*>(i)
                                                                  : nullptr;
}

namespace {

// A transform change that is flagged but not yet composed counts as pending too, besides the
// running eases.
bool eases_pending(const o_ui_obj_par& o) {
    return o.posAnchRel_new[core::kPosAny] || o.posAnch.any_new() || o.posRel.any_new();
}

template <class F>
void each_child(o_ui_obj_par& self, F fn) {
    if (!self.anchChild_lst_id) return;
    // Works on a copy of the ids, so fn may change the anchor's own list during the walk.
    const std::vector<plat::InstId> ids = *self.anchChild_lst_id;
    for (int i = 0; i < self.anchChild_num && size_t(i) < ids.size(); ++i) {
        if (ids[size_t(i)] == plat::noone) continue;
        fn(ids[size_t(i)]);
    }
}

}  // namespace

void scr_ui_oPar_lS_deactivate(o_ui_obj_par& self) {
    if (eases_pending(self)) return;
    each_child(self, [](plat::InstId c) {
        o_ui_obj_par* child = as_ui_obj(plat::instance_get_active(c));
        // Written directly, so no entry slot runs; the child waits for its own eases and then
        // marks its own children.
        if (child && child->localState != uiLS_destroy) child->localState = uiLS_deactivate;
    });
    plat::instance_deactivate(self.id);
}

void scr_ui_oPar_lS_activate(o_ui_obj_par& self) {
    each_child(self, [](plat::InstId c) {
        // The child has to be active before the lookup below can find it.
        plat::instance_activate(c);
        if (o_ui_obj_par* child = as_ui_obj(plat::instance_get_active(c)))
            scr_ui_oPar_lS_activate(*child);
    });
    if (self.localState != uiLS_inactive) self.localState = uiLS_activate;
}

plat::InstId ui_create_posAnch_child_from_list(core::Positioned& anchor, plat::KindId kind,
                                               const core::ChildPosList& lst) {
    using namespace core;
    const plat::InstId nid = plat::instance_create_layer(0, 0, anchor.layer, kind);
    auto* child = plat::inst_get<Positioned>(nid);
    if (!child) return plat::noone;
    const PosRecord& a = anchor.posAnch;
    // Place and angle add, scale and alpha multiply, and the colour comes from the list alone.
    // With the anchor at x 100 and scale 2, a list entry of x 20 and scale 0.5 gives x 120 and
    // scale 1.
    child->posAnch.crnt(pos_x) = lst[pos_x] + a.crnt(pos_x);
    child->posAnch.crnt(pos_y) = lst[pos_y] + a.crnt(pos_y);
    child->posAnch.crnt(pos_sclX) = lst[pos_sclX] * a.crnt(pos_sclX);
    child->posAnch.crnt(pos_sclY) = lst[pos_sclY] * a.crnt(pos_sclY);
    child->posAnch.crnt(pos_r) = lst[pos_r] + a.crnt(pos_r);
    child->posAnch.crnt(pos_c) = lst[pos_c];
    child->posAnch.crnt(pos_a) = lst[pos_a] * a.crnt(pos_a);
    // Flags every channel as changed, so the child composes its full transform when it first
    // updates.
    child->posAnchRel_new = kPosFlagsAll;
    child->position_anchChild_create(anchor.id, nid, lst);
    return nid;
}

void scr_btn_def_destroy(plat::Instance& self) {
    auto* o = as_ui_obj(&self);
    if (o && !o->posAnch.any_new() && !o->posRel.any_new()) plat::instance_destroy(o->id);
}

}  // namespace ui
