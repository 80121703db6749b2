// The strict reader: a stream made by hand in the common writer's conventions, and bad input.

#include <gtest/gtest.h>

#include "NrbfTestSupport.h"
#include "engine/core/Random.h"

using namespace nrbftest;
using engine::nrbf::Limits;
using engine::nrbf::Read;
using engine::nrbf::Write;

namespace {

const std::string kSys = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// A generic class name carries its argument in double brackets, the type name followed by its
// library.
const std::string kStringList = "System.Collections.Generic.List`1[[System.String, " + kSys + "]]";
const std::string kItemList = "System.Collections.Generic.List`1[[Box+Item, " + kLib + "]]";

// Header and library, a caller-made body, message end.
std::vector<uint8_t> Stream(const Bytes& body) {
    // Every body sits between the same header, which names object 1 as the root, and library 2.
    // Class records in the body must therefore cite library 2 unless the case is about a wrong
    // one.
    Bytes b;
    b.header().library(2, kLib);
    b.b.insert(b.b.end(), body.b.begin(), body.b.end());
    b.u8(11);
    return b.b;
}

// A root "Box" record declaring only the given members (absent ones read as defaults).
Bytes Root(std::initializer_list<std::pair<const char*, Bytes>> members, int32_t id = 1) {
    // Each member's bytes hold its type code first and any extra type information after it. The
    // record wants all names, then all codes, then all extras, so the two parts are split: for
    // ClassType, the 4 goes to the codes and the class name with its library id to the extras. No
    // values are written; the caller appends them in member order.
    Bytes b;
    b.u8(5).i32(id).str("Box").i32(int32_t(members.size()));
    for (auto& m : members) b.str(m.first);
    Bytes types, extra;
    for (auto& m : members) {
        types.u8(m.second.b[0]);
        extra.b.insert(extra.b.end(), m.second.b.begin() + 1, m.second.b.end());
    }
    b.b.insert(b.b.end(), types.b.begin(), types.b.end());
    b.b.insert(b.b.end(), extra.b.begin(), extra.b.end());
    return b.i32(2);
}
Bytes ClassType(const char* name) { return Bytes().u8(4).str(name).i32(2); }

}  // namespace

