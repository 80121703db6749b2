#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/serialization/Nrbf.h"
#include "engine/serialization/NrbfFormat.h"

namespace engine::nrbf {

using namespace detail;

Catalog::Catalog(std::string libraryName) : library_(std::move(libraryName)) {}

const ClassDef& Catalog::Add(ClassDef def) {
    const ClassDef& stored = classes_.emplace_back(std::move(def));
    byName_[stored.name] = &stored;
    return stored;
}

const ClassDef* Catalog::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

namespace {

class Writer {
public:
    explicit Writer(const Catalog& catalog) : catalog_(catalog) {
        out_.reserve(1 << 18);
        strings_.reserve(1 << 12);
    }

    bool Run(const Object& root) {
        // Header: root id, header id -1, version 1.0.
        Byte(kHeader);
        Int(kRootId);
        Int(-1);
        Int(1);
        Int(0);
        Byte(kBinaryLibrary);
        Int(kLibraryId);
        Str(catalog_.LibraryName());
        if (!ClassInstance(root, kRootId)) return false;
        while (!queue_.empty()) {
            Pending p = queue_.front();
            queue_.pop_front();
            bool ok = false;
            switch (p.kind) {
            case Pending::Instance:
                ok = ClassInstance(*static_cast<const Object*>(p.ptr), p.id);
                break;
            case Pending::List:
                ok = ListObject(*static_cast<const Value::List*>(p.ptr), *p.field, p.id);
                break;
            case Pending::Array:
                ok = ArrayObject(static_cast<const Value::List*>(p.ptr), *p.field, p.id);
                break;
            }
            if (!ok) return false;
        }
        Byte(kMessageEnd);
        return true;
    }

    std::vector<uint8_t> Take() { return std::move(out_); }
    const std::string& Error() const { return error_; }

private:
    struct Pending {
        enum Kind { Instance, List, Array } kind;
        const void* ptr;  // Object, or the list's elements (null for a shared empty array)
        const FieldDef* field;
        int32_t id;
    };

