#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/hazards/o_bullet_par.h"
#include "actors/hazards/turrets.h"
#include "actors/pickups/o_pickups.h"
#include "core/globals.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/render/render.h"
#include "tests/actors/hazards_support.h"

namespace {

using namespace actors;
using test_support::TurretKind;

class Turrets : public hazards_test::HazardGame {
  protected:
    static void shields_take(int n) {
        auto* pk = plat::inst<o_pickups>();
        for (int i = 0; i < n; ++i) ASSERT_TRUE(scr_powerup_take_and_run(*pk, pwrup_player_shield));
    }
};

// What one idle step of a turret did, read from its fields.
struct CycleLog {
    std::vector<int> charged, shots, ends, full;  // idle steps, counted from 1

    void watch(const o_turret_par& t, int step, double cD_prev, int active_prev, int shots_prev,
               double len_prev) {
        if (active_prev == 0 && cD_prev > 0 && t.shoot_cD_crnt <= 0) charged.push_back(step);
        if (t.shoot_burst_num_crnt > shots_prev) shots.push_back(step);
        if (active_prev == 1 && t.shoot_active == 0) ends.push_back(step);
        if (auto* l = dynamic_cast<const o_turret_laser_par*>(&t)) {
            if (active_prev == 0 && t.shoot_active == 1) shots.push_back(step);
            if (len_prev < kLaserLen && l->laser_len_crnt == kLaserLen) full.push_back(step);
        }
    }
};

TEST_F(Turrets, TheFireCyclesRunToTheirTimingsAtOneFrameAStep) {
    struct Case {
        const char* name;
        TurretKind kind;
        std::vector<int> charged, shots, ends, full;
    };
    // Bullets: charged at 75, a step to start the burst, the first shot two steps after the
    // charge, the next 19 apart, and the burst ends at 134 (the whole cycle). Missiles: 120,
    // shots 31 apart. The laser: charged at 150, firing from 151, full at its 30th firing step,
    // 61 firing steps, the end at 213.
    const Case cases[] = {
        {"bullet", TurretKind::bullet, {75, 209}, {77, 96, 115, 211}, {134}, {}},
        {"missile", TurretKind::missile, {120}, {122, 153, 184}, {215}, {}},
        {"laser", TurretKind::laser, {150}, {151}, {213}, {181}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // Out of reach of every shot within the steps watched.
        still_player(1060, -1900);
        o_turret_par* t = test_support::place_turret(c.kind, 100, -300);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->player_exists, 1);
        h->step();  // its creation step
        CycleLog log;
        for (int step = 1; step <= 215; ++step) {
            const auto* l = dynamic_cast<const o_turret_laser_par*>(t);
            const double cD = t->shoot_cD_crnt, len = l ? l->laser_len_crnt : 0;
            const int active = t->shoot_active, shots = t->shoot_burst_num_crnt;
            h->step();
            log.watch(*t, step, cD, active, shots, len);
        }
        EXPECT_EQ(log.charged, c.charged);
        EXPECT_EQ(log.shots, c.shots);
        EXPECT_EQ(log.ends, c.ends);
        EXPECT_EQ(log.full, c.full);
    }
}

TEST_F(Turrets, ALaserBeamReachesFullLengthAfterALongFrame) {
    still_player(1060, -1900);
    auto* t =
        static_cast<o_turret_laser_par*>(test_support::place_turret(TurretKind::laser, 100, -300));
    h->step();
    t->shoot_cD_crnt = 1;
    h->step(2);
    ASSERT_EQ(t->shoot_active, 1);
    while (t->shoot_active_cD_max - t->shoot_active_cD_crnt < 20) h->step();
    ASSERT_DOUBLE_EQ(t->shoot_active_cD_max - t->shoot_active_cD_crnt, 20);
    ASSERT_LT(t->laser_len_crnt, kLaserLen);
    h->set_frame_us(250000);  // fifteen sixtieths
    h->step();
    EXPECT_DOUBLE_EQ(t->laser_len_crnt, kLaserLen);
    EXPECT_DOUBLE_EQ(t->laser_len_crnt_draw, kLaserLen);
}

TEST_F(Turrets, ABurstOffCameraWaitsWhereItIsAndATurretNeverOnCameraNeverCharges) {
    still_player(1060, -1900);
    o_turret_par* t = test_support::place_turret(TurretKind::bullet, 100, -300);
    o_turret_par* away = test_support::place_turret(TurretKind::missile, 100, -8000);
    h->step();
    while (t->shoot_burst_num_crnt < 1) h->step();
    const double cD = t->shoot_burst_cD_crnt;
    test_support::camera_place(0, -6000);
    h->step(100);
    EXPECT_EQ(t->shoot_burst_num_crnt, 1);
    EXPECT_DOUBLE_EQ(t->shoot_burst_cD_crnt, cD);
    EXPECT_EQ(t->shoot_active, 1);
    test_support::camera_place(0, -1920);
    h->step(40);
    EXPECT_EQ(t->shoot_burst_num_crnt, 3);
    EXPECT_GE(h->count(o_bullet::kind_id()), 1);
    EXPECT_DOUBLE_EQ(away->shoot_cD_crnt, away->shoot_cD_max);
}

// A turret at (100, -1000) firing right at a character 400 units away.
class LaserShot : public Turrets {
  protected:
    void aim_at_player(double px) {
        p = still_player(px, -1000);
        t = static_cast<o_turret_laser_par*>(
            test_support::place_turret(TurretKind::laser, 100, -1000));
        settle();
        t->shoot_cD_crnt = 1;
    }
    o_player* p = nullptr;
    o_turret_laser_par* t = nullptr;
};

TEST_F(LaserShot, CrossingTheCharacterTwiceCostsOneHitAndTheNextShotHitsAgain) {
    aim_at_player(500);
    shields_take(3);
    // Until the beam reaches it.
    for (int n = 0; n < 40 && t->laser_hit_player == 0; ++n) h->step();
    ASSERT_EQ(t->laser_hit_player, 1);
    EXPECT_EQ(p->shield_crnt, 2);
    // Out of the beam and back in again, within the same shot.
    p->anch_write(core::pos_y, -1300);
    h->step(5);
    p->anch_write(core::pos_y, -1000);
    h->step(5);
    ASSERT_EQ(t->shoot_active, 1);
    EXPECT_EQ(p->shield_crnt, 2);
    while (t->shoot_active == 1) h->step();
    t->shoot_cD_crnt = 1;
    h->step(2);  // charged, and the new shot starts
    ASSERT_EQ(t->shoot_active, 1);
    for (int n = 0; n < 40 && t->laser_hit_player == 0; ++n) h->step();
    EXPECT_EQ(p->shield_crnt, 1);
}

TEST_F(LaserShot, TheNearerOfTwoAsteroidsCutsTheBeamAndNothingBeyondIsHit) {
    // The far one made first, so the order of creation cannot pick the near one.
    test_support::place_asteroid(500, -1000);
    auto* near = test_support::place_asteroid(300, -1000);
    aim_at_player(700);
    for (int n = 0; n < 40; ++n) h->step();
    ASSERT_EQ(t->shoot_active, 1);
    EXPECT_DOUBLE_EQ(t->laser_len_crnt, kLaserLen);
    // To the near one's centre, from where the kicked turret stood.
    EXPECT_NEAR(t->laser_len_crnt_draw, 200, 5);
    EXPECT_NEAR(t->laser_x, near->x, 1e-6);
    EXPECT_NEAR(t->laser_y, -1000, 1e-6);
    EXPECT_EQ(t->laser_hit_player, 0);
    EXPECT_EQ(p->localState, playerLS_frozen);
    EXPECT_EQ(game_state(), core::gS_play);
}

TEST_F(Turrets, OnLowGraphicsTurretsDoNotSwellAndOnlyBulletAndMissileShotsKickBack) {
    graphics(false);
    still_player(1060, -1900);
    o_turret_par* gun = test_support::place_turret(TurretKind::bullet, 100, -300);
    o_turret_par* laser = test_support::place_turret(TurretKind::laser, 100, -600);
    settle();
    double gun_kick = 0, laser_kick = 0;
    bool laser_fired = false;
    for (int n = 0; n < 220; ++n) {
        h->step();
        for (const o_turret_par* t : {gun, laser})
            EXPECT_DOUBLE_EQ(t->posAnch.crnt(core::pos_sclX), 1.5);
        gun_kick = std::max(
            gun_kick, std::hypot(gun->posRel.crnt(core::pos_x), gun->posRel.crnt(core::pos_y)));
        laser_kick = std::max(laser_kick, std::hypot(laser->posRel.crnt(core::pos_x),
                                                     laser->posRel.crnt(core::pos_y)));
        EXPECT_DOUBLE_EQ(gun->posRel.crnt(core::pos_sclX), 1);
        laser_fired |= laser->shoot_active == 1;
    }
    EXPECT_GT(gun_kick, 45);
    EXPECT_DOUBLE_EQ(laser_kick, 0);
    EXPECT_TRUE(laser_fired);
}

TEST_F(Turrets, AfterTheCharacterIsDestroyedTurretsStopAndTheLaserRetractsFirst) {
    o_player* p = still_player(1060, -1900);
    o_turret_par* gun = test_support::place_turret(TurretKind::bullet, 100, -300);
    auto* laser =
        static_cast<o_turret_laser_par*>(test_support::place_turret(TurretKind::laser, 100, -600));
    h->step();
    gun->shoot_cD_crnt = 1;
    laser->shoot_cD_crnt = 1;
    h->step(20);
    ASSERT_EQ(gun->shoot_active, 1);
    ASSERT_GT(laser->laser_len_crnt, 0);
    scr_player_lS_destroy(*p);
    EXPECT_EQ(gun->player_exists, 0);
    EXPECT_EQ(laser->player_exists, 0);
    h->step();
    EXPECT_EQ(gun->shoot_active, 0);
    EXPECT_DOUBLE_EQ(gun->shoot_cD_crnt, gun->shoot_cD_max);
    EXPECT_EQ(laser->shoot_active, 0);
    EXPECT_EQ(laser->shoot_ended, 0);
    int steps = 0;
    while (laser->shoot_ended == 0 && steps < 200) {
        h->step();
        ++steps;
    }
    EXPECT_EQ(laser->shoot_ended, 1);
    EXPECT_DOUBLE_EQ(laser->laser_len_crnt, 0);
    h->step(300);
    EXPECT_EQ(gun->shoot_burst_num_crnt, 0);
    EXPECT_EQ(h->count(o_bullet::kind_id()), 0);
    EXPECT_DOUBLE_EQ(gun->posAnch.crnt(core::pos_sclX), 1.5);
    EXPECT_DOUBLE_EQ(gun->shoot_cD_crnt, gun->shoot_cD_max);
}

TEST_F(Turrets, TheHeadTurnsTowardTheCharacterByItsShareTheShortWayRound) {
    still_player(100, -300 + 400);  // straight below: 270
    o_turret_par* t = test_support::place_turret(TurretKind::laser, 100, -300);
    t->anch_write(core::pos_r, 10);
    h->step();  // creation
    h->step();
    // From 10 the short way to 270 is down through 0: taken as 370 to 270, a tenth of it.
    EXPECT_NEAR(t->posAnch.crnt(core::pos_r), 360, 1e-9);
}

}  // namespace

