/*
 * Builds the scores sub-menu: a window, three tab posters (top list, player's own list,
 * statistics) and the buttons that switch between them. Flags on o_score announce new answers; on
 * tick 1 each poster lowers its own flag, reads the stored answer from the HTTP row, copies it
 * into its own rows and raises connection, which replaces the no-data picture. The player's list
 * may be pieced together from several pages, requesting missing neighbours through the job queue.
 * A tab press switches through an alarm, which updates o_score and eases the posters' scales.
 */
#include "screens/mScores/o_mScores.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "actors/score/o_score.h"
#include "art/menu_boards.h"
#include "core/analytics/analytics.h"
#include "core/audio/o_audio.h"
#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "core/draw/small_routines.h"
#include "core/master/o_master.h"
#include "online/handlers.h"
#include "online/o_http.h"
#include "online/o_jobQ.h"
#include "platform/log/log.h"
#include "screens/mMain/o_mMain.h"
#include "screens/sub_attach.h"
#include "ui/o_ui.h"

namespace screens {

namespace {

using core::EaseId;
using core::pos_c;
using core::pos_sclX;
using core::pos_sclY;
using plat::Json;

// Equal parts of red, green and blue, 192 each (0xC0C0C0), so the byte order of the colour does
// not matter. It tints the tabs that are not selected.
constexpr double kGrey = 192 + 192 * 256 + 192 * 65536;
constexpr int kPageRows = 10;
// Positions and distances beyond this are not whole numbers a double holds exactly.
constexpr double kExactMax = 9007199254740992.0;

// Without the o_ui instance the scale falls back to 1, so drawing code can multiply by it
// unconditionally.
double gui_scl() {
    const ui::o_ui* u = plat::inst<ui::o_ui>();
    return u ? u->gui_scl : 1;
}

void scores_groups(ui::o_ui_obj_par& o) {
    ui::uiGrp_set(ui::uiGrp_menu_all, o.id);
    ui::uiGrp_set(ui::uiGrp_mScores, o.id);
}

const Json* at(const Json& j, std::initializer_list<const char*> path) {
    return online::answer_at(j, path);
}

// A whole number from 0 up, as 64 bits.
std::optional<int64_t> position_of(const Json& e) {
    // Accepts 7 and 7.0 as 7; refuses -1, 7.5, a string or a missing field. Callers skip an entry
    // without a position instead of placing it in a wrong row.
    const Json* v = at(e, {"position"});
    if (!v || !v->is_number()) return std::nullopt;
    // Unsigned values are tested first so that one above INT64_MAX is refused here, before any
    // conversion to a signed type could turn it negative.
    if (v->is_number_unsigned()) {
        const uint64_t u = v->get<uint64_t>();
        if (u > uint64_t(INT64_MAX)) return std::nullopt;
        return int64_t(u);
    }
    if (v->is_number_integer()) {
        const int64_t i = v->get<int64_t>();
        return i < 0 ? std::nullopt : std::optional<int64_t>(i);
    }
    const double d = v->get<double>();
    // The finite and range tests come before the cast below, because converting a double outside
    // the target's range to an integer is undefined.
    if (!std::isfinite(d) || d < 0 || d > kExactMax || d != std::floor(d)) return std::nullopt;
    return int64_t(d);
}

std::string name_of(const Json& e) {
    const Json* v = at(e, {"playerName"});
    return v && v->is_string() ? scores_name_text(v->get<std::string>()) : "-";
}

std::string dist_of(const Json& e) {
    const Json* v = at(e, {"totalDistanceTravelled"});
    // A missing or unusable distance shows as a dash, while a real zero is still printed as a
    // number.
    if (!v || !v->is_number()) return "-";
    const double d = v->get<double>();
    return std::isfinite(d) && std::fabs(d) <= kExactMax ? online::number_text(d) : "-";
}

// The stored answer's entries, or null when the row holds no answer or the answer no list.
const Json* stored_scores(online::ApiRow* row) {
    // The returned pointer points into the row's own body, so it is good only while the row keeps
    // that body; callers use it at once and do not store it.
    if (!row || !row->api_body_map) return nullptr;
    const Json* l = at(*row->api_body_map, {"data", "scores"});
    return l && l->is_array() ? l : nullptr;
}

actors::o_score* score() {
    return plat::inst<actors::o_score>();
}

void draw_list(const o_mScores_pstr_tab_par& p, ScoresList& rows, int highlight, double g, double s,
               plat::FontId fnt) {
    for (int r = 0; r < kPageRows; ++r) {
        ScoresListRow& row = rows[size_t(r)];
        // The row offset is kept unscaled. Poster scale s is applied to offsets only and GUI scale
        // g to the whole sum, so the text shrinks towards the poster's origin together with the
        // poster.
        row.y = p.buff_top + p.scoreBest_y_dif * r;
        // A highlight of -1, or one past the last drawn row, matches nothing and leaves the whole
        // list white.
        const uint32_t c = r == highlight ? uint32_t(kScoresHighlight) : plat::c_white;
        const double y = (p.y + row.y * s) * g;
        auto text = [&](double dx, const std::string& t, plat::HAlign al) {
            core::draw_text_vyk((p.x + dx * s) * g, y, t, s * g, s * g, 0, c, p.image_alpha, al,
                                plat::VAlign::top, fnt);
        };
        text(p.buff_left, row.rank, plat::HAlign::center);
        text(p.buff_left + p.scoreBest_pos_name_x_dif, row.name, plat::HAlign::left);
        text(p.buff_left + p.scoreBest_w, row.dist, plat::HAlign::right);
    }
}

void rel_ease(ui::o_ui_obj_par& o, core::PosChannel ch, double target, double len, EaseId e) {
    // The ease starts from the channel's present value, so one that interrupts another carries on
    // from where the element is instead of jumping.
    core::position_set(o.posRel, ch, o.posRel.crnt(ch), target, 0, len, e);
}

}  // namespace

// ---- names

std::string scores_name_text(const std::string& name, int max) {
    // Decodes the name as UTF-8 and encodes it again one code point at a time. The limit therefore
    // counts characters, not bytes, and broken input cannot reach the text drawing as broken
    // bytes.
    std::string out;
    int chars = 0;
    size_t i = 0;
    const size_t n = name.size();
    auto put = [&](uint32_t cp) {
        // Control characters, such as a line break or tab, become spaces so that a name stays on
        // its one row.
        if (cp < 0x20 || (cp >= 0x7f && cp < 0xa0)) cp = ' ';
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xc0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3f));
        } else if (cp < 0x10000) {
            out += char(0xe0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3f));
            out += char(0x80 | (cp & 0x3f));
        } else {
            out += char(0xf0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3f));
            out += char(0x80 | ((cp >> 6) & 0x3f));
            out += char(0x80 | (cp & 0x3f));
        }
    };
    while (i < n) {
        // Tested only while bytes remain: a name of exactly max characters is returned whole, and
        // a longer one gets three dots after its first max characters.
        if (chars == max) return out + "...";
        const auto b = uint8_t(name[i]);
        // The lead byte gives the sequence length; 0 marks a byte that cannot start a character.
        // For C3 A9 the length is 2, the lead leaves 3, and (3 << 6) | 0x29 makes E9.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1f) : len == 3 ? (b & 0x0f) : (b & 0x07);
        // The length is checked against the end of the string before the loop reads the following
        // bytes, so a name cut off in mid-character is not read past its end.
        bool ok = len > 0 && i + size_t(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            const auto c = uint8_t(name[i + size_t(k)]);
            if ((c >> 6) != 2) ok = false;
            cp = (cp << 6) | (c & 0x3f);
        }
        // Overlong forms, surrogates and values past the last code point are invalid too.
        static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by sequence length and holds the smallest code point that needs it.
        // C0 80 decodes to 0, below 0x80, and is refused as overlong.
        if (ok && (cp < kMin[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))) ok = false;
        if (!ok) {
            // One replacement character stands for the whole broken sequence and counts as one
            // towards the limit. For E2 82 41 the result is the replacement followed by "A".
            put(0xfffd);
            i += 1;
            // A broken sequence is skipped up to the next byte that can start a character.
            while (i < n && (uint8_t(name[i]) >> 6) == 2) ++i;
        } else {
            put(cp);
            i += size_t(len);
        }
        ++chars;
    }
    return out;
}

