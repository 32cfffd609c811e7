#include "tests/support/star_run.h"

#include "actors/player/o_player.h"
#include "core/globals.h"
#include "core/master/o_master.h"

namespace test_support {

void StarRunGame::SetUp() {
    h.step(1);
    auto* m = h.find<core::o_master>();
    ASSERT_NE(m, nullptr);
    m->agree_privacyPolicy = m->agree_termsAndConditions = 1;
    h.step(100);  // past the loading overlay, which shows the layers again
    ss = h.find<starsystems::o_starS>();
    star = h.find<starsystems::o_star>();
    store = h.find<actors::o_store>();
    ASSERT_TRUE(ss && star && store);
    ASSERT_EQ(core::gameState, core::gS_menu);
}

void StarRunGame::start_run(int system) {
    starsystems::scr_starS_starS_set(*ss, system);
    h.find<core::o_master>()->tutorial_completed = 1;
    core::gS_set(core::gS_playStart);
    h.step(1);
    plat::instance_destroy_kind(actors::o_player::kind_id());
    climber = plat::create<test_climber>(540, 0, "lyr_player");
    core::gS_set(core::gS_play);
}

}  // namespace test_support
