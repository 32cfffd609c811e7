// SDL's software renderer with no window, for headless runs and PNG screenshots. Frames are
// drawn into the shared code's canvases and stay there; nothing is shown.
#include <string>

#include "platform/log/log.h"
#include "platform/render/backend.h"

namespace plat::render_detail {
namespace {

class OffscreenBackend : public Backend {
  public:
    bool start() {
        // The software renderer needs a surface to live on; frames go into the canvases, so it
        // can stay tiny and need not change when the target is resized.
        home_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (home_) r_ = SDL_CreateSoftwareRenderer(home_);
        if (!r_) {
            log_line(std::string("render: no offscreen renderer: ") + SDL_GetError());
            return false;
        }
        return true;
    }

    ~OffscreenBackend() override {
        if (r_) SDL_DestroyRenderer(r_);
        if (home_) SDL_FreeSurface(home_);
    }

    RenderBackend kind() const override { return RenderBackend::offscreen; }
    SDL_Renderer* renderer() const override { return r_; }

  private:
    SDL_Surface* home_ = nullptr;
    SDL_Renderer* r_ = nullptr;
};

}  // namespace

std::unique_ptr<Backend> make_offscreen_backend(const RenderConfig&) {
    auto b = std::make_unique<OffscreenBackend>();
    if (!b->start()) return nullptr;
    return b;
}

}  // namespace plat::render_detail
