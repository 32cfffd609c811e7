// Settings through the whole game, pressed through the pointer where the layout table puts its
// widgets once the wheel has turned Settings to the top; and the pause menu's two mutes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/player/o_player.h"
#include "actors/store/o_store.h"
#include "core/audio/o_audio.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/room/o_fade.h"
#include "core/room/rooms.h"
#include "core/save/save_keys.h"
#include "online/o_jobQ.h"
#include "platform/services/ads.h"
#include "screens/mMain/o_mMain.h"
#include "screens/mPlay/o_mPlay.h"
#include "screens/mStngs/o_mStngs.h"
#include "screens/pause.h"
#include "starsystems/o_starS.h"
#include "tests/screens/menu_support.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"
#include "tests/support/world.h"

namespace {

using menu_support::calls;
using menu_support::enter_home;
using menu_support::row;
using core::chnl_music;
using core::chnl_sfx;
using screens::o_mStngs_btn_aud_mute_chnl;

// Dereferences the instance without a check, so call it only while a harness is running. The
// reference must not be kept beyond that harness.
core::o_audio& audio() {
    return *plat::inst<core::o_audio>();
}

// The wheel turned to Settings and settled.
void to_settings(test_support::GameHarness& h) {
    // Turns the wheel by its routine instead of a tap on the indicator. The steps matter because
    // tap() aims at the layout table's positions, which hold once the wheel has come to rest.
    screens::scr_mMain_turn_to(*screens::mMain(), screens::mnu_sub_stngs);
    h.step(45);
}

void tap(test_support::GameHarness& h, const char* name) {
    h.tap(row(name).x, row(name).y);
    h.step(2);
}

std::string user_property(test_support::GameHarness& h, const std::string& name) {
    // Each matching report overwrites the one before, so the latest wins: "true" followed by
    // "false" gives "false". An empty result means the property was never reported.
    std::string v;
    for (const plat::Json& c : calls(h, "user_property", name)) v = c.value("value", "");
    return v;
}

// Picks the button by channel, because there is one for music and one for effects. The exact kind
// test passes over other kinds that the walk may visit. Returns null when no button matches, for
// instance before Settings has been shown.
o_mStngs_btn_aud_mute_chnl* settings_mute(int chnl) {
    o_mStngs_btn_aud_mute_chnl* found = nullptr;
    plat::each<o_mStngs_btn_aud_mute_chnl>([&](o_mStngs_btn_aud_mute_chnl& b) {
        if (b.kind() == o_mStngs_btn_aud_mute_chnl::kind_id() && b.audio_chnl == chnl) found = &b;
    });
    return found;
}

TEST(SettingsMutes, MuteUnmuteAndRefusedUnmute) {
    struct Case {
        const char* name;
        const char* widget;
        int chnl;
        // A vol_before of 0 starts the case muted; 1 starts it at full level.
        double master, vol_before;
        double vol_after;
        int tgl_after;
        const char* reported;  // nullptr: nothing reported
        // Whether the tap itself plays a sound on the effects channel. Muting or unmuting the
        // effects is expected to be silent both ways.
        bool toggle_heard;
    };
    // The last case is the refusal: with the master at 0 an unmute has nothing to make audible, so
    // volume and toggle stay as they were, and no event or sound follows.
    const std::vector<Case> cases = {
        {"music muted", "stngs_mute_music", chnl_music, 1, 1, 0, 1, "muted", true},
        {"effects muted, silently", "stngs_mute_sfx", chnl_sfx, 1, 1, 0, 1, "muted", false},
        {"music unmuted", "stngs_mute_music", chnl_music, 1, 0, 1, 0, "full_volume", true},
        {"effects unmuted, silently", "stngs_mute_sfx", chnl_sfx, 1, 0, 1, 0, "full_volume",
         false},
        {"no unmute at master 0", "stngs_mute_music", chnl_music, 0, 0, 0, 1, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each case keeps volumes, saved values and reported events from leaking
        // into the next.
        test_support::GameHarness h;
        enter_home(h);
        core::o_audio& a = audio();
        a.vol_master = c.master;
        core::audio_channel_set_vol(core::AudioChannel(c.chnl), c.vol_before, 0);
        // Music carries a mute flag beside its volume, so the two are set to agree. All of this
        // comes before the turn to Settings, because the button takes its state when it is shown.
        if (c.chnl == chnl_music) a.music_muted = c.vol_before == 0 ? 1 : 0;
        to_settings(h);
        o_mStngs_btn_aud_mute_chnl* b = settings_mute(c.chnl);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->tgl, c.vol_before == 0 ? 1 : 0) << "synced when shown";
        // Both counts are taken just before the tap, so sounds and events from entering the menu
        // or turning the wheel do not enter the difference.
        const int heard0 = a.chnl[chnl_sfx].chnl_snd_num;
        const size_t events0 = calls(h, "event", "settings_audio_volume").size();
        tap(h, c.widget);
        EXPECT_EQ(a.chnl[size_t(c.chnl)].chnl_vol, c.vol_after);
        EXPECT_EQ(b->tgl, c.tgl_after);
        EXPECT_EQ(b->sprt_crnt, c.tgl_after ? b->sprt_idle_tgl : b->sprt_idle);
        EXPECT_EQ(a.chnl[chnl_sfx].chnl_snd_num - heard0, c.toggle_heard ? 1 : 0);
        const auto events = calls(h, "event", "settings_audio_volume");
        const char* prop = c.chnl == chnl_music ? "MusicMuted" : "SoundEffectsMuted";
        if (c.reported) {
            ASSERT_EQ(events.size(), events0 + 1);
            // Parameters are [key, value] pairs, so p[n][1] is the value of the nth: the channel,
            // then the new state, then the menu it was pressed in.
            const plat::Json& p = events.back()["params"];
            EXPECT_EQ(p[0][1], c.chnl == chnl_music ? "music" : "sound_effects");
            EXPECT_EQ(p[1][1], c.reported);
            EXPECT_EQ(p[2][1], "settings_menu");
            EXPECT_EQ(user_property(h, prop), c.tgl_after ? "true" : "false");
        } else {
            EXPECT_EQ(events.size(), events0);
        }
        if (c.chnl == chnl_music) {
            EXPECT_EQ(a.music_muted, c.tgl_after);
        }
        const plat::Json saved = h.read_save(core::kSaveFileName);
        // Checked for the refused case as well, where the file must still hold 0.
        EXPECT_EQ(saved[c.chnl == chnl_music ? "stng_audio_vol_music" : "stng_audio_vol_sfx"],
                  c.vol_after);
    }
}

TEST(SettingsMutes, MusicStaysMutedAcrossARestart) {
    // Declared before both harnesses, so the directory is removed only after they have gone. The
    // inner block ends the first harness before the second opens the same data.
    test_support::TempDir dir;
    test_support::HarnessConfig cfg;
    cfg.data_dir = dir.path();
    {
        test_support::GameHarness h(cfg);
        enter_home(h);
        to_settings(h);
        tap(h, "stngs_mute_music");
        ASSERT_EQ(audio().chnl[chnl_music].chnl_vol, 0);
    }
    test_support::GameHarness h(cfg);
    enter_home(h);
    EXPECT_EQ(audio().chnl[chnl_music].chnl_vol, 0);
    EXPECT_EQ(audio().music_muted, 1);
    to_settings(h);
    EXPECT_EQ(settings_mute(chnl_music)->tgl, 1);
    EXPECT_EQ(plat::inst<screens::o_mStngs_sldr_aud_music>()->val_crnt, 0);
    // Looked at again after the visit, because showing the slider must not write a level back to
    // the channel and undo the mute.
    EXPECT_EQ(audio().chnl[chnl_music].chnl_vol, 0);
}

// One finger pressed on the master slider and dragged down over the other two moves all three
// and writes the file once it lets go.
TEST(SettingsVolumes, OneFingerDragsThreeSlidersAndSavesAtTheEnd) {
    test_support::GameHarness h;
    enter_home(h);
    to_settings(h);
    auto* master = plat::inst<screens::o_mStngs_sldr_aud_master>();
    ASSERT_NE(master, nullptr);
    // x is the slider's centre, so taking off half the width gives the left edge, and a quarter of
    // the width further on stands for 0.25. With a centre of 540 and a width of 400 that is 540 -
    // 200 + 100 = 440.
    const double x = master->x - master->w / 2 + 0.25 * master->w;
    const double y0 = row("stngs_vol_master").y, y1 = row("stngs_vol_sfx").y;
    h.press(x, y0);
    h.step();
    // Moves in tenths with a step after each, so the finger is seen on the music slider on its way
    // from master to effects. A single jump could pass over it.
    for (int i = 1; i <= 10; ++i) {
        h.move(x, y0 + (y1 - y0) * i / 10);
        h.step();
    }
    h.step(3);
    core::o_audio& a = audio();
    EXPECT_NEAR(a.vol_master, 0.25, 1e-9);
    EXPECT_NEAR(a.chnl[chnl_music].chnl_vol, 0.25, 1e-9);
    EXPECT_NEAR(a.chnl[chnl_sfx].chnl_vol, 0.25, 1e-9);
    plat::Json saved = h.read_save(core::kSaveFileName);
    EXPECT_EQ(saved["stng_audio_vol_master"], 1) << "nothing written while the finger is down";
    h.release();
    // The sliders the finger has left let go in the release step; the one under it a step
    // later, and only then is the file written, once.
    h.step();
    EXPECT_EQ(h.read_save(core::kSaveFileName)["stng_audio_vol_master"], 1);
    h.step(2);
    saved = h.read_save(core::kSaveFileName);
    EXPECT_NEAR(saved["stng_audio_vol_master"].get<double>(), 0.25, 1e-9);
    EXPECT_NEAR(saved["stng_audio_vol_music"].get<double>(), 0.25, 1e-9);
    EXPECT_NEAR(saved["stng_audio_vol_sfx"].get<double>(), 0.25, 1e-9);
    EXPECT_EQ(a.music_muted, 0) << "the sliders leave the mute flag alone";
}

TEST(SettingsPersonalAds, AMinorNeverSeesTheToggleAndAnAdultSwitchesIt) {
    {
        // The block ends the minor's harness before the adult's is built.
        test_support::GameHarness h;
        enter_home(h);
        // Set before the turn to Settings, because the toggle and its label are left out at the
        // moment the sub-menu is shown. The adult's two flags below are set early for the same
        // reason.
        plat::inst<core::o_master>()->ads_underage = 1;
        to_settings(h);
        EXPECT_EQ(h.count(screens::o_mStngs_btn_personalAds::kind_id()), 0);
        EXPECT_EQ(h.count(screens::o_mStngs_txtPstr_personalAds::kind_id()), 0);
    }
    test_support::GameHarness h;
    enter_home(h);
    auto* m = plat::inst<core::o_master>();
    m->ads_underage = 0;
    m->ads_consent_personal = 0;
    to_settings(h);
    auto* t = plat::inst<screens::o_mStngs_btn_personalAds>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tgl, 0);
    tap(h, "stngs_personalAds");
    // One tap has to reach every place that holds or reports the choice: the toggle, the master
    // object, the user property, the event, the save file, the ad service and the log.
    EXPECT_EQ(t->tgl, 1);
    EXPECT_EQ(m->ads_consent_personal, 1);
    EXPECT_EQ(user_property(h, "PersonalisedAds"), "true");
    const auto ev = calls(h, "event", "settings_personal_ads_set");
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0]["params"][0][1], "on");
    EXPECT_EQ(h.read_save(core::kSaveFileName)["ads_consent_personal"], 1);
    EXPECT_EQ(plat::ads_recorded().back(),
              plat::Json({{"call", "personalised"}, {"value", true}}));
    EXPECT_TRUE(h.log_has("GoogleMobileAds_setPersonalizedAds: TRUE"));
    tap(h, "stngs_personalAds");
    EXPECT_EQ(m->ads_consent_personal, 0);
    EXPECT_EQ(h.read_save(core::kSaveFileName)["ads_consent_personal"], 0);
    EXPECT_EQ(t->sprt_crnt, t->sprt_idle);
    // The ad network's answer moves the toggle as well.
    plat::post_social_event(
        {{"id", plat::kAdNetworkAnswerId}, {"type", "consent_status"}, {"status", "PERSONALIZED"}});
    h.step();
    EXPECT_EQ(t->tgl, 1);
    EXPECT_EQ(t->sprt_crnt, t->sprt_idle_tgl);
}

