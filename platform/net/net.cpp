/*
 * Runs HTTP requests through one libcurl multi handle and estimates whether the device has a
 * network. http_request checks the method, address and headers, builds a Transfer with its own
 * easy handle, queues it and returns an id. The poller that net_init registers calls net_poll,
 * which drives curl, turns each finished transfer into an HTTP event with that id and frees it.
 * Requests, settings, the recording and the cached reachability share one NetState without a lock,
 * so these functions must not run on two threads at once.
 */
#include "platform/net/net.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>

#include "platform/log/log.h"
#include "platform/loop/engine.h"

namespace plat {
namespace {

using Clock = std::chrono::steady_clock;

// A runaway answer must not eat the phone's memory; the game's answers are a few kilobytes.
constexpr size_t kMaxAnswerBytes = size_t(16) << 20;
constexpr size_t kMaxRecorded = 4096;

// One request in flight. curl holds raw pointers into it (answer sink, error buffer, header list,
// URL), so it must stay at one address until release; the unique_ptr in NetState::transfers sees
// to that when the vector grows. There is no destructor: dropping one without release leaks its
// handles.
struct Transfer {
    int id = 0;
    std::string method;
    std::string address;  // what the log may show: no user, query or fragment
    std::string answer;
    std::vector<std::string> secrets;  // parts of the request that must never reach the log
    CURL* easy = nullptr;
    CURLU* url = nullptr;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
};

struct NetState {
    bool curl_ready = false;
    CURLM* multi = nullptr;
    int poller = -1;
    int next_id = 1;  // never reused in a run, so a late answer cannot match a newer request
    long connect_ms = 10000;
    long total_ms = 30000;
    std::string ca_file;
    std::vector<std::unique_ptr<Transfer>> transfers;
    std::vector<RecordedRequest> recorded;
    std::optional<bool> reachable_override;
    bool recording = false;
    bool reachable = false;
    // Empty until the first measurement, which makes the first query measure.
    std::optional<Clock::time_point> measured_at;
};

NetState& S() {
    static NetState s;
    return s;
}

// Works on a half-built Transfer too, since each pointer may still be null. The easy handle goes
// first because it still refers to the header list and the URL; nulling the pointers makes a
// second call harmless.
void release(Transfer& t) {
    if (t.easy) {
        // curl wants a handle taken out of its multi handle before it is cleaned up.
        if (S().multi) curl_multi_remove_handle(S().multi, t.easy);
        curl_easy_cleanup(t.easy);
    }
    curl_slist_free_all(t.headers);
    curl_url_cleanup(t.url);
    t.easy = nullptr;
    t.headers = nullptr;
    t.url = nullptr;
}

std::string lower(std::string s) {
    // tolower is undefined for negative values, which a plain char above 127 may be.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string url_part(CURLU* u, CURLUPart part) {
    char* p = nullptr;
    if (curl_url_get(u, part, &p, 0) != CURLUE_OK || !p) return {};
    std::string out(p);
    curl_free(p);
    return out;
}

// Judges the text alone, without a name lookup, so a name that merely resolves to loopback does
// not count. An IPv6 address needs its brackets, as in [::1], which is how curl's URL parser
// returns it.
bool is_loopback_host(const std::string& host) {
    std::string h = lower(host);
    if (h == "localhost") return true;
    if (h.size() > 2 && h.front() == '[' && h.back() == ']') {
        in6_addr a6{};
        return inet_pton(AF_INET6, h.substr(1, h.size() - 2).c_str(), &a6) == 1 &&
               IN6_IS_ADDR_LOOPBACK(&a6);
    }
    in_addr a4{};
    return inet_pton(AF_INET, h.c_str(), &a4) == 1 && (ntohl(a4.s_addr) >> 24) == 127;
}

bool header_ok(const std::string& name, const std::string& value) {
    if (name.empty()) return false;
    for (char c : name)
        if (c == ':' || c == ' ' || c == '\r' || c == '\n' || c == '\0') return false;
    // The length 3 is given so that the NUL becomes part of the set instead of ending it. A line
    // break in a value would start a new header line.
    return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// curl calls this during curl_multi_perform, possibly many times for one answer. Taking fewer
// bytes than offered makes curl fail with a write error, which status_for maps to kHttpFailed.
size_t on_data(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->answer.size() + n > kMaxAnswerBytes) return 0;  // curl fails the transfer
    t->answer.append(data, n);
    return n;
}

// For transport failures only: an HTTP error such as 404 is a completed transfer and arrives as
// kHttpDone with http_status 404.
int status_for(CURLcode rc) {
    switch (rc) {
    case CURLE_OPERATION_TIMEDOUT:
        return kHttpTimedOut;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return kHttpNoConnection;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CLIENTCERT:
        return kHttpTlsFailed;
    default:
        return kHttpFailed;
    }
}

// curl's detail text can quote parts of the request; the generic text never does.
std::string failure_text(const Transfer& t, CURLcode rc) {
    // The buffer starts zeroed, so the detail is empty when curl wrote none, and the generic text
    // is used.
    std::string detail(t.error);
    for (const std::string& s : t.secrets)
        if (s.size() >= 3 && detail.find(s) != std::string::npos) detail.clear();
    return detail.empty() ? curl_easy_strerror(rc) : detail;
}

void record(RecordedRequest r) {
    if (!S().recording) return;
    auto& rec = S().recorded;
    // Dropping half at once avoids shifting the whole list for each new entry: at 4096 the oldest
    // 2048 go, and the new one makes 2049.
    if (rec.size() >= kMaxRecorded) rec.erase(rec.begin(), rec.begin() + kMaxRecorded / 2);
    rec.push_back(std::move(r));
}

bool measure_reachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
            !(a->ifa_flags & IFF_RUNNING))
            continue;
        if (a->ifa_addr->sa_family == AF_INET) {
            // 0xA9FE is 169.254, the IPv4 link-local block.
            uint32_t v = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr);
            // Link-local addresses appear without any network behind them.
            found = v != 0 && (v >> 24) != 127 && (v >> 16) != 0xA9FE;
        } else if (a->ifa_addr->sa_family == AF_INET6) {
            const in6_addr& v = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr)->sin6_addr;
            found = !IN6_IS_ADDR_LINKLOCAL(&v) && !IN6_IS_ADDR_LOOPBACK(&v) &&
                    !IN6_IS_ADDR_UNSPECIFIED(&v);
        }
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