// ---- attaching

void scr_mScores_ui_create(plat::Instance& self) {
    if (auto* o = ui::as_ui_obj(&self)) sub_menu_attach(*o, mnu_sub_scores);
}

void scr_mScores_ui_tab_pstr_create(plat::Instance& self) {
    scr_mScores_ui_create(self);
    // Only the current tab's poster keeps its scale; the others start at 0 and are opened later by
    // the tab button's alarm. The poster's score_tab must therefore be set before this runs.
    auto* p = plat::inst_get<o_mScores_pstr_tab_par>(self.id);
    const actors::o_score* sc = score();
    if (!p || !sc || p->score_tab == sc->score_tab_crnt) return;
    p->rel_write(pos_sclX, 0);
    p->rel_write(pos_sclY, 0);
}

// ---- window

void o_mScores_pstr_wndw::ev_create() {
    ui::o_pstr_par::ev_create();
    scores_groups(*this);
    sprite_index = sprt_idle = sprt_crnt = plat::sprite_get(art::kSprScoresWndw);
    ui::kind_sprite_size(*this);
    scrpt_create = scr_mScores_ui_create;
}

void o_mScores_pstr_wndw::ev_end_step() {
    ui::o_pstr_par::ev_end_step();
    // Visibility is worked out once, from the window's size, and copied to the tab posters. Their
    // drawing tests this copy, so a poster shows only when the window is in view.
    oncam = core::on_cam_gui_originTopLeft(*this, w, h);
    plat::each<o_mScores_pstr_tab_par>([&](o_mScores_pstr_tab_par& p) { p.oncam = oncam; });
}