// Whatever Home's slider shows, the replay starts in Sol and charges nothing.
TEST(SettingsTutorial, TheReplayStartsInSolForFree) {
    test_support::GameHarness h;
    enter_home(h);
    auto* store = plat::inst<actors::o_store>();
    // Gives the store a balance, so that a charge would show as a drop below 100.
    store->drkMtr_crnt = 100;
    plat::inst<screens::o_mPlay_sldr_starS>()->val_crnt = 3;
    h.step(5);
    // The slider's value is one above the system's index: 3 selects index 2. This proves that
    // another system was really chosen before the replay has to go back to index 0.
    ASSERT_EQ(plat::inst<starsystems::o_starS>()->starS_crnt, 2);
    to_settings(h);
    tap(h, "stngs_tutorial");
    // Either state will do, since the steps inside tap() may already have carried the game from
    // the start into play.
    EXPECT_TRUE(core::gameState == core::gS_playStart || core::gameState == core::gS_play);
    EXPECT_EQ(plat::inst<starsystems::o_starS>()->starS_crnt, 0);
    EXPECT_EQ(plat::inst<core::o_master>()->tutorial_redo, 1);
    EXPECT_EQ(store->drkMtr_crnt, 100);
    EXPECT_TRUE(calls(h, "spend_virtual_currency").empty());
    // A charge could also leave a trace as a reported spend or as a queued job for the server, so
    // both are checked beside the balance.
    for (const online::JobRecord& j : plat::inst<online::o_jobQ>()->jobQ[0])
        EXPECT_NE(j.job_arg_lst.jobArg_endpoint, online::api_player_add_consumable_drkMtr_item);
    EXPECT_EQ(calls(h, "event", "play_start").size(), 1u);
}