// Each step is guarded by its own state, so a call after a failure or after net_shutdown redoes
// just what is missing. A second poller would run net_poll twice a frame.
bool net_init() {
    NetState& s = S();
    if (!s.curl_ready) {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            log_line("http: curl failed to start");
            return false;
        }
        s.curl_ready = true;
    }
    if (!s.multi) {
        s.multi = curl_multi_init();
        if (!s.multi) {
            log_line("http: curl failed to start");
            return false;
        }
    }
    if (s.poller < 0) s.poller = engine_add_poller([] { net_poll(); });
    return true;
}

void net_shutdown() {
    NetState& s = S();
    // Must come before the multi handle is freed, because release detaches each transfer from it.
    // curl_ready stays true, so a later request can set the client up again.
    net_cancel_all();
    if (s.multi) curl_multi_cleanup(s.multi);
    s.multi = nullptr;
    if (s.poller >= 0) engine_remove_poller(s.poller);
    s.poller = -1;
}

int http_request(const std::string& url, const std::string& method_in,
                 const std::map<std::string, std::string>& headers, const std::string& body) {
    std::string method = method_in;
    for (char& c : method) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (method != "GET" && method != "POST" && method != "PUT" && method != "PATCH" &&
        method != "DELETE") {
        log_line("http: refused method " + method.substr(0, 16));
        return -1;
    }
    if (!net_init()) return -1;
    NetState& s = S();

    auto t = std::make_unique<Transfer>();
    t->method = method;
    t->url = curl_url();
    // An address without a scheme fails here as well. The log line leaves the text out, because
    // unparsed its private parts cannot be told from the rest.
    if (!t->url || curl_url_set(t->url, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        release(*t);
        log_line("http: " + method + " refused: bad address");
        return -1;
    }
    std::string scheme = url_part(t->url, CURLUPART_SCHEME);
    std::string host = url_part(t->url, CURLUPART_HOST);
    std::string port = url_part(t->url, CURLUPART_PORT);
    t->address = scheme + "://" + host + (port.empty() ? "" : ":" + port) +
                 url_part(t->url, CURLUPART_PATH);
    const bool loopback = is_loopback_host(host);
    const char* refusal = nullptr;
    if (scheme != "http" && scheme != "https")
        refusal = "only http and https";
    else if (scheme == "http" && !loopback)
        refusal = "plain http only to this machine";
    else
        for (const auto& [name, value] : headers)
            if (!header_ok(name, value)) refusal = "bad header";
    if (refusal) {
        release(*t);
        log_line("http: " + method + " " + t->address + " refused: " + refusal);
        return -1;
    }

    for (CURLUPart p : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_QUERY})
        if (std::string v = url_part(t->url, p); !v.empty()) t->secrets.push_back(v);
    for (const auto& [name, value] : headers) {
        // In curl's header list "Name:" with nothing after it removes a header; "Name;" is the
        // spelling that sends one with an empty value.
        t->headers = curl_slist_append(t->headers, (value.empty() ? name + ";"
                                                                  : name + ": " + value).c_str());
        t->secrets.push_back(value);
    }
    if (!headers.count("Expect"))  // no 100-continue round trip on larger bodies
        t->headers = curl_slist_append(t->headers, "Expect:");
    t->secrets.push_back(body);

    CURL* e = t->easy = curl_easy_init();
    if (!e) {
        release(*t);
        log_line("http: " + method + " " + t->address + " failed: no transfer handle");
        return -1;
    }
    // curl reads the URL from this handle rather than copying it, so it lives as long as the
    // transfer. Redirects are not followed, as that option is left off: a 302 reaches the caller
    // as a finished answer.
    curl_easy_setopt(e, CURLOPT_CURLU, t->url);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, s.connect_ms);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, s.total_ms);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.ca_file.empty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, s.ca_file.c_str());
        // Without this a built-in certificate directory could still be consulted beside the
        // bundle.
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }
    if (loopback) curl_easy_setopt(e, CURLOPT_PROXY, "");  // a proxy cannot reach our loopback
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_data);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    // PUT, PATCH and POST always carry a body (perhaps empty, Content-Length 0); GET and
    // DELETE only when given one.
    if (method == "POST" || method == "PUT" || method == "PATCH" || !body.empty()) {
        // The size must be set before the copy: curl then copies that many bytes, where it would
        // otherwise stop at the first NUL.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    // Replaces just the verb. Setting post fields turns the transfer into a POST, so PUT, PATCH
    // and others with a body need their own name put back.
    if (method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());

    if (curl_multi_add_handle(s.multi, e) != CURLM_OK) {
        release(*t);
        log_line("http: " + method + " " + t->address + " failed: not queued");
        return -1;
    }
    // Ids are given, and requests recorded, only once queued; a refused request leaves no gap and
    // no record.
    t->id = s.next_id++;
    log_line("http: " + method + " " + t->address);
    record({t->id, method, url, headers, body});
    const int id = t->id;
    s.transfers.push_back(std::move(t));
    return id;
}

