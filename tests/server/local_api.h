// Layer tests (cmake/layers.cmake).
// A stand-in for the game's web API on a loopback port: every route of the endpoint table, the
// answer shapes the game reads, bearer tokens, checked bodies, players, scores, owned items, a
// leaderboard in pages of ten, and faults injected by method, path and count. Everything is in
// memory. Tests hold one; build/local_api_server runs one for a person or a script.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/json/json.h"
#include "tests/support/test_server.h"

namespace local_api {

// One injected fault: it hits `count` matching requests after the first `after` have passed.
struct Fault {
    std::string method;  // empty: any
    std::string path;    // without the query; empty: any
    int after = 0;
    int count = 1;
    // "status" (answered so, not handled; a 2xx is handled and answered under that status),
    // "delay" (handled, answered late), "garble" (handled,
    // broken JSON), "cut" (handled, the connection ends mid-answer), "expire" (the token shown
    // has run out: 401), "refuse_refresh" (the refresh answered 401), "link" (handled, every
    // page link of the answer replaced by `link`).
    std::string kind = "status";
    int status = 500;
    int delay_ms = 0;
    plat::Json link;
    int seen = 0, hits = 0;
};
// A list of faults as JSON objects with the members above; empty on a bad text.
std::vector<Fault> faults_from_json(const plat::Json& list);

// What the server saw of each request, in order.
struct Logged {
    std::string method, path, query, body;
    bool bearer = false;  // an Authorization header came with it
    int status = 0;       // what was answered
    std::string fault;    // the kind that hit it, or empty
};

struct BoardEntry {
    int position = 0;
    std::string player_id, name;
    long long distance = 0;
};

struct Options {
    int port = 0;     // 0: any free port
    int players = 0;  // scored players seeded before anyone logs in
    std::vector<Fault> faults;
    long long token_lifetime_s = 3600;
};

class Server {
  public:
    explicit Server(Options options = {});
    ~Server();
    bool start();
    void stop();
    std::string base() const;  // http://127.0.0.1:<port>

    void add_fault(Fault f);
    void expire_tokens();  // every access token given so far is refused from now on

    std::vector<Logged> log() const;
    std::vector<BoardEntry> board() const;
    // The player a Google Play id token names, or empty when it never logged in.
    std::string player_of_id_token(const std::string& id_token) const;
    plat::Json player_state(const std::string& player_id) const;  // balance, items, scores
    plat::Json state() const;  // board, players: what GET /local/state answers

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace local_api
