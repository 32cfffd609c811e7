#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actors/hazards/o_bomb_par.h"
#include "actors/hazards/o_bullet_par.h"
#include "actors/pickups/o_pickups.h"
#include "actors/player/o_player.h"
#include "actors/score/o_score.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/store/o_store.h"
#include "core/camera/o_cam.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/particles/particles.h"
#include "starsystems/o_star.h"
#include "starsystems/o_starS.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using namespace actors;

// The view spans x 0 to 1080 and y -1920 to 0; the star waits far below.
constexpr double kMidX = 540, kMidY = -960;

class OrbsTest : public test_support::EmptySpaceGame {
  protected:
    static double stat(StarSystemStat s) {
        auto* sc = plat::inst<o_score>();
        auto* st = plat::inst<starsystems::o_starS>();
        return sc->score_starS_crnt[size_t(st->starS_crnt)][s];
    }
    static double run_drkMtr() { return plat::inst<o_score>()->score_run_crnt[runScore_drkMtr]; }
    static double balance() { return plat::inst<o_store>()->drkMtr_crnt; }
    // What a collector does: the character, or a bot as it will.
    static void collect(o_orb_par& o, bool by_bot = false) {
        o.localState = lS_active;
        o.activated = 1;
        if (by_bot) o.activated_by_bot = 1;
    }
    static o_pickups& pickups() { return *plat::inst<o_pickups>(); }
    static starsystems::o_starS& starS() { return *plat::inst<starsystems::o_starS>(); }
    static int counter_particles(const char* sprite) {
        const plat::SpriteId spr = plat::sprite_find(sprite);
        int n = 0;
        for (const plat::ParticleView& v :
             plat::part_particles_read(plat::inst<core::o_vis>()->part_system_fg))
            n += v.sprite == spr;
        return n;
    }
    // The camera's punch of the last step: shake magnitude, freeze frames, zoom pulse target.
    struct PunchSeen {
        double shk_mag, shk_len;
        int frz;
        double zoom_trg, zoom_len;
    };
    static PunchSeen punch_seen() {
        const auto* c = plat::inst<core::o_cam>();
        const auto* m = plat::inst<core::o_master>();
        const int frz = core::gameState == core::gS_freeze ? m->alarm[1] : 0;
        return {c->shake_mag, c->shake_len, frz, c->zoom[core::row_trg], c->zoom[core::row_tMax]};
    }
    // Standing on a planet far from the orbs, so nothing of the character's flight changes its
    // ability between steps.
    o_player* player_grounded() {
        auto* pl = test_support::place_planet(planet_medium, 540, -300);
        o_player* p = plat::create<o_player>(pl->x, pl->y - 1800, "lyr_player");
        h->step(20);
        EXPECT_EQ(p->localState, playerLS_grnd);
        return p;
    }
    // Flying straight at (vh, vv) without any pull.
    o_player* flying_at(double x, double y, double vh, double vv) {
        o_player* p = plat::create<o_player>(x, y, "lyr_player");
        p->localState = playerLS_fly;
        for (core::PosChannel ch : {core::pos_sclX, core::pos_sclY, core::pos_a})
            p->rel_write(ch, 1);
        p->position_newAnchRel(true);
        p->fly_vel_h = vh;
        p->fly_vel_v = vv;
        p->star_grav_accel = 0;
        p->grav_planet_enable = 0;
        p->grav_planet_enable_reset_cD = 1e9;
        return p;
    }
    // Steps through a freeze to the next frame that plays.
    void step_past_freeze() {
        for (int n = 0; n < 60 && core::gameState == core::gS_freeze; ++n) h->step();
    }
};

// =============================================================================================
// Dark matter

