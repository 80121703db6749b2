/*
 * Decodes a stream in two passes. The first walks every record once into flat tables: a node for
 * each object, string or array, and a `Raw` slot for each member or element, with references left
 * as plain ids. The second begins when the root is opened: views follow ids and check values as
 * the caller asks for fields. Forward references work because parsing ends before any id is
 * followed. Views and their strings point into the reader and the input bytes, so they hold only
 * while the callback runs. The first fault is kept as the error text.
 */
#include <algorithm>
#include <cstring>
#include <deque>
#include <exception>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/serialization/Nrbf.h"
#include "engine/serialization/NrbfFormat.h"

// The few steps every record and value goes through, kept inline in the loops that use them.
#define HOT [[gnu::always_inline]] inline

namespace engine::nrbf {

using namespace detail;

namespace {

// A member value or array slot as it stands in the stream, before references are followed. One
// word: kind in the low byte, the value (Bool/Int value, float bits, node index or object id) in
// the high half, so that a slot is stored and loaded whole (mixed-size parts stall when a slot
// written piecewise is read right back).
struct Raw {
    // Null must stay 0: a default `Raw{}` is then a null, which fresh member slots and runs of
    // nulls rely on.
    enum Kind : uint8_t { Null, Bool, Int, Float, Node, Ref };
    uint64_t bits = 0;

    // Make(Int, -1) gives 0xFFFFFFFF00000002: the value in the high half, the kind (Int is 2) in
    // the low byte. `i()` shifts the high half back down and gets -1 again.
    static Raw Make(Kind k, int32_t v) { return Raw{uint64_t(uint32_t(v)) << 32 | k}; }
    static Raw MakeFloat(float v) {
        uint32_t u;
        std::memcpy(&u, &v, 4);
        return Raw{uint64_t(u) << 32 | Float};
    }
    // What the parsing steps return on a fault (a plain word, so it comes back in a register).
    static Raw Failed() { return Raw{0xFF}; }
    // 0xFF is not a Kind, so no slot built by Make or MakeFloat can equal the failure word,
    // whatever its value is.
    bool IsFailed() const { return bits == 0xFF; }
    Kind kind() const { return static_cast<Kind>(bits & 0xFF); }
    int32_t i() const { return static_cast<int32_t>(bits >> 32); }
    float f() const {
        uint32_t u = static_cast<uint32_t>(bits >> 32);
        float v;
        std::memcpy(&v, &u, 4);
        return v;
    }
};

// How one class layout found in the stream maps to the catalog. A record that carries metadata
// adds one of these; later kClassWithId records share it through its index.
struct Meta {
    enum Kind : uint8_t { Class, StringList, ObjectList } kind;
    const ClassDef* def;                 // the class, or a list's element class
    // 0 cannot be mistaken for a primitive code from the stream, because ClassMeta lets only
    // boolean, int32 and single members through as primitives.
    std::vector<uint8_t> primitives;     // per stream member: primitive code, 0 for a value record
    std::vector<int> fieldToStream;      // Class: per catalog field; lists: _items, _size, _version
    std::vector<const ClassDef*> fieldClasses;  // Class: per catalog field, the class it names
};

// Kept small: resolving follows references into this table at random.
struct Node {
    enum Kind : uint8_t { Instance, String, StringArray, ObjectArray } kind = Instance;
    // Only a node with this flag may be named as the metadata owner by a kClassWithId record.
    bool definesMeta = false;            // Instance: its record carried the class's metadata
    uint32_t meta = 0;                   // Instance: its class; ObjectArray: its element class (arrayElements_)
    uint32_t first = 0;                  // members in stream order, or array slots: values_[first, first + count);
    uint32_t count = 0;                  // String: the text's offset and length in the stream
};

// One object on the chain from the root, as views open it.
struct Step {
    uint32_t node;
    // An index into the chain table, not into the nodes; kNoPath for the root. Steps are appended
    // and never removed during a decode, so siblings point to the same parent and the table forms
    // a tree.
    uint32_t parent;
    uint32_t depth;
};

// The reader's tables, kept from one stream to the next on each thread so that decoding a record
// does not pay for growing them again.
struct Tables {
    std::vector<Node> nodes;
    std::vector<Raw> values;
    std::vector<uint32_t> denseIds, denseNegativeIds;
    std::vector<Step> chain;
    // Set while a decode works on these tables, so that a nested decode on the same thread does
    // not clear them. Clear() leaves it alone.
    bool inUse = false;

    void Clear() {
        // clear() empties a vector but keeps its capacity, which is the whole point of holding the
        // tables between streams.
        nodes.clear();
        values.clear();
        denseIds.clear();
        denseNegativeIds.clear();
        chain.clear();
    }
    // Tables grown by an unusually large stream are not kept.
    void Trim() {
        constexpr size_t kKeep = 1u << 20;
        // The bound is 4 MiB of capacity over all five tables together; past it every table is
        // released. Swapping with an empty vector gives the memory back, where clear() would keep
        // it.
        if (nodes.capacity() * sizeof(Node) + values.capacity() * sizeof(Raw) + (denseIds.capacity() + denseNegativeIds.capacity()) * 4 + chain.capacity() * sizeof(Step) > 4 * kKeep) {
            std::vector<Node>().swap(nodes);
            std::vector<Raw>().swap(values);
            std::vector<uint32_t>().swap(denseIds);
            std::vector<uint32_t>().swap(denseNegativeIds);
            std::vector<Step>().swap(chain);
        }
    }
};

// The element type name of a list type name "System.Collections.Generic.List`1[[T, Assembly]]".
std::optional<std::string_view> ListElement(std::string_view name) {
    // The prefix ends in "[[" and the suffix is "]]", so the two cannot overlap and the length
    // computed below cannot wrap below zero.
    if (!name.starts_with(kListPrefix) || !name.ends_with("]]")) return std::nullopt;
    std::string_view inner = name.substr(kListPrefix.size(), name.size() - kListPrefix.size() - 2);
    // The assembly part is dropped: "System.String, mscorlib, ..." gives "System.String". Without
    // a comma the whole inner text is the type.
    std::string_view type = inner.substr(0, inner.find(','));
    while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
    // A bracket means that the element is itself generic or an array. For a list of lists the text
    // up to the first comma still holds the inner "[[", so it is refused here.
    if (type.empty() || type.find('[') != std::string_view::npos) return std::nullopt;
    return type;
}

}  // namespace

// Serves one decode: construct it, call Run once, then answer the views. It borrows the bytes,
// catalog, limits and tables, so they must outlive it, and views keep its address, so it must stay
// where it is.
class detail::Reader {
public:
    Reader(std::span<const uint8_t> data, const Catalog& catalog, const Limits& limits, Tables& tables)
        : data_(data), catalog_(catalog), limits_(limits), nodes_(tables.nodes), values_(tables.values),
          denseIds_(tables.denseIds), denseNegativeIds_(tables.denseNegativeIds), chain_(tables.chain) {
        // The tables may still hold the nodes and ids of the previous stream; left in place, those
        // ids would look like duplicates.
        tables.Clear();
    }

