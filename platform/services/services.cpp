/*
 * Holds the state the services share: whether they run, the configuration in force and the answers
 * waiting for their frame. services_init stores a corrected copy of the configuration, starts each
 * service and registers run_poller with the engine. From then on a service queues an answer with
 * services_answer_after, and the poller counts it down and posts it as a social or system event.
 * services_shutdown undoes all this and discards what is still waiting.
 */
#include "platform/services/services.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/services/detail.h"

namespace plat {
namespace {

struct PendingAnswer {
    int frames_left = 1;
    detail::AnswerKind kind = detail::AnswerKind::social;
    Json event;
};

struct ServicesState {
    bool running = false;
    bool warned_stopped = false;
    int poller = -1;
    ServicesConfig config;
    std::vector<PendingAnswer> pending;
};

ServicesState& state() {
    static ServicesState s;
    return s;
}

void run_poller() {
    detail::web_poll();
    // Posting can run no game code (delivery comes after every poller), so the list is stable.
    auto& pending = state().pending;
    for (PendingAnswer& a : pending) {
        // Counts down before testing: an answer queued with 3 goes 2, 1, 0 and is posted on the
        // third run.
        if (--a.frames_left > 0) continue;
        if (a.kind == detail::AnswerKind::social) {
            post_social_event(std::move(a.event));
        } else {
            post_system_event(std::move(a.event));
        }
    }
    std::erase_if(pending, [](const PendingAnswer& a) { return a.frames_left <= 0; });
}

// A missing key silently leaves out as the caller set it, and a value of the wrong type does the
// same with a log line. That is how the defaults survive.
void read_text(const Json& s, const char* key, std::string& out) {
    if (!s.contains(key)) return;
    if (s[key].is_string()) {
        out = s[key].get<std::string>();
    } else {
        log_line(std::string("settings: ") + key + " is not text; using the default");
    }
}

void read_frames(const Json& s, const char* key, int& out) {
    if (!s.contains(key)) return;
    if (s[key].is_number() && std::isfinite(s[key].get<double>())) {
        // Clamped while still a double, since converting an out-of-range double to int is
        // undefined: 2.5 gives 3, 0 gives 1 and 1e9 gives 36000.
        out = int(std::clamp(std::round(s[key].get<double>()), 1.0, 36000.0));
    } else {
        log_line(std::string("settings: ") + key + " is not a number; using the default");
    }
}

}  // namespace

ServicesConfig services_config_from_settings(const Json& settings, const std::string& data_dir,
                                             ServicesMode mode) {
    ServicesConfig c;
    c.mode = mode;
    c.data_dir = data_dir;
    if (!settings.is_object()) return c;
    const Json& s = settings;

    std::string platform;
    read_text(s, "platform", platform);
    if (platform == "ios") {
        c.os = OsType::ios;
    } else if (platform == "desktop") {
        c.os = OsType::desktop;
    } else if (!platform.empty() && platform != "android") {
        log_line("settings: platform is not android, ios or desktop; using android");
    }
    read_text(s, "ads_consent_status", c.consent_status);
    read_text(s, "ads_consent_error", c.consent_error);
    read_frames(s, "ads_answer_frames", c.ads_answer_frames);
    read_frames(s, "signin_answer_frames", c.signin_answer_frames);
    read_text(s, "signin_id_token", c.signin_id_token);

    GameCenterIdentity& gc = c.game_center;
    read_text(s, "game_center_player_id", gc.player_id);
    read_text(s, "game_center_public_key_url", gc.public_key_url);
    read_text(s, "game_center_signature", gc.signature);
    read_text(s, "game_center_salt", gc.salt);
    read_text(s, "game_center_bundle_id", gc.bundle_id);
    read_text(s, "game_center_player_name", gc.player_name);
    if (s.contains("game_center_timestamp")) {
        const Json& t = s["game_center_timestamp"];
        // A whole number may also arrive in float form, such as 1.5e3 for 1500. The bound below
        // lies under 2^53, about 9.007e15, up to which a double holds whole numbers exactly, and
        // it keeps llround in range.
        if (t.is_number_integer()) {
            gc.timestamp = t.get<long long>();
        } else if (t.is_number_float() && std::isfinite(t.get<double>()) &&
                   std::fabs(t.get<double>()) < 9.0e15) {
            gc.timestamp = static_cast<long long>(std::llround(t.get<double>()));
        } else {
            log_line("settings: game_center_timestamp is not a whole number; using 0");
        }
    }
    return c;
}

void services_init(const ServicesConfig& config) {
    // A second init is a full restart, so no pending answer or old service object carries over.
    if (state().running) services_shutdown();
    ServicesState& s = state();
    s.config = config;
    // Repeats the lower limit of read_frames because a configuration can also be built without the
    // settings.
    s.config.ads_answer_frames = std::max(1, s.config.ads_answer_frames);
    s.config.signin_answer_frames = std::max(1, s.config.signin_answer_frames);
    s.running = true;
    s.warned_stopped = false;
    os_set_type(s.config.os);
    detail::analytics_start(s.config);
    detail::ads_start(s.config);
    detail::signin_start_service(s.config);
    detail::web_start(s.config);
    detail::keyboard_start(s.config);
    s.poller = engine_add_poller(run_poller);
}

void services_shutdown() {
    ServicesState& s = state();
    if (!s.running) return;
    // The poller goes first so that it cannot run against stopped services, which then stop in
    // reverse order of their start.
    engine_remove_poller(s.poller);
    s.poller = -1;
    s.pending.clear();
    detail::keyboard_stop();
    detail::web_stop();
    detail::signin_stop_service();
    detail::ads_stop();
    detail::analytics_stop();
    os_set_type(OsType::android);
    // Cleared last, so services_ready() still answers true to code run by the stops.
    s.running = false;
}

namespace detail {

const ServicesConfig& services_config() { return state().config; }

bool services_ready() {
    ServicesState& s = state();
    if (s.running) return true;
    if (!s.warned_stopped) {
        log_line("services: called while stopped; the call is dropped");
        s.warned_stopped = true;
    }
    return false;
}

// Does not check that the services run; that is up to the caller. Answers due on the same frame
// are posted in the order they were queued.
void services_answer_after(int frames, AnswerKind kind, Json event) {
    state().pending.push_back({std::max(1, frames), kind, std::move(event)});
}

}  // namespace detail
}  // namespace plat
