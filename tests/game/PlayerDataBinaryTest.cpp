// The local file's form read from streams made by hand, as the common writer of the format lays them out.

#include <gtest/gtest.h>

#include "engine/NrbfTestSupport.h"
#include "game/Core/Save/PlayerData.h"

using nrbftest::Bytes;

namespace {

const std::string kLib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kSys = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// The list's type name carries its element's type together with that type's assembly name, so both
// have to be spelled out in full.
std::string ListOf(const std::string& cls) { return "System.Collections.Generic.List`1[[" + cls + ", " + kLib + "]]"; }

// A record with four members; the tank list has spare capacity and the decoration's on/off state
// is recorded as a boolean, as the common writer does when the first value is set.
Bytes Fixture(bool tankValueNull = false) {
    Bytes b;
    b.header().library(2, kLib);
    b.u8(5).i32(1).str("PlayerData").i32(4).str("lastSaveTime").str("coins").str("tankDataList").str("decDataList");
    b.u8(1).u8(0).u8(3).u8(3).u8(8).str(ListOf("PlayerData+TankKeyValuePair")).str(ListOf("PlayerData+DecKeyValuePair")).i32(2);
    // The two lists are referred to here by the ids 4 and 5 and are written afterwards, so the
    // reader has to resolve references to objects it has not met yet.
    b.u8(6).i32(3).str("2025-01-02T03:04:05.1234567Z").i32(350).u8(9).i32(4).u8(9).i32(5);
    // Writes a list as its three private members. The entries are not inside it: _items refers to
    // an array by id, and _size says how many of its slots count.
    auto listHeader = [&](int32_t id, const std::string& cls, int32_t items, int32_t size) {
        b.u8(4).i32(id).str(ListOf(cls)).i32(3).str("_items").str("_size").str("_version").u8(4).u8(0).u8(0);
        b.str(cls + "[]").i32(2).u8(8).u8(8).u8(9).i32(items).i32(size).i32(size + 3);
    };
    listHeader(4, "PlayerData+TankKeyValuePair", 6, 1);
    listHeader(5, "PlayerData+DecKeyValuePair", 7, 1);
    // The tank array has four slots and one entry, object 8, while the list's size is 1. The three
    // empty slots must not be read as entries.
    b.u8(7).i32(6).u8(0).i32(1).i32(4).u8(4).str("PlayerData+TankKeyValuePair").i32(2).u8(9).i32(8).u8(13).u8(3);
    b.u8(7).i32(7).u8(0).i32(1).i32(1).u8(4).str("PlayerData+DecKeyValuePair").i32(2).u8(9).i32(9);
    b.u8(5).i32(8).str("PlayerData+TankKeyValuePair").i32(2).str("Key").str("Value").u8(0).u8(4).u8(8);
    b.str("Config+TankData").i32(2).i32(2).i32(0);
    // The pair either has a null value or refers to object 10. That object is written below in
    // both cases, so this choice is the one difference between the two streams.
    if (tankValueNull) b.u8(10);
    else b.u8(9).i32(10);
    b.u8(5).i32(9).str("PlayerData+DecKeyValuePair").i32(2).str("Key").str("Value").u8(1).u8(4).str("Config+PlacedDecData");
    b.i32(2).i32(2).u8(6).i32(11).str("d-1").u8(9).i32(12);
    b.u8(5).i32(10).str("Config+TankData").i32(2).str("BackgroundName").str("TankName").u8(1).u8(1).i32(2);
    b.u8(6).i32(13).str("Seabed").u8(6).i32(14).str("My First Tank");
    b.u8(5).i32(12).str("Config+PlacedDecData").i32(7);
    for (auto n : {"DecName", "TankNumber", "SortingOrder", "RandomZPos", "Pos", "Opacity", "IsActive"}) b.str(n);
    b.u8(1).u8(0).u8(0).u8(0).u8(4).u8(0).u8(3).u8(8).u8(8).u8(11).str("Config+SerializableVector3").i32(2).u8(11);
    b.str("System.Boolean").i32(2);
    // The values follow the order of the seven names above: name, tank 0, sorting order 4 and
    // offset 0.5, then the position, the opacity and the on/off state.
    b.u8(6).i32(15).str("SubmarinePearlsRed").i32(0).i32(4).f32(0.5f);
    // The position is written in place, between its owner's other values, instead of by reference.
    // The reader must finish x, y and z before it goes on to the opacity.
    b.u8(5).i32(-16).str("Config+SerializableVector3").i32(3).str("x").str("y").str("z").u8(0).u8(0).u8(0);
    b.u8(11).u8(11).u8(11).i32(2).f32(1.25f).f32(0.8f).f32(0.5f);
    b.f32(1.0f).u8(8).u8(1).u8(0);
    b.u8(11);
    return b;
}

}  // namespace

TEST(PlayerDataBinary, ReadsAHandMadeStream) {
    std::string error;
    auto d = PlayerData::FromBinary(Fixture().b, &error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->lastSaveTime, "2025-01-02T03:04:05.1234567Z");
    EXPECT_EQ(d->coins, 350);
    ASSERT_EQ(d->tankDataList->size(), 1u);
    EXPECT_EQ((*d->tankDataList)[0], PlayerData::TankKeyValuePair(0, Config::TankData("Seabed", "My First Tank")));
    ASSERT_EQ(d->decDataList->size(), 1u);
    const auto& dec = (*d->decDataList)[0];
    EXPECT_EQ(dec.Key, "d-1");
    EXPECT_EQ(dec.Value, Config::PlacedDecData("SubmarinePearlsRed", 0, Config::SerializableVector3(1.25f, 0.8f, 0.5f), 4, 1.0f, false));
    // The expected value above is built without this member, so it gets a check of its own.
    EXPECT_EQ(dec.Value.RandomZPos, 0.5f);
    // Members the stream does not carry are absent.
    EXPECT_FALSE(d->fishDataList);
    EXPECT_FALSE(d->purchasedLocations);
    EXPECT_FALSE(d->rodConfig);
}

TEST(PlayerDataBinary, APairWithoutItsValueIsNoRecord) {
    std::string error;
    // A pair without its value makes the whole read fail; it is not dropped quietly from the list.
    // The message has to mention the null.
    EXPECT_FALSE(PlayerData::FromBinary(Fixture(true).b, &error));
    EXPECT_NE(error.find("null"), std::string::npos) << error;
}
