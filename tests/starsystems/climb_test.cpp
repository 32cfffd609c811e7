#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hazards/o_alien_par.h"
#include "actors/hazards/o_astronaut_par.h"
#include "actors/hazards/o_bullet_par.h"
#include "actors/hazards/o_wormhole.h"
#include "actors/hazards/turrets.h"
#include "actors/pickups/powerups.h"
#include "actors/player/o_player.h"
#include "actors/starsobj/asteroids.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/starsobj/planets.h"
#include "actors/store/o_store.h"
#include "core/camera/o_cam.h"
#include "core/globals.h"
#include "platform/loop/engine.h"
#include "starsystems/o_bg.h"
#include "starsystems/o_starS.h"
#include "tests/support/star_run.h"

namespace {

using namespace starsystems;

struct Chunk {
    double y_start, y_end;
};

// From Sol into Kentaurus at 20 units a frame, the view following the climber, with the
// tutorial done and the "- Asteroids" passive owned and equipped: the space ahead of the view is
// always laid, chunk on chunk, the poster names the next system half-way and the system changes
// at each 19,200.
class Climb : public test_support::StarRunGame {};

TEST_F(Climb, FromSolIntoKentaurusTheChunksFollowTheViewWithoutAGap) {
    store->item_store_psv[actors::psv_asteroid_spwn_decr].item_purchased = 1;
    store->item_equip[actors::storefront_psv][0] = actors::psv_asteroid_spwn_decr;
    lay_start_chunks = true;
    start_run(0);
    // As loading the save does for an owned passive: its power-up may appear.
    actors::scr_powerup_set_spawnEnable_from_passive_item(actors::psv_asteroid_spwn_decr, 1);
    EXPECT_EQ(ss->asteroid_spwn_decr, 30);
    auto* cam = h.find<core::o_cam>();
    const auto* bg = h.find<o_bg>();

    std::vector<Chunk> chunks{{-1800, -2400}};
    std::vector<std::pair<double, int>> changes;  // distance at each change, the new system
    std::vector<std::pair<double, std::string>> names;
    std::string name = bg->starS_name_txt;
    int system = ss->starS_crnt;
    double highest_view_top = 0;
    bool ahead = true;
    // Every kind the three systems enable, seen at least once on the way (the star and the
    // pickups take them again).
    const std::vector<std::pair<const char*, plat::KindId>> kinds = {
        {"medium planet", actors::o_planet_medium::kind_id()},
        {"asteroid", actors::o_asteroid::kind_id()},
        {"dark matter", actors::o_orb_drkMtr_par::kind_id()},
        {"power-up orb", actors::o_orb_powerup::kind_id()},
        {"ability orb", actors::o_orb_ability::kind_id()},
        {"turret", actors::o_turret_par::kind_id()},
        {"astronaut", actors::o_astronaut_par::kind_id()},
        {"comet", actors::o_comet::kind_id()},
        {"wormhole", actors::o_wormhole::kind_id()},
        {"surface alien", actors::o_alien_par::kind_id()},
    };
    std::vector<bool> seen(kinds.size(), false);
    for (double y = 0; player->travel_dist < 39000; y -= 20) {
        // A stand-in climber: it lands on nothing on its way up (a bounce may still freeze a
        // few frames).
        player->col_planet_enable = 0;
        player->col_planet_enable_reset_cD = 1e9;
        player_place_y(y);
        h.step(1);
        ASSERT_TRUE(core::gameState == core::gS_play || core::gameState == core::gS_freeze);
        if (ss->chunk_y_end != chunks.back().y_end)
            chunks.push_back({ss->chunk_y_start, ss->chunk_y_end});
        if (ss->starS_crnt != system) changes.push_back({player->travel_dist, ss->starS_crnt});
        if (bg->starS_name_txt != name) names.push_back({player->travel_dist, bg->starS_name_txt});
        system = ss->starS_crnt;
        name = bg->starS_name_txt;
        highest_view_top = std::min(highest_view_top, cam->y);
        ahead = ahead && cam->y > ss->chunk_y_end + 600;
        for (size_t k = 0; k < kinds.size(); ++k) seen[k] = seen[k] || h.count(kinds[k].second) > 0;
    }
    EXPECT_TRUE(ahead) << "the view caught up with the laid space";
    ASSERT_GT(chunks.size(), 60u);
    for (size_t i = 1; i < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i].y_start, chunks[i - 1].y_end) << i;
        EXPECT_EQ(chunks[i].y_end, chunks[i].y_start - 600) << i;
    }
    // Seen a frame or two after the step that made it, as the climber reads its distance.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].second, 1);
    EXPECT_GT(changes[0].first, 19200);
    EXPECT_LE(changes[0].first, 19260);
    EXPECT_EQ(changes[1].second, 2);
    EXPECT_GT(changes[1].first, 38400);
    EXPECT_LE(changes[1].first, 38460);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].second, "Centauri");
    EXPECT_GT(names[0].first, 9600);
    EXPECT_LE(names[0].first, 9660);
    EXPECT_EQ(names[1].second, "Kentaurus");
    EXPECT_GT(names[1].first, 19200 + 9600);

    for (size_t k = 0; k < kinds.size(); ++k) EXPECT_TRUE(seen[k]) << kinds[k].first;
}

}  // namespace
