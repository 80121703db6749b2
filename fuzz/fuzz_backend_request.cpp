// Arbitrary requests to the backend service, as the HTTP layer hands them over: an operation
// name, a session ticket and a body, over a database with a few players, friendships, saves and
// scores. The service must answer every one, in its own JSON shape, without fault.
//
// Input: "<operation>\n<ticket>\n<body>". A ticket "@0" to "@3" stands for the session of one of
// the four players (so the fuzzer reaches past the login check), and "@P0" to "@P3" in the body for
// their ids; any other text is sent as it is.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "backend/server/Service.h"

namespace {

using nlohmann::json;

struct World {
  std::unique_ptr<backend::Service> service;
  std::string tickets[4];
  std::string ids[4];

  World() {
    // On a memory file system when there is one: every input may write.
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::filesystem::path folder = base / ("aquarium-fuzz-backend-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    backend::ServiceConfig config;
    config.databasePath = (folder / "backend.sqlite").string();
    config.passwordCost = backend::PasswordCost::Minimum();
    config.adRewardLength = std::chrono::seconds(0);
    config.initialPearls = 100;
    config.fishTypes = {"GoldfishRedStriped", "UniqueGar"};
    config.pearlDecorationPrices = {{"CastlePearlsBlue", 200}, {"KelpSmPearlsRed", 150}};
    service = std::make_unique<backend::Service>(config);

    const char* names[] = {"Ann", "Bob", "Cat", "Dee"};
    for (int i = 0; i < 4; ++i) {
      json login = Call("LoginWithCustomID", "", {{"CustomId", std::string("device-") + names[i]}, {"CreateAccount", true}});
      tickets[i] = login["SessionTicket"];
      ids[i] = login["PlayFabId"];
      Call("UpdateUserTitleDisplayName", tickets[i], {{"DisplayName", names[i]}});
      json save = {{"coins", 10 * i},
                   {"characterCustomization", {{"topName", "Tee"}, {"eyeColor", {{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}}}}},
                   {"decDataList", {{{"Key", "dec-" + std::to_string(i)}, {"Value", {{"DecName", "CastlePearlsBlue"}}}}}}};
      Call("UpdateUserData", tickets[i], {{"Data", {{"PlayerSaveData", save.dump()}}}});
      Call("UpdatePlayerStatistics", tickets[i], {{"Statistics", {{{"StatisticName", "CavernDash_Score"}, {"Value", 10 * i}}}}});
    }
    Call("AddUsernamePassword", tickets[0], {{"Username", "Ann01"}, {"Email", "ann@example.com"}, {"Password", "secret1"}});
    // Ann and Bob are friends; Cat has asked Ann.
    Call("ExecuteCloudScript", tickets[0], {{"FunctionName", "SendFriendRequest"}, {"FunctionParameter", {{"targetPlayFabId", ids[1]}}}});
    Call("AddFriend", tickets[1], {{"FriendPlayFabId", ids[0]}});
    Call("ExecuteCloudScript", tickets[1], {{"FunctionName", "AcceptFriendRequest"}, {"FunctionParameter", {{"requesterPlayFabId", ids[0]}}}});
    Call("ExecuteCloudScript", tickets[2], {{"FunctionName", "SendFriendRequest"}, {"FunctionParameter", {{"targetPlayFabId", ids[0]}}}});
  }

  json Call(const char* op, const std::string& ticket, const json& body) {
    auto reply = service->Handle(op, ticket, body.dump());
    if (reply.status != 200) std::abort();  // the world could not be set up
    return json::parse(reply.body)["data"];
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t first = input.find('\n');
  if (first == std::string_view::npos) return 0;
  size_t second = input.find('\n', first + 1);
  if (second == std::string_view::npos) return 0;
  std::string_view operation = input.substr(0, first);
  std::string_view ticket = input.substr(first + 1, second - first - 1);
  std::string body(input.substr(second + 1));
  for (size_t at = body.find("@P"); at != std::string::npos; at = body.find("@P", at + 1)) {
    if (at + 2 < body.size() && body[at + 2] >= '0' && body[at + 2] <= '3') {
      body.replace(at, 3, world.ids[body[at + 2] - '0']);
    }
  }
  int player = -1;
  if (ticket.size() == 2 && ticket[0] == '@' && ticket[1] >= '0' && ticket[1] <= '3') {
    player = ticket[1] - '0';
    ticket = world.tickets[player];
  }
  backend::ServiceReply reply = world.service->Handle(operation, ticket, body);
  // A session the input ended (sign-out, unlink) is opened again, so later inputs still get in.
  if (player >= 0 && (operation == "SignOut" || operation == "UnlinkCustomID") &&
      world.service->Handle("GetUserInventory", world.tickets[player], "{}").status != 200) {
    const char* devices[] = {"device-Ann", "device-Bob", "device-Cat", "device-Dee"};
    json login = world.Call("LoginWithCustomID", "", {{"CustomId", devices[player]}, {"CreateAccount", true}});
    world.tickets[player] = login["SessionTicket"];
  }
  // Every answer is the service's own shape: a JSON object carrying its status as "code".
  json answer = json::parse(reply.body, nullptr, false);
  if (!answer.is_object() || answer.value("code", -1) != reply.status) std::abort();
  return 0;
}
