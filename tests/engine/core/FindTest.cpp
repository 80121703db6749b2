/*
 * Checks lookups by name, path, tag and type over one small object tree that SetUp builds afresh
 * for a test. The tree has an inactive branch and two objects with the same tag, so the tests can
 * tell what is skipped and in which order matches come back. The last test marks parts of the tree
 * as destroyed and repeats some lookups before and after the frame ends.
 */
#include <gtest/gtest.h>

#include "engine/support/Recorder.h"
#include "engine/core/TestHarness.h"

using namespace engine;
using namespace enginetest;

namespace {

// Two empty types, told apart by type alone, for the searches by component.
class Text : public Component {};
class Button : public Component {};

class FindTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Canvas/PlayerBar/{CoinsText, PearlsText}, Canvas/Hidden/Deep (Hidden inactive), Level (tagged)
        canvas = GameObject::Create("Canvas");
        bar = GameObject::Create("PlayerBar", canvas->transform());
        coins = GameObject::Create("CoinsText", bar->transform());
        coins->AddComponent<Text>();
        pearls = GameObject::Create("PearlsText", bar->transform());
        pearls->AddComponent<Text>();
        hidden = GameObject::Create("Hidden", canvas->transform());
        deep = GameObject::Create("Deep", hidden->transform());
        deep->AddComponent<Button>();
        hidden->SetActive(false);
        level = GameObject::Create("Level");
        // The level is tagged before the pearls although it comes later in the tree, so a result
        // in tagging order would fail the test.
        level->SetTag("FadeOut");
        pearls->SetTag("FadeOut");
    }

public:
    TestHarness h;
    // Public because the case table forms pointers such as &FindTest::level, which C++ refuses for
    // a protected member named through the base class.
    GameObject *canvas, *bar, *coins, *pearls, *hidden, *deep, *level;
};

TEST_F(FindTest, ByNameAndPathAmongActiveObjects) {
    struct Case {
        const char* query;
        GameObject* FindTest::*expected;
    };
    const Case cases[] = {
        {"Level", &FindTest::level},           {"CoinsText", &FindTest::coins},
        {"PlayerBar/CoinsText", &FindTest::coins}, {"Canvas/PlayerBar/PearlsText", &FindTest::pearls},
        {"/Canvas/PlayerBar", &FindTest::bar},
    };
    for (const Case& c : cases) EXPECT_EQ(GameObject::Find(c.query), this->*c.expected) << c.query;
    // The first two lie on the inactive branch. "/PlayerBar" fails because a leading slash starts
    // at a root object, while a path without one may start lower down, as "PlayerBar/CoinsText"
    // does above.
    for (const char* missing : {"Deep", "Hidden/Deep", "/PlayerBar", "PlayerBar/Nope", "", "Canvas//PlayerBar"})
        EXPECT_EQ(GameObject::Find(missing), nullptr) << missing;
}

TEST_F(FindTest, TransformPathsReachInactiveChildren) {
    // GameObject::Find refuses this same path; the search from a transform ignores whether objects
    // are active.
    EXPECT_EQ(canvas->transform()->Find("Hidden/Deep"), deep->transform());
    EXPECT_EQ(canvas->transform()->Find("PlayerBar/CoinsText"), coins->transform());
    EXPECT_EQ(canvas->transform()->Find("PlayerBar/Missing"), nullptr);
}

TEST_F(FindTest, ByTagAndByTypeSkipInactiveUnlessAsked) {
    EXPECT_EQ(GameObject::FindWithTag("FadeOut"), pearls);  // hierarchy order: Canvas first
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("FadeOut"), (std::vector<GameObject*>{pearls, level}));
    EXPECT_EQ(FindObjectOfType<Button>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Button>(true), deep->GetComponent<Button>());
    EXPECT_EQ(FindObjectsOfType<Text>().size(), 2u);
    EXPECT_EQ(canvas->GetComponentInChildren<Text>(), coins->GetComponent<Text>());
    EXPECT_EQ(canvas->GetComponentInChildren<Button>(), nullptr);
    EXPECT_EQ(canvas->GetComponentInChildren<Button>(true), deep->GetComponent<Button>());
    auto texts = canvas->GetComponentsInChildren<Text>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->gameObject(), coins);
    EXPECT_EQ(texts[1]->gameObject(), pearls);
    // The search towards the parents begins with the object itself, so coins finds its own Text.
    EXPECT_EQ(coins->GetComponentInParent<Text>(), coins->GetComponent<Text>());
}

TEST_F(FindTest, ObjectsBeingDestroyedAreNotFound) {
    Destroy(level);
    // No frame has run yet: the request alone hides the object from lookups.
    EXPECT_EQ(GameObject::Find("Level"), nullptr);
    Destroy(coins->GetComponent<Text>());
    EXPECT_EQ(FindObjectsOfType<Text>().size(), 1u);
    h.StepFrames(1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("FadeOut").size(), 1u);
}

}  // namespace
