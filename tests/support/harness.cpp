/*
 * Boots the program inside the test's own process and drives it through platform state shared by
 * the whole process: clocks, log, recorded requests and pointer input. The constructor prepares
 * that state and then boots; the destructor shuts the program down and only then puts recording
 * and clocks back. Two harnesses alive at once would therefore overwrite each other's clocks and
 * records. Pointer calls only push events, and step() runs the frames that take them up.
 */
#include "tests/support/harness.h"

#include <fstream>

#include "platform/clock/clock.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/services/analytics.h"
#include "platform/services/os.h"
#include "platform/storage/storage.h"

namespace test_support {

GameHarness::GameHarness(HarnessConfig cfg) {
    tmp_ = std::make_unique<TempDir>();
    data_dir_ = cfg.data_dir.empty() ? tmp_->file("data") : cfg.data_dir;
    app::Options o;
    o.headless = true;
    o.no_draw = !cfg.draw;
    o.fixed_dt = true;
    o.display_w = cfg.display_w;
    o.display_h = cfg.display_h;
    o.seed = cfg.seed;
    o.data_dir = data_dir_;
    o.log_to_stderr = false;
    o.record_services = true;
    o.autoplay = cfg.autoplay;
    if (!cfg.settings_json.empty()) {
        o.settings_path = tmp_->file("settings.json");
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before boot is given its path.
        std::ofstream(o.settings_path) << cfg.settings_json;
    }
    plat::set_calendar_clock(
        std::make_unique<plat::FixedCalendarClock>(cfg.unix_time, cfg.utc_offset));
    // Emptied before boot, so lines and requests of an earlier test are gone while those of this
    // boot are kept.
    plat::log_clear();
    plat::net_clear_recorded();
    plat::net_set_recording(cfg.record_requests);
    booted_ = program_.boot(o);
    plat::set_frame_clock(std::make_unique<plat::ManualFrameClock>());
}

GameHarness::~GameHarness() {
    // Runs while the fixed calendar is still in place, so shutdown code does not see the real
    // date.
    program_.shutdown();
    plat::net_set_recording(false);
    plat::net_clear_recorded();
    plat::set_frame_clock(std::make_unique<plat::FixedFrameClock>());
    plat::set_calendar_clock(std::make_unique<plat::RealCalendarClock>());
}

void GameHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) program_.frame();
}

long long GameHarness::frame() const { return plat::engine_frame(); }

void GameHarness::set_frame_us(long long us) {
    auto clock = std::make_unique<plat::ManualFrameClock>();
    clock->set_default(us);
    plat::set_frame_clock(std::move(clock));
}

// Keeps the converted point, because release() takes no position and lifts the pointer where it
// was last pressed or moved.
void GameHarness::press(double x, double y) {
    last_x_ = plat::design_to_gui(x);
    last_y_ = plat::design_to_gui(y);
    plat::input_push({plat::PointerAction::down, last_x_, last_y_});
}

void GameHarness::move(double x, double y) {
    last_x_ = plat::design_to_gui(x);
    last_y_ = plat::design_to_gui(y);
    plat::input_push({plat::PointerAction::move, last_x_, last_y_});
}

void GameHarness::release() { plat::input_push({plat::PointerAction::up, last_x_, last_y_}); }

void GameHarness::tap(double x, double y) {
    press(x, y);
    // Puts down and up in separate frames.
    step();
    release();
    step();
}

void GameHarness::set_os_pause(bool paused) { plat::os_set_paused(paused); }

bool GameHarness::log_has(const std::string& text) const { return plat::log_contains(text); }

// Counts lines, not occurrences: a line holding the text twice adds one.
int GameHarness::log_count(const std::string& text) const {
    int n = 0;
    for (const auto& l : plat::log_lines()) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
}

std::vector<std::string> GameHarness::log_lines() const { return plat::log_lines(); }

plat::Json GameHarness::read_save(const std::string& name) const {
    plat::LoadResult r = plat::storage_load(data_file(name));
    return r.status == plat::LoadStatus::ok ? r.map : plat::Json();
}

const std::vector<plat::Json>& GameHarness::analytics_calls() const {
    return plat::analytics_recorded();
}

const std::vector<plat::RecordedRequest>& GameHarness::requests() const {
    return plat::net_recorded_requests();
}

bool GameHarness::screenshot(const std::string& path) { return program_.write_screenshot(path); }

}  // namespace test_support
