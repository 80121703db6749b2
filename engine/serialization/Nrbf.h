#pragma once
// MS-NRBF (the .NET binary object graph format): a writer and a strict reader.
//
// Both sides are driven by a `Catalog` of classes. A caller with its own record types reads through
// views (`Decode`: each object's fields are fetched by catalog field index, straight from the
// stream) and writes through sources (`Encode`: the writer asks each object for its fields when its
// turn comes); no intermediate object graph is built. `Read` and `Write` do the same for a small
// generic object model (`Object`, `Value`).
// The writer follows the conventions of the common writer of the format: one library record after
// the header, list objects with `_items`/`_size`/`_version`, value types inline with negative ids,
// referenced objects written after their owner in first-referenced order, identical strings written
// once, runs of nulls in arrays. The reader accepts only the record kinds such a graph uses, only the
// classes and members of its catalog, and bounds sizes, counts and nesting.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine::nrbf {

enum class FieldType : uint8_t {
    Boolean,          // bool
    Int32,            // int32_t
    Single,           // float
    String,           // string or null
    NullableBoolean,  // bool or null
    Object,           // a record of class `typeName`, or null
    Struct,           // a value type of class `typeName`, stored inline (an enum is one Int32 "value__")
    StringArray,      // array of strings, or null
    StringList,       // list of strings, or null
    ObjectList,       // list of records of class `typeName`, or null
};

struct FieldDef {
    std::string name;
    FieldType type;
    std::string typeName = {};  // class of Object, Struct and ObjectList fields
};

struct ClassDef {
    std::string name;
    std::vector<FieldDef> fields;
    bool valueType = false;
};

// The classes a stream may hold. Class definitions keep their addresses for the catalog's life.
class Catalog {
public:
    // `libraryName` is recorded in the stream's library record, beside every class of the catalog.
    explicit Catalog(std::string libraryName);
    const ClassDef& Add(ClassDef def);
    const ClassDef* Find(std::string_view name) const;
    const std::string& LibraryName() const { return library_; }

private:
    std::string library_;
    std::deque<ClassDef> classes_;
    std::map<std::string, const ClassDef*, std::less<>> byName_;
};

struct Object;

// One member value or list element. Which alternatives are valid depends on the field type.
struct Value {
    using List = std::vector<Value>;
    // A string_view is a borrowed string for writing: it must outlive the write.
    std::variant<std::monostate, bool, int32_t, float, std::string, std::unique_ptr<Object>, List, std::string_view> data;

    Value() = default;
    Value(bool v) : data(v) {}
    Value(int32_t v) : data(v) {}
    Value(float v) : data(v) {}
    Value(std::string v) : data(std::move(v)) {}
    Value(const char* v) : data(std::string(v)) {}
    Value(std::unique_ptr<Object> v);
    Value(List v) : data(std::move(v)) {}
    static Value Borrow(std::string_view v) {
        Value out;
        out.data = v;
        return out;
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(data); }
    // Typed access; each returns null when the value holds something else.
    const bool* AsBool() const { return std::get_if<bool>(&data); }
    const int32_t* AsInt32() const { return std::get_if<int32_t>(&data); }
    const float* AsSingle() const { return std::get_if<float>(&data); }
    const std::string* AsString() const { return std::get_if<std::string>(&data); }
    // The text of an owned or a borrowed string.
    std::optional<std::string_view> Text() const {
        if (auto s = std::get_if<std::string>(&data)) return *s;
        if (auto v = std::get_if<std::string_view>(&data)) return *v;
        return std::nullopt;
    }
    const Object* AsObject() const;
    const List* AsList() const { return std::get_if<List>(&data); }
};

// An instance of a catalog class; `fields` follow the class's field order.
struct Object {
    const ClassDef* cls = nullptr;
    std::vector<Value> fields;

    explicit Object(const ClassDef& def) : cls(&def) { fields.reserve(def.fields.size()); }
    static std::unique_ptr<Object> Make(const ClassDef& def) { return std::make_unique<Object>(def); }
    // Appends the next field's value; fields are given in declared order.
    Object& Add(Value v) {
        fields.push_back(std::move(v));
        return *this;
    }
};

inline Value::Value(std::unique_ptr<Object> v) {
    if (v) data = std::move(v);
}
inline const Object* Value::AsObject() const {
    auto p = std::get_if<std::unique_ptr<Object>>(&data);
    return p ? p->get() : nullptr;
}

struct Limits {
    size_t maxBytes = 16u << 20;        // whole stream
    size_t maxStringBytes = 1u << 20;   // one string or name
    uint32_t maxArrayLength = 1u << 20; // one array
    size_t maxElements = 1u << 22;      // all array slots of the stream
    size_t maxRecords = 1u << 20;       // all records of the stream
    size_t maxMembers = 256;            // members of one class
    size_t maxDepth = 64;               // nesting of inline records and of the resolved graph
    size_t maxObjects = 1u << 22;       // values produced while resolving (shared objects count each time)
};

// Encodes `root` (an instance of a catalog class) as one stream. Fails only when the object model
// does not match its classes; `error` then says where.
std::optional<std::vector<uint8_t>> Write(const Object& root, const Catalog& catalog, std::string* error = nullptr);

// Decodes one stream whose root is of class `rootClass`. Returns null and sets `error` on any fault:
// truncation, unknown record kinds, classes or members outside the catalog, mismatched types,
// dangling or cyclic references, duplicate ids, exceeded limits, trailing bytes.
std::unique_ptr<Object> Read(std::span<const uint8_t> bytes, const Catalog& catalog, std::string_view rootClass,
                             const Limits& limits = {}, std::string* error = nullptr);

