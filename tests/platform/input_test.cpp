/*
 * Checks how pointer events become the state that a frame reads. Events are pushed directly,
 * pumped from SDL's queue or fed from a script, and they show in the mouse queries only after
 * input_latch, which stands for the start of a frame. Pausing works differently: it shows as soon
 * as the event is pumped or the script is fed, without a latch.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/input.h"
#include "platform/room/room.h"
#include "platform/services/os.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    // The design is 1080 wide and the GUI layer 540, so script coordinates are halved on their way
    // in.
    void SetUp() override {
        plat::input_reset();
        plat::display_set_gui_size(540, 960);
        plat::input_set_design_width(1080);
    }
    void TearDown() override {
        plat::input_reset();
        // The paused state is kept apart from the input state, so it is cleared by itself, or a
        // paused ending would leak into the next test.
        plat::os_set_paused(false);
    }
};

TEST_F(InputTest, PressAndReleaseInOneFrameBothShow) {
    plat::input_push({plat::PointerAction::down, 10, 20});
    plat::input_push({plat::PointerAction::up, 10, 20});
    // Both edges fall between two latches: pressed and released both show, while held gives the
    // final state, which is up. The next latch clears the edges.
    plat::input_latch();
    EXPECT_TRUE(plat::mouse_pressed());
    EXPECT_TRUE(plat::mouse_released());
    EXPECT_FALSE(plat::mouse_held());
    plat::input_latch();
    EXPECT_FALSE(plat::mouse_pressed());
    EXPECT_FALSE(plat::mouse_released());
    EXPECT_FALSE(plat::mouse_active());
}

TEST_F(InputTest, HeldLastsAcrossFramesAndFollowsMoves) {
    plat::input_push({plat::PointerAction::down, 10, 20});
    plat::input_latch();
    EXPECT_TRUE(plat::mouse_pressed());
    plat::input_push({plat::PointerAction::move, 30, 40});
    plat::input_latch();
    EXPECT_TRUE(plat::mouse_held());
    // Pressed lasts for one latch, held until the up event.
    EXPECT_FALSE(plat::mouse_pressed());
    EXPECT_DOUBLE_EQ(plat::mouse_gui_x(), 30);
    EXPECT_DOUBLE_EQ(plat::mouse_gui_y(), 40);
    plat::input_push({plat::PointerAction::up, 30, 40});
    plat::input_latch();
    EXPECT_TRUE(plat::mouse_released());
    EXPECT_FALSE(plat::mouse_held());
}

// SDL reports a touch twice (as a finger and as a mouse event it synthesises); one press only.
TEST_F(InputTest, TouchAndItsMirroredMouseEventMakeOnePress) {
    // SDL's event queue works only once the events subsystem has been started.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 1;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    SDL_PushEvent(&f);
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks the mouse events it makes from touches with this id, which is how the pump can
    // tell them from a real mouse.
    m.button.which = SDL_TOUCH_MOUSEID;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 100;
    m.button.y = 100;
    SDL_PushEvent(&m);
    // A copy with another finger id, pushed while finger 7 is still down.
    SDL_Event f2 = f;  // a second finger is ignored
    f2.tfinger.fingerId = 8;
    SDL_PushEvent(&f2);
    // The pump moves SDL's events into the input queue and the latch then makes them visible, so
    // both are needed, in this order.
    plat::input_pump_sdl();
    plat::input_latch();
    EXPECT_TRUE(plat::mouse_pressed());
    EXPECT_TRUE(plat::mouse_held());

    SDL_Event up = f;
    up.type = SDL_FINGERUP;
    up.tfinger.fingerId = 8;  // the ignored finger lifting changes nothing
    SDL_PushEvent(&up);
    plat::input_pump_sdl();
    plat::input_latch();
    EXPECT_TRUE(plat::mouse_held());
    // Only the finger that began the press can end it.
    up.tfinger.fingerId = 7;
    SDL_PushEvent(&up);
    plat::input_pump_sdl();
    plat::input_latch();
    EXPECT_TRUE(plat::mouse_released());
    SDL_Quit();
}

TEST_F(InputTest, ScriptParsesEveryEventKindAndRejectsBadLines) {
    plat::ScriptParse ok = plat::script_parse(
        "# a comment\n\n5 down 540 960\n6 move 600 1000\n7 up\n3 ospause 1\n9 shot  my shots/a.png "
        "\n");
    ASSERT_TRUE(ok.ok) << ok.error;
    // The comment and the blank line give no events, which leaves five.
    ASSERT_EQ(ok.events.size(), 5u);
    EXPECT_EQ(ok.events[0].frame, 3);  // sorted by frame
    EXPECT_EQ(ok.events[0].kind, plat::ScriptEvent::Kind::ospause);
    // Sorted, the frames run 3, 5, 6, 7, 9, so index 1 is the down of frame 5.
    EXPECT_DOUBLE_EQ(ok.events[1].x, 540);
    EXPECT_EQ(ok.events[4].kind, plat::ScriptEvent::Kind::shot);
    EXPECT_EQ(ok.events[4].file, "my shots/a.png");  // the rest of the line, trimmed

    struct Bad {
        const char* text;
        const char* why;
    };
    for (Bad b : {Bad{"5 down 10\n", "line 1"}, Bad{"x down 1 2\n", "line 1"},
                  Bad{"1 up\n2 jump\n", "line 2"}, Bad{"1 ospause 2\n", "ospause"},
                  Bad{"1 up now\n", "unexpected"}, Bad{"-1 up\n", "line 1"},
                  Bad{"4 shot \n", "shot needs a file"}}) {
        plat::ScriptParse r = plat::script_parse(b.text);
        EXPECT_FALSE(r.ok) << b.text;
        EXPECT_NE(r.error.find(b.why), std::string::npos) << b.text << " -> " << r.error;
    }
}

TEST_F(InputTest, ScriptPlaysInDesignUnitsOnItsFrames) {
    plat::ScriptParse s = plat::script_parse("2 down 540 960\n3 up\n4 ospause 1\n");
    ASSERT_TRUE(s.ok);
    plat::ScriptPlayer player;
    player.load(s.events);
    // Nothing is due on frame 1, so the press must not come early.
    player.feed(1);
    plat::input_latch();
    EXPECT_FALSE(plat::mouse_pressed());
    player.feed(2);
    plat::input_latch();
    EXPECT_TRUE(plat::mouse_pressed());
    EXPECT_DOUBLE_EQ(plat::mouse_gui_x(), 270);  // 540 design units on a 540-pixel layer
    // Both axes use the scale taken from the width, 540 / 1080: 960 becomes 480.
    EXPECT_DOUBLE_EQ(plat::mouse_gui_y(), 480);
    player.feed(3);
    plat::input_latch();
    EXPECT_TRUE(plat::mouse_released());
    EXPECT_FALSE(plat::os_is_paused());
    player.feed(4);
    // Checked without a latch, since the script sets the pause directly when it is fed.
    EXPECT_TRUE(plat::os_is_paused());
    EXPECT_TRUE(player.done());
}

// The window's focus pauses a played game, but not a scripted one; minimising always does.
TEST_F(InputTest, FocusPausesUnlessScriptedAndMinimisingAlwaysDoes) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Sends one window event through SDL and the pump, then returns whether the game is paused.
    // The calls below build on one another, as the state carries over.
    auto window_event = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
        plat::input_pump_sdl();
        return plat::os_is_paused();
    };
    EXPECT_TRUE(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));

    plat::input_set_focus_pauses(false);
    EXPECT_FALSE(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
    // Minimising pauses even with focus pauses turned off, and gaining focus does not lift it.
    EXPECT_TRUE(window_event(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(window_event(SDL_WINDOWEVENT_FOCUS_GAINED)) << "only the restore ends it";
    EXPECT_FALSE(window_event(SDL_WINDOWEVENT_RESTORED));
    SDL_Quit();
}

}  // namespace
