// The whole game against the local API server over loopback: a fixture that starts both and
// steps the game until something holds, bounded in frames and wall time.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "actors/score/o_score.h"
#include "actors/store/o_store.h"
#include "core/master/o_master.h"
#include "online/o_http.h"
#include "online/o_jobQ.h"
#include "platform/net/net.h"
#include "tests/server/local_api.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace online_test {

inline constexpr const char* kIdToken = "planted-id-token-7f3a";

class OnlineGame : public ::testing::Test {
  protected:
    void TearDown() override {
        game_.reset();
        server_.reset();
        online::job_file_set_dir("");
        plat::net_set_reachable_override(std::nullopt);
    }

    void start_server(local_api::Options o = {}) {
        server_ = std::make_unique<local_api::Server>(std::move(o));
        ASSERT_TRUE(server_->start());
    }

    // The game on the same data folder as before (a restart), signing in with the planted
    // token on Android; `extra` adds settings members ("\"k\": v, ...").
    void boot(const std::string& extra = "", const std::string& base = "") {
        game_.reset();
        test_support::HarnessConfig cfg;
        cfg.data_dir = dir_.path();
        cfg.record_requests = record_;
        // A base of "-" leaves the setting out.
        const std::string address = base.empty() ? server_->base() : base;
        cfg.settings_json =
            "{" + (address == "-" ? std::string() : "\"api_base_url\": \"" + address + "\", ") +
            "\"platform\": \"android\", \"signin_answer_frames\": 20, \"signin_id_token\": \"" +
            kIdToken + "\"" + (extra.empty() ? "" : ", " + extra) + "}";
        game_ = std::make_unique<test_support::GameHarness>(cfg);
        ASSERT_TRUE(game_->booted());
        game_->step(2);
    }

    // Steps until `done` holds; false after `frames` frames or 20 seconds.
    bool step_until(const std::function<bool()>& done, int frames = 20000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int f = 0; f < frames; ++f) {
            if (done()) return true;
            if (std::chrono::steady_clock::now() > until) return false;
            game_->step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }

    online::JobQueue& jobs() { return plat::inst<online::o_jobQ>()->jobQ[0]; }
    bool queue_idle() {
        online::o_jobQ* q = plat::inst<online::o_jobQ>();
        return q && q->jobQ[0].empty() && plat::net_pending() == 0;
    }
    core::o_master& master() { return *plat::inst<core::o_master>(); }
    actors::o_score& score() { return *plat::inst<actors::o_score>(); }
    actors::o_store& store() { return *plat::inst<actors::o_store>(); }
    online::o_http& http() { return *plat::inst<online::o_http>(); }

    // Signs in, logs in and waits for every follow-up to be answered.
    void log_in() {
        ASSERT_TRUE(step_until([&] { return online::http_token_held() && queue_idle(); }));
    }

    // The server's log reduced to "METHOD path" lines.
    std::vector<std::string> server_calls() const {
        std::vector<std::string> out;
        for (const local_api::Logged& l : server_->log()) out.push_back(l.method + " " + l.path);
        return out;
    }

    test_support::TempDir dir_;
    bool record_ = false;
    std::unique_ptr<local_api::Server> server_;
    std::unique_ptr<test_support::GameHarness> game_;
};

}  // namespace online_test
