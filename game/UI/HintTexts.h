#pragma once
// The words of the one-time hint panels, one entry per first-time key: a short title and a body
// that says what the screen or event is and what to do. The hint panels are built from it.
#include <span>
#include <string_view>

namespace HintTexts {

struct Entry {
    std::string_view key;
    std::string_view title;
    std::string_view body;  // lines split by "\n"
};

// Every entry, in the order of `FirstTimeActionKeys::All()`.
std::span<const Entry> All();
// The entry of `key`; nullptr for a key that has none.
const Entry* Find(std::string_view key);

}  // namespace HintTexts
