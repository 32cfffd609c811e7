// The run score: the run's dark matter, distance and time, the bests over all runs, the count of
// finished runs, the run's statistics per star system, and the flags through which the server's
// leaderboard and statistics answers reach the Scores sub-menu. One persistent instance from the
// first frame.
//
// Its own work: clearing at run start, distance and time during play, three leaderboard flags
// at the return to menu. Everything else is counted by the code where it happens, into the row
// of the star system current at that moment (score_stat_add).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/loop/engine.h"

namespace actors {

enum RunScoreKind : int {
    runScore_drkMtr = 0,
    runScore_dist = 1,  // travelled height / 75, cut to a whole number
    runScore_time = 2,  // seconds
};
constexpr int kRunScoreKindCount = 3;

// Columns of the statistics table, named by their keys in the score post.
enum StarSystemStat : int {
    darkMatterObtained = 0,  // + the orb's reward
    timeSurvived = 1,        // seconds while the system was current
    activeItemUses = 2,
    numberOfJumps = 3,
    asteroidCollisions = 4,
    sideBumperCollisions = 5,
    starOrbits = 6,
    starCatchups = 7,
    aliensKilled = 8,
    astronautsSaved = 9,
    powerupsCollected = 10,
    doubleDarkMatterCollected = 11,
    superDarkMatterCollected = 12,
    abilitiesCollected = 13,
    botActivations = 14,
    darkMatterCollectedByBot = 15,  // + the orb's reward
    // Super before double here, the other way round from 11 and 12.
    superDarkMatterCollectedByBot = 16,
    doubleDarkMatterCollectedByBot = 17,
    powerupsCollectedByBot = 18,
    abilitiesCollectedByBot = 19,
    aliensKilledByBot = 20,
    bulletTurretsKilledByBot = 21,
    laserTurretsKilledByBot = 22,
    missileTurretsKilledByBot = 23,
};
constexpr int kStarSystemStatCount = 24;
constexpr int kScoreStarSystemRows = 14;

// The keys of the score post and the star-system-end event, by StarSystemStat.
constexpr std::array<std::string_view, kStarSystemStatCount> kStarSystemStatKey = {
    "darkMatterObtained", "timeSurvived", "activeItemUses",
    "numberOfJumps", "asteroidCollisions", "sideBumperCollisions",
    "starOrbits", "starCatchups", "aliensKilled",
    "astronautsSaved", "powerupsCollected", "doubleDarkMatterCollected",
    "superDarkMatterCollected", "abilitiesCollected", "botActivations",
    "darkMatterCollectedByBot", "superDarkMatterCollectedByBot", "doubleDarkMatterCollectedByBot",
    "powerupsCollectedByBot", "abilitiesCollectedByBot", "aliensKilledByBot",
    "bulletTurretsKilledByBot", "laserTurretsKilledByBot", "missileTurretsKilledByBot",
};

using StarSystemStatRow = std::array<double, kStarSystemStatCount>;

class o_score : public plat::Instance {
    PLAT_KIND(o_score, plat::Instance)
public:
    int run_num_crnt = 0;
    std::array<double, kRunScoreKindCount> score_run_crnt{0, 0, 0};
    std::array<double, kRunScoreKindCount> score_run_best{-1, -1, -1};  // -1: no run yet
    std::array<int, kRunScoreKindCount> new_run_best{0, 0, 0};
    std::array<StarSystemStatRow, kScoreStarSystemRows> score_starS_crnt{};

    // The Scores sub-menu's tabs: 0 top list, 1 the player's neighbourhood, 2 statistics.
    int score_tab_crnt = 0, score_tab_prev = 0;
    std::array<std::string, 3> score_tab_screen_string{
        "Scores Top Leaderboard", "Scores Me Leaderboard", "Scores Stats"};

    // Set by the server's answer handlers, lowered by the Scores posters that show them.
    int leaderboard_player_position = -1;
    int new_leaderboard_top = 0;
    int new_leaderboard_me_isTop = 0;
    int new_leaderboard_me_page_player = 0;
    int new_leaderboard_me_page_player_next = 0;
    int new_leaderboard_me_page_player_prev = 0;
    int leaderboard_me_page_player_null = 0;
    int leaderboard_me_page_player_next_null = 0;
    int leaderboard_me_page_player_prev_null = 0;
    int new_stats = 0;

    void ev_create() override;
    void ev_step() override;

    void scr_score_gS_playStart();
    void scr_score_gS_play();
    void scr_score_gS_playEnd();
};

// Distance points for a travelled height.
double score_dist_from_travel(double travel_dist);
// The run's dark matter and darkMatterObtained of the current star system's row.
void score_crnt_drkMtr_add(double points);
// Counts into the row of the star system current now.
void score_stat_add(StarSystemStat stat, double amount = 1);

}  // namespace actors
