/*
 * Opens an SDL window with a renderer for it, and closes both again when the object dies. Create
 * takes every step that can fail and hands finished handles to the constructor; a failing step
 * logs, undoes the steps before it and returns null. Drawing itself is left to the base class,
 * which holds the renderer.
 */
#include "engine/render/WindowGraphics.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<WindowGraphics> WindowGraphics::Create(const std::string& title, int width, int height,
                                                       bool resizable) {
    // SDL counts initialisations of a subsystem, so this success must be matched by exactly one
    // SDL_QuitSubSystem: on the failure paths below, or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Graphics: no display: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_SHOWN | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, flags);
    if (!window) {
        Log::Error(std::string("Graphics: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // A sliver of a window would squash the view to nothing; keep at least the UI's reference size.
    SDL_SetWindowMinimumSize(window, 320, 180);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(std::string("Graphics: cannot draw into the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<WindowGraphics>(new WindowGraphics(window, renderer));
}

WindowGraphics::WindowGraphics(SDL_Window* window, SDL_Renderer* renderer)
    : SdlGraphics(renderer), window_(window) {}

WindowGraphics::~WindowGraphics() {
    // The renderer belongs to the window and has to go first. The base destructor runs only after
    // this body, when the window is already destroyed.
    DestroyRenderer();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowGraphics::Present() {
    FlushClear();
    SDL_RenderPresent(renderer());
}

SDL_Surface* WindowGraphics::softwareTarget() const { return SDL_GetWindowSurface(window_); }

uint32_t WindowGraphics::windowId() const { return SDL_GetWindowID(window_); }

}  // namespace engine
