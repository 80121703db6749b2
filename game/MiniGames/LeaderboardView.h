#pragma once
// What a minigame's leaderboard panel shows, apart from drawing it: the views kept for a minute,
// the global view put together from its answers, and which entries become the top slot and the
// rows.
#include <optional>
#include <string>
#include <vector>

#include "backend/client/Models.h"

namespace LeaderboardView {

using Entry = backend::PlayerLeaderboardEntry;
using EntryList = std::vector<Entry>;

inline constexpr float CACHE_DURATION = 60;

// One stored view. Valid for less than CACHE_DURATION seconds of game time after it was stored.
struct LeaderboardCache {
    EntryList Entries;
    float CacheTime = 0;
    bool IsFriendsOnly = false;
    bool IsValid(float now) const { return CACHE_DURATION - (now - CacheTime) > 0; }
};

// "BubbleBust_global", "CavernDash_friends".
std::string CacheKey(const std::string& minigameName, bool friendsOnly);
std::string StatisticName(const std::string& minigameName);

// The name an entry shows: "You" for the player's own, "Anonymous" without a display name.
std::string ShownName(const Entry& entry, const std::string& playerId);
std::string RankText(int rank);

// The global view: the best entry unless it is the player's own, then the entries around the
// player in the order received, each player once.
EntryList MergeGlobal(const EntryList& best, const EntryList& around, const std::string& playerId);
// Tops the list up from the board's top entries, each player once, to `wanted` entries.
void FillUp(EntryList& merged, const EntryList& top, size_t wanted);

// One drawn line: the top slot or a row.
struct Line {
    std::string name;
    int score = 0;
    bool own = false;
    int rank = 0;
    int index = 0;    // the row's number, from 0 (the top slot: 0)
    float delay = 0;  // the row's start delay
};
struct Drawing {
    std::optional<Line> top;
    bool dots = false;
    std::vector<Line> rows;
    // The player appears nowhere and there is room: their own row is asked for, at this index.
    std::optional<int> ownRowIndex;
};
// The first entry in the top slot, then up to `maxEntries` rows in list order; the player's own
// entry is not repeated in a row while the top slot shows it.
Drawing Plan(const EntryList& entries, int maxEntries, const std::string& playerId);
float RowDelay(int index);

}  // namespace LeaderboardView
