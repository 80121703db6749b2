/*
 * Turns leaderboard entries into the lines a panel draws, without touching any UI and without
 * keeping state. For the global view the lists pass through MergeGlobal, then FillUp when entries
 * are lacking, and then Plan, which splits the result into the top slot, the rows and possibly a
 * place for the player's own row.
 */
#include "game/MiniGames/LeaderboardView.h"

#include <algorithm>

namespace LeaderboardView {

std::string CacheKey(const std::string& minigameName, bool friendsOnly) {
    return minigameName + "_" + (friendsOnly ? "friends" : "global");
}

std::string StatisticName(const std::string& minigameName) { return minigameName + "_Score"; }

std::string ShownName(const Entry& entry, const std::string& playerId) {
    if (!playerId.empty() && entry.PlayFabId == playerId) return "You";
    return entry.DisplayName.empty() ? "Anonymous" : entry.DisplayName;
}

std::string RankText(int rank) { return "#" + std::to_string(rank); }

namespace {
bool Holds(const EntryList& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const Entry& e) { return e.PlayFabId == id; });
}
}  // namespace

// With best A and around A, B, C the result is A, B, C, because Holds drops the second A.
EntryList MergeGlobal(const EntryList& best, const EntryList& around, const std::string& playerId) {
    EntryList merged;
    if (!best.empty() && best.front().PlayFabId != playerId) merged.push_back(best.front());
    for (const Entry& e : around)
        if (!Holds(merged, e.PlayFabId)) merged.push_back(e);
    return merged;
}

void FillUp(EntryList& merged, const EntryList& top, size_t wanted) {
    for (const Entry& e : top) {
        if (merged.size() >= wanted) return;
        if (!Holds(merged, e.PlayFabId)) merged.push_back(e);
    }
}

float RowDelay(int index) { return 0.8f + 0.05f * static_cast<float>(index); }

Drawing Plan(const EntryList& entries, int maxEntries, const std::string& playerId) {
    Drawing d;
    if (entries.empty()) return d;
    auto own = [&](const Entry& e) { return !playerId.empty() && e.PlayFabId == playerId; };
    const Entry& first = entries.front();
    // Position counts from 0, so one is added for the shown rank.
    d.top = Line{ShownName(first, playerId), first.StatValue, own(first), first.Position + 1, 0, 0};
    if (entries.size() == 1) return d;
    d.dots = true;
    bool shown = d.top->own;
    int row = 0;
    for (size_t i = 1; i < entries.size() && row < maxEntries; ++i) {
        const Entry& e = entries[i];
        // A skipped entry does not use up a row number, so indices and delays stay without gaps.
        if (own(e) && d.top->own) continue;
        d.rows.push_back(Line{ShownName(e, playerId), e.StatValue, own(e), e.Position + 1, row, RowDelay(row)});
        shown = shown || own(e);
        ++row;
    }
    // Example: three entries of other players and maxEntries 4 fill the top slot and rows 0 and 1,
    // so the player's own row is asked for at index 2.
    if (!shown && row < maxEntries) d.ownRowIndex = row;
    return d;
}

}  // namespace LeaderboardView
