/*
 * Tests the particle effects on two levels. The first half works on the per-owner effect table
 * alone: rows are created, a request raises a flag, and a run calls the region and burst routines
 * of the flagged rows and clears the flag. The second half creates the controller in a small room
 * and checks the four particle systems it owns, the catalogue of particle types, the emitter
 * sizes, the pulse values and the graphics level. Both halves mostly use long-lived particles, so
 * counts and ages can be read without any dying in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "art/common.h"
#include "art/particles.h"
#include "core/fx/fx_part.h"
#include "core/fx/o_vis.h"
#include "core/fx/particle_types.h"
#include "core/globals.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/particles/particles.h"
#include "platform/render/render.h"

namespace {

using core::FxPart;
using plat::ParticleView;

// A bare owner for an effect table. The table tests hold it as an ordinary object rather than
// creating it in a room, so no events run on it.
class o_fx_owner : public plat::Instance {
    PLAT_KIND(o_fx_owner, plat::Instance)
  public:
    FxPart fx_part;
};

// An instance of an unrelated kind, used to show that a typed routine turns it away.
class o_fx_other : public plat::Instance {
    PLAT_KIND(o_fx_other, plat::Instance)
};

// ---- the effect table, on a system and a long-lived type of its own; nothing steps

class FxTable : public ::testing::Test {
  protected:
    void SetUp() override {
        ps = plat::part_system_create();
        pt = plat::part_type_create();
        // The long life is a precaution, as the table tests never update the system: particle
        // counts just add up from run to run.
        plat::part_type_life(pt, 1000, 1000);
        em = plat::part_emitter_create(ps);
        owner.x = 100;
        owner.y = 200;
    }
    void TearDown() override {
        plat::part_system_destroy(ps);
        plat::part_type_destroy(pt);
    }

    // Fills a row with the default region and burst routines, half sizes of 2 and the fixture's
    // shared emitter, so rows made this way differ only in count and type.
    void add_row(FxPart& fx, int slot, int count, plat::PartType type) {
        core::fx_part_create(fx, slot, ps, type, em, 0, 0, 2, 2, core::emtrShape_rectangle,
                             core::emtrDistr_linear, core::scr_part_def_emtr_reg, count,
                             core::scr_part_def_brst);
    }
    void add_row(int slot, int count) { add_row(owner.fx_part, slot, count, pt); }
    void run() { core::fx_part_execute(owner, owner.fx_part); }
    int count() const { return plat::part_particles_count(ps); }
    int requested(int slot) {
        return int(core::fx_part_get(owner.fx_part, slot, core::fxp_brst_active));
    }

    o_fx_owner owner;
    plat::PartSystem ps = plat::kNoPart;
    plat::PartType pt = plat::kNoPart;
    plat::PartEmitter em = plat::kNoPart;
};

TEST_F(FxTable, ARequestedRowBurstsOnceAndOtherRowsStayQuiet) {
    add_row(0, 3);
    add_row(1, 7);
    add_row(2, 20);
    owner.fx_part.request(1);
    // A request is a flag and not a counter, so two of them before a run give 7 particles and not
    // 14.
    owner.fx_part.request(1);  // raised twice before the run: still one burst
    run();
    EXPECT_EQ(count(), 7);
    EXPECT_EQ(requested(1), 0);
    run();
    // The first run used the request up, so a second run without a new one adds nothing.
    EXPECT_EQ(count(), 7);

    owner.fx_part.request(0);
    owner.fx_part.request(2);
    run();
    // The 7 from the earlier run are still in the system, so the total is 30.
    EXPECT_EQ(count(), 7 + 3 + 20);
    EXPECT_EQ(requested(0) + requested(2), 0);
}

TEST_F(FxTable, RowsThatCannotEmitStillClearTheirRequest) {
    struct Case {
        const char* name;
        bool has_type;
        int count;
        bool has_burst;
    };
    // Each row lacks one thing a burst needs. The request must be cleared all the same, or it
    // would stay raised and be tried again on each later run.
    const Case cases[] = {
        {"type none", false, 5, true},
        {"burst count 0", true, 0, true},
        {"no burst routine", true, 5, false},
    };
    for (const Case& c : cases) {
        FxPart fx;
        // The explicit FxPartRoutine gives both arms of the conditional a common type; a function
        // name and nullptr alone would yield a plain function pointer.
        core::fx_part_create(fx, 0, ps, c.has_type ? pt : plat::kNoPart, em, 0, 0, 2, 2,
                             core::emtrShape_rectangle, core::emtrDistr_linear,
                             core::scr_part_def_emtr_reg, c.count,
                             c.has_burst ? core::FxPartRoutine(core::scr_part_def_brst) : nullptr);
        fx.request(0);
        core::fx_part_execute(owner, fx);
        EXPECT_EQ(count(), 0) << c.name;
        EXPECT_EQ(fx.rows[0].fxp_brst_active, 0) << c.name;
    }
}

TEST_F(FxTable, DefaultRegionSpansTheHalfSizesAroundTheOwnerWhereItIsAtTheRun) {
    // The row is created while the owner is at the origin and run after it has moved to (100,
    // 200). A region fixed at creation would put the particles around (0, 0).
    owner.x = owner.y = 0;
    // Half height 10 is passed before half width 4.
    core::fx_part_create(owner.fx_part, 0, ps, pt, em, 0, 0, 10, 4, core::emtrShape_rectangle,
                         core::emtrDistr_linear, core::scr_part_def_emtr_reg, 300,
                         core::scr_part_def_brst);
    // Reading the columns back by name pins down the argument order: of 10 and 4, the first passed
    // is the height.
    EXPECT_EQ(core::fx_part_get(owner.fx_part, 0, core::fxp_emtr_w_half), 4);
    EXPECT_EQ(core::fx_part_get(owner.fx_part, 0, core::fxp_emtr_h_half), 10);
    EXPECT_EQ(owner.fx_part.fx_part_num, 1);

    owner.x = 100;
    owner.y = 200;
    owner.fx_part.request(0);
    run();
    std::vector<ParticleView> parts = plat::part_particles_read(ps);
    ASSERT_EQ(parts.size(), 300u);
    // The bounds start far outside, so the first particle replaces them all.
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const ParticleView& p : parts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Half width 4 around 100 gives 96 to 104, and half height 10 around 200 gives 190 to 210.
    // With the two swapped, x would spread beyond these limits.
    EXPECT_GE(x0, 96 - 1e-9);
    EXPECT_LE(x1, 104 + 1e-9);
    EXPECT_GE(y0, 190 - 1e-9);
    EXPECT_LE(y1, 210 + 1e-9);
    // Staying inside the box is not enough, since a burst at a single point would do that too.
    // With 300 particles the spread must come close to the full size.
    EXPECT_GT(x1 - x0, 7);   // 8 across ...
    EXPECT_GT(y1 - y0, 18);  // ... and 20 down
}

TEST_F(FxTable, EmitterlessBurstPutsWholeNumberPointsInTheBoxAndSkipsTheRegion) {
    owner.x = 50;
    owner.y = 60;
    int region_runs = 0;
    // Counts its calls instead of setting a region. A row without an emitter has no region to set,
    // so the count must stay 0.
    auto region = [&](plat::Instance&, FxPart&, int, plat::PartSystem, plat::PartEmitter) {
        ++region_runs;
    };
    core::fx_part_create(owner.fx_part, 0, ps, pt, plat::kNoPart, 0, 0, 2, 3,
                         core::emtrShape_rectangle, core::emtrDistr_linear, region, 200,
                         core::fx_part_noEmtr_burst_def);
    // Half sizes of 0 shrink the box to a single point, which must still work and put all the
    // particles on the owner.
    core::fx_part_create(owner.fx_part, 1, ps, pt, plat::kNoPart, 0, 0, 0, 0,
                         core::emtrShape_rectangle, core::emtrDistr_linear, nullptr, 20,
                         core::fx_part_noEmtr_burst_def);

    owner.fx_part.request(0);
    run();
    EXPECT_EQ(region_runs, 0);
    std::set<double> xs, ys;
    for (const ParticleView& p : plat::part_particles_read(ps)) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
        xs.insert(p.x);
        ys.insert(p.y);
    }
    // Half width 3 around 50 gives seven whole numbers and half height 2 around 60 gives five.
    // With 200 particles it is practically impossible to miss one, so the sets can be compared for
    // equality.
    EXPECT_EQ(xs, (std::set<double>{47, 48, 49, 50, 51, 52, 53}));  // bounds included
    EXPECT_EQ(ys, (std::set<double>{58, 59, 60, 61, 62}));

    // A new system leaves the 200 particles of row 0 out of the next check. Row 1 still holds the
    // old handle and has to be pointed at the new system; row 0 is not requested again, so its
    // handle is not used.
    plat::part_system_destroy(ps);
    ps = plat::part_system_create();
    owner.fx_part.rows[1].fxp_system = ps;
    owner.fx_part.request(1);
    run();
    std::vector<ParticleView> parts = plat::part_particles_read(ps);
    ASSERT_EQ(parts.size(), 20u);
    for (const ParticleView& p : parts) EXPECT_TRUE(p.x == 50 && p.y == 60);
}

TEST_F(FxTable, RoutinesRunInRowOrderRegionFirstWithTheRowsSystemAndEmitter) {
    std::vector<std::string> calls;
    plat::PartEmitter em2 = plat::part_emitter_create(ps);
    // Builds a routine that checks its arguments and adds its label and row to the shared list.
    // The label is copied into the closure while the list is captured by reference, so the
    // routines must not outlive this test.
    auto record = [&](const char* what) {
        return [&calls, what, this](plat::Instance& self, FxPart& fx, int row, plat::PartSystem s,
                                    plat::PartEmitter e) {
            EXPECT_EQ(&self, &owner);
            EXPECT_EQ(&fx, &owner.fx_part);
            EXPECT_EQ(s, ps);
            EXPECT_EQ(e, fx.rows[size_t(row)].fxp_emtr);
            calls.push_back(what + std::to_string(row));
        };
    };
    // Created out of order, as the character does.
    for (int slot : {2, 0, 1}) {
        // Row 1 alone gets the second emitter, so a run that passed one row's emitter to another
        // would fail the check inside the routine.
        core::fx_part_create(owner.fx_part, slot, ps, pt, slot == 1 ? em2 : em, 0, 0, 1, 1,
                             core::emtrShape_ellipse, core::emtrDistr_gaussian, record("reg"), 1,
                             record("brst"));
        owner.fx_part.request(slot);
    }
    run();
    // Rows run by slot number, not in the order 2, 0, 1 in which they were made, and a row's
    // region is set before its burst so that the burst uses it.
    EXPECT_EQ(calls, (std::vector<std::string>{"reg0", "brst0", "reg1", "brst1", "reg2", "brst2"}));
}

TEST_F(FxTable, CleanUpFreesASharedEmitterOnceAndLeavesOtherOwnersAlone) {
    o_fx_owner other;
    plat::PartEmitter other_em = plat::part_emitter_create(ps);
    add_row(other.fx_part, 0, 1, pt);
    // add_row always fills in the fixture's emitter, so it is replaced here to give the other
    // owner one of its own.
    other.fx_part.rows[0].fxp_emtr = other_em;
    add_row(0, 1);
    add_row(1, 1);  // shares em with row 0
    core::fx_part_create(owner.fx_part, 2, ps, pt, plat::kNoPart, 0, 0, 0, 0,
                         core::emtrShape_rectangle, core::emtrDistr_linear, nullptr, 1,
                         core::fx_part_noEmtr_burst_def);
    // The star's row keeps an emitter value that names nothing.
    core::fx_part_create(owner.fx_part, 3, ps, pt, 0, 0, 0, 0, 0, core::emtrShape_rectangle,
                         core::emtrDistr_linear, nullptr, 1, core::fx_part_noEmtr_burst_def);

    plat::log_clear();
    core::fx_part_cleanUp(owner.fx_part);
    // The second clean-up must find nothing left to free. Together with the shared emitter, the
    // missing one and the one that names nothing, it must leave the log empty.
    core::fx_part_cleanUp(owner.fx_part);
    EXPECT_FALSE(plat::part_emitter_exists(ps, em));
    EXPECT_TRUE(plat::part_emitter_exists(ps, other_em));
    // front() is reached only if the check fails, as gtest evaluates the streamed message only
    // then; on an empty log it would be undefined.
    EXPECT_TRUE(plat::log_lines().empty()) << plat::log_lines().front();
}

TEST_F(FxTable, ATypedRoutineRunsOnlyAsItsKind) {
    int runs = 0;
    // Wraps a routine written for one kind so that it fits the general routine type. The kind is
    // checked when the routine is called, not when it is made.
    core::FxPartRoutine r = core::fx_part_routine_for<o_fx_owner>(
        [&](o_fx_owner& o, FxPart&, int, plat::PartSystem, plat::PartEmitter) {
            EXPECT_EQ(o.x, 100);
            ++runs;
        });
    o_fx_other stranger;
    plat::log_clear();
    r(owner, owner.fx_part, 0, ps, em);
    // The stranger must not reach the lambda, which would treat it as an o_fx_owner; the refusal
    // is logged with its kind name.
    r(stranger, owner.fx_part, 0, ps, em);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(plat::log_contains("o_fx_other"));
}

// ---- the controller, in a room with the three effect layers

class VisTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The engine, rooms and globals are shared by the whole process, so they are cleared
        // first. The art has to be registered before the controller is created, because creation
        // reads sprite boxes for its emitter sizes.
        plat::engine_reset();
        plat::room_registry_clear();
        core::globals_reset();
        art::register_orbs();
        art::register_particles();
        plat::RoomDef r;
        r.name = "r_vis";
        // The controller lives on a layer of its own, as in the game room; a hidden layer
        // hides its instances' interface drawing too.
        r.layers = {{"lyr_controllers", 0, true},
                    {"lyr_fg_fx_part", -500, true},
                    {"lyr_mg_fx_part", -300, true},
                    {"lyr_bg_fx_part", -100, true}};
        room = plat::room_add(r);
        plat::room_enter_now(room);
        vis = plat::create<core::o_vis>(0, 0);
        ASSERT_NE(vis, nullptr);
        still = plat::part_type_create();
        // The type has a very long life and no speed set, so its age serves as a clock that shows
        // whether a system was updated.
        plat::part_type_life(still, 100000, 100000);
        plat::part_type_shape(still, plat::PartShape::disk);
    }
    void TearDown() override {
        plat::part_type_destroy(still);
        plat::engine_reset();
        core::globals_reset();
    }

    // The order matters to the callers: indexes 0 to 2 are the systems drawn in the world and 3 is
    // the interface one.
    std::vector<plat::PartSystem> systems() const {
        return {vis->part_system_fg, vis->part_system_mg, vis->part_system_bg,
                vis->part_system_gui};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) plat::engine_run_frame();
    }

    plat::RoomId room = plat::kNoRoom;
    core::o_vis* vis = nullptr;
    plat::PartType still = plat::kNoPart;
};

using VisSystems = VisTest;

TEST_F(VisSystems, WorldSystemsStandStillInPauseAllFourInFreezeAndResumeTogether) {
    for (plat::PartSystem s : systems()) plat::part_particles_create(s, 10, 10, still, 1);
    struct Step {
        core::GameState state;
        bool world_runs, gui_runs;
    };
    // The list goes back to a running state after pause and freeze, so it also shows that systems
    // resume. In the states called pause, agreement and pauseOs the interface system alone goes
    // on; in freeze and boot all four stand still.
    const Step steps[] = {
        {core::gS_play, true, true},     {core::gS_pause, false, true},
        {core::gS_play, true, true},     {core::gS_freeze, false, false},
        {core::gS_boot, false, false},   {core::gS_menu, true, true},
        {core::gS_pause, false, true},   {core::gS_agreement, false, true},
        {core::gS_pauseOs, false, true}, {core::gS_playDeath, true, true},
        {core::gS_freeze, false, false}, {core::gS_playStart, true, true},
    };
    for (const Step& st : steps) {
        core::gS_set(st.state);
        frames(1);  // the controller switches in this frame's step
        std::vector<int> before;
        // Ages are taken after the frame that makes the switch, so the next frame shows the new
        // state alone: a running system ages its particle by 1 and a halted one by 0.
        for (plat::PartSystem s : systems()) before.push_back(plat::part_particles_read(s)[0].age);
        frames(1);
        for (size_t i = 0; i < 4; ++i) {
            bool runs = i < 3 ? st.world_runs : st.gui_runs;
            EXPECT_EQ(plat::part_particles_read(systems()[i])[0].age - before[i], runs ? 1 : 0)
                << "state " << st.state << ", system " << i;
        }
    }
}

TEST_F(VisSystems, WorldSystemsDrawWithTheirLayersAndTheInterfaceSystemWithTheController) {
    plat::RenderConfig cfg;
    cfg.backend = plat::RenderBackend::offscreen;
    cfg.width = 108;
    cfg.height = 192;
    ASSERT_TRUE(plat::render_init(cfg));
    // Made before any room has the layers, as at boot.
    plat::engine_reset();
    plat::RoomDef boot;
    boot.name = "r_vis_boot";
    boot.layers = {{"lyr_controllers", 0, true}};
    plat::room_enter_now(plat::room_add(boot));
    vis = plat::create<core::o_vis>(0, 0);
    // The change of room happens as frames run, so one frame is run before looking. The controller
    // must be the same instance afterwards, carried over from the room that had none of the effect
    // layers.
    plat::room_goto(room);
    frames(1);
    ASSERT_EQ(plat::inst<core::o_vis>(), vis);

    const std::vector<plat::PartSystem> all = systems();
    // Powers of two make each sum tell which systems were drawn: 15 is all four, 14 lacks the
    // foreground one, 12 the middle one as well, and 8 is the interface system by itself.
    for (size_t i = 0; i < 4; ++i)
        plat::part_particles_create(all[i], 540, 960, still, 1 << i);  // 1, 2, 4, 8
    auto quads = [&] {
        frames(1);
        return plat::render_stats().quads;
    };
    EXPECT_EQ(quads(), 15);
    const char* layers[] = {"lyr_fg_fx_part", "lyr_mg_fx_part", "lyr_bg_fx_part"};
    const long long left[] = {14, 12, 8};
    for (int i = 0; i < 3; ++i) {
        // Hidden layers stay hidden through the loop, so the expected counts shrink step by step.
        // The interface system follows the controller's layer and is still drawn at the end.
        plat::layer_set_visible(plat::layer_get_id(layers[i]), false);
        EXPECT_EQ(quads(), left[i]) << layers[i];
    }
    // The engine's objects go before the renderer is shut down; TearDown resets the engine once
    // more.
    plat::engine_reset();
    plat::render_shutdown();
}

using VisCatalogue = VisTest;

TEST_F(VisCatalogue, CreationBuildsFortySixTypesInOrderAndCleanUpFreesThemAndTheSystems) {
    ASSERT_EQ(vis->partT_lst.size(), size_t(core::kPartTypeCount));
    std::set<plat::PartType> distinct;
    for (const core::PartTypeRow& row : core::part_type_catalogue()) {
        // Each catalogue row names the controller member that holds its handle, so the loop reads
        // the members through the catalogue.
        plat::PartType t = vis->*row.handle;
        EXPECT_TRUE(plat::part_type_exists(t));
        distinct.insert(t);
    }
    EXPECT_EQ(distinct.size(), size_t(core::kPartTypeCount));
    // The set of handles in the list must equal the set in the members, so neither side holds a
    // type the other lacks. As the list's length equals the count too, it has no duplicates.
    EXPECT_EQ(std::set<plat::PartType>(vis->partT_lst.begin(), vis->partT_lst.end()), distinct);
    // The types with looks of our own sit between the given ones.
    const std::vector<plat::PartType>& l = vis->partT_lst;
    EXPECT_EQ(l[12], vis->partT_star_amb);
    EXPECT_EQ(l[13], vis->partT_starS_oPar_star_death_exp);
    EXPECT_EQ(l[14], vis->partT_starS_oPar_star_death_cloud);
    EXPECT_EQ(l[33], vis->partT_ability_active_exp);
    EXPECT_EQ(l[34], vis->partT_wormhole_active_cloud);
    EXPECT_EQ(l[39], vis->partT_bomb_blackhole_detonate_exp);
    EXPECT_EQ(l[45], vis->partT_bomb_repulse_kill_exp);

    // Both lists are copied first, since vis must not be read after instance_destroy.
    const std::vector<plat::PartType> types = vis->partT_lst;
    const std::vector<plat::PartSystem> made = systems();
    plat::instance_destroy(vis);
    for (plat::PartType t : types) EXPECT_FALSE(plat::part_type_exists(t));
    for (plat::PartSystem s : made) EXPECT_FALSE(plat::part_system_exists(s));
}

// What a particle type must give at birth, as inclusive ranges; where low and high are equal, the
// value is fixed.
struct TypeCase {
    const char* name;
    plat::PartType core::PartTypeHandles::*handle;
    int life_lo, life_hi;
    double size_lo, size_hi, speed_lo, speed_hi, dir_lo, dir_hi;
    uint32_t birth_colour;
    bool holds_opaque;             // 1, 1 -> 0 rather than 1 -> 0
    const char* sprite = nullptr;  // a built-in shape
};

TEST_F(VisCatalogue, TypesBurstWithTheirTableSettings) {
    using H = core::PartTypeHandles;
    const uint32_t white = plat::c_white;
    const TypeCase cases[] = {
        {"star ambience", &H::partT_star_amb, 240, 480, 0.5, 1, 0.75, 1.5, 0, 0, white, false},
        {"frozen explosion", &H::partT_player_frozen_exp, 70, 140, 2, 2.5, 0.75, 3, 0, 360,
         plat::make_colour_rgb(197, 239, 247), true},
        {"bullet hit cloud", &H::partT_bullet_hit_cloud, 20, 50, 0.05, 0.1, 1.5, 2.5, 0, 360, white,
         false},
        {"jetpack trail", &H::partT_player_jetpack_trail, 60, 120, 0, 0.5, 0, 0, 0, 0,
         plat::make_colour_rgb(34, 167, 240), true},
        {"orange bot trail", &H::parT_bot_speed_trail_orange, 20, 30, 0.1, 0.15, 2, 4, 0, 0, white,
         true},
        {"double counter", &H::partT_drkMtr_counter_2, 30, 45, 1, 1, 1, 5, 90, 90, white, true,
         core::kSprDrkMtrCounter2},
    };
    for (const TypeCase& c : cases) {
        plat::PartSystem ps = plat::part_system_create();
        plat::part_particles_create(ps, 0, 0, vis->*c.handle, 300);
        // Starting values that the first particle replaces, whatever its life.
        int life_min = 1 << 30, life_max = 0;
        for (const ParticleView& p : plat::part_particles_read(ps)) {
            life_min = std::min(life_min, p.life);
            life_max = std::max(life_max, p.life);
            EXPECT_TRUE(p.size >= c.size_lo && p.size <= c.size_hi) << c.name << " " << p.size;
            EXPECT_TRUE(p.speed >= c.speed_lo && p.speed <= c.speed_hi) << c.name;
            EXPECT_TRUE(p.direction >= c.dir_lo && p.direction <= c.dir_hi) << c.name;
            EXPECT_EQ(p.colour, c.birth_colour) << c.name;
            // Only a row that names a sprite has it checked; the others leave the pointer null.
            if (c.sprite) {
                EXPECT_EQ(p.sprite, plat::sprite_find(c.sprite)) << c.name;
            }
        }
        EXPECT_GE(life_min, c.life_lo) << c.name;
        EXPECT_LE(life_max, c.life_hi) << c.name;
        // The lives must also reach near both ends of the range, within a tenth of its width. For
        // 240 to 480 the shortest must be at most 264 and the longest at least 456. With 300
        // particles spread evenly, missing such a tenth is all but impossible.
        EXPECT_LE(life_min, c.life_lo + (c.life_hi - c.life_lo) / 10) << c.name;
        EXPECT_GE(life_max, c.life_hi - (c.life_hi - c.life_lo) / 10) << c.name;
        // Short of half the shortest life: a holding type is still opaque, a fading one not.
        for (int i = 0; i < c.life_lo / 2 - 1; ++i) plat::part_system_update(ps);
        // For the frozen explosion, whose shortest life is 70, this is after 34 updates, so no
        // particle has died or reached its own halfway point.
        for (const ParticleView& p : plat::part_particles_read(ps)) {
            if (c.holds_opaque) {
                EXPECT_EQ(p.alpha, 1) << c.name;
            } else {
                EXPECT_LT(p.alpha, 1) << c.name;
            }
        }
        plat::part_system_destroy(ps);
    }
}

TEST_F(VisCatalogue, EmitterHalfSizesComeFromTheSpritesBoxes) {
    struct Orb {
        double core::o_vis::*field;
        const char* sprite;
    };
    const Orb orbs[] = {
        {&core::o_vis::pfx_orb_drkMtr_emtr_h_half, "spr_orb_drkMtr"},
        {&core::o_vis::pfx_orb_drkMtr_double_emtr_h_half, "spr_orb_drkMtr_double"},
        {&core::o_vis::pfx_orb_drkMtr_super_emtr_h_half, "spr_orb_drkMtr_super"},
    };
    for (const Orb& o : orbs) {
        plat::BBox b = plat::sprite_get_bbox(plat::sprite_find(o.sprite));
        // Half the height of the sprite's box, enlarged by 1.3: a box from 0 to 31 would give 15.5
        // x 1.3 = 20.15.
        EXPECT_DOUBLE_EQ(vis->*o.field, (b.bottom - b.top) / 2.0 * 1.3) << o.sprite;
        // Without this, a missing sprite with an empty box could make both sides of the line above
        // 0 and pass.
        EXPECT_GT(vis->*o.field, 10) << o.sprite;
    }
    EXPECT_EQ(vis->pfx_bomb_blackhole_emtr_h_half, 0);
    EXPECT_EQ(vis->pfx_bomb_repulse_emtr_h_half, 0);
    // These checks apply only while the sprite is not registered: the size must then fall back to
    // 0 and the log must name the sprite.
    if (plat::sprite_find("spr_wormhole") == plat::kNoSprite) {
        EXPECT_EQ(vis->pfx_wormhole_emtr_h_half, 0);
        EXPECT_TRUE(plat::log_contains("spr_wormhole"));
    }
}

using VisPulse = VisTest;

TEST_F(VisPulse, PulsesSwingBetweenTheirScalesInPlayAndHoldOtherwise) {
    core::gS_set(core::gS_play);
    struct Point {
        int frames;  // from the start of play
        double orb, comet;
    };
    // Orb: 1.4 -> 1 easing out, back up easing in (exponential); comet 1.2 <-> 1 in and out.
    const Point points[] = {
        {1, 1.4, 1.2},     {16, 1.1, 1.1}, {31, 1, 1},     {32, 1, 1},
        {48, 1.0125, 1.1}, {63, 1.4, 1.2}, {64, 1.4, 1.2}, {80, 1.1, 1.1},
    };
    int done = 0;
    for (const Point& p : points) {
        // Frame numbers count from the start of play, so only the difference to the last point is
        // run; the points must be in rising order.
        frames(p.frames - done);
        done = p.frames;
        EXPECT_NEAR(vis->posfx_orb_pulse_scale_crnt, p.orb, 1e-9) << "frame " << p.frames;
        EXPECT_NEAR(vis->posfx_comet_pulse_scale_crnt, p.comet, 1e-9) << "frame " << p.frames;
    }
    const double orb = vis->posfx_orb_pulse_scale_crnt;
    for (core::GameState state : {core::gS_pause, core::gS_freeze, core::gS_menu}) {
        core::gS_set(state);
        // Play stopped in mid-swing with the timer at 16. Scale and timer must both hold through
        // the three states, so that play could go on from the same place.
        frames(5);
        EXPECT_EQ(vis->posfx_orb_pulse_scale_crnt, orb) << "state " << state;
        EXPECT_EQ(vis->posfx_orb_pulse_t_crnt, 16) << "state " << state;
    }
}

using VisGraphics = VisTest;

TEST_F(VisGraphics, LevelStartsHighAndOnlyTwoReadsAsHigh) {
    EXPECT_EQ(vis->stng_graphics, core::graphics_high);
    // The 3 shows that the level is compared for equality; a test for 2 or more would call it
    // high.
    for (int level : {0, 1, 2, 3}) {
        vis->stng_graphics = level;
        EXPECT_EQ(core::vis_graphics_high(), level == 2) << level;
    }
    plat::instance_destroy(vis);
    // With no controller to ask, the answer falls back to high.
    EXPECT_TRUE(core::vis_graphics_high());
}

}  // namespace
