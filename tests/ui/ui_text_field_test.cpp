// The text field through the whole game with the recording keyboard: editing begins on a tap,
// typing and deleting by UTF-8 characters within the limits, the keyboard's answers and Enter
// end it, one field edits at a time, and a field that goes away lets the keyboard go.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/services/keyboard.h"
#include "tests/support/harness.h"
#include "tests/support/ui_kinds.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"

namespace {

using test_support::o_uiTest_txtFld;
using test_support::ui_place;
using test_support::ui_slot_log_take;
using Log = std::vector<std::string>;

int count_of(const Log& log, const std::string& e) {
    return int(std::count(log.begin(), log.end(), e));
}

// The name is given after placing, and log entries start with it, as in f:edit_fin. The step lets
// the field get past its creation before a test taps it.
struct FieldGame : ::testing::Test {
    void SetUp() override {
        test_support::enter_menu(h);
        f = ui_place<o_uiTest_txtFld>(540, 900);
        f->set_name("f");
        h.step();
    }
    // Leaves the field editing with its keyboard seen as visible and the log empty. A failed
    // ASSERT returns from this helper alone, so the calling test goes on after it.
    void edit(o_uiTest_txtFld* field, double y = 900) {
        h.tap(540, y);
        ASSERT_EQ(field->localState, ui::uiLS_edit);
        h.step(2);  // the keyboard's "visible" arrives
        ui_slot_log_take();
    }
    // Text goes into the keyboard's buffer at once, but the field takes it over in its next step,
    // hence the step here.
    void type(const std::string& s) {
        plat::keyboard_on_text(s.c_str());
        h.step();
    }
    test_support::GameHarness h;
    o_uiTest_txtFld* f = nullptr;
};

TEST_F(FieldGame, ATapEditsTypingAndDeletingMirrorTheBufferAndEnterEnds) {
    // Text from an earlier use sits in the buffer, to show that starting an edit replaces it
    // rather than adding to it.
    plat::keyboard_set_string("left over");
    edit(f);
    EXPECT_TRUE(plat::keyboard_visible());
    EXPECT_EQ(f->mob_vkb_show, 1);
    EXPECT_EQ(plat::keyboard_string(), "Text") << "the buffer holds the field's text";
    EXPECT_EQ(f->txt_editPos_crnt, 4) << "the caret after the last character";
    type("ab");
    EXPECT_EQ(f->txt_str, "Textab");
    EXPECT_EQ(f->txt_editPos_crnt, 6);
    plat::keyboard_on_key_down(plat::kKeyBackspace);
    h.step();
    EXPECT_EQ(f->txt_str, "Texta");
    EXPECT_EQ(plat::keyboard_string(), "Texta");
    // Enter counts on key up. The first of the two steps ends the edit and the second runs the
    // active slot, so both entries land in the log taken below.
    plat::keyboard_on_key_up(plat::kKeyEnter);
    ui_slot_log_take();
    h.step(2);
    EXPECT_EQ(f->localState, ui::uiLS_idle);
    EXPECT_FALSE(plat::keyboard_visible());
    const Log l = ui_slot_log_take();
    EXPECT_EQ(count_of(l, "f:edit_fin"), 1);
    EXPECT_EQ(count_of(l, "f:active"), 1) << "once, a step after the end";
}

// Typed text is admitted one character at a time, and the first that breaks a limit drops the rest
// of that input. The buffer is then brought back in line with the field.
TEST_F(FieldGame, LimitsCutAPasteAtTheFirstRefusal) {
    edit(f);
    const std::string wide(200, 'W');
    type(wide);
    EXPECT_LT(plat::layout_text(f->txt_fnt, f->txt_str, -1, -1).width, f->txt_w_max);
    EXPECT_GT(f->txt_str.size(), 4u);
    EXPECT_EQ(plat::keyboard_string(), f->txt_str) << "the refused characters leave the buffer";
    const std::string full = f->txt_str;
    type("Wi");  // the W does not fit; the narrower i after it is dropped with it
    EXPECT_EQ(f->txt_str, full);

    // Text, caret and keyboard buffer mirror each other, so setting the text by hand means setting
    // all three. With room for 6 characters, "Text" takes a and b and refuses c.
    f->txt_str = "Text";
    f->txt_editPos_crnt = 4;
    plat::keyboard_set_string("Text");
    f->txt_char_max = 6;
    type("abc");
    EXPECT_EQ(f->txt_str, "Textab");

    f->txt_char_max = 1024;
    // Lifts the width limit so that the character limit alone decides. The field holds 6
    // characters, so 1018 of the 1100 typed go in.
    f->txt_w_max = 1e12;
    type(std::string(1100, 'i'));
    EXPECT_EQ(ui::utf8_length(f->txt_str), 1024) << "never past 1024 characters";
}

TEST_F(FieldGame, CountsCharactersNotBytes) {
    edit(f);
    // These are 2, 3 and 4 bytes long: nine bytes but three characters, so 4 + 3 gives 7 for both
    // length and caret.
    type("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");  // e acute, euro sign, a face
    EXPECT_EQ(ui::utf8_length(f->txt_str), 7);
    EXPECT_EQ(f->txt_editPos_crnt, 7);
    f->txt_char_max = 8;
    // One place is left under the limit of 8, so the first of the two goes in and the second is
    // refused.
    type("\xC3\xA9\xC3\xA9");
    EXPECT_EQ(ui::utf8_length(f->txt_str), 8) << "the limit counts characters";
    // Both key presses arrive before a single step and both must count, taking off the last accent
    // and the face.
    plat::keyboard_on_key_down(plat::kKeyBackspace);
    plat::keyboard_on_key_down(plat::kKeyBackspace);
    h.step();
    EXPECT_EQ(f->txt_str, "Text\xC3\xA9\xE2\x82\xAC") << "whole characters go";
    f->txt_editPos_crnt = 0;  // nothing before the caret: nothing to delete
    plat::keyboard_on_key_down(plat::kKeyBackspace);
    h.step();
    EXPECT_EQ(ui::utf8_length(f->txt_str), 6);
}

TEST_F(FieldGame, AnEarlyHiddenDoesNotEndTheEditButADismissDoes) {
    // The status is already hidden before the edit begins, so mob_vkb_show starts at 0. While it
    // is 0 a hidden is not taken as the user's dismissal.
    plat::post_system_event({{"event_type", "keyboard_status"}, {"keyboard_status", "hidden"}});
    h.step();
    h.tap(540, 900);
    EXPECT_EQ(f->localState, ui::uiLS_edit);
    EXPECT_EQ(f->mob_vkb_show, 0);
    // A hidden that lands before the field has seen its keyboard visible (as a previous
    // field's hide would) is one from before.
    plat::keyboard_hide();
    // All three changes fall before one step, so the field finds the keyboard hidden without
    // having noted it as visible.
    plat::keyboard_show();
    plat::keyboard_hide();
    h.step();
    EXPECT_EQ(f->mob_vkb_dsp, "hidden");
    EXPECT_EQ(f->localState, ui::uiLS_edit) << "the hidden from before does not end it";
    // Once visible has been noted, mob_vkb_show is 1, and from then on a hidden ends the edit.
    plat::keyboard_show();
    h.step(2);
    EXPECT_EQ(f->mob_vkb_show, 1);
    plat::keyboard_on_key_down(plat::kKeyEscape);  // the desktop's dismiss
    h.step(3);
    EXPECT_EQ(f->localState, ui::uiLS_idle);
}

TEST_F(FieldGame, ASecondFieldTakesOverAndAGoneFieldLetsTheKeyboardGo) {
    auto* g = ui_place<o_uiTest_txtFld>(540, 1300);
    h.step();
    edit(f);
    edit(g, 1300);
    EXPECT_EQ(f->localState, ui::uiLS_idle);
    EXPECT_TRUE(plat::keyboard_visible()) << "the new field keeps it up";
    // The editing field lets go of the keyboard while it is being destroyed, so no step is needed
    // before the check.
    plat::instance_destroy(g->id);
    EXPECT_FALSE(plat::keyboard_visible());

    edit(f);
    // Deactivating a group takes effect in the member's own step, which is why this way out needs
    // one.
    ui::uiGrp_set(ui::uiGrp_mInfo, f->id);
    ui::scr_ui_grp_deactivate(ui::uiGrp_mInfo);
    h.step();
    EXPECT_FALSE(f->active());
    EXPECT_FALSE(plat::keyboard_visible()) << "hidden with its group";
}

// The press starts on the field but the finger is lifted 600 units below it. Editing needs the
// release over the field as well.
TEST_F(FieldGame, APressLiftedOutsideEditsNothing) {
    h.press(540, 900);
    h.step(2);
    h.move(540, 1500);
    h.step();
    h.release();
    h.step();
    EXPECT_EQ(f->localState, ui::uiLS_idle);
    EXPECT_FALSE(plat::keyboard_visible());
}

}  // namespace

