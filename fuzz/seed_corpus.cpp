// Writes the fuzz targets' starting corpus with the game's own writers, so the seeds follow the
// save forms as they change: seed_corpus DIR makes DIR/<target>/ for each target.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "FuzzCatalog.h"
#include "engine/core/Log.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/PlayerData.h"

namespace fs = std::filesystem;
using namespace engine::nrbf;

namespace {

// Creates the missing folders on the way, then replaces the file's whole content, so a second run
// over the same DIR leaves no tail of a longer old seed. Binary mode keeps line ends as they are
// given. The result is the stream's state after the write, and a file that could not be opened
// gives false as well, because writing to a failed stream does nothing.
bool WriteFile(const fs::path& file, const void* data, size_t size) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return bool(out);
}

// The new game and a player some way in: tanks, fish of two species, a collection, a purse.
std::vector<PlayerData> Records() {
    std::vector<PlayerData> out;
    out.emplace_back(Player(), true);
    Player p;
    p.OwnedTanks.emplace(0, Config::TankData("Seabed", "My First Tank"));
    p.OwnedTanks.emplace(1, Config::TankData("Ship", "Wreck"));
    p.OwnedFish.emplace("a", Config::OwnedFishData(0, 50, "GoldfishRedStriped", "Goldie", "", "", "", false));
    p.OwnedFish.emplace("b", Config::OwnedFishData(1, 80, "GuppyBlue", "Blue", "", "", "", true));
    // One entry in the Owned state and one in Seen, for the same two species the player has fish
    // of.
    p.FishCollectionStates.emplace("GoldfishRedStriped",
                                   Config::FishCollectionData(Config::FishCollectionState::Owned, "river"));
    p.FishCollectionStates.emplace("GuppyBlue", Config::FishCollectionData(Config::FishCollectionState::Seen, "lake"));
    p.Coins = 1234;
    p.Pearls = 5;
    // The richer record must stay last: main takes Records().back() as the save that goes into the
    // backend requests.
    out.emplace_back(p, false);
    return out;
}

// Builds one item with its nested point. Add takes no field name, so the chain of calls must
// follow the order in which the catalog lists the fields. `on` is a Value and not a bool so that a
// caller can leave it without a value, and `next` hands over the rest of the chain, with null
// ending it.
std::unique_ptr<Object> Item(const Catalog& c, const char* label, int32_t count, Value on, std::unique_ptr<Object> next) {
    // Find's result is dereferenced at once, so the names used here must be ones the catalog
    // holds.
    auto point = Object::Make(*c.Find("Root+Point"));
    // The point follows the count, so items differ in it: a count of 2 gives 2.0 and 0.5.
    point->Add(float(count)).Add(0.5f);
    auto item = Object::Make(*c.Find("Root+Item"));
    item->Add(label).Add(count).Add(std::move(point)).Add(std::move(on)).Add(std::move(next));
    return item;
}

// Encodes one object graph that mixes filled and empty values. A graph the writer refuses has its
// reason printed and gives an empty vector, which main counts as a failure.
std::vector<uint8_t> NrbfSeed() {
    const Catalog& c = fuzzcatalog::TheCatalog();
    auto root = Object::Make(*c.Find("Root"));
    Value::List tags, words, items;
    tags.emplace_back("one");
    // An entry without a value, so the list mixes a string with an empty slot.
    tags.emplace_back();
    words.emplace_back("shared");
    // The same text twice: the format lets a writer store the second as a reference to the first.
    words.emplace_back("shared");
    items.emplace_back(Item(c, "first", 1, true, nullptr));
    items.emplace_back(Value());
    // The fields go in by position here too. Across the three items `on` takes each of its forms:
    // true in "first", no value in "main" and false in "next". Only "main" has another item behind
    // it.
    root->Add("root").Add(true).Add(Value(std::move(tags))).Add(Value(std::move(words)))
        .Add(Item(c, "main", 2, Value(), Item(c, "next", 3, false, nullptr)))
        .Add(Value(std::move(items)));
    std::string error;
    auto bytes = Write(*root, c, &error);
    if (!bytes) std::cerr << "seed_corpus: " << error << "\n";
    return bytes.value_or(std::vector<uint8_t>{});
}

