/*
 * Drives a whole game through test_support::GameHarness, posts the platform's sign-in and sign-out
 * answers to it as social events, and checks how core::o_master reacts. A success must set
 * isSignedIn, report one login to analytics and queue one server job, while a failure or sign-out
 * on a fresh game may only write log lines. The network is held offline, so a queued job is still
 * there to be inspected. Credentials in the answers carry a common marker that may reach the job
 * body but not the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/master/o_master.h"
#include "online/o_jobQ.h"
#include "platform/log/log.h"
#include "platform/net/net.h"
#include "tests/support/harness.h"

namespace {

using test_support::GameHarness;

// Marks every secret of the answers below, so one look through the log finds any of them.
constexpr const char* kSecret = "SECRET-5e1f";

// Goes through text into nlohmann::json, which sorts object keys, so two bodies compare equal
// whatever order their fields were written in.
nlohmann::json unordered(const plat::Json& v) {
    return nlohmann::json::parse(v.dump());
}

// One successful sign-in: the event to post, then the endpoint, analytics method name and request
// body it must lead to.
struct SignInCase {
    const char* name;
    plat::Json answer;
    online::ApiEndpoint endpoint;
    const char* method;
    plat::Json body;
};

SignInCase google_play() {
    return {"GooglePlay",
            {{"id", "vyk_google_play_sign_in"},
             {"result", "success"},
             {"id_token", std::string("tok-") + kSecret},
             {"error_code", 0},
             {"error_message", ""}},
            online::api_auth_login_android,
            "Google Play",
            {{"authenticationType", "google_play_game_services"},
             {"googlePlayGameServices", {{"idToken", std::string("tok-") + kSecret}}}}};
}

// The body regroups the flat snake_case fields under gameCenter. The timestamp does not fit in 32
// bits, so a narrowing on the way to the body would fail the comparison.
SignInCase game_center() {
    return {"GameCenter",
            {{"id", "vyk_game_center_sign_in"},
             {"result", "success"},
             {"player_id", "G:42"},
             {"public_key_url", "https://keys.test/k.cer"},
             {"signature", std::string("sig-") + kSecret},
             {"salt", std::string("salt-") + kSecret},
             {"timestamp", 1767225600123},
             {"bundle_id", "com.test.game"},
             {"player_name", "Ann"}},
            online::api_auth_login_ios,
            "Game Center",
            {{"authenticationType", "game_center"},
             {"gameCenter",
              {{"publicKeyURL", "https://keys.test/k.cer"},
               {"signature", std::string("sig-") + kSecret},
               {"salt", std::string("salt-") + kSecret},
               {"timestamp", 1767225600123},
               {"playerId", "G:42"},
               {"bundleId", "com.test.game"},
               {"playerName", "Ann"}}}}};
}

class SignIn : public ::testing::Test {
  protected:
    void SetUp() override { start(); }
    // Begins a new game, and is called again by tests that loop over cases. The old harness is
    // destroyed first, so two games never exist side by side.
    void start() {
        h.reset();
        // Offline, so queued jobs stay in the queue where the test can see them.
        plat::net_set_reachable_override(false);
        h = std::make_unique<GameHarness>();
        h->step(2);
        // Looked up anew for each game, because the previous pointer belonged to the game just
        // torn down.
        m = plat::inst<core::o_master>();
        ASSERT_NE(m, nullptr);
    }
    void TearDown() override {
        h.reset();
        // The override lives outside the harness, so it has to be lifted here or it would carry
        // over into later tests.
        plat::net_set_reachable_override(std::nullopt);
    }
    // The step after posting gives the game a frame to handle the event before the caller checks
    // anything.
    void answer(const plat::Json& e) {
        plat::post_social_event(e);
        h->step();
    }
    online::JobQueue& jobs() { return plat::inst<online::o_jobQ>()->jobQ[0]; }
    // The empty defaults let calls without these fields count as no match. Each comparison adds 0
    // or 1.
    int logins(const std::string& method) const {
        int n = 0;
        for (const plat::Json& c : h->analytics_calls())
            n += c.value("call", "") == "login" && c.value("method", "") == method;
        return n;
    }
    bool log_holds_secret() const {
        // Searches for the marker as a substring, so it is found behind any of the prefixes tok-,
        // sig- and salt-.
        for (const std::string& l : h->log_lines())
            if (l.find(kSecret) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<GameHarness> h;
    core::o_master* m = nullptr;
};

TEST_F(SignIn, SuccessOpensTheQueueReportsTheLoginAndQueuesTheServerLogin) {
    for (const SignInCase& c : {google_play(), game_center()}) {
        SCOPED_TRACE(c.name);
        // Without a new game the second case would find isSignedIn already 1 and the first case's
        // job still queued.
        start();
        answer(c.answer);
        EXPECT_EQ(m->isSignedIn, 1);
        EXPECT_EQ(logins(c.method), 1);
        // Fatal on failure, because the next line indexes the first job.
        ASSERT_EQ(jobs().size(), 1u);
        const online::JobArgs& job = jobs()[0].job_arg_lst;
        EXPECT_EQ(job.jobArg_endpoint, c.endpoint);
        EXPECT_EQ(job.jobArg_auth, 0);  // the login is what brings the token
        plat::JsonResult body = plat::json_decode(job.jobArg_body);
        ASSERT_TRUE(body.ok) << body.error;
        EXPECT_EQ(unordered(body.value), unordered(c.body));
        EXPECT_FALSE(log_holds_secret());
    }
}

TEST_F(SignIn, FailuresAndSignOutsAreOnlyLogged) {
    struct Case {
        plat::Json answer;
        std::vector<std::string> lines;
        // Text that must not be logged; empty when the case has nothing to rule out.
        std::string absent;
    };
    const Case cases[] = {
        {{{"id", "vyk_google_play_sign_in"},
          {"result", "failed"},
          {"id_token", ""},
          {"error_code", 4},
          {"error_message", "no account"}},
         {"GooglePlay SignIn Result : failed", "GooglePlay Eror Code : 4",
          "GooglePlay Error Msg : no account"},
         ""},
        // An empty message gets no line of its own.
        {{{"id", "vyk_google_play_sign_in"},
          {"result", "failed"},
          {"error_code", 7},
          {"error_message", ""}},
         {"GooglePlay Eror Code : 7"},
         "GooglePlay Error Msg"},
        {{{"id", "vyk_game_center_sign_in"},
          {"result", "failed"},
          {"signature", std::string("sig-") + kSecret},
          {"salt", std::string("salt-") + kSecret}},
         {"GC SignIn - result : failed"},
         ""},
        {{{"id", "vyk_google_play_sign_out"}, {"result", "success"}},
         {"GooglePlay SignOut Result : success"},
         ""},
        {{{"id", "vyk_game_center_sign_out"}, {"result", "success"}},
         {"GameCenter SignOut Result : success"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(plat::json_encode(c.answer["id"]));
        start();
        answer(c.answer);
        for (const std::string& l : c.lines) EXPECT_TRUE(h->log_has(l)) << l;
        if (!c.absent.empty()) {
            EXPECT_FALSE(h->log_has(c.absent));
        }
        EXPECT_EQ(m->isSignedIn, 0);
        EXPECT_TRUE(jobs().empty());
        // Neither platform may report a login, so the sum of both counts has to be zero.
        EXPECT_EQ(logins("Google Play") + logins("Game Center"), 0);
        EXPECT_FALSE(log_holds_secret());
    }
}

TEST_F(SignIn, ALaterFailureLeavesThePlayerSignedIn) {
    answer(google_play().answer);
    // Comes without id_token and error_message, so handling a failure must not depend on them. The
    // job count of 1 below shows that it neither drops the queued login nor adds another.
    answer({{"id", "vyk_google_play_sign_in"}, {"result", "failed"}, {"error_code", 4}});
    EXPECT_EQ(m->isSignedIn, 1);
    EXPECT_EQ(jobs().size(), 1u);
}

}  // namespace
