// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// Info: the pictures of the two gestures the tutorial teaches, and three link buttons to the
// game's help, terms and conditions, and privacy policy pages; the last two carry a label over
// a frame.
#pragma once

#include <string>

#include "ui/btn/o_btn_par.h"
#include "ui/pstr/o_pstr_par.h"

namespace screens {

// Every element's create slot: hangs it on the Info anchor.
void scr_mInfo_ui_create(plat::Instance& self);

class o_mInfo_btn_help : public ui::o_btn_par {
    PLAT_KIND(o_mInfo_btn_help, ui::o_btn_par)
  public:
    void ev_create() override;
};

// A link button with a label over its frame, drawn by its own routine.
class o_mInfo_btn_labelled : public ui::o_btn_par {
    PLAT_KIND(o_mInfo_btn_labelled, ui::o_btn_par)
  public:
    std::string txt;
    double txt_x = 0, txt_y = 0, txt_y_offSet = 12;
    double txt_scl = 0.9;
    plat::FontId fnt = plat::kNoFont;
    void ev_create() override;
    void ev_draw_gui() override;
};
class o_mInfo_btn_termsAndConditions : public o_mInfo_btn_labelled {
    PLAT_KIND(o_mInfo_btn_termsAndConditions, o_mInfo_btn_labelled)
  public:
    void ev_create() override;
};
class o_mInfo_btn_privacyPolicy : public o_mInfo_btn_labelled {
    PLAT_KIND(o_mInfo_btn_privacyPolicy, o_mInfo_btn_labelled)
  public:
    void ev_create() override;
};
void scr_mInfo_btn_labelled_draw(o_mInfo_btn_labelled& self);

// The two lesson pictures, at 0.65.
class o_mInfo_pstr_tut : public ui::o_pstr_par {
    PLAT_KIND(o_mInfo_pstr_tut, ui::o_pstr_par)
  protected:
    void tut_create(const char* sprite);
};
class o_mInfo_pstr_tutJump : public o_mInfo_pstr_tut {
    PLAT_KIND(o_mInfo_pstr_tutJump, o_mInfo_pstr_tut)
  public:
    void ev_create() override;
};
class o_mInfo_pstr_tutUse : public o_mInfo_pstr_tut {
    PLAT_KIND(o_mInfo_pstr_tutUse, o_mInfo_pstr_tut)
  public:
    void ev_create() override;
};

}  // namespace screens
