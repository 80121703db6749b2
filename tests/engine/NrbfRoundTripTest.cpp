// The writer's output read back by the reader, and the writer's byte conventions.

#include <gtest/gtest.h>

#include <algorithm>

#include "NrbfTestSupport.h"

using namespace nrbftest;
using engine::nrbf::Read;
using engine::nrbf::Write;

namespace {

struct BoxCase {
    const char* what;
    std::unique_ptr<Object> (*make)();
};

std::unique_ptr<Object> Kind(int32_t v) {
    auto k = Object::Make(Def("Box+Kind"));
    k->Add(v);
    return k;
}

std::unique_ptr<Object> AllNull() {
    auto b = Object::Make(Def("Box"));
    b->Add(Value()).Add(0).Add(0.0f).Add(false).Add(Value()).Add(Value()).Add(Value()).Add(Value()).Add(Value());
    b->Add(Kind(0)).Add(Value());
    return b;
}

std::unique_ptr<Object> AllSet() {
    auto b = Object::Make(Def("Box"));
    Value::List items;
    items.emplace_back(Item("first", 1, true));
    items.emplace_back(Item("second", -7, false, Item("nested", 3)));
    items.emplace_back(Item(Value(), 0));
    b->Add("crate").Add(-2147483647 - 1).Add(-0.016f).Add(true).Add(false);
    b->Add(Strings({"red", "crate", nullptr, "red"})).Add(Strings({"a", "b", "a"}));
    b->Add(Item("main", 42, Value(), Item("tail", 43))).Add(std::move(items)).Add(Kind(2)).Add(Strings({}));
    return b;
}

std::unique_ptr<Object> OddStrings() {
    auto b = AllNull();
    b->fields[0] = Value(std::string(300, 'x') + "\xC3\xA9\xE2\x82\xAC");  // two-byte length prefix, UTF-8
    b->fields[5] = Strings({"", "", nullptr, nullptr, nullptr});
    Value::List many;
    for (int i = 0; i < 600; ++i) many.emplace_back();
    many.emplace_back("end");
    b->fields[6] = Value(std::move(many));  // a null run longer than 255
    return b;
}

std::unique_ptr<Object> EmptyLists() {
    auto b = AllNull();
    b->fields[5] = Strings({});
    b->fields[6] = Strings({});
    b->fields[8] = Value(Value::List{});
    b->fields[10] = Strings({});
    return b;
}

}  // namespace

TEST(NrbfRoundTrip, EveryFieldKindComesBackEqual) {
    const BoxCase cases[] = {
        {"all absent", AllNull}, {"all set", AllSet}, {"odd strings", OddStrings}, {"empty lists", EmptyLists}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto original = c.make();
        std::string error;
        auto bytes = Write(*original, TestCatalog(), &error);
        ASSERT_TRUE(bytes) << error;
        auto back = Read(*bytes, TestCatalog(), "Box", {}, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_TRUE(Equal(*original, *back));
        // Writing what was read gives the same bytes: nothing is lost or reordered.
        EXPECT_EQ(*Write(*back, TestCatalog()), *bytes);
    }
}

TEST(NrbfWriter, FollowsTheCommonWritersConventions) {
    auto bytes = *Write(*AllSet(), TestCatalog());
    auto has = [&](const Bytes& b) { return std::search(bytes.begin(), bytes.end(), b.b.begin(), b.b.end()) != bytes.end(); };
    auto count = [&](const Bytes& b) {
        size_t n = 0;
        for (auto it = bytes.begin(); (it = std::search(it, bytes.end(), b.b.begin(), b.b.end())) != bytes.end(); ++it) ++n;
        return n;
    };
    // Header with root 1, then the one library record, then the root's class record.
    Bytes start;
    start.header(1).library(2, kLib).u8(5).i32(1).str("Box");
    ASSERT_GE(bytes.size(), start.b.size());
    EXPECT_TRUE(std::equal(start.b.begin(), start.b.end(), bytes.begin()));
    EXPECT_EQ(bytes.back(), 11);  // message end
    // Each class's metadata once; later instances by id.
    EXPECT_EQ(count(Bytes().str("Box+Item").i32(5)), 1u);  // the class record, member count 5
    // Value types inline with negative ids: the root's enum first, then the first item's point,
    // then later points by metadata id.
    EXPECT_TRUE(has(Bytes().u8(5).i32(-1).str("Box+Kind")));
    EXPECT_TRUE(has(Bytes().u8(5).i32(-2).str("Box+Point")));
    EXPECT_TRUE(has(Bytes().u8(1).i32(-3).i32(-2)));
    // Lists are system classes with _items/_size/_version; a string list's items are a string array.
    EXPECT_TRUE(has(Bytes().u8(4)));
    EXPECT_EQ(count(Bytes().str("System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]")), 3u);
    EXPECT_TRUE(has(Bytes().str("_items").str("_size").str("_version")));
    EXPECT_TRUE(has(Bytes().str("Box+Item[]").i32(2)));
    // The nullable boolean's type and a set value.
    EXPECT_TRUE(has(Bytes().str("System.Nullable`1[[System.Boolean, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]")));
    EXPECT_TRUE(has(Bytes().u8(8).u8(1).u8(1)));
    // Identical strings are written once.
    EXPECT_EQ(count(Bytes().str("red")), 1u);
    EXPECT_EQ(count(Bytes().str("crate")), 1u);
}

TEST(NrbfWriter, WritesNullRunsAndSharesOneEmptyArrayPerType) {
    auto box = EmptyLists();
    box->fields[5] = Strings({"x", nullptr, nullptr, nullptr});
    auto bytes = *Write(*box, TestCatalog());
    auto has = [&](const Bytes& b) { return std::search(bytes.begin(), bytes.end(), b.b.begin(), b.b.end()) != bytes.end(); };
    EXPECT_TRUE(has(Bytes().u8(13).u8(3)));  // three nulls as one run
    // words and spare are both empty string lists: one array of length 0 serves both.
    size_t emptyStringArrays = 0;
    for (size_t i = 0; i + 9 <= bytes.size(); ++i)
        if (bytes[i] == 17 && bytes[i + 5] == 0 && bytes[i + 6] == 0 && bytes[i + 7] == 0 && bytes[i + 8] == 0) ++emptyStringArrays;
    EXPECT_EQ(emptyStringArrays, 1u);
    auto back = Read(bytes, TestCatalog(), "Box");
    ASSERT_TRUE(back);
    EXPECT_TRUE(Equal(*box, *back));
}

TEST(NrbfWriter, RefusesValuesThatDoNotFitTheirFields) {
    auto wrongType = AllNull();
    wrongType->fields[1] = Value("seven");
    auto missingField = AllNull();
    missingField->fields.pop_back();
    auto wrongClass = AllNull();
    wrongClass->fields[7] = Value(Point(1, 2));
    for (auto* box : {wrongType.get(), missingField.get(), wrongClass.get()}) {
        std::string error;
        EXPECT_FALSE(Write(*box, TestCatalog(), &error));
        EXPECT_FALSE(error.empty());
    }
}
