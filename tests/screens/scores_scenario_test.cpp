// The Scores sub-menu against the local server with the player at places 3, 8 and 41 (positions
// 2, 7 and 40): the wheel turned to Scores, TOP, ME and STATS tapped, a screenshot of each in the
// build tree, no neighbouring page asked twice; then every Info and Credits & Social link, and
// seven taps on the logo.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/master/o_master.h"
#include "core/room/rooms.h"
#include "online/handlers.h"
#include "platform/render/render.h"
#include "platform/services/web.h"
#include "screens/mMain/o_mMain.h"
#include "screens/mScores/o_mScores.h"
#include "tests/online/online_test.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"

namespace {

using screens::o_mScores_pstr_me;
using screens::o_mScores_pstr_stats;
using screens::o_mScores_pstr_tab_par;
using screens::o_mScores_pstr_top;

// Members of a JSON object without the braces: `boot_drawn` splices them in after a comma and
// closes the object itself, so no comma may follow the last one. The link test repeats these
// addresses in its table; change both together.
const char* const kPages =
    R"("facebook_url": "https://example.com/fb", "instagram_url": "https://example.com/ig",
       "twitter_url": "https://example.com/tw", "website_url": "https://example.com/site",
       "help_url": "https://example.com/help", "terms_url": "https://example.com/terms",
       "privacy_policy_url": "https://example.com/privacy")";

// Both ends are included: `seq(3, 12)` gives the ten strings "3" to "12". They are text because
// the list rows hold their rank as text.
std::vector<std::string> seq(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
    return out;
}

