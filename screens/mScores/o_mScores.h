// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The Scores sub-menu: one window with three tabs. TOP shows the ten best distances, ME ten
// places around the player's own, STATS the player's statistics. The tab posters look at the
// hand-off flags of the run-score controller on tick phase 1, read the web API client's stored
// answer, mark it consumed and redraw; only ME asks for more, the pages next to the player's
// page while rows of its window are still empty.
#pragma once

#include <array>
#include <string>

#include "platform/json/json.h"
#include "ui/btn/o_btn_par.h"
#include "ui/pstr/o_pstr_par.h"

namespace screens {

enum ScoreTab : int { score_tab_top = 0, score_tab_me = 1, score_tab_stats = 2 };
constexpr int kScoreTabCount = 3;
// The tabs' toggle group; the storefront tabs keep group 2.
constexpr int kScoresTabGroup = 5;
// Names longer than this many characters are cut and end in "...".
constexpr int kPlayerNameCharMax = 14;
// The player's row highlight.
constexpr uint32_t kScoresHighlight = 25 + 181 * 256 + 254 * 65536;

// Any Scores element's create slot: hangs it on the Scores anchor.
void scr_mScores_ui_create(plat::Instance& self);
// A tab poster's create slot: the same, and a poster not shown starts at scale 0.
void scr_mScores_ui_tab_pstr_create(plat::Instance& self);

// The window panel behind the tabs; tells the tab posters whether it is on screen.
class o_mScores_pstr_wndw : public ui::o_pstr_par {
    PLAT_KIND(o_mScores_pstr_wndw, ui::o_pstr_par)
  public:
    int oncam = 0;
    void ev_create() override;
    void ev_end_step() override;
    void ev_draw_gui() override;
};

class o_mScores_pstr_tab_par : public ui::o_pstr_par {
    PLAT_KIND(o_mScores_pstr_tab_par, ui::o_pstr_par)
  public:
    int score_tab = score_tab_top;
    int connection = 0;
    int oncam = 0;
    double buff_left = 100;
    double scoreBest_pos_name_x_dif = 100;
    double scoreBest_w = 850;
    double buff_top = 45;
    double scoreBest_y_dif = 95;
    double pstr_w_half = 0;
    int playerName_char_max = kPlayerNameCharMax;
    plat::SpriteId sprt_noData = plat::kNoSprite;
    void ev_create() override;
    void ev_draw_gui() override;

  protected:
    // The poster's own drawing while it has data.
    virtual void draw_data(double g, double s) { (void)g, (void)s; }
};

// One row of the TOP or ME list; `y` is where it was last drawn.
struct ScoresListRow {
    std::string rank = "-", name = "-", dist = "-";
    double y = 0;
};
using ScoresList = std::array<ScoresListRow, 10>;

class o_mScores_pstr_top : public o_mScores_pstr_tab_par {
    PLAT_KIND(o_mScores_pstr_top, o_mScores_pstr_tab_par)
  public:
    ScoresList scoreBest{};
    void ev_create() override;

  protected:
    void draw_data(double g, double s) override;
};

class o_mScores_pstr_me : public o_mScores_pstr_tab_par {
    PLAT_KIND(o_mScores_pstr_me, o_mScores_pstr_tab_par)
  public:
    ScoresList scoreBest{};
    int leaderboard_rows = 10;
    int playerIndex = 5;
    int playerIndex_highlight = 5;
    // The next and previous pages have been placed for the current player page; cleared with
    // every new top list or player page, so each neighbour is asked at most once per refresh.
    int page_next_placed = 0;
    int page_prev_placed = 0;
    void ev_create() override;

  protected:
    void draw_data(double g, double s) override;
};

// One statistic's drawing: its icon, where the icon, the labels and the values stand, and the
// line of values (total, average and max, one word each).
struct StatDraw {
    plat::SpriteId icon = plat::kNoSprite;
    double icon_x = 0, icon_y = 0;
    double label_x = 0, label_y = 0;
    double values_x = 0, values_y = 0;
    std::string line = "- - -";
};
enum StatRow : int { stat_dist = 0, stat_drkMtr = 1, stat_time = 2, stat_jumps = 3 };

class o_mScores_pstr_stats : public o_mScores_pstr_tab_par {
    PLAT_KIND(o_mScores_pstr_stats, o_mScores_pstr_tab_par)
  public:
    std::array<std::array<std::string, 3>, 4> stat{};
    std::array<StatDraw, 4> stat_draw{};
    void ev_create() override;

  protected:
    void draw_data(double g, double s) override;
};

// Fills `stat` and the line texts from a statistics answer; false (nothing written) when it
// holds no "data" -> "statistics". A missing value counts as 0, as the statistics handler
// reads it.
bool scr_mScores_pstr_stats_set(o_mScores_pstr_stats& self, const plat::Json& answer);

class o_mScores_btn_tab : public ui::o_btn_par {
    PLAT_KIND(o_mScores_btn_tab, ui::o_btn_par)
  public:
    int score_tab = -4;
    plat::SpriteId score_tab_icon = plat::kNoSprite;
    std::string txt;
    plat::FontId fnt = plat::kNoFont;
    void ev_create() override;
    void ev_alarm(int n) override;
    void ev_draw_gui() override;
    // The room's set-up of one tab.
    void tab_set(int tab, int on);
};

void scr_mScores_btn_tab_create(o_mScores_btn_tab& self);
void scr_mScores_btn_tab_idle_ini(o_mScores_btn_tab& self);
void scr_mScores_btn_tab_active(o_mScores_btn_tab& self);
void scr_mScores_btn_tab_notification_check(o_mScores_btn_tab& self);
std::string scores_tab_badge_id(int tab);

void scr_mScores_pstr_top_idle_ini(o_mScores_pstr_top& self);
void scr_mScores_pstr_stats_idle_ini(o_mScores_pstr_stats& self);
void scr_mScores_pstr_me_idle_ini(o_mScores_pstr_me& self);
void scr_mScores_pstr_me_leaderboard_fill(o_mScores_pstr_me& self, int endpoint);
void scr_mScores_pstr_me_leaderboard_empty_check(o_mScores_pstr_me& self);
void scr_mScores_pstr_me_leaderboard_clear(o_mScores_pstr_me& self);

// A player's name as the lists show it: at most `max` characters (code points, never cut inside
// one), then "..."; invalid UTF-8 becomes U+FFFD and control characters spaces.
std::string scores_name_text(const std::string& name, int max = kPlayerNameCharMax);

}  // namespace screens
