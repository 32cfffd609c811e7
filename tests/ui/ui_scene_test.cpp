// The interface kit drawn in the running game: a button, a two-way toggle, a slider, a text
// poster and a scroll window holding buttons, driven by taps and drags, with a screenshot in the
// build tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "art/ui_kit.h"
#include "platform/render/render.h"
#include "platform/services/keyboard.h"
#include "tests/support/harness.h"
#include "tests/support/ui_kinds.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"

namespace {

using test_support::o_uiTest_btn;
using test_support::o_uiTest_sldr;
using test_support::o_uiTest_txtFld;
using test_support::o_uiTest_txtPstr;
using test_support::o_uiTest_wndw;
using test_support::ui_place;
using test_support::ui_slot_log_take;

// The pixel at a design-unit point of the last frame.
plat::Rgba pixel_at(double x, double y) {
    plat::Image img;
    if (!plat::render_read_pixels(img)) return {};
    const double s = img.w / 1080.0;
    return img.at(std::clamp(int(x * s), 0, img.w - 1), std::clamp(int(y * s), 0, img.h - 1));
}

TEST(UiScene, WidgetsAnswerTapsAndDragsAndShowOnScreen) {
    test_support::HarnessConfig cfg;
    cfg.draw = true;
    cfg.display_w = 540;
    cfg.display_h = 960;
    test_support::GameHarness h(cfg);
    test_support::enter_menu(h);

    auto* button = ui_place<o_uiTest_btn>(270, 300, "button");
    button->scrpt_idle_ini = ui::scr_btn_def_idle_ini;
    button->scrpt_down_ini = ui::scr_btn_def_down_ini;
    auto* toggle = ui_place<o_uiTest_btn>(810, 300, "toggle");
    toggle->isTgl = 1;
    toggle->sprt_idle_tgl = plat::sprite_find(art::kSprSldrPntr);
    toggle->scrpt_active = core::script_for<o_uiTest_btn>(
        [](o_uiTest_btn& t) { t.sprt_crnt = t.tgl == 1 ? t.sprt_idle_tgl : t.sprt_idle; });
    auto* slider = ui_place<o_uiTest_sldr>(540, 600, "slider");
    slider->txt_valCrnt_enable = 1;
    slider->dscr = 1;
    slider->dscr_num = 10;
    // A second slider revealing its bar (fill mode 1), with step marks and all four texts.
    auto* revealed = ui_place<o_uiTest_sldr>(540, 700);
    revealed->draw_part = 1;
    revealed->sprt_dscr_bar = plat::sprite_find(art::kSprNotification);
    revealed->txt_valCrnt_enable = revealed->txt_valMax_enable = revealed->txt_valMin_enable = 1;
    revealed->txt_ttl_enable = 1;
    revealed->txt_ttl = "revealed";
    revealed->val_crnt = 2.5;
    auto* poster = ui_place<o_uiTest_txtPstr>(540, 780);
    poster->txt = "Interface kit";
    poster->al_h = 1;
    auto* window = ui_place<o_uiTest_wndw>(540, 1300, "window");
    window->scrl_y_enable = 1;
    window->scrl_y_min = -200;
    std::vector<o_uiTest_btn*> items;
    for (double y : {1200.0, 1320.0, 1440.0}) {
        auto* b = ui_place<o_uiTest_btn>(540, y, "item");
        b->wndw.inst = window->id;
        b->posAnch_rest_scl = y;  // its place at offset 0
        items.push_back(b);
    }
    // The window moves its content by the scroll offset, as its kinds do in these two slots.
    auto place_items = [items](plat::Instance& self) {
        const auto& w = static_cast<o_uiTest_wndw&>(self);
        for (auto* b : items)
            core::position_set(b->posAnch, core::pos_y, b->posAnch.crnt(core::pos_y),
                               b->posAnch_rest_scl + w.scrl_y, 0, 0, core::EaseId::none);
    };
    window->scrpt_idle = place_items;
    window->scrpt_down = place_items;
    h.step(2);
    ui_slot_log_take();

    h.tap(270, 300);
    h.step();
    EXPECT_EQ(test_support::ui_slot_log_take("button").back(), "button:active");
    h.tap(810, 300);
    h.step();
    EXPECT_EQ(toggle->tgl, 1);

    // Drag the slider's pointer to three quarters of its width.
    h.press(540, 600);
    h.step();
    h.move(slider->x - slider->w / 2 + slider->w * 0.75, 610);
    h.step(2);
    h.release();
    h.step(2);
    EXPECT_NEAR(slider->val_crnt, 7.5 / 10 * 10, 0.5 + 1e-9);
    EXPECT_EQ(slider->txt_valCrnt, "8") << "a step of a tenth, half-way up";

    // Drag the window's content up; its buttons follow and none is pressed.
    h.press(540, 1320);
    h.step();
    for (double y = 1300; y >= 1240; y -= 20) {
        h.move(540, y);
        h.step();
    }
    h.release();
    h.step(20);
    EXPECT_LT(window->scrl_y, -30);
    EXPECT_NEAR(items[1]->y, 1320 + window->scrl_y, 1e-9);
    const std::vector<std::string> item_log = test_support::ui_slot_log_take("item");
    EXPECT_EQ(std::count(item_log.begin(), item_log.end(), "item:active"), 0);

    // A text field beside them, typed into: its text is drawn on its own surface.
    auto* field = ui_place<o_uiTest_txtFld>(540, 1700);
    h.step();
    h.tap(540, 1700);
    plat::keyboard_on_text("Hello");
    h.step(3);
    EXPECT_EQ(field->txt_str, "TextHello");
    EXPECT_TRUE(plat::surface_exists(field->txt_surf));

    h.step();
    const plat::Rgba on_button = pixel_at(270, 300);
    EXPECT_GT(on_button.b, 150) << "the button's blue";
    const plat::Rgba on_toggle = pixel_at(810, 300);
    EXPECT_GT(on_toggle.r, 200) << "the toggle shows its on sprite (the kit's white knob)";
    EXPECT_NEAR(revealed->draw_part_len, revealed->sldr_spr_w / 4, 1e-9);
    EXPECT_GT(pixel_at(revealed->x - revealed->w / 2 + 20, 700).b, 150) << "the revealed part";
    EXPECT_LT(pixel_at(revealed->x + revealed->w / 2 - 40, 700).b, 100) << "the part not yet shown";
    const plat::Rgba on_field = pixel_at(450, 1700);
    EXPECT_GT(on_field.b, 150) << "the field's frame art";
    const std::string shot = test_support::screenshot_path("ui_scene");
    ASSERT_TRUE(h.screenshot(shot));
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 5000u);
}

}  // namespace
