#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/services/ads.h"
#include "platform/services/analytics.h"
#include "platform/services/keyboard.h"
#include "platform/services/os.h"
#include "platform/services/services.h"
#include "platform/services/signin.h"
#include "platform/services/web.h"
#include "platform/storage/storage.h"
#include "tests/support/temp_dir.h"

namespace {

using plat::Json;
using plat::ServicesMode;

struct Answer {
    long long frame = 0;  // the frame it was delivered in, counting from 1
    Json event;
};

// Makes a call in the step of the first frame, as game code would, and notes every answer.
class o_services_probe : public plat::Instance {
    PLAT_KIND(o_services_probe, plat::Instance)
public:
    std::function<void()> in_first_step;
    std::vector<Answer> social, system;

    void ev_step() override {
        if (!in_first_step) return;
        auto call = std::move(in_first_step);
        in_first_step = nullptr;
        call();
    }
    void ev_async_social(const nlohmann::ordered_json& e) override {
        social.push_back({plat::engine_frame() + 1, e});
    }
    void ev_async_system(const nlohmann::ordered_json& e) override {
        system.push_back({plat::engine_frame() + 1, e});
    }
};

std::vector<std::string> read_lines(const std::string& path) {
    std::ifstream f(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(f, line);) lines.push_back(line);
    return lines;
}

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        plat::engine_reset();
        plat::room_registry_clear();
        plat::RoomDef r;
        r.name = "r_services";
        r.layers = {{"lyr_main", 0, true}};
        plat::room_enter_now(plat::room_add(r));
        probe_id_ = plat::create<o_services_probe>(0, 0)->id;
        plat::log_clear();
    }
    void TearDown() override {
        plat::testing::web_wait_openers();
        plat::services_shutdown();
        plat::engine_reset();
    }

    void start(ServicesMode mode, const Json& settings = Json::object()) {
        plat::services_init(plat::services_config_from_settings(settings, dir_.path(), mode));
    }

    o_services_probe& probe() { return *plat::inst_get<o_services_probe>(probe_id_); }

    // Frame 1 makes the call in its step; frames run on to `last`.
    void call_in_frame_1(std::function<void()> call, int last) {
        probe().in_first_step = std::move(call);
        while (plat::engine_frame() < last) plat::engine_run_frame();
    }

    test_support::TempDir dir_;
    plat::InstId probe_id_ = plat::noone;
};

class ServicesAnalytics : public ServicesFixture {};
class ServicesAds : public ServicesFixture {};
class ServicesSignIn : public ServicesFixture {};
class ServicesWeb : public ServicesFixture {};
class ServicesKeyboard : public ServicesFixture {};
class ServicesStart : public ServicesFixture {};

// ---- analytics

void make_every_kind_of_call() {
    plat::analytics_crash_reporting_enable();
    plat::analytics_start();
    plat::analytics_set_user_property("MusicMuted", "false");
    plat::analytics_set_current_screen("Boot");
    plat::analytics_tutorial_begin();
    plat::analytics_tutorial_complete();
    plat::analytics_login("Google Play");
    plat::analytics_level_start("3");
    plat::analytics_earn_virtual_currency("Dark Matter", 25);
    plat::analytics_spend_virtual_currency("Dark Matter", "Star System Boost 2", "Consumable", 150);
    plat::analytics_select_content("Equipped Bot", "Kay");
    plat::analytics_event("play_start", "run_number", 3);
    plat::analytics_event("settings_audio_volume",
                          {{"channel", "music"}, {"volume", "muted"}, {"menu", "pause_menu"}});
    plat::analytics_custom_event(
        "post_score", {plat::analytics_text("Empty"), plat::analytics_number(6.5),
                       plat::analytics_whole(9007199254740993LL), plat::analytics_number(12),
                       plat::analytics_whole(-1)});
}

