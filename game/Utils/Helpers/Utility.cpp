// Fish type strings and names.

#include "game/Utils/Helpers/Utility.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Random.h"

namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigitOrUnderscore(char c) { return (c >= '0' && c <= '9') || c == '_'; }

struct Word {
    size_t pos;
    size_t len;
};

// Every capital followed by its lower-case letters; anything else is skipped.
std::vector<Word> CapitalLedWords(std::string_view s) {
    std::vector<Word> words;
    for (size_t i = 0; i < s.size(); ++i) {
        // Digits, underscores and lower-case letters outside a word are passed over, so a word's
        // position can lie beyond the end of the previous one.
        if (!IsUpper(s[i])) continue;
        size_t j = i + 1;
        while (j < s.size() && IsLower(s[j])) ++j;
        words.push_back({i, j - i});
        // The loop's own increment then moves on to j, the first character after the word.
        i = j - 1;
    }
    return words;
}

}  // namespace

std::string Utility::RemoveNumbers(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (!IsDigitOrUnderscore(c)) out += c;
    }
    return out;
}

// Each capital from index 1 on closes the word begun at start, so "GoldfishRedStriped" gives
// Goldfish, Red and Striped. Digits and underscores stay attached to the word before them.
std::vector<std::string> Utility::SplitType(std::string_view s) {
    std::vector<std::string> words;
    size_t start = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if (IsUpper(s[i])) {
            words.emplace_back(s.substr(start, i - start));
            start = i;
        }
    }
    words.emplace_back(s.substr(start));  // an empty text is one empty word
    return words;
}

std::string Utility::GetWordFromString(std::string_view s, int index) {
    std::vector<std::string> words = SplitType(s);
    if (index < 0 || static_cast<size_t>(index) >= words.size()) return "";
    return words[static_cast<size_t>(index)];
}

// The search runs on a lower-case copy, so "unique" counts in any casing and at any position,
// while the returned text keeps its original casing.
std::string Utility::GetFishType(std::string_view fishType) {
    std::string lower(fishType);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find("unique") != std::string::npos) return std::string(fishType);
    return GetWordFromString(fishType, 0);
}

// Text after the last word belongs to neither result: "RedFish_12" gives "Fish" or "Red". Without
// any capital the whole text comes back for both settings.
std::string Utility::ProcessPascalCase(std::string_view s, bool getLastPart) {
    std::vector<Word> words = CapitalLedWords(s);
    if (s.empty() || words.empty()) return std::string(s);
    std::string_view last = s.substr(words.back().pos, words.back().len);
    if (getLastPart) return std::string(last);
    return std::string(s.substr(0, s.rfind(last)));
}

// Digits go first so that a numeric suffix cannot hide the last word: "CoralRed_2" becomes
// "CoralRed", then "Coral". A single word is kept, as removing it would leave no key.
std::string Utility::RemoveLastPascalCasePart(std::string_view s) {
    if (s.empty()) return std::string(s);
    std::string cleaned = RemoveNumbers(s);
    std::vector<Word> words = CapitalLedWords(cleaned);
    if (words.size() <= 1) return cleaned;
    const Word& last = words.back();
    // Only a word that reaches the end is cut; "CoralRed-x" stays whole.
    if (last.pos + last.len == cleaned.size()) return cleaned.substr(0, last.pos);
    return cleaned;
}

// Matches the exact casing, unlike GetFishType. The kept pieces are joined without another scan,
// so "UniUniqueque" becomes "Unique".
std::string Utility::RemoveUnique(std::string_view s) {
    static constexpr std::string_view kUnique = "Unique";
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t found = s.find(kUnique, pos);
        if (found == std::string_view::npos) break;
        out.append(s.substr(pos, found - pos));
        pos = found + kUnique.size();
    }
    out.append(s.substr(pos));
    return out;
}

std::string Utility::FormatMarkings(std::string_view markings) {
    static const std::pair<std::string_view, std::string_view> kShown[] = {
        {"Topandtail", "Top and tail"}, {"Lightfins", "Light fins"},   {"Palebellied", "Pale belly"},
        {"Sidestriped", "Side stripe"}, {"Darkfins", "Dark fins"},     {"Palestriped", "Pale stripe"},
        {"Lighthead", "Light head"},    {"Lightbody", "Light body"},   {"Bugeyed", "Bug-eyed"},
        {"Lighttail", "Light tail"},
    };
    for (const auto& [word, shown] : kShown) {
        if (markings == word) return std::string(shown);
    }
    return std::string(markings);
}

std::string Utility::GetRandomFishName() {
    const std::vector<std::string>& names = Config::fishNames();
    if (names.empty()) return "";
    // Passing the size as the bound needs an integer Range that leaves out its upper end.
    return names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
}
