// The save record: new-game values, the snapshot of the player state, and both stored forms.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/Core/Save/Player.h"
#include "game/Core/Save/PlayerData.h"
#include "game/SaveTestSupport.h"

using savetest::AllAbsent;
using savetest::CloudForm;
using savetest::LargePlayer;

namespace {

// The new-game record's cloud text, with the save time fixed.
const std::string kNewGameJson =
    R"({"lastSaveTime":"2025-01-02T03:04:05.1234567Z","ownedDecorations":["CastleWhite"],"shopDecorationsUn)"
    R"(locked":["CastleWhite","RockXsGrey","ShadowSmSand","ShadowSmGrey","ShadowMdSand","ShadowMdGrey","Sea)"
    R"(grassSmGreen","SeagrassSmPearlsRed","SeagrassSmPearlsBlue","SeagrassSmPearlsPink","SeagrassSmPearlsY)"
    R"(ellow","SeagrassSmPearlsBrown","StarfishSmYellow","StarfishSmPearlsRed","StarfishSmPearlsPink","Star)"
    R"(fishSmPearlsBlue","StarfishSmPearlsGreen","StarfishSmPearlsBrown","ConchBlue","ConchPearlsGrey","Con)"
    R"(chPearlsPink","ConchPearlsYellow","ConchPearlsRed","RockXsGrey","RockSmGrey","RockClusterGrey","Sand)"
    R"(MdFlat","SandMdHilly","SandSmMound","SandSmLean","SandpaleMdFlat","SandpaleMdHilly","SandpaleSmMound)"
    R"(","SandpaleSmLean","SnailBlue","SnailPearlsRed","SnailPearlsYellow","SnailPearlsPink","SnailPearlsBr)"
    R"(own","RockPlantSmGreen","RockPlantSmPearlsYellow","RockPlantSmPearlsBlue","RockPlantSmPearlsPink","R)"
    R"(ockPlantSmPearlsBrown","RockPlantSmPearlsRed","SharkfinPearlsGrey","BlobfishPearlsPink","CrabMdPearl)"
    R"(sOrange","CrabMdPearlsRed","CrabMdPearlsBlue","CrabMdPearlsPink","CrabMdPearlsGreen","CrabMdPearlsBl)"
    R"(ack","SubmarinePearlsYellow","SubmarinePearlsRed","SubmarinePearlsPink","SubmarinePearlsGreen","Subm)"
    R"(arinePearlsBlack"],"currentLocationName":"river","coins":200,"pearls":0,"breedingBoostEndTime":"","p)"
    R"(urchasedLocations":["river"],"fishDataList":[],"decDataList":[],"tankDataList":[{"Key":0,"Value":{"B)"
    R"(ackgroundName":"Seabed","TankName":"My First Tank"}}],"breedingDataList":[],"fishingGearDataList":[{)"
    R"("Key":"Makeshift Grip","Value":{"IsUnlocked":true,"IsPurchased":true}},{"Key":"Makeshift Blank","Val)"
    R"(ue":{"IsUnlocked":true,"IsPurchased":true}},{"Key":"Basic Tackle","Value":{"IsUnlocked":true,"IsPurc)"
    R"(hased":true}},{"Key":"Basic Grip","Value":{"IsUnlocked":true,"IsPurchased":false}},{"Key":"Basic Bla)"
    R"(nk","Value":{"IsUnlocked":true,"IsPurchased":false}},{"Key":"Enticing Tackle","Value":{"IsUnlocked":)"
    R"(true,"IsPurchased":false}},{"Key":"Pro Grip","Value":{"IsUnlocked":true,"IsPurchased":false}},{"Key")"
    R"(:"Sleek Blank","Value":{"IsUnlocked":true,"IsPurchased":false}},{"Key":"Shiny Tackle","Value":{"IsUn)"
    R"(locked":true,"IsPurchased":false}}],"backgroundDataList":[{"Key":"Seabed","Value":{"IsUnlocked":true)"
    R"(,"IsPurchased":true}},{"Key":"Ship","Value":{"IsUnlocked":true,"IsPurchased":true}},{"Key":"Basic",")"
    R"(Value":{"IsUnlocked":true,"IsPurchased":false}},{"Key":"ShipNight","Value":{"IsUnlocked":false,"IsPu)"
    R"(rchased":false}},{"Key":"Pillars","Value":{"IsUnlocked":false,"IsPurchased":false}},{"Key":"Aquascap)"
    R"(e","Value":{"IsUnlocked":false,"IsPurchased":false}}],"fishCollectionStatesList":[],"firstTimeAction)"
    R"(sList":[],"purchasedPearlDecorations":[],"bredSpeciesList":[],"customizationDataMigrated":false,"unl)"
    R"(ockedTops":{"items":["BasicTop"]},"unlockedHeads":{"items":["BasicHead"]},"unlockedBoats":{"items":[)"
    R"("BasicBoat"]},"purchasedTops":{"items":[]},"purchasedHeads":{"items":[]},"purchasedBoats":{"items":[)"
    R"(]},"selectedMiniGameFishUID":"","rodConfig":{"Grip":"Makeshift Grip","Blank":"Makeshift Blank","Tack)"
    R"(le":"Basic Tackle"},"characterCustomization":{"topName":"BasicTop","headName":"BasicHead","boatName")"
    R"(:"BasicBoat","faceName":"ToneLight","eyeColor":{"r":0.016,"g":0.082,"b":0.157,"a":1.0}},"achievement)"
    R"(ProgressList":[],"unlockedAchievements":[]})";

