#include "engine/render/SdlGraphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <mutex>
#include <vector>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/SoftwareBlit.h"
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
    ReleaseCopies();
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
        // A software device's uploads stay readable: its scaled copies are made from them.
        texture.uploaded_ = SDL_CreateTexture(renderer_, kDeviceFormat,
                                              software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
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
    // Once a frame is a good time to let go of copies whose textures are gone.
    SweepDeadCopies();
    if (clippedAway_) return;
    Color32 c = Color32::From(color);
    // A software clear writes every pixel; an opaque picture over the whole target (a tank's
    // background) writes them again, so the clear waits for whatever is drawn first.
    if (software_ && !currentClip()) {
        pendingClear_ = c;
        return;
    }
    FillClear(c);
}

void SdlGraphics::FillClear(Color32 c) {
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

void SdlGraphics::FlushClear() {
    if (!pendingClear_) return;
    const Color32 c = *pendingClear_;
    pendingClear_.reset();
    // Asked for with no clip, so the whole target (SDL's clear ignores the clip rectangle).
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlGraphics::CopyOpaque(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst) {
    // Placed as the device places copies: whole pixels, fractions cut off.
    if (pendingClear_ && !currentClip()) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        const int x = int(dst.x), y = int(dst.y);
        if (x <= 0 && y <= 0 && x + int(dst.w) >= w && y + int(dst.h) >= h) pendingClear_.reset();
    }
    FlushClear();
    SDL_RenderCopyF(renderer_, t, src, &dst);
}

void SdlGraphics::DrawTexture(const Texture& texture, const Rect& source, const Rect& dest, Color tint,
                              bool flipX, bool flipY) {
    if (clippedAway_ || dest.width == 0 || dest.height == 0 || tint.a <= 0) return;
    SDL_Texture* t = Upload(texture);
    if (!t) return;
    Color32 c = Color32::From(tint);
    SDL_Rect src{0, 0, texture.width(), texture.height()};
    if (source.width > 0 && source.height > 0)
        src = {int(std::lround(source.x)), int(std::lround(source.y)), int(std::lround(source.width)),
               int(std::lround(source.height))};
    // Negative sizes mirror, as a flip.
    SDL_FRect dst{dest.x, dest.y, dest.width, dest.height};
    if (dst.w < 0) dst.x += dst.w, dst.w = -dst.w, flipX = !flipX;
    if (dst.h < 0) dst.y += dst.h, dst.h = -dst.h, flipY = !flipY;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // The software device places and sizes a copy by whole pixels, cutting off fractions.
    CopyKey key{texture.id_, src.x, src.y, src.w, src.h, int(dst.w), int(dst.h), flip};
    const bool inside = src.x >= 0 && src.y >= 0 && src.w > 0 && src.h > 0 && src.x + src.w <= texture.width_ &&
                        src.y + src.h <= texture.height_;
    const bool pointFilter = texture.filter_ == FilterMode::Point;
    if (software_ && pointFilter && inside && (flip || key.dw != src.w || key.dh != src.h)) {
        // A piece many times the target's size (a background under a zoomed-in camera) keeps only
        // what lies over the target: whole, the frames of an animated one outgrow the budget and
        // each is made again at its turn.
        if (const SDL_Surface* direct = DirectTarget();
            direct && int64_t(key.dw) * key.dh > 2 * int64_t(direct->w) * direct->h) {
            const int x = int(dst.x), y = int(dst.y);
            const int left = std::max(0, -x), top = std::max(0, -y);
            const int right = std::min(key.dw, direct->w - x), bottom = std::min(key.dh, direct->h - y);
            if (right <= left || bottom <= top) return;
            key.cx = left, key.cy = top, key.cw = right - left, key.ch = bottom - top;
        }
        const ScaledCopy* copy = ScaledCopyFor(texture, t, key);
        SDL_Surface* target = copy && !copy->image.empty() ? DirectTarget() : nullptr;
        if (target) {
            // As the device places copies: fractions cut off.
            const int x = int(dst.x) + key.cx, y = int(dst.y) + key.cy;
            const int kw = key.cw > 0 ? key.cw : key.dw, kh = key.ch > 0 ? key.ch : key.dh;
            if (copy->opaque && c.a == 255 && pendingClear_ && !currentClip() && x <= 0 && y <= 0 &&
                x + kw >= target->w && y + kh >= target->h)
                pendingClear_.reset();
            const RectInt area = BeginDirect(*target);
            copy->image.Draw({static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h}, area, x,
                             y, c);
            return;
        }
        if (copy && copy->texture) {
            SDL_SetTextureColorMod(copy->texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(copy->texture, c.a);
            const bool opaque = copy->opaque && c.a == 255;
            SDL_SetTextureBlendMode(copy->texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const SDL_FRect at{dst.x, dst.y, float(key.dw), float(key.dh)};
            if (opaque) {
                CopyOpaque(copy->texture, nullptr, at);
                return;
            }
            FlushClear();
            SDL_RenderCopyF(renderer_, copy->texture, nullptr, &at);
            return;
        }
    }
    // Opaque pixels replace what is under them: no blending needed (a tint's alpha still blends).
    const bool opaque = software_ && pointFilter && inside && c.a == 255 &&
                        Opaque(texture, t, {texture.id_, src.x, src.y, src.w, src.h});
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    if (opaque && !flip && key.dw == src.w && key.dh == src.h) {
        CopyOpaque(t, &src, dst);
        return;
    }
    SDL_Surface* target = software_ && inside && !flip && key.dw == src.w && key.dh == src.h ? DirectTarget() : nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (target && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
        const RectInt area = BeginDirect(*target);
        const auto* from = static_cast<const uint32_t*>(pixels) + ptrdiff_t(src.y) * (pitch / 4) + src.x;
        blit::Copy({static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h}, area,
                   {from, pitch / 4}, src.w, src.h, int(dst.x), int(dst.y), c);
        SDL_UnlockTexture(t);
        return;
    }
    FlushClear();
    if (flip)
        SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    else
        SDL_RenderCopyF(renderer_, t, &src, &dst);
}

size_t SdlGraphics::CopyKeyHash::operator()(const CopyKey& k) const {
    uint64_t h = k.texture * 0x9E3779B97F4A7C15ull;
    for (int v : {k.x, k.y, k.w, k.h, k.dw, k.dh, k.flip, k.cx, k.cy, k.cw, k.ch})
        h = (h ^ uint32_t(v)) * 0x100000001B3ull;
    return size_t(h ^ (h >> 29));
}

size_t SdlGraphics::scaledCopyCount() const {
    size_t n = 0;
    for (const auto& [key, copy] : copies_) n += HasPixels(copy) ? 1 : 0;
    return n;
}

void SdlGraphics::SetScaledCopyBudget(size_t bytes) {
    copyBudget_ = bytes;
    EvictCopies(nullptr);
}

namespace {
// True when every pixel (device layout, alpha in the top byte) is fully opaque.
bool OpaqueRows(const void* pixels, int pitch, int w, int h) {
    for (int y = 0; y < h; ++y) {
        const auto* p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + ptrdiff_t(y) * pitch);
        for (int x = 0; x < w; ++x)
            if ((p[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// What a key costs while it holds no pixels (it only remembers that it was drawn).
constexpr size_t kSeenBytes = 64;
constexpr int kLargestCopy = 16384;
// Keys remembered at most, with or without pixels (sizes that change every frame add up).
constexpr size_t kMostKeys = 4096;
}  // namespace

const SdlGraphics::ScaledCopy* SdlGraphics::ScaledCopyFor(const Texture& texture, SDL_Texture* upload,
                                                          const CopyKey& key) {
    if (key.dw <= 0 || key.dh <= 0 || key.dw > kLargestCopy || key.dh > kLargestCopy) return nullptr;
    const size_t bytes = key.cw > 0 ? size_t(key.cw) * size_t(key.ch) * 4 : size_t(key.dw) * size_t(key.dh) * 4;
    if (bytes > copyBudget_ / 2) return nullptr;
    auto [it, added] = copies_.try_emplace(key);
    ScaledCopy& copy = it->second;
    if (added) {
        lru_.push_front(key);
        copy.lru = lru_.begin();
        copy.source = texture.weak_from_this();
        copy.bytes = kSeenBytes;
        copyBytes_ += kSeenBytes;
    } else {
        lru_.splice(lru_.begin(), lru_, copy.lru);
    }
    if (HasPixels(copy) && copy.version == texture.version_) return &copy;
    DropCopyPixels(copy);
    // A size or picture seen once may be passing (a tween, pixels changed every frame): drawing
    // it directly costs less than making a copy nobody draws again.
    if (copy.seenVersion != texture.version_) {
        copy.seenVersion = texture.version_;
        EvictCopies(&key);
        return nullptr;
    }
    if (!MakeScaledCopy(upload, key, copy)) return nullptr;
    copy.version = texture.version_;
    copyBytes_ += copy.bytes - kSeenBytes;
    EvictCopies(&key);
    return &copy;
}

bool SdlGraphics::MakeScaledCopy(SDL_Texture* upload, const CopyKey& key, ScaledCopy& copy) {
    // The same steps the device takes to draw a piece scaled: the uploaded piece stretched to
    // the whole destination size by nearest texels, then mirrored.
    void* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    SDL_QueryTexture(upload, nullptr, nullptr, &w, &h);
    if (SDL_LockTexture(upload, nullptr, &pixels, &pitch) != 0) {
        Log::Error(std::string("Graphics: cannot read an upload: ") + SDL_GetError());
        return false;
    }
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, kDeviceFormat);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, key.dw, key.dh, 32, kDeviceFormat);
    bool ok = from && scaled;
    if (ok) {
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_Rect piece{key.x, key.y, key.w, key.h}, whole{0, 0, key.dw, key.dh};
        ok = SDL_BlitScaled(from, &piece, scaled, &whole) == 0;
    }
    SDL_FreeSurface(from);
    SDL_UnlockTexture(upload);
    if (ok) {
        auto row = [&](int y) {
            return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(scaled->pixels) + ptrdiff_t(y) * scaled->pitch);
        };
        if (key.flip & SDL_FLIP_HORIZONTAL)
            for (int y = 0; y < key.dh; ++y) std::reverse(row(y), row(y) + key.dw);
        if (key.flip & SDL_FLIP_VERTICAL)
            for (int y = 0; y < key.dh / 2; ++y) std::swap_ranges(row(y), row(y) + key.dw, row(key.dh - 1 - y));
        if (DirectTarget()) {
            const bool part = key.cw > 0;
            const auto* first = static_cast<const uint32_t*>(scaled->pixels) +
                                (part ? ptrdiff_t(key.cy) * (scaled->pitch / 4) + key.cx : 0);
            copy.image = blit::RunImage(first, scaled->pitch / 4, part ? key.cw : key.dw, part ? key.ch : key.dh);
            copy.opaque = copy.image.opaque();
            copy.bytes = copy.image.bytes();
            SDL_FreeSurface(scaled);
            return true;
        }
        copy.opaque = OpaqueRows(scaled->pixels, scaled->pitch, key.dw, key.dh);
        copy.texture = SDL_CreateTexture(renderer_, kDeviceFormat, SDL_TEXTUREACCESS_STATIC, key.dw, key.dh);
        ok = copy.texture && SDL_UpdateTexture(copy.texture, nullptr, scaled->pixels, scaled->pitch) == 0;
    }
    SDL_FreeSurface(scaled);
    if (!ok) {
        Log::Error(std::string("Graphics: cannot make a scaled copy: ") + SDL_GetError());
        if (copy.texture) SDL_DestroyTexture(copy.texture);
        copy.texture = nullptr;
        return false;
    }
    SDL_SetTextureScaleMode(copy.texture, SDL_ScaleModeNearest);
    copy.bytes = size_t(key.dw) * size_t(key.dh) * 4;
    return true;
}

void SdlGraphics::DropCopyPixels(ScaledCopy& copy) {
    if (!HasPixels(copy)) return;
    if (copy.texture) SDL_DestroyTexture(copy.texture);
    copy.texture = nullptr;
    copy.image = {};
    copyBytes_ -= copy.bytes - kSeenBytes;
    copy.bytes = kSeenBytes;
}

void SdlGraphics::EvictCopies(const CopyKey* keep) {
    while ((copyBytes_ > copyBudget_ || copies_.size() > kMostKeys) && !lru_.empty()) {
        const CopyKey last = lru_.back();
        if (keep && last == *keep) break;  // only the copy in use is left
        auto it = copies_.find(last);
        DropCopyPixels(it->second);
        copyBytes_ -= it->second.bytes;
        lru_.pop_back();
        copies_.erase(it);
    }
}

void SdlGraphics::SweepDeadCopies() {
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        DropCopyPixels(it->second);
        copyBytes_ -= it->second.bytes;
        lru_.erase(it->second.lru);
        it = copies_.erase(it);
    }
    std::erase_if(opacity_, [](const auto& entry) { return entry.second.source.expired(); });
}

void SdlGraphics::ReleaseCopies() {
    for (auto& [key, copy] : copies_) DropCopyPixels(copy);
    copies_.clear();
    lru_.clear();
    opacity_.clear();
    copyBytes_ = 0;
}

bool SdlGraphics::Opaque(const Texture& texture, SDL_Texture* upload, const CopyKey& rect) {
    if (opacity_.size() >= kMostKeys && !opacity_.count(rect)) opacity_.clear();  // cheap to find again
    auto [it, added] = opacity_.try_emplace(rect);
    Opacity& o = it->second;
    if (!added && o.version == texture.version_) return o.opaque;
    o.source = texture.weak_from_this();
    o.version = texture.version_;
    o.opaque = false;
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect r{rect.x, rect.y, rect.w, rect.h};
    if (SDL_LockTexture(upload, &r, &pixels, &pitch) == 0) {
        o.opaque = OpaqueRows(pixels, pitch, rect.w, rect.h);
        SDL_UnlockTexture(upload);
    }
    return o.opaque;
}

void SdlGraphics::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
    if (clippedAway_ || vertices.empty()) return;
    SDL_Texture* t = nullptr;
    if (texture) {
        t = Upload(*texture);
        if (!t) return;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    for (int i : indices)
        if (i < 0 || size_t(i) >= vertices.size()) {
            Log::Error("Graphics: triangle index out of range");
            return;
        }
    if (t && software_) {
        DrawSoftwareQuadsAndTriangles(t, *texture, vertices, indices);
        return;
    }
    if (!t && FillSoftwareTriangles(vertices, indices)) return;
    if (!t && software_ && !indices.empty() && indices.size() % 6 == 0) {
        DrawSoftwareColourQuads(vertices, indices);
        return;
    }
    FlushClear();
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

namespace {
// The four distinct corners of two triangles (six indices), when there are exactly four.
bool FourCorners(const int* tri, int (&corners)[4]) {
    int n = 0;
    for (int k = 0; k < 6; ++k)
        if (std::find(corners, corners + n, tri[k]) == corners + n) {
            if (n == 4) return false;
            corners[n++] = tri[k];
        }
    return n == 4;
}

// When the triangles (a, b, c) and (a', b', c') make one upright rectangle split along a
// diagonal, with texture coordinates that follow its sides and one colour, gives its corners.
struct UprightQuad {
    float x0, y0, x1, y1;  // device pixels, left/top to right/bottom
    float u0, v0, u1, v1;  // at those sides
    Color32 color;
};
std::optional<UprightQuad> AsUprightQuad(std::span<const Vertex> vertices, const int* tri, bool textured = true) {
    int corners[4];
    if (!FourCorners(tri, corners)) return std::nullopt;
    // The two shared corners must be a diagonal (differ in both x and y).
    int shared[2], m = 0;
    for (int k = 0; k < 3; ++k)
        if (std::find(tri + 3, tri + 6, tri[k]) != tri + 6 && m < 2) shared[m++] = tri[k];
    if (m != 2) return std::nullopt;
    const Vertex &s0 = vertices[size_t(shared[0])], &s1 = vertices[size_t(shared[1])];
    if (s0.position.x == s1.position.x || s0.position.y == s1.position.y) return std::nullopt;
    UprightQuad q{s0.position.x, s0.position.y, s1.position.x, s1.position.y,
                  s0.uv.x, s0.uv.y, s1.uv.x, s1.uv.y, s0.color};
    for (int corner : corners) {
        const Vertex& v = vertices[size_t(corner)];
        const bool left = v.position.x == q.x0, top = v.position.y == q.y0;
        if ((!left && v.position.x != q.x1) || (!top && v.position.y != q.y1)) return std::nullopt;
        if (textured && (v.uv.x != (left ? q.u0 : q.u1) || v.uv.y != (top ? q.v0 : q.v1))) return std::nullopt;
        if (std::memcmp(&v.color, &q.color, sizeof(Color32)) != 0) return std::nullopt;
    }
    if (q.x0 > q.x1) std::swap(q.x0, q.x1), std::swap(q.u0, q.u1);
    if (q.y0 > q.y1) std::swap(q.y0, q.y1), std::swap(q.v0, q.v1);
    return q;
}
}  // namespace

namespace {
// Two triangles making a parallelogram over an upright piece of the texture (a rotated sprite),
// one colour: the map from device pixels to its texels and the pixels it may touch.
struct RotatedQuad {
    blit::Map map;
    RectInt area;
    Color32 color;
};
std::optional<RotatedQuad> AsRotatedQuad(std::span<const Vertex> vertices, const int* tri, float w, float h,
                                         const RectInt& bounds) {
    int corners[4];
    if (!FourCorners(tri, corners)) return std::nullopt;
    int shared[2], others[2], m = 0, o = 0;
    for (int corner : corners) {
        const bool inFirst = std::find(tri, tri + 3, corner) != tri + 3,
                   inSecond = std::find(tri + 3, tri + 6, corner) != tri + 6;
        if (inFirst && inSecond) {
            if (m == 2) return std::nullopt;
            shared[m++] = corner;
        } else {
            if (o == 2) return std::nullopt;
            others[o++] = corner;
        }
    }
    if (m != 2) return std::nullopt;
    // Texel coordinates, whole where they are within rounding of whole (as pieces are cut).
    auto texel = [&](int corner) {
        auto snap = [](double t) { return std::fabs(t - std::round(t)) < 1e-3 ? std::round(t) : t; };
        const Vertex& v = vertices[size_t(corner)];
        return std::pair{snap(double(v.uv.x) * w), snap(double(v.uv.y) * h)};
    };
    auto same = [](double a, double b) { return std::fabs(a - b) < 1e-3; };
    const auto [u0, v0] = texel(shared[0]);
    const auto [u1, v1] = texel(shared[1]);
    if (same(u0, u1) || same(v0, v1)) return std::nullopt;  // the shared side must be the diagonal
    for (double t : {u0, u1})
        if (t < 0 || t > w) return std::nullopt;
    for (double t : {v0, v1})
        if (t < 0 || t > h) return std::nullopt;
    // One other corner lies along u from the first shared corner, the other along v.
    auto [au, av] = texel(others[0]);
    auto [bu, bv] = texel(others[1]);
    int alongU = others[0], alongV = others[1];
    if (!(same(au, u1) && same(av, v0))) {
        std::swap(alongU, alongV);
        std::swap(au, bu);
        std::swap(av, bv);
    }
    if (!(same(au, u1) && same(av, v0) && same(bu, u0) && same(bv, v1))) return std::nullopt;
    const Vertex &p0 = vertices[size_t(shared[0])], &p1 = vertices[size_t(shared[1])];
    const Vertex &pu = vertices[size_t(alongU)], &pv = vertices[size_t(alongV)];
    if (std::fabs(pu.position.x + pv.position.x - p0.position.x - p1.position.x) > 0.01f ||
        std::fabs(pu.position.y + pv.position.y - p0.position.y - p1.position.y) > 0.01f)
        return std::nullopt;
    for (const Vertex* v : {&p1, &pu, &pv})
        if (std::memcmp(&v->color, &p0.color, sizeof(Color32)) != 0) return std::nullopt;
    RotatedQuad q;
    q.color = p0.color;
    if (!blit::MapFromCorners(p0.position, pu.position, pv.position, u0, v0, u1, v1, q.map)) return std::nullopt;
    float x0 = p0.position.x, x1 = x0, y0 = p0.position.y, y1 = y0;
    for (const Vertex* v : {&p1, &pu, &pv}) {
        x0 = std::min(x0, v->position.x), x1 = std::max(x1, v->position.x);
        y0 = std::min(y0, v->position.y), y1 = std::max(y1, v->position.y);
    }
    // Far outside the target the corners need not fit an int; nothing there is drawn anyway.
    const float lx = float(bounds.x), ly = float(bounds.y), hx = float(bounds.x + bounds.width),
                hy = float(bounds.y + bounds.height);
    x0 = std::clamp(std::floor(x0), lx, hx), x1 = std::clamp(std::ceil(x1), lx, hx);
    y0 = std::clamp(std::floor(y0), ly, hy), y1 = std::clamp(std::ceil(y1), ly, hy);
    q.area = RectInt{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    return q;
}
}  // namespace

void SdlGraphics::DrawSoftwareQuadsAndTriangles(SDL_Texture* t, const Texture& texture,
                                                std::span<const Vertex> vertices, std::span<const int> indices) {
    // Upright rectangles of a point-filtered texture are scaled copies (kept, like any drawn
    // texture); the rest go through the triangle filler, in the order given.
    if (texture.filter_ != FilterMode::Point || indices.empty() || indices.size() % 6 != 0) {
        FlushClear();
        DrawSoftwareTriangles(t, texture, vertices, indices);
        return;
    }
    size_t pending = 0;  // start of the triangles not drawn yet
    auto flush = [&](size_t end) {
        if (end > pending) {
            FlushClear();
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            DrawSoftwareTriangles(t, texture, vertices, indices.subspan(pending, end - pending));
        }
    };
    const float w = float(texture.width()), h = float(texture.height());
    SDL_Surface* target = DirectTarget();
    RectInt bounds{0, 0, target ? target->w : 0, target ? target->h : 0};
    if (auto clip = currentClip()) bounds = bounds.Intersect(*clip);
    for (size_t i = 0; i < indices.size(); i += 6) {
        const std::optional<UprightQuad> q = AsUprightQuad(vertices, &indices[i]);
        if (!q) {
            if (!target) continue;
            const std::optional<RotatedQuad> r = AsRotatedQuad(vertices, &indices[i], w, h, bounds);
            if (!r) continue;
            flush(i);
            pending = i + 6;
            DrawRotated(t, *target, r->area, r->map, r->color);
            continue;
        }
        // Texels as the triangle filler takes them (whole texel edges); pixels whose centres
        // the rectangle covers.
        const float tu0 = std::round(q->u0 * w), tu1 = std::round(q->u1 * w);
        const float tv0 = std::round(q->v0 * h), tv1 = std::round(q->v1 * h);
        const float px0 = std::ceil(q->x0 - 0.5f), px1 = std::ceil(q->x1 - 0.5f);
        const float py0 = std::ceil(q->y0 - 0.5f), py1 = std::ceil(q->y1 - 0.5f);
        if (tu0 == tu1 || tv0 == tv1 || std::min({tu0, tu1, tv0, tv1}) < 0 || std::max(tu0, tu1) > w ||
            std::max(tv0, tv1) > h || px1 <= px0 || py1 <= py0)
            continue;
        flush(i);
        pending = i + 6;
        const Rect source{std::min(tu0, tu1), std::min(tv0, tv1), std::fabs(tu1 - tu0), std::fabs(tv1 - tv0)};
        const Color32 c = q->color;
        DrawTexture(texture, source, {px0, py0, px1 - px0, py1 - py0}, Color::FromBytes(c.r, c.g, c.b, c.a),
                    tu0 > tu1, tv0 > tv1);
    }
    flush(indices.size());
}

bool SdlGraphics::FillSoftwareTriangles(std::span<const Vertex> vertices, std::span<const int> indices) {
    // Plain opaque triangles (a cavern's water, a wall line) go straight into the pixels; SDL's
    // filler takes several times as long. Anything blended is left to SDL.
    SDL_Surface* target = DirectTarget();
    if (!target) return false;
    const size_t count = indices.empty() ? vertices.size() / 3 * 3 : indices.size() / 3 * 3;
    auto at = [&](size_t i) -> const Vertex& { return vertices[indices.empty() ? i : size_t(indices[i])]; };
    for (size_t i = 0; i < count; i += 3)
        for (size_t k = 0; k < 3; ++k)
            if (at(i + k).color.a != 255 || std::memcmp(&at(i + k).color, &at(i).color, sizeof(Color32)) != 0)
                return false;
    const RectInt area = BeginDirect(*target);
    const blit::Target pixels{static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h};
    for (size_t i = 0; i < count; i += 3) {
        const Vertex &a = at(i), &b = at(i + 1), &c = at(i + 2);
        blit::FillTriangle(pixels, area, a.position, b.position, c.position, a.color);
    }
    return true;
}

SDL_Surface* SdlGraphics::DirectTarget() const {
    if (!software_) return nullptr;
    SDL_Surface* target = softwareTarget();
    if (!target || SDL_MUSTLOCK(target)) return nullptr;
    const Uint32 format = target->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? target : nullptr;
}

RectInt SdlGraphics::BeginDirect(const SDL_Surface& target) {
    FlushClear();
    SDL_RenderFlush(renderer_);
    RectInt area{0, 0, target.w, target.h};
    if (auto clip = currentClip()) area = area.Intersect(*clip);
    return area;
}

void SdlGraphics::DrawRotated(SDL_Texture* t, SDL_Surface& target, const RectInt& area, const blit::Map& map,
                              Color32 color) {
    if (area.width <= 0 || area.height <= 0) return;
    BeginDirect(target);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return;
    blit::Draw({static_cast<uint32_t*>(target.pixels), target.pitch / 4, target.w, target.h}, area,
               {static_cast<const uint32_t*>(pixels), pitch / 4}, map, color);
    SDL_UnlockTexture(t);
}

void SdlGraphics::DrawSoftwareColourQuads(std::span<const Vertex> vertices, std::span<const int> indices) {
    // Upright rectangles of one colour (panels, dims, bars) are filled as rectangles, over the
    // pixels whose centres they cover; SDL's triangle filler would work out a colour at every
    // pixel. The rest go to the filler, in the order given.
    size_t pending = 0;
    auto flush = [&](size_t end) {
        if (end <= pending) return;
        const std::span<const int> part = indices.subspan(pending, end - pending);
        constexpr int stride = sizeof(Vertex);
        const Vertex& v0 = vertices.front();
        SDL_RenderGeometryRaw(renderer_, nullptr, &v0.position.x, stride, reinterpret_cast<const SDL_Color*>(&v0.color),
                              stride, &v0.uv.x, stride, int(vertices.size()), part.data(), int(part.size()),
                              sizeof(int));
    };
    FlushClear();
    SDL_Surface* target = DirectTarget();
    for (size_t i = 0; i < indices.size(); i += 6) {
        const std::optional<UprightQuad> q = AsUprightQuad(vertices, &indices[i], false);
        if (!q) continue;
        flush(i);
        pending = i + 6;
        const int x0 = int(std::ceil(q->x0 - 0.5f)), x1 = int(std::ceil(q->x1 - 0.5f));
        const int y0 = int(std::ceil(q->y0 - 0.5f)), y1 = int(std::ceil(q->y1 - 0.5f));
        if (x1 <= x0 || y1 <= y0 || q->color.a == 0) continue;
        if (target) {
            const RectInt area = BeginDirect(*target).Intersect({x0, y0, x1 - x0, y1 - y0});
            blit::Fill({static_cast<uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h}, area,
                       q->color);
            continue;
        }
        SDL_SetRenderDrawColor(renderer_, q->color.r, q->color.g, q->color.b, q->color.a);
        const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderFillRect(renderer_, &r);
    }
    flush(indices.size());
}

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
    FlushClear();
    Color32 c = Color32::From(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRectF(renderer_, &r);
}

std::shared_ptr<Texture> SdlGraphics::ReadPixels() {
    FlushClear();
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
    FlushClear();  // over the whole target, as it was asked for
    clippedAway_ = clip && (clip->width <= 0 || clip->height <= 0);
    if (!clip || clippedAway_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace engine
