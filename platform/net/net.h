// The HTTP client: asynchronous requests polled once a frame, answered as HTTP events of the
// frame loop, plus the network reachability query. Addresses are https, or plain http to a
// loopback host only; TLS peers and host names are always verified.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// The status of an answer event: done, or one of the transport failures.
constexpr int kHttpDone = 0;
constexpr int kHttpFailed = -1;        // any other transport failure
constexpr int kHttpTimedOut = -2;      // connect or total time-out
constexpr int kHttpNoConnection = -3;  // refused, unreachable or the host not found
constexpr int kHttpTlsFailed = -4;     // handshake or certificate check failed

// Sets the client up and registers its poll with the engine; safe to call again.
bool net_init();
// Drops every pending request without an answer event and unregisters the poll.
void net_shutdown();

// Starts a request (GET, POST, PUT, PATCH or DELETE) and returns its id (above 0); the answer
// comes as an HTTP event with that id. -1, with a log line, when it cannot even be sent.
// Initialises the client when that has not happened yet.
int http_request(const std::string& url, const std::string& method,
                 const std::map<std::string, std::string>& headers, const std::string& body);

// Moves transfers on without blocking and posts the answers that completed. The engine calls
// it at the start of every frame once net_init ran.
void net_poll();
int net_pending();
void net_cancel_all();  // no answer events for the dropped requests

// Apply to requests made afterwards. Defaults 10 s to connect, 30 s in all.
void net_set_timeouts(long connect_ms, long total_ms);
// A CA bundle trusted instead of the system's (tests with their own certificate); empty: the
// system's.
void net_set_ca_file(const std::string& path);

// Whether any interface other than loopback is up with a routable address. Cheap: measured at
// most once a second.
bool net_is_reachable();
void net_set_reachable_override(std::optional<bool> reachable);  // tests; nullopt: measure
std::optional<bool> net_reachable_override();

// An address taken apart the way requests read it; empty when it is no address.
struct UrlParts {
    std::string scheme, user, password, host, port, path, query, fragment;
};
std::optional<UrlParts> url_parse(const std::string& url);
bool net_host_is_loopback(const std::string& host);

// Every request sent since the last clear, in memory only, for tests to assert on; off until a
// test turns it on, since it holds bearer tokens and bodies. Keeps the newest few thousand.
struct RecordedRequest {
    int id = 0;
    std::string method;
    std::string url;
    std::map<std::string, std::string> headers;
    std::string body;
};
void net_set_recording(bool on);
const std::vector<RecordedRequest>& net_recorded_requests();
void net_clear_recorded();

}  // namespace plat
