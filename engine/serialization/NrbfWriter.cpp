/*
 * Encodes a graph of objects into the .NET binary serialization record format (NRBF) as one byte
 * vector. A Source pairs an object with a class definition and a callback; the callback hands its
 * values, in field order, to an ObjectWriter, which passes them to Writer for checking and output.
 * Structs and the first use of a string are written in place, while objects, lists and arrays get
 * an id and a reference and wait in a queue that Run drains. The first error is kept, turns later
 * field calls into no-ops and makes the whole encode return nothing. The last part adapts the
 * generic Object and Value model to the same callback interface.
 */
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/serialization/Nrbf.h"
#include "engine/serialization/NrbfFormat.h"

namespace engine::nrbf {

using namespace detail;

Catalog::Catalog(std::string libraryName) : library_(std::move(libraryName)) {}

// The name index keeps the address of the stored element, so classes_ must not move its elements
// as it grows. Adding a second definition with the same name points the name at the newer one;
// references to the earlier one are not redirected.
const ClassDef& Catalog::Add(ClassDef def) {
    const ClassDef& stored = classes_.emplace_back(std::move(def));
    byName_[stored.name] = &stored;
    return stored;
}

const ClassDef* Catalog::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// Holds the state of one encode: output bytes, id counters, the queue of postponed records and the
// caches that let a repeated class, list type or string be written as a short reference. It keeps
// pointers and views into the catalog and the source objects, so both must stay alive and
// unchanged until Run returns.
class detail::Writer {
public:
    explicit Writer(const Catalog& catalog) : catalog_(catalog) {
        out_.reserve(1 << 18);
        strings_.reserve(1 << 12);
    }

    bool Run(const Source& root) {
        // Header: root id, header id -1, version 1.0.
        Byte(kHeader);
        Int(kRootId);
        Int(-1);
        Int(1);
        Int(0);
        // The library record precedes the root because class records refer to it by kLibraryId.
        Byte(kBinaryLibrary);
        Int(kLibraryId);
        Str(catalog_.LibraryName());
        // The root is written directly, since its id is fixed and does not come from Defer. Its
        // callback fills the queue for the loop below.
        if (!ClassInstance(root, kRootId)) return false;
        while (!queue_.empty() && error_.empty()) {
            // Copied before the pop: the handlers take references to the entry's list and push new
            // entries while they run.
            Pending p = queue_.front();
            queue_.pop_front();
            switch (p.kind) {
            // The result can be ignored here because a failure also sets error_, which ends the
            // loop.
            case Pending::Instance: ClassInstance(p.source, p.id); break;
            case Pending::List: ListObject(p.list, *p.field, p.id); break;
            case Pending::Array: ArrayObject(p.list, *p.field, p.id); break;
            }
        }
        if (!error_.empty()) return false;
        // Written only once the queue is empty, so each id handed out by Defer has its record
        // ahead of the end marker.
        Byte(kMessageEnd);
        return true;
    }

    std::vector<uint8_t> Take() { return std::move(out_); }
    const std::string& Error() const { return error_; }

    // ---------------------------------------------------------------- the fields of the current object

