#include <algorithm>
#include <cstring>
#include <deque>
#include <exception>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/serialization/Nrbf.h"
#include "engine/serialization/NrbfFormat.h"

namespace engine::nrbf {

using namespace detail;

namespace {

// A member value or array slot as it stands in the stream, before references are followed.
struct Raw {
    enum Kind : uint8_t { Null, Bool, Int, Float, Node, Ref } kind = Null;
    int32_t i = 0;  // Bool/Int value, node index (Node) or object id (Ref)
    float f = 0;
};

struct Meta {
    enum Kind : uint8_t { Class, StringList, ObjectList } kind;
    const ClassDef* def;                 // the class, or a list's element class
    std::vector<uint8_t> primitives;     // per stream member: primitive code, 0 for a value record
    std::vector<int> fieldToStream;      // Class: per catalog field; lists: _items, _size, _version
};

struct Node {
    enum Kind : uint8_t { Instance, String, StringArray, ObjectArray } kind = Instance;
    uint32_t meta = 0;                   // Instance
    const ClassDef* element = nullptr;   // ObjectArray
    bool busy = false;                   // on the path being resolved
    std::string_view text;               // String: a view into the stream
    uint32_t first = 0;                  // members in stream order, or array slots: values_[first, first + count)
    uint32_t count = 0;
};

// The element type name of a list type name "System.Collections.Generic.List`1[[T, Assembly]]".
std::optional<std::string_view> ListElement(std::string_view name) {
    if (!name.starts_with(kListPrefix) || !name.ends_with("]]")) return std::nullopt;
    std::string_view inner = name.substr(kListPrefix.size(), name.size() - kListPrefix.size() - 2);
    std::string_view type = inner.substr(0, inner.find(','));
    while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
    if (type.empty() || type.find('[') != std::string_view::npos) return std::nullopt;
    return type;
}

class Reader {
public:
    Reader(std::span<const uint8_t> data, const Catalog& catalog, const Limits& limits)
        : data_(data), catalog_(catalog), limits_(limits) {}

    std::unique_ptr<Object> Run(std::string_view rootClass) {
        const ClassDef* root = catalog_.Find(rootClass);
        if (!root) return Fail("root class " + std::string(rootClass) + " is not in the catalog"), nullptr;
        if (data_.size() > limits_.maxBytes) return Fail("stream of " + std::to_string(data_.size()) + " bytes exceeds the limit"), nullptr;
        int32_t rootId = 0;
        if (!Header(rootId) || !Records()) return nullptr;
        uint32_t rootIndex = Lookup(rootId);
        if (rootIndex == kNoNode) return Fail("root object " + std::to_string(rootId) + " is missing"), nullptr;
        std::unique_ptr<Object> out;
        if (!ResolveObject(rootIndex, *root, 0, out)) return nullptr;
        return out;
    }

    const std::string& Error() const { return error_; }

private:
    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message) + " (at byte " + std::to_string(pos_) + ")";
        return false;
    }

    bool Need(size_t n) { return data_.size() - pos_ >= n || Fail("stream ends early"); }
    bool U8(uint8_t& v) {
        if (!Need(1)) return false;
        v = data_[pos_++];
        return true;
    }
    bool I32(int32_t& v) {
        if (!Need(4)) return false;
        uint32_t u = uint32_t(data_[pos_]) | uint32_t(data_[pos_ + 1]) << 8 | uint32_t(data_[pos_ + 2]) << 16 |
                     uint32_t(data_[pos_ + 3]) << 24;
        pos_ += 4;
        v = static_cast<int32_t>(u);
        return true;
    }
    bool F32(float& v) {
        int32_t i;
        if (!I32(i)) return false;
        std::memcpy(&v, &i, 4);
        return true;
    }
    bool Text(std::string& s) {
        std::string_view v;
        if (!View(v)) return false;
        s.assign(v);
        return true;
    }
    bool View(std::string_view& s) {
        uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b;
            if (!U8(b)) return false;
            if (shift == 28 && (b & 0xF8)) return Fail("bad string length");
            len |= uint32_t(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (len > limits_.maxStringBytes) return Fail("string of " + std::to_string(len) + " bytes exceeds the limit");
        if (!Need(len)) return false;
        s = std::string_view(reinterpret_cast<const char*>(data_.data() + pos_), len);
        pos_ += len;
        return true;
    }
    bool CountRecord() {
        return ++records_ <= limits_.maxRecords || Fail("too many records");
    }

    bool Header(int32_t& rootId) {
        uint8_t type;
        int32_t headerId, major, minor;
        if (!U8(type)) return false;
        if (type != kHeader) return Fail("not a serialization stream");
        if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0) return Fail("unsupported format version");
        return true;
    }

