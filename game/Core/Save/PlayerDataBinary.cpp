// The local file's form of the save record: one MS-NRBF object graph rooted at class "PlayerData",
// nested records named "PlayerData+<Record>" and "Config+<Record>", as the field description says.
// Records are written from and read into the record's own members; no object graph is built.

#include <stdexcept>
#include <type_traits>

#include "engine/serialization/Nrbf.h"
#include "game/Core/Save/PlayerData.h"
#include "game/Core/Save/PlayerDataFields.h"

namespace {

using engine::nrbf::ClassDef;
using engine::nrbf::FieldDef;
using engine::nrbf::FieldType;
using engine::nrbf::ObjectView;
using engine::nrbf::ObjectWriter;
using savefields::Describe;
using savefields::Kind;

// ---------------------------------------------------------------- the classes

FieldType TypeOf(Kind k) {
    // Strings share one stored type whether or not the member is optional, because a stored string
    // may be null either way; only ReadField treats the two apart. An enum goes in as a struct,
    // since its class is a value type with the single member "value__".
    switch (k) {
    case Kind::Bool: return FieldType::Boolean;
    case Kind::Int: return FieldType::Int32;
    case Kind::Float: return FieldType::Single;
    case Kind::String:
    case Kind::OptString: return FieldType::String;
    case Kind::OptBool: return FieldType::NullableBoolean;
    case Kind::Enum:
    case Kind::Struct: return FieldType::Struct;
    case Kind::Record:
    case Kind::OptRecord: return FieldType::Object;
    case Kind::StringArray: return FieldType::StringArray;
    case Kind::StringList: return FieldType::StringList;
    case Kind::RecordList: return FieldType::ObjectList;
    }
    // Reached only by a value that is no enumerator. The switch has no default label, so compiler
    // warnings can still point out a Kind that lacks a case.
    return FieldType::Int32;
}

// Declared ahead because AddNested and AddClass call each other.
template <class T>
void AddClass(engine::nrbf::Catalog& catalog);

// Adds the class behind a member, if it has one. RecordOf strips the wrappers first, so an
// optional vector of FishKeyValuePair leads to FishKeyValuePair, while an int or a string has no
// description and adds nothing.
template <class M>
void AddNested(engine::nrbf::Catalog& catalog) {
    using R = typename savefields::RecordOf<M>::type;
    if constexpr (std::is_enum_v<R>) {
        if (!catalog.Find(Describe<R>::name)) catalog.Add({Describe<R>::name, {{"value__", FieldType::Int32}}, true});
    } else if constexpr (requires { Describe<R>::fields; }) {
        AddClass<R>(catalog);
    }
}

// Walks the fields of T depth first, so the classes T refers to enter the catalog before T itself.
// T is added only after the walk, so a record type that contained itself would recurse without
// end.
template <class T>
void AddClass(engine::nrbf::Catalog& catalog) {
    // A class can be reached by several paths: six members of PlayerData hold an
    // UnlockedItemsList, but it is added once.
    if (catalog.Find(Describe<T>::name)) return;
    std::vector<FieldDef> fields;
    savefields::ForEachField<T>([&](const auto& f) {
        using M = typename std::decay_t<decltype(f)>::Member;
        FieldDef def{f.name, TypeOf(f.kind)};
        // Only fields that lead to a described type carry a class name. A list of strings comes
        // down to std::string, which has no description, so its typeName keeps its default.
        if constexpr (requires { Describe<typename savefields::RecordOf<M>::type>::name; })
            def.typeName = Describe<typename savefields::RecordOf<M>::type>::name;
        fields.push_back(std::move(def));
        AddNested<M>(catalog);
    });
    catalog.Add({Describe<T>::name, std::move(fields), Describe<T>::valueType});
}

// Starting at PlayerData is enough to collect the nested classes, as the recursion follows the
// field descriptions. A new record type needs a Describe and a field that leads to it, but no
// entry here.
struct Schema {
    engine::nrbf::Catalog catalog{"AquariumGame, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"};
    Schema() { AddClass<PlayerData>(catalog); }
};

// Built on the first call, which C++ makes thread-safe, and const from then on, so the ClassDef
// pointers kept by ClassOf stay valid.
const Schema& TheSchema() {
    static const Schema schema;
    return schema;
}

// Each T has its own static, so the lookup by name runs once per type rather than once per record
// written.
template <class T>
const ClassDef* ClassOf() {
    static const ClassDef* cls = TheSchema().catalog.Find(Describe<T>::name);
    return cls;
}

// ---------------------------------------------------------------- record -> stream

template <class T>
void WriteFields(const void* object, ObjectWriter& w);

// Holds the address of the record, not a copy, so the record must stay alive and unchanged until
// encoding ends. The class and the WriteFields instance are picked from the same T, which is what
// makes the cast from void* there correct.
template <class T>
engine::nrbf::Source SourceOf(const T& record) {
    return {ClassOf<T>(), &record, WriteFields<T>};
}

template <class E>
void WriteEnum(const void* value, ObjectWriter& w) {
    w.Int32(static_cast<int32_t>(*static_cast<const E*>(value)));
}

// The view points into the string held by the vector. It is never empty of a value, since a vector
// of strings has no nulls; an empty string is still a string.
std::optional<std::string_view> StringAt(const void* list, size_t i) {
    return (*static_cast<const std::vector<std::string>*>(list))[i];
}
template <class R>
bool RecordAt(const void* list, size_t i, engine::nrbf::Source& out) {
    out = SourceOf((*static_cast<const std::vector<R>*>(list))[i]);
    return true;
}

// The branches run from specific to general: a StringList is also an optional vector and an
// optional, so testing those first would treat its strings as records. `kind` matters only at the
// end, where a struct and a record look alike by C++ type.
template <class M>
void WriteField(ObjectWriter& w, Kind kind, const M& v) {
    if constexpr (std::is_same_v<M, bool>) w.Bool(v);
    else if constexpr (std::is_same_v<M, int>) w.Int32(v);
    else if constexpr (std::is_same_v<M, float>) w.Single(v);
    else if constexpr (std::is_same_v<M, std::string>) w.String(std::string_view(v));
    else if constexpr (std::is_same_v<M, std::optional<std::string>>) w.String(v ? std::optional<std::string_view>(*v) : std::nullopt);
    else if constexpr (std::is_same_v<M, std::optional<bool>>) w.NullableBool(v);
    else if constexpr (std::is_enum_v<M>) w.Struct({ClassOf<M>(), &v, WriteEnum<M>});
    else if constexpr (std::is_same_v<M, PlayerData::StringList>) {
        // No value is written as a null list, while an empty vector is written as a list of length
        // 0. The reader keeps the two apart.
        if (!v) return w.List(std::nullopt);
        // Arrays and lists of strings both come through here. Which one is stored follows from the
        // field type that TypeOf put in the class.
        w.List(engine::nrbf::ListSource{&*v, v->size(), StringAt, nullptr});
    } else if constexpr (savefields::IsOptionalVector<M>::value) {
        using R = typename M::value_type::value_type;
        if (!v) return w.List(std::nullopt);
        w.List(engine::nrbf::ListSource{&*v, v->size(), nullptr, RecordAt<R>});
    } else if constexpr (savefields::IsOptional<M>::value) {
        w.Object(v ? std::optional<engine::nrbf::Source>(SourceOf(*v)) : std::nullopt);
    } else if (kind == Kind::Struct) {
        w.Struct(SourceOf(v));
    } else {
        w.Object(SourceOf(v));
    }
}

// Visits the fields in the order AddClass used for the class, so the values line up with their
// definitions although no names are passed to the writer.
template <class T>
void WriteFields(const void* object, ObjectWriter& w) {
    const T& record = *static_cast<const T*>(object);
    savefields::ForEachField<T>([&](const auto& f) { WriteField(w, f.kind, record.*(f.member)); });
}

// ---------------------------------------------------------------- stream -> record
// The codec checks every class and member type; what is left is nulls where the record holds a value.

template <class T>
bool ReadFields(const ObjectView& v, T& out);

std::string_view Name(const ObjectView& v, size_t i) { return v.Class().fields[i].name; }

// Null and empty stay distinct: a null list leaves `out` without a value, and a list of length 0
// leaves an empty vector.
bool ReadStrings(const ObjectView& v, size_t i, PlayerData::StringList& out) {
    std::optional<engine::nrbf::StringsView> list;
    if (!v.Strings(i, list)) return false;
    if (!list) return out.reset(), true;
    auto& names = out.emplace();
    names.reserve(list->size());
    for (size_t k = 0; k < list->size(); ++k) {
        std::optional<std::string_view> s;
        if (!list->At(k, s)) return false;
        // The vector cannot express a null element, so the whole read fails instead of turning it
        // into an empty name.
        if (!s) return v.Fail(std::string(Name(v, i)) + ": a list of names holds a null");
        names.emplace_back(*s);
    }
    return true;
}

// Mirrors WriteField, with the same order of branches for the same reason. `i` is the position of
// the member in its class, and a false result stops the load.
template <class M>
bool ReadField(const ObjectView& v, size_t i, Kind kind, M& out) {
    if constexpr (std::is_same_v<M, bool>) {
        return v.Bool(i, out);
    } else if constexpr (std::is_same_v<M, int>) {
        int32_t n;
        if (!v.Int32(i, n)) return false;
        out = n;
        return true;
    } else if constexpr (std::is_same_v<M, float>) {
        return v.Single(i, out);
    } else if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, std::optional<std::string>>) {
        std::optional<std::string_view> s;
        if (!v.String(i, s)) return false;
        // A null becomes "" in a plain string member, so the next save writes an empty string
        // there. An optional member keeps the null as no value.
        if constexpr (std::is_same_v<M, std::string>) out.assign(s ? *s : std::string_view());
        else if (s) out.emplace(*s);
        else out.reset();
        return true;
    } else if constexpr (std::is_same_v<M, std::optional<bool>>) {
        return v.NullableBool(i, out);
    } else if constexpr (std::is_enum_v<M>) {
        std::optional<ObjectView> o;
        int32_t n = 0;
        // The enum arrives as a nested object whose member 0 is "value__".
        if (!v.Object(i, o) || !o->Int32(0, n)) return false;
        out = static_cast<M>(n);
        return true;
    } else if constexpr (std::is_same_v<M, PlayerData::StringList>) {
        return ReadStrings(v, i, out);
    } else if constexpr (savefields::IsOptionalVector<M>::value) {
        std::optional<engine::nrbf::ObjectsView> list;
        if (!v.Objects(i, list)) return false;
        if (!list) return out.reset(), true;
        auto& records = out.emplace();
        // Sized up front so that each record is filled in place, which is why the listed types
        // need a default constructor.
        records.resize(list->size());
        for (size_t k = 0; k < list->size(); ++k) {
            std::optional<ObjectView> o;
            if (!list->At(k, o)) return false;
            if (!o) return v.Fail(std::string(Name(v, i)) + ": a record of the list is null");
            if (!ReadFields(*o, records[k])) return false;
        }
        return true;
    } else if constexpr (savefields::IsOptional<M>::value) {
        std::optional<ObjectView> o;
        if (!v.Object(i, o)) return false;
        if (!o) return out.reset(), true;
        out = typename M::value_type();  // not emplace(): its trait check can see the nested type as incomplete
        return ReadFields(*o, *out);
    } else {
        std::optional<ObjectView> o;
        if (!v.Object(i, o)) return false;
        // A record held by value has no way to be absent. One fishDataList entry with a null Value
        // therefore fails the whole load with "Value is null".
        if (!o) return v.Fail(std::string(Name(v, i)) + " is null");
        (void)kind;
        return ReadFields(*o, out);
    }
}

