/*
 * Runs an HTTP or HTTPS server on the loopback interface inside the test process, answering from a
 * table of routes and keeping a log of what arrived. start() binds the port and hands the accept
 * loop to a thread; each request then goes through Impl::answer, which logs it, picks a handler,
 * applies the faults and writes the reply. Routes, faults and log are shared between the test and
 * the server's threads under one mutex. When the library is not compiled in, a second set of the
 * same methods does nothing and start() returns false.
 */
#include "tests/support/test_server.h"

#include <algorithm>
#include <cctype>

namespace test_support {

// Lowercases the name because received() stores its keys in lower case. A header that was not sent
// gives an empty string, just like one sent empty.
std::string ReceivedRequest::header(const std::string& name) const {
    std::string key = name;
    for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
    auto it = headers.find(key);
    return it == headers.end() ? std::string() : it->second;
}

// Keeps the first half and adds a tail that breaks JSON: {"a":1} has 7 characters, keeps 3 and
// becomes {"a"}{, while an empty body becomes the tail alone.
std::string TestServer::garble(const std::string& body) {
    return body.substr(0, body.size() / 2) + "\"}{,";
}

}  // namespace test_support

// The server needs the cpp-httplib library and OpenSSL; its compile flags bring this define.
// Without them every start() fails and the tests that need a server skip.
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <arpa/inet.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>

#include "tests/support/temp_dir.h"

namespace test_support {
namespace {

bool is_ip(const std::string& name) {
    // Sixteen bytes hold an IPv6 address, the longer of the two forms.
    unsigned char buf[16];
    return inet_pton(AF_INET, name.c_str(), buf) == 1 ||
           inet_pton(AF_INET6, name.c_str(), buf) == 1;
}

// A self-signed certificate for the names, valid for an hour, written as PEM to pem_path.
bool make_certificate(const std::vector<std::string>& names, const std::string& pem_path,
                      X509** cert_out, EVP_PKEY** key_out) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        // Versions count from zero, so 2 means X.509 v3, which the extensions below need.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Begins a minute in the past, so a client whose clock runs slightly behind still accepts
        // it.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* subject = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("test server"), -1, -1,
                                   0);
        // Issuer and subject are the same name, as a self-signed certificate requires.
        X509_set_issuer_name(cert, subject);

        // Each name gets the prefix of its type, since clients match addresses and host names
        // against different entries: host a and address b give "DNS:a,IP:b" when b parses as an
        // address.
        std::string alt;
        for (const std::string& n : names) alt += (alt.empty() ? "" : ",") +
                                                  std::string(is_ip(n) ? "IP:" : "DNS:") + n;
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // CA:TRUE lets a client load this same certificate as its authority and so verify the
        // server with it.
        for (auto [nid, value] : {std::pair<int, std::string>{NID_subject_alt_name, alt},
                                  {NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
            ok = ok && ext && X509_add_ext(cert, ext, -1) == 1;
            // X509_add_ext stores a copy, so this one is freed whether or not it was added;
            // freeing null does nothing.
            X509_EXTENSION_free(ext);
        }
        // Signing comes last because the signature covers everything set above. It returns the
        // signature's size, hence the test for more than 0.
        ok = ok && X509_sign(cert, key, EVP_sha256()) > 0;
    }
    if (ok) {
        FILE* f = std::fopen(pem_path.c_str(), "w");
        // Only the certificate goes into the file; the private key stays in memory.
        ok = f && PEM_write_X509(f, cert) == 1;
        if (f) std::fclose(f);
    }
    // On failure both objects are freed here and the outputs stay untouched; on success the caller
    // owns both and must free them.
    if (!ok) {
        X509_free(cert);
        EVP_PKEY_free(key);
        return false;
    }
    *cert_out = cert;
    *key_out = key;
    return true;
}

ReceivedRequest received(const httplib::Request& req) {
    ReceivedRequest r;
    r.method = req.method;
    r.path = req.path;
    // The query is what follows the first question mark, still encoded as sent: "/a?x=1&y=2" gives
    // "x=1&y=2".
    if (size_t q = req.target.find('?'); q != std::string::npos) r.query = req.target.substr(q + 1);
    for (const auto& [name, value] : req.headers) {
        std::string key = name;
        for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
        // A header sent more than once keeps only the last value visited.
        r.headers[key] = value;
    }
    r.body = req.body;
    return r;
}

}  // namespace

// mu guards stopping, routes, faults and log once the server runs. Handlers hold a reference to
// this object, so it must outlive the server thread, which the destructor ensures by calling
// stop().
struct TestServer::Impl {
    ServerOptions options;
    TempDir dir;
    std::string ca_file;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = -1;

    mutable std::mutex mu;
    std::condition_variable wake;  // cuts delays short when stopping
    bool stopping = false;
    std::map<std::string, Handler> routes;  // "METHOD /path"
    Faults faults;
    std::vector<ReceivedRequest> log;

