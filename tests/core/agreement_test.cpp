#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/o_audio.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/room/o_fade.h"
#include "core/save/save_keys.h"
#include "core/transform/positioned.h"
#include "platform/loop/engine.h"
#include "platform/services/ads.h"
#include "platform/services/web.h"
#include "screens/mAgreement/o_mAgreement.h"
#include "screens/mMain/o_mMain.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"
#include "ui/o_ui.h"
#include "ui/o_ui_obj_par.h"

namespace {

using core::gameState;
using core::gS_set;
using test_support::GameHarness;
using test_support::HarnessConfig;

// An interface widget with no step of its own, so its local state shows what the agreement's
// end wrote.
class o_agreement_probe_widget : public ui::o_ui_obj_par {
    PLAT_KIND(o_agreement_probe_widget, ui::o_ui_obj_par)
  public:
    void ev_create() override {
        ui::o_ui_obj_par::ev_create();
        localState = ui::uiLS_hover;
    }
};

int screens_named(const GameHarness& h, const std::string& name) {
    int n = 0;
    for (const plat::Json& c : h.analytics_calls())
        n += c.value("call", "") == "screen" && c.value("name", "") == name;
    return n;
}

// The named events the game reported, with their parameters as [key, value] pairs.
std::vector<plat::Json> events_named(const GameHarness& h, const std::string& name) {
    std::vector<plat::Json> out;
    for (const plat::Json& c : h.analytics_calls())
        if (c.value("call", "") == "event" && c.value("name", "") == name)
            out.push_back(c["params"]);
    return out;
}

std::vector<plat::Json> ads_calls(const std::string& call) {
    std::vector<plat::Json> out;
    for (const plat::Json& c : plat::ads_recorded())
        if (c.value("call", "") == call) out.push_back(c);
    return out;
}

// Boots on `dir` and steps until the first menu's set-up has decided on the form.
std::unique_ptr<GameHarness> boot_to_first_menu(const std::string& dir) {
    HarnessConfig cfg;
    cfg.data_dir = dir;
    cfg.settings_json = R"({"ads_publisher_id": "pub-test", "privacy_policy_url": "https://p.test/",
                            "terms_url": "https://t.test/"})";
    auto h = std::make_unique<GameHarness>(cfg);
    h->step(60);
    // Touches count once the loading overlay has gone.
    for (int f = 0; f < 180 && plat::instance_exists_kind(core::o_fade::kind_id()); ++f) h->step();
    return h;
}

class Agreement : public ::testing::Test {
  protected:
    void SetUp() override { first_start(); }
    // A first start on a folder of its own: no save file yet, so the form is asked for.
    void first_start() {
        h.reset();
        dir = std::make_unique<test_support::TempDir>();
        h = boot_to_first_menu(dir->file("data"));
        ASSERT_EQ(gameState, core::gS_agreement);
        m = plat::inst<core::o_master>();
    }
    void restart() {
        h.reset();
        h = boot_to_first_menu(dir->file("data"));
    }
    plat::Json saved() const { return h->read_save(core::kSaveFileName); }

    // A press counts on the step after its release.
    void tap(const core::Positioned& o) {
        h->tap(o.x, o.y);
        h->step();
    }
    // The age slider's finger from its middle to position k of its 100 steps (value k * 0.99).
    void drag_age(int k) {
        auto* age = plat::inst<screens::o_mAgreement_sldr_age>();
        ASSERT_NE(age, nullptr);
        const double to = age->x - age->w / 2 + age->w * k / 100.0;
        h->press(age->x, age->y);
        h->step();
        h->move(to, age->y);
        h->step();
        h->release();
        h->step(2);
    }
    // The form as a player fills it: the box when `agreed`, the age to position k, no press.
    void fill(bool agreed, int k) {
        if (agreed) tap(*plat::inst<screens::o_mAgreement_btn_accept>());
        drag_age(k);
    }
    screens::o_mAgreement_btn_continue* next() {
        return plat::inst<screens::o_mAgreement_btn_continue>();
    }
    // Filled and continued.
    void agree(bool agreed, int k) {
        fill(agreed, k);
        tap(*next());
    }

