#pragma once
// Drawing into a desktop window (hardware renderer when there is one, software otherwise).

#include <memory>
#include <string>

#include "engine/render/SdlGraphics.h"

struct SDL_Window;

namespace engine {

class WindowGraphics final : public SdlGraphics {
public:
    // Opens the window; logs and returns nullptr when there is no display.
    static std::unique_ptr<WindowGraphics> Create(const std::string& title, int width, int height, bool resizable);
    ~WindowGraphics() override;

    bool offscreen() const override { return false; }
    void Present() override;
    uint32_t windowId() const;

protected:
    // Asked for only when the window draws in software: its surface is what that device fills.
    SDL_Surface* softwareTarget() const override;

private:
    WindowGraphics(SDL_Window* window, SDL_Renderer* renderer);
    SDL_Window* window_;
};

}  // namespace engine
