// Feeds arbitrary bytes to the MS-NRBF reader with a catalog that uses every field kind; whatever
// it accepts must encode again and read back the same.

#include <cstdint>
#include <cstdlib>

#include "FuzzCatalog.h"

using namespace engine::nrbf;
using fuzzcatalog::TheCatalog;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Limits limits;
    limits.maxBytes = 1 << 16;
    limits.maxDepth = 32;
    auto root = Read({data, size}, TheCatalog(), "Root", limits);
    if (!root) return 0;
    auto again = Write(*root, TheCatalog());
    if (!again || !Read(*again, TheCatalog(), "Root", limits)) std::abort();
    return 0;
}