namespace {

TEST_F(FieldGame, TheCaretBlinksIn31StepPhasesAndTypingShowsIt) {
    // Taps directly instead of calling edit, whose two extra steps would use up part of the first
    // blink phase and spoil the count.
    h.tap(540, 900);
    ASSERT_EQ(f->txt_editPos_blink, 1);
    int steps = 0;
    // The bound keeps a caret that never blinks from hanging the test; the count check then fails
    // instead.
    while (f->txt_editPos_blink == 1 && steps < 100) {
        h.step();
        ++steps;
    }
    EXPECT_EQ(steps, 31);
    type("a");
    EXPECT_EQ(f->txt_editPos_blink, 1) << "typing shows the caret";
}

TEST_F(FieldGame, TheShownWindowFollowsTheCaretAndTheSurfaceGrows) {
    edit(f);
    const double w0 = f->txt_surf_w;
    EXPECT_EQ(f->txt_surf_lft, 0);
    type("abcdefghijklmnopqrstuvwxyz");
    EXPECT_GT(f->txt_surf_w, w0) << "the surface only grows, with the text";
    const double m = f->txt_edit_buff;
    EXPECT_GT(f->txt_surf_lft, 0);
    // Once the text has scrolled, the caret must stay at least the margin m short of the window's
    // right edge. The small term absorbs rounding.
    EXPECT_LE(f->txt_editPos_blink_x, f->txt_surf_lft + f->txt_surf_draw_w - m + 1e-9);
}

}  // namespace