    bool Records() {
        for (;;) {
            uint8_t type;
            if (!CountRecord() || !U8(type)) return false;
            uint32_t index;
            switch (type) {
            case kMessageEnd:
                if (pos_ != data_.size()) return Fail("bytes after the end of the message");
                return true;
            case kBinaryLibrary:
                if (!Library()) return false;
                break;
            case kClassWithId:
            case kClassWithMembersAndTypes:
            case kSystemClassWithMembersAndTypes:
                if (!ClassRecord(type, 0, index)) return false;
                break;
            case kBinaryObjectString:
                if (!StringRecord(index)) return false;
                break;
            case kArraySingleString:
            case kBinaryArray:
                if (!ArrayRecord(type, 0, index)) return false;
                break;
            default:
                return Fail("record type " + std::to_string(type) + " is not accepted");
            }
        }
    }

    bool Library() {
        int32_t id;
        std::string name;
        if (!I32(id) || !Text(name)) return false;
        if (!libraries_.insert(id).second) return Fail("library id " + std::to_string(id) + " given twice");
        return true;
    }

    static constexpr int32_t kDenseIds = 1 << 20;  // ids below this are looked up in a vector
    static constexpr uint32_t kNoNode = UINT32_MAX;

    bool NewNode(int32_t id, Node::Kind kind, uint32_t& index) {
        if (id == 0) return Fail("object id 0");
        index = static_cast<uint32_t>(nodes_.size());
        bool fresh;
        if (id > 0 && id < DenseLimit()) {
            if (size_t(id) >= denseIds_.size()) denseIds_.resize(std::max<size_t>(size_t(id) + 1, denseIds_.size() * 2), kNoNode);
            fresh = denseIds_[id] == kNoNode;
            if (fresh) denseIds_[id] = index;
        } else {
            fresh = ids_.emplace(id, index).second;
        }
        if (!fresh) return Fail("object id " + std::to_string(id) + " given twice");
        nodes_.emplace_back();
        nodes_.back().kind = kind;
        return true;
    }

    bool StringRecord(uint32_t& index) {
        int32_t id;
        std::string_view text;
        if (!I32(id) || !View(text) || !NewNode(id, Node::String, index)) return false;
        nodes_[index].text = text;
        return true;
    }

    struct Member {
        std::string name;
        uint8_t type = 0;
        uint8_t primitive = 0;
        std::string typeName;
    };

    bool MemberTypes(std::vector<Member>& members) {
        for (Member& m : members)
            if (!U8(m.type)) return false;
        for (Member& m : members) {
            int32_t lib;
            switch (m.type) {
            case kPrimitive:
            case kPrimitiveArray:
                if (!U8(m.primitive)) return false;
                break;
            case kSystemClass:
                if (!Text(m.typeName)) return false;
                break;
            case kClass:
                if (!Text(m.typeName) || !I32(lib)) return false;
                if (!libraries_.count(lib)) return Fail("unknown library " + std::to_string(lib));
                break;
            case kString:
            case kObject:
            case kObjectArray:
            case kStringArray:
                break;
            default:
                return Fail("member type " + std::to_string(m.type) + " is not accepted");
            }
        }
        return true;
    }

    static bool Fits(const FieldDef& f, const Member& m) {
        switch (f.type) {
        case FieldType::Boolean: return m.type == kPrimitive && m.primitive == kBoolean;
        case FieldType::Int32: return m.type == kPrimitive && m.primitive == kInt32;
        case FieldType::Single: return m.type == kPrimitive && m.primitive == kSingle;
        case FieldType::String: return m.type == kString;
        case FieldType::NullableBoolean:
            // The common writer records either the nullable type or, from a set first value, the boolean.
            return m.type == kSystemClass &&
                   (m.typeName == "System.Boolean" || m.typeName.starts_with("System.Nullable`1[[System.Boolean,"));
        case FieldType::Object:
        case FieldType::Struct: return m.type == kClass && m.typeName == f.typeName;
        case FieldType::StringArray: return m.type == kStringArray;
        case FieldType::StringList:
        case FieldType::ObjectList: {
            if (m.type != kSystemClass && m.type != kClass) return false;
            auto element = ListElement(m.typeName);
            return element && *element == (f.type == FieldType::StringList ? "System.String" : f.typeName);
        }
        }
        return false;
    }

