#include "platform/storage/storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string_view>

#include "platform/log/log.h"

namespace plat {
namespace {

constexpr std::string_view kMagic = "KVSAVE";
constexpr int kVersion = 1;
constexpr size_t kMaxHeader = 64;
// Far above any save; stops a stray huge file from being read into memory.
constexpr size_t kMaxFileSize = size_t{64} << 20;
constexpr int kMaxBadCopies = 1000;

std::atomic<int64_t> g_fail_after{-1};

constexpr std::array<uint32_t, 256> make_crc_table() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

constexpr std::array<uint32_t, 256> kCrcTable = make_crc_table();

uint32_t crc32(std::string_view data) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string make_header(size_t length, uint32_t crc) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", crc);
    return std::string(kMagic) + " " + std::to_string(kVersion) + " " + std::to_string(length) +
           " " + hex + "\n";
}

std::string base_name(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string dir_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string errno_text() { return std::strerror(errno); }

bool file_exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Writes all of `data`, or stops at the test hook's byte count.
bool write_all(int fd, std::string_view data, std::string& reason) {
    int64_t fail_after = g_fail_after.exchange(-1);
    size_t limit = data.size();
    if (fail_after >= 0 && static_cast<uint64_t>(fail_after) < limit)
        limit = static_cast<size_t>(fail_after);
    size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, data.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = errno_text();
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (fail_after >= 0) {
        reason = "simulated write failure";
        return false;
    }
    return true;
}

bool sync_dir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int rc;
    do rc = ::fsync(fd);
    while (rc < 0 && errno == EINTR);
    ::close(fd);
    return rc == 0;
}

enum class ReadStatus { ok, missing, failed };

ReadStatus read_file(const std::string& path, std::string& out, std::string& reason) {
    // Non-blocking, since opening a named pipe would wait for a writer for ever; the type is
    // checked on what was opened, so the path cannot change in between.
    struct stat st;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::missing;
        reason = errno_text();
        return ReadStatus::failed;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        ::close(fd);
        return ReadStatus::failed;
    }
    if (static_cast<uint64_t>(st.st_size) > kMaxFileSize) {
        reason = "too large";
        ::close(fd);
        return ReadStatus::failed;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // The size can change under us; reading to end of file keeps "short" and "long" honest.
    for (;;) {
        if (done == out.size()) {
            if (out.size() >= kMaxFileSize + 1) break;
            out.resize(out.size() + 4096);
        }
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = errno_text();
            ::close(fd);
            return ReadStatus::failed;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(done);
    return ReadStatus::ok;
}

bool parse_size(std::string_view s, uint64_t& v) {
    if (s.empty() || (s.size() > 1 && s[0] == '0')) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Returns an empty string when the file is good, else why it is not; fills `map` when good.
std::string check_file(std::string_view file, Json& map) {
    size_t nl = file.substr(0, kMaxHeader).find('\n');
    if (nl == std::string_view::npos) return "no header";
    std::string_view header = file.substr(0, nl);
    std::string_view body = file.substr(nl + 1);

    std::string_view fields[4];
    size_t count = 0;
    while (count < 4) {
        size_t sp = header.find(' ');
        fields[count++] = header.substr(0, sp);
        if (sp == std::string_view::npos) {
            header = {};
            break;
        }
        header.remove_prefix(sp + 1);
    }
    if (fields[0] != kMagic) return "bad magic";
    if (count != 4 || !header.empty()) return "bad header";
    uint64_t version = 0, length = 0;
    if (!parse_size(fields[1], version)) return "bad header";
    if (version != kVersion) return "unknown version";
    uint32_t crc = 0;
    std::string_view hex = fields[3];
    auto r = std::from_chars(hex.data(), hex.data() + hex.size(), crc, 16);
    if (!parse_size(fields[2], length) || hex.size() != 8 || r.ptr != hex.data() + hex.size())
        return "bad header";
    if (length > body.size()) return "body too short";
    if (length < body.size()) return "body too long";
    if (crc != crc32(body)) return "checksum mismatch";
    // Only the exact header we write is accepted, so any changed byte in it is caught.
    if (make_header(length, crc) != file.substr(0, nl + 1)) return "bad header";

    JsonResult parsed = json_decode(body);
    if (!parsed.ok) return "body is not JSON";
    if (!parsed.value.is_object()) return "body is not a map";
    map = std::move(parsed.value);
    return {};
}

void move_aside(const std::string& path, const std::string& why) {
    std::string target = path + ".bad";
    for (int i = 1; file_exists(target); ++i) {
        if (i > kMaxBadCopies) {
            log_line("storage: " + base_name(path) + " is damaged (" + why +
                     ") and too many .bad copies exist; left in place");
            return;
        }
        target = path + ".bad." + std::to_string(i);
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
        log_line("storage: " + base_name(path) + " is damaged (" + why +
                 ") and cannot be moved aside: " + errno_text());
        return;
    }
    log_line("storage: " + base_name(path) + " is damaged (" + why + "), moved to " +
             base_name(target));
}

// A tmp left by a crash is never newer than a finished save, so it is only litter. Anything but
// a file there (a folder, a pipe) would stop every save for good; it is set aside instead,
// what it holds untouched.
void clear_stale_tmp(const std::string& tmp) {
    struct stat st;
    if (::lstat(tmp.c_str(), &st) != 0) return;
    if (S_ISREG(st.st_mode))
        ::unlink(tmp.c_str());
    else
        move_aside(tmp, "not a regular file");
}

}  // namespace

bool storage_save(const std::string& path, const Json& map) {
    const std::string name = base_name(path);
    if (!map.is_object()) {
        log_line("storage: cannot save " + name + ": not a map");
        return false;
    }
    std::string body = json_encode(map);
    std::string data = make_header(body.size(), crc32(body)) + body;
    const std::string tmp = path + ".tmp";
    clear_stale_tmp(tmp);

    // Made anew: should anything still stand at the tmp (it could not be set aside), the save
    // fails with a log line instead of writing through a link or waiting on a pipe.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        log_line("storage: cannot save " + name + ": " + errno_text());
        return false;
    }
    std::string reason;
    bool ok = write_all(fd, data, reason);
    if (ok) {
        int rc;
        do rc = ::fsync(fd);
        while (rc < 0 && errno == EINTR);
        if (rc != 0) {
            reason = errno_text();
            ok = false;
        }
    }
    // close() can report a delayed write error on some filesystems.
    if (::close(fd) != 0 && ok) {
        reason = errno_text();
        ok = false;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        reason = errno_text();
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        log_line("storage: cannot save " + name + ": " + reason);
        return false;
    }
    // The new file is in place either way; a folder that cannot be synced only weakens the
    // guarantee against power loss, so this is logged but still counts as saved.
    if (!sync_dir(dir_of(path)))
        log_line("storage: saved " + name + " but cannot sync its folder: " + errno_text());
    return true;
}

LoadResult storage_load(const std::string& path) {
    LoadResult result;
    clear_stale_tmp(path + ".tmp");

    std::string file, reason;
    switch (read_file(path, file, reason)) {
    case ReadStatus::missing: result.status = LoadStatus::missing; return result;
    case ReadStatus::failed: break;
    case ReadStatus::ok: reason = check_file(file, result.map); break;
    }
    if (reason.empty()) {
        result.status = LoadStatus::ok;
        return result;
    }
    result.status = LoadStatus::damaged;
    result.map = Json::object();
    move_aside(path, reason);
    return result;
}

std::optional<int> storage_whole(double v) {
    // Written so that NaN fails every test.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (!(v >= lo && v <= hi) || v != std::trunc(v)) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<int> storage_whole(const Json& v) {
    if (!v.is_number()) return std::nullopt;
    return storage_whole(v.get<double>());
}

bool storage_exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool storage_remove(const std::string& path) {
    ::unlink((path + ".tmp").c_str());
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    log_line("storage: cannot remove " + base_name(path) + ": " + errno_text());
    return false;
}

std::string path_join(const std::string& dir, const std::string& file) {
    if (dir.empty()) return file;
    if (file.empty()) return dir;
    bool dir_slash = dir.back() == '/';
    bool file_slash = file.front() == '/';
    if (dir_slash && file_slash) return dir + file.substr(1);
    if (dir_slash || file_slash) return dir + file;
    return dir + "/" + file;
}

bool ensure_dir(const std::string& dir) {
    if (dir.empty()) {
        log_line("storage: cannot create a folder with an empty name");
        return false;
    }
    std::error_code ec, ignored;
    std::filesystem::create_directories(dir, ec);
    if (std::filesystem::is_directory(dir, ignored)) return true;
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    log_line("storage: cannot create folder " + dir + ": " + ec.message());
    return false;
}

}  // namespace plat

namespace plat::testing {

void storage_fail_next_write_after(size_t bytes) {
    g_fail_after.store(static_cast<int64_t>(bytes));
}

}  // namespace plat::testing
