// A small HTTP server on a loopback port for tests: answers the routes a test registers, keeps
// every request it received, and has switches that make every answer fail. With TLS it serves
// a self-signed certificate made when it starts.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

struct ReceivedRequest {
    std::string method;
    std::string path;   // without the query
    std::string query;  // the text after '?', empty when none
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
    std::string header(const std::string& name) const;  // any case; empty when missing
};

struct Reply {
    int status = 200;
    std::string body;
    int delay_ms = 0;  // waits this long before answering; cut short when the server stops
    std::string content_type = "application/json";
    bool cut = false;  // the connection closes half-way through the body
};

// While set, every answer is changed this way whatever its route says.
struct Faults {
    int status = 0;        // e.g. 401 or 500; 0 keeps the route's
    int delay_ms = 0;      // added before every answer
    bool garbled = false;  // the body becomes garble(body)
};

struct ServerOptions {
    bool tls = false;
    // Who the certificate is made out to: addresses become IP names, the rest DNS names.
    std::vector<std::string> cert_names = {"127.0.0.1", "localhost"};
    int port = 0;  // 0: any free port
};

class TestServer {
public:
    using Handler = std::function<Reply(const ReceivedRequest&)>;

    explicit TestServer(ServerOptions options = {});
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Whether this build can serve TLS (the support library built with OpenSSL).
    static bool tls_available();
    // Broken JSON made from a body: what a garbling server sends.
    static std::string garble(const std::string& body);

    // Listens on a free loopback port. False when it cannot (or TLS is asked for without it).
    bool start();
    void stop();  // also done by the destructor
    int port() const;
    std::string url(const std::string& path) const;  // http(s)://127.0.0.1:<port><path>
    const std::string& ca_file() const;  // the certificate as PEM, to trust it; empty without TLS

    // A request with no route is answered 404 with an empty body.
    void route(const std::string& method, const std::string& path, Reply reply);
    void route(const std::string& method, const std::string& path, Handler handler);
    void set_faults(Faults faults);

    std::vector<ReceivedRequest> requests() const;
    void clear_requests();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace test_support
