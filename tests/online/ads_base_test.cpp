/*
 * Checks how the game reacts to answers from the advert network and which server bases it accepts.
 * AdAnswers runs the game harness alone: a test posts an event, steps one frame, then reads the
 * master object, the save, the log and the recorded advert calls. Base boots the game against a
 * local server and compares what that server received with what stays in the queue. The game log
 * keeps growing through a test, so several checks compare with a count taken beforehand.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/globals.h"
#include "online/handlers.h"
#include "platform/services/ads.h"
#include "tests/online/online_test.h"

namespace {

using namespace online;
using online_test::OnlineGame;

class AdAnswers : public ::testing::Test {
  protected:
    void SetUp() override {
        h_ = std::make_unique<test_support::GameHarness>();
        h_->step(2);
    }
    // The event is handled in the one frame stepped here; effects that take longer need further
    // steps from the test.
    void answer(plat::Json e) {
        e["id"] = plat::kAdNetworkAnswerId;
        plat::post_social_event(std::move(e));
        h_->step();
    }
    core::o_master& m() { return *plat::inst<core::o_master>(); }
    std::string last_property(const std::string& name) {
        std::string v;
        for (const plat::Json& c : h_->analytics_calls())
            if (c["call"] == "user_property" && c["name"] == name) v = c["value"];
        return v;
    }
    std::unique_ptr<test_support::GameHarness> h_;
};

// PERSONALIZED and personalized give 1, while the mixed spelling Personalized, the number 3 and a
// missing status fall to the default, which is 0.
TEST_F(AdAnswers, TheConsentStatusSetsSavesAndReportsThePersonalisedAdsChoice) {
    struct Case {
        plat::Json status;
        int consent;
        const char* ending;
    };
    const Case cases[] = {
        {"PERSONALIZED", 1, ": TRUE"},      {"personalized", 1, ": TRUE"},
        {"NON_PERSONALIZED", 0, ": FALSE"}, {"non_personalized", 0, ": FALSE"},
        {"unknown", 0, ": FALSE - UNKOWN"}, {"Personalized", 0, ": FALSE - DEFAULT"},
        {3, 0, ": FALSE - DEFAULT"},        {nullptr, 0, ": FALSE - DEFAULT"},
    };
    // An under-age player has no Settings toggle to mirror; the choice is saved all the same.
    m().ads_underage = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.dump());
        // Starts from the opposite choice, so a handler that did nothing would fail.
        m().ads_consent_personal = 1 - c.consent;
        plat::Json e = {{"type", "consent_status"}};
        if (!c.status.is_null()) e["status"] = c.status;
        const int closing = h_->log_count("GoogleMobileAds Consent Status Triggered");
        answer(e);
        EXPECT_EQ(m().ads_consent_personal, c.consent);
        EXPECT_EQ(h_->read_save("nothing5.atall")["ads_consent_personal"], c.consent);
        EXPECT_EQ(last_property("PersonalisedAds"), c.consent ? "true" : "false");
        EXPECT_EQ(plat::ads_recorded().back(),
                  plat::Json({{"call", "personalised"}, {"value", c.consent == 1}}));
        EXPECT_EQ(h_->log_count("GoogleMobileAds Consent Status Triggered"), closing + 1);
        // The switch's line, then the closing line last.
        const std::vector<std::string> lines = h_->log_lines();
        // The search runs from the end because earlier cases wrote the same closing line. On a
        // reverse iterator last + 1 is the line written just before it.
        const auto last =
            std::find(lines.rbegin(), lines.rend(), "GoogleMobileAds Consent Status Triggered");
        ASSERT_NE(last, lines.rend());
        EXPECT_EQ(*(last + 1), std::string("GoogleMobileAds_setPersonalizedAds") + c.ending);
    }
    // A failed update changes nothing, saves nothing and still writes the closing line.
    m().ads_consent_personal = 1;
    const size_t calls = plat::ads_recorded().size();
    answer({{"type", "consent_status"}, {"error", "no form"}, {"status", "PERSONALIZED"}});
    EXPECT_EQ(m().ads_consent_personal, 1);
    // The table's last case saved 0, and the 1 in memory was set by hand without a save, so a 0 in
    // the file shows that the failed update did not write it.
    EXPECT_EQ(h_->read_save("nothing5.atall")["ads_consent_personal"], 0);
    EXPECT_EQ(plat::ads_recorded().size(), calls);
    EXPECT_EQ(h_->log_count("GoogleMobileAds_Consent Error: no form"), 1);
    const std::vector<std::string> lines = h_->log_lines();
    const auto err =
        std::find(lines.begin(), lines.end(), "GoogleMobileAds_Consent Error: no form");
    ASSERT_NE(err, lines.end());
    ASSERT_NE(err + 1, lines.end());
    EXPECT_EQ(*(err + 1), "GoogleMobileAds Consent Status Triggered");
}

// Loaded counts as the boolean true or the number 1; the text "1" leaves the flag down.
TEST_F(AdAnswers, InterstitialAnswersRaiseTheLoadedFlagAndCloseTheAdvert) {
    answer({{"type", "interstitial_load"}, {"loaded", 0}});
    EXPECT_EQ(m().ads_interstitial_loaded, 0);
    answer({{"type", "interstitial_load"}, {"loaded", "1"}});
    EXPECT_EQ(m().ads_interstitial_loaded, 0);
    answer({{"type", "interstitial_load"}, {"loaded", true}});
    EXPECT_EQ(m().ads_interstitial_loaded, 1);
    m().ads_interstitial_loaded = 0;
    answer({{"type", "interstitial_load"}, {"loaded", 1}});
    EXPECT_EQ(m().ads_interstitial_loaded, 1);
    EXPECT_EQ(h_->log_count("GoogleMobileAds Interstitial Loaded"), 2);

    // The size before the event is also the index of the first call it causes, which must be the
    // load of the next interstitial.
    const size_t calls = plat::ads_recorded().size();
    answer({{"type", "interstitial_closed"}});
    EXPECT_EQ(h_->log_count("GoogleMobileAds Interstitial Closed"), 1);
    ASSERT_GT(plat::ads_recorded().size(), calls);
    EXPECT_EQ(plat::ads_recorded()[calls]["call"], "interstitial_load");
    // The flag is still down after the frame that handles the closing and goes up within the next
    // two.
    EXPECT_EQ(m().ads_interstitial_fin, 0);
    h_->step(2);
    EXPECT_EQ(m().ads_interstitial_fin, 1);
    const size_t before = h_->log_lines().size();
    answer({{"type", "something_else"}});
    // Four load answers, one closing and the unknown type make six: the trigger line is written
    // even for a type that has no effect.
    EXPECT_EQ(h_->log_count("GoogleMobileAds ASyncEvent Triggered"), 6);
    EXPECT_EQ(h_->log_lines().size(), before + 2);  // the id and the trigger line only
}

class Base : public OnlineGame {};

TEST_F(Base, AnUnusableBaseSendsNothingAndKeepsTheJobs) {
    start_server();
    record_ = true;
    // Keeps the colon, as in ":8080", so that it can follow a host. Two of the bases thus point at
    // the running server, and its empty log shows they were refused rather than unreachable.
    const std::string port = server_->base().substr(server_->base().rfind(':'));
    for (const std::string& base : std::vector<std::string>{
             "http://example.test", "https://user:pw@api.test", "https://api.test/?q=1",
             "https://api.test/#top", "ftp://127.0.0.1" + port, "",
             "http://127.0.0.1" + port + "/?x=1"}) {
        SCOPED_TRACE(base);
        boot("", base.empty() ? "-" : base);
        EXPECT_EQ(http().api_base, "");
        // Gives the game something to send, so that an empty server log means something.
        jobQ_job_create_http_action(0, api_player_create_score, 1,
                                    first_score_body(100, 1767225600));
        game_->step(300);
        EXPECT_EQ(master().isSignedIn, 1);
        EXPECT_TRUE(game_->requests().empty());
        EXPECT_TRUE(server_->log().empty());
        EXPECT_FALSE(jobs().empty());
        EXPECT_EQ(game_->log_count("_url: "), 0);
        int lines = 0;
        // With position 0, rfind matches only at the start of a line, and each match adds 1; every
        // boot must write one such line.
        for (const std::string& l : game_->log_lines()) lines += l.rfind("HTTP: ", 0) == 0;
        EXPECT_EQ(lines, 1);
    }
    // The same server through a usable base: everything waiting goes.
    boot();
    ASSERT_TRUE(step_until([&] { return queue_idle() && online::http_token_held(); }));
    EXPECT_FALSE(server_->log().empty());
}

TEST_F(Base, AServerOnThisMachineCountsAsNetworkUpUnlessATestForcesItOff) {
    start_server();
    // The override has to be in place before boot for the game to start offline; nullopt later
    // lifts it and lets the real measurement count.
    plat::net_set_reachable_override(false);
    boot();
    EXPECT_FALSE(core::isNetConnected);
    EXPECT_EQ(game_->log_count("Signing in"), 0);
    plat::net_set_reachable_override(std::nullopt);
    // Alarm 5 measures again within 600 frames and arms itself anew whatever it finds.
    game_->step(600);
    EXPECT_TRUE(core::isNetConnected);
    EXPECT_GT(master().alarm[5], 0);
}

TEST_F(Base, NoSecretOfAGameCenterLoginReachesTheLogTheFilesOrTheState) {
    start_server();
    boot(
        "\"platform\": \"ios\", \"game_center_player_id\": \"G:1\", "
        "\"game_center_public_key_url\": \"https://keys.test/k\", "
        "\"game_center_signature\": \"planted-signature-51c\", "
        "\"game_center_salt\": \"planted-salt-8d2\", \"game_center_timestamp\": 1700000000, "
        "\"game_center_bundle_id\": \"game.test\", \"game_center_player_name\": \"gc\"");
    store().drkMtr_crnt = 40;
    log_in();
    EXPECT_EQ(server_->log()[0].method + " " + server_->log()[0].path, "POST /v1/auth");
    // The signature must have gone out in the request, or its absence from the texts below would
    // prove nothing.
    EXPECT_NE(server_->log()[0].body.find("planted-signature-51c"), std::string::npos);
    const std::string token = http().auth_accessToken.get<std::string>();
    // Ties the token to the search below: looking for "lsrv-" would find it in any of the texts.
    ASSERT_EQ(token.rfind("lsrv-at-", 0), 0u);
    const std::string state = plat::json_encode(game_->state());
    EXPECT_EQ(game_->state()["online"]["token_held"], true);
    std::vector<std::string> texts = {state};
    for (const std::string& l : game_->log_lines()) texts.push_back(l);
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
        std::ifstream in(e.path(), std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (const std::string& t : texts)
        for (const char* secret : {"planted-signature-51c", "planted-salt-8d2", "lsrv-"})
            EXPECT_EQ(t.find(secret), std::string::npos) << secret << " in " << t.substr(0, 80);
}

}  // namespace