// Requests of every operation and server function, as the game sends them ("@0".."@3": a player's
// session, "@P0".."@P3": a player's id; see fuzz_backend_request).
std::vector<std::pair<std::string, std::string>> BackendRequests(const std::string& save) {
    // Pastes args in without quotes, so it must already be JSON: cloud("StartRewardedAd", "{}")
    // gives
    // {"FunctionName":"StartRewardedAd","FunctionParameter":{},"GeneratePlayStreamEvent":true}.
    auto cloud = [](const char* fn, const std::string& args) {
        return std::string(R"({"FunctionName":")") + fn + R"(","FunctionParameter":)" + args +
               R"(,"GeneratePlayStreamEvent":true})";
    };
    std::string saveValue;  // the save as a JSON string value
    // Escapes quotes and backslashes only, so {"a":1} becomes {\"a\":1}. Control characters go
    // through unchanged, so the text passed in must hold no raw line breaks.
    for (char c : save) {
        if (c == '"' || c == '\\') saveValue += '\\';
        saveValue += c;
    }
    // Each pair is an operation and the rest of its request: a session line, left empty for the
    // logins and the recovery mail, then the JSON body. An entry's position becomes the number in
    // its file name, which keeps repeated operations apart; inserting one in the middle renumbers
    // those after it.
    return {
        {"LoginWithCustomID", "\n" R"({"CustomId":"device-new","CreateAccount":true,"TitleId":""})"},
        {"LoginWithPlayFab", "\n" R"({"Username":"Ann01","Password":"secret1"})"},
        {"LoginWithEmailAddress", "\n" R"({"Email":"ann@example.com","Password":"secret1"})"},
        {"SendAccountRecoveryEmail", "\n" R"({"Email":"ann@example.com","TitleId":""})"},
        {"AddUsernamePassword", "@3\n" R"({"Email":"dee@example.com","Password":"secret1","Username":"Dee01"})"},
        {"UpdateUserTitleDisplayName", "@3\n" R"({"DisplayName":"Dee Dee"})"},
        {"UnlinkCustomID", "@0\n{}"},
        {"SignOut", "@3\n{}"},
        {"GetAccountInfo", "@0\n{}"},
        {"GetAccountInfo", "@0\n" R"({"PlayFabId":"@P1"})"},
        {"GetAccountInfo", "@0\n" R"({"TitleDisplayName":"Bob"})"},
        {"GetAccountInfo", "@0\n" R"({"Email":"ann@example.com"})"},
        {"GetUserInventory", "@0\n{}"},
        {"AddUserVirtualCurrency", "@0\n" R"({"VirtualCurrency":"PL","Amount":10})"},
        {"SubtractUserVirtualCurrency", "@0\n" R"({"VirtualCurrency":"PL","Amount":5})"},
        {"GetUserData", "@0\n{}"},
        {"GetUserData", "@1\n" R"({"PlayFabId":"@P1","Keys":["PlayerSaveData"]})"},
        {"UpdateUserData", "@0\n" R"({"Data":{"PlayerSaveData":")" + saveValue + R"("}})"},
        {"UpdateUserData", "@0\n" R"({"Data":{"outgoing_requests_@P2":"{\"requester_id\":\"@P2\"}","FishFed_x":null}})"},
        {"UpdateUserData", "@0\n" R"({"KeysToRemove":["friend_requests_@P2"]})"},
        {"UpdatePlayerStatistics", "@0\n" R"({"Statistics":[{"StatisticName":"BubbleBust_Score","Value":120},)"
                                   R"({"StatisticName":"CollectionCompletion","Value":12}]})"},
        {"GetLeaderboard", "@0\n" R"({"StatisticName":"CavernDash_Score","StartPosition":0,"MaxResultsCount":5,)"
                           R"("ProfileConstraints":{"ShowDisplayName":true}})"},
        {"GetLeaderboardAroundPlayer", "@2\n" R"({"StatisticName":"CavernDash_Score","MaxResultsCount":4,)"
                                       R"("ProfileConstraints":{"ShowDisplayName":true}})"},
        {"GetFriendLeaderboard", "@0\n" R"({"StatisticName":"CavernDash_Score","MaxResultsCount":5,)"
                                 R"("ProfileConstraints":{"ShowDisplayName":true}})"},
        {"GetFriendsList", "@0\n{}"},
        {"AddFriend", "@0\n" R"({"FriendPlayFabId":"@P2"})"},
        {"RemoveFriend", "@1\n" R"({"FriendPlayFabId":"@P0"})"},
        {"ExecuteCloudScript", "@1\n" + cloud("GetFriendSaveData", R"({"friendPlayFabId":"@P0"})")},
        {"ExecuteCloudScript", "@3\n" + cloud("SendFriendRequest", R"({"targetPlayFabId":"@P1","requesterId":"@P3"})")},
        {"ExecuteCloudScript", "@0\n" + cloud("AcceptFriendRequest", R"({"requesterPlayFabId":"@P2","acceptorPlayFabId":"@P0"})")},
        {"ExecuteCloudScript", "@2\n" + cloud("CancelFriendRequest", R"({"targetPlayFabId":"@P0","requesterId":"@P2"})")},
        {"ExecuteCloudScript", "@0\n" + cloud("removeOutgoingFriendRequest", R"({"targetPlayFabId":"@P2","currentPlayerId":"@P0"})")},
        {"ExecuteCloudScript", "@0\n" + cloud("GiftFish", R"({"friendPlayFabId":"@P1","fishType":"UniqueGar","fishName":"Gary"})")},
        {"ExecuteCloudScript", "@0\n" + cloud("RecordSendBreedBoost", R"({"friendPlayFabId":"@P1"})")},
        {"ExecuteCloudScript", "@1\n" + cloud("RecordFriendFishFeeding", R"({"friendPlayFabId":"@P0","tankNumber":1})")},
        {"ExecuteCloudScript", "@0\n" + cloud("StartRewardedAd", "{}")},
        {"ExecuteCloudScript", "@0\n" + cloud("GrantPearls", R"({"reason":"AdReward","proof":"0123abcd","amount":10})")},
        {"ExecuteCloudScript", "@0\n" + cloud("GrantPearls", R"({"reason":"DecorationSale","proof":"dec-0","amount":150})")},
    };
}

}  // namespace

