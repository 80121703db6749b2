#include "engine/render/SdlGraphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Serials of the devices alive now; a texture's upload is freed only while its device lives.
std::mutex gDevicesMutex;
std::unordered_set<uint64_t> gLiveDevices;
uint64_t gNextSerial = 1;

static_assert(sizeof(Color32) == sizeof(SDL_Color));
constexpr Uint32 kDeviceFormat = SDL_PIXELFORMAT_ARGB8888;
}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer) : renderer_(renderer) {
    std::lock_guard lock(gDevicesMutex);
    serial_ = gNextSerial++;
    gLiveDevices.insert(serial_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlGraphics::~SdlGraphics() { DestroyRenderer(); }

void SdlGraphics::DestroyRenderer() {
    if (!renderer_) return;
    {
        std::lock_guard lock(gDevicesMutex);
        gLiveDevices.erase(serial_);
    }
    SDL_DestroyRenderer(renderer_);  // frees every texture uploaded to it
    renderer_ = nullptr;
}

void SdlGraphics::ReleaseUpload(uint64_t device, SDL_Texture* texture) {
    if (!texture) return;
    std::lock_guard lock(gDevicesMutex);
    if (gLiveDevices.count(device)) SDL_DestroyTexture(texture);
}

int SdlGraphics::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlGraphics::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

SDL_Texture* SdlGraphics::Upload(const Texture& texture) {
    if (texture.uploadedDevice_ == serial_ && texture.uploaded_) {
        if (texture.uploadedVersion_ == texture.version_) return texture.uploaded_;
    } else {
        // Uploaded to another device (or never): start over for this one.
        ReleaseUpload(texture.uploadedDevice_, texture.uploaded_);
        const int pad = software_ ? 1 : 0;
        texture.uploaded_ = SDL_CreateTexture(renderer_, kDeviceFormat, SDL_TEXTUREACCESS_STATIC,
                                              texture.width_ + pad, texture.height_ + pad);
        texture.uploadedDevice_ = serial_;
        if (!texture.uploaded_) {
            Log::Error(std::string("Graphics: cannot upload a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture.uploaded_, SDL_BLENDMODE_BLEND);
    }
    // Devices blend fastest from their own pixel layout, so convert once here, not at every draw.
    // Software devices get one more column and row repeating the edge (see DrawTriangles).
    const int w = texture.width_, h = texture.height_, pad = software_ ? 1 : 0, pw = w + pad;
    std::vector<uint32_t> converted(size_t(pw) * size_t(h + pad));
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, texture.surface_->pixels, texture.surface_->pitch,
                      kDeviceFormat, converted.data(), pw * 4);
    if (pad) {
        for (int y = 0; y < h; ++y) converted[size_t(y * pw + w)] = converted[size_t(y * pw + w - 1)];
        std::copy_n(converted.begin() + ptrdiff_t((h - 1) * pw), pw, converted.begin() + ptrdiff_t(h * pw));
    }
    SDL_UpdateTexture(texture.uploaded_, nullptr, converted.data(), pw * 4);
    SDL_SetTextureScaleMode(texture.uploaded_,
                            texture.filter_ == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    texture.uploadedVersion_ = texture.version_;
    return texture.uploaded_;
}

void SdlGraphics::Clear(Color color) {
    if (clippedAway_) return;
    Color32 c = Color32::From(color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // Clear ignores the clip rectangle in SDL; a clipped clear fills the clip area instead.
    if (auto clip = currentClip()) {
        SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
        SDL_RenderFillRect(renderer_, &r);
    } else {
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlGraphics::DrawTexture(const Texture& texture, const Rect& source, const Rect& dest, Color tint,
                              bool flipX, bool flipY) {
    if (clippedAway_ || dest.width == 0 || dest.height == 0 || tint.a <= 0) return;
    SDL_Texture* t = Upload(texture);
    if (!t) return;
    Color32 c = Color32::From(tint);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_Rect src{0, 0, texture.width(), texture.height()};
    if (source.width > 0 && source.height > 0)
        src = {int(std::lround(source.x)), int(std::lround(source.y)), int(std::lround(source.width)),
               int(std::lround(source.height))};
    // Negative sizes mirror, as a flip.
    SDL_FRect dst{dest.x, dest.y, dest.width, dest.height};
    if (dst.w < 0) dst.x += dst.w, dst.w = -dst.w, flipX = !flipX;
    if (dst.h < 0) dst.y += dst.h, dst.h = -dst.h, flipY = !flipY;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip)
        SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    else
        SDL_RenderCopyF(renderer_, t, &src, &dst);
}

void SdlGraphics::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
    if (clippedAway_ || vertices.empty()) return;
    SDL_Texture* t = nullptr;
    if (texture) {
        t = Upload(*texture);
        if (!t) return;
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    for (int i : indices)
        if (i < 0 || size_t(i) >= vertices.size()) {
            Log::Error("Graphics: triangle index out of range");
            return;
        }
    if (t && software_) {
        DrawSoftwareTriangles(t, *texture, vertices, indices);
        return;
    }
    const Vertex& v0 = vertices.front();
    constexpr int stride = sizeof(Vertex);
    SDL_RenderGeometryRaw(renderer_, t, &v0.position.x, stride, reinterpret_cast<const SDL_Color*>(&v0.color),
                          stride, &v0.uv.x, stride, int(vertices.size()), indices.empty() ? nullptr : indices.data(),
                          int(indices.size()), sizeof(int));
}

namespace {
// SDL's software filler takes each corner's texel as a whole number and spreads a triangle's
// texel span [lo, hi] over one texel less than it covers, so the last row and column of a
// picture would show only at its very edge. Corners are given here so that the filler's
// result lands on the true span: the high end is moved one texel out (into the repeated edge
// of the padded upload) and corners between are spread to match.
void FitSpan(float (&p)[3], float size) {
    float lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
    lo = std::clamp(std::round(lo), 0.0f, size);
    hi = std::clamp(std::round(hi), 0.0f, size);
    const float range = hi - lo;
    for (float& v : p) {
        float texel = range >= 1 ? lo + (std::clamp(v, lo, hi) - lo) * (range + 1) / range : lo;
        texel = std::floor(texel + 0.5f);
        // As a coordinate on the padded upload, safely inside the whole number it stands for.
        v = texel >= size + 1 ? 1.0f : (texel + 0.5f) / (size + 1);
    }
}
}  // namespace

void SdlGraphics::DrawSoftwareTriangles(SDL_Texture* t, const Texture& texture, std::span<const Vertex> vertices,
                                        std::span<const int> indices) {
    const size_t count = indices.empty() ? vertices.size() / 3 * 3 : indices.size() / 3 * 3;
    scratch_.resize(count);
    const float w = float(texture.width()), h = float(texture.height());
    for (size_t i = 0; i < count; i += 3) {
        float u[3], v[3];
        for (size_t k = 0; k < 3; ++k) {
            const Vertex& src = vertices[indices.empty() ? i + k : size_t(indices[i + k])];
            scratch_[i + k] = src;
            u[k] = src.uv.x * w;
            v[k] = src.uv.y * h;
        }
        FitSpan(u, w);
        FitSpan(v, h);
        for (size_t k = 0; k < 3; ++k) scratch_[i + k].uv = {u[k], v[k]};
        // SDL turns triangle pairs that form an upright rectangle into a plain copy, which would
        // read the adjusted corners wrongly; a shift of a thousandth of a pixel keeps them triangles.
        scratch_[i].position.x += 0.001f;
    }
    if (scratch_.empty()) return;
    const Vertex& v0 = scratch_.front();
    constexpr int stride = sizeof(Vertex);
    SDL_RenderGeometryRaw(renderer_, t, &v0.position.x, stride, reinterpret_cast<const SDL_Color*>(&v0.color),
                          stride, &v0.uv.x, stride, int(scratch_.size()), nullptr, 0, 0);
}

void SdlGraphics::FillRect(const Rect& rect, Color color) {
    if (clippedAway_) return;
    Color32 c = Color32::From(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRectF(renderer_, &r);
}

std::shared_ptr<Texture> SdlGraphics::ReadPixels() {
    auto out = Texture::Create(width(), height());
    if (!out) return nullptr;
    // Read the whole target, whatever clip is in force.
    SDL_Rect all{0, 0, out->width(), out->height()};
    if (SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, out->surface()->pixels,
                             out->surface()->pitch) != 0) {
        Log::Error(std::string("Graphics: cannot read pixels: ") + SDL_GetError());
        return nullptr;
    }
    out->Apply();
    return out;
}

void SdlGraphics::ApplyClip(const std::optional<RectInt>& clip) {
    clippedAway_ = clip && (clip->width <= 0 || clip->height <= 0);
    if (!clip || clippedAway_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace engine