    // Reads every record of the stream and gives the root object's view.
    bool Run(std::string_view rootClass, ObjectView& root) {
        const ClassDef* def = catalog_.Find(rootClass);
        if (!def) return Fail("root class " + std::string(rootClass) + " is not in the catalog");
        // Checked before the reserves below, which are sized from the stream's length.
        if (data_.size() > limits_.maxBytes) return Fail("stream of " + std::to_string(data_.size()) + " bytes exceeds the limit");
        // Real streams hold about one record per dozen bytes.
        nodes_.reserve(data_.size() / 12 + 16);
        values_.reserve(data_.size() / 6 + 16);
        int32_t rootId = 0;
        if (!Header(rootId) || !Records()) return false;
        // The root is looked up only now, since its id comes from the header, ahead of the record
        // that defines it.
        uint32_t rootIndex = Lookup(rootId);
        if (rootIndex == kNoNode) return Fail("root object " + std::to_string(rootId) + " is missing");
        // kNoPath makes the root the start of the chain, at depth 0. Enter also checks that the
        // object really is of the requested class.
        return Enter(rootIndex, *def, kNoPath, root);
    }

    const std::string& Error() const { return error_; }

    bool Fail(std::string message) {
        // Only the first reason is kept, as later failures are mostly consequences of it. The byte
        // position is added during parsing only; once views are being opened, `pos_` says nothing
        // about the place of the fault. The constant false lets callers write `return Fail(...)`.
        if (error_.empty()) error_ = std::move(message) + (resolving_ ? std::string() : " (at byte " + std::to_string(pos_) + ")");
        return false;
    }

    // ---------------------------------------------------------------- views

    bool Bool(const ObjectView& v, size_t i, bool& out) {
        // The scalar accessors share one pattern. Slot refuses a bad index or a field of another
        // type; a null `r` afterwards means that the stream lacks the member, so the default
        // stands; otherwise the slot's kind must match before its value is taken.
        const Raw* r = nullptr;
        if (!Slot(v, i, FieldType::Boolean, FieldType::Boolean, r)) return false;
        out = false;
        if (!r) return true;
        if (r->kind() != Raw::Bool) return Fail(v.def_->fields[i].name + ": a boolean was expected");
        out = r->i() != 0;
        return true;
    }
    bool Int32(const ObjectView& v, size_t i, int32_t& out) {
        const Raw* r = nullptr;
        if (!Slot(v, i, FieldType::Int32, FieldType::Int32, r)) return false;
        out = 0;
        if (!r) return true;
        if (r->kind() != Raw::Int) return Fail(v.def_->fields[i].name + ": an integer was expected");
        out = r->i();
        return true;
    }
    bool Single(const ObjectView& v, size_t i, float& out) {
        const Raw* r = nullptr;
        if (!Slot(v, i, FieldType::Single, FieldType::Single, r)) return false;
        out = 0;
        if (!r) return true;
        if (r->kind() != Raw::Float) return Fail(v.def_->fields[i].name + ": a float was expected");
        out = r->f();
        return true;
    }
    bool String(const ObjectView& v, size_t i, std::optional<std::string_view>& out) {
        const Raw* r = nullptr;
        if (!Slot(v, i, FieldType::String, FieldType::String, r)) return false;
        // StringOf leaves `out` alone for a null, so the reset is what turns a missing or null
        // string into an empty optional.
        out.reset();
        return !r || StringOf(*r, out);
    }
    bool NullableBool(const ObjectView& v, size_t i, std::optional<bool>& out) {
        const Raw* r = nullptr;
        if (!Slot(v, i, FieldType::NullableBoolean, FieldType::NullableBoolean, r)) return false;
        out.reset();
        if (!r || r->kind() == Raw::Null) return true;
        // Unlike a plain boolean, this field is stored as a value record, so the slot can hold a
        // string, an object or a reference. The kind check is what refuses those.
        if (r->kind() != Raw::Bool) return Fail(v.def_->fields[i].name + ": a boolean was expected");
        out = r->i() != 0;
        return true;
    }
    // Covers Object and Struct fields. On failure `out` may hold a view that was never filled, so
    // the result must be tested before `out` is used.
    bool Object(const ObjectView& v, size_t i, std::optional<ObjectView>& out) {
        const Raw* r = nullptr;
        if (!Slot(v, i, FieldType::Object, FieldType::Struct, r)) return false;
        // Destroys whatever `out` held, so it must not be the optional that contains `v` itself:
        // `v` is read again below.
        out.reset();
        const FieldDef& f = v.def_->fields[i];
        // A view of a value type missing from the stream has no class table of its own, so the
        // class is then looked up through the catalog.
        const ClassDef* def = v.classes_ ? v.classes_[i] : FieldClass(f);
        if (!def) return Fail("class " + f.typeName + " is not in the catalog");
        if (!r || r->kind() == Raw::Null) {
            if (f.type == FieldType::Object) return true;
            // For a Struct field a missing member and a stored null differ: the first reads as a
            // value with default fields, the second is a fault.
            if (r) return Fail(f.name + ": a value type cannot be null");
            return Enter(kNoNode, *def, v.path_, out.emplace());  // not in the stream: all defaults
        }
        uint32_t index;
        return NodeOf(*r, index) && Enter(index, *def, v.path_, out.emplace());
    }
    // A string array field leads straight to its array node, while a string list goes through the
    // list object, whose size may be smaller than its array.
    bool Strings(const ObjectView& v, size_t i, std::optional<StringsView>& out) {
        const Raw* r = nullptr;
        if (!Slot(v, i, FieldType::StringArray, FieldType::StringList, r)) return false;
        out.reset();
        if (!r || r->kind() == Raw::Null) return true;
        const FieldDef& f = v.def_->fields[i];
        uint32_t array;
        size_t count;
        if (f.type == FieldType::StringArray) {
            if (!NodeOf(*r, array)) return false;
            if (nodes_[array].kind != Node::StringArray) return Fail(f.name + ": a string array was expected");
            count = nodes_[array].count;
        } else if (!ListItems(f, nullptr, *r, array, count)) {
            return false;
        }
        StringsView& view = out.emplace();
        view.r_ = this;
        view.count_ = count;
        // Without an array the count is 0 as well, so StringAt refuses every index before this
        // placeholder offset could be used.
        view.first_ = array == kNoNode ? 0 : nodes_[array].first;
        return true;
    }
    bool Objects(const ObjectView& v, size_t i, std::optional<ObjectsView>& out) {
        const Raw* r = nullptr;
        if (!Slot(v, i, FieldType::ObjectList, FieldType::ObjectList, r)) return false;
        out.reset();
        if (!r || r->kind() == Raw::Null) return true;
        const FieldDef& f = v.def_->fields[i];
        const ClassDef* element = v.classes_ ? v.classes_[i] : FieldClass(f);
        if (!element) return Fail("class " + f.typeName + " is not in the catalog");
        uint32_t array;
        size_t count;
        if (!ListItems(f, element, *r, array, count)) return false;
        ObjectsView& view = out.emplace();
        view.r_ = this;
        view.element_ = element;
        view.count_ = count;
        view.first_ = array == kNoNode ? 0 : nodes_[array].first;
        // Elements hang directly below the list's owner. The list object gets no step of its own,
        // so it adds nothing to the depth.
        view.path_ = v.path_;
        return true;
    }
    bool StringAt(const StringsView& v, size_t i, std::optional<std::string_view>& out) {
        out.reset();
        if (i >= v.count_) return Fail("string list read past its end");
        // Null strings count towards maxObjects too, which bounds the work when many fields share
        // one long list.
        return Count() && StringOf(values_[v.first_ + i], out);
    }
    bool ObjectAt(const ObjectsView& v, size_t i, std::optional<ObjectView>& out) {
        out.reset();
        if (i >= v.count_) return Fail("object list read past its end");
        const Raw& r = values_[v.first_ + i];
        // A null element succeeds with `out` left empty, so callers need both the result and the
        // optional.
        if (r.kind() == Raw::Null) return true;
        uint32_t index;
        return NodeOf(r, index) && Enter(index, *v.element_, v.path_, out.emplace());
    }

private:

