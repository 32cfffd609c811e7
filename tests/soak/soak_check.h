// The soak's invariants, checked on the world as each frame leaves it: motion finite and within
// its caps, one character and at most one bot of its own, the ground planet agreeing with the
// state, every short state (bounces, swaps, the frozen state, deaths, the bots' faces and
// routes) ended within its length, the planets' alien counts, the power-up slots and shields,
// projectiles gone once off camera, the score's distance and its statistics per star system,
// one count and one score post per run, the cycle moving on, and the live instances bounded.
// The first broken invariant is kept, with its frame and instance.
//
//   SoakChecker check;
//   for (...) { h.step(); if (!check.after_frame(h)) break; }
//   EXPECT_TRUE(check.ok()) << check.failure();
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "tests/support/harness.h"

namespace soak {

class SoakChecker {
  public:
    // False once an invariant has broken (then failure() says which, where and when).
    bool after_frame(test_support::GameHarness& h);
    bool ok() const { return failure_.empty(); }
    const std::string& failure() const { return failure_; }

    // What the run met: kind names of every instance seen, runs started, the star systems the
    // runs started in, the bots seen by kind name, and frames by game state.
    const std::set<std::string>& kinds_met() const { return kinds_met_; }
    // The character's local states seen, and whether it ever held a shield or an ability.
    const std::set<std::string>& events_met() const { return events_met_; }
    int runs_started() const { return runs_started_; }
    int runs_counted() const { return runs_counted_; }

  private:
    struct Track {
        int state = -1;   // the local state last seen
        int frames = 0;   // steps it has been in that state
    };

    void fail(long long frame, const plat::Instance* i, const std::string& what);
    void check_character(long long frame, bool stepped_play, bool stepped_run);
    void check_bots(long long frame, bool stepped_run);
    void check_objects(long long frame, bool stepped_play);
    void check_pickups(long long frame);
    void check_score(long long frame);
    void check_cycle(long long frame, test_support::GameHarness& h);
    // Counts a step in `state` for the instance; returns the steps it has been there.
    int count_state(std::unordered_map<uint64_t, Track>& tracks, const plat::Instance& i,
                    int state, bool stepped);

    std::string failure_;
    int state_prev_ = -1;  // gameState at the previous look: the state the frame ran in
    int state_frames_ = 0;
    double travel_prev_ = -1;  // the character's travelled height at the previous look
    std::unordered_map<uint64_t, Track> obj_tracks_, char_tracks_, bot_tracks_;
    std::set<uint64_t> bullets_prev_;  // serials of live bullets at the previous look
    std::set<std::string> kinds_met_, events_met_;
    int runs_started_ = 0;
    int runs_counted_ = 0;
    int run_num_at_start_ = -1;
    std::string data_dir_;
};

}  // namespace soak
