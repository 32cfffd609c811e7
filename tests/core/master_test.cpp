/*
 * Steps the whole game frame by frame through GameHarness and checks how the master moves the
 * global state: out of the boot, into the agreement form, through freezes and operating-system
 * pauses. It also covers the tick and frame clocks, the flag handshake, the network poll and the
 * boot's reports. Tests set a state or post events, step a chosen number of frames, then read core
 * globals, the log or the recorded analytics calls. Exact frame counts matter, because objects
 * step in order within a frame and some changes land only at its end. Tests that need a run use
 * MasterInPlay, which first gets past the boot and the agreement.
 */
#include <gtest/gtest.h>

#include "core/analytics/analytics.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "platform/net/net.h"
#include "platform/particles/particles.h"
#include "platform/services/analytics.h"
#include "platform/services/signin.h"
#include "screens/pause.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"

namespace {

using core::gameState;
using core::gS_set;
using test_support::GameHarness;

// Adds 1 for each recorded "screen" call with exactly this name. The empty defaults turn a call
// that lacks either key into a non-match instead of an exception.
int screens_named(const GameHarness& h, const std::string& name) {
    int n = 0;
    for (const plat::Json& call : h.analytics_calls())
        n += call.value("call", "") == "screen" && call.value("name", "") == name;
    return n;
}

TEST(MasterBoot, EndsOnceIntoTheGameRoomAndTheMenuThenAsksForTheAgreement) {
    GameHarness h;
    ASSERT_TRUE(h.booted());
    // Checked this early because the menu is only a passing state here: the 60 frames further down
    // already end in the agreement form.
    h.step(2);  // the second frame at the latest: the job queue holds the boot flag too
    EXPECT_EQ(gameState, core::gS_menu);
    EXPECT_EQ(plat::room_name(plat::room_current()), "r_game");
    EXPECT_EQ(screens_named(h, "Loading"), 1);
    h.step(60);
    // "BOOT FINISHED" is not part of the text "BOOT NOT FINISHED", so the two counts cannot mix.
    EXPECT_EQ(h.log_count("BOOT FINISHED"), 1);
    EXPECT_LE(h.log_count("BOOT NOT FINISHED"), 1);  // when the job queue steps after the master
    // No agreement is saved yet: the first menu set-up sends the game to the form.
    EXPECT_EQ(gameState, core::gS_agreement);
    EXPECT_EQ(screens_named(h, "Agreement Form"), 1);
    EXPECT_EQ(h.state()["gameState"], int(core::gS_agreement));
}

// A phase shows for a single frame, and tick_now is -1 in between. A full cycle lasts 24 frames (1
// at frame 8, 2 at 16, 0 at 24), so frame 32 is back at 1. Running to 33 covers the wrap and the
// idle frame behind it.
TEST(MasterClock, TickPhasesComeEveryEighthFrameInTheOrderOneTwoZero) {
    GameHarness h;
    std::vector<int> seen;
    for (int f = 1; f <= 33; ++f) {
        h.step();
        seen.push_back(core::tick_now);
    }
    for (int f = 1; f <= 33; ++f) {
        int want = f == 8 || f == 32 ? 1 : f == 16 ? 2 : f == 24 ? 0 : -1;
        EXPECT_EQ(seen[size_t(f - 1)], want) << "frame " << f;
    }
}

// The factor is the frame length in sixtieths of a second: 50000 us * 60 / 1000000 = 3, and 33333
// gives 1.99998. Shorter frames are held at 1, so 8000 (0.48) and 16666 (0.99996) both come out as
// 1.
TEST(MasterClock, FrameFactorFollowsTheFrameLengthButNeverDropsBelowOne) {
    GameHarness h;
    struct Case {
        long long us;
        double dt;
    };
    for (Case c : {Case{50000, 3}, Case{8000, 1}, Case{16666, 1}, Case{33333, 1.99998}}) {
        h.set_frame_us(c.us);
        h.step();
        EXPECT_NEAR(core::dt_f, c.dt, 1e-9) << c.us;
    }
}

// Puts each test into gS_play by setting the state directly. No start sequence runs, so a value
// that a run start arms, such as playDeath_cD_crnt, has to be set by the test that needs it.
class MasterInPlay : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<GameHarness>();
        while (gameState == core::gS_boot) h->step();  // the boot loads the save first
        // Has to stand between the two waits: before the boot ends, loading the save could
        // overwrite the flags, and during the 60 frames the menu's first set-up sends a game
        // without the agreement to the form.
        accept_agreement();
        h->step(60);  // past the first menu's set-up
        gS_set(core::gS_play);  // a run, as far as the master is concerned
    }
    void accept_agreement() {
        auto* m = plat::inst<core::o_master>();
        m->agree_privacyPolicy = m->agree_termsAndConditions = 1;
    }
    std::unique_ptr<GameHarness> h;
};

