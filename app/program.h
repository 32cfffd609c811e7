// Layer app (cmake/layers.cmake): uses app/ and every layer below it.
// The program: boots the platform layer and the game, runs frames, writes what the flags ask
// for at exit, shuts down. main() and the test harness both drive it.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "platform/json/json.h"

namespace app {

class Autoplay;

class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False (with a log line) when the program cannot start at all.
    bool boot(const Options& opts);
    void frame();
    // Runs frames until --frames is reached or the window is closed; then writes the screenshot
    // and the state file. Returns the exit code.
    int run();
    void shutdown();

    bool quit_requested() const;
    plat::Json state_json() const;
    const std::string& data_dir() const { return data_dir_; }
    const Options& options() const { return opts_; }
    bool write_screenshot(const std::string& path);

private:
    Options opts_;
    std::string data_dir_;
    bool booted_ = false;
    bool sdl_ = false;
    bool services_ = false;
    struct Script;
    std::unique_ptr<Script> script_;
    std::unique_ptr<Autoplay> autoplay_;  // --autoplay

    void take_script_shots(long long frame);
};

// Where saves go when --data-dir is not given.
std::string default_data_dir();

}  // namespace app
