/*
 * Gives the codec tests a fixed catalog, short builders for values, a byte builder for raw streams
 * and a deep comparison. A test either builds an Object and writes it, or assembles bytes by hand
 * and reads them, then compares the result through Equal. The builders look classes up in the one
 * shared catalog, and their Add calls follow its field order. Everything at namespace level is
 * inline so that several test files can include it.
 */
#pragma once
// A small catalog and helpers shared by the codec's tests.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/Nrbf.h"

namespace nrbftest {

using engine::nrbf::ClassDef;
using engine::nrbf::FieldType;
using engine::nrbf::Object;
using engine::nrbf::Value;

inline const std::string kLib = "Shelf, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Root "Box" with every field kind; "Box+Item" a referenced record; "Box+Point" and "Box+Kind" value types.
inline const engine::nrbf::Catalog& TestCatalog() {
    // Built once on first use, so every test works with the same class definitions.
    static const engine::nrbf::Catalog catalog = [] {
        engine::nrbf::Catalog c(kLib);
        c.Add({"Box+Point", {{"x", FieldType::Single}, {"y", FieldType::Single}}, true});
        c.Add({"Box+Kind", {{"value__", FieldType::Int32}}, true});
        // Its "next" field names its own class, which lets tests nest items as deep as they like.
        c.Add({"Box+Item",
               {{"label", FieldType::String},
                {"count", FieldType::Int32},
                {"at", FieldType::Struct, "Box+Point"},
                {"on", FieldType::NullableBoolean},
                {"next", FieldType::Object, "Box+Item"}}});
        // Tests address fields by position, fields[0] for name up to fields[10] for spare, so
        // inserting or moving one here shifts those numbers.
        c.Add({"Box",
               {{"name", FieldType::String},
                {"size", FieldType::Int32},
                {"ratio", FieldType::Single},
                {"open", FieldType::Boolean},
                {"lid", FieldType::NullableBoolean},
                {"tags", FieldType::StringArray},
                {"words", FieldType::StringList},
                {"main", FieldType::Object, "Box+Item"},
                {"items", FieldType::ObjectList, "Box+Item"},
                {"kind", FieldType::Struct, "Box+Kind"},
                {"spare", FieldType::StringList}}});
        return c;
    }();
    return catalog;
}

// The result of Find is dereferenced unchecked, so the name must be in the catalog.
inline const ClassDef& Def(std::string_view name) { return *TestCatalog().Find(name); }

inline std::unique_ptr<Object> Point(float x, float y) {
    auto p = Object::Make(Def("Box+Point"));
    p->Add(x).Add(y);
    return p;
}

// The point is derived from the count: a count of 3 gives (3, 0.5). Tests that need another point
// overwrite fields[2].
inline std::unique_ptr<Object> Item(Value label, int32_t count, Value on = {}, std::unique_ptr<Object> next = nullptr) {
    auto o = Object::Make(Def("Box+Item"));
    o->Add(std::move(label)).Add(count).Add(Point(float(count), 0.5f)).Add(std::move(on)).Add(std::move(next));
    return o;
}

inline Value Strings(std::initializer_list<const char*> items) {
    Value::List l;
    // A nullptr becomes a null entry, which is different from an empty string.
    for (const char* s : items) l.emplace_back(s ? Value(s) : Value());
    return Value(std::move(l));
}

// Little-endian byte builder for hand-made streams.
struct Bytes {
    std::vector<uint8_t> b;
    // Returns the builder itself for chaining. On a temporary, that reference is valid just until
    // the full expression ends, so copy the result to keep it.
    Bytes& u8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& i32(int32_t v) {
        // Shifts an unsigned copy, lowest byte first: 7 becomes 07 00 00 00 and -1 becomes four FF
        // bytes.
        for (int k = 0; k < 4; ++k) b.push_back(uint8_t(uint32_t(v) >> (8 * k)));
        return *this;
    }
    Bytes& f32(float f) {
        uint32_t u;
        // Copies the bits instead of converting the number: 1.5 becomes 00 00 C0 3F.
        std::memcpy(&u, &f, 4);
        return i32(int32_t(u));
    }
    Bytes& str(std::string_view s) {
        size_t n = s.size();
        // The length goes out seven bits at a time, low bits first, with the top bit set while
        // more follow: 300 becomes AC 02. The loop runs at least once, so an empty string still
        // writes a 0.
        do {
            uint8_t c = n & 0x7F;
            n >>= 7;
            if (n) c |= 0x80;
            b.push_back(c);
        } while (n);
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& append(const Bytes& other) {
        b.insert(b.end(), other.b.begin(), other.b.end());
        return *this;
    }
    Bytes& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    Bytes& library(int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
};

// Deep equality of two decoded or built values.
inline bool Equal(const Value& a, const Value& b);
inline bool Equal(const Object& a, const Object& b) {
    // Equal field counts keep the index into b in range below.
    if (a.cls != b.cls || a.fields.size() != b.fields.size()) return false;
    for (size_t i = 0; i < a.fields.size(); ++i)
        if (!Equal(a.fields[i], b.fields[i])) return false;
    return true;
}
inline bool Equal(const Value& a, const Value& b) {
    // Both values must hold the same kind before b is dereferenced as that kind further down.
    if (a.data.index() != b.data.index()) return false;
    if (auto* o = a.AsObject()) return Equal(*o, *b.AsObject());
    if (auto* l = a.AsList()) {
        const auto& m = *b.AsList();
        if (l->size() != m.size()) return false;
        for (size_t i = 0; i < l->size(); ++i)
            if (!Equal((*l)[i], m[i])) return false;
        return true;
    }
    if (auto* s = a.AsString()) return *s == *b.AsString();
    if (auto* v = a.AsBool()) return *v == *b.AsBool();
    if (auto* v = a.AsInt32()) return *v == *b.AsInt32();
    // Compares bits, so a NaN equals an identical NaN while 0.0 and -0.0 differ.
    if (auto* v = a.AsSingle()) return std::memcmp(v, b.AsSingle(), 4) == 0;
    return true;  // both null
}

}  // namespace nrbftest
