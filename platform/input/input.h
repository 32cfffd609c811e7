// Touch and mouse as one pointer, latched per frame, in interface coordinates; the SDL event
// pump; and scripted input for tests and --script.
#pragma once

#include <string>
#include <vector>

namespace plat {

// ---- the pointer
enum class PointerAction { down, move, up };
struct PointerEvent {
    PointerAction action = PointerAction::move;
    double gui_x = 0, gui_y = 0;  // interface-layer coordinates
};

// Queues an event for the next latch (from SDL, a script or a test).
void input_push(const PointerEvent& e);
// Folds the queued events into this frame's state: a press and a release in the same frame
// both show; the held state is the one after the last event.
void input_latch();
void input_reset();

bool mouse_held();
bool mouse_pressed();   // went down this frame
bool mouse_released();  // went up this frame
double mouse_gui_x();
double mouse_gui_y();
// The pointer in room coordinates through the world view.
double mouse_room_x();
double mouse_room_y();
// True when the pointer did anything this frame (pressed, held, released or moved).
bool mouse_active();

// ---- the SDL event pump: pointer, window focus and minimising (the operating system's pause),
// render-device resets and quit requests. Safe without a window (does nothing much).
void input_pump_sdl();
bool input_quit_requested();
// Whether losing the window's focus counts as the operating system's pause (the default). A
// scripted run turns it off: nobody is at the window, and a display without a window manager
// may take the focus away at any time. Minimising still pauses.
void input_set_focus_pauses(bool pauses);

// ---- scripted input: one event per line, `FRAME down X Y`, `FRAME move X Y`, `FRAME up`,
// `FRAME ospause 1|0`, `FRAME shot FILE` (a PNG after that frame's draw, taken by the program), with
// X and Y in design units. Blank lines and lines starting with '#' are skipped.
struct ScriptEvent {
    long long frame = 0;
    enum class Kind { down, move, up, ospause, shot } kind = Kind::move;
    double x = 0, y = 0;
    bool paused = false;
    std::string file;  // shot: where the PNG goes
};
struct ScriptParse {
    bool ok = false;
    std::vector<ScriptEvent> events;  // sorted by frame, stable
    std::string error;                // "line N: why"
};
ScriptParse script_parse(const std::string& text);
ScriptParse script_load(const std::string& path);

// Plays parsed events: `feed(frame)` pushes every event of that frame (pointer events are
// converted from design units to interface coordinates; ospause sets the pause level).
class ScriptPlayer {
public:
    void load(std::vector<ScriptEvent> events);
    void feed(long long frame);
    bool done() const { return next_ >= events_.size(); }

private:
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    double last_x_ = 0, last_y_ = 0;  // where the last scripted down or move put the pointer
};

// Design units are the interface's 1080-wide space; one design unit is gui width / design width
// interface pixels.
void input_set_design_width(double w);
double design_to_gui(double design);

}  // namespace plat
