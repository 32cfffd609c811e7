// The Store through the whole game: a menu with the store turned to the top of the wheel, and
// readers for its widgets, the analytics events it sends and the jobs it queues.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "actors/store/o_store.h"
#include "online/job_file.h"
#include "screens/mMain/o_mMain.h"
#include "screens/mStore/o_mStore.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace store_test {

using Params = std::map<std::string, std::string>;

inline constexpr double kRed = 182 + 18 * 256 + 18 * 65536;
inline constexpr double kPink = 241 + 169 * 256 + 160 * 65536;
inline constexpr double kWhite = 16777215;

struct StoreGame {
    explicit StoreGame(test_support::HarnessConfig cfg = {}) : h(cfg) {
        test_support::enter_menu(h);
        h.step(30);
    }

    actors::o_store& store() { return *plat::inst<actors::o_store>(); }
    screens::o_mStore_wndw_storefront* wndw() { return screens::mStore_wndw(); }

    // A left drag of the wheel that flicks it one sub-menu on: Home to Store.
    void turn_to_store() {
        h.press(540, 1650);
        h.step();
        for (int i = 1; i <= 4; ++i) {
            h.move(540 - 25.0 * i, 1650);
            h.step();
        }
        h.release();
        h.step(60);
    }

    template <class T>
    T* row(int sf, int item) {
        T* found = nullptr;
        plat::each<T>([&](T& w) {
            if (!found && w.storefront == sf && w.item == item && w.localState != ui::uiLS_destroy)
                found = &w;
        });
        return found;
    }
    template <class T>
    int count_row(int sf, int item) {
        int n = 0;
        plat::each<T>([&](T& w) {
            if (w.storefront == sf && w.item == item && w.localState != ui::uiLS_destroy) ++n;
        });
        return n;
    }
    screens::o_mStore_btn_storefront* tab(int sf) { return screens::mStore_tab(sf); }

    // A finger on the widget's middle: tiles stand by their top-left corner, the rest by their
    // centre. Steps until its press has run.
    void tap_widget(const core::Positioned& w, bool top_left = false) {
        const double x = top_left ? w.x + w.w / 2 : w.x, y = top_left ? w.y + w.h / 2 : w.y;
        h.tap(x, y);
        h.step(2);
    }

    // A vertical drag in the window that moves the content by `dy` and leaves no speed.
    void scroll_by(double dy) {
        const double x = 540, y0 = 700;
        const double dir = dy < 0 ? -1 : 1;
        h.press(x, y0);
        h.step();
        h.move(x, y0 + 11 * dir);  // past the threshold: the drag is measured from here
        h.step();
        const int steps = 20;
        for (int i = 1; i <= steps; ++i) {
            h.move(x, y0 + 11 * dir + dy * i / steps);
            h.step();
        }
        h.step(3);
        h.release();
        h.step(3);
    }

    std::vector<Params> events(const std::string& name) const {
        std::vector<Params> out;
        for (const plat::Json& c : h.analytics_calls()) {
            if (c.value("call", "") != "event" || c.value("name", "") != name) continue;
            Params p;
            for (const plat::Json& kv : c["params"])
                if (kv.is_array() && kv.size() == 2 && kv[1].is_string())
                    p[kv[0].get<std::string>()] = kv[1].get<std::string>();
            out.push_back(p);
        }
        return out;
    }
    int calls(const std::string& call) const {
        int n = 0;
        for (const plat::Json& c : h.analytics_calls())
            if (c.value("call", "") == call) ++n;
        return n;
    }

    // The job file's jobs for one endpoint, as their body texts.
    std::vector<std::string> job_bodies(online::ApiEndpoint e) const {
        std::vector<std::string> out;
        const plat::Json f = h.read_save(online::kJobFileName);
        if (!f.is_object()) return out;
        for (auto it = f.begin(); it != f.end(); ++it) {
            const plat::Json& j = it.value();
            if (!j.is_array() || j.size() < 5 || !j[4].is_array() || j[4].size() < 3) continue;
            if (j[4][0].is_number() && j[4][0].get<int>() == int(e))
                out.push_back(j[4][2].get<std::string>());
        }
        return out;
    }

    test_support::GameHarness h;
};

}  // namespace store_test