    void Bool(bool v) {
        if (Next(FieldType::Boolean)) Byte(v ? 1 : 0);
    }
    void Int32(int32_t v) {
        if (Next(FieldType::Int32)) Int(v);
    }
    void Single(float v) {
        if (Next(FieldType::Single)) Float(v);
    }
    void String(std::optional<std::string_view> v) {
        if (!Next(FieldType::String)) return;
        if (v) StringValue(*v);
        else Byte(kObjectNull);
    }
    // The field is declared as a class type, not a primitive, so a present value carries its own
    // primitive type byte: true becomes kMemberPrimitiveTyped, kBoolean, 1.
    void NullableBool(std::optional<bool> v) {
        if (!Next(FieldType::NullableBoolean)) return;
        if (!v) return Byte(kObjectNull);
        Byte(kMemberPrimitiveTyped);
        Byte(kBoolean);
        Byte(*v ? 1 : 0);
    }
    // Writes only a reference; the object itself follows later from the queue, so long chains of
    // objects do not deepen the call stack. Identity is not tracked: an object passed in through
    // two fields gets two ids and two records.
    void Object(const std::optional<Source>& v) {
        const FieldDef* f = Next(FieldType::Object);
        if (!f) return;
        if (!v) return Byte(kObjectNull);
        if (!Fits(*f, *v)) return Mismatch(*f);
        Byte(kMemberReference);
        Int(Defer({Pending::Instance, *v, {}, f, 0}));
    }
    void Struct(const Source& v) {
        const FieldDef* f = Next(FieldType::Struct);
        if (!f) return;
        if (!Fits(*f, v)) return Mismatch(*f);
        // ClassInstance points current_ at the struct's own fields. Without restoring it, the
        // outer object's next value would be checked against the struct's definition.
        Current saved = current_;
        // Inline values take ids -1, -2, -3 and so on, leaving the sequence used for referenced
        // records untouched.
        ClassInstance(v, nextInlineId_--);
        current_ = saved;
    }
    void List(const std::optional<ListSource>& v) {
        const FieldDef* f = Next(FieldType::StringArray, FieldType::StringList, FieldType::ObjectList);
        if (!f) return;
        if (!v) return Byte(kObjectNull);
        bool strings = f->type != FieldType::ObjectList;
        // String fields need the string callback and object lists the object callback, since
        // ArrayObject calls the matching one without checking it again.
        if (strings ? !v->string : !v->object) return Mismatch(*f);
        Byte(kMemberReference);
        // A StringArray field refers straight to an array record. The two list types refer to a
        // list record, which then queues its own array, so they cost one more id.
        Int(Defer({f->type == FieldType::StringArray ? Pending::Array : Pending::List, {}, *v, f, 0}));
    }
    void Fail(std::string message) {
        // Keeps the first message, as later ones are usually consequences of it.
        if (error_.empty()) error_ = std::move(message);
    }

private:
    struct Pending {
        enum Kind { Instance, List, Array } kind;
        Source source;
        ListSource list;  // no elements (size 0, list null): a list's shared empty array
        // Points into a ClassDef's field vector. Run dereferences it for lists and arrays, and its
        // address also serves as a cache key.
        const FieldDef* field;
        // Passed in as 0 and filled in by Defer.
        int32_t id;
    };
    struct Current {
        const ClassDef* cls = nullptr;
        // Index of the field the next value belongs to, and so also the number of values taken so
        // far.
        size_t next = 0;
    };

    void Byte(uint8_t b) { out_.push_back(b); }
    // Emits the low byte first whatever the host's byte order: 258 becomes 02 01 00 00.
    void Int(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
        out_.insert(out_.end(), b, b + 4);
    }
    void Float(float f) {
        uint32_t u;
        // Copies the bit pattern without converting the number: 1.0f is 0x3F800000 and comes out
        // as 00 00 80 3F.
        std::memcpy(&u, &f, 4);
        Int(static_cast<int32_t>(u));
    }
    // Prefixes the text with its length in bytes, seven bits at a time, low group first, with the
    // high bit set while more groups follow. A length of 300 gives AC 02. The loop body runs at
    // least once, so a zero length still writes one byte.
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

    // The next field of the current object, if it is of one of the given types.
    template <class... T>
    const FieldDef* Next(T... types) {
        // After a failure each field call ends here, so a callback may carry on without checking
        // for errors and nothing more is written for its fields.
        if (!error_.empty()) return nullptr;
        const ClassDef& def = *current_.cls;
        if (current_.next >= def.fields.size()) {
            Fail(def.name + ": more values than its " + std::to_string(def.fields.size()) + " fields");
            return nullptr;
        }
        const FieldDef& f = def.fields[current_.next++];
        // True when the field's type differs from each accepted type. List passes three candidates
        // and the other callers one.
        if (((f.type != types) && ...)) {
            Mismatch(f);
            return nullptr;
        }
        return &f;
    }
    void Mismatch(const FieldDef& f) { Fail(current_.cls->name + "." + f.name + ": value does not fit the field"); }

