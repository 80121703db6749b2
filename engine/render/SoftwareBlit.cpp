#include "engine/render/SoftwareBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::blit {

namespace {

// Texel coordinates in 32.32 fixed point: one exact addition a pixel, so which pixels a row
// draws (an interval, the coordinates being linear in x) is decided by the same numbers that
// pick the texels.
constexpr double kOne = 4294967296.0;
int64_t Fixed(double v) { return int64_t(std::llround(v * kOne)); }

// A step this large (a piece squeezed to a sliver) could overflow across a row.
constexpr double kLargestStep = 4096;

// What SDL's software device does to a target pixel when it copies a pixel of a texture
// with per-pixel alpha, untinted: opaque texels replace, clear ones leave the target alone,
// and the rest blend by `a / 256` of the texel and `(255 - a) / 256` of the target.
inline void BlendPlain(uint32_t& d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 255) {
        d = s;
        return;
    }
    if (a == 0) return;
    const uint32_t na = 255 - a, t = d;
    const uint32_t rb = ((((s & 0xFF00FFu) * a) >> 8) & 0xFF00FFu) + ((((t & 0xFF00FFu) * na) >> 8) & 0xFF00FFu);
    const uint32_t g = ((((s >> 8) & 0xFFu) * a) >> 8) + ((((t >> 8) & 0xFFu) * na) >> 8);
    const uint32_t alpha = ((a * 255) >> 8) + (((t >> 24) * na) >> 8);
    d = rb | g << 8 | alpha << 24;
}

// And tinted: the texel's colour and alpha scaled by the tint's, then blended by exact
// division (SDL's general blitter).
inline void BlendTinted(uint32_t& d, uint32_t s, Color32 m) {
    uint32_t sa = ((s >> 24) * m.a) / 255;
    if (sa == 0) return;
    uint32_t sr = (((s >> 16) & 0xFFu) * m.r) / 255, sg = (((s >> 8) & 0xFFu) * m.g) / 255,
             sb = ((s & 0xFFu) * m.b) / 255;
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    const uint32_t na = 255 - sa, t = d;
    const uint32_t r = sr + na * ((t >> 16) & 0xFFu) / 255, g = sg + na * ((t >> 8) & 0xFFu) / 255,
                   b = sb + na * (t & 0xFFu) / 255, a = sa + na * (t >> 24) / 255;
    d = a << 24 | r << 16 | g << 8 | b;
}

// Narrows [lo, hi] to the whole x with low <= start + step * x < high (a first guess from the
// real numbers, corrected by the caller's exact test).
void Limit(double start, double step, double low, double high, double& lo, double& hi) {
    if (step == 0) {
        if (!(low <= start && start < high)) lo = 1, hi = 0;
        return;
    }
    const double a = (low - start) / step, b = (high - start) / step;
    if (step > 0) {
        lo = std::max(lo, std::ceil(a));
        hi = std::min(hi, std::ceil(b) - 1);
    } else {
        lo = std::max(lo, std::floor(b) + 1);
        hi = std::min(hi, std::floor(a));
    }
}

