/*
 * Collects the sheets under the given folders, works out a grid of equal items, and draws each
 * one's frames and name into a single cairo image. A sheet is a PNG with a JSON file of the same
 * name beside it, whose "frames" array gives each frame's rectangle in pixels. The grid is fixed
 * before drawing starts, because the image size depends on the item count and the largest frame
 * count.
 */
#include "ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Util.h"

namespace assetbuild {
namespace fs = std::filesystem;

int WriteContactSheet(const fs::path& tree, const std::vector<std::string>& folders, const fs::path& png,
                      bool allFrames, int cell) {
    struct Item {
        std::string label;
        fs::path image;
        nlohmann::json frames;
    };
    std::vector<Item> items;
    for (const auto& folder : folders) {
        fs::path dir = tree / folder;
        if (!fs::exists(dir)) continue;
        std::vector<fs::path> sidecars;
        // JSON files without a PNG of the same name, such as animators and colliders, are passed
        // over.
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ".json" && fs::exists(fs::path(e.path()).replace_extension(".png")))
                sidecars.push_back(e.path());
        // Directory iteration has no defined order; sorting keeps the picture the same from run to
        // run.
        std::sort(sidecars.begin(), sidecars.end());
        for (const auto& s : sidecars) {
            auto j = nlohmann::json::parse(ReadFile(s));
            items.push_back({fs::relative(s, tree).replace_extension("").generic_string(), fs::path(s).replace_extension(".png"),
                             j["frames"]});
        }
    }
    if (items.empty()) throw std::runtime_error("nothing to draw under the given folders");
    int framesPerItem = 1;
    if (allFrames)
        for (const auto& it : items) framesPerItem = std::max(framesPerItem, static_cast<int>(it.frames.size()));
    const int label = 14, itemW = cell * framesPerItem + 4, itemH = cell + label + 4;
    // Aims at a picture about 1.6 times as wide as high. Ten items with cell 96 and one frame are
    // 100 by 114 each: sqrt(10 * 1.6 * 114 / 100) is 4.27, rounded up to 5 columns, which gives 2
    // rows.
    int cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(items.size() * 1.6 * itemH / itemW))));
    int rows = static_cast<int>((items.size() + cols - 1) / cols);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * itemW, rows * itemH);
    cairo_t* cr = cairo_create(out);
    // A checker behind the art shows transparency.
    cairo_set_source_rgb(cr, 0.80, 0.84, 0.90);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9);
    for (size_t i = 0; i < items.size(); ++i) {
        int x0 = static_cast<int>(i % cols) * itemW, y0 = static_cast<int>(i / cols) * itemH;
        cairo_surface_t* img = cairo_image_surface_create_from_png(items[i].image.c_str());
        int shown = allFrames ? static_cast<int>(items[i].frames.size()) : 1;
        for (int f = 0; f < shown; ++f) {
            const auto& fr = items[i].frames[static_cast<size_t>(f)];
            double w = fr["w"], h = fr["h"], x = fr["x"], y = fr["y"];
            // Fits the frame into the cell less 4 pixels, enlarging at most 6 times. With cell 96,
            // a 16 pixel frame is scaled by 92 / 16 = 5.75, while an 8 pixel one stops at 6.
            double scale = std::min({(cell - 4) / w, (cell - 4) / h, 6.0});
            double cx = x0 + 2 + f * cell + (cell - w * scale) / 2, cy = y0 + 2 + (cell - h * scale) / 2;
            cairo_set_source_rgb(cr, 0.92, 0.94, 0.97);
            cairo_rectangle(cr, x0 + 2 + f * cell, y0 + 2, cell - 2, cell - 2);
            cairo_fill(cr);
            // A cairo clip can only shrink, so each frame's clip and transform must be undone by
            // the restore before the next one is drawn.
            cairo_save(cr);
            cairo_rectangle(cr, cx, cy, w * scale, h * scale);
            cairo_clip(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, scale, scale);
            // Shifting the sheet by -x, -y puts this frame's corner at the origin, and the clip
            // hides its neighbours. The filter belongs to the source set here, so it has to be set
            // after this call.
            cairo_set_source_surface(cr, img, -x, -y);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);  // show the real pixels
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(img);
        // Without a slash rfind returns npos, and npos + 1 wraps to 0, which keeps the whole
        // label.
        std::string text = items[i].label.substr(items[i].label.rfind('/') + 1);
        cairo_save(cr);
        cairo_rectangle(cr, x0, y0 + cell, itemW - 2, label + 4);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.2);
        cairo_move_to(cr, x0 + 3, y0 + cell + label);
        cairo_show_text(cr, text.c_str());
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    fs::create_directories(png.parent_path());
    auto status = cairo_surface_write_to_png(out, png.c_str());
    // The surface is released before the status is checked, so the throw below does not leak it.
    cairo_surface_destroy(out);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + png.string());
    return static_cast<int>(items.size());
}

}  // namespace assetbuild
