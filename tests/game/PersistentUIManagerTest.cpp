// The persistent interface: canvases attach to one persistent root and outlive scene changes;
// the root is built once however often the first scene asks for it.
#include "InterfaceTestSupport.h"
#include "game/Prefabs/Prefabs.h"
#include "engine/core/SceneManager.h"
#include "game/UI/Components/PersistentUIManager.h"
#include "game/UI/HintManager.h"
#include "game/UI/PersistentCanvas.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/UIFunctions.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

class PersistentUIManagerTest : public InterfaceFixture {};

TEST_F(PersistentUIManagerTest, CanvasesLiveUnderTheRootAcrossSceneChanges) {
    // Each scene's builder makes one object with its own name, so a later Find by that name tells
    // which scene is loaded.
    SceneManager::Register("PersistTestA", [] { GameObject::Create("SceneThing"); });
    SceneManager::Register("PersistTestB", [] { GameObject::Create("OtherThing"); });
    PersistentUIManager* root = PersistentUIManager::Instance();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(canvas->transform()->parent(), root->transform());
    EXPECT_EQ(canvas->GetComponent<Canvas>()->sortingOrder(), PersistentCanvas::kSortingOrder);
    EXPECT_TRUE(canvas->GetComponent<Canvas>()->isRootCanvas());

    // The handle tests false once its object is destroyed, so the canvas can be checked after two
    // scene loads without using a pointer that may dangle.
    Ref<GameObject> kept(canvas);
    ASSERT_TRUE(harness->LoadScene("PersistTestA"));
    ASSERT_TRUE(harness->LoadScene("PersistTestB"));
    Step();
    EXPECT_TRUE(kept);
    // The first scene's object must be gone. Otherwise the canvas's survival would prove nothing
    // about outliving a scene change.
    EXPECT_EQ(GameObject::Find("SceneThing"), nullptr);
    EXPECT_NE(GameObject::Find("OtherThing"), nullptr);
    EXPECT_TRUE(PlayerBar::Instance() && HintManager::Instance() && UIFunctions::Instance());
    EXPECT_NE(GameObject::Find("ErrorMessages"), nullptr);
    // Still drawn: a message window opens on it in the new scene.
    UIFunctions::Instance()->ShowMessage("Still here");
    Step();
    EXPECT_EQ(GameObject::Find("ErrorMessages")->transform()->childCount(), 1);
}

TEST_F(PersistentUIManagerTest, TheFirstRootAndCanvasStayWhenBuiltAgain) {
    PersistentUIManager* root = PersistentUIManager::Instance();
    // Asking again hands back the canvas already built instead of making a second one.
    EXPECT_EQ(InterfacePrefabs::BuildPersistentInterface(), canvas);
    EXPECT_EQ(PersistentUIManager::Instance(), root);

    // A second root can also arrive as a bare component. It has to give way to the first: its
    // object is destroyed by the end of the step and Instance() does not move to it.
    GameObject* second = GameObject::Create("PersistentUIManager");
    Ref<GameObject> secondRef(second);
    second->AddComponent<PersistentUIManager>();
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(PersistentUIManager::Instance(), root);
}

TEST_F(PersistentUIManagerTest, ACanvasWithoutARootWarnsAndStaysWithItsScene) {
    // The destruction must take effect at once. With the root still present, the canvas made below
    // would find a parent and the warning would not be logged.
    DestroyImmediate(PersistentUIManager::Instance()->gameObject());
    ASSERT_EQ(PersistentUIManager::Instance(), nullptr);
    LogCapture log;
    GameObject* orphan = UiNode::Canvas("Orphan", 40).go();
    orphan->AddComponent<PersistentCanvas>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no PersistentUIManager"));
    EXPECT_EQ(orphan->transform()->parent(), nullptr);
    // The sorting order is set even when there is no root to attach to.
    EXPECT_EQ(orphan->GetComponent<Canvas>()->sortingOrder(), PersistentCanvas::kSortingOrder);
}

}  // namespace