// Records the state each of its steps saw.
class o_state_probe : public plat::Instance {
    PLAT_KIND(o_state_probe, plat::Instance)
  public:
    std::vector<core::GameState> seen;
    // Samples inside the frame, so an entry can differ from the state a test reads once that frame
    // has ended.
    void ev_step() override { seen.push_back(gameState); }
};

// With the final length of 3, the requesting frame still steps in play, the next two steps are
// frozen, and the third restores play before the probe steps. A freeze of n frames therefore holds
// back n - 1 steps.
TEST_F(MasterInPlay, FreezeHoldsFromTheRequestingFramesEndUntilTheNthFrameAfter) {
    auto* probe = plat::create<o_state_probe>(0, 0);
    core::frzFrm(5);
    core::frzFrm(3);  // a second request in the same frame replaces the length
    h->step();        // the requesting frame: its end step enters the freeze
    EXPECT_EQ(gameState, core::gS_freeze);
    // Had this request counted, the state would still be gS_freeze at the third step after the
    // requesting frame.
    core::frzFrm(9);  // ignored during a freeze
    h->step(2);
    EXPECT_EQ(gameState, core::gS_freeze);
    h->step();
    EXPECT_EQ(gameState, core::gS_play);
    // The restoring frame's step already runs in play.
    const std::vector<core::GameState> want = {core::gS_play, core::gS_freeze, core::gS_freeze,
                                               core::gS_play};
    EXPECT_EQ(probe->seen, want);
    EXPECT_EQ(plat::inst<core::o_master>()->frz_active, 0);
    // A length of zero must not enter the freeze, not even for one frame.
    core::frzFrm(0);
    h->step();
    EXPECT_EQ(gameState, core::gS_play);
}

// The effects controller's four systems, each with one long-lived particle of its own image.
struct FourSystemParticles {
    FourSystemParticles() {
        auto* v = plat::inst<core::o_vis>();
        // A non-fatal check, since gtest's ASSERT macros cannot be used in a constructor.
        EXPECT_NE(v, nullptr);
        plat::SpriteDef def;
        def.name = "spr_master_freeze_particle";
        def.frames = {plat::Image(1, 1)};
        spr = plat::sprite_add(def);
        t = plat::part_type_create();
        plat::part_type_sprite(t, spr);
        // A life of 1000 steps far outlasts the few frames stepped here, so no particle expires
        // between two readings.
        plat::part_type_life(t, 1000, 1000);
        systems = {v->part_system_fg, v->part_system_mg, v->part_system_bg, v->part_system_gui};
        for (plat::PartSystem s : systems) plat::part_particles_create(s, 10, 10, t, 1);
    }
    ~FourSystemParticles() { plat::part_type_destroy(t); }
    // Foreground, middle, background, interface.
    std::vector<int> ages() const {
        // The systems are read in a fixed order, so index 3 is the interface. A missing particle
        // shortens the list instead of leaving a gap, which is why callers check for four entries
        // before they index.
        std::vector<int> a;
        for (plat::PartSystem s : systems)
            for (const plat::ParticleView& p : plat::part_particles_read(s))
                if (p.sprite == spr) a.push_back(p.age);
        return a;
    }
    plat::SpriteId spr;
    plat::PartType t;
    std::vector<plat::PartSystem> systems;
};

TEST_F(MasterInPlay, ParticlesStandStillFromTheFirstFrozenFrameUntilTheStateIsBack) {
    FourSystemParticles parts;
    core::frzFrm(3);
    h->step();  // the requesting frame began unfrozen
    const std::vector<int> held = parts.ages();
    ASSERT_EQ(held.size(), 4u);
    // The third of these frames already ends in gS_play, yet the particles rest through it too.
    // They age again one frame later, by exactly 1.
    for (int f = 1; f <= 3; ++f) {
        h->step();
        EXPECT_EQ(parts.ages(), held) << "frozen frame " << f;
    }
    ASSERT_EQ(gameState, core::gS_play);
    h->step();
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(parts.ages()[i], held[i] + 1) << "system " << i;
}

// Pauses the run from its step, which comes after the effects controller's.
class o_late_pauser : public plat::Instance {
    PLAT_KIND(o_late_pauser, plat::Instance)
  public:
    void ev_step() override { core::gS_set(core::gS_pause); }
};

