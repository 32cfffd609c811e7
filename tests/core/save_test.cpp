/*
 * Runs the game's save and load code on real files in a temporary directory and compares the file
 * and the live controllers after program starts. The fixture ends one harness and builds the next
 * on the same directory, so what a test or a writer leaves on disk is what the following start
 * loads. Two maps anchor the checks: a first-start file and a played one, which tests alter by a
 * key or two before writing it. Parameter tables repeat the round trip for writers, missing keys,
 * volumes, integers and equipped rows. The suites are aliases of the fixture or classes derived
 * from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "actors/pickups/o_pickups.h"
#include "actors/pickups/powerups.h"
#include "actors/player/o_player.h"
#include "actors/score/o_score.h"
#include "actors/store/o_store.h"
#include "core/audio/o_audio.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/master/run_end.h"
#include "core/save/save.h"
#include "platform/storage/storage.h"
#include "screens/mPlay/o_mPlay.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"
#include "tests/support/world.h"

namespace {

using test_support::GameHarness;
using test_support::HarnessConfig;
using test_support::TempDir;

// The tests look for the file under this literal name, so a different name on the game's side
// would leave them without a readable file.
const std::string kFile = "nothing5.atall";

// Program starts on one data directory; each start() ends the running one first.
class SaveTest : public ::testing::Test {
  public:
    // Stands for quitting and launching again. The old game is gone before the new one is built,
    // so two never share the directory, and a reference taken from the old harness must not be
    // used after this call.
    GameHarness& start() {
        h.reset();
        HarnessConfig cfg;
        cfg.data_dir = dir.file("data");
        h = std::make_unique<GameHarness>(cfg);
        // The boot's load; when the boot makes the same call, the second does nothing.
        core::save_set_dir(h->data_dir());
        core::save_boot_load(*h->find<core::o_master>());
        h->step(2);
        return *h;
    }
    plat::Json file() const { return h->read_save(kFile); }
    // ASSERT_TRUE needs a function that returns void. The directory is created here because a test
    // may write its file before any start has made it.
    void write_file(const plat::Json& map) {
        std::filesystem::create_directories(dir.file("data"));
        ASSERT_TRUE(plat::storage_save(dir.file("data") + "/" + kFile, map));
    }
    // Each accessor looks its object up in the current harness, so it follows a restart where a
    // stored reference would not. None of them checks for null, so a game must be running.
    core::o_master& master() { return *h->find<core::o_master>(); }
    actors::o_store& store() { return *h->find<actors::o_store>(); }
    actors::o_score& score() { return *h->find<actors::o_score>(); }
    core::o_audio& audio() { return *h->find<core::o_audio>(); }
    core::o_vis& vis() { return *h->find<core::o_vis>(); }

    // Declared before h, and members are destroyed in reverse order, so the last game ends while
    // its directory still exists.
    TempDir dir;
    std::unique_ptr<GameHarness> h;
};

using SaveFirstStart = SaveTest;
using SaveLaunchCount = SaveTest;
using SaveWriters = SaveTest;
using SaveRepair = SaveTest;
using SaveStoreLoad = SaveTest;
using SaveDamagedFile = SaveTest;
using SaveBytes = SaveTest;

// Binary mode keeps line ends as they are stored, which the byte comparison needs. A file that
// cannot be opened gives an empty string.
std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What a new file holds, written out by hand.
plat::Json new_file() {
    // Only row 0 of store 0 is owned at the start; its other six rows and the rows of stores 2 and
    // 3 are 0. An equipped value of -4 means that nothing is on, while the 0 in
    // store_0_item_equipped is a real row.
    plat::Json m = plat::Json::object();
    m["reset"] = 0;
    m["version_crnt"] = "0.8.0";
    m["version_crnt_run_num"] = 0;
    m["version_any_run_num"] = 0;
    m["ads_underage"] = 1;
    m["agree_privacyPolicy"] = 0;
    m["agree_termsAndConditions"] = 0;
    m["ads_consent_personal"] = 0;
    m["run_num_crnt"] = 0;
    m["score_best_0"] = -1;
    m["score_best_1"] = -1;
    m["score_best_2"] = -1;
    m["drkMtr"] = 0;
    for (int j = 0; j < 7; ++j)
        m["store_0_item_" + std::to_string(j) + "purchased"] = j == 0 ? 1 : 0;
    m["store_0_item_equipped"] = 0;
    for (int j = 0; j < 13; ++j) m["store_2_item_" + std::to_string(j) + "purchased"] = 0;
    m["store_2_item_equipped"] = -4;
    for (int j = 0; j < 4; ++j) m["store_3_item_" + std::to_string(j) + "purchased"] = 0;
    m["store_3_item_equipped"] = -4;
    m["stng_graphics"] = 2;
    m["stng_audio_vol_master"] = 1;
    m["stng_audio_vol_music"] = 1;
    m["stng_audio_vol_sfx"] = 1;
    m["tutorial_completed"] = 0;
    m["tutorial_completed_num"] = 0;
    return m;
}

// Compares by key and numeric value, so 1 and 1.0 are the same and no key may be extra.
void expect_same_map(const plat::Json& want, const plat::Json& got) {
    // A failed ASSERT returns from this helper alone, so the calling test runs on after it. The
    // first loop finds missing and differing keys, the second the extra ones.
    ASSERT_TRUE(got.is_object()) << "no readable file";
    for (const auto& [k, v] : want.items()) {
        ASSERT_TRUE(got.contains(k)) << "missing key " << k;
        if (v.is_number()) {
            ASSERT_TRUE(got[k].is_number()) << k;
            EXPECT_DOUBLE_EQ(got[k].get<double>(), v.get<double>()) << k;
        } else {
            EXPECT_EQ(got[k], v) << k;
        }
    }
    for (const auto& [k, v] : got.items()) EXPECT_TRUE(want.contains(k)) << "extra key " << k;
}

// A complete file of a player who has played a while: every value differs from its default.
plat::Json played_file() {
    // Starts from the new file, so keys not set below, such as reset and version_crnt, keep their
    // first-start values and the load takes its normal path. The equipped rows 2, 5 and 2 are
    // marked as purchased too; a bot that was not owned would load as -4.
    plat::Json m = new_file();
    m["version_crnt_run_num"] = 4;
    m["version_any_run_num"] = 9;
    m["ads_underage"] = 0;
    m["agree_privacyPolicy"] = 1;
    m["agree_termsAndConditions"] = 1;
    m["ads_consent_personal"] = 1;
    m["run_num_crnt"] = 12;
    m["score_best_0"] = 40;
    m["score_best_1"] = 310;
    m["score_best_2"] = 95;
    m["drkMtr"] = 750;
    m["store_0_item_2purchased"] = 1;
    m["store_0_item_equipped"] = 2;
    m["store_2_item_5purchased"] = 1;
    m["store_2_item_equipped"] = 5;
    m["store_3_item_2purchased"] = 1;
    m["store_3_item_equipped"] = 2;
    m["stng_graphics"] = 0;
    m["stng_audio_vol_master"] = 0.5;
    m["stng_audio_vol_music"] = 0;
    m["stng_audio_vol_sfx"] = 0.25;
    m["tutorial_completed"] = 1;
    m["tutorial_completed_num"] = 2;
    return m;
}

TEST_F(SaveFirstStart, WritesEveryKeyWithItsDefault) {
    start();
    expect_same_map(new_file(), file());
    EXPECT_FALSE(h->log_has("BAD LOAD"));
}

TEST_F(SaveFirstStart, ControllersKeepTheirStartingValues) {
    start();
    EXPECT_EQ(master().ads_underage, 1);
    EXPECT_EQ(master().agree_privacyPolicy, 0);
    EXPECT_EQ(store().item_equip[actors::storefront_char][0], actors::char_ihp);
    EXPECT_EQ(store().item_equip[actors::storefront_bot][0], -4);
    EXPECT_EQ(vis().stng_graphics, core::graphics_high);
}

TEST_F(SaveLaunchCount, EachStartCountsTheEarlierOnes) {
    // The first start has no earlier launch and expects 0, the next two expect 1 and 2. The file
    // already holds the new count while the game runs, so a launch that ends without another save
    // is counted too.
    for (int launch = 0; launch < 3; ++launch) {
        start();
        EXPECT_EQ(master().version_any_run_num, launch);
        EXPECT_EQ(master().version_crnt_run_num, launch);
        EXPECT_EQ(file()["version_any_run_num"].get<double>(), launch);
        EXPECT_EQ(file()["version_crnt_run_num"].get<double>(), launch);
    }
}

TEST_F(SaveLaunchCount, AnotherVersionRestartsOnlyTheVersionCount) {
    // The played file counts 4 launches of this version and 9 overall. Under another version
    // string the 9 still becomes 10, but the 4 goes back to 0 and the running version is stored.
    plat::Json m = played_file();
    m["version_crnt"] = "0.7.3";
    write_file(m);
    start();
    EXPECT_EQ(master().version_any_run_num, 10);
    EXPECT_EQ(master().version_crnt_run_num, 0);
    EXPECT_EQ(file()["version_crnt"], "0.8.0");
    EXPECT_EQ(file()["version_crnt_run_num"].get<double>(), 0);
}

TEST_F(SaveLaunchCount, CountedEvenWhenTheFileIsRepaired) {
    plat::Json m = played_file();
    // drkMtr is a required key, so its loss makes the start rewrite the whole file. The counts
    // must still go from 9 to 10 and from 4 to 5 and not fall back to their defaults in the
    // rewrite.
    m.erase("drkMtr");
    write_file(m);
    start();
    EXPECT_EQ(file()["version_any_run_num"].get<double>(), 10);
    EXPECT_EQ(file()["version_crnt_run_num"].get<double>(), 5);
}

TEST_F(SaveLaunchCount, NonZeroResetWritesAFreshFile) {
    plat::Json m = played_file();
    // The flag discards the entire file: the 12 runs and the accepted agreement are gone from
    // memory as well as from disk. The fresh file has reset at 0 again, so the flag does not act a
    // second time.
    m["reset"] = 1;
    write_file(m);
    start();
    expect_same_map(new_file(), file());
    EXPECT_EQ(score().run_num_crnt, 0);
    EXPECT_EQ(master().agree_privacyPolicy, 0);
}

TEST_F(SaveLaunchCount, MissingResetIsLoggedAndTheRestLoads) {
    plat::Json m = played_file();
    // Unlike a required key, a missing reset leads to no rewrite. The load goes on as it would
    // with a zero, and the stored 750 arrives.
    m.erase("reset");
    write_file(m);
    start();
    EXPECT_TRUE(h->log_has("BAD LOAD - Reset"));
    EXPECT_FALSE(h->log_has("BAD LOAD - Destroying old map"));
    EXPECT_DOUBLE_EQ(store().drkMtr_crnt, 750);
}

TEST_F(SaveWriters, FullFileComesBackAfterARestart) {
    write_file(played_file());
    start();
    EXPECT_EQ(master().ads_underage, 0);
    EXPECT_EQ(master().agree_privacyPolicy, 1);
    EXPECT_EQ(master().agree_termsAndConditions, 1);
    EXPECT_EQ(master().ads_consent_personal, 1);
    EXPECT_EQ(score().run_num_crnt, 12);
    EXPECT_DOUBLE_EQ(score().score_run_best[0], 40);
    EXPECT_DOUBLE_EQ(score().score_run_best[1], 310);
    EXPECT_DOUBLE_EQ(score().score_run_best[2], 95);
    EXPECT_DOUBLE_EQ(store().drkMtr_crnt, 750);
    EXPECT_EQ(store().item_store_char[actors::char_nigel].item_purchased, 1);
    EXPECT_EQ(store().item_equip[actors::storefront_char][0], actors::char_nigel);
    EXPECT_EQ(store().item_equip[actors::storefront_psv][0], actors::psv_player_shield_num_incr);
    EXPECT_EQ(store().item_equip[actors::storefront_bot][0], actors::bot_kay);
    // A purchased passive item acts through a powerup, so the load has to enable the matching one
    // as well. The assertion stops a negative result from being cast into a huge index.
    int shield = actors::powerup_from_passive_item(actors::psv_player_shield_num_incr);
    ASSERT_GE(shield, 0);
    EXPECT_EQ(h->find<actors::o_pickups>()->powerup[size_t(shield)].powerup_enable, 1);
    EXPECT_EQ(vis().stng_graphics, core::graphics_low);
    EXPECT_DOUBLE_EQ(audio().vol_master, 0.5);
    EXPECT_DOUBLE_EQ(audio().chnl[core::chnl_music].chnl_vol, 0);
    // The file has no key for muting; it follows from the stored music volume of 0.
    EXPECT_EQ(audio().music_muted, 1);
    EXPECT_DOUBLE_EQ(audio().chnl[core::chnl_sfx].chnl_vol, 0.25);
    EXPECT_EQ(master().tutorial_completed, 1);
    EXPECT_EQ(master().tutorial_completed_num, 2);
    EXPECT_FALSE(h->log_has("BAD LOAD"));

    // The start itself writes the file, so both launch counts are one up, 4 to 5 and 9 to 10, and
    // nothing else may have moved.
    plat::Json want = played_file();
    want["version_crnt_run_num"] = 5;
    want["version_any_run_num"] = 10;
    expect_same_map(want, file());
}

// One writer and what it must do. The test restarts the game between change and check, so check
// sees newly loaded controllers and can pass only through what the file held.
struct WriterCase {
    std::string name;
    std::function<void(SaveTest&)> change;             // a value in memory, then its writer
    std::vector<std::pair<std::string, double>> keys;  // what the file then holds
    std::function<void(SaveTest&)> check;              // after a restart
};

// GoogleTest finds this function by its argument's type and prints the name where it would
// otherwise dump the raw bytes of the struct. The overloads further down do the same for their
// types.
void PrintTo(const WriterCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveWriterCases : public SaveTest, public ::testing::WithParamInterface<WriterCase> {};

// Values of every topic changed in memory and saved by nobody: a writer leaves all of them out.
void change_every_topic_unsaved(SaveTest& t) {
    // Each value differs from the first-start file, so a writer that saved more than its own topic
    // would break the map comparison: drkMtr, for example, would read 99 there and not 0.
    t.score().run_num_crnt = 77;
    t.score().score_run_best = {5, 6, 7};
    t.store().drkMtr_crnt = 99;
    t.store().item_store_char[actors::char_nigel].item_purchased = 1;
    t.store().item_equip[actors::storefront_char][0] = actors::char_nigel;
    t.vis().stng_graphics = core::graphics_low;
    t.audio().vol_master = 0.1;
    core::audio_channel_set_vol(core::chnl_music, 0.2, 0);
    core::audio_channel_set_vol(core::chnl_sfx, 0.3, 0);
    t.master().tutorial_completed = 1;
    t.master().tutorial_completed_num = 9;
}

TEST_P(SaveWriterCases, WritesOnlyItsOwnKeysAndTheyComeBackAfterARestart) {
    // The baseline is the first-start file that start() has just written; c.keys is laid over it
    // and nothing else may differ. c.change runs after the unsaved changes because it has to
    // replace the values they put into its own topic. The restart then drops whatever was not
    // saved.
    const WriterCase& c = GetParam();
    start();
    change_every_topic_unsaved(*this);
    c.change(*this);
    plat::Json want = new_file();
    for (const auto& [k, v] : c.keys) want[k] = v;
    expect_same_map(want, file());
    start();
    c.check(*this);
    EXPECT_FALSE(h->log_has("BAD LOAD"));
}

// The last argument names each case after its name field. GoogleTest accepts only letters, digits
// and underscores there, and no two names may be equal.
INSTANTIATE_TEST_SUITE_P(
    Save, SaveWriterCases,
    ::testing::Values(
        WriterCase{"drkMtr",
                   [](SaveTest& t) {
                       t.store().drkMtr_crnt = 1234;
                       core::save_drkMtr();
                   },
                   {{"drkMtr", 1234}},
                   [](SaveTest& t) { EXPECT_DOUBLE_EQ(t.store().drkMtr_crnt, 1234); }},
        WriterCase{"score",
                   [](SaveTest& t) {
                       t.score().run_num_crnt = 3;
                       // The fraction in 480.5 shows that a best score is kept as a real number
                       // and not rounded on its way through the file.
                       t.score().score_run_best = {12, 480.5, 61};
                       core::save_score();
                   },
                   {{"run_num_crnt", 3},
                    {"score_best_0", 12},
                    {"score_best_1", 480.5},
                    {"score_best_2", 61}},
                   [](SaveTest& t) {
                       EXPECT_EQ(t.score().run_num_crnt, 3);
                       EXPECT_DOUBLE_EQ(t.score().score_run_best[0], 12);
                       EXPECT_DOUBLE_EQ(t.score().score_run_best[1], 480.5);
                       EXPECT_DOUBLE_EQ(t.score().score_run_best[2], 61);
                   }},
        WriterCase{
            "purchased",
            [](SaveTest& t) {
                // The row number goes into the key: psv_player_magnet_orb is row 6 of store 2,
                // which gives store_2_item_6purchased. The keys of the other rows must stay at 0.
                t.store().item_store_psv[actors::psv_player_magnet_orb].item_purchased = 1;
                core::save_store_item_purchased(actors::storefront_psv,
                                                actors::psv_player_magnet_orb);
            },
            {{"store_2_item_6purchased", 1}},
            [](SaveTest& t) {
                EXPECT_EQ(t.store().item_store_psv[actors::psv_player_magnet_orb].item_purchased,
                          1);
                int kind = actors::powerup_from_passive_item(actors::psv_player_magnet_orb);
                ASSERT_GE(kind, 0);
                EXPECT_EQ(t.h->find<actors::o_pickups>()->powerup[size_t(kind)].powerup_enable, 1);
            }},
        WriterCase{"equipped",
                   [](SaveTest& t) {
                       // The purchase is saved as well because a load puts on only a bot that is
                       // owned. With the equipped key alone, the restart would end with -4 and not
                       // with row 3.
                       t.store().item_store_bot[actors::bot_ilo].item_purchased = 1;
                       core::save_store_item_purchased(actors::storefront_bot, actors::bot_ilo);
                       t.store().item_equip[actors::storefront_bot][0] = actors::bot_ilo;
                       core::save_store_item_equipped(actors::storefront_bot);
                   },
                   {{"store_3_item_3purchased", 1}, {"store_3_item_equipped", 3}},
                   [](SaveTest& t) {
                       EXPECT_EQ(t.store().item_equip[actors::storefront_bot][0], actors::bot_ilo);
                   }},
        WriterCase{"graphics",
                   [](SaveTest& t) {
                       t.vis().stng_graphics = core::graphics_low;
                       core::save_graphics();
                   },
                   {{"stng_graphics", 0}},
                   [](SaveTest& t) { EXPECT_EQ(t.vis().stng_graphics, core::graphics_low); }},
        WriterCase{"audio",
                   [](SaveTest& t) {
                       t.audio().vol_master = 0.75;
                       // A volume of 0 lets the restart prove two things, that the zero is stored
                       // and that loading it mutes the music.
                       core::audio_channel_set_vol(core::chnl_music, 0, 0);
                       core::audio_channel_set_vol(core::chnl_sfx, 0.5, 0);
                       core::save_audio();
                   },
                   {{"stng_audio_vol_master", 0.75},
                    {"stng_audio_vol_music", 0},
                    {"stng_audio_vol_sfx", 0.5}},
                   [](SaveTest& t) {
                       EXPECT_DOUBLE_EQ(t.audio().vol_master, 0.75);
                       EXPECT_DOUBLE_EQ(t.audio().chnl[core::chnl_music].chnl_vol, 0);
                       EXPECT_EQ(t.audio().music_muted, 1);
                       EXPECT_DOUBLE_EQ(t.audio().chnl[core::chnl_sfx].chnl_vol, 0.5);
                   }},
        WriterCase{"tutorial",
                   [](SaveTest& t) {
                       t.master().tutorial_completed = 1;
                       t.master().tutorial_completed_num = 3;
                       core::save_tutorial_completed();
                   },
                   {{"tutorial_completed", 1}, {"tutorial_completed_num", 3}},
                   [](SaveTest& t) {
                       EXPECT_EQ(t.master().tutorial_completed, 1);
                       EXPECT_EQ(t.master().tutorial_completed_num, 3);
                   }}),
    [](const ::testing::TestParamInfo<WriterCase>& i) { return i.param.name; });

TEST_F(SaveWriters, AnAgeOfEighteenOrOverIsKeptByLaterWrites) {
    start();
    // 0 is the opposite of the default 1, so a write that put the default back would show.
    // save_drkMtr is the later write of another topic, and it has to carry the 0 along.
    master().ads_underage = 0;
    core::save_save_all();
    core::save_drkMtr();
    EXPECT_EQ(file()["ads_underage"].get<double>(), 0);
    start();
    EXPECT_EQ(master().ads_underage, 0);
}

// A key to remove from the played file, and the text that follows "BAD LOAD - " in the log when
// the load does not find it.
struct MissingKey {
    std::string key;
    std::string logged;
};

void PrintTo(const MissingKey& c, std::ostream* os) {
    *os << c.key;
}

class SaveRepairCases : public SaveTest, public ::testing::WithParamInterface<MissingKey> {};

TEST_P(SaveRepairCases, MissingRequiredKeyIsLoggedAndTheFileRewrittenFromMemory) {
    const MissingKey& c = GetParam();
    plat::Json m = played_file();
    // Guards the table: erasing a misspelled key would do nothing, and the test would then examine
    // an intact file.
    ASSERT_TRUE(m.contains(c.key));
    m.erase(c.key);
    write_file(m);
    start();

    EXPECT_TRUE(h->log_has("BAD LOAD - " + c.logged)) << c.key;
    std::vector<std::string> lines = h->log_lines();
    // Gives the index of the first matching line, or the number of lines when there is none. The
    // comparisons below form a rising chain that ends under that number, so together they prove
    // the order and also that every one of the lines is present.
    auto at = [&](const std::string& s) {
        return std::find(lines.begin(), lines.end(), s) - lines.begin();
    };
    EXPECT_LT(at("BAD LOAD - " + c.logged), at("BAD LOAD - Destroying old map"));
    EXPECT_LT(at("BAD LOAD - Destroying old map"), at("BAD LOAD - Creating new map"));
    EXPECT_LT(at("BAD LOAD - Creating new map"), at("BAD LOAD - Saving all"));
    EXPECT_LT(at("BAD LOAD - Saving all"), std::ptrdiff_t(lines.size()));

    // Every key is back; the lost one holds what memory held, the rest what was loaded.
    plat::Json got = file();
    ASSERT_TRUE(got.contains(c.key));
    // The launch counts go up as usual, and the removed key gets its first-start value because the
    // load had nothing to put in its place. Without drkMtr, for example, the file ends with 0
    // where 750 stood but keeps its 12 runs.
    plat::Json want = played_file();
    want["version_crnt_run_num"] = 5;
    want["version_any_run_num"] = 10;
    want[c.key] = new_file()[c.key];
    // A lost purchase takes the bot's equipment with it: a bot not owned cannot stay on.
    if (c.key == "store_3_item_2purchased") want["store_3_item_equipped"] = -4;
    expect_same_map(want, got);
}

// The purchase message carries the key itself, whereas "Store Equipped" is shared by the equipped
// keys, so the log alone does not tell which of those was lost.
INSTANTIATE_TEST_SUITE_P(
    Save, SaveRepairCases,
    ::testing::Values(MissingKey{"ads_underage", "Personal Adverts Underage"},
                      MissingKey{"agree_privacyPolicy", "Agreement Privacy Policy"},
                      MissingKey{"agree_termsAndConditions", "Agreement Terms & Conditions"},
                      MissingKey{"ads_consent_personal", "Personalised Ads Consent"},
                      MissingKey{"run_num_crnt", "Run Number Current"},
                      MissingKey{"score_best_1", "Best Scores"}, MissingKey{"drkMtr", "DarkMatter"},
                      MissingKey{"store_3_item_2purchased",
                                 "Store Purchased: store_3_item_2purchased"},
                      MissingKey{"store_2_item_equipped", "Store Equipped"},
                      MissingKey{"stng_graphics", "Graphics"},
                      MissingKey{"stng_audio_vol_master", "Audio Vol Master"},
                      MissingKey{"stng_audio_vol_music", "Audio Vol Music"},
                      MissingKey{"stng_audio_vol_sfx", "Audio Vol SFX"}),
    [](const ::testing::TestParamInfo<MissingKey>& i) {
        // isalnum needs a value in the unsigned char range, hence the cast. Other characters
        // become underscores so that the key makes a valid test name.
        std::string n;
        for (char ch : i.param.key) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

TEST_F(SaveRepair, MissingEffectsVolumeKeepsEverythingElse) {
    plat::Json m = played_file();
    // With the key gone, the effects channel stays at its starting volume of 1. The repair writes
    // from memory, so it must run without disturbing what did load, such as the master volume of
    // 0.5.
    m.erase("stng_audio_vol_sfx");
    write_file(m);
    start();
    EXPECT_DOUBLE_EQ(audio().chnl[core::chnl_sfx].chnl_vol, 1);
    EXPECT_DOUBLE_EQ(audio().vol_master, 0.5);
    EXPECT_DOUBLE_EQ(store().drkMtr_crnt, 750);
    EXPECT_EQ(master().agree_termsAndConditions, 1);
}

TEST_F(SaveRepair, MissingTutorialKeyIsOnlyLogged) {
    plat::Json m = played_file();
    m.erase("tutorial_completed");
    write_file(m);
    start();
    EXPECT_TRUE(h->log_has("BAD LOAD - tutorial_completed"));
    EXPECT_FALSE(h->log_has("BAD LOAD - Destroying old map"));
    EXPECT_EQ(master().tutorial_completed, 0);
    EXPECT_EQ(master().tutorial_completed_num, 2);
    EXPECT_DOUBLE_EQ(store().drkMtr_crnt, 750);
    // The start still writes its launch count, but that write does not add the absent key. An
    // optional key therefore stays missing until its own writer saves it.
    EXPECT_FALSE(file().contains("tutorial_completed"));
}

TEST_F(SaveRepair, ValueOfTheWrongTypeCountsAsMissing) {
    plat::Json m = played_file();
    // The text "750" is not converted to a number. It takes the same path as a missing key, so the
    // repaired file holds the default 0 while the run count of 12 survives.
    m["drkMtr"] = "750";
    write_file(m);
    start();
    EXPECT_TRUE(h->log_has("BAD LOAD - DarkMatter"));
    EXPECT_DOUBLE_EQ(file()["drkMtr"].get<double>(), 0);
    EXPECT_EQ(score().run_num_crnt, 12);
}

// A stray volume, the value it must become, and a function that reads it from the running game;
// for the music channel that function checks the muting as well.
struct VolumeCase {
    std::string name;
    std::string key;
    double stored;
    double want;
    std::function<double(SaveTest&)> loaded;
};

void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveVolumeCases : public SaveTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SaveVolumeCases, ALoadedVolumeIsKeptWithinZeroToOne) {
    const VolumeCase& c = GetParam();
    plat::Json m = played_file();
    // A volume out of range is corrected and not reported: 2 becomes 1 and -1 becomes 0, and the
    // log shows no bad load.
    m[c.key] = c.stored;
    write_file(m);
    start();
    EXPECT_DOUBLE_EQ(c.loaded(*this), c.want);
    EXPECT_FALSE(h->log_has("BAD LOAD"));
    // Another topic's write must not put the stray value back.
    core::save_drkMtr();
    EXPECT_DOUBLE_EQ(file()[c.key].get<double>(), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Save, SaveVolumeCases,
    ::testing::Values(
        VolumeCase{"master_high", "stng_audio_vol_master", 2, 1,
                   [](SaveTest& t) { return t.audio().vol_master; }},
        VolumeCase{"master_low", "stng_audio_vol_master", -1, 0,
                   [](SaveTest& t) { return t.audio().vol_master; }},
        VolumeCase{"music_high", "stng_audio_vol_music", 2, 1,
                   [](SaveTest& t) {
                       // A music volume cut from 2 to 1 leaves the channel unmuted, while one
                       // raised from -1 to 0 mutes it just as a stored 0 does.
                       EXPECT_EQ(t.audio().music_muted, 0);
                       return t.audio().chnl[core::chnl_music].chnl_vol;
                   }},
        VolumeCase{"music_low", "stng_audio_vol_music", -1, 0,
                   [](SaveTest& t) {
                       EXPECT_EQ(t.audio().music_muted, 1);
                       return t.audio().chnl[core::chnl_music].chnl_vol;
                   }},
        VolumeCase{"sfx_high", "stng_audio_vol_sfx", 2, 1,
                   [](SaveTest& t) { return t.audio().chnl[core::chnl_sfx].chnl_vol; }},
        VolumeCase{"sfx_low", "stng_audio_vol_sfx", -1, 0,
                   [](SaveTest& t) { return t.audio().chnl[core::chnl_sfx].chnl_vol; }}),
    [](const auto& i) { return i.param.name; });

// Every key read into an int, with a value a hand-edited file could hold.
struct IntKey {
    std::string key;
    std::string logged;
    // True when a missing value makes the start rewrite the file, false when it only leaves a line
    // in the log.
    bool required;
    // The value expected in memory when the stored one is refused. As a double it compares
    // directly with field and with the largest int, which a double holds exactly.
    double dflt;
    std::function<double(SaveTest&)> field;
    // An equipped key: a number that is no row leaves the default without a word.
    bool names_row = false;
};

void PrintTo(const IntKey& c, std::ostream* os) {
    *os << c.key;
}

class SaveIntKeyCases : public SaveTest, public ::testing::WithParamInterface<IntKey> {};

TEST_P(SaveIntKeyCases, AValueNoIntHoldsCountsAsMissingAndTheLargestIsKept) {
    const IntKey& c = GetParam();
    const double kMax = 2147483647;
    // Two values lie far outside the int range, one is a fraction, one is text, and 2147483647 is
    // the largest that fits. The played file is built anew in each round, so a repair in one
    // leaves no trace in the next.
    for (const plat::Json& stored : {plat::Json(1e300), plat::Json(-1e300), plat::Json(1.5),
                                     plat::Json("NaN"), plat::Json(kMax)}) {
        SCOPED_TRACE("stored " + stored.dump());
        plat::Json m = played_file();
        m[c.key] = stored;
        write_file(m);
        start();
        const bool fits = stored == plat::Json(kMax);
        // The largest int is taken as it is; a launch count one up from it stays there.
        EXPECT_EQ(c.field(*this), fits && !c.names_row ? kMax : c.dflt);
        // Text counts as missing for every key, but an equipped key takes a number that names no
        // row and quietly keeps its default. So 1.5 is reported for stng_graphics but not for
        // store_3_item_equipped, which just ends as -4.
        const bool missing = stored.is_string() || (!fits && !c.names_row);
        EXPECT_EQ(h->log_has("BAD LOAD - " + c.logged), missing);
        EXPECT_EQ(h->log_has("BAD LOAD - Destroying old map"), missing && c.required);
        // For a number, the log gives the reason on the line after the report, so that line must
        // exist before it is read. The expected value is formatted by json_encode, so 1e300 need
        // not be spelled out here in the form the game prints.
        if (missing && stored.is_number()) {
            std::vector<std::string> lines = h->log_lines();
            auto at = std::find(lines.begin(), lines.end(), "BAD LOAD - " + c.logged);
            ASSERT_TRUE(at != lines.end() && at + 1 != lines.end());
            EXPECT_EQ(*(at + 1),
                      c.key + ": " + plat::json_encode(stored) + " is no whole number in range");
        }
        // Only a required key causes the rewrite, so only then is the default expected on disk.
        if (missing && c.required) {
            EXPECT_EQ(file()[c.key].get<double>(), c.dflt);
        }
    }
}

// The launch counts and the tutorial keys are the optional ones here. The three equipped keys pass
// true at the end for names_row, because even 2147483647 is a valid int for them but no row.
INSTANTIATE_TEST_SUITE_P(
    Save, SaveIntKeyCases,
    ::testing::Values(
        IntKey{"version_crnt_run_num", "Version Current Run Num", false, 0,
               [](SaveTest& t) { return t.master().version_crnt_run_num; }},
        IntKey{"version_any_run_num", "Version Any Run Num", false, 0,
               [](SaveTest& t) { return t.master().version_any_run_num; }},
        IntKey{"ads_underage", "Personal Adverts Underage", true, 1,
               [](SaveTest& t) { return t.master().ads_underage; }},
        IntKey{"agree_privacyPolicy", "Agreement Privacy Policy", true, 0,
               [](SaveTest& t) { return t.master().agree_privacyPolicy; }},
        IntKey{"agree_termsAndConditions", "Agreement Terms & Conditions", true, 0,
               [](SaveTest& t) { return t.master().agree_termsAndConditions; }},
        IntKey{"ads_consent_personal", "Personalised Ads Consent", true, 0,
               [](SaveTest& t) { return t.master().ads_consent_personal; }},
        IntKey{"run_num_crnt", "Run Number Current", true, 0,
               [](SaveTest& t) { return t.score().run_num_crnt; }},
        IntKey{"stng_graphics", "Graphics", true, 2,
               [](SaveTest& t) { return t.vis().stng_graphics; }},
        IntKey{"tutorial_completed", "tutorial_completed", false, 0,
               [](SaveTest& t) { return t.master().tutorial_completed; }},
        IntKey{"tutorial_completed_num", "tutorial_completed_num", false, 0,
               [](SaveTest& t) { return t.master().tutorial_completed_num; }},
        IntKey{"store_0_item_equipped", "Store Equipped", true, actors::char_ihp,
               [](SaveTest& t) { return t.store().item_equip[actors::storefront_char][0]; }, true},
        IntKey{"store_2_item_equipped", "Store Equipped", true, -4,
               [](SaveTest& t) { return t.store().item_equip[actors::storefront_psv][0]; }, true},
        IntKey{"store_3_item_equipped", "Store Equipped", true, -4,
               [](SaveTest& t) { return t.store().item_equip[actors::storefront_bot][0]; }, true}),
    [](const auto& i) { return i.param.key; });

TEST_F(SaveWriters, ARunNumberAtTheLargestIntStaysThereThroughARun) {
    plat::Json m = played_file();
    // One more run would overflow an int, so the count has to stop at 2147483647.
    m["run_num_crnt"] = 2147483647;
    write_file(m);
    start();
    test_support::enter_empty_space(*h, 0);
    // With no character left over, the one in the coming run is supplied by the run start.
    plat::instance_destroy_kind(actors::o_player::kind_id());
    test_support::place_planet(actors::planet_medium, 540, 600);
    // Calls recorded before the button press are skipped, so the play_start found below belongs to
    // this run.
    const size_t mark = h->analytics_calls().size();
    screens::scr_mPlay_btn_play_active();
    const auto& calls = h->analytics_calls();
    auto start_call = std::find_if(calls.begin() + long(mark), calls.end(), [](const auto& c) {
        return c.value("name", "") == "play_start";
    });
    ASSERT_NE(start_call, calls.end());
    EXPECT_EQ((*start_call)["params"][0][1], 2147483647);
    // Two frames are needed: after the first the run start is still waiting, and the second enters
    // play.
    h->step(2);
    ASSERT_EQ(core::gameState, core::gS_play);
    // Ending the run must leave the count at its limit both in memory and in the file.
    core::gS_set_playDeath("star");
    EXPECT_EQ(score().run_num_crnt, 2147483647);
    EXPECT_EQ(file()["run_num_crnt"].get<double>(), 2147483647);
}

TEST_F(SaveStoreLoad, StoredZeroCannotTakeAwayTheFirstCharacter) {
    plat::Json m = played_file();
    // Row 0 is marked as not owned and yet equipped. The load must go on treating it as owned,
    // since it is also the row a load falls back on when the stored character row is unusable.
    m["store_0_item_0purchased"] = 0;
    m["store_0_item_equipped"] = 0;
    write_file(m);
    start();
    EXPECT_EQ(store().item_store_char[actors::char_ihp].item_purchased, 1);
    EXPECT_EQ(store().item_equip[actors::storefront_char][0], actors::char_ihp);
}

// stored is a double so that a fraction such as 2.5 can be tried; want is the row expected in
// memory after the load.
struct EquipCase {
    std::string name;
    double stored;
    int want;
};

void PrintTo(const EquipCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveEquipCases : public SaveTest, public ::testing::WithParamInterface<EquipCase> {};

TEST_P(SaveEquipCases, OnlyAnOwnedRowOrNothingIsEquipped) {
    // There are bot rows 0 to 3. Row 3 exists but is not owned, 9 is past the end and 2.5 is no
    // whole row, so all three end as -4. None of them counts as a bad load, so the file is not
    // repaired.
    plat::Json m = played_file();
    m["store_3_item_equipped"] = GetParam().stored;  // only Kay (row 2) is owned
    write_file(m);
    start();
    EXPECT_EQ(store().item_equip[actors::storefront_bot][0], GetParam().want);
    EXPECT_FALSE(h->log_has("BAD LOAD"));
}

INSTANTIATE_TEST_SUITE_P(Save, SaveEquipCases,
                         ::testing::Values(EquipCase{"owned", 2, actors::bot_kay},
                                           EquipCase{"nothing", -4, -4},
                                           EquipCase{"not_owned", 3, -4},
                                           EquipCase{"no_such_row", 9, -4},
                                           EquipCase{"fraction", 2.5, -4}),
                         [](const auto& i) { return i.param.name; });

// The exact bytes of every file a fixed run of program starts and writers leaves behind,
// against the recording in save_golden.txt: key order, number forms and which keys each write
// carries. On a difference the bytes written are kept as save_golden.actual.txt in the working
// directory; a deliberate change of format is recorded by copying that file over the recording.
TEST_F(SaveBytes, AFixedScenarioWritesTheRecordedFiles) {
    std::string got;
    // Each call adds a labelled snapshot of the whole file, so the recording depends on the order
    // of the steps: a writer's entry also contains what the writers before it saved.
    auto record = [&](const std::string& what) {
        got += "# " + what + "\n" + read_bytes(dir.file("data") + "/" + kFile) + "\n";
    };
    start();
    record("first start");
    start();
    record("second start: the launch count");
    plat::Json m = played_file();
    m["reset"] = 1;
    write_file(m);
    start();
    record("reset");
    m = played_file();
    m.erase("tutorial_completed");
    write_file(m);
    start();
    record("an optional key missing: the launch count only");
    m = played_file();
    m.erase("stng_audio_vol_sfx");
    write_file(m);
    start();
    record("a required key missing: the repair");

    // Every topic changed in memory before any writer runs.
    score().run_num_crnt = 13;
    score().score_run_best = {55, 400.5, 120};
    store().drkMtr_crnt = 1234;
    store().item_store_psv[actors::psv_player_magnet_orb].item_purchased = 1;
    // The bot stays purchased and is only taken off, which gives the equipped writer a change of
    // its own to show.
    store().item_equip[actors::storefront_bot][0] = -4;
    vis().stng_graphics = core::graphics_high;
    audio().vol_master = 0.75;
    core::audio_channel_set_vol(core::chnl_music, 0.5, 0);
    core::audio_channel_set_vol(core::chnl_sfx, 0, 0);
    master().tutorial_completed_num = 3;
    // From here only the save calls separate the snapshots. The first still shows the loaded
    // drkMtr of 750, and 1234 appears only with the second, so a topic written too early would
    // change the bytes.
    core::save_score();
    record("save_score");
    core::save_drkMtr();
    record("save_drkMtr");
    core::save_store_item_purchased(actors::storefront_psv, actors::psv_player_magnet_orb);
    record("save_store_item_purchased");
    core::save_store_item_equipped(actors::storefront_bot);
    record("save_store_item_equipped");
    core::save_graphics();
    record("save_graphics");
    core::save_audio();
    record("save_audio");
    core::save_tutorial_completed();
    record("save_tutorial_completed");

    // The recording is found beside this source file through __FILE__. If the compiler was given a
    // relative path, the test has to run from a directory where that path still leads there.
    const std::string golden =
        (std::filesystem::path(__FILE__).parent_path() / "save_golden.txt").string();
    const std::string want = read_bytes(golden);
    // A run that matches writes nothing, so a file left by an earlier failure stays as it was.
    if (got != want) std::ofstream("save_golden.actual.txt", std::ios::binary) << got;
    EXPECT_EQ(got, want) << "recording: " << golden
                         << "; written: save_golden.actual.txt in the working directory";
}

TEST_F(SaveDamagedFile, CountsAsAFirstStartAndTheCopyStaysAside) {
    std::filesystem::create_directories(dir.file("data"));
    const std::string path = dir.file("data") + "/" + kFile;
    // Written through the storage layer first, so that the file carries a valid check and the bit
    // flipped below is the one thing wrong with it.
    ASSERT_TRUE(plat::storage_save(path, played_file()));
    std::string damaged;
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        damaged = ss.str();
    }
    damaged[damaged.size() - 3] ^= 0x20;  // one flipped bit in the body fails the check
    // The temporary stream closes at the end of this statement, so the damaged bytes are in the
    // file before the game starts.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;

    start();
    expect_same_map(new_file(), file());
    // 0 and not 10: nothing from the damaged file is used, not even its launch counts.
    EXPECT_EQ(master().version_any_run_num, 0);
    std::ifstream aside(path + ".bad", std::ios::binary);
    ASSERT_TRUE(aside.good()) << "the damaged copy was not kept";
    std::stringstream ss;
    ss << aside.rdbuf();
    EXPECT_EQ(ss.str(), damaged);
}

TEST_F(SaveDamagedFile, WritersWaitForTheLoad) {
    write_file(played_file());
    // start() cannot serve here because it loads at once. The directory is set before the writer
    // is called, so a write that was not held back would reach the played file and replace its 750
    // with the value of a store that has loaded nothing.
    HarnessConfig cfg;
    cfg.data_dir = dir.file("data");
    h = std::make_unique<GameHarness>(cfg);
    core::save_set_dir(h->data_dir());
    core::save_drkMtr();  // before the boot's load: the file must not be overwritten
    EXPECT_DOUBLE_EQ(h->read_save(kFile)["drkMtr"].get<double>(), 750);
    core::save_boot_load(master());
    // The writer called too early must not spoil the load that follows, so the stored 750 still
    // reaches the store.
    EXPECT_DOUBLE_EQ(store().drkMtr_crnt, 750);
}

}  // namespace
