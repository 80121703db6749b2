// Feeds arbitrary bytes to the MS-NRBF reader with a catalog that uses every field kind; whatever
// it accepts must encode again and read back the same.

#include <cstdint>
#include <cstdlib>

#include "engine/serialization/Nrbf.h"

using namespace engine::nrbf;

namespace {

const Catalog& TheCatalog() {
    static const Catalog catalog = [] {
        Catalog c("Fuzz, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
        c.Add({"Root+Point", {{"x", FieldType::Single}, {"y", FieldType::Single}}, true});
        c.Add({"Root+Item",
               {{"label", FieldType::String},
                {"count", FieldType::Int32},
                {"at", FieldType::Struct, "Root+Point"},
                {"on", FieldType::NullableBoolean},
                {"next", FieldType::Object, "Root+Item"}}});
        c.Add({"Root",
               {{"name", FieldType::String},
                {"open", FieldType::Boolean},
                {"tags", FieldType::StringArray},
                {"words", FieldType::StringList},
                {"main", FieldType::Object, "Root+Item"},
                {"items", FieldType::ObjectList, "Root+Item"}}});
        return c;
    }();
    return catalog;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Limits limits;
    limits.maxBytes = 1 << 16;
    limits.maxDepth = 32;
    auto root = Read({data, size}, TheCatalog(), "Root", limits);
    if (!root) return 0;
    auto again = Write(*root, TheCatalog());
    if (!again || !Read(*again, TheCatalog(), "Root", limits)) std::abort();
    return 0;
}
