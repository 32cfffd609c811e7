// build/local_api_server: the local stand-in for the game's web API, for playing online on this
// machine. Prints its base address as the first line, then serves until interrupted.
//
//   local_api_server [--port P] [--players N] [--faults FILE] [--token-lifetime SECONDS]
//                    [--state-out FILE]
//
// --state-out writes what GET /local/state answers (the leaderboard, the players, the requests
// seen) to FILE when the server is stopped.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "tests/server/local_api.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void on_signal(int) {
    g_stop = 1;
}

bool read_int(const char* text, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (!end || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

int usage() {
    std::cerr << "usage: local_api_server [--port P] [--players N] [--faults FILE] "
                 "[--token-lifetime SECONDS] [--state-out FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    local_api::Options opt;
    std::string state_out;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        long long v = 0;
        if (a == "--port") {
            if (!read_int(argv[++i], 0, 65535, v)) return usage();
            opt.port = int(v);
        } else if (a == "--players") {
            if (!read_int(argv[++i], 0, 100000, v)) return usage();
            opt.players = int(v);
        } else if (a == "--token-lifetime") {
            if (!read_int(argv[++i], 1, 1000000000, v)) return usage();
            opt.token_lifetime_s = v;
        } else if (a == "--state-out") {
            state_out = argv[++i];
        } else if (a == "--faults") {
            std::ifstream f(argv[++i]);
            std::stringstream text;
            text << f.rdbuf();
            plat::JsonResult j = plat::json_decode(text.str());
            if (!f || !j.ok || !j.value.is_array()) {
                std::cerr << "local_api_server: the faults file is not a JSON list\n";
                return 2;
            }
            opt.faults = local_api::faults_from_json(j.value);
        } else {
            return usage();
        }
    }
    local_api::Server server(opt);
    if (!server.start()) {
        std::cerr << "local_api_server: cannot listen\n";
        return 1;
    }
    std::cout << server.base() << std::endl;
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    while (!g_stop) pause();
    server.stop();
    if (!state_out.empty()) {
        std::ofstream out(state_out);
        out << plat::json_encode(server.state()) << "\n";
        if (!out) return 1;
    }
    return 0;
}
