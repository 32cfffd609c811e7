/*
 * Checks the reader that turns CSV bytes into a grid of text and number cells. A table of small
 * inputs fixes the exact grid for each dialect rule, a second table fixes the log line left by
 * each refusal, and random bytes check that what comes back is rectangular. The tables build their
 * options with the small helpers and compare grids as text. The log is shared state, so it is
 * cleared before the calls whose message is looked for.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/csv/csv.h"
#include "platform/log/log.h"
#include "starsystems/csv_to_grd.h"
#include "tests/support/temp_dir.h"

namespace {

using starsystems::CsvCell;
using starsystems::CsvOptions;
using S = std::string;
using Rows = std::vector<std::vector<CsvCell>>;

CsvOptions strings() {
    CsvOptions o;
    o.force_strings = true;
    return o;
}
CsvOptions lf() {
    CsvOptions o;
    o.newline_alt = true;
    return o;
}
// Takes whole strings, not chars, so a case can pass a two-byte character, or an empty or
// two-character delimiter that must be refused.
CsvOptions delims(S cell, S str) {
    CsvOptions o;
    o.cell_delimiter = cell;
    o.string_delimiter = str;
    return o;
}

// Text is put in quotes so that a cell's type shows: the text 12 gives '12', the number 12 gives
// 12.000000.
std::string cell_text(const CsvCell& c) {
    if (auto* s = std::get_if<S>(&c)) return "'" + *s + "'";
    return std::to_string(std::get<double>(c));
}
// The bar closing each row keeps shapes apart: two rows of one cell read 'a' | 'b' | while one row
// of two reads 'a' 'b' |.
std::string rows_text(const Rows& rows) {
    std::string out;
    for (const auto& r : rows) {
        for (const auto& c : r) out += cell_text(c) + " ";
        out += "| ";
    }
    return out;
}

TEST(CsvToGrd, ReadsEveryDialectCase) {
    struct Case {
        const char* name;
        std::string in;
        CsvOptions opt;
        Rows want;
    };
    // Literals split after a hex escape because a following b or 7 would be read as another hex
    // digit. In the swallowed comma case, C3 and the comma's 2C decode to (3 << 6) | 2C = EC,
    // which is written back as C3 AC. In the not finite case, 400 nines overflow a double, so the
    // cell stays text.
    const std::vector<Case> cases = {
        {"crlf rows widen", "a,b\r\nc", {}, {{S("a"), S("b")}, {S("c"), S("")}}},
        {"final crlf adds no row", "a\r\nb\r\n", {}, {{S("a")}, {S("b")}}},
        {"empty middle row", "a\r\n\r\nb", {}, {{S("a")}, {S("")}, {S("b")}}},
        {"lf alone joins lines", "a\nb,c\nd", {}, {{S("ab"), S("cd")}}},
        {"lf rows", "a\nb\n", lf(), {{S("a")}, {S("b")}}},
        {"lf rows drop a bare cr", "a\r\nb", lf(), {{S("a")}, {S("b")}}},
        {"bare cr dropped", "a\rb", {}, {{S("ab")}}},
        {"widening fills earlier rows",
         "a\r\nb,c,d\r\ne,f",
         {},
         {{S("a"), S(""), S("")}, {S("b"), S("c"), S("d")}, {S("e"), S("f"), S("")}}},
        {"quoted comma", "\"a,b\",c", {}, {{S("a,b"), S("c")}}},
        {"quoted digits stay text", "\"12\"", {}, {{S("12")}}},
        {"doubled quote", "\"a\"\"b\"", {}, {{S("a\"b")}}},
        {"empty quoted part", "\"\",1", {}, {{S(""), 1.0}}},
        {"quote opens mid-cell", "x\"y,z\"w", {}, {{S("xy,zw")}}},
        {"quoted crlf keeps its cr", "\"a\r\nb\"", {}, {{S("a\rb")}}},
        {"quoted lf alone stays", "\"a\nb\rc\"", {}, {{S("a\nb\rc")}}},
        {"quoted crlf stays with lf rows", "\"a\r\nb\"", lf(), {{S("a\r\nb")}}},
        {"backslash n becomes cr", "a\\nb,\"c\\nd\"", {}, {{S("a\rb"), S("c\rd")}}},
        {"numbers", "12,-3,1.5,-,.", {}, {{12.0, -3.0, 1.5, S(""), S("")}}},
        {"number edges", "-.5,5.,007", {}, {{-0.5, 5.0, 7.0}}},
        {"digits alone", "1-2,1.2.3,--4", {}, {{12.0, 123.0, 4.0}}},
        {"letters make text", "1e5,0x1", {}, {{S("1e5"), S("0x1")}}},
        {"not finite stays text", std::string(400, '9'), {}, {{std::string(400, '9')}}},
        {"force strings", "12,-3,1.5,-", strings(), {{S("12"), S("-3"), S("1.5"), S("-")}}},
        {"byte-order mark skipped",
         "\xEF\xBB\xBF"
         "7,a",
         {},
         {{7.0, S("a")}}},
        {"empty file", "", {}, {{S("")}}},
        {"only a bom", "\xEF\xBB\xBF", {}, {{S("")}}},
        {"trailing delimiter", "a,", {}, {{S("a"), S("")}}},
        {"trailing delimiter then crlf", "a,\r\n", {}, {{S("a"), S("")}}},
        {"open quote at the end", "a,\"", {}, {{S("a"), S("")}}},
        {"open quote runs to the end", "\"b,c", {}, {{S("b,c")}}},
        {"truncated character at the end", "a\xC3", {}, {{S("a\xEF\xBF\xBD")}}},
        {"truncated three-byte character", "\xE2\x82", {}, {{S("\xEF\xBF\xBD")}}},
        // The lead byte takes the comma as its following byte: one character, one cell.
        {"lead byte swallows the comma",
         "\xC3,b",
         {},
         {{S("\xC3\xAC"
             "b")}}},
        {"other delimiters", "a;'b;c'", delims(";", "'"), {{S("a"), S("b;c")}}},
        {"delimiter of two bytes",
         "a\xC3\xA9"
         "b",
         delims("\xC3\xA9", "\""),
         {{S("a"), S("b")}}},
    };
    for (const auto& c : cases) {
        auto g = starsystems::csv_to_grd_bytes(c.in, c.opt);
        ASSERT_TRUE(g) << c.name;
        EXPECT_EQ(rows_text(g->rows), rows_text(c.want)) << c.name;
        // The text comparison does not cover the width field, so it is held against each row here.
        for (const auto& r : g->rows) EXPECT_EQ(r.size(), g->width) << c.name;
    }
}

TEST(CsvToGrd, RefusesBadCallsFilesAndSizes) {
    test_support::TempDir dir;
    // One byte over the file limit. The temporary stream closes at the end of the statement, so
    // the bytes are on disk before any read.
    std::ofstream(dir.file("big.csv"), std::ios::binary)
        << std::string(plat::kCsvMaxFileBytes + 1, 'a');
    std::filesystem::create_directory(dir.file("folder"));
    // A plain blocking open of a pipe with no writer would wait forever, so the reader has to turn
    // it away before that.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        CsvOptions opt;
        std::string log;
    };
    // The delimiter cases name the oversized file too, so their message shows that delimiters are
    // checked before the size.
    const std::vector<Case> cases = {
        {"two-character delimiter", dir.file("big.csv"), delims(";;", "\""),
         "Delimiters must be one character"},
        {"empty string delimiter", dir.file("big.csv"), delims(",", ""),
         "Delimiters must be one character"},
        {"missing file",
         dir.file("none.csv"),
         {},
         "csv_to_grd: cannot read " + dir.file("none.csv")},
        {"folder", dir.file("folder"), {}, "csv_to_grd: not a regular file"},
        {"fifo", dir.file("pipe"), {}, "csv_to_grd: not a regular file"},
        {"over 1 MiB", dir.file("big.csv"), {}, "csv_to_grd: file over 1 MiB"},
    };
    for (const auto& c : cases) {
        // The folder and the pipe expect the same message; without clearing, the first would
        // satisfy the second.
        plat::log_clear();
        EXPECT_FALSE(starsystems::csv_to_grd(c.path, c.opt)) << c.name;
        EXPECT_TRUE(plat::log_contains(c.log)) << c.name;
    }

    // The cell cap: as many cells as it allows reads, one more does not.
    std::string lines;
    // The final CRLF adds no row, so this is exactly the cap in one-cell rows, and the extra "a"
    // below starts one more.
    for (size_t i = 0; i < plat::kCsvMaxCells; ++i) lines += "a\r\n";
    EXPECT_TRUE(starsystems::csv_to_grd_bytes(lines));
    plat::log_clear();
    EXPECT_FALSE(starsystems::csv_to_grd_bytes(lines + "a"));
    // A row of n commas holds n + 1 cells, so the cap is also passed by width alone.
    EXPECT_FALSE(starsystems::csv_to_grd_bytes(std::string(plat::kCsvMaxCells, ',')));
    EXPECT_TRUE(plat::log_contains("csv_to_grd: grid over 262144 cells"));

    std::ofstream(dir.file("ok.csv"), std::ios::binary) << "1,x\r\n";
    auto g = starsystems::csv_to_grd(dir.file("ok.csv"));
    ASSERT_TRUE(g);
    EXPECT_EQ(rows_text(g->rows), rows_text({{1.0, S("x")}}));
}

TEST(CsvToGrd, RandomBytesGiveRectangularGrids) {
    // The fixed seed gives the same inputs on every run, so the iteration number in a failure is
    // enough to find its input again.
    std::mt19937 rng(20261229);
    const std::string alphabet = ",\"\r\n\\n-.0123456789;'a\xC3\xE2\xF0\xEF\xBB\xBF\x80";
    // Both delimiters are drawn from this list independently, so they may be equal, a newline, or
    // the n of a backslash-n pair.
    const std::vector<std::string> delim_choices = {",", "\"", ";", "'", "\n", "\xC3\xA9", "n"};
    for (int iter = 0; iter < 20000; ++iter) {
        // Lengths run from 0 to 4096, so empty input is included.
        std::string in(rng() % 4097, '\0');
        for (char& ch : in)
            ch = rng() % 4 ? alphabet[rng() % alphabet.size()] : static_cast<char>(rng());
        CsvOptions opt;
        opt.force_strings = rng() % 2;
        opt.newline_alt = rng() % 2;
        opt.cell_delimiter = delim_choices[rng() % delim_choices.size()];
        opt.string_delimiter = delim_choices[rng() % delim_choices.size()];
        plat::log_clear();
        auto g = starsystems::csv_to_grd_bytes(in, opt);
        // The size cap is the one refusal accepted. Short input can reach it because rows widen to
        // the longest: 1,000 commas and then 1,000 line feeds, with LF rows, make over a million
        // cells from 2,000 bytes.
        if (!g) {
            ASSERT_TRUE(plat::log_contains("grid over")) << iter;
            continue;
        }
        // Even empty input gives one row with one cell.
        ASSERT_GE(g->width, 1u) << iter;
        ASSERT_FALSE(g->rows.empty()) << iter;
        for (const auto& r : g->rows) ASSERT_EQ(r.size(), g->width) << iter;
        // The platform's own parser gets the same bytes; it may refuse them, but a table it
        // returns must be rectangular too.
        auto t = plat::csv_parse_text(in);
        if (t) {
            for (const auto& r : t->rows) ASSERT_EQ(r.size(), t->width) << iter;
        }
    }
}

}  // namespace
