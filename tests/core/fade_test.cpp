/*
 * Follows the loading overlay through the running game, one harness step at a time: the hidden
 * menu layers behind it, the timed reveal, the fade in sixths and its removal. One test draws for
 * real to check that the cover lies over the interface, and the others check the start of the
 * wheel's intro and how a very long frame is handled.
 */
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/room/o_fade.h"
#include "platform/render/render.h"
#include "platform/room/room.h"
#include "screens/mMain/o_mMain.h"
#include "tests/support/harness.h"
#include "tests/support/ui_kinds.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"

namespace {

using test_support::GameHarness;

bool shown(const char* layer) {
    return plat::layer_get_visible(plat::layer_get_id(layer));
}

TEST(LoadingOverlay, CoversTheRoomThenRevealsItAndFadesOutOverSixSteps) {
    GameHarness h;
    while (core::gameState == core::gS_boot) h.step();  // the game room starts behind the cover
    h.step(1);                                          // the first menu step arms the set-up timer
    EXPECT_FALSE(shown("lyr_mMain"));
    EXPECT_FALSE(shown("lyr_star"));
    EXPECT_TRUE(shown("lyr_tutorial"));  // not one of the switched layers
    EXPECT_TRUE(shown("lyr_mPScores"));

    int waited = 0;
    // The limit of 100 ends the loop if the layer never appears; the count check below then fails
    // instead of the test hanging.
    while (!shown("lyr_star") && waited < 100) {
        h.step();
        ++waited;
    }
    // 40 frames of set-up and 25 of reveal after the first menu step.
    EXPECT_EQ(waited, 65);
    auto* fade = plat::inst<core::o_fade>();
    ASSERT_NE(fade, nullptr);
    // The layers are switched on in the same step that takes the first sixth off the cover.
    EXPECT_NEAR(fade->a_crnt, 5.0 / 6, 1e-9);
    for (int k = 4; k >= 0; --k) {
        h.step();
        EXPECT_NEAR(fade->a_crnt, k / 6.0, 1e-9);
    }
    // A fully transparent cover does not yet mean that loading is over: the flag stays 1 until the
    // overlay instance has gone.
    EXPECT_EQ(plat::inst<ui::o_ui>()->loading, 1);
    h.step(2);
    // The instance is looked up afresh, since the pointer held in fade must not be used once the
    // overlay is destroyed.
    EXPECT_EQ(plat::inst<core::o_fade>(), nullptr);  // gone on the eighth step of the reveal
    EXPECT_EQ(plat::inst<ui::o_ui>()->loading, 0);
}

// A menu widget at the default order, filling the interface in white.
class o_fade_test_widget : public plat::Instance {
    PLAT_KIND(o_fade_test_widget, plat::Instance)
  public:
    void ev_draw() override {}
    void ev_draw_gui() override {
        plat::draw_set_colour(plat::c_white);
        plat::draw_rectangle(-10, -10, 100000, 100000, false);
    }
};

TEST(LoadingOverlay, CoverLiesOverTheWidgetsAndFadesOffThem) {
    test_support::HarnessConfig cfg;
    cfg.draw = true;
    cfg.display_w = 270;
    cfg.display_h = 480;
    GameHarness h(cfg);
    while (core::gameState == core::gS_boot) h.step();
    plat::create<o_fade_test_widget>(0, 0, "lyr_controllers");
    // Each call runs a step before it reads, so looking at the corner also moves the fade on.
    // EXPECT is used because ASSERT cannot return from a lambda that yields a value.
    auto corner = [&] {  // far from the text
        h.step();
        plat::Image img;
        EXPECT_TRUE(plat::render_read_pixels(img));
        return int(img.at(2, 2).r);
    };
    EXPECT_EQ(corner(), 0);
    auto* fade = plat::inst<core::o_fade>();
    ASSERT_NE(fade, nullptr);
    for (int i = 0; i < 200 && fade->a_crnt > 0.5 + 1e-9; ++i) h.step();
    ASSERT_NEAR(fade->a_crnt, 0.5, 1e-9);
    // The loop stopped at 3/6 and corner() takes one more step, to 2/6. White under that cover
    // shows at 4/6 of 255, which is 170.
    EXPECT_NEAR(corner(), 255 * 4 / 6, 3) << "the next step leaves a third of the cover";
}

TEST(LoadingOverlay, ItsEndStartsTheWheelsIntroUnlessTheAgreementFormIsUp) {
    for (bool agreed : {true, false}) {
        GameHarness h;
        while (core::gameState == core::gS_boot) h.step();
        screens::o_mMain* wheel = screens::mMain();
        ASSERT_NE(wheel, nullptr);
        if (agreed) {
            test_support::enter_menu(h);
        } else {
            // Without agreement the menu is never entered, so the overlay is simply stepped until
            // it is gone, with 300 steps as the limit.
            for (int f = 0; f < 300 && plat::instance_exists_kind(core::o_fade::kind_id()); ++f)
                h.step();
            EXPECT_EQ(core::gameState, core::gS_agreement);
        }
        ASSERT_FALSE(plat::instance_exists_kind(core::o_fade::kind_id()));
        EXPECT_EQ(wheel->localState, agreed ? ui::uiLS_idle : ui::uiLS_inactive) << (agreed ? "menu" : "agreement form");
    }
}

TEST(LoadingOverlay, AVeryLongFrameLeavesItAsItWas) {
    GameHarness h;
    h.step(3);
    auto* fade = plat::inst<core::o_fade>();
    ASSERT_NE(fade, nullptr);
    double c = fade->txt_c_t_crnt;
    // At 60 frames a second a frame lasts about 16,667 microseconds, so 90,000 makes a factor of
    // about 5.4. The text timer must not move in such a frame, and must move again with the next
    // normal one.
    h.set_frame_us(90000);  // a frame factor above 5
    h.step();
    EXPECT_EQ(fade->txt_c_t_crnt, c);
    h.set_frame_us(16666);
    h.step();
    EXPECT_GT(fade->txt_c_t_crnt, c);
}

}  // namespace