    bool ClassMeta(const std::string& name, bool system, std::vector<Member>& members, uint32_t& metaIndex) {
        Meta meta{};
        const ClassDef* def = system ? nullptr : catalog_.Find(name);
        if (def) {
            meta.kind = Meta::Class;
            meta.def = def;
            meta.fieldToStream.assign(def->fields.size(), -1);
            for (size_t j = 0; j < members.size(); ++j) {
                auto f = std::find_if(def->fields.begin(), def->fields.end(),
                                      [&](const FieldDef& d) { return d.name == members[j].name; });
                if (f == def->fields.end()) return Fail("member " + members[j].name + " is not allowed in " + name);
                int& slot = meta.fieldToStream[f - def->fields.begin()];
                if (slot >= 0) return Fail("member " + members[j].name + " given twice in " + name);
                if (!Fits(*f, members[j])) return Fail("member " + name + "." + members[j].name + " has another type");
                slot = static_cast<int>(j);
            }
        } else {
            auto element = ListElement(name);
            if (!element) return Fail("class " + name + " is not allowed");
            if (*element == "System.String") {
                meta.kind = Meta::StringList;
            } else {
                meta.kind = Meta::ObjectList;
                meta.def = catalog_.Find(*element);
                if (!meta.def) return Fail("class " + name + " is not allowed");
            }
            static constexpr std::string_view kNames[] = {"_items", "_size", "_version"};
            if (members.size() != 3) return Fail("list " + name + " has other members");
            meta.fieldToStream.assign(3, -1);
            for (size_t j = 0; j < 3; ++j) {
                const Member& m = members[j];
                auto k = std::find(std::begin(kNames), std::end(kNames), m.name) - std::begin(kNames);
                if (k == 3 || meta.fieldToStream[k] >= 0) return Fail("list " + name + " has other members");
                meta.fieldToStream[k] = static_cast<int>(j);
                bool ok = k > 0 ? (m.type == kPrimitive && m.primitive == kInt32)
                          : meta.kind == Meta::StringList
                              ? m.type == kStringArray
                              : (m.type == kObjectArray || (m.type == kClass && m.typeName == std::string(*element) + "[]"));
                if (!ok) return Fail("list member " + m.name + " has another type");
            }
        }
        for (const Member& m : members) meta.primitives.push_back(m.type == kPrimitive ? m.primitive : 0);
        metaIndex = static_cast<uint32_t>(metas_.size());
        metas_.push_back(std::move(meta));
        return true;
    }

    bool ClassRecord(uint8_t type, size_t depth, uint32_t& index) {
        if (depth > limits_.maxDepth) return Fail("records nested too deeply");
        int32_t id;
        uint32_t metaIndex;
        if (type == kClassWithId) {
            int32_t metadataId;
            if (!I32(id) || !I32(metadataId)) return false;
            auto it = metaById_.find(metadataId);
            if (it == metaById_.end()) return Fail("class metadata " + std::to_string(metadataId) + " is unknown");
            metaIndex = it->second;
        } else {
            std::string name;
            int32_t count;
            if (!I32(id) || !Text(name) || !I32(count)) return false;
            if (count < 0 || size_t(count) > limits_.maxMembers) return Fail("class " + name + " has too many members");
            if (!Need(size_t(count) * 2)) return false;
            std::vector<Member> members(count);
            for (Member& m : members)
                if (!Text(m.name)) return false;
            if (!MemberTypes(members)) return false;
            if (type == kClassWithMembersAndTypes) {
                int32_t lib;
                if (!I32(lib)) return false;
                if (!libraries_.count(lib)) return Fail("unknown library " + std::to_string(lib));
            }
            if (!ClassMeta(name, type == kSystemClassWithMembersAndTypes, members, metaIndex)) return false;
            if (!metaById_.emplace(id, metaIndex).second) return Fail("class metadata " + std::to_string(id) + " given twice");
        }
        if (!NewNode(id, Node::Instance, index)) return false;
        const size_t count = metas_[metaIndex].primitives.size();
        const uint32_t first = static_cast<uint32_t>(values_.size());
        nodes_[index].meta = metaIndex;
        nodes_[index].first = first;
        nodes_[index].count = static_cast<uint32_t>(count);
        values_.resize(values_.size() + count);  // nested records append after this range
        for (size_t j = 0; j < count; ++j) {
            Raw r;
            switch (metas_[metaIndex].primitives[j]) {
            case 0: {
                uint32_t nulls = 0;
                if (!ValueRecord(depth + 1, false, r, nulls)) return false;
                break;
            }
            case kBoolean:
                if (!Primitive(kBoolean, r)) return false;
                break;
            case kInt32:
                if (!Primitive(kInt32, r)) return false;
                break;
            case kSingle:
                if (!Primitive(kSingle, r)) return false;
                break;
            default:
                return Fail("primitive type is not accepted");
            }
            values_[first + j] = r;
        }
        return true;
    }

