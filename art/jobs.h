// The start-up painting, spread over worker threads. Each topic lists its sprites and sounds as
// jobs; a job paints into results of its own and touches nothing shared (no registry, no log, no
// SDL). Once every job has run, the results are registered on the calling thread in the order
// the jobs were listed, so ids, versions and every picture are the same for any thread count.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/assets/sprite.h"

namespace art {

struct SoundDef {
    std::string name;
    std::vector<float> samples;  // interleaved when stereo
    int channels = 1;
};

// What one job made, registered in this order: sprites, then sounds.
struct Made {
    std::vector<plat::SpriteDef> sprites;
    std::vector<SoundDef> sounds;
};

class Jobs {
  public:
    // When a job's pieces are taken up, so that nothing long is left to the end: first the few
    // jobs with a long single piece (or a long finish), then the big split jobs, then the rest
    // in the order listed. Registration always keeps the listing order.
    enum class Start { first, early, in_order };

    Jobs();
    ~Jobs();
    Jobs(const Jobs&) = delete;
    Jobs& operator=(const Jobs&) = delete;

    void add(std::function<void(Made&)> make, Start start = Start::in_order);
    // A job in `parts` pieces that run independently (a big sprite's rows, a tune's notes), each
    // writing only its own slot of storage the caller shares between them; `finish` runs once
    // every part is done and makes the results from them.
    void add_split(int parts, std::function<void(int part)> part, std::function<void(Made&)> finish,
                   Start start = Start::in_order);
    // Runs on the calling thread at this point of the registration, for what is not painted.
    void add_main(std::function<void()> step);

    // Runs every job on up to `threads` threads (0: one per hardware thread; 1: all on the
    // calling thread, in order), then registers what they made.
    void run(unsigned threads = 0);

    // The thread count `run(0)` uses.
    static unsigned default_threads();

  private:
    struct Entry;
    std::vector<std::unique_ptr<Entry>> entries_;
};

// Hands a split job's finished parts on in part order, each as soon as it and every part before
// it are done, on the thread that finished the last of them; so a big sprite's bands or a tune's
// notes are put together as they come in, not all held to the end.
class InOrder {
  public:
    explicit InOrder(int parts) : done_(size_t(std::max(parts, 0))) {}
    // Marks `part` done, then calls take(i) for each part whose turn has now come.
    void done(int part, const std::function<void(int)>& take);

  private:
    std::mutex mutex_;
    std::vector<bool> done_;
    int next_ = 0;
};

// A sprite's definition; the bounding box is measured from the frames here, on the worker.
plat::SpriteDef sprite_def(std::string name, std::vector<plat::Image> frames, double xorig,
                           double yorig, plat::MaskShape mask = plat::MaskShape::box);
plat::SpriteDef sprite_def(std::string name, plat::Image frame, double xorig, double yorig,
                           plat::MaskShape mask = plat::MaskShape::box);

// A job painting one sprite of one frame.
void add_sprite(Jobs& jobs, std::string name, std::function<plat::Image()> paint, double xorig,
                double yorig, plat::MaskShape mask = plat::MaskShape::box,
                Jobs::Start start = Jobs::Start::in_order);

}  // namespace art
