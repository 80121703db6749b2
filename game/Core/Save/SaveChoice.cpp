/*
 * Settles the source first and only then tests the chosen record for tanks, so an unusable winner
 * never falls back to the other record. Save times are read only when both records exist and the
 * login was not manual.
 */
#include "game/Core/Save/SaveChoice.h"

#include "game/Utils/Helpers/Utility.h"

SaveChoice ChooseSave(const PlayerData* local, const PlayerData* cloud, bool manualLogin) {
    SaveChoice c;
    if (local && cloud) {
        if (manualLogin) {
            c.source = SaveChoice::Cloud;
            c.rule = SaveChoice::ManualLogin;
        } else {
            DateTime localTime, cloudTime;
            // Both times have to parse before either is stored, so localTime and cloudTime are set
            // together or not at all.
            if (!Utility::TryParseAnyDate(local->lastSaveTime, localTime) ||
                !Utility::TryParseAnyDate(cloud->lastSaveTime, cloudTime)) {
                c.source = SaveChoice::Local;
                c.rule = SaveChoice::TimesUnreadable;
            } else {
                c.localTime = localTime;
                c.cloudTime = cloudTime;
                bool localNewer = localTime > cloudTime;
                c.source = localNewer ? SaveChoice::Local : SaveChoice::Cloud;
                c.rule = localNewer ? SaveChoice::LocalNewer : SaveChoice::CloudNewerOrSame;
            }
        }
    } else if (local) {
        c.source = SaveChoice::Local;
        c.rule = SaveChoice::OnlyLocal;
    } else if (cloud) {
        c.source = SaveChoice::Cloud;
        c.rule = SaveChoice::OnlyCloud;
    }
    const PlayerData* chosen = c.source == SaveChoice::Local ? local : c.source == SaveChoice::Cloud ? cloud : nullptr;
    // A missing tank list and an empty one count the same. With no source, chosen is null and
    // unusable stays false.
    c.unusable = chosen && (!chosen->tankDataList || chosen->tankDataList->empty());
    return c;
}
