/*
 * Checks a running game from outside after every frame and keeps the first broken rule as text.
 * after_frame drives it: it works out from the state stored at the previous look whether the frame
 * just run was a play frame or a run frame, hands that to the separate checks, and only then
 * stores the current state and travel for the next look. The checks read live instances directly
 * and compare them with each other, with fixed limits and with what earlier looks left behind.
 * Per-instance tracks, keyed by serial, hold how long an object has stayed in one local state.
 * Once a failure is kept, later calls do no checking and return false.
 */
#include "tests/soak/soak_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "actors/hazards/o_alien_par.h"
#include "actors/hazards/o_bullet_par.h"
#include "actors/pickups/o_pickups.h"
#include "actors/player/o_player.h"
#include "actors/score/o_score.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/starsobj/planets.h"
#include "core/globals.h"
#include "core/pending_kinds.h"
#include "platform/loop/engine.h"
#include "tests/support/job_queue.h"

namespace soak {
namespace {

using namespace actors;
namespace bot = core::pending::o_bot_par;

// Steps each short state may last before it counts as stuck: the squash of a bounce, the
// swap's shrink, travel and growth, the frozen state's 90 frames, the deaths' fades.
constexpr int kBounceStepsMax = 30;
// The limits are inclusive, since the checks fail on a count greater than the limit: a frozen
// character passes at 91 steps and fails at 92.
constexpr int kSwapStepsMax = 60;
constexpr int kLandStepsMax = 30;
constexpr int kFrozenStepsMax = 91;
constexpr int kCharDeathStepsMax = 62;  // the 60-frame fade, and the step that sees it end
constexpr int kObjDeathStepsMax = 32;   // the longest object fade is 30 frames
constexpr int kOrbActiveStepsMax = 2;
// A bot's: one init step; Vox's face for 120 frames and its idle face's regrowth; Kay's and
// Ilo's routes, each leg across the view at 10 units a frame; the 60-frame fade.
constexpr int kBotInitStepsMax = 2;
// 120 frames of face leave 50 steps for the idle face to grow back.
constexpr int kVoxFaceStepsMax = 170;
constexpr int kBotRouteStepsMax = 900;
constexpr int kBotDeathStepsMax = 62;
// The autoplay quits a run after 7200 play frames; nothing else should hold a state a minute.
constexpr int kPlayFramesMax = 7201;
// One minute at 60 frames a second; it covers all game states but play, which has its own longer
// limit.
constexpr int kOtherStateFramesMax = 3600;
constexpr int kLiveInstancesMax = 5000;
// Slack for comparing a velocity with its maximum, so rounding in the last digits does not count
// as going over.
constexpr double kEps = 1e-9;

// Must run before the limit checks on the same values: a NaN compares false with everything, so
// abs(v) > max would let it through.
bool finite_all(std::initializer_list<double> v) {
    return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
}

// The same three states that after_frame spells out for stepped_run, asked here of the current
// state and there of the previous one. A new run state has to go into both.
bool in_run_state(int s) {
    return s == core::gS_play || s == core::gS_playDeath || s == core::gS_playScores;
}

}  // namespace

// Only the first failure is kept, so the text names the earliest symptom even when later checks of
// the same frame also fail. The instance may be null, for failures that belong to no single
// object.
void SoakChecker::fail(long long frame, const plat::Instance* i, const std::string& what) {
    if (!failure_.empty()) return;
    std::ostringstream o;
    o << "frame " << frame << " (game state " << int(core::gameState) << "): ";
    if (i) {
        o << plat::kind_name(i->kind()) << " #" << i->id << " at (" << i->x << ", " << i->y
          << ")";
        // field_read wants a mutable reference, hence the cast; the call only reads. -99 serves as
        // the answer for a kind without a localState, and then nothing is printed for it.
        const double ls = plat::field_read(const_cast<plat::Instance&>(*i), "localState", -99);
        if (ls != -99) o << " localState " << ls;
        o << ": ";
    }
    o << what;
    failure_ = o.str();
}

// Returns the steps spent in the present state. A change of state resets the count to 0 before the
// step is added, so the look that first sees a state after a stepped frame returns 1 and the next
// returns 2. A frame that did not step the object leaves the count alone, so time outside the
// stepped states does not age it.
int SoakChecker::count_state(std::unordered_map<uint64_t, Track>& tracks,
                             const plat::Instance& i, int state, bool stepped) {
    Track& t = tracks[i.serial()];
    if (t.state != state) {
        t.state = state;
        t.frames = 0;
    }
    if (stepped) ++t.frames;
    return t.frames;
}

bool SoakChecker::after_frame(test_support::GameHarness& h) {
    if (!failure_.empty()) return false;
    if (data_dir_.empty()) data_dir_ = h.data_dir();
    const long long frame = h.frame();
    // The state the frame's steps ran in is the one the previous look found.
    const bool stepped_play = state_prev_ == core::gS_play;
    const bool stepped_run = stepped_play || state_prev_ == core::gS_playDeath ||
                             state_prev_ == core::gS_playScores;
    // The checks come before state_prev_ and travel_prev_ are overwritten below: check_cycle finds
    // a state change through the first, and check_score needs both as the previous look left them.
    check_cycle(frame, h);
    check_character(frame, stepped_play, stepped_run);
    check_bots(frame, stepped_run);
    check_objects(frame, stepped_play);
    check_pickups(frame);
    check_score(frame);
    state_prev_ = core::gameState;
    const o_player* p = plat::inst<o_player>();
    // -1 marks that no character was there, which makes the next distance check skip.
    travel_prev_ = p ? p->travel_dist : -1;
    return failure_.empty();
}

// Watches the game's cycle: how long one state lasts, and, on entering gS_playStart, whether the
// run before it was counted and its score queued exactly once.
void SoakChecker::check_cycle(long long frame, test_support::GameHarness& h) {
    const int state = core::gameState;
    if (state == state_prev_) {
        ++state_frames_;
    } else {
        // The look that finds a new state already counts as its first frame.
        state_frames_ = 1;
        if (state == core::gS_playStart) {
            ++runs_started_;
            const o_score* sc = plat::inst<o_score>();
            // A missing score object reads as -1, which fails against any baseline from an earlier
            // start.
            const int runs = sc ? sc->run_num_crnt : -1;
            // Every run before this one was counted once, and posted once.
            if (run_num_at_start_ >= 0 && runs != run_num_at_start_ + 1)
                fail(frame, sc, "run count went from " + std::to_string(run_num_at_start_) +
                                    " to " + std::to_string(runs) + " over one run");
            const int posts = test_support::score_posts_queued(h.data_dir());
            // The first start seen only sets the baseline. After that, if one start read 3 runs,
            // the next must read 4, with 4 posts in the queue.
            if (run_num_at_start_ >= 0 && posts != runs)
                fail(frame, sc, std::to_string(posts) + " score posts queued for " +
                                    std::to_string(runs) + " runs");
            // Stored after both comparisons, which need the value of the previous start.
            run_num_at_start_ = runs;
            runs_counted_ = runs;
        }
    }
    const int limit = state == core::gS_play ? kPlayFramesMax : kOtherStateFramesMax;
    if (state_frames_ > limit)
        fail(frame, nullptr, "the cycle stands: " + std::to_string(state_frames_) +
                                 " frames in one game state");
    const int live = plat::instance_number(plat::Instance::kind_id());
    if (live > kLiveInstancesMax)
        fail(frame, nullptr, std::to_string(live) + " live instances");
}

// Holds the character to its rules: exactly one during play, finite motion, flight speed within
// its maximum, a ground planet that fits its state, and no short state that outlasts its limit.
void SoakChecker::check_character(long long frame, bool stepped_play, bool stepped_run) {
    const int n = plat::instance_number(o_player::kind_id());
    if (core::gameState == core::gS_play && n != 1)
        fail(frame, nullptr, std::to_string(n) + " characters in play");
    plat::each<o_player>([&](o_player& p) {
        kinds_met_.insert("o_player");
        if (!finite_all({p.x, p.y, p.fly_vel_h, p.fly_vel_v, p.fly_accel_h, p.fly_accel_v,
                         p.grnd_ang, p.grnd_ang_vel, p.travel_dist, p.image_angle}))
            fail(frame, &p, "a position, velocity or acceleration is not finite");
        events_met_.insert("character state " + std::to_string(p.localState));
        if (p.shield_crnt > 0) events_met_.insert("shield held");
        if (p.ability_crnt != core::kNone) events_met_.insert("ability held");
        // Read before count_state, which overwrites the tracked state with the present one; the
        // flight check below needs both.
        const int before = char_tracks_[p.serial()].state;
        const int steps = count_state(char_tracks_, p, p.localState, stepped_run);
        // A flight step that stayed a flight step ends on its clamp.
        if (stepped_play && before == playerLS_fly && p.localState == playerLS_fly &&
            (std::abs(p.fly_vel_h) > p.fly_vel_max + kEps ||
             std::abs(p.fly_vel_v) > p.fly_vel_max + kEps))
            fail(frame, &p, "flight velocity (" + std::to_string(p.fly_vel_h) + ", " +
                                std::to_string(p.fly_vel_v) + ") beyond fly_vel_max " +
                                std::to_string(p.fly_vel_max));
        // The ground link must match the state in both directions: none in flight, and on the
        // ground an id that still resolves to a planet.
        if (core::gameState == core::gS_play) {
            if (p.localState == playerLS_fly && p.grnd_planet != plat::noone)
                fail(frame, &p, "in flight with a ground planet");
            if (p.localState == playerLS_grnd && !plat::inst_get<o_planet_par>(p.grnd_planet))
                fail(frame, &p, "on the ground of no planet");
        }
        // States without a case keep the largest int, so they may last as long as they like.
        int limit = std::numeric_limits<int>::max();
        switch (p.localState) {
            case playerLS_col_asteroid:
            case playerLS_col_wall:
                limit = kBounceStepsMax;
                break;
            case playerLS_swap:
                limit = kSwapStepsMax;
                break;
            case playerLS_land:
                limit = kLandStepsMax;
                break;
            case playerLS_frozen:
                limit = kFrozenStepsMax;
                break;
            case playerLS_death:
                limit = kCharDeathStepsMax;
                break;
            default:
                break;
        }
        if (steps > limit)
            fail(frame, &p, "state " + std::to_string(p.localState) + " for " +
                                std::to_string(steps) + " steps");
    });
}

// Reads the bot through named fields instead of its type, so both fields are checked for existence
// first. Ownership is only demanded during play, while the age of a state counts in all run
// states.
void SoakChecker::check_bots(long long frame, bool stepped_run) {
    const o_player* p = plat::inst<o_player>();
    int bots = 0;
    plat::for_each_instance_named(bot::kind, [&](plat::Instance& b) {
        ++bots;
        const std::string kind = plat::kind_name(b.kind());
        kinds_met_.insert(kind);
        if (!finite_all({b.x, b.y, b.image_angle, b.image_xscale, b.image_yscale}))
            fail(frame, &b, "a position, angle or scale is not finite");
        const plat::FieldRef owner = b.named_field(bot::owner);
        const plat::FieldRef state = b.named_field(bot::localState);
        // The return leaves only this bot's visit; it was already counted above, so the check for
        // more than one bot still sees it.
        if (!plat::field_exists(owner) || !plat::field_exists(state)) {
            fail(frame, &b, "the bot hides its owner or its local state");
            return;
        }
        // Field values come back as doubles, so the id is converted to compare. During play a bot
        // without a character to own it fails too.
        if (core::gameState == core::gS_play && (!p || plat::field_get(owner) != double(p->id)))
            fail(frame, &b, "owned by #" + std::to_string(plat::field_get(owner)) +
                                ", not by the character");
        const int ls = int(plat::field_get(state));
        const int steps = count_state(bot_tracks_, b, ls, stepped_run);
        int limit = std::numeric_limits<int>::max();
        if (ls == bot::lS_init) limit = kBotInitStepsMax;
        // The active limit depends on the kind: 170 steps for Vox's face, 900 for the other bots'
        // routes.
        if (ls == bot::lS_active) limit = kind == bot::kind_vox ? kVoxFaceStepsMax : kBotRouteStepsMax;
        if (ls == bot::lS_death) limit = kBotDeathStepsMax;
        if (steps > limit)
            fail(frame, &b, "bot state " + std::to_string(ls) + " for " + std::to_string(steps) +
                                " steps");
    });
    if (bots > 1) fail(frame, nullptr, std::to_string(bots) + " bots");
}

// Works in two passes. The first visits the star system objects, checks each one and tallies
// aliens by the planet they orbit; the second compares that tally with every planet's own
// alien_num, so it must come after.
void SoakChecker::check_objects(long long frame, bool stepped_play) {
    std::map<plat::InstId, int> aliens_on;
    std::set<uint64_t> bullets_now;
    plat::each<o_starS_obj_par>([&](o_starS_obj_par& o) {
        kinds_met_.insert(plat::kind_name(o.kind()));
        if (!finite_all({o.x, o.y, o.vel_h, o.vel_v, o.accel_h, o.accel_v, o.orbit_ang}))
            fail(frame, &o, "a position, velocity or acceleration is not finite");
        if (std::abs(o.vel_h) > o.vel_max + kEps || std::abs(o.vel_v) > o.vel_max + kEps)
            fail(frame, &o, "velocity (" + std::to_string(o.vel_h) + ", " +
                                std::to_string(o.vel_v) + ") beyond vel_max " +
                                std::to_string(o.vel_max));
        // Objects age only in frames stepped in play, unlike the character and bots, whose counts
        // also run through the death and score states.
        const int steps = count_state(obj_tracks_, o, o.localState, stepped_play);
        if (o.localState == lS_death && steps > kObjDeathStepsMax)
            fail(frame, &o, "dying for " + std::to_string(steps) + " steps");
        if (o.localState == lS_active && dynamic_cast<o_orb_par*>(&o) &&
            steps > kOrbActiveStepsMax)
            fail(frame, &o, "collected for " + std::to_string(steps) + " steps");
        if (auto* a = dynamic_cast<o_alien_par*>(&o)) ++aliens_on[a->orbit_anch];
        if (auto* b = dynamic_cast<o_bullet_par*>(&o)) {
            bullets_now.insert(b->serial());
            // Membership in bullets_prev_ spares a bullet born during this frame; one already
            // there at the last look has had a whole step in which to go.
            if (stepped_play && b->offcam_destroy == 1 && !b->oncam &&
                bullets_prev_.count(b->serial()))
                fail(frame, b, "off camera at the start of its step and still here after it");
        }
    });
    // Replaced only after the loop, because the loop still asks about the previous look's bullets.
    bullets_prev_ = std::move(bullets_now);
    plat::each<o_planet_par>([&](o_planet_par& pl) {
        const int living = aliens_on.count(pl.id) ? aliens_on[pl.id] : 0;
        if (pl.alien_num != living)
            fail(frame, &pl, "alien_num " + std::to_string(pl.alien_num) + " with " +
                                 std::to_string(living) + " aliens on it");
    });
    // Now and then, forget the instances that are gone.
    if (frame % 600 == 0) {
        // Tracks are keyed by serial and gain an entry for each object met, so without this sweep
        // they would grow through a long soak.
        std::set<uint64_t> live;
        plat::for_each_instance(plat::Instance::kind_id(),
                                [&](plat::Instance& i) { live.insert(i.serial()); });
        for (auto* tracks : {&obj_tracks_, &char_tracks_, &bot_tracks_})
            std::erase_if(*tracks, [&](const auto& kv) { return !live.count(kv.first); });
    }
}

// Compares the power-up slots, the held counts and the character's shield count, which describe
// the same holdings in three places.
void SoakChecker::check_pickups(long long frame) {
    const o_pickups* pk = plat::inst<o_pickups>();
    if (!pk) return;
    // Clamped so that the loops and iterators below stay inside the slot array whatever the
    // current maximum says.
    const int slots = std::clamp(pk->powerup_slot_max_crnt, 0, kPowerupSlotCount);
    bool empty = false;
    for (int i = 0; i < slots; ++i) empty |= pk->powerup_slot[size_t(i)] == core::kNone;
    if (pk->powerup_slot_all_full == 1 && empty)
        fail(frame, pk, "power-up slots counted full with one empty");
    for (int k = 0; k < kPowerupCount; ++k) {
        const int held = pk->powerup[size_t(k)].powerup_crnt;
        const int in_slots = int(std::count(pk->powerup_slot.begin(),
                                            pk->powerup_slot.begin() + slots, k));
        // The bool turns into 0 or 1, so a held kind must fill exactly one slot however many are
        // held: 3 held need 1 slot, 0 held need none, and one kind in two slots fails.
        if (held < 0 || held > pk->powerup[size_t(k)].powerup_max || in_slots != (held > 0))
            fail(frame, pk, "power-up " + std::to_string(k) + ": " + std::to_string(held) +
                                " held, in " + std::to_string(in_slots) + " slots");
    }
    const o_player* p = plat::inst<o_player>();
    if (p && core::gameState == core::gS_play &&
        p->shield_crnt != pk->powerup[pwrup_player_shield].powerup_crnt)
        fail(frame, p, "shield_crnt " + std::to_string(p->shield_crnt) + " with " +
                           std::to_string(pk->powerup[pwrup_player_shield].powerup_crnt) +
                           " shields held");
}

// Checks that the per-system rows add up to the run's totals, and that the run's distance follows
// from the character's travel. Outside the run states it checks nothing.
void SoakChecker::check_score(long long frame) {
    const o_score* sc = plat::inst<o_score>();
    if (!sc || !in_run_state(core::gameState)) return;
    double drk = 0, time = 0;
    for (const StarSystemStatRow& row : sc->score_starS_crnt) {
        drk += row[darkMatterObtained];
        time += row[timeSurvived];
    }
    // The two totals are built by adding doubles in different orders, so they are compared within
    // 1e-6 and not for equality.
    if (std::abs(drk - sc->score_run_crnt[runScore_drkMtr]) > 1e-6)
        fail(frame, sc, "dark matter by system sums to " + std::to_string(drk) + ", the run has " +
                            std::to_string(sc->score_run_crnt[runScore_drkMtr]));
    // Time and distance are only compared when this look and the last both found play, so a frame
    // that enters or leaves play is passed over.
    if (core::gameState != core::gS_play || state_prev_ != core::gS_play) return;
    if (std::abs(time - sc->score_run_crnt[runScore_time]) > 1e-6)
        fail(frame, sc, "time by system sums to " + std::to_string(time) + ", the run has " +
                            std::to_string(sc->score_run_crnt[runScore_time]));
    const o_player* p = plat::inst<o_player>();
    if (!p) return;
    // The score steps before the character, so it reads the height the last step left.
    const double dist = sc->score_run_crnt[runScore_dist];
    // One distance point is 75 units, cut to a whole number: a travel of 9600 gives 128, 9674
    // still gives 128, and 9675 gives 129. Both sides are whole, so they can be compared exactly.
    if (travel_prev_ >= 0 && dist != std::trunc(travel_prev_ / 75))
        fail(frame, sc, "distance " + std::to_string(dist) + " for a travelled " +
                            std::to_string(travel_prev_) + " before the character's step");
}

}  // namespace soak
