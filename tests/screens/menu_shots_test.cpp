// Home and Settings drawn offscreen at two phone shapes: the pictures are kept in the build tree,
// are not blank, and every widget of the two sub-menus lies inside the design space.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/camera/o_cam.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/room/rooms.h"
#include "platform/assets/image.h"
#include "platform/render/render.h"
#include "screens/mMain/o_mMain.h"
#include "tests/screens/menu_support.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"
#include "ui/o_ui_obj_par.h"

namespace {

void enter_home(test_support::GameHarness& h) {
    for (int f = 0; f < 10 && core::gameState == core::gS_boot; ++f) h.step();
    if (auto* m = plat::inst<core::o_master>()) m->ads_underage = 0;
    menu_support::enter_home(h);
    h.step(30);
}

// Distinct colours of a coarse sample of the picture: a blank one has one or two.
size_t colours(const plat::Image& img) {
    std::set<uint32_t> seen;
    for (int y = 0; y < img.h; y += 7)
        for (int x = 0; x < img.w; x += 7) {
            const plat::Rgba p = img.at(x, y);
            seen.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
        }
    return seen.size();
}

// Every placed widget whose row starts with `prefix`, shown, lies within the view.
void widgets_inside(const std::string& prefix) {
    const core::o_cam* cam = plat::inst<core::o_cam>();
    ASSERT_NE(cam, nullptr);
    int checked = 0;
    for (const core::LayoutRow& r : core::layout_table()) {
        if (std::string(r.name).rfind(prefix, 0) != 0) continue;
        plat::for_each_instance(r.kind, [&](plat::Instance& i) {
            auto* o = ui::as_ui_obj(&i);
            if (!o || o->image_alpha <= 0 || o->w <= 0) return;
            ++checked;
            SCOPED_TRACE(std::string(r.name));
            EXPECT_GE(o->x - o->w / 2, 0);
            EXPECT_LE(o->x + o->w / 2, cam->cam_w_ini);
            EXPECT_GE(o->y - o->h / 2, 0);
            EXPECT_LE(o->y + o->h / 2, cam->cam_h_ini);
        });
    }
    EXPECT_GE(checked, 4) << prefix;
}

void shoot(test_support::GameHarness& h, const std::string& name) {
    const std::string path = test_support::screenshot_path(name);
    ASSERT_TRUE(h.screenshot(path));
    plat::Image img;
    ASSERT_TRUE(plat::render_read_pixels(img));
    EXPECT_GT(colours(img), 40u) << name << " looks blank";
}

TEST(MenuScreenshots, HomeAndSettingsAtTwoShapes) {
    for (int height : {1920, 2340}) {
        SCOPED_TRACE(height);
        test_support::HarnessConfig cfg;
        cfg.draw = true;
        cfg.display_h = height;
        test_support::GameHarness h(cfg);
        enter_home(h);
        widgets_inside("home_");
        shoot(h, "menu_home_" + std::to_string(height));
        screens::scr_mMain_turn_to(*screens::mMain(), screens::mnu_sub_stngs);
        h.step(60);
        widgets_inside("stngs_");
        shoot(h, "menu_settings_" + std::to_string(height));
    }
}

}  // namespace
