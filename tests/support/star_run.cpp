#include "tests/support/star_run.h"

#include "core/globals.h"
#include "tests/support/world.h"
#include "core/master/o_master.h"
#include "core/transform/pos_record.h"
#include "starsystems/generator.h"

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
    if (lay_start_chunks) starsystems::scr_starS_gen_playStart(*ss);
    h.step(1);
    player = h.find<actors::o_player>();
    ASSERT_NE(player, nullptr);
    // In flight with no speed and no pull of the star or the planets, it moves only when put.
    player->localState = actors::playerLS_fly;
    player->fly_vel_h = player->fly_vel_v = 0;
    player->fly_accel_h = player->fly_accel_v = 0;
    player->star_grav_accel = 0;
    player->grav_planet_enable = 0;
    player->grav_planet_enable_reset_cD = 1e9;
    player->anch_write(core::pos_x, 540 - player->posRel.crnt(core::pos_x));
    player->x = 540;
    player_place_y(0);
    core::gS_set(core::gS_play);
    menu_wheel_off();
}

// Its step composes the height from the anchor record, so the anchor moves with it.
void StarRunGame::player_place_y(double y) {
    player->anch_write(core::pos_y, y - player->posRel.crnt(core::pos_y));
    player->y = y;
}

}  // namespace test_support
