// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// Credits & Social: the maker's banner, credits and logo, four link buttons to the social pages
// and the website, and an invisible tap target over the logo that switches developer mode on
// after a number of taps.
#pragma once

#include "ui/btn/o_btn_par.h"
#include "ui/pstr/o_pstr_par.h"

namespace screens {

// Taps on the logo that switch developer mode on.
inline constexpr int kDevModeTaps = 7;

// Every element's create slot: hangs it on the Credits & Social anchor.
void scr_mSocial_ui_create(plat::Instance& self);

class o_mSocial_pstr_vyk_banner : public ui::o_pstr_par {
    PLAT_KIND(o_mSocial_pstr_vyk_banner, ui::o_pstr_par)
  public:
    void ev_create() override;
};

// The four link buttons: plain buttons with the default feedback.
class o_mSocial_btn_link : public ui::o_btn_par {
    PLAT_KIND(o_mSocial_btn_link, ui::o_btn_par)
  protected:
    void link_create(const char* sprite, core::ScriptId active);
};
#define SCREENS_SOCIAL_LINK(name)            \
    class name : public o_mSocial_btn_link { \
        PLAT_KIND(name, o_mSocial_btn_link)  \
      public:                                \
        void ev_create() override;           \
    };
SCREENS_SOCIAL_LINK(o_mSocial_btn_facebook)
SCREENS_SOCIAL_LINK(o_mSocial_btn_instagram)
SCREENS_SOCIAL_LINK(o_mSocial_btn_twitter)
SCREENS_SOCIAL_LINK(o_mSocial_btn_website)
#undef SCREENS_SOCIAL_LINK

class o_mVyk_pstr_credits : public ui::o_pstr_par {
    PLAT_KIND(o_mVyk_pstr_credits, ui::o_pstr_par)
  public:
    void ev_create() override;
};

class o_mVyk_pstr_logo : public ui::o_pstr_par {
    PLAT_KIND(o_mVyk_pstr_logo, ui::o_pstr_par)
  public:
    void ev_create() override;
};

// No art of its own: the logo's box is its hit area and nothing is drawn.
class o_mVyk_btn_devEnable : public ui::o_btn_par {
    PLAT_KIND(o_mVyk_btn_devEnable, ui::o_btn_par)
  public:
    int count = 0;
    void ev_create() override;
    void ev_draw_gui() override {}
};

void scr_mVyk_btn_devEnable_active(o_mVyk_btn_devEnable& self);

}  // namespace screens
