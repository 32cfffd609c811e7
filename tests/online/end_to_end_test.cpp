// build/game playing by itself against build/local_api_server, both as their own processes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "online/job_file.h"
#include "platform/json/json.h"
#include "platform/storage/storage.h"
#include "tests/support/run_game.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

constexpr const char* kToken = "e2e-planted-id-token-93b1";

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The server program, stopped (and its state written) when this goes.
class ServerProcess {
  public:
    bool start(const std::string& state_out, const std::string& faults) {
        const char* dir = std::getenv("GAME_BUILD_DIR");
        std::string bin = std::string(dir ? dir : ".") + "/local_api_server";
        if (access(bin.c_str(), X_OK) != 0) return false;
        std::vector<std::string> args = {bin,  "--port",      "0",      "--players",
                                         "30", "--state-out", state_out};
        if (!faults.empty()) args.insert(args.end(), {"--faults", faults});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0) return false;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
        posix_spawn_file_actions_addclose(&fa, fds[0]);
        const int rc = posix_spawn(&pid_, bin.c_str(), &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            pid_ = -1;
            return false;
        }
        FILE* out = fdopen(fds[0], "r");
        char line[256] = {};
        const bool ok = out && std::fgets(line, sizeof line, out);
        if (out) std::fclose(out);
        base_ = line;
        while (!base_.empty() && (base_.back() == '\n' || base_.back() == '\r')) base_.pop_back();
        return ok && base_.rfind("http://127.0.0.1:", 0) == 0;
    }
    bool stop() {
        if (pid_ <= 0) return false;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    ~ServerProcess() { stop(); }
    const std::string& base() const { return base_; }

  private:
    pid_t pid_ = -1;
    std::string base_;
};

struct PlayedRun {
    plat::Json game, server;
    std::string log, state_text;
    std::vector<std::string> data_texts;
    std::vector<std::string> queued_posts;  // the score posts left in the job file
};

void play(const std::string& faults_json, const std::string& extra_settings, PlayedRun& run,
          int frames = 20000) {
    test_support::TempDir dir;
    const std::string data = dir.file("D"), log = dir.file("L"), state = dir.file("s.json"),
                      srv_state = dir.file("server.json"), settings = dir.file("S.json");
    std::filesystem::create_directories(data);
    std::string faults;
    if (!faults_json.empty()) {
        faults = dir.file("faults.json");
        std::ofstream(faults) << faults_json;
    }
    ServerProcess server;
    ASSERT_TRUE(server.start(srv_state, faults));
    std::ofstream(settings) << "{\"api_base_url\": \"" << server.base()
                            << "\", \"platform\": \"android\"" << extra_settings << "}";
    setenv("GAME_SIGNIN_ID_TOKEN", kToken, 1);
    const int rc = test_support::run_game({"--headless", "--no-draw", "--autoplay", "--frames",
                                           std::to_string(frames), "--data-dir", data, "--settings", settings,
                                           "--log", log, "--state-out", state});
    unsetenv("GAME_SIGNIN_ID_TOKEN");
    ASSERT_EQ(rc, 0);
    ASSERT_TRUE(server.stop());
    run.log = read_text(log);
    run.state_text = read_text(state);
    run.game = plat::json_decode(run.state_text).value;
    run.server = plat::json_decode(read_text(srv_state)).value;
    for (const auto& e : std::filesystem::recursive_directory_iterator(data))
        if (e.is_regular_file()) run.data_texts.push_back(read_text(e.path().string()));
    plat::LoadResult jobs = plat::storage_load(plat::path_join(data, online::kJobFileName));
    if (jobs.status == plat::LoadStatus::ok)
        for (auto it = jobs.map.begin(); it != jobs.map.end(); ++it)
            if (it->is_array() && (*it)[4][0] == 5) run.queued_posts.push_back((*it)[4][2]);
}

void expect_no_secret(const PlayedRun& run) {
    for (const char* secret : {kToken, "lsrv-"}) {
        EXPECT_EQ(run.log.find(secret), std::string::npos) << secret;
        EXPECT_EQ(run.state_text.find(secret), std::string::npos) << secret;
        for (const std::string& t : run.data_texts)
            EXPECT_EQ(t.find(secret), std::string::npos) << secret;
    }
}

const plat::Json& our_player(const PlayedRun& run) {
    for (auto it = run.server["players"].begin(); it != run.server["players"].end(); ++it)
        if (it.key().rfind("p", 0) == 0) return *it;
    static const plat::Json none;
    return none;
}

