/*
 * Checks that trees built from registered templates, or copied from live objects, are complete and
 * in place before their components wake. Templates::Register stores a builder under a path, and
 * Instantiate turns it into a placed tree or copies an existing object, re-aiming references that
 * point inside it. Window keeps what it saw in Awake and Recorder writes its callbacks to the
 * Journal. Both the Journal and the template registry are shared, so SetUp resets them for each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/support/Recorder.h"
#include "engine/core/TestHarness.h"

using namespace engine;
using namespace enginetest;
using Strings = std::vector<std::string>;

namespace {

// Keeps references into its own tree and out of it, like a window with scene references.
class Window : public Component {
public:
    Ref<GameObject> title;
    Ref<GameObject> outside;
    int value = 0;
    // These two flags are taken during Awake because a check made after Instantiate would pass
    // even if waking had come too early.
    bool hadParentInAwake = false;
    bool titleReadyInAwake = false;
    void Awake() override {
        hadParentInAwake = transform()->parent() != nullptr;
        titleReadyInAwake = static_cast<bool>(title);
    }
};

void RegisterWindow() {
    Templates::Register("Prefabs/Test/Window", [] {
        auto* root = GameObject::Create("Window");
        auto* panel = GameObject::Create("Panel", root->transform());
        auto* title = GameObject::Create("Title", panel->transform());
        title->AddComponent<Recorder>();
        auto* w = root->AddComponent<Window>();
        // Set after AddComponent, so titleReadyInAwake can be true only if Awake is held back
        // until the builder has finished.
        w->title = title;
        w->value = 7;
        root->transform()->SetLocalPosition({1, 2, 0});
        return root;
    });
    Templates::Register("Prefabs/Test/Another", [] { return GameObject::Create("Another"); });
}

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        // Templates registered by an earlier test would otherwise turn up in the List check.
        Templates::RemoveUnder("Prefabs/Test");
        RegisterWindow();
    }
    TestHarness h;
};

TEST_F(TemplatesTest, InstantiateBuildsPlacesAndThenWakesTheWholeTree) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->transform()->SetPosition({10, 0, 0});
    GameObject* copy = Instantiate("Prefabs/Test/Window", canvas->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Window(Clone)");
    EXPECT_EQ(copy->transform()->parent(), canvas->transform());
    // The local position from the builder is kept under the new parent, so the copy stands at (11,
    // 2, 0) in the world.
    EXPECT_EQ(copy->transform()->localPosition(), (Vector3{1, 2, 0}));
    auto* w = copy->GetComponent<Window>();
    EXPECT_TRUE(w->hadParentInAwake);
    EXPECT_TRUE(w->titleReadyInAwake);
    EXPECT_EQ(copy->transform()->Find("Panel/Title"), w->title->transform());
    // Each callback appears once, so building the tree did not wake the recorder a first time.
    EXPECT_EQ(Journal(), (Strings{"Title:Awake", "Title:OnEnable", "Title:Resume"}));
    // The list is sorted by path: Another comes first although Window was registered before it.
    EXPECT_EQ(Templates::List("Prefabs/Test"), (Strings{"Prefabs/Test/Another", "Prefabs/Test/Window"}));
}

TEST_F(TemplatesTest, UnknownTemplateLogsAndGivesNothing) {
    LogCapture logs;
    Log::SetQuiet(true);
    EXPECT_EQ(Instantiate("Prefabs/Test/Missing"), nullptr);
    Log::SetQuiet(false);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Prefabs/Test/Missing"));
    // A Prefab is only a path, and it tests true when a template is registered under that path.
    EXPECT_FALSE(Prefab{"Prefabs/Test/Missing"});
    EXPECT_TRUE(Prefab{"Prefabs/Test/Window"});
}

TEST_F(TemplatesTest, CopyOfALiveObjectPointsItsInnerReferencesAtTheCopy) {
    auto* external = GameObject::Create("External");
    GameObject* original = Instantiate("Prefabs/Test/Window");
    auto* ow = original->GetComponent<Window>();
    ow->outside = external;
    ow->value = 42;
    // Switched off before the copy is made, so the copy must take over the inactive state as well.
    original->transform()->Find("Panel")->gameObject()->SetActive(false);
    Journal().clear();

    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    // The suffix is added to the current name, which already ends in one.
    EXPECT_EQ(copy->name(), "Window(Clone)(Clone)");
    auto* cw = copy->GetComponent<Window>();
    ASSERT_NE(cw, nullptr);
    EXPECT_NE(cw, ow);
    EXPECT_EQ(cw->value, 42);
    // A reference that leaves the tree is copied as it is, so both windows share the one external
    // object.
    EXPECT_EQ(cw->outside, external);
    ASSERT_TRUE(cw->title);
    // A reference into the tree must lead to the matching object of the copy, found here by the
    // same relative path.
    EXPECT_EQ(cw->title->transform(), copy->transform()->Find("Panel/Title"));
    EXPECT_NE(cw->title.Get(), ow->title.Get());
    EXPECT_FALSE(copy->transform()->Find("Panel")->gameObject()->activeSelf());
    EXPECT_NE(cw->title->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Journal().empty());  // the copied recorder sits under an inactive panel
    // The original is untouched.
    EXPECT_EQ(ow->title->transform(), original->transform()->Find("Panel/Title"));
}

TEST_F(TemplatesTest, ComponentsAttachByRegisteredClassName) {
    RegisterComponent<Window>("Window");
    auto* go = GameObject::Create("host");
    // Adding by name gives back the base type, so the cast proves that the right class was made.
    EXPECT_NE(dynamic_cast<Window*>(go->AddComponent("Window")), nullptr);
    EXPECT_EQ(go->AddComponent("NoSuchBehaviour"), nullptr);
    EXPECT_TRUE(ComponentRegistry::Contains("Window"));
}

}  // namespace

namespace {

class SeesPlacement : public Component {
public:
    Vector3 positionInAwake;
    // Had the position been applied after waking, this would hold the origin instead of (3, 4, 0).
    void Awake() override { positionInAwake = transform()->position(); }
};

TEST_F(TemplatesTest, PlacedCopiesAreInPlaceBeforeTheyWake) {
    Templates::Register("Prefabs/Test/Placed", [] {
        auto* go = GameObject::Create("Placed");
        go->AddComponent<SeesPlacement>();
        return go;
    });
    GameObject* go = Instantiate("Prefabs/Test/Placed", Vector3{3, 4, 0}, Quaternion::Euler(0, 0, 90));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<SeesPlacement>()->positionInAwake, (Vector3{3, 4, 0}));
    // The angle passes through a quaternion and back, so it is compared with a tolerance.
    EXPECT_NEAR(go->transform()->eulerAngles().z, 90.0f, 1e-3f);
    GameObject* viaPrefab = Instantiate(Prefab{"Prefabs/Test/Another"});
    ASSERT_NE(viaPrefab, nullptr);
    EXPECT_EQ(viaPrefab->name(), "Another(Clone)");
}

}  // namespace
