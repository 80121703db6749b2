/*
 * Turns a PNG and its JSON settings into a list of named sprites that share one texture. Load
 * reads both files and hands the text to Slice, which tries "frames", then "grid", then the whole
 * image. Slicing is all or nothing: one bad entry returns an empty list, even if earlier sprites
 * were already built.
 */
#include "engine/render/SpriteSheet.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::SpriteSheet {

namespace {
using nlohmann::json;

// A key of the wrong type counts as missing, so "ppu": "32" gives the fallback and no error.
float Number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

bool HasNumbers(const json& j, std::initializer_list<const char*> keys) {
    for (const char* k : keys) {
        auto it = j.find(k);
        if (it == j.end() || !it->is_number()) return false;
    }
    return true;
}

std::vector<std::shared_ptr<Sprite>> Fail(std::string_view baseName, const std::string& why) {
    Log::Error("SpriteSheet \"" + std::string(baseName) + "\": " + why);
    return {};
}
}  // namespace

std::vector<std::shared_ptr<Sprite>> Slice(const std::shared_ptr<Texture>& texture, std::string_view text,
                                           std::string_view baseName) {
    if (!texture) return {};
    // The false turns off exceptions; malformed text yields a discarded value, which the next line
    // tests.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return Fail(baseName, "slicing file is not a JSON object");
    const float ppu = Number(doc, "ppu", kPixelsPerUnit);
    // Checked here because Sprite::Create would quietly swap a non-positive density for the
    // default.
    if (!(ppu > 0)) return Fail(baseName, "ppu must be positive");
    // Any string other than "bilinear" selects Point; without a string the texture keeps its
    // current filter.
    if (auto f = doc.find("filter"); f != doc.end() && f->is_string())
        texture->set_filterMode(*f == "bilinear" ? FilterMode::Bilinear : FilterMode::Point);
    const Vector2 defaultPivot{Number(doc, "px", 0.5f), Number(doc, "py", 0.5f)};
    const std::string base(baseName);
    std::vector<std::shared_ptr<Sprite>> out;

    // When both keys are present, "frames" wins and "grid" is not looked at.
    if (auto frames = doc.find("frames"); frames != doc.end()) {
        if (!frames->is_array()) return Fail(baseName, "\"frames\" must be a list");
        for (const json& f : *frames) {
            // out.size() is also the index of the current frame, since each completed pass adds
            // exactly one sprite.
            if (!f.is_object() || !HasNumbers(f, {"x", "y", "w", "h"}))
                return Fail(baseName, "frame " + std::to_string(out.size()) + " needs numbers x, y, w, h");
            Rect r{f["x"].get<float>(), f["y"].get<float>(), f["w"].get<float>(), f["h"].get<float>()};
            // Sprite::Create would clamp such a frame. On a 64-pixel-wide image, x = 56 with w =
            // 16 is refused here instead of shrinking to 8 pixels.
            if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.xMax() > texture->width() ||
                r.yMax() > texture->height())
                return Fail(baseName, "frame " + std::to_string(out.size()) + " lies outside the image");
            SpriteBorder border;
            if (auto b = f.find("border"); b != f.end()) {
                if (!b->is_array() || b->size() != 4 || !std::all_of(b->begin(), b->end(), [](const json& v) {
                        return v.is_number();
                    }))
                    return Fail(baseName, "a border is four numbers: left, bottom, right, top");
                border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
            }
            // Each pivot axis falls back on its own, so a frame giving just "py" still takes the
            // sheet's "px".
            auto s = Sprite::Create(texture, r, {Number(f, "px", defaultPivot.x), Number(f, "py", defaultPivot.y)},
                                    ppu, border);
            // Still possible for a frame under one pixel, such as w = 0.5; Create has logged it
            // already.
            if (!s) return {};
            auto n = f.find("name");
            s->set_name(n != f.end() && n->is_string() ? n->get<std::string>()
                                                        : base + "_" + std::to_string(out.size()));
            out.push_back(std::move(s));
        }
        return out;
    }
    if (auto grid = doc.find("grid"); grid != doc.end()) {
        if (!grid->is_object() || !HasNumbers(*grid, {"w", "h"}))
            return Fail(baseName, "\"grid\" needs numbers w and h");
        // Fractions are cut off, so a width of 0.5 becomes 0 and is refused below, before it could
        // be a divisor.
        const int w = (*grid)["w"].get<int>(), h = (*grid)["h"].get<int>();
        if (w <= 0 || h <= 0 || w > texture->width() || h > texture->height())
            return Fail(baseName, "grid cells must fit the image");
        // Partial cells at the right and bottom are ignored: a 70 x 32 image with 16 x 16 cells
        // has 4 columns and 2 rows.
        const int columns = texture->width() / w, rows = texture->height() / h;
        const int count = int(Number(*grid, "count", float(columns * rows)));
        if (count < 1 || count > columns * rows) return Fail(baseName, "grid count does not fit the image");
        for (int i = 0; i < count; ++i) {
            // With 4 columns of 16 x 16 cells, i = 5 is column 1, row 1, so the cell starts at
            // (16, 16).
            Rect r{float(i % columns * w), float(i / columns * h), float(w), float(h)};
            auto s = Sprite::Create(texture, r, defaultPivot, ppu);
            if (!s) return {};
            s->set_name(base + "_" + std::to_string(i));
            out.push_back(std::move(s));
        }
        return out;
    }
    // Only settings (density, pivot, filter): the whole image is one sprite.
    auto s = Sprite::Create(texture, {}, defaultPivot, ppu);
    if (!s) return {};
    s->set_name(base);
    return {s};
}

std::vector<std::shared_ptr<Sprite>> Load(const std::filesystem::path& png) {
    auto texture = Texture::Load(png);
    if (!texture) return {};
    const std::string base = png.stem().string();
    std::filesystem::path sidecar = png;
    sidecar.replace_extension(".json");
    std::ifstream in(sidecar, std::ios::binary);
    if (!in) {
        // Create's defaults apply: the whole image, a centred pivot and kPixelsPerUnit.
        auto s = Sprite::Create(texture);
        if (!s) return {};
        s->set_name(base);
        return {s};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Slice(texture, text.str(), base);
}

}  // namespace engine::SpriteSheet