namespace {

class TurretsInARun : public Turrets {
  protected:
    TurretsInARun() { in_play = false; }
};

// The run start and the return to menu disarm turrets by their fields' names; every kind lists
// them, so nothing is hidden and a turret mid-burst starts its charge again.
TEST_F(TurretsInARun, TheReturnToMenuDisarmsEveryTurretAndNothingHidesItsFields) {
    test_support::place_planet(planet_medium, 540, -1200);
    core::gS_set(core::gS_playStart);
    h->step(3);
    ASSERT_EQ(core::gameState, core::gS_play);
    std::vector<o_turret_par*> turrets;
    for (TurretKind k : {TurretKind::bullet, TurretKind::laser, TurretKind::missile})
        turrets.push_back(test_support::place_turret(k, 200, -1700));
    test_support::place_shot<o_bullet>(300, -1500, 0);
    test_support::place_shot<o_missile>(300, -1500, 0);
    test_support::place_comet(300, -1800);
    h->step(2);
    o_player* p = plat::inst<o_player>();
    ASSERT_NE(p, nullptr);
    scr_player_hit(*p, "quit");
    // While the character fades the turrets still fire; the return to menu comes mid-burst.
    h->step(5);
    for (o_turret_par* t : turrets) {
        ASSERT_EQ(t->player_exists, 1);
        t->shoot_active = 1;
        t->shoot_cD_crnt = -2;
        t->shoot_burst_num_crnt = 2;
        t->shoot_burst_cD_crnt = 5;
    }
    core::gS_set(core::gS_playEnd);
    h->step();
    for (const o_turret_par* t : turrets) {
        EXPECT_DOUBLE_EQ(t->shoot_cD_crnt, t->shoot_cD_max);
        EXPECT_EQ(t->shoot_active, 0);
        EXPECT_EQ(t->shoot_burst_num_crnt, 0);
        EXPECT_DOUBLE_EQ(t->shoot_burst_cD_crnt, 0);
    }
    h->step(3);
    EXPECT_FALSE(h->log_has("hides its"));
}

}  // namespace

