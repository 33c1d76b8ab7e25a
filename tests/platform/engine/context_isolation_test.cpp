/*
 * Checks that two clients in one process keep their own objects, scenes and clocks, and that an
 * engine runs in its own context whichever one is current when it is stepped.
 */
#include "engine_fixture.h"
#include "platform/log/log.h"

namespace brimhold::testing {
namespace {

TEST(EngineContextTest, TwoClientsNeverSeeEachOthersObjectsClocksOrScenes) {
  ClientContext first("first"), second("second");
  Handle<GameObject> firstObject;
  {
    ContextScope scope(first);
    Engine::Current().SetClock(std::make_unique<ManualClock>(0.25));
    SceneManager::Current().RegisterScene("Urban", [](Scene&) { GameObject::Create("player"); });
    SceneManager::Current().LoadScene("Urban");
    firstObject = GameObject::Find("player");
    Engine::Current().Step();
  }
  {
    ContextScope scope(second);
    EXPECT_EQ(GameObject::Find("player"), nullptr);
    EXPECT_FALSE(SceneManager::Current().IsRegistered("Urban"));
    LogCapture log;
    EXPECT_FALSE(SceneManager::Current().LoadScene("Urban"));
    // The first client has already advanced by 0.25 s, yet this one starts at zero and then moves
    // by its default frame of 1/60 s.
    EXPECT_EQ(Time::Current().time(), 0.0);
    Engine::Current().Step();
    EXPECT_NEAR(Time::Current().time(), 1.0 / 60.0, 1e-6);
  }
  ContextScope scope(first);
  EXPECT_EQ(Time::Current().time(), 0.25);
  // The handle still leads to the first client's player, so neither the second client's step nor
  // its failed load touched it.
  EXPECT_EQ(GameObject::Find("player"), firstObject.Get());
}

TEST(EngineContextTest, AnEngineSteppedFromAnotherContextRunsInItsOwn) {
  ClientContext first("first"), second("second");
  Engine* firstEngine = nullptr;
  int frames = 0;
  {
    ContextScope scope(first);
    firstEngine = &Engine::Current();
    struct Counter : Component {
      int* frames;
      explicit Counter(int& f) : frames(&f) {}
      void Update() override {
        ++*frames;
        EXPECT_EQ(ClientContext::Current().Name(), "first");
      }
    };
    GameObject::Create("counter")->AddComponent<Counter>(frames);
  }
  ContextScope scope(second);
  // The second context is current here, but Update must see the first. The second client's own
  // frame count stays 0.
  firstEngine->Step();
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(Time::Current().frameCount(), 0);
}

}  // namespace
}  // namespace brimhold::testing