    bool Primitive(uint8_t code, Raw& r) {
        switch (code) {
        case kBoolean: {
            uint8_t b;
            if (!U8(b)) return false;
            if (b > 1) return Fail("bad boolean");
            r.kind = Raw::Bool;
            r.i = b;
            return true;
        }
        case kInt32:
            r.kind = Raw::Int;
            return I32(r.i);
        case kSingle:
            r.kind = Raw::Float;
            return F32(r.f);
        default:
            return Fail("primitive type " + std::to_string(code) + " is not accepted");
        }
    }

    // One value record in a member slot or an array slot; `nulls` receives a run of nulls (arrays only).
    bool ValueRecord(size_t depth, bool inArray, Raw& r, uint32_t& nulls) {
        uint8_t type;
        for (;;) {
            if (!CountRecord() || !U8(type)) return false;
            if (type != kBinaryLibrary) break;
            if (!Library()) return false;
        }
        uint32_t index;
        switch (type) {
        case kBinaryObjectString:
            if (!StringRecord(index)) return false;
            r = {Raw::Node, static_cast<int32_t>(index)};
            return true;
        case kMemberReference:
            r.kind = Raw::Ref;
            return I32(r.i);
        case kObjectNull:
            r.kind = Raw::Null;
            if (inArray) nulls = 1;
            return true;
        case kMemberPrimitiveTyped: {
            uint8_t code;
            return U8(code) && Primitive(code, r);
        }
        case kClassWithId:
        case kClassWithMembersAndTypes:
        case kSystemClassWithMembersAndTypes:
            if (!ClassRecord(type, depth, index)) return false;
            r = {Raw::Node, static_cast<int32_t>(index)};
            return true;
        case kObjectNullMultiple256:
        case kObjectNullMultiple:
            if (inArray) {
                if (type == kObjectNullMultiple256) {
                    uint8_t n;
                    if (!U8(n)) return false;
                    nulls = n;
                } else {
                    int32_t n;
                    if (!I32(n)) return false;
                    nulls = n < 0 ? 0 : uint32_t(n);
                }
                if (nulls == 0) return Fail("empty run of nulls");
                r.kind = Raw::Null;
                return true;
            }
            [[fallthrough]];
        default:
            return Fail("record type " + std::to_string(type) + " is not accepted as a value");
        }
    }

    bool ArrayRecord(uint8_t type, size_t depth, uint32_t& index) {
        int32_t id, length;
        const ClassDef* element = nullptr;
        if (type == kArraySingleString) {
            if (!I32(id) || !I32(length)) return false;
        } else {
            uint8_t arrayType, elementType;
            int32_t rank;
            std::string name;
            int32_t lib;
            if (!I32(id) || !U8(arrayType) || !I32(rank)) return false;
            if (arrayType != 0 || rank != 1) return Fail("only single-dimensional arrays are accepted");
            if (!I32(length) || !U8(elementType)) return false;
            if (elementType != kClass) return Fail("array element type " + std::to_string(elementType) + " is not accepted");
            if (!Text(name) || !I32(lib)) return false;
            if (!libraries_.count(lib)) return Fail("unknown library " + std::to_string(lib));
            element = catalog_.Find(name);
            if (!element) return Fail("array of class " + name + " is not allowed");
        }
        if (length < 0 || uint32_t(length) > limits_.maxArrayLength) return Fail("array length " + std::to_string(length) + " exceeds the limit");
        elements_ += uint32_t(length);
        if (elements_ > limits_.maxElements) return Fail("too many array elements");
        if (!NewNode(id, element ? Node::ObjectArray : Node::StringArray, index)) return false;
        nodes_[index].element = element;
        // Slots are gathered apart, since inline records among them append their own members.
        std::vector<Raw>& values = scratch_.emplace_back();
        values.reserve(std::min<size_t>(uint32_t(length), data_.size() - pos_));
        while (values.size() < size_t(length)) {
            Raw r;
            uint32_t nulls = 0;
            if (!ValueRecord(depth + 1, true, r, nulls)) return false;
            if (nulls > size_t(length) - values.size()) return Fail("run of nulls past the end of the array");
            if (nulls) values.insert(values.end(), nulls, Raw{});
            else values.push_back(r);
        }
        nodes_[index].first = static_cast<uint32_t>(values_.size());
        nodes_[index].count = static_cast<uint32_t>(values.size());
        values_.insert(values_.end(), values.begin(), values.end());
        scratch_.pop_back();
        return true;
    }

