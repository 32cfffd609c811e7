// The --autoplay driver: plays the game's cycle by itself for soak runs, benchmarks and tests.
// Once the menu stands it accepts the agreement when asked, starts a run by the play button's
// path, hands each new character to its autopilot before its first play step, quits a run that
// has lasted 2 minutes through the pause toggle and the pause menu's quit, resumes after the
// system's pause with the resume button, and goes back to the menu with the post-run button
// after a player's pause. It watches gameState and the character at the start of each frame and
// taps the widgets through the pointer, where they stand, once they wait for a touch.
#pragma once

namespace ui {
class o_ui_obj_par;
}

namespace app {

class Autoplay {
  public:
    Autoplay() = default;
    ~Autoplay() { stop(); }
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Hooks the driver into the frame loop; stop unhooks it.
    void start();
    void stop();
    // One look at the game state; the frame loop calls it at the start of every frame.
    void frame();

    static constexpr double kAge = 30;  // an adult: the ad consent is asked for
    // 2 minutes of play, then quit: the autopilot climbs, and a tutorial run's star stands still.
    static constexpr long long kRunFramesMax = 7200;
    static constexpr int kMenuWait = 60;    // frames the menu stands before play
    static constexpr int kScoresWait = 60;  // frames the post-run scores are looked at

  private:
    // Presses the widget where it stands; released on the next frame. False while a tap is
    // still being released.
    bool tap(const ui::o_ui_obj_par& w);
    // Taps the first instance of the kind that waits for a touch; false when none does.
    template <class Widget>
    bool tap_resting();

    int poller_ = -1;
    bool release_due_ = false;
    double tap_x_ = 0, tap_y_ = 0;
    int state_prev_ = -1;
    int wait_ = 0;
    long long play_frames_ = 0;
};

}  // namespace app
