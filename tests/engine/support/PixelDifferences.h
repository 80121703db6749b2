#pragma once
// Compares two frames read back from a device, for tests that hold one way of drawing to another.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/Texture.h"

namespace enginetest {

// Empty when the frames match within `tolerance` in every channel; else how many pixels differ and
// where the first is.
inline std::string PixelDifferences(const engine::Texture& a, const engine::Texture& b, int tolerance = 0) {
    int count = 0;
    std::string first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const uint32_t p = a.GetPixelRGBA(x, y), q = b.GetPixelRGBA(x, y);
            bool differ = false;
            for (int shift : {24, 16, 8, 0})
                differ |= std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > tolerance;
            if (differ && count++ == 0) first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    return count ? std::to_string(count) + " pixels differ" + first : "";
}

}  // namespace enginetest
