#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/common.h"
#include "platform/assets/sprite.h"
#include "platform/log/log.h"
#include "platform/render/font.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kCharacterRows = 7;

std::vector<std::string> character_prefixes() {
    std::vector<std::string> p{"spr_player"};
    for (int row = 0; row < kCharacterRows; ++row) p.push_back("spr_player_" + std::to_string(row));
    return p;
}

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
        if (plat::sprite_find("spr_star_glow") == plat::kNoSprite) art::register_all();
    }
};

using ArtSprites = ArtTest;
using ArtCharacter = ArtTest;
using ArtDump = ArtTest;

TEST_F(ArtSprites, EveryFirstSetSpriteIsRealArt) {
    for (const std::string& name : first_set()) {
        SCOPED_TRACE(name);
        const plat::Sprite& s = sprite(name);
        EXPECT_FALSE(s.placeholder);
        ASSERT_FALSE(s.frames.empty());
        for (const plat::Image& f : s.frames) {
            ASSERT_EQ(f.w, s.width);
            ASSERT_EQ(f.h, s.height);
            int solid = 0;  // the glow is soft all over, so "solid" is at least half opaque
            for (const plat::Rgba& p : f.px) solid += p.a >= 128;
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
        EXPECT_NEAR((s.bbox.right - s.bbox.left) / 2.0, k.radius, 1.0);
        EXPECT_NEAR((s.bbox.bottom - s.bbox.top) / 2.0, k.radius, 1.0);
        EXPECT_NEAR(s.xorig, (s.bbox.left + s.bbox.right + 1) / 2.0, 1.0);
        EXPECT_NEAR(s.yorig, (s.bbox.top + s.bbox.bottom + 1) / 2.0, 1.0);
        EXPECT_EQ(s.mask, plat::MaskShape::circle);
    }
    const plat::Sprite& glow = sprite("spr_star_glow");
    EXPECT_GT(glow.width, sprite("spr_star").width);
    EXPECT_NEAR(glow.xorig, glow.width / 2.0, 1.0);
}

TEST_F(ArtSprites, WallCollidesAtItsEnergyEdgeNotItsGlow) {
    const plat::Sprite& w = sprite("spr_wall");
    const plat::Image& img = w.frames.at(0);
    ASSERT_GT(w.bbox.top, 0);
    EXPECT_EQ(img.at(0, w.bbox.top).a, 255);
    EXPECT_GT(img.at(0, w.bbox.top - 1).a, 0);  // the glow is drawn in front of the box
    EXPECT_LT(img.at(0, w.bbox.top - 1).a, 255);
    EXPECT_EQ(w.bbox.bottom, w.height - 1);
    EXPECT_NEAR(w.yorig, w.height, 0.01);  // the outer face
}

TEST_F(ArtCharacter, FeetTouchTheGroundAtTheStandingRadius) {
    // Standing, the origin sits 0.2 x (bbox height) above the planet's surface.
    for (const std::string& p : character_prefixes())
        for (const char* state : {"_grnd_idle", "_grnd_move"}) {
            SCOPED_TRACE(p + state);
            const plat::Sprite& s = sprite(p + state);
            double feet = s.bbox.bottom + 1;
            EXPECT_NEAR(feet, s.yorig + 0.2 * (s.bbox.bottom - s.bbox.top), 1.0);
            EXPECT_GT(s.xorig, s.bbox.left);
            EXPECT_LT(s.xorig, s.bbox.right);
        }
}

TEST_F(ArtCharacter, TakingOffKeepsTheBodyWhereItWas) {
    for (const std::string& p : character_prefixes()) {
        EXPECT_EQ(sprite(p + "_fly").xorig, sprite(p + "_grnd_idle").xorig) << p;
        EXPECT_EQ(sprite(p + "_fly").yorig, sprite(p + "_grnd_idle").yorig) << p;
    }
}

TEST_F(ArtCharacter, WalkHasAtLeastThreeDistinctFrames) {
    for (const std::string& p : character_prefixes()) {
        const plat::Sprite& s = sprite(p + "_grnd_move");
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
            bool same = sa.width == sb.width && sa.height == sb.height;
            if (same) {
                int differ = 0;
                for (size_t i = 0; i < sa.frames[0].px.size(); ++i) {
                    const plat::Rgba &x = sa.frames[0].px[i], &y = sb.frames[0].px[i];
                    differ += std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b) > 60;
                }
                same = differ < 200;
            }
            EXPECT_FALSE(same) << p[a] << " and " << p[b];
        }
}

TEST_F(ArtSprites, RegisteringTwiceReplacesInPlace) {
    int count = plat::sprite_count();
    plat::SpriteId star = plat::sprite_find("spr_star");
    art::register_all();
    EXPECT_EQ(plat::sprite_count(), count);
    EXPECT_EQ(plat::sprite_find("spr_star"), star);
    EXPECT_FALSE(sprite("spr_star").placeholder);
}

TEST(ArtFonts, GameFontsAreRegisteredByName) {
    art::register_fonts();
    EXPECT_NE(plat::font_find("fnt_oxygen_regular_24"), plat::kNoFont);
    EXPECT_NE(plat::font_find("fnt_display_bold_72"), plat::kNoFont);
}

TEST_F(ArtDump, WritesEveryFrameAsAPngThatLoadsBack) {
    test_support::TempDir tmp;
    std::string dir = tmp.file("art/out");
    int expected = 0;
    for (plat::SpriteId id = 0; id < plat::sprite_count(); ++id)
        expected += plat::sprite_get_number(id);

    ASSERT_EQ(art::dump_all(dir), expected);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files += e.path().extension() == ".png";
    EXPECT_EQ(files, expected);

    struct Check {
        const char* file;
        const char* sprite;
        int frame;
    };
    const Check checks[] = {{"spr_player_3_grnd_move_5.png", "spr_player_3_grnd_move", 5},
                            {"spr_planet_large_1.png", "spr_planet_large_1", 0},
                            {"spr_orb_drkMtr_super.png", "spr_orb_drkMtr_super", 0},
                            {"spr_wall.png", "spr_wall", 0}};
    for (const Check& c : checks) {
        SCOPED_TRACE(c.file);
        const plat::Image& want = sprite(c.sprite).frames.at(size_t(c.frame));
        SDL_Surface* loaded = IMG_Load((dir + "/" + c.file).c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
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
    std::ofstream(tmp.file("plain")) << "not a directory";
    plat::log_clear();
    EXPECT_EQ(art::dump_all(tmp.file("plain") + "/art"), -1);
    EXPECT_TRUE(plat::log_contains("art:"));
}

}  // namespace