    // The class a field names, looked up once per field.
    const ClassDef* FieldClass(const FieldDef& f) {
        auto [it, fresh] = fieldClass_.try_emplace(&f, nullptr);
        // An unknown name is cached as null too, so the catalog is searched once per field even
        // when the class is missing.
        if (fresh) it->second = catalog_.Find(f.typeName);
        return it->second;
    }
    bool Fits(const FieldDef& f, const Source& v) {
        // The pointer comparison settles the usual case cheaply; the name comparison also admits
        // an equally named definition held outside the catalog. A source without a class or
        // callback never fits.
        return v.cls && v.write && (v.cls == FieldClass(f) || v.cls->name == f.typeName);
    }

    // The result is both the type name put in the stream and the key of listMetadataByName_ and
    // emptyArrays_, so one element type must always produce the same text.
    std::string ListTypeName(const FieldDef& f) const {
        if (f.type == FieldType::StringList) return std::string(kListPrefix) + "System.String, " + std::string(kSystemLibrary) + "]]";
        return std::string(kListPrefix) + f.typeName + ", " + catalog_.LibraryName() + "]]";
    }

    // Adds one type byte per field, plus extra data only for the kinds that need it. For an Int32,
    // a String and an Object field, types gets three bytes, while extra gets kInt32, then the
    // class name and library id, with nothing for the string.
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

    // The first instance of a class carries the full description, and later ones name that
    // instance's id instead. The member values follow in either case, produced by the source's
    // callback through current_.
    bool ClassInstance(const Source& src, int32_t id) {
        const ClassDef& def = *src.cls;
        auto meta = metadata_.find(&def);
        if (meta != metadata_.end()) {
            Byte(kClassWithId);
            Int(id);
            Int(meta->second);
        } else {
            // Registered before the callback runs, so values written inside this object can
            // already refer to the description.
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
        current_ = {&def, 0};
        ObjectWriter w(*this);
        src.write(src.object, w);
        // Next catches surplus values as they arrive; a shortfall shows only after the callback
        // returns. Two calls for a three-field class fail here.
        if (error_.empty() && current_.next != def.fields.size())
            Fail(def.name + ": " + std::to_string(current_.next) + " values for " + std::to_string(def.fields.size()) + " fields");
        return error_.empty();
    }

    // Equal texts share one record: the first use writes the text with a new id, and later uses
    // write a reference to that id. The map key is a view, so the text must outlive the encode.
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

    // The id is fixed when the record is queued, not when it is written, which lets the caller
    // emit the reference at once. Records leave in the order they were queued.
    int32_t Defer(Pending p) {
        p.id = nextId_++;
        queue_.push_back(p);
        return p.id;
    }

    void ListObject(const ListSource& items, const FieldDef& f, int32_t id) {
        // Looks up by field first, which avoids building the type name for each list; the name
        // lookup below runs only the first time a field is met.
        auto meta = listMetadata_.find(&f);
        if (meta == listMetadata_.end()) {
            // Lists of one element type share their metadata, whichever field holds them.
            std::string name = ListTypeName(f);
            auto byName = listMetadataByName_.find(name);
            if (byName != listMetadataByName_.end()) meta = listMetadata_.emplace(&f, byName->second).first;
        }
        if (meta != listMetadata_.end()) {
            Byte(kClassWithId);
            Int(id);
            Int(meta->second.id);
        } else {
            std::string name = ListTypeName(f);
            // Later lists of this type cite the id of this first list as the source of their
            // layout.
            ListMeta m{id, name};
            listMetadata_.emplace(&f, m);
            listMetadataByName_.emplace(name, m);
            Byte(kSystemClassWithMembersAndTypes);
            Int(id);
            Str(name);
            Int(3);
            Str("_items");
            Str("_size");
            Str("_version");
            // The three type bytes come first, then the extra data in member order: an object list
            // adds its array type name and library, and both kinds end with the two integer types.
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
        if (items.size == 0) {
            // The entry exists by now: either it was found above or it was added with the new
            // description.
            const std::string& name = listMetadataByName_.find(ListTypeName(f))->second.name;
            auto [it, fresh] = emptyArrays_.try_emplace(name, 0);
            // The first empty list of a type queues a zero-length array, and the following ones
            // reuse its id.
            if (fresh) it->second = Defer({Pending::Array, {}, ListSource{nullptr, 0, items.string, items.object}, &f, 0});
            arrayId = it->second;
        } else {
            arrayId = Defer({Pending::Array, {}, items, &f, 0});
        }
        Byte(kMemberReference);
        Int(arrayId);
        // Fills _size and _version with the same number, so a list of five elements writes 5 and
        // 5.
        Int(static_cast<int32_t>(items.size));
        Int(static_cast<int32_t>(items.size));
    }

    // Picks the shortest record for a run of nulls: nothing for 0, a lone marker for 1, a one-byte
    // count for 2 to 255, and a four-byte count above that. A run of 300 therefore takes the last
    // form.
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
            // The count is stored as a signed 32-bit number, so a longer run is split over several
            // records.
            size_t n = std::min<size_t>(run, 0x7FFFFFFF);
            Byte(kObjectNullMultiple);
            Int(static_cast<int32_t>(n));
            run -= n;
        }
    }

