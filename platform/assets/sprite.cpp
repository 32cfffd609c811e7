/*
 * Keeps sprites in a process-wide registry: a vector indexed by id, and a map from name to id that
 * must stay in step with it. A definition is first turned into a finished sprite, with frames of
 * one size and its bounding box worked out, and then stored as a new entry or over the old one.
 * Readers go by id and get zeros for an unknown one, while asking by an unknown name can register
 * a placeholder.
 */
#include "platform/assets/sprite.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

#include "platform/log/log.h"

namespace plat {
namespace {

struct Registry {
    std::vector<Sprite> sprites;
    std::unordered_map<std::string, SpriteId> by_name;
};

Registry& reg() {
    static Registry r;
    return r;
}

// Magenta and black checks with a border: impossible to mistake for real art.
Image placeholder_image() {
    Image img(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool border = x < 2 || y < 2 || x > 29 || y > 29;
            bool check = ((x / 8) + (y / 8)) % 2 == 0;
            img.at(x, y) = border || check ? Rgba{255, 0, 255, 255} : Rgba{0, 0, 0, 255};
        }
    return img;
}

Sprite build(SpriteDef def) {
    Sprite s;
    s.name = std::move(def.name);
    // One transparent pixel stands in for missing frames, so front() below is valid and the sprite
    // has at least one frame.
    if (def.frames.empty()) def.frames.push_back(Image(1, 1));
    s.width = def.frames.front().w;
    s.height = def.frames.front().h;
    for (Image& f : def.frames) {
        if (f.w != s.width || f.h != s.height) {
            log_line("sprite: frames of " + s.name + " differ in size; resized to the first");
            Image fixed(s.width, s.height);
            // Nothing is scaled: the overlap at the top left is copied and the rest stays
            // transparent. In an 8 x 8 sprite, a 10 x 4 frame loses two columns and gains four
            // clear rows.
            for (int y = 0; y < std::min(f.h, s.height); ++y)
                for (int x = 0; x < std::min(f.w, s.width); ++x) fixed.at(x, y) = f.at(x, y);
            f = std::move(fixed);
        }
    }
    s.xorig = def.xorig;
    s.yorig = def.yorig;
    s.mask = def.mask;
    // Measured after the size fix above, so pixels cropped away do not count.
    s.bbox = def.bbox_auto ? opaque_bounds(def.frames) : def.bbox;
    s.frames = std::move(def.frames);
    return s;
}

}  // namespace

BBox opaque_bounds(std::span<const Image> frames) {
    int l = INT_MAX, t = INT_MAX, r = -1, b = -1;
    // Each row is read from both ends inward only as far as its first opaque pixel: the star's
    // glow alone has four million.
    for (const Image& img : frames)
        for (int y = 0; y < img.h && img.w > 0; ++y) {
            const Rgba* row = &img.at(0, y);
            int x0 = 0;
            while (x0 < img.w && row[x0].a == 0) ++x0;
            if (x0 == img.w) continue;
            // The row is known to hold an opaque pixel by now, so the scan from the right needs no
            // bounds check; it stops at x0 at the latest.
            int x1 = img.w - 1;
            while (row[x1].a == 0) --x1;
            l = std::min(l, x0);
            t = std::min(t, y);
            r = std::max(r, x1);
            b = std::max(b, y);
        }
    if (r < 0) return BBox{0, 0, 0, 0};  // fully transparent: a point at the corner
    // Edges are inclusive: a lone opaque pixel at (3, 5) gives {3, 5, 3, 5}.
    return BBox{l, t, r, b};
}

SpriteId sprite_add(SpriteDef def) {
    Registry& r = reg();
    auto it = r.by_name.find(def.name);
    // The lookup above has to come first, because the name is moved out of def here. Building does
    // not touch the map, so the iterator stays valid.
    Sprite s = build(std::move(def));
    if (it != r.by_name.end()) {
        Sprite& old = r.sprites[size_t(it->second)];
        // Taken from the old sprite before it is overwritten; a freshly built one starts at 0.
        s.version = old.version + 1;
        old = std::move(s);
        return it->second;
    }
    SpriteId id = SpriteId(r.sprites.size());
    r.by_name.emplace(s.name, id);
    r.sprites.push_back(std::move(s));
    return id;
}

SpriteId sprite_find(std::string_view name) {
    Registry& r = reg();
    auto it = r.by_name.find(std::string(name));
    return it == r.by_name.end() ? kNoSprite : it->second;
}

SpriteId sprite_get(std::string_view name) {
    SpriteId id = sprite_find(name);
    if (id != kNoSprite) return id;
    log_line("sprite: no sprite named \"" + std::string(name) + "\"; drawing a placeholder");
    SpriteDef def;
    def.name = std::string(name);
    def.frames.push_back(placeholder_image());
    def.xorig = 16;
    def.yorig = 16;
    id = sprite_add(std::move(def));
    // Set after adding, as a definition has no such field. A later sprite_add under this name
    // stores a new Sprite, which clears the mark but keeps the id.
    reg().sprites[size_t(id)].placeholder = true;
    return id;
}

bool sprite_exists(SpriteId id) { return id >= 0 && size_t(id) < reg().sprites.size(); }

const Sprite* sprite_data(SpriteId id) {
    return sprite_exists(id) ? &reg().sprites[size_t(id)] : nullptr;
}

int sprite_count() { return int(reg().sprites.size()); }

int sprite_get_number(SpriteId id) {
    const Sprite* s = sprite_data(id);
    return s ? int(s->frames.size()) : 0;
}
int sprite_get_width(SpriteId id) {
    const Sprite* s = sprite_data(id);
    return s ? s->width : 0;
}
int sprite_get_height(SpriteId id) {
    const Sprite* s = sprite_data(id);
    return s ? s->height : 0;
}
double sprite_get_xoffset(SpriteId id) {
    const Sprite* s = sprite_data(id);
    return s ? s->xorig : 0;
}
double sprite_get_yoffset(SpriteId id) {
    const Sprite* s = sprite_data(id);
    return s ? s->yorig : 0;
}
BBox sprite_get_bbox(SpriteId id) {
    const Sprite* s = sprite_data(id);
    return s ? s->bbox : BBox{};
}

void sprite_registry_clear() {
    reg().sprites.clear();
    reg().by_name.clear();
}

int sprite_frame_index(SpriteId id, double subimg) {
    int n = sprite_get_number(id);
    if (n <= 0 || !std::isfinite(subimg)) return 0;
    // The remainder keeps the sign of the dividend, hence the correction below. With 4 frames, 5.7
    // floors to 5 and gives 1; -0.5 floors to -1, stays -1 and becomes 3.
    long long f = (long long)std::floor(subimg) % n;
    if (f < 0) f += n;
    return int(f);
}

}  // namespace plat
