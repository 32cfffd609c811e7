/*
 * Exercises saving a JSON map to a file and loading it back, mostly by breaking something in
 * between: a write that stops early, a damaged file, or a pipe, folder or link standing where a
 * file belongs. A save goes through a neighbouring .tmp file, and a main file that a load cannot
 * accept is moved to a .bad name instead of being deleted. The fixture gives each test a temporary
 * folder and an empty log, so exact file names and log lines can be checked. Tests that loop over
 * cases have to tidy up between rounds themselves.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>

#include "platform/log/log.h"
#include "platform/storage/storage.h"
#include "tests/support/temp_dir.h"

namespace {

using plat::Json;
using plat::LoadStatus;

// Binary mode keeps the bytes exactly as they are on disk. A file that cannot be opened comes back
// as an empty string, not as an error, so a missing file shows up as a failed comparison.
std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes past the storage code, so a test can plant any content. The stream closes on return,
// which puts the bytes in the file before the next load.
void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Folders and pipes count here as well, whereas plat::storage_exists says no to a folder.
bool exists(const std::string& path) { return std::filesystem::exists(path); }

class Storage : public ::testing::Test {
protected:
    test_support::TempDir dir;
    // Built from dir, so dir has to stay declared above it: members are initialised in declaration
    // order.
    std::string path = dir.file("save.dat");
    Json old_map = {{"best", 120.0}, {"name", "old"}};
    Json new_map = {{"best", 480.0}, {"name", "new"}, {"coins", Json::array({1, 2, 3})}};

    void SetUp() override { plat::log_clear(); }
};

TEST_F(Storage, RoundTripsANestedMap) {
    Json map = {{"best", 1234.0},
                {"ratio", 0.75},
                {"name", "pl\xC3\xA4yer \"one\"\n"},
                {"sound", true},
                {"unlocked", Json::array({1, 4, 9, Json::array()})},
                {"stats", {{"runs", 31}, {"deaths", {{"wall", 2}, {"spike", 29}}}}},
                {"empty", Json::object()}};
    ASSERT_TRUE(plat::storage_save(path, map));
    EXPECT_TRUE(plat::storage_exists(path));
    EXPECT_FALSE(exists(path + ".tmp"));

    plat::LoadResult r = plat::storage_load(path);
    ASSERT_EQ(r.status, LoadStatus::ok);
    EXPECT_EQ(r.map, map);
    EXPECT_EQ(plat::json_encode(r.map), plat::json_encode(map));  // order kept too
}

TEST_F(Storage, SavingAgainReplacesTheOldContent) {
    ASSERT_TRUE(plat::storage_save(path, old_map));
    ASSERT_TRUE(plat::storage_save(path, new_map));
    plat::LoadResult r = plat::storage_load(path);
    ASSERT_EQ(r.status, LoadStatus::ok);
    EXPECT_EQ(r.map, new_map);
}

TEST_F(Storage, MissingFileIsMissingAndNotMovedAside) {
    plat::LoadResult r = plat::storage_load(path);
    EXPECT_EQ(r.status, LoadStatus::missing);
    EXPECT_TRUE(r.map.is_object());
    EXPECT_TRUE(r.map.empty());
    EXPECT_FALSE(exists(path + ".bad"));
    EXPECT_FALSE(plat::storage_exists(path));
}

TEST_F(Storage, ReadsAHandWrittenFileInTheDocumentedFormat) {
    // The header holds the format name, version 1, the body length and the checksum, then a
    // newline. The length counts only the body: {"a":1} is 7 bytes.
    write_bytes(path, "KVSAVE 1 7 561bacaf\n{\"a\":1}");
    plat::LoadResult r = plat::storage_load(path);
    ASSERT_EQ(r.status, LoadStatus::ok);
    EXPECT_EQ(r.map, (Json{{"a", 1}}));
}

TEST_F(Storage, WriteFailingPartWayLeavesTheOldFileAndNoTmp) {
    ASSERT_TRUE(plat::storage_save(path, old_map));
    const std::string old_bytes = read_bytes(path);
    // Stops before the first byte, inside the header, further in, and far past the end of the
    // data. Even with 100000, where all bytes would fit, the save must report failure and keep the
    // old file.
    const size_t stops[] = {0, 1, 10, old_bytes.size() / 2, old_bytes.size(), 100000};
    for (size_t stop : stops) {
        // Without this the message from the previous round would satisfy the log check below.
        plat::log_clear();
        plat::testing::storage_fail_next_write_after(stop);
        EXPECT_FALSE(plat::storage_save(path, new_map)) << stop;
        EXPECT_TRUE(plat::log_contains("storage: cannot save save.dat")) << stop;
        EXPECT_FALSE(exists(path + ".tmp")) << stop;
        EXPECT_EQ(read_bytes(path), old_bytes) << stop;
        plat::LoadResult r = plat::storage_load(path);
        ASSERT_EQ(r.status, LoadStatus::ok) << stop;
        EXPECT_EQ(r.map, old_map) << stop;
    }
    // The hook fires once; the next save goes through.
    ASSERT_TRUE(plat::storage_save(path, new_map));
    EXPECT_EQ(plat::storage_load(path).map, new_map);
}

TEST_F(Storage, WriteFailingOnAFirstSaveLeavesNothing) {
    plat::testing::storage_fail_next_write_after(5);
    EXPECT_FALSE(plat::storage_save(path, new_map));
    EXPECT_EQ(plat::storage_load(path).status, LoadStatus::missing);
    // Stronger than checking for .tmp alone: no partial file may remain under any name.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(Storage, StaleTmpIsIgnoredAndRemoved) {
    ASSERT_TRUE(plat::storage_save(path, old_map));
    // The main file is whole, so a header cut short in the tmp must not affect the result.
    write_bytes(path + ".tmp", "KVSAVE 1 40 0000");
    plat::LoadResult r = plat::storage_load(path);
    ASSERT_EQ(r.status, LoadStatus::ok);
    EXPECT_EQ(r.map, old_map);
    EXPECT_FALSE(exists(path + ".tmp"));

    // With no main file beside it, the leftover tmp is not taken as a substitute: the load still
    // says missing.
    std::string other = dir.file("other.dat");
    write_bytes(other + ".tmp", "half a fi");
    EXPECT_EQ(plat::storage_load(other).status, LoadStatus::missing);
    EXPECT_FALSE(exists(other + ".tmp"));
}

// A load or save that would wait on a pipe is let go by opening the pipe's other end, so a
// fault fails the test instead of hanging it.
template <class F>
auto without_hanging(const std::string& pipe, F f) {
    // launch::async forces a separate thread; a deferred task would not start until waited for,
    // and wait_for would return at once. The callers' lambdas capture by reference, which holds
    // because this function does not return before the task has ended.
    auto done = std::async(std::launch::async, f);
    if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // A non-fatal failure, since gtest's fatal macros need a function returning void and this
        // one hands back the result of f.
        ADD_FAILURE() << "waited on the pipe at " << pipe;
        // On Linux, opening a pipe for both reading and writing does not itself wait for a
        // partner, and it gives a blocked open the other end it is waiting for.
        int fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
        done.wait();
        if (fd >= 0) ::close(fd);
    }
    return done.get();
}

TEST_F(Storage, APipeOrAFolderAtTheFileIsSetAsideWithoutWaiting) {
    for (bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "pipe" : "folder");
        plat::log_clear();
        if (pipe)
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else
            ASSERT_TRUE(std::filesystem::create_directory(path));
        plat::LoadResult r = without_hanging(path, [&] { return plat::storage_load(path); });
        EXPECT_EQ(r.status, LoadStatus::damaged);
        EXPECT_FALSE(exists(path));
        // The thing itself is moved, not a copy of its content: a pipe is still a pipe under the
        // new name and a folder still a folder.
        EXPECT_EQ(std::filesystem::is_fifo(path + ".bad"), pipe);
        EXPECT_EQ(std::filesystem::is_directory(path + ".bad"), !pipe);
        EXPECT_TRUE(plat::log_contains("save.dat is damaged (not a regular file)"));
        EXPECT_TRUE(plat::storage_save(path, new_map));
        EXPECT_EQ(plat::storage_load(path).map, new_map);
        // Frees the .bad name, or the folder round would be moved to .bad.1 and the checks above
        // would look at the old pipe. remove_all is needed because a folder may stand there.
        std::filesystem::remove_all(path + ".bad");
        std::filesystem::remove(path);
    }
}

TEST_F(Storage, AnythingButAFileAtTheTmpIsSetAsideAndSavesGoOn) {
    const std::string tmp = path + ".tmp";
    // Left before a load, which tidies it; left between saves, which the save tidies itself.
    for (bool by_load : {true, false}) {
        for (bool pipe : {true, false}) {
            SCOPED_TRACE(std::string(pipe ? "pipe" : "folder") + (by_load ? ", load" : ", save"));
            ASSERT_TRUE(plat::storage_save(path, old_map));
            if (pipe) {
                ASSERT_EQ(::mkfifo(tmp.c_str(), 0600), 0);
            } else {
                ASSERT_TRUE(std::filesystem::create_directory(tmp));
                // A file inside shows that the folder is moved with its content and not emptied to
                // make room.
                write_bytes(tmp + "/kept", "what the folder holds");
            }
            if (by_load) {
                plat::LoadResult r = plat::storage_load(path);
                ASSERT_EQ(r.status, LoadStatus::ok);
                EXPECT_EQ(r.map, old_map);
            }
            // In the load rounds the tmp is already clear by now; in the save rounds this call
            // meets the pipe or folder itself.
            EXPECT_TRUE(without_hanging(tmp, [&] { return plat::storage_save(path, new_map); }));
            EXPECT_EQ(plat::storage_load(path).map, new_map);
            EXPECT_FALSE(exists(tmp));
            if (pipe)
                EXPECT_TRUE(std::filesystem::is_fifo(tmp + ".bad"));
            else
                EXPECT_EQ(read_bytes(tmp + ".bad/kept"), "what the folder holds");
            std::filesystem::remove_all(tmp + ".bad");
        }
    }
}

// With no room left for another .bad copy, what stands at the tmp stays; the save then fails
// at once and says so, and leaves the old file and whatever the link points at alone.
TEST_F(Storage, WhatCannotBeSetAsideAtTheTmpFailsTheSaveWithoutWaitingOrFollowing) {
    const std::string tmp = path + ".tmp";
    ASSERT_TRUE(plat::storage_save(path, old_map));
    write_bytes(tmp + ".bad", "x");
    // Together with .bad this takes 1001 names, .bad.1 to .bad.1000 included, after which the
    // storage code stops looking for a free one.
    for (int i = 1; i <= 1000; ++i) write_bytes(tmp + ".bad." + std::to_string(i), "x");
    const std::string outside = dir.file("outside");
    write_bytes(outside, "not ours");
    for (bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "pipe" : "link");
        if (pipe)
            ASSERT_EQ(::mkfifo(tmp.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink(outside, tmp);
        EXPECT_FALSE(without_hanging(tmp, [&] { return plat::storage_save(path, new_map); }));
        EXPECT_TRUE(plat::log_contains("storage: cannot save save.dat"));
        // The load meets the same obstacle at the tmp, yet still returns the intact main file.
        EXPECT_EQ(plat::storage_load(path).map, old_map);
        EXPECT_EQ(read_bytes(outside), "not ours");
        // Removes the link and not its target, so outside is still there for the check.
        std::filesystem::remove(tmp);
    }
}

// One way to spoil a file: apply gets the bytes of a good save and returns those to plant instead.
// A case that ignores its argument replaces the whole file.
struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> apply;
};

// Flips one bit and keeps the length, so a letter changes case: 'd' becomes 'D'. The position must
// be below s.size().
std::string flip(std::string s, size_t at) {
    s[at] = static_cast<char>(s[at] ^ 0x20);
    return s;
}

// The length is worked out from the body but the checksum is the caller's. Whoever edits a body
// must supply a new checksum, or the file is turned down for that and the check on the body is no
// longer reached.
std::string with_header(const std::string& body, const char* crc) {
    return "KVSAVE 1 " + std::to_string(body.size()) + " " + crc + "\n" + body;
}

TEST_F(Storage, DamagedFileIsReportedAndMovedAside) {
    // The offsets follow the header layout. "KVSAVE 1 " is 9 bytes, so index 9 is the first digit
    // of the length, and substr(8) keeps everything after the version. In the body, size - 3 turns
    // "old" into "olD", which is still valid JSON of the same length, so only the checksum can
    // give it away.
    const Damage cases[] = {
        {"byte flipped in the body", [](const std::string& s) { return flip(s, s.size() - 3); }},
        {"byte flipped in the magic", [](const std::string& s) { return flip(s, 1); }},
        {"byte flipped in the length", [](const std::string& s) { return flip(s, 9); }},
        {"byte flipped in the checksum",
         [](const std::string& s) { return flip(s, s.find('\n') - 1); }},
        {"truncated", [](const std::string& s) { return s.substr(0, s.size() - 1); }},
        {"cut inside the header", [](const std::string& s) { return s.substr(0, 12); }},
        {"extra bytes", [](const std::string& s) { return s + " "; }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"plain JSON", [](const std::string&) { return std::string("{\"best\":120}"); }},
        {"newer version",
         [](const std::string& s) { return "KVSAVE 2" + s.substr(8); }},
        {"body not JSON", [](const std::string&) { return with_header("{\"a\":", "6ab07ff3"); }},
        {"body not a map", [](const std::string&) { return with_header("[1]", "4c2f32b8"); }},
    };
    for (const auto& c : cases) {
        // The load in the previous round moved the file away, so each case starts from a new good
        // save.
        ASSERT_TRUE(plat::storage_save(path, old_map));
        const std::string damaged = c.apply(read_bytes(path));
        write_bytes(path, damaged);
        plat::log_clear();

        plat::LoadResult r = plat::storage_load(path);
        EXPECT_EQ(r.status, LoadStatus::damaged) << c.name;
        EXPECT_TRUE(r.map.is_object() && r.map.empty()) << c.name;
        EXPECT_FALSE(exists(path)) << c.name;
        EXPECT_EQ(read_bytes(path + ".bad"), damaged) << c.name;
        // Fatal, because the messages below index the first log line.
        ASSERT_EQ(plat::log_lines().size(), 1u) << c.name;
        EXPECT_TRUE(plat::log_contains("save.dat is damaged")) << plat::log_lines()[0];
        EXPECT_TRUE(plat::log_contains("moved to save.dat.bad")) << plat::log_lines()[0];
        std::filesystem::remove(path + ".bad");
    }
}

TEST_F(Storage, AnySingleChangedByteIsCaught) {
    ASSERT_TRUE(plat::storage_save(path, old_map));
    const std::string good = read_bytes(path);
    for (size_t at = 0; at < good.size(); ++at) {
        // The masks reach different slips in a lenient parser: 0x01 turns the newline into a
        // vertical tab, 0x20 turns a hex digit 'a' into 'A', and 0x80 leaves ASCII. The checksum's
        // own digits are covered too, so an upper-case spelling of the same value must be refused.
        for (unsigned char mask : {0x01, 0x20, 0x80}) {
            std::string bad = good;
            bad[at] = static_cast<char>(bad[at] ^ mask);
            write_bytes(path, bad);
            EXPECT_EQ(plat::storage_load(path).status, LoadStatus::damaged)
                << "byte " << at << " mask " << int(mask);
            std::filesystem::remove(path + ".bad");
        }
    }
}

TEST_F(Storage, LaterDamagedFilesNeverOverwriteEarlierOnes) {
    const std::string names[] = {".bad", ".bad.1", ".bad.2"};
    for (int i = 0; i < 3; ++i) {
        write_bytes(path, "junk " + std::to_string(i));
        EXPECT_EQ(plat::storage_load(path).status, LoadStatus::damaged);
    }
    // Nothing is cleaned up between the loads, so the first damaged file keeps .bad and later ones
    // take the next free number.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(read_bytes(path + names[i]), "junk " + std::to_string(i));
    EXPECT_TRUE(plat::log_contains("moved to save.dat.bad.2"));
}

TEST_F(Storage, LogNeverCarriesTheContent) {
    Json map = {{"token", "SECRETVALUE"}};
    ASSERT_TRUE(plat::storage_save(path, map));
    const std::string good = read_bytes(path);
    // The changed byte lies in the last letters of the value, so the text searched for below is
    // still in the damaged file and could leak.
    write_bytes(path, flip(good, good.size() - 4));
    plat::testing::storage_fail_next_write_after(20);
    // The failing save leaves the damaged file in place for the load that follows, so the log gets
    // lines from both kinds of failure.
    EXPECT_FALSE(plat::storage_save(path, map));
    EXPECT_EQ(plat::storage_load(path).status, LoadStatus::damaged);
    for (const std::string& line : plat::log_lines())
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST_F(Storage, SaveRefusesWhatItCannotWrite) {
    // The top level has to be a map; an array is refused even though it is valid JSON.
    EXPECT_FALSE(plat::storage_save(path, Json::array({1})));
    // A save does not create missing parent folders; that is left to plat::ensure_dir.
    EXPECT_FALSE(plat::storage_save(dir.file("no/such/dir/save.dat"), old_map));
    EXPECT_TRUE(plat::log_contains("storage: cannot save save.dat"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(Storage, ExistsAndRemove) {
    EXPECT_FALSE(plat::storage_exists(path));
    EXPECT_TRUE(plat::storage_remove(path));  // nothing there is not a failure
    ASSERT_TRUE(plat::storage_save(path, old_map));
    EXPECT_TRUE(plat::storage_exists(path));
    EXPECT_FALSE(plat::storage_exists(dir.path()));
    EXPECT_TRUE(plat::storage_remove(path));
    EXPECT_FALSE(plat::storage_exists(path));
    EXPECT_EQ(plat::storage_load(path).status, LoadStatus::missing);
}

TEST(StoragePath, JoinPutsOneSlashBetween) {
    // Each row is left part, right part and expected result. An empty part adds no slash, so
    // "data" and "" give "data".
    const char* cases[][3] = {
        {"data", "save.dat", "data/save.dat"}, {"data/", "save.dat", "data/save.dat"},
        {"data", "/save.dat", "data/save.dat"}, {"data/", "/save.dat", "data/save.dat"},
        {"", "save.dat", "save.dat"},           {"data", "", "data"},
        {"/", "save.dat", "/save.dat"},         {"a/b", "c/d", "a/b/c/d"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::path_join(c[0], c[1]), c[2]) << c[0] << "+" << c[1];
}

TEST(StoragePath, EnsureDirMakesEveryLevel) {
    test_support::TempDir dir;
    std::string deep = plat::path_join(dir.path(), "a/b/c");
    EXPECT_TRUE(plat::ensure_dir(deep));
    EXPECT_TRUE(std::filesystem::is_directory(deep));
    EXPECT_TRUE(plat::ensure_dir(deep));  // already there
    EXPECT_TRUE(plat::storage_save(plat::path_join(deep, "s.dat"), Json::object()));

    plat::log_clear();
    std::string file = dir.file("plain");
    write_bytes(file, "x");
    EXPECT_FALSE(plat::ensure_dir(file));
    EXPECT_FALSE(plat::ensure_dir(plat::path_join(file, "sub")));
    EXPECT_FALSE(plat::ensure_dir(""));
    // One line for each refusal: a file in the way, a file as the parent, and an empty path. The
    // clear above keeps earlier lines out of the count.
    EXPECT_EQ(plat::log_lines().size(), 3u);
}

}  // namespace