    std::unique_ptr<test_support::TempDir> dir;
    std::unique_ptr<GameHarness> h;
    core::o_master* m = nullptr;
};

TEST_F(Agreement, ContinueEndsItSavesTheAnswersAndTheNextStartOpensOnTheMenu) {
    EXPECT_EQ(screens_named(*h, "Home"), 0);
    h->step(30);  // the form waits for its button
    EXPECT_EQ(gameState, core::gS_agreement);

    auto* wheel = screens::mMain();
    ASSERT_NE(wheel, nullptr);
    EXPECT_NE(wheel->localState, ui::uiLS_idle);
    agree(true, 31);  // shows 30
    EXPECT_EQ(wheel->localState, ui::uiLS_idle) << "the wheel takes free touches";
    h->step();
    EXPECT_EQ(gameState, core::gS_menu);
    EXPECT_EQ(h->log_count("AGREEMENT FINISHED"), 1);
    EXPECT_EQ(m->gS_fin_agreement, 0);
    EXPECT_EQ(screens_named(*h, "Home"), 1);
    const plat::Json s = saved();
    EXPECT_EQ(s["agree_privacyPolicy"], 1);
    EXPECT_EQ(s["agree_termsAndConditions"], 1);
    EXPECT_EQ(s["ads_underage"], 0);
    h->step(60);
    EXPECT_EQ(gameState, core::gS_menu);
    EXPECT_EQ(h->log_count("AGREEMENT FINISHED"), 1);
    // The form has shrunk away and removed itself.
    for (plat::KindId k :
         {screens::o_txtPstr_agreement::kind_id(), screens::o_mAgreement_btn_accept::kind_id(),
          screens::o_mAgreement_sldr_age::kind_id(), screens::o_mAgreement_btn_link_par::kind_id(),
          screens::o_mAgreement_btn_continue::kind_id()})
        EXPECT_EQ(plat::instance_number(k), 0) << plat::kind_name(k);

    restart();
    EXPECT_EQ(gameState, core::gS_menu);
    EXPECT_EQ(screens_named(*h, "Agreement Form"), 0);
    EXPECT_EQ(screens_named(*h, "Home"), 1);
    EXPECT_EQ(plat::inst<core::o_master>()->ads_underage, 0);
}

// The form writes its own keys into the map and the map as it stands: a volume moved but not
// saved yet stays out of the file.
TEST_F(Agreement, ItsWriteCarriesOnlyItsOwnKeys) {
    auto* audio = plat::inst<core::o_audio>();
    ASSERT_NE(audio, nullptr);
    const plat::Json before = saved();
    audio->vol_master = 0.25;
    agree(true, 31);
    const plat::Json after = saved();
    EXPECT_EQ(after["stng_audio_vol_master"], before["stng_audio_vol_master"]);
    EXPECT_EQ(after["agree_privacyPolicy"], 1);
    EXPECT_EQ(after["agree_termsAndConditions"], 1);
    EXPECT_EQ(after["ads_underage"], 0);
}

TEST_F(Agreement, TheAgeDecidesTheUnderAgeFlagTheAdNetworkHearsAndTheConsentStep) {
    struct Case {
        double age;
        int under_age;
        const char* group;
    };
    // The shown age is the slider's value cut down: 17.82 shows 17, 18.81 shows 18.
    for (Case c :
         {Case{17.82, 1, "under_18"}, Case{18.81, 0, "18_or_over"}, Case{1.98, 1, "under_18"}}) {
        SCOPED_TRACE(c.age);
        first_start();
        agree(true, int(std::lround(c.age / 0.99)));
        ASSERT_DOUBLE_EQ(plat::inst<screens::o_mAgreement_sldr_age>()->val_crnt, c.age);
        h->step();
        EXPECT_EQ(gameState, core::gS_menu);
        EXPECT_EQ(m->ads_underage, c.under_age);
        EXPECT_EQ(saved()["ads_underage"], c.under_age);
        EXPECT_TRUE(h->log_has("ads_underage : " + std::to_string(c.under_age)));
        const auto age_set = events_named(*h, "age_set");
        ASSERT_EQ(age_set.size(), 1u);
        EXPECT_EQ(age_set[0], plat::Json::array({plat::Json::array({"age_group", c.group})}));
        const auto under = ads_calls("under_age");
        ASSERT_EQ(under.size(), 1u);
        EXPECT_EQ(under[0]["value"], c.under_age == 1);
        const auto consent = ads_calls("consent_update");
        ASSERT_EQ(consent.size(), c.under_age ? 0u : 1u);
        if (!consent.empty()) {
            EXPECT_EQ(consent[0]["publisher_id"], "pub-test");
            EXPECT_EQ(consent[0]["privacy_url"], "https://p.test/");
            EXPECT_EQ(consent[0]["ad_free"], false);
        }
    }
}

