#pragma once
// MS-NRBF (the .NET binary object graph format): a writer and a strict reader.
//
// Both sides work on a small object model (`Object`, `Value`) described by a `Catalog` of classes.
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

// Names the common writer records for the system types the codec uses.
inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

}  // namespace engine::nrbf
