#pragma once
// Shared helpers of the game: fish type strings and their table keys, stored dates, breeding and
// tank helpers, number and colour formatting. All static and stateless; main thread only (apart
// from the date helpers, which any thread may use).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/Data/Config.h"
#include "game/Utils/Helpers/DateTime.h"

class Utility {
public:
    Utility() = delete;

    // ------------------------------------------------------------ fish type strings and names

    // Removes every run of digits and underscores ("GoldfishRedStriped_12" -> "GoldfishRedStriped").
    static std::string RemoveNumbers(std::string_view s);
    // Words of a PascalCase string, split before every capital but a leading one.
    static std::vector<std::string> SplitType(std::string_view s);
    // Word number `index`, or "" when out of range.
    static std::string GetWordFromString(std::string_view s, int index);
    // Species key: the whole text of a unique fish type, else its first word.
    static std::string GetFishType(std::string_view fishType);
    // The last capital-led word ([A-Z][a-z]*), or the text before its last occurrence.
    static std::string ProcessPascalCase(std::string_view s, bool getLastPart);
    // Item name to decoration key: digits and underscores dropped, then the last capital-led word.
    static std::string RemoveLastPascalCasePart(std::string_view s);
    static std::string RemoveUnique(std::string_view s);
    // Display text of a markings word ("Bugeyed" -> "Bug-eyed"); other words unchanged.
    static std::string FormatMarkings(std::string_view markings);
    static std::string GetRandomFishName();

    // ------------------------------------------------------------ stored dates

    // The formats TryParseAnyDate accepts, in the order it tries them.
    static const std::vector<std::string>& SupportedDateFormats();
    // Round-trip text ("o") of the time, keeping its kind: "Z", the local offset, or no zone.
    static std::string FormatDateForStorage(const DateTime& date);
    // True and a universal time when the whole text matches one accepted format; otherwise false
    // and the minimum date. Texts without a zone are universal; offsets are converted.
    static bool TryParseAnyDate(std::string_view text, DateTime& result);

    // ------------------------------------------------------------ breeding and fish state

    using OwnedFishMap = OrderedMap<std::string, Config::OwnedFishData>;
    using FishPair = std::pair<std::string, Config::OwnedFishData>;

    // Offspring types of a pair: both colours with both markings, duplicates dropped.
    static std::vector<std::string> GenerateOffspringCombinations(std::string_view fishType1, std::string_view fishType2);
    static void AddCombination(std::vector<std::string>& combinations, const std::string& fishType);
    // Breeding minutes of the fish's species; 1 for an unknown fish or species.
    static float GetBreedingTimeForFish(const std::string& fishUID, const OwnedFishMap& ownedFish);
    static std::vector<FishPair> FilterFishBySpecies(const std::vector<FishPair>& fish, std::string_view species);
    // Fewer than TankLimit fish live in the tank.
    static bool HasSpaceInCurrentTank(const OwnedFishMap& ownedFish, int currentTankNumber);
    // The fish has not played for 3 full hours, or its last play time is unreadable.
    static bool NeedsPlayWellbeing(const std::string& fishUID, const OwnedFishMap& ownedFish);
    // The same three over the live player's owned fish. Before a player state exists they log an
    // error and claim nothing: 1 minute, no room, no play need.
    static float GetBreedingTimeForFish(const std::string& fishUID);
    static bool HasSpaceInCurrentTank(int currentTankNumber);
    static bool NeedsPlayWellbeing(const std::string& fishUID);
    // Distinct fish types among fish sprite names.
    static int GetTotalFishTypes(const std::vector<std::string>& fishSpriteNames);
    // Every fish type the game has, from the content tables (the art is made from the same table).
    static int GetTotalFishTypes();

    // ------------------------------------------------------------ presentation

    // "9999", "10k", "12.3k", "1.5M": one decimal at most, plain text below 10000. The quotient
    // is single precision, rounded to one decimal half to even on its exact value, written with
    // the device's decimal separator ("12,3k" where the locale uses a comma).
    static std::string FormatPriceNumber(int number);
    // The device's decimal separator, from the locale the environment names ('.' when it names
    // none or one that cannot be loaded). A test fixes it with the setter; 0 goes back to the device's.
    static char NumberDecimalSeparator();
    static void SetNumberDecimalSeparatorForTests(char separator);
    // Sound a fish makes: "fishsounds/" + its species key when that clip exists under
    // "Sound/SFX/", else "fishsounds/goldfish". Only species of the tables name a clip.
    static std::string FishSoundClip(std::string_view fishType);
    // Plays that clip through the interface sound player at volume 1 and pitch 1.
    static void PlayFishSound(std::string_view fishType);
    // Camera size for the screen's shape: wide screens see less height.
    static float GetCameraOrthoSize(float screenWidth, float screenHeight);
    // The same for the game's current screen; each scene gives it to its main camera at start.
    static float GetCameraOrthoSize();
    // Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name.
    static std::optional<engine::Color> ParseHtmlColor(std::string_view text);
    // Colour of a random entry; opaque white when it does not parse (or the list is empty).
    static engine::Color GetRandomColorFromHexArray(const std::vector<std::string>& colors);
    // Random point 1 unit inside each edge of a box of this size, relative to its centre.
    static engine::Vector2 GetRandomPosInBounds(engine::Vector2 boxSize);
    static engine::Vector2 GetRandomPosInBounds(const engine::BoxCollider2D& box) { return GetRandomPosInBounds(box.size); }
    // Nearest number strictly above (greater) or below the target; first in list order on a tie.
    // No value, with an error logged, when no number qualifies.
    static std::optional<int> GetClosestNumber(const std::vector<int>& numbers, int target, bool greater);

    // ------------------------------------------------------------ components by class name

    // Adds a behaviour component to an object; returns it.
    using BehaviourFactory = std::function<engine::Component*(engine::GameObject&)>;
    // The closed list of behaviour class names the content tables use.
    static const std::vector<std::string>& BehaviourClassNames();
    // Gives one of those names its component class; any other name is refused (false, logged).
    static bool RegisterBehaviour(std::string_view className, BehaviourFactory factory);
    template <class T>
    static bool RegisterBehaviour(std::string_view className) {
        return RegisterBehaviour(className, [](engine::GameObject& go) -> engine::Component* { return go.AddComponent<T>(); });
    }
    // ------------------------------------------------------------ scene helpers

    // Lowest / highest sorting order of the renderers on the parent's direct children; 0 and a
    // warning when none has one.
    static int GetMinSortOrder(const engine::Transform& parent);
    static int GetMaxSortOrder(const engine::Transform& parent);
    // The object's position seen by the main camera lies right of the screen's middle.
    static bool IsInRightHalf(const engine::GameObject& gameObject);

    // ------------------------------------------------------------ UI helpers

    // Puts both anchors and the pivot on `pivot`, zeroes the local position, then places the
    // element at `anchoredPosition`.
    static void SetRectTransform(engine::RectTransform& rectTransform, engine::Vector2 pivot, engine::Vector2 anchoredPosition);
    // True when the UI under the mouse includes one of the tank editor's controls (colour button,
    // cross, tick, sort order up / down).
    static bool IsPointerOverUIObject();

    // Attaches a new component of the named class; an unknown or unregistered name logs an error
    // and attaches nothing (nullptr).
    static engine::Component* AddScriptDynamically(engine::GameObject& gameObject, std::string_view className);
};