void o_mScores_pstr_wndw::ev_draw_gui() {
    if (oncam != 1) return;
    const double g = gui_scl();
    core::draw_sprite_ext_vyk(sprt_crnt, 0, x * g, y * g, image_xscale * g, image_xscale * g, 0,
                              image_blend, image_alpha);
}

// ---- tab posters

void o_mScores_pstr_tab_par::ev_create() {
    ui::o_pstr_par::ev_create();
    scores_groups(*this);
    sprt_noData = plat::sprite_get(art::kSprScoresNoData);
    // The no-data picture stands where the store's storefront poster has its centre; without
    // that art, the middle of our own panel.
    plat::SpriteId storefront = plat::sprite_find("spr_mStore_pstr_storefront");
    if (storefront == plat::kNoSprite) storefront = plat::sprite_get(art::kSprScoresWndw);
    pstr_w_half = plat::sprite_get_width(storefront) / 2.0;
    scrpt_create = scr_mScores_ui_tab_pstr_create;
}

void o_mScores_pstr_tab_par::ev_draw_gui() {
    if (oncam != 1) return;
    const double g = gui_scl();
    // The x-scale serves both axes here and in the posters' data drawing, so changing that one
    // scale opens or closes the entire poster.
    const double s = image_xscale;
    if (connection == 0) {
        // The half width is used as the vertical offset too, which puts the picture's origin as
        // far down the poster as it is across.
        core::draw_sprite_ext_vyk(sprt_noData, 0, (x + pstr_w_half * s) * g,
                                  (y + pstr_w_half * s) * g, s * g, s * g, 0, plat::c_white,
                                  image_alpha);
        return;
    }
    draw_data(g, s);
}

void o_mScores_pstr_top::ev_create() {
    o_mScores_pstr_tab_par::ev_create();
    score_tab = score_tab_top;
    scrpt_idle_ini = scrpt_idle =
        core::script_for<o_mScores_pstr_top>(scr_mScores_pstr_top_idle_ini);
}

