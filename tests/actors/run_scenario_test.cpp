#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/hazards/o_alien_par.h"
#include "actors/hazards/o_astronaut_par.h"
#include "actors/hazards/o_bomb_par.h"
#include "actors/hazards/o_bullet_par.h"
#include "actors/hazards/o_wormhole.h"
#include "actors/hazards/turrets.h"
#include "actors/pickups/o_pickups.h"
#include "actors/score/o_score.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/store/o_store.h"
#include "core/globals.h"
#include "online/o_jobQ.h"
#include "platform/collide/collide.h"
#include "platform/loop/engine.h"
#include "starsystems/o_starS.h"
#include "tests/actors/hazards_support.h"

namespace {

using namespace actors;

class RunScenario : public hazards_test::HazardGame {
  protected:
    void SetUp() override {
        test_support::HarnessConfig cfg;
        cfg.draw = true;
        start(cfg);
    }
    // The score post the run's end queued, or an empty object.
    static plat::Json score_post() {
        for (const online::JobRecord& j : plat::inst<online::o_jobQ>()->jobQ[0])
            if (j.job_arg_lst.jobArg_endpoint == online::api_player_create_score)
                return plat::json_decode(j.job_arg_lst.jobArg_body).value;
        return plat::Json::object();
    }
    // The values of the last score report to analytics.
    plat::Json post_score_event() const {
        plat::Json found;
        for (const plat::Json& c : h->analytics_calls())
            if (c.value("call", "") == "custom_event" && c.value("name", "") == "vyk_post_score")
                found = c;
        return found;
    }
};

// One of each kind around two planets, on a fixed seed and clock. The character flies straight up
// on three shields: a repulse bomb below it throws it on, it takes a bullet, a missile and a comet,
// collects the five orb kinds between them, kills an alien standing on a planet, rescues an
// astronaut and swaps through a wormhole pair; at the partner a laser ends the run. Everything it
// met is in the score post.
TEST_F(RunScenario, EveryKindMetOnOneFlightAndALaserEndsTheRun) {
    const int runs = plat::inst<o_score>()->run_num_crnt;
    const double balance = plat::inst<o_store>()->drkMtr_crnt;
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
    ASSERT_EQ(p->shield_crnt, 3);

    auto* bullet = test_support::place_shot<o_bullet>(540, -320, 0);
    auto* missile = test_support::place_shot<o_missile>(540, -470, 0);
    auto* comet = test_support::place_comet(540, -620);
    for (o_bullet_par* b : {static_cast<o_bullet_par*>(bullet), static_cast<o_bullet_par*>(missile),
                            static_cast<o_bullet_par*>(comet)})
        b->vel_h = b->vel_v = 0;
    const plat::InstId bullet_id = bullet->id, missile_id = missile->id;
    // Hit, whether it still fades or is gone. The missile homes in while everything pops in
    // and is the first to strike.
    auto struck = [](plat::InstId id) {
        const auto* b = plat::inst_get<o_bullet_par>(id);
        return !b || b->hit == 1;
    };
    // Standing on the planet's left side, it reaches out to the flight's path.
    o_planet_par* pl = test_support::place_planet(planet_medium, 710, -800);
    const plat::InstId alien_id = test_support::place_alien(*pl, false, 180)->id;
    test_support::place_alien(*pl, true, 0);
    test_support::place_planet(planet_small, 150, -1000);
    auto* astro = test_support::place_astronaut(540, -1000);
    test_support::WormholePair w = test_support::place_wormhole_pair(540, -1250, 300, -1650);
    auto* laser = static_cast<o_turret_laser_par*>(
        test_support::place_turret(test_support::TurretKind::laser, 300, -1300));
    // Above the view, where they never charge.
    test_support::place_turret(test_support::TurretKind::bullet, 900, -2600);
    test_support::place_turret(test_support::TurretKind::missile, 300, -2600);
    // The orbs after the astronaut, whose creation would take one it overlaps.
    test_support::place_drkMtr(540, -395);
    test_support::place_drkMtr_double(540, -545);
    test_support::place_drkMtr_super(540, -700);
    // Not a shield, which would take the laser's blow.
    test_support::place_orb_powerup(540, -880, pwrup_player_spd_incr);
    test_support::place_orb_ability(540, -1120, ability_jetpack);
    // Off the path, pulling at nothing.
    test_support::place_bomb<o_bomb_blackhole>(900, -1500);
    // Right below the character, full grown by the time it sets off: it pushes straight up.
    auto* bomb = test_support::place_bomb<o_bomb_repulse>(540, -90);
    // Frozen, it feels no force while everything pops in and the bomb goes off.
    p->localState = playerLS_frozen;
    h->step(32);
    ASSERT_DOUBLE_EQ(p->y, -200);
    ASSERT_EQ(bomb->bomb_stage, bomb_explode);

    p->localState = playerLS_fly;
    p->fly_vel_v = -8;
    p->fly_spd = 8;
    std::vector<int> shields{p->shield_crnt};
    double vv_least = 0, vh_most = 0;
    int frames = 0;
    while (p->col_wormhole_prev == plat::noone && frames < 400) {
        h->step();
        ++frames;
        laser->shoot_cD_crnt = laser->shoot_cD_max;  // held until the swap
        if (p->shield_crnt != shields.back()) {
            shields.push_back(p->shield_crnt);
            // One blow at a time: each shield lost is one more projectile struck.
            const int struck_n = struck(bullet_id) + struck(missile_id) + (comet->hit == 1);
            EXPECT_EQ(struck_n, 3 - p->shield_crnt);
        }
        vv_least = std::min(vv_least, p->fly_vel_v);
        vh_most = std::max(vh_most, std::abs(p->fly_vel_h));
    }
    ASSERT_EQ(p->col_wormhole_prev, w.a->id);
    EXPECT_EQ(shields, (std::vector<int>{3, 2, 1, 0}));
    // Thrown on by the bomb, and only upward.
    EXPECT_LT(vv_least, -9);
    EXPECT_LT(vh_most, 1e-6);
    EXPECT_FALSE(plat::instance_exists(bullet_id));
    EXPECT_FALSE(plat::instance_exists(missile_id));
    EXPECT_FALSE(plat::instance_exists(alien_id));  // squashed and gone
    EXPECT_EQ(astro->sprt_crnt, astro->sprt_active);
    EXPECT_EQ(p->ability_crnt, ability_jetpack);
    EXPECT_EQ(game_state(), core::gS_play);

    // Out at the partner, stopped there; the laser below fires up at it.
    ASSERT_NO_FATAL_FAILURE(hold_at_partner_under_laser(*p, *laser, frames));
    const std::string shot = test_support::screenshot_path("run_scenario");
    for (int n = 0; n < 40 && p->localState != playerLS_death; ++n) {
        h->step();
        if (n == 3) {
            EXPECT_TRUE(h->screenshot(shot));
        }
    }
    EXPECT_EQ(p->localState, playerLS_death);
    EXPECT_EQ(laser->laser_hit_player, 1);
    h->step(5);

    auto* sc = plat::inst<o_score>();
    EXPECT_EQ(sc->run_num_crnt, runs + 1);
    // A single, a double and a super: 1 + 2 + 10.
    EXPECT_DOUBLE_EQ(sc->score_run_crnt[runScore_drkMtr], 13);
    EXPECT_DOUBLE_EQ(plat::inst<o_store>()->drkMtr_crnt, balance + 13);
    const plat::Json event = post_score_event();
    ASSERT_TRUE(event.contains("values"));
    EXPECT_EQ(event["values"][11], "turret_laser");

    const plat::Json post = score_post();
    ASSERT_TRUE(post.contains("subscores"));
    const int reached = plat::inst<starsystems::o_starS>()->starS_crnt;
    ASSERT_EQ(post["subscores"].size(), size_t(reached + 1));
    const plat::Json& row = post["subscores"][size_t(reached)];
    const struct {
        StarSystemStat stat;
        int value;
    } expected[] = {
        {darkMatterObtained, 13},
        {aliensKilled, 1},
        {astronautsSaved, 1},
        {powerupsCollected, 1},
        {doubleDarkMatterCollected, 1},
        {superDarkMatterCollected, 1},
        {abilitiesCollected, 1},
        // No touch, no jump, no bounce, no bot.
        {activeItemUses, 0},
        {numberOfJumps, 0},
        {asteroidCollisions, 0},
        {sideBumperCollisions, 0},
        {darkMatterCollectedByBot, 0},
        {aliensKilledByBot, 0},
    };
    for (const auto& e : expected) {
        const std::string key(kStarSystemStatKey[size_t(e.stat)]);
        SCOPED_TRACE(key);
        EXPECT_EQ(row[key], e.value);
    }
    EXPECT_GT(row["timeSurvived"].get<int>(), 0);

    EXPECT_FALSE(h->log_has("hides its"));
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

}  // namespace
