// Positioned: the base of every object that shows an eased transform. It keeps the anchor record
// posAnch and the relative record posRel, composes their changed channels onto the drawn fields
// (x, y, scales, angle, blend, alpha), and can act as an anchor that passes its posAnch changes
// to registered children within its own step, or hang on one as a child.
//
// The member routines run as the object that owns the records, as the game's own code does.
#pragma once

#include <optional>
#include <vector>

#include "core/globals.h"
#include "core/transform/pos_record.h"
#include "platform/loop/instance.h"

namespace core {

// What an anchor keeps per child, indexed by PosChannel: x and y offsets, scale factors, alpha
// factor, the colour (passed on unchanged) and a rotation offset.
using ChildPosList = std::array<double, kPosChannelCount>;

class Positioned : public plat::Instance {
    PLAT_KIND(Positioned, plat::Instance)

  public:
    PosRecord posAnch = PosRecord::anch_initial(0, 0);
    PosRecord posRel = PosRecord::rel_initial();
    PosFlags posAnchRel_new = kPosFlagsAll;  // channels to compose onto the drawn fields
    PosFlags posAnchChild_new{};             // channels to pass on to children

    double bbox_w = 0, bbox_h = 0;  // the sprite's box, right - left and bottom - top
    double w = 0, h = 0;            // the drawn size, the box times the scales

    // As an anchor. The two lists share indices; a removed child's entry is -4 (its pos list
    // gone) and the others keep theirs. Empty optionals: the lists do not exist.
    bool anchSys_setup = false;
    std::optional<std::vector<plat::InstId>> anchChild_lst_id;
    std::optional<std::vector<std::optional<ChildPosList>>> anchChild_lst_pos_lst;
    int anchChild_num = 0;  // entries, removed ones included

    // As a child.
    plat::InstId anchPar_inst = plat::noone;
    int anchPar_child_id = kNone;
    bool anchPar_rot_ignore = true;         // the anchor's rotation is not passed on
    bool anchPar_child_pos_update = false;  // write own posAnch changes back into the anchor

    // At creation: both records from the object's position, every channel due to compose.
    void position_records_create();

    // Direct writes of a current value, flagged so the next compose shows it (and, for posAnch,
    // so an anchor passes it on).
    void anch_write(PosChannel ch, double v);
    void rel_write(PosChannel ch, double v);

    // Composes the flagged channels onto the drawn fields and clears their flags; with sizes,
    // w and h follow a changed scale.
    void position_newAnchRel(bool sizes = false);
    // The per-step drivers: without and with children.
    void position_update_system();
    void position_update_system_withChild();
    // Scales from the records, the sprite's box, and the drawn size from both.
    void position_dimensions_bbox(plat::SpriteId sprite);

    // ---- anchors (anchor.cpp)
    void position_anchSys_create();
    void position_anchSys_destroy();
    // Run as the child: registers `child` on `anchor` with its list; returns its index, or -4
    // when the anchor is gone or holds no lists.
    int position_anchChild_create(plat::InstId anchor, plat::InstId child, const ChildPosList& lst);
    int position_anchChild_create(plat::InstId anchor, plat::InstId child, double x, double y,
                                  double sclX, double sclY, double rot, double colour,
                                  double alpha);
    // Run as the anchor: passes its flagged posAnch channels to one child, or to every child.
    void position_anchChild_update(Positioned& child, const ChildPosList& lst);
    void position_anchChild_update_all();
    // Run as the child: removes `child`'s entry from `anchor` and lets go of the anchor.
    void position_anchChild_destroy(plat::InstId anchor, plat::InstId child);
    // Run as a child by its anchor: composes the flagged channels, sizes untouched, flags kept.
    void position_anchChild_newAnchRel();
    // Stores this child's own posAnch changes into its anchor's list for it.
    void position_update_anchPar_child();

  protected:
    Positioned() = default;

  private:
    void compose_channel(PosChannel ch, bool sizes);
};

}  // namespace core
