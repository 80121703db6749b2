/*
 * Pins the order in which the engine calls components: waking, start, updates, pause, quit and the
 * hooks between the phases of a frame. Recorder and Peer components write "name:Callback" strings
 * to the shared Journal(), and the tests compare the whole list or, through Only(), the entries of
 * one callback. Objects made directly wake inside the call, while those made by a scene or
 * template builder wait until the build is done. Start, Update and LateUpdate need a stepped
 * frame, so tests often step one and clear the journal before the part they check.
 */
#include <gtest/gtest.h>

#include "engine/support/Recorder.h"
#include "engine/core/TestHarness.h"

using namespace engine;
using namespace enginetest;
using Strings = std::vector<std::string>;

namespace {

// Reads another object's state in Awake and in Start, to show what is ready when.
class Peer : public Component {
public:
    Ref<GameObject> other;
    bool sawOtherInAwake = false;
    void Awake() override {
        Journal().push_back(name() + ":Awake");
        // Peers keep separate flags. The test reads that of A, which is created before B and wakes
        // first, so a true value means B was already there.
        sawOtherInAwake = GameObject::Find("B") != nullptr;
    }
    void Start() override { Journal().push_back(name() + ":Start"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
};

TEST_F(LifecycleTest, SceneObjectsAllWakeBeforeAnyStartAndTheSceneLoadedNoteFallsBetween) {
    // Only stores the builder; the objects are made when the scene is loaded below.
    SceneManager::Register("LifeScene", [] {
        auto* a = GameObject::Create("A");
        a->AddComponent<Peer>();
        auto* b = GameObject::Create("B");
        b->AddComponent<Peer>();
        MakeRecorded("C", b->transform());
    });
    TestHarness h;
    auto token = SceneManager::sceneLoaded().Subscribe([](const Scene& s) { Journal().push_back("loaded:" + s.name); });
    ASSERT_TRUE(h.LoadScene("LifeScene"));
    h.StepFrames(1);
    Strings expected = {"A:Awake", "B:Awake", "C:Awake", "C:OnEnable", "C:Resume", "loaded:LifeScene",
                        "A:Start", "B:Start", "C:Start", "C:Update", "C:LateUpdate"};
    EXPECT_EQ(Journal(), expected);
    // The whole tree existed when the first Awake ran.
    EXPECT_TRUE(FindObjectOfType<Peer>()->sawOtherInAwake);
    SceneManager::sceneLoaded().Unsubscribe(token);
}

TEST_F(LifecycleTest, AddedComponentWakesAtOnceAndStartsNextFrameBeforeItsFirstUpdate) {
    TestHarness h;
    // No scene or template is being built, so the object wakes inside this call. Waking ends with
    // a Resume entry, the same one that SendApplicationPause(false) causes in the pause test.
    auto* go = MakeRecorded("X");
    EXPECT_EQ(Journal(), (Strings{"X:Awake", "X:OnEnable", "X:Resume"}));
    h.StepFrames(2);
    // Three entries from waking, three from the first frame and two from the second, which has no
    // Start.
    EXPECT_EQ(Journal(), (Strings{"X:Awake", "X:OnEnable", "X:Resume", "X:Start", "X:Update", "X:LateUpdate",
                                  "X:Update", "X:LateUpdate"}));
    EXPECT_TRUE(go->activeInHierarchy());
}

TEST_F(LifecycleTest, LateUpdateRunsAfterEveryUpdateAndComponentsKeepTheirAddOrder) {
    TestHarness h;
    auto* go = GameObject::Create("Multi");
    // The label is set after AddComponent has already woken the component, so it is of use only
    // for later entries. The three recorders share one object and could not be told apart by its
    // name.
    for (const char* label : {"first", "second", "third"}) go->AddComponent<Recorder>()->label = label;
    MakeRecorded("other");
    h.StepFrames(1);
    Journal().clear();
    h.StepFrames(1);
    EXPECT_EQ(Journal(), (Strings{"first:Update", "second:Update", "third:Update", "other:Update", "first:LateUpdate",
                                  "second:LateUpdate", "third:LateUpdate", "other:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationToWakeAndDisabledComponentsGetNoUpdate) {
    TestHarness h;
    auto* parent = GameObject::Create("P");
    parent->SetActive(false);
    // The child's own flag stays on, and the inactive parent alone keeps it from waking. That is
    // why activeSelf and activeInHierarchy differ below.
    auto* child = MakeRecorded("kid", parent->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    h.StepFrames(1);
    EXPECT_TRUE(Journal().empty());

    parent->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"kid:Awake", "kid:OnEnable", "kid:Resume"}));
    h.StepFrames(1);
    auto* rec = child->GetComponent<Recorder>();
    rec->SetEnabled(false);
    // Cleared after the disabling call, so that whatever that call records stays out of the check.
    Journal().clear();
    h.StepFrames(1);
    EXPECT_TRUE(Journal().empty());
    rec->SetEnabled(true);
    h.StepFrames(1);
    // Start ran once only, before the first Update.
    EXPECT_EQ(Journal(), (Strings{"kid:OnEnable", "kid:Update", "kid:LateUpdate"}));
    parent->SetActive(false);
    EXPECT_EQ(Journal().back(), "kid:OnDisable");
}

TEST_F(LifecycleTest, PauseAndQuitReachLiveComponents) {
    TestHarness h;
    MakeRecorded("svc");
    h.StepFrames(1);
    Journal().clear();
    h.engine().SendApplicationPause(true);
    h.engine().SendApplicationPause(false);
    h.engine().Quit();
    EXPECT_EQ(Journal(), (Strings{"svc:Pause", "svc:Resume", "svc:Quit"}));
    EXPECT_TRUE(h.engine().quitRequested());
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    TestHarness h;
    // Made before the recorded object, so the throw comes first in the frame. If the exception
    // left the update loop, after:Update would be missing.
    GameObject::Create("T")->AddComponent<Thrower>();
    MakeRecorded("after");
    LogCapture logs;
    // Quiet mode is a global switch, so it covers just the throwing frame and is then turned off.
    // The capture still receives the message.
    Log::SetQuiet(true);
    h.StepFrames(1);
    Log::SetQuiet(false);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(Only("Update"), (Strings{"after:Update"}));
}

}  // namespace

namespace {

class QuitsOnThirdFrame : public Component {
public:
    int frames = 0;
    void Update() override {
        // The count goes up before the test, so the third Update asks to quit and that frame is
        // the last one counted.
        if (++frames == 3) Application::Quit();
    }
};

TEST_F(LifecycleTest, RunStopsAtItsLimitsOrWhenQuitIsRequestedAndSendsQuit) {
    struct Case {
        int64_t maxFrames;
        double maxSeconds;
        bool quitter;
        int64_t expectFrames;
    };
    // A limit of -1 means no limit. With the fixed step, 0.5 s comes to 30 frames, or 60 a second.
    // In the last case the quitter stops the run at frame 3, long before its limit of 100.
    const Case cases[] = {{5, -1, false, 5}, {-1, 0.5, false, 30}, {100, -1, true, 3}};
    for (const Case& c : cases) {
        // Drops the app:Quit entry of the case before, which would otherwise be counted again. The
        // harness is also made anew, so a quit request does not carry over.
        Journal().clear();
        TestHarness h;
        MakeRecorded("app");
        if (c.quitter) GameObject::Create("q")->AddComponent<QuitsOnThirdFrame>();
        RunOptions run;
        run.fixedStep = true;
        run.maxFrames = c.maxFrames;
        run.maxSeconds = c.maxSeconds;
        EXPECT_EQ(h.engine().Run(run), c.expectFrames);
        // Run sends Quit itself when it stops at a limit, and a run ended by Application::Quit()
        // must still show a single entry.
        EXPECT_EQ(Only("Quit"), (Strings{"app:Quit"}));
    }
}

TEST_F(LifecycleTest, ObjectActivatedWhileATemplateBuildsWakesWhenTheBuildEnds) {
    TestHarness h;
    auto* sleeper = GameObject::Create("sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>();
    Ref<GameObject> ref = sleeper;
    // The builder activates an object that is not part of the template. Its waking is held back
    // all the same until the build ends.
    Templates::Register("Prefabs/Test/Waker", [ref] {
        ref->SetActive(true);
        return GameObject::Create("Waker");
    });
    Instantiate("Prefabs/Test/Waker");
    // No frame was stepped, so the sleeper must have woken by the time Instantiate returned.
    EXPECT_EQ(Journal(), (Strings{"sleeper:Awake", "sleeper:OnEnable", "sleeper:Resume"}));
}

}  // namespace

namespace {

TEST_F(LifecycleTest, FramePhasesRunInTheirDocumentedOrder) {
    TestHarness h;
    auto* rec = MakeRecorded("r");
    h.StepFrames(1);
    Journal().clear();
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::Input, "input"},         {FramePhase::BeforeUpdate, "before"},   {FramePhase::AfterUpdate, "after"},
        {FramePhase::AfterLateUpdate, "late"}, {FramePhase::Render, "render"},        {FramePhase::EndOfFrame, "end"}};
    // Kept to take the hooks off again for the second half of the test.
    std::vector<Engine::HookId> ids;
    for (auto [phase, name] : phases)
        ids.push_back(h.engine().AddHook(phase, [n = std::string(name)] { Journal().push_back(n); }));
    // Work posted between frames runs at the start of the next one, ahead of the Input hooks.
    MainThread::Post([] { Journal().push_back("posted"); });
    // The lambda must not capture anything: its temporary object dies with this statement while
    // the coroutine lives on into the next frame, and captures would die with it.
    rec->GetComponent<Recorder>()->StartCoroutine([]() -> Coroutine {
        co_await NextFrame();
        Journal().push_back("sequence");
    }());
    h.StepFrames(1);
    // The resumed coroutine falls after the AfterUpdate hooks and before the first LateUpdate.
    EXPECT_EQ(Journal(), (Strings{"posted", "input", "before", "r:Update", "after", "sequence", "r:LateUpdate", "late",
                                  "render", "end"}));
    for (auto id : ids) h.engine().RemoveHook(id);
    Journal().clear();
    h.StepFrames(1);
    // The posted work and the coroutine ran once and the hooks are gone, so only the recorder is
    // left.
    EXPECT_EQ(Journal(), (Strings{"r:Update", "r:LateUpdate"}));
}

}  // namespace