TEST_F(OrbsTest, DarkMatterRewardsByKindAndCollector) {
    struct Case {
        const char* name;
        plat::KindId kind;
        bool bot;
        double reward;
        double doubles, supers;                  // doubleDarkMatterCollected, superDarkMatter...
        double by_bot, doubles_bot, supers_bot;  // the bot columns
        const char* counter;
        int counters;
        double shk_mag = 0, shk_s = 0;  // the punch, for the character only
        int frz = 0;
        double zoom = 0, zoom_len = 0;
    };
    const Case cases[] = {
        {"single", o_orb_drkMtr::kind_id(), false, 1, 0, 0, 0, 0, 0, "spr_drkMtr_counter_1", 1, 2,
         0.3, 1, 0.02, 6},
        {"double", o_orb_drkMtr_double::kind_id(), false, 2, 1, 0, 0, 0, 0, "spr_drkMtr_counter_2",
         1, 2.5, 0.35, 1, 0.03, 7.2},
        {"super", o_orb_drkMtr_super::kind_id(), false, 10, 0, 1, 0, 0, 0, "spr_drkMtr_counter_2",
         5, 4, 0.4, 2, 0.04, 9},
        {"single by bot", o_orb_drkMtr::kind_id(), true, 1, 0, 0, 1, 0, 0, "spr_drkMtr_counter_1",
         1},
        {"double by bot", o_orb_drkMtr_double::kind_id(), true, 2, 1, 0, 2, 1, 0,
         "spr_drkMtr_counter_2", 1},
        {"super by bot", o_orb_drkMtr_super::kind_id(), true, 10, 0, 1, 10, 0, 1,
         "spr_drkMtr_counter_2", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        auto* o = plat::inst_get<o_orb_drkMtr_par>(
            plat::instance_create_layer(kMidX, kMidY, "lyr_drkMtr", c.kind));
        ASSERT_NE(o, nullptr);
        EXPECT_DOUBLE_EQ(o->reward_drkMtr, c.reward);
        h->step(2);
        const double obtained = stat(darkMatterObtained), run = run_drkMtr();
        collect(*o, c.bot);
        h->step();
        EXPECT_DOUBLE_EQ(run_drkMtr() - run, c.reward);
        EXPECT_DOUBLE_EQ(stat(darkMatterObtained) - obtained, c.reward);
        EXPECT_DOUBLE_EQ(stat(doubleDarkMatterCollected), c.doubles);
        EXPECT_DOUBLE_EQ(stat(superDarkMatterCollected), c.supers);
        EXPECT_DOUBLE_EQ(stat(darkMatterCollectedByBot), c.by_bot);
        EXPECT_DOUBLE_EQ(stat(doubleDarkMatterCollectedByBot), c.doubles_bot);
        EXPECT_DOUBLE_EQ(stat(superDarkMatterCollectedByBot), c.supers_bot);
        EXPECT_EQ(counter_particles(c.counter), c.counters);
        const PunchSeen k = punch_seen();
        EXPECT_DOUBLE_EQ(k.shk_mag, c.bot ? 0 : c.shk_mag);
        EXPECT_DOUBLE_EQ(k.shk_len, c.bot ? 0 : c.shk_s * 60);
        EXPECT_EQ(k.frz, c.bot ? 0 : c.frz);
        EXPECT_DOUBLE_EQ(k.zoom_trg, 1 + (c.bot ? 0 : c.zoom));
        if (!c.bot) {
            EXPECT_DOUBLE_EQ(k.zoom_len, c.zoom_len);
        }
        // Paid once: it grows out of sight over 12 frames and is gone.
        EXPECT_EQ(o->localState, lS_death);
        const plat::InstId id = o->id;
        for (int n = 0; n < 20 && plat::instance_exists(id); ++n) h->step();
        EXPECT_FALSE(plat::instance_exists(id));
        EXPECT_DOUBLE_EQ(run_drkMtr() - run, c.reward);
    }
}

// The two deaths look different: a collected orb grows to 20 and fades in 12 frames, one the
// star takes shrinks and fades in 30 with the star-death bursts on high graphics only.
TEST_F(OrbsTest, ACollectedOrbGrowsAwayAndAnUncollectedOneShrinksWithBurstsOnHighGraphics) {
    struct Case {
        bool collected;
        int level;
        int frames;
        bool star_bursts;
    };
    const Case cases[] = {
        {true, core::graphics_high, 12, false},
        {false, core::graphics_high, 30, true},
        {false, core::graphics_low, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.collected << " " << c.level);
        start();
        plat::inst<core::o_vis>()->stng_graphics = c.level;
        auto* o = test_support::place_drkMtr(kMidX, kMidY);
        EXPECT_EQ(o->pulse, c.level == core::graphics_high ? 1 : 0);
        h->step(35);
        const int before = plat::part_particles_count(plat::inst<core::o_vis>()->part_system_fg);
        if (c.collected) {
            collect(*o);
        } else {
            o->localState = lS_death;
        }
        h->step();
        step_past_freeze();
        h->step(2);
        const int after = plat::part_particles_count(plat::inst<core::o_vis>()->part_system_fg);
        // The collection bursts 15 + 25 and one counter; the star-death rows 2 + 2.
        EXPECT_EQ(after - before, c.collected ? 41 : (c.star_bursts ? 4 : 0));
        if (c.collected) {
            EXPECT_GT(o->image_xscale, 1);
        } else {
            EXPECT_LT(o->image_xscale, 1);
        }
        const plat::InstId id = o->id;
        int n = 0;
        while (plat::instance_exists(id) && n < 60) {
            h->step();
            ++n;
        }
        EXPECT_EQ(n, c.frames);
    }
}

// A collected orb pays in the states its dispatcher runs in and waits in the others.
TEST_F(OrbsTest, ACollectedOrbPaysOnlyInTheStatesItStepsIn) {
    struct Case {
        core::GameState state;
        bool pays;
    };
    const Case cases[] = {
        {core::gS_menu, true},       {core::gS_play, true},   {core::gS_playDeath, true},
        {core::gS_playScores, true}, {core::gS_pause, false}, {core::gS_freeze, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        start();
        auto* o = test_support::place_drkMtr(kMidX, kMidY);
        h->step(2);
        core::gS_set(c.state);
        collect(*o);
        h->step(3);
        EXPECT_DOUBLE_EQ(stat(darkMatterObtained), c.pays ? 1 : 0);
        EXPECT_EQ(o->localState, c.pays ? lS_death : lS_active);
    }
}

// =============================================================================================
// The idle orb: orbit or drift, no spring-back, the pulse once the pop-in has ended

TEST_F(OrbsTest, AnIdleOrbPulsesAfterItsPopInAndAFlungOneStaysWhereTheFlingLeftIt) {
    auto* pl = test_support::place_planet(planet_medium, kMidX, kMidY);
    auto* o = test_support::place_drkMtr_orbit(o_orb_drkMtr::kind_id(), *pl, 250, 0, 2);
    const auto* vis = plat::inst<core::o_vis>();
    // The pop-in's elastic ease holds the x-scale for its 30 frames.
    h->step(10);
    EXPECT_TRUE(o->posRel.at(core::row_new, core::pos_sclX) == 1);
    h->step(25);
    EXPECT_DOUBLE_EQ(o->posRel.crnt(core::pos_sclX), vis->posfx_orb_pulse_scale_crnt);
    EXPECT_EQ(o->orbit, 1);
    // The planet goes; the orb leaves its orbit with the fling and keeps the flung offset.
    plat::instance_destroy(pl);
    h->step();
    ASSERT_EQ(o->orbit, 0);
    const double vel = o->orbit_vel, ang = o->orbit_ang;
    h->step(80);
    EXPECT_NEAR(o->posRel.crnt(core::pos_x), plat::len_x(100 * vel, ang + 90), 1e-6);
    EXPECT_NEAR(o->posRel.crnt(core::pos_y), plat::len_y(100 * vel, ang + 90), 1e-6);
    EXPECT_EQ(o->localState, lS_idle);
}

// =============================================================================================
// Power-ups

TEST_F(OrbsTest, PowerUpOrbsFillTheSlotsCountUpHeldKindsAndWasteTheRest) {
    o_pickups& pk = pickups();
    // Four different kinds held in the four slots.
    for (int kind : {pwrup_asteroid_spwn_decr, pwrup_turret_bullet_spwn_decr,
                     pwrup_turret_laser_spwn_decr, pwrup_turret_missile_spwn_decr})
        ASSERT_TRUE(scr_powerup_take_and_run(pk, kind));
    ASSERT_EQ(pk.powerup_slot_all_full, 1);
    struct Case {
        const char* name;
        int powerup;
        bool accepted;
        int count_after;  // of the case's kind
    };
    const Case cases[] = {
        {"a fifth kind finds no slot", pwrup_alien_spwn_decr, false, 0},
        {"a held kind counts up", pwrup_asteroid_spwn_decr, true, 2},
        {"and up to three", pwrup_asteroid_spwn_decr, true, 3},
        {"a fourth copy is wasted", pwrup_asteroid_spwn_decr, false, 3},
        {"an orb the spawner never set is wasted", core::kNone, false, -1},
    };
    double collected = stat(powerupsCollected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double asteroid_decr = starS().asteroid_spwn_decr;
        const double alien_decr = starS().alien_spwn_decr;
        auto* o = test_support::place_orb_powerup(kMidX, kMidY, c.powerup);
        h->step(2);
        collect(*o);
        h->step();
        EXPECT_DOUBLE_EQ(stat(powerupsCollected), ++collected);
        if (c.count_after >= 0) {
            EXPECT_EQ(pk.powerup[size_t(c.powerup)].powerup_crnt, c.count_after);
        }
        EXPECT_EQ(pk.powerup_slot_all_full, 1);
        // The effect runs once per copy taken, never for a wasted one.
        const bool asteroid = c.powerup == pwrup_asteroid_spwn_decr;
        EXPECT_EQ(starS().asteroid_spwn_decr > asteroid_decr, c.accepted && asteroid);
        EXPECT_DOUBLE_EQ(starS().alien_spwn_decr, alien_decr);
        // Sound, punch and statistic whether it was taken or not.
        EXPECT_DOUBLE_EQ(punch_seen().shk_mag, 3);
        EXPECT_EQ(punch_seen().frz, 2);
        EXPECT_DOUBLE_EQ(punch_seen().zoom_trg,
                         plat::inst<core::o_cam>()->zoom[core::row_strt] + 0.05);
        step_past_freeze();
        h->step(30);
    }
    EXPECT_TRUE(h->log_has("scr_orb_powerup_active: no power-up -4; the pickup is wasted"));
}

TEST_F(OrbsTest, APowerUpOrbTakesTheFirstEmptySlot) {
    o_pickups& pk = pickups();
    ASSERT_TRUE(scr_powerup_take_and_run(pk, pwrup_asteroid_spwn_decr));
    auto* o = test_support::place_orb_powerup(kMidX, kMidY, pwrup_comet_spwn_decr);
    EXPECT_EQ(o->sprt_icon, pk.powerup[pwrup_comet_spwn_decr].powerup_icon);
    h->step(2);
    collect(*o);
    h->step();
    EXPECT_EQ(pk.powerup_slot[0], pwrup_asteroid_spwn_decr);
    EXPECT_EQ(pk.powerup_slot[1], pwrup_comet_spwn_decr);
    EXPECT_EQ(pk.powerup[pwrup_comet_spwn_decr].powerup_crnt, 1);
    EXPECT_EQ(pk.powerup_slot_all_full, 0);
    EXPECT_GT(starS().comet_spwn_decr, 0);
}

// =============================================================================================
// Abilities

TEST_F(OrbsTest, AnAbilityRepeatsUpToFullStrengthAndAnotherReplacesIt) {
    o_player* p = player_grounded();
    struct Case {
        const char* name;
        int ability;
        int held_after;
        double mag_after;
    };
    const Case cases[] = {
        {"first", ability_jetpack, ability_jetpack, 0.5},
        {"repeat", ability_jetpack, ability_jetpack, 0.75},
        {"repeat", ability_jetpack, ability_jetpack, 1},
        {"repeat at full strength", ability_jetpack, ability_jetpack, 1},
        {"another one replaces it", ability_reserved, ability_reserved, 0.5},
    };
    double collected = stat(abilitiesCollected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p->in_thmbStk_rad = 200;
        p->fly_drag = 0.5;
        p->ability_draw_scl = 0.7;
        const bool same = p->ability_crnt == c.ability;
        auto* o = test_support::place_orb_ability(kMidX, kMidY, c.ability);
        h->step(2);
        collect(*o);
        h->step();
        EXPECT_EQ(p->ability_crnt, c.held_after);
        EXPECT_DOUBLE_EQ(p->ability_mag_crnt, c.mag_after);
        EXPECT_DOUBLE_EQ(p->ability_mag_prcnt, c.mag_after);
        EXPECT_DOUBLE_EQ(p->in_thmbStk_rad, 250);
        EXPECT_DOUBLE_EQ(p->fly_drag, 1);
        // Only a new ability starts its draw from nothing; a held one goes on growing.
        if (same) {
            EXPECT_GT(p->ability_draw_scl, 0.7);
        } else {
            EXPECT_DOUBLE_EQ(p->ability_draw_scl, 0);
        }
        EXPECT_EQ(starS().drkMtr_double_enable, 1);
        EXPECT_DOUBLE_EQ(stat(abilitiesCollected), ++collected);
        EXPECT_DOUBLE_EQ(punch_seen().shk_mag, 3);
        EXPECT_DOUBLE_EQ(punch_seen().zoom_len, 12);
        step_past_freeze();
        h->step(30);
    }
}

// An ability of -4 would read as "no ability" and leave the stick wide for the run.
TEST_F(OrbsTest, AnAbilityOrbTheSpawnerNeverSetIsWasted) {
    o_player* p = player_grounded();
    const plat::InstId single = test_support::place_drkMtr(kMidX, -4000)->id;
    auto* o = test_support::place_orb_ability(kMidX, kMidY, core::kNone);
    h->step(2);
    const double collected = stat(abilitiesCollected);
    collect(*o);
    h->step();
    EXPECT_EQ(p->ability_crnt, ability_none);
    EXPECT_DOUBLE_EQ(p->in_thmbStk_rad, 200);
    EXPECT_EQ(starS().drkMtr_double_enable, 0);
    EXPECT_TRUE(plat::instance_exists(single));
    EXPECT_DOUBLE_EQ(stat(abilitiesCollected), collected + 1);
    EXPECT_DOUBLE_EQ(punch_seen().shk_mag, 3);
    EXPECT_TRUE(h->log_has("scr_orb_ability_active: no ability -4; the pickup is wasted"));
}

TEST_F(OrbsTest, AnAbilitySwapsOffCameraSinglesForDoublesAndItsLossSwapsThoseAboveBack) {
    o_player* p = player_grounded();
    auto* pl = test_support::place_planet(planet_small, kMidX, -5000);
    // Bound to its planet but standing: its place is known when the swap comes.
    auto* above = test_support::place_drkMtr_orbit(o_orb_drkMtr::kind_id(), *pl, 250, 90, 0);
    auto* below = test_support::place_drkMtr(kMidX, 1500);
    auto* in_view = test_support::place_drkMtr(200, kMidY);
    auto* paying = test_support::place_drkMtr(900, -4000);
    auto* dbl_paying = test_support::place_drkMtr_double(300, -4200);
    auto* o = test_support::place_orb_ability(kMidX, kMidY, ability_jetpack);
    h->step(2);
    const double run = run_drkMtr();
    // The kind's instance within a unit of (x, y), or null.
    const auto near = [](plat::KindId kind, double x, double y) -> o_orb_par* {
        o_orb_par* found = nullptr;
        plat::for_each_instance(kind, [&](plat::Instance& i) {
            if (std::hypot(i.x - x, i.y - y) < 1) found = static_cast<o_orb_par*>(&i);
        });
        return found;
    };
    // Collected in the same frame: the ability finds it being paid and leaves it alone.
    collect(*paying);
    collect(*o);
    const plat::InstId above_id = above->id, below_id = below->id, in_view_id = in_view->id;
    const double above_x = above->x, above_y = above->y;
    h->step();
    EXPECT_FALSE(plat::instance_exists(above_id));
    EXPECT_FALSE(plat::instance_exists(below_id));
    EXPECT_TRUE(plat::instance_exists(in_view_id));
    o_orb_par* dbl = near(o_orb_drkMtr_double::kind_id(), above_x, above_y);
    ASSERT_NE(dbl, nullptr);
    EXPECT_NE(near(o_orb_drkMtr_double::kind_id(), kMidX, 1500), nullptr);
    EXPECT_EQ(near(o_orb_drkMtr_double::kind_id(), 900, -4000), nullptr);
    EXPECT_DOUBLE_EQ(run_drkMtr() - run, 1);
    // The new double does not orbit: it stays where the single was.
    const double dx = dbl->x, dy = dbl->y;
    EXPECT_EQ(dbl->orbit, 0);
    step_past_freeze();
    h->step(40);
    EXPECT_DOUBLE_EQ(dbl->x, dx);
    EXPECT_DOUBLE_EQ(dbl->y, dy);

    // The loss turns doubles above the view back; one being paid keeps its course, and the one
    // below the view stays a double.
    collect(*dbl_paying);
    scr_player_ability_lose(*p);
    EXPECT_EQ(starS().drkMtr_double_enable, 0);
    EXPECT_NE(near(o_orb_drkMtr::kind_id(), dx, dy), nullptr);
    EXPECT_EQ(near(o_orb_drkMtr_double::kind_id(), dx, dy), nullptr);
    EXPECT_NE(near(o_orb_drkMtr_double::kind_id(), kMidX, 1500), nullptr);
    EXPECT_TRUE(plat::instance_exists(dbl_paying->id));
    EXPECT_EQ(near(o_orb_drkMtr::kind_id(), 300, -4200), nullptr);
    const double run2 = run_drkMtr();
    h->step();
    EXPECT_DOUBLE_EQ(run_drkMtr() - run2, 2);
}

// =============================================================================================
// Collection, the star and the end of the run

TEST_F(OrbsTest, AnOrbFlownThroughPaysOnceThoughTouchedAgainInTheFreezeItCauses) {
    auto* o = test_support::place_drkMtr(kMidX, kMidY);
    h->step(35);
    o_player* p = flying_at(kMidX, kMidY + 60, 0, -4);
    const plat::InstId id = o->id;
    for (int n = 0; n < 30; ++n) h->step();
    EXPECT_FALSE(plat::instance_exists(id));
    EXPECT_DOUBLE_EQ(run_drkMtr(), 1);
    EXPECT_EQ(p->localState, playerLS_fly);
    // Touched twice more by hand in one frame: nothing more.
    auto* again = test_support::place_drkMtr(p->x, p->y);
    h->step(2);
    scr_player_col_orb(*p, p->x, p->y);
    scr_player_col_orb(*p, p->x, p->y);
    EXPECT_EQ(again->activated, 1);
    EXPECT_EQ(again->activated_by_bot, 0);
    h->step();
    step_past_freeze();
    h->step(20);
    EXPECT_DOUBLE_EQ(run_drkMtr(), 2);
}

TEST_F(OrbsTest, TheStarLeavesAnOrbBeingPaidAloneAndAFadingOneCanStillBeCollected) {
    auto* s = test_support::star();
    struct Case {
        const char* name;
        void (*star)(starsystems::o_star&);
    };
    const Case cases[] = {
        {"touch", [](starsystems::o_star& st) { starsystems::scr_star_kill_overlap(st, true); }},
        {"catch-up", [](starsystems::o_star& st) { starsystems::scr_star_kill_below(st); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* o = test_support::place_drkMtr(kMidX, kMidY);
        h->step(35);
        test_support::star_place(kMidY + 10);
        s->x = kMidX;
        const double run = run_drkMtr();
        collect(*o);
        c.star(*s);
        EXPECT_EQ(o->localState, lS_active);
        h->step();
        EXPECT_DOUBLE_EQ(run_drkMtr() - run, 1);
        EXPECT_GT(o->image_xscale, 1);  // the collected death
        test_support::star_place(5000);
        step_past_freeze();
        h->step(20);
    }
    // Once fading after the star's touch it can still be collected; it pays and finishes the
    // shrink it had begun.
    auto* o = test_support::place_drkMtr(kMidX, kMidY);
    h->step(35);
    o->localState = lS_death;
    h->step(10);
    const double xs = o->image_xscale, run = run_drkMtr();
    ASSERT_LT(xs, 1);
    collect(*o);
    h->step();
    EXPECT_DOUBLE_EQ(run_drkMtr() - run, 1);
    EXPECT_LT(o->image_xscale, xs);
    const plat::InstId id = o->id;
    int n = 0;
    for (; n < 40 && plat::instance_exists(id); ++n) h->step();
    EXPECT_LE(n, 22);
}

// An orb touched earlier in the fatal step is banked with the run; none is taken after the
// kill, in that step or in the freeze the hit asks for.
TEST_F(OrbsTest, AnOrbTouchedBeforeTheFatalHitIsBankedAndNoneAfterIt) {
    // Flying up through an orb and a bullet at once: the orb comes first in the step.
    auto* o = test_support::place_drkMtr(kMidX, kMidY);
    auto* b = test_support::place<o_bullet_par>(kMidX, kMidY, "lyr_bullet");
    b->sprite_index = plat::sprite_get("spr_bullet");
    h->step(35);
    const double bal = balance();
    o_player* p = flying_at(kMidX, kMidY + 60, 0, -4);
    for (int n = 0; n < 30 && p->localState == playerLS_fly; ++n) h->step();
    ASSERT_EQ(p->localState, playerLS_death);
    EXPECT_EQ(o->activated, 1);
    EXPECT_DOUBLE_EQ(balance() - bal, 1);
    // In the freeze after the kill, an orb where the character stands stays (the paid one, met
    // first there, is taken away).
    plat::instance_destroy(o);
    auto* later = test_support::place_drkMtr(p->x, p->y);
    for (int n = 0; n < 10; ++n) h->step();
    EXPECT_EQ(later->activated, 0);
    EXPECT_DOUBLE_EQ(balance() - bal, 1);
    EXPECT_DOUBLE_EQ(run_drkMtr(), 1);
}

TEST_F(OrbsTest, AnOrbMetInTheStepTheStarKillsIsNotTaken) {
    auto* s = test_support::star();
    // The orb is out of reach where the character is and within it one step ahead.
    const double py = kMidY + 60;
    o_player* p = flying_at(kMidX, py, 0, -22);
    auto* o = test_support::place_drkMtr(kMidX, py - 105);
    s->x = kMidX;
    test_support::star_place(py + s->rad - 10);
    h->step();
    ASSERT_EQ(p->localState, playerLS_death);
    EXPECT_EQ(o->activated, 0);
    for (int n = 0; n < 10; ++n) h->step();
    EXPECT_EQ(o->activated, 0);
    EXPECT_DOUBLE_EQ(run_drkMtr(), 0);
}

// On the ground and in a freeze the character collects the orb where it stands.
TEST_F(OrbsTest, TheCharacterCollectsOnTheGroundAndInAFreeze) {
    o_player* p = player_grounded();
    auto* o = test_support::place_drkMtr(p->x, p->y);
    h->step(3);
    EXPECT_EQ(o->activated, 1);
    step_past_freeze();
    h->step(20);
    core::frzFrm(30);
    h->step();
    ASSERT_EQ(core::gameState, core::gS_freeze);
    auto* in_freeze = test_support::place_drkMtr(p->x, p->y);
    h->step(2);
    EXPECT_EQ(in_freeze->activated, 1);
    EXPECT_DOUBLE_EQ(run_drkMtr(), 1);
    step_past_freeze();
    h->step(2);
    EXPECT_DOUBLE_EQ(run_drkMtr(), 2);
}

}  // namespace

namespace {

// One of each orb kind up a column and a repulse bomb above them: the character flies up
// through all of it, collecting each orb once and taking the bomb's push.
TEST_F(OrbsTest, AFlightUpThroughEveryOrbKindAndABomb) {
    test_support::HarnessConfig cfg;
    cfg.draw = true;
    start(cfg);
    auto* left = test_support::place_planet(planet_medium, 200, -900);
    test_support::place_planet(planet_small, 880, -1300);
    test_support::place_drkMtr_orbit(o_orb_drkMtr::kind_id(), *left, 220, 0, 1);
    test_support::place_drkMtr(kMidX, -400);
    test_support::place_drkMtr_double(kMidX, -550);
    test_support::place_drkMtr_super(kMidX, -700);
    test_support::place_orb_powerup(kMidX, -850, pwrup_player_shield);
    test_support::place_orb_ability(kMidX, -1000, ability_jetpack);
    h->step(35);
    EXPECT_TRUE(h->screenshot(test_support::screenshot_path("orbs_column")));

    o_player* p = flying_at(kMidX, -150, 0, -10);
    o_bomb_repulse* bomb = nullptr;
    double vh_least = 0;
    for (int n = 0; n < 200 && p->y > -1800; ++n) {
        // Set off early enough to be expanding when the character gets there.
        if (!bomb && p->y < -1050) {
            bomb = test_support::place_bomb<o_bomb_repulse>(kMidX + 60, -1450);
            EXPECT_DOUBLE_EQ(p->fly_vel_h, 0);
        }
        h->step();
        vh_least = std::min(vh_least, p->fly_vel_h);
    }
    EXPECT_DOUBLE_EQ(run_drkMtr(), 13);
    EXPECT_DOUBLE_EQ(stat(darkMatterObtained), 13);
    EXPECT_DOUBLE_EQ(stat(doubleDarkMatterCollected), 1);
    EXPECT_DOUBLE_EQ(stat(superDarkMatterCollected), 1);
    EXPECT_DOUBLE_EQ(stat(powerupsCollected), 1);
    EXPECT_DOUBLE_EQ(stat(abilitiesCollected), 1);
    EXPECT_EQ(p->shield_crnt, 1);
    EXPECT_EQ(p->ability_crnt, ability_jetpack);
    EXPECT_EQ(starS().drkMtr_double_enable, 1);
    // The single circling the planet was in view: it stays a single.
    EXPECT_EQ(h->count(o_orb_drkMtr::kind_id()), 1);
    // Pushed away from the bomb, which it grazes on its left side.
    ASSERT_NE(bomb, nullptr);
    EXPECT_LT(vh_least, -2);
}

}  // namespace