// Counts positions alongside ForEachField, which cannot be stopped early. After the first failure
// `ok &&` skips the remaining reads, so the first error is the one that stands.
template <class T>
bool ReadFields(const ObjectView& v, T& out) {
    size_t i = 0;
    bool ok = true;
    savefields::ForEachField<T>([&](const auto& f) {
        ok = ok && ReadField(v, i, f.kind, out.*(f.member));
        ++i;
    });
    return ok;
}

}  // namespace

// Encode calls back through SourceOf(*this) into the live members, so the record must not change
// during the call.
std::vector<uint8_t> PlayerData::ToBinary() const {
    std::string error;
    auto bytes = engine::nrbf::Encode(SourceOf(*this), TheSchema().catalog, &error);
    // The classes are made from the same description as the fields, so a mismatch is a programming fault.
    if (!bytes) throw std::logic_error("save record does not fit its classes: " + error);
    return std::move(*bytes);
}

// The limits bound what a damaged or oversized file can make the decoder do: 8 MiB in total,
// 65,536 bytes per string, 262,144 entries per array and 16 levels of nesting.
std::shared_ptr<PlayerData> PlayerData::FromBinary(std::span<const uint8_t> bytes, std::string* error) {
    engine::nrbf::Limits limits;
    limits.maxBytes = kMaxStoredBytes;
    limits.maxStringBytes = 64u << 10;
    limits.maxArrayLength = 1u << 18;
    limits.maxElements = 1u << 21;
    limits.maxDepth = 16;
    limits.maxObjects = 1u << 21;
    // The default constructor is private, so std::make_shared could not call it. If decoding fails
    // midway, this partly filled record is dropped and the caller gets null.
    std::shared_ptr<PlayerData> d(new PlayerData());
    bool ok = engine::nrbf::Decode(bytes, TheSchema().catalog, "PlayerData", limits,
                                   [&](const ObjectView& root) { return ReadFields(root, *d); }, error);
    if (!ok) return nullptr;
    return d;
}
