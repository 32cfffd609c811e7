/*
 * Mouse, touch and scripted pointer events all enter one queue in interface coordinates, and a
 * latch folds that queue into the state the getters return. The SDL pump and the script player
 * therefore have to run before the latch for their events to show in the same frame. Pause
 * changes, quit requests, keys and render resets bypass the queue and take effect as they are met.
 * Scripts are parsed whole, sorted by frame and then played through a cursor that moves forward.
 */
#include "platform/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/log.h"
#include "platform/render/render.h"
#include "platform/room/room.h"
#include "platform/services/keyboard.h"
#include "platform/services/os.h"

namespace plat {
namespace {

// Two clocks share this struct: the pump updates finger_down and finger as events arrive, while
// held, pressed, released, moved, x and y change at the latch. Between the two, finger_down can be
// ahead of held.
struct PointerState {
    std::vector<PointerEvent> queue;
    bool held = false, pressed = false, released = false, moved = false;
    double x = 0, y = 0;
    bool quit = false;
    double design_w = 1080;
    bool finger_down = false;
    SDL_FingerID finger = 0;
    bool focus_pauses = true;
};

// The state is built on first use, so calls made during static initialisation find it ready.
PointerState& ps() {
    static PointerState s;
    return s;
}

}  // namespace

void input_push(const PointerEvent& e) { ps().queue.push_back(e); }

void input_latch() {
    PointerState& s = ps();
    // These three last for one latch, while held and the position carry over.
    s.pressed = s.released = s.moved = false;
    for (const PointerEvent& e : s.queue) {
        // Each event is compared with the one before it, so a pointer that goes out and back
        // within a frame still counts as moved.
        if (e.gui_x != s.x || e.gui_y != s.y) s.moved = true;
        s.x = e.gui_x;
        s.y = e.gui_y;
        // A second down while held, or an up while not held, changes the position but reports no
        // new press or release.
        if (e.action == PointerAction::down && !s.held) {
            s.held = true;
            s.pressed = true;
        } else if (e.action == PointerAction::up && s.held) {
            s.held = false;
            s.released = true;
        }
    }
    s.queue.clear();
}

// Only the design width survives. Queued events are dropped, the quit request is forgotten and
// focus loss pauses again.
void input_reset() {
    double w = ps().design_w;
    ps() = PointerState{};
    ps().design_w = w;
}

bool mouse_held() { return ps().held; }
bool mouse_pressed() { return ps().pressed; }
bool mouse_released() { return ps().released; }
double mouse_gui_x() { return ps().x; }
double mouse_gui_y() { return ps().y; }
bool mouse_active() { return ps().held || ps().pressed || ps().released || ps().moved; }

// Uses the view as it is at the call, not at the latch. With an interface 1080 wide, a pointer at
// 540 and a view at x 200 that is 640 wide, the result is 200 + 0.5 * 640 = 520.
double mouse_room_x() {
    double gw = display_get_gui_width();
    return view_get_x() + (gw > 0 ? ps().x / gw : 0) * view_get_w();
}
double mouse_room_y() {
    double gh = display_get_gui_height();
    return view_get_y() + (gh > 0 ? ps().y / gh : 0) * view_get_h();
}

// A width of zero or less falls back to 1080, which keeps the division in design_to_gui valid.
void input_set_design_width(double w) { ps().design_w = w > 0 ? w : 1080; }
// With an interface 720 wide and a design width of 1080, 540 becomes 360.
double design_to_gui(double design) { return design * display_get_gui_width() / ps().design_w; }

// Window pixels to interface coordinates.
static PointerEvent from_window(PointerAction a, double wx, double wy) {
    // The floor of 1 avoids dividing by zero when the window reports no size.
    int ww = std::max(1, window_get_width()), wh = std::max(1, window_get_height());
    return {a, wx * display_get_gui_width() / ww, wy * display_get_gui_height() / wh};
}

void input_pump_sdl() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    PointerState& s = ps();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: s.quit = true; break;
            // SDL mirrors touches as mouse events and the other way round; take each only once.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                input_push(from_window(ev.type == SDL_MOUSEBUTTONDOWN ? PointerAction::down
                                                                       : PointerAction::up,
                                       ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                input_push(from_window(PointerAction::move, ev.motion.x, ev.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                bool down = ev.type == SDL_FINGERDOWN, up = ev.type == SDL_FINGERUP;
                if (down && s.finger_down) break;  // one finger plays; others are ignored
                // Motion and lifting count only for the finger that is playing. If a second finger
                // lands and lifts meanwhile, both events are dropped and the first stays down; a
                // finger ignored on landing stays ignored until it lands again.
                if (!down && (!s.finger_down || ev.tfinger.fingerId != s.finger)) break;
                if (down) {
                    s.finger_down = true;
                    s.finger = ev.tfinger.fingerId;
                }
                if (up) s.finger_down = false;
                // SDL gives finger positions as fractions of the window, so they are scaled to
                // pixels for from_window: 0.5 in a window 800 wide is 400.
                double wx = ev.tfinger.x * window_get_width(), wy = ev.tfinger.y * window_get_height();
                input_push(from_window(down ? PointerAction::down
                                            : up ? PointerAction::up : PointerAction::move,
                                       wx, wy));
                break;
            }
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED: os_set_paused(true); break;
                    case SDL_WINDOWEVENT_RESTORED: os_set_paused(false); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (s.focus_pauses) os_set_paused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        // Gated like the loss: with the setting off, gaining focus must not lift a
                        // pause that came from minimising or from a script.
                        if (s.focus_pauses) os_set_paused(false);
                        break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND: os_set_paused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: os_set_paused(false); break;
            case SDL_TEXTINPUT: keyboard_on_text(ev.text.text); break;
            case SDL_KEYDOWN: keyboard_on_key_down(ev.key.keysym.sym); break;
            case SDL_KEYUP: keyboard_on_key_up(ev.key.keysym.sym); break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: render_device_reset(); break;
            default: break;
        }
    }
}

