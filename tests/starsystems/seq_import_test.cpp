#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/csv/csv.h"
#include "platform/log/log.h"
#include "starsystems/o_starS.h"
#include "starsystems/seq_csv.h"
#include "starsystems/sequences.h"
#include "tests/support/star_run.h"

namespace {

using namespace starsystems;

class SeqImport : public test_support::StarRunGame {
  protected:
    std::string seq_path(const std::string& file) {
        const std::string dir = h.data_dir() + "/sequences";
        std::filesystem::create_directories(dir);
        return dir + "/" + file;
    }
    // Lines joined with `eol`, the last one ended too.
    void write_seq(const std::string& name, const std::vector<std::string>& lines,
                   const std::string& eol) {
        std::ofstream out(seq_path(name + ".csv"), std::ios::binary);
        for (const auto& l : lines) out << l << eol;
    }
    const SeqSetRow* find_seq(int system, const std::string& id) {
        for (const auto& r : ss->starS[size_t(system)].starS_seqSet)
            if (r.seq_id && *r.seq_id == id) return &r;
        return nullptr;
    }
};

std::string type_of(const SeqObjRow& r) {
    if (auto* s = std::get_if<std::string>(&r.obj_type)) return *s;
    return "#";
}

// Header, then lines that show each column rule; the comment says what each checks.
const std::vector<std::string> kFixture = {
    // A header of object data is lost all the same.
    "imp_a,5,9,TRUE,1,planet large,,,,,0,100,1,",
    // Line 2: TRUE enables; past column 13 is ignored.
    "imp_a,3,0,TRUE,1,planet medium,,,,,0,300,1,,ignored,more",
    // Line 3: lower case disables; an orbit round row 0.
    "imp_a,3,1,true,0.5,asteroid,0,200,-1,90,100,600,2,",
    // Line 4: the digit 1 disables; empty column 6 leaves 7 to 9 unread, empty 10 leaves 11.
    "imp_a,3,2,1,1,dark matter,,5,5,5,,900,1,",
    // Line 5: an empty cell disables; a link.
    "imp_a,3,3,,1,wormhole,,,,,-50,700,1,4",
    // Line 6: an existing sequence grows and keeps its weight and mirror chance.
    "all_0,9,17,TRUE,1,planet small,6,150,2,45,0,0,1,",
    // Line 7: a new sequence whose first id is 1 keeps its blank row 0.
    "imp_b,2,1,TRUE,1,wormhole,,,,,-200,400,1,2",
    // Line 8: imp_a again after other ids: same sequence, its weight unchanged.
    "imp_a,7,4,TRUE,1,asteroid,,,,,50,19200,0.5,",
    // Line 9: a repeated id replaces its row.
    "all_0,9,0,TRUE,1,planet large,,,,,0,300,1.5,",
    // Lines 10 to 21 are refused, each at the column named in kRefused.
    ",1,0,TRUE,1,asteroid,,,,,0,100,1,",
    "imp_c,-1,0,TRUE,1,asteroid,,,,,0,100,1,",
    "imp_c,1,x,TRUE,1,asteroid,,,,,0,100,1,",
    "imp_c,1,0,TRUE,,asteroid,,,,,0,100,1,",
    "imp_c,1,0,TRUE,1,asteroid,1.5,10,1,0,0,100,1,",
    "imp_c,1,0,TRUE,1,asteroid,-1,10,1,0,0,100,1,",
    "imp_c,1,0,TRUE,1,asteroid,2,10,,0,0,100,1,",
    "imp_c,1,0,TRUE,1,asteroid,,,,,0,-19201,1,",
    "imp_c,1,0,TRUE,1,asteroid,,,,,0,100,0,",
    "imp_c,1,0,TRUE,1,asteroid,,,,,0,100," + std::string(400, '9') + ",",
    "imp_c,1,0,TRUE,1,asteroid,,,,,0,100,1,2.5",
    "imp_c,1,0,TRUE,1,asteroid,,,,,0,100,1e0x,",
    // Line 22: imp_b goes on after the refused lines.
    "imp_b,2,2,TRUE,1,wormhole,,,,,200,400,1,1",
};
const struct {
    int line, column;
    const char* name;
} kRefused[] = {
    {10, 0, "seq_id"},     {11, 1, "seq_rollW"},  {12, 2, "obj_id"},         {13, 4, "spwn_chance"},
    {14, 6, "orbit_anch"}, {15, 6, "orbit_anch"}, {16, 8, "orbit_vel"},      {17, 11, "spwn_y"},
    {18, 12, "size"},      {19, 12, "size"},      {20, 13, "wormhole_link"}, {21, 12, "size"},
};

TEST_F(SeqImport, AFileOfEitherLineEndImportsEveryUsableLine) {
    for (const std::string eol : {"\n", "\r\n"}) {
        SCOPED_TRACE(eol == "\n" ? "LF" : "CR LF");
        const int sys = eol == "\n" ? 4 : 5;
        write_seq(eol == "\n" ? "fx_lf" : "fx_crlf", kFixture, eol);
        plat::log_clear();
        scr_starS_csv_to_seqSet(*ss, sys, eol == "\n" ? "fx_lf" : "fx_crlf");
        EXPECT_TRUE(h.log_has("SEQUENCE CSV FOUND"));
        EXPECT_TRUE(h.log_has("SEQUENCE CSV TO GRID"));

        const SeqSetGrid& set = ss->starS[size_t(sys)].starS_seqSet;
        ASSERT_EQ(set.size(), 4u);  // all_0, all_1, imp_a, imp_b
        EXPECT_FALSE(find_seq(sys, "imp_c"));

        const SeqSetRow& all_0 = *find_seq(sys, "all_0");
        EXPECT_EQ(all_0.seq_rollW, 1);
        EXPECT_EQ(all_0.seq_mirror_x, 50);
        ASSERT_EQ(all_0.seq_grid->size(), 18u);
        const SeqObjRow& r0 = (*all_0.seq_grid)[0];
        EXPECT_EQ(type_of(r0), "planet large");
        EXPECT_EQ(r0.size, 1.5);
        const SeqObjRow& r17 = (*all_0.seq_grid)[17];
        EXPECT_EQ(r17.obj_id, 17);
        EXPECT_EQ(r17.orbit_anch, 6);
        EXPECT_EQ(r17.orbit_ang, 45);

        const SeqSetRow& a = *find_seq(sys, "imp_a");
        EXPECT_EQ(a.seq_rollW, 3);  // the first data line's; the header's 5 is lost
        EXPECT_EQ(a.seq_mirror_x, 0);
        EXPECT_EQ(a.seq_mirror_y, 0);
        const SeqGrid& g = *a.seq_grid;
        ASSERT_EQ(g.size(), 5u);
        struct Want {
            int enable;
            double chance;
            const char* type;
            double anch, rad, vel, ang, x, y, size, link;
        };
        const Want want[] = {
            {1, 1, "planet medium", -1, -1, -1, -1, 0, 300, 1, -4},
            {0, 0.5, "asteroid", 0, 200, -1, 90, 100, 600, 2, -4},
            {0, 1, "dark matter", -1, -1, -1, -1, 0, 0, 1, -4},
            {0, 1, "wormhole", -1, -1, -1, -1, -50, 700, 1, 4},
            {1, 1, "asteroid", -1, -1, -1, -1, 50, 19200, 0.5, -4},
        };
        for (size_t i = 0; i < g.size(); ++i) {
            SCOPED_TRACE("imp_a row " + std::to_string(i));
            EXPECT_EQ(g[i].obj_id, double(i));
            EXPECT_EQ(g[i].enable, want[i].enable);
            EXPECT_EQ(g[i].spwn_chance, want[i].chance);
            EXPECT_EQ(type_of(g[i]), want[i].type);
            EXPECT_EQ(g[i].orbit_anch, want[i].anch);
            EXPECT_EQ(g[i].orbit_rad, want[i].rad);
            EXPECT_EQ(g[i].orbit_vel, want[i].vel);
            EXPECT_EQ(g[i].orbit_ang, want[i].ang);
            EXPECT_EQ(g[i].spwn_x, want[i].x);
            EXPECT_EQ(g[i].spwn_y, want[i].y);
            EXPECT_EQ(g[i].size, want[i].size);
            EXPECT_EQ(g[i].wormhole_link, want[i].link);
            EXPECT_EQ(g[i].obj_inst, -4);
        }
        const SeqSetRow& b = *find_seq(sys, "imp_b");
        EXPECT_EQ(b.seq_rollW, 2);
        ASSERT_EQ(b.seq_grid->size(), 3u);
        EXPECT_EQ((*b.seq_grid)[0].enable, 0);
        EXPECT_EQ((*b.seq_grid)[2].wormhole_link, 1);

        const std::string file = std::string("sequences/") + (eol == "\n" ? "fx_lf" : "fx_crlf");
        for (const auto& r : kRefused) {
            const std::string want_log = file + ".csv line " + std::to_string(r.line) + " column " +
                                         std::to_string(r.column) + " (" + r.name + ")";
            EXPECT_EQ(h.log_count(want_log), 1) << want_log;
        }
        EXPECT_EQ(h.log_count("line left out"), int(std::size(kRefused)));
        // The generator's row count follows only at the next change of system.
        EXPECT_EQ(ss->seqSet_crnt_h, 2);
    }
}

TEST_F(SeqImport, AFirstSequenceTakesOverThePlaceholderAndTheGridIsConsumed) {
    ss->starS[6].starS_seqSet = seqSet_new();
    plat::CsvTextGrid grid;
    grid.width = 14;
    grid.rows = {std::vector<std::string>(14, "h"),
                 {"p", "4", "0", "TRUE", "1", "asteroid", "", "", "", "", "", "", "1", ""},
                 {"q", "6", "0", "TRUE", "1", "asteroid", "", "", "", "", "", "", "1", ""}};
    scr_starS_csv_grid_to_seqSet(*ss, 6, std::move(grid), "mem");
    EXPECT_TRUE(grid.rows.empty());
    const SeqSetGrid& set = ss->starS[6].starS_seqSet;
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(*set[0].seq_id, "p");
    EXPECT_EQ(set[0].seq_rollW, 4);
    // The placeholder's other cells stay -1; a row added after it gets 0.
    EXPECT_EQ(set[0].seq_mirror_x, -1);
    EXPECT_EQ(set[0].seq_mirror_y, -1);
    EXPECT_EQ(set[0].seq_unused, -1);
    EXPECT_EQ(*set[1].seq_id, "q");
    EXPECT_EQ(set[1].seq_mirror_x, 0);
    EXPECT_EQ(set[1].seq_unused, 0);

    // A grid narrower than the file's columns reads its missing cells as empty.
    plat::CsvTextGrid narrow;
    narrow.width = 13;
    narrow.rows = {{"h"}, {"p", "4", "3", "TRUE", "1", "asteroid", "", "", "", "", "", "", "2"}};
    for (auto& r : narrow.rows) r.resize(13);
    plat::CsvTextGrid copy = narrow;
    scr_starS_csv_grid_to_seqSet(*ss, 6, std::move(narrow));
    ASSERT_EQ(set[0].seq_grid->size(), 2u);  // id 0 took the blank row; id 3 is new
    EXPECT_EQ((*set[0].seq_grid)[1].obj_id, 3);
    EXPECT_EQ((*set[0].seq_grid)[1].wormhole_link, -4);
    EXPECT_EQ((*set[0].seq_grid)[1].size, 2);

    // Another system's id is refused, and the grid is consumed all the same.
    plat::log_clear();
    scr_starS_csv_grid_to_seqSet(*ss, 14, std::move(copy));
    EXPECT_TRUE(h.log_has("scr_starS_csv_grid_to_seqSet: no star system 14"));
    EXPECT_TRUE(copy.rows.empty());
}

TEST_F(SeqImport, NamesAndFilesItCannotReadSafelyAreRefused) {
    const std::vector<std::string> ok = {"h", "ok_1,0,0,TRUE,1,asteroid,,,,,0,100,1,"};
    write_seq("ok_1", ok, "\n");
    write_seq(std::string(64, 'n'), {"h", "long_1,0,0,TRUE,1,asteroid,,,,,0,100,1,"}, "\n");
    std::filesystem::create_directory(seq_path("dir.csv"));
    ASSERT_EQ(::mkfifo(seq_path("pipe.csv").c_str(), 0600), 0);
    {
        std::ofstream big(seq_path("big.csv"), std::ios::binary);
        big << std::string(plat::kCsvMaxFileBytes + 1, 'a');
    }
    struct Case {
        std::string name;
        int system;
        bool found;   // "SEQUENCE CSV FOUND"
        bool loaded;  // "SEQUENCE CSV TO GRID"
        std::string log;
    };
    const std::string refused = "scr_starS_csv_to_seqSet: refused the sequence name ";
    const std::vector<Case> cases = {
        {"ok_1", 7, true, true, ""},
        {std::string(64, 'n'), 7, true, true, ""},
        {"missing", 7, false, false, ""},
        {"", 7, false, false, refused + "\"\""},
        {"../x", 7, false, false, refused + "\"../x\""},
        {"a/b", 7, false, false, refused + "\"a/b\""},
        {"a.b", 7, false, false, refused + "\"a.b\""},
        {std::string(65, 'n'), 7, false, false, refused + "\"" + std::string(65, 'n') + "\""},
        {"ok_1", 14, false, false, "scr_starS_csv_to_seqSet: no star system 14"},
        {"ok_1", -1, false, false, "scr_starS_csv_to_seqSet: no star system -1"},
        {"dir", 7, true, false, "csv: not a regular file"},
        {"pipe", 7, true, false, "csv: not a regular file"},
        {"big", 7, true, false, "csv: file over 1 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 20) + " in " + std::to_string(c.system));
        plat::log_clear();
        scr_starS_csv_to_seqSet(*ss, c.system, c.name);
        EXPECT_EQ(h.log_has("SEQUENCE CSV FOUND"), c.found);
        EXPECT_EQ(h.log_has("SEQUENCE CSV TO GRID"), c.loaded);
        if (!c.log.empty()) {
            EXPECT_TRUE(h.log_has(c.log));
        } else if (!c.found) {
            EXPECT_TRUE(h.log_lines().empty());
        }
    }
    EXPECT_TRUE(find_seq(7, "ok_1"));
    EXPECT_TRUE(find_seq(7, "long_1"));
    EXPECT_EQ(ss->starS[7].starS_seqSet.size(), 4u);
    EXPECT_EQ(ss->starS[13].starS_seqSet.size(), 2u);
}

}  // namespace
