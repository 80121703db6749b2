#pragma once
// A picture in memory (RGBA, 8 bits a channel). Pixel coordinates start at the top-left corner.
// Drawing devices upload it on first use and again after Apply(); loading needs no device, so
// resources can be read in headless runs and on worker threads.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Reads a PNG (or any format SDL_image knows). Logs and returns nullptr on failure.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
    // A blank texture of the given size filled with `fill`; sizes below 1 become 1.
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::Clear());
    // Takes ownership of an RGBA32 surface (converted when it is in another format).
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    FilterMode filterMode() const { return filter_; }
    void set_filterMode(FilterMode mode);

    // Out-of-range reads give clear black; out-of-range writes are ignored.
    Color GetPixel(int x, int y) const;
    uint32_t GetPixelRGBA(int x, int y) const;  // 0xRRGGBBAA
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    // Marks the pixels changed so devices upload them again before the next draw.
    void Apply() { ++version_; }
    // Writes the pixels as a PNG; false (and a logged error) on failure.
    bool SavePng(const std::filesystem::path& file) const;

    SDL_Surface* surface() const { return surface_; }
    uint32_t version() const { return version_; }
    // Unique for the run (never reused, unlike addresses): devices key what they keep by it.
    uint64_t id() const { return id_; }

private:
    friend class SdlGraphics;
    explicit Texture(SDL_Surface* surface);

    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string name_;
    FilterMode filter_ = FilterMode::Point;
    uint32_t version_ = 1;
    uint64_t id_ = 0;
    // The copy uploaded to one device, identified by that device's serial; valid only while it lives.
    mutable SDL_Texture* uploaded_ = nullptr;
    mutable uint64_t uploadedDevice_ = 0;
    mutable uint32_t uploadedVersion_ = 0;
};

}  // namespace engine
