// The notification badges and their file "uinothing0.atall", across program starts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/storage/storage.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_kinds.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"

namespace {

using test_support::GameHarness;
using test_support::o_uiTest_btn;
using test_support::ui_place;

test_support::HarnessConfig in_dir(const std::string& dir) {
    test_support::HarnessConfig cfg;
    cfg.data_dir = dir;
    return cfg;
}

TEST(UiBadges, PersistAcrossARestartAndKeepKeysTheyDoNotKnow) {
    test_support::TempDir tmp;
    const std::string dir = tmp.file("data");
    plat::ensure_dir(dir);
    plat::Json before = plat::Json::object();
    before["notification_mStore_item_btn_0_3"] = 2;  // anything but 1 is off
    before["someone_elses"] = "kept";
    ASSERT_TRUE(plat::storage_save(plat::path_join(dir, ui::kUiSaveFileName), before));
    {
        GameHarness h(in_dir(dir));
        test_support::enter_menu(h);
        EXPECT_FALSE(ui::ui_notification_saved("mStore_item_btn_0_3"));
        auto* b = ui_place<o_uiTest_btn>(540, 900);
        ui::ui_notification_set(*b, 1, "submenu_indicator_btn_1");
        EXPECT_EQ(b->notification_active, 1);
        const plat::Json f = h.read_save(ui::kUiSaveFileName);
        EXPECT_EQ(f.value("notification_submenu_indicator_btn_1", 0), 1);
        EXPECT_EQ(f.value("someone_elses", ""), "kept");
    }
    {
        GameHarness h(in_dir(dir));
        test_support::enter_menu(h);
        EXPECT_TRUE(ui::ui_notification_saved("submenu_indicator_btn_1"));
        auto* b = ui_place<o_uiTest_btn>(540, 900);
        ui::ui_notification_set(*b, 0, "submenu_indicator_btn_1");
        EXPECT_EQ(b->notification_active, 0);
        const plat::Json f = h.read_save(ui::kUiSaveFileName);
        EXPECT_FALSE(f.contains("notification_submenu_indicator_btn_1")) << "off is no key";
        EXPECT_EQ(f.value("someone_elses", ""), "kept");
        // Setting a badge that is already off rewrites the file all the same.
        plat::storage_remove(h.data_file(ui::kUiSaveFileName));
        ui::ui_notification_set(*b, 0, "submenu_indicator_btn_1");
        EXPECT_TRUE(plat::storage_exists(h.data_file(ui::kUiSaveFileName)));
        // A failed write is logged once and leaves the map as it was.
        plat::testing::storage_fail_next_write_after(0);
        ui::ui_notification_set(*b, 1, "mScores_tab_btn_2");
        EXPECT_EQ(h.log_count("the badges could not be written"), 1);
        EXPECT_TRUE(ui::ui_notification_saved("mScores_tab_btn_2"));
    }
}

// What a fresh file may hold after the first frames of a first launch: the Scores sub-menu's
// ME and STATS tabs, and the badges the storefront tabs raise; nothing else.
bool only_first_launch_badges(const plat::Json& f) {
    if (!f.is_object()) return false;
    if (f.value("notification_mScores_tab_btn_1", 0) != 1 ||
        f.value("notification_mScores_tab_btn_2", 0) != 1)
        return false;
    for (auto it = f.begin(); it != f.end(); ++it)
        if (it.key().rfind("notification_mStore_storefront_btn_", 0) != 0 &&
            it.key() != "notification_mScores_tab_btn_1" &&
            it.key() != "notification_mScores_tab_btn_2")
            return false;
    return true;
}

TEST(UiBadges, ADamagedFileIsSetAsideAndANewOneWritten) {
    test_support::TempDir tmp;
    const std::string dir = tmp.file("data");
    plat::ensure_dir(dir);
    std::ofstream(plat::path_join(dir, ui::kUiSaveFileName)) << "KVSAVE 1 99 deadbeef\n{\"notif";
    GameHarness h(in_dir(dir));
    h.step(3);
    EXPECT_TRUE(h.log_has("uinothing0.atall could not be read"));
    EXPECT_TRUE(plat::storage_exists(h.data_file(std::string(ui::kUiSaveFileName) + ".bad")));
    // Nothing of the damaged file is kept; a first launch's badges are written anew.
    EXPECT_TRUE(only_first_launch_badges(h.read_save(ui::kUiSaveFileName)))
        << h.read_save(ui::kUiSaveFileName).dump();
    EXPECT_FALSE(ui::ui_notification_saved("submenu_indicator_btn_1"));
}

// The file is written at the first start, holding only the first launch's badges.
TEST(UiBadges, AFirstStartWritesTheFirstLaunchBadges) {
    GameHarness h;
    h.step(3);
    EXPECT_TRUE(only_first_launch_badges(h.read_save(ui::kUiSaveFileName)))
        << h.read_save(ui::kUiSaveFileName).dump();
}

}  // namespace
