#include "platform/services/keyboard.h"

#include <SDL.h>

#include <memory>

#include "platform/json/json.h"
#include "platform/services/detail.h"

namespace plat {
namespace {

constexpr int kSdlKeypadEnter = SDLK_KP_ENTER;

class KeyboardHost {
public:
    virtual ~KeyboardHost() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
};

// SDL sends text events only between these calls, so typing into the game's window does not
// reach the buffer while no field is editing.
class DesktopKeyboard final : public KeyboardHost {
public:
    void show() override {
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    }
    void hide() override {
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    }
};

class RecordingKeyboard final : public KeyboardHost {
public:
    void show() override {}
    void hide() override {}
};

struct KeyboardState {
    bool visible = false;
    std::string buffer;
    int last_key = 0;
    bool enter_pending = false;
    bool enter_released = false;
};

KeyboardState& kb() {
    static KeyboardState s;
    return s;
}

std::unique_ptr<KeyboardHost> g_host;

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

void pop_last_character(std::string& s) {
    if (s.empty()) return;
    size_t i = s.size() - 1;
    // A lead byte and at most three continuation bytes; a stray continuation goes on its own.
    size_t stop = s.size() >= 4 ? s.size() - 4 : 0;
    while (i > stop && is_continuation(s[i])) --i;
    if (is_continuation(s[i])) i = s.size() - 1;
    s.erase(i);
}

void announce(bool visible) {
    const char* status = visible ? "visible" : "hidden";
    Json e = Json::object();
    e["event_type"] = "keyboard_status";
    // The text field reads "keyboard_status"; "status" is the same word for readers going by
    // the event's type.
    e["keyboard_status"] = status;
    e["status"] = status;
    detail::services_answer_after(1, detail::AnswerKind::system, std::move(e));
}

void set_visible(bool visible) {
    if (!detail::services_ready() || !g_host) return;
    kb().visible = visible;
    if (visible) {
        g_host->show();
    } else {
        g_host->hide();
    }
    announce(visible);
}

}  // namespace

namespace detail {

void keyboard_start(const ServicesConfig& c) {
    kb() = KeyboardState{};
    if (c.mode == ServicesMode::recording) {
        g_host = std::make_unique<RecordingKeyboard>();
    } else {
        g_host = std::make_unique<DesktopKeyboard>();
        g_host->hide();
    }
}

void keyboard_stop() {
    if (g_host && kb().visible) g_host->hide();
    g_host.reset();
    kb() = KeyboardState{};
}

}  // namespace detail

void keyboard_show() { set_visible(true); }

void keyboard_hide() { set_visible(false); }

bool keyboard_visible() { return kb().visible; }

const std::string& keyboard_string() { return kb().buffer; }

void keyboard_set_string(std::string_view utf8) { kb().buffer.assign(utf8); }

int keyboard_length() {
    int n = 0;
    for (char c : kb().buffer)
        if (!is_continuation(c)) ++n;
    return n;
}

int keyboard_lastkey() { return kb().last_key; }

void keyboard_lastkey_reset() { kb().last_key = 0; }

void keyboard_press_backspace() {
    kb().last_key = kKeyBackspace;
    pop_last_character(kb().buffer);
}

bool keyboard_enter_released() { return kb().enter_released; }

void keyboard_on_text(const char* utf8) {
    if (!utf8 || !kb().visible) return;
    kb().buffer += utf8;
}

void keyboard_on_key_down(int key) {
    if (key == kSdlKeypadEnter) key = kKeyEnter;
    kb().last_key = key;
    if (key == kKeyBackspace && kb().visible) pop_last_character(kb().buffer);
    // A desktop has no keyboard to dismiss: Escape stands for the dismiss, answering "hidden".
    if (key == kKeyEscape && kb().visible) keyboard_hide();
}

void keyboard_on_key_up(int key) {
    if (key == kKeyEnter || key == kSdlKeypadEnter) kb().enter_pending = true;
}

void keyboard_begin_frame() {
    KeyboardState& s = kb();
    s.enter_released = s.enter_pending;
    s.enter_pending = false;
}

}  // namespace plat
