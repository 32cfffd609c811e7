/*
 * Scrolls the parallax backdrop and draws the base art strip with its name poster. ev_step picks a
 * routine by game state: the menu drifts the star layers and fades the art out, the run start
 * refills the strip from the chosen background, and play follows the camera and fades the art in.
 * These routines write segment rows, alpha and poster positions into o_bg, and ev_draw only reads
 * them. The poster hangs on a segment row, so it is placed after the rows are. World y falls as
 * the camera climbs, so later art lies at smaller y.
 */
#include "starsystems/o_bg.h"

#include <string>

#include "art/art.h"
#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "core/ease/ease.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/render/font.h"
#include "platform/room/room.h"
#include "starsystems/o_starS.h"

namespace starsystems {
namespace {

constexpr const char* kStarLayerNames[2] = {"lyr_bg_stars_0", "lyr_bg_stars_1"};
constexpr double kStarLayerPf[2] = {0.64, 0.59};
constexpr double kDrawLimitBelow = 100;
constexpr double kNameDrawAbove = 100;
constexpr double kDesignW = 1080;
// A mirrored sprite reaches left from its x, so a mirrored copy at 2160 fills 1080 to 2160,
// directly right of the plain one.
constexpr double kMirrorCopyX = 2 * kDesignW;
constexpr double kSubtitleScale = 0.4;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr const char* kBgPosterFont = "fnt_title_bold_160";
constexpr const char* kStarTileNames[2] = {"spr_bg_stars_0", "spr_bg_stars_1"};

core::o_cam* cam() {
    return plat::inst<core::o_cam>();
}

bool graphics_high() {
    const core::o_vis* v = plat::inst<core::o_vis>();
    // With no effects controller the setting counts as high, so the poster still gets its front
    // copy.
    return !v || v->stng_graphics == core::graphics_high;
}

void seg_sprite_set(o_bg& bg, int row) {
    auto& s = bg.base[size_t(row)];
    const std::string name = bg_base_sprite_name(int(s[seg_bg]), int(s[seg_part]));
    // ev_draw reads the sprite from the row, so this has to run after any change to seg_bg or
    // seg_part; otherwise the old art stays on screen.
    s[seg_sprite] = double(plat::sprite_get(name));
}

void seg_set(o_bg& bg, int row, int bg_id, int part, double y) {
    auto& s = bg.base[size_t(row)];
    s[seg_bg] = bg_id;
    s[seg_part] = part;
    s[seg_x] = 0;
    s[seg_y] = y;
    s[seg_show] = 0;
    seg_sprite_set(bg, row);
}

void segs_place(o_bg& bg, double x, double y) {
    for (int r = 0; r < 3; ++r) {
        bg.base[size_t(r)][seg_x] = x;
        // Row 1 sits at y itself: y = 100 puts rows 0, 1 and 2 at 2020, 100 and -1820.
        bg.base[size_t(r)][seg_y] = y + bg.base_len * (1 - r);
    }
}

void layer_place(const o_bg& bg, int i, double cx, double cy) {
    const auto& l = bg.lyr[size_t(i)];
    const plat::LayerId id = plat::LayerId(l[lyr_layer]);
    if (!plat::layer_exists(id)) return;
    // Camera and drift are summed before the parallax is applied. At 0.64 a camera move of 100
    // moves the layer by 64, so the stars slide 36 back across the view.
    plat::layer_set_x(id, (cx + l[lyr_off_x]) * l[lyr_pf_x]);
    plat::layer_set_y(id, (cy + l[lyr_off_y]) * l[lyr_pf_y]);
}

void layers_look_up(o_bg& bg) {
    for (int i = 0; i < 2; ++i)
        bg.lyr[size_t(i)][lyr_layer] = plat::layer_get_id(kStarLayerNames[i]);
}

// Each star-field layer repeats its tile over the whole view; moving the layer moves the stars.
void layers_tile(const o_bg& bg) {
    for (int i = 0; i < 2; ++i)
        plat::layer_background_set(plat::LayerId(bg.lyr[size_t(i)][lyr_layer]),
                                   plat::sprite_get(kStarTileNames[i]), true, true);
}

}  // namespace

std::string bg_base_sprite_name(int bg_id, int part) {
    // Background 5 gives spr_bg_base_5_2 for part 2 but spr_bg_base_0_0 for part 0.
    if (part == 0) bg_id = 0;
    return "spr_bg_base_" + std::to_string(bg_id) + "_" + std::to_string(part);
}

void o_bg::ev_create() {
    for (int i = 0; i < 2; ++i) {
        auto& l = lyr[size_t(i)];
        l = {1,
             double(plat::layer_get_id(kStarLayerNames[i])),
             0,
             0,
             0,
             0,
             kStarLayerPf[i],
             kStarLayerPf[i]};
    }
    const o_starS* ss = plat::inst<o_starS>();
    const int id = ss ? ss->starS_crnt : 0;
    const StarSystem* sys = ss ? &ss->starS[size_t(id)] : nullptr;
    // Reads the parallax columns, so it has to follow the loop that fills them. Without a
    // controller the drift is 0.
    scr_bg_layer_speed_set(*this, 0, sys ? sys->starS_spd : 0);

    base_len = 1920;
    base_len_hlf = base_len / 2;
    base_pf_x = base_pf_y = 0.7;
    base_pos_x = 0;
    base_pos_y = 0;
    // At alpha 0 ev_draw returns at once, so the rows set below stay unseen; scr_bg_gS_playStart
    // refills them for a run.
    base_a = 0;
    base_a_lerpVal = 0.2;
    base_bg_id_start = int(plat::irandom(kBgCount - 1));
    seg_set(*this, 0, base_bg_id_start, 2, base_len);
    seg_set(*this, 1, 0, 0, 0);
    seg_set(*this, 2, 0, 1, -base_len);
    starS_base_seg = 1;

    if (sys) {
        const StarSPosterTxt t = scr_starS_poster_txt(*ss, id);
        starS_name_txt = t.starS_name_txt;
        starS_sTtl_txt = t.starS_sTtl_txt;
    }
    starS_txt_c = kWhite;
    localState = 0;
    layers_tile(*this);
    scr_bg_starS_name_pos_set();
}

void o_bg::ev_step() {
    switch (core::gameState) {
        case core::gS_menu:
        case core::gS_agreement:
            scr_bg_gS_menu(*this);
            break;
        case core::gS_playStart:
            scr_bg_gS_playStart(*this);
            break;
        case core::gS_play:
            scr_bg_gS_play(*this);
            break;
        default:
            break;
    }
}

void scr_bg_layer_speed_set(o_bg& bg, double spd_x, double spd_y) {
    for (auto& l : bg.lyr) {
        // The lower the parallax, the faster the drift: a speed of 10 gives 3.6 at 0.64 and 4.1 at
        // 0.59. layer_place then multiplies the summed drift by the parallax as well.
        l[lyr_spd_x] = spd_x * (1 - l[lyr_pf_x]);
        l[lyr_spd_y] = spd_y * (1 - l[lyr_pf_y]);
    }
}

void scr_bg_base_pick(o_bg& bg) {
    // The bound is kBgCount - 1 written out, so it has to change together with kBgCount.
    const int pick = int(plat::cosmetic_random().irandom(6));
    if (pick == bg.base_bg_id_start) return;
    // Built before base_bg_id_start is overwritten, since the old number names the group to
    // release.
    const std::string old_group = "bg_base_" + std::to_string(bg.base_bg_id_start);
    plat::texture_flush(old_group);
    plat::log_line("TEXTURE FLUSHED!: " + old_group);
    bg.base_bg_id_start = pick;
    const std::string new_group = "bg_base_" + std::to_string(pick);
    plat::texture_prefetch(new_group);
    plat::log_line("TEXTURE PREFETCHED!: " + new_group);
}

void scr_bg_gS_menu(o_bg& bg) {
    if (bg.localState == 0) {
        plat::instance_set_layer(bg.id, plat::layer_get_id("lyr_bg_base"));
        layers_look_up(bg);
        if (const core::o_cam* c = cam()) bg.starS_sTtl_draw_y_limit = c->cam_h + kDrawLimitBelow;
        bg.localState = 1;
        return;
    }
    scr_bg_lS_idle(bg);
}

void scr_bg_lS_idle(o_bg& bg) {
    const core::o_cam* c = cam();
    if (!c) return;
    for (int i = 0; i < 2; ++i) {
        auto& l = bg.lyr[size_t(i)];
        l[lyr_off_x] += l[lyr_spd_x] * core::dt_f;
        l[lyr_off_y] += l[lyr_spd_y] * core::dt_f;
        layer_place(bg, i, c->x, c->y);
    }
    // At exactly 0 neither strip nor poster is drawn, so neither needs placing.
    if (bg.base_a == 0) return;
    // The art stays where the run left it and fades out.
    bg.base_a = core::lerp_to(bg.base_a, 0, bg.base_a_lerpVal, 0.01);
    for (auto& s : bg.base) s[seg_x] = (c->x + bg.base_pos_x) * bg.base_pf_x;
    for (int r = 0; r < 3; ++r) bg.base[size_t(r)][seg_y] = bg.base_pos_y + bg.base_len * (1 - r);
    scr_bg_starS_name_pos_set();
}

void scr_bg_gS_playStart(o_bg& bg) {
    const int start = bg.base_bg_id_start;
    // Background 0 is preceded by 6. For start 0 the strip then reads, going up, 6 part 2, 0 part
    // 0, 0 part 1: three consecutive parts, an order scr_bg_base_shift keeps.
    const int before = start == 0 ? kBgCount - 1 : start - 1;
    const double ys[3] = {bg.base[0][seg_y], bg.base[1][seg_y], bg.base[2][seg_y]};
    seg_set(bg, 0, before, 2, ys[0]);
    seg_set(bg, 1, start, 0, ys[1]);
    seg_set(bg, 2, start, 1, ys[2]);
    bg.starS_base_seg = 1;
    // The offset still holds the shifts of the previous run, which would misplace the strip in the
    // new one.
    bg.base_pos_y = 0;
    scr_bg_starS_name_pos_set();
    bg.starS_txt_front_draw = graphics_high() ? 1 : 0;
}

void scr_bg_gS_play(o_bg& bg) {
    const core::o_cam* c = cam();
    if (!c) return;
    // The corner the unzoomed view would have, so a zoom does not slide the art.
    const double cx = c->x - (c->cam_w_ini - c->cam_w) / 2;
    // With an initial height of 1920, a zoomed height of 1720 and a camera y of 100, cy is 100 -
    // 100 = 0.
    const double cy = c->y - (c->cam_h_ini - c->cam_h) / 2;
    for (int i = 0; i < 2; ++i) layer_place(bg, i, cx, cy);

    const double x = (cx + bg.base_pos_x) * bg.base_pf_x;
    double y = (cy + bg.base_pos_y) * bg.base_pf_y;
    // Can change both the rows' art and base_pos_y, so it runs before segs_place, which needs the
    // y it returns.
    y = scr_bg_base_shift(bg, y, cy);
    bg.base_a = core::lerp_to(bg.base_a, 1, bg.base_a_lerpVal, 0.001);
    segs_place(bg, x, y);
    for (auto& s : bg.base)
        s[seg_show] = (s[seg_y] < c->cam_end_y && s[seg_y] + bg.base_len > cy) ? 1 : 0;
    scr_bg_starS_name_pos_set();
}

double scr_bg_base_shift(o_bg& bg, double y, double cam_y) {
    int shift = 0;
    // At camera y -3300 with offset 0, y is -2310. That exceeds -3300 + 960 = -2340, so y becomes
    // -4230 and the strip moves one part on.
    if (y > cam_y + bg.base_len_hlf) {
        shift = 1;
        y -= bg.base_len;
        // The offset is scaled by the parallax in the next frame, so it changes by 1920 / 0.7,
        // about 2742.86. Then (-3300 - 2742.86) * 0.7 gives -4230 again and the shift holds.
        bg.base_pos_y -= bg.base_len / bg.base_pf_y;
    } else if (y < cam_y - bg.base_len_hlf) {
        shift = -1;
        y += bg.base_len;
        bg.base_pos_y += bg.base_len / bg.base_pf_y;
    }
    if (shift == 0) return y;
    // The rows step one part while the strip moves one length, so art in view keeps its place. On
    // an upward shift row 0 takes over what row 1 showed, and row 2 alone brings in new art.
    for (int r = 0; r < 3; ++r) {
        auto& s = bg.base[size_t(r)];
        int part = int(s[seg_part]) + shift;
        int id = int(s[seg_bg]);
        if (part == kBgParts) {
            part = 0;
            id += 1;
        } else if (part < 0) {
            part = kBgParts - 1;
            id -= 1;
        }
        // Past background 6 part 2 comes part 3, which turns into part 0 of 7 and wraps to
        // background 0.
        if (id >= kBgCount) id = 0;
        if (id < 0) id = kBgCount - 1;
        s[seg_part] = part;
        s[seg_bg] = id;
        seg_sprite_set(bg, r);
        // Three consecutive parts hold exactly one part 0, so the poster always finds a single
        // segment.
        if (part == 0) bg.starS_base_seg = r;
    }
    return y;
}

void scr_bg_starS_name_pos_set() {
    o_bg* bg = plat::inst<o_bg>();
    const core::o_cam* c = cam();
    if (!bg || !c) return;
    bg->starS_sTtl_draw_y_limit = c->cam_h + kDrawLimitBelow;
    const auto& seg = bg->base[size_t(bg->starS_base_seg)];
    // Measured from the unzoomed view when placed: at the background's creation the view is not
    // sized yet.
    bg->starS_name_x = seg[seg_x] + c->cam_w_ini / 2;
    bg->starS_name_y = seg[seg_y] + c->cam_h_ini / 2;
    bg->starS_sTtl_x = bg->starS_name_x;
    bg->starS_sTtl_y = bg->starS_name_y + bg->starS_sTtl_off_y;
    // Name and subtitle appear or vanish together: the name may be up to 100 above the view, the
    // subtitle up to 100 under it.
    bg->starS_txt_draw = (bg->starS_name_y + kNameDrawAbove > c->y &&
                          bg->starS_sTtl_y < c->y + bg->starS_sTtl_draw_y_limit)
                             ? 1
                             : 0;
    // The front positions then keep their old values; ev_draw does not read them while
    // starS_txt_front_draw is 0.
    if (!graphics_high()) return;
    // The copy slides against the text as the camera moves.
    const double ox = c->x * 0.01;
    const double oy = (c->y - seg[seg_y]) * 0.01;
    bg->starS_name_front_x = bg->starS_name_x + 2 + ox;
    bg->starS_name_front_y = bg->starS_name_y - 2 + oy;
    // The subtitle's copy slides three quarters as far. At camera x 400, ox is 4: the name's copy
    // sits 6 to the right, the subtitle's 1 + 3 = 4.
    bg->starS_sTtl_front_x = bg->starS_sTtl_x + 1 + 0.75 * ox;
    bg->starS_sTtl_front_y = bg->starS_sTtl_y - 1 + 0.75 * oy;
}

void o_bg::ev_draw() {
    if (base_a == 0) return;
    // Each segment is drawn again mirrored about its left edge and about 2160, so the art goes
    // on to both sides of the design width. A copy that cannot reach the view is left out,
    // which changes no pixel.
    const double view_x = plat::view_get_x(), view_r = view_x + plat::view_get_w();
    const double k = art::kBgBaseDrawScale;
    const auto copy = [&](plat::SpriteId spr, double x, double y, double xs) {
        // A negative scale draws leftwards from x, so the covered span starts one design width
        // earlier.
        const double left = xs < 0 ? x - kDesignW : x;
        if (left < view_r && left + kDesignW > view_x)
            core::draw_sprite_ext_vyk(spr, 0, x, y, xs, k, 0, kWhite, base_a);
    };
    for (const auto& s : base) {
        if (s[seg_show] == 0) continue;
        const double x = s[seg_x], y = s[seg_y];
        const plat::SpriteId spr = plat::SpriteId(s[seg_sprite]);
        copy(spr, x, y, k);
        copy(spr, x, y, -k);
        copy(spr, x + kMirrorCopyX, y, -k);
    }
    if (!starS_txt_draw || starS_name_txt.empty() || starS_sTtl_txt.empty()) return;
    const plat::FontId font = plat::font_find(kBgPosterFont);
    // With the front copy on, white text lies over the coloured one; without it the single text is
    // white.
    const uint32_t col = starS_txt_front_draw ? starS_txt_c : kWhite;
    const auto text = [&](double x, double y, const std::string& t, double scl, uint32_t c) {
        core::draw_text_vyk(x, y, t, scl, scl, 0, c, base_a, plat::HAlign::center,
                            plat::VAlign::middle, font);
    };
    text(starS_name_x, starS_name_y, starS_name_txt, 1, col);
    text(starS_sTtl_x, starS_sTtl_y, starS_sTtl_txt, kSubtitleScale, col);
    if (!starS_txt_front_draw) return;
    text(starS_name_front_x, starS_name_front_y, starS_name_txt, 1, kWhite);
    text(starS_sTtl_front_x, starS_sTtl_front_y, starS_sTtl_txt, kSubtitleScale, kWhite);
}

}  // namespace starsystems
