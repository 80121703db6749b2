// Breeding, tank and presentation helpers.

#include <cmath>
#include <exception>
#include <locale>
#include <string>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "engine/core/ColorUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Screen.h"
#include "game/Sound/UISoundManager.h"
#include "game/Utils/Helpers/Utility.h"

// GoldfishRedStriped with GoldfishBlueDotted gives RedStriped, RedDotted, BlueStriped and
// BlueDotted, each behind Goldfish. The species is taken from the first fish, and words after the
// third play no part.
std::vector<std::string> Utility::GenerateOffspringCombinations(std::string_view fishType1, std::string_view fishType2) {
    std::vector<std::string> words1 = SplitType(fishType1);
    std::vector<std::string> words2 = SplitType(fishType2);
    std::vector<std::string> combinations;
    // A regular type has species, colour and markings; anything shorter has nothing to combine.
    if (words1.size() != words2.size() || words1.size() < 3) return combinations;
    const std::string& species = words1[0];
    for (const std::string* colour : {&words1[1], &words2[1]}) {
        for (const std::string* markings : {&words1[2], &words2[2]}) {
            AddCombination(combinations, species + *colour + *markings);
        }
    }
    return combinations;
}

// A linear search is enough for the four candidates of a pair, and it keeps them in the order they
// were made. Two identical parents leave a single entry.
void Utility::AddCombination(std::vector<std::string>& combinations, const std::string& fishType) {
    for (const auto& existing : combinations) {
        if (existing == fishType) return;
    }
    combinations.push_back(fishType);
}

float Utility::GetBreedingTimeForFish(const std::string& fishUID, const OwnedFishMap& ownedFish) {
    const Config::OwnedFishData* fish = fishUID.empty() ? nullptr : ownedFish.get(fishUID);
    if (!fish) {
        engine::Log::Info("ZOK: GetBreedingTimeForFish: Fish with UID " + fishUID + " not found in owned fish");
        return 1;
    }
    // The attribute table is keyed by species, so the stored type is reduced first; a unique fish
    // is looked up under its whole type.
    const Config::FishAttributes* row = Config::FishAttributesDict().get(GetFishType(fish->Type));
    return row ? static_cast<float>(row->breedingTime) : 1.0f;
}

// A unique fish matches only when species is its full type text, because GetFishType does not
// shorten it.
std::vector<Utility::FishPair> Utility::FilterFishBySpecies(const std::vector<FishPair>& fish, std::string_view species) {
    std::vector<FishPair> out;
    for (const auto& pair : fish) {
        if (GetFishType(pair.second.Type) == species) out.push_back(pair);
    }
    return out;
}

bool Utility::HasSpaceInCurrentTank(const OwnedFishMap& ownedFish, int currentTankNumber) {
    int inTank = 0;
    for (const auto& [uid, fish] : ownedFish) {
        if (fish.TankNumber == currentTankNumber) ++inTank;
    }
    return inTank < Config::TankLimit;
}

bool Utility::NeedsPlayWellbeing(const std::string& fishUID, const OwnedFishMap& ownedFish) {
    const Config::OwnedFishData* fish = ownedFish.get(fishUID);
    if (!fish) {
        // Callers pass owned fish only; a stale id has no play need rather than failing.
        engine::Log::Warning("NeedsPlayWellbeing: fish " + fishUID + " is not owned");
        return false;
    }
    DateTime lastPlayed;
    if (!TryParseAnyDate(fish->TimeLastPlayed, lastPlayed)) return true;
    // Whole hours are compared: 2 h 59 min truncates to 2 and gives no need, 3 h gives one. A last
    // play time in the future yields a negative or zero count and so no need either.
    double hours = std::trunc((DateTime::UtcNow() - lastPlayed).TotalHours());
    return hours > 2;
}

int Utility::GetTotalFishTypes(const std::vector<std::string>& fishSpriteNames) {
    std::set<std::string> types;
    // Sprite names that differ only in digits and underscores, such as "GoldfishRedStriped_0" and
    // "GoldfishRedStriped_1", collapse into one type.
    for (const auto& name : fishSpriteNames) types.insert(RemoveNumbers(name));
    return static_cast<int>(types.size());
}

int Utility::GetTotalFishTypes() { return static_cast<int>(Config::AllFishTypes().size()); }

