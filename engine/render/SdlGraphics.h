#pragma once
// Drawing over an SDL_Renderer: the shared body of the window and offscreen backends.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/SoftwareBlit.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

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

    // A software device scales pixels on the processor at every draw, so a texture drawn at the
    // same scaled (or mirrored) size on two draws keeps a copy made at that size, redrawn only
    // when the size or the texture's pixels change. The least recently drawn copies go first
    // once their bytes pass the budget.
    size_t scaledCopyCount() const;
    size_t scaledCopyBytes() const { return copyBytes_; }
    void SetScaledCopyBudget(size_t bytes);

protected:
    // Takes ownership of `renderer`.
    explicit SdlGraphics(SDL_Renderer* renderer);
    void ApplyClip(const std::optional<RectInt>& clip) override;
    SDL_Renderer* renderer() const { return renderer_; }
    // Does a clear that is still waiting (before showing or reading the frame).
    void FlushClear();
    // Destroys the renderer early (before a subclass frees what it draws into).
    void DestroyRenderer();
    // The pixels a software device draws into, written directly for rotated pieces; null
    // draws those through SDL's triangle filler.
    virtual SDL_Surface* softwareTarget() const { return nullptr; }

private:
    // A drawn piece of a texture: source pixels, destination size, mirroring (1 x, 2 y).
    struct CopyKey {
        uint64_t texture = 0;
        int x = 0, y = 0, w = 0, h = 0, dw = 0, dh = 0, flip = 0;
        // The part of the scaled piece kept, when it is far larger than the target (a picture
        // zoomed in): the rectangle of it over the target, from its top-left. Empty: all of it.
        int cx = 0, cy = 0, cw = 0, ch = 0;
        bool operator==(const CopyKey&) const = default;
    };
    struct CopyKeyHash {
        size_t operator()(const CopyKey& k) const;
    };
    struct ScaledCopy {
        std::weak_ptr<const Texture> source;  // dead sources are swept away
        // None until the same key is drawn again; then the pixels themselves where the device's
        // target is reachable (drawn straight into it), else SDL's texture.
        blit::RunImage image;
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;                 // the source's pixels the copy was made from
        uint32_t seenVersion = 0;
        size_t bytes = 0;
        bool opaque = false;
        std::list<CopyKey>::iterator lru;
    };
    struct Opacity {
        std::weak_ptr<const Texture> source;
        uint32_t version = 0;
        bool opaque = false;
    };

    bool HasPixels(const ScaledCopy& copy) const { return copy.texture || !copy.image.empty(); }
    // The software target when its pixels can be written directly (a layout the blits know).
    SDL_Surface* DirectTarget() const;
    // Gets the target ready for direct writes: what SDL has queued lands first. Gives the area
    // that may be drawn (the target inside the clip).
    RectInt BeginDirect(const SDL_Surface& target);
    SDL_Texture* Upload(const Texture& texture);
    void FillClear(Color32 c);
    // Draws an opaque piece one to one; one that covers the whole target takes a waiting clear's place.
    void CopyOpaque(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst);
    const ScaledCopy* ScaledCopyFor(const Texture& texture, SDL_Texture* upload, const CopyKey& key);
    bool MakeScaledCopy(SDL_Texture* upload, const CopyKey& key, ScaledCopy& copy);
    // Whether a piece of the upload is opaque, remembered per piece and version.
    bool Opaque(const Texture& texture, SDL_Texture* upload, const CopyKey& rect);
    void DropCopyPixels(ScaledCopy& copy);
    void EvictCopies(const CopyKey* keep);
    void SweepDeadCopies();
    void ReleaseCopies();
    void DrawSoftwareQuadsAndTriangles(SDL_Texture* t, const Texture& texture, std::span<const Vertex> vertices,
                                       std::span<const int> indices);
    void DrawSoftwareTriangles(SDL_Texture* t, const Texture& texture, std::span<const Vertex> vertices,
                               std::span<const int> indices);
    void DrawSoftwareColourQuads(std::span<const Vertex> vertices, std::span<const int> indices);
    // A piece under an affine map, written straight into the software target.
    void DrawRotated(SDL_Texture* t, SDL_Surface& target, const RectInt& area, const blit::Map& map, Color32 color);
    // Untextured opaque triangles on the software device; false when they are left to SDL.
    bool FillSoftwareTriangles(std::span<const Vertex> vertices, std::span<const int> indices);

    SDL_Renderer* renderer_ = nullptr;
    uint64_t serial_ = 0;
    std::optional<Color32> pendingClear_;  // a software clear not done yet
    bool clippedAway_ = false;
    bool software_ = false;          // SDL's software renderer (its triangle filler needs help)
    std::vector<Vertex> scratch_;  // an empty clip: SDL would treat it as no clip at all
    std::unordered_map<CopyKey, ScaledCopy, CopyKeyHash> copies_;
    std::list<CopyKey> lru_;  // most recently drawn first
    size_t copyBytes_ = 0;
    size_t copyBudget_ = size_t(96) << 20;
    std::unordered_map<CopyKey, Opacity, CopyKeyHash> opacity_;
};

}  // namespace engine