void o_mScores_pstr_top::draw_data(double g, double s) {
    const actors::o_score* sc = score();
    // The player's position counts from 0, as the row index does, so position 3 lights the row of
    // rank 4. A position of 10 or more lights none.
    const int hl = sc ? sc->leaderboard_player_position : -1;
    draw_list(*this, scoreBest, hl, g, s, plat::font_find(art::kFntScoresLarge));
}

void o_mScores_pstr_me::ev_create() {
    o_mScores_pstr_tab_par::ev_create();
    score_tab = score_tab_me;
    scrpt_idle_ini = scrpt_idle = core::script_for<o_mScores_pstr_me>(scr_mScores_pstr_me_idle_ini);
}

void o_mScores_pstr_me::draw_data(double g, double s) {
    draw_list(*this, scoreBest, playerIndex_highlight, g, s, plat::font_find(art::kFntScoresLarge));
}

void o_mScores_pstr_stats::ev_create() {
    o_mScores_pstr_tab_par::ev_create();
    score_tab = score_tab_stats;
    buff_left = 88;
    buff_top = 145;
    for (auto& r : stat) r = {"-", "-", "-"};
    static const char* const kIcons[4] = {art::kSprScoresStatDist, art::kSprScoresStatDrkMtr,
                                          art::kSprScoresStatTime, art::kSprScoresStatJumps};
    // Two by two, down the first column and then the second: 525 between the columns, 450
    // between the rows, the texts 60 right of and 50 below the icon.
    for (int r = 0; r < 4; ++r) {
        StatDraw& d = stat_draw[size_t(r)];
        d.icon = plat::sprite_get(kIcons[r]);
        // Rows 0 to 3 give the icon places (88, 145), (88, 595), (613, 145) and (613, 595).
        d.icon_x = buff_left + 525 * (r / 2);
        d.icon_y = buff_top + 450 * (r % 2);
        d.label_x = d.icon_x + 60;
        d.label_y = d.icon_y + 50;
        // The values are right-aligned to this x and start at the label's height, so the two texts
        // face each other across the block.
        d.values_x = d.icon_x + 385;
        d.values_y = d.label_y;
    }
    scrpt_idle_ini = scrpt_idle =
        core::script_for<o_mScores_pstr_stats>(scr_mScores_pstr_stats_idle_ini);
}

void o_mScores_pstr_stats::draw_data(double g, double s) {
    const plat::FontId fnt = plat::font_find(art::kFntScoresMedium);
    for (const StatDraw& d : stat_draw) {
        core::draw_sprite_ext_vyk(d.icon, 0, (x + d.icon_x * s) * g, (y + d.icon_y * s) * g, s * g,
                                  s * g, 0, plat::c_white, image_alpha);
        auto text = [&](double tx, double ty, const std::string& t, plat::HAlign al) {
            // Label and values get the same layout numbers, 60 and 30, so that their lines match;
            // change them for both together.
            core::draw_text_ext_transformed_vyk((x + tx * s) * g, (y + ty * s) * g, t, 60, 30,
                                                s * g, s * g, 0, plat::c_white, image_alpha, al,
                                                plat::VAlign::top, fnt);
        };
        text(d.label_x, d.label_y, "TOTAL AVG MAX", plat::HAlign::left);
        text(d.values_x, d.values_y, d.line, plat::HAlign::right);
    }
}

bool scr_mScores_pstr_stats_set(o_mScores_pstr_stats& self, const Json& answer) {
    // The groups follow the order of the icons set in ev_create, and the columns follow the words
    // of the label "TOTAL AVG MAX". Reordering one without the other would put numbers under the
    // wrong heading.
    static const char* const kGroups[4] = {"distanceTravelled", "darkMatterObtained",
                                           "timeSurvived", "numberOfJumps"};
    static const char* const kColumns[3] = {"total", "average", "max"};
    const Json* stats = at(answer, {"data", "statistics"});
    // An answer without the statistics object changes nothing, so figures already shown stay and
    // the caller leaves connection as it was.
    if (!stats || !stats->is_object()) return false;
    for (int r = 0; r < 4; ++r) {
        std::string line;
        for (int c = 0; c < 3; ++c) {
            const Json* v = at(*stats, {kGroups[r], kColumns[c]});
            // A single missing or non-numeric figure counts as 0 and does not reject the rest.
            const double n = v && v->is_number() ? v->get<double>() : 0;
            self.stat[size_t(r)][size_t(c)] = online::number_text(n);
            line += (c ? " " : "") + self.stat[size_t(r)][size_t(c)];
        }
        // Drawing reads this joined line, not the stat cells, so both have to be written together.
        self.stat_draw[size_t(r)].line = line;
    }
    return true;
}

