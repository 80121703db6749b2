// Content tables of Config: one row a line, in the order readers walk them.

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/Core/Data/Config.h"

namespace {

using Type = Config::RodComponent::Type;

// One row feeds two tables: BuildTables puts attributes in species and fishing in fishing, both
// under the same key. The two tables therefore hold the same species in the same order, and a new
// fish needs only one row here.
struct SpeciesRow {
    // Serves as lookup key and as the first part of a regular fish type, as in "Goldfish" +
    // "Orange" + "Striped". Renaming a key means renaming it in MarkingsRows and FishLocationRows
    // too, since the three are joined by text alone.
    const char* key;
    // The displayName inside is not unique: "Clownfish" and "UniqueClownfish" are both shown as
    // "Clownfish". Identify a species by its key, not by this name.
    Config::FishAttributes attributes;
    Config::FishingParameters fishing;
};

// key, {moveSpeed, animationSpeed, behaviours, decisionSpeed {min, max}, basePrice, catchChance,
//       breedingTime (minutes), displayName}, {frequency, amplitude}
const std::vector<SpeciesRow>& SpeciesRows() {
    // The rows are built on the first call and live until the program exits, so the const char*
    // keys and the returned reference stay valid. A species counts as regular only if MarkingsRows
    // also has it; otherwise BuildTables adds its key as a complete fish type. A new regular
    // species therefore needs a markings row as well, or it turns up as one type instead of a set
    // of variants.
    static const std::vector<SpeciesRow> rows = {
        {"Goldfish", {0.2f, 1, {"ShoalingBehaviour"}, {1, 4}, 5, 1, 1, "Goldfish"}, {0.5f, 0.7f}},
        {"Guppy", {0.8f, 2, {}, {1, 4}, 10, 1, 5, "Guppy"}, {0.55f, 0.8f}},
        {"Shrimp", {0.1f, 0.4f, {}, {1, 4}, 15, 1, 10, "Shrimp"}, {0.625f, 1.4f}},
        {"Discus", {0.4f, 0.8f, {"ShoalingBehaviour"}, {1, 4}, 25, 1, 15, "Discus Fish"}, {0.725f, 1.475f}},
        {"Clownfish", {0.6f, 1.5f, {}, {1, 4}, 30, 1, 20, "Clownfish"}, {0.7f, 1.45f}},
        {"Jelly", {0.1f, 0.2f, {"JellyBehaviour"}, {3, 6}, 35, 1, 35, "Jellyfish"}, {0.65f, 1.425f}},
        {"Angel", {0.4f, 1.5f, {"ShoalingBehaviour"}, {2, 4}, 50, 1, 60, "Angelfish"}, {0.75f, 1.5f}},
        {"Herring", {0.5f, 0.9f, {"ShoalingBehaviour"}, {2, 4}, 75, 1, 90, "Herring"}, {0.675f, 1.45f}},
        {"Carp", {0.2f, 0.8f, {}, {1, 4}, 100, 1, 120, "Carp"}, {0.6f, 0.9f}},
        {"Octopus", {0.1f, 0.2f, {"JellyBehaviour"}, {3, 6}, 200, 1, 240, "Octopus"}, {0.775f, 1.55f}},
        {"Koi", {0.15f, 0.3f, {}, {1, 5}, 400, 0.1f, 480, "Koi"}, {0.7f, 1.45f}},
        {"Arapaima", {0.2f, 0.8f, {}, {1, 4}, 800, 0.1f, 960, "Arapaima"}, {0.8f, 1.575f}},
        {"UniqueNautilus", {0.05f, 0.2f, {}, {5, 10}, 1000, 0.01f, 1440, "Nautilus"}, {0.7f, 1.5f}},
        {"UniquePufferfish", {0.3f, 0.5f, {"PufferfishBehaviour"}, {1, 4}, 1000, 0.01f, 1440, "Pufferfish"}, {0.725f, 1.525f}},
        {"UniqueClownfish", {0.4f, 1, {}, {1, 4}, 1000, 0.01f, 1440, "Clownfish"}, {0.725f, 1.525f}},
        {"UniqueTurtleGreen", {0.2f, 0.4f, {}, {1, 4}, 1000, 0.01f, 1440, "Green Turtle"}, {0.725f, 1.525f}},
        {"UniqueTurtleBlue", {0.2f, 0.4f, {}, {1, 4}, 1000, 0.01f, 1440, "Blue Turtle"}, {0.725f, 1.525f}},
        {"UniqueSeahorse", {0.1f, 0.2f, {}, {1, 3}, 1000, 0.01f, 1440, "Seahorse"}, {0.7f, 1.5f}},
        {"UniquePiranha", {0.3f, 1, {}, {1, 3}, 1000, 0.01f, 1440, "Piranha"}, {0.75f, 1.55f}},
        {"UniqueAxolotlpink", {0.3f, 1, {}, {1, 3}, 1000, 0.01f, 1440, "Pink Axolotl"}, {0.675f, 1.475f}},
        {"UniqueAxolotlblue", {0.3f, 1, {}, {1, 3}, 1000, 0.01f, 1440, "Blue Axolotl"}, {0.675f, 1.475f}},
        {"UniqueAxolotlred", {0.3f, 1, {}, {1, 3}, 1000, 0.01f, 1440, "Red Axolotl"}, {0.675f, 1.475f}},
        {"UniqueBetta", {0.5f, 1.6f, {}, {1, 3}, 1000, 0.01f, 1440, "Betta"}, {0.75f, 1.55f}},
        {"UniqueDumbooctopus", {0.1f, 0.2f, {}, {2, 4}, 1000, 0.01f, 1440, "Dumbo Octopus"}, {0.725f, 1.525f}},
        {"UniqueBluetang", {0.5f, 1.6f, {}, {1, 3}, 1000, 0.01f, 1440, "Blue Tang"}, {0.725f, 1.525f}},
        {"UniqueGar", {0.3f, 0.9f, {}, {1, 3}, 1000, 0.01f, 1440, "Gar"}, {0.65f, 1.45f}},
        {"UniqueBones", {0.3f, 0.9f, {}, {1, 3}, 1000, 0.01f, 1440, "Bones"}, {0.75f, 1.55f}},
        {"UniqueRedfin", {0.6f, 1.2f, {}, {1, 6}, 1000, 0.01f, 1440, "Redfin"}, {0.65f, 1.45f}},
        {"UniquePerch", {0.5f, 1.1f, {}, {1, 4}, 1000, 0.01f, 1440, "Perch"}, {0.675f, 1.475f}},
        {"UniqueSmelt", {0.7f, 0.8f, {}, {1, 3}, 1000, 0.01f, 1440, "Smelt"}, {0.7f, 1.5f}},
        {"UniqueArowana", {0.1f, 0.2f, {}, {2, 5}, 1000, 0.01f, 1440, "Arowana"}, {0.75f, 1.55f}},
        {"UniqueTropicalsilverside", {0.8f, 1.5f, {}, {1, 2}, 1000, 0.01f, 1440, "Silverside"}, {0.75f, 1.55f}},
        {"UniqueGourami", {0.4f, 0.7f, {}, {2, 4}, 1000, 0.01f, 1440, "Gourami"}, {0.75f, 1.55f}},
        {"UniqueGudgeon", {0.5f, 0.9f, {}, {1, 3}, 1000, 0.01f, 1440, "Gudgeon"}, {0.65f, 1.45f}},
        {"UniquePalechub", {0.6f, 1, {}, {1, 4}, 1000, 0.01f, 1440, "Pale Chub"}, {0.65f, 1.45f}},
        {"UniqueSunfish", {0.2f, 0.3f, {}, {1, 4}, 1000, 0.01f, 1440, "Sunfish"}, {0.725f, 1.525f}},
        {"UniqueRainbowfish", {0.7f, 1.3f, {}, {1, 3}, 1000, 0.01f, 1440, "Rainbowfish"}, {0.675f, 1.475f}},
        {"UniqueParrotfish", {0.3f, 0.9f, {}, {1, 3}, 1000, 0, 1440, "Parrotfish"}, {0.75f, 1.55f}},
        {"UniqueDace", {0.6f, 1.2f, {}, {1, 3}, 1000, 0, 1440, "Dace"}, {0.65f, 1.45f}},
        {"UniqueStripedbeakfish", {0.5f, 1.1f, {}, {1, 4}, 1000, 0, 1440, "Striped Beakfish"}, {0.75f, 1.55f}},
        {"UniqueBitterling", {1.2f, 1, {}, {2, 4}, 1000, 0, 1440, "Bitterling"}, {0.675f, 1.475f}},
        {"UniqueTadpole", {0.5f, 1.2f, {}, {1.5f, 3}, 1000, 0, 1440, "Tadpole"}, {0.65f, 1.45f}},
        {"UniquePomfret", {0.4f, 1.2f, {}, {1, 3}, 1000, 0, 1440, "Pomfret"}, {0.65f, 1.45f}},
    };
    return rows;
}

// The markings of each regular species; with the eight colours they make every regular fish type.
const std::vector<std::pair<const char*, std::vector<std::string>>>& MarkingsRows() {
    // Row order and word order both matter, because BuildTables walks them to number AllFishTypes.
    // The words are joined on unchanged, so their capitals are part of the fish type: "Topandtail"
    // gives "GoldfishOrangeTopandtail", and a different spelling would be a different type. Each
    // of the twelve species has three words, which with eight colours gives 24 types per species.
    static const std::vector<std::pair<const char*, std::vector<std::string>>> rows = {
        {"Goldfish", {"Striped", "Topandtail", "Lightfins"}},
        {"Guppy", {"Lighttail", "Darkfins", "Sidestriped"}},
        {"Shrimp", {"Striped", "Lighthead", "Palebellied"}},
        {"Discus", {"Striped", "Palestriped", "Lightbody"}},
        {"Clownfish", {"Striped", "Darkfins", "Lightfins"}},
        {"Jelly", {"Lightbody", "Lighthead", "Palestriped"}},
        {"Angel", {"Striped", "Sidestriped", "Topandtail"}},
        {"Herring", {"Palebellied", "Darkfins", "Lighttail"}},
        {"Carp", {"Bugeyed", "Lightfins", "Palebellied"}},
        {"Octopus", {"Bugeyed", "Lighthead", "Striped"}},
        {"Koi", {"Topandtail", "Lightbody", "Sidestriped"}},
        {"Arapaima", {"Darkfins", "Lighttail", "Palebellied"}},
    };
    return rows;
}

// Groups the fish of one location so that the location is written once per list instead of once
// per fish. BuildTables turns the groups around into a table from fish to location.
struct LocationGroup {
    // Has to be spelled like a key of the locations and mines tables built further down, since
    // nothing checks that the three agree.
    const char* location;
    const char* species;  // regular species, or nullptr for a list of unique fish types
    // What an entry means depends on species: "Blue" is joined to "Carp" to give "CarpBlue", while
    // "UniqueGar" under a null species is already the full key.
    std::vector<std::string> names;  // colours of the species, or unique fish types
};

// The single source of the colour list: it becomes t.colours and also fills the location rows of
// species that bite in one place in every colour. Its order fixes the order of the generated fish
// types, so a colour inserted in the middle shifts the position of those after it.
const std::vector<std::string>& AllColours() {
    // Being a local static, the list is built the first time it is asked for, so FishLocationRows
    // can call this function while its own rows are still being set up.
    static const std::vector<std::string> colours = {"Orange", "Green", "Pink", "Red", "Blue", "Brown", "Black", "Yellow"};
    return colours;
}

// Where each colour of each species, and each unique fish, bites.
const std::vector<LocationGroup>& FishLocationRows() {
    // Each colour of each regular species appears exactly once over all groups: Discus, for
    // example, has two colours at the coast, four in the ocean and two in the jungle, making
    // eight. Keep it so when moving a colour: take it out of the old group when adding it to the
    // new one, because a repeated key keeps only the location that comes last. A new colour in
    // AllColours reaches just the groups that call it, and the others need it written in.
    static const std::vector<LocationGroup> rows = {
        {"river", "Goldfish", {"Orange", "Green", "Pink", "Red", "Blue", "Brown"}},
        {"river", "Guppy", AllColours()},
        {"river", "Carp", {"Orange", "Green", "Pink", "Red"}},
        {"river", nullptr, {"UniqueGar", "UniqueRedfin", "UniqueGudgeon", "UniquePalechub", "UniqueDace", "UniqueTadpole"}},
        {"lake", "Goldfish", {"Black", "Yellow"}},
        {"lake", "Shrimp", {"Orange", "Green", "Pink", "Red", "Blue"}},
        {"lake", "Carp", {"Blue", "Brown", "Black", "Yellow"}},
        {"lake", "Koi", {"Orange", "Green", "Pink", "Red"}},
        {"lake", nullptr, {"UniqueAxolotlpink", "UniqueAxolotlblue", "UniqueAxolotlred", "UniquePerch", "UniqueRainbowfish"}},
        {"coast", "Shrimp", {"Brown", "Black", "Yellow"}},
        {"coast", "Jelly", {"Blue", "Brown", "Black", "Yellow"}},
        {"coast", "Clownfish", {"Blue", "Brown", "Black", "Yellow"}},
        {"coast", "Discus", {"Blue", "Brown"}},
        {"coast", "Herring", AllColours()},
        {"coast", "Octopus", {"Yellow"}},
        {"coast", nullptr, {"UniqueSeahorse", "UniqueNautilus", "UniqueSmelt", "UniqueStripedbeakfish", "UniquePomfret"}},
        {"ocean", "Jelly", {"Orange", "Green", "Pink", "Red"}},
        {"ocean", "Clownfish", {"Orange", "Green", "Pink", "Red"}},
        {"ocean", "Discus", {"Orange", "Green", "Pink", "Red"}},
        {"ocean", "Angel", {"Orange", "Green", "Pink", "Red"}},
        {"ocean", "Octopus", {"Orange", "Green", "Pink", "Red", "Blue", "Brown", "Black"}},
        {"ocean", nullptr, {"UniquePufferfish", "UniqueClownfish", "UniqueTurtleGreen", "UniqueTurtleBlue", "UniqueDumbooctopus", "UniqueBluetang", "UniqueSunfish"}},
        {"jungle", "Discus", {"Black", "Yellow"}},
        {"jungle", "Angel", {"Blue", "Brown", "Black", "Yellow"}},
        {"jungle", "Koi", {"Blue", "Brown", "Black", "Yellow"}},
        {"jungle", "Arapaima", AllColours()},
        {"jungle", nullptr, {"UniquePiranha", "UniqueBetta", "UniqueBones", "UniqueArowana", "UniqueTropicalsilverside", "UniqueGourami", "UniqueParrotfish", "UniqueBitterling"}},
    };
    return rows;
}

// The fields follow the order in which a row is written, which is not the order the
// DecorationAttributes constructor takes them in. BuildTables does the reordering.
struct DecorationRow {
    const char* key;
    // Given for the whole row, not for each skin. That is why a decoration sold in both coin and
    // pearl colours has two rows, such as "Castle" and "CastlePearls".
    const char* category;
    // The price belongs to the skin, so skins of one row can differ: "EasterHeadPearls" asks 300
    // for "Sand" and 400 for "Rainbow". Within a row each skin name should occur once, because it
    // becomes a map key.
    std::vector<std::pair<std::string, int>> skins;  // skin, price; in shop order
    float animationSpeed;
    std::vector<std::string> behaviours;
};

// key, category, {skin, price}..., animationSpeed, behaviours
const std::vector<DecorationRow>& DecorationRows() {
    // The "Pearls" ending is only part of the key. The category comes from the second column and
    // is not worked out from the name, so a new pearl row has to state "DecsPearls" itself. The
    // same skin name may appear in two rows, as "Red" does for "Lighthouse" and
    // "LighthousePearls", so a skin is identified by key and skin together.
    static const std::vector<DecorationRow> rows = {
        {"KelpSm", "DecsCoins", {{"Green", 150}}, 2, {}},
        {"KelpSmPearls", "DecsPearls", {{"Red", 150}, {"Blue", 150}, {"Pink", 150}, {"Yellow", 150}}, 2, {}},
        {"KelpMd", "DecsCoins", {{"Green", 250}}, 1.5f, {}},
        {"KelpMdPearls", "DecsPearls", {{"Red", 250}, {"Blue", 250}, {"Pink", 250}, {"Yellow", 250}}, 1.5f, {}},
        {"KelpTall", "DecsCoins", {{"Green", 250}}, 3, {}},
        {"KelpTallPearls", "DecsPearls", {{"Red", 250}, {"Blue", 250}, {"Pink", 250}, {"Yellow", 250}}, 3, {}},
        {"GrassSm", "DecsCoins", {{"Green", 50}}, 1, {}},
        {"GrassSmPearls", "DecsPearls", {{"Red", 50}, {"Blue", 50}, {"Pink", 50}, {"Yellow", 50}}, 1, {}},
        {"AnemoneSmPearls", "DecsPearls", {{"Green", 150}, {"Orange", 150}, {"Yellow", 150}, {"Blue", 150}, {"Pink", 150}, {"Brown", 150}, {"Red", 150}}, 0.5f, {}},
        {"CoralBranchesMd", "DecsCoins", {{"Red", 200}}, 1, {}},
        {"CoralWhiskersSm", "DecsCoins", {{"Red", 100}}, 1, {}},
        {"CoralWhiskersSmPearls", "DecsPearls", {{"Blue", 100}, {"Pink", 100}, {"Yellow", 100}}, 1, {}},
        {"CoralTubesSm", "DecsCoins", {{"Red", 50}}, 1, {}},
        {"CoralTubesSmPearls", "DecsPearls", {{"Green", 50}, {"Yellow", 50}, {"Blue", 50}, {"Pink", 50}, {"Brown", 50}}, 1, {}},
        {"CoralTubesAltSm", "DecsCoins", {{"Red", 50}}, 1, {}},
        {"CoralTubesAltSmPearls", "DecsPearls", {{"Green", 50}, {"Yellow", 50}, {"Blue", 50}, {"Pink", 50}, {"Brown", 50}}, 1, {}},
        {"TwiggyPlantSm", "DecsCoins", {{"Green", 50}}, 1, {}},
        {"TwiggyPlantSmPearls", "DecsPearls", {{"Red", 50}, {"Yellow", 50}, {"Blue", 50}, {"Pink", 50}, {"Brown", 50}}, 1, {}},
        {"SeagrassSm", "DecsCoins", {{"Green", 50}}, 1, {}},
        {"SeagrassSmPearls", "DecsPearls", {{"Red", 50}, {"Yellow", 50}, {"Blue", 50}, {"Pink", 50}, {"Brown", 50}}, 1, {}},
        {"SeagrassMd", "DecsCoins", {{"Green", 200}}, 1, {}},
        {"SeagrassMdPearls", "DecsPearls", {{"Red", 200}, {"Yellow", 200}, {"Blue", 200}, {"Pink", 200}, {"Brown", 200}}, 1, {}},
        {"CoralThinBranches", "DecsCoins", {{"Red", 150}}, 1, {}},
        {"CoralThinBranchesPearls", "DecsPearls", {{"Yellow", 150}, {"Blue", 150}, {"Pink", 150}}, 1, {}},
        {"BrainCoralSm", "DecsCoins", {{"Yellow", 50}}, 1, {}},
        {"BrainCoralSmPearls", "DecsPearls", {{"Red", 50}, {"Green", 50}, {"Blue", 50}, {"Pink", 50}, {"Brown", 50}}, 1, {}},
        {"RockXs", "DecsCoins", {{"Grey", 50}}, 1, {}},
        {"RockSm", "DecsCoins", {{"Grey", 50}}, 1, {}},
        {"RockMd", "DecsCoins", {{"Grey", 100}}, 1, {}},
        {"RocksPointy", "DecsCoins", {{"Grey", 100}}, 1, {}},
        {"RockFormationHg", "DecsCoins", {{"Grey", 200}}, 1, {}},
        {"SandMd", "DecsCoins", {{"Flat", 100}, {"Hilly", 100}}, 1, {}},
        {"SandSm", "DecsCoins", {{"Mound", 50}, {"Lean", 50}}, 1, {}},
        {"SandpaleMd", "DecsCoins", {{"Flat", 100}, {"Hilly", 100}}, 1, {}},
        {"SandpaleSm", "DecsCoins", {{"Mound", 50}, {"Lean", 50}}, 1, {}},
        {"Castle", "DecsCoins", {{"White", 200}}, 1, {}},
        {"CastlePearls", "DecsPearls", {{"Blue", 200}, {"Yellow", 200}, {"Pink", 200}, {"Green", 200}}, 1, {}},
        {"Shell", "DecsCoins", {{"Blue", 50}}, 1, {}},
        {"ShellPearls", "DecsPearls", {{"Grey", 50}, {"Red", 50}, {"Yellow", 50}, {"Pink", 50}}, 1, {}},
        {"Snail", "DecsCoins", {{"Blue", 50}}, 1, {}},
        {"SnailPearls", "DecsPearls", {{"Red", 50}, {"Yellow", 50}, {"Blue", 50}, {"Pink", 50}}, 1, {}},
        {"Seasnail", "DecsCoins", {{"Blue", 50}}, 1, {}},
        {"SeasnailPearls", "DecsPearls", {{"Red", 50}, {"Yellow", 50}, {"Pink", 50}, {"Grey", 50}}, 1, {}},
        {"Urchin", "DecsCoins", {{"Black", 50}}, 1, {}},
        {"Conch", "DecsCoins", {{"Blue", 100}}, 1, {}},
        {"ConchPearls", "DecsPearls", {{"Grey", 100}, {"Pink", 100}, {"Yellow", 100}, {"Red", 100}}, 1, {}},
        {"Skull", "DecsCoins", {{"White", 200}, {"Grey", 200}}, 1, {}},
        {"ShadowSm", "Shadows", {{"Sand", 50}, {"Grey", 50}}, 1, {}},
        {"ShadowMd", "Shadows", {{"Sand", 100}, {"Grey", 100}}, 1, {}},
        {"EasterHead", "DecsCoins", {{"Grey", 300}}, 1, {}},
        {"EasterHeadPearls", "DecsPearls", {{"Sand", 300}, {"Rainbow", 400}}, 1, {}},
        {"StarfishSm", "DecsCoins", {{"Yellow", 50}}, 1, {}},
        {"StarfishSmPearls", "DecsPearls", {{"Red", 50}, {"Green", 50}, {"Blue", 50}, {"Pink", 50}, {"Brown", 50}}, 1, {}},
        {"CompletionStar", "DecsCoins", {{"Purple", 1000}}, 1, {}},
        {"ClamSm", "DecsCoins", {{"Pink", 100}}, 0, {"InteractableDecoration"}},
        {"ClamSmPearls", "DecsPearls", {{"Blue", 100}, {"Red", 100}, {"Yellow", 100}}, 0, {"InteractableDecoration"}},
        {"TreasureChest", "DecsCoins", {{"Normal", 400}}, 0, {"InteractableDecoration"}},
        {"Lighthouse", "DecsCoins", {{"Red", 200}}, 0, {"InteractableDecoration"}},
        {"LighthousePearls", "DecsPearls", {{"Red", 200}, {"Yellow", 200}, {"Blue", 200}, {"Pink", 200}}, 0, {"InteractableDecoration"}},
        {"RockPlantSm", "DecsCoins", {{"Green", 100}}, 2, {}},
        {"RockPlantSmPearls", "DecsPearls", {{"Red", 100}, {"Yellow", 100}, {"Blue", 100}, {"Pink", 100}, {"Brown", 100}}, 2, {}},
        {"Helmet", "DecsCoins", {{"Grey", 200}}, 1, {}},
        {"Outcrop", "DecsCoins", {{"Green", 400}}, 0, {}},
        {"OutcropPearls", "DecsPearls", {{"Red", 400}, {"Blue", 400}, {"Pink", 400}, {"Yellow", 400}}, 0, {}},
        {"BlobfishPearls", "DecsPearls", {{"Pink", 50}}, 0, {}},
        {"SharkfinPearls", "DecsPearls", {{"Grey", 200}}, 0, {}},
        {"AnchorPearls", "DecsPearls", {{"Grey", 450}}, 0, {}},
        {"CrabMdPearls", "DecsPearls", {{"Orange", 350}, {"Red", 350}, {"Blue", 350}, {"Pink", 350}, {"Green", 350}, {"Black", 350}}, 2, {"CrabMove"}},
        {"SubmarinePearls", "DecsPearls", {{"Yellow", 250}, {"Red", 250}, {"Pink", 250}, {"Green", 250}, {"Black", 250}}, 6, {"SubmarineMove"}},
    };
    return rows;
}

// The type column decides more than the kind of part: through RodFolder it also picks the folder
// of the image.
struct RodRow {
    // Used in three ways: as the key of the rods table, as the text that RodComponentPrerequisites
    // refers to, and, with its spaces removed, as the image file name. Changing a name therefore
    // breaks the prerequisites and the image path unless both are changed with it.
    const char* name;
    Type type;
    const char* description;
    int cost;
};

// name, type, description, cost (coins)
const std::vector<RodRow>& RodRows() {
    // Each of the three types has exactly one row costing 0: "Makeshift Grip", "Makeshift Blank"
    // and "Basic Tackle". The descriptions are copied as text and nothing here reads the numbers
    // in them, so editing "10%" in a description changes only the wording.
    static const std::vector<RodRow> rows = {
        {"Makeshift Grip", Type::Grip, "A bit of wood and string", 0},
        {"Basic Grip", Type::Grip, "Bar Speed+", 20},
        {"Pro Grip", Type::Grip, "Bar Speed++", 5000},
        {"Speedy Grip", Type::Grip, "Bar Speed+++", 15000},
        {"Turbo Grip", Type::Grip, "Bar Speed++++", 50000},
        {"Expert Grip", Type::Grip, "Bar Speed+++++", 100000},
        {"Danger Grip", Type::Grip, "Maybe too fast?", 10000},
        {"Boost Grip", Type::Grip, "Tap to boost", 40000},
        {"Makeshift Blank", Type::Blank, "Barely hanging on", 0},
        {"Basic Blank", Type::Blank, "Slightly bigger player bar", 20},
        {"Sleek Blank", Type::Blank, "Progress up speed increase by 10%", 3500},
        {"Sturdy Blank", Type::Blank, "Reduced bouncing", 3000},
        {"Risky Blank", Type::Blank, "Progress up speed AND down speed increase by 20%", 10000},
        {"Oversize Blank", Type::Blank, "10% bigger player bar", 15000},
        {"Ghostly Blank", Type::Blank, "The spooky wraparound", 6000},
        {"Safety Blank", Type::Blank, "50% less mines", 8000},
        {"Lucky Blank", Type::Blank, "50% higher chance to find chests!", 50000},
        {"Basic Tackle", Type::Tackle, "Standard tackle", 0},
        {"Enticing Tackle", Type::Tackle, "Faster bite rate", 1000},
        {"Weighted Tackle", Type::Tackle, "Fish slows down by 10% while within bar", 5000},
        {"Shiny Tackle", Type::Tackle, "Fish jump more often", 3000},
        {"Specialty Tackle", Type::Tackle, "Higher chance to hook unique fish", 30000},
        {"Jelly Tackle", Type::Tackle, "Higher chance to hook Jellyfish", 2000},
        {"Angelfish Tackle", Type::Tackle, "Higher chance to hook Angelfish", 4000},
        {"Crude Tackle", Type::Tackle, "Score decreases 50% slower", 5000},
    };
    return rows;
}

// Shared by heads, tops, faces and boats, which differ only in their rows and in the image folder
// handed to ItemTable.
struct ItemRow {
    // Names the item in its table and, joined to the folder, also gives the image path, so the art
    // has to match the key letter for letter. ItemTable holds the one exception.
    const char* key;
    const char* description;
    // Three bools stand side by side and are filled by position, so swapping two of them in a row
    // still compiles. Check new rows against the column line above HeadRows.
    bool isUnlocked;
    bool isPurchased;
    bool isPearls;
    int price;
};

// key, description, unlocked, purchased, pearls, price
const std::vector<ItemRow>& HeadRows() {
    // "BasicHead" is the only head that starts out purchased. Unlocked and purchased are separate:
    // "Bald" is unlocked but not purchased, and "ChickenHead" is unlocked although it is priced in
    // pearls.
    static const std::vector<ItemRow> rows = {
        {"BasicHead", "Hat", true, true, false, 0},
        {"Bald", "Hair style", true, false, false, 100},
        {"FishermanHat", "Hat", true, false, false, 250},
        {"HairBlondeBob", "Hair style ", true, false, false, 200},
        {"NunHood", "Hood", false, false, false, 200},
        {"Bandana", "Bandana", false, false, false, 150},
        {"Crown", "Hat", false, false, false, 500},
        {"Eyepatch", "Eyepatch", false, false, false, 300},
        {"HairBalding", "Hair style", false, false, false, 100},
        {"HairBlondeFlower", "Hair style", false, false, false, 300},
        {"HairBlueSides", "Hair style", false, false, false, 400},
        {"HairBrownLong", "Hair style", false, false, false, 200},
        {"HairBrownQuiff", "Hair style", false, false, false, 250},
        {"HairGingerBeard", "Hair style", false, false, false, 350},
        {"HairSilver", "Hair", false, false, false, 100},
        {"HairRedEmo", "Hair", false, false, false, 100},
        {"CapBrown", "Hat", false, false, false, 100},
        {"HairBrownSpiky", "Hair", false, false, false, 100},
        {"DiveHelmet", "Helmet", false, false, true, 500},
        {"FishBlue", "Hat", false, false, true, 500},
        {"FishPink", "Hat", false, false, true, 500},
        {"FishTank", "Hat", false, false, true, 500},
        {"HeadRobot", "Head", false, false, true, 500},
        {"DinoHeadPink", "Head", false, false, true, 500},
        {"DinoHeadBlue", "Head", false, false, true, 500},
        {"ChickenHead", "Head", true, false, true, 500},
        {"Mushroom", "Hat", false, false, true, 400},
    };
    return rows;
}

const std::vector<ItemRow>& TopRows() {
    // As with the heads, one free row, "BasicTop", starts out purchased. The key "TrenchCoat" is
    // also compared by its text in ItemTable, so renaming it here means changing that comparison
    // too.
    static const std::vector<ItemRow> rows = {
        {"BasicTop", "Shirt", true, true, false, 0},
        {"DressPink", "Dress", true, false, false, 300},
        {"FishermanJacket", "Jacket", true, false, false, 350},
        {"OrangeGarb", "Robe", true, false, false, 500},
        {"DressPurple", "Dress", false, false, false, 400},
        {"NunRobe", "Robe", false, false, false, 450},
        {"TrenchCoat", "Coat", false, false, false, 600},
        {"TrousersBelt", "Trousers", false, false, false, 200},
        {"WaterproofYellow", "Jacket", false, false, false, 400},
        {"WizardRobe", "Robe", false, false, false, 700},
        {"RoyalDressRed", "Dress", false, false, false, 500},
        {"DiveSuit", "Suit", false, false, true, 500},
        {"Robot", "Body", false, false, true, 500},
        {"DinoSuitPink", "Suit", false, false, true, 500},
        {"DinoSuitBlue", "Suit", false, false, true, 500},
        {"SuitGrey", "Suit", false, false, true, 300},
        {"ChickenSuit", "Suit", true, false, true, 500},
    };
    return rows;
}

const std::vector<ItemRow>& FaceRows() {
    // Every tone is unlocked, purchased and free from the start, unlike heads and tops, where just
    // one row is purchased.
    static const std::vector<ItemRow> rows = {
        {"ToneLight", "Light skin tone", true, true, false, 0},
        {"ToneMed", "Medium skin tone", true, true, false, 0},
        {"ToneDark", "Dark skin tone", true, true, false, 0},
        {"ToneAsiatic", "Asiatic skin tone", true, true, false, 0},
    };
    return rows;
}

const std::vector<ItemRow>& BoatRows() {
    static const std::vector<ItemRow> rows = {
        {"BasicBoat", "Basic boat", true, true, false, 0},
    };
    return rows;
}

// id, {name, description[, requiredAmount, progress kind]}
const std::vector<std::pair<const char*, Config::AchievementData>>& AchievementRows() {
    // Five rows give an amount and a progress kind; the rest leave both at the defaults of
    // AchievementData. Where an amount is given, the description repeats it in words for the
    // player, so "Catch 5 Fish" and the 5 after it have to be changed together. The id is a plain
    // string key and has to be matched exactly, including the hyphen in "INK-REDIBLE_FEAT".
    static const std::vector<std::pair<const char*, Config::AchievementData>> rows = {
        {"CATCH_5_FISH", {"Novice Angler", "Catch 5 Fish", 5, "FISH_CAUGHT"}},
        {"UNLOCK_1_LOCATION", {"Explorer", "Unlock a location", 1, "LOCATION_UNLOCKED"}},
        {"PLACE_1_DECORATION", {"Decorator", "Place a decoration", 1, "PLACE_DECORATION"}},
        {"OCTO_BASIC_GEAR", {"Octopus Whisperer", "Catch an octopus using basic gear"}},
        {"SINGLE_SPECIES_TANK", {"Monoculture", "Fill a tank with a single species"}},
        {"SINGLE_FISH_TANK", {"Extreme Monoculture", "Fill a tank with identical fish"}},
        {"HEADONISM", {"Headonism", "Place 10 Easter Island heads in one tank"}},
        {"PATIENT_FISHER", {"Patient Fisher", "Catch a discus after keeping it on the line for over a minute"}},
        {"RARE_COLLECTOR", {"Rare Collector", "Catch all rare fish"}},
        {"CAVERN_SURVIVOR", {"Cavern Survivor", "Survive for 40 seconds in Cavern Dash"}},
        {"MEMORY_MASTER", {"Memory Master", "Complete Total Doreruzo with perfect guesses in under 10 seconds"}},
        {"BUBBLE_MASTER", {"Bubble Master", "Maintain a 10x multiplier for 20 seconds in Bubble Bust"}},
        {"DANGER_GRIP_CATCH", {"Danger Zone", "Catch a fish with the Danger Grip equipped"}},
        {"HAPPY_TANK", {"Fish Paradise", "Have a full tank of fish with maximum wellbeing"}},
        {"TANK_TYCOON", {"Tank Tycoon", "Own 10 or more tanks"}},
        {"AQUACULTURALIST", {"Aquaculturalist", "Successfully breed every species of fish"}},
        {"FIRST_BACKGROUND", {"Interior Designer", "Change a tank's background for the first time"}},
        {"REEF_BARON", {"Reef Baron", "Amass 100,000 coins"}},
        {"LINEMAN", {"Lineman", "Hook 1000 fish", 1000, "FISH_HOOKED"}},
        {"SPECIES_COLLECTOR", {"Species Specialist", "Collect every variant of a single fish species"}},
        {"RANK_3", {"Fish Enthusiast", "Reach Rank 3"}},
        {"RANK_5", {"Aquatic Scholar", "Reach Rank 5"}},
        {"RANK_7", {"Marine Expert", "Reach Rank 7"}},
        {"RANK_11", {"God-like Angler", "Reach Rank 11"}},
        {"MINE_RECOVERY", {"Explosive Recovery", "Successfully catch a fish after hitting a mine"}},
        {"SPEED_LOOTER", {"Speed Looter", "Collect a treasure chest in under 5 seconds"}},
        {"FISH_TAPPER", {"Master of Timing", "Successfully tap 500 jumping fish", 500, "FISH_TAPPER"}},
        {"GENEROUS_FRIEND", {"Generous Friend", "Gift a fish to a friend"}},
        {"GOING_FOR_GOLD", {"Going for Gold", "Catch a goldfish with a perfect score"}},
        {"SMALL_FRY_BIG_WINS", {"Small Fry, Big Win", "Catch a guppy with a perfect score"}},
        {"CARP_DIEM", {"Carp Diem", "Catch a carp with a perfect score"}},
        {"STING_OF_PERFECTION", {"Sting of Perfection", "Catch a jellyfish with a perfect score"}},
        {"SHRIMPLY_THE_BEST", {"Shrimply the Best", "Catch a shrimp with a perfect score"}},
        {"DISCUS_DOMINATOR", {"Discus Dominator", "Catch a discus with a perfect score"}},
        {"HEAVENLY_CATCH", {"Heavenly Catch", "Catch an angelfish with a perfect score"}},
        {"PLAYING_KOI", {"Playing Koi", "Catch a koi with a perfect score"}},
        {"INK-REDIBLE_FEAT", {"Ink-credible Feat", "Catch an octopus with a perfect score"}},
        {"PERFECT_PREDATOR", {"Perfect Predator", "Catch an arapaima with a perfect score"}},
        {"HERRING_HERO", {"Herring Hero", "Catch a herring with a perfect score"}},
    };
    return rows;
}

// The folder names are plural and end in a slash, because BuildTables joins the file name directly
// behind them.
const char* RodFolder(Type type) {
    switch (type) {
        case Type::Grip: return "Grips/";
        case Type::Blank: return "Blanks/";
        case Type::Tackle: return "Tackles/";
    }
    // Reached only by a value outside the three cases. The image path then has no subfolder, so a
    // new Type needs its own case above. Leaving out a default label lets compilers warn about the
    // missing one.
    return "";
}

// Takes its argument by value, so the row's name is copied and keeps its spaces while the copy
// loses them. Every space goes, not just those at the ends: "Pro Grip" becomes "ProGrip".
std::string WithoutSpaces(std::string s) {
    std::erase(s, ' ');
    return s;
}

// Turns rows into a table in row order. The folder is put in front of the key as it stands, so it
// has to bring its own trailing separator if the path needs one.
OrderedMap<std::string, Config::CustomizationItem> ItemTable(const std::vector<ItemRow>& rows, const char* folder) {
    OrderedMap<std::string, Config::CustomizationItem> table;
    // The trench coat test wraps the key in a string_view so that the characters are compared; two
    // const char* would be compared by address. Only the image path changes: the item is still
    // found under "TrenchCoat".
    for (const auto& r : rows) {
        // The trench coat's art was named with a lower-case c.
        std::string image = std::string(folder) + (std::string_view(r.key) == "TrenchCoat" ? "Trenchcoat" : r.key);
        table.emplace(r.key, Config::CustomizationItem(r.description, image, r.isUnlocked, r.isPurchased, r.isPearls, r.price));
    }
    return table;
}

// Holds everything that is fixed once built. T() keeps the one instance as a const static, so the
// accessors can hand out references without copying. The fish names are kept apart because they
// can be loaded again later.
struct Tables {
    OrderedMap<std::string, Config::RodComponent> rods;
    OrderedMap<std::string, Config::FishAttributes> species;
    OrderedMap<std::string, Config::DecorationAttributes> decorations;
    OrderedMap<std::string, int> backgroundPrices;
    // Uses the same six keys as backgroundPrices but in a different order, so the two have to be
    // matched by key and never by position.
    OrderedMap<std::string, Config::BackgroundData> backgroundsInit;
    OrderedMap<std::string, Config::FishingParameters> fishing;
    std::vector<std::string> colours;
    OrderedMap<std::string, int> locations;
    // Keyed by species and colour without the markings, such as "GoldfishOrange", or by the whole
    // type for a unique fish, such as "UniqueGar". A full regular type like
    // "GoldfishOrangeStriped" is not a key here.
    OrderedMap<std::string, std::vector<std::string>> fishLocations;
    OrderedMap<std::string, Config::MineSpawnParameters> mines;
    OrderedMap<std::string, std::vector<std::string>> prerequisites;
    OrderedMap<std::string, Config::CustomizationItem> faces, heads, tops, boats;
    OrderedMap<std::string, Config::AchievementData> achievements;
    OrderedMap<std::string, std::vector<std::string>> markings;
    // Keeps the types in a fixed order for readers that walk them. fishTypeSet holds the same
    // strings for quick membership tests.
    std::vector<std::string> allFishTypes;
    OrderedSet<std::string> fishTypeSet;
};

// Runs once, inside the initialisation of the static in T(). It must therefore read the row
// functions and its own t, never a Config accessor such as Config::colors(): that would enter T()
// again while its static is still being initialised, which C++ leaves undefined. The order of
// steps matters near the end, where the fish types need colours, species and markings to be filled
// already.
Tables BuildTables() {
    Tables t;
    for (const auto& r : RodRows()) {
        // For "Pro Grip" the path is RodComponentsPath followed by "Grips/" and "ProGrip". The
        // table key below keeps the space.
        std::string image = std::string(Config::RodComponentsPath) + RodFolder(r.type) + WithoutSpaces(r.name);
        t.rods.emplace(r.name, Config::RodComponent(r.type, r.description, r.cost, image));
    }
    for (const auto& r : SpeciesRows()) t.species.emplace(r.key, r.attributes);
    // The skins are gathered into a map of their own first, because DecorationAttributes takes
    // them as a map while the row lists them as pairs.
    for (const auto& r : DecorationRows()) {
        OrderedMap<std::string, int> skins;
        for (const auto& [skin, price] : r.skins) skins.emplace(skin, price);
        // The map is moved since it is rebuilt for each row and not needed afterwards. Note the
        // argument order, which puts category last although it comes second in the row.
        t.decorations.emplace(r.key, Config::DecorationAttributes(r.animationSpeed, r.behaviours, std::move(skins), r.category));
    }
    // A new background needs an entry here and another in backgroundsInit below; nothing derives
    // one from the other.
    t.backgroundPrices = {{"Seabed", 5000}, {"Basic", 3000}, {"Ship", 200}, {"ShipNight", 8000}, {"Pillars", 10000}, {"Aquascape", 12000}};
    t.backgroundsInit = {
        {"Seabed", {true, true}},
        {"Ship", {true, true}},
        {"Basic", {true, false}},
        {"ShipNight", {false, false}},
        {"Pillars", {false, false}},
        {"Aquascape", {false, false}},
    };
    // A second walk over the same rows as for t.species, which keeps the keys of both tables
    // identical.
    for (const auto& r : SpeciesRows()) t.fishing.emplace(r.key, r.fishing);
    t.colours = AllColours();
    // These five names are the ones used by the location groups and by t.mines. A new location has
    // to be added in all three places.
    t.locations = {{"river", 0}, {"lake", 1000}, {"coast", 10000}, {"ocean", 50000}, {"jungle", 200000}};
    // Turns "location to fish" into "fish to location". The group {"river", "Carp", {"Orange",
    // ...}} yields "CarpOrange" with the list {"river"}, while the group with a null species
    // yields "UniqueGar" with {"river"}.
    for (const auto& g : FishLocationRows()) {
        for (const auto& name : g.names) {
            std::string key = g.species ? std::string(g.species) + name : name;
            // Assigning replaces the list instead of adding to it, so every list holds exactly one
            // location and a later group wins over an earlier one with the same key. Letting a
            // fish bite in two places would need an append here, not just a second row.
            t.fishLocations.insert_or_assign(key, std::vector<std::string>{g.location});
        }
    }
    // Lists "ocean" before "coast", the reverse of t.locations, so look the parameters up by name
    // and do not pair the two tables by index.
    t.mines = {
        {"river", {30, 60}},
        {"lake", {20, 45}},
        {"ocean", {20, 45}},
        {"coast", {15, 40}},
        {"jungle", {5, 30}},
    };
    // Lists only the direct predecessor: "Expert Grip" names "Turbo Grip", which in turn names
    // "Speedy Grip", and so on down to "Pro Grip" with an empty list. Parts such as "Basic Grip"
    // have no entry at all, so a reader has to treat a missing key as a separate case from an
    // empty list.
    t.prerequisites = {
        {"Pro Grip", {}},
        {"Speedy Grip", {"Pro Grip"}},
        {"Turbo Grip", {"Speedy Grip"}},
        {"Expert Grip", {"Turbo Grip"}},
    };
    // The four calls differ only in rows and folder. Pairing rows with the wrong folder would
    // still compile and would show up only as wrong image paths.
    t.faces = ItemTable(FaceRows(), Config::facesPath);
    t.heads = ItemTable(HeadRows(), Config::headsPath);
    t.tops = ItemTable(TopRows(), Config::topsPath);
    t.boats = ItemTable(BoatRows(), Config::boatsPath);
    for (const auto& [id, row] : AchievementRows()) t.achievements.emplace(id, row);

    // Has to be finished before the loops below, which walk t.markings and later ask it which
    // species are regular.
    for (const auto& [species, words] : MarkingsRows()) t.markings.emplace(species, words);
    // Species change slowest and markings fastest, so the list starts "GoldfishOrangeStriped",
    // "GoldfishOrangeTopandtail", "GoldfishOrangeLightfins", "GoldfishGreenStriped". With 24 types
    // per species, "GuppyGreenDarkfins" sits at index 24 + 3 + 1 = 28. The twelve species make 288
    // types in all.
    for (const auto& [species, words] : t.markings) {
        for (const auto& colour : t.colours) {
            for (const auto& markings : words) t.allFishTypes.push_back(species + colour + markings);
        }
    }
    // Species without markings follow the regular ones, each as a single type under its own key.
    // The 31 of them take the list from 288 to 319, with "UniqueNautilus" first at index 288.
    for (const auto& row : t.species) {
        if (!t.markings.contains(row.first)) t.allFishTypes.push_back(row.first);
    }
    // Filled from the finished list rather than alongside it, so the set and the list cannot
    // differ. Types added to the list after this line would be unknown to IsKnownFishType.
    for (const auto& type : t.allFishTypes) t.fishTypeSet.insert(type);
    return t;
}

// Lives outside Tables because that struct is const once built, while LoadFishNames may replace
// the names at any time. The function also lets LoadFishNames reach the list without going through
// T().
std::vector<std::string>& FishNamesStorage() {
    static std::vector<std::string> names;
    return names;
}

// Returns a new function object on each call, used both for the initial loader and for restoring
// it after a custom one.
Config::TextResourceLoader DefaultLoader() {
    return [](const std::string& path) { return engine::Resources::ReadText(path); };
}

// Starts out with the default, so names can be loaded without any setup. A reference is returned
// so that SetTextResourceLoader can assign to the stored loader. Both places that set it store
// something callable.
Config::TextResourceLoader& Loader() {
    static Config::TextResourceLoader loader = DefaultLoader();
    return loader;
}

// The single entry to all tables: the first accessor called builds everything, and later calls
// only return the reference. Two statics are initialised in order, the tables and then the names.
// The second exists for its side effect; the comma expression runs LoadFishNames and yields true,
// so the load happens here just once. If the loader throws, the second static stays uninitialised
// and the next call tries the names again without rebuilding the tables.
const Tables& T() {
    // Complete before the names are loaded, but the load itself still runs inside T(). A custom
    // loader must therefore not call a table accessor: it would come back to the second static
    // during its own initialisation, which is undefined behaviour.
    static const Tables tables = BuildTables();
    // The names come last, after every table exists.
    [[maybe_unused]] static const bool namesLoaded = (Config::LoadFishNames(), true);
    return tables;
}

}  // namespace