    // Strings are written in place and objects as references to queued records. The stated length
    // includes nulls, which are counted and written as one run just before the next present
    // element: a, null, null, b gives a, a run of 2, then b.
    void ArrayObject(const ListSource& items, const FieldDef& f, int32_t id) {
        size_t count = items.size;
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
            if (strings) {
                auto s = items.string(items.list, i);
                if (!s) {
                    ++run;
                    continue;
                }
                Nulls(run);
                run = 0;
                StringValue(*s);
            } else {
                Source o;
                if (!items.object(items.list, i, o)) {
                    ++run;
                    continue;
                }
                Nulls(run);
                run = 0;
                // Builds the message from the field alone, because arrays are written from the
                // queue and current_ then still describes whichever object was written last.
                if (!Fits(f, o)) return Fail(f.name + ": list element is not a " + f.typeName);
                Byte(kMemberReference);
                Int(Defer({Pending::Instance, o, {}, &f, 0}));
            }
        }
        // Flushes nulls at the end of the array, which no later element would trigger.
        Nulls(run);
    }

    struct ListMeta {
        int32_t id;
        std::string name;
    };

    const Catalog& catalog_;
    std::vector<uint8_t> out_;
    std::string error_;
    // One sequence for objects, lists, arrays and strings, so no two of them share an id.
    int32_t nextId_ = kLibraryId + 1;
    int32_t nextInlineId_ = -1;
    Current current_;
    std::deque<Pending> queue_;
    // Class definition to the id of its first written instance, which may be a negative inline id.
    std::unordered_map<const ClassDef*, int32_t> metadata_;
    // A per-field shortcut to the entries of listMetadataByName_; whatever is in here is also in
    // there.
    std::unordered_map<const FieldDef*, ListMeta> listMetadata_;
    std::unordered_map<std::string, ListMeta> listMetadataByName_;
    // List type name to the id of the zero-length array its empty lists share.
    std::unordered_map<std::string, int32_t> emptyArrays_;
    std::unordered_map<const FieldDef*, const ClassDef*> fieldClass_;
    std::unordered_map<std::string_view, int32_t> strings_;  // views into the written objects
};

// These forward to the Writer running the callback. Values must come in field order, one call per
// field, with the method that suits the field's type.
void ObjectWriter::Bool(bool v) { w_.Bool(v); }
void ObjectWriter::Int32(int32_t v) { w_.Int32(v); }
void ObjectWriter::Single(float v) { w_.Single(v); }
void ObjectWriter::String(std::optional<std::string_view> v) { w_.String(v); }
void ObjectWriter::NullableBool(std::optional<bool> v) { w_.NullableBool(v); }
void ObjectWriter::Object(const std::optional<Source>& v) { w_.Object(v); }
void ObjectWriter::Struct(const Source& v) { w_.Struct(v); }
void ObjectWriter::List(const std::optional<ListSource>& v) { w_.List(v); }
void ObjectWriter::Fail(std::string message) { w_.Fail(std::move(message)); }

