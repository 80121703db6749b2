/*
 * Builds a catalog of three classes on the first call and returns the same const object from then
 * on, so fuzz inputs share it without paying for the setup again.
 */
#pragma once
// The MS-NRBF catalog the reader is fuzzed with: every field kind, nesting and a recursive class.

#include "engine/serialization/Nrbf.h"

namespace fuzzcatalog {

inline const engine::nrbf::Catalog& TheCatalog() {
    using engine::nrbf::FieldType;
    static const engine::nrbf::Catalog catalog = [] {
        engine::nrbf::Catalog c("Fuzz, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
        c.Add({"Root+Point", {{"x", FieldType::Single}, {"y", FieldType::Single}}, true});
        // Classes refer to each other by name: "at" embeds the Root+Point added above, and "next"
        // names Root+Item itself, which lets an item lead to another to any depth.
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

}  // namespace fuzzcatalog
