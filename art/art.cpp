#include "art/art.h"
#include "art/asteroids.h"
#include "art/character_extras.h"
#include "art/hazards.h"
#include "art/particles.h"
#include "art/powerup_icons.h"
#include "art/store_icons.h"
#include "art/sounds.h"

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
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-';
        if (!ok) c = '_';
    }
    return s;
}

}  // namespace

void register_all() {
    register_planets();
    register_characters();
    register_orbs();
    register_star();
    register_walls();
    register_fonts();
    register_sounds();
    register_particles();
    register_asteroids();
    register_store_icons();
    register_powerup_icons();
    register_character_extras();
    register_hazards();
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
        if (!s) continue;
        std::string stem = file_stem(s->name);
        for (size_t f = 0; f < s->frames.size(); ++f) {
            std::string file = s->frames.size() == 1 ? stem : stem + "_" + std::to_string(f);
            std::string path = (std::filesystem::path(dir) / (file + ".png")).string();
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