// ---- the checks, on tick phase 1

void scr_mScores_pstr_top_idle_ini(o_mScores_pstr_top& self) {
    actors::o_score* sc = score();
    if (core::tick_now != 1 || !sc || sc->new_leaderboard_top != 1) return;
    // The flag is lowered before the row is looked at, so an answer that turns out to be gone or
    // malformed is not tried again on each later tick.
    sc->new_leaderboard_top = 0;
    online::ApiRow* row = online::http_api_row(online::api_scores_get);
    // The ME poster still has to read the same answer when the player is in the first five.
    if (row && row->api_body_map && sc->new_leaderboard_me_isTop != 1) row->api_fin = 1;
    const Json* list = stored_scores(row);
    if (!list) return;
    // Rows past the end of a shorter list show nothing rather than an older list's entries.
    self.scoreBest.fill(ScoresListRow{});
    for (size_t i = 0; i < list->size() && i < size_t(kPageRows); ++i) {
        const Json& e = (*list)[i];
        // A malformed entry leaves its row blank and the following entries keep their places,
        // since the rank here comes from the place in the list.
        if (!e.is_object()) continue;
        ScoresListRow& r = self.scoreBest[i];
        r.rank = std::to_string(i + 1);
        r.name = name_of(e);
        r.dist = dist_of(e);
    }
    self.connection = 1;
}

void scr_mScores_pstr_stats_idle_ini(o_mScores_pstr_stats& self) {
    actors::o_score* sc = score();
    if (core::tick_now != 1 || !sc || sc->new_stats != 1) return;
    sc->new_stats = 0;
    online::ApiRow* row = online::http_api_row(online::api_player_get_stats);
    if (!row || !row->api_body_map) return;
    // The mark is set before parsing, so an answer of the wrong shape is finished with as well.
    // Setting it does not remove the body, which is still read below.
    row->api_fin = 1;
    if (scr_mScores_pstr_stats_set(self, *row->api_body_map)) self.connection = 1;
}

void scr_mScores_pstr_me_leaderboard_clear(o_mScores_pstr_me& self) {
    self.scoreBest.fill(ScoresListRow{});
    plat::log_line("ME LEADERBOARD CLEARED");
    // Brings back the no-data picture until rows are placed again. The page fill does not raise
    // connection itself; the empty check after it does.
    self.connection = 0;
}

void scr_mScores_pstr_me_leaderboard_fill(o_mScores_pstr_me& self, int endpoint) {
    online::ApiRow* row = online::http_api_row(endpoint);
    if (!row || !row->api_body_map) return;
    row->api_fin = 1;
    const Json* list = stored_scores(row);
    const actors::o_score* sc = score();
    const int player = sc ? sc->leaderboard_player_position : -1;
    // Without the player's own position the entries cannot be placed, since each row is reckoned
    // relative to it.
    if (!list || player < 0) return;
    // Set even when no entry lands in a visible row, so the empty check does not ask again for a
    // page that has already been read.
    if (endpoint == online::api_scores_get_page_player_next) self.page_next_placed = 1;
    if (endpoint == online::api_scores_get_page_player_prev) self.page_prev_placed = 1;
    for (size_t i = 0; i < list->size() && i < size_t(kPageRows); ++i) {
        const Json& e = (*list)[i];
        const std::optional<int64_t> pos = e.is_object() ? position_of(e) : std::nullopt;
        if (!pos) continue;
        // The player stays at playerIndex and the others are placed by their distance in rank.
        // With playerIndex 2 and player position 7, position 9 goes to row 4 and position 4 gives
        // -1, which is dropped.
        const int64_t index = self.playerIndex + (*pos - int64_t(player));
        if (index < 0 || index >= self.leaderboard_rows) continue;
        ScoresListRow& r = self.scoreBest[size_t(index)];
        r.rank = std::to_string(*pos + 1);
        r.name = name_of(e);
        r.dist = dist_of(e);
        plat::log_line("POS SET: " + r.rank + " " + r.name + " " + r.dist);
    }
}

