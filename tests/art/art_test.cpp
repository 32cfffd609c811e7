/*
 * Paints the game's sprites and checks them by pixel and by box: that they are real art, that
 * sizes, origins and collision boxes fit the geometry the game uses, and that layers drawn
 * together fit one another. The tests fetch sprites by name from a global registry, which the
 * shared fixture fills when needed and leaves filled. Bounding boxes are inclusive, hence the +1
 * where a centre or a lower edge is worked out. Later tests play a run and search its log for
 * missing sprites, and write the frames to PNG files and load some back.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "actors/player/o_player.h"
#include "art/art.h"
#include "art/common.h"
#include "core/globals.h"
#include "platform/assets/sprite.h"
#include "platform/log/log.h"
#include "platform/render/font.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"
#include "tests/support/world.h"

namespace {

// Rows are numbered from 0, so the sprites looked up run from spr_player_0 to spr_player_6.
constexpr int kCharacterRows = 7;

// Gives eight prefixes, the bare "spr_player" and one for each row. Callers append the state, as
// in "spr_player_3" + "_fly".
std::vector<std::string> character_prefixes() {
    std::vector<std::string> p{"spr_player"};
    for (int row = 0; row < kCharacterRows; ++row) p.push_back("spr_player_" + std::to_string(row));
    return p;
}

// Builds 48 names: 9 listed outright, 15 numbered planets (3 + 9 + 3) and 24 for the character (8
// prefixes with 3 states each).
std::vector<std::string> first_set() {
    std::vector<std::string> names{
        "spr_planet_small", "spr_planet_medium",     "spr_planet_large",
        "spr_orb_drkMtr",   "spr_orb_drkMtr_double", "spr_orb_drkMtr_super",
        "spr_star",         "spr_star_glow",         "spr_wall"};
    for (int i = 0; i < 3; ++i) names.push_back("spr_planet_small_" + std::to_string(i));
    for (int i = 0; i < 9; ++i) names.push_back("spr_planet_medium_" + std::to_string(i));
    for (int i = 0; i < 3; ++i) names.push_back("spr_planet_large_" + std::to_string(i));
    for (const std::string& p : character_prefixes())
        for (const char* s : {"_grnd_idle", "_grnd_move", "_fly"}) names.push_back(p + s);
    return names;
}

// What the character wears besides its body, and what it meets between the planets.
const std::vector<std::string> kExtras = {
    "spr_player_shield_0",      "spr_player_shield_1",
    "spr_player_shield_2",      "spr_player_jetpack",
    "spr_player_jetpack_flame", "spr_player_frozen_ice",
    "spr_player_jump_line_seg", "spr_player_jump_line_seg_upgraded"};
const std::vector<std::string> kHazards = {"spr_orb_powerup", "spr_orb_ability", "spr_bullet",
                                           "spr_missile",     "spr_alien",       "spr_astronaut",
                                           "spr_wormhole"};

// A missing name marks the running test as failed but does not stop it. The caller then gets a
// shared empty sprite, so there is always something for the reference to bind to.
const plat::Sprite& sprite(const std::string& name) {
    const plat::Sprite* s = plat::sprite_data(plat::sprite_find(name));
    if (!s) ADD_FAILURE() << "no sprite " << name;
    static const plat::Sprite none;
    return s ? *s : none;
}

// Painting everything takes a moment, so the suites share one registration; a test elsewhere
// that clears the registry only costs a repaint.
class ArtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One name stands for the whole set. While it is registered nothing is painted again, and
        // since the fonts are cleared after each test, a test here must not count on finding them.
        if (plat::sprite_find("spr_star_glow") == plat::kNoSprite) art::register_all();
    }
    // The fonts hold open font files; the sprites are plain memory the registry keeps.
    void TearDown() override { plat::font_registry_clear(); }
};

using ArtSprites = ArtTest;
using ArtCharacter = ArtTest;
using ArtDump = ArtTest;

TEST_F(ArtSprites, EveryFirstSetSpriteIsRealArt) {
    for (const std::string& name : first_set()) {
        SCOPED_TRACE(name);
        const plat::Sprite& s = sprite(name);
        EXPECT_FALSE(s.placeholder);
        // With no frames the loop below would run zero times and pass without checking anything.
        ASSERT_FALSE(s.frames.empty());
        for (const plat::Image& f : s.frames) {
            ASSERT_EQ(f.w, s.width);
            ASSERT_EQ(f.h, s.height);
            int solid = 0;  // the glow is soft all over, so "solid" is at least half opaque
            for (const plat::Rgba& p : f.px) solid += p.a >= 128;
            // More than a twentieth of the area must be solid: a 100 x 100 frame needs at least
            // 501 such pixels. This catches frames that are blank or nearly so.
            EXPECT_GT(solid, f.w * f.h / 20);
        }
    }
}

TEST_F(ArtSprites, RoundSpritesAreCentredAndSizedToTheirRadius) {
    // The game's radius is half the bbox width (right - left); planets need these exactly.
    struct Case {
        const char* name;
        int radius;
    };
    const Case cases[] = {{"spr_planet_small_0", 60},
                          {"spr_planet_small_2", 60},
                          {"spr_planet_medium_0", 100},
                          {"spr_planet_medium_8", 100},
                          {"spr_planet_large_0", 160},
                          {"spr_planet_large_2", 160},
                          {"spr_star", 640}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const plat::Sprite& s = sprite(k.name);
        // Both edges belong to the box, so a disc 120 px wide spans 0 to 119 and gives 59.5. The
        // tolerance of 1 allows for that missing half pixel.
        EXPECT_NEAR((s.bbox.right - s.bbox.left) / 2.0, k.radius, 1.0);
        EXPECT_NEAR((s.bbox.bottom - s.bbox.top) / 2.0, k.radius, 1.0);
        // The +1 moves from the last pixel to its outer edge: a box from 0 to 119 has its centre
        // at 60, not 59.5.
        EXPECT_NEAR(s.xorig, (s.bbox.left + s.bbox.right + 1) / 2.0, 1.0);
        EXPECT_NEAR(s.yorig, (s.bbox.top + s.bbox.bottom + 1) / 2.0, 1.0);
        EXPECT_EQ(s.mask, plat::MaskShape::circle);
    }
    const plat::Sprite& glow = sprite("spr_star_glow");
    // The glow is stored smaller than it is shown, so its scaled width is what must exceed the
    // star's. Otherwise none of it would show around the disc.
    EXPECT_GT(glow.width * art::kStarGlowDrawScale, sprite("spr_star").width);
    EXPECT_NEAR(glow.xorig, glow.width / 2.0, 1.0);
}

TEST_F(ArtSprites, WallCollidesAtItsEnergyEdgeNotItsGlow) {
    const plat::Sprite& w = sprite("spr_wall");
    const plat::Image& img = w.frames.at(0);
    // Makes sure there is a row above the box, since the next checks read the pixel at top - 1.
    ASSERT_GT(w.bbox.top, 0);
    EXPECT_EQ(img.at(0, w.bbox.top).a, 255);
    EXPECT_GT(img.at(0, w.bbox.top - 1).a, 0);  // the glow is drawn in front of the box
    EXPECT_LT(img.at(0, w.bbox.top - 1).a, 255);
    // The box runs down to the image's last row, so there is no gap between the energy edge and
    // the outer face.
    EXPECT_EQ(w.bbox.bottom, w.height - 1);
    EXPECT_NEAR(w.yorig, w.height, 0.01);  // the outer face
}

TEST_F(ArtCharacter, FeetTouchTheGroundAtTheStandingRadius) {
    // Standing, the origin sits 0.2 x (bbox height) above the planet's surface.
    for (const std::string& p : character_prefixes())
        for (const char* state : {"_grnd_idle", "_grnd_move"}) {
            SCOPED_TRACE(p + state);
            const plat::Sprite& s = sprite(p + state);
            // The box's bottom is the last row of the feet, and the ground touches the lower edge
            // of that row, one further down.
            double feet = s.bbox.bottom + 1;
            // For a box from 0 to 100 the feet end at 101, so the origin has to be at 81, give or
            // take 1: 81 + 0.2 x 100 = 101. A larger error would show the character floating or
            // sunk into the planet.
            EXPECT_NEAR(feet, s.yorig + 0.2 * (s.bbox.bottom - s.bbox.top), 1.0);
            EXPECT_GT(s.xorig, s.bbox.left);
            EXPECT_LT(s.xorig, s.bbox.right);
        }
}

// The comparison is exact because the sprite changes while the character's position does not: any
// difference between the two origins would show as a jump of the body by that many pixels.
TEST_F(ArtCharacter, TakingOffKeepsTheBodyWhereItWas) {
    for (const std::string& p : character_prefixes()) {
        EXPECT_EQ(sprite(p + "_fly").xorig, sprite(p + "_grnd_idle").xorig) << p;
        EXPECT_EQ(sprite(p + "_fly").yorig, sprite(p + "_grnd_idle").yorig) << p;
    }
}

TEST_F(ArtCharacter, WalkHasAtLeastThreeDistinctFrames) {
    for (const std::string& p : character_prefixes()) {
        const plat::Sprite& s = sprite(p + "_grnd_move");
        // The set drops frames with equal contents, so its size is the number of frames that
        // really look different. Pixels are flattened to bytes because the set needs an ordering,
        // which vectors of bytes already have.
        std::set<std::vector<uint8_t>> distinct;
        for (const plat::Image& f : s.frames) {
            std::vector<uint8_t> bytes;
            for (const plat::Rgba& px : f.px) bytes.insert(bytes.end(), {px.r, px.g, px.b, px.a});
            distinct.insert(bytes);
        }
        EXPECT_GE(distinct.size(), 3u) << p;
    }
}

TEST_F(ArtCharacter, EveryRowLooksDifferentInTheStore) {
    std::vector<std::string> p = character_prefixes();
    for (size_t a = 0; a < p.size(); ++a)
        for (size_t b = a + 1; b < p.size(); ++b) {
            const plat::Sprite& sa = sprite(p[a] + "_grnd_idle");
            const plat::Sprite& sb = sprite(p[b] + "_grnd_idle");
            // Sprites of different size already count as different. Equal sizes also mean equal
            // pixel counts, which the loop below relies on when it uses one index for both.
            bool same = sa.width == sb.width && sa.height == sb.height;
            if (same) {
                int differ = 0;
                for (size_t i = 0; i < sa.frames[0].px.size(); ++i) {
                    const plat::Rgba &x = sa.frames[0].px[i], &y = sb.frames[0].px[i];
                    // The sum is compared before it is added, so each pixel counts 0 or 1. Channel
                    // differences of 30, 20 and 15 make 65 and count; 20, 20 and 20 make 60 and do
                    // not. Alpha is left out.
                    differ += std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b) > 60;
                }
                // Two rows are taken for the same look when fewer than 200 pixels differ clearly,
                // so a few changed details are not enough.
                same = differ < 200;
            }
            EXPECT_FALSE(same) << p[a] << " and " << p[b];
        }
}

// Registering again must keep both the number of sprites and the id behind a name. If new entries
// were appended instead, the count would grow, and an id looked up earlier could stand for
// outdated art.
TEST_F(ArtSprites, RegisteringTwiceReplacesInPlace) {
    int count = plat::sprite_count();
    plat::SpriteId star = plat::sprite_find("spr_star");
    art::register_all();
    EXPECT_EQ(plat::sprite_count(), count);
    EXPECT_EQ(plat::sprite_find("spr_star"), star);
    EXPECT_FALSE(sprite("spr_star").placeholder);
}

using ArtExtras = ArtTest;
using ArtHazards = ArtTest;

TEST_F(ArtExtras, EveryExtraAndHazardIsRealArt) {
    std::vector<std::string> names = kExtras;
    names.insert(names.end(), kHazards.begin(), kHazards.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const plat::Sprite& s = sprite(name);
        EXPECT_FALSE(s.placeholder);
        // These sprites are single images, and other tests here read frames[0] of several of them
        // directly.
        ASSERT_EQ(s.frames.size(), 1u);
        int solid = 0;
        for (const plat::Rgba& p : s.frames[0].px) solid += p.a >= 128;
        // A fixed count rather than a share of the area, unlike the check on the first set.
        EXPECT_GT(solid, 40);
    }
}

TEST_F(ArtExtras, SpritesDrawnAboutTheirMiddleHaveTheirOriginThere) {
    // Shields turn about the body's origin; aim segments and bubbles are placed by their centre.
    for (const char* name : {"spr_player_shield_0", "spr_player_shield_1", "spr_player_shield_2",
                             "spr_player_jump_line_seg", "spr_player_jump_line_seg_upgraded",
                             "spr_orb_powerup", "spr_orb_ability", "spr_wormhole"}) {
        SCOPED_TRACE(name);
        const plat::Sprite& s = sprite(name);
        // Measured against the whole image, not the box. Half a pixel of slack lets an image 33 px
        // wide have its origin at 16 or 17, as its true middle is 16.5.
        EXPECT_NEAR(s.xorig, s.width / 2.0, 0.5);
        EXPECT_NEAR(s.yorig, s.height / 2.0, 0.5);
    }
}

TEST_F(ArtExtras, ShieldLayersRingTheHeadEachOutsideTheLast) {
    const plat::Sprite& body = sprite("spr_player_grnd_idle");
    double reach = body.yorig - body.bbox.top;  // origin to the top of the helmet
    for (int i = 0; i < 3; ++i) {
        const plat::Sprite& s = sprite("spr_player_shield_" + std::to_string(i));
        double r = s.yorig - s.bbox.top;
        // The reach moves outwards with each layer, so the order checked is helmet, shield 0,
        // shield 1, shield 2. A layer of equal size fails too, as it would lie right on top of the
        // one before.
        EXPECT_GT(r, reach) << i;
        reach = r;
    }
}

// A tint that multiplies the channels gives its own hue only where red, green and blue are equal.
// Fully clear pixels are skipped, since their colour is not seen.
TEST_F(ArtExtras, AimSegmentsAreGreySoTheLineColourTintsThem) {
    for (const char* name : {"spr_player_jump_line_seg", "spr_player_jump_line_seg_upgraded"}) {
        int coloured = 0;
        for (const plat::Rgba& p : sprite(name).frames[0].px)
            coloured += p.a > 0 && (p.r != p.g || p.g != p.b);
        EXPECT_EQ(coloured, 0) << name;
    }
}

TEST_F(ArtExtras, FlameHidesBehindTheTanksIdleAndLeavesTheNozzlesAtFullCharge) {
    // The flame is drawn first, `offset` px above the jetpack point: 35 idle, 0 at full charge.
    const plat::Sprite& jet = sprite("spr_player_jetpack");
    const plat::Sprite& flame = sprite("spr_player_jetpack_flame");
    // Finds the jetpack pixel that lies over a flame pixel when the two origins are `offset`
    // apart. The 0.5 takes the pixel's centre. Rounding is by floor because a plain cast would
    // turn -0.4 into 0 and count a pixel just outside as inside. With jet.yorig 20, flame.yorig 5
    // and fy 30, an offset of 35 gives 10.5, so row 10, and an offset of 0 gives row 45.
    auto flame_in_jetpack = [&](int fx, int fy, double offset, int& jx, int& jy) {
        jx = int(std::floor(jet.xorig + (fx + 0.5 - flame.xorig)));
        jy = int(std::floor(jet.yorig + (fy + 0.5 - flame.yorig) - offset));
    };
    double shown = 0, total = 0;
    int lowest = 0;
    for (int fy = 0; fy < flame.height; ++fy)
        for (int fx = 0; fx < flame.width; ++fx) {
            double a = flame.frames[0].at(fx, fy).a / 255.0;
            if (a == 0) continue;
            int jx, jy;
            flame_in_jetpack(fx, fy, 35, jx, jy);
            // Flame that falls outside the jetpack's image has nothing over it, so its cover is 0
            // and it counts as fully visible.
            bool inside = jx >= 0 && jy >= 0 && jx < jet.width && jy < jet.height;
            double cover = inside ? jet.frames[0].at(jx, jy).a / 255.0 : 0;
            total += a;
            // The jetpack is drawn on top and lets through what its own alpha leaves: a flame
            // pixel of 0.8 under a cover of 0.75 adds 0.2 here and 0.8 to the total.
            shown += a * (1 - cover);
            // Faint pixels at the flame's tip are left out, so that the length measured at full
            // charge is one the player can see.
            if (a >= 0.5) {
                flame_in_jetpack(fx, fy, 0, jx, jy);
                lowest = std::max(lowest, jy);
            }
        }
    // Weighing by alpha lets a soft rim peep out when idle, as long as less than a tenth of the
    // whole flame shows.
    EXPECT_LT(shown, 0.1 * total);
    EXPECT_GT(lowest - jet.bbox.bottom, 20);
}

TEST_F(ArtExtras, IceEnclosesTheStandingAndFlyingBody) {
    const plat::Sprite& ice = sprite("spr_player_frozen_ice");
    for (const char* name : {"spr_player_grnd_idle", "spr_player_fly"}) {
        SCOPED_TRACE(name);
        const plat::Sprite& b = sprite(name);
        // The edges are taken relative to each sprite's origin, because ice and body are drawn at
        // the same point but differ in size. An ice edge at 2 with the origin at 40 is -38, which
        // encloses a body edge at -30.
        EXPECT_LE(ice.bbox.left - ice.xorig, b.bbox.left - b.xorig);
        EXPECT_GE(ice.bbox.right - ice.xorig, b.bbox.right - b.xorig);
        EXPECT_LE(ice.bbox.top - ice.yorig, b.bbox.top - b.yorig);
        EXPECT_GE(ice.bbox.bottom - ice.yorig, b.bbox.bottom - b.yorig);
    }
}

TEST_F(ArtHazards, CollisionBoxesHugTheBodyNotTheGlow) {
    // Each edge of the box lies within antialiasing reach (2 px) of a mostly opaque pixel, while
    // the glow reaches beyond it.
    for (const std::string& name : kHazards) {
        SCOPED_TRACE(name);
        const plat::Sprite& s = sprite(name);
        const plat::Image& img = s.frames[0];
        const plat::BBox& b = s.bbox;
        int top = 0, bottom = 0, left = 0, right = 0, outside = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                const bool solid = img.at(x, y).a >= 128;
                // Each comparison adds 0 or 1, so these are counts of solid pixels near each edge.
                // An edge drawn too far out, into the glow, finds none and leaves its count at 0.
                top += y <= b.top + 2 && solid;
                bottom += y >= b.bottom - 2 && solid;
                left += x <= b.left + 2 && solid;
                right += x >= b.right - 2 && solid;
                // Any trace of alpha beyond the box counts, which shows that the glow was left out
                // of the collision shape.
                outside +=
                    img.at(x, y).a > 0 && (x < b.left || x > b.right || y < b.top || y > b.bottom);
            }
        EXPECT_GT(top, 0);
        EXPECT_GT(bottom, 0);
        EXPECT_GT(left, 0);
        EXPECT_GT(right, 0);
        EXPECT_GT(outside, 0);
    }
}

TEST_F(ArtHazards, ShapesAndOriginsSuitHowTheGamePlacesThem) {
    struct Case {
        const char* name;
        plat::MaskShape mask;
        bool origin_mid_box;  // turned or scaled about the middle of the body
    };
    const Case cases[] = {{"spr_orb_powerup", plat::MaskShape::circle, true},
                          {"spr_orb_ability", plat::MaskShape::circle, true},
                          {"spr_wormhole", plat::MaskShape::circle, true},
                          {"spr_bullet", plat::MaskShape::box, true},
                          {"spr_missile", plat::MaskShape::box, true},
                          {"spr_astronaut", plat::MaskShape::box, true},
                          {"spr_alien", plat::MaskShape::box, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const plat::Sprite& s = sprite(c.name);
        EXPECT_EQ(s.mask, c.mask);
        EXPECT_NEAR(s.xorig, (s.bbox.left + s.bbox.right + 1) / 2.0, 1.0);
        // The alien is centred across but not down; its vertical origin has a rule of its own,
        // checked at the end.
        if (c.origin_mid_box) {
            EXPECT_NEAR(s.yorig, (s.bbox.top + s.bbox.bottom + 1) / 2.0, 1.0);
        }
    }
    // Projectiles fly along the sprite's x axis.
    for (const char* name : {"spr_bullet", "spr_missile"}) {
        const plat::BBox& b = sprite(name).bbox;
        // Length along x must exceed one and a half times the height, so art painted pointing up
        // or down fails.
        EXPECT_GT(b.right - b.left, 1.5 * (b.bottom - b.top)) << name;
    }
    // The generator puts an alien's origin half its height inside the planet's surface.
    const plat::Sprite& alien = sprite("spr_alien");
    const double feet = alien.bbox.bottom + 1;
    // With y growing downwards, the origin lies below the feet: a box from 0 to 40 has its feet at
    // 41 and needs its origin near 61. Placed at that depth inside the surface, the alien stands
    // on it.
    EXPECT_NEAR(alien.yorig - feet, (alien.bbox.bottom - alien.bbox.top) / 2.0, 1.0);
}

TEST_F(ArtHazards, BubblesHoldTheIconsDrawnWithThem) {
    // The ability's icon is drawn over its bubble at full size; a power-up's under it at half.
    const plat::Sprite& ability = sprite("spr_orb_ability");
    const plat::Sprite& jetpack = sprite("spr_icon_ability_jetpack");
    // Leaves 16 px to spare in width, 8 on each side of a centred icon.
    EXPECT_GE(ability.bbox.right - ability.bbox.left, jetpack.width + 16);
    const plat::Sprite& powerup = sprite("spr_orb_powerup");
    const plat::Sprite& icon = sprite("spr_icon_psv_player_shield_num_incr");
    // The icon is drawn at half size here, so an icon 64 px wide needs a bubble of at least 40.
    EXPECT_GE(powerup.bbox.right - powerup.bbox.left, icon.width / 2 + 8);
    // The icon shows through the middle of the glass.
    const plat::Rgba& mid = powerup.frames[0].at(powerup.width / 2, powerup.height / 2);
    // Below a quarter of full alpha, or the glass would hide the icon underneath it.
    EXPECT_LT(mid.a, 64);
}

// Looked up while a run plays and the character shows everything it can wear.
TEST(ArtInRun, ExtrasAndHazardsNeverDrawAsPlaceholders) {
    test_support::HarnessConfig cfg;
    cfg.draw = true;
    test_support::GameHarness h(cfg);
    test_support::enter_menu(h);
    test_support::star_hold();
    test_support::star_place(5000);
    core::gS_set(core::gS_playStart);  // as the play button leaves it
    h.step(2);
    // The loop below puts up with a missing character, so without this check the test could pass
    // having drawn none of the extras.
    ASSERT_NE(plat::inst<actors::o_player>(), nullptr);
    for (int i = 0; i < 300; ++i) {
        // Looked up again on each pass because the character may be gone after a step. The fields
        // are written each time too, since the game's own step may change them.
        if (auto* p = plat::inst<actors::o_player>()) {
            p->shield_crnt = 3;
            p->ability_draw_scl = 1;
            p->jump_line_scl = 1;
            p->jump_charge_prcnt = 1;
            // Halfway through, the aim line switches to the upgraded segment, so the steps before
            // that are left to the one the character came with.
            if (i == 150) p->jump_line_seg_sprt = actors::player_sprt_jump_line_seg_upgraded();
            // Frozen for the last two steps alone, so that the ice is drawn without taking the
            // earlier steps away from the other extras.
            if (i >= 298) {
                p->localState = actors::playerLS_frozen;
                p->frozen_ice_scl = 1;
            }
        }
        h.step();
    }
    std::vector<std::string> names = kExtras;
    names.insert(names.end(), kHazards.begin(), kHazards.end());
    for (const std::string& name : names) {
        EXPECT_FALSE(h.log_has("no sprite named \"" + name + "\"")) << name;
        for (const std::string& line : h.log_lines())
            if (line.rfind("o_vis: no sprite", 0) == 0) {
                EXPECT_EQ(line.find(name), std::string::npos) << line;
            }
    }
}

TEST(ArtFonts, GameFontsAreRegisteredByName) {
    // A plain test without the fixture: it registers the fonts by itself, with no need to paint,
    // and has to clear them itself at the end.
    art::register_fonts();
    EXPECT_NE(plat::font_find("fnt_oxygen_regular_24"), plat::kNoFont);
    EXPECT_NE(plat::font_find("fnt_display_bold_72"), plat::kNoFont);
    plat::font_registry_clear();
}

TEST_F(ArtDump, WritesEveryFrameAsAPngThatLoadsBack) {
    test_support::TempDir tmp;
    // Neither "art" nor "out" has been made in the new directory, so the dump has to create both
    // levels.
    std::string dir = tmp.file("art/out");
    int expected = 0;
    for (plat::SpriteId id = 0; id < plat::sprite_count(); ++id)
        expected += plat::sprite_get_number(id);

    ASSERT_EQ(art::dump_all(dir), expected);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files += e.path().extension() == ".png";
    // Counted on disk as well as by the return value: if two frames were given the same file name,
    // one would overwrite the other and the count would fall short.
    EXPECT_EQ(files, expected);

    struct Check {
        const char* file;
        const char* sprite;
        int frame;
    };
    // The walk frame has its index added to the file name, while the others are named after the
    // sprite alone. The 1 in spr_planet_large_1 is part of the sprite's name, so its frame is 0.
    const Check checks[] = {{"spr_player_3_grnd_move_5.png", "spr_player_3_grnd_move", 5},
                            {"spr_planet_large_1.png", "spr_planet_large_1", 0},
                            {"spr_orb_drkMtr_super.png", "spr_orb_drkMtr_super", 0},
                            {"spr_wall.png", "spr_wall", 0}};
    for (const Check& c : checks) {
        SCOPED_TRACE(c.file);
        const plat::Image& want = sprite(c.sprite).frames.at(size_t(c.frame));
        SDL_Surface* loaded = IMG_Load((dir + "/" + c.file).c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // The loader picks a pixel format to suit the file. RGBA32 puts the bytes in the order r,
        // g, b, a on any machine, which the reads of px[0] to px[3] need.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(rgba->w, want.w);
        EXPECT_EQ(rgba->h, want.h);
        // The middle pixel comes back with its channels in order.
        const uint8_t* px = static_cast<const uint8_t*>(rgba->pixels) +
                            (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
        const plat::Rgba& mid = want.at(want.w / 2, want.h / 2);
        EXPECT_EQ(px[0], mid.r);
        EXPECT_EQ(px[1], mid.g);
        EXPECT_EQ(px[2], mid.b);
        EXPECT_EQ(px[3], mid.a);
        SDL_FreeSurface(rgba);
    }
}

TEST_F(ArtDump, UnusableDirectoryFailsWithALogLine) {
    test_support::TempDir tmp;
    // The temporary stream closes at the end of the statement, so the file is in place before the
    // dump tries to use its name as a directory.
    std::ofstream(tmp.file("plain")) << "not a directory";
    // Emptied first, so that the "art:" line found afterwards must come from this call.
    plat::log_clear();
    EXPECT_EQ(art::dump_all(tmp.file("plain") + "/art"), -1);
    EXPECT_TRUE(plat::log_contains("art:"));
}

}  // namespace