// ---- the pause menu's mutes
class PauseMutes : public ::testing::Test {
  protected:
    // A fatal failure in here makes the framework skip the test body, so the tests can count on a
    // run in progress and on the pointers set below.
    void SetUp() override {
        h = std::make_unique<test_support::GameHarness>();
        enter_home(*h);
        // Half volume differs from both muted and full, so a pause that restored the wrong level
        // would be noticed.
        core::audio_channel_set_vol(chnl_music, 0.5, 0);
        h->tap(row("home_play").x, row("home_play").y);
        for (int f = 0; f < 40 && core::gameState != core::gS_play; ++f) h->step();
        ASSERT_EQ(core::gameState, core::gS_play);
        h->step(20);
        // Set by hand, so each test starts from the same player state whatever the steps before it
        // led to.
        plat::inst<actors::o_player>()->localState = actors::playerLS_grnd;
        toggle = plat::inst<screens::o_mPause_btn_pause>();
        anch = plat::inst<screens::o_mPause_anch>();
        ASSERT_NE(anch, nullptr);
    }
    void pause() {
        // The same tap pauses a running game and resumes a paused one. The test that resumes
        // repeats it directly, because this helper insists on ending in the paused state.
        h->tap(toggle->x - 20, toggle->y + 20);
        h->step(20);
        ASSERT_EQ(core::gameState, core::gS_pause);
    }
    screens::o_mPause_btn_aud_mute_chnl* music() {
        // Resolved through the anchor's stored id on each call, so no button pointer is kept
        // across pauses. Use it only while paused; the first test checks that it is not null.
        return plat::inst_get<screens::o_mPause_btn_aud_mute_chnl>(anch->btn_aud_mute_music_id);
    }
    void tap_music() {
        h->tap(music()->x, music()->y);
        h->step(2);
    }
    std::unique_ptr<test_support::GameHarness> h;
    screens::o_mPause_btn_pause* toggle = nullptr;
    screens::o_mPause_anch* anch = nullptr;
};

