// The cloud form of the save record: one compact JSON object, members in stored order as the field
// description gives them, with no nulls (an absent string is "", an absent list [], an absent nested
// record its default values) and without the members kept only in the local file. Reading takes
// the members it knows by name and leaves a member missing from the text absent.

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "game/Core/Save/JsonDoc.h"
#include "game/Core/Save/PlayerData.h"
#include "game/Core/Save/PlayerDataFields.h"

namespace {

// ---------------------------------------------------------------- writing

class Out {
public:
    explicit Out(size_t reserve) { s_.reserve(reserve); }
    std::string Take() { return std::move(s_); }

    void Raw(std::string_view text) { s_.append(text); }
    void Key(std::string_view name) {
        Sep();
        s_ += '"';
        s_.append(name);
        s_ += "\":";
        first_ = true;  // the value follows without a comma
    }
    void Begin(char c) {
        Sep();
        s_ += c;
        first_ = true;
    }
    void End(char c) {
        s_ += c;
        first_ = false;
    }
    void Str(std::string_view v) {
        Sep();
        s_ += '"';
        for (char ch : v) {
            auto c = static_cast<unsigned char>(ch);
            switch (c) {
            case '"': s_ += "\\\""; break;
            case '\\': s_ += "\\\\"; break;
            case '\n': s_ += "\\n"; break;
            case '\r': s_ += "\\r"; break;
            case '\t': s_ += "\\t"; break;
            case '\b': s_ += "\\b"; break;
            case '\f': s_ += "\\f"; break;
            default:
                if (c < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    s_ += "\\u00";
                    s_ += hex[c >> 4];
                    s_ += hex[c & 15];
                } else {
                    s_ += ch;
                }
            }
        }
        s_ += '"';
        first_ = false;
    }
    void Int(int v) {
        Sep();
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        s_.append(buf, r.ptr);
        first_ = false;
    }
    void Float(float v) {
        Sep();
        // JSON has no NaN or infinity; a broken value is stored as 0 rather than breaking the text.
        if (!std::isfinite(v)) v = 0;
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        std::string_view text(buf, r.ptr - buf);
        s_.append(text);
        if (text.find_first_of(".e") == std::string_view::npos) s_ += ".0";
        first_ = false;
    }
    void Bool(bool v) {
        Sep();
        s_ += v ? "true" : "false";
        first_ = false;
    }

private:
    void Sep() {
        if (!first_) s_ += ',';
        first_ = false;
    }
    std::string s_;
    bool first_ = true;
};

template <class T>
void WriteObject(Out& o, const T& record);

// Absent values are written as their empty or default form: the cloud's text holds no nulls.
template <class M>
void WriteValue(Out& o, const M& v) {
    if constexpr (std::is_same_v<M, bool>) o.Bool(v);
    else if constexpr (std::is_same_v<M, int>) o.Int(v);
    else if constexpr (std::is_same_v<M, float>) o.Float(v);
    else if constexpr (std::is_same_v<M, std::string>) o.Str(v);
    else if constexpr (std::is_same_v<M, std::optional<std::string>>) o.Str(v ? std::string_view(*v) : std::string_view());
    else if constexpr (std::is_enum_v<M>) o.Int(static_cast<int>(v));
    else if constexpr (std::is_same_v<M, std::optional<bool>>) o.Bool(v.value_or(false));
    else if constexpr (std::is_same_v<M, PlayerData::StringList>) {
        o.Begin('[');
        if (v)
            for (const auto& s : *v) o.Str(s);
        o.End(']');
    } else if constexpr (savefields::IsOptionalVector<M>::value) {
        o.Begin('[');
        if (v)
            for (const auto& item : *v) WriteObject(o, item);
        o.End(']');
    } else if constexpr (savefields::IsOptional<M>::value) {
        if (v) WriteObject(o, *v);
        else WriteObject(o, typename M::value_type());
    } else {
        WriteObject(o, v);
    }
}

template <class T>
void WriteObject(Out& o, const T& record) {
    o.Begin('{');
    savefields::ForEachField<T>([&](const auto& f) {
        if (f.localOnly) return;
        o.Key(f.name);
        WriteValue(o, record.*(f.member));
    });
    o.End('}');
}

// ---------------------------------------------------------------- reading

using Json = JsonDoc::Node;
using Type = JsonDoc::Type;

struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The document being read; the readers below run on one thread at a time per document.
thread_local const JsonDoc* doc = nullptr;

// The member's value, or null when it is missing or null.
const Json* Find(const Json& obj, const char* name) {
    const Json* v = doc->Member(obj, name);
    return v && v->type != Type::Null ? v : nullptr;
}

std::optional<std::string> OptStr(const Json& obj, const char* name) {
    const Json* v = Find(obj, name);
    if (!v) return std::nullopt;
    if (v->type != Type::String) throw Malformed(std::string(name) + " is not a string");
    return std::string(v->text);
}
std::string Str(const Json& obj, const char* name) { return OptStr(obj, name).value_or(std::string()); }
int Int(const Json& obj, const char* name) {
    const Json* v = Find(obj, name);
    if (!v) return 0;
    if (v->type == Type::Int && v->integer >= std::numeric_limits<int>::min() && v->integer <= std::numeric_limits<int>::max())
        return static_cast<int>(v->integer);
    throw Malformed(std::string(name) + " is not a 32-bit integer");
}
float Flt(const Json& obj, const char* name) {
    const Json* v = Find(obj, name);
    if (!v) return 0;
    if (v->type != Type::Int && v->type != Type::Float) throw Malformed(std::string(name) + " is not a number");
    if (std::fabs(v->number) > std::numeric_limits<float>::max()) throw Malformed(std::string(name) + " is out of range");
    return static_cast<float>(v->number);
}
bool Bool(const Json& obj, const char* name) {
    const Json* v = Find(obj, name);
    if (!v) return false;
    if (v->type != Type::Bool) throw Malformed(std::string(name) + " is not a boolean");
    return v->boolean;
}
// A nested record: missing reads as an empty object, so its members take their defaults.
const Json& Nested(const Json& obj, const char* name) {
    static const Json empty = [] {
        Json n;
        n.type = Type::Object;
        return n;
    }();
    const Json* v = Find(obj, name);
    if (!v) return empty;
    if (v->type != Type::Object) throw Malformed(std::string(name) + " is not an object");
    return *v;
}
const Json* OptNested(const Json& obj, const char* name) {
    const Json* v = Find(obj, name);
    if (v && v->type != Type::Object) throw Malformed(std::string(name) + " is not an object");
    return v;
}

PlayerData::StringList Strings(const Json& obj, const char* name) {
    const Json* v = Find(obj, name);
    if (!v) return std::nullopt;
    if (v->type != Type::Array) throw Malformed(std::string(name) + " is not a list");
    std::vector<std::string> out;
    out.reserve(v->count);
    for (uint32_t i = 0; i < v->count; ++i) {
        const Json& s = doc->Child(*v, i);
        if (s.type != Type::String) throw Malformed(std::string(name) + " holds something other than a name");
        out.emplace_back(s.text);
    }
    return out;
}

template <class T>
void ReadObject(const Json& obj, T& out);

// A member missing from the text (or null) leaves an optional value absent and any other value
// at zero or empty; a missing nested record reads as one with all of its members missing.
template <class M>
void ReadMember(const Json& obj, const char* name, M& out) {
    if constexpr (std::is_same_v<M, bool>) out = Bool(obj, name);
    else if constexpr (std::is_same_v<M, int>) out = Int(obj, name);
    else if constexpr (std::is_same_v<M, float>) out = Flt(obj, name);
    else if constexpr (std::is_same_v<M, std::string>) out = Str(obj, name);
    else if constexpr (std::is_same_v<M, std::optional<std::string>>) out = OptStr(obj, name);
    else if constexpr (std::is_enum_v<M>) out = static_cast<M>(Int(obj, name));
    else if constexpr (std::is_same_v<M, std::optional<bool>>) out = Find(obj, name) ? std::optional<bool>(Bool(obj, name)) : std::nullopt;
    else if constexpr (std::is_same_v<M, PlayerData::StringList>) out = Strings(obj, name);
    else if constexpr (savefields::IsOptionalVector<M>::value) {
        const Json* v = Find(obj, name);
        if (!v) return out.reset();
        if (v->type != Type::Array) throw Malformed(std::string(name) + " is not a list");
        auto& records = out.emplace();
        records.resize(v->count);
        for (uint32_t i = 0; i < v->count; ++i) {
            const Json& e = doc->Child(*v, i);
            if (e.type != Type::Object) throw Malformed(std::string(name) + " holds something other than a record");
            ReadObject(e, records[i]);
        }
    } else if constexpr (savefields::IsOptional<M>::value) {
        const Json* v = OptNested(obj, name);
        if (!v) return out.reset();
        out = typename M::value_type();  // not emplace(): its trait check can see the nested type as incomplete
        ReadObject(*v, *out);
    } else {
        ReadObject(Nested(obj, name), out);
    }
}

template <class T>
void ReadObject(const Json& obj, T& out) {
    savefields::ForEachField<T>([&](const auto& f) {
        if (!f.localOnly) ReadMember(obj, f.name, out.*(f.member));
    });
}

}  // namespace

std::string PlayerData::ToJson() const {
    size_t fish = fishDataList ? fishDataList->size() : 0, decs = decDataList ? decDataList->size() : 0;
    Out o(4096 + fish * 320 + decs * 200);
    WriteObject(o, *this);
    return o.Take();
}

std::shared_ptr<PlayerData> PlayerData::FromJson(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<PlayerData> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (text.size() > kMaxStoredBytes) return fail("save text of " + std::to_string(text.size()) + " bytes exceeds the limit");
    // Nesting deeper than the record ever goes is refused while parsing, so that a hostile text
    // cannot exhaust the stack.
    JsonDoc parsed;
    std::string why;
    if (!parsed.Parse(text, 16, &why)) return fail("save text is not valid JSON: " + why);
    const Json& root = parsed.Root();
    if (root.type != Type::Object) return fail("save text is not an object");
    doc = &parsed;
    try {
        std::shared_ptr<PlayerData> d(new PlayerData());
        ReadObject(root, *d);
        doc = nullptr;
        return d;
    } catch (const std::exception& e) {
        doc = nullptr;
        return fail(std::string("save text does not hold a record: ") + e.what());
    }
}
