#pragma once
// Which stored record a load uses: the local file's, the cloud's, or neither (a new game). Pure: it
// looks only at the two records and the kind of login, and says why.

#include <optional>

#include "game/Core/Save/PlayerData.h"
#include "game/Utils/Helpers/DateTime.h"

struct SaveChoice {
    enum Source { None, Local, Cloud };
    enum Rule {
        Neither,           // no record at all
        OnlyLocal,
        OnlyCloud,
        ManualLogin,       // a login the player made takes the cloud's record
        LocalNewer,        // by save time
        CloudNewerOrSame,  // by save time; a tie goes to the cloud
        TimesUnreadable,   // a save time does not parse: the local record is kept
    };

    Source source = None;
    Rule rule = Neither;
    // Both save times, when both were compared.
    std::optional<DateTime> localTime, cloudTime;
    // The chosen record has no tank, so it would open an empty home: a new game instead.
    bool unusable = false;

    bool LocalIsNewer() const { return rule == LocalNewer; }
    // The record to load, or null for a new game.
    const PlayerData* Chosen(const PlayerData* local, const PlayerData* cloud) const {
        if (unusable) return nullptr;
        return source == Local ? local : source == Cloud ? cloud : nullptr;
    }
};

SaveChoice ChooseSave(const PlayerData* local, const PlayerData* cloud, bool manualLogin);