namespace {

// Text of a positive value with at most one decimal, as the "0.#" format writes a single: the
// value's first seven significant digits, then rounded to tenths with halves away from zero.
std::string OneDecimal(float value) {
    // 12345 coins arrive as 12.345 and print as "1.234500e+01": mantissa 1234500, exponent 1,
    // shift -4, divisor 10000. Adding 5000 and dividing gives 123 tenths, hence "12.3".
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6e", static_cast<double>(value));
    // digits: "d.dddddde+XX"
    long long mantissa = digits[0] - '0';
    // Index 1 holds the C library's decimal point and is skipped, so it does not matter which
    // character that is.
    for (int i = 2; i <= 7; ++i) mantissa = mantissa * 10 + (digits[i] - '0');
    // Index 8 is the letter e; the signed exponent starts right after it.
    const int exponent = std::atoi(digits + 9);
    // value = mantissa * 10^(exponent - 6); tenths = value * 10 = mantissa * 10^(exponent - 5)
    long long tenths;
    const int shift = exponent - 5;
    if (shift >= 0) {
        tenths = mantissa;
        for (int i = 0; i < shift; ++i) tenths *= 10;
    } else {
        long long div = 1;
        for (int i = 0; i < -shift; ++i) div *= 10;
        tenths = (mantissa + div / 2) / div;
    }
    std::string text = std::to_string(tenths / 10);
    // A zero tenth is left out together with its separator, so 10000 shows as "10k".
    if (tenths % 10 != 0) text += std::string(1, Utility::NumberDecimalSeparator()) + std::to_string(tenths % 10);
    return text;
}

char gDecimalSeparatorForTests = 0;

char DeviceDecimalSeparator() {
    try {
        // An empty name asks for the locale of the environment, and the constructor throws when
        // that one cannot be loaded; the handler then falls through to the point.
        const char c = std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
        // A separator outside plain ASCII would need more than one byte of text.
        if (c > ' ' && c < 0x7f) return c;
    } catch (const std::exception&) {
    }
    return '.';
}

}  // namespace

char Utility::NumberDecimalSeparator() {
    // The override is read on every call and ahead of the cached value, so it can be set and
    // cleared at any time. The device's separator is looked up once, and later changes to the
    // environment go unnoticed.
    if (gDecimalSeparatorForTests) return gDecimalSeparatorForTests;
    static const char device = DeviceDecimalSeparator();
    return device;
}

void Utility::SetNumberDecimalSeparatorForTests(char separator) { gDecimalSeparatorForTests = separator; }

// Millions are tested first, since those numbers would also pass the thousands test. Negative
// numbers of any size fall through to plain digits.
std::string Utility::FormatPriceNumber(int number) {
    if (number >= 1'000'000) return OneDecimal(static_cast<float>(number) / 1'000'000.0f) + "M";
    if (number >= 10'000) return OneDecimal(static_cast<float>(number) / 1'000.0f) + "k";
    return std::to_string(number);
}

std::string Utility::FishSoundClip(std::string_view fishType) {
    std::string species = GetFishType(fishType);
    // Fish types can come from other players; only a species of the tables may name a clip.
    if (Config::FishAttributesDict().contains(species) &&
        engine::Resources::Resolve("Sound/SFX/fishsounds/" + species, {".wav", ".ogg"})) {
        return "fishsounds/" + species;
    }
    return "fishsounds/goldfish";
}

void Utility::PlayFishSound(std::string_view fishType) { UISoundManager::Play(FishSoundClip(fishType), 1, 1); }

float Utility::GetCameraOrthoSize(float screenWidth, float screenHeight) {
    // 1920 by 1080 is about 1.78 and gets 3.6875, 1024 by 768 is about 1.33 and gets 6. Exactly 2
    // still belongs to the middle group.
    float aspect = screenWidth / screenHeight;
    if (aspect > 2.0f) return 3.0f;
    if (aspect >= 1.5f) return 3.6875f;
    return 6.0f;
}

float Utility::GetCameraOrthoSize() {
    return GetCameraOrthoSize(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

std::optional<engine::Color> Utility::ParseHtmlColor(std::string_view text) {
    engine::Color colour;
    if (!engine::ColorUtility::TryParseHtmlString(text, colour)) return std::nullopt;
    return colour;
}

engine::Color Utility::GetRandomColorFromHexArray(const std::vector<std::string>& colors) {
    if (colors.empty()) return engine::Color::White();
    // The index relies on an integer Range that excludes its upper bound.
    const std::string& pick = colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
    return ParseHtmlColor(pick).value_or(engine::Color::White());
}

engine::Vector2 Utility::GetRandomPosInBounds(engine::Vector2 boxSize) {
    // A width of 10 gives x from -4 to 4. Each side should be at least 2, as a shorter one puts
    // the lower bound above the upper.
    float x = engine::Random::Range(-boxSize.x / 2 + 1, boxSize.x / 2 - 1);
    float y = engine::Random::Range(-boxSize.y / 2 + 1, boxSize.y / 2 - 1);
    return {x, y};
}

// For 3, 9 and 12 with target 8, greater picks 9 at distance 1, and the other direction picks 3. A
// number equal to the target is skipped both ways.
std::optional<int> Utility::GetClosestNumber(const std::vector<int>& numbers, int target, bool greater) {
    std::optional<int> best;
    long long bestDistance = 0;
    for (int n : numbers) {
        if (greater ? n <= target : n >= target) continue;
        // Widened before subtracting, because the distance between two distant int values can
        // exceed the range of int.
        long long distance = std::llabs(static_cast<long long>(n) - target);
        if (!best || distance < bestDistance) {
            best = n;
            bestDistance = distance;
        }
    }
    if (!best) engine::Log::Error("No numbers in the list match the criteria.");
    return best;
}
