// Arbitrary text as a cloud save or a friend's save: the reader must refuse or accept without
// fault, and an accepted record's text must read back to the same text.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/Core/Save/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto record = PlayerData::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!record) return 0;
    std::string text = record->ToJson();
    auto again = PlayerData::FromJson(text);
    if (!again || again->ToJson() != text) std::abort();
    return 0;
}
