#pragma once
// Drawing over an SDL_Renderer: the shared body of the window and offscreen backends.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Graphics.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlGraphics : public Graphics {
public:
    ~SdlGraphics() override;
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    int width() const override;
    int height() const override;
    void Clear(Color color) override;
    void DrawTexture(const Texture& texture, const Rect& source, const Rect& dest, Color tint, bool flipX = false,
                     bool flipY = false) override;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void FillRect(const Rect& rect, Color color) override;
    std::shared_ptr<Texture> ReadPixels() override;

    // Frees a texture's device copy if that device still exists (textures may outlive devices).
    static void ReleaseUpload(uint64_t device, SDL_Texture* texture);

protected:
    // Takes ownership of `renderer`.
    explicit SdlGraphics(SDL_Renderer* renderer);
    void ApplyClip(const std::optional<RectInt>& clip) override;
    SDL_Renderer* renderer() const { return renderer_; }
    // Destroys the renderer early (before a subclass frees what it draws into).
    void DestroyRenderer();

private:
    SDL_Texture* Upload(const Texture& texture);
    void DrawSoftwareTriangles(SDL_Texture* t, const Texture& texture, std::span<const Vertex> vertices,
                               std::span<const int> indices);

    SDL_Renderer* renderer_ = nullptr;
    uint64_t serial_ = 0;
    bool clippedAway_ = false;
    bool software_ = false;          // SDL's software renderer (its triangle filler needs help)
    std::vector<Vertex> scratch_;  // an empty clip: SDL would treat it as no clip at all
};

}  // namespace engine
