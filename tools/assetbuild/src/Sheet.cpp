/*
 * Draws SVG text onto cairo ARGB32 surfaces through librsvg and turns the pixels into files or
 * JSON text. WriteSheet places the frames on a grid, saves the PNG and then has SheetJson describe
 * the same grid, so the two must agree on columns, padding and frame size. RenderAlpha and
 * ColliderJson form a second path: the alpha bytes of the first are traced by the second, which
 * needs the same width and height. No state is kept between calls, and drawing errors are thrown
 * as std::runtime_error.
 */
#include "Sheet.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Util.h"

namespace assetbuild {
namespace {

constexpr int kPadding = 2;  // transparent gap between slices so filtering never bleeds

// Up to eight frames share one row: 3 frames give 3 columns, 20 frames give 8 columns and so 3
// rows. Zero frames would give zero columns and a division by zero in WriteSheet, which therefore
// rejects an empty sheet before calling this.
int Columns(size_t frames) { return static_cast<int>(frames < 8 ? frames : 8); }

}  // namespace

std::string SheetJson(const SheetLayout& sheet, int columns, int padding) {
    // ordered_json keeps the keys in insertion order, so the text follows the order of the
    // assignments below.
    nlohmann::ordered_json j;
    j["ppu"] = sheet.ppu;
    j["filter"] = "point";
    nlohmann::ordered_json frames = nlohmann::ordered_json::array();
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        nlohmann::ordered_json f;
        f["name"] = sheet.slice ? sheet.name + "_" + std::to_string(i) : sheet.name;
        // Has to match the viewport arithmetic in WriteSheet, or the rectangles miss their
        // pictures. With 8 columns, padding 2 and 16x16 frames, frame 9 is at column 1, row 1,
        // giving x = 2 + 1 * 18 = 20 and y = 20.
        f["x"] = padding + col * (sheet.frameWidth + padding);
        f["y"] = padding + row * (sheet.frameHeight + padding);
        f["w"] = sheet.frameWidth;
        f["h"] = sheet.frameHeight;
        f["px"] = sheet.pivotX;
        f["py"] = sheet.pivotY;
        // The key is left out when all four insets are zero, so a reader has to take a missing
        // border as none.
        if (sheet.border != std::array<int, 4>{0, 0, 0, 0}) f["border"] = sheet.border;
        frames.push_back(f);
    }
    j["frames"] = frames;
    return j.dump(1) + "\n";
}

std::vector<unsigned char> RenderAlpha(const std::string& svg, int width, int height) {
    SheetLayout one;
    one.name = "alpha";
    one.frames = {svg};
    one.frameWidth = width;
    one.frameHeight = height;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        std::string msg = error ? error->message : "unknown";
        if (error) g_error_free(error);
        throw std::runtime_error("collider drawing: " + msg);
    }
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    gboolean ok = rsvg_handle_render_document(handle, cr.get(), &viewport, &error);
    g_object_unref(handle);
    if (!ok) {
        if (error) g_error_free(error);
        throw std::runtime_error("collider drawing failed");
    }
    // Cairo may still hold pending drawing; flushing is required before the pixels are read
    // directly.
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    std::vector<unsigned char> alpha(static_cast<size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // An ARGB32 pixel is a 32-bit word in native byte order with alpha in the top byte, so
            // copying the whole word and shifting by 24 works on either endianness. Rows are
            // stepped by cairo's stride, while the result is packed tightly at width bytes per
            // row.
            uint32_t px;
            std::memcpy(&px, data + y * stride + x * 4, 4);
            alpha[static_cast<size_t>(y * width + x)] = static_cast<unsigned char>(px >> 24);
        }
    return alpha;
}