// The order of calls matters: `start_server` first, as `boot_drawn` writes the server's address
// into the settings, then the player's best score, the menu and the sign-in.
class ScoresScenario : public online_test::OnlineGame {
  protected:
    // As the fixture's boot, drawn offscreen, with the seven pages set.
    void boot_drawn() {
        // Destroyed first, as the assignment below would build the new harness while the old one
        // was still alive.
        game_.reset();
        test_support::HarnessConfig cfg;
        cfg.data_dir = dir_.path();
        cfg.draw = true;
        // Half size: a quarter of the pixels to draw, the layout the same in design units.
        cfg.display_w = 540;
        cfg.display_h = 960;
        cfg.settings_json = "{\"api_base_url\": \"" + server_->base() +
                            "\", \"platform\": \"android\", \"signin_answer_frames\": 20, "
                            "\"signin_id_token\": \"" +
                            online_test::kIdToken + "\", " + kPages + "}";
        game_ = std::make_unique<test_support::GameHarness>(cfg);
        ASSERT_TRUE(game_->booted());
        game_->step(2);
    }
    // The server answers in real time, not in frames. The short sleep gives it a chance to do so:
    // 60 frames last at least 6 ms, however fast the machine steps them.
    void run(int frames) {
        for (int f = 0; f < frames; ++f) {
            game_->step();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
    void tap_row(const char* row, int settle) {
        const core::LayoutRow* r = core::layout_row(row);
        ASSERT_NE(r, nullptr) << row;
        game_->tap(r->x, r->y);
        run(settle);
    }
    // At least one T must exist. With several, the last one visited is returned.
    template <class T>
    T& poster() {
        T* out = nullptr;
        plat::each<T>([&](T& p) { out = &p; });
        return *out;
    }
    // The rows of a list poster drawn in the highlight colour in the last frame.
    std::vector<int> highlighted_rows(const o_mScores_pstr_tab_par& p) {
        plat::Image img;
        EXPECT_TRUE(plat::render_read_pixels(img));
        // Poster positions are in design units and the picture is in pixels, hence the scale. Rows
        // are 95 units apart: row 2 is scanned from p.y + 235 to p.y + 283, which at a scale of
        // 0.5 is 24 pixel lines.
        const double g = plat::inst<ui::o_ui>()->gui_scl;
        std::vector<int> rows;
        for (int r = 0; r < 10; ++r) {
            int n = 0;
            for (int y = int((p.y + 45 + 95 * r) * g); y < int((p.y + 93 + 95 * r) * g); ++y)
                for (int x = int((p.x + 60) * g); x < int((p.x + 960) * g); ++x) {
                    const plat::Rgba c = img.at(x, y);
                    n += c.r < 60 && c.g > 150 && c.g < 210 && c.b > 220;
                }
            // A few stray pixels of a similar colour do not make a row highlighted; it takes more
            // than 20.
            if (n > 20) rows.push_back(r);
        }
        return rows;
    }
    std::vector<std::string> ranks(const screens::ScoresList& l) {
        std::vector<std::string> out;
        for (const auto& r : l) out.push_back(r.rank);
        return out;
    }
};

// `position` counts from 0 and ranks from 1, while the highlights are row indices from 0. Position
// 7 is rank 8, so it is row 7 of TOP; in a ME list of ranks 3 to 12 it is row 5, since 3 + 5 = 8.
struct Place {
    int position;
    double best;
    std::vector<int> top_highlight;
    std::vector<std::string> me_ranks;
    int me_highlight;
};
// gtest finds this by the type's namespace and uses it to print the parameter; without it a
// failure would show raw bytes.
void PrintTo(const Place& p, std::ostream* os) {
    *os << "position " << p.position;
}

class ScoresScenarioPlaces : public ScoresScenario, public ::testing::WithParamInterface<Place> {};

TEST_P(ScoresScenarioPlaces, TheTabsShowThePlacesAndNoNeighbourIsAskedTwice) {
    const Place& pl = GetParam();
    const std::string tag = "scores_position_" + std::to_string(pl.position);
    local_api::Options o;
    o.players = 50;
    start_server(o);
    boot_drawn();
    // Before the sign-in answers (20 frames in), so the setup posts it as the first score.
    score().score_run_best[actors::runScore_dist] = pl.best;
    test_support::enter_menu(*game_);
    log_in();
    // Every expected list below follows from this position, so the test stops here if the score
    // did not earn it.
    ASSERT_EQ(score().leaderboard_player_position, pl.position);

    tap_row("indicator_scores", 60);
    ASSERT_EQ(screens::mMain()->mnu_sub_crnt, screens::mnu_sub_scores);
    tap_row("scores_tab_top", 100);
    EXPECT_EQ(ranks(poster<o_mScores_pstr_top>().scoreBest), seq(1, 10));
    EXPECT_EQ(highlighted_rows(poster<o_mScores_pstr_top>()), pl.top_highlight);
    EXPECT_TRUE(game_->screenshot(test_support::screenshot_path(tag + "_top")));

    tap_row("scores_tab_me", 120);
    // A slow machine may still have a page on its way: let it land and be read.
    ASSERT_TRUE(step_until([&] { return queue_idle(); }, 5000));
    // An idle queue does not mean the rows are on screen yet, and the highlight is read from the
    // drawn picture.
    run(60);
    EXPECT_EQ(score().score_tab_crnt, screens::score_tab_me);
    EXPECT_EQ(ranks(poster<o_mScores_pstr_me>().scoreBest), pl.me_ranks);
    EXPECT_EQ(highlighted_rows(poster<o_mScores_pstr_me>()), std::vector<int>{pl.me_highlight});
    EXPECT_TRUE(game_->screenshot(test_support::screenshot_path(tag + "_me")));

    tap_row("scores_tab_stats", 60);
    EXPECT_EQ(score().score_tab_crnt, screens::score_tab_stats);
    const auto& st = poster<o_mScores_pstr_stats>();
    EXPECT_EQ(st.connection, 1);
    EXPECT_EQ(st.stat[screens::stat_dist][2], online::number_text(pl.best));
    EXPECT_TRUE(game_->screenshot(test_support::screenshot_path(tag + "_stats")));

    // Keyed by the whole query, so different pages count separately and only a repeat of the same
    // request raises a count above 1. The size check keeps the loop from passing on an empty log.
    std::map<std::string, int> asked;
    for (const local_api::Logged& l : server_->log())
        if (l.method == "GET" && l.path == "/v1/scores") ++asked[l.query];
    EXPECT_GE(asked.size(), 1u);
    for (const auto& [query, n] : asked) EXPECT_EQ(n, 1) << query;
}

// Near the top the ME list cannot start five places above the player, so position 2 gets ranks 1
// to 10 and row 2. Position 40 gets 36 to 45 and row 5, and no highlight in TOP, which ends at
// rank 10.
INSTANTIATE_TEST_SUITE_P(Scenario, ScoresScenarioPlaces,
                         ::testing::Values(Place{2, 2900, {2}, seq(1, 10), 2},
                                           Place{7, 2600, {7}, seq(3, 12), 5},
                                           Place{40, 615, {}, seq(36, 45), 5}),
                         [](const ::testing::TestParamInfo<Place>& i) {
                             return "position_" + std::to_string(i.param.position);
                         });

TEST_F(ScoresScenario, EveryInfoAndSocialLinkOpensItsPageAndSevenTapsSwitchDeveloperModeOn) {
    local_api::Options o;
    o.players = 50;
    start_server(o);
    boot_drawn();
    score().score_run_best[actors::runScore_dist] = 615;
    test_support::enter_menu(*game_);
    log_in();
    // Every link of Info and of Credits & Social, then seven taps on the logo.
    struct Link {
        int sub;
        const char* row;
        const char* url;
        const char* event;
    };
    const std::vector<Link> links = {
        {screens::mnu_sub_info, "info_help", "https://example.com/help", "info_link_open"},
        {screens::mnu_sub_info, "info_terms", "https://example.com/terms", "info_link_open"},
        {screens::mnu_sub_info, "info_privacy", "https://example.com/privacy", "info_link_open"},
        {screens::mnu_sub_social, "social_facebook", "https://example.com/fb", "social_link_open"},
        {screens::mnu_sub_social, "social_instagram", "https://example.com/ig", "social_link_open"},
        {screens::mnu_sub_social, "social_twitter", "https://example.com/tw", "social_link_open"},
        {screens::mnu_sub_social, "social_website", "https://example.com/site", "social_link_open"},
    };
    // Counts since boot, so each link compares with the number just before its tap.
    auto events = [&](const std::string& name) {
        int n = 0;
        for (const plat::Json& c : game_->analytics_calls())
            n += c.value("call", "") == "event" && c.value("name", "") == name;
        return n;
    };
    for (const Link& l : links) {
        SCOPED_TRACE(l.row);
        // The links are grouped by sub-menu, so the wheel is turned only when the group changes.
        if (screens::mMain()->mnu_sub_crnt != l.sub)
            tap_row(l.sub == screens::mnu_sub_info ? "indicator_info" : "indicator_social", 60);
        const int before = events(l.event);
        tap_row(l.row, 3);
        ASSERT_FALSE(plat::urls_opened().empty());
        EXPECT_EQ(plat::urls_opened().back(), l.url);
        EXPECT_EQ(events(l.event), before + 1);
    }
    // Equal sizes show that no tap opened a second page besides the expected one.
    EXPECT_EQ(plat::urls_opened().size(), links.size());
    // The last link left the wheel on Credits & Social, where the logo is. Seven taps must report
    // the switch once, not once per tap.
    for (int t = 0; t < 7; ++t) tap_row("social_devEnable", 2);
    EXPECT_EQ(master().devMode, 1);
    EXPECT_EQ(events("dev_mode_set"), 1);
    EXPECT_TRUE(game_->screenshot(test_support::screenshot_path("social_dev_mode")));
}

}  // namespace