// The true flag selects the new-game values; the tests that pass false get a copy of the given
// player's state instead. Each call builds a fresh record stamped with the current time, so two
// calls need not give equal records.
PlayerData NewGame() { return PlayerData(Player(), true); }

}  // namespace

// Optional members are checked with EXPECT_FALSE where they must be absent altogether, which is a
// different state from a list that is present but empty.
TEST(PlayerData, NewGameRecordHoldsTheStartingValues) {
    PlayerData d = NewGame();
    EXPECT_EQ(d.coins, 200);
    EXPECT_EQ(d.pearls, 0);
    EXPECT_EQ(d.currentLocationName, "river");
    EXPECT_EQ(d.purchasedLocations, std::vector<std::string>{"river"});
    ASSERT_EQ(d.tankDataList->size(), 1u);
    EXPECT_EQ((*d.tankDataList)[0], PlayerData::TankKeyValuePair(0, Config::TankData("Seabed", "My First Tank")));
    ASSERT_EQ(d.fishingGearDataList->size(), 9u);
    // Three of the nine gear entries start out bought: Makeshift Grip, Makeshift Blank and Basic
    // Tackle. They are the same three parts the starting rod is built from, so the two checks have
    // to change together.
    size_t bought = std::count_if(d.fishingGearDataList->begin(), d.fishingGearDataList->end(),
                                  [](const auto& g) { return g.Value.IsUnlocked && g.Value.IsPurchased; });
    EXPECT_EQ(bought, 3u);
    // The list has 58 entries but only 57 distinct names because RockXsGrey is in it twice. Order
    // and duplicates both reach the cloud text, so removing the repeat would also change the
    // golden text.
    EXPECT_EQ(d.shopDecorationsUnlocked->size(), 58u);
    EXPECT_EQ(std::set<std::string>(d.shopDecorationsUnlocked->begin(), d.shopDecorationsUnlocked->end()).size(), 57u);
    EXPECT_EQ(d.ownedDecorations, std::vector<std::string>{"CastleWhite"});
    // This count follows the config table, while the golden text spells out its six backgrounds. A
    // new background in the table therefore passes here but needs the golden text updated.
    EXPECT_EQ(d.backgroundDataList->size(), Config::BackgroundsInitDict().size());
    EXPECT_FALSE(d.firstTimeActionsList);
    EXPECT_FALSE(d.purchasedTops || d.purchasedHeads || d.purchasedBoats);
    EXPECT_FALSE(d.breedingBoostEndTime || d.selectedMiniGameFishUID);
    EXPECT_FALSE(d.customizationDataMigrated);
    EXPECT_EQ(d.unlockedTops->items, std::vector<std::string>{"BasicTop"});
    EXPECT_EQ(d.rodConfig, PlayerData::RodConfiguration("Makeshift Grip", "Makeshift Blank", "Basic Tackle"));
    EXPECT_EQ(d.characterCustomization->ToCustomizationData(), Config::CharacterCustomizationData());
    // The save time is the current universal time in the round-trip form.
    EXPECT_EQ(d.lastSaveTime.size(), 28u);
    // The 28 characters are 19 for date and time down to the second, a point with seven digits,
    // and the Z. A local time would end in an offset such as +02:00 and be longer.
    EXPECT_EQ(d.lastSaveTime.back(), 'Z');
}

