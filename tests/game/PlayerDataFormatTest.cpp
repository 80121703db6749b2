// Both stored forms pinned byte for byte: a change to how the record is encoded must not change
// what existing saves and cloud copies hold.

#include <gtest/gtest.h>

#include <cstdio>

#include "game/Core/Save/Player.h"
#include "game/Core/Save/PlayerData.h"
#include "game/SaveTestSupport.h"

namespace {

// 64-bit FNV-1a. The byte is mixed in before the multiplication, the overflow wraps as unsigned
// arithmetic does, and the unsigned char keeps bytes above 127 from being sign-extended.
uint64_t Fnv1a(std::string_view bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}
// The length stands before the hash, so a failure shows at once whether the size changed or just
// the content.
std::string Digest(std::string_view bytes) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%zu:%016llx", bytes.size(), static_cast<unsigned long long>(Fnv1a(bytes)));
    return buf;
}

}  // namespace

TEST(PlayerDataFormat, BothFormsAreByteForByteThoseOfEarlierSaves) {
    // A fixed offset keeps the result from depending on the time zone of the machine.
    DateTime::SetLocalOffsetForTests(120);
    auto fixed = [](PlayerData d) {
        // The save time would differ on every run and change both digests, so it is replaced by a
        // constant.
        d.lastSaveTime = "2025-01-02T03:04:05.1234567Z";
        return d;
    };
    const struct {
        const char* name;
        PlayerData record;
        const char* binary;
        const char* json;
    } cases[] = {
        {"new game", fixed(PlayerData(Player(), true)), "8554:4d421eb65a83ad3e", "3243:a20d313a68360445"},
        {"large", fixed(PlayerData(savetest::LargePlayer(true), false)), "191870:3cb7e7b93376a4ba", "411414:68f4242d49f5440d"},
        {"large without optionals", fixed(PlayerData(savetest::LargePlayer(false), false)), "190388:1f1b039497b901d4", "410750:431bb8f77ec7ec3f"},
        {"all absent", fixed(savetest::AllAbsent()), "2825:6c7637a9fa479826", "900:5a59954045b3feae"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = c.record.ToBinary();
        EXPECT_EQ(Digest({reinterpret_cast<const char*>(bytes.data()), bytes.size()}), c.binary);
        EXPECT_EQ(Digest(c.record.ToJson()), c.json);
    }
    // The offset is shared by the whole process, so it is given back for later tests.
    DateTime::SetLocalOffsetForTests(std::nullopt);
}