void net_poll() {
    NetState& s = S();
    if (!s.multi || s.transfers.empty()) return;
    int running = 0;
    curl_multi_perform(s.multi, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(s.multi, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        // Both values are copied out now, since the message is no longer valid once release
        // removes the handle.
        CURL* easy = m->easy_handle;
        const CURLcode rc = m->data.result;
        auto it = std::find_if(s.transfers.begin(), s.transfers.end(),
                               [&](const auto& t) { return t->easy == easy; });
        if (it == s.transfers.end()) continue;
        Transfer& t = **it;
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        HttpEvent ev;
        ev.id = t.id;
        // Stays 0 when no response line arrived.
        ev.http_status = int(code);
        if (rc == CURLE_OK) {
            ev.status = kHttpDone;
            ev.result = std::move(t.answer);
        } else {
            ev.status = status_for(rc);
            log_line("http: " + t.method + " " + t.address + " failed: " + failure_text(t, rc));
        }
        // The transfer is gone before its event is posted, so net_pending no longer counts a
        // request whose answer is out.
        release(t);
        s.transfers.erase(it);
        post_http_event(std::move(ev));
    }
}

int net_pending() { return int(S().transfers.size()); }

void net_cancel_all() {
    for (auto& t : S().transfers) release(*t);
    S().transfers.clear();
}

void net_set_timeouts(long connect_ms, long total_ms) {
    // curl reads 0 as "use the default" for connecting and as "no limit" for the total, hence the
    // floor of 1 ms.
    S().connect_ms = std::max(1L, connect_ms);
    S().total_ms = std::max(1L, total_ms);
}

void net_set_ca_file(const std::string& path) { S().ca_file = path; }

// The override wins and leaves the cached measurement untouched.
bool net_is_reachable() {
    NetState& s = S();
    if (s.reachable_override) return *s.reachable_override;
    const auto now = Clock::now();
    if (!s.measured_at || now - *s.measured_at >= std::chrono::seconds(1)) {
        s.reachable = measure_reachable();
        s.measured_at = now;
    }
    return s.reachable;
}

void net_set_reachable_override(std::optional<bool> reachable) {
    S().reachable_override = reachable;
}

std::optional<bool> net_reachable_override() {
    return S().reachable_override;
}

// Uses the parser http_request uses, but not its scheme rules: plain http to a remote host parses
// here and is still refused there.
std::optional<UrlParts> url_parse(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return std::nullopt;
    std::optional<UrlParts> out;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        out = UrlParts{url_part(u, CURLUPART_SCHEME),   url_part(u, CURLUPART_USER),
                       url_part(u, CURLUPART_PASSWORD), url_part(u, CURLUPART_HOST),
                       url_part(u, CURLUPART_PORT),     url_part(u, CURLUPART_PATH),
                       url_part(u, CURLUPART_QUERY),    url_part(u, CURLUPART_FRAGMENT)};
    }
    curl_url_cleanup(u);
    return out;
}

bool net_host_is_loopback(const std::string& host) {
    return is_loopback_host(host);
}

void net_set_recording(bool on) {
    S().recording = on;
}

// This is the live list: a later recorded request can move or drop entries, so copy what must
// last.
const std::vector<RecordedRequest>& net_recorded_requests() { return S().recorded; }

void net_clear_recorded() { S().recorded.clear(); }

}  // namespace plat
