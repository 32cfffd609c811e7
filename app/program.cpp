/*
 * Drives one run of the game: boot brings up the platform layer and then the game, run steps the
 * engine until a quit or the frame limit and writes the requested outputs, and shutdown takes it
 * all down. The work around each frame hangs on two engine hooks set in boot, which feed input and
 * script events in and take scripted screenshots. The flags sdl_, services_ and booted_ record how
 * far boot got, and shutdown reads them to decide what to undo. The destructor calls shutdown too,
 * so an explicit call beforehand is optional.
 */
#include "app/program.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "app/autoplay.h"
#include "art/art.h"
#include "core/game_entry.h"
#include "online/o_http.h"
#include "platform/audio/audio.h"
#include "platform/clock/clock.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/net/net.h"
#include "platform/random/random.h"
#include "platform/render/render.h"
#include "platform/room/room.h"
#include "platform/services/keyboard.h"
#include "platform/services/os.h"
#include "platform/services/services.h"
#include "platform/storage/storage.h"
#include "platform/system/system.h"

namespace app {

// Exists only when a script path was given, so a null script_ means there is no script. One frame
// may hold several shots, hence the multimap. shot_failed stays set until run turns it into exit
// code 1.
struct Program::Script {
    plat::ScriptPlayer player;
    std::multimap<long long, std::string> shots;  // frame -> PNG written after its draw
    bool shot_failed = false;
};

namespace {

constexpr int kHeadlessW = 1080, kHeadlessH = 1920;
constexpr int kDesktopW = 540, kDesktopH = 960;

// Every failure ends in an empty object, so a missing or broken settings file does not stop the
// boot. An empty path does so without a log line, as nothing was asked for.
plat::Json load_settings(const std::string& path) {
    if (path.empty()) return plat::Json::object();
    std::ifstream f(path);
    if (!f) {
        plat::log_line("settings: cannot read " + path + "; using the defaults");
        return plat::Json::object();
    }
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    plat::JsonResult r = plat::json_decode(text);
    if (!r.ok || !r.value.is_object()) {
        plat::log_line("settings: " + path + " is not a JSON object (" + r.error +
                       "); using the defaults");
        return plat::Json::object();
    }
    return r.value;
}

// A desktop plays in a phone-shaped window that fits the screen.
void desktop_display(int& w, int& h) {
    w = kDesktopW;
    h = kDesktopH;
    // The default size stays when the usable height is unknown or at least 1020. With 900 usable,
    // h becomes 840 and w 840 * 9 / 16 = 472, rounded down. The floor of 320 takes over below 380,
    // giving 180 x 320.
    const std::optional<int> usable_h = plat::system_usable_display_h();
    if (usable_h && *usable_h > 0 && *usable_h < h + 60) {
        h = std::max(320, *usable_h - 60);
        w = h * 9 / 16;
    }
}

}  // namespace

std::string default_data_dir() {
    // Falls back to ./data when the system offers no per-user path. Trailing slashes are then
    // dropped, though a lone slash is kept.
    std::string dir = plat::system_pref_path("starclimb", "starclimb").value_or("./data");
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

Program::Program() = default;
Program::~Program() {
    shutdown();
}

// The order of the steps matters: the log is set up first so that later failures can be reported,
// and the game starts only once everything it draws, plays and saves with is up.
bool Program::boot(const Options& opts) {
    opts_ = opts;
    plat::log_set_stderr(opts.log_to_stderr);
    if (!opts.log_path.empty()) {
        // A bare file name such as run.log has an empty parent, and then there is no directory to
        // create.
        std::string parent = std::filesystem::path(opts.log_path).parent_path().string();
        if (!parent.empty()) plat::ensure_dir(parent);
        plat::log_open_file(opts.log_path);
    }

    // Only a windowed run fails here. A headless one carries on without the system, and sdl_ stays
    // false so that shutdown does not stop what never started.
    if (!plat::system_start(!opts.headless)) {
        if (!opts.headless) return false;
    } else {
        sdl_ = true;
    }

    // The choice rests on fixed_dt alone. Headless is not consulted, so a caller that fills
    // Options by hand must set both to get fixed steps.
    if (opts.fixed_dt) {
        plat::set_frame_clock(std::make_unique<plat::FixedFrameClock>());
    } else {
        auto clock = std::make_unique<plat::RealFrameClock>();
        clock->set_pacing(60);
        plat::set_frame_clock(std::move(clock));
    }
    // Without --seed the game seeds the stream itself from the clock when it starts.
    if (opts.seed) plat::random_set_seed(*opts.seed);

    data_dir_ = opts.data_dir.empty() ? default_data_dir() : opts.data_dir;
    if (!plat::ensure_dir(data_dir_)) {
        plat::log_line("data: cannot use " + data_dir_);
        return false;
    }

    int dw = opts.display_w, dh = opts.display_h;
    // The width alone decides whether the defaults apply, and they then set both values, so a
    // chosen width has to come with its height.
    if (dw <= 0) {
        if (opts.headless) {
            dw = kHeadlessW;
            dh = kHeadlessH;
        } else {
            desktop_display(dw, dh);
        }
    }
    plat::RenderConfig rc;
    rc.backend = !opts.headless ? plat::RenderBackend::window
                 : opts.no_draw ? plat::RenderBackend::none
                                : plat::RenderBackend::offscreen;
    rc.width = dw;
    rc.height = dh;
    rc.title = "Star Climb";
    if (!plat::render_init(rc)) {
        plat::log_line("render: cannot open the display");
        return false;
    }
    plat::display_set_size(dw, dh);
    plat::app_surface_resize(dw, dh);
    plat::display_set_gui_size(dw, dh);
    plat::view_set_size(dw, dh);
    plat::input_reset();
    // The design width is 1080 whatever the display size, so on the default desktop window it is
    // twice the real width of 540.
    plat::input_set_design_width(1080);

    if (!opts.script_path.empty()) {
        plat::ScriptParse sp = plat::script_load(opts.script_path);
        if (!sp.ok) {
            plat::log_line("script: " + sp.error);
            return false;
        }
        script_ = std::make_unique<Script>();
        // The shots are copied out first, because the events are moved into the player below and
        // must not be read after that.
        for (const plat::ScriptEvent& e : sp.events)
            if (e.kind == plat::ScriptEvent::Kind::shot) script_->shots.emplace(e.frame, e.file);
        script_->player.load(std::move(sp.events));
        // The script is the only finger and its ospause lines the only system pauses.
        plat::input_set_focus_pauses(false);
    }
    // The first hook runs while the counter still shows the previous frame, so it feeds the script
    // for engine_frame() + 1; by the second hook the counter has reached that same frame. The
    // latch follows both the pump and the script, so input from either source counts in the frame
    // about to run. Both hooks capture this and must be cleared before the Program goes away.
    plat::engine_set_hooks({[this] {
                                plat::input_pump_sdl();
                                if (script_) script_->player.feed(plat::engine_frame() + 1);
                                plat::input_latch();
                                plat::keyboard_begin_frame();
                            },
                            [this] {
                                if (script_) take_script_shots(plat::engine_frame());
                            }});

    core::GameContext ctx;
    ctx.data_dir = data_dir_;
    ctx.settings = load_settings(opts.settings_path);
    ctx.seed = opts.seed;
    plat::services_init(plat::services_config_from_settings(
        ctx.settings, data_dir_,
        opts.record_services ? plat::ServicesMode::recording : plat::ServicesMode::desktop));
    services_ = true;
    plat::audio_init(opts.headless ? plat::AudioBackend::null : plat::AudioBackend::mixer);
    plat::net_init();
    art::register_all();
    core::game_boot(ctx);
    if (opts.autoplay) {
        autoplay_ = std::make_unique<Autoplay>();
        autoplay_->start();
    }
    // Set only after game_boot has returned, so shutdown never calls game_shutdown for a game that
    // did not start.
    booted_ = true;
    return true;
}

void Program::frame() {
    plat::engine_run_frame();
}

bool Program::quit_requested() const {
    return plat::input_quit_requested();
}

// With frames at 3 and the counter at 0, the loop runs frames 1, 2 and 3, and last is true for the
// third. A limit of 0 runs no frame but still writes the outputs; a negative one leaves only the
// quit request to end the loop.
int Program::run() {
    while (!quit_requested() && (opts_.frames < 0 || plat::engine_frame() < opts_.frames)) {
        const long long next = plat::engine_frame() + 1;
        bool last = opts_.frames >= 0 && next == opts_.frames;
        // A fast simulation still owes its screenshots: from the first frame that must be
        // shown, it draws offscreen.
        bool shot_due = script_ && script_->shots.count(next) > 0;
        // The switch has to come before the frame runs, or there would be no picture to save. It
        // happens once: with the offscreen backend in place the condition is false, and later
        // frames go on drawing.
        if (((last && !opts_.screenshot.empty()) || shot_due) &&
            plat::render_backend() == plat::RenderBackend::none) {
            plat::render_shutdown();
            plat::RenderConfig rc;
            rc.backend = plat::RenderBackend::offscreen;
            rc.width = plat::window_get_width();
            rc.height = plat::window_get_height();
            plat::render_init(rc);
        }
        frame();
    }
    // A failure sets the code but does not return, so a screenshot that cannot be written does not
    // cost the state file.
    int code = 0;
    if (script_ && script_->shot_failed) code = 1;
    if (!opts_.screenshot.empty() && !write_screenshot(opts_.screenshot)) code = 1;
    if (!opts_.state_out.empty()) {
        std::ofstream f(opts_.state_out);
        f << plat::json_encode(state_json()) << "\n";
        // This also catches a file that could not be opened, since writing to a failed stream does
        // nothing and leaves it failed.
        if (!f) {
            plat::log_line("state: cannot write " + opts_.state_out);
            code = 1;
        }
    }
    return code;
}

bool Program::write_screenshot(const std::string& path) {
    return plat::render_screenshot(path);
}

void Program::take_script_shots(long long frame) {
    // Equal keys in a multimap keep their insertion order, so the shots of one frame are written
    // in script order. A failed one is noted and the rest still follow.
    auto [a, b] = script_->shots.equal_range(frame);
    for (auto it = a; it != b; ++it) {
        if (write_screenshot(it->second)) continue;
        plat::log_line("script: cannot write the shot " + it->second);
        script_->shot_failed = true;
    }
}

namespace {

// FNV-1a over the bytes of each value: stable across builds of one machine, cheap, and enough to
// tell two runs apart.
struct Digest {
    uint64_t h = 0xcbf29ce484222325ULL;
    void bytes(const void* p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            h ^= static_cast<const unsigned char*>(p)[i];
            h *= 0x100000001b3ULL;
        }
    }
    // Hashes the raw bytes of the value, so use it only for types without padding or pointers.
    // Zero and minus zero compare equal but hash differently.
    template <class T>
    void add(const T& v) {
        bytes(&v, sizeof v);
    }
    void add(const std::string& s) {
        // The length goes in first so that neighbouring strings cannot run together: "ab" then "c"
        // differs from "a" then "bc".
        add(s.size());
        bytes(s.data(), s.size());
    }
};

// Every live instance in creation order (kind, place, local state, motion and looks), the run
// score, the balance and where the game's random stream stands.
std::string world_digest(const plat::Json& state) {
    std::vector<plat::Instance*> all;
    plat::for_each_instance(plat::Instance::kind_id(),
                            [&](plat::Instance& i) { all.push_back(&i); });
    // Sorting by serial makes the digest independent of the order in which the engine walks its
    // instances.
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->serial() < b->serial(); });
    Digest d;
    for (const plat::Instance* i : all) {
        d.add(plat::kind_name(i->kind()));
        for (double v : {i->x, i->y, i->xprevious, i->yprevious, i->image_index, i->image_xscale,
                         i->image_yscale, i->image_angle, i->image_alpha})
            d.add(v);
        // The creation count, not the handle, whose generation goes on rising from one engine
        // to the next within a process.
        d.add(i->serial());
        d.add(i->sprite_index);
        d.add(i->image_blend);
        d.add(i->alarm);
        // The local state and the motion, where the kind or its family names them.
        for (const char* name : {"localState", "vel_h", "vel_v", "fly_vel_h", "fly_vel_v"}) {
            const plat::FieldRef f = const_cast<plat::Instance*>(i)->named_field(name);
            if (plat::field_exists(f)) d.add(plat::field_get(f));
        }
    }
    for (const char* key : {"score_run_crnt", "drkMtr_crnt"})
        if (state.contains(key)) d.add(state[key].dump());
    d.add(plat::game_random().state_digest());
    // Sixteen hex digits and the terminator. Zero padding keeps the text the same length for small
    // values.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(d.h));
    return hex;
}

}  // namespace