void scr_mScores_pstr_me_leaderboard_empty_check(o_mScores_pstr_me& self) {
    const actors::o_score* sc = score();
    if (!sc || sc->leaderboard_player_position < 0) return;
    // Walks the rows from the top, raising connection at a filled one and requesting at most one
    // page on each side of the player. With playerIndex 2 and rows 0 and 3 empty, row 0 requests
    // the previous page, the walk resumes at row 3, and that requests the next page and ends.
    for (int i = 0; i < self.leaderboard_rows; ++i) {
        if (self.scoreBest[size_t(i)].rank != "-") {
            self.connection = 1;
            continue;
        }
        if (i < self.playerIndex) {
            // No request goes out when o_score says there is no such page or when that page has
            // already been placed.
            if (sc->leaderboard_me_page_player_prev_null == 0 && self.page_prev_placed == 0) {
                online::jobQ_job_create_http_action(0, online::api_scores_get_page_player_prev, 1);
                plat::log_line("GET PAGE PREV REQUEST");
                i = self.playerIndex;  // the walk goes on below the player's row
            }
        } else if (i > self.playerIndex) {
            if (sc->leaderboard_me_page_player_next_null == 0 && self.page_next_placed == 0) {
                online::jobQ_job_create_http_action(0, online::api_scores_get_page_player_next, 1);
                plat::log_line("GET PAGE NEXT REQUEST");
                return;
            }
        }
    }
}

void scr_mScores_pstr_me_idle_ini(o_mScores_pstr_me& self) {
    actors::o_score* sc = score();
    if (core::tick_now != 1 || !sc) return;
    // The shared top answer takes precedence and ends this pass; page flags raised at the same
    // time stay up for a later one.
    if (sc->new_leaderboard_me_isTop == 1) {
        sc->new_leaderboard_me_isTop = 0;
        online::ApiRow* row = online::http_api_row(online::api_scores_get);
        // An answer the sweep has freed already changes nothing.
        if (!row || !row->api_body_map) return;
        if (sc->new_leaderboard_top != 1) row->api_fin = 1;
        // The list starts over, so neighbour pages placed for the old one no longer count.
        self.page_next_placed = self.page_prev_placed = 0;
        scr_mScores_pstr_me_leaderboard_clear(self);
        if (const Json* list = stored_scores(row)) {
            for (size_t i = 0; i < list->size() && i < size_t(kPageRows); ++i) {
                const Json& e = (*list)[i];
                const std::optional<int64_t> pos = e.is_object() ? position_of(e) : std::nullopt;
                if (!pos) continue;
                ScoresListRow& r = self.scoreBest[i];
                r.rank = std::to_string(*pos + 1);
                r.name = name_of(e);
                r.dist = dist_of(e);
            }
            self.connection = 1;
        }
        // In this case the rows follow the top list, so the player is lit at the real position; in
        // the paged case below the lit row is the fixed playerIndex.
        self.playerIndex_highlight = sc->leaderboard_player_position;
        return;
    }
    // Leaving here when nothing new has come keeps the empty check from requesting the same
    // neighbour page again on every pass while its answer is on the way.
    if (sc->new_leaderboard_me_page_player != 1 && sc->new_leaderboard_me_page_player_next != 1 &&
        sc->new_leaderboard_me_page_player_prev != 1)
        return;
    // The player's page must be handled before its neighbours: it clears all rows and both placed
    // marks, and would wipe a next or previous page filled earlier in the same pass.
    if (sc->new_leaderboard_me_page_player == 1) {
        sc->new_leaderboard_me_page_player = 0;
        plat::log_line("PLAYER PAGE PASS");
        const online::ApiRow* row = online::http_api_row(online::api_scores_get_page_player);
        // If the answer is already gone the old list stays on show, since clearing happens only
        // once there is something to replace it.
        if (row && row->api_body_map) {
            self.page_next_placed = self.page_prev_placed = 0;
            scr_mScores_pstr_me_leaderboard_clear(self);
            self.playerIndex_highlight = self.playerIndex;
            scr_mScores_pstr_me_leaderboard_fill(self, online::api_scores_get_page_player);
        }
    }
    if (sc->new_leaderboard_me_page_player_next == 1) {
        sc->new_leaderboard_me_page_player_next = 0;
        plat::log_line("NEXT PASS");
        scr_mScores_pstr_me_leaderboard_fill(self, online::api_scores_get_page_player_next);
    }
    if (sc->new_leaderboard_me_page_player_prev == 1) {
        sc->new_leaderboard_me_page_player_prev = 0;
        plat::log_line("PREV PASS");
        scr_mScores_pstr_me_leaderboard_fill(self, online::api_scores_get_page_player_prev);
    }
    // Runs after all pages of this pass are in, so a gap that one of them has just filled is not
    // requested.
    scr_mScores_pstr_me_leaderboard_empty_check(self);
}