// The continue button stays grey and small until both the box and an age are given; a shown
// age of 0 (the second step, 0.99, included) is no age.
TEST_F(Agreement, ALockedContinueOnlyReportsTheTap) {
    struct Case {
        bool agreed;
        int k;  // the age slider's step
        const char* agreed_txt;
        const char* age_txt;
    };
    int taps = 0;
    for (Case c : {Case{true, 0, "true", "false"}, Case{true, 1, "true", "false"},
                   Case{false, 26, "false", "true"}, Case{false, 0, "false", "false"}}) {
        SCOPED_TRACE(testing::Message() << c.agreed << " " << c.k);
        first_start();
        taps = 0;
        fill(c.agreed, c.k);
        h->step(20);
        EXPECT_EQ(next()->locked, 1);
        EXPECT_EQ(next()->posRel.at(core::row_trg, core::pos_c), 8421504.0);  // grey
        EXPECT_DOUBLE_EQ(next()->posAnch.crnt(core::pos_sclX), 0.8);
        tap(*next());
        h->step(40);
        EXPECT_EQ(gameState, core::gS_agreement);
        EXPECT_EQ(m->gS_fin_agreement, 0);
        const auto taps_seen = events_named(*h, "locked_agreement_form_continue_tapped");
        ASSERT_EQ(taps_seen.size(), size_t(++taps));
        EXPECT_EQ(taps_seen.back(),
                  plat::Json::array({plat::Json::array({"tos_and_pp_agreed", c.agreed_txt}),
                                     plat::Json::array({"age_set", c.age_txt})}));
        EXPECT_EQ(saved()["agree_privacyPolicy"], 0);
        EXPECT_TRUE(ads_calls("under_age").empty());
        EXPECT_TRUE(events_named(*h, "age_set").empty());
    }
}

// Ticking lights continue up over 18 frames, unticking dims it again; the label shows "-" at the
// left end and "+99" at the right.
TEST_F(Agreement, TheBoxAndTheAgeLightAndDimContinue) {
    auto* box = plat::inst<screens::o_mAgreement_btn_accept>();
    auto* age = plat::inst<screens::o_mAgreement_sldr_age>();
    EXPECT_EQ(screens::mAgreement_age_text(age->val_crnt), "-");
    drag_age(100);
    EXPECT_DOUBLE_EQ(age->val_crnt, 99);
    EXPECT_EQ(screens::mAgreement_age_text(age->val_crnt), "+99");
    drag_age(40);
    tap(*box);
    EXPECT_EQ(box->tgl, 1);
    EXPECT_EQ(box->sprt_crnt, box->sprt_idle_tgl);
    h->step(18);
    EXPECT_EQ(next()->locked, 0);
    EXPECT_DOUBLE_EQ(next()->posAnch.crnt(core::pos_sclX), 1);
    EXPECT_EQ(next()->posRel.at(core::row_trg, core::pos_c), double(core::kPosWhite));
    tap(*box);
    EXPECT_EQ(box->tgl, 0);
    EXPECT_EQ(box->sprt_crnt, box->sprt_idle);
    h->step(18);
    EXPECT_EQ(next()->locked, 1);
    EXPECT_DOUBLE_EQ(next()->posAnch.crnt(core::pos_sclX), 0.8);
}