plat::Json Program::state_json() const {
    plat::Json out = plat::Json::object();
    out["frame"] = plat::engine_frame();
    core::game_state_fields(out);
    std::map<std::string, int> counts;
    plat::for_each_instance(plat::Instance::kind_id(),
                            [&](plat::Instance& i) { ++counts[plat::kind_name(i.kind())]; });
    plat::Json inst = plat::Json::object();
    for (auto& [k, n] : counts) inst[k] = n;
    out["instances"] = inst;
    // Must follow game_state_fields, because the digest reads the score and balance out of this
    // object and silently leaves out keys that are absent.
    out["world_digest"] = world_digest(out);
    out["online"] = online::http_state_json();
    return out;
}

// The early return covers a Program that never booted as well as a second call, since the flags
// are cleared on the way down.
void Program::shutdown() {
    if (!booted_ && !sdl_) {
        plat::log_open_file("");
        return;
    }
    autoplay_.reset();  // its poller would outlive the engine
    // The game goes first, while the engine, services, audio and renderer it may still use are up.
    if (booted_) core::game_shutdown();
    plat::engine_reset();
    plat::net_shutdown();
    if (services_) plat::services_shutdown();
    plat::os_set_paused(false);  // before the audio goes, so resuming touches no new mix
    plat::audio_shutdown();
    services_ = false;
    // The hooks reach into script_, so they are dropped before it is reset.
    plat::engine_set_hooks({});
    plat::render_shutdown();
    plat::font_registry_clear();  // art registers them again at the next boot
    plat::input_reset();
    script_.reset();
    booted_ = false;
    if (sdl_) {
        plat::system_stop();
        sdl_ = false;
    }
    plat::log_open_file("");
}

}  // namespace app