std::optional<std::vector<uint8_t>> Encode(const Source& root, const Catalog& catalog, std::string* error) {
    detail::Writer w(catalog);
    // Checked up front because Run uses the root's class and callback without going through Fits.
    if (!root.cls || !root.write) {
        if (error) *error = "no root object";
        return std::nullopt;
    }
    if (!w.Run(root)) {
        // The partly filled buffer is dropped with the writer, so a caller gets either a complete
        // stream or nothing.
        if (error) *error = w.Error();
        return std::nullopt;
    }
    return w.Take();
}

namespace {

// The generic object model as a source.

Source Of(const Object& o);

const Value::List& ListAt(const void* list) { return *static_cast<const Value::List*>(list); }

// A missing result is written as null. WriteObject has already rejected elements of another kind,
// so only real nulls reach that path.
std::optional<std::string_view> StringElement(const void* list, size_t i) { return ListAt(list)[i].Text(); }
bool ObjectElement(const void* list, size_t i, Source& out) {
    const Object* o = ListAt(list)[i].AsObject();
    if (!o) return false;
    out = Of(*o);
    return true;
}

void WriteObject(const void* object, ObjectWriter& w) {
    const Object& o = *static_cast<const Object*>(object);
    const ClassDef& def = *o.cls;
    // Makes the index into o.fields valid for each field of the definition in the loop below.
    if (o.fields.size() != def.fields.size())
        return w.Fail(def.name + ": " + std::to_string(o.fields.size()) + " values for " + std::to_string(def.fields.size()) +
                      " fields");
    for (size_t i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = def.fields[i];
        const Value& v = o.fields[i];
        auto mismatch = [&] { w.Fail(def.name + "." + f.name + ": value does not fit the field"); };
        switch (f.type) {
        case FieldType::Boolean:
            if (!v.AsBool()) return mismatch();
            w.Bool(*v.AsBool());
            break;
        case FieldType::Int32:
            if (!v.AsInt32()) return mismatch();
            w.Int32(*v.AsInt32());
            break;
        case FieldType::Single:
            if (!v.AsSingle()) return mismatch();
            w.Single(*v.AsSingle());
            break;
        case FieldType::String:
            // The null test separates a real null from a value of the wrong kind. An integer in a
            // string field has no text either, and would otherwise be written as null.
            if (!v.IsNull() && !v.Text()) return mismatch();
            w.String(v.Text());
            break;
        case FieldType::NullableBoolean:
            if (!v.IsNull() && !v.AsBool()) return mismatch();
            w.NullableBool(v.AsBool() ? std::optional<bool>(*v.AsBool()) : std::nullopt);
            break;
        case FieldType::Object:
            if (!v.IsNull() && !v.AsObject()) return mismatch();
            w.Object(v.AsObject() ? std::optional<Source>(Of(*v.AsObject())) : std::nullopt);
            break;
        case FieldType::Struct:
            // A struct field has no null form, so a null value fails here as well.
            if (!v.AsObject()) return mismatch();
            w.Struct(Of(*v.AsObject()));
            break;
        case FieldType::StringArray:
        case FieldType::StringList:
        case FieldType::ObjectList: {
            if (v.IsNull()) {
                w.List(std::nullopt);
                break;
            }
            const Value::List* list = v.AsList();
            if (!list) return mismatch();
            bool strings = f.type != FieldType::ObjectList;
            // Checks the whole list before it is queued, since the element callbacks report a
            // wrong kind the same way as a null.
            for (const Value& e : *list)
                if (!e.IsNull() && (strings ? !e.Text() : !e.AsObject()))
                    return w.Fail(f.name + (strings ? ": list element is not a string" : ": list element is not a " + f.typeName));
            ListSource s;
            // Only the address is kept, and the elements are read when the array leaves the queue,
            // after this function has returned.
            s.list = list;
            s.size = list->size();
            if (strings) s.string = StringElement;
            else s.object = ObjectElement;
            w.List(s);
            break;
        }
        }
    }
}

// Borrows the object without copying it, so it must stay in place until the encode has finished.
Source Of(const Object& o) { return Source{o.cls, &o, WriteObject}; }

}  // namespace

std::optional<std::vector<uint8_t>> Write(const Object& root, const Catalog& catalog, std::string* error) {
    return Encode(Of(root), catalog, error);
}

}  // namespace engine::nrbf
