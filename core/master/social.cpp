#include "core/master/social.h"

#include "core/master/o_master.h"
#include "platform/services/signin.h"

namespace core {

void mob_social_signIn() {
    if (isNetConnected) plat::signin_start();
}

// Until the online services land, the answers are only seen in the log (the dispatch writes
// their ids); nothing here pretends a sign-in happened.
void scr_asyncSoc_googlePlay_signIn(o_master&, const plat::Json&) {}
void scr_asyncSoc_googlePlay_signOut(o_master&, const plat::Json&) {}
void scr_asyncSoc_gameCenter_signIn(o_master&, const plat::Json&) {}
void scr_asyncSoc_gameCenter_signOut(o_master&, const plat::Json&) {}
void scr_asyncSoc_googleMobileAds(o_master&, const plat::Json&) {}

}  // namespace core
