/*
 * Checks how values are eased in a PosRecord and how objects derived from core::Positioned show
 * them. position_set schedules a change on one channel and position_update carries it forward by
 * the global core::dt_f. An object combines two such records, posAnch and posRel, into its visible
 * fields, and an anchor also passes its posAnch values to the children in its list. The tests
 * count updates exactly, so the order of scheduling, anchor step and child step matters
 * throughout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/globals.h"
#include "core/transform/positioned.h"
#include "platform/assets/sprite.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/render.h"

namespace {

using core::EaseId;
using core::PosRecord;

// Red sits in the lowest byte, then green, then blue: 65280 is 255 * 256, and cyan adds 255 *
// 65536 to that. They are doubles because the channels hold doubles.
constexpr double kRed = 255;        // (255, 0, 0)
constexpr double kGreen = 65280;    // (0, 255, 0)
constexpr double kCyan = 16776960;  // (0, 255, 255)

// Has the two records but no child list, so it can hang on an anchor without being one.
class o_tf_obj : public core::Positioned {
    PLAT_KIND(o_tf_obj, core::Positioned)
  public:
    void ev_create() override { position_records_create(); }
};

// Adds the child list to the records, which is what lets other objects hang on it.
class o_tf_anchor : public core::Positioned {
    PLAT_KIND(o_tf_anchor, core::Positioned)
  public:
    void ev_create() override {
        position_records_create();
        position_anchSys_create();
    }
};

// Updates the record n times and lists the channel's value after each.
std::vector<double> updates(PosRecord& rec, core::PosChannel ch, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        core::position_update(rec, nullptr);
        out.push_back(rec.crnt(ch));
    }
    return out;
}

class TransformRecord : public ::testing::Test {
  protected:
    // dt_f is a global that one of these tests changes, so it is put back for whatever runs next.
    void TearDown() override { core::dt_f = 1; }
    PosRecord rec = PosRecord::anch_initial(0, 0);
};

TEST_F(TransformRecord, SameStartAndTargetIsIgnoredEvenWhenTheValueDiffers) {
    rec.crnt(core::pos_a) = 0.5;
    // Start and target are both 1, so the call is dropped although the channel holds 0.5. The
    // comparison is between the two arguments, not with the current value.
    core::position_set(rec, core::pos_a, 1, 1, 0, 10, EaseId::linear);
    EXPECT_FALSE(rec.any_new());
    core::position_update(rec, nullptr);
    EXPECT_EQ(rec.crnt(core::pos_a), 0.5);

    // A running fade goes on toward its old target.
    core::position_set(rec, core::pos_a, 0, 1, 0, 10, EaseId::linear);
    updates(rec, core::pos_a, 3);
    // Would end the fade at 0.7 if it were accepted. The three updates so far showed 0, 0.1 and
    // 0.2, so the old fade continues with 0.3 and reaches 1 eight updates later.
    core::position_set(rec, core::pos_a, 0.7, 0.7, 0, 2, EaseId::linear);
    const std::vector<double> rest = updates(rec, core::pos_a, 8);
    EXPECT_DOUBLE_EQ(rest.front(), 0.3);
    EXPECT_EQ(rest.back(), 1);
}

TEST_F(TransformRecord, SetAtOnceShowsTheTargetAfterTheNextUpdate) {
    rec.crnt(core::pos_x) = 12;
    // With a duration of 0 the start value of -1 is never shown: the channel goes from 12 straight
    // to 300.
    core::position_set(rec, core::pos_x, -1, 300, 0, 0, EaseId::none);
    EXPECT_EQ(rec.crnt(core::pos_x), 12);  // left for the update
    EXPECT_TRUE(rec.any_new());
    core::position_update(rec, nullptr);
    EXPECT_EQ(rec.crnt(core::pos_x), 300);
    EXPECT_FALSE(rec.any_new());
    EXPECT_EQ(rec.at(core::row_new, core::pos_x), 0);
}

TEST_F(TransformRecord, DelayHoldsTheStartThenEasesAndLandsOnThe31stUpdate) {
    // A delay is a negative elapsed time. Update n works with elapsed n - 11, so updates 1 to 11
    // cover -10 to 0 and show the start, update 12 shows 20 * 1 / 20 = 1, and update 31 reaches
    // elapsed 20 and lands.
    core::position_set(rec, core::pos_x, 0, 20, -10, 20, EaseId::linear);
    const std::vector<double> v = updates(rec, core::pos_x, 31);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(v[size_t(i)], 0) << "update " << i + 1;
    EXPECT_DOUBLE_EQ(v[11], 1);
    EXPECT_DOUBLE_EQ(v[29], 19);
    EXPECT_EQ(v[30], 20);
    EXPECT_FALSE(rec.any_new());
}

TEST_F(TransformRecord, NoEaseHoldsTheStartForTheDurationThenJumps) {
    // Elapsed runs from 0 to 29 over the first 30 updates, all short of the duration, so 5 stays
    // until update 31 jumps to 80.
    core::position_set(rec, core::pos_y, 5, 80, 0, 30, EaseId::none);
    const std::vector<double> v = updates(rec, core::pos_y, 31);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(v[size_t(i)], 5) << "update " << i + 1;
    EXPECT_EQ(v[30], 80);
}

TEST_F(TransformRecord, AnEaseOfDurationDLandsExactlyOnUpdateDPlusOne) {
    core::position_set(rec, core::pos_r, 0, 90, 0, 12, EaseId::outElastic);
    // The first update shows elapsed 0, so after 12 updates elapsed is only 11 of 12. The landing
    // takes one more update and must give 90 exactly, with no rounding left from the curve.
    const std::vector<double> v = updates(rec, core::pos_r, 12);
    EXPECT_NE(v.back(), 90);
    EXPECT_TRUE(rec.any_new()) << "still running after 12 updates";
    core::position_update(rec, nullptr);
    EXPECT_EQ(rec.crnt(core::pos_r), 90);
    EXPECT_FALSE(rec.any_new());
}

TEST_F(TransformRecord, ElapsedAdvancesByTheFrameFactor) {
    // Each update now adds 2 to elapsed, so a duration of 10 takes six updates: 0, 2, 4, 6, 8 and
    // 10.
    core::dt_f = 2;
    core::position_set(rec, core::pos_x, 0, 10, 0, 10, EaseId::linear);
    EXPECT_EQ(updates(rec, core::pos_x, 6), (std::vector<double>{0, 2, 4, 6, 8, 10}));
    EXPECT_FALSE(rec.any_new());
}

TEST_F(TransformRecord, AlphaIsClampedWhileRunningButTheTargetLandsUnchanged) {
    core::position_set(rec, core::pos_a, 0, 1, 0, 20, EaseId::outBack);
    bool reached_top = false;
    // Twenty updates reach elapsed 19, so every value seen here comes from the running ease and
    // none from the landing.
    for (double a : updates(rec, core::pos_a, 20)) {
        EXPECT_GE(a, 0);
        EXPECT_LE(a, 1);
        reached_top = reached_top || a == 1;
    }
    EXPECT_TRUE(reached_top) << "the overshoot should have been cut at 1";

    // Replaces the first fade one update before it would land. inBack first moves away from its
    // target, which would lift alpha above 1 without the clamp.
    core::position_set(rec, core::pos_a, 1, 0, 0, 20, EaseId::inBack);
    for (double a : updates(rec, core::pos_a, 20)) EXPECT_LE(a, 1);

    // The clamp belongs to running eases only. A target outside 0 to 1 is stored as given, here
    // 1.5.
    core::position_set(rec, core::pos_a, -1, 1.5, 0, 0, EaseId::none);
    core::position_update(rec, nullptr);
    EXPECT_EQ(rec.crnt(core::pos_a), 1.5);
}

TEST_F(TransformRecord, ColourEaseMixesEachComponent) {
    // Only red differs between white and cyan, so green and blue must stay at 255 throughout.
    core::position_set(rec, core::pos_c, core::kPosWhite, kCyan, 0, 12, EaseId::linear);
    for (int k = 0; k < 13; ++k) {
        core::position_update(rec, nullptr);
        const uint32_t c = core::pos_colour(rec.crnt(core::pos_c));
        // Here k equals the elapsed time. The tolerance covers rounding to a whole component: at k
        // = 6 the exact value is 127.5, and both 127 and 128 pass.
        EXPECT_NEAR(plat::colour_red(c), 255 * (1 - k / 12.0), 0.51) << "update " << k;
        EXPECT_EQ(plat::colour_green(c), 255);
        EXPECT_EQ(plat::colour_blue(c), 255);
    }
    EXPECT_EQ(rec.crnt(core::pos_c), kCyan);
}

TEST_F(TransformRecord, UpdateRaisesFlagsOnlyForTouchedChannels) {
    core::PosFlags flags{};
    core::position_set(rec, core::pos_sclY, 1, 2, 0, 4, EaseId::inQuad);
    // At elapsed 0 the ease still shows its start of 1, yet the flag goes up: it marks a channel
    // that was worked on, whether or not its value moved.
    core::position_update(rec, &flags);
    EXPECT_TRUE(flags[core::pos_sclY]);
    EXPECT_TRUE(flags[core::kPosAny]);
    EXPECT_FALSE(flags[core::pos_sclX]);
    EXPECT_FALSE(flags[core::pos_x]);
}

// Gives the object tests an empty engine with one room and one layer, so that instances can be
// created without starting the whole game.
class TransformObject : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::engine_reset();
        plat::room_registry_clear();
        plat::RoomDef room;
        room.name = "r_transform";
        room.layers = {{"lyr_main", 0, true}};
        plat::room_enter_now(plat::room_add(room));
        core::dt_f = 1;
        // Cleared last, so the log checks see only lines written by the test itself.
        plat::log_clear();
    }
    void TearDown() override {
        plat::engine_reset();
        core::dt_f = 1;
    }
    // The pointers are not owned by the tests, which never delete them; engine_reset in TearDown
    // ends the instances' use.
    o_tf_obj* make(double x = 0, double y = 0) { return plat::create<o_tf_obj>(x, y); }
    o_tf_anchor* make_anchor(double x = 0, double y = 0) { return plat::create<o_tf_anchor>(x, y); }
};

using TransformCompose = TransformObject;

TEST_F(TransformCompose, FirstUpdateComposesEveryChannel) {
    o_tf_obj* o = make(100, 200);
    // Sets visible fields that disagree with the records. The first update must overwrite them
    // all, although no change was scheduled on any channel.
    o->image_alpha = 0.2;
    o->image_blend = 0;
    o->image_angle = 33;
    o->image_xscale = 4;
    o->position_update_system();
    EXPECT_EQ(o->x, 100);
    EXPECT_EQ(o->y, 200);
    EXPECT_EQ(o->image_alpha, 1);
    EXPECT_EQ(o->image_blend, plat::c_white);
    EXPECT_EQ(o->image_angle, 0);
    EXPECT_EQ(o->image_xscale, 1);
    // No flag may stay raised, otherwise the object would be composed again while at rest.
    EXPECT_EQ(o->posAnchRel_new, core::PosFlags{});
}

TEST_F(TransformCompose, ShowsBothRecordsCombined) {
    o_tf_obj* o = make(100, 200);
    o->bbox_w = 10;
    o->bbox_h = 4;
    o->anch_write(core::pos_x, 100);
    o->rel_write(core::pos_x, 5);
    o->anch_write(core::pos_sclX, 2);
    o->rel_write(core::pos_sclX, 1.5);
    o->rel_write(core::pos_sclY, 0);
    o->anch_write(core::pos_r, 30);
    o->rel_write(core::pos_r, 15);
    o->anch_write(core::pos_a, 0.5);
    o->rel_write(core::pos_a, 3);
    o->anch_write(core::pos_c, kRed);
    o->rel_write(core::pos_c, kGreen);
    // Position and rotation add up: 100 + 5 = 105 and 30 + 15 = 45. Scale and alpha multiply: 2 *
    // 1.5 = 3, and 0.5 * 3 = 1.5, which is cut to 1. The size is the box times the combined scale,
    // so w is 10 * 3 = 30 and a vertical scale of 0 gives h = 0.
    o->position_update_system();
    EXPECT_EQ(o->x, 105);
    EXPECT_EQ(o->image_xscale, 3);
    EXPECT_EQ(o->w, 30);
    EXPECT_EQ(o->image_yscale, 0);
    EXPECT_EQ(o->h, 0);
    EXPECT_EQ(o->image_angle, 45);
    EXPECT_EQ(o->image_alpha, 1);
    EXPECT_EQ(o->image_blend, uint32_t(kGreen)) << "the colour shown is posRel's alone";
}

TEST_F(TransformCompose, AnObjectAtRestIsNotComposedAgain) {
    o_tf_obj* o = make(100, 0);
    core::position_set(o->posAnch, core::pos_x, 100, 200, 0, 12, EaseId::outQuad);
    for (int i = 0; i < 12; ++i) o->position_update_system();
    EXPECT_LT(o->x, 200);
    o->position_update_system();
    EXPECT_EQ(o->x, 200);
    // Written past the records. The value survives the next update because the ease has landed and
    // no channel is flagged, so nothing is copied to x again.
    o->x = 5;
    o->position_update_system();
    EXPECT_EQ(o->x, 5);
}

TEST_F(TransformCompose, DimensionsComeFromTheSpritesBoxWithoutPlusOne) {
    plat::SpriteDef def;
    def.name = "spr_tf_box";
    plat::Image img(20, 10);
    // Opaque pixels everywhere make the box span the whole image.
    for (plat::Rgba& p : img.px) p = {255, 255, 255, 255};
    def.frames = {img};
    const plat::SpriteId spr = plat::sprite_add(def);
    o_tf_obj* o = make();
    o->posAnch.crnt(core::pos_sclX) = 2;
    o->posRel.crnt(core::pos_sclY) = 0.5;
    // The box is right minus left: columns 0 to 19 give 19 and rows 0 to 9 give 9. Multiplied by
    // the combined scales, w is 19 * 2 = 38 and h is 9 * 0.5 = 4.5. The call also refreshes the
    // shown scale, with no update in between.
    o->position_dimensions_bbox(spr);
    EXPECT_EQ(o->bbox_w, 19);
    EXPECT_EQ(o->bbox_h, 9);
    EXPECT_EQ(o->image_xscale, 2);
    EXPECT_EQ(o->w, 38);
    EXPECT_EQ(o->h, 4.5);
}

class TransformAnchor : public TransformObject {
  protected:
    void SetUp() override {
        // Has to come first, because it resets the engine and enters the room in which the anchor
        // is then created.
        TransformObject::SetUp();
        anchor = make_anchor(100, 100);
    }
    // Hangs a new object on the anchor at an offset, with its own scales, white and opaque.
    o_tf_obj* hang(double dx, double dy, o_tf_anchor* on = nullptr) {
        o_tf_obj* c = make();
        // Without an explicit target the object hangs on the fixture's own anchor at (100, 100).
        on = on ? on : anchor;
        c->position_anchChild_create(on->id, c->id, dx, dy, 1, 1, 0, core::kPosWhite, 1);
        return c;
    }
    o_tf_anchor* anchor = nullptr;
};

TEST_F(TransformAnchor, ChildrenShowTheAnchorsMoveInTheAnchorsOwnStep) {
    o_tf_obj* child = hang(10, 20);
    core::position_set(anchor->posAnch, core::pos_x, 100, 200, 0, 10, EaseId::linear);
    for (int i = 0; i < 11; ++i) {
        // The child's x must already be right here, before its own update, so a moving anchor does
        // not leave its children a frame behind.
        anchor->position_update_system_withChild();
        EXPECT_EQ(child->x, anchor->posAnch.crnt(core::pos_x) + 10) << "step " << i + 1;
        // The child's own update must keep what the anchor passed down.
        child->position_update_system();
        EXPECT_EQ(child->x, anchor->posAnch.crnt(core::pos_x) + 10);
    }
    EXPECT_EQ(child->x, 210);
    EXPECT_EQ(child->y, 120);
}

TEST_F(TransformAnchor, FirstStepPassesEveryChannelWithTheListsFactors) {
    anchor->anch_write(core::pos_sclX, 2);
    anchor->anch_write(core::pos_a, 0.5);
    anchor->anch_write(core::pos_r, 40);
    o_tf_obj* plain = make();
    plain->position_anchChild_create(anchor->id, plain->id, 10, -5, 1.5, 1, 30, kRed, 4);
    o_tf_obj* turning = make();
    // Set before the anchor's first pass, so the rotation of 40 + 30 = 70 gets through. The other
    // child keeps the default and receives neither the anchor's 40 nor its own 30.
    turning->anchPar_rot_ignore = false;
    turning->position_anchChild_create(anchor->id, turning->id, 0, 0, 1, 1, 30, kRed, 0.5);

    // For the first child this gives x = 100 + 10, y = 100 - 5 and a scale of 2 * 1.5 = 3. The red
    // goes into its posAnch but is not shown, because the visible colour comes from posRel.
    anchor->position_update_system_withChild();
    EXPECT_EQ(plain->posAnch.crnt(core::pos_x), 110);
    EXPECT_EQ(plain->posAnch.crnt(core::pos_y), 95);
    EXPECT_EQ(plain->image_xscale, 3);
    EXPECT_EQ(plain->image_alpha, 1) << "0.5 x 4 clamped";
    EXPECT_EQ(plain->posAnch.crnt(core::pos_r), 0) << "rotation is ignored by default";
    EXPECT_EQ(plain->posAnch.crnt(core::pos_c), kRed);
    EXPECT_EQ(plain->image_blend, plat::c_white) << "an anchor never tints its children";
    EXPECT_EQ(turning->image_angle, 70);
    EXPECT_EQ(turning->image_alpha, 0.25);
}

TEST_F(TransformAnchor, TheAnchorsRelativeRecordNeverReachesItsChildren) {
    o_tf_obj* child = hang(10, 0);
    anchor->position_update_system_withChild();
    // Six steps finish this ease, so the anchor shows 100 + 50 = 150. The child is placed from
    // posAnch alone and stays at 100 + 10.
    core::position_set(anchor->posRel, core::pos_x, 0, 50, 0, 5, EaseId::linear);
    for (int i = 0; i < 6; ++i) {
        anchor->position_update_system_withChild();
        child->position_update_system();
    }
    EXPECT_EQ(anchor->x, 150);
    EXPECT_EQ(child->x, 110);
}

TEST_F(TransformAnchor, RemovingAChildLeavesAHoleAndKeepsTheOtherIndices) {
    o_tf_obj* first = hang(1, 0);
    o_tf_obj* second = hang(2, 0);
    o_tf_obj* third = hang(3, 0);
    // The slot is emptied, not erased, because each child remembers its index in anchPar_child_id.
    // Erasing would shift the third child away from its stored index 2. anchChild_num therefore
    // stays 3, counting the hole.
    second->position_anchChild_destroy(anchor->id, second->id);
    EXPECT_EQ(second->anchPar_inst, plat::noone);
    ASSERT_TRUE(anchor->anchChild_lst_id.has_value());
    EXPECT_EQ(*anchor->anchChild_lst_id,
              (std::vector<plat::InstId>{first->id, plat::noone, third->id}));
    EXPECT_FALSE((*anchor->anchChild_lst_pos_lst)[1].has_value());
    EXPECT_EQ(third->anchPar_child_id, 2);
    EXPECT_EQ(anchor->anchChild_num, 3);

    anchor->anch_write(core::pos_x, 500);
    // The pass has to skip the hole. The removed child was never reached by an anchor step, so it
    // is still at the 0 it was created with.
    anchor->position_update_system_withChild();
    EXPECT_EQ(first->x, 501);
    EXPECT_EQ(third->x, 503);
    EXPECT_EQ(second->x, 0);
}

TEST_F(TransformAnchor, RemovingAnObjectThatIsNotThereChangesNothing) {
    hang(1, 0);
    o_tf_obj* stranger = make();
    // Fakes a link that the anchor's list knows nothing about. The removal must still clear the
    // object's own link, and leave the one real entry alone.
    stranger->anchPar_inst = anchor->id;
    stranger->position_anchChild_destroy(anchor->id, stranger->id);
    EXPECT_EQ(stranger->anchPar_inst, plat::noone);
    EXPECT_EQ(anchor->anchChild_lst_id->size(), 1u);
    EXPECT_NE((*anchor->anchChild_lst_id)[0], plat::noone);
}

TEST_F(TransformAnchor, DestroyingTheAnchorLetsGoOfItsChildren) {
    o_tf_obj* a = hang(1, 0);
    o_tf_obj* b = hang(2, 0);
    // Clears the link in every child before the list is gone, so none keeps pointing at an anchor
    // that no longer lists it.
    anchor->position_anchSys_destroy();
    EXPECT_EQ(a->anchPar_inst, plat::noone);
    EXPECT_EQ(b->anchPar_inst, plat::noone);
    EXPECT_FALSE(anchor->anchSys_setup);
    EXPECT_FALSE(anchor->anchChild_lst_id.has_value());

    // Calling the pass without a list must end in a log entry that names the object type.
    anchor->position_anchChild_update_all();
    EXPECT_TRUE(plat::log_contains("LIST DOESN't EXIST!"));
    EXPECT_TRUE(plat::log_contains("object: o_tf_anchor"));
}

TEST_F(TransformAnchor, AnAnchorOnAnAnchorPassesTheChangeAtItsOwnStep) {
    o_tf_anchor* mid = make_anchor();
    mid->position_anchChild_create(anchor->id, mid->id, 10, 0, 1, 1, 0, core::kPosWhite, 1);
    o_tf_obj* leaf = make();
    leaf->position_anchChild_create(mid->id, leaf->id, 5, 0, 1, 1, 0, core::kPosWhite, 1);
    // Stepping from the top down brings a change to the leaf within one round: 100 + 10 + 5 = 115.
    anchor->position_update_system_withChild();
    mid->position_update_system_withChild();
    leaf->position_update_system();
    EXPECT_EQ(leaf->x, 115);

    anchor->anch_write(core::pos_x, 300);
    // An anchor's step reaches its direct children only. The middle object holds 310 now and hands
    // on 310 + 5 when it steps itself.
    anchor->position_update_system_withChild();
    EXPECT_EQ(mid->x, 310);
    EXPECT_EQ(leaf->x, 115) << "the grandchild waits for its own anchor's step";
    mid->position_update_system_withChild();
    EXPECT_EQ(leaf->x, 315);
}

TEST_F(TransformAnchor, AChildsOwnEaseOverwritesTheAnchorsValueAtItsNextUpdate) {
    o_tf_obj* child = hang(10, 0);
    // The ease and the anchor write to the same channel of the child's posAnch, so the later
    // writer wins: 110 after the anchor's step, then the ease's start of 500 after the child's own
    // update.
    core::position_set(child->posAnch, core::pos_x, 500, 600, 0, 100, EaseId::linear);
    anchor->position_update_system_withChild();
    EXPECT_EQ(child->x, 110);
    child->position_update_system();
    EXPECT_EQ(child->x, 500);
}

TEST_F(TransformAnchor, WriteBackStoresAChildsOwnChangesWhenSwitchedOn) {
    o_tf_obj* child = hang(10, 0);
    anchor->position_update_system_withChild();
    // Switched on after the anchor's first pass, so what gets stored comes from the child's own
    // two changes below.
    child->anchPar_child_pos_update = true;
    core::position_set(child->posAnch, core::pos_x, 110, 140, 0, 0, EaseId::none);
    core::position_set(child->posAnch, core::pos_sclX, 1, 3, 0, 0, EaseId::none);
    child->position_update_system();
    // The list holds values relative to the anchor: the position becomes the offset 140 - 100 =
    // 40, and the scale the factor 3 / 1 = 3. Both the list and its slot are optional, hence the
    // two dereferences.
    const core::ChildPosList& lst = *(*anchor->anchChild_lst_pos_lst)[0];
    EXPECT_EQ(lst[core::pos_x], 40);
    EXPECT_EQ(lst[core::pos_sclX], 3);
}

TEST_F(TransformAnchor, HangingOnSomethingThatIsNoAnchorLogsAndReturnsNone) {
    o_tf_obj* plain = make();
    o_tf_obj* child = make();
    // The target has records but no child list, so the call returns -4 and must leave the child
    // without a parent.
    EXPECT_EQ(child->position_anchChild_create(plain->id, child->id, 0, 0, 1, 1, 0, 0, 1), -4);
    EXPECT_EQ(child->anchPar_inst, plat::noone);
    EXPECT_TRUE(plat::log_contains("cannot hang on"));
}

}  // namespace