TEST_F(MasterInPlay, APauseFromALaterStepStopsTheWorldParticlesByTheNextFrame) {
    FourSystemParticles parts;
    plat::create<o_late_pauser>(0, 0);
    h->step();
    ASSERT_EQ(gameState, core::gS_pause);
    // Taken after the pausing frame, because the effects controller had already stepped when the
    // state changed. Only the next frame shows whether the world systems have stopped.
    const std::vector<int> held = parts.ages();
    ASSERT_EQ(held.size(), 4u);
    h->step();
    const std::vector<int> now = parts.ages();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(now[i], held[i]) << "world system " << i;
    EXPECT_EQ(now[3], held[3] + 1) << "the interface keeps running under the pause menu";
}

using screens::o_mPause_btn_pause;

TEST_F(MasterInPlay, OsPauseDuringARunGoesToThePauseAndReportsItOnce) {
    auto* toggle = plat::create<o_mPause_btn_pause>(0, 0);
    h->set_os_pause(true);
    h->step();
    EXPECT_EQ(gameState, core::gS_pause);
    EXPECT_EQ(toggle->tgl, 1) << "raised, so that its next press resumes";
    // The system's pause stays set through these frames, but the Pause screen may be reported only
    // for the entry.
    h->step(40);
    EXPECT_EQ(gameState, core::gS_pause);  // the player resumes through the pause menu
    EXPECT_EQ(screens_named(*h, "Pause"), 1);
    EXPECT_EQ(plat::inst<core::o_master>()->pause_prev_gS, core::gS_play);
}

// The pause has to remember gS_playDeath instead of gS_play, or resuming would carry on a run that
// is already over.
TEST_F(MasterInPlay, OsPauseDuringTheDeathSequenceLeadsBackToIt) {
    gS_set(core::gS_playDeath);
    plat::inst<core::o_master>()->playDeath_cD_crnt = 42;  // as a run start arms it
    auto* toggle = plat::create<o_mPause_btn_pause>(0, 0);
    h->set_os_pause(true);
    h->step();
    EXPECT_EQ(gameState, core::gS_pause);
    EXPECT_EQ(toggle->tgl, 1);
    EXPECT_EQ(plat::inst<core::o_master>()->pause_prev_gS, core::gS_playDeath);
}

TEST_F(MasterInPlay, PostRunScoresNeverEndByThemselves) {
    gS_set(core::gS_playScores);
    // 120 frames is well past the 42 of the death countdown, so a timer still running would show
    // here.
    h->step(120);
    EXPECT_EQ(gameState, core::gS_playScores);
}

// Outside a run the same signal leads to gS_pauseOs, which the game leaves by itself, while
// gS_pause waits for the player.
TEST(MasterOsPause, MenuPauseReturnsToTheMenuAtTheResumePollAfterTheOsLetsGo) {
    GameHarness h;
    while (gameState == core::gS_boot) h.step();  // the boot loads the save first
    auto* m = plat::inst<core::o_master>();
    m->agree_privacyPolicy = m->agree_termsAndConditions = 1;
    h.step(60);
    ASSERT_EQ(gameState, core::gS_menu);
    h.set_os_pause(true);
    h.step();
    EXPECT_EQ(gameState, core::gS_pauseOs);
    // The poll comes at least once in 30 frames, so 45 frames contain one that finds the pause
    // still set.
    h.step(45);  // still paused: the poll re-arms
    EXPECT_EQ(gameState, core::gS_pauseOs);
    h.set_os_pause(false);
    int frames = 0;
    // The cap turns a poll that never resumes into a failed check instead of an endless loop.
    while (gameState == core::gS_pauseOs && frames < 31) {
        h.step();
        ++frames;
    }
    EXPECT_EQ(gameState, core::gS_menu);
    EXPECT_LE(frames, 30);
}

TEST(MasterSocial, AnswersAreLoggedByIdAndUnknownOnesIgnored) {
    GameHarness h;
    h.step(2);
    // Ids may be text or numbers. Only the event with an ad type adds the ads line to the log, and
    // the one without an id must simply pass through the frame.
    plat::post_social_event({{"id", "vyk_google_play_sign_in"}, {"status", 1}});
    plat::post_social_event({{"id", 9817}, {"type", "interstitial_load"}, {"loaded", 1}});
    plat::post_social_event({{"id", "something_else"}});
    plat::post_social_event({{"no_id", 1}});
    h.step();
    EXPECT_TRUE(h.log_has("id: vyk_google_play_sign_in"));
    EXPECT_TRUE(h.log_has("id: 9817"));
    EXPECT_EQ(h.log_count("GoogleMobileAds ASyncEvent Triggered"), 1);
    EXPECT_TRUE(h.log_has("id: something_else"));
}

class o_fin_holder : public plat::Instance {
    PLAT_KIND(o_fin_holder, plat::Instance)
public:
    double gS_fin_test = 0;
    // The handshake functions receive just the string "gS_fin_test", so the field has to be listed
    // by name.
    PLAT_NAMED_FIELDS(gS_fin_test)
};