TEST(NrbfReader, ReadsAStreamInTheCommonWritersConventions) {
    Bytes b;
    b.header().library(2, kLib);
    // Root: declared types as the common writer records them (the nullable from a set first value).
    b.u8(5).i32(1).str("Box").i32(11);
    for (auto n : {"name", "size", "ratio", "open", "lid", "tags", "words", "main", "items", "kind", "spare"}) b.str(n);
    // One type code per member, in the order of the names. The next two lines give the extra
    // information in that same order, for the members whose code needs it: name and tags have
    // none. The final 2 is the library of Box itself.
    b.u8(1).u8(0).u8(0).u8(0).u8(3).u8(6).u8(3).u8(4).u8(3).u8(4).u8(3);
    b.u8(8).u8(11).u8(1).str("System.Boolean").str(kStringList).str("Box+Item").i32(2).str(kItemList);
    b.str("Box+Kind").i32(2).str(kStringList).i32(2);
    b.u8(6).i32(3).str("crate");           // name
    b.i32(7).f32(1.5f).u8(1);               // size, ratio, open
    b.u8(8).u8(1).u8(1);                    // lid = true
    // Objects 5 to 8 are defined further down, so the reader cannot resolve these references when
    // it meets them.
    b.u8(9).i32(5).u8(9).i32(6).u8(9).i32(7).u8(9).i32(8);  // forward references
    // A value type is written in place under a negative id, with its value, 2, as the last number.
    b.u8(5).i32(-3).str("Box+Kind").i32(1).str("value__").u8(0).u8(8).i32(2).i32(2);  // inline enum
    b.u8(9).i32(12);                        // spare
    // Deferred objects in first-referenced order, ids with gaps.
    b.u8(17).i32(5).i32(3).u8(6).i32(20).str("red").u8(9).i32(3).u8(10);
    b.u8(4).i32(6).str(kStringList).i32(3).str("_items").str("_size").str("_version").u8(6).u8(0).u8(0).u8(8).u8(8);
    // The reference to array 9, then the size 2 and the version 5.
    b.u8(9).i32(9).i32(2).i32(5);           // capacity 4, size 2
    b.u8(5).i32(7).str("Box+Item").i32(5).str("label").str("count").str("at").str("on").str("next");
    b.u8(1).u8(0).u8(4).u8(3).u8(4).u8(8).str("Box+Point").i32(2);
    b.str("System.Nullable`1[[System.Boolean, " + kSys + "]]").str("Box+Item").i32(2).i32(2);
    b.u8(6).i32(21).str("first").i32(1);
    // This first point defines the layout that the second one reuses through id -4.
    b.u8(5).i32(-4).str("Box+Point").i32(2).str("x").str("y").u8(0).u8(0).u8(11).u8(11).i32(2).f32(1).f32(2);
    b.u8(10).u8(10);                        // on, next
    b.u8(4).i32(8).str(kItemList).i32(3).str("_items").str("_size").str("_version").u8(4).u8(0).u8(0);
    b.str("Box+Item[]").i32(2).u8(8).u8(8).u8(9).i32(10).i32(2).i32(2);
    // Names and types are not repeated when an earlier object's layout is cited: after ids 12 and
    // 6 come just the values, with a size of 0.
    b.u8(1).i32(12).i32(6).u8(9).i32(11).i32(0).i32(0);  // second string list: metadata of 6
    // Entry 20 is the "red" already written in array 5. One reference, one new string and a run of
    // 2 nulls fill the length of 4.
    b.u8(17).i32(9).i32(4).u8(9).i32(20).u8(6).i32(22).str("blue").u8(13).u8(2);  // padded with a null run
    b.u8(7).i32(10).u8(0).i32(1).i32(4).u8(4).str("Box+Item").i32(2).u8(9).i32(7).u8(9).i32(13).u8(13).u8(2);
    b.u8(17).i32(11).i32(0);
    // Item 13 takes its layout from item 7 and its point from -4, and shares string 21, so its
    // label is "first" as well. Its count is 2, its point (3, 4), its flag false and its next
    // null.
    b.u8(1).i32(13).i32(7).u8(9).i32(21).i32(2).u8(1).i32(-5).i32(-4).f32(3).f32(4).u8(8).u8(1).u8(0).u8(10);
    b.u8(11);

    std::string error;
    auto box = Read(b.b, TestCatalog(), "Box", {}, &error);
    ASSERT_TRUE(box) << error;
    const auto& f = box->fields;
    EXPECT_EQ(*f[0].AsString(), "crate");
    EXPECT_EQ(*f[1].AsInt32(), 7);
    EXPECT_EQ(*f[2].AsSingle(), 1.5f);
    EXPECT_TRUE(*f[3].AsBool());
    EXPECT_TRUE(*f[4].AsBool());
    EXPECT_TRUE(Equal(f[5], Strings({"red", "crate", nullptr})));
    EXPECT_TRUE(Equal(f[6], Strings({"red", "blue"})));  // only _size elements
    auto first = Item("first", 1);
    // Item fills the point with (count, 0.5), so the point from the stream has to be put in by
    // hand.
    first->fields[2] = Value(Point(1, 2));
    EXPECT_TRUE(Equal(*f[7].AsObject(), *first));
    const auto& items = *f[8].AsList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(Equal(*items[0].AsObject(), *first));  // one object referenced from two places
    auto second = Item("first", 2, false);
    second->fields[2] = Value(Point(3, 4));
    EXPECT_TRUE(Equal(*items[1].AsObject(), *second));
    EXPECT_EQ(*f[9].AsObject()->fields[0].AsInt32(), 2);
    EXPECT_TRUE(Equal(f[10], Strings({})));
}

