#pragma once
// Software drawing into memory: no display, no window, same pictures as the window backend.

#include <memory>

#include "engine/render/SdlGraphics.h"

struct SDL_Surface;

namespace engine {

class OffscreenGraphics final : public SdlGraphics {
public:
    // Logs and returns nullptr when the target cannot be made.
    static std::unique_ptr<OffscreenGraphics> Create(int width, int height);
    ~OffscreenGraphics() override;

    bool offscreen() const override { return true; }
    void Present() override {}

protected:
    SDL_Surface* softwareTarget() const override { return target_; }

private:
    OffscreenGraphics(SDL_Renderer* renderer, SDL_Surface* target);
    SDL_Surface* target_;
};

}  // namespace engine