    // Resolution: follow references from the root, check each value against its field.

    // Ids of a real stream stay below its length; only those are kept in the vector.
    int32_t DenseLimit() const { return static_cast<int32_t>(std::min<size_t>(kDenseIds, data_.size() + 64)); }

    uint32_t Lookup(int32_t id) const {
        if (id > 0 && id < DenseLimit()) return size_t(id) < denseIds_.size() ? denseIds_[id] : kNoNode;
        auto it = ids_.find(id);
        return it == ids_.end() ? kNoNode : it->second;
    }

    bool NodeOf(const Raw& r, uint32_t& index) {
        if (r.kind == Raw::Node) {
            index = static_cast<uint32_t>(r.i);
            return true;
        }
        if (r.kind != Raw::Ref) return Fail("a value record was expected");
        index = Lookup(r.i);
        if (index == kNoNode) return Fail("reference to missing object " + std::to_string(r.i));
        return true;
    }

    bool Count() { return ++objects_ <= limits_.maxObjects || Fail("too many objects"); }

    // The class a field names, looked up once per field.
    const ClassDef* FieldClass(const FieldDef& f) {
        auto [it, fresh] = fieldClass_.try_emplace(&f, nullptr);
        if (fresh) it->second = catalog_.Find(f.typeName);
        return it->second;
    }

    bool StringOf(const Raw& r, Value& out) {
        if (r.kind == Raw::Null) return true;
        uint32_t index;
        if (!NodeOf(r, index)) return false;
        if (nodes_[index].kind != Node::String) return Fail("a string was expected");
        out.data = std::string(nodes_[index].text);
        return true;
    }

    void Default(const FieldDef& f, Value& out, size_t depth) {
        switch (f.type) {
        case FieldType::Boolean: out.data = false; break;
        case FieldType::Int32: out.data = int32_t(0); break;
        case FieldType::Single: out.data = 0.0f; break;
        case FieldType::Struct: {
            const ClassDef* def = catalog_.Find(f.typeName);
            if (!def || depth > limits_.maxDepth) break;
            auto obj = Object::Make(*def);
            for (const FieldDef& g : def->fields) {
                Value v;
                Default(g, v, depth + 1);
                obj->Add(std::move(v));
            }
            out.data = std::move(obj);
            break;
        }
        default: break;
        }
    }

    bool ResolveObject(uint32_t index, const ClassDef& def, size_t depth, std::unique_ptr<Object>& out) {
        Node& n = nodes_[index];
        if (n.kind != Node::Instance || metas_[n.meta].kind != Meta::Class || metas_[n.meta].def != &def)
            return Fail("an object of class " + def.name + " was expected");
        if (n.busy) return Fail("reference cycle through class " + def.name);
        if (depth > limits_.maxDepth) return Fail("object graph nested too deeply");
        if (!Count()) return false;
        n.busy = true;
        const Meta& meta = metas_[n.meta];
        out = Object::Make(def);
        out->fields.resize(def.fields.size());  // filled in place
        for (size_t i = 0; i < def.fields.size(); ++i) {
            int s = meta.fieldToStream[i];
            if (s < 0) Default(def.fields[i], out->fields[i], depth + 1);
            else if (!Field(def.fields[i], values_[n.first + s], depth + 1, out->fields[i])) return false;
        }
        n.busy = false;
        return true;
    }

