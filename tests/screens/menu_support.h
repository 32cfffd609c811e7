// Layer tests (cmake/layers.cmake): uses every folder.
// What the menu screens' tests share: the menu reached with the agreement accepted (the tutorial
// done or not before the first menu's set-up decides about Home's slider), the layout table's
// rows, and the analytics calls by kind and name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/room/o_fade.h"
#include "core/room/rooms.h"
#include "tests/support/harness.h"

namespace menu_support {

inline void enter_home(test_support::GameHarness& h, bool tutorial_done = true) {
    for (int f = 0; f < 10 && core::gameState == core::gS_boot; ++f) h.step();
    if (auto* m = plat::inst<core::o_master>()) {
        m->agree_privacyPolicy = m->agree_termsAndConditions = 1;
        m->tutorial_completed = tutorial_done ? 1 : 0;
    }
    h.step(60);
    for (int f = 0; f < 180 && plat::instance_exists_kind(core::o_fade::kind_id()); ++f) h.step();
    h.step(30);
}

inline const core::LayoutRow& row(const char* name) {
    const core::LayoutRow* r = core::layout_row(name);
    EXPECT_NE(r, nullptr) << name;
    static const core::LayoutRow none{};
    return r ? *r : none;
}

inline std::vector<plat::Json> calls(test_support::GameHarness& h, const std::string& call,
                                     const std::string& name = "") {
    std::vector<plat::Json> out;
    for (const plat::Json& c : h.analytics_calls())
        if (c.value("call", "") == call && (name.empty() || c.value("name", "") == name))
            out.push_back(c);
    return out;
}

}  // namespace menu_support
