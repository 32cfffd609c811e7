// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The first-start agreement form: the statement, one tick that accepts the terms and the privacy
// policy, links to both pages, an age slider and a continue button that unlocks once both the
// tick and an age are given. Continuing saves the answers and hands over to the menu; the core's
// agreement routine takes the form away.
#pragma once

#include <string>

#include "ui/btn/o_btn_par.h"
#include "ui/pstr/o_pstr_par.h"
#include "ui/sldr/o_sldr_par.h"

namespace screens {

inline constexpr const char* kSprAgreementBox = "spr_mAgreement_box";
inline constexpr const char* kSprAgreementBoxTicked = "spr_mAgreement_box_ticked";
inline constexpr const char* kSprAgreementLink = "spr_mAgreement_link";
inline constexpr const char* kSprAgreementContinue = "spr_mAgreement_btn_continue";
inline constexpr const char* kFntAgreementSmall = "fnt_mAgreement_small";
inline constexpr const char* kFntAgreementLink = "fnt_mAgreement_link";

// The statement the room places on the form.
inline constexpr const char* kAgreementStatement =
    "I  have  read,  understood,  and  agree  to  the  Privacy  Policy  and  Terms  &  "
    "Conditions";

class o_txtPstr_agreement : public ui::o_txtPstr_par {
    PLAT_KIND(o_txtPstr_agreement, ui::o_txtPstr_par)
  public:
    void ev_create() override;
    void ev_draw_gui() override;
};

class o_mAgreement_btn_accept : public ui::o_btn_par {
    PLAT_KIND(o_mAgreement_btn_accept, ui::o_btn_par)
  public:
    void ev_create() override;
};

class o_mAgreement_sldr_age : public ui::o_sldr_par {
    PLAT_KIND(o_mAgreement_sldr_age, ui::o_sldr_par)
  public:
    void ev_create() override;
    void ev_draw_gui() override;
};

// A link button: the link sprite with its caption over it.
class o_mAgreement_btn_link_par : public ui::o_btn_par {
    PLAT_KIND(o_mAgreement_btn_link_par, ui::o_btn_par)
  public:
    std::string txt;
    void ev_draw_gui() override;

  protected:
    o_mAgreement_btn_link_par() = default;
    void setup(const char* caption);
};

class o_mAgreement_btn_termsAndConditions_link : public o_mAgreement_btn_link_par {
    PLAT_KIND(o_mAgreement_btn_termsAndConditions_link, o_mAgreement_btn_link_par)
  public:
    void ev_create() override;
};

class o_mAgreement_btn_privacyPolicy_link : public o_mAgreement_btn_link_par {
    PLAT_KIND(o_mAgreement_btn_privacyPolicy_link, o_mAgreement_btn_link_par)
  public:
    void ev_create() override;
};

class o_mAgreement_btn_continue : public ui::o_btn_par {
    PLAT_KIND(o_mAgreement_btn_continue, ui::o_btn_par)
  public:
    int locked = 1;
    int age_set = 0;
    int agreed = 0;
    void ev_create() override;
};

void scr_mAgreement_btn_accept_active(o_mAgreement_btn_accept& self);
// Every idle step of continue: the lock from the tick and the age, and the button's look.
void scr_mAgreement_btn_idle(o_mAgreement_btn_continue& self);
// Released over continue: locked, it reports the tap; else it ends the agreement.
void scr_mAgreement_btn_active(o_mAgreement_btn_continue& self);

// The slider's label: "-" for no age, "+99" at the top.
std::string mAgreement_age_text(double val);
// An age counts once the shown (whole) age is at least 1.
bool mAgreement_age_is_set(double val);

}  // namespace screens