    bool Field(const FieldDef& f, const Raw& r, size_t depth, Value& out) {
        switch (f.type) {
        case FieldType::Boolean:
            if (r.kind != Raw::Bool) return Fail(f.name + ": a boolean was expected");
            out.data = r.i != 0;
            return true;
        case FieldType::Int32:
            if (r.kind != Raw::Int) return Fail(f.name + ": an integer was expected");
            out.data = r.i;
            return true;
        case FieldType::Single:
            if (r.kind != Raw::Float) return Fail(f.name + ": a float was expected");
            out.data = r.f;
            return true;
        case FieldType::String: return StringOf(r, out);
        case FieldType::NullableBoolean:
            if (r.kind == Raw::Null) return true;
            if (r.kind != Raw::Bool) return Fail(f.name + ": a boolean was expected");
            out.data = r.i != 0;
            return true;
        case FieldType::Object:
        case FieldType::Struct: {
            if (r.kind == Raw::Null) return f.type == FieldType::Object || Fail(f.name + ": a value type cannot be null");
            const ClassDef* def = FieldClass(f);
            uint32_t index;
            if (!def) return Fail("class " + f.typeName + " is not in the catalog");
            if (!NodeOf(r, index)) return false;
            std::unique_ptr<Object> obj;
            if (!ResolveObject(index, *def, depth, obj)) return false;
            out.data = std::move(obj);
            return true;
        }
        case FieldType::StringArray: {
            if (r.kind == Raw::Null) return true;
            uint32_t index;
            if (!NodeOf(r, index)) return false;
            if (nodes_[index].kind != Node::StringArray) return Fail(f.name + ": a string array was expected");
            return Elements(f, nullptr, index, nodes_[index].count, depth, out);
        }
        case FieldType::StringList:
        case FieldType::ObjectList: {
            if (r.kind == Raw::Null) return true;
            uint32_t index;
            if (!NodeOf(r, index)) return false;
            const Node& list = nodes_[index];
            const ClassDef* element = f.type == FieldType::ObjectList ? FieldClass(f) : nullptr;
            if (list.kind != Node::Instance) return Fail(f.name + ": a list was expected");
            const Meta& meta = metas_[list.meta];
            if (f.type == FieldType::StringList ? meta.kind != Meta::StringList
                                                : (meta.kind != Meta::ObjectList || meta.def != element))
                return Fail(f.name + ": a list of another type was found");
            const Raw& items = values_[list.first + meta.fieldToStream[0]];
            const Raw& size = values_[list.first + meta.fieldToStream[1]];
            if (size.kind != Raw::Int || size.i < 0) return Fail(f.name + ": bad list size");
            uint32_t array;
            if (items.kind == Raw::Null) {
                if (size.i != 0) return Fail(f.name + ": list without items");
                out.data = Value::List{};
                return true;
            }
            if (!NodeOf(items, array)) return false;
            const Node& a = nodes_[array];
            if (a.kind != (element ? Node::ObjectArray : Node::StringArray) || a.element != element)
                return Fail(f.name + ": list items of another type");
            if (size_t(size.i) > a.count) return Fail(f.name + ": list size beyond its items");
            return Elements(f, element, array, size_t(size.i), depth, out);
        }
        }
        return Fail(f.name + ": unknown field type");
    }

    bool Elements(const FieldDef& f, const ClassDef* element, uint32_t array, size_t count, size_t depth, Value& out) {
        Value::List list;
        list.reserve(count);
        list.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const Raw r = values_[nodes_[array].first + i];
            Value& v = list[i];
            if (element) {
                if (r.kind != Raw::Null) {
                    uint32_t index;
                    std::unique_ptr<Object> obj;
                    if (!NodeOf(r, index) || !ResolveObject(index, *element, depth + 1, obj)) return false;
                    v.data = std::move(obj);
                }
            } else {
                if (!Count() || !StringOf(r, v)) return false;
            }
        }
        (void)f;
        out.data = std::move(list);
        return true;
    }

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    const Catalog& catalog_;
    const Limits& limits_;
    std::string error_;
    size_t records_ = 0;
    size_t elements_ = 0;
    size_t objects_ = 0;
    std::vector<Node> nodes_;
    std::vector<Meta> metas_;
    std::vector<Raw> values_;
    std::deque<std::vector<Raw>> scratch_;
    std::vector<uint32_t> denseIds_;
    std::unordered_map<const FieldDef*, const ClassDef*> fieldClass_;
    std::unordered_map<int32_t, uint32_t> ids_;
    std::unordered_map<int32_t, uint32_t> metaById_;
    std::unordered_set<int32_t> libraries_;
};

}  // namespace

std::unique_ptr<Object> Read(std::span<const uint8_t> bytes, const Catalog& catalog, std::string_view rootClass,
                             const Limits& limits, std::string* error) {
    try {
        Reader reader(bytes, catalog, limits);
        auto root = reader.Run(rootClass);
        if (!root && error) *error = reader.Error();
        return root;
    } catch (const std::exception& e) {
        if (error) *error = std::string("cannot decode: ") + e.what();
        return nullptr;
    }
}

}  // namespace engine::nrbf
