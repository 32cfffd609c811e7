/*
 * Drives the HTTP client against a local test server and checks its answers, refusals, failures,
 * recorder and log lines. http_request returns an id at once; the answer comes later, while frames
 * run, to a probe instance that appends it to g_answers, where await finds it by id. NetTest
 * prepares the engine, a room with the probe and the client, and NetServerTest adds a running
 * plain server. Time-outs, CA file, recording and the reachability override are settings shared by
 * the whole process, so TearDown puts them back for the next test.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/net/net.h"
#include "tests/support/test_server.h"

namespace {

using test_support::Faults;
using test_support::Reply;
using test_support::ServerOptions;
using test_support::TestServer;

// Filled by the probe in order of arrival, which need not be the order of the requests. SetUp
// empties it, so a test sees just its own answers.
std::vector<plat::HttpEvent> g_answers;

class o_net_probe : public plat::Instance {
    PLAT_KIND(o_net_probe, plat::Instance)
  public:
    // Keeps a copy, so tests can read the answer after the event has returned.
    void ev_async_http(const plat::HttpEvent& e) override { g_answers.push_back(e); }
};

// A loopback port with nothing listening on it.
int closed_port() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which makes bind pick a free one. getsockname then reads the choice
    // back into the same struct, in network byte order, hence the ntohs at the end.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    // Once the socket is closed the port number is still known but nobody answers on it, which is
    // what the caller needs.
    close(fd);
    return ntohs(a.sin_port);
}

// Answers arrive through the frame loop, as the game sees them.
class NetTest : public ::testing::Test {
  protected:
    // The order matters: the engine and the room registry are emptied before the room is added,
    // and the room is entered before the probe is created in it. The probe has to be there before
    // the first request, or its answer would have no receiver.
    void SetUp() override {
        plat::engine_reset();
        plat::room_registry_clear();
        plat::RoomDef room;
        room.name = "r_net";
        room.layers = {{"lyr", 0, true}};
        plat::room_enter_now(plat::room_add(room));
        plat::create<o_net_probe>(0, 0);
        g_answers.clear();
        ASSERT_TRUE(plat::net_init());
        plat::net_set_timeouts(2000, 5000);
        plat::net_clear_recorded();
        plat::net_set_recording(true);
        // Cleared last, so lines logged by the set-up itself do not count in tests that expect an
        // exact number.
        plat::log_clear();
    }
    // GoogleTest also runs this after a failed assertion or a skip, so the shared settings are
    // restored however the test ended. The client is shut down before the engine is reset.
    void TearDown() override {
        plat::net_set_recording(false);
        plat::net_shutdown();
        plat::net_set_ca_file("");
        plat::net_set_timeouts(10000, 30000);
        plat::net_set_reachable_override(std::nullopt);
        plat::engine_reset();
    }

    // Frames until the answer to the request comes, with a generous cap.
    std::optional<plat::HttpEvent> await(int id) {
        // Looks before it runs a frame, so an answer collected during an earlier await is found at
        // once. With a sleep of at least 1 ms per round, 10000 rounds give a request ten seconds
        // or more before the wait gives up with nullopt.
        for (int i = 0; i < 10000; ++i) {
            for (const plat::HttpEvent& e : g_answers)
                if (e.id == id) return e;
            plat::engine_run_frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }

    // Sends one request and blocks until its answer is in. The checks are EXPECT and not ASSERT
    // because ASSERT needs a function that returns void; without an answer the caller gets a
    // default event and its own checks fail, instead of reading an empty optional.
    plat::HttpEvent send_and_await(const std::string& url, const std::string& method = "GET",
                                   const std::map<std::string, std::string>& headers = {},
                                   const std::string& body = "") {
        int id = plat::http_request(url, method, headers, body);
        EXPECT_GT(id, 0) << url;
        std::optional<plat::HttpEvent> e = await(id);
        EXPECT_TRUE(e.has_value()) << "no answer for " << url;
        return e.value_or(plat::HttpEvent{});
    }
};

// The same, with a plain server running.
class NetServerTest : public NetTest {
  protected:
    void SetUp() override {
        // The base set-up comes first, since the tests need the client and the probe. A skip here
        // leaves out the test body, but NetTest's TearDown still runs.
        NetTest::SetUp();
        if (!server.start()) GTEST_SKIP() << "test server not built in";
    }
    // As a member it is destroyed after TearDown, so the client is already shut down when the
    // server goes away.
    TestServer server;
};

TEST_F(NetServerTest, AnswerCarriesItsIdStatusAndBodyAndTheRequestReachedTheServer) {
    server.route("POST", "/v1/auth", Reply{200, R"({"data":{"ok":1}})"});
    const std::string body = R"({"authenticationType":"game_center"})";
    int id = plat::http_request(server.url("/v1/auth?x=1"), "POST",
                                {{"Content-Type", "application/json"}, {"X-Trace", "abc"}}, body);
    ASSERT_GT(id, 0);
    std::optional<plat::HttpEvent> e = await(id);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->status, plat::kHttpDone);
    EXPECT_EQ(e->http_status, 200);
    EXPECT_EQ(e->result, R"({"data":{"ok":1}})");
    // Once its answer has been delivered, a request no longer counts as pending.
    EXPECT_EQ(plat::net_pending(), 0);

    auto got = server.requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/v1/auth");
    // The server reports path and query apart: "/v1/auth?x=1" arrives as "/v1/auth" and "x=1".
    EXPECT_EQ(got[0].query, "x=1");
    // Looked up in lower case although it was sent as Content-Type, because header names do not
    // depend on case.
    EXPECT_EQ(got[0].header("content-type"), "application/json");
    EXPECT_EQ(got[0].header("X-Trace"), "abc");
    EXPECT_EQ(got[0].body, body);
}

TEST_F(NetServerTest, ConcurrentRequestsAreEachAnsweredUnderTheirOwnId) {
    // The delays of 300, 100 and none make the answers finish in the reverse of the sending order,
    // so matching by order instead of id would fail.
    server.route("GET", "/slow", Reply{200, "slow", 300});
    server.route("GET", "/mid", Reply{200, "mid", 100});
    server.route("GET", "/fast", Reply{200, "fast"});
    int slow = plat::http_request(server.url("/slow"), "GET", {}, "");
    int mid = plat::http_request(server.url("/mid"), "GET", {}, "");
    int fast = plat::http_request(server.url("/fast"), "GET", {}, "");
    EXPECT_EQ(plat::net_pending(), 3);
    // Waits for the slowest first. The other two arrive in the meantime and stay in g_answers,
    // where the later awaits find them.
    ASSERT_TRUE(await(slow) && await(mid) && await(fast));
    // Exactly three, so no request may be answered twice.
    ASSERT_EQ(g_answers.size(), 3u);
    for (const plat::HttpEvent& e : g_answers)
        EXPECT_EQ(e.result, e.id == slow ? "slow" : e.id == mid ? "mid" : "fast");
}

TEST_F(NetServerTest, EveryMethodArrivesWithItsBody) {
    // seen_method is what must arrive at the server. It differs from method in the last row alone,
    // where "put" has to go out as "PUT".
    struct Case {
        std::string method, body, seen_method;
    } cases[] = {
        {"GET", "", "GET"},
        {"POST", R"({"score":12})", "POST"},
        {"PUT", "", "PUT"},  // a token refresh: no body, still a PUT
        {"PATCH", R"({"name":"a"})", "PATCH"},
        {"DELETE", "", "DELETE"},
        {"DELETE", R"({"id":3})", "DELETE"},
        {"put", R"({"x":1})", "PUT"},
    };
    for (const Case& c : cases) {
        // Each row must find just its own request, so those of earlier rows are dropped first.
        server.clear_requests();
        server.route(c.seen_method, "/m", Reply{200, "ok"});
        plat::HttpEvent e = send_and_await(server.url("/m"), c.method, {}, c.body);
        EXPECT_EQ(e.http_status, 200) << c.method;
        auto got = server.requests();
        ASSERT_EQ(got.size(), 1u) << c.method;
        EXPECT_EQ(got[0].method, c.seen_method);
        EXPECT_EQ(got[0].body, c.body) << c.method;
    }
}

TEST_F(NetServerTest, ErrorStatusesAreCompletedAnswersWithThatStatus) {
    server.route("GET", "/v1/player", Reply{200, R"({"reason":"denied"})"});
    for (int status : {401, 500}) {
        // The fault swaps the status but leaves the route's body, so the test can check that the
        // body of an error answer is handed over too.
        server.set_faults(Faults{status});
        plat::HttpEvent e = send_and_await(server.url("/v1/player"));
        EXPECT_EQ(e.status, plat::kHttpDone) << status;
        EXPECT_EQ(e.http_status, status);
        EXPECT_EQ(e.result, R"({"reason":"denied"})") << status;
    }
    server.set_faults({});
    // No route matches, so the server itself answers 404. To the client that is a finished
    // exchange as well; only http_status tells it from a success.
    plat::HttpEvent e = send_and_await(server.url("/nowhere"));
    EXPECT_EQ(e.status, plat::kHttpDone);
    EXPECT_EQ(e.http_status, 404);
}

// Parsing is the game's job: the client hands over the bytes as they came.
TEST_F(NetServerTest, AnswerBytesPassThroughUntouched) {
    // The length is given because the text contains a zero byte. Without it the string would end
    // there, after 8 of its 12 bytes.
    const std::string binary("{\"a\":\"\xff\xfe\0\r\n\"", 12);
    server.route("GET", "/bin", Reply{200, binary, 0, "application/octet-stream"});
    EXPECT_EQ(send_and_await(server.url("/bin")).result, binary);

    const std::string json = R"({"data":{"auth":{"accessToken":"t"}}})";
    server.route("GET", "/json", Reply{200, json});
    server.set_faults(Faults{0, 0, true});
    plat::HttpEvent e = send_and_await(server.url("/json"));
    EXPECT_EQ(e.status, plat::kHttpDone);
    // garble is applied to the same text here, so the comparison shows the client passed the
    // damaged body on unchanged. The next check shows that the damage does break parsing.
    EXPECT_EQ(e.result, TestServer::garble(json));
    EXPECT_FALSE(plat::json_decode(e.result).ok);
}

TEST_F(NetServerTest, AnswerSlowerThanTheTotalTimeOutIsATransportFailure) {
    // The second value is the total time-out: 200 against a reply held back for 3000, so the limit
    // is reached long before the answer.
    plat::net_set_timeouts(1000, 200);
    server.route("GET", "/slow", Reply{200, "late", 3000});
    plat::HttpEvent e = send_and_await(server.url("/slow"));
    EXPECT_EQ(e.status, plat::kHttpTimedOut);
    // Zero means that no HTTP status was received, which sets transport failures apart from
    // answers such as 401 or 500.
    EXPECT_EQ(e.http_status, 0);
    EXPECT_EQ(e.result, "");
    // The request did arrive, so it was the wait for the answer that failed and not the
    // connection.
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_TRUE(plat::log_contains("http: GET " + server.url("/slow") + " failed: "));
}

TEST_F(NetTest, NothingListeningIsATransportFailure) {
    plat::HttpEvent e =
        send_and_await("http://127.0.0.1:" + std::to_string(closed_port()) + "/v1/player");
    EXPECT_EQ(e.status, plat::kHttpNoConnection);
    EXPECT_EQ(e.http_status, 0);
    EXPECT_EQ(e.result, "");
}

TEST_F(NetTest, RequestsThatCannotBeMadeAreRefusedAtOnce) {
    // The rows hold plain http to hosts off the loopback, also names that merely begin like a
    // loopback one, then other schemes, addresses without a scheme, the methods HEAD and CONNECT,
    // a header value with a line break and a header name with a blank.
    struct Case {
        std::string url, method;
        std::map<std::string, std::string> headers;
    } cases[] = {
        {"http://example.com/v1/player", "GET", {}},
        {"http://10.0.0.1/", "GET", {}},
        {"http://[2001:db8::1]/", "GET", {}},
        {"http://127.0.0.1.example.com/", "GET", {}},
        {"http://localhost.example.com/", "GET", {}},
        {"ftp://127.0.0.1/file", "GET", {}},
        {"file:///etc/passwd", "GET", {}},
        {"//127.0.0.1/v1", "GET", {}},
        {"not an address", "GET", {}},
        {"", "GET", {}},
        {"https://example.com/", "HEAD", {}},
        {"https://example.com/", "CONNECT", {}},
        {"https://example.com/", "GET", {{"X-Bad", "a\r\nInjected: 1"}}},
        {"https://example.com/", "GET", {{"Bad Name", "1"}}},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so the count shows that every refusal writes exactly one line.
        plat::log_clear();
        EXPECT_EQ(plat::http_request(c.url, c.method, c.headers, ""), -1) << c.url;
        EXPECT_EQ(plat::log_lines().size(), 1u) << c.url;
    }
    EXPECT_EQ(plat::net_pending(), 0);
    // Recording has been on since SetUp, so an empty list means that refused requests are not
    // recorded.
    EXPECT_TRUE(plat::net_recorded_requests().empty());
}

TEST_F(NetTest, LoopbackHostsMayUsePlainHttpAndHttpsGoesAnywhere) {
    // Only queued: no frame runs, so nothing goes out before the cancel.
    for (const char* url : {"http://127.0.0.1:1/", "http://127.9.8.7:1/", "http://localhost:1/",
                            "http://LocalHost:1/", "http://[::1]:1/", "https://example.com/v1"})
        EXPECT_GT(plat::http_request(url, "GET", {}, ""), 0) << url;
    // One for each address in the list: the whole 127 range, localhost in any case, the IPv6
    // loopback, and https to another host.
    EXPECT_EQ(plat::net_pending(), 6);
    plat::net_cancel_all();
    EXPECT_EQ(plat::net_pending(), 0);
}

TEST_F(NetServerTest, CancelAndShutdownDropRequestsWithoutAnswers) {
    server.route("GET", "/wait", Reply{200, "late", 300});
    server.route("GET", "/now", Reply{200, "now"});

    // Cancelled before anything has been sent. The server count of one further down shows that it
    // never arrived.
    int cancelled = plat::http_request(server.url("/wait"), "GET", {}, "");
    plat::net_cancel_all();

    int in_flight = plat::http_request(server.url("/wait"), "GET", {}, "");
    // Polls the client directly until the server has seen the second request. Only then is it
    // truly in flight, which is the state the shutdown has to deal with.
    for (int i = 0; i < 10000 && server.requests().empty(); ++i) {
        plat::net_poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server.requests().size(), 1u);
    plat::net_shutdown();
    EXPECT_EQ(plat::net_pending(), 0);

    // The client must be able to start again after a shutdown, and ids have to go on from where
    // they were.
    ASSERT_TRUE(plat::net_init());
    int later = plat::http_request(server.url("/now"), "GET", {}, "");
    EXPECT_GT(later, in_flight);  // ids are never reused, so a stale answer cannot match
    ASSERT_TRUE(await(later));
    // Long enough for the dropped request's answer to have come, were it still alive.
    for (int i = 0; i < 400; ++i) {
        plat::engine_run_frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (const plat::HttpEvent& e : g_answers) {
        EXPECT_NE(e.id, cancelled);
        EXPECT_NE(e.id, in_flight);
    }
}

TEST_F(NetServerTest, RecorderKeepsEveryRequestSentForGameTests) {
    server.route("PUT", "/v1/player", Reply{200, "{}"});
    int a = plat::http_request(server.url("/v1/player"), "PUT", {{"Authorization", "Bearer t"}},
                               R"({"n":1})");
    int b = plat::http_request(server.url("/v1/scores?page_size=10"), "GET", {}, "");
    ASSERT_TRUE(await(a) && await(b));
    // Requests are recorded in the order they were made, with the full address including the
    // query.
    const auto& rec = plat::net_recorded_requests();
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].id, a);
    EXPECT_EQ(rec[0].method, "PUT");
    EXPECT_EQ(rec[0].url, server.url("/v1/player"));
    EXPECT_EQ(rec[0].headers.at("Authorization"), "Bearer t");
    EXPECT_EQ(rec[0].body, R"({"n":1})");
    EXPECT_EQ(rec[1].id, b);
    EXPECT_EQ(rec[1].url, server.url("/v1/scores?page_size=10"));
    plat::net_clear_recorded();
    EXPECT_TRUE(plat::net_recorded_requests().empty());
    // Off, nothing is kept: it holds bearer tokens and bodies.
    plat::net_set_recording(false);
    int c = plat::http_request(server.url("/v1/player"), "PUT", {{"Authorization", "Bearer t"}},
                               R"({"n":2})");
    ASSERT_TRUE(await(c));
    EXPECT_TRUE(plat::net_recorded_requests().empty());
}

TEST_F(NetServerTest, NoSecretReachesTheLog) {
    // Every marker is unique and travels by its own way: the token in a header, signature and salt
    // in the request body, answer in the reply and query in the address. A hit in the log
    // therefore tells which way it came.
    const std::string token = "tok-3f9a7c1e", signature = "sig-b81d2e55", salt = "salt-7c0e4a",
                      answer = "answer-c2d9f0aa", query = "qry-5e6f7a8b";
    server.route("POST", "/v1/auth", Reply{200, R"({"accessToken":")" + answer + R"("})"});
    server.route("PUT", "/v1/auth", Reply{200, answer, 3000});
    const std::string body =
        R"({"gameCenter":{"signature":")" + signature + R"(","salt":")" + salt + R"("}})";
    const std::map<std::string, std::string> headers = {{"Authorization", "Bearer " + token}};

    const std::string url = server.url("/v1/auth?k=" + query);
    plat::HttpEvent ok = send_and_await(url, "POST", headers, body);
    EXPECT_NE(ok.result.find(answer), std::string::npos);
    // Shortened only now, so the POST above succeeds and the PUT, held for 3000, runs into the
    // time-out.
    plat::net_set_timeouts(1000, 200);
    plat::HttpEvent failed = send_and_await(url, "PUT", headers, body);
    EXPECT_EQ(failed.status, plat::kHttpTimedOut);
    // Plain http to a host off the loopback, so this one is turned down before sending and covers
    // the log line of a refusal.
    plat::http_request("http://example.com/v1/auth?k=" + query, "POST", headers, body);

    // Shows that the header really went out, so its absence from the log means something.
    EXPECT_EQ(server.requests().at(0).header("Authorization"), "Bearer " + token);
    // These three lines must exist, or the scan below would pass on an empty log. The address is
    // expected without its query.
    EXPECT_TRUE(plat::log_contains("http: POST " + server.url("/v1/auth")));
    EXPECT_TRUE(plat::log_contains("failed: "));
    EXPECT_TRUE(plat::log_contains("refused"));
    for (const std::string& line : plat::log_lines())
        for (const std::string& secret : {token, signature, salt, answer, query})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(NetTest, TlsAnswersWhenTheCertificateIsTrusted) {
    if (!TestServer::tls_available()) GTEST_SKIP() << "no TLS test server in this build";
    // NetTest has no server, so the test builds its own with TLS switched on.
    TestServer server(ServerOptions{true});
    ASSERT_TRUE(server.start());
    server.route("GET", "/v1/star_systems", Reply{200, R"({"data":[]})"});
    // Has to be set before the request, because the server's certificate is checked while
    // connecting.
    plat::net_set_ca_file(server.ca_file());
    plat::HttpEvent e = send_and_await(server.url("/v1/star_systems"));
    EXPECT_EQ(e.status, plat::kHttpDone);
    EXPECT_EQ(e.http_status, 200);
    EXPECT_EQ(e.result, R"({"data":[]})");
}

TEST_F(NetTest, TlsFailsWithoutATrustedPeerOfThatName) {
    if (!TestServer::tls_available()) GTEST_SKIP() << "no TLS test server in this build";
    // trust says whether the client is given the server's CA file. In the second row the
    // certificate is accepted as such, so only the host name can make it fail.
    struct Case {
        const char* what;
        ServerOptions options;
        bool trust;
    } cases[] = {
        {"untrusted self-signed certificate", {true, {"127.0.0.1"}}, false},
        {"trusted certificate for another host", {true, {"api.example.com"}}, true},
        {"not TLS at all", {false, {}}, false},
    };
    for (const Case& c : cases) {
        TestServer server(c.options);
        ASSERT_TRUE(server.start()) << c.what;
        server.route("GET", "/v1/player", Reply{200, "{}"});
        plat::net_set_ca_file(c.trust ? server.ca_file() : "");
        std::string url = server.url("/v1/player");
        // The plain server's address starts with "http". Replacing these four characters with
        // "https" makes the client begin a TLS handshake with a peer that does not speak it.
        if (!c.options.tls) url.replace(0, 4, "https");
        plat::HttpEvent e = send_and_await(url);
        EXPECT_EQ(e.status, plat::kHttpTlsFailed) << c.what;
        EXPECT_EQ(e.http_status, 0) << c.what;
        // The handshake fails before any HTTP is sent, so the server must not have seen a request.
        EXPECT_TRUE(server.requests().empty()) << c.what;
    }
}

TEST_F(NetTest, ReachabilityOverrideWinsUntilCleared) {
    // What is measured depends on the machine, so the test overrides it with the opposite. A fixed
    // value could agree with the measurement and prove nothing.
    const bool measured = plat::net_is_reachable();
    plat::net_set_reachable_override(!measured);
    EXPECT_EQ(plat::net_is_reachable(), !measured);
    plat::net_set_reachable_override(std::nullopt);
    EXPECT_EQ(plat::net_is_reachable(), measured);
}

}  // namespace