namespace {

TEST_F(FieldGame, AHighlightIsDeletedWholeAndANarrowWindowCentresTheCaret) {
    edit(f);
    type("abcdef");  // "Textabcdef"
    f->txt_hLt_active = 1;
    // The highlight covers characters 2 up to but not including 6, "xtab". Backspace removes them
    // in one go, leaving "Te" and "cdef" with the caret at 2 where they met.
    f->txt_hLt_0 = f->txt_hLt_1 = 2;
    f->txt_hLt_2 = 6;
    plat::keyboard_on_key_down(plat::kKeyBackspace);
    h.step();
    EXPECT_EQ(f->txt_str, "Tecdef");
    EXPECT_EQ(f->txt_editPos_crnt, 2);
    EXPECT_EQ(f->txt_hLt_active, 0);

    // Two margins of 120 need 240 units, so no caret position could satisfy both. The window then
    // puts the caret in its middle, 100 from its left edge.
    f->txt_edit_buff = 120;  // both margins no longer fit the 200-unit window
    // The deletion left the caret at 2; it is moved to the end so that the typing scrolls the
    // window.
    f->txt_editPos_crnt = ui::utf8_length(f->txt_str);
    type("ghijklmnopqrstuvwxyz");
    EXPECT_NEAR(f->txt_editPos_blink_x - f->txt_surf_lft, f->txt_surf_draw_w / 2, 1e-9);
}

}  // namespace