// Stays true once a quit has arrived; the latch does not clear it.
bool input_quit_requested() { return ps().quit; }
void input_set_focus_pauses(bool pauses) { ps().focus_pauses = pauses; }

// ---- scripts
ScriptParse script_parse(const std::string& text) {
    // Parsing stops at the first bad line. Events read before it stay in the result, so callers
    // must test ok before using them.
    ScriptParse out;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error matches the file.
        ++n;
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        std::istringstream ls(line);
        ScriptEvent e;
        std::string word;
        if (!(ls >> e.frame) || e.frame < 0 || !(ls >> word)) {
            out.error = "line " + std::to_string(n) + ": expected FRAME and an event";
            return out;
        }
        if (word == "down" || word == "move") {
            e.kind = word == "down" ? ScriptEvent::Kind::down : ScriptEvent::Kind::move;
            if (!(ls >> e.x >> e.y)) {
                out.error = "line " + std::to_string(n) + ": " + word + " needs X and Y";
                return out;
            }
        } else if (word == "up") {
            e.kind = ScriptEvent::Kind::up;
        } else if (word == "ospause") {
            int v = -1;
            // The stream test matters because text that is not a number makes the extraction store
            // 0, which would otherwise read as a valid resume.
            if (!(ls >> v) || (v != 0 && v != 1)) {
                out.error = "line " + std::to_string(n) + ": ospause needs 1 or 0";
                return out;
            }
            e.kind = ScriptEvent::Kind::ospause;
            e.paused = v == 1;
        } else if (word == "shot") {
            // The rest of the line is the file, so a path may hold spaces.
            std::string rest;
            std::getline(ls, rest);
            size_t a = rest.find_first_not_of(" \t"), b = rest.find_last_not_of(" \t\r");
            if (a == std::string::npos) {
                out.error = "line " + std::to_string(n) + ": shot needs a file";
                return out;
            }
            e.kind = ScriptEvent::Kind::shot;
            e.file = rest.substr(a, b - a + 1);
        } else {
            out.error = "line " + std::to_string(n) + ": unknown event \"" + word + "\"";
            return out;
        }
        std::string extra;
        // Rejects leftovers such as the 30 in "5 down 10 20 30", and also a trailing # note, since
        // comments need their own line. After a shot the stream is already used up, so nothing is
        // left to find.
        if (ls >> extra) {
            out.error = "line " + std::to_string(n) + ": unexpected \"" + extra + "\"";
            return out;
        }
        out.events.push_back(e);
    }
    // The player relies on this order. Stability keeps a down before an up written after it for
    // the same frame.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    out.ok = true;
    return out;
}

ScriptParse script_load(const std::string& path) {
    std::error_code ec;
    std::ifstream f;
    // The error code overload does not throw on a failed lookup, which then counts as not a
    // regular file.
    if (std::filesystem::is_regular_file(path, ec)) f.open(path);
    if (!f.is_open()) {
        ScriptParse out;
        out.error = "cannot read " + path;
        return out;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    // An empty file parses successfully with no events.
    return script_parse(ss.str());
}

void ScriptPlayer::load(std::vector<ScriptEvent> events) {
    events_ = std::move(events);
    next_ = 0;
}

void ScriptPlayer::feed(long long frame) {
    // Plays everything due up to this frame, so skipped frames lose nothing: with events at 3 and
    // 5, feed(6) plays both in order.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
            case ScriptEvent::Kind::ospause: os_set_paused(e.paused); break;
            case ScriptEvent::Kind::shot: break;  // the program takes it after the draw
            case ScriptEvent::Kind::down:
            case ScriptEvent::Kind::move:
                // Converted when played, not when loaded, so the interface width of that moment
                // applies.
                last_x_ = design_to_gui(e.x);
                last_y_ = design_to_gui(e.y);
                input_push({e.kind == ScriptEvent::Kind::down ? PointerAction::down
                                                              : PointerAction::move,
                            last_x_, last_y_});
                break;
            // A scripted up has no position of its own and lifts where the pointer was last put,
            // so it adds no movement after a scripted down or move.
            case ScriptEvent::Kind::up: input_push({PointerAction::up, last_x_, last_y_}); break;
        }
    }
}

}  // namespace plat
