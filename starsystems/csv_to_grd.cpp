/*
 * Turns CSV bytes into a rectangular grid whose cells are text or numbers. Reader::run walks the
 * input once by code point, gathering the current cell's text and whether it may still be a
 * number; end_cell turns these into a row entry and end_row moves the finished row into the grid.
 * The path entry checks the delimiters before it reads the file, then passes the bytes to the
 * in-memory entry, which checks them for its direct callers too. A Reader carries the state of one
 * parse and gives its grid away at the end, so each parse makes a new one.
 */
#include "starsystems/csv_to_grd.h"

#include <charconv>
#include <cmath>

#include "platform/csv/csv.h"
#include "platform/log/log.h"

namespace starsystems {

namespace {

// A minus counts only in front and one dot may stand anywhere: "-1.5", "5." and ".5" pass, while
// "1-2", "1.2.3" and "-" fail.
bool is_decimal(const std::string& t) {
    size_t k = t[0] == '-' ? 1 : 0;
    int digits = 0, dots = 0;
    for (; k < t.size(); ++k) {
        if (t[k] == '.') {
            ++dots;
        } else if (t[k] >= '0' && t[k] <= '9') {
            ++digits;
        } else {
            return false;
        }
    }
    return digits > 0 && dots <= 1;
}

// from_chars reads without the locale; it does not take ".5" on every library, so a leading
// "." gets its zero first.
std::optional<double> parse_real(std::string t) {
    // The sign comes off first so that the dot tests see the same text for both signs: "-.5"
    // becomes "0.5" and is negated at the end, and "5." becomes "5".
    bool neg = !t.empty() && t[0] == '-';
    if (neg) t.erase(0, 1);
    if (!t.empty() && t[0] == '.') t.insert(0, "0");
    if (!t.empty() && t.back() == '.') t.pop_back();
    double v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text has to be consumed, so a number followed by anything else gives no value
    // instead of its front part.
    if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return neg ? -v : v;
}

// Holds the options by reference, so they must outlive the reader.
struct Reader {
    const CsvOptions& opt;
    char32_t cell_delim;
    char32_t str_delim;
    CsvGrid grid;
    std::vector<CsvCell> row;
    std::string text;
    bool numeric;
    bool quoted = false;
    bool marked_by_quote = false;  // a string delimiter seen in the current cell
    bool prev_backslash = false;
    bool over = false;

    Reader(const CsvOptions& o, char32_t cd, char32_t sd)
        : opt(o), cell_delim(cd), str_delim(sd), numeric(!o.force_strings) {}

    void end_cell() {
        row.push_back(numeric ? csv_numeric_cell(text) : CsvCell{text});
        // A row wider than those before it pads the stored ones with empty text, which keeps the
        // grid rectangular: "a" followed by "b,c" makes the first row "a" and "". Shorter rows are
        // padded in end_row.
        if (row.size() > grid.width) {
            grid.width = row.size();
            for (auto& r : grid.rows) r.resize(grid.width, CsvCell{std::string()});
        }
        // The + 1 counts the row still being built, so one endless first row also meets the limit.
        if ((grid.rows.size() + 1) * grid.width > plat::kCsvMaxCells) over = true;
        text.clear();
        numeric = !opt.force_strings;
        quoted = false;
        marked_by_quote = false;
    }
    void end_row() {
        row.resize(grid.width, CsvCell{std::string()});
        grid.rows.push_back(std::move(row));
        row.clear();
        if (grid.rows.size() * grid.width > plat::kCsvMaxCells) over = true;
    }
    void append(char32_t c) {
        plat::utf8_append(text, c);
        if (!(c >= '0' && c <= '9') && c != '-' && c != '.') numeric = false;
    }