// With no holder the check passes, so waiting on a flag that nobody carries does not block. One
// active holder still at 0 is enough to fail it.
TEST(MasterHandshake, PassesOnlyWhenEveryActiveHolderHasSetItsFlag) {
    GameHarness h;
    h.step(2);
    EXPECT_TRUE(core::gS_fin_check("gS_fin_test"));  // nobody holds it
    auto* a = plat::create<o_fin_holder>(0, 0);
    auto* b = plat::create<o_fin_holder>(0, 0);
    a->gS_fin_test = 1;
    EXPECT_FALSE(core::gS_fin_check("gS_fin_test"));
    plat::instance_deactivate(b->id);  // a deactivated holder does not block
    EXPECT_TRUE(core::gS_fin_check("gS_fin_test"));
    plat::instance_activate(b->id);
    b->gS_fin_test = 1;
    EXPECT_TRUE(core::gS_fin_check("gS_fin_test"));
    core::gS_fin_reset("gS_fin_test");
    EXPECT_EQ(a->gS_fin_test, 0);
    EXPECT_EQ(b->gS_fin_test, 0);
}

TEST(MasterNetwork, ReachabilityIsMeasuredAgainEvery600Frames) {
    // Set before the harness so that the measurement made at the start already finds no network.
    // The override is shared between tests, hence the reset at the end.
    plat::net_set_reachable_override(false);
    GameHarness h;
    EXPECT_FALSE(core::isNetConnected);
    plat::net_set_reachable_override(true);
    // The changed answer stays unseen for 599 frames, because isNetConnected keeps the last
    // measurement until frame 600.
    h.step(599);
    EXPECT_FALSE(core::isNetConnected);
    h.step();
    EXPECT_TRUE(core::isNetConnected);
    plat::net_set_reachable_override(std::nullopt);
}

}  // namespace

namespace {

TEST(MasterBoot, OneFrameAfterBootTheViewTakesTheDesignWidth) {
    test_support::HarnessConfig cfg;
    cfg.display_w = 720;
    cfg.display_h = 1280;
    test_support::GameHarness h(cfg);
    while (core::gameState == core::gS_boot) h.step();  // the room changes at the frame's end
    EXPECT_DOUBLE_EQ(plat::view_get_w(), 1440);  // the render size the start chose
    // The view switches to the 1080 x 1920 design size, and the interface keeps the ratio of
    // render width to design width, 1440 / 1080 = 1.333, as its scale.
    h.step(1);
    EXPECT_DOUBLE_EQ(plat::view_get_w(), 1080);
    EXPECT_DOUBLE_EQ(plat::view_get_h(), 1920);
    ui::o_ui* u = plat::inst<ui::o_ui>();
    ASSERT_NE(u, nullptr);
    EXPECT_NEAR(u->gui_scl, 1440.0 / 1080.0, 1e-12);
}

}  // namespace

namespace {

// The boot's reports, once however many frames the boot takes: the first start's standing as
// user properties before the menu, and the platform sign-in only with a network.
TEST(MasterBootReports, AFirstStartReportsItsStandingOnceAndSignsInOnlyWithANetwork) {
    for (bool net : {true, false}) {
        SCOPED_TRACE(net ? "network up" : "no network");
        plat::net_set_reachable_override(net);
        test_support::GameHarness h;
        h.step(60);
        std::vector<std::pair<std::string, std::string>> props;
        long loading = -1;
        const auto& calls = h.analytics_calls();
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i]["call"] == "user_property")
                props.emplace_back(calls[i]["name"].get<std::string>(),
                                   calls[i]["value"].get<std::string>());
            if (calls[i]["call"] == "screen" && calls[i]["name"] == "Loading") {
                loading = long(i);
                // Checked at the moment "Loading" turns up in the recorded order, so a property
                // sent later would leave this count short.
                EXPECT_EQ(props.size(), 14u);  // all sent before the boot ended
            }
        }
        EXPECT_GE(loading, 0);
        const test_support::UserProperties& want = test_support::first_start_user_properties();
        // Compares names, values and order over all 60 frames, so a property sent twice fails as
        // well.
        EXPECT_EQ(props, want);
        size_t sign_ins = 0;
        // The round with a network comes first, so the zero expected in the second round also
        // needs the sign-in record to start afresh with each harness.
        for (const plat::Json& c : plat::signin_recorded()) sign_ins += c["call"] == "sign_in";
        EXPECT_EQ(sign_ins, net ? 1u : 0u);
        EXPECT_EQ(h.log_count("Signing in"), net ? 1 : 0);
    }
    plat::net_set_reachable_override(std::nullopt);
}

}  // namespace