    // `pos_` never passes the end of the data, so this subtraction cannot wrap, however large `n`
    // is.
    HOT bool Need(size_t n) { return data_.size() - pos_ >= n || Fail("stream ends early"); }
    HOT bool U8(uint8_t& v) {
        if (!Need(1)) return false;
        v = data_[pos_++];
        return true;
    }
    HOT bool I32(int32_t& v) {
        if (!Need(4)) return false;
        // Built byte by byte, so the result does not depend on the host's byte order or on
        // alignment: 2C 01 00 00 gives 0x12C, which is 300.
        uint32_t u = uint32_t(data_[pos_]) | uint32_t(data_[pos_ + 1]) << 8 | uint32_t(data_[pos_ + 2]) << 16 |
                     uint32_t(data_[pos_ + 3]) << 24;
        pos_ += 4;
        v = static_cast<int32_t>(u);
        return true;
    }
    HOT bool F32(float& v) {
        int32_t i;
        if (!I32(i)) return false;
        // The same four bytes are taken as the float's bit pattern; no numeric conversion happens.
        std::memcpy(&v, &i, 4);
        return true;
    }
    bool Text(std::string& s) {
        std::string_view v;
        if (!View(v)) return false;
        // Makes a copy, where View gives a window into the stream.
        s.assign(v);
        return true;
    }
    HOT bool View(std::string_view& s) {
        // The length comes in groups of seven bits, lowest first, and the top bit of a byte says
        // that another follows. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
        uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b;
            if (!U8(b)) return false;
            // The fifth byte may add three bits at most and may not announce a sixth. This ends
            // the loop and keeps the length below 2^31.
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
    HOT bool CountRecord() {
        // Libraries and the end-of-message record count as well, since every loop that reads a
        // record type goes through here first.
        return ++records_ <= limits_.maxRecords || Fail("too many records");
    }

    bool Header(int32_t& rootId) {
        uint8_t type;
        int32_t headerId, major, minor;
        if (!U8(type)) return false;
        if (type != kHeader) return Fail("not a serialization stream");
        // The header id is read only to move past it.
        if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0) return Fail("unsupported format version");
        return true;
    }