// The comparison is byte for byte, so it fixes member order and number format as well as values.
// It also fixes how absent members are written: the absent firstTimeActionsList appears as [],
// purchasedTops as {"items":[]} and breedingBoostEndTime as an empty string.
TEST(PlayerData, NewGameJsonMatchesTheGoldenText) {
    PlayerData d = NewGame();
    // The constructor takes the save time from the clock, so it has to be replaced with the golden
    // text's time before the two can match.
    d.lastSaveTime = "2025-01-02T03:04:05.1234567Z";
    EXPECT_EQ(d.ToJson(), kNewGameJson);
}

TEST(PlayerData, ConversionIsASnapshotOfThePlayerState) {
    // The offset is in minutes, so 120 gives the +02:00 expected below. It is set before the
    // record is built because the boost's end is written as text in local time.
    DateTime::SetLocalOffsetForTests(120);
    Player p = LargePlayer();
    PlayerData d(p, false);
    EXPECT_TRUE(d.customizationDataMigrated);
    EXPECT_EQ(d.fishDataList->size(), 1000u);
    EXPECT_EQ(d.breedingBoostEndTime, "2025-01-02T06:04:05.1234567+02:00");  // local time, offset included
    EXPECT_EQ(d.ownedDecorations, std::vector<std::string>{"CastleWhite"});
    EXPECT_EQ(d.rodConfig, PlayerData::RodConfiguration("Pro Grip", "Sleek Blank", "Shiny Tackle"));
    EXPECT_EQ((*d.fishDataList)[0].Key, p.OwnedFish.begin()->first);  // the map's order
    // This is a copy, not a reference, so it still holds the old values if the record turns out to
    // share data with the player changed below.
    const auto before = (*d.fishDataList)[0];
    p.OwnedFish.begin()->second.Name = "Renamed";
    p.Coins = 1;
    EXPECT_EQ((*d.fishDataList)[0], before);
    EXPECT_EQ(d.coins, 123456);
    // A player without a boost must leave the member absent rather than store an empty or default
    // time.
    Player noBoost = LargePlayer(false);
    EXPECT_FALSE(PlayerData(noBoost, false).breedingBoostEndTime);
    // The offset is static state shared by the whole process, so the override is dropped here;
    // otherwise later tests would run at +02:00.
    DateTime::SetLocalOffsetForTests(std::nullopt);
}

// The result is compared with the record itself, not with CloudForm of it, so the binary form has
// to keep absent and empty members apart. The four records cover optional members both filled and
// absent, and a boost both set and unset.
TEST(PlayerData, BinaryRoundTripKeepsEveryMember) {
    const PlayerData records[] = {NewGame(), PlayerData(LargePlayer(true), false), PlayerData(LargePlayer(false), false),
                                  AllAbsent()};
    for (const auto& d : records) {
        std::string error;
        auto back = PlayerData::FromBinary(d.ToBinary(), &error);
        // ASSERT leaves the test on failure, so the dereference below never touches an empty
        // result, and the reader's reason is printed.
        ASSERT_TRUE(back) << error;
        EXPECT_TRUE(*back == d);
    }
    // The on/off state of decorations survives the local file.
    PlayerData large(LargePlayer(true), false);
    auto back = PlayerData::FromBinary(large.ToBinary());
    // Comparing with an optional holding false demands a stored value. A plain EXPECT_FALSE would
    // also pass if the state had been lost and the member were absent.
    EXPECT_EQ((*back->decDataList)[1].Value.IsActive, std::optional<bool>(false));
}

// JSON cannot give every record back unchanged. An absent list is written as [], and [] reads as a
// present, empty list, so the expected value is CloudForm(d) instead of d.
TEST(PlayerData, JsonRoundTripKeepsWhatTheCloudFormHolds) {
    const PlayerData records[] = {NewGame(), PlayerData(LargePlayer(true), false), PlayerData(LargePlayer(false), false),
                                  AllAbsent()};
    for (const auto& d : records) {
        std::string error;
        auto back = PlayerData::FromJson(d.ToJson(), &error);
        ASSERT_TRUE(back) << error;
        EXPECT_TRUE(*back == CloudForm(d));
        // Writing the reloaded record gives the same text again, so whatever the cloud form drops
        // is dropped once and repeated saves and loads do not drift.
        EXPECT_EQ(back->ToJson(), d.ToJson());
    }
}