// ---- tab buttons

std::string scores_tab_badge_id(int tab) {
    // This string is the key under which a badge is saved and looked up. Creating and clearing a
    // badge both go through here, so the two cannot drift apart.
    return "mScores_tab_btn_" + std::to_string(tab);
}

void o_mScores_btn_tab::ev_create() {
    ui::o_btn_par::ev_create();
    scores_groups(*this);
    isTgl = 1;
    tgl_group_enable = 1;
    tgl_group = kScoresTabGroup;
    tgl_group_mono = 1;
    tgl_oneway_enable = 1;
    tgl_oneway = 1;
    sprite_index = sprt_idle = sprt_idle_tgl = sprt_crnt = plat::sprite_get(art::kSprScoresTab);
    ui::kind_sprite_size(*this);
    fnt = plat::font_find(art::kFntUiTitle);
    notification_x = 70;
    notification_y = -86;
    scrpt_create = core::script_for<o_mScores_btn_tab>(scr_mScores_btn_tab_create);
    scrpt_idle_ini = core::script_for<o_mScores_btn_tab>(scr_mScores_btn_tab_idle_ini);
    scrpt_down_ini = ui::scr_btn_def_down_ini;
    scrpt_active = core::script_for<o_mScores_btn_tab>(scr_mScores_btn_tab_active);
    scrpt_destroy = ui::scr_btn_def_destroy;
}

void o_mScores_btn_tab::tab_set(int tab, int on) {
    // Both tables are indexed by the tab number and must keep the order of the score_tab values.
    static const char* const kIcons[kScoreTabCount] = {
        art::kSprScoresIconTop, art::kSprScoresIconMe, art::kSprScoresIconStats};
    static const char* const kTitles[kScoreTabCount] = {"TOP", "ME", "STATS"};
    // An unknown tab leaves the button unchanged. This has to be called before the create script,
    // which builds the badge key from score_tab.
    if (tab < 0 || tab >= kScoreTabCount) return;
    score_tab = tab;
    tgl = on;
    score_tab_icon = plat::sprite_get(kIcons[tab]);
    txt = kTitles[tab];
}

void scr_mScores_btn_tab_create(o_mScores_btn_tab& self) {
    scr_mScores_ui_create(self);
    self.notification_x = 70;
    self.notification_y = -86;
    const std::string badge = scores_tab_badge_id(self.score_tab);
    const core::o_master* m = plat::inst<core::o_master>();
    // While version_any_run_num is 0, the tabs other than TOP get a badge to draw the player to
    // them.
    if (m && m->version_any_run_num == 0 && self.score_tab != score_tab_top)
        ui::ui_notification_set(self, 1, badge);
    // A badge saved earlier and not yet cleared is raised again, on any tab including TOP.
    if (ui::ui_notification_saved(badge)) ui::ui_notification_set(self, 1, badge);
}