namespace {

class TurretsDrawn : public Turrets {
  protected:
    void SetUp() override {
        test_support::HarnessConfig cfg;
        cfg.draw = true;
        start(cfg);
    }
    // The last frame's pixel at a room point, with the view's corner at (0, view_top).
    static plat::Rgba pixel_at(double x, double y, double view_top) {
        plat::Image img;
        EXPECT_TRUE(plat::render_read_pixels(img));
        return img.at(int(x), int(y - view_top));
    }
};

// The beam is drawn whenever one is out, the turret only on camera; a flashing turret is a
// white silhouette.
TEST_F(TurretsDrawn, ABeamShowsFromATurretOffCameraAndAChargedTurretFlashesWhite) {
    still_player(540, -2100);
    auto* laser =
        static_cast<o_turret_laser_par*>(test_support::place_turret(TurretKind::laser, 540, -300));
    o_turret_par* gun = test_support::place_turret(TurretKind::bullet, 300, -1000);
    // Turned to the character before it fires.
    for (int n = 0; n < 80; ++n) {
        laser->shoot_cD_crnt = gun->shoot_cD_crnt = 100;
        h->step();
    }
    laser->shoot_cD_crnt = 1;
    gun->shoot_cD_crnt = 100;
    h->step(40);
    ASSERT_EQ(laser->shoot_active, 1);
    ASSERT_NEAR(laser->posAnch.crnt(core::pos_r), 90, 0.1);
    const plat::Rgba housing = pixel_at(300 - 16, -1000 + 12, -1920);
    EXPECT_GT(housing.r, housing.g + 60);  // the red housing

    // The view raised until the laser is out of it; its beam still reaches in.
    const double top = -300 - 100 - 1920;
    test_support::camera_place(0, top);
    gun->shoot_cD_crnt = 3;  // flashing from the next step
    h->step();
    ASSERT_EQ(laser->oncam, 0);
    ASSERT_EQ(gun->fx_pos_charge_flash, 1);
    const plat::Rgba beam = pixel_at(540, -700, top);
    EXPECT_GT(beam.b, 200);
    EXPECT_GT(beam.g, 200);
    const plat::Rgba flash = pixel_at(300 - 16, -1000 + 12, top);
    EXPECT_EQ(flash.r, 255);
    EXPECT_EQ(flash.g, 255);
    EXPECT_EQ(flash.b, 255);
}

}  // namespace
