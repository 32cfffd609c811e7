/*
 * Turns a constant table of looks into live particle types. part_types_create walks the table in
 * order, passes each row to scr_partT_build and stores the returned handle through the row's
 * member pointer, while the builder also appends that handle to the caller's list. The list, not
 * the handle struct, is what part_types_destroy works from, so the same list must be kept between
 * the two calls. Rows are filled by position, so their values must follow the field order of
 * PartTypeRow, and the static_assert stops the build when the row count and kPartTypeCount differ.
 */
#include "core/fx/particle_types.h"

#include <string>

#include "platform/log/log.h"
#include "platform/render/render.h"

namespace core {
namespace {

using H = PartTypeHandles;
constexpr plat::PartShape pixel = plat::PartShape::pixel;
constexpr plat::PartShape disk = plat::PartShape::disk;
constexpr plat::PartShape sphere = plat::PartShape::sphere;
constexpr plat::PartShape flare = plat::PartShape::flare;
constexpr plat::PartShape spark = plat::PartShape::spark;
constexpr PartAlpha fade = PartAlpha::fade;
// Short for hold_fade. The builder tests only for fade, so a further PartAlpha value would get the
// three-point alpha as well.
constexpr PartAlpha hold = PartAlpha::hold_fade;

// The colour constants below are constexpr, so make_colour_rgb has to stay usable at compile time.
constexpr uint32_t rgb(int r, int g, int b) {
    return plat::make_colour_rgb(r, g, b);
}
// The spare slots repeat the colour only to fill the array; apply_colours reads as many slots as
// count says.
constexpr PartColours one(uint32_t a) {
    return {1, {a, a, a}};
}
constexpr PartColours two(uint32_t a, uint32_t b) {
    return {2, {a, b, b}};
}
// Repeating the last colour is not the same as two(): three(white, green, green) reaches green
// halfway through the life and stays there, while two(white, green) gets there only at the end.
constexpr PartColours three(uint32_t a, uint32_t b, uint32_t c) {
    return {3, {a, b, c}};
}

constexpr uint32_t kWhite = rgb(255, 255, 255);
// The star death rows, for the player and for star-system objects alike, run through the fire
// colours in this order, yellow first and red last.
constexpr uint32_t kFireYellow = rgb(255, 255, 0);
constexpr uint32_t kFireOrange = rgb(255, 160, 64);
constexpr uint32_t kFireRed = rgb(255, 0, 0);
constexpr uint32_t kMagenta = rgb(255, 0, 255);
// Shared by unrelated rows: the jetpack and blue bot trails, the super dark-matter pair and three
// repulse bomb rows. A change here recolours them together.
constexpr uint32_t kSkyBlue = rgb(34, 167, 240);
constexpr uint32_t kViolet = rgb(165, 55, 253);
constexpr uint32_t kSpeedGreen = rgb(0, 230, 64);
constexpr uint32_t kIce = rgb(107, 185, 240);
constexpr uint32_t kFrost = rgb(197, 239, 247);
constexpr uint32_t kBotOrange = rgb(241, 90, 34);
constexpr uint32_t kDrkMtr = rgb(65, 131, 215);
constexpr uint32_t kDrkMtrDouble = rgb(25, 181, 254);
constexpr uint32_t kBulletRed = rgb(207, 0, 15);
// Used by the missile hit cloud and by both power-up rows, so tuning one changes the other.
constexpr uint32_t kFlameOrange = rgb(249, 105, 14);
constexpr uint32_t kFlameYellow = rgb(255, 203, 5);
constexpr uint32_t kSmoke = rgb(64, 64, 64);
constexpr uint32_t kBlack = rgb(0, 0, 0);
constexpr uint32_t kAlienRed = rgb(246, 71, 71);
// Our own picks for the types that had no look of their own yet.
constexpr uint32_t kWormhole = rgb(140, 82, 255);
constexpr uint32_t kWormholeLight = rgb(214, 196, 255);
// The rows that use it put it last, so their particles darken to it as they die.
constexpr uint32_t kVoid = rgb(60, 0, 90);

// Any heading from 0 to 360; the third number is the wiggle, not a steady turn.
constexpr PartDirection kAround2{0, 360, 2};
constexpr PartDirection kAround4{0, 360, 4};
// Fixes the heading at 0 but does not stop the particle: the jump speed trail pairs it with a
// speed of 2 to 4. Only a speed of 0, as in the jetpack trail, keeps a particle in place.
constexpr PartDirection kStill{0, 0, 0};
// A random starting angle, then one degree of turn per step.
constexpr PartRange kSpin{0, 360, 1};
// The starting angle is still random; only the turning is off. The counter rows use 0, 0, 0
// instead, because their images must stay upright.
constexpr PartRange kNoSpin{0, 360, 0};

// In creation order. The looks of the star-system death pair and of the wormhole, bumper and
// bomb types are our own, in the catalogue's forms: clouds are small growing spheres,
// explosions pixels that grow slowly and slow down.
// clang-format off
constexpr PartTypeRow kCatalogue[] = {
    {&H::partT_player_star_death_cloud, sphere, nullptr, {0.05, 0.1, 0.0075}, 1, 1, {0.5, 1, 0},
     kAround2, kSpin, three(kFireYellow, kFireOrange, kFireRed), fade, 30, 60},
    {&H::partT_player_star_death_exp, pixel, nullptr, {2, 2.5, 0}, 1, 1, {1.5, 2, 0}, kAround2,
     kSpin, three(kFireYellow, kFireOrange, kFireRed), fade, 60, 120},
    {&H::partT_player_gravBoost_plnt_string, sphere, nullptr, {1, 2, 0.05}, 0.1, 0.1, {10, 20, 0},
     kStill, kSpin, two(kMagenta, kMagenta), hold, 12, 22},
    {&H::partT_player_jetpack_trail, sphere, nullptr, {0, 0.5, 0.05}, 1, 1, {0, 0, 0}, kStill,
     kSpin, three(kSkyBlue, kMagenta, kViolet), hold, 60, 120},
    {&H::partT_player_grounded_speed_trail, sphere, nullptr, {0.2, 0.3, -0.004}, 1, 2, {0, 0, 0},
     kStill, kNoSpin, three(kWhite, kSpeedGreen, kSpeedGreen), hold, 20, 30},
    {&H::partT_player_jump_speed_trail, sphere, nullptr, {0.2, 0.3, -0.004}, 0.8, 8, {2, 4, -0.01},
     kStill, kNoSpin, three(kWhite, kSpeedGreen, kSpeedGreen), hold, 20, 30},
    {&H::partT_player_swap_trail_cloud, sphere, nullptr, {0.05, 0.1, 0.0075}, 1, 1, {1.5, 2, 0},
     kAround2, kSpin, one(kSpeedGreen), hold, 30, 60},
    {&H::partT_player_swap_trail_exp, pixel, nullptr, {2, 2.5, 0.01}, 1, 1, {1, 5, -0.01}, kAround4,
     kSpin, one(kSpeedGreen), hold, 70, 140},
    {&H::partT_player_frozen_cloud, sphere, nullptr, {0.1, 0.2, 0.0075}, 1, 1, {1, 1.5, 0},
     kAround2, kSpin, one(kIce), hold, 30, 60},
    {&H::partT_player_frozen_exp, pixel, nullptr, {2, 2.5, 0.01}, 1, 1, {0.75, 3, -0.01}, kAround4,
     kSpin, one(kFrost), hold, 70, 140},
    {&H::parT_bot_speed_trail_blue, sphere, nullptr, {0.1, 0.15, -0.002}, 0.8, 8, {2, 4, -0.01},
     kStill, kNoSpin, three(kWhite, kSkyBlue, kSkyBlue), hold, 20, 30},
    {&H::parT_bot_speed_trail_orange, sphere, nullptr, {0.1, 0.15, -0.002}, 0.8, 8, {2, 4, -0.01},
     kStill, kNoSpin, three(kWhite, kBotOrange, kBotOrange), hold, 20, 30},
    {&H::partT_star_amb, flare, nullptr, {0.5, 1, 0.005}, 0.075, 0.075, {0.75, 1.5, -0.002}, kStill,
     kSpin, two(kWhite, kWhite), fade, 240, 480},
    // A star-system object burns up in the star: only two particles per burst, so larger ones.
    {&H::partT_starS_oPar_star_death_exp, pixel, nullptr, {2, 2.5, 0.01}, 1, 1, {1, 3, -0.01},
     kAround4, kSpin, three(kFireYellow, kFireOrange, kFireRed), fade, 40, 80},
    {&H::partT_starS_oPar_star_death_cloud, sphere, nullptr, {0.1, 0.2, 0.0075}, 1, 1, {0.5, 1, 0},
     kAround2, kSpin, three(kFireYellow, kFireOrange, kFireRed), fade, 30, 60},
    {&H::partT_drkMtr_active_cloud, sphere, nullptr, {0.05, 0.1, 0.0075}, 1, 1, {1, 1.5, 0},
     {0, 360, 1}, kSpin, one(kDrkMtr), hold, 25, 50},
    {&H::partT_drkMtr_active_exp, pixel, nullptr, {1.5, 2, 0.01}, 1, 1, {0.5, 4, -0.01}, kAround2,
     kSpin, one(kDrkMtr), hold, 10, 120},
    {&H::partT_drkMtr_double_active_cloud, sphere, nullptr, {0.05, 0.1, 0.0075}, 1, 1, {1.5, 2, 0},
     kAround2, kSpin, one(kDrkMtrDouble), hold, 30, 60},
    {&H::partT_drkMtr_double_active_exp, pixel, nullptr, {2, 2.5, 0.01}, 1, 1, {1, 5, -0.01},
     kAround4, kSpin, one(kDrkMtrDouble), hold, 70, 140},
    {&H::partT_drkMtr_super_active_cloud, sphere, nullptr, {0.05, 0.1, 0.0075}, 1, 1, {2, 2.5, 0},
     kAround4, {0, 360, 2}, one(kSkyBlue), hold, 35, 70},
    {&H::partT_drkMtr_super_active_exp, pixel, nullptr, {2, 2.5, 0.01}, 1, 1, {2, 6, -0.01},
     {0, 360, 8}, {0, 360, 2}, one(kSkyBlue), hold, 80, 160},
    {&H::partT_drkMtr_counter_1, pixel, kSprDrkMtrCounter1, {1, 1, 0.01}, 1, 1, {1, 5, -0.01},
     {90, 90, 0}, {0, 0, 0}, one(kWhite), hold, 30, 45},
    {&H::partT_drkMtr_counter_2, pixel, kSprDrkMtrCounter2, {1, 1, 0.01}, 1, 1, {1, 5, -0.01},
     {90, 90, 0}, {0, 0, 0}, one(kWhite), hold, 30, 45},
    {&H::partT_bullet_hit_cloud, sphere, nullptr, {0.05, 0.1, 0.0075}, 1, 1, {1.5, 2.5, 0},
     kAround2, kSpin, three(kWhite, kBulletRed, kBulletRed), fade, 20, 50},
    {&H::partT_bullet_hit_exp, pixel, nullptr, {2, 2.5, 0.01}, 1, 1, {1, 6, -0.02}, kAround4, kSpin,
     three(kWhite, kBulletRed, kBulletRed), fade, 40, 110},
    {&H::partT_missile_hit_cloud, sphere, nullptr, {0.05, 0.1, 0.02}, 1, 1, {1.5, 2.5, -0.02},
     kAround2, kSpin, three(kWhite, kFlameOrange, kBlack), hold, 30, 60},
    {&H::partT_missile_hit_exp, spark, nullptr, {2, 2.5, 0.01}, 0.04, 0.04, {1, 6, -0.01}, kAround4,
     kSpin, two(kWhite, kFlameYellow), fade, 40, 110},
    {&H::partT_missile_trail, sphere, nullptr, {0.05, 0.1, 0.02}, 1, 1, {0.5, 1, -0.01}, kAround2,
     kSpin, three(kWhite, kSmoke, kSmoke), hold, 25, 35},
    {&H::partT_alien_player_death_exp, disk, nullptr, {1, 1.25, 0}, 0.12, 0.12, {1.25, 2, 0},
     kAround2, kSpin, two(kAlienRed, kAlienRed), fade, 20, 50},
    {&H::partT_astronaut_active_exp, disk, nullptr, {1, 1.25, 0}, 0.13, 0.13, {1.5, 2, 0}, kAround2,
     kSpin, one(kWhite), fade, 30, 60},
    {&H::partT_powerup_active_cloud, sphere, nullptr, {0.05, 0.1, 0.0075}, 1, 1, {1.5, 2, 0},
     kAround2, kSpin, one(kFlameOrange), hold, 30, 60},
    {&H::partT_powerup_active_exp, pixel, nullptr, {2, 2.5, 0.01}, 1, 1, {1, 5, -0.01}, kAround4,
     kSpin, one(kFlameOrange), hold, 70, 140},
    {&H::partT_ability_active_cloud, sphere, nullptr, {0.05, 0.1, 0.0075}, 1, 1, {1.5, 2, 0},
     kAround2, kSpin, one(kViolet), hold, 30, 60},
    {&H::partT_ability_active_exp, pixel, nullptr, {2, 2.5, 0.01}, 1, 1, {1, 5, -0.01}, kAround4,
     kSpin, one(kViolet), hold, 70, 140},
    {&H::partT_wormhole_active_cloud, sphere, nullptr, {0.05, 0.1, 0.0075}, 1, 1, {1.5, 2, 0},
     kAround2, kSpin, one(kWormhole), hold, 30, 60},
    {&H::partT_wormhole_active_exp, pixel, nullptr, {2, 2.5, 0.01}, 1, 1, {1, 5, -0.01}, kAround4,
     kSpin, one(kWormholeLight), hold, 70, 140},
    {&H::partT_bumper_col_cloud, sphere, nullptr, {0.05, 0.1, 0.0075}, 1, 1, {1.5, 2, 0}, kAround2,
     kSpin, two(kWhite, kFlameYellow), hold, 30, 60},
    {&H::partT_bumper_col_exp, pixel, nullptr, {2, 2.5, 0.01}, 1, 1, {1, 5, -0.01}, kAround4, kSpin,
     one(kFlameYellow), hold, 70, 140},
    {&H::partT_bomb_blackhole_detonate_cloud, sphere, nullptr, {0.1, 0.2, 0.01}, 1, 1,
     {1.5, 2.5, 0}, kAround2, kSpin, two(kMagenta, kVoid), hold, 40, 80},
    {&H::partT_bomb_blackhole_detonate_exp, pixel, nullptr, {2, 2.5, 0.01}, 1, 1, {1, 5, -0.01},
     kAround4, kSpin, one(kMagenta), hold, 70, 140},
    // The kill rows burst from a point: their spread comes from speed alone.
    {&H::partT_bomb_blackhole_kill_cloud, sphere, nullptr, {0.05, 0.1, 0.005}, 1, 1,
     {0.5, 1.5, -0.01}, kAround2, kSpin, three(kWhite, kMagenta, kVoid), fade, 30, 60},
    {&H::partT_bomb_blackhole_kill_exp, pixel, nullptr, {1.5, 2, 0.01}, 1, 1, {1, 4, -0.02},
     kAround4, kSpin, two(kMagenta, kVoid), hold, 40, 90},
    {&H::partT_bomb_repulse_detonate_cloud, sphere, nullptr, {0.1, 0.2, 0.01}, 1, 1, {2, 3, 0},
     kAround2, kSpin, one(kSkyBlue), hold, 40, 80},
    {&H::partT_bomb_repulse_detonate_exp, pixel, nullptr, {2, 2.5, 0.01}, 1, 1, {2, 6, -0.01},
     kAround4, kSpin, one(kFrost), hold, 70, 140},
    {&H::partT_bomb_repulse_kill_cloud, sphere, nullptr, {0.05, 0.1, 0.0075}, 1, 1, {1, 2, 0},
     kAround2, kSpin, two(kWhite, kSkyBlue), fade, 30, 60},
    {&H::partT_bomb_repulse_kill_exp, pixel, nullptr, {2, 2.5, 0.01}, 1, 1, {1, 5, -0.02}, kAround4,
     kSpin, one(kSkyBlue), hold, 40, 110},
};
// clang-format on
static_assert(std::size(kCatalogue) == kPartTypeCount);

// A count outside 1 to 3 matches no branch and leaves the type with the colour it was created
// with.
void apply_colours(plat::PartType t, const PartColours& c) {
    if (c.count == 1) plat::part_type_colour1(t, c.c[0]);
    if (c.count == 2) plat::part_type_colour2(t, c.c[0], c.c[1]);
    if (c.count == 3) plat::part_type_colour3(t, c.c[0], c.c[1], c.c[2]);
}

}  // namespace

// A view of the static table, not a copy: it stays valid for the whole run, and index i is the
// i-th type part_types_create builds.
std::span<const PartTypeRow> part_type_catalogue() {
    return kCatalogue;
}

// On failure the list does not grow and the caller receives kNoPart, so a row's index matches its
// list position only if no earlier row failed and the list began empty.
plat::PartType scr_partT_build(const PartTypeRow& row, std::vector<plat::PartType>& lst) {
    plat::PartType t = plat::part_type_create();
    if (t == plat::kNoPart) {
        plat::log_line("o_vis: particle type " + std::to_string(lst.size()) + " not made");
        return t;
    }
    // Recorded before any setting is applied, so part_types_destroy can release the type from here
    // on.
    lst.push_back(t);
    // A named sprite wins over the shape: the two counter rows say pixel, but that value is never
    // applied.
    if (row.sprite)
        plat::part_type_sprite(t, plat::sprite_get(row.sprite));
    else
        plat::part_type_shape(t, row.shape);
    // The growth adds up over the life: a cloud that starts at 0.1 and gains 0.0075 per step for
    // 60 steps ends at 0.55. A negative step shrinks it, as in the speed trails.
    plat::part_type_size(t, row.size.min, row.size.max, row.size.incr);
    // Stretches the size per axis: 0.8 by 8 turns a round sphere into a streak ten times as long
    // as it is wide.
    plat::part_type_scale(t, row.xscale, row.yscale);
    // Same rule as the size: a swap burst pixel that starts at 5 and loses 0.01 per step is down
    // to 3.6 after 140 steps.
    plat::part_type_speed(t, row.speed.min, row.speed.max, row.speed.incr);
    // The 0 is the turn per step, which the table has no column for; the row's third value goes to
    // the wiggle.
    plat::part_type_direction(t, row.direction.min, row.direction.max, 0, row.direction.wiggle);
    plat::part_type_orientation(t, row.rotation.min, row.rotation.max, row.rotation.incr);
    apply_colours(t, row.colours);
    // Additive blending is off for the whole catalogue, so overlapping particles cover one another
    // instead of adding up to white.
    plat::part_type_blend(t, false);
    // At step 30 of a 60-step life, a fade particle is at half alpha, while a hold particle is
    // still opaque and only starts to fade.
    if (row.alpha == PartAlpha::fade)
        plat::part_type_alpha2(t, 1, 0);
    else
        plat::part_type_alpha3(t, 1, 1, 0);
    // In steps, picked at random within the range. Size and speed change per step, so a longer
    // life also means a larger or slower particle at its end.
    plat::part_type_life(t, row.life_min, row.life_max);
    return t;
}

// A row that could not be built leaves kNoPart in its handle and the loop goes on. Calling this
// again without part_types_destroy first would add a second set to the list and point the handles
// at it.
void part_types_create(PartTypeHandles& h, std::vector<plat::PartType>& lst) {
    for (const PartTypeRow& row : kCatalogue) h.*row.handle = scr_partT_build(row, lst);
}

// Works on the list alone: the fields of PartTypeHandles keep their old values afterwards and must
// not be used until part_types_create fills them again.
void part_types_destroy(std::vector<plat::PartType>& lst) {
    for (plat::PartType t : lst) plat::part_type_destroy(t);
    // Emptied so that a second call finds nothing to destroy twice.
    lst.clear();
}

}  // namespace core