    void run(std::string_view b) {
        size_t i = 0;
        // A UTF-8 byte order mark would otherwise join the first cell and turn it into text.
        if (b.size() >= 3 && b.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
        while (i < b.size() && !over) {
            char32_t c = plat::utf8_next(b, i);
            bool was_backslash = prev_backslash;
            prev_backslash = false;
            bool next_lf = i < b.size() && b[i] == '\n';
            if (c == str_delim) {
                // A delimited cell stays text even when it holds only digits. Quoting may also
                // begin in mid-cell: ab"c,d"e reads as abc,de.
                numeric = false;
                marked_by_quote = true;
                if (!quoted) {
                    quoted = true;
                } else if (i < b.size() && peek_is(b, i, str_delim)) {
                    // Inside quotes a doubled delimiter stands for one: "a""b" reads as a"b, and
                    // quoting goes on.
                    plat::utf8_next(b, i);
                    plat::utf8_append(text, str_delim);
                } else {
                    quoted = false;
                }
            } else if (c == 'n' && was_backslash) {
                // The flag is set only right after append has stored a backslash, so text is not
                // empty here and its last byte is that backslash, which the CR replaces.
                text.back() = '\r';
            } else if (!quoted && c == cell_delim) {
                end_cell();
            } else if (!quoted && !opt.newline_alt && c == '\r' && next_lf) {
                // The LF was only peeked at and must be stepped over. A CR or LF on its own
                // reaches the dropped branch, so 1, LF, 2 reads as the single number 12 in this
                // mode.
                ++i;
                end_cell();
                end_row();
            } else if (!quoted && opt.newline_alt && c == '\n') {
                end_cell();
                end_row();
            } else if (!quoted && (c == '\r' || c == '\n')) {
                // dropped
            } else if (quoted && !opt.newline_alt && c == '\r' && next_lf) {
                ++i;  // the CR stays, its LF goes
                plat::utf8_append(text, c);
            } else {
                append(c);
                prev_backslash = c == '\\';
            }
        }
        if (over) return;
        // Rows are stored only when they end, so the empty row a final row end began is
        // never there to remove; a trailing delimiter or an open quote still ends a cell.
        if (!text.empty() || quoted || marked_by_quote || !row.empty()) {
            end_cell();
            end_row();
        }
        if (grid.rows.empty()) grid.rows.push_back({CsvCell{std::string()}});
    }

    static bool peek_is(std::string_view b, size_t i, char32_t want) {
        // Decoding moves the index it is given, so a copy keeps the caller's place.
        size_t j = i;
        return plat::utf8_next(b, j) == want;
    }
};

std::optional<char32_t> one_char(const std::string& s) {
    if (s.empty()) return std::nullopt;
    size_t i = 0;
    char32_t c = plat::utf8_next(s, i);
    // Decoding must end exactly at the string's end: a character of several bytes passes, ";;"
    // does not.
    if (i != s.size()) return std::nullopt;
    return c;
}

}  // namespace

CsvCell csv_numeric_cell(const std::string& text) {
    // Empty text is tested as "x", which fails, so it goes on to the digit scan and comes back as
    // empty text.
    if (is_decimal(text.empty() ? std::string("x") : text)) {
        if (auto v = parse_real(text)) return *v;
        return text;
    }
    std::string digits;
    // Signs and dots are dropped here: "1-2" gives 12 and "1.2.3" gives 123.
    for (char ch : text)
        if (ch >= '0' && ch <= '9') digits.push_back(ch);
    if (digits.empty()) return std::string();
    if (auto v = parse_real(digits)) return *v;
    return text;
}

std::optional<CsvGrid> csv_to_grd_bytes(std::string_view bytes, const CsvOptions& opt) {
    auto cd = one_char(opt.cell_delimiter);
    auto sd = one_char(opt.string_delimiter);
    if (!cd || !sd) {
        plat::log_line("Delimiters must be one character");
        return std::nullopt;
    }
    Reader r(opt, *cd, *sd);
    r.run(bytes);
    if (r.over) {
        plat::log_line("csv_to_grd: grid over 262144 cells");
        return std::nullopt;
    }
    // A member is not moved out by a plain return, so without the move the whole grid would be
    // copied.
    return std::move(r.grid);
}

std::optional<CsvGrid> csv_to_grd(const std::string& path, const CsvOptions& opt) {
    if (!one_char(opt.cell_delimiter) || !one_char(opt.string_delimiter)) {
        plat::log_line("Delimiters must be one character");
        return std::nullopt;
    }
    plat::FileReadResult file = plat::read_regular_file(path, plat::kCsvMaxFileBytes);
    switch (file.status) {
        case plat::FileReadStatus::ok:
            break;
        case plat::FileReadStatus::not_regular:
            plat::log_line("csv_to_grd: not a regular file " + path);
            return std::nullopt;
        case plat::FileReadStatus::too_large:
            plat::log_line("csv_to_grd: file over 1 MiB " + path);
            return std::nullopt;
        default:
            plat::log_line("csv_to_grd: cannot read " + path);
            return std::nullopt;
    }
    return csv_to_grd_bytes(file.bytes, opt);
}

}  // namespace starsystems