    bool Records() {
        // Runs until the end-of-message record; a stream that stops without one fails in U8.
        // Top-level records are found again by id, so the `index` they return is not used here.
        for (;;) {
            uint8_t type;
            if (!CountRecord() || !U8(type)) return false;
            uint32_t index;
            switch (type) {
            case kMessageEnd:
                // The end record must be the last byte, so two streams joined together are
                // refused.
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
        // Classes and array elements refer to a library by this id alone. Library ids live in
        // their own set, so one may equal an object id.
        if (!libraries_.insert(id).second) return Fail("library id " + std::to_string(id) + " given twice");
        return true;
    }

    static constexpr int32_t kDenseIds = 1 << 20;  // ids below this are looked up in a vector
    // Stands for an empty slot in the dense tables, an id that was not found, a value type absent
    // from the stream and a list without an array.
    static constexpr uint32_t kNoNode = UINT32_MAX;

    HOT bool NewNode(int32_t id, Node::Kind kind, uint32_t& index) {
        if (id == 0) return Fail("object id 0");
        index = static_cast<uint32_t>(nodes_.size());
        bool fresh;
        if (std::vector<uint32_t>* table = DenseTable(id)) {
            size_t slot = DenseSlot(id);
            // Grows at least twofold to keep insertion cheap: slot 10 in a table of 8 makes it 16,
            // slot 100 makes it 101. New slots start as kNoNode, which is how a free id is
            // recognised.
            if (slot >= table->size()) table->resize(std::max<size_t>(slot + 1, table->size() * 2), kNoNode);
            fresh = (*table)[slot] == kNoNode;
            if (fresh) (*table)[slot] = index;
        } else {
            fresh = ids_.emplace(id, index).second;
        }
        // Objects, strings, arrays and inline value types all register here, so an id has to be
        // unique across all of them.
        if (!fresh) return Fail("object id " + std::to_string(id) + " given twice");
        nodes_.emplace_back();
        nodes_.back().kind = kind;
        return true;
    }

    bool StringRecord(uint32_t& index) {
        int32_t id;
        std::string_view text;
        if (!I32(id) || !View(text) || !NewNode(id, Node::String, index)) return false;
        // The text is not copied: the node keeps its offset and length, and StringOf builds the
        // view from them later.
        nodes_[index].first = static_cast<uint32_t>(text.data() - reinterpret_cast<const char*>(data_.data()));
        nodes_[index].count = static_cast<uint32_t>(text.size());
        return true;
    }

    // Names are views into the stream.
    struct Member {
        std::string_view name;
        uint8_t type = 0;
        uint8_t primitive = 0;
        std::string_view typeName;
    };

    bool MemberTypes(std::vector<Member>& members) {
        // The stream lists the type bytes of all members first and the extra details afterwards,
        // also in member order, hence two loops.
        for (Member& m : members)
            if (!U8(m.type)) return false;
        for (Member& m : members) {
            int32_t lib;
            switch (m.type) {
            case kPrimitive:
            // No field type accepts a primitive array, but its code byte still has to be consumed
            // before the next member's details. Fits or the list check then refuses the member.
            case kPrimitiveArray:
                if (!U8(m.primitive)) return false;
                break;
            case kSystemClass:
                if (!View(m.typeName)) return false;
                break;
            case kClass:
                if (!View(m.typeName) || !I32(lib)) return false;
                // Library records must come before the first class that uses them, as the id is
                // checked at once.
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

    // Compares a catalog field with the type the stream declares for the member. Passing here
    // fixes the slot's form, primitive or value record, but not what a value record will contain;
    // the accessors check that later.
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
            // A list may be declared as a system class or as a library class; only its element
            // type has to agree with the field.
            if (m.type != kSystemClass && m.type != kClass) return false;
            auto element = ListElement(m.typeName);
            return element && *element == (f.type == FieldType::StringList ? "System.String" : f.typeName);
        }
        }
        return false;
    }

    // Checks a class layout against the catalog and stores it in `metas_`. A name is either a
    // catalog class or a list of strings or of a catalog class; the rest is refused.
    bool ClassMeta(std::string_view name, bool system, std::vector<Member>& members, uint32_t& metaIndex) {
        Meta meta{};
        // A record of the system kind is never matched with the catalog, so it can only describe a
        // list.
        const ClassDef* def = system ? nullptr : catalog_.Find(name);
        if (def) {
            meta.kind = Meta::Class;
            meta.def = def;
            // Maps catalog order to stream order. With catalog fields A, B, C and stream members
            // C, A it becomes {1, -1, 0}: A is the second member, B is missing, C is the first.
            meta.fieldToStream.assign(def->fields.size(), -1);
            for (const FieldDef& f : def->fields) meta.fieldClasses.push_back(f.typeName.empty() ? nullptr : FieldClass(f));
            for (size_t j = 0; j < members.size(); ++j) {
                auto f = std::find_if(def->fields.begin(), def->fields.end(),
                                      [&](const FieldDef& d) { return d.name == members[j].name; });
                if (f == def->fields.end()) return Fail("member " + std::string(members[j].name) + " is not allowed in " + std::string(name));
                int& slot = meta.fieldToStream[f - def->fields.begin()];
                // A slot that is already filled means the same name came twice; without this the
                // later member would silently replace the earlier one.
                if (slot >= 0) return Fail("member " + std::string(members[j].name) + " given twice in " + std::string(name));
                if (!Fits(*f, members[j])) return Fail("member " + std::string(name) + "." + std::string(members[j].name) + " has another type");
                slot = static_cast<int>(j);
            }
        } else {
            auto element = ListElement(name);
            if (!element) return Fail("class " + std::string(name) + " is not allowed");
            if (*element == "System.String") {
                meta.kind = Meta::StringList;
            } else {
                meta.kind = Meta::ObjectList;
                meta.def = catalog_.Find(*element);
                if (!meta.def) return Fail("class " + std::string(name) + " is not allowed");
            }
            static constexpr std::string_view kNames[] = {"_items", "_size", "_version"};
            // Exactly three members, each a known name used once, so all three entries below end
            // up filled. ListItems relies on that and does not test for -1.
            if (members.size() != 3) return Fail("list " + std::string(name) + " has other members");
            meta.fieldToStream.assign(3, -1);
            for (size_t j = 0; j < 3; ++j) {
                const Member& m = members[j];
                auto k = std::find(std::begin(kNames), std::end(kNames), m.name) - std::begin(kNames);
                // The test for 3 must come first, since 3 is the "not found" result and lies
                // outside the table.
                if (k == 3 || meta.fieldToStream[k] >= 0) return Fail("list " + std::string(name) + " has other members");
                meta.fieldToStream[k] = static_cast<int>(j);
                // `_size` and `_version` (k of 1 and 2) are integers. `_items` must be a string
                // array for a string list, and an object array or an array of the element class
                // for an object list.
                bool ok = k > 0 ? (m.type == kPrimitive && m.primitive == kInt32)
                          : meta.kind == Meta::StringList
                              ? m.type == kStringArray
                              : (m.type == kObjectArray || (m.type == kClass && m.typeName == std::string(*element) + "[]"));
                if (!ok) return Fail("list member " + std::string(m.name) + " has another type");
            }
        }
        for (const Member& m : members) meta.primitives.push_back(m.type == kPrimitive ? m.primitive : 0);
        metaIndex = static_cast<uint32_t>(metas_.size());
        metas_.push_back(std::move(meta));
        return true;
    }

    bool ClassRecord(uint8_t type, size_t depth, uint32_t& index) {
        // Inline records make ClassRecord and ValueRecord call each other; this bound keeps the
        // recursion from exhausting the stack. Top-level records start at 0.
        if (depth > limits_.maxDepth) return Fail("records nested too deeply");
        int32_t id;
        uint32_t metaIndex;
        if (type == kClassWithId) {
            int32_t metadataId;
            if (!I32(id) || !I32(metadataId)) return false;
            // The metadata id is the id of the object whose record carried it.
            uint32_t owner = Lookup(metadataId);
            // The owner must already be registered, so metadata has to appear in the stream before
            // it is reused.
            if (owner == kNoNode || !nodes_[owner].definesMeta)
                return Fail("class metadata " + std::to_string(metadataId) + " is unknown");
            metaIndex = nodes_[owner].meta;
        } else {
            std::string_view name;
            int32_t count;
            if (!I32(id) || !View(name) || !I32(count)) return false;
            if (count < 0 || size_t(count) > limits_.maxMembers) return Fail("class " + std::string(name) + " has too many members");
            // A member takes at least two bytes, one for the length of its name and one for its
            // type. A claimed 200 members thus needs 400 bytes left before the vector is
            // allocated.
            if (!Need(size_t(count) * 2)) return false;
            std::vector<Member> members(count);
            for (Member& m : members)
                if (!View(m.name)) return false;
            if (!MemberTypes(members)) return false;
            if (type == kClassWithMembersAndTypes) {
                int32_t lib;
                if (!I32(lib)) return false;
                if (!libraries_.count(lib)) return Fail("unknown library " + std::to_string(lib));
            }
            if (!ClassMeta(name, type == kSystemClassWithMembersAndTypes, members, metaIndex)) return false;
        }
        // The id and the metadata flag are set before the members are read, so a record nested
        // inside this one may already reuse its class or refer to it.
        if (!NewNode(id, Node::Instance, index)) return false;
        nodes_[index].definesMeta = type != kClassWithId;
        const size_t count = metas_[metaIndex].primitives.size();
        const uint32_t first = static_cast<uint32_t>(values_.size());
        nodes_[index].meta = metaIndex;
        nodes_[index].first = first;
        nodes_[index].count = static_cast<uint32_t>(count);
        values_.resize(values_.size() + count);  // nested records append after this range
        for (size_t j = 0; j < count; ++j) {
            // Values come back in a register: a slot written through memory piecewise and read
            // right back stalls on store forwarding.
            Raw r;
            uint8_t code = metas_[metaIndex].primitives[j];
            if (code == 0) {
                // Stays 0: runs of nulls are accepted in arrays only.
                uint32_t nulls = 0;
                r = ValueRecord(depth + 1, false, nulls);
            } else {
                r = Primitive(code);
            }
            if (r.IsFailed()) return false;
            // The slot is addressed by index after the value was read, because a nested record may
            // have grown `values_` and moved it. A pointer taken earlier could dangle.
            values_[first + j] = r;
        }
        return true;
    }

    HOT Raw Primitive(uint8_t code) {
        switch (code) {
        case kBoolean: {
            uint8_t b;
            if (!U8(b)) return Raw::Failed();
            // Only 0 and 1 are booleans here. The comma expression records the reason and then
            // yields the failure word.
            if (b > 1) return Fail("bad boolean"), Raw::Failed();
            return Raw::Make(Raw::Bool, b);
        }
        case kInt32: {
            int32_t v;
            if (!I32(v)) return Raw::Failed();
            return Raw::Make(Raw::Int, v);
        }
        case kSingle: {
            float v;
            if (!F32(v)) return Raw::Failed();
            return Raw::MakeFloat(v);
        }
        default:
            return Fail("primitive type " + std::to_string(code) + " is not accepted"), Raw::Failed();
        }
    }

    // One value record in a member slot or an array slot; `nulls` receives a run of nulls (arrays only).
    Raw ValueRecord(size_t depth, bool inArray, uint32_t& nulls) {
        uint8_t type;
        // Library records may stand directly before the value that needs them, so they are
        // consumed until another kind appears.
        for (;;) {
            if (!CountRecord() || !U8(type)) return Raw::Failed();
            if (type != kBinaryLibrary) break;
            if (!Library()) return Raw::Failed();
        }
        uint32_t index;
        switch (type) {
        case kBinaryObjectString:
            if (!StringRecord(index)) return Raw::Failed();
            return Raw::Make(Raw::Node, static_cast<int32_t>(index));
        case kMemberReference: {
            int32_t id;
            if (!I32(id)) return Raw::Failed();
            // The id is not looked up yet, because its object may come later in the stream. NodeOf
            // resolves it when a view asks.
            return Raw::Make(Raw::Ref, id);
        }
        case kObjectNull:
            // A single null counts as a run of one, so ArrayRecord handles both the same way. In a
            // member slot the null `Raw` alone says it.
            if (inArray) nulls = 1;
            return Raw{};
        // A primitive that carries its own type code, the form in which a nullable boolean holds a
        // value.
        case kMemberPrimitiveTyped: {
            uint8_t code;
            if (!U8(code)) return Raw::Failed();
            return Primitive(code);
        }
        case kClassWithId:
        case kClassWithMembersAndTypes:
        case kSystemClassWithMembersAndTypes:
            if (!ClassRecord(type, depth, index)) return Raw::Failed();
            return Raw::Make(Raw::Node, static_cast<int32_t>(index));
        case kObjectNullMultiple256:
        case kObjectNullMultiple:
            if (inArray) {
                if (type == kObjectNullMultiple256) {
                    uint8_t n;
                    if (!U8(n)) return Raw::Failed();
                    nulls = n;
                } else {
                    int32_t n;
                    if (!I32(n)) return Raw::Failed();
                    // A negative count is turned into 0 so that the check below refuses it
                    // together with an empty run. An empty run would also be mistaken for an
                    // ordinary null by the caller, which tests `nulls` for zero.
                    nulls = n < 0 ? 0 : uint32_t(n);
                }
                if (nulls == 0) return Fail("empty run of nulls"), Raw::Failed();
                return Raw{};
            }
            // Outside arrays a run would fill several members at once, so it takes the refusal
            // below.
            [[fallthrough]];
        default:
            return Fail("record type " + std::to_string(type) + " is not accepted as a value"), Raw::Failed();
        }
    }

    // Reads a string array, or a one-dimensional array of a catalog class. ValueRecord accepts no
    // array records, so arrays stand only at the top level and are reached by reference.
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
            // Type 0 with rank 1 is the plain single-dimensional form, which has one length and no
            // lower bounds to read.
            if (arrayType != 0 || rank != 1) return Fail("only single-dimensional arrays are accepted");
            if (!I32(length) || !U8(elementType)) return false;
            if (elementType != kClass) return Fail("array element type " + std::to_string(elementType) + " is not accepted");
            if (!Text(name) || !I32(lib)) return false;
            if (!libraries_.count(lib)) return Fail("unknown library " + std::to_string(lib));
            element = catalog_.Find(name);
            if (!element) return Fail("array of class " + name + " is not allowed");
        }
        if (length < 0 || uint32_t(length) > limits_.maxArrayLength) return Fail("array length " + std::to_string(length) + " exceeds the limit");
        // The declared length counts at once, before any element is read. A few bytes can describe
        // a long run of nulls, so the stream's size alone would not bound the memory.
        elements_ += uint32_t(length);
        if (elements_ > limits_.maxElements) return Fail("too many array elements");
        if (!NewNode(id, element ? Node::ObjectArray : Node::StringArray, index)) return false;
        if (element) {
            // For arrays `meta` indexes `arrayElements_`, not `metas_`; the node's kind tells
            // which table applies.
            nodes_[index].meta = static_cast<uint32_t>(arrayElements_.size());
            arrayElements_.push_back(element);
        }
        // Slots are gathered apart, since inline records among them append their own members.
        std::vector<Raw>& values = scratch_.emplace_back();
        // Reserves no more than the bytes left, as a separately stored element takes at least one.
        // Runs of nulls can need more, and the vector then grows as it goes.
        values.reserve(std::min<size_t>(uint32_t(length), data_.size() - pos_));
        while (values.size() < size_t(length)) {
            uint32_t nulls = 0;
            Raw r = ValueRecord(depth + 1, true, nulls);
            if (r.IsFailed()) return false;
            // With a length of 5 and two slots filled, a run of 3 fits and a run of 4 is refused.
            if (nulls > size_t(length) - values.size()) return Fail("run of nulls past the end of the array");
            if (nulls) values.insert(values.end(), nulls, Raw{});
            else values.push_back(r);
        }
        // Taken only now: inline objects among the elements have appended their own members
        // meanwhile, and the array's slots must lie side by side for `first + i` to work.
        nodes_[index].first = static_cast<uint32_t>(values_.size());
        nodes_[index].count = static_cast<uint32_t>(values.size());
        values_.insert(values_.end(), values.begin(), values.end());
        scratch_.pop_back();
        return true;
    }