TEST(NrbfReader, MembersMissingFromTheStreamReadAsDefaults) {
    auto box = Read(Stream(Root({{"name", Bytes().u8(1)}}).u8(6).i32(3).str("only")), TestCatalog(), "Box");
    ASSERT_TRUE(box);
    EXPECT_EQ(*box->fields[0].AsString(), "only");
    EXPECT_EQ(*box->fields[1].AsInt32(), 0);
    EXPECT_FALSE(*box->fields[3].AsBool());
    EXPECT_TRUE(box->fields[6].IsNull());
    // A missing struct member still yields an object with default fields, whereas the missing list
    // above reads as null.
    EXPECT_EQ(*box->fields[9].AsObject()->fields[0].AsInt32(), 0);
}

TEST(NrbfReader, RejectsBadStreamsWithAReason) {
    // The reason is a fragment looked for inside the error text, so the wording around it may
    // change.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The first item, id 3, defines the layout; the 40 that follow, ids 4 to 43, each sit in the
    // "next" of the one before. The closing null ends the last one.
    Bytes chain;  // items nested 40 deep through "next"
    chain.u8(5).i32(3).str("Box+Item").i32(1).str("next").u8(4).str("Box+Item").i32(2).i32(2);
    for (int i = 0; i < 40; ++i) chain.u8(1).i32(4 + i).i32(3);
    chain.u8(10);
    // Each stream is meant to break one rule. The overlong string, for example, has the length
    // bytes E8 07, which read as 0x68 + 7 * 128 = 1000 while two bytes remain. Cases that use Root
    // append the member values after it, then any further objects.
    const Case cases[] = {
        {"empty", {}, "ends early"},
        {"not a stream", {'h', 'e', 'l', 'l', 'o'}, "not a serialization stream"},
        {"class not allowed", Stream(Bytes().u8(5).i32(1).str("System.Diagnostics.Process").i32(0).i32(2)), "not allowed"},
        {"system class not allowed", Stream(Bytes().u8(4).i32(1).str("System.IO.FileInfo").i32(0)), "not allowed"},
        {"list of a class not allowed",
         Stream(Root({{"words", Bytes().u8(3).str("System.Collections.Generic.List`1[[Evil, x]]")}})), "another type"},
        {"member not allowed", Stream(Root({{"extra", Bytes().u8(1)}}).u8(10)), "not allowed"},
        {"member of another type", Stream(Root({{"size", Bytes().u8(1)}}).u8(10)), "another type"},
        {"member given twice", Stream(Root({{"size", Bytes().u8(0).u8(8)}, {"size", Bytes().u8(0).u8(8)}}).i32(1).i32(2)), "twice"},
        {"reference to a missing object", Stream(Root({{"main", ClassType("Box+Item")}}).u8(9).i32(99)), "missing object 99"},
        {"reference of the wrong kind",
         Stream(Root({{"main", ClassType("Box+Item")}}).u8(9).i32(3).u8(6).i32(3).str("text")), "Box+Item was expected"},
        {"cycle", Stream(Root({{"main", ClassType("Box+Item")}}).u8(9).i32(3).u8(5).i32(3).str("Box+Item").i32(1).str("next").u8(4).str("Box+Item").i32(2).i32(2).u8(9).i32(3)),
         "cycle"},
        {"string longer than the stream", Stream(Root({{"name", Bytes().u8(1)}}).u8(6).i32(3).u8(0xE8).u8(0x07).u8('a')), "ends early"},
        {"array longer than the limit", Stream(Root({{"tags", Bytes().u8(6)}}).u8(9).i32(3).u8(17).i32(3).i32(0x7FFFFFFF)), "exceeds the limit"},
        {"null run past the array", Stream(Root({{"tags", Bytes().u8(6)}}).u8(9).i32(3).u8(17).i32(3).i32(2).u8(13).u8(5)), "past the end"},
        {"list size beyond its items",
         Stream(Root({{"words", Bytes().u8(3).str(kStringList)}}).u8(9).i32(3).u8(4).i32(3).str(kStringList).i32(3).str("_items").str("_size").str("_version").u8(6).u8(0).u8(0).u8(8).u8(8).u8(9).i32(4).i32(5).i32(0).u8(17).i32(4).i32(1).u8(10)),
         "beyond its items"},
        {"duplicate id", Stream(Root({{"name", Bytes().u8(1)}}).u8(6).i32(1).str("x")), "given twice"},
        {"unknown metadata", Stream(Bytes().u8(1).i32(1).i32(77)), "metadata 77"},
        {"unknown library", Stream(Bytes().u8(5).i32(1).str("Box").i32(0).i32(9)), "unknown library"},
        {"method call record", Stream(Bytes().u8(21)), "not accepted"},
        {"bad boolean", Stream(Root({{"open", Bytes().u8(0).u8(1)}}).u8(7)), "bad boolean"},
        {"trailing bytes", [] { auto s = Stream(Root({})); s.push_back(0); return s; }(), "after the end"},
        {"no root", Stream(Bytes().u8(6).i32(5).str("x")), "root object 1 is missing"},
        {"root of another class", Stream(Bytes().u8(5).i32(1).str("Box+Item").i32(0).i32(2)), "Box was expected"},
        {"graph nested too deeply", Stream(Root({{"main", ClassType("Box+Item")}}).u8(9).i32(3).append(chain)), "too deeply"},
    };
    Limits limits;
    // Far below the 41 nested items of the chain, so the last case goes over it.
    limits.maxDepth = 16;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(Read(c.bytes, TestCatalog(), "Box", limits, &error));
        // Checking the reason matters because a stream broken in some unintended way would also
        // fail to read.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(NrbfReader, EveryTruncationOfAGoodStreamFails) {
    auto box = Object::Make(Def("Box"));
    Value::List items;
    items.emplace_back(Item("a", 1, true));
    items.emplace_back();
    auto kind = Object::Make(Def("Box+Kind"));
    kind->Add(1);
    // Values are added in the catalog's field order, from name to spare, covering set and null
    // values, a nested item and an empty list.
    box->Add("n").Add(1).Add(2.0f).Add(true).Add(Value()).Add(Strings({"t", nullptr})).Add(Strings({"w", "t"}));
    box->Add(Item("m", 2, false, Item("a", 3))).Add(std::move(items)).Add(std::move(kind)).Add(Strings({}));
    auto good = *Write(*box, TestCatalog());
    // The whole stream has to read first, or the failures below would prove nothing about cutting
    // it short.
    ASSERT_TRUE(Read(good, TestCatalog(), "Box"));
    // Runs from no bytes at all to everything but the last one, so even losing just the end marker
    // must be an error.
    for (size_t n = 0; n < good.size(); ++n) {
        std::string error;
        EXPECT_FALSE(Read(std::span(good.data(), n), TestCatalog(), "Box", {}, &error)) << n;
        EXPECT_FALSE(error.empty());
    }
}

TEST(NrbfReader, GarbageNeverCrashesOrHangs) {
    auto good = *Write(*Item("x", 1), TestCatalog());
    // A fixed seed repeats the same byte changes on every run, so a failure can be reproduced.
    engine::Random::Seed(1234);
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> bytes = good;
        int flips = engine::Random::Range(1, 8);
        // Whole bytes are replaced, and two changes may hit the same place. The index needs Range
        // to leave out its upper bound, since size() is one past the end.
        for (int k = 0; k < flips; ++k)
            bytes[size_t(engine::Random::Range(0, int(bytes.size())))] = uint8_t(engine::Random::Range(0, 256));
        // The result is not checked: a changed byte may sit in a string or number and leave a
        // readable stream.
        Read(bytes, TestCatalog(), "Box+Item");  // any outcome but a crash
    }
    std::vector<uint8_t> noise(4096);
    for (auto& c : noise) c = uint8_t(engine::Random::Range(0, 256));
    EXPECT_FALSE(Read(noise, TestCatalog(), "Box"));
}
