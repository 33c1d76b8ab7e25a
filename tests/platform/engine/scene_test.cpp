/*
 * Covers loading, unloading and switching scenes, and building objects from registered templates.
 * The fixture registers three scenes whose builders create one object named after the scene, so a
 * test can tell from that object which scene is alive. Loads asked for between frames apply at
 * once, while those asked for from inside a component callback wait for the end of the frame.
 * Handles are used for objects that a load may destroy, since they turn false when their target is
 * gone.
 */
#include "engine_fixture.h"
#include "platform/log/log.h"

namespace brimhold::testing {
namespace {

class SceneTest : public EngineTest {
protected:
  SceneTest() {
    for (const char* name : {"MainMenu", "Urban", "Persistent"})
      scenes_.RegisterScene(name, [name](Scene&) { GameObject::Create(std::string(name) + " object"); });
  }

  SceneManager& scenes_ = world_.scenes;
};

TEST_F(SceneTest, ASingleLoadReplacesEveryLoadedScene) {
  ASSERT_TRUE(scenes_.LoadScene("MainMenu"));
  // The additive scene is there to show that the later single load clears more than the active
  // scene.
  ASSERT_TRUE(scenes_.LoadScene("Persistent", LoadSceneMode::Additive));
  Handle<GameObject> menuObject = GameObject::Find("MainMenu object");
  ASSERT_TRUE(menuObject);
  EXPECT_EQ(menuObject->scene(), scenes_.GetSceneByName("MainMenu"));

  ASSERT_TRUE(scenes_.LoadScene("Urban"));
  EXPECT_TRUE(scenes_.IsLoaded("Urban"));
  EXPECT_FALSE(scenes_.IsLoaded("MainMenu"));
  EXPECT_FALSE(scenes_.IsLoaded("Persistent"));
  // The object went with its scene, and the handle reads as empty instead of pointing at freed
  // memory.
  EXPECT_FALSE(menuObject);
  EXPECT_EQ(scenes_.GetActiveScene()->name(), "Urban");
  EXPECT_EQ(scenes_.sceneCount(), 1u);
}

TEST_F(SceneTest, AnAdditiveLoadKeepsTheActiveScene) {
  scenes_.LoadScene("MainMenu");
  scenes_.LoadScene("Persistent", LoadSceneMode::Additive);
  EXPECT_TRUE(scenes_.IsLoaded("MainMenu"));
  EXPECT_TRUE(scenes_.IsLoaded("Persistent"));
  // An additive load does not change the active scene, yet the objects its builder makes belong to
  // the scene being built.
  EXPECT_EQ(scenes_.GetActiveScene()->name(), "MainMenu");
  EXPECT_EQ(GameObject::Find("Persistent object")->scene()->name(), "Persistent");

  EXPECT_TRUE(scenes_.UnloadScene("Persistent"));
  EXPECT_FALSE(scenes_.IsLoaded("Persistent"));
  EXPECT_EQ(GameObject::Find("Persistent object"), nullptr);
}

TEST_F(SceneTest, AnAsynchronousLoadReportsProgressOverAFewFrames) {
  scenes_.LoadScene("MainMenu");
  std::shared_ptr<AsyncLoad> load = scenes_.LoadSceneAsync("Urban");
  ASSERT_NE(load, nullptr);
  EXPECT_TRUE(scenes_.IsLoading("Urban"));
  std::vector<float> progress;
  // The cap of ten steps keeps a load that never finishes from hanging the test.
  while (!load->isDone() && progress.size() < 10) {
    engine_.Step();
    progress.push_back(load->progress());
  }
  ASSERT_TRUE(load->isDone());
  ASSERT_GE(progress.size(), 3u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // Progress after the first step lies strictly between 0 and 1, so the load neither stalls nor
  // completes in one frame.
  EXPECT_GT(progress.front(), 0.0f);
  EXPECT_LT(progress.front(), 1.0f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_TRUE(scenes_.IsLoaded("Urban"));
  EXPECT_FALSE(scenes_.IsLoaded("MainMenu"));
  EXPECT_FALSE(scenes_.IsLoading("Urban"));
}

TEST_F(SceneTest, AnAsynchronousLoadWaitsForActivationWhenHeld) {
  std::shared_ptr<AsyncLoad> load = scenes_.LoadSceneAsync("Urban", LoadSceneMode::Additive);
  load->allowSceneActivation = false;
  Frames(10);
  // With activation held, progress stops at 0.9 however many frames pass, and the scene does not
  // count as loaded. Once allowed, a single frame completes it.
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(scenes_.IsLoaded("Urban"));
  load->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(scenes_.IsLoaded("Urban"));
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsSurviveSingleLoads) {
  scenes_.LoadScene("MainMenu");
  GameObject* keeper = GameObject::Create("save handler");
  GameObject* child = GameObject::Create("child", &keeper->transform());
  DontDestroyOnLoad(child);  // keeps its root
  Handle<GameObject> kept = keeper;
  // Two single loads run in a row, the second going back to the first scene's name, to show that
  // keeping the object is not a one-time exemption.
  scenes_.LoadScene("Urban");
  scenes_.LoadScene("MainMenu");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->scene()->name(), "DontDestroyOnLoad");
  // The child was the one passed in, but its root moved as well and the pair stays in one scene.
  EXPECT_EQ(child->scene(), kept->scene());
  EXPECT_EQ(GameObject::Find("child"), child);
}

TEST_F(SceneTest, UnregisteredNamesAreRefusedWithALogLine) {
  LogCapture log;
  EXPECT_FALSE(scenes_.LoadScene("../../etc/passwd"));
  EXPECT_EQ(scenes_.LoadSceneAsync("Nowhere"), nullptr);
  // Urban is registered but was never loaded, so unloading it is refused too and adds to the four
  // errors counted below.
  EXPECT_FALSE(scenes_.UnloadScene("Urban"));
  EXPECT_EQ(Instantiate("ghost", Vec3{}, Quat::Identity()), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
  EXPECT_TRUE(log.Contains("Scene '../../etc/passwd' couldn't be loaded because it is not registered."));
  EXPECT_TRUE(log.Contains("Template 'ghost' couldn't be instantiated because it is not registered."));
  EXPECT_EQ(scenes_.sceneCount(), 0u);
}

TEST_F(SceneTest, ALoadAskedForDuringAFrameIsAppliedAtItsEnd) {
  scenes_.LoadScene("MainMenu");
  struct Loader : Component {
    bool sawOldScene = false;
    void Update() override {
      SceneManager::Current().LoadScene("Urban");
      sawOldScene = SceneManager::Current().IsLoaded("MainMenu");
    }
  };
  Handle<Loader> loader = GameObject::Find("MainMenu object")->AddComponent<Loader>();
  bool renderedOldScene = false;
  // Rendering comes after Update in the frame, so seeing the old scene here shows that the load
  // was still pending when the frame was drawn.
  engine_.SetRenderer([&] { renderedOldScene = scenes_.IsLoaded("MainMenu"); });
  engine_.Step();
  EXPECT_TRUE(renderedOldScene);
  EXPECT_FALSE(loader);
  EXPECT_TRUE(scenes_.IsLoaded("Urban"));
}

TEST_F(SceneTest, ALoadAskedForFromACallbackBetweenFramesWaitsForTheFrameEnd) {
  scenes_.LoadScene("MainMenu");
  struct LoadsOnAwake : Component {
    bool awakeFinished = false;
    void Awake() override {
      // Awake runs inside AddComponent, with no frame in progress. Applying the load here would
      // destroy the component while its own Awake is still running, so the load is queued and
      // Urban counts as loading until the next step ends.
      SceneManager::Current().LoadScene("Urban");
      awakeFinished = true;
    }
  };
  Handle<LoadsOnAwake> loader = GameObject::Create("loader")->AddComponent<LoadsOnAwake>();
  ASSERT_TRUE(loader);
  EXPECT_TRUE(loader->awakeFinished);
  EXPECT_TRUE(scenes_.IsLoading("Urban"));
  engine_.Step();
  EXPECT_FALSE(loader);
  EXPECT_TRUE(scenes_.IsLoaded("Urban"));
}

TEST_F(SceneTest, TemplatesInstantiateAtAPoseOrUnderAParent) {
  world_.templates.Register("marine", [](GameObject& root) {
    root.tag = "Player";
    GameObject::Create("gun", &root.transform())->transform().localPosition = {0, 1, 0};
  });
  GameObject* placed = Instantiate("marine", Vec3{3, 0, 0}, Quat::Euler(0, 90, 0));
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->name, "marine(Clone)");
  EXPECT_EQ(placed->tag, "Player");
  // The gun sits at (0, 1, 0) under the root. A yaw of 90 degrees turns about the y axis and
  // leaves that offset alone, so its world position is (3, 1, 0).
  EXPECT_NEAR(placed->transform().GetChild(0)->position().x, 3, 1e-5);
  EXPECT_NEAR(placed->transform().GetChild(0)->position().y, 1, 1e-5);

  GameObject* holder = GameObject::Create("holder");
  GameObject* held = Instantiate("marine", &holder->transform());
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->transform().parent(), &holder->transform());
}

TEST_F(SceneTest, ABuilderThatThrowsIsLogged) {
  scenes_.RegisterScene("Broken", [](Scene&) { throw std::runtime_error("bad data"); });
  world_.templates.Register("broken", [](GameObject&) { throw std::runtime_error("bad model"); });
  LogCapture log;
  EXPECT_NO_THROW(scenes_.LoadScene("Broken"));
  EXPECT_EQ(Instantiate("broken"), nullptr);
  engine_.Step();
  EXPECT_TRUE(log.Contains("Scene 'Broken' failed to build: bad data"));
  EXPECT_TRUE(log.Contains("Template 'broken' failed to build: bad model"));
  // The template's root existed when its builder threw; an empty object list after the step shows
  // that the half-built object was removed.
  EXPECT_TRUE(world_.objects.Objects().empty());
}

}  // namespace
}  // namespace brimhold::testing