void scr_mScores_btn_tab_idle_ini(o_mScores_btn_tab& self) {
    const bool on = self.tgl == 1;
    // The selected tab grows to 1.1 and turns white, the rest return to 1.0 and grey. All three
    // eases share length and curve, so size and colour change together.
    rel_ease(self, pos_sclX, on ? 1.1 : 1.0, 15, EaseId::outQuint);
    rel_ease(self, pos_sclY, on ? 1.1 : 1.0, 15, EaseId::outQuint);
    rel_ease(self, pos_c, on ? core::kPosWhite : kGrey, 15, EaseId::outQuint);
}

void scr_mScores_btn_tab_active(o_mScores_btn_tab& self) {
    const actors::o_score* sc = score();
    // Pressing the tab already shown does nothing, so it neither plays the swish nor restarts the
    // posters' eases.
    if (!sc || self.score_tab == sc->score_tab_crnt) return;
    scr_mScores_btn_tab_notification_check(self);
    scr_menu_swish();
    // The switch itself waits for alarm 5, handled in ev_alarm; until then score_tab_crnt still
    // names the old tab.
    self.alarm[5] = 1;
}

void o_mScores_btn_tab::ev_alarm(int n) {
    if (n != 5) return;
    actors::o_score* sc = score();
    // The range test guards the screen name lookup below, which is indexed by the tab number.
    if (!sc || score_tab < 0 || score_tab >= kScoreTabCount) return;
    // The old tab has to be saved before the next line overwrites it.
    sc->score_tab_prev = sc->score_tab_crnt;
    sc->score_tab_crnt = score_tab;
    core::fb_analytics_set_current_screen(sc->score_tab_screen_string[size_t(score_tab)]);
    plat::each<o_mScores_pstr_tab_par>([&](o_mScores_pstr_tab_par& p) {
        // Only the x channel is eased, because the posters draw with their x-scale on both axes.
        // The chosen poster opens to 1 while the others close to 0.
        rel_ease(p, pos_sclX, p.score_tab == score_tab ? 1 : 0, 30, EaseId::outQuint);
    });
}

void scr_mScores_btn_tab_notification_check(o_mScores_btn_tab& self) {
    if (self.notification_active != 1) return;
    // The badge goes off first, so that the menu's scores indicator, asked next to check the
    // buttons of this kind, no longer finds it on this one.
    ui::ui_notification_set(self, 0, scores_tab_badge_id(self.score_tab));
    o_mMain* w = mMain();
    auto* ind =
        w ? plat::inst_get<o_mMain_btn_sub_indicator>(w->mnu_sub_btn_id[mnu_sub_scores]) : nullptr;
    if (ind) scr_mMain_sub_indicator_notCheck(*ind, o_mScores_btn_tab::kind_id());
}

void o_mScores_btn_tab::ev_draw_gui() {
    if (!core::on_cam_gui(*this, w, h)) return;
    const double g = gui_scl();
    const double sx = image_xscale * g, sy = image_yscale * g;
    core::draw_sprite_ext_vyk(sprt_crnt, 0, x * g, y * g, sx, sy, 0, image_blend, image_alpha);
    core::draw_sprite_ext_vyk(score_tab_icon, 0, x * g, y * g, sx, sy, 0, image_blend, image_alpha);
    ui::scr_btn_par_draw_notification(*this);
    // The title's distance follows the button's y-scale: 91.2 below the centre at scale 1 and
    // 100.32 at 1.1, so it keeps its place as the selected tab grows.
    core::draw_text_vyk(x * g, (y + (84 + 7.2) * image_yscale) * g, txt, sx, sy, 0, image_blend,
                        image_alpha, plat::HAlign::center, plat::VAlign::middle, fnt);
}

}  // namespace screens