    // Resolution: references are followed and values checked against their fields as views ask.

    int32_t DenseLimit() const { return static_cast<int32_t>(std::min<size_t>(kDenseIds, data_.size() + 64)); }

    // Ids of a real stream, positive for objects and negative for inline value types, stay within
    // its length; those are kept in vectors, others in a map.
    HOT std::vector<uint32_t>* DenseTable(int32_t id) {
        // Lookup repeats these bounds and has to agree with them, or a stored id would be sought
        // in the wrong place. For a stream of 1000 bytes the limit is 1064: id 1063 goes to the
        // vector, 1064 to the map.
        if (id > 0 && id < DenseLimit()) return &denseIds_;
        if (id < 0 && id > -DenseLimit()) return &denseNegativeIds_;
        return nullptr;
    }
    // Maps -5 to slot 5 of the negative table. The negation is done in 64 bits because the
    // smallest int32 has no positive counterpart.
    static size_t DenseSlot(int32_t id) { return id > 0 ? size_t(id) : size_t(-int64_t(id)); }
    HOT uint32_t Lookup(int32_t id) const {
        // The vector is only as long as the largest id stored so far required, so an id inside the
        // limit can still lie past its end and is then simply missing.
        if (id > 0 && id < DenseLimit()) return size_t(id) < denseIds_.size() ? denseIds_[id] : kNoNode;
        if (id < 0 && id > -DenseLimit()) return DenseSlot(id) < denseNegativeIds_.size() ? denseNegativeIds_[DenseSlot(id)] : kNoNode;
        auto it = ids_.find(id);
        return it == ids_.end() ? kNoNode : it->second;
    }

