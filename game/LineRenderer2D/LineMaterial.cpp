/*
 * Holds line-drawing parameters on the CPU. A texture takes writes in a staging buffer, and
 * readers of the uploaded copy see them only after Apply. A material maps names to values tagged
 * with a kind; its getters fall back to a default table when the name is unset or holds another
 * kind.
 */
#include "game/LineRenderer2D/LineMaterial.h"

#include <algorithm>

using engine::Color;

// Sizes below 1 become 1, so neither buffer is ever empty.
LineFloatTexture::LineFloatTexture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      staging_(size_t(width_) * size_t(height_), Color::Clear()), uploaded_(staging_) {}

// Clips texel by texel: with width 2, x = -1 and count 3, texels[1] and texels[2] land in columns
// 0 and 1.
void LineFloatTexture::SetPixels(int x, int y, int count, const Color* texels) {
    if (y < 0 || y >= height_ || !texels) return;
    for (int i = 0; i < count; ++i) {
        const int cx = x + i;
        if (cx >= 0 && cx < width_) staging_[size_t(y) * size_t(width_) + size_t(cx)] = texels[i];
    }
}

Color LineFloatTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    return staging_[size_t(y) * size_t(width_) + size_t(x)];
}

void LineFloatTexture::Apply() {
    uploaded_ = staging_;
    // Counts every call, even when no texel changed.
    ++uploads_;
}

Color LineFloatTexture::UploadedPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    return uploaded_[size_t(y) * size_t(width_) + size_t(x)];
}

namespace {

struct Default {
    std::string_view name;
    LineVector4 value;
};
constexpr Default kDefaults[] = {
    {"_Thickness", {4, 0, 0, 0}},          {"_DottedLineLength", {99999, 0, 0, 0}},
    {"_MainTex_ST", {1, 1, 0, 0}},         {"_LineColor", {1, 0, 0, 1}},
    {"_LineColorA", {1, 0, 0, 1}},         {"_LineColorB", {1, 0, 0, 1}},
};

LineVector4 DefaultFor(std::string_view name, LineVector4 otherwise) {
    for (const Default& d : kDefaults)
        if (d.name == name) return d.value;
    return otherwise;
}

}  // namespace

// Replaces the whole value, kind included, so a name holds one kind at a time. The counter rises
// even if the value is the same.
void LineMaterial::Store(std::string_view name, Value value) {
    auto it = values_.find(name);
    if (it == values_.end())
        values_.emplace(std::string(name), std::move(value));
    else
        it->second = std::move(value);
    ++writes_;
}

void LineMaterial::SetFloat(std::string_view name, float value) { Store(name, {Value::Kind::Float, {value, 0, 0, 0}, {}}); }

void LineMaterial::SetVector(std::string_view name, LineVector4 value) { Store(name, {Value::Kind::Vector, value, {}}); }

void LineMaterial::SetColor(std::string_view name, Color c) { Store(name, {Value::Kind::Color, {c.r, c.g, c.b, c.a}, {}}); }

void LineMaterial::SetTexture(std::string_view name, std::shared_ptr<LineFloatTexture> texture) {
    Store(name, {Value::Kind::Texture, {}, std::move(texture)});
}

// True only for names that were set; table defaults do not count.
bool LineMaterial::HasProperty(std::string_view name) const { return values_.find(name) != values_.end(); }

// Null on a kind mismatch too: a _LineColor stored with SetVector reads back through GetColor as
// the default red.
const LineMaterial::Value* LineMaterial::Find(std::string_view name, Value::Kind kind) const {
    auto it = values_.find(name);
    return it != values_.end() && it->second.kind == kind ? &it->second : nullptr;
}

float LineMaterial::GetFloat(std::string_view name) const {
    if (const Value* v = Find(name, Value::Kind::Float)) return v->v.x;
    // Unset _Thickness gives 4; a name outside the table gives 0.
    return DefaultFor(name, {}).x;
}

LineVector4 LineMaterial::GetVector(std::string_view name) const {
    if (const Value* v = Find(name, Value::Kind::Vector)) return v->v;
    return DefaultFor(name, {});
}

Color LineMaterial::GetColor(std::string_view name) const {
    const Value* v = Find(name, Value::Kind::Color);
    // Unlike the other getters, a name without a default gives opaque white, not zeros.
    const LineVector4 c = v ? v->v : DefaultFor(name, {1, 1, 1, 1});
    return {c.x, c.y, c.z, c.w};
}

std::shared_ptr<LineFloatTexture> LineMaterial::GetTexture(std::string_view name) const {
    const Value* v = Find(name, Value::Kind::Texture);
    return v ? v->texture : nullptr;
}