// This and the accessors below return references into the one static instance. They stay valid
// until the program exits, so callers may keep them, and the contents never change after the first
// call.
const OrderedMap<std::string, Config::FishAttributes>& Config::FishAttributesDict() { return T().species; }
const OrderedMap<std::string, Config::FishingParameters>& Config::FishingParametersDict() { return T().fishing; }
const std::vector<std::string>& Config::colors() { return T().colours; }
// Holds the twelve regular species only. A unique fish has no entry, and that absence is how
// BuildTables tells the two kinds apart.
const OrderedMap<std::string, std::vector<std::string>>& Config::FishMarkingsDict() { return T().markings; }
const std::vector<std::string>& Config::AllFishTypes() { return T().allFishTypes; }
// Matches the whole type exactly, including capitals: "GoldfishOrangeStriped" and "UniqueGar" are
// known, while "Goldfish" and "GoldfishOrange" are not. The view is copied into a string because
// the set stores strings.
bool Config::IsKnownFishType(std::string_view fishType) { return T().fishTypeSet.contains(std::string(fishType)); }
// To look up a regular fish, pass species and colour without the markings, as in "KoiBlue", which
// gives {"jungle"}.
const OrderedMap<std::string, std::vector<std::string>>& Config::FishLocations() { return T().fishLocations; }
const OrderedMap<std::string, Config::DecorationAttributes>& Config::DecorationAttributesDict() { return T().decorations; }
const OrderedMap<std::string, int>& Config::BackgroundPricesDict() { return T().backgroundPrices; }
const OrderedMap<std::string, Config::BackgroundData>& Config::BackgroundsInitDict() { return T().backgroundsInit; }
const OrderedMap<std::string, Config::RodComponent>& Config::RodComponentDict() { return T().rods; }
// Covers four grips only, so test whether the key is there before reading its list.
const OrderedMap<std::string, std::vector<std::string>>& Config::RodComponentPrerequisites() { return T().prerequisites; }
const OrderedMap<std::string, int>& Config::LocationsDict() { return T().locations; }
const OrderedMap<std::string, Config::MineSpawnParameters>& Config::LocationMineSpawnDict() { return T().mines; }
const OrderedMap<std::string, Config::CustomizationItem>& Config::FaceCustomizationDict() { return T().faces; }
const OrderedMap<std::string, Config::CustomizationItem>& Config::HeadCustomizationDict() { return T().heads; }
const OrderedMap<std::string, Config::CustomizationItem>& Config::TopCustomizationDict() { return T().tops; }
const OrderedMap<std::string, Config::CustomizationItem>& Config::BoatCustomizationDict() { return T().boats; }
const OrderedMap<std::string, Config::AchievementData>& Config::AchievementsDict() { return T().achievements; }

