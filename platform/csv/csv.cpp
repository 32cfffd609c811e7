/*
 * Loading runs in stages: the file is read whole under a byte cap, its bytes are decoded one code
 * point at a time, and the code points drive a small state machine that feeds a grid builder. The
 * builder keeps the finished rows equally wide as it grows and raises a flag once the cell cap is
 * passed, which ends the parse loop. Failures come back as a status or an empty optional, and the
 * path-level loader turns them into log lines.
 */
#include "platform/csv/csv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/log/log.h"

namespace plat {

FileReadResult read_regular_file(const std::string& path, size_t max_bytes) {
    FileReadResult out;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        out.status = errno == ENOENT ? FileReadStatus::missing : FileReadStatus::unreadable;
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.status = FileReadStatus::not_regular;
        return out;
    }
    // O_NONBLOCK so a pipe swapped in after the stat cannot block the open; fstat checks again.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.status = FileReadStatus::unreadable;
        return out;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        out.status = FileReadStatus::not_regular;
        return out;
    }
    // Refuses by the reported size before anything is read; a file of exactly max_bytes passes.
    if (static_cast<unsigned long long>(st.st_size) > max_bytes) {
        ::close(fd);
        out.status = FileReadStatus::too_large;
        return out;
    }
    // The cap is tested after each append, so memory use passes max_bytes by at most one buffer.
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            // A failed read hands back no partial contents, only the status.
            out.bytes.clear();
            out.status = FileReadStatus::unreadable;
            return out;
        }
        if (n == 0) break;
        out.bytes.append(buf, static_cast<size_t>(n));
        // The file may have grown since the stat.
        if (out.bytes.size() > max_bytes) {
            ::close(fd);
            out.bytes.clear();
            out.status = FileReadStatus::too_large;
            return out;
        }
    }
    ::close(fd);
    out.status = FileReadStatus::ok;
    return out;
}

// Needs i < s.size(), since s[i] is read unchecked. Each call advances i by at least one, so loops
// over the text end.
char32_t utf8_next(std::string_view s, size_t& i) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    size_t follow = 0;
    char32_t c = b;
    if ((b & 0xE0) == 0xC0) {
        follow = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        follow = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        follow = 3;
        c = b & 0x07;
    }
    // s.size() - i - 1 is the number of bytes after the lead. For E2 82 at the end of the text,
    // follow is 2 and only 1 remains.
    if (follow > s.size() - i - 1) {
        i = s.size();
        return 0xFFFD;
    }
    // For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9.
    for (size_t k = 1; k <= follow; ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += follow + 1;
    return c;
}

void utf8_append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | ((c >> 18) & 0x07)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

size_t utf8_length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) utf8_next(s, i);
    return n;
}

namespace {

// Rows and widening under the cell cap, shared by the end of a cell and of a row.
struct TextGridBuilder {
    CsvTextGrid grid;
    std::vector<std::string> row;
    bool over = false;

    void end_cell(std::string& cell) {
        row.push_back(std::move(cell));
        cell.clear();
        // A third cell in a row under two-cell rows pads those finished rows to three at once.
        if (row.size() > grid.width) {
            grid.width = row.size();
            for (auto& r : grid.rows) r.resize(grid.width);
        }
        check();
    }
    void end_row() {
        row.resize(grid.width);
        grid.rows.push_back(std::move(row));
        row.clear();
        if (grid.rows.size() * grid.width > kCsvMaxCells) over = true;
    }
    void check() {
        // The unfinished row counts as one more, so a widening is caught before the row ends. With
        // width 512, 511 finished rows give exactly 262144 and pass; 512 give 262656 and stop the
        // parse.
        if ((grid.rows.size() + 1) * grid.width > kCsvMaxCells) over = true;
    }
};

}  // namespace

std::optional<CsvTextGrid> csv_parse_text(std::string_view bytes) {
    TextGridBuilder b;
    std::string cell;
    bool quoted = false;
    bool cell_started = false;  // anything seen since the last cell or row end
    size_t i = 0;
    while (i < bytes.size() && !b.over) {
        char32_t c = utf8_next(bytes, i);
        if (quoted) {
            if (c == '"') {
                // i is already past the first quote, so bytes[i] is the next raw byte.
                if (i < bytes.size() && bytes[i] == '"') {
                    cell.push_back('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                utf8_append(cell, c);
            }
            continue;
        }
        if (c == '"' && cell.empty() && !cell_started) {
            quoted = true;
            cell_started = true;
        } else if (c == ',') {
            b.end_cell(cell);
            // A CR without an LF after it is ordinary text and stays in the cell. A blank line
            // gives a row with one empty cell, padded like the others.
            cell_started = true;
        } else if (c == '\n' || (c == '\r' && i < bytes.size() && bytes[i] == '\n')) {
            if (c == '\r') ++i;
            b.end_cell(cell);
            b.end_row();
            cell_started = false;
        } else {
            utf8_append(cell, c);
            cell_started = true;
        }
    }
    // "a,b\n" leaves nothing pending and adds no extra row, while "a," still owes its empty second
    // cell.
    if (!b.over && cell_started) {
        b.end_cell(cell);
        b.end_row();
    }
    if (b.over) return std::nullopt;
    // The grid is a member of b, not a local, so without the move it would be copied.
    return std::move(b.grid);
}

std::optional<CsvTextGrid> csv_load_text(const std::string& path) {
    FileReadResult file = read_regular_file(path, kCsvMaxFileBytes);
    switch (file.status) {
        case FileReadStatus::ok:
            break;
        case FileReadStatus::not_regular:
            log_line("csv: not a regular file " + path);
            return std::nullopt;
        case FileReadStatus::too_large:
            // The limits are spelled out in this message and the one for too many cells, so both
            // must change with the constants.
            log_line("csv: file over 1 MiB " + path);
            return std::nullopt;
        default:
            log_line("csv: cannot read " + path);
            return std::nullopt;
    }
    auto grid = csv_parse_text(file.bytes);
    if (!grid) log_line("csv: grid over 262144 cells " + path);
    return grid;
}

}  // namespace plat
