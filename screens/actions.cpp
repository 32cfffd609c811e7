/*
 * Turns a press of play into the start of a run: it checks the current star system, reports the
 * run's number, switches the game state, plays the sound and then has the start generated. A
 * refused press returns before any of this and leaves only a log line.
 */
#include "screens/actions.h"

#include <string>

#include "actors/score/o_score.h"
#include "core/analytics/analytics.h"
#include "core/audio/o_audio.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/master/run_end.h"
#include "core/save/save.h"
#include "core/save/save_keys.h"
#include "core/settings.h"
#include "platform/log/log.h"
#include "platform/services/ads.h"
#include "starsystems/generator.h"
#include "starsystems/o_starS.h"

namespace screens {

namespace {

// The enum value is the index into the name table, so the two must keep the same order.
std::string_view event_name(core::AnalyticsEvent e) {
    return core::kAnalyticsEventName[size_t(e)];
}

}  // namespace

void scr_mPlay_btn_play_active() {
    auto* starS = plat::inst<starsystems::o_starS>();
    // A later star system costs its boost, which the star-system slider charges; without the
    // slider a run would start there for free.
    if (starS && starS->starS_crnt != 0) {
        plat::log_line("scr_mPlay_btn_play_active: star system " +
                       std::to_string(starS->starS_crnt) +
                       " needs its boost charged; the run is not started");
        return;
    }
    auto* score = plat::inst<actors::o_score>();
    // Without a score controller the count starts from 0. The controller's own run_num_crnt is not
    // written here.
    const int run_number = core::count_up(score ? score->run_num_crnt : 0);
    core::fb_analytics_event_real("run_number", run_number, event_name(core::aEv_play_start));
    core::gS_set(core::gS_playStart);
    core::audio_sound_play(core::snd_run_start, core::chnl_sfx, false, 0);
    if (starS)
        starsystems::scr_starS_gen_playStart(*starS);
    else
        plat::log_line("scr_mPlay_btn_play_active: no star-system controller; no start chunks");
}

}  // namespace screens
