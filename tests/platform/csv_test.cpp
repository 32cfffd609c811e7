/*
 * Checks the CSV reader from three sides: text held in memory, files on disk, and the UTF-8
 * helpers. Parsed text is compared cell by cell, while refused files must give no grid and must
 * log a line with the reason and the path. The files live in a temporary directory made for that
 * one test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/csv/csv.h"
#include "platform/log/log.h"
#include "tests/support/temp_dir.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Binary mode keeps \r\n as written. The stream is a temporary, so the file is flushed and closed
// before this returns.
void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(CsvText, ParsesCasesIntoRectangularRows) {
    struct Case {
        const char* name;
        std::string in;
        Rows want;
    };
    const std::vector<Case> cases = {
        {"lf rows widened", "a,b\nc", {{"a", "b"}, {"c", ""}}},
        {"crlf rows, final end adds no row", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"quoted comma, quote, line end", "\"a,\"\"b\"\"\r\nc\",d", {{"a,\"b\"\r\nc", "d"}}},
        {"empty input has no rows", "", {}},
        {"trailing comma ends an empty cell", "a,", {{"a", ""}}},
        {"blank line is one empty cell", "\n", {{""}}},
        {"empty lines between", "a\n\nb", {{"a"}, {""}, {"b"}}},
        {"quote inside a bare cell is text", "a\"b,c", {{"a\"b", "c"}}},
        {"open quote runs to the end", "\"ab", {{"ab"}}},
        {"truncated character at the end", "a\xC3", {{"a\xEF\xBF\xBD"}}},
        {"lone CR stays text", "a\rb", {{"a\rb"}}},
        {"two-byte character kept", "\xC3\xA9,x", {{"\xC3\xA9", "x"}}},
    };
    for (const auto& c : cases) {
        auto g = plat::csv_parse_text(c.in);
        ASSERT_TRUE(g) << c.name;
        EXPECT_EQ(g->rows, c.want) << c.name;
        // Short rows are padded: "a,b\nc" has width 2, so its second row becomes {"c", ""}.
        for (const auto& r : g->rows) EXPECT_EQ(r.size(), g->width) << c.name;
    }
}

TEST(CsvText, RefusesWhatItCannotReadSafely) {
    test_support::TempDir dir;
    write_file(dir.file("big.csv"), std::string(plat::kCsvMaxFileBytes + 1, 'a'));
    // A row of n commas has n + 1 cells, one over the limit, in a file still below the size limit.
    write_file(dir.file("wide.csv"), std::string(plat::kCsvMaxCells, ','));
    std::filesystem::create_directory(dir.file("folder.csv"));
    // Opening a pipe for reading can block until a writer comes, so the loader has to refuse it by
    // its type.
    ASSERT_EQ(::mkfifo(dir.file("pipe.csv").c_str(), 0600), 0);
    struct Case {
        std::string file;
        const char* log;
    };
    const std::vector<Case> cases = {
        {"missing.csv", "csv: cannot read"},         {"big.csv", "csv: file over 1 MiB"},
        {"wide.csv", "csv: grid over 262144 cells"}, {"folder.csv", "csv: not a regular file"},
        {"pipe.csv", "csv: not a regular file"},
    };
    for (const auto& c : cases) {
        // Otherwise a line logged for an earlier case could satisfy this one.
        plat::log_clear();
        EXPECT_FALSE(plat::csv_load_text(dir.file(c.file))) << c.file;
        EXPECT_TRUE(plat::log_contains(std::string(c.log) + " " + dir.file(c.file))) << c.file;
    }
    write_file(dir.file("ok.csv"), "h\r\n1,2\r\n");
    auto g = plat::csv_load_text(dir.file("ok.csv"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->rows, (Rows{{"h", ""}, {"1", "2"}}));
}

TEST(CsvText, Utf8NeverReadsPastTheEnd) {
    // Each lead byte with one following byte too few.
    for (std::string s : {"\xC3", "\xE2\x82", "\xF0\x9F\x98"}) {
        size_t i = 0;
        EXPECT_EQ(plat::utf8_next(s, i), char32_t{0xFFFD});
        EXPECT_EQ(i, s.size());
    }
    std::string euro = "\xE2\x82\xAC";
    // The three bytes carry 0x2, 0x02 and 0x2C: 0x2000 + 0x80 + 0x2C = 0x20AC.
    size_t i = 0;
    EXPECT_EQ(plat::utf8_next(euro, i), char32_t{0x20AC});
    std::string back;
    plat::utf8_append(back, 0x20AC);
    EXPECT_EQ(back, euro);
}

}  // namespace
