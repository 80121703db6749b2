/*
 * Tests the current tank against hidden conditions and rewards a match with a unique fish, and
 * also hands out the riddles that hint at such fish. CheckClues runs the checks, which read the
 * player's data afresh and end in CompleteClue. The player's collection state ties both halves
 * together: once a type is Owned, its riddle is no longer drawn and its reward is not given again.
 * While a friend's tank is visited the checks do nothing.
 */
#include "game/Breeding/ClueManager.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Log.h"
#include "game/Core/Save/Player.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/TankManager.h"
#include "game/Utils/Helpers/Utility.h"

engine::Ref<ClueManager> ClueManager::instance_;

namespace {

std::string TrimmedLower(const std::string& s) {
    // `b` and `e` close in on the text from both ends; an all-space string ends with them equal
    // and gives an empty result. The unsigned char casts matter because the cctype functions are
    // undefined for negative values, which bytes outside ASCII can be.
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    std::string out = s.substr(b, e - b);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool Owned(const Player& player, const std::string& type) {
    return player.GetFishCollectionState(type) == Config::FishCollectionState::Owned;
}

}  // namespace

// Looks in the scene when nothing has claimed the slot yet, so it can work before Awake has run.
// It still returns null, after logging an error, when the scene has none.
ClueManager* ClueManager::Instance() {
    if (!instance_) instance_ = engine::FindObjectOfType<ClueManager>();
    if (!instance_) engine::Log::Error("No ClueManager found in scene!");
    return instance_.Get();
}

void ClueManager::Awake() {
    // Only the instance that wins the claim is kept across scene loads.
    if (!engine::ClaimSingleton(instance_, this)) return;
    engine::DontDestroyOnLoad(gameObject());
}

// The keys are fish types as the collection stores them. They must match the strings passed to
// CompleteClue, or a solved riddle would go on being offered.
const ClueManager::BottleMessages& ClueManager::GetBottleMessages() {
    static const BottleMessages messages = {
        {"UniqueDace", "Three beacons must shine, with none to see \u2014 but a carp called Kit"},
        {"UniqueStripedbeakfish",
         "Where waves meet land, take your stand. Clad in holy black and white, with a gleaming lure so bright."},
        {"UniqueBitterling", "In the lake's embrace, time stands still. Wait a minute, if you will."},
        {"UniqueTadpole", "In a tank where all species meet, a tiny wonder you shall meet."},
        {"UniquePomfret", "With a shipwreck behind in a tank named 'Clue'. At least 20 decorations, no repeats in view."},
    };
    return messages;
}

std::string ClueManager::PickBottleMessage(const Player& player, std::mt19937& rng) {
    // Pointers suffice because the table is static and outlives the call.
    std::vector<const std::string*> open;
    for (const auto& [type, riddle] : GetBottleMessages())
        if (!Owned(player, type)) open.push_back(&riddle);
    // Must come before the draw: with an empty list, size() - 1 would wrap to a huge upper bound.
    if (open.empty()) return kAllDiscovered;
    std::uniform_int_distribution<size_t> pick(0, open.size() - 1);
    return *open[pick(rng)];
}

// Uses the same ownership test as PickBottleMessage, so it is false exactly when that returns
// kAllDiscovered.
bool ClueManager::AnyRiddleLeft(const Player& player) {
    const auto& messages = GetBottleMessages();
    return std::any_of(messages.begin(), messages.end(), [&](const auto& m) { return !Owned(player, m.first); });
}

void ClueManager::CheckClues() {
    CheckLighthouseClue();
    CheckTadpoleClue();
    CheckPomfretClue();
}

void ClueManager::CheckLighthouseClue() {
    Player* player = Player::Instance();
    TankManager* tanks = TankManager::Existing();
    if (!player || !tanks || tanks->IsVisitingFriend()) return;
    const int tank = tanks->currentTankNumber;
    int beacons = 0;
    bool lightOn = false;
    for (const auto& [uid, dec] : player->PlacedDecs) {
        if (dec.TankNumber != tank || !StartsWith(dec.DecName, "Lighthouse")) continue;
        ++beacons;
        // A tap on a lighthouse stores its on/off state with it; never tapped is off.
        lightOn = lightOn || dec.IsActive.value_or(false);
    }
    const auto fish = tanks->GetFishInTank();
    bool kit = false;
    // The carp must be the tank's only fish; a second one of any kind fails the check.
    if (fish.size() == 1) {
        const Config::OwnedFishData& only = fish.front().second;
        kit = TrimmedLower(only.Name) == "kit" && TrimmedLower(only.Type).find("carp") != std::string::npos;
    }
    // Exactly three: a fourth lighthouse breaks the match, and so does a single lit one.
    if (!lightOn && kit && beacons == 3) CompleteClue("UniqueDace");
}

void ClueManager::CheckTadpoleClue() {
    Player* player = Player::Instance();
    TankManager* tanks = TankManager::Existing();
    if (!player || !tanks || tanks->IsVisitingFriend()) return;
    std::vector<std::string> types;
    std::vector<std::string> species;
    std::set<std::string> seen;
    for (const auto& [uid, fish] : tanks->GetFishInTank()) {
        types.push_back(fish.Type);
        std::string s = Utility::GetFishType(fish.Type);
        // The set takes its own copy first, so moving `s` afterwards is harmless. Ten fish of one
        // species add one entry here but ten to `types`, which serves only the log.
        if (seen.insert(s).second) species.push_back(std::move(s));
    }
    auto join = [](const std::vector<std::string>& v) {
        std::string out;
        for (const std::string& s : v) out += (out.empty() ? "" : ", ") + s;
        return out;
    };
    engine::Log::Info("Fish types in tank: " + join(types));
    engine::Log::Info("Unique species after GetFishType: " + join(species));
    if (species.size() >= 20) CompleteClue("UniqueTadpole");
}

void ClueManager::CheckPomfretClue() {
    Player* player = Player::Instance();
    TankManager* tanks = TankManager::Existing();
    if (!player || !tanks || tanks->IsVisitingFriend()) return;
    const int tank = tanks->currentTankNumber;
    const Config::TankData* data = player->OwnedTanks.get(tank);
    // The tank name is compared without case or outer spaces, so " CLUE " passes, while the
    // background must match exactly.
    if (!data || TrimmedLower(data->TankName) != "clue" || data->BackgroundName != "Ship") return;
    std::set<std::string> names;
    // The set counts distinct names: 25 pieces with 19 different names are not enough.
    for (const auto& [uid, dec] : player->PlacedDecs)
        if (dec.TankNumber == tank) names.insert(dec.DecName);
    if (names.size() >= 20) CompleteClue("UniquePomfret");
}

void ClueManager::CompleteClue(const std::string& fishType) {
    Player* player = Player::Instance();
    TankManager* tanks = TankManager::Existing();
    if (!player || !tanks) return;
    // A tank can go on meeting its condition after the reward, so each later check stops here
    // instead of adding another fish.
    if (Owned(*player, fishType)) {
        engine::Log::Info("Clue completed but player already owns " + fishType + ".");
        return;
    }
    const std::string uid = Player::NewUid();
    const std::string name = Utility::GetRandomFishName();
    // Owned first, so that a check the new fish's arrival sets off finds the clue solved.
    player->FishCollectionStates.insert_or_assign(fishType, Config::FishCollectionData(Config::FishCollectionState::Owned, "???"));
    player->AddAndPlaceFish(uid, name, tanks->currentTankNumber, 1, fishType, true);
    engine::Log::Info("Clue completed! Added " + name + " to the tank.");
    UISoundManager::Play("Blue Energy Rise");
}
