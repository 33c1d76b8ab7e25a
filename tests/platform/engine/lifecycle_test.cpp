/*
 * Pins down the order in which the engine calls components, tasks, named calls and hooks during a
 * frame, and when Awake, Start and the disable and destroy callbacks run. Recorders append a word
 * to a shared journal as they are called, and a test compares the journal with the expected
 * sequence after stepping the engine. The journal is cleared between steps so that a comparison
 * covers one stretch of events.
 */
#include <stdexcept>

#include "engine_fixture.h"
#include "platform/log/log.h"

namespace brimhold::testing {
namespace {

using Journal = std::vector<std::string>;

// Records the frame slots the loop runs, including the work it resumes.
class SlotRecorder : public LifecycleRecorder {
public:
  using LifecycleRecorder::LifecycleRecorder;

protected:
  void Start() override {
    LifecycleRecorder::Start();
    // A zero delay makes the call due in this same frame, after Update.
    Invoke("call", 0, [this] { Note("named call"); });
    // Both tasks run at once up to their first wait. This one resumes after Update in the next
    // frame, the other at the end of the current frame, before rendering.
    StartTask(WaitAFrame());
    StartTask(WaitEndOfFrame());
  }

private:
  Task WaitAFrame() {
    co_await NextFrame();
    Note("task");
  }
  Task WaitEndOfFrame() {
    co_await EndOfFrame();
    Note("end-of-frame task");
  }
};

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, AFrameRunsItsSlotsInOrder) {
  Journal journal;
  engine_.SetNetworkDispatch([&] { journal.push_back("network"); });
  engine_.SetPhysicsStep([&](float step) {
    journal.push_back("physics");
    EXPECT_FLOAT_EQ(step, 0.02f);
  });
  engine_.SetRenderer([&] { journal.push_back("render"); });

  GameObject* object = GameObject::Create("recorded");
  object->AddComponent<SlotRecorder>(journal);
  // Adding a component to an active object runs Awake and OnEnable right away; Start waits for the
  // next frame.
  EXPECT_EQ(journal, (Journal{"Awake", "OnEnable"}));

  journal.clear();
  engine_.Step();
  EXPECT_EQ(journal, (Journal{"network", "Start", "physics", "FixedUpdate", "Update", "named call", "LateUpdate",
                              "end-of-frame task", "render"}));

  journal.clear();
  // Destruction is deferred: the object still gets its callbacks for the whole frame, and
  // OnDisable and OnDestroy come after rendering.
  Destroy(object);
  engine_.Step();
  EXPECT_EQ(journal, (Journal{"network", "physics", "FixedUpdate", "Update", "task", "LateUpdate", "render",
                              "OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
  Journal journal;
  struct Adder : Component {
    Journal* journal;
    explicit Adder(Journal& j) : journal(&j) {}
    void Update() override {
      // The guard keeps the adder from adding a second recorder in the next frame, which would
      // double the entries.
      if (!gameObject().GetComponent<LifecycleRecorder>()) gameObject().AddComponent<LifecycleRecorder>(*journal);
    }
  };
  GameObject::Create("adder")->AddComponent<Adder>(journal);
  engine_.Step();
  EXPECT_EQ(journal, (Journal{"Awake", "OnEnable"}));
  journal.clear();
  engine_.Step();
  EXPECT_EQ(journal, (Journal{"Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivated) {
  Journal journal;
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", &parent->transform());
  child->AddComponent<LifecycleRecorder>(journal);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  engine_.Step();
  EXPECT_TRUE(journal.empty());

  parent->SetActive(true);
  EXPECT_EQ(journal, (Journal{"Awake", "OnEnable"}));
  // Awake belongs to the first activation alone; switching the parent again brings just OnDisable
  // and OnEnable. Start is absent because no frame is stepped after activation.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(journal, (Journal{"Awake", "OnEnable", "OnDisable", "OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentsGetNoFrameCallbacksAndStartOnceEnabled) {
  Journal journal;
  auto* recorder = GameObject::Create("x")->AddComponent<LifecycleRecorder>(journal);
  recorder->SetEnabled(false);
  engine_.Step();
  EXPECT_EQ(journal, (Journal{"Awake", "OnEnable", "OnDisable"}));
  journal.clear();
  recorder->SetEnabled(true);
  // Start was held back while the component was disabled, so it runs in the first of these two
  // frames and not again in the second.
  engine_.Step();
  engine_.Step();
  EXPECT_EQ(journal, (Journal{"OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "FixedUpdate", "Update",
                              "LateUpdate"}));
}

TEST_F(LifecycleTest, ABuildHoldsAwakeUntilFieldsAreSet) {
  struct Configured : Component {
    // Stays -1 if Awake never runs and becomes 0 if it runs before the builder sets the field; 7
    // shows that Awake came after the builder's assignment.
    int seenInAwake = -1;
    int setting = 0;
    void Awake() override { seenInAwake = setting; }
  };
  world_.templates.Register("configured", [](GameObject& root) { root.AddComponent<Configured>()->setting = 7; });
  GameObject* made = Instantiate("configured");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetComponent<Configured>()->seenInAwake, 7);
}

TEST_F(LifecycleTest, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  Journal journal;
  GameObject::Create("bad")->AddComponent<Thrower>();
  GameObject::Create("good")->AddComponent<LifecycleRecorder>(journal);
  engine_.SetRenderer([] { throw std::runtime_error("no screen"); });
  LogCapture log;
  EXPECT_NO_THROW(engine_.Step());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Update failed: boom"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Rendering failed: no screen"));
  // LateUpdate comes after Update in a frame, so its entry shows that the throw in the other
  // component did not cut the frame short.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "LateUpdate"), journal.end());
}

TEST_F(LifecycleTest, HeadlessLoopRunsWithoutHooks) {
  Journal journal;
  GameObject::Create("x")->AddComponent<LifecycleRecorder>(journal);
  EXPECT_FALSE(engine_.HasRenderer());
  Frames(3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Update"), 3);
}

}  // namespace
}  // namespace brimhold::testing
