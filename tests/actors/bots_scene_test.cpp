#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/bots/o_bot_par.h"
#include "actors/pickups/o_pickups.h"
#include "actors/pickups/powerups.h"
#include "actors/score/o_score.h"
#include "actors/store/o_store.h"
#include "core/camera/o_cam.h"
#include "platform/loop/engine.h"
#include "starsystems/o_starS.h"
#include "tests/actors/hazards_support.h"

namespace {

using namespace actors;

// A column of planets laid by hand, climbed by the autopilot with the camera following as in a
// run, with one bot along; each case stops at the moment its bot shows its talent and keeps a
// picture of it.
class BotScene : public hazards_test::HazardGame {
  protected:
    void SetUp() override {
        test_support::HarnessConfig cfg;
        cfg.draw = true;
        start(cfg);
    }
    static constexpr int kPlanets = 12;
    static constexpr double kFirstY = -300, kGap = 520;
    static double planet_x(int i) { return i % 2 == 0 ? 400 : 680; }
    static double planet_y(int i) { return kFirstY - kGap * i; }

    // The column, the autopiloted character on its lowest planet with three shields, and the
    // camera on it.
    o_player* climb_start(int bot_row) {
        plat::inst<o_store>()->item_equip[storefront_bot][0] = bot_row;
        for (int i = 0; i < kPlanets; ++i)
            test_support::place_planet(planet_medium, planet_x(i), planet_y(i));
        o_player* p = plat::create<o_player>(planet_x(0), planet_y(0) - 1800, "lyr_player");
        p->user_is_ai = 1;
        for (int i = 0; i < 3; ++i)
            scr_powerup_take_and_run(*plat::inst<o_pickups>(), pwrup_player_shield);
        core::o_cam* c = plat::inst<core::o_cam>();
        c->flw_targ_id = p->id;
        c->flw_x = c->x;
        c->flw_y = c->y;
        c->localState = core::camLS_follow;
        return p;
    }
    // Steps until `done` holds or the frames run out; the frames stepped.
    template <class F>
    int climb_until(F done, int max_frames) {
        int n = 0;
        while (!done() && n < max_frames) {
            h->step();
            ++n;
        }
        return n;
    }
    void shoot(const std::string& name) {
        const std::string path = test_support::screenshot_path(name);
        ASSERT_TRUE(h->screenshot(path));
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_GT(std::filesystem::file_size(path), 10000u);
    }
};

// Double dark matter round every planet: the character takes some on its way, and each is a
// sure cheer.
TEST_F(BotScene, VoxShowsAFaceOnTheClimb) {
    o_player* p = climb_start(bot_vox);
    for (int i = 1; i < kPlanets; ++i)
        for (double dx : {-150.0, 150.0})
            test_support::place_drkMtr_double(planet_x(i) + dx, planet_y(i) + 120);
    auto* v = plat::inst<o_bot_vox>();
    ASSERT_NE(v, nullptr);
    const int n = climb_until(
        [&] {
            return v->localState == botLS_active && v->reaction_sprt_crnt != v->reaction_sprt_idle &&
                   v->reaction_scl > 0.9;
        },
        6000);
    ASSERT_LT(n, 6000);
    EXPECT_LT(p->y, planet_y(1));
    EXPECT_GT(stat(botActivations), 0);
    shoot("bots_scene_vox");
}

TEST_F(BotScene, KayCollectsDarkMatterOnTheClimb) {
    o_player* p = climb_start(bot_kay);
    for (int i = 1; i < kPlanets; ++i)
        for (double x : {180.0, 540.0, 900.0}) test_support::place_drkMtr(x, planet_y(i) + 260);
    auto* k = plat::inst<o_bot_kay>();
    ASSERT_NE(k, nullptr);
    // Orbs near its path it takes while it follows; the picture waits for one taken on a route.
    double by_route = 0, before = stat(darkMatterCollectedByBot);
    const int n = climb_until(
        [&] {
            const double now = stat(darkMatterCollectedByBot);
            if (k->localState == botLS_active) by_route += now - before;
            before = now;
            return by_route > 0 && p->y < planet_y(2);
        },
        6000);
    ASSERT_LT(n, 6000);
    EXPECT_EQ(k->localState, botLS_active);
    shoot("bots_scene_kay");
}

TEST_F(BotScene, IloBreaksATurretOnTheClimb) {
    o_player* p = climb_start(bot_ilo);
    // After the character, whose creation sends turrets away.
    for (int i = 2; i < kPlanets; i += 2)
        test_support::place_turret(test_support::TurretKind::bullet, 1080 - planet_x(i),
                                   planet_y(i));
    auto* ilo = plat::inst<o_bot_ilo>();
    ASSERT_NE(ilo, nullptr);
    const int n = climb_until([&] { return stat(bulletTurretsKilledByBot) > 0; }, 6000);
    ASSERT_LT(n, 6000);
    EXPECT_LT(p->y, planet_y(1));
    EXPECT_TRUE(h->log_has("BOT KILL BULLET"));
    h->step(4);  // the break's first frames: the turret shrinks away
    shoot("bots_scene_ilo");
}

}  // namespace