    HOT bool NodeOf(const Raw& r, uint32_t& index) {
        // An inline record already carries its node index, while a reference carries an id to look
        // up. After this step callers need not know which form the stream used.
        if (r.kind() == Raw::Node) {
            index = static_cast<uint32_t>(r.i());
            return true;
        }
        if (r.kind() != Raw::Ref) return Fail("a value record was expected");
        index = Lookup(r.i());
        if (index == kNoNode) return Fail("reference to missing object " + std::to_string(r.i()));
        return true;
    }

    // Counts openings, not distinct objects: an object reached through ten references costs ten.
    // This bounds graphs whose sharing multiplies at each level, which the depth limit alone would
    // not.
    HOT bool Count() { return ++objects_ <= limits_.maxObjects || Fail("too many objects"); }

    // The class a field names, looked up once per field.
    const ClassDef* FieldClass(const FieldDef& f) {
        // Keyed by the field's address, which works because the catalog keeps its class
        // definitions in place. A class that was not found is remembered as null too.
        auto [it, fresh] = fieldClass_.try_emplace(&f, nullptr);
        if (fresh) it->second = catalog_.Find(f.typeName);
        return it->second;
    }

    HOT bool StringOf(const Raw& r, std::optional<std::string_view>& out) {
        // Leaves `out` untouched, so callers have to reset it first.
        if (r.kind() == Raw::Null) return true;
        uint32_t index;
        if (!NodeOf(r, index)) return false;
        if (nodes_[index].kind != Node::String) return Fail("a string was expected");
        out = std::string_view(reinterpret_cast<const char*>(data_.data()) + nodes_[index].first, nodes_[index].count);
        return true;
    }

