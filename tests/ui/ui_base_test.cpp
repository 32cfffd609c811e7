// The interface object base and the button through the whole game: the slot protocol per
// transition, hiding and showing groups, anchors, the hit test and the button's press rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/draw/small_routines.h"
#include "core/globals.h"
#include "tests/support/harness.h"
#include "tests/support/ui_kinds.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"

namespace {

using test_support::o_uiTest_anch;
using test_support::o_uiTest_btn;
using test_support::o_uiTest_wndw;
using test_support::ui_place;
using test_support::ui_slot_log_take;
using Log = std::vector<std::string>;

// Places a few test widgets in the running game's menu and checks which slots they run, their
// local state and their place, step by step. SetUp enters the menu and empties the slot log, so a
// test starts with only its own entries to come. A test then writes a state, an ease or a group
// call and advances the game, because most changes show only once the widgets have stepped. The
// tests go from the order of slots in one button to hiding and showing whole anchor trees, and end
// with clean-up and destroying.
class UiGame : public ::testing::Test {
  protected:
    void SetUp() override {
        h = std::make_unique<test_support::GameHarness>();
        test_support::enter_menu(*h);
        ui_slot_log_take();
    }
    // One step; the slots that ran in it, the every-step idle slot left out.
    Log step() {
        h->step();
        Log out;
        // Taking the log also empties it, so an entry written between two calls turns up in the
        // later one. The length test comes first because compare throws when its start lies past
        // the end, as size() - 5 would for a shorter string. "b:idle_ini" does not end in ":idle"
        // and is kept.
        for (const std::string& e : ui_slot_log_take())
            if (e.size() < 5 || e.compare(e.size() - 5, 5, ":idle") != 0) out.push_back(e);
        return out;
    }
    ui::o_ui* ctl() { return plat::inst<ui::o_ui>(); }
    std::unique_ptr<test_support::GameHarness> h;
};

// ---- the slot protocol
TEST_F(UiGame, SlotProtocolPerTransition) {
    auto* b = ui_place<o_uiTest_btn>(540, 900, "b");
    EXPECT_EQ(step(), (Log{"b:idle_ini", "b:create"})) << "create";
    EXPECT_EQ(step(), Log{});
    ui_slot_log_take();

    // press, hold, release over it: the action runs on the step after, after the idle entry
    h->press(540, 900);
    EXPECT_EQ(step(), (Log{"b:down_ini", "b:idle_fin"})) << "press";
    EXPECT_EQ(step(), Log{"b:down"}) << "hold";
    h->release();
    EXPECT_EQ(step(), (Log{"b:active_ini", "b:down_fin"})) << "release";
    EXPECT_EQ(step(), (Log{"b:idle_ini", "b:active"})) << "the step after";

    // cancel: slide off and lift elsewhere
    h->press(540, 900);
    step();
    h->move(540, 1300);
    EXPECT_EQ(step(), (Log{"b:idle_ini", "b:down_fin"})) << "slide off";
    h->release();
    EXPECT_EQ(step(), Log{});

    // pressed from code
    core::localState_set_execute(*b, ui::uiLS_active, b->scrpt_active_ini);
    EXPECT_EQ(ui_slot_log_take(), Log{"b:active_ini"});
    EXPECT_EQ(step(), (Log{"b:idle_ini", "b:active"})) << "press from code";

    // hide (no slot), then show: idle entry, then the activate slot
    ui::uiGrp_set(ui::uiGrp_mInfo, b->id);
    ui::scr_ui_grp_deactivate(ui::uiGrp_mInfo);
    EXPECT_EQ(step(), Log{}) << "hide";
    EXPECT_FALSE(b->active());
    ui::scr_ui_grp_activate(ui::uiGrp_mInfo);
    EXPECT_EQ(b->localState, ui::uiLS_activate);
    EXPECT_EQ(step(), (Log{"b:idle_ini", "b:activate"})) << "activate";
}

TEST_F(UiGame, HideWaitsForTheLastEaseAndForAStateItStepsIn) {
    auto* b = ui_place<o_uiTest_btn>(540, 900);
    h->step();
    ui::uiGrp_set(ui::uiGrp_mInfo, b->id);
    // With a length of 3, the first three steps leave the scale above 0, the fourth writes the
    // target 0, and the fifth finds no ease left and deactivates the button. Hiding at the target
    // would be one step early.
    for (core::PosChannel ch : {core::pos_sclX, core::pos_sclY, core::pos_a})
        core::position_set(b->posAnch, ch, 1, 0, 0, 3, core::EaseId::linear);
    ui::scr_ui_grp_deactivate(ui::uiGrp_mInfo);
    for (int i = 0; i < 3; ++i) {
        h->step();
        ASSERT_TRUE(b->active()) << "update " << i;
        EXPECT_GT(b->image_xscale, 0) << "still visible while it shrinks";
    }
    h->step();  // the fourth update applies the target
    EXPECT_TRUE(b->active());
    EXPECT_EQ(b->image_xscale, 0);
    h->step();
    EXPECT_FALSE(b->active()) << "gone the step after the last update";

    // In a game state its gSOp leaves out the hide waits.
    ui::scr_ui_grp_activate(ui::uiGrp_mInfo);
    h->step();
    ui::scr_ui_grp_deactivate(ui::uiGrp_mInfo);
    b->gSOp[core::gS_menu] = false;
    h->step(5);
    EXPECT_TRUE(b->active());
    EXPECT_EQ(b->localState, ui::uiLS_deactivate);
    // The pending hide is neither lost nor finished during the five steps spent outside gSOp. Once
    // the entry is back on, a single step completes it.
    b->gSOp[core::gS_menu] = true;
    h->step();
    EXPECT_FALSE(b->active());
}

TEST_F(UiGame, AnchorsHideAndShowTheirChildrenDepthFirst) {
    auto* a = ui_place<o_uiTest_anch>(300, 300);
    auto* a2 = ui_place<o_uiTest_anch>(0, 0);
    auto* b = ui_place<o_uiTest_btn>(0, 0, "b");
    auto* dying = ui_place<o_uiTest_btn>(0, 0, "dying");
    // Places add up along the chain: a at (300, 300) puts a2 at (310, 320), and b, 100 further
    // right, at (410, 320). Scales multiply, so b ends at 1 * 1 * 0.5.
    a2->position_anchChild_create(a->id, a2->id, 10, 20, 1, 1, 0, core::kPosWhite, 1);
    b->position_anchChild_create(a2->id, b->id, 100, 0, 0.5, 0.5, 0, core::kPosWhite, 1);
    dying->position_anchChild_create(a->id, dying->id, 0, 0, 1, 1, 0, core::kPosWhite, 1);
    h->step(2);
    EXPECT_DOUBLE_EQ(b->x, 410);
    EXPECT_DOUBLE_EQ(b->y, 320);
    EXPECT_DOUBLE_EQ(b->image_xscale, 0.5);

    // posRel of an anchor moves only the anchor
    core::position_set(a->posRel, core::pos_x, 0, 50, 0, 0, core::EaseId::none);
    h->step();
    EXPECT_DOUBLE_EQ(a->x, 350);
    EXPECT_DOUBLE_EQ(b->x, 410);

    dying->localState = ui::uiLS_destroy;
    // Only the top anchor joins the group. a2 and b can therefore be hidden only by passing the
    // call down from anchor to child.
    ui::uiGrp_set(ui::uiGrp_mInfo, a->id);
    ui::scr_ui_grp_deactivate(ui::uiGrp_mInfo);
    h->step(3);
    EXPECT_FALSE(a->active());
    EXPECT_FALSE(a2->active());
    EXPECT_FALSE(b->active());
    EXPECT_TRUE(dying->active()) << "a child being destroyed is left alone";

    // A show reactivates the children before the anchor; inactive stays inactive, a destroy
    // becomes an activation.
    b->localState = ui::uiLS_inactive;
    ui::scr_ui_grp_activate(ui::uiGrp_mInfo);
    // Being active and having a local state are separate: the button is back in the game here, yet
    // still cannot be pressed.
    EXPECT_TRUE(b->active());
    EXPECT_EQ(b->localState, ui::uiLS_inactive);
    EXPECT_EQ(a2->localState, ui::uiLS_activate);
    EXPECT_EQ(a->localState, ui::uiLS_activate);
    EXPECT_EQ(dying->localState, ui::uiLS_activate);
}

TEST_F(UiGame, CleanUpLeavesEveryGroupAndItsAnchor) {
    auto* a = ui_place<o_uiTest_anch>(300, 300);
    auto* b = ui_place<o_uiTest_btn>(0, 0);
    b->position_anchChild_create(a->id, b->id, 0, 0, 1, 1, 0, core::kPosWhite, 1);
    // uiGrp_mInfo is given twice on purpose, so that a repeated registration is covered as well.
    // After the destroy no group list may hold the id even once.
    for (int g : {ui::uiGrp_mInfo, ui::uiGrp_menu_all, ui::uiGrp_mInfo}) ui::uiGrp_set(g, b->id);
    const plat::InstId bid = b->id;
    plat::instance_destroy(bid);
    for (const auto& lst : ctl()->uiGrp_lst) EXPECT_EQ(std::count(lst.begin(), lst.end(), bid), 0);
    ASSERT_TRUE(a->anchChild_lst_id);
    // The child's entry is emptied, not erased: index 0 stays, with noone as its id and no
    // position. Code that walks an anchor's children has to expect such gaps.
    EXPECT_EQ((*a->anchChild_lst_id)[0], plat::noone);
    EXPECT_FALSE((*a->anchChild_lst_pos_lst)[0].has_value());
    h->step(2);  // the anchor passes changes on without the gone child
}

TEST_F(UiGame, ChildFromAListTakesItsComposedPlaceOnItsFirstStep) {
    auto* a = ui_place<o_uiTest_anch>(200, 100);
    a->posAnch = core::PosRecord::at_rest(200, 100, 2, 0.5, 0.5, core::kPosWhite, 0);
    core::ChildPosList lst{};
    lst[core::pos_x] = 30;
    lst[core::pos_y] = -10;
    lst[core::pos_sclX] = 0.5;
    lst[core::pos_sclY] = 2;
    lst[core::pos_a] = 1;
    lst[core::pos_c] = 255;
    const plat::InstId cid =
        ui::ui_create_posAnch_child_from_list(*a, o_uiTest_btn::kind_id(), lst);
    auto* c = plat::inst_get<o_uiTest_btn>(cid);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->x, 0) << "at (0, 0) until its first step";
    EXPECT_EQ(c->anchPar_inst, a->id);
    h->step();
    // The child's offsets are added without the anchor's scale: 200 + 30 = 230, not 260, and 100 -
    // 10 = 90. Scales and alpha multiply: 2 * 0.5 and 0.5 * 2 both give 1, and 0.5 * 1 gives 0.5.
    EXPECT_DOUBLE_EQ(c->x, 230);
    EXPECT_DOUBLE_EQ(c->y, 90);
    EXPECT_DOUBLE_EQ(c->image_xscale, 1);
    EXPECT_DOUBLE_EQ(c->image_yscale, 1);
    EXPECT_DOUBLE_EQ(c->image_alpha, 0.5);
}

TEST_F(UiGame, DefaultDestroyWaitsForTheShrink) {
    auto* b = ui_place<o_uiTest_btn>(540, 900);
    h->step();
    b->scrpt_destroy = ui::scr_btn_def_destroy;
    b->localState = ui::uiLS_destroy;
    core::position_set(b->posAnch, core::pos_sclX, 1, 0, 0, 2, core::EaseId::linear);
    // Copied now, because the pointer must not be read once the instance is destroyed.
    const plat::InstId id = b->id;
    // An ease of length 2 needs two steps on the way and a third to write the target. The destroy
    // follows on the fourth, the same count as for a hide.
    h->step(3);
    EXPECT_TRUE(plat::instance_exists(id));
    h->step();
    EXPECT_FALSE(plat::instance_exists(id));
}

}  // namespace
