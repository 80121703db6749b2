#include "Sheet.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Util.h"

namespace assetbuild {
namespace {

constexpr int kPadding = 2;  // transparent gap between slices so filtering never bleeds

int Columns(size_t frames) { return static_cast<int>(frames < 8 ? frames : 8); }

}  // namespace

std::string SheetJson(const SheetSpec& spec, int columns, int padding) {
    nlohmann::ordered_json j;
    j["ppu"] = spec.ppu;
    j["filter"] = "point";
    nlohmann::ordered_json frames = nlohmann::ordered_json::array();
    for (size_t i = 0; i < spec.frames.size(); ++i) {
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        nlohmann::ordered_json f;
        f["name"] = spec.slice ? spec.name + "_" + std::to_string(i) : spec.name;
        f["x"] = padding + col * (spec.frameWidth + padding);
        f["y"] = padding + row * (spec.frameHeight + padding);
        f["w"] = spec.frameWidth;
        f["h"] = spec.frameHeight;
        f["px"] = spec.pivotX;
        f["py"] = spec.pivotY;
        if (spec.border != std::array<int, 4>{0, 0, 0, 0}) f["border"] = spec.border;
        frames.push_back(f);
    }
    j["frames"] = frames;
    return j.dump(1) + "\n";
}

void WriteSheet(const SheetSpec& spec, const std::filesystem::path& outBase) {
    if (spec.frames.empty() || spec.frameWidth <= 0 || spec.frameHeight <= 0)
        throw std::runtime_error(spec.name + ": empty sheet");
    int cols = Columns(spec.frames.size());
    int rows = static_cast<int>((spec.frames.size() + cols - 1) / cols);
    int width = kPadding + cols * (spec.frameWidth + kPadding);
    int height = kPadding + rows * (spec.frameHeight + kPadding);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    for (size_t i = 0; i < spec.frames.size(); ++i) {
        const std::string& svg = spec.frames[i];
        GError* error = nullptr;
        RsvgHandle* handle =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
        if (!handle) {
            std::string msg = error ? error->message : "unknown";
            if (error) g_error_free(error);
            throw std::runtime_error(spec.name + " frame " + std::to_string(i) + ": " + msg);
        }
        int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        RsvgRectangle viewport{static_cast<double>(kPadding + col * (spec.frameWidth + kPadding)),
                               static_cast<double>(kPadding + row * (spec.frameHeight + kPadding)),
                               static_cast<double>(spec.frameWidth), static_cast<double>(spec.frameHeight)};
        cairo_save(cr.get());
        cairo_rectangle(cr.get(), viewport.x, viewport.y, viewport.width, viewport.height);
        cairo_clip(cr.get());
        gboolean ok = rsvg_handle_render_document(handle, cr.get(), &viewport, &error);
        cairo_restore(cr.get());
        g_object_unref(handle);
        if (!ok) {
            std::string msg = error ? error->message : "unknown";
            if (error) g_error_free(error);
            throw std::runtime_error(spec.name + " frame " + std::to_string(i) + ": " + msg);
        }
    }
    cairo_surface_flush(surface.get());
    std::filesystem::create_directories(outBase.parent_path());
    std::string png = outBase.string() + ".png";
    if (cairo_surface_write_to_png(surface.get(), png.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + png);
    WriteFileAtomically(outBase.string() + ".json", SheetJson(spec, cols, kPadding));
}

}  // namespace assetbuild
