/*
 * Gathers the painting jobs of the game's art sets and runs them together, and can write the
 * registered sprites out as PNG files. In register_all the plan calls only fill the job list, and
 * the work happens in the final run. dump_all reads the sprite registry, so it needs a
 * registration before it to have something to write.
 */
#include "art/art.h"

#include <filesystem>
#include <system_error>

#include "art/common.h"
#include "platform/assets/image.h"
#include "platform/assets/sprite.h"
#include "platform/log/log.h"

namespace art {
namespace {

// Sprite names are ours, but a file name never gets a separator or anything odd from one.
std::string file_stem(const std::string& name) {
    std::string s = name.empty() ? std::string("unnamed") : name;
    for (char& c : s) {
        // Checked byte by byte, so "a b/c" becomes "a_b_c" and a letter outside ASCII turns into
        // several underscores.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-';
        if (!ok) c = '_';
    }
    return s;
}

}  // namespace

void register_all(unsigned threads) {
    // A new set has to be planned before run, and its place in this list matters to the
    // registration order.
    Jobs jobs;
    plan_planets(jobs);
    plan_characters(jobs);
    plan_orbs(jobs);
    plan_star(jobs);
    plan_walls(jobs);
    jobs.add_main(register_fonts);
    plan_sounds(jobs);
    plan_particles(jobs);
    plan_asteroids(jobs);
    plan_store_icons(jobs);
    plan_powerup_icons(jobs);
    plan_character_extras(jobs);
    plan_hazards(jobs);
    plan_bombs(jobs);
    plan_backgrounds(jobs);
    plan_ui_kit(jobs);
    plan_pause_set(jobs);
    plan_home_settings(jobs);
    plan_agreement_set(jobs);
    plan_tutorial_set(jobs);
    plan_menu_boards(jobs);
    plan_store_ui(jobs);
    jobs.run(threads);
}

int dump_all(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        plat::log_line("art: cannot create the dump directory " + dir);
        return -1;
    }
    int written = 0;
    for (plat::SpriteId id = 0; id < plat::sprite_count(); ++id) {
        const plat::Sprite* s = plat::sprite_data(id);
        // An id without data is skipped and does not end the dump.
        if (!s) continue;
        std::string stem = file_stem(s->name);
        for (size_t f = 0; f < s->frames.size(); ++f) {
            std::string file = s->frames.size() == 1 ? stem : stem + "_" + std::to_string(f);
            std::string path = (std::filesystem::path(dir) / (file + ".png")).string();
            // Files written before a failure stay in the directory.
            if (!plat::image_save_png(s->frames[f], path)) {
                plat::log_line("art: dump stopped after " + std::to_string(written) + " files");
                return -1;
            }
            ++written;
        }
    }
    return written;
}

}  // namespace art