    // The stream slot of field `i` of the viewed object, or null when the stream does not carry it.
    HOT bool Slot(const ObjectView& v, size_t i, FieldType a, FieldType b, const Raw*& r) {
        const auto& fields = v.def_->fields;
        // `a` and `b` are the two field types an accessor serves; those that serve one pass it
        // twice.
        if (i >= fields.size() || (fields[i].type != a && fields[i].type != b))
            return Fail("field " + std::to_string(i) + " of " + v.def_->name + " read as another type");
        r = nullptr;
        // No table means a value type the stream does not carry: every field of it reads as its
        // default.
        if (!v.toStream_) return true;
        int s = v.toStream_[i];
        // The pointer stays good because `values_` no longer changes once parsing is over.
        if (s >= 0) r = &values_[v.first_ + uint32_t(s)];
        return true;
    }

    // A list object's array and size; `array` is kNoNode for a list without items.
    bool ListItems(const FieldDef& f, const ClassDef* element, const Raw& r, uint32_t& array, size_t& count) {
        // Follows a list field to its list object and from there to its array, checking kind and
        // element class at both steps. The declared member type does not settle this, since a
        // reference can lead to any object.
        uint32_t index;
        if (!NodeOf(r, index)) return false;
        const Node& list = nodes_[index];
        if (list.kind != Node::Instance) return Fail(f.name + ": a list was expected");
        const Meta& meta = metas_[list.meta];
        if (element ? (meta.kind != Meta::ObjectList || meta.def != element) : meta.kind != Meta::StringList)
            return Fail(f.name + ": a list of another type was found");
        // Positions 0 and 1 of the table are `_items` and `_size`, in the order ClassMeta set,
        // wherever the stream placed them.
        const Raw& items = values_[list.first + meta.fieldToStream[0]];
        const Raw& size = values_[list.first + meta.fieldToStream[1]];
        if (size.kind() != Raw::Int || size.i() < 0) return Fail(f.name + ": bad list size");
        if (items.kind() == Raw::Null) {
            // A list without an array is taken as empty only if its size is 0 too.
            if (size.i() != 0) return Fail(f.name + ": list without items");
            array = kNoNode;
            count = 0;
            return true;
        }
        if (!NodeOf(items, array)) return false;
        const Node& a = nodes_[array];
        if (a.kind != (element ? Node::ObjectArray : Node::StringArray) || (element && arrayElements_[a.meta] != element))
            return Fail(f.name + ": list items of another type");
        // The array may have spare slots: 3 elements in an array of 4 give a view of 3. The
        // reverse would make the view read slots that belong to something else.
        if (size_t(size.i()) > a.count) return Fail(f.name + ": list size beyond its items");
        count = size_t(size.i());
        return true;
    }

    static constexpr uint32_t kNoPath = UINT32_MAX;

    // Opens node `index` (or, for kNoNode, a value type the stream does not carry) as an object of
    // class `def` reached from the object at `parent` on the chain.
    bool Enter(uint32_t index, const ClassDef& def, uint32_t parent, ObjectView& out) {
        // From here on errors come from reading objects, so Fail stops adding a byte position.
        resolving_ = true;
        if (index != kNoNode) {
            const Node& n = nodes_[index];
            // The definition is compared by address, so equal names are not enough; it must be the
            // same catalog entry.
            if (n.kind != Node::Instance || metas_[n.meta].kind != Meta::Class || metas_[n.meta].def != &def)
                return Fail("an object of class " + def.name + " was expected");
        }
        uint32_t depth = parent == kNoPath ? 0 : chain_[parent].depth + 1;
        // Also ends the descent into a value type missing from the stream whose class contains
        // itself; it has no node, so the cycle check below cannot catch it.
        if (depth > limits_.maxDepth) return Fail("object graph nested too deeply");
        // Only ancestors are compared. The same object may appear twice side by side, but not
        // somewhere below itself.
        if (index != kNoNode)
            for (uint32_t p = parent; p != kNoPath; p = chain_[p].parent)
                if (chain_[p].node == index) return Fail("reference cycle through class " + def.name);
        if (!Count()) return false;
        chain_.push_back({index, parent, depth});
        out.r_ = this;
        out.def_ = &def;
        out.node_ = index;
        // An index rather than a pointer, because each opened object may make `chain_` grow and
        // move.
        out.path_ = static_cast<uint32_t>(chain_.size() - 1);
        out.first_ = index == kNoNode ? 0 : nodes_[index].first;
        // These pointers into `metas_` stay valid, as no layout is added after parsing.
        out.toStream_ = index == kNoNode ? nullptr : metas_[nodes_[index].meta].fieldToStream.data();
        out.classes_ = index == kNoNode ? nullptr : metas_[nodes_[index].meta].fieldClasses.data();
        return true;
    }

