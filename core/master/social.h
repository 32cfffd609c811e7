// The platform's sign-in and ad-network answers, run as the master. A successful sign-in opens
// the job queue (isSignedIn), reports the login and queues the server login with the platform's
// proof; failures and sign-outs are only logged. The ad network's answers set the interstitial
// flags and the consent.
#pragma once

#include "platform/json/json.h"

namespace core {

class o_master;

// Starts the platform sign-in when the network is up; nothing happens otherwise.
void mob_social_signIn();

// Measures the network into isNetConnected (a usable base on this machine counts as up) and,
// without one, sets the recheck alarm 5 to 600 frames.
bool network_connection_check();

void scr_asyncSoc_googlePlay_signIn(o_master& m, const plat::Json& e);
void scr_asyncSoc_googlePlay_signOut(o_master& m, const plat::Json& e);
void scr_asyncSoc_gameCenter_signIn(o_master& m, const plat::Json& e);
void scr_asyncSoc_gameCenter_signOut(o_master& m, const plat::Json& e);
void scr_asyncSoc_googleMobileAds(o_master& m, const plat::Json& e);

}  // namespace core
