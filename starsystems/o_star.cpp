#include "starsystems/o_star.h"

namespace starsystems {

// The star's look and the fields others read; its motion comes with the star-systems work.
void o_star::ev_create() {
    sprt_idle = plat::sprite_get("spr_star");
    sprite_index = sprt_idle;
    plat::BBox b = plat::sprite_get_bbox(sprt_idle);
    w = (b.right - b.left) * image_xscale;
    h = (b.bottom - b.top) * image_yscale;
    rad = w / 2;
    grav_player = 0.2;
    oncam = 1;
    sprt_back = plat::layer_sprite_create(plat::layer_get_id("lyr_bg_star_back"), x, y,
                                          plat::sprite_get("spr_star_glow"));
    plat::layer_sprite_xscale(sprt_back, image_xscale);
    plat::layer_sprite_yscale(sprt_back, image_yscale);
}

}  // namespace starsystems