std::string ColliderJson(const std::vector<unsigned char>& alpha, int width, int height, float pivotX, float pivotY,
                         int ppu) {
    // Corners of the first and last solid pixel of every row, then their convex hull.
    std::vector<std::pair<int, int>> pts;
    for (int y = 0; y < height; ++y) {
        // Pixels between the first and last solid one of a row can't be hull corners, so two per
        // row are enough. Solid means alpha of 128 or more, which keeps faint antialiased edges
        // out of the outline.
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x)
            if (alpha[static_cast<size_t>(y * width + x)] >= 128) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        // Points are pixel corners, not centres, hence the + 1 on the far sides: a lone pixel at
        // (3, 5) gives (3,5), (3,6), (4,5) and (4,6).
        pts.push_back({first, y});
        pts.push_back({first, y + 1});
        pts.push_back({last + 1, y});
        pts.push_back({last + 1, y + 1});
    }
    // The hull passes below need the points ordered by x, then y. Neighbouring rows often share
    // corners, so duplicates are dropped as well.
    std::sort(pts.begin(), pts.end());
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    // The sign tells which way the path o, a, b turns. Popping on <= 0 also removes points lying
    // on a straight edge, so only true corners stay.
    auto cross = [](std::pair<int, int> o, std::pair<int, int> a, std::pair<int, int> b) {
        return static_cast<long>(a.first - o.first) * (b.second - o.second) -
               static_cast<long>(a.second - o.second) * (b.first - o.first);
    };
    std::vector<std::pair<int, int>> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The second pass walks back along the other side. t guards the chain already built: nothing
    // from the first pass can be popped.
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The second pass ends on the starting point again, so the last entry is cut.
    hull.resize(k > 0 ? k - 1 : 0);
    nlohmann::ordered_json path = nlohmann::ordered_json::array();
    // Image rows run down, world y runs up: walking the hull reversed keeps it counter-clockwise.
    for (auto it = hull.rbegin(); it != hull.rend(); ++it) {
        // For a 16x16 drawing with a centred pivot and ppu 16, the top left corner (0, 0) becomes
        // (-0.5, 0.5).
        double x = (it->first - pivotX * width) / ppu;
        double y = ((height - it->second) - pivotY * height) / ppu;
        path.push_back({std::round(x * 1000) / 1000, std::round(y * 1000) / 1000});
    }
    nlohmann::ordered_json j;
    j["paths"] = nlohmann::ordered_json::array({path});
    return j.dump() + "\n";
}

void WriteSheet(const SheetLayout& sheet, const std::filesystem::path& outBase) {
    if (sheet.frames.empty() || sheet.frameWidth <= 0 || sheet.frameHeight <= 0)
        throw std::runtime_error(sheet.name + ": empty sheet");
    int cols = Columns(sheet.frames.size());
    // Rounds up, so a partly filled last row still gets its space: 9 frames in 8 columns need (9 +
    // 7) / 8 = 2 rows.
    int rows = static_cast<int>((sheet.frames.size() + cols - 1) / cols);
    // One gap before the first frame and one after every frame: three 16 pixel columns need 2 + 3
    // * 18 = 56 pixels.
    int width = kPadding + cols * (sheet.frameWidth + kPadding);
    int height = kPadding + rows * (sheet.frameHeight + kPadding);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    for (size_t i = 0; i < sheet.frames.size(); ++i) {
        const std::string& svg = sheet.frames[i];
        GError* error = nullptr;
        RsvgHandle* handle =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
        if (!handle) {
            std::string msg = error ? error->message : "unknown";
            if (error) g_error_free(error);
            throw std::runtime_error(sheet.name + " frame " + std::to_string(i) + ": " + msg);
        }
        int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        RsvgRectangle viewport{static_cast<double>(kPadding + col * (sheet.frameWidth + kPadding)),
                               static_cast<double>(kPadding + row * (sheet.frameHeight + kPadding)),
                               static_cast<double>(sheet.frameWidth), static_cast<double>(sheet.frameHeight)};
        // The clip stops a drawing that reaches past its own box from painting over the
        // neighbouring slices. Save and restore are needed because cairo clips intersect: without
        // them the second frame would be clipped to nothing.
        cairo_save(cr.get());
        cairo_rectangle(cr.get(), viewport.x, viewport.y, viewport.width, viewport.height);
        cairo_clip(cr.get());
        gboolean ok = rsvg_handle_render_document(handle, cr.get(), &viewport, &error);
        cairo_restore(cr.get());
        // Released before the result is checked, so the throw below doesn't leak the handle.
        g_object_unref(handle);
        if (!ok) {
            std::string msg = error ? error->message : "unknown";
            if (error) g_error_free(error);
            throw std::runtime_error(sheet.name + " frame " + std::to_string(i) + ": " + msg);
        }
    }
    cairo_surface_flush(surface.get());
    std::filesystem::create_directories(outBase.parent_path());
    std::string png = outBase.string() + ".png";
    if (cairo_surface_write_to_png(surface.get(), png.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + png);
    // Written last, so a PNG that can't be saved throws before the sidecar is touched.
    WriteFileAtomically(outBase.string() + ".json", SheetJson(sheet, cols, kPadding));
}

}  // namespace assetbuild
