// Protected key-value files: a plat::Json object saved whole and loaded whole, written so a
// crash leaves the old file or the new one, and checked so a damaged file is told apart.
//
// File format: one header line, then the body, which is json_encode(map):
//     KVSAVE 1 <body length in bytes> <CRC-32 of the body, 8 lowercase hex digits>\n<body>
// The checksum is for integrity only; anyone can edit the file and write a new one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/json/json.h"

namespace plat {

// Writes path + ".tmp", syncs it, renames it over `path` and syncs the folder. On failure the
// old file is untouched, the tmp is removed, one line is logged and false returned. Anything
// but a file found at the ".tmp" is first moved aside, as storage_load does.
// `map` must be an object. Not for saving or loading the same path from two threads at once.
bool storage_save(const std::string& path, const Json& map);

enum class LoadStatus { ok, missing, damaged };

struct LoadResult {
    LoadStatus status = LoadStatus::missing;
    Json map = Json::object();  // empty unless ok
};

// A damaged or unreadable file, or anything but a regular file at `path` (a folder, a named
// pipe), is moved aside to path + ".bad" (or ".bad.1", ".bad.2", ..., never overwriting one) so
// the next save cannot destroy it. A stale ".tmp" file is removed; anything else at the ".tmp"
// is moved aside the same way, to path + ".tmp.bad".
LoadResult storage_load(const std::string& path);

// A number read back from a stored map as an int: empty unless it is whole and within int's
// range (1e300, 1.5 and NaN all give empty), since anyone can edit the file and a cast out of
// range is undefined. The Json form is empty too for a value that is no number.
std::optional<int> storage_whole(double v);
std::optional<int> storage_whole(const Json& v);

bool storage_exists(const std::string& path);
// True when no file is left at `path` (including when there was none).
bool storage_remove(const std::string& path);

// Joins with exactly one '/' between; an empty side gives the other.
std::string path_join(const std::string& dir, const std::string& file);
// mkdir -p; true when `dir` is a directory afterwards.
bool ensure_dir(const std::string& dir);

}  // namespace plat

namespace plat::testing {

// The next save writes this many bytes of its tmp file, then fails as if the disk filled or
// the process died before the rename.
void storage_fail_next_write_after(size_t bytes);

}  // namespace plat::testing
