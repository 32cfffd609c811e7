#include "actors/score/o_score.h"

#include <cmath>
#include <string>

#include "actors/player/o_player.h"
#include "core/globals.h"
#include "platform/log/log.h"
#include "starsystems/o_starS.h"

namespace actors {
namespace {

o_score* score() {
    o_score* s = plat::inst<o_score>();
    if (!s) plat::log_line("score: no score controller");
    return s;
}

// The statistics row of the star system current now, or null with one log line.
StarSystemStatRow* stat_row(o_score& s) {
    starsystems::o_starS* st = plat::inst<starsystems::o_starS>();
    if (!st) {
        plat::log_line("score: no star-system controller to count into");
        return nullptr;
    }
    if (st->starS_crnt < 0 || st->starS_crnt >= kScoreStarSystemRows) {
        plat::log_line("score: no statistics row for star system " +
                       std::to_string(st->starS_crnt));
        return nullptr;
    }
    return &s.score_starS_crnt[size_t(st->starS_crnt)];
}

// The character's travelled height; false while no character exists.
bool character_travel_dist(double& out) {
    const o_player* p = plat::inst<o_player>();
    if (!p) return false;
    out = p->travel_dist;
    return true;
}

}  // namespace

double score_dist_from_travel(double travel_dist) { return std::trunc(travel_dist / 75); }

void score_crnt_drkMtr_add(double points) {
    o_score* s = score();
    if (!s) return;
    s->score_run_crnt[runScore_drkMtr] += points;
    if (StarSystemStatRow* row = stat_row(*s)) (*row)[darkMatterObtained] += points;
}

void score_stat_add(StarSystemStat stat, double amount) {
    o_score* s = score();
    if (!s) return;
    if (StarSystemStatRow* row = stat_row(*s)) (*row)[stat] += amount;
}

void o_score::ev_create() { persistent = true; }

void o_score::ev_step() {
    switch (core::gameState) {
        case core::gS_playStart: scr_score_gS_playStart(); break;
        case core::gS_play: scr_score_gS_play(); break;
        case core::gS_playEnd: scr_score_gS_playEnd(); break;
        default: break;  // the ended run's values stay readable until the next run start
    }
}

void o_score::scr_score_gS_playStart() {
    new_run_best.fill(0);
    score_run_crnt.fill(0);
    for (StarSystemStatRow& row : score_starS_crnt) row.fill(0);
}

void o_score::scr_score_gS_play() {
    // Follows the character's present height, so it falls when the character falls back.
    double travel = 0;
    if (character_travel_dist(travel))
        score_run_crnt[runScore_dist] = score_dist_from_travel(travel);
    score_run_crnt[runScore_time] += core::dt_f / 60;
    if (StarSystemStatRow* row = stat_row(*this)) (*row)[timeSurvived] += core::dt_f / 60;
}

void o_score::scr_score_gS_playEnd() {
    new_leaderboard_me_page_player = 0;
    new_leaderboard_me_page_player_next = 0;
    new_leaderboard_me_page_player_prev = 0;
}

}  // namespace actors
