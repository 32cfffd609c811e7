// No drawing at all, for fast simulation: the shared code keeps its state (sizes, surfaces,
// draw settings) and skips every draw, since there is no renderer.
#include "platform/render/backend.h"

namespace plat::render_detail {
namespace {

class NoneBackend : public Backend {
  public:
    RenderBackend kind() const override { return RenderBackend::none; }
    SDL_Renderer* renderer() const override { return nullptr; }
};

}  // namespace

std::unique_ptr<Backend> make_none_backend() {
    return std::make_unique<NoneBackend>();
}

}  // namespace plat::render_detail