const std::vector<std::string> kEveryCallLines = {
    R"({"call":"crash_reporting","enabled":true})",
    R"({"call":"start"})",
    R"({"call":"user_property","name":"MusicMuted","value":"false"})",
    R"({"call":"screen","name":"Boot"})",
    R"({"call":"tutorial_begin"})",
    R"({"call":"tutorial_complete"})",
    R"({"call":"login","method":"Google Play"})",
    R"({"call":"level_start","level_name":"3"})",
    R"({"call":"earn_virtual_currency","currency":"Dark Matter","value":25})",
    R"({"call":"spend_virtual_currency","currency":"Dark Matter",)"
    R"("item_name":"Star System Boost 2","item_category":"Consumable","value":150})",
    R"({"call":"select_content","content_type":"Equipped Bot","item_id":"Kay"})",
    R"({"call":"event","name":"play_start","params":[["run_number",3]]})",
    R"({"call":"event","name":"settings_audio_volume",)"
    R"("params":[["channel","music"],["volume","muted"],["menu","pause_menu"]]})",
    // 2^53 + 1 has no double; it must come through exactly.
    R"({"call":"custom_event","name":"post_score","values":["Empty",6.5,9007199254740993,12,-1]})",
};

TEST_F(ServicesAnalytics, FileGetsExactlyOneLinePerCallInOrder) {
    start(ServicesMode::desktop);
    make_every_kind_of_call();
    EXPECT_EQ(read_lines(dir_.file("analytics.jsonl")), kEveryCallLines);
    EXPECT_TRUE(plat::analytics_recorded().empty());
}

TEST_F(ServicesAnalytics, FileKeepsEarlierRunsOfTheProgram) {
    start(ServicesMode::desktop);
    plat::analytics_set_current_screen("Boot");
    plat::services_shutdown();
    start(ServicesMode::desktop);
    plat::analytics_set_current_screen("Home");
    EXPECT_EQ(read_lines(dir_.file("analytics.jsonl")),
              (std::vector<std::string>{R"({"call":"screen","name":"Boot"})",
                                        R"({"call":"screen","name":"Home"})"}));
}

TEST_F(ServicesAnalytics, RecordingKeepsTheSameObjectsWithTheirTypes) {
    start(ServicesMode::recording);
    make_every_kind_of_call();
    const auto& rec = plat::analytics_recorded();
    ASSERT_EQ(rec.size(), kEveryCallLines.size());
    for (size_t i = 0; i < rec.size(); ++i)
        EXPECT_EQ(plat::json_encode(rec[i]), kEveryCallLines[i]);
    const Json& values = rec.back()["values"];
    EXPECT_TRUE(values[0].is_string());
    EXPECT_TRUE(values[1].is_number_float());
    EXPECT_TRUE(values[2].is_number_integer());
    EXPECT_TRUE(values[3].is_number_float()) << "a number stays a number even when whole";
    EXPECT_EQ(values[4].get<std::int64_t>(), -1);
    EXPECT_FALSE(plat::storage_exists(dir_.file("analytics.jsonl")));
}