// Returns 2 for wrong arguments, 1 when a seed was refused or not written, and 0 otherwise. A
// refused or unwritten seed only clears `ok`, so the remaining groups are still made.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: seed_corpus DIR\n";
        return 2;
    }
    engine::Log::SetQuiet(true);
    const fs::path dir = argv[1];
    bool ok = true;
    int n = 0;
    for (const PlayerData& record : Records()) {
        const std::string name = "record" + std::to_string(n++);
        const std::vector<uint8_t> binary = record.ToBinary();
        const std::string json = record.ToJson();
        // A seed the reader refuses would start the fuzzer from nothing.
        if (!PlayerData::FromBinary(binary) || !PlayerData::FromJson(json)) {
            std::cerr << "seed_corpus: " << name << " does not read back\n";
            ok = false;
        }
        // The &= does not short-circuit: the write runs even when `ok` is already false, so a
        // record that failed to read back is written too.
        ok &= WriteFile(dir / "fuzz_save_binary" / (name + ".save"), binary.data(), binary.size());
        ok &= WriteFile(dir / "fuzz_save_json" / (name + ".json"), json.data(), json.size());
    }
    n = 0;
    // The records are temporaries here. BackendRequests copies the save's text into the strings it
    // returns, so the loop does not depend on them.
    for (const auto& [operation, rest] : BackendRequests(Records().back().ToJson())) {
        // For example, SignOut with "@3\n{}" becomes the three lines SignOut, @3 and {}, stored as
        // 7-SignOut.req.
        const std::string request = operation + "\n" + rest;
        ok &= WriteFile(dir / "fuzz_backend_request" / (std::to_string(n++) + "-" + operation + ".req"), request.data(),
                        request.size());
    }
    const std::vector<uint8_t> nrbf = NrbfSeed();
    // Here the && chain does stop early: root.bin is written only when the seed is not empty and
    // the reader accepts it, unlike the records above.
    ok &= !nrbf.empty() && Read(nrbf, fuzzcatalog::TheCatalog(), "Root") &&
          WriteFile(dir / "fuzz_nrbf" / "root.bin", nrbf.data(), nrbf.size());
    return ok ? 0 : 1;
}
