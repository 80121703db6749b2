/*
 * Wraps an SDL surface that is in RGBA32 by the time the constructor gets it, which lets pixel
 * access use fixed four-byte steps. The texture owns that surface from then on, and the destructor
 * frees it together with its upload.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SdlGraphics.h"

namespace engine {

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Atomic because SpriteAssets loads sheets, and so constructs textures, on several threads.
std::atomic<uint64_t> gNextTextureId{1};

// Consumes its argument: the original is freed once conversion was tried, even if that failed and
// null is returned. Null passes straight through.
SDL_Surface* ToRgba(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return converted;
}
}  // namespace

Texture::Texture(SDL_Surface* surface)
    : surface_(surface), width_(surface->w), height_(surface->h), id_(gNextTextureId++) {
    // Blits from this surface then copy colour and alpha unchanged instead of blending over the
    // target.
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
}

Texture::~Texture() {
    SdlGraphics::ReleaseUpload(uploadedDevice_, uploaded_);
    SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
    SDL_Surface* s = ToRgba(IMG_Load(file.c_str()));
    if (!s) {
        Log::Error("Texture: cannot read \"" + file.string() + "\": " + IMG_GetError());
        return nullptr;
    }
    auto t = std::shared_ptr<Texture>(new Texture(s));
    t->name_ = file.stem().string();
    return t;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    // Zero or negative sizes are raised to 1, so a texture has at least one pixel.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("Texture: cannot allocate: ") + SDL_GetError());
        return nullptr;
    }
    auto t = std::shared_ptr<Texture>(new Texture(s));
    t->Fill(fill);
    return t;
}

// Takes ownership of the surface, so the caller must not free or use it afterwards, not even when
// nullptr comes back.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    SDL_Surface* s = ToRgba(surface);
    if (!s) return nullptr;
    return std::shared_ptr<Texture>(new Texture(s));
}

void Texture::set_filterMode(FilterMode mode) {
    if (filter_ == mode) return;
    filter_ = mode;
    Apply();
}

uint32_t Texture::GetPixelRGBA(int x, int y) const {
    // Outside the image the result is 0, transparent black, which GetPixel passes on.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Rows advance by pitch, since SDL may pad them beyond width * 4 bytes.
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    // Red ends up in the top byte: opaque red reads as 0xFF0000FF.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

Color Texture::GetPixel(int x, int y) const {
    uint32_t v = GetPixelRGBA(x, y);
    return Color::FromBytes(uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    auto* p = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture::Fill(Color c) {
    // ToByte rounds to nearest, so a channel of 0.5 (127.5) is stored as 128.
    SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)));
}

bool Texture::SavePng(const std::filesystem::path& file) const {
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        Log::Error("Texture: cannot write \"" + file.string() + "\": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