// A run of partly transparent texels (none clear, none opaque) blended untinted, as BlendPlain
// blends each; four at a time in 16-bit lanes where SSE2 is there (every x86-64), the same sums.
void BlendRun(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0),
                  full = _mm_set1_epi16(0xFF);
    auto blend = [&](__m128i src, __m128i dst) {
        // Lanes b, g, r, a of two pixels; each pixel's alpha in all four of its lanes.
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i fromSource = _mm_srli_epi16(_mm_mullo_epi16(src, _mm_or_si128(a, alphaLane)), 8);
        const __m128i fromTarget = _mm_srli_epi16(_mm_mullo_epi16(dst, _mm_xor_si128(a, full)), 8);
        return _mm_add_epi16(fromSource, fromTarget);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = blend(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i hi = blend(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) BlendPlain(d[i], s[i]);
}

// A span of texels blended tinted, as BlendTinted blends each. Four at a time with SSE2: every
// step there is exact for any texel (a clear one leaves the target as it is, an opaque one is
// not scaled by its alpha), floor(v / 255) being ((v + 1) * 257) >> 16 for v up to 255 * 255.
void BlendTintedSpan(uint32_t* d, const uint32_t* s, int n, Color32 m) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), k257 = _mm_set1_epi16(257),
                  full = _mm_set1_epi16(0xFF), alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0),
                  tint = _mm_set_epi16(short(m.a), short(m.r), short(m.g), short(m.b), short(m.a), short(m.r),
                                       short(m.g), short(m.b));
    auto div255 = [&](__m128i v) { return _mm_mulhi_epu16(_mm_add_epi16(v, one), k257); };
    auto blend = [&](__m128i src, __m128i dst) {
        const __m128i tinted = div255(_mm_mullo_epi16(src, tint));
        const __m128i a =
            _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i premultiplied = div255(_mm_mullo_epi16(tinted, _mm_or_si128(a, alphaLane)));
        return _mm_add_epi16(premultiplied, div255(_mm_mullo_epi16(dst, _mm_xor_si128(a, full))));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = blend(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i hi = blend(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) BlendTinted(d[i], s[i], m);
}

bool Plain(Color32 tint) { return tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255; }

// The columns of a row [x, x + width) placed at `left` that fall inside [from, to).
bool Overlap(int left, int x, int width, int from, int to, int& begin, int& end) {
    begin = std::max(left + x, from);
    end = std::min(left + x + width, to);
    return begin < end;
}

}  // namespace

RunImage::RunImage(const uint32_t* pixels, int pitch, int width, int height)
    : width_(width), height_(height), opaque_(true) {
    pixels_.resize(size_t(width) * size_t(height));
    rowStart_.reserve(size_t(height) + 1);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + ptrdiff_t(y) * pitch;
        std::copy_n(row, width, pixels_.begin() + ptrdiff_t(y) * width);
        rowStart_.push_back(uint32_t(runs_.size()));
        for (int x = 0; x < width;) {
            const uint32_t a = row[x] >> 24;
            int end = x + 1;
            if (a == 0) {
                opaque_ = false;
                while (end < width && (row[end] >> 24) == 0) ++end;
            } else {
                const bool solid = a == 255;
                opaque_ = opaque_ && solid;
                while (end < width && (row[end] >> 24) != 0 && ((row[end] >> 24) == 255) == solid) ++end;
                // Runs are at most 65535 long; a longer row is cut into several.
                for (int at = x; at < end; at += 65535)
                    runs_.push_back({uint16_t(at), uint16_t(std::min(end - at, 65535)), solid});
            }
            x = end;
        }
    }
    rowStart_.push_back(uint32_t(runs_.size()));
}

size_t RunImage::bytes() const {
    return pixels_.size() * sizeof(uint32_t) + runs_.size() * sizeof(Run) + rowStart_.size() * sizeof(uint32_t);
}

void RunImage::Draw(const Target& target, const RectInt& area, int x, int y, Color32 tint) const {
    if (tint.a == 0) return;
    const bool plain = Plain(tint);
    const int top = std::max(y, area.y), bottom = std::min(y + height_, area.y + area.height);
    const int from = area.x, to = area.x + area.width;
    for (int row = top; row < bottom; ++row) {
        const int sy = row - y;
        const uint32_t* src = pixels_.data() + ptrdiff_t(sy) * width_;
        uint32_t* d = target.pixels + ptrdiff_t(row) * target.pitch;
        for (uint32_t r = rowStart_[size_t(sy)]; r < rowStart_[size_t(sy) + 1]; ++r) {
            const Run& run = runs_[r];
            int begin = 0, end = 0;
            if (!Overlap(x, run.x, run.length, from, to, begin, end)) continue;
            if (plain && run.opaque) {
                std::memcpy(d + begin, src + (begin - x), size_t(end - begin) * sizeof(uint32_t));
            } else if (plain) {
                BlendRun(d + begin, src + (begin - x), end - begin);
            } else {
                BlendTintedSpan(d + begin, src + (begin - x), end - begin, tint);
            }
        }
    }
}

