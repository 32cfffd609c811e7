// The --autoplay driver: plays the game's cycle by itself for soak runs, benchmarks and tests.
// Everything goes through the pointer, each widget tapped where it stands once it stands still
// waiting for a touch: it fills the agreement form when asked (the box, the age dragged to 30,
// continue); once the menu stands it presses Home's play button; it hands each new character to
// its autopilot before its first play step; after 2 minutes of play it taps the pause toggle
// (again while the pause is refused) and then the pause menu's quit; after the system's pause it
// taps resume; and a minute into the post-run scores it taps the post-run button. It watches
// gameState and the character at the start of each frame.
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
    // Taps the first instance of the kind that stands still waiting for a touch, where it
    // stands; false when none does.
    template <class Widget>
    bool tap_resting();

    std::vector<plat::PointerEvent> touches_;  // queued, one a frame
    int poller_ = -1;
    int state_prev_ = -1;
    int wait_ = 0;
    long long play_frames_ = 0;
};

}  // namespace app
