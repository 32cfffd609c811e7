/*
 * Checks the character's particle rows by running them and reading back what they added to the
 * background particle system. The fixture makes a character in otherwise empty space, and its
 * burst helper requests one row, executes the requests at once and returns just the new particles,
 * so a test can change the character between two bursts without stepping the game. The cases cover
 * the rows' emitters, the streams toward pulling planets and the jetpack trail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/pickups/o_pickups.h"
#include "actors/player/o_player.h"
#include "actors/store/o_store.h"
#include "core/fx/fx_part.h"
#include "core/fx/o_vis.h"
#include "platform/assets/sprite.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/particles/particles.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using namespace actors;

class PlayerFx : public test_support::EmptySpaceGame {
  protected:
    o_player* create_player(double x = 540, double y = -960) {
        return plat::create<o_player>(x, y, "lyr_player");
    }
    // The row's burst run once, now; the particles it added to the background system.
    std::vector<plat::ParticleView> burst(o_player& p, int row) {
        const plat::PartSystem bg = plat::inst<core::o_vis>()->part_system_bg;
        const size_t before = plat::part_particles_read(bg).size();
        p.fx_part.request(row);
        core::fx_part_execute(p, p.fx_part);
        std::vector<plat::ParticleView> all = plat::part_particles_read(bg);
        // New particles are taken to sit at the end of the list, so everything past the old count
        // belongs to this burst: 5 before and 7 after gives the last 2. The min keeps the start
        // inside the list should it have become shorter.
        return std::vector<plat::ParticleView>(all.begin() + long(std::min(before, all.size())),
                                               all.end());
    }
};

TEST_F(PlayerFx, TheTenRowsExistSoNoRequestGoesUnservedAndTheEmittersGoAtCleanUp) {
    o_player* p = create_player();
    EXPECT_EQ(p->fx_part.fx_part_num, kPlayerFxSlotCount);
    for (int row = 0; row < kPlayerFxSlotCount; ++row) {
        SCOPED_TRACE(row);
        // Rows 0 and 1 and those from 8 up own an emitter; rows 2 to 7 must have none.
        const bool emitter = row <= 1 || row >= 8;
        EXPECT_EQ(core::fx_part_get(p->fx_part, row, core::fxp_emtr) != plat::kNoPart, emitter);
        EXPECT_EQ(core::fx_part_get(p->fx_part, row, core::fxp_brst_scr), 1);
        p->fx_part.request(row);
    }
    core::fx_part_execute(*p, p->fx_part);
    EXPECT_FALSE(h->log_has("never created"));
    const auto* vis = plat::inst<core::o_vis>();
    const auto emitter = p->pfx_emtr_psBg;  // p is freed by the step after its destroy
    ASSERT_TRUE(plat::part_emitter_exists(vis->part_system_bg, emitter));
    plat::instance_destroy(p);
    h->step();
    EXPECT_FALSE(plat::part_emitter_exists(vis->part_system_bg, emitter));
}

TEST_F(PlayerFx, TwoPullingPlanetsGiveTwoStreamsAndAfterThemAStillPuff) {
    auto* a = test_support::place_planet(planet_medium, 200, -1500);
    auto* b = test_support::place_planet(planet_medium, 900, -400);
    o_player* p = create_player();
    // Before any stream: the type's own motion, toward 0.
    for (const plat::ParticleView& v : burst(*p, pfx_player_gravBoost_plnt_string)) {
        EXPECT_GE(v.speed, 10);
        EXPECT_LE(v.speed, 20);
    }
    // The list is filled by hand with instance ids, so no touch or flight step is needed to set up
    // the pull.
    p->gravBoost_plnt_lst = {a->id, b->id};
    const std::vector<plat::ParticleView> streams = burst(*p, pfx_player_gravBoost_plnt_string);
    ASSERT_EQ(streams.size(), 2u);
    const double to_a = plat::point_direction(p->x, p->y, a->x, a->y);
    const double to_b = plat::point_direction(p->x, p->y, b->x, b->y);
    int at_a = 0, at_b = 0;
    for (const plat::ParticleView& v : streams) {
        EXPECT_GE(v.speed, 15);
        EXPECT_LE(v.speed, 25);
        // From (540, -960) the directions are about 122 to a and 303 to b, so with 5 degrees of
        // slack no particle can count for both, and neither lies near the 0/360 seam where a plain
        // difference would fail.
        at_a += std::abs(v.direction - to_a) <= 5;
        at_b += std::abs(v.direction - to_b) <= 5;
    }
    EXPECT_EQ(at_a, 1);
    EXPECT_EQ(at_b, 1);
    p->gravBoost_plnt_lst.clear();
    const std::vector<plat::ParticleView> puff = burst(*p, pfx_player_gravBoost_plnt_string);
    ASSERT_EQ(puff.size(), 1u);
    EXPECT_DOUBLE_EQ(puff[0].speed, 0);
}

TEST_F(PlayerFx, TheJetpackTrailSitsBelowAndBehindMirroredByFacingFartherForAWiderJetpack) {
    for (int character : {3, 4}) {
        plat::inst<o_store>()->item_equip[storefront_char][0] = character;
        o_player* p = create_player();
        const double a = plat::inst<o_pickups>()->jetpack_pos[size_t(character)].len;
        const plat::BBox bb = plat::sprite_get_bbox(p->sprt_fly);
        // A box 100 high would put the trail 1.1 * (50 + 50) = 110 below the character.
        const double b = 1.1 * ((bb.bottom - bb.top) / 2.0 + 50);
        for (int face : {1, -1}) {
            SCOPED_TRACE(character * 10 + face);
            p->face = face;
            const std::vector<plat::ParticleView> v = burst(*p, pfx_player_jetpack_trail);
            ASSERT_EQ(v.size(), 1u);
            // Upright: behind the facing by the jetpack's offset, below the feet.
            EXPECT_NEAR(v[0].x - p->x, -face * a, 12.5);
            EXPECT_NEAR(v[0].y - p->y, b, 12.5);
        }
        plat::instance_destroy(p);
    }
}

}  // namespace
