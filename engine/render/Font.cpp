/*
 * Opens TrueType faces through SDL_ttf, measures text and renders single lines to textures.
 * Default shares one font per pixel size through a cache of weak pointers, guarded by a mutex
 * together with the default path. Load bypasses that cache and gives the caller a font of its own.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::filesystem::path gDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
std::mutex gFontsMutex;
// Weak pointers let a face close once its last user drops it; the expired entry stays and is
// refilled on the next request.
std::map<int, std::weak_ptr<Font>> gDefaults;

bool EnsureTtf() {
    // The static runs once, so a failed start is remembered: later loads return nullptr without
    // another attempt or log line.
    static const bool ok = [] {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Font: cannot start the rasteriser: ") + TTF_GetError());
            return false;
        }
        return true;
    }();
    return ok;
}
}  // namespace

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, int pixelSize) {
    if (!EnsureTtf()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f) {
        Log::Error("Font: cannot read \"" + file.string() + "\": " + TTF_GetError());
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(f, pixelSize));
}

std::shared_ptr<Font> Font::Default(int pixelSize) {
    // Clamping before the lookup makes requests for 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    std::lock_guard lock(gFontsMutex);
    if (auto f = gDefaults[pixelSize].lock()) return f;
    // The lock is held while loading, so two threads cannot open the same size twice. A failure
    // stores an empty pointer, and the next call tries again.
    auto f = Load(gDefaultPath, pixelSize);
    gDefaults[pixelSize] = f;
    return f;
}

void Font::SetDefaultPath(std::filesystem::path path) {
    std::lock_guard lock(gFontsMutex);
    gDefaultPath = std::move(path);
    // Fonts already handed out keep the old face; only later Default calls see the new path.
    gDefaults.clear();
}

Font::~Font() {
    // TTF itself stays up for the process: fonts may be released after static teardown began.
    TTF_CloseFont(font_);
}

int Font::lineHeight() const { return TTF_FontLineSkip(font_); }
int Font::ascent() const { return TTF_FontAscent(font_); }

Vector2 Font::MeasureLine(std::string_view utf8) const {
    if (utf8.empty()) return {0, float(TTF_FontHeight(font_))};
    int w = 0, h = 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    std::string s(utf8);
    TTF_SizeUTF8(font_, s.c_str(), &w, &h);
    return {float(w), float(h)};
}

Vector2 Font::Measure(std::string_view utf8) const {
    float width = 0;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t end = utf8.find('\n', start);
        std::string_view line = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        width = std::max(width, MeasureLine(line).x);
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // The last line counts its full height and the others the line skip: with height 20 and skip
    // 22, three lines give 20 + 2 * 22 = 64. A trailing line break adds an empty line.
    return {width, float(TTF_FontHeight(font_) + (lines - 1) * lineHeight())};
}

std::shared_ptr<Texture> Font::RenderLine(std::string_view utf8) const {
    if (utf8.empty()) return nullptr;
    std::string s(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Error(std::string("Font: cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    auto t = Texture::FromSurface(surface);
    if (t) t->set_filterMode(FilterMode::Bilinear);
    return t;
}

}  // namespace engine
