// Layer tests (cmake/layers.cmake): uses every folder.
// The whole program running headless inside a test: its own data directory, a fixed clock and
// seed, frames stepped by hand, touches at design coordinates, the operating-system pause, and
// readers for instances, the debug log and saved files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/json/json.h"
#include "platform/loop/engine.h"
#include "platform/net/net.h"
#include "tests/support/temp_dir.h"

namespace test_support {

struct HarnessConfig {
    int display_w = 1080, display_h = 1920;
    uint64_t seed = 1;
    bool draw = false;                   // offscreen drawing; off: the none renderer
    std::string settings_json;           // written to a settings file when not empty
    long long unix_time = 1767225600;    // 2026-01-01 00:00:00 UTC
    int utc_offset = 0;
    std::string data_dir;                // empty: a fresh temporary directory
    bool autoplay = false;               // the game plays its cycle by itself (--autoplay)
    bool record_requests = false;        // keep every HTTP request for requests()
};

class GameHarness {
public:
    explicit GameHarness(HarnessConfig cfg = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    bool booted() const { return booted_; }
    void step(int frames = 1);
    long long frame() const;
    // Makes the next frames last this long (microseconds) instead of one sixtieth.
    void set_frame_us(long long us);

    // The pointer, in design units (1080 wide). Each takes effect at the next step.
    void press(double x, double y);
    void move(double x, double y);
    void release();
    void tap(double x, double y);  // press, one step, release, one step

    void set_os_pause(bool paused);

    template <class T>
    T* find() { return plat::inst<T>(); }
    int count(plat::KindId kind) const { return plat::instance_number(kind); }

    bool log_has(const std::string& text) const;
    int log_count(const std::string& text) const;
    std::vector<std::string> log_lines() const;

    const std::string& data_dir() const { return data_dir_; }
    std::string data_file(const std::string& name) const { return data_dir_ + "/" + name; }
    // A protected key-value file of the data directory (null when missing or damaged).
    plat::Json read_save(const std::string& name) const;
    plat::Json state() const { return program_.state_json(); }
    // What the game sent out: analytics calls (as the recording stand-in keeps them, one JSON
    // object per call) and HTTP requests.
    const std::vector<plat::Json>& analytics_calls() const;
    const std::vector<plat::RecordedRequest>& requests() const;
    bool screenshot(const std::string& path);

    app::Program& program() { return program_; }

private:
    std::unique_ptr<TempDir> tmp_;
    std::string data_dir_;
    app::Program program_;
    bool booted_ = false;
    double last_x_ = 0, last_y_ = 0;
};

}  // namespace test_support