void Fill(const Target& target, const RectInt& area, Color32 color) {
    if (area.width <= 0 || area.height <= 0 || color.a == 0) return;
    // SDL's blended fill: each channel (255 - a) / 255 of the target's, floored, plus the colour
    // times its alpha / 255, floored (alpha: plus a).
    const uint32_t a = color.a, na = 255 - a;
    const uint32_t r = color.r * a / 255, g = color.g * a / 255, b = color.b * a / 255;
    const uint32_t solid = a << 24 | r << 16 | g << 8 | b;
    for (int y = area.y; y < area.y + area.height; ++y) {
        uint32_t* d = target.pixels + ptrdiff_t(y) * target.pitch + area.x;
        const int n = area.width;
        if (a == 255) {
            std::fill_n(d, n, solid);
            continue;
        }
        int i = 0;
#if defined(__SSE2__)
        // floor(v / 255) for v up to 255 * 255 is ((v + 1) * 257) >> 16, in 16-bit lanes.
        const __m128i zero = _mm_setzero_si128(), keep = _mm_set1_epi16(short(na)), one = _mm_set1_epi16(1),
                      k257 = _mm_set1_epi16(257),
                      add =
                          _mm_set_epi16(short(a), short(r), short(g), short(b), short(a), short(r), short(g), short(b));
        auto blend = [&](__m128i dst) {
            const __m128i kept = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(dst, keep), one), k257);
            return _mm_add_epi16(kept, add);
        };
        for (; i + 4 <= n; i += 4) {
            const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            const __m128i out =
                _mm_packus_epi16(blend(_mm_unpacklo_epi8(dst, zero)), blend(_mm_unpackhi_epi8(dst, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
        }
#endif
        for (; i < n; ++i) {
            const uint32_t t = d[i];
            d[i] = (na * (t >> 24) / 255 + a) << 24 | (na * ((t >> 16) & 0xFFu) / 255 + r) << 16 |
                   (na * ((t >> 8) & 0xFFu) / 255 + g) << 8 | (na * (t & 0xFFu) / 255 + b);
        }
    }
}

void Copy(const Target& target, const RectInt& area, const Source& source, int width, int height, int x, int y,
          Color32 tint) {
    if (tint.a == 0) return;
    const bool plain = Plain(tint);
    const int top = std::max(y, area.y), bottom = std::min(y + height, area.y + area.height);
    int begin = 0, end = 0;
    if (!Overlap(x, 0, width, area.x, area.x + area.width, begin, end)) return;
    for (int row = top; row < bottom; ++row) {
        const uint32_t* src = source.pixels + ptrdiff_t(row - y) * source.pitch;
        uint32_t* d = target.pixels + ptrdiff_t(row) * target.pitch;
        if (plain) {
            for (int i = begin; i < end; ++i) BlendPlain(d[i], src[i - x]);
        } else {
            BlendTintedSpan(d + begin, src + (begin - x), end - begin, tint);
        }
    }
}

bool MapFromCorners(Vector2 origin, Vector2 alongU, Vector2 alongV, double u0, double v0, double u1, double v1,
                    Map& out) {
    if (u0 == u1 || v0 == v1) return false;
    // Device pixels per texel along the piece's two sides.
    const double ex = (double(alongU.x) - origin.x) / (u1 - u0), ey = (double(alongU.y) - origin.y) / (u1 - u0);
    const double fx = (double(alongV.x) - origin.x) / (v1 - v0), fy = (double(alongV.y) - origin.y) / (v1 - v0);
    const double det = ex * fy - fx * ey;
    if (!std::isfinite(det) || std::fabs(det) < 1e-9) return false;
    Map m;
    m.ux = fy / det;
    m.uy = -fx / det;
    m.vx = -ey / det;
    m.vy = ex / det;
    if (std::max({std::fabs(m.ux), std::fabs(m.uy), std::fabs(m.vx), std::fabs(m.vy)}) > kLargestStep) return false;
    m.u = u0 - m.ux * origin.x - m.uy * origin.y;
    m.v = v0 - m.vx * origin.x - m.vy * origin.y;
    m.u0 = std::min(u0, u1);
    m.u1 = std::max(u0, u1);
    m.v0 = std::min(v0, v1);
    m.v1 = std::max(v0, v1);
    out = m;
    return true;
}

void Draw(const Target& target, const RectInt& area, const Source& source, const Map& map, Color32 tint) {
    if (area.width <= 0 || area.height <= 0 || tint.a == 0) return;
    const bool plain = Plain(tint);
    const int64_t ux = Fixed(map.ux), vx = Fixed(map.vx);
    const int64_t u0 = Fixed(map.u0), u1 = Fixed(map.u1), v0 = Fixed(map.v0), v1 = Fixed(map.v1);
    const int left = area.x, right = area.x + area.width - 1;
    for (int y = area.y; y < area.y + area.height; ++y) {
        // The coordinates at the centre of this row's pixel x = 0.
        const double cy = y + 0.5;
        const int64_t ur = Fixed(map.u + map.ux * 0.5 + map.uy * cy), vr = Fixed(map.v + map.vx * 0.5 + map.vy * cy);
        auto inside = [&](int x) {
            const int64_t u = ur + ux * x, v = vr + vx * x;
            return u >= u0 && u < u1 && v >= v0 && v < v1;
        };
        double lo = left, hi = right;
        Limit(double(ur) / kOne, double(ux) / kOne, map.u0, map.u1, lo, hi);
        Limit(double(vr) / kOne, double(vx) / kOne, map.v0, map.v1, lo, hi);
        // The guess may be a pixel off either way: widen by one, then keep what the exact test keeps.
        int from = int(std::max(double(left), lo - 1)), to = int(std::min(double(right), hi + 1));
        if (lo > hi + 1) continue;
        while (from <= to && !inside(from)) ++from;
        while (to >= from && !inside(to)) --to;
        if (from > to) continue;
        uint32_t* d = target.pixels + ptrdiff_t(y) * target.pitch;
        int64_t u = ur + ux * from, v = vr + vx * from;
        if (plain) {
            for (int x = from; x <= to; ++x, u += ux, v += vx)
                BlendPlain(d[x], source.pixels[ptrdiff_t(v >> 32) * source.pitch + (u >> 32)]);
        } else {
            for (int x = from; x <= to; ++x, u += ux, v += vx)
                BlendTinted(d[x], source.pixels[ptrdiff_t(v >> 32) * source.pitch + (u >> 32)], tint);
        }
    }
}

void FillTriangle(const Target& target, const RectInt& area, Vector2 a, Vector2 b, Vector2 c, Color32 color) {
    const uint32_t value = uint32_t(color.a) << 24 | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
    const Vector2 p[3] = {a, b, c};
    const float top = std::min({a.y, b.y, c.y}), bottom = std::max({a.y, b.y, c.y});
    const int y0 = std::max(area.y, int(std::ceil(top - 0.5f)));
    const int y1 = std::min(area.y + area.height, int(std::ceil(bottom - 0.5f)));
    for (int y = y0; y < y1; ++y) {
        const float yc = float(y) + 0.5f;
        float lo = 0, hi = 0;
        int crossings = 0;
        for (int e = 0; e < 3; ++e) {
            const Vector2 &u = p[e], &v = p[(e + 1) % 3];
            const bool down = u.y <= yc && yc < v.y, up = v.y <= yc && yc < u.y;
            if (!down && !up) continue;
            const float x = u.x + (yc - u.y) * (v.x - u.x) / (v.y - u.y);
            if (crossings++ == 0) {
                lo = hi = x;
            } else {
                lo = std::min(lo, x), hi = std::max(hi, x);
            }
        }
        if (crossings < 2) continue;
        const int x0 = std::max(area.x, int(std::ceil(lo - 0.5f)));
        const int x1 = std::min(area.x + area.width, int(std::ceil(hi - 0.5f)));
        uint32_t* row = target.pixels + size_t(y) * size_t(target.pitch);
        for (int x = x0; x < x1; ++x) row[x] = value;
    }
}

}  // namespace engine::blit
