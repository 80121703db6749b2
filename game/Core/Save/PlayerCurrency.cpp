// Coins (kept only in the save) and pearls (the backend's currency "PL", mirrored here).

#include "engine/core/Log.h"
#include "game/Core/Save/Player.h"
#include "game/Utils/Helpers/Utility.h"

namespace Log = engine::Log;

namespace {
// The colour a spending flash ends on; gains pass no end colour, so the counter keeps its present
// one.
constexpr engine::Color kBlack{0, 0, 0, 1};
}

// The whole balance may be spent: with 50 coins, 50 leaves 0, while 51 would give -1 and is
// refused with nothing changed. The caller gets no result, so one that must know has to compare
// Coins beforehand.
void Player::SpendMoney(int amount) {
    if (Coins - amount < 0) {
        Log::Warning("Not enough money to spend");
        return;
    }
    Coins -= amount;
    if (hooks.playSound) hooks.playSound("money", 1, 1);
    if (hooks.counter) hooks.counter("coins", Utility::FormatPriceNumber(Coins), kSpendColor, kBlack);
}

// The achievement check uses the new balance: 99,950 plus 50 reaches the limit. It calls again on
// each later gain while the balance is at least 100,000.
void Player::AddMoney(int amount) {
    Coins += amount;
    if (hooks.playSound) hooks.playSound("money", 1, 1);
    if (hooks.counter) hooks.counter("coins", Utility::FormatPriceNumber(Coins), kGainColor, std::nullopt);
    // The table's one-off achievement for amassing 100,000 coins.
    if (Coins >= 100000) CompleteComplexAchievement("REEF_BARON");
}

void Player::RefreshMoney() {
    if (hooks.counter) hooks.counter("coins", Utility::FormatPriceNumber(Coins), std::nullopt, std::nullopt);
}

// The gain is added before the server answers. With 10 pearls, a grant of 5 shows 15 at once, and
// a refusal brings back 10. On success the server's balance is only logged.
void Player::AddPearls(int amount, PearlClaim claim, std::function<void()> onRefused) {
    Pearls += amount;
    if (hooks.counter) hooks.counter("pearls", Utility::FormatPriceNumber(Pearls), kGainColor, std::nullopt);
    // Serves both a missing service and a refusal by the server. The Ref reveals whether the
    // player still exists when the answer comes; if not, onRefused is not run either.
    auto refused = [self = engine::Ref<Player>(this), amount, onRefused](const std::string& message) {
        Log::Error("Failed to add Pearls: " + message);
        Player* p = self.Get();
        if (!p) return;
        p->Pearls -= amount;
        if (p->hooks.counter) p->hooks.counter("pearls", Utility::FormatPriceNumber(p->Pearls), std::nullopt, std::nullopt);
        if (onRefused) onRefused();
    };
    if (!hooks.pearls) {
        refused("the pearl service is not available");
        return;
    }
    hooks.pearls->GrantPearls(
        claim.reason, claim.proof, amount,
        [self = engine::Ref<Player>(this), amount](int balance) {
            Log::Info("Successfully added " + std::to_string(amount) + " Pearls. New balance: " + std::to_string(balance));
            if (Player* p = self.Get(); p && p->hooks.playSound) p->hooks.playSound("money", 1, 1);
        },
        refused);
}

// Unlike AddPearls, this leaves Pearls alone until the backend accepts and only reserves the
// amount. With 10 pearls and 6 in flight, spending 4 passes, while 5 gives -1 and returns false
// without running either callback.
bool Player::SpendPearls(int amount, std::function<void()> onAccepted, std::function<void()> onRefused,
                         const std::string& item) {
    // Pearls already sent to be spent are spoken for: a second spend before the first answer
    // cannot pass on the old balance.
    if (Pearls - pearlsInFlight_ - amount < 0) {
        Log::Warning("Not enough Pearls to spend");
        return false;
    }
    auto refused = [self = engine::Ref<Player>(this), amount, onRefused](const std::string& message) {
        Log::Error("Failed to spend Pearls: " + message);
        if (Player* p = self.Get()) p->pearlsInFlight_ -= amount;
        if (onRefused) onRefused();
    };
    // Reserved before anything is sent, because both answers subtract the amount again.
    pearlsInFlight_ += amount;
    if (!hooks.pearls) {
        refused("the pearl service is not available");
        // True means the spend was taken up, not that it succeeded; onRefused has already run
        // here.
        return true;
    }
    hooks.pearls->SubtractUserVirtualCurrency(
        "PL", amount, item,
        [self = engine::Ref<Player>(this), amount, onAccepted](int balance) {
            Log::Info("Successfully spent " + std::to_string(amount) + " Pearls. New balance: " + std::to_string(balance));
            if (Player* p = self.Get()) {
                // Both numbers fall together, so what is free to spend stays the same: 10 with 6
                // in flight leaves 4, and so does 4 with none in flight.
                p->pearlsInFlight_ -= amount;
                p->Pearls -= amount;
                if (p->hooks.playSound) p->hooks.playSound("money", 1, 1);
                if (p->hooks.counter)
                    p->hooks.counter("pearls", Utility::FormatPriceNumber(balance), kSpendColor, std::nullopt);
            }
            if (onAccepted) onAccepted();
        },
        refused);
    return true;
}
