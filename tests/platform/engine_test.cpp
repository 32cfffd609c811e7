/*
 * Runs the engine frame by frame and checks when events reach instances and how long instances
 * live. Probe kinds write each event to one shared log, stamped with its frame, and the tests look
 * up entries or compare their positions. The fixture starts each test in room r_a, with r_b
 * registered as a place to go. Many of the tests change the engine from inside its own callbacks:
 * creating, destroying, changing rooms or removing a hook while a walk is under way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/loop/engine.h"

namespace {

std::vector<std::string> g_events;

// The engine's counter still shows the frames already finished while a frame runs, so 1 is added:
// an event in the first frame reads "p.step@1". A note made before any frame has run is stamped @1
// too.
void note(const std::string& what) {
    g_events.push_back(what + "@" + std::to_string(plat::engine_frame() + 1));
}

// The general-purpose probe: it logs most of its events under its tag, and its fields let a test
// arm alarms from inside an event.
class o_probe : public plat::Instance {
    PLAT_KIND(o_probe, plat::Instance)
public:
    std::string tag = "p";
    int steps = 0;
    int rearm = 0;  // times the alarm sets itself again
    int arm_in_end_step = -1;
    double gS_fin_test = 0;
    void ev_begin_step() override { note(tag + ".begin"); }
    void ev_alarm(int n) override {
        note(tag + ".alarm" + std::to_string(n));
        if (rearm > 0) {
            --rearm;
            // The alarm has already gone off when its event runs, so a value set here counts as a
            // new one: set to 2 in frame 1, it fires in frame 3.
            alarm[size_t(n)] = 2;
        }
    }
    void ev_step() override {
        ++steps;
        note(tag + ".step");
    }
    void ev_end_step() override {
        if (arm_in_end_step > 0) {
            alarm[0] = arm_in_end_step;
            // Cleared so that the alarm is armed in one end step only; otherwise it would be set
            // back to its full count every frame and never run out.
            arm_in_end_step = -1;
        }
    }
    void ev_clean_up() override { note(tag + ".cleanup"); }
    void ev_room_start() override { note(tag + ".roomstart"); }
    void ev_async_social(const nlohmann::ordered_json& e) override {
        // An event without an "id" is logged with an empty one, since value() falls back to its
        // default.
        note(tag + ".social:" + e.value("id", std::string()));
    }
    PLAT_NAMED_FIELDS(gS_fin_test)
};

// Adds nothing to o_probe, so what the tests find through it comes from its ancestor.
class o_probe_child : public o_probe {
    PLAT_KIND(o_probe_child, o_probe)
};

class o_other : public plat::Instance {
    PLAT_KIND(o_other, plat::Instance)
};

// A grandchild with a list of its own: its family's fields stay found through it.
class o_probe_grandchild : public o_probe_child {
    PLAT_KIND(o_probe_grandchild, o_probe_child)
  public:
    int own_flag = 0;
    PLAT_NAMED_FIELDS(own_flag)
};

class EngineTest : public ::testing::Test {
protected:
    // The log is cleared after the reset, because a reset runs clean-up events and those write
    // notes. Rooms are registered before the first is entered, and r_b stays unentered until a
    // test asks for it.
    void SetUp() override {
        plat::engine_reset();
        plat::room_registry_clear();
        g_events.clear();
        plat::RoomDef a;
        a.name = "r_a";
        a.layers = {{"lyr_top", 0, true}, {"lyr_hidden", 10, false}};
        room_a = plat::room_add(a);
        plat::RoomDef b;
        b.name = "r_b";
        b.layers = {{"lyr_top", 0, true}};
        // Placed at (10, 20) when r_b is entered. The function plays the part of the instance's
        // creation code, and its tag tells this probe from others in the log.
        b.instances = {{o_probe::kind_id(), 10, 20, "lyr_top",
                        [](plat::Instance& i) { static_cast<o_probe&>(i).tag = "placed"; }}};
        b.creation_code = [] { note("room_b.code"); };
        room_b = plat::room_add(b);
        plat::room_enter_now(room_a);
    }
    void TearDown() override { plat::engine_reset(); }

    // Matches the whole entry, frame stamp included, so the right event in the wrong frame does
    // not count.
    bool happened(const std::string& e) const {
        return std::find(g_events.begin(), g_events.end(), e) != g_events.end();
    }
    // An event that is not in the log gives g_events.size(), which is greater than every real
    // index.
    size_t index_of(const std::string& e) const {
        return size_t(std::find(g_events.begin(), g_events.end(), e) - g_events.begin());
    }

    plat::RoomId room_a = plat::kNoRoom, room_b = plat::kNoRoom;
};

TEST_F(EngineTest, AlarmSetInEndStepFiresBetweenBeginStepAndStepOfTheNthFrameAfter) {
    auto* p = plat::create<o_probe>(0, 0);
    p->arm_in_end_step = 3;
    // The value 3 is set after this frame's alarms have been counted. Frame 2 takes it to 2, frame
    // 3 to 1, and frame 4 to 0, where it fires.
    plat::engine_run_frame();  // frame 1 arms the alarm in its end step
    plat::engine_run_frame();
    plat::engine_run_frame();
    EXPECT_FALSE(happened("p.alarm0@3"));
    plat::engine_run_frame();
    ASSERT_TRUE(happened("p.alarm0@4"));
    EXPECT_LT(index_of("p.begin@4"), index_of("p.alarm0@4"));
    EXPECT_LT(index_of("p.alarm0@4"), index_of("p.step@4"));
    // A spent alarm rests at -1, not at 0.
    EXPECT_EQ(p->alarm[0], -1);
}

TEST_F(EngineTest, AlarmCanArmItselfAgainFromItsOwnEvent) {
    auto* p = plat::create<o_probe>(0, 0);
    p->alarm[3] = 1;
    p->rearm = 1;
    // It fires in frame 1, is set to 2 and fires again in frame 3. By then rearm is 0, so frames 4
    // and 5 stay quiet.
    for (int i = 0; i < 5; ++i) plat::engine_run_frame();
    EXPECT_TRUE(happened("p.alarm3@1"));
    EXPECT_TRUE(happened("p.alarm3@3"));
    EXPECT_EQ(std::count_if(g_events.begin(), g_events.end(),
                            [](const std::string& s) { return s.rfind("p.alarm3", 0) == 0; }),
              2);
}

TEST_F(EngineTest, RoomChangeTakesEffectAtTheEndOfTheFrameAndKeepsPersistentInstances) {
    auto* keep = plat::create<o_probe>(0, 0, "lyr_top");
    keep->tag = "keep";
    keep->persistent = true;
    // Ids are taken before the room change, as a pointer to an instance that does not survive it
    // could no longer be used.
    plat::InstId keep_id = keep->id;
    plat::InstId drop_id = plat::create<o_probe>(0, 0)->id;
    static_cast<o_probe*>(plat::instance_get(drop_id))->tag = "drop";

    // This only records the wish; the current room stays the same until the frame has run to its
    // end.
    plat::room_goto(room_b);
    EXPECT_EQ(plat::room_current(), room_a);  // not yet
    plat::engine_run_frame();
    EXPECT_EQ(plat::room_current(), room_b);
    EXPECT_TRUE(plat::instance_exists(keep_id));
    EXPECT_FALSE(plat::instance_exists(drop_id));
    // It lived through the frame that asked; the change came at that frame's end.
    EXPECT_LT(index_of("drop.step@1"), index_of("drop.cleanup@1"));
    EXPECT_TRUE(happened("drop.cleanup@1"));
    // Layers belong to a room, so the kept instance must end up on the layer of the same name in
    // the new one.
    EXPECT_EQ(plat::layer_get_name(plat::instance_get(keep_id)->layer), "lyr_top");

    // The placed instance got its creation code before the room's code and the room starts.
    plat::Instance* placed = plat::instance_find(o_probe::kind_id(), 1);
    // The search by index counts from 0 in creation order: keep is 0, the placed probe is 1.
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(static_cast<o_probe*>(placed)->tag, "placed");
    EXPECT_DOUBLE_EQ(placed->x, 10);
    EXPECT_LT(index_of("room_b.code@1"), index_of("placed.roomstart@1"));
    EXPECT_TRUE(happened("keep.roomstart@1"));
}

TEST_F(EngineTest, HiddenLayerInstancesStillStep) {
    auto* p = plat::create<o_probe>(0, 0, "lyr_hidden");
    EXPECT_FALSE(plat::layer_get_visible(p->layer));
    // Visibility of a layer governs drawing only, so both frames must step the probe.
    plat::engine_run_frame();
    plat::engine_run_frame();
    EXPECT_EQ(p->steps, 2);
}

TEST_F(EngineTest, DestroyedHandleReadsAsGoneEvenAfterItsSlotIsReused) {
    plat::InstId id = plat::create<o_probe>(0, 0)->id;
    plat::instance_destroy(id);
    EXPECT_FALSE(plat::instance_exists(id));
    EXPECT_EQ(plat::instance_get(id), nullptr);
    // Churn through enough instances that slots are reused.
    for (int i = 0; i < 600; ++i) {
        plat::InstId t = plat::create<o_other>(0, 0)->id;
        // A slot may be used again, but the id made for it must differ from the old one, or a
        // stale handle would reach a stranger.
        EXPECT_NE(t, id);
        plat::instance_destroy(t);
        // Frames are mixed in, so that the reuse is tried both within a frame and across frames.
        if (i % 50 == 0) plat::engine_run_frame();
    }
    plat::engine_run_frame();
    EXPECT_EQ(plat::instance_get(id), nullptr);
    EXPECT_EQ(plat::instance_get(plat::noone), nullptr);
    plat::instance_destroy(id);  // harmless
}

TEST_F(EngineTest, DeactivatedInstanceIsSkippedByEventsQueriesAndCountsButKeepsItsFields) {
    auto* p = plat::create<o_probe_child>(0, 0);
    p->tag = "sleeper";
    p->alarm[0] = 1;
    plat::InstId id = p->id;
    // To queries, a deactivated instance looks the same as a destroyed one; only activating it by
    // its id shows that it was kept.
    plat::instance_deactivate(id);
    EXPECT_EQ(plat::instance_number(o_probe::kind_id()), 0);
    EXPECT_FALSE(plat::instance_exists(id));
    EXPECT_EQ(plat::inst<o_probe>(), nullptr);
    EXPECT_TRUE(plat::instances_with_field("gS_fin_test").empty());
    plat::engine_run_frame();
    plat::engine_run_frame();
    EXPECT_EQ(p->steps, 0);
    EXPECT_EQ(p->alarm[0], 1);  // alarms do not count while deactivated
    plat::instance_activate(id);
    EXPECT_EQ(plat::instance_number(o_probe::kind_id()), 1);
    // The alarm was held at 1 through two frames, so it fires in this third one, the first in
    // which it counts again.
    plat::engine_run_frame();
    EXPECT_EQ(p->steps, 1);
    EXPECT_EQ(p->tag, "sleeper");
    EXPECT_TRUE(happened("sleeper.alarm0@3"));
}

TEST_F(EngineTest, WalkIsSafeWhileInstancesAreCreatedAndDestroyed) {
    std::vector<plat::InstId> ids;
    for (int i = 0; i < 4; ++i) ids.push_back(plat::create<o_probe>(i, 0)->id);
    int visited = 0;
    // Four instances exist when the walk begins. The first destroys the third and creates a fifth,
    // so the walk visits the first, second and fourth, while the count ends at 4 - 1 + 1 = 4.
    plat::each<o_probe>([&](o_probe& p) {
        ++visited;
        if (p.id == ids[0]) {
            plat::instance_destroy(ids[2]);    // later in the walk: skipped
            plat::create<o_probe>(99, 0);      // created during the walk: not visited
        }
    });
    EXPECT_EQ(visited, 3);
    EXPECT_EQ(plat::instance_number(o_probe::kind_id()), 4);
}

TEST_F(EngineTest, ReplacingTheOnlyInstanceInOneStepNeverCountsTwo) {
    plat::create<o_probe>(0, 0);
    plat::instance_destroy_kind(o_probe::kind_id());
    // The count drops at once, without waiting for a frame, so code that replaces a single
    // instance never sees two.
    EXPECT_EQ(plat::instance_number(o_probe::kind_id()), 0);
    plat::create<o_probe>(0, 0);
    EXPECT_EQ(plat::instance_number(o_probe::kind_id()), 1);
    plat::engine_run_frame();
    EXPECT_EQ(plat::instance_number(o_probe::kind_id()), 1);
}

TEST_F(EngineTest, QueriesByKindIncludeDescendantsInCreationOrder) {
    auto* a = plat::create<o_probe_child>(1, 0);
    plat::create<o_other>(2, 0);
    auto* c = plat::create<o_probe>(3, 0);
    std::vector<plat::InstId> seen = plat::instance_ids(o_probe::kind_id());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], a->id);
    EXPECT_EQ(seen[1], c->id);
    EXPECT_EQ(plat::instance_number(o_probe_child::kind_id()), 1);
    // Every kind descends from Instance, so the root kind counts all three.
    EXPECT_EQ(plat::instance_number(plat::Instance::kind_id()), 3);
    // The typed lookup checks the kind as well as the id: a plain o_probe is not an o_probe_child.
    EXPECT_EQ(plat::inst_get<o_probe_child>(c->id), nullptr);
    EXPECT_EQ(plat::inst_get<o_probe>(a->id), a);
}

TEST_F(EngineTest, NamedFieldsAreFoundOnEveryActiveHolder) {
    auto* a = plat::create<o_probe>(0, 0);
    plat::create<o_other>(0, 0);
    auto* b = plat::create<o_probe_child>(0, 0);
    auto holders = plat::instances_with_field("gS_fin_test");
    ASSERT_EQ(holders.size(), 2u);
    // Holders come in creation order, so index 1 is b. Only b may change, which shows that the
    // handle points into one instance.
    plat::field_set(holders[1].field, 1);
    EXPECT_EQ(b->gS_fin_test, 1);
    EXPECT_EQ(a->gS_fin_test, 0);
    EXPECT_TRUE(plat::instances_with_field("gS_fin_other").empty());
}

TEST_F(EngineTest, AKindListingFieldsOfItsOwnStillShowsThoseOfItsAncestors) {
    auto* g = plat::create<o_probe_grandchild>(0, 0);
    // own_flag is found in the grandchild's list and gS_fin_test in that of o_probe, two levels
    // up, past a child that has no list.
    ASSERT_TRUE(plat::field_write(*g, "own_flag", 3));
    ASSERT_TRUE(plat::field_write(*g, "gS_fin_test", 1));
    EXPECT_EQ(g->own_flag, 3);
    EXPECT_EQ(g->gS_fin_test, 1);
    EXPECT_FALSE(plat::field_exists(g->named_field("gS_fin_other")));
    EXPECT_EQ(plat::instances_with_field("gS_fin_test").size(), 1u);
}

TEST_F(EngineTest, LowerEventOrderStepsFirst) {
    auto* a = plat::create<o_probe>(0, 0);
    a->tag = "a";
    auto* b = plat::create<o_probe>(0, 0);
    b->tag = "b";
    // Were it left to age, a would step first; the lower order has to outrank that.
    plat::instance_set_event_order(b->id, -1);
    plat::engine_run_frame();
    EXPECT_LT(index_of("b.step@1"), index_of("a.step@1"));
}

TEST_F(EngineTest, AsyncEventsArriveAtTheStartOfTheNextFrame) {
    plat::create<o_probe>(0, 0);
    // Posting only queues the event. Nothing is delivered until the next frame, which hands it
    // over before the begin step.
    plat::post_social_event({{"id", "vyk_test"}});
    EXPECT_FALSE(happened("p.social:vyk_test@1"));
    plat::engine_run_frame();
    ASSERT_TRUE(happened("p.social:vyk_test@1"));
    EXPECT_LT(index_of("p.social:vyk_test@1"), index_of("p.begin@1"));
}

// Logs each stage of its life, so a test can tell which phase of the frame it first took part in.
class o_spawned : public plat::Instance {
    PLAT_KIND(o_spawned, plat::Instance)
public:
    void ev_create() override { note("spawned.create"); }
    void ev_step() override { note("spawned.step"); }
    void ev_end_step() override { note("spawned.end"); }
    void ev_clean_up() override { note("spawned.cleanup"); }
};

class o_spawner : public plat::Instance {
    PLAT_KIND(o_spawner, plat::Instance)
public:
    plat::InstId made = plat::noone;
    void ev_step() override {
        // Spawns once only, as made keeps the id from then on.
        if (made == plat::noone) {
            made = plat::instance_create_layer(0, 0, "", o_spawned::kind_id());
            note(plat::instance_exists(made) ? "spawner.sees_it" : "spawner.misses_it");
        }
    }
};

TEST_F(EngineTest, InstanceCreatedInAStepRunsCreateAtOnceAndJoinsTheNextPhase) {
    plat::create<o_spawner>(0, 0);
    plat::engine_run_frame();
    plat::engine_run_frame();
    EXPECT_LT(index_of("spawned.create@1"), index_of("spawner.sees_it@1"));
    // The step walk was already under way when it was made, so it misses that step but takes part
    // in the same frame's end step.
    EXPECT_FALSE(happened("spawned.step@1"));
    EXPECT_TRUE(happened("spawned.end@1"));
    EXPECT_TRUE(happened("spawned.step@2"));
}

// A handle kept across engine_reset must not come back as a later instance.
TEST_F(EngineTest, HandleFromBeforeAResetReadsAsGoneAfterIt) {
    plat::InstId old = plat::create<o_probe>(0, 0)->id;
    plat::engine_reset();
    // The reset left no room, so one is entered again before anything is created.
    plat::room_enter_now(room_a);
    plat::InstId fresh = plat::create<o_other>(0, 0)->id;
    EXPECT_NE(fresh, old);
    EXPECT_EQ(plat::instance_get(old), nullptr);
}

class o_leaver : public plat::Instance {
    PLAT_KIND(o_leaver, plat::Instance)
public:
    plat::InstId victim = plat::noone;  // destroyed by this clean-up
    bool spawn = false;                 // creates an o_spawned in this clean-up
    void ev_clean_up() override {
        note("leaver.cleanup");
        // Where a test sets no victim this is called with noone, which must do nothing.
        plat::instance_destroy(victim);
        if (spawn) plat::instance_create_layer(0, 0, "lyr_top", o_spawned::kind_id());
    }
};

TEST_F(EngineTest, RoomEndCleanUpMayDestroyAPersistentInstanceOrCreateOne) {
    auto* keep = plat::create<o_probe>(0, 0, "lyr_top");
    keep->tag = "keep";
    keep->persistent = true;
    auto* leaver = plat::create<o_leaver>(0, 0);
    leaver->victim = keep->id;
    leaver->spawn = true;
    plat::InstId keep_id = keep->id;
    // At the end of the frame the leaver's clean-up destroys the persistent probe, which would
    // otherwise have moved on to r_b, and creates an instance in a room that is already closing.
    plat::room_goto(room_b);
    plat::engine_run_frame();
    EXPECT_EQ(plat::room_current(), room_b);
    EXPECT_FALSE(plat::instance_exists(keep_id));
    EXPECT_TRUE(happened("keep.cleanup@1"));
    // What the clean-up made belonged to the old room and ended with it.
    EXPECT_FALSE(plat::instance_exists_kind(o_spawned::kind_id()));
    EXPECT_TRUE(happened("spawned.cleanup@1"));
}

TEST_F(EngineTest, ResetRunsTheCleanUpOfInstancesMadeByCleanUps) {
    plat::create<o_leaver>(0, 0)->spawn = true;
    plat::engine_reset();
    // The spawned instance did not exist when the reset began, so the reset has to go on until
    // none are left.
    EXPECT_TRUE(happened("spawned.cleanup@1"));
    EXPECT_EQ(plat::engine_instance_total(), 0);
}

class o_jumper : public plat::Instance {
    PLAT_KIND(o_jumper, plat::Instance)
public:
    // Asks for immediate entry in the middle of the step walk, where the engine must put it off.
    void ev_step() override {
        note("jumper.step");
        plat::room_enter_now(plat::room_find("r_b"));
    }
};

TEST_F(EngineTest, EnteringARoomFromAnEventWaitsForTheFrameToEnd) {
    plat::create<o_jumper>(0, 0);
    // Created after the jumper, so it steps after the request was made; its step still happens
    // before its clean-up.
    plat::create<o_probe>(0, 0)->tag = "late";
    plat::engine_run_frame();
    EXPECT_EQ(plat::room_current(), room_b);
    EXPECT_LT(index_of("late.step@1"), index_of("late.cleanup@1"));
    EXPECT_TRUE(happened("placed.roomstart@1"));
}

TEST_F(EngineTest, PollerMayRemoveItselfAndAddAnotherWhileRunning) {
    // The ids are shared pointers because a callback's id is known only once the call that adds it
    // has returned, by which time the lambda already holds its copy.
    auto seen = std::make_shared<std::string>("first");
    auto id = std::make_shared<int>(-1);
    std::vector<int> added;
    *id = plat::engine_add_poller([seen, id, &added] {
        plat::engine_remove_poller(*id);
        // So many additions make it likely that the engine's list of pollers has to grow and move
        // while one of them is running.
        for (int i = 0; i < 64; ++i) added.push_back(plat::engine_add_poller([] {}));
        note("poller." + *seen);  // its own captures are still there
    });
    // From here the poller's capture is the only owner. If removing the poller destroyed its
    // function during the call, *seen would be gone when the note is made.
    seen.reset();
    plat::engine_run_frame();
    plat::engine_run_frame();
    for (int a : added) plat::engine_remove_poller(a);
    EXPECT_TRUE(happened("poller.first@1"));
    EXPECT_FALSE(happened("poller.first@2"));
}

TEST_F(EngineTest, DrawHookMayRemoveItselfWhileRunning) {
    auto seen = std::make_shared<std::string>("hook");
    auto id = std::make_shared<int>(-1);
    *id = plat::layer_add_draw_hook(plat::layer_get_id("lyr_top"), [seen, id] {
        plat::layer_remove_draw_hook(*id);
        note("drew." + *seen);
    });
    // As with the poller, the hook alone now keeps this string alive.
    seen.reset();
    plat::engine_run_frame();
    plat::engine_run_frame();
    EXPECT_TRUE(happened("drew.hook@1"));
    EXPECT_FALSE(happened("drew.hook@2"));
}

namespace twin {
// The same class name as a kind above, in another namespace: a kind of its own.
class o_probe : public plat::Instance {
    PLAT_KIND(o_probe, plat::Instance)
public:
    int marker = 42;
};
}  // namespace twin

TEST_F(EngineTest, KindsWithTheSameClassNameStayApart) {
    // Kinds must be told apart by more than their class name, or creating one of these would yield
    // or count the other.
    EXPECT_NE(twin::o_probe::kind_id(), o_probe::kind_id());
    auto* t = plat::create<twin::o_probe>(0, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->marker, 42);
    EXPECT_EQ(plat::instance_number(o_probe::kind_id()), 0);
}

}  // namespace