    std::span<const uint8_t> data_;
    // Next unread byte. Nothing moves it once the records are read.
    size_t pos_ = 0;
    const Catalog& catalog_;
    const Limits& limits_;
    std::string error_;
    size_t records_ = 0;
    size_t elements_ = 0;
    size_t objects_ = 0;
    std::vector<Node>& nodes_;
    std::vector<Meta> metas_;
    std::vector<Raw>& values_;
    // A deque keeps references to its elements valid when one is added at the end, so the buffer
    // an array is filling would not move.
    std::deque<std::vector<Raw>> scratch_;
    std::vector<uint32_t>& denseIds_;
    std::vector<uint32_t>& denseNegativeIds_;
    std::unordered_map<const FieldDef*, const ClassDef*> fieldClass_;
    // Ids outside the dense range. Both kinds of table hold node indexes, and an id is in one of
    // them at most.
    std::unordered_map<int32_t, uint32_t> ids_;
    std::unordered_set<int32_t> libraries_;
    std::vector<Step>& chain_;
    std::vector<const ClassDef*> arrayElements_;
    bool resolving_ = false;
};

namespace {

void Build(const ObjectView& v, Object& out, bool& ok);

// `ok` is both input and output: once false the list is not touched again, and a failure here ends
// the caller's loop.
Value Element(const StringsView& list, size_t i, bool& ok) {
    std::optional<std::string_view> s;
    ok = ok && list.At(i, s);
    return s ? Value(std::string(*s)) : Value();
}

// Calls Build, which calls it again for nested objects. Enter's depth and cycle checks bound this
// recursion, so there is no test here. An object shared in the stream becomes a separate copy at
// each place.
std::unique_ptr<Object> BuildObject(const ObjectView& v, bool& ok) {
    auto obj = Object::Make(v.Class());
    Build(v, *obj, ok);
    return obj;
}

// The generic object model, built through the views.
void Build(const ObjectView& v, Object& out, bool& ok) {
    const ClassDef& def = v.Class();
    // All fields start as null, so the cases below assign only when there is a value. The vector
    // keeps its size from here on, so the `value` reference stays good during the recursion.
    out.fields.resize(def.fields.size());
    for (size_t i = 0; ok && i < def.fields.size(); ++i) {
        Value& value = out.fields[i];
        switch (def.fields[i].type) {
        case FieldType::Boolean: {
            bool b;
            // The assignment inside the condition is intended: the first failed read sets `ok` to
            // false, and that ends the loop.
            if ((ok = v.Bool(i, b))) value.data = b;
            break;
        }
        case FieldType::Int32: {
            int32_t n;
            if ((ok = v.Int32(i, n))) value.data = n;
            break;
        }
        case FieldType::Single: {
            float f;
            if ((ok = v.Single(i, f))) value.data = f;
            break;
        }
        case FieldType::String: {
            std::optional<std::string_view> s;
            if ((ok = v.String(i, s)) && s) value.data = std::string(*s);
            break;
        }
        case FieldType::NullableBoolean: {
            std::optional<bool> b;
            if ((ok = v.NullableBool(i, b)) && b) value.data = *b;
            break;
        }
        case FieldType::Object:
        case FieldType::Struct: {
            std::optional<ObjectView> o;
            // A Struct field always yields a view, so a value type missing from the stream becomes
            // an object with default fields, not a null.
            if ((ok = v.Object(i, o)) && o) value.data = BuildObject(*o, ok);
            break;
        }
        case FieldType::StringArray:
        case FieldType::StringList: {
            std::optional<StringsView> list;
            // A null list leaves the field null, while an empty list gives an empty `List`; the
            // two stay distinct.
            if (!(ok = v.Strings(i, list)) || !list) break;
            Value::List items(list->size());
            for (size_t k = 0; ok && k < list->size(); ++k) items[k] = Element(*list, k, ok);
            value.data = std::move(items);
            break;
        }
        case FieldType::ObjectList: {
            std::optional<ObjectsView> list;
            if (!(ok = v.Objects(i, list)) || !list) break;
            Value::List items(list->size());
            for (size_t k = 0; ok && k < list->size(); ++k) {
                std::optional<ObjectView> o;
                // Null elements keep their place as null values, so indexes match those of the
                // stream.
                if ((ok = list->At(k, o)) && o) items[k].data = BuildObject(*o, ok);
            }
            value.data = std::move(items);
            break;
        }
        }
    }
}

}  // namespace

// The views hold only positions and a pointer to the reader; the checks and lookups happen there.
// Calling an accessor on a view that was never filled would go through a null pointer.
bool StringsView::At(size_t i, std::optional<std::string_view>& out) const { return r_->StringAt(*this, i, out); }
bool ObjectsView::At(size_t i, std::optional<ObjectView>& out) const { return r_->ObjectAt(*this, i, out); }
bool ObjectView::Bool(size_t field, bool& out) const { return r_->Bool(*this, field, out); }
bool ObjectView::Int32(size_t field, int32_t& out) const { return r_->Int32(*this, field, out); }
bool ObjectView::Single(size_t field, float& out) const { return r_->Single(*this, field, out); }
bool ObjectView::String(size_t field, std::optional<std::string_view>& out) const { return r_->String(*this, field, out); }
bool ObjectView::NullableBool(size_t field, std::optional<bool>& out) const { return r_->NullableBool(*this, field, out); }
bool ObjectView::Object(size_t field, std::optional<ObjectView>& out) const { return r_->Object(*this, field, out); }
bool ObjectView::Strings(size_t field, std::optional<StringsView>& out) const { return r_->Strings(*this, field, out); }
bool ObjectView::Objects(size_t field, std::optional<ObjectsView>& out) const { return r_->Objects(*this, field, out); }
bool ObjectView::Fail(std::string_view message) const { return r_->Fail(std::string(message)); }

bool detail::DecodeRoot(std::span<const uint8_t> bytes, const Catalog& catalog, std::string_view rootClass,
                        const Limits& limits, bool (*read)(void* context, const ObjectView& root), void* context,
                        std::string* error) {
    // One set per thread, so decodes on different threads need no lock.
    static thread_local Tables shared;
    // A decode started from inside another one's reading gets tables of its own.
    std::optional<Tables> own;
    // `own` is declared before `use` and therefore destroyed after it, so the guard can still
    // reach the tables when it releases them.
    Tables& tables = shared.inUse ? own.emplace() : shared;
    struct Use {
        Tables& t;
        explicit Use(Tables& t) : t(t) { t.inUse = true; }
        // Runs on success, on failure and when an exception passes, so the tables can never stay
        // marked as in use.
        ~Use() {
            t.inUse = false;
            t.Trim();
        }
    } use(tables);
    try {
        Reader reader(bytes, catalog, limits, tables);
        ObjectView root;
        // The callback's result decides. It must return false when an accessor did, as the
        // reader's stored error is not looked at when it returns true.
        if (reader.Run(rootClass, root) && read(context, root)) return true;
        // The callback may refuse the record without calling Fail; the general text then makes
        // sure that a failure still has a message.
        if (error) *error = reader.Error().empty() ? std::string("the record could not be read") : reader.Error();
        return false;
    } catch (const std::exception& e) {
        // Covers allocation failures as well as exceptions thrown by the callback itself. The text
        // names no byte position or field.
        if (error) *error = std::string("cannot decode: ") + e.what();
        return false;
    }
}

std::unique_ptr<Object> Read(std::span<const uint8_t> bytes, const Catalog& catalog, std::string_view rootClass,
                             const Limits& limits, std::string* error) {
    std::unique_ptr<Object> out;
    bool ok = Decode(bytes, catalog, rootClass, limits,
                     [&](const ObjectView& root) {
                         bool fine = true;
                         out = BuildObject(root, fine);
                         return fine;
                     },
                     error);
    // A failed read leaves a partly built object in `out`; it is dropped, so callers get a
    // complete graph or null.
    if (!ok) out.reset();
    return out;
}

}  // namespace engine::nrbf

#undef HOT
