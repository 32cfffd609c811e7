/*
 * Checks that painting on several threads gives the same result as on one. The first test paints
 * everything with one thread and with four, and compares the two registries id by id. The other
 * two use the job queue directly and force the work to end out of order with an atomic flag, to
 * show that registration and the hand-over of parts still follow the listed order. All of them
 * clear the global registries they use, since ids depend on what was registered before.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "art/art.h"
#include "art/jobs.h"
#include "platform/assets/sound.h"
#include "platform/assets/sprite.h"
#include "platform/render/font.h"

namespace {

// Everything registered, by id: what must not depend on how many threads painted it.
struct Registered {
    // Full copies, because the registries are cleared before the result is returned.
    std::vector<plat::Sprite> sprites;
    std::vector<plat::Sound> sounds;
};

Registered paint_everything(unsigned threads) {
    // Starting from empty registries makes the ids count from 0 in the order of registration, so
    // comparing by index also compares that order.
    plat::sprite_registry_clear();
    plat::sound_registry_clear();
    art::register_all(threads);
    plat::font_registry_clear();
    Registered r;
    for (plat::SpriteId id = 0; id < plat::sprite_count(); ++id)
        r.sprites.push_back(*plat::sprite_data(id));
    for (plat::SoundId id = 0; id < plat::sound_count(); ++id)
        r.sounds.push_back(*plat::sound_data(id));
    plat::sprite_registry_clear();
    plat::sound_registry_clear();
    return r;
}

bool same_pixels(const plat::Sprite& a, const plat::Sprite& b) {
    if (a.frames.size() != b.frames.size()) return false;
    for (size_t f = 0; f < a.frames.size(); ++f) {
        const plat::Image &x = a.frames[f], &y = b.frames[f];
        // Sizes are compared first, so that memcmp reads no further than the pixels both images
        // have.
        if (x.w != y.w || x.h != y.h ||
            std::memcmp(x.px.data(), y.px.data(), x.px.size() * sizeof(plat::Rgba)) != 0)
            return false;
    }
    return true;
}

TEST(ArtPainting, OneThreadAndManyPaintTheSameSpritesAndSoundsInTheSameOrder) {
    const Registered one = paint_everything(1);
    const Registered many = paint_everything(4);
    ASSERT_EQ(one.sprites.size(), many.sprites.size());
    for (size_t i = 0; i < one.sprites.size(); ++i) {
        const plat::Sprite &a = one.sprites[i], &b = many.sprites[i];
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.xorig, b.xorig);
        EXPECT_EQ(a.yorig, b.yorig);
        EXPECT_EQ(a.bbox.left, b.bbox.left);
        EXPECT_EQ(a.bbox.top, b.bbox.top);
        EXPECT_EQ(a.bbox.right, b.bbox.right);
        EXPECT_EQ(a.bbox.bottom, b.bbox.bottom);
        EXPECT_TRUE(same_pixels(a, b));
    }
    ASSERT_EQ(one.sounds.size(), many.sounds.size());
    for (size_t i = 0; i < one.sounds.size(); ++i) {
        const plat::Sound &a = one.sounds[i], &b = many.sounds[i];
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.channels, b.channels);
        // Stops on a mismatch, since the next check reads as many samples from b as a has.
        ASSERT_EQ(a.samples.size(), b.samples.size());
        EXPECT_EQ(std::memcmp(a.samples.data(), b.samples.data(), a.samples.size() * sizeof(float)),
                  0);
    }
}

// A job that cannot end before a later one has: with two threads it is sure to end last.
TEST(ArtJobs, ResultsAreRegisteredInListingOrderWhicheverEndsFirst) {
    plat::sprite_registry_clear();
    std::atomic<bool> later_done{false};
    art::Jobs jobs;
    jobs.add([&](art::Made& m) {
        while (!later_done.load()) std::this_thread::yield();
        m.sprites.push_back(art::sprite_def("job_first", plat::Image(2, 2), 1, 1));
    });
    jobs.add([&](art::Made& m) {
        m.sprites.push_back(art::sprite_def("job_second", plat::Image(2, 2), 1, 1));
        later_done = true;
    });
    // Needs two threads: the first job spins until the second has run, so a single thread taking
    // them in order would never finish.
    jobs.run(2);
    EXPECT_EQ(plat::sprite_find("job_first"), 0);
    EXPECT_EQ(plat::sprite_find("job_second"), 1);
    plat::sprite_registry_clear();
}

// The last part ends first here, yet the parts are handed on in their own order and the finish
// sees all of them.
TEST(ArtJobs, SplitPartsAreTakenInTheirOrderAndFinishedOnceAllAreDone) {
    plat::sound_registry_clear();
    struct Shared {
        art::InOrder order{3};
        // The vector has no lock of its own, so the test relies on the callbacks given to
        // order.done running one at a time.
        std::vector<int> taken;
        std::atomic<bool> last_done{false};
    };
    // Both lambdas hold a copy of the pointer, so the state lives as long as either of them.
    auto shared = std::make_shared<Shared>();
    art::Jobs jobs;
    jobs.add_split(
        3,
        [shared](int part) {
            // Parts 0 and 1 wait here for part 2, which keeps two threads busy and is why the run
            // below uses three.
            if (part < 2)
                while (!shared->last_done.load()) std::this_thread::yield();
            shared->order.done(part, [&](int i) { shared->taken.push_back(i); });
            if (part == 2) shared->last_done = true;
        },
        [shared](art::Made& m) {
            std::vector<float> samples;
            // Part i becomes the sample 0.1 x (i + 1), so the order 0, 1, 2 can be read back from
            // the sound as 0.1, 0.2, 0.3.
            for (int i : shared->taken) samples.push_back(0.1f * float(i + 1));
            m.sounds.push_back({"split_parts", std::move(samples), 1});
        });
    jobs.run(3);
    EXPECT_EQ(shared->taken, (std::vector<int>{0, 1, 2}));
    const plat::Sound* s = plat::sound_data(plat::sound_find("split_parts"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->samples, (std::vector<float>{0.1f, 0.2f, 0.3f}));
    plat::sound_registry_clear();
}

}  // namespace
