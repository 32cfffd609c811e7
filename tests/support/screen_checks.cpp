/*
 * Gives tests two measures of a screen: how varied a saved picture is, and which visible widgets
 * of a group have left the interface layer.
 */
#include "tests/support/screen_checks.h"

#include <SDL_image.h>

#include <cstdint>
#include <set>

#include "platform/loop/kind.h"
#include "platform/room/room.h"
#include "ui/o_ui.h"
#include "ui/o_ui_obj_par.h"

namespace test_support {

int png_distinct_colours(const std::string& png) {
    SDL_Surface* raw = IMG_Load(png.c_str());
    if (!raw) return 0;
    // Converting to one four-byte format lets each pixel be read and compared as a single
    // uint32_t.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return 0;
    std::set<uint32_t> seen;
    auto* px = static_cast<uint32_t*>(s->pixels);
    // Takes every seventh pixel of every seventh row, so 1080 x 1920 gives 155 x 275 samples and
    // smaller details can be missed. Rows are stepped by pitch, which may exceed the width.
    for (int y = 0; y < s->h; y += 7)
        for (int x = 0; x < s->w; x += 7) seen.insert(px[y * (s->pitch / 4) + x]);
    SDL_FreeSurface(s);
    return int(seen.size());
}

std::vector<std::string> widgets_off_screen(int group) {
    const double w = plat::display_get_gui_width(), h = plat::display_get_gui_height();
    std::vector<std::string> off;
    ui::uiGrp_each(group, [&](ui::o_ui_obj_par& o) {
        using namespace core;
        if (o.posAnch.crnt(pos_a) <= 0 || o.posAnch.crnt(pos_sclX) <= 0 ||
            o.posAnch.crnt(pos_sclY) <= 0)
            return;
        // Tests the position alone, not the widget's extent, and the edges count as inside: at
        // width 1080, x = 1080 passes and 1081 is reported.
        if (o.x < 0 || o.x > w || o.y < 0 || o.y > h)
            off.push_back(plat::kind_name(o.kind()) + " (" + std::to_string(o.x) + ", " +
                          std::to_string(o.y) + ")");
    });
    return off;
}

}  // namespace test_support