TEST(PlayerData, JsonMembersMissingFromTheTextStayAbsent) {
    // Members are left out at two depths here: whole top-level members, and parts of nested
    // objects, namely the tank's Value and the items of unlockedTops.
    auto d = PlayerData::FromJson(R"({"coins":5,"backgroundDataList":[],"tankDataList":[{"Key":3}],"unlockedTops":{}})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->coins, 5);
    EXPECT_FALSE(d->purchasedLocations);                       // missing: the load tells it from empty
    EXPECT_EQ(d->backgroundDataList, std::vector<PlayerData::BackgroundDataKeyValuePair>{});  // present, empty
    EXPECT_FALSE(d->firstTimeActionsList);
    EXPECT_EQ((*d->tankDataList)[0], PlayerData::TankKeyValuePair(3, Config::TankData()));
    // The unlockedTops object itself is present, which makes the arrow valid; only its list is
    // absent. In contrast, purchasedTops below is missing as a whole.
    EXPECT_FALSE(d->unlockedTops->items);
    EXPECT_FALSE(d->purchasedTops);
    EXPECT_FALSE(d->rodConfig);
    EXPECT_FALSE(d->breedingBoostEndTime);
    // The save time is a plain string with no absent state, so a missing one reads as empty.
    EXPECT_EQ(d->lastSaveTime, "");
}

TEST(PlayerData, BadJsonGivesNoRecordAndAReason) {
    // Each reason is only a fragment of the expected message. The integer 4294967296 is 2 to the
    // 32nd, which would wrap to 0 if it were cut to 32 bits instead of refused. In the last case
    // the string alone fills the size limit, so the name and braces around it push the text over.
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "", "not valid JSON"},
        {"garbage", "\x01\xff{{", "not valid JSON"},
        {"truncated", kNewGameJson.substr(0, kNewGameJson.size() / 2), "not valid JSON"},
        {"not an object", "[1,2]", "not an object"},
        {"wrong member type", R"({"coins":"many"})", "coins"},
        {"integer out of range", R"({"coins":4294967296})", "coins"},
        {"fraction for an integer", R"({"coins":1.5})", "coins"},
        {"list of the wrong thing", R"({"fishDataList":[1]})", "fishDataList"},
        {"names list with a number", R"({"purchasedLocations":["river",3]})", "purchasedLocations"},
        {"nested too deeply", std::string(40, '[') + std::string(40, ']'), "too deeply"},
        {"trailing text", R"({"coins":1} x)", "after the value"},
        {"bad escape", R"({"lastSaveTime":"\q"})", "bad escape"},
        {"lone surrogate", R"({"lastSaveTime":"\ud800"})", "surrogate"},
        {"too large", "{\"lastSaveTime\":\"" + std::string(PlayerData::kMaxStoredBytes, 'x') + "\"}", "exceeds the limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(PlayerData::FromJson(c.text, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(PlayerData, AnyTextSurvivesBothForms) {
    // A hex escape takes in every hex digit that follows it. That is why "ctrl" is a separate
    // literal and why the letters c and d in the accented name are written as \x63 and \x64. The
    // length 6 counts two control bytes and four letters.
    const std::string names[] = {"Quote\"d", "Back\\slash", "Line\nbreak\ttab", std::string("\x01\x1f" "ctrl", 6),
                                 "\xC3\x9Cn\xC3\xAF\x63\xC3\xB6\x64\xC3\xA9 \xF0\x9F\x90\x9F", "", std::string(1000, 'n')};
    Player p;
    p.OwnedTanks.emplace(0, Config::TankData("Seabed", "T"));
    // The keys run from uid-0 to uid-6 and sort in the order of the names, which lets the loop
    // below match list index k with names[k]. An eleventh name would break this, since uid-10
    // sorts before uid-2.
    int i = 0;
    for (const auto& name : names)
        p.OwnedFish.emplace("uid-" + std::to_string(i++), Config::OwnedFishData(0, 0, "GoldfishRedStriped", name, "", "", "", false));
    PlayerData d(p, false);
    auto viaJson = PlayerData::FromJson(d.ToJson());
    auto viaBinary = PlayerData::FromBinary(d.ToBinary());
    ASSERT_TRUE(viaJson && viaBinary);
    for (size_t k = 0; k < std::size(names); ++k) {
        EXPECT_EQ((*viaJson->fishDataList)[k].Value.Name, names[k]);
        EXPECT_EQ((*viaBinary->fishDataList)[k].Value.Name, names[k]);
    }
    // Escapes written by other writers read the same.
    auto other = PlayerData::FromJson(R"({"currentLocationName":"\u0072iver\/\ud83d\udc1f"})");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->currentLocationName, "river/\xF0\x9F\x90\x9F");
}
