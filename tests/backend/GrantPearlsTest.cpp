// Pearls granted by the server for a claim it checks, instead of a raw add from the client.
#include "BackendHarness.h"

namespace backend::testing {
namespace {

using nlohmann::json;

class GrantPearlsTest : public BackendTest {};

TEST_P(GrantPearlsTest, EachClaimIsCheckedAndCountsOnce) {
  auto ann = NewPlayer();
  ann->Join("device-ann", "Ann");
  struct Case {
    const char* what;
    json args;
    int64_t balance;  // after the call; unchanged when refused
    bool granted;
  };
  const Case cases[] = {
      {"an ad reward", {{"reason", "AdReward"}, {"proof", "ad-1"}, {"amount", 10}}, 10, true},
      {"the same ad reward again", {{"reason", "AdReward"}, {"proof", "ad-1"}, {"amount", 10}}, 10, false},
      {"an ad reward for more than it is worth", {{"reason", "AdReward"}, {"proof", "ad-2"}, {"amount", 500}}, 10, false},
      {"a decoration sale", {{"reason", "DecorationSale"}, {"proof", "dec-1"}, {"amount", 25}}, 35, true},
      {"a sale beyond any price", {{"reason", "DecorationSale"}, {"proof", "dec-2"}, {"amount", 5000}}, 35, false},
      {"an unknown reason", {{"reason", "Because"}, {"proof", "x"}, {"amount", 1}}, 35, false},
      {"no proof", {{"reason", "AdReward"}, {"amount", 10}}, 35, false},
      {"amount as text", {{"reason", "AdReward"}, {"proof", "ad-3"}, {"amount", "10"}}, 35, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = ann->Script("GrantPearls", c.args);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(!r.ok->Error, c.granted);
    if (c.granted) {
      EXPECT_EQ(r.ok->FunctionResult.value("Balance", int64_t{-1}), c.balance);
    }
  }
  auto again = ann->Script("GrantPearls", {{"reason", "AdReward"}, {"proof", "ad-4"}, {"amount", 10}});
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(again.ok->FunctionResult.value("Balance", int64_t{-1}), 45);
}

}  // namespace

AQUARIUM_BACKEND_TESTS(GrantPearlsTest);
}  // namespace backend::testing
