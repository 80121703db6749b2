/*
 * Checks when a requested scene load takes effect, what outlives it and what is rebuilt. Two
 * scenes are registered as builder functions; each makes a Manager that competes for one static
 * slot and a recorder that writes its callbacks to the shared Journal, which the tests compare in
 * order. The Journal and the slot outlive a single test, so SetUp clears both before a harness
 * loads a scene.
 */
#include <gtest/gtest.h>

#include "engine/support/Recorder.h"
#include "engine/core/TestHarness.h"

using namespace engine;
using namespace enginetest;
using Strings = std::vector<std::string>;

namespace {

class Manager : public Component {
public:
    // Reads as empty once the object it points to is destroyed, which lets a later Manager claim
    // the slot.
    static Ref<Manager> Instance;
    bool claimed = false;
    void Awake() override {
        // A duplicate returns here, so it never reaches DontDestroyOnLoad and stays an ordinary
        // object of its scene.
        if (!ClaimSingleton(Instance, this)) return;
        claimed = true;
        DontDestroyOnLoad(gameObject());
    }
    void Start() override { Journal().push_back("Manager:Start"); }
};
Ref<Manager> Manager::Instance;

// Requests a load in Update and notes that its own code after the call still ran.
class Switcher : public Component {
public:
    std::string to;
    void Update() override {
        if (to.empty()) return;
        SceneManager::LoadScene(to);
        Journal().push_back("after-load-call in " + SceneManager::GetActiveScene().name);
        // Cleared so that one assignment causes one load request.
        to.clear();
    }
};

void RegisterScenes() {
    SceneManager::Register("First", [] {
        GameObject::Create("Services")->AddComponent<Manager>();
        GameObject::Create("Switch")->AddComponent<Switcher>();
        MakeRecorded("first-only");
    });
    SceneManager::Register("Second", [] {
        GameObject::Create("Services")->AddComponent<Manager>();  // the duplicate
        MakeRecorded("second-only");
    });
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        Manager::Instance.Reset();
        RegisterScenes();
    }
};

TEST_F(SceneTest, LoadRequestedInUpdateHappensAfterThatFrame) {
    TestHarness h("First");
    // Lets the Start callbacks of the first frame pass, so that they do not mix with the entries
    // checked below.
    h.StepFrames(1);
    Journal().clear();
    FindObjectOfType<Switcher>()->to = "Second";
    h.StepFrames(1);
    // The rest of the frame ran in the old scene, then the new one loaded.
    EXPECT_EQ(Journal(), (Strings{"after-load-call in First", "first-only:Update", "first-only:LateUpdate",
                                  "first-only:OnDisable", "first-only:OnDestroy", "second-only:Awake",
                                  "second-only:OnEnable", "second-only:Resume"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
}

TEST_F(SceneTest, PersistentSingletonSurvivesAndTheDuplicateDestroysItselfBeforeStart) {
    TestHarness h("First");
    Ref<Manager> first = Manager::Instance;
    Ref<GameObject> firstOnly = GameObject::Find("first-only");
    ASSERT_TRUE(first);
    h.StepFrames(1);
    // Switches at once, without waiting for the end of a frame as LoadScene does.
    h.engine().LoadSceneNow("Second");
    h.StepFrames(2);
    EXPECT_EQ(Manager::Instance, first.Get());
    EXPECT_TRUE(first);
    EXPECT_EQ(first->gameObject()->sceneName(), "DontDestroyOnLoad");
    EXPECT_EQ(FindObjectsOfType<Manager>().size(), 1u);
    // Two Managers were built but only one Start was noted, so the duplicate was gone before its
    // own Start was due.
    EXPECT_EQ(Only("Start"), (Strings{"Manager:Start", "first-only:Start", "second-only:Start"}));
    EXPECT_FALSE(firstOnly);  // unloaded with its scene
}

TEST_F(SceneTest, SingletonSlotFreesWhenItsObjectIsDestroyed) {
    TestHarness h;
    auto* a = GameObject::Create("a")->AddComponent<Manager>();
    ASSERT_TRUE(a->claimed);
    Destroy(a->gameObject());
    // The step lets the destruction be carried out before the slot is read.
    h.StepFrames(1);
    EXPECT_FALSE(Manager::Instance);
    auto* b = GameObject::Create("b")->AddComponent<Manager>();
    EXPECT_TRUE(b->claimed);
    EXPECT_EQ(Manager::Instance, b);
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithAnErrorAndNothingChanges) {
    TestHarness h("First");
    LogCapture logs;
    Log::SetQuiet(true);
    SceneManager::LoadScene("Nowhere");
    h.StepFrames(1);
    Log::SetQuiet(false);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Nowhere"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_NE(GameObject::Find("first-only"), nullptr);
}

TEST_F(SceneTest, ReloadingTheActiveSceneRebuildsIt) {
    TestHarness h("First");
    // This reference must go empty while a search by the same name finds an object again, which
    // proves a rebuild and not a kept object.
    Ref<GameObject> old = GameObject::Find("first-only");
    SceneManager::LoadScene(SceneManager::GetActiveScene().name);
    h.StepFrames(1);
    EXPECT_FALSE(old);
    EXPECT_NE(GameObject::Find("first-only"), nullptr);
    // The persistent Manager outlives the reload, and the one built by the second run of the scene
    // gives way to it.
    EXPECT_EQ(FindObjectsOfType<Manager>().size(), 1u);
}

}  // namespace
