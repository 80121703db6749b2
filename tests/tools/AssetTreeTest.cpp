// Walks the content tables and the fixed name lists of the game and checks that the built asset
// tree holds every sprite, sheet, sound, track and text file the game will ask for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/Core/Data/Config.h"

namespace fs = std::filesystem;

namespace {

// The folder is fixed when the tests are compiled, so the assets must have been built there before
// these tests run.
const fs::path& Tree() {
    static const fs::path tree = fs::path(AQUARIUM_BINARY_DIR) / "assets";
    return tree;
}

// Reads the file as raw bytes. A file that cannot be opened gives an empty string, which the JSON
// and WAV readers below then treat as broken input.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The slice names of a sheet ("" when the sheet or its slicing file is missing or broken).
std::vector<std::string> Slices(const std::string& resource) {
    fs::path base = Tree() / resource;
    fs::path png = base, json = base;
    // Adds the ending to the whole name, where replacing the extension would cut a name that
    // contains a dot.
    png += ".png";
    json += ".json";
    if (!fs::exists(png) || !fs::exists(json)) return {};
    // With exceptions turned off, broken JSON comes back as a discarded value, so one bad sheet is
    // reported by name and the remaining ones are still checked.
    auto doc = nlohmann::json::parse(Slurp(json), nullptr, false);
    if (doc.is_discarded() || !doc.contains("frames")) return {};
    std::vector<std::string> names;
    for (const auto& f : doc["frames"]) names.push_back(f.value("name", ""));
    return names;
}

// A sheet whose slices are <name>_0 .. <name>_<n-1>, with at least `minFrames` of them.
::testing::AssertionResult HasSheet(const std::string& resource, size_t minFrames = 1, std::string sliceBase = "") {
    // Every slice must follow the numbering in order, not just the first minFrames of them. The
    // base name defaults to the last part of the path, so Art/Fish/UniqueGar wants UniqueGar_0,
    // UniqueGar_1 and so on.
    auto names = Slices(resource);
    if (names.empty()) return ::testing::AssertionFailure() << "missing sheet " << resource;
    if (names.size() < minFrames)
        return ::testing::AssertionFailure() << resource << " has " << names.size() << " frames, wants " << minFrames;
    if (sliceBase.empty()) sliceBase = resource.substr(resource.rfind('/') + 1);
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] != sliceBase + "_" + std::to_string(i))
            return ::testing::AssertionFailure() << resource << " slice " << i << " is named " << names[i];
    return ::testing::AssertionSuccess();
}

