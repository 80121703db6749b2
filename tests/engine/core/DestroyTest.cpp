/*
 * Checks when a destroyed object, its children and its components vanish from handles, lookups and
 * the journal. Tests build objects inside a TestHarness, step frames by hand and compare the
 * strings written by Recorder components to the shared Journal() with an expected order. The
 * fixture empties the journal before a test starts, and some tests empty it again after the
 * start-up frame, so that the comparison holds destroy callbacks and not wake-up ones.
 */
#include <gtest/gtest.h>

#include "engine/support/Recorder.h"
#include "engine/core/TestHarness.h"

using namespace engine;
using namespace enginetest;
using Strings = std::vector<std::string>;

namespace {

class DestroyTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
};

// Destroys a target during its Update, then keeps using the handle in the same frame.
class Killer : public Component {
public:
    Ref<GameObject> target;
    bool refValidAfterDestroyCall = false;
    void Update() override {
        // Once the victim is gone the handle reads empty, so this check turns the later frames of
        // the test into no-ops.
        if (!target) return;
        Destroy(target.Get());
        refValidAfterDestroyCall = static_cast<bool>(target);
        target->SetName("still writable");  // deferred destroy: memory is still there
    }
};

TEST_F(DestroyTest, HandleReadsEmptyAndCallbacksStopAtTheEndOfTheFrame) {
    TestHarness h;
    // The killer is made before the victim so that its Update comes first in the frame. Made
    // later, it would let victim:Update into the journal before the request.
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    auto* victim = MakeRecorded("victim");
    auto* child = MakeRecorded("victimChild", victim->transform());
    Ref<GameObject> ref = victim;
    Ref<Recorder> childRec = child->GetComponent<Recorder>();
    h.StepFrames(1);  // Start
    Journal().clear();
    killer->target = victim;
    h.StepFrames(1);
    EXPECT_TRUE(killer->refValidAfterDestroyCall);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRec);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
    // Destroyed before their turn: no Update or LateUpdate after the request.
    EXPECT_EQ(Journal(),
              (Strings{"victim:OnDisable", "victimChild:OnDisable", "victim:OnDestroy", "victimChild:OnDestroy"}));
    Journal().clear();
    h.StepFrames(3);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

TEST_F(DestroyTest, DestroyingAComponentLeavesTheObjectAndRepeatedOrNullDestroysAreHarmless) {
    TestHarness h;
    auto* go = MakeRecorded("holder");
    Ref<Recorder> rec = go->GetComponent<Recorder>();
    h.StepFrames(1);
    // The first request is still pending when the second arrives, and both must end in one removal
    // at the end of the frame.
    Destroy(rec);
    Destroy(rec);
    Destroy(static_cast<Object*>(nullptr));
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);  // being destroyed counts as gone for lookups
    h.StepFrames(1);
    EXPECT_FALSE(rec);
    EXPECT_NE(GameObject::Find("holder"), nullptr);
    Destroy(rec);  // an empty handle
    h.StepFrames(1);
}

TEST_F(DestroyTest, DestroyImmediateRunsCallbacksNowAndDelayedDestroyWaitsScaledTime) {
    TestHarness h;
    auto* a = MakeRecorded("a");
    auto* b = MakeRecorded("b");
    Ref<GameObject> ra = a, rb = b;
    h.StepFrames(1);
    Journal().clear();
    DestroyImmediate(a->GetComponent<Recorder>());
    EXPECT_EQ(Journal(), (Strings{"a:OnDisable", "a:OnDestroy"}));
    // Only the component was destroyed, so the object that carried it lives on.
    EXPECT_TRUE(ra);
    Destroy(b, 0.5f);
    // The delay is 0.5 s: after 0.4 s the object must still be there, and after 0.4 + 0.2 = 0.6 s
    // it must be gone.
    h.StepSeconds(0.4f);
    EXPECT_TRUE(rb);
    h.StepSeconds(0.2f);
    EXPECT_FALSE(rb);
}

TEST_F(DestroyTest, ObjectsNeverWokenGetNoDestroyCallback) {
    TestHarness h;
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    // Made under an inactive parent, the recorder never gets its Awake, and so it is owed no
    // OnDisable or OnDestroy either.
    MakeRecorded("sleeper", parent->transform());
    Destroy(parent);
    h.StepFrames(1);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(h.engine().objectCount(), 0u);
}

TEST_F(DestroyTest, EngineTeardownDestroysEverything) {
    Ref<GameObject> ref;
    {
        TestHarness h;
        ref = MakeRecorded("x");
        // Surviving a scene load does not mean surviving the engine: the end of this block must
        // still empty the handle.
        DontDestroyOnLoad(ref.Get());
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(Only("OnDestroy"), (Strings{"x:OnDestroy"}));
}

}  // namespace

namespace {

// Misbehaves while dying: adds a child to its own object and tries to move a sibling away.
class MessyOnDestroy : public Component {
public:
    Ref<GameObject> sibling;
    void OnDestroy() override {
        GameObject::Create("late child", transform());
        // Would turn the sibling into a root object, outside the tree that is being destroyed.
        if (sibling) sibling->transform()->SetParent(nullptr);
    }
};

TEST_F(DestroyTest, ChangesMadeToADyingTreeDuringItsCallbacksCannotLeakOrDangle) {
    TestHarness h;
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->transform());
    auto* b = GameObject::Create("b", root->transform());
    a->AddComponent<MessyOnDestroy>()->sibling = b;
    Ref<GameObject> rb = b;
    Destroy(root);
    h.StepFrames(1);
    EXPECT_FALSE(rb);
    // Zero covers root, a, b and the child created during the callback.
    EXPECT_EQ(h.engine().objectCount(), 0u);
    EXPECT_EQ(GameObject::Find("late child"), nullptr);
}

}  // namespace
