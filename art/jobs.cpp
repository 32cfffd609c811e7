/*
 * Stores painting jobs as entries, paints them on several threads and hands the results to the
 * sprite and sound registries on the calling thread. Running flattens the entries into a list of
 * parts that threads claim through one shared counter, while each entry counts its own parts down.
 * Results wait inside their entries until every thread has been joined. The sprite builders are
 * used from inside jobs, so their measuring runs on the workers too.
 */
#include "art/jobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <span>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/assets/sound.h"

namespace art {

// Holds either a painting job or a main step, told apart by whether main_step is set. The atomic
// makes an entry immovable, so the list keeps pointers to entries.
struct Jobs::Entry {
    int parts = 0;
    std::function<void(int)> part;
    std::function<void(Made&)> finish;
    std::function<void()> main_step;
    Start start = Start::in_order;
    std::atomic<int> left{0};
    Made made;
};

Jobs::Jobs() = default;
Jobs::~Jobs() = default;

void Jobs::add(std::function<void(Made&)> make, Start start) {
    add_split(1, {}, std::move(make), start);
}

void Jobs::add_split(int parts, std::function<void(int)> part, std::function<void(Made&)> finish,
                     Start start) {
    auto e = std::make_unique<Entry>();
    // Without at least one part an entry would put no item in the list, and its finish would never
    // run.
    e->parts = std::max(parts, 1);
    e->part = std::move(part);
    e->finish = std::move(finish);
    e->start = start;
    entries_.push_back(std::move(e));
}

void Jobs::add_main(std::function<void()> step) {
    auto e = std::make_unique<Entry>();
    e->main_step = std::move(step);
    entries_.push_back(std::move(e));
}

unsigned Jobs::default_threads() {
    // hardware_concurrency may return 0 when the count is unknown.
    return std::max(1u, std::thread::hardware_concurrency());
}

void Jobs::run(unsigned threads) {
    struct Item {
        Entry* entry;
        int part;
    };
    std::vector<Item> items;
    for (Start pass : {Start::first, Start::early, Start::in_order})
        for (auto& e : entries_) {
            if (e->main_step || e->start != pass) continue;
            e->left.store(e->parts, std::memory_order_relaxed);
            for (int p = 0; p < e->parts; ++p) items.push_back({e.get(), p});
        }

    // Items are taken in that order; the thread that ends a job's last part finishes it, the
    // counter's release and acquire making every part's writes visible to it.
    std::atomic<size_t> next{0};
    std::mutex failed_mutex;
    std::exception_ptr failed;
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < items.size();) {
            Entry& e = *items[i].entry;
            try {
                if (e.part) e.part(items[i].part);
                // With three parts the decrements return 3, 2 and 1, and the 1 triggers finish. A
                // part that throws skips its decrement, so that job is never finished.
                if (e.left.fetch_sub(1, std::memory_order_acq_rel) == 1 && e.finish)
                    e.finish(e.made);
            } catch (...) {
                std::lock_guard<std::mutex> lock(failed_mutex);
                if (!failed) failed = std::current_exception();
            }
        }
    };
    if (threads == 0) threads = default_threads();
    // The calling thread counts as one: 8 threads and 3 items give 3 hands, so two are started.
    size_t helpers = std::min<size_t>(threads, items.size());
    std::vector<std::thread> pool;
    // A thread the system will not give only means fewer hands; the work is the same.
    try {
        for (size_t t = 1; t < helpers; ++t) pool.emplace_back(work);
    } catch (const std::system_error&) {
    }
    work();
    for (std::thread& t : pool) t.join();
    // Thrown before the registration below, so a failed run registers nothing.
    if (failed) std::rethrow_exception(failed);

    for (auto& e : entries_) {
        if (e->main_step) e->main_step();
        for (plat::SpriteDef& def : e->made.sprites) plat::sprite_add(std::move(def));
        for (SoundDef& s : e->made.sounds)
            plat::sound_add(std::move(s.name), std::move(s.samples), s.channels);
    }
    entries_.clear();
}

// take runs under the lock, so calls never overlap, and it must not call done on the same object.
// Four parts finishing as 2, 0, 1, 3 hand on nothing, then 0, then 1 and 2, then 3.
void InOrder::done(int part, const std::function<void(int)>& take) {
    std::lock_guard<std::mutex> lock(mutex_);
    done_[size_t(part)] = true;
    for (; next_ < int(done_.size()) && done_[size_t(next_)]; ++next_) take(next_);
}

plat::SpriteDef sprite_def(std::string name, std::vector<plat::Image> frames, double xorig,
                           double yorig, plat::MaskShape mask) {
    plat::SpriteDef def;
    def.name = std::move(name);
    def.frames = std::move(frames);
    def.xorig = xorig;
    def.yorig = yorig;
    def.mask = mask;
    // Measured here, off the registering thread; frames of differing sizes are left to the
    // registry, which resizes them first.
    bool same = std::all_of(def.frames.begin(), def.frames.end(), [&](const plat::Image& f) {
        return f.w == def.frames.front().w && f.h == def.frames.front().h;
    });
    // all_of is true for an empty list, so emptiness needs its own test.
    if (!def.frames.empty() && same) {
        def.bbox = plat::opaque_bounds(def.frames);
        def.bbox_auto = false;
    }
    return def;
}

plat::SpriteDef sprite_def(std::string name, plat::Image frame, double xorig, double yorig,
                           plat::MaskShape mask) {
    std::vector<plat::Image> frames;
    frames.push_back(std::move(frame));
    return sprite_def(std::move(name), std::move(frames), xorig, yorig, mask);
}

void add_sprite(Jobs& jobs, std::string name, std::function<plat::Image()> paint, double xorig,
                double yorig, plat::MaskShape mask, Jobs::Start start) {
    jobs.add([name = std::move(name), paint = std::move(paint), xorig, yorig, mask](
                 Made& m) { m.sprites.push_back(sprite_def(name, paint(), xorig, yorig, mask)); },
             start);
}

}  // namespace art
