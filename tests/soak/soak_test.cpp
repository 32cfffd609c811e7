// The long autoplayed soak: the game cycling run after run by itself with a fixed seed, each run
// started in another star system with the next bot, character and passive item equipped (and
// every other one with shields), and every invariant of SoakChecker looked at after every frame. About 20,000 frames by default;
// GAME_SOAK_FRAMES sets another count (`GAME_SOAK_FRAMES=200000 ctest -L soak`).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "actors/pickups/o_pickups.h"
#include "actors/pickups/powerups.h"
#include "actors/store/o_store.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/room/o_fade.h"
#include "platform/loop/engine.h"
#include "starsystems/generator.h"
#include "starsystems/o_starS.h"
#include "starsystems/star_systems_table.h"
#include "tests/soak/soak_check.h"
#include "tests/soak/soak_env.h"
#include "tests/support/harness.h"
#include "ui/o_ui.h"

namespace {

using namespace actors;

// The runs' star systems in turn: the first, then a spread over the later ones, where the
// turrets, comets, aliens and wormholes come in.
constexpr int kSystems[] = {0, 4, 8, 12, 2, 6, 10, 13, 1, 3, 5, 7, 9, 11};
constexpr int kBots[] = {core::kNone, bot_vox, bot_seph, bot_kay, bot_ilo};

// Before each run, once the menu stands: the next run's system and equipment. A run in the
// first system starts by the autoplay's play button; a later one is started here as the play
// button does once the star-system slider has charged its boost.
class RunCycle {
  public:
    void before_frame() {
        // Every other run gets one to three shields on its first play step, as collected
        // orbs give them, so hits use them up and the slots and counts follow.
        if (core::gameState == core::gS_play && shields_due_ > 0) {
            auto* pk = plat::inst<o_pickups>();
            for (; pk && shields_due_ > 0; --shields_due_)
                scr_powerup_take_and_run(*pk, pwrup_player_shield);
        }
        if (core::gameState != core::gS_menu) {
            wait_ = 0;
            return;
        }
        const ui::o_ui* u = plat::inst<ui::o_ui>();
        const bool stands = u && u->setup_finished != 0 && u->alarm[0] <= 0 &&
                            !plat::instance_exists_kind(core::o_fade::kind_id());
        // Before the autoplay's own wait of 60 frames runs out.
        if (!stands || ++wait_ != 30) return;
        auto* store = plat::inst<o_store>();
        auto* ss = plat::inst<starsystems::o_starS>();
        if (!store || !ss) return;
        const int k = run_++;
        shields_due_ = k % 2 ? 1 + k % 3 : 0;
        store->item_equip[storefront_bot][0] = kBots[k % std::size(kBots)];
        store->item_equip[storefront_char][0] = k % kCharacterItemCount;
        store->item_equip[storefront_psv][0] = k % kPassiveItemCount;
        const int system = kSystems[k % std::size(kSystems)];
        systems_ |= 1 << system;
        starsystems::scr_starS_starS_set(*ss, system);
        if (system == 0) return;
        core::gS_set(core::gS_playStart);
        starsystems::scr_starS_gen_playStart(*ss);
    }
    int systems_started() const { return __builtin_popcount(unsigned(systems_)); }

  private:
    int wait_ = 0;
    int run_ = 0;
    int shields_due_ = 0;
    int systems_ = 0;
};

TEST(Soak, AutoplayedRunsInEverySystemKeepEveryInvariantAfterEveryFrame) {
    const long long frames = soak::env_frames("GAME_SOAK_FRAMES", 20000);
    test_support::HarnessConfig cfg;
    cfg.seed = 20261229;
    cfg.autoplay = true;
    cfg.settings_json = R"({"platform": "desktop"})";  // no sign-in: every post stays queued
    test_support::GameHarness h(cfg);
    ASSERT_TRUE(h.booted());
    h.step();
    // Runs go straight to play (the tutorial's run would hold the star), and every passive's
    // power-up may come, as after buying them all.
    if (auto* m = plat::inst<core::o_master>()) m->tutorial_completed = 1;
    for (int i = 0; i < kPassiveItemCount; ++i) scr_powerup_set_spawnEnable_from_passive_item(i, 1);

    soak::SoakChecker check;
    RunCycle cycle;
    const auto t0 = std::chrono::steady_clock::now();
    for (long long f = 1; f < frames; ++f) {
        cycle.before_frame();
        h.step();
        if (!check.after_frame(h)) break;
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_TRUE(check.ok()) << check.failure();

    std::string kinds;
    for (const std::string& k : check.kinds_met()) kinds += " " + k;
    for (const std::string& k : check.events_met()) kinds += "; " + k;
    std::printf("soak: %lld frames in %.1f s, %d runs started in %d systems, %d counted;"
                " kinds met:%s\n",
                h.frame(), secs, check.runs_started(), cycle.systems_started(),
                check.runs_counted(), kinds.c_str());
    EXPECT_GE(check.runs_started(), 3);
    for (const char* k : {"o_planet_small", "o_planet_medium", "o_planet_large", "o_orb_drkMtr",
                          "o_asteroid"})
        EXPECT_TRUE(check.kinds_met().count(k)) << k;
}

}  // namespace
