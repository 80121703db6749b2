// Arbitrary bytes as a local save file: the reader must refuse or accept without fault, and an
// accepted record must encode and read back equal.

#include <cstdint>
#include <cstdlib>

#include "game/Core/Save/PlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto record = PlayerData::FromBinary({data, size});
    if (!record) return 0;
    auto again = PlayerData::FromBinary(record->ToBinary());
    if (!again || !(*again == *record)) std::abort();
    return 0;
}
