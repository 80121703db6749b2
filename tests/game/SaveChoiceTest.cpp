// The choice between the local and the cloud record, on its own.

#include <gtest/gtest.h>

#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveChoice.h"

namespace {

// Makes a record with a chosen save time. The tank matters: a record without one may win the
// comparison but is then reported as unusable.
PlayerData Record(const char* time, bool tanks = true) {
    Player p;
    if (tanks) p.OwnedTanks.emplace(0, Config::TankData("Seabed", "T"));
    PlayerData d(p, false);
    d.lastSaveTime = time;
    return d;
}

}  // namespace

// Each row gives the two records and the manual flag, and expects the source, the rule behind it
// and whether the winner can be used. Null stands for a missing record.
TEST(SaveChoice, TheRuleSaysWhichRecordAndWhy) {
    const PlayerData early = Record("2025-01-02T03:04:05.0000000Z");
    const PlayerData late = Record("2025-01-02T05:04:05.0000000+01:00");  // 04:04:05 universal
    const PlayerData sameInstant = Record("2025-01-02T04:04:05.0000000+01:00");  // 03:04:05 universal
    const PlayerData unreadable = Record("yesterday");
    const PlayerData noTanks = Record("2025-01-02T06:00:00.0000000Z", false);
    const struct {
        const char* what;
        const PlayerData *local, *cloud;
        bool manual;
        SaveChoice::Source source;
        SaveChoice::Rule rule;
        bool unusable;
    } cases[] = {
        {"neither", nullptr, nullptr, false, SaveChoice::None, SaveChoice::Neither, false},
        {"local only", &early, nullptr, false, SaveChoice::Local, SaveChoice::OnlyLocal, false},
        {"cloud only", nullptr, &early, false, SaveChoice::Cloud, SaveChoice::OnlyCloud, false},
        {"local newer", &late, &early, false, SaveChoice::Local, SaveChoice::LocalNewer, false},
        {"cloud newer", &early, &late, false, SaveChoice::Cloud, SaveChoice::CloudNewerOrSame, false},
        {"the same instant in two offsets goes to the cloud", &sameInstant, &early, false, SaveChoice::Cloud,
         SaveChoice::CloudNewerOrSame, false},
        {"a tie goes to the cloud", &early, &early, false, SaveChoice::Cloud, SaveChoice::CloudNewerOrSame, false},
        {"manual login takes the cloud", &late, &early, true, SaveChoice::Cloud, SaveChoice::ManualLogin, false},
        {"an unreadable time keeps the local", &early, &unreadable, false, SaveChoice::Local, SaveChoice::TimesUnreadable, false},
        {"a chosen record without tanks", &noTanks, &early, false, SaveChoice::Local, SaveChoice::LocalNewer, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SaveChoice choice = ChooseSave(c.local, c.cloud, c.manual);
        EXPECT_EQ(choice.source, c.source);
        EXPECT_EQ(choice.rule, c.rule);
        EXPECT_EQ(choice.unusable, c.unusable);
        // An unusable winner yields null although the source still names it, and the other record
        // does not step in: in the row without tanks the source stays Local and nothing is chosen.
        const PlayerData* expected = c.unusable ? nullptr : c.source == SaveChoice::Local ? c.local : c.source == SaveChoice::Cloud ? c.cloud : nullptr;
        EXPECT_EQ(choice.Chosen(c.local, c.cloud), expected);
        // The time is filled in only when two readable times were compared. It stays empty for a
        // single record, for a manual login, and also when just the cloud's time is unreadable,
        // even though the local one could be read.
        EXPECT_EQ(choice.localTime.has_value(), c.rule == SaveChoice::LocalNewer || c.rule == SaveChoice::CloudNewerOrSame);
    }
}
