// Offscreen screenshots of the agreement form and of a run with the tutorial overlay, on a
// 9:16 and a taller display: each is drawn (not blank) and every widget lies inside the design
// space. The PNGs stay in the build tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/player/o_tutorial.h"
#include "core/camera/o_cam.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/room/o_fade.h"
#include "platform/render/render.h"
#include "screens/mPlay/o_mPlay.h"
#include "screens/mAgreement/o_mAgreement.h"
#include "screens/pause.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"
#include "ui/o_ui_obj_par.h"

namespace {

// The share of pixels that differ clearly from the frame's most common corner colour.
double drawn_share() {
    plat::Image img;
    if (!plat::render_read_pixels(img) || img.w == 0) return 0;
    const plat::Rgba bg = img.at(0, 0);
    long long differ = 0;
    for (int y = 0; y < img.h; y += 4)
        for (int x = 0; x < img.w; x += 4) {
            const plat::Rgba p = img.at(x, y);
            differ += std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) > 60;
        }
    return double(differ) / (double(img.w / 4) * double(img.h / 4));
}

double view_h() {
    const auto* c = plat::inst<core::o_cam>();
    return c ? c->cam_h_ini : 0;
}

void expect_inside(const ui::o_ui_obj_par& o, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_GE(o.x - o.w / 2, 0);
    EXPECT_LE(o.x + o.w / 2, 1080);
    EXPECT_GE(o.y - o.h / 2, 0);
    EXPECT_LE(o.y + o.h / 2, view_h());
}

void shoot(test_support::GameHarness& h, const std::string& name) {
    const std::string shot = test_support::screenshot_path(name);
    ASSERT_TRUE(h.screenshot(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 5000u);
    EXPECT_GT(drawn_share(), 0.02) << name << " looks blank";
}

class ScreensShot : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        test_support::HarnessConfig cfg;
        cfg.draw = true;
        cfg.display_w = 1080;
        cfg.display_h = GetParam();
        h = std::make_unique<test_support::GameHarness>(cfg);
        h->step(60);
        for (int f = 0; f < 180 && plat::instance_exists_kind(core::o_fade::kind_id()); ++f)
            h->step();
        h->step(30);
        ASSERT_EQ(core::gameState, core::gS_agreement);
    }
    void TearDown() override { core::tutorial_active = false; }
    void tap(const core::Positioned& o) {
        h->tap(o.x, o.y);
        h->step();
    }
    std::unique_ptr<test_support::GameHarness> h;
};

TEST_P(ScreensShot, TheAgreementAndARunWithTheTutorialLieInsideTheDesignSpace) {
    using namespace screens;
    const std::string tall = std::to_string(GetParam());
    EXPECT_DOUBLE_EQ(view_h(), GetParam());
    expect_inside(*plat::inst<o_txtPstr_agreement>(), "statement");
    expect_inside(*plat::inst<o_mAgreement_btn_accept>(), "box");
    expect_inside(*plat::inst<o_mAgreement_btn_termsAndConditions_link>(), "terms");
    expect_inside(*plat::inst<o_mAgreement_btn_privacyPolicy_link>(), "privacy");
    expect_inside(*plat::inst<o_mAgreement_sldr_age>(), "age");
    expect_inside(*plat::inst<o_mAgreement_btn_continue>(), "continue");
    shoot(*h, "agreement_1080x" + tall);

    // Filled by taps and a drag, then a first run: the tutorial is due.
    tap(*plat::inst<o_mAgreement_btn_accept>());
    auto* age = plat::inst<o_mAgreement_sldr_age>();
    h->press(age->x, age->y);
    h->step();
    h->move(age->x - age->w / 2 + age->w * 0.31, age->y);
    h->step();
    h->release();
    h->step(2);
    tap(*plat::inst<o_mAgreement_btn_continue>());
    for (int f = 0; f < 60 && core::gameState != core::gS_menu; ++f) h->step();
    ASSERT_EQ(core::gameState, core::gS_menu);
    h->step(60);
    scr_mPlay_btn_play_active();
    for (int f = 0; f < 60 && core::gameState != core::gS_play; ++f) h->step();
    ASSERT_EQ(core::gameState, core::gS_play);
    ASSERT_TRUE(core::tutorial_active);
    test_support::star_hold();
    h->step(250);  // the badge at its rest, the hand pressing
    ASSERT_EQ(core::gameState, core::gS_play);

    auto* t = plat::inst<actors::o_tutorial>();
    ASSERT_NE(t, nullptr);
    EXPECT_GT(t->tutorial_icon_a, 0.9);
    const double badge_y = t->y + t->tutorial_icon_y + t->tutorial_icon_y_rel;
    EXPECT_GT(badge_y - 75 * t->tutorial_icon_scl, 0);
    EXPECT_LT(t->y + 200, view_h());  // the hand's lowest point
    EXPECT_GT(t->y - 200 - 164, 0);   // its fingertip at its highest
    expect_inside(*plat::inst<o_hud_txtPstr_dist>(), "distance");
    shoot(*h, "run_tutorial_1080x" + tall);
}

INSTANTIATE_TEST_SUITE_P(Displays, ScreensShot, ::testing::Values(1920, 2340));

}  // namespace
