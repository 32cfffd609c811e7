// The game's general CSV reader: any CSV file into a grid of text and number cells, with a
// choice of delimiters and row ends. Nothing in the game calls it yet; the sequence importer
// uses the platform's text loader instead.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace starsystems {

using CsvCell = std::variant<std::string, double>;

struct CsvGrid {
    size_t width = 1;
    std::vector<std::vector<CsvCell>> rows;  // every row `width` cells
};

struct CsvOptions {
    bool force_strings = false;        // every cell stays text
    std::string cell_delimiter = ",";  // one character (code point)
    std::string string_delimiter = "\"";
    bool newline_alt = false;  // off: rows end at CR LF; on: at LF
};

// No grid after an error, each logged in one line: a delimiter that is not one character, a
// file that is missing, unreadable, not a regular file or over 1 MiB, a grid over 262,144 cells.
// An empty file gives one cell of empty text.
std::optional<CsvGrid> csv_to_grd(const std::string& path, const CsvOptions& opt = {});
// The same on bytes already in memory (the file's reading is the only difference).
std::optional<CsvGrid> csv_to_grd_bytes(std::string_view bytes, const CsvOptions& opt = {});

// The value of a cell whose text holds only digits, "-" and ".": a decimal number gives its
// value, other text with a digit the number its digits form, text without one empty text; a
// value too large to be finite stays text.
CsvCell csv_numeric_cell(const std::string& text);

}  // namespace starsystems