// Stays at zeros and no samples when the file cannot be read, so callers must check the samples
// before they divide by the rate.
struct Wav {
    int rate = 0, channels = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Walks the file chunk by chunk instead of assuming a fixed header, so extra chunks before the
// samples do no harm. The fields are copied as they lie in the file, low byte first, which needs a
// machine with the same byte order.
Wav ReadWav(const fs::path& p) {
    Wav w;
    std::string d = Slurp(p);
    if (d.size() < 44 || d.compare(0, 4, "RIFF") || d.compare(8, 4, "WAVE")) return w;
    // The first chunk follows the RIFF tag, the file size and the WAVE tag, four bytes each.
    size_t pos = 12;
    while (pos + 8 <= d.size()) {
        uint32_t len;
        std::memcpy(&len, d.data() + pos + 4, 4);
        std::string id = d.substr(pos, 4);
        if (id == "fmt ") {
            uint16_t ch, bits;
            uint32_t rate;
            // The chunk's body starts 8 bytes in and opens with a two-byte format tag, so the
            // channels lie at 10, the rate at 12 and the bits per sample at 22.
            std::memcpy(&ch, d.data() + pos + 10, 2);
            std::memcpy(&rate, d.data() + pos + 12, 4);
            std::memcpy(&bits, d.data() + pos + 22, 2);
            w.channels = ch;
            w.rate = static_cast<int>(rate);
            w.bits = bits;
        } else if (id == "data") {
            // The stated length is cut to the bytes really left, so a truncated file gives fewer
            // samples and is never read past its end.
            w.samples.resize(std::min<size_t>(len, d.size() - pos - 8) / 2);
            std::memcpy(w.samples.data(), d.data() + pos + 8, w.samples.size() * 2);
        }
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        pos += 8 + len + (len & 1);
    }
    return w;
}

std::string Capitalised(std::string s) {
    // The cast matters because toupper is undefined for negative char values.
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

}  // namespace

TEST(AssetTree, EveryFishTypeOfTheTablesHasItsSwimSheetAndAnimator) {
    const auto& types = Config::AllFishTypes();
    // 12 x 8 x 3 regular types and 31 unique ones make 319. Without this check a shortened table
    // would pass, since the loop only visits what is listed.
    ASSERT_EQ(types.size(), 12u * 8u * 3u + 31u);
    for (const auto& type : types) {
        EXPECT_TRUE(HasSheet("Art/Fish/" + type, 4)) << type;
        EXPECT_TRUE(fs::exists(Tree() / ("Animators/Fish/" + type + ".json"))) << type;
    }
    EXPECT_TRUE(HasSheet("Art/Fish/GoldfishRedStriped", 4));  // the fallback fish
}

TEST(AssetTree, EverySpeciesKeyHasAColliderOutliningItsFish) {
    // Named by species word for regular fish and by the whole type for unique ones.
    for (const auto& [species, attrs] : Config::FishAttributesDict()) {
        // A missing file reads as empty text, which fails to parse, so the next assertion covers
        // both missing and broken colliders.
        auto doc = nlohmann::json::parse(Slurp(Tree() / ("Colliders/" + species + ".json")), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << species;
        ASSERT_EQ(doc["paths"].size(), 1u) << species;
        const auto& path = doc["paths"][0];
        ASSERT_GE(path.size(), 3u) << species;
        // Counter-clockwise (positive area), inside the sprite's bounds around its pivot.
        double area = 0;
        for (size_t i = 0; i < path.size(); ++i) {
            const auto& a = path[i];
            // The modulo joins the last point to the first and so closes the outline.
            const auto& b = path[(i + 1) % path.size()];
            area += a[0].get<double>() * b[1].get<double>() - b[0].get<double>() * a[1].get<double>();
            EXPECT_LE(std::abs(a[0].get<double>()), 2.5) << species;
            EXPECT_LE(std::abs(a[1].get<double>()), 1.5) << species;
        }
        // The sum is twice the area, so it is halved here. A clockwise outline gives a negative
        // value and fails this check as well as one that is too small.
        EXPECT_GT(area / 2, 0.1) << species;
    }
}

TEST(AssetTree, FishFolderHoldsExactlyTheTypesOfTheTables) {
    // The collection total and the rank ladder are counted from the fish sprites that exist.
    std::set<std::string> sheets;
    // Subfolders are searched too, and only the bare file name counts.
    for (const auto& e : fs::recursive_directory_iterator(Tree() / "Art/Fish"))
        if (e.path().extension() == ".png") sheets.insert(e.path().stem().string());
    // The begin and end come from two calls and only fit together because both refer to the same
    // table. Comparing whole sets catches a stray sheet as well as a missing one.
    std::set<std::string> expected(Config::AllFishTypes().begin(), Config::AllFishTypes().end());
    EXPECT_EQ(sheets, expected);
}

TEST(AssetTree, RisingFishOnlyNameTheirRisingFrameWithADigitOne) {
    for (const auto& type : Config::AllFishTypes()) {
        // A search limited to position 0 is a test for the start of the name.
        bool rises = type.rfind("Jelly", 0) == 0 || type.rfind("Octopus", 0) == 0;
        if (!rises) continue;
        auto names = Slices("Art/Fish/" + type);
        // With ten frames the numbers run from 0 to 9 and only _1 holds the digit. An eleventh
        // frame would be _10 and hold it too.
        ASSERT_LE(names.size(), 10u) << type;
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(names[i].find('1') != std::string::npos, i == 1) << names[i];
    }
}

TEST(AssetTree, EveryDecorationItemHasItsSheetTwoLooksOrAnAnimator) {
    int items = 0;
    for (const auto& [key, row] : Config::DecorationAttributesDict()) {
        // The item is interactable when this script is among its behaviours, and then its sheet
        // needs exactly two frames.
        bool interactable = std::count(row.behaviorScriptNames.begin(), row.behaviorScriptNames.end(),
                                       "InteractableDecoration") > 0;
        for (const auto& [skin, price] : row.SkinPrices) {
            ++items;
            const std::string item = key + skin;
            ASSERT_TRUE(HasSheet("Art/Decorations/" + item)) << item;
            size_t frames = Slices("Art/Decorations/" + item).size();
            if (interactable) {
                EXPECT_EQ(frames, 2u) << item << ": inactive and active looks";
            }
            // An animator must exist exactly when the item has a speed and more than one frame.
            // Comparing for equality also catches an animator left over for a still item.
            bool animated = row.animationSpeed > 0 && frames > 1;
            EXPECT_EQ(fs::exists(Tree() / ("Animators/Decorations/" + key + "/" + item + ".json")), animated) << item;
            if (key == "CrabMdPearls" || key == "SubmarinePearls") {
                EXPECT_GE(frames, 2u) << item << " moves";
            }
        }
    }
    // Pins the number of key and skin pairs, so adding or removing a skin in the table means
    // changing this number.
    EXPECT_EQ(items, 163);
}

TEST(AssetTree, TankAndFishingBackgroundsExist) {
    for (const auto& [name, price] : Config::BackgroundPricesDict()) {
        EXPECT_TRUE(HasSheet("Art/Backgrounds/Tank/" + name)) << name;
        EXPECT_TRUE(HasSheet("Art/Backgrounds/Slices/" + name)) << name;
    }
    for (const auto& [location, price] : Config::LocationsDict()) {
        EXPECT_TRUE(HasSheet("Art/Backgrounds/Fishing/" + location)) << location;
        // One file whose name starts with the location is enough, either as the table spells it or
        // with its first letter raised.
        bool layered = false;
        for (const auto& e : fs::directory_iterator(Tree() / "Art/FishingLayers"))
            if (e.path().stem().string().rfind(location, 0) == 0 || e.path().stem().string().rfind(Capitalised(location), 0) == 0)
                layered = true;
        EXPECT_TRUE(layered) << location << " has no extra layers";
    }
}

TEST(AssetTree, CharacterItemsAreFoundByImagePathAndByKey) {
    using Table = OrderedMap<std::string, Config::CustomizationItem>;
    const Table* tables[] = {&Config::FaceCustomizationDict(), &Config::HeadCustomizationDict(),
                             &Config::TopCustomizationDict(), &Config::BoatCustomizationDict()};
    // In the same order as the tables above; the two arrays are read with one index.
    size_t counts[] = {4, 27, 17, 1};
    for (size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(tables[t]->size(), counts[t]);
        for (const auto& [key, item] : *tables[t]) {
            // The image path finds the file; the cache, keyed by sprite name, finds key or key_0.
            auto names = Slices(item.ImagePath);
            ASSERT_FALSE(names.empty()) << item.ImagePath;
            EXPECT_TRUE(std::count(names.begin(), names.end(), key + "_0") || std::count(names.begin(), names.end(), key))
                << key << " in " << item.ImagePath;
        }
    }
    // The file and its slices differ in one capital letter, so the slice base has to be given
    // instead of being taken from the path.
    EXPECT_TRUE(HasSheet("Art/CharacterCustomization/Tops/Trenchcoat", 1, "TrenchCoat"));
}

TEST(AssetTree, RodPartsHaveLargeAndMiniImages) {
    EXPECT_EQ(Config::RodComponentDict().size(), 25u);
    for (const auto& [name, part] : Config::RodComponentDict()) {
        // The mini path below cuts off this prefix by its length, so a path that starts
        // differently has to stop the test first.
        ASSERT_EQ(part.imagePath.rfind(Config::RodComponentsPath, 0), 0u) << part.imagePath;
        EXPECT_TRUE(HasSheet(part.imagePath)) << name;
        // The mini picture has the same name and subfolder as the large one, under another root
        // folder.
        std::string mini = "Art/RodCustomization/MiniComponents/" + part.imagePath.substr(std::strlen(Config::RodComponentsPath));
        EXPECT_TRUE(HasSheet(mini)) << name;
    }
}

TEST(AssetTree, NamedSpritesOfTheInterfaceAndScenesExist) {
    struct Want {
        std::string path;
        // The least number of frames; a sheet with more also passes.
        size_t frames;
    };
    std::vector<Want> wants = {
        {"Art/UI/Icons/ExclamationMark", 1}, {"Art/UI/Icons/Info", 1}, {"Art/UI/Icons/HeartEmpty", 1},
        {"Art/UI/Icons/HeartFull", 1}, {"Art/UI/Sliced/PanelBlueMid", 1}, {"Art/UI/Sliced/PanelBlue", 1},
        {"Art/UI/Sliced/PanelBlueDark", 1}, {"Art/UI/Sliced/PanelGold", 1}, {"Art/UI/Sliced/PanelGreen", 1},
        {"Art/UI/Sliced/PanelRed", 1}, {"Art/UI/Sliced/PanelShopItem", 1}, {"Art/UI/BtnsArrows/BtnRed", 2},
        {"Art/UI/BtnsArrows/BtnBlue", 2}, {"Art/UI/ShopAndDecs/Corner", 1}, {"Art/UI/Currency/CoinMed", 1},
        {"Art/UI/Fishing/PlayerBarBg", 1}, {"Art/UI/Fishing/PlayerBarBgGold", 1}, {"Art/MiniGame/Chest", 1},
        {"Art/FishSpecial/PufferfishPuffed", 1}, {"Art/Fishing/MessageInBottle", 1},
    };
    for (int rank = 1; rank <= 12; ++rank) wants.push_back({"Art/RankBadges/Rank" + std::to_string(rank), 1});
    for (const auto& w : wants) EXPECT_TRUE(HasSheet(w.path, w.frames)) << w.path;
    // Nine-slice panels carry their insets.
    for (const char* panel : {"PanelBlue", "PanelBlueMid", "PanelGold", "PanelGreen", "PanelRed"}) {
        // This parse throws on a missing or broken file and ends the test. The five panels are
        // also in the list above, so a missing one has already been reported by name.
        auto doc = nlohmann::json::parse(Slurp(Tree() / (std::string("Art/UI/Sliced/") + panel + ".json")));
        EXPECT_TRUE(doc["frames"][0].contains("border")) << panel;
    }
}

TEST(AssetTree, EverySoundEffectTheGameNamesExistsAsAShortClip) {
    std::vector<std::string> names = {
        "money", "open", "close", "click1", "click2", "error", "bitealert", "correct", "Correct",
        "Blue Energy Rise", "WinSound", "LoseSound", "MoveFish", "powerup", "powerdown", "equip",
        "Playful Keys - Notification 01", "Playful Keys - Notification 03", "Playful Keys - Wither 03", "PlaceDec",
        "splash1", "splash2", "parrotSquawk", "food", "eat", "fishcatch", "explosion", "chest", "chest discovery",
        "Vacuum - Adjust", "Simple Tri - Arpeggiate Up", "DoreruzoReveal", "Oily Droplet", "Large Bubbles - Splashy",
        "FishAppearMemory", "bubble pop", "bubble pop 2", "bubble pop 3", "hooked", "castline", "chestFill",
        "ticktock", "scoreCounter", "fishsounds/goldfish",
    };
    // Five decorations with two states each add ten names.
    for (const char* key : {"ClamSm", "ClamSmPearls", "TreasureChest", "Lighthouse", "LighthousePearls"})
        for (const char* state : {"active", "inactive"}) names.push_back(std::string("Decorations/") + key + "/" + state);
    int count = 0;
    // Species whose key starts with Unique are left out, so no voice is asked of them.
    for (const auto& [species, attrs] : Config::FishAttributesDict())
        if (species.rfind("Unique", 0) != 0 && ++count) names.push_back("fishsounds/" + species);
    for (const auto& n : names) {
        Wav w = ReadWav(Tree() / ("Sound/SFX/" + n + ".wav"));
        ASSERT_FALSE(w.samples.empty()) << n;
        EXPECT_EQ(w.channels, 1) << n;
        EXPECT_EQ(w.bits, 16) << n;
        // Samples divided by the rate give seconds only for a single channel, which is checked
        // above.
        double seconds = static_cast<double>(w.samples.size()) / w.rate;
        EXPECT_GT(seconds, 0.03) << n;
        EXPECT_LT(seconds, 4.0) << n;
    }
    // "Correct" and "correct" are two different clips, as are the two goldfish voices.
    EXPECT_NE(Slurp(Tree() / "Sound/SFX/Correct.wav"), Slurp(Tree() / "Sound/SFX/correct.wav"));
    EXPECT_NE(Slurp(Tree() / "Sound/SFX/fishsounds/Goldfish.wav"), Slurp(Tree() / "Sound/SFX/fishsounds/goldfish.wav"));
}

TEST(AssetTree, MusicAndAmbienceAreLongLoopsWithoutAClick) {
    std::vector<std::string> tracks = {"Sound/Music/Iced Village", "Sound/Music/The Past",
                                       "Sound/Music/Sadness and Solo", "Sound/Music/Since 2AM",
                                       "Sound/Music/Paractorum", "Sound/Ambience/LakeAmbientQuiet",
                                       "Sound/Ambience/OceanAmbientQuiet", "Sound/Ambience/CoastAmbientQuiet",
                                       "Sound/Ambience/JungleAmbientQuiet"};
    for (const auto& t : tracks) {
        Wav w = ReadWav(Tree() / (t + ".wav"));
        // Must come first, because the first and last samples are read below.
        ASSERT_FALSE(w.samples.empty()) << t;
        EXPECT_GE(static_cast<double>(w.samples.size()) / w.rate, 30.0) << t;
        // The jump from the last sample back to the first is no bigger than the steps inside.
        std::vector<int> steps;
        for (size_t i = 1; i < w.samples.size(); ++i) steps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
        // Puts the step that 99.9 percent of the others do not exceed in its sorted place without
        // sorting the rest. Of 2,000,000 steps this is index 1,998,000, so a few sharp jumps
        // inside the track cannot raise the limit for the loop point.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        // The floor of 16 keeps a very smooth track from failing over a jump too small to matter.
        int typical = std::max(steps[steps.size() * 999 / 1000], 16);
        EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), typical) << t;
        // Not silent.
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // About nine percent of the full 16-bit range.
        EXPECT_GT(peak, 3000) << t;
    }
}

TEST(AssetTree, PetNamesFileGivesManyDistinctNames) {
    auto names = Config::ParseFishNames(Slurp(Tree() / "Data/FishNames.txt"));
    EXPECT_GE(names.size(), 100u);
    // A set drops repeats, so its size equals the list's only when no name occurs twice.
    std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size());
    // Cutting each name at its first character that is not a space changes it only if it began
    // with one.
    for (const auto& n : names) EXPECT_EQ(n, n.substr(n.find_first_not_of(' '))) << "untrimmed: " << n;
}
