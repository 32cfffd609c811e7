// CSV files read into grids of text cells, and the pieces every CSV reader here shares: the
// bounded read of a regular file and the UTF-8 decoding that never reads past the end.
//
// The loader follows RFC 4180: cells split at commas, quoted cells may hold commas, quotes
// (doubled) and line ends, and a row ends at LF or CR LF. Its grid is rectangular: rows shorter
// than the widest get empty text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Past these a file is refused: a few commas on each of many lines grow a grid quadratically.
inline constexpr size_t kCsvMaxFileBytes = size_t{1} << 20;
inline constexpr size_t kCsvMaxCells = 262144;

enum class FileReadStatus { ok, missing, not_regular, too_large, unreadable };

struct FileReadResult {
    FileReadStatus status = FileReadStatus::missing;
    std::string bytes;  // the whole file when ok
};

// Reads a regular file whole. Anything else at `path` (a folder, a named pipe, which would block
// the one thread) is not_regular and is never read.
FileReadResult read_regular_file(const std::string& path, size_t max_bytes);

// The code point at s[i], advancing i past it. 110xxxxx, 1110xxxx and 11110xxx lead two-, three-
// and four-byte characters and each following byte adds its low six bits, unvalidated; any other
// byte stands for itself. A lead byte whose following bytes would lie past the end gives U+FFFD
// and consumes the rest.
char32_t utf8_next(std::string_view s, size_t& i);
// Appends c in the same encoding (values up to 0x1FFFFF), so any decoded text round-trips.
void utf8_append(std::string& out, char32_t c);
// The number of code points in s, as utf8_next reads them.
size_t utf8_length(std::string_view s);

struct CsvTextGrid {
    size_t width = 0;
    std::vector<std::vector<std::string>> rows;  // every row `width` cells
};

// An empty input gives no rows; a last line without its line end still counts. Empty when the
// grid would pass kCsvMaxCells.
std::optional<CsvTextGrid> csv_parse_text(std::string_view bytes);
// Reads and parses `path`; every failure logs one line naming the file and gives no grid.
std::optional<CsvTextGrid> csv_load_text(const std::string& path);

}  // namespace plat
