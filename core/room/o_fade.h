// The loading overlay: a black cover with a pulsing "LOADING" text over the game room while the
// menus are laid out; the interface controller arms its reveal, after which it fades out, lets
// the interface take touches and removes itself.
#pragma once

#include <cstdint>

#include "platform/loop/engine.h"

namespace core {

class o_fade : public plat::Instance {
    PLAT_KIND(o_fade, plat::Instance)
public:
    double a_crnt = 1;
    double t_max = 6;
    double t_crnt = 0;
    int active = 0;
    uint32_t txt_c_strt = 0, txt_c_trg = 0, txt_c = 0;
    double txt_c_t_crnt = 0, txt_c_t_max = 60;
    double txt_x = 0, txt_y = 0;
    double txt_a_crnt = 1;
    int txt_a_active = 0;

    void ev_create() override;
    void ev_step() override;
    void ev_alarm(int n) override;
    void ev_draw() override {}
    // In the interface pass's end: the interface pass follows the event order, in which we come
    // first, so the cover drawn there would lie under every widget.
    void ev_draw_gui_end() override;
};

// Shows or hides the game room's menu, display, effect, world and background layers (and the
// background controller) together.
void set_r_game_vis(bool enable);

}  // namespace core
