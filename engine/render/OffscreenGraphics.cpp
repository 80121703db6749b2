/*
 * Sets up an SDL software renderer that draws into a surface in memory, and owns both for the
 * object's lifetime.
 */
#include "engine/render/OffscreenGraphics.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
SDL_Surface* MakeTarget(int width, int height) {
    // Sizes below 1 are raised to 1, so a 0 x 0 request still gives a one-pixel target.
    return SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
}
}  // namespace

std::unique_ptr<OffscreenGraphics> OffscreenGraphics::Create(int width, int height) {
    SDL_Surface* target = MakeTarget(width, height);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        Log::Error(std::string("Graphics: cannot create the offscreen target: ") + SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    return std::unique_ptr<OffscreenGraphics>(new OffscreenGraphics(renderer, target));
}

OffscreenGraphics::OffscreenGraphics(SDL_Renderer* renderer, SDL_Surface* target)
    : SdlGraphics(renderer), target_(target) {}

OffscreenGraphics::~OffscreenGraphics() {
    // The renderer draws into target_, so it must go before the surface is freed; leaving it to
    // the base destructor would be too late.
    DestroyRenderer();
    SDL_FreeSurface(target_);
}

}  // namespace engine