TEST_F(ServicesAnalytics, DropsEventsWithoutANameOrOneToFourParameters) {
    start(ServicesMode::recording);
    std::vector<plat::AnalyticsParam> five(5, {"k", "v"});
    plat::analytics_event("no_params", {});
    plat::analytics_event("too_many", five);
    plat::analytics_event("", {{"k", "v"}});
    plat::analytics_event("four", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
    ASSERT_EQ(plat::analytics_recorded().size(), 1u);
    EXPECT_EQ(plat::analytics_recorded()[0]["name"], "four");
    EXPECT_EQ(plat::log_lines().size(), 3u);
}

// ---- the ad network

struct ConsentCase {
    const char* label;
    Json settings;
    Json answer;
};

class ServicesConsent : public ServicesFixture,
                        public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ServicesConsent, AnswersTheConfiguredStatusOnThePromisedFrame) {
    Json settings = GetParam().settings;
    settings["ads_answer_frames"] = 3;
    start(ServicesMode::desktop, settings);
    call_in_frame_1([] { plat::ads_consent_update("pub-1", "https://example.com/privacy"); }, 6);
    ASSERT_EQ(probe().social.size(), 1u);
    EXPECT_EQ(probe().social[0].frame, 4);
    EXPECT_EQ(probe().social[0].event, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    ServicesAds, ServicesConsent,
    ::testing::Values(
        ConsentCase{"Default",
                    Json::object(),
                    {{"id", 9817}, {"type", "consent_status"}, {"status", "PERSONALIZED"}}},
        ConsentCase{"NonPersonalized",
                    {{"ads_consent_status", "NON_PERSONALIZED"}},
                    {{"id", 9817}, {"type", "consent_status"}, {"status", "NON_PERSONALIZED"}}},
        ConsentCase{"Unknown",
                    {{"ads_consent_status", "UNKNOWN"}},
                    {{"id", 9817}, {"type", "consent_status"}, {"status", "UNKNOWN"}}},
        ConsentCase{"Error",
                    {{"ads_consent_status", "PERSONALIZED"}, {"ads_consent_error", "offline"}},
                    {{"id", 9817}, {"type", "consent_status"}, {"error", "offline"}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ServicesAds, InterstitialLoadsThenClosesAfterBeingShownOnce) {
    start(ServicesMode::desktop, {{"ads_answer_frames", 2}});
    call_in_frame_1(
        [] {
            plat::ads_init("app-id", "unit-id");
            plat::ads_interstitial_load();
        },
        3);
    ASSERT_EQ(probe().social.size(), 1u);
    EXPECT_EQ(probe().social[0].frame, 3);
    EXPECT_EQ(probe().social[0].event,
              (Json{{"id", 9817}, {"type", "interstitial_load"}, {"loaded", 1}}));

    plat::ads_interstitial_show();  // between frames 3 and 4: counted from frame 4
    plat::ads_interstitial_show();  // the advert has been used
    for (int i = 0; i < 4; ++i) plat::engine_run_frame();
    ASSERT_EQ(probe().social.size(), 2u);
    EXPECT_EQ(probe().social[1].frame, 5);
    EXPECT_EQ(probe().social[1].event, (Json{{"id", 9817}, {"type", "interstitial_closed"}}));
    EXPECT_TRUE(plat::log_contains("no interstitial is loaded"));
}

TEST_F(ServicesAds, InterstitialsNeedTheNetworkInitialised) {
    start(ServicesMode::desktop);
    call_in_frame_1([] { plat::ads_interstitial_load(); }, 40);
    EXPECT_TRUE(probe().social.empty());
    EXPECT_TRUE(plat::log_contains("before ads_init"));
}

TEST_F(ServicesAds, RecordingKeepsEveryCallAndStillAnswers) {
    start(ServicesMode::recording, {{"ads_answer_frames", 1}});
    call_in_frame_1(
        [] {
            plat::ads_init("app-id", "unit-id");
            plat::ads_set_under_age(false);
            plat::ads_consent_update("pub-1", "https://example.com/privacy");
            plat::ads_set_personalised(true);
        },
        2);
    std::vector<std::string> got;
    for (const Json& j : plat::ads_recorded()) got.push_back(plat::json_encode(j));
    EXPECT_EQ(got, (std::vector<std::string>{
                       R"({"call":"init","app_id":"app-id","interstitial_unit_id":"unit-id"})",
                       R"({"call":"under_age","value":false})",
                       R"({"call":"consent_update","publisher_id":"pub-1",)"
                       R"("privacy_url":"https://example.com/privacy","personalised":true,)"
                       R"("non_personalised":true,"ad_free":false})",
                       R"({"call":"personalised","value":true})"}));
    ASSERT_EQ(probe().social.size(), 1u);
    EXPECT_EQ(probe().social[0].frame, 2);
}

// ---- platform sign-in

constexpr const char* kPlantedToken = "planted-id-token-7f3a9c";

TEST_F(ServicesSignIn, GooglePlayAnswersWithTheTokenAndNeverLogsIt) {
    start(ServicesMode::recording, {{"signin_id_token", kPlantedToken}});
    call_in_frame_1([] { plat::signin_start(); }, 31);
    ASSERT_EQ(probe().social.size(), 1u);
    EXPECT_EQ(probe().social[0].frame, 31) << "30 frames after the call by default";
    EXPECT_EQ(probe().social[0].event, (Json{{"id", "vyk_google_play_sign_in"},
                                             {"result", "success"},
                                             {"id_token", kPlantedToken},
                                             {"error_code", 0},
                                             {"error_message", ""}}));
    ASSERT_EQ(plat::signin_recorded().size(), 1u);
    EXPECT_EQ(plat::signin_recorded()[0], (Json{{"call", "sign_in"}, {"platform", "android"}}));
    EXPECT_FALSE(plat::log_contains(kPlantedToken));
    EXPECT_FALSE(plat::log_contains("7f3a9c"));
}

TEST_F(ServicesSignIn, TakesTheTokenFromTheEnvironmentWhenTheSettingsHaveNone) {
    ::setenv("GAME_SIGNIN_ID_TOKEN", "env-token-51e2", 1);
    start(ServicesMode::desktop, {{"signin_answer_frames", 2}});
    call_in_frame_1([] { plat::signin_start(); }, 3);
    ::unsetenv("GAME_SIGNIN_ID_TOKEN");
    ASSERT_EQ(probe().social.size(), 1u);
    EXPECT_EQ(probe().social[0].frame, 3);
    EXPECT_EQ(probe().social[0].event["id_token"], "env-token-51e2");
    EXPECT_FALSE(plat::log_contains("env-token-51e2"));
}

TEST_F(ServicesSignIn, PrefersTheSettingsTokenToTheEnvironment) {
    ::setenv("GAME_SIGNIN_ID_TOKEN", "env-token-51e2", 1);
    start(ServicesMode::desktop, {{"signin_id_token", kPlantedToken}, {"signin_answer_frames", 1}});
    call_in_frame_1([] { plat::signin_start(); }, 2);
    ::unsetenv("GAME_SIGNIN_ID_TOKEN");
    ASSERT_EQ(probe().social.size(), 1u);
    EXPECT_EQ(probe().social[0].event["id_token"], kPlantedToken);
}

TEST_F(ServicesSignIn, WithoutATokenAnswersAFailure) {
    ::unsetenv("GAME_SIGNIN_ID_TOKEN");
    start(ServicesMode::desktop, {{"signin_answer_frames", 1}});
    call_in_frame_1([] { plat::signin_start(); }, 2);
    ASSERT_EQ(probe().social.size(), 1u);
    const Json& a = probe().social[0].event;
    EXPECT_EQ(a["id"], "vyk_google_play_sign_in");
    EXPECT_EQ(a["result"], "failed");
    EXPECT_EQ(a["id_token"], "");
    EXPECT_NE(a["error_code"], 0);
    EXPECT_TRUE(a.contains("error_message"));
}

const Json kGameCenterSettings = {{"platform", "ios"},
                                  {"signin_answer_frames", 1},
                                  {"game_center_player_id", "G:1234"},
                                  {"game_center_public_key_url", "https://keys.example/k.cer"},
                                  {"game_center_signature", "c2lnbmF0dXJlLXNlY3JldA=="},
                                  {"game_center_salt", "c2FsdC1zZWNyZXQ="},
                                  {"game_center_timestamp", 1700000000123LL},
                                  {"game_center_bundle_id", "com.example.game"},
                                  {"game_center_player_name", "Ada"}};

TEST_F(ServicesSignIn, GameCenterAnswersEveryKeyAndNeverLogsSignatureOrSalt) {
    start(ServicesMode::desktop, kGameCenterSettings);
    call_in_frame_1([] { plat::signin_start(); }, 2);
    ASSERT_EQ(probe().social.size(), 1u);
    EXPECT_EQ(probe().social[0].event, (Json{{"id", "vyk_game_center_sign_in"},
                                             {"result", "success"},
                                             {"player_id", "G:1234"},
                                             {"public_key_url", "https://keys.example/k.cer"},
                                             {"signature", "c2lnbmF0dXJlLXNlY3JldA=="},
                                             {"salt", "c2FsdC1zZWNyZXQ="},
                                             {"timestamp", 1700000000123LL},
                                             {"bundle_id", "com.example.game"},
                                             {"player_name", "Ada"}}));
    EXPECT_FALSE(plat::log_contains("c2lnbmF0dXJl"));
    EXPECT_FALSE(plat::log_contains("c2FsdC1z"));
}

TEST_F(ServicesSignIn, GameCenterWithoutASignatureAnswersAFailure) {
    Json settings = kGameCenterSettings;
    settings.erase("game_center_signature");
    start(ServicesMode::desktop, settings);
    call_in_frame_1([] { plat::signin_start(); }, 2);
    ASSERT_EQ(probe().social.size(), 1u);
    EXPECT_EQ(probe().social[0].event["result"], "failed");
    EXPECT_EQ(probe().social[0].event["salt"], "") << "nothing half-configured is passed on";
}

TEST_F(ServicesSignIn, OnADesktopSystemNothingAnswers) {
    start(ServicesMode::desktop, {{"platform", "desktop"}, {"signin_id_token", kPlantedToken}});
    EXPECT_EQ(plat::os_type(), plat::OsType::desktop);
    call_in_frame_1(
        [] {
            plat::signin_start();
            plat::signout_start();
        },
        60);
    EXPECT_TRUE(probe().social.empty());
}

class ServicesSignOut : public ServicesFixture,
                        public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
};

TEST_P(ServicesSignOut, AnswersWithThePlatformsId) {
    auto [platform, id] = GetParam();
    start(ServicesMode::desktop, {{"platform", platform}, {"signin_answer_frames", 1}});
    call_in_frame_1([] { plat::signout_start(); }, 2);
    ASSERT_EQ(probe().social.size(), 1u);
    EXPECT_EQ(probe().social[0].frame, 2);
    EXPECT_EQ(probe().social[0].event, (Json{{"id", id}, {"result", "success"}}));
}

INSTANTIATE_TEST_SUITE_P(ServicesSignIn, ServicesSignOut,
                         ::testing::Values(std::pair{"android", "vyk_google_play_sign_out"},
                                           std::pair{"ios", "vyk_game_center_sign_out"}),
                         [](const auto& info) { return std::string(info.param.first); });

// ---- web pages

TEST_F(ServicesWeb, RefusesAddressesThatAreNotHttpOrHttps) {
    start(ServicesMode::recording);
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(1)", "JavaScript:alert(1)", "ftp://example.com/",
          "", "http://", "https:/example.com", "mailto:a@example.com", "https://example.com/a b",
          "https://example.com/\nx", " https://example.com/"}) {
        SCOPED_TRACE(url);
        plat::log_clear();
        EXPECT_FALSE(plat::open_url(url));
        ASSERT_EQ(plat::log_lines().size(), 1u);
        EXPECT_NE(plat::log_lines()[0].find("refused"), std::string::npos);
    }
    EXPECT_TRUE(plat::urls_opened().empty());
}

TEST_F(ServicesWeb, RecordsWebAddressesAsGivenAndLogsOnlyTheHost) {
    start(ServicesMode::recording);
    const std::string shell = "https://example.com/q?a=1&b=2;rm${IFS}-rf|x`id`$(id)'\"<>";
    EXPECT_TRUE(plat::open_url("HTTP://example.org/help"));
    EXPECT_TRUE(plat::open_url("https://user:hunter2@shop.example.com:8443/p?token=abc#f"));
    EXPECT_TRUE(plat::open_url(shell));
    EXPECT_EQ(plat::urls_opened(),
              (std::vector<std::string>{"HTTP://example.org/help",
                                        "https://user:hunter2@shop.example.com:8443/p?token=abc#f",
                                        shell}));
    ASSERT_EQ(plat::log_lines().size(), 3u);
    EXPECT_EQ(plat::log_lines()[0], "web: opening a page on example.org");
    EXPECT_EQ(plat::log_lines()[1], "web: opening a page on shop.example.com");
    EXPECT_EQ(plat::log_lines()[2], "web: opening a page on example.com");
}

TEST(ServicesWebArgv, TheAddressIsOneElementAfterTheOpener) {
    const std::string url = "https://example.com/?q=$(reboot);echo&x=`id`|y";
    EXPECT_EQ(plat::url_opener_argv("xdg-open", url), (std::vector<std::string>{"xdg-open", url}));
}

TEST_F(ServicesWeb, DesktopHandsTheOpenerOneArgumentWithNoShellInBetween) {
    // A stand-in opener that writes down how many arguments it got and the first.
    const std::string opener = dir_.file("opener.sh");
    const std::string out = dir_.file("args.txt");
    const std::string marker = dir_.file("expanded");
    {
        std::ofstream f(opener);
        f << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << "'\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    plat::ServicesConfig c =
        plat::services_config_from_settings({}, dir_.path(), ServicesMode::desktop);
    c.url_opener = opener;
    plat::services_init(c);

    const std::string url = "https://example.com/?a=1&b=$(touch${IFS}" + marker + ");`id`|x";
    ASSERT_TRUE(plat::open_url(url));
    plat::testing::web_wait_openers();
    EXPECT_EQ(read_lines(out), (std::vector<std::string>{"1", url}));
    EXPECT_FALSE(plat::storage_exists(marker));
}

TEST_F(ServicesWeb, DesktopLogsAnOpenerThatCannotStart) {
    plat::ServicesConfig c =
        plat::services_config_from_settings({}, dir_.path(), ServicesMode::desktop);
    c.url_opener = dir_.file("no-such-opener");
    plat::services_init(c);
    EXPECT_FALSE(plat::open_url("https://example.com/"));
    EXPECT_TRUE(plat::log_contains("cannot start"));
}

// ---- the virtual keyboard

TEST_F(ServicesKeyboard, ShowAndHideAnswerOnTheNextFrame) {
    start(ServicesMode::recording);
    call_in_frame_1([] { plat::keyboard_show(); }, 1);
    EXPECT_TRUE(plat::keyboard_visible());
    EXPECT_TRUE(probe().system.empty());
    plat::engine_run_frame();
    plat::keyboard_hide();
    plat::engine_run_frame();
    ASSERT_EQ(probe().system.size(), 2u);
    EXPECT_EQ(probe().system[0].frame, 2);
    EXPECT_EQ(probe().system[0].event, (Json{{"event_type", "keyboard_status"},
                                             {"keyboard_status", "visible"},
                                             {"status", "visible"}}));
    EXPECT_EQ(probe().system[1].frame, 3);
    EXPECT_EQ(probe().system[1].event["keyboard_status"], "hidden");
    EXPECT_FALSE(plat::keyboard_visible());
}

TEST_F(ServicesKeyboard, BackspaceRemovesOneWholeCharacter) {
    start(ServicesMode::recording);
    struct Case {
        const char* before;
        const char* after;
    };
    for (const Case& c : {Case{"ab", "a"}, Case{"a\xC3\xA9", "a"},  // é
                          Case{"x\xE2\x82\xAC", "x"},               // €
                          Case{"\xF0\x9F\x9A\x80", ""},             // rocket
                          Case{"\xE2\x82\xAC\xF0\x9F\x9A\x80", "\xE2\x82\xAC"}, Case{"", ""},
                          Case{"x\x80\x80\x80\x80", "x\x80\x80\x80"}}) {
        SCOPED_TRACE(c.before);
        plat::keyboard_set_string(c.before);
        plat::keyboard_press_backspace();
        EXPECT_EQ(plat::keyboard_string(), c.after);
    }
    EXPECT_EQ(plat::keyboard_lastkey(), plat::kKeyBackspace);
    plat::keyboard_set_string("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x80");
    EXPECT_EQ(plat::keyboard_length(), 4);
}

TEST_F(ServicesKeyboard, TakesTypingOnlyWhileShown) {
    start(ServicesMode::recording);
    plat::keyboard_on_text("lost");
    plat::keyboard_on_key_down(plat::kKeyBackspace);
    EXPECT_EQ(plat::keyboard_string(), "");
    plat::keyboard_show();
    plat::keyboard_on_text("h\xC3\xA9");
    plat::keyboard_on_text("y");
    plat::keyboard_on_key_down(plat::kKeyBackspace);
    plat::keyboard_on_key_down(plat::kKeyBackspace);
    EXPECT_EQ(plat::keyboard_string(), "h");
    plat::keyboard_on_key_down('q');
    EXPECT_EQ(plat::keyboard_lastkey(), 'q');
    plat::keyboard_lastkey_reset();
    EXPECT_EQ(plat::keyboard_lastkey(), 0);
}

TEST_F(ServicesKeyboard, EnterCountsForTheOneStepAfterItsRelease) {
    start(ServicesMode::recording);
    plat::keyboard_on_key_up(plat::kKeyEnter);
    EXPECT_FALSE(plat::keyboard_enter_released()) << "not before the step takes it in";
    plat::keyboard_begin_frame();
    EXPECT_TRUE(plat::keyboard_enter_released());
    plat::keyboard_begin_frame();
    EXPECT_FALSE(plat::keyboard_enter_released());
    plat::keyboard_on_key_up(0x40000058);  // keypad Enter
    plat::keyboard_begin_frame();
    EXPECT_TRUE(plat::keyboard_enter_released());
    plat::keyboard_on_key_up('a');
    plat::keyboard_begin_frame();
    EXPECT_FALSE(plat::keyboard_enter_released());
}

// ---- start, settings and the platform type

TEST_F(ServicesStart, ConfigReadsTheSettingsAndKeepsDefaultsForWrongTypes) {
    plat::ServicesConfig d = plat::services_config_from_settings({}, "/d", ServicesMode::desktop);
    EXPECT_EQ(d.os, plat::OsType::android);
    EXPECT_EQ(d.consent_status, "PERSONALIZED");
    EXPECT_EQ(d.signin_answer_frames, 30);
    EXPECT_EQ(d.url_opener, "xdg-open");

    plat::ServicesConfig c = plat::services_config_from_settings({{"platform", "ios"},
                                                                  {"ads_answer_frames", 0},
                                                                  {"signin_answer_frames", "soon"},
                                                                  {"signin_id_token", 424242},
                                                                  {"url_opener", "/bin/evil"}},
                                                                 "/d", ServicesMode::recording);
    EXPECT_EQ(c.os, plat::OsType::ios);
    EXPECT_EQ(c.ads_answer_frames, 1);
    EXPECT_EQ(c.signin_answer_frames, 30);
    EXPECT_EQ(c.signin_id_token, "");
    EXPECT_EQ(c.url_opener, "xdg-open") << "the opener is never taken from the settings";
    EXPECT_TRUE(plat::log_contains("signin_id_token"));
    EXPECT_FALSE(plat::log_contains("424242"));

    plat::services_config_from_settings({{"platform", "windows"}}, "/d", ServicesMode::desktop);
    EXPECT_TRUE(plat::log_contains("platform"));
}

TEST_F(ServicesStart, InitSetsThePlatformTypeAndShutdownRestoresAndroid) {
    start(ServicesMode::recording, {{"platform", "ios"}});
    EXPECT_EQ(plat::os_type(), plat::OsType::ios);
    plat::services_shutdown();
    EXPECT_EQ(plat::os_type(), plat::OsType::android);
}

TEST_F(ServicesStart, CallsWhileStoppedAreDroppedWithOneLogLine) {
    start(ServicesMode::recording, {{"signin_id_token", kPlantedToken}});
    call_in_frame_1([] { plat::signin_start(); }, 1);
    plat::services_shutdown();  // the pending answer goes with it
    plat::log_clear();
    plat::analytics_set_current_screen("Boot");
    plat::ads_consent_update("pub-1", "https://example.com/privacy");
    EXPECT_FALSE(plat::open_url("https://example.com/"));
    plat::keyboard_show();
    for (int i = 0; i < 40; ++i) plat::engine_run_frame();
    EXPECT_TRUE(probe().social.empty());
    EXPECT_TRUE(probe().system.empty());
    EXPECT_EQ(plat::log_lines().size(), 1u);
}

}  // namespace
