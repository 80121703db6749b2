#pragma once
// The player's rank, 1 to 12, from the number of owned fish variants: a geometric scale below 12,
// and 12 only for a player who owns every variant.
#include <string>

namespace PlayerRank {

// Each rank needs about this many times the fish of the one before (single precision).
inline constexpr float kBase = 1.7885182f;

// The rank of an owned count, against the number of fish variants there are.
int GetPlayerRank(int numFishCollected, int numFishTotal);
// The same against the game's own number of variants.
int GetPlayerRank(int numFishCollected);
// The filled share, 0..1, of the band of the owned count's rank.
float GetProgressToNextRank(int numFishCollected, int numFishTotal);
// The live player's owned variants, and their rank (1 without a player).
int OwnedCount();
int GetThisPlayerRank();

}  // namespace PlayerRank
