// The fishing scene opened from a loaded tank at each spot: the spot's picture with its layers,
// the player's boat, the rod with its tip, the float of the equipped tackle and the cast point.
#include <gtest/gtest.h>

#include <map>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/TankTestWorld.h"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;

const std::map<std::string, int> kLayerCount = {{"river", 1}, {"lake", 2}, {"coast", 3}, {"ocean", 2}, {"jungle", 2}};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class FishingSceneTest : public tanktest::TankFixture {
protected:
    void Open(const std::string& location) {
        player->currentLocationName = location;
        ASSERT_TRUE(harness->LoadScene(GameScenes::kFishingScene));
        Step();
    }
    static std::string SpriteName(const char* object) {
        GameObject* go = GameObject::Find(object);
        if (!go) return "<no " + std::string(object) + ">";
        auto* r = go->GetComponent<SpriteRenderer>();
        return r && r->sprite() ? r->sprite()->name() : "<no sprite>";
    }
};

TEST_F(FishingSceneTest, EachSpotShowsItsPictureBoatRodAndFloat) {
    Loaded();
    AssetManager::PreloadAllAssets();
    player->CurrentCustomization.BoatName = "BasicBoat";
    player->SetRodConfiguration("BasicGrip", "BasicBlank", "Shiny Tackle");
    for (const char* location : {"river", "lake", "coast", "ocean", "jungle"}) {
        SCOPED_TRACE(location);
        Open(location);
        EXPECT_EQ(SpriteName("Background"), std::string(location) + "_0");
        EXPECT_EQ(SpriteName("Boat"), "BasicBoat_0");
        EXPECT_EQ(SpriteName("Float"), "ShinyTackle_0");
        GameObject* tip = GameObject::Find("RodTip");
        GameObject* cast = GameObject::Find("CastPoint");
        ASSERT_TRUE(tip && cast);
        EXPECT_EQ(tip->transform()->parent()->gameObject()->name(), "Rod");
        EXPECT_EQ(GameObject::Find("Float")->transform()->position(), tip->transform()->position());
        EXPECT_GT(cast->transform()->position().x, tip->transform()->position().x);  // cast out in front of the boat
        // The boat and the float are drawn over the spot's picture.
        auto* bg = GameObject::Find("Background")->GetComponent<SpriteRenderer>();
        for (const char* front : {"Boat", "Float"}) {
            auto* r = GameObject::Find(front)->GetComponent<SpriteRenderer>();
            EXPECT_GT(r->sortingLayerIndex(), bg->sortingLayerIndex()) << front;
        }
        // The spot's own layers, and no other spot's.
        int layers = 0;
        for (auto* r : engine::Renderer::SortedForDrawing()) {
            const std::string& n = r->gameObject()->name();
            if (n == "Background" || n == "Boat" || n == "Float") continue;
            if (r->GetComponent<engine::RectTransform>()) continue;  // the interface
            ++layers;
            EXPECT_EQ(Lower(n).rfind(location, 0), 0u) << n;
        }
        EXPECT_EQ(layers, kLayerCount.at(location));
        Screenshot(std::string("fishing_") + location);
    }
}

}  // namespace