// Both pages open through the recording opener and report the form's own event.
TEST_F(Agreement, TheLinksOpenTheirPagesAndReportTheFormsEvent) {
    const size_t opened = plat::urls_opened().size();
    tap(*plat::inst<screens::o_mAgreement_btn_termsAndConditions_link>());
    tap(*plat::inst<screens::o_mAgreement_btn_privacyPolicy_link>());
    const auto& urls = plat::urls_opened();
    ASSERT_EQ(urls.size(), opened + 2);
    EXPECT_EQ(urls[opened], "https://t.test/");
    EXPECT_EQ(urls[opened + 1], "https://p.test/");
    const auto links = events_named(*h, "agreement_link_open");
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0], plat::Json::array({plat::Json::array({"link", "terms_and_conditions"})}));
    EXPECT_EQ(links[1], plat::Json::array({plat::Json::array({"link", "privacy_policy"})}));
    EXPECT_EQ(gameState, core::gS_agreement);
}

TEST_F(Agreement, AnOsPauseInTheStepItEndsStillEndsItAndTheResumeLeavesTheMenuAlone) {
    fill(true, 41);
    h->tap(next()->x, next()->y);
    h->step();  // the press's slot raises the finish flag
    ASSERT_EQ(m->gS_fin_agreement, 1);
    h->set_os_pause(true);
    h->step();
    EXPECT_EQ(gameState, core::gS_menu);
    EXPECT_EQ(h->log_count("AGREEMENT FINISHED"), 1);
    h->set_os_pause(false);
    for (int f = 0; f < 40; ++f) {
        h->step();
        ASSERT_EQ(gameState, core::gS_menu) << "frame " << f;
    }
}

TEST_F(Agreement, HomeGrowsFromNothingTheFixedItemsComeToRestAndTheFormShrinksAway) {
    auto widget = [](int group, double anch_scl) {
        auto* w = plat::create<o_agreement_probe_widget>(0, 0);
        w->posAnch = core::PosRecord::at_rest(0, 0, anch_scl, anch_scl, 0.5, core::kPosWhite, 0);
        w->posRel = core::PosRecord::at_rest(0, 0, 0.3, 0.3, 0.2, core::kPosWhite, 0);
        ui::uiGrp_set(group, w->id);
        return w;
    };
    auto* home = widget(ui::uiGrp_mPlay, 0.6);  // changed while the form was up
    home->posAnch_rest_scl = 1.2;
    plat::instance_deactivate(home->id);  // Home is hidden behind the form
    auto* fixed = widget(ui::uiGrp_menu_fixed, 1);
    fixed->posRel_rest_scl = 0.9;
    auto* form = widget(ui::uiGrp_mAgreement, 0.8);

    agree(true, 31);
    h->step();
    ASSERT_EQ(gameState, core::gS_menu);
    ASSERT_TRUE(plat::instance_exists(home->id));

    struct Want {
        const core::PosRecord& rec;
        core::PosChannel ch;
        double start, target;
    };
    for (const Want& w :
         {Want{home->posAnch, core::pos_sclX, 0, 1.2}, Want{home->posAnch, core::pos_sclY, 0, 1.2},
          Want{home->posAnch, core::pos_a, 0, 1}, Want{fixed->posRel, core::pos_sclX, 0.3, 0.9},
          Want{fixed->posRel, core::pos_a, 0.2, 1}, Want{form->posAnch, core::pos_sclY, 0.8, 0},
          Want{form->posAnch, core::pos_a, 0.5, 0}}) {
        SCOPED_TRACE(testing::Message() << "channel " << w.ch << " target " << w.target);
        EXPECT_DOUBLE_EQ(w.rec.at(core::row_strt, w.ch), w.start);
        EXPECT_DOUBLE_EQ(w.rec.at(core::row_trg, w.ch), w.target);
        EXPECT_DOUBLE_EQ(w.rec.at(core::row_tMax, w.ch), 18);
        EXPECT_EQ(w.rec.at(core::row_easeScr, w.ch), double(core::EaseId::inOutQuint));
    }
    EXPECT_EQ(form->localState, 7);  // the destroy state: it removes itself once shrunk
    EXPECT_EQ(home->localState, ui::uiLS_activate);  // shown: it enters its activation state
    EXPECT_EQ(fixed->localState, 2);
}

}  // namespace