const std::vector<std::string>& Config::fishNames() {
    // Called for its side effect: it makes sure the names have been loaded once before the list is
    // handed out. After a completed load the list has at least one entry, because LoadFishNames
    // fills in fallback names.
    T();
    // The reference to the vector stays good, but a later LoadFishNames replaces the contents.
    // Copy a name instead of keeping a reference or iterator to an element across a reload.
    return FishNamesStorage();
}

// An empty function restores the default loader instead of being stored. Only the loader changes
// here: names already loaded stay as they are until LoadFishNames is called. Set before the first
// accessor call, the new loader is the one T() uses.
void Config::SetTextResourceLoader(TextResourceLoader loader) { Loader() = loader ? std::move(loader) : DefaultLoader(); }

// Splits at either a carriage return or a line feed, so every common line ending works. For
// "Bubbles\r\nFin" the first piece ends at 7, the empty piece between the two characters is
// dropped at 8, and "Fin" runs from 9 to 12. Nothing is trimmed: spaces stay part of a name, and a
// line holding just a space counts as one.
std::vector<std::string> Config::ParseFishNames(std::string_view text) {
    std::vector<std::string> names;
    size_t start = 0;
    // When start equals the size, one more pass runs, finds an empty piece and adds nothing. Empty
    // text takes that path and returns an empty list. Every pass moves start forward by at least
    // one, so the loop ends.
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        // The last line may have no line ending. Without this, npos + 1 would wrap round to 0 and
        // the loop would begin again at the start of the text.
        if (end == std::string_view::npos) end = text.size();
        // Skips blank lines. Each name is copied into its own string, so the result does not
        // depend on the caller's text staying alive.
        if (end > start) names.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// May be called again to reload the names through the current loader. It writes to
// FishNamesStorage directly and does not use fishNames(), because T() calls it during its own
// initialisation. Called before any accessor, it runs now and once more when T() is first entered.
void Config::LoadFishNames() {
    // No value means the load failed, while an empty string means it worked but held nothing. Only
    // the first is logged; both end with the fallback names.
    std::optional<std::string> text;
    if (Loader()) text = Loader()(FishNamesPath);
    std::vector<std::string> names;
    if (text) {
        names = ParseFishNames(*text);
    } else {
        // Logs and carries on, so a missing name list does not stop the game from getting names.
        engine::Log::Error(std::string("Failed to load fish names from ") + FishNamesPath);
    }
    // A name is always needed for a new fish: an empty list falls back like a missing one.
    if (names.empty()) names = {"Bubbles", "Finley", "Splash"};
    // The old names are replaced only here, once the new list is complete. If the loader or the
    // parsing throws, the previous names remain.
    FishNamesStorage() = std::move(names);
}