    void Byte(uint8_t b) { out_.push_back(b); }
    void Int(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
        out_.insert(out_.end(), b, b + 4);
    }
    void Float(float f) {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        Int(static_cast<int32_t>(u));
    }
    void Str(std::string_view s) {
        size_t n = s.size();
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            Byte(b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    std::string ListTypeName(const FieldDef& f) const {
        if (f.type == FieldType::StringList) return std::string(kListPrefix) + "System.String, " + std::string(kSystemLibrary) + "]]";
        return std::string(kListPrefix) + f.typeName + ", " + catalog_.LibraryName() + "]]";
    }

    void MemberType(const FieldDef& f, std::vector<uint8_t>& types, std::string& extra) {
        // Additional infos are gathered into a separate buffer since they follow all type bytes.
        auto str = [&](std::string_view s) {
            size_t n = s.size();
            do {
                uint8_t b = n & 0x7F;
                n >>= 7;
                if (n) b |= 0x80;
                extra.push_back(static_cast<char>(b));
            } while (n);
            extra.append(s);
        };
        auto i32 = [&](int32_t v) {
            uint32_t u = static_cast<uint32_t>(v);
            for (int k = 0; k < 4; ++k) extra.push_back(static_cast<char>(u >> (8 * k)));
        };
        switch (f.type) {
        case FieldType::Boolean:
            types.push_back(kPrimitive);
            extra.push_back(static_cast<char>(kBoolean));
            break;
        case FieldType::Int32:
            types.push_back(kPrimitive);
            extra.push_back(static_cast<char>(kInt32));
            break;
        case FieldType::Single:
            types.push_back(kPrimitive);
            extra.push_back(static_cast<char>(kSingle));
            break;
        case FieldType::String:
            types.push_back(kString);
            break;
        case FieldType::NullableBoolean:
            types.push_back(kSystemClass);
            str("System.Nullable`1[[System.Boolean, " + std::string(kSystemLibrary) + "]]");
            break;
        case FieldType::Object:
        case FieldType::Struct:
            types.push_back(kClass);
            str(f.typeName);
            i32(kLibraryId);
            break;
        case FieldType::StringArray:
            types.push_back(kStringArray);
            break;
        case FieldType::StringList:
        case FieldType::ObjectList:
            types.push_back(kSystemClass);
            str(ListTypeName(f));
            break;
        }
    }

    bool ClassInstance(const Object& obj, int32_t id) {
        const ClassDef& def = *obj.cls;
        if (obj.fields.size() != def.fields.size())
            return Fail(def.name + ": " + std::to_string(obj.fields.size()) + " values for " +
                        std::to_string(def.fields.size()) + " fields");
        auto meta = metadata_.find(&def);
        if (meta != metadata_.end()) {
            Byte(kClassWithId);
            Int(id);
            Int(meta->second);
        } else {
            metadata_.emplace(&def, id);
            Byte(kClassWithMembersAndTypes);
            Int(id);
            Str(def.name);
            Int(static_cast<int32_t>(def.fields.size()));
            for (const FieldDef& f : def.fields) Str(f.name);
            std::vector<uint8_t> types;
            std::string extra;
            for (const FieldDef& f : def.fields) MemberType(f, types, extra);
            out_.insert(out_.end(), types.begin(), types.end());
            out_.insert(out_.end(), extra.begin(), extra.end());
            Int(kLibraryId);
        }
        for (size_t i = 0; i < def.fields.size(); ++i)
            if (!Member(def.fields[i], obj.fields[i], def)) return false;
        return true;
    }

    void StringValue(std::string_view s) {
        auto [it, fresh] = strings_.try_emplace(s, 0);
        if (!fresh) {
            Byte(kMemberReference);
            Int(it->second);
            return;
        }
        it->second = nextId_++;
        Byte(kBinaryObjectString);
        Int(it->second);
        Str(s);
    }

    bool Mismatch(const ClassDef& owner, const FieldDef& f) { return Fail(owner.name + "." + f.name + ": value does not fit the field"); }

    int32_t Defer(Pending::Kind kind, const void* ptr, const FieldDef& f) {
        int32_t id = nextId_++;
        queue_.push_back({kind, ptr, &f, id});
        return id;
    }

    bool Member(const FieldDef& f, const Value& v, const ClassDef& owner) {
        switch (f.type) {
        case FieldType::Boolean:
            if (!v.AsBool()) return Mismatch(owner, f);
            Byte(*v.AsBool() ? 1 : 0);
            return true;
        case FieldType::Int32:
            if (!v.AsInt32()) return Mismatch(owner, f);
            Int(*v.AsInt32());
            return true;
        case FieldType::Single:
            if (!v.AsSingle()) return Mismatch(owner, f);
            Float(*v.AsSingle());
            return true;
        case FieldType::String:
            if (v.IsNull()) {
                Byte(kObjectNull);
                return true;
            }
            if (!v.Text()) return Mismatch(owner, f);
            StringValue(*v.Text());
            return true;
        case FieldType::NullableBoolean:
            if (v.IsNull()) {
                Byte(kObjectNull);
                return true;
            }
            if (!v.AsBool()) return Mismatch(owner, f);
            Byte(kMemberPrimitiveTyped);
            Byte(kBoolean);
            Byte(*v.AsBool() ? 1 : 0);
            return true;
        case FieldType::Object: {
            if (v.IsNull()) {
                Byte(kObjectNull);
                return true;
            }
            const Object* o = v.AsObject();
            if (!o || o->cls->name != f.typeName) return Mismatch(owner, f);
            Byte(kMemberReference);
            Int(Defer(Pending::Instance, o, f));
            return true;
        }
        case FieldType::Struct: {
            const Object* o = v.AsObject();
            if (!o || o->cls->name != f.typeName) return Mismatch(owner, f);
            return ClassInstance(*o, nextInlineId_--);
        }
        case FieldType::StringArray:
            if (v.IsNull()) {
                Byte(kObjectNull);
                return true;
            }
            if (!v.AsList()) return Mismatch(owner, f);
            Byte(kMemberReference);
            Int(Defer(Pending::Array, v.AsList(), f));
            return true;
        case FieldType::StringList:
        case FieldType::ObjectList:
            if (v.IsNull()) {
                Byte(kObjectNull);
                return true;
            }
            if (!v.AsList()) return Mismatch(owner, f);
            Byte(kMemberReference);
            Int(Defer(Pending::List, v.AsList(), f));
            return true;
        }
        return Mismatch(owner, f);
    }

    bool ListObject(const Value::List& items, const FieldDef& f, int32_t id) {
        std::string name = ListTypeName(f);
        auto meta = listMetadata_.find(name);
        if (meta != listMetadata_.end()) {
            Byte(kClassWithId);
            Int(id);
            Int(meta->second);
        } else {
            listMetadata_.emplace(name, id);
            Byte(kSystemClassWithMembersAndTypes);
            Int(id);
            Str(name);
            Int(3);
            Str("_items");
            Str("_size");
            Str("_version");
            if (f.type == FieldType::StringList) {
                Byte(kStringArray);
                Byte(kPrimitive);
                Byte(kPrimitive);
            } else {
                Byte(kClass);
                Byte(kPrimitive);
                Byte(kPrimitive);
                Str(f.typeName + "[]");
                Int(kLibraryId);
            }
            Byte(kInt32);
            Byte(kInt32);
        }
        // Empty lists share one empty array per element type, as lists made empty do.
        int32_t arrayId;
        if (items.empty()) {
            auto [it, fresh] = emptyArrays_.try_emplace(name, 0);
            if (fresh) it->second = Defer(Pending::Array, nullptr, f);
            arrayId = it->second;
        } else {
            arrayId = Defer(Pending::Array, &items, f);
        }
        Byte(kMemberReference);
        Int(arrayId);
        Int(static_cast<int32_t>(items.size()));
        Int(static_cast<int32_t>(items.size()));
        return true;
    }

    void Nulls(size_t run) {
        while (run > 0) {
            if (run == 1) {
                Byte(kObjectNull);
                return;
            }
            if (run <= 255) {
                Byte(kObjectNullMultiple256);
                Byte(static_cast<uint8_t>(run));
                return;
            }
            size_t n = std::min<size_t>(run, 0x7FFFFFFF);
            Byte(kObjectNullMultiple);
            Int(static_cast<int32_t>(n));
            run -= n;
        }
    }

    bool ArrayObject(const Value::List* items, const FieldDef& f, int32_t id) {
        size_t count = items ? items->size() : 0;
        bool strings = f.type != FieldType::ObjectList;
        if (strings) {
            Byte(kArraySingleString);
            Int(id);
            Int(static_cast<int32_t>(count));
        } else {
            Byte(kBinaryArray);
            Int(id);
            Byte(0);  // single-dimensional
            Int(1);
            Int(static_cast<int32_t>(count));
            Byte(kClass);
            Str(f.typeName);
            Int(kLibraryId);
        }
        size_t run = 0;
        for (size_t i = 0; i < count; ++i) {
            const Value& v = (*items)[i];
            if (v.IsNull()) {
                ++run;
                continue;
            }
            Nulls(run);
            run = 0;
            if (strings) {
                if (!v.Text()) return Fail(f.name + ": list element is not a string");
                StringValue(*v.Text());
            } else {
                const Object* o = v.AsObject();
                if (!o || o->cls->name != f.typeName) return Fail(f.name + ": list element is not a " + f.typeName);
                Byte(kMemberReference);
                Int(Defer(Pending::Instance, o, f));
            }
        }
        Nulls(run);
        return true;
    }

    const Catalog& catalog_;
    std::vector<uint8_t> out_;
    std::string error_;
    int32_t nextId_ = kLibraryId + 1;
    int32_t nextInlineId_ = -1;
    std::deque<Pending> queue_;
    std::unordered_map<const ClassDef*, int32_t> metadata_;
    std::unordered_map<std::string, int32_t> listMetadata_;
    std::unordered_map<std::string, int32_t> emptyArrays_;
    std::unordered_map<std::string_view, int32_t> strings_;  // views into the written objects
};

}  // namespace

std::optional<std::vector<uint8_t>> Write(const Object& root, const Catalog& catalog, std::string* error) {
    Writer w(catalog);
    if (!w.Run(root)) {
        if (error) *error = w.Error();
        return std::nullopt;
    }
    return w.Take();
}

}  // namespace engine::nrbf
