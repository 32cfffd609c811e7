#include "starsystems/seq_csv.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/stat.h>

#include "platform/log/log.h"
#include "platform/storage/storage.h"
#include "starsystems/o_starS.h"
#include "starsystems/sequences.h"

namespace starsystems {
namespace {

constexpr size_t kNameMax = 64;
// A sequence taller than a star system would reach into the next one's spawns; it also keeps a
// mixed chunk's repeat count at 32 or less.
constexpr double kSpwnYMax = kStarSystemLength;

enum SeqFileColumn : int {
    col_seq_id = 0,
    col_seq_rollW,
    col_obj_id,
    col_enable,
    col_spwn_chance,
    col_obj_type,
    col_orbit_anch,
    col_orbit_rad,
    col_orbit_vel,
    col_orbit_ang,
    col_spwn_x,
    col_spwn_y,
    col_size,
    col_wormhole_link,
};
const char* const kColumnNames[] = {
    "seq_id",    "seq_rollW", "obj_id",    "enable", "spwn_chance", "obj_type", "orbit_anch",
    "orbit_rad", "orbit_vel", "orbit_ang", "spwn_x", "spwn_y",      "size",     "wormhole_link",
};

std::string& seq_dir() {
    static std::string dir;
    return dir;
}

// One object line, converted.
struct SeqFileLine {
    std::string seq_id;
    double rollW = 0;
    double obj_id = 0;
    int enable = 0;
    double spwn_chance = 0;
    std::string obj_type;
    double orbit_anch = -1, orbit_rad = -1, orbit_vel = -1, orbit_ang = -1;
    double spwn_x = 0, spwn_y = 0;
    double size = 1;
    double wormhole_link = -4;
};

struct CellFault {
    int column;
    const char* why;
};

// A real as the file writes it, read without the locale; nothing else counts as a number.
std::optional<double> cell_number(std::string_view t) {
    const bool neg = !t.empty() && t[0] == '-';
    if (neg) t.remove_prefix(1);
    // from_chars does not take ".5" on every library.
    std::string s = !t.empty() && t[0] == '.' ? std::string("0").append(t) : std::string(t);
    if (s.empty() || !(s[0] >= '0' && s[0] <= '9')) return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return neg ? -v : v;
}

// Reads one line's cells; the first cell it cannot use, or nothing.
std::optional<CellFault> line_read(const std::vector<std::string>& cells, SeqFileLine& out) {
    const auto cell = [&](int c) -> const std::string& {
        static const std::string empty;
        return size_t(c) < cells.size() ? cells[size_t(c)] : empty;
    };
    std::optional<CellFault> fault;
    const auto num = [&](int c, double& v) {
        if (fault) return;
        if (auto n = cell_number(cell(c)))
            v = *n;
        else
            fault = CellFault{c, "not a number"};
    };
    // A row number: whole and not negative.
    const auto ref = [&](int c, double& v) {
        num(c, v);
        if (!fault && (v < 0 || v != std::floor(v))) fault = CellFault{c, "not a row number"};
    };
    out.seq_id = cell(col_seq_id);
    if (out.seq_id.empty()) return CellFault{col_seq_id, "empty"};
    num(col_seq_rollW, out.rollW);
    if (!fault && out.rollW < 0) fault = CellFault{col_seq_rollW, "below 0"};
    num(col_obj_id, out.obj_id);
    out.enable = cell(col_enable) == "TRUE" ? 1 : 0;
    num(col_spwn_chance, out.spwn_chance);
    out.obj_type = cell(col_obj_type);
    if (!cell(col_orbit_anch).empty()) {
        ref(col_orbit_anch, out.orbit_anch);
        num(col_orbit_rad, out.orbit_rad);
        num(col_orbit_vel, out.orbit_vel);
        num(col_orbit_ang, out.orbit_ang);
    }
    if (!cell(col_spwn_x).empty()) {
        num(col_spwn_x, out.spwn_x);
        num(col_spwn_y, out.spwn_y);
        if (!fault && std::abs(out.spwn_y) > kSpwnYMax)
            fault = CellFault{col_spwn_y, "further than 19200 from the chunk's start"};
    }
    num(col_size, out.size);
    if (!fault && !(out.size > 0)) fault = CellFault{col_size, "not above 0"};
    if (!cell(col_wormhole_link).empty()) ref(col_wormhole_link, out.wormhole_link);
    return fault;
}

// The sequence a line goes to: the first row with its id or the placeholder. A row taken over
// gets its grid, weight and id and keeps its other cells (a placeholder's -1: never mirrored);
// a row that has its grid is used as it is, weight included; a new row's other cells are 0.
SeqGrid& target_seq(SeqSetGrid& set, const std::string& id, double rollW) {
    SeqSetRow* row = nullptr;
    for (SeqSetRow& r : set) {
        if (!r.seq_id || *r.seq_id == id) {
            row = &r;
            break;
        }
    }
    if (!row) {
        row = &set.emplace_back();
        row->seq_mirror_x = row->seq_mirror_y = row->seq_unused = 0;
    }
    if (!row->seq_grid) {
        row->seq_grid = std::make_unique<SeqGrid>(seq_grid_new());
        row->seq_rollW = rollW;
        row->seq_id = id;
    }
    return *row->seq_grid;
}

// A refused name goes to the log readable and short, whatever it holds.
std::string name_for_log(const std::string& name) {
    std::string out;
    for (char c : name.substr(0, kNameMax + 16)) out.push_back(c >= 0x20 && c < 0x7F ? c : '?');
    return "\"" + out + (name.size() > kNameMax + 16 ? "...\"" : "\"");
}

}  // namespace

void seq_file_set_dir(const std::string& dir) {
    seq_dir() = dir;
}

bool seq_file_name_ok(const std::string& name) {
    if (name.empty() || name.size() > kNameMax) return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

void scr_starS_csv_to_seqSet(o_starS& s, int starS_id, const std::string& name) {
    if (!starS_seqSet_of(s, starS_id, "scr_starS_csv_to_seqSet")) return;
    if (!seq_file_name_ok(name)) {
        plat::log_line("scr_starS_csv_to_seqSet: refused the sequence name " + name_for_log(name) +
                       " (1 to 64 of A-Z, a-z, 0-9, _ and -)");
        return;
    }
    if (seq_dir().empty()) {
        plat::log_line("scr_starS_csv_to_seqSet: no data directory for sequences/" + name + ".csv");
        return;
    }
    const std::string file = "sequences/" + name + ".csv";
    const std::string path = plat::path_join(seq_dir(), file);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;
    plat::log_line("SEQUENCE CSV FOUND");
    // The loader refuses, and logs, anything but a regular file within its size limits.
    std::optional<plat::CsvTextGrid> grid = plat::csv_load_text(path);
    if (!grid) return;
    plat::log_line("SEQUENCE CSV TO GRID");
    scr_starS_csv_grid_to_seqSet(s, starS_id, std::move(*grid), file);
}

void scr_starS_csv_grid_to_seqSet(o_starS& s, int starS_id, plat::CsvTextGrid&& grid,
                                  const std::string& file) {
    SeqSetGrid* set = starS_seqSet_of(s, starS_id, "scr_starS_csv_grid_to_seqSet");
    if (set) {
        SeqGrid* target = nullptr;
        std::string target_id;
        // The first line is the header, whatever it holds.
        for (size_t i = 1; i < grid.rows.size(); ++i) {
            SeqFileLine l;
            if (auto fault = line_read(grid.rows[i], l)) {
                plat::log_line("scr_starS_csv_grid_to_seqSet: " + file + " line " +
                               std::to_string(i + 1) + " column " + std::to_string(fault->column) +
                               " (" + kColumnNames[fault->column] + "): " + fault->why +
                               "; line left out");
                continue;
            }
            if (!target || l.seq_id != target_id) {
                target = &target_seq(*set, l.seq_id, l.rollW);
                target_id = l.seq_id;
            }
            scr_starS_create_seq_obj(*target, l.obj_id, l.enable, l.spwn_chance, l.obj_type,
                                     l.orbit_anch, l.orbit_rad, l.orbit_vel, l.orbit_ang, l.spwn_x,
                                     l.spwn_y, l.size, l.wormhole_link);
        }
    }
    grid = plat::CsvTextGrid{};
}

}  // namespace starsystems