TEST(EndToEnd, TheGamePlaysOnlineAndTheStateShowsTheServersLeaderboard) {
    PlayedRun run;
    ASSERT_NO_FATAL_FAILURE(play("", "", run));
    const plat::Json& online = run.game["online"];
    EXPECT_EQ(online["isSignedIn"], 1);
    EXPECT_EQ(online["isSetUp"], 1);
    const int runs = run.game["run_num_crnt"].get<int>();
    ASSERT_GE(runs, 2);  // runs last up to 2 minutes of play each

    // Each run's post reached the server once (a first score too, had a run come before the
    // setup).
    int posts = 0, first_scores = 0;
    for (const plat::Json& r : run.server["requests"]) {
        if (r["path"] != "/v1/player/scores" || r["status"] != 201) continue;
        ++posts;
        if (!plat::json_decode(r["body"].get<std::string>()).value.contains("gameMode"))
            ++first_scores;
    }
    EXPECT_LE(first_scores, 1);
    // The last run's post may still be on its way when the frames run out.
    const int queued = int(run.queued_posts.size());
    EXPECT_EQ(posts + queued, runs + first_scores);

    // The state's top ten and place are the server's.
    const plat::Json& board = run.server["board"];
    ASSERT_GE(board.size(), 10u);
    ASSERT_EQ(online["leaderboard"].size(), 10u);
    std::string me;
    for (auto it = run.server["players"].begin(); it != run.server["players"].end(); ++it)
        if (it.key().rfind("p", 0) == 0) me = it.key();
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(online["leaderboard"][i]["position"], board[i]["position"]);
        EXPECT_EQ(online["leaderboard"][i]["name"], board[i]["name"]);
        EXPECT_EQ(online["leaderboard"][i]["distance"], board[i]["distance"]);
        EXPECT_EQ(online["leaderboard"][i]["current"], board[i]["player"] == me);
    }
    int place = -1;
    for (const plat::Json& e : board)
        if (e["player"] == me) place = e["position"].get<int>();
    // The game's place is the one its last player page gave (the second of the two board pages
    // it asks for after each post). When the frames ran out before both were asked for after the
    // last post, the state may still show the place from before that post, which can only have
    // moved the player up since.
    const plat::Json& requests = run.server["requests"];
    int pages_after_post = 0;
    for (const plat::Json& r : requests) {
        if (r["path"] == "/v1/player/scores" && r["method"] == "POST" && r["status"] == 201)
            pages_after_post = 0;
        if (r["path"] == "/v1/scores" && r["method"] == "GET") ++pages_after_post;
    }
    const int shown = online["leaderboard_player_position"].get<int>();
    if (pages_after_post < 2)
        EXPECT_GE(shown, place) << "the place can only lag behind the server's";
    else
        EXPECT_EQ(shown, place);
    expect_no_secret(run);
}

TEST(EndToEnd, UnderFaultsEveryScoreEndsOnTheServerOnceOrInTheJobFile) {
    const std::string faults = R"([
        {"method": "POST", "path": "/v1/player/scores", "after": 1, "count": 2, "status": 500},
        {"method": "POST", "path": "/v1/player/scores", "after": 4, "count": 1, "status": 503},
        {"method": "POST", "path": "/v1/player/scores", "after": 6, "count": 1, "kind": "cut"},
        {"method": "POST", "path": "/v1/player/scores", "after": 8, "count": 1, "kind": "delay",
         "delay_ms": 1500},
        {"method": "POST", "path": "/v1/player/scores", "after": 10, "count": 1,
         "kind": "garble"},
        {"method": "POST", "path": "/v1/player/scores", "after": 12, "count": 1,
         "kind": "expire"},
        {"kind": "refuse_refresh", "count": 1},
        {"method": "GET", "path": "/v1/scores", "after": 1, "count": 2, "kind": "link",
         "link": "https://evil.test/steal"},
        {"method": "GET", "path": "/v1/scores", "after": 4, "count": 2, "kind": "garble"},
        {"method": "GET", "path": "/v1/player/statistics", "after": 1, "count": 1, "status": 503}
    ])";
    PlayedRun run;
    // Enough runs, and wall time, for the posts to meet every fault: without drawing the game
    // runs frames far faster than the slow answer and its time-out take.
    ASSERT_NO_FATAL_FAILURE(play(faults, ", \"http_total_timeout_ms\": 500", run, 300000));
    std::map<std::string, int> stored;
    for (const plat::Json& s : our_player(run)["scores"]) ++stored[plat::json_encode(s)];
    // Every body the game sent is stored once, or waits in the job file for the next launch.
    int checked = 0;
    std::map<std::string, bool> seen;
    for (const plat::Json& r : run.server["requests"]) {
        if (r["path"] != "/v1/player/scores" || !r.contains("body")) continue;
        const std::string body =
            plat::json_encode(plat::json_decode(r["body"].get<std::string>()).value);
        if (seen[body]) continue;
        seen[body] = true;
        ++checked;
        bool queued = false;
        for (const std::string& q : run.queued_posts)
            queued |= plat::json_encode(plat::json_decode(q).value) == body;
        EXPECT_TRUE(stored[body] == 1 || (stored[body] == 0 && queued)) << body;
    }
    // Runs that end alike within one second post the same body, which the server keeps once.
    EXPECT_GE(checked, 1);
    int faulted = 0;
    for (const plat::Json& r : run.server["requests"])
        faulted += r["path"] == "/v1/player/scores" && r["fault"] != "" ? 1 : 0;
    EXPECT_GE(faulted, 6);
    for (const auto& [body, n] : stored) EXPECT_EQ(n, 1) << body;
    // The faults were met: a failure line, a refused refresh answered by a new sign-in, a
    // refused link.
    EXPECT_NE(run.log.find("HTTP Request Failed"), std::string::npos);
    EXPECT_NE(run.log.find("page link for endpoint"), std::string::npos);
    EXPECT_EQ(run.log.find("evil.test"), std::string::npos);
    expect_no_secret(run);
}

}  // namespace
