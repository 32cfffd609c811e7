// The poster and the text poster: the text poster's measure, when it measures again, and that
// neither is ever hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/ui_kit.h"
#include "platform/render/font.h"
#include "screens/mMain/o_mMain.h"
#include "tests/support/harness.h"
#include "tests/support/ui_kinds.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"

namespace {

using test_support::o_uiTest_pstr;
using test_support::o_uiTest_txtPstr;
using test_support::ui_place;
using test_support::ui_slot_log_take;
using Log = std::vector<std::string>;

// Checks the size a text poster gives itself against the same words laid out here in the same
// font, so the expected numbers follow the font and are not fixed. Posters are placed in the
// running menu, given a text and limits, and stepped, as the measure is made in a step. The later
// tests cover what makes a poster measure again, which slots it runs when shown, and that a touch
// passes through posters to the wheel.
double width_of(const std::string& s) {
    return plat::layout_text(plat::font_find(art::kFntTxtPstr), s, -1, -1).width;
}
double line_h() {
    return plat::font_line_height(plat::font_find(art::kFntTxtPstr));
}

TEST(UiTextPoster, MeasuresTextPlusMarginsWithinItsLimits) {
    test_support::GameHarness h;
    test_support::enter_menu(h);
    const std::string word = "HELLO";
    const double W = width_of(word);
    struct Case {
        const char* name;
        std::string txt;
        double w_max, w_min;
        double want_w, want_h;
    };
    // The margins add 20 to each direction, but w_max cuts the width: W + 20 becomes W + 5 while
    // the height keeps its full 20. In the last case two words and a space are wider than 2 * W,
    // so each word gets its own line, giving three lines and the width of one word.
    const std::vector<Case> cases = {
        {"fits with its margins", word, 1000, 0, W + 20, line_h() + 20},
        {"the margins go first (195 in 200 gives 200)", word, W + 5, 0, W + 5, line_h() + 20},
        {"empty: the margins only", "", 200, 0, 20, 20},
        {"w_min", word, 1000, 500, 500, line_h() + 20},
        {"wraps at w_max", "HELLO HELLO HELLO", W * 2, 0, W + 20, 3 * line_h() + 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* t = ui_place<o_uiTest_txtPstr>(540, 900);
        // Text and limits are set before the first step, which makes the first measure. A limit
        // changed later has no effect until something else triggers a measure.
        t->txt = c.txt;
        t->w_max = c.w_max;
        t->w_min = c.w_min;
        h.step();
        EXPECT_NEAR(t->w_preScl, c.want_w, 1e-9);
        EXPECT_NEAR(t->h_preScl, c.want_h, 1e-9);
        EXPECT_LE(t->w_true, c.w_max);
        EXPECT_NEAR(t->w, t->w_preScl, 1e-9);
        plat::instance_destroy(t->id);
    }
}

TEST(UiTextPoster, MeasuresAgainOnANewTextOrTransformAndShowsWithItsSlots) {
    test_support::GameHarness h;
    test_support::enter_menu(h);
    auto* t = ui_place<o_uiTest_txtPstr>(540, 900);
    t->set_name("t");
    ui_slot_log_take();
    h.step();
    EXPECT_EQ(ui_slot_log_take(), (Log{"t:create"})) << "no idle entry on the first step";
    const double w0 = t->w_preScl;
    t->w_max = 40;  // changed without a measure
    t->txt = "TEXT";
    h.step();
    EXPECT_EQ(t->w_preScl, w0) << "the same text measures nothing";
    // The new text triggers the measure, and only now does the limit of 40 set earlier take hold.
    t->txt = "TEXTS";
    h.step();
    EXPECT_LE(t->w_preScl, 40);
    core::position_set(t->posAnch, core::pos_sclX, 1, 2, 0, 0, core::EaseId::none);
    h.step();
    // w_preScl stays the unscaled size and w follows the scale.
    EXPECT_DOUBLE_EQ(t->w, t->w_preScl * 2) << "a scale change resizes on the same step";

    ui::uiGrp_set(ui::uiGrp_mInfo, t->id);
    ui::scr_ui_grp_deactivate(ui::uiGrp_mInfo);
    h.step();
    ui::scr_ui_grp_activate(ui::uiGrp_mInfo);
    // Drops what the hide may have logged, so that the check sees the show alone.
    ui_slot_log_take();
    h.step();
    EXPECT_EQ(ui_slot_log_take(), (Log{"t:idle_ini", "t:activate"}));
}

TEST(UiPosters, AreNeverHitSoATouchOnThemGoesToTheWheel) {
    test_support::GameHarness h;
    test_support::enter_menu(h);
    screens::o_mMain* wheel = screens::mMain();
    ASSERT_NE(wheel, nullptr);
    auto* p = ui_place<o_uiTest_pstr>(540, 900);
    auto* t = ui_place<o_uiTest_txtPstr>(540, 900);
    h.step();
    h.press(540, 900);
    h.step();
    EXPECT_EQ(p->ms_col, 0);
    EXPECT_EQ(t->ms_col, 0);
    // The wheel gets only a touch that nothing else took, so its going down shows that both
    // posters were passed over.
    EXPECT_EQ(wheel->localState, ui::uiLS_down) << "the wheel took the touch";
    EXPECT_GT(p->w, 0) << "measured from its sprite";
}

}  // namespace
