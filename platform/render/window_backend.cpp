// An SDL window with its renderer: accelerated when the system has one, SDL's software renderer
// when not. A finished frame is copied from its canvas to the window and presented.
#include <string>

#include "platform/log/log.h"
#include "platform/render/backend.h"

namespace plat::render_detail {
namespace {

class WindowBackend : public Backend {
  public:
    bool start(const RenderConfig& cfg) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log_line(std::string("render: no video: ") + SDL_GetError());
            return false;
        }
        video_started_ = true;
        window_ =
            SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             cfg.width, cfg.height, SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            log_line(std::string("render: cannot open a window: ") + SDL_GetError());
            return false;
        }
        r_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!r_) {
            log_line(std::string("render: no accelerated renderer (") + SDL_GetError() +
                     "); using software");
            r_ =
                SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
        if (!r_) {
            log_line(std::string("render: no renderer for the window: ") + SDL_GetError());
            return false;
        }
        return true;
    }

    ~WindowBackend() override {
        if (r_) SDL_DestroyRenderer(r_);
        if (window_) SDL_DestroyWindow(window_);
        if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    RenderBackend kind() const override { return RenderBackend::window; }
    SDL_Renderer* renderer() const override { return r_; }

    void present(SDL_Texture* frame) override {
        SDL_SetRenderTarget(r_, nullptr);
        SDL_RenderCopy(r_, frame, nullptr, nullptr);
        SDL_RenderPresent(r_);
    }

    // Asked with no canvas bound: with one bound, SDL answers the canvas's size, and a resized
    // window would keep drawing at its old size.
    void target_size(int* w, int* h) override {
        SDL_Texture* bound = SDL_GetRenderTarget(r_);
        SDL_SetRenderTarget(r_, nullptr);
        SDL_GetRendererOutputSize(r_, w, h);
        SDL_SetRenderTarget(r_, bound);
    }
    void resize_window(int w, int h) override { SDL_SetWindowSize(window_, w, h); }
    void window_size(int* w, int* h) override { SDL_GetWindowSize(window_, w, h); }
    void center_window() override {
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }

  private:
    bool video_started_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* r_ = nullptr;
};

}  // namespace

std::unique_ptr<Backend> make_window_backend(const RenderConfig& cfg) {
    auto b = std::make_unique<WindowBackend>();
    if (!b->start(cfg)) return nullptr;
    return b;
}

}  // namespace plat::render_detail