// ---------------------------------------------------------------- reading through views

namespace detail {
class Reader;
class Writer;
}

class ObjectView;

// The strings of a string array or string list field.
class StringsView {
public:
    size_t size() const { return count_; }
    // A null element reads as nothing.
    bool At(size_t i, std::optional<std::string_view>& out) const;

private:
    friend class detail::Reader;
    detail::Reader* r_ = nullptr;
    uint32_t first_ = 0;
    size_t count_ = 0;
};

// The objects of an object list field.
class ObjectsView {
public:
    size_t size() const { return count_; }
    // A null element reads as nothing.
    bool At(size_t i, std::optional<ObjectView>& out) const;

private:
    friend class detail::Reader;
    detail::Reader* r_ = nullptr;
    const ClassDef* element_ = nullptr;
    uint32_t first_ = 0;
    size_t count_ = 0;
    uint32_t path_ = 0;
};

// One object of the stream as an instance of its catalog class. Each accessor reads the field with
// the given index in the class's field order and must match its type; it returns false once the
// stream is found faulty (the reason is kept for `Decode`'s error). A member the stream does not
// carry reads as zero, false, null, or a value type with all of its fields so.
class ObjectView {
public:
    const ClassDef& Class() const { return *def_; }

    bool Bool(size_t field, bool& out) const;
    bool Int32(size_t field, int32_t& out) const;
    bool Single(size_t field, float& out) const;
    bool String(size_t field, std::optional<std::string_view>& out) const;
    bool NullableBool(size_t field, std::optional<bool>& out) const;
    // Object fields may be null; a Struct field always has a value.
    bool Object(size_t field, std::optional<ObjectView>& out) const;
    // StringArray and StringList fields.
    bool Strings(size_t field, std::optional<StringsView>& out) const;
    bool Objects(size_t field, std::optional<ObjectsView>& out) const;
    // Reports a fault of the caller's own (a value its record cannot hold); always false.
    bool Fail(std::string_view message) const;

private:
    friend class detail::Reader;
    detail::Reader* r_ = nullptr;
    const ClassDef* def_ = nullptr;
    uint32_t node_ = 0;  // UINT32_MAX: a value type the stream does not carry
    uint32_t path_ = 0;  // this object's place on the chain from the root (cycle and depth checks)
    uint32_t first_ = 0;           // the object's member slots in the reader's tables
    const int* toStream_ = nullptr;  // per catalog field: its member's place in the stream, or -1
    const ClassDef* const* classes_ = nullptr;  // per catalog field: the class it names, if any
};

// Decodes one stream whose root is of class `rootClass` and hands the root to `read`. Returns false
// and sets `error` on any fault of the stream (truncation, unknown record kinds, classes or members
// outside the catalog, mismatched types, dangling or cyclic references, duplicate ids, exceeded
// limits, trailing bytes) or when `read` fails.
template <class F>
bool Decode(std::span<const uint8_t> bytes, const Catalog& catalog, std::string_view rootClass, const Limits& limits,
            F&& read, std::string* error = nullptr);

// ---------------------------------------------------------------- writing from sources

class ObjectWriter;

// An object to be written: `write` is called once with `object` when the object's turn comes and
// hands the writer its fields in class order.
struct Source {
    const ClassDef* cls = nullptr;
    const void* object = nullptr;
    void (*write)(const void* object, ObjectWriter& out) = nullptr;
};

// The elements of a string array, string list or object list: asked for by index when written.
struct ListSource {
    const void* list = nullptr;
    size_t size = 0;
    // String elements: nothing for a null element.
    std::optional<std::string_view> (*string)(const void* list, size_t i) = nullptr;
    // Object elements: false for a null element.
    bool (*object)(const void* list, size_t i, Source& out) = nullptr;
};

// Takes one object's fields in class order; each call must match the next field's type. Strings and
// the objects behind sources must outlive the write.
class ObjectWriter {
public:
    void Bool(bool v);
    void Int32(int32_t v);
    void Single(float v);
    void String(std::optional<std::string_view> v);
    void NullableBool(std::optional<bool> v);
    // An Object field (null when empty); written after its owner.
    void Object(const std::optional<Source>& v);
    // A Struct field, written inline.
    void Struct(const Source& v);
    // StringArray, StringList and ObjectList fields.
    void List(const std::optional<ListSource>& v);
    // Reports a value that does not fit; the write then fails with this reason.
    void Fail(std::string message);

private:
    friend class detail::Writer;
    explicit ObjectWriter(detail::Writer& w) : w_(w) {}
    detail::Writer& w_;
};

// Encodes `root` as one stream. Fails only when the fields given do not match their classes;
// `error` then says where.
std::optional<std::vector<uint8_t>> Encode(const Source& root, const Catalog& catalog, std::string* error = nullptr);

// Names the common writer records for the system types the codec uses.
inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

namespace detail {
bool DecodeRoot(std::span<const uint8_t> bytes, const Catalog& catalog, std::string_view rootClass, const Limits& limits,
                bool (*read)(void* context, const ObjectView& root), void* context, std::string* error);
}

template <class F>
bool Decode(std::span<const uint8_t> bytes, const Catalog& catalog, std::string_view rootClass, const Limits& limits,
            F&& read, std::string* error) {
    return detail::DecodeRoot(
        bytes, catalog, rootClass, limits,
        [](void* context, const ObjectView& root) -> bool { return (*static_cast<std::remove_reference_t<F>*>(context))(root); },
        const_cast<void*>(static_cast<const void*>(&read)), error);
}

}  // namespace engine::nrbf