TEST_F(PauseMutes, MusicAtHalfStaysHalfThroughAPause) {
    pause();
    auto* sfx = plat::inst_get<screens::o_mPause_btn_aud_mute_chnl>(anch->btn_aud_mute_sfx_id);
    ASSERT_NE(sfx, nullptr);
    ASSERT_NE(music(), nullptr);
    EXPECT_EQ(sfx->audio_chnl, chnl_sfx);
    EXPECT_EQ(music()->audio_chnl, chnl_music);
    EXPECT_LT(sfx->x, anch->x);
    EXPECT_LT(music()->y, anch->y);
    // Half volume counts as not muted, so the toggle starts at 0.
    EXPECT_EQ(music()->tgl, 0);
    EXPECT_EQ(audio().chnl[chnl_music].chnl_vol, 0.5);
    h->tap(toggle->x - 20, toggle->y + 20);
    h->step(20);
    ASSERT_EQ(core::gameState, core::gS_play);
    EXPECT_EQ(audio().chnl[chnl_music].chnl_vol, 0.5);
}

TEST_F(PauseMutes, MuteAndUnmuteInAPauseReportThePauseMenu) {
    pause();
    tap_music();
    EXPECT_EQ(audio().chnl[chnl_music].chnl_vol, 0);
    EXPECT_EQ(audio().music_muted, 1);
    // Unmuting goes to full level and does not bring back the 0.5 from the setup.
    tap_music();
    // The full level; the audio controller keeps it low while paused.
    EXPECT_EQ(audio().chnl[chnl_music].chnl_vol, 1);
    // The pause lowers the music by a separate factor, so the channel volume can read 1 while less
    // is heard.
    EXPECT_EQ(audio().music_pause_fac, core::kMusicPauseFac);
    const auto ev = calls(*h, "event", "settings_audio_volume");
    // One event for each tap: the first is the mute, the second the unmute.
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0]["params"][2][1], "pause_menu");
    EXPECT_EQ(ev[1]["params"][1][1], "full_volume");
}

}  // namespace
