#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "actors/hazards/o_alien_par.h"
#include "actors/hazards/o_astronaut_par.h"
#include "actors/hazards/o_bullet_par.h"
#include "actors/hazards/o_wormhole.h"
#include "actors/hazards/turrets.h"
#include "actors/pickups/o_pickups.h"
#include "actors/score/o_score.h"
#include "core/globals.h"
#include "platform/loop/engine.h"
#include "starsystems/o_starS.h"
#include "tests/actors/hazards_support.h"

namespace {

using namespace actors;

class HazardScene : public hazards_test::HazardGame {
  protected:
    void SetUp() override {
        test_support::HarnessConfig cfg;
        cfg.draw = true;
        start(cfg);
    }
    static double stat(StarSystemStat s) {
        auto* sc = plat::inst<o_score>();
        return sc->score_starS_crnt[size_t(plat::inst<starsystems::o_starS>()->starS_crnt)][s];
    }
};

// The character flies straight up through a bullet, a missile and a comet on three shields,
// past an alien standing on a planet (killed in flight) and through an astronaut, swaps through
// a wormhole pair, and a laser then ends the run.
TEST_F(HazardScene, OnThreeShieldsTheCharacterMeetsEveryHazardAndALaserEndsTheRun) {
    const int runs = plat::inst<o_score>()->run_num_crnt;
    // Made first: a new character sends every alien and turret away.
    o_player* p = plat::create<o_player>(540, -200, "lyr_player");
    p->grnd_planet = plat::noone;
    p->localState = playerLS_fly;
    p->star_grav_accel = 0;
    p->grav_planet_enable = 0;
    p->grav_planet_enable_reset_cD = 1e9;
    for (core::PosChannel ch : {core::pos_sclX, core::pos_sclY, core::pos_a}) p->rel_write(ch, 1);
    p->position_newAnchRel(true);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(scr_powerup_take_and_run(*plat::inst<o_pickups>(), pwrup_player_shield));

    auto* bullet = test_support::place_shot<o_bullet>(540, -320, 0);
    auto* missile = test_support::place_shot<o_missile>(540, -470, 0);
    auto* comet = test_support::place_comet(540, -620);
    for (o_bullet_par* b : {static_cast<o_bullet_par*>(bullet), static_cast<o_bullet_par*>(missile),
                            static_cast<o_bullet_par*>(comet)})
        b->vel_h = b->vel_v = 0;
    const plat::InstId bullet_id = bullet->id, missile_id = missile->id;
    // Standing on the planet's left side, it reaches out to the flight's path.
    o_planet_par* pl = test_support::place_planet(planet_medium, 710, -800);
    const plat::InstId alien_id = test_support::place_alien(*pl, false, 180)->id;
    test_support::place_alien(*pl, true, 0);
    auto* astro = test_support::place_astronaut(540, -1000);
    test_support::WormholePair w = test_support::place_wormhole_pair(540, -1250, 300, -1650);
    auto* laser = static_cast<o_turret_laser_par*>(
        test_support::place_turret(test_support::TurretKind::laser, 300, -1300));
    // Above the view, where they never charge.
    test_support::place_turret(test_support::TurretKind::bullet, 900, -2600);
    test_support::place_turret(test_support::TurretKind::missile, 300, -2600);
    h->step(32);  // everything pops in; the character holds still meanwhile
    ASSERT_DOUBLE_EQ(p->y, -200);

    const double killed = stat(aliensKilled), saved = stat(astronautsSaved);
    p->fly_vel_v = -8;
    p->fly_spd = 8;
    int frames = 0;
    while (p->col_wormhole_prev == plat::noone && frames < 400) {
        h->step();
        ++frames;
        laser->shoot_cD_crnt = laser->shoot_cD_max;  // held until the swap
    }
    ASSERT_EQ(p->col_wormhole_prev, w.a->id);
    EXPECT_EQ(p->shield_crnt, 0);
    // The bullet and the missile died of it, the comet flies on.
    EXPECT_FALSE(plat::instance_exists(bullet_id));
    EXPECT_FALSE(plat::instance_exists(missile_id));
    EXPECT_EQ(comet->hit, 1);
    EXPECT_EQ(comet->localState, lS_idle);          // it flies on
    EXPECT_FALSE(plat::instance_exists(alien_id));  // squashed and gone
    EXPECT_DOUBLE_EQ(stat(aliensKilled), killed + 1);
    EXPECT_EQ(astro->sprt_crnt, astro->sprt_active);
    EXPECT_DOUBLE_EQ(stat(astronautsSaved), saved + 1);
    EXPECT_EQ(game_state(), core::gS_play);

    // Out at the partner, stopped there; the laser below fires up at it.
    ASSERT_NO_FATAL_FAILURE(hold_at_partner_under_laser(*p, *laser, frames));
    for (int n = 0; n < 40 && p->localState != playerLS_death; ++n) {
        h->step();
        if (n == 3) {
            EXPECT_TRUE(h->screenshot(test_support::screenshot_path("hazards_scene")));
        }
    }
    EXPECT_EQ(p->localState, playerLS_death);
    EXPECT_EQ(laser->laser_hit_player, 1);
    h->step(5);
    EXPECT_EQ(plat::inst<o_score>()->run_num_crnt, runs + 1);
    EXPECT_FALSE(h->log_has("hides its"));
    const std::string shot = test_support::screenshot_path("hazards_scene");
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

}  // namespace