    void answer(const httplib::Request& req, httplib::Response& res) {
        ReceivedRequest r = received(req);
        Handler handler;
        Faults f;
        {
            // Handler and faults are copied under the lock and used after it is released, so a
            // handler may itself call route() or requests() without deadlock, and a slow one does
            // not block other requests.
            std::lock_guard<std::mutex> lock(mu);
            log.push_back(r);
            auto it = routes.find(r.method + " " + r.path);
            if (it != routes.end()) handler = it->second;
            f = faults;
        }
        Reply reply = handler ? handler(r) : Reply{404, "", 0, "text/plain"};
        // Faults override the route's reply, and the 404 for an unknown route too; a status of 0
        // leaves the reply's own.
        if (f.status) reply.status = f.status;
        if (f.garbled) reply.body = garble(reply.body);
        const int delay = reply.delay_ms + f.delay_ms;
        if (delay > 0) {
            // The two delays add up: 200 ms in the reply and 300 ms in the faults wait 500 ms.
            // Waiting releases the mutex, and only stopping ends it early.
            std::unique_lock<std::mutex> lock(mu);
            wake.wait_for(lock, std::chrono::milliseconds(delay), [&] { return stopping; });
        }
        res.status = reply.status;
        if (reply.cut) {
            // Promises the whole length, sends half and gives up: the client sees the
            // connection end mid-answer.
            const std::string body = reply.body.empty() ? std::string("{}") : reply.body;
            // The provider is called after this function has returned, so it captures its own copy
            // of the body.
            res.set_content_provider(body.size(), reply.content_type.c_str(),
                                     [body](size_t, size_t, httplib::DataSink& sink) {
                                         sink.write(body.data(), body.size() / 2);
                                         return false;
                                     });
            return;
        }
        res.set_content(reply.body, reply.content_type.c_str());
    }
};

// Ignoring SIGPIPE applies to the whole process and stays in force after the server is gone.
TestServer::TestServer(ServerOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    // A client that gives up closes its end while an answer may still be written to it.
    std::signal(SIGPIPE, SIG_IGN);
}

TestServer::~TestServer() { stop(); }

bool TestServer::tls_available() { return true; }

// Returns true only once the server accepts connections. A start after stop() keeps routes, faults
// and log, but writes a new certificate when TLS is on and, without a fixed port, may get a
// different one.
bool TestServer::start() {
    Impl& m = *impl_;
    // While a server object exists, a second call starts nothing and just reports whether a port
    // was bound.
    if (m.server) return m.port > 0;
    m.stopping = false;
    if (m.options.tls) {
        X509* cert = nullptr;
        EVP_PKEY* key = nullptr;
        m.ca_file = m.dir.file("cert.pem");
        if (!make_certificate(m.options.cert_names, m.ca_file, &cert, &key)) return false;
        m.server = std::make_unique<httplib::SSLServer>(cert, key);
        X509_free(cert);  // the server holds its own references
        EVP_PKEY_free(key);
    } else {
        m.server = std::make_unique<httplib::Server>();
    }
    if (!m.server->is_valid()) return false;
    // One request per connection: a kept-alive connection would hold stop() for seconds.
    m.server->set_keep_alive_max_count(1);
    auto handler = [&m](const httplib::Request& req, httplib::Response& res) {
        m.answer(req, res);
    };
    m.server->Get(".*", handler);
    m.server->Post(".*", handler);
    m.server->Put(".*", handler);
    m.server->Patch(".*", handler);
    m.server->Delete(".*", handler);
    if (m.options.port > 0)
        m.port = m.server->bind_to_port("127.0.0.1", m.options.port) ? m.options.port : -1;
    else
        m.port = m.server->bind_to_any_port("127.0.0.1");
    if (m.port <= 0) return false;
    // The port is bound before the thread starts, so url() is already right when start() returns.
    m.thread = std::thread([&m] { m.server->listen_after_bind(); });
    // stop() only takes effect once the accept loop runs.
    for (int i = 0; i < 5000 && !m.server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m.server->is_running();
}

void TestServer::stop() {
    Impl& m = *impl_;
    if (!m.server) return;
    {
        // Set under the lock, so a delayed answer cannot miss the wake-up between checking the
        // flag and going to sleep.
        std::lock_guard<std::mutex> lock(m.mu);
        m.stopping = true;
    }
    m.wake.notify_all();
    m.server->stop();
    // The thread is still inside the server's accept loop until it is joined, so the server may be
    // destroyed only after this.
    if (m.thread.joinable()) m.thread.join();
    m.server.reset();
}

int TestServer::port() const { return impl_->port; }

// Uses the port found by start(), so ask for it after a successful start.
std::string TestServer::url(const std::string& path) const {
    return std::string(impl_->options.tls ? "https" : "http") + "://127.0.0.1:" +
           std::to_string(impl_->port) + path;
}

const std::string& TestServer::ca_file() const { return impl_->ca_file; }

void TestServer::route(const std::string& method, const std::string& path, Reply reply) {
    route(method, path, [reply](const ReceivedRequest&) { return reply; });
}

// A second route for the same method and path replaces the first. Handlers run on the server's
// threads, possibly several at once, so state they share with the test needs its own locking.
void TestServer::route(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->routes[method + " " + path] = std::move(handler);
}

void TestServer::set_faults(Faults faults) {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->faults = faults;
}

// Returns a copy, since the server may add to the log while the caller reads.
std::vector<ReceivedRequest> TestServer::requests() const {
    std::lock_guard<std::mutex> lock(impl_->mu);
    return impl_->log;
}

void TestServer::clear_requests() {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->log.clear();
}

}  // namespace test_support

#else

namespace test_support {

// ca_file() returns a reference, so this variant too needs a string that outlives the call.
struct TestServer::Impl {
    std::string ca_file;
};

TestServer::TestServer(ServerOptions) : impl_(std::make_unique<Impl>()) {}
TestServer::~TestServer() = default;
bool TestServer::tls_available() { return false; }
bool TestServer::start() { return false; }
void TestServer::stop() {}
int TestServer::port() const { return -1; }
std::string TestServer::url(const std::string&) const { return {}; }
const std::string& TestServer::ca_file() const { return impl_->ca_file; }
void TestServer::route(const std::string&, const std::string&, Reply) {}
void TestServer::route(const std::string&, const std::string&, Handler) {}
void TestServer::set_faults(Faults) {}
std::vector<ReceivedRequest> TestServer::requests() const { return {}; }
void TestServer::clear_requests() {}

}  // namespace test_support

#endif
