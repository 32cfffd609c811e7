// The --autoplay driver: plays the game's cycle by itself for soak runs, benchmarks and tests.
// It fills the agreement form through the pointer when asked (the box, the age dragged to 30,
// continue, each once it stands still); once the menu stands it starts a run by the play
// button's path, hands each new character to its autopilot before its first play step, quits a
// run that has lasted 2 minutes through the pause menu's quit, and goes back to the menu from
// the post-run scores after a player's pause. It watches gameState and the character at the
// start of each frame.
#pragma once

#include <vector>

#include "platform/input/input.h"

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

    // 2 minutes of play, then quit: the autopilot climbs, and a tutorial run's star stands still.
    static constexpr long long kRunFramesMax = 7200;
    static constexpr int kMenuWait = 60;    // frames the menu stands before play
    static constexpr int kScoresWait = 60;  // frames the post-run scores are looked at

  private:
    void pointer(plat::PointerAction a, double x, double y);
    bool touch_feed();
    void agreement_fill();

    std::vector<plat::PointerEvent> touches_;  // queued, one a frame
    int poller_ = -1;
    int state_prev_ = -1;
    int wait_ = 0;
    long long play_frames_ = 0;
};

}  // namespace app
