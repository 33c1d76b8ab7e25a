/*
 * Covers loading and unloading scenes, creating objects from templates, and what survives a change
 * of scene. Scenes and templates are registered under a name with a builder function, which fills
 * them when they are loaded or instantiated. A single load replaces what is loaded, an additive
 * one adds to it, and an asynchronous one advances with the frames. Loads asked for while a frame
 * or a callback is running are put off to the end of the frame, so the objects asking for them are
 * not destroyed in the middle of a call.
 */
#include "engine_fixture.h"
#include "platform/engine/transform_math.h"
#include "platform/log/log.h"

namespace brimhold::testing {
namespace {

class SceneTest : public EngineTest {
protected:
  // Each scene holds one object named after it, which lets a test tell by name whose contents are
  // alive. The captured name points to a string literal, so it stays valid for as long as the
  // builder does. The scenes reference is declared below but already bound when this body runs.
  SceneTest() {
    for (const char* name : {"MainMenu", "Urban", "Persistent"})
      scenes.RegisterScene(name, [name](Scene&) { GameObject::Create(std::string(name) + " object"); });
  }

  SceneManager& scenes = world.scenes;
};

TEST_F(SceneTest, ASingleLoadReplacesEveryLoadedScene) {
  ASSERT_TRUE(scenes.LoadScene("MainMenu"));
  ASSERT_TRUE(scenes.LoadScene("Persistent", LoadSceneMode::Additive));
  Handle<GameObject> menuObject = GameObject::Find("MainMenu object");
  ASSERT_TRUE(menuObject);
  EXPECT_EQ(menuObject->scene(), scenes.GetSceneByName("MainMenu"));

  ASSERT_TRUE(scenes.LoadScene("Urban"));
  EXPECT_TRUE(scenes.IsLoaded("Urban"));
  EXPECT_FALSE(scenes.IsLoaded("MainMenu"));
  EXPECT_FALSE(scenes.IsLoaded("Persistent"));
  // The handle turns false once its object is destroyed, where a plain pointer would dangle.
  EXPECT_FALSE(menuObject);
  EXPECT_EQ(scenes.GetActiveScene()->name(), "Urban");
  EXPECT_EQ(scenes.sceneCount(), 1u);
}

TEST_F(SceneTest, AnAdditiveLoadKeepsTheActiveScene) {
  scenes.LoadScene("MainMenu");
  scenes.LoadScene("Persistent", LoadSceneMode::Additive);
  EXPECT_TRUE(scenes.IsLoaded("MainMenu"));
  EXPECT_TRUE(scenes.IsLoaded("Persistent"));
  EXPECT_EQ(scenes.GetActiveScene()->name(), "MainMenu");
  EXPECT_EQ(GameObject::Find("Persistent object")->scene()->name(), "Persistent");

  EXPECT_TRUE(scenes.UnloadScene("Persistent"));
  EXPECT_FALSE(scenes.IsLoaded("Persistent"));
  EXPECT_EQ(GameObject::Find("Persistent object"), nullptr);
}

TEST_F(SceneTest, AnAsynchronousLoadReportsProgressOverAFewFrames) {
  scenes.LoadScene("MainMenu");
  std::shared_ptr<AsyncLoad> load = scenes.LoadSceneAsync("Urban");
  ASSERT_NE(load, nullptr);
  EXPECT_TRUE(scenes.IsLoading("Urban"));
  std::vector<float> progress;
  // The limit of ten keeps a load that does not finish from hanging the test.
  while (!load->isDone() && progress.size() < 10) {
    engine.Step();
    progress.push_back(load->progress());
  }
  ASSERT_TRUE(load->isDone());
  ASSERT_GE(progress.size(), 3u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GT(progress.front(), 0.0f);
  EXPECT_LT(progress.front(), 1.0f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_TRUE(scenes.IsLoaded("Urban"));
  EXPECT_FALSE(scenes.IsLoaded("MainMenu"));
  EXPECT_FALSE(scenes.IsLoading("Urban"));
}

TEST_F(SceneTest, AnAsynchronousLoadWaitsForActivationWhenHeld) {
  std::shared_ptr<AsyncLoad> load = scenes.LoadSceneAsync("Urban", LoadSceneMode::Additive);
  load->allowSceneActivation = false;
  Frames(10);
  // While held, progress stops at 0.9 and the scene stays unloaded; after release a single frame
  // finishes the load.
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(scenes.IsLoaded("Urban"));
  load->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(scenes.IsLoaded("Urban"));
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsSurviveSingleLoads) {
  scenes.LoadScene("MainMenu");
  GameObject* keeper = GameObject::Create("save handler");
  GameObject* child = GameObject::Create("child", &keeper->transform());
  DontDestroyOnLoad(child);  // keeps its root
  Handle<GameObject> kept = keeper;
  scenes.LoadScene("Urban");
  scenes.LoadScene("MainMenu");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->scene()->name(), "DontDestroyOnLoad");
  EXPECT_EQ(child->scene(), kept->scene());
  EXPECT_EQ(GameObject::Find("child"), child);
}

TEST_F(SceneTest, UnregisteredNamesAreRefusedWithALogLine) {
  LogCapture log;
  EXPECT_FALSE(scenes.LoadScene("../../etc/passwd"));
  EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_FALSE(scenes.UnloadScene("Urban"));
  EXPECT_EQ(Instantiate("ghost", Vec3{}, Quat::Identity()), nullptr);
  // One error for each refused request: the load, the asynchronous load, the unload and the
  // instantiation.
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
  EXPECT_TRUE(log.Contains("Scene '../../etc/passwd' couldn't be loaded because it is not registered."));
  EXPECT_TRUE(log.Contains("Template 'ghost' couldn't be instantiated because it is not registered."));
  EXPECT_EQ(scenes.sceneCount(), 0u);
}

TEST_F(SceneTest, ALoadAskedForDuringAFrameIsAppliedAtItsEnd) {
  scenes.LoadScene("MainMenu");
  struct Loader : Component {
    bool sawOldScene = false;
    void Update() override {
      // Taking effect here would destroy this component in the middle of its own Update. The old
      // scene therefore stays through rendering, and the swap follows within the same Step.
      SceneManager::Current().LoadScene("Urban");
      sawOldScene = SceneManager::Current().IsLoaded("MainMenu");
    }
  };
  Handle<Loader> loader = GameObject::Find("MainMenu object")->AddComponent<Loader>();
  bool renderedOldScene = false;
  engine.SetRenderer([&] { renderedOldScene = scenes.IsLoaded("MainMenu"); });
  engine.Step();
  EXPECT_TRUE(renderedOldScene);
  EXPECT_FALSE(loader);
  EXPECT_TRUE(scenes.IsLoaded("Urban"));
}

TEST_F(SceneTest, ALoadAskedForFromACallbackBetweenFramesWaitsForTheFrameEnd) {
  scenes.LoadScene("MainMenu");
  struct LoadsOnAwake : Component {
    bool awakeFinished = false;
    void Awake() override {
      SceneManager::Current().LoadScene("Urban");
      awakeFinished = true;
    }
  };
  Handle<LoadsOnAwake> loader = GameObject::Create("loader")->AddComponent<LoadsOnAwake>();
  ASSERT_TRUE(loader);
  EXPECT_TRUE(loader->awakeFinished);
  // No frame is running, but the request came from inside Awake, so the load is still pending. The
  // next step carries it out and destroys the loader along with the old scene.
  EXPECT_TRUE(scenes.IsLoading("Urban"));
  engine.Step();
  EXPECT_FALSE(loader);
  EXPECT_TRUE(scenes.IsLoaded("Urban"));
}

TEST_F(SceneTest, TemplatesInstantiateAtAPoseOrUnderAParent) {
  world.templates.Register("marine", [](GameObject& root) {
    root.tag = "Player";
    GameObject::Create("gun", &root.transform())->transform().localPosition = {0, 1, 0};
  });
  GameObject* placed = Instantiate("marine", Vec3{3, 0, 0}, transform_math::FromEuler({0, 90, 0}));
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->name, "marine(Clone)");
  EXPECT_EQ(placed->tag, "Player");
  // The gun sits one unit up from the marine, and a turn about the vertical axis leaves that
  // offset alone, so (3, 0, 0) plus (0, 1, 0) gives (3, 1, 0).
  EXPECT_NEAR(placed->transform().GetChild(0)->position().x, 3, 1e-5);
  EXPECT_NEAR(placed->transform().GetChild(0)->position().y, 1, 1e-5);

  GameObject* holder = GameObject::Create("holder");
  GameObject* held = Instantiate("marine", &holder->transform());
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->transform().parent(), &holder->transform());
}

TEST_F(SceneTest, ABuilderThatThrowsIsLogged) {
  scenes.RegisterScene("Broken", [](Scene&) { throw std::runtime_error("bad data"); });
  world.templates.Register("broken", [](GameObject&) { throw std::runtime_error("bad model"); });
  LogCapture log;
  EXPECT_NO_THROW(scenes.LoadScene("Broken"));
  EXPECT_EQ(Instantiate("broken"), nullptr);
  // The step lets pending destruction finish before the object list is checked, so nothing
  // half-built may be left in it.
  engine.Step();
  EXPECT_TRUE(log.Contains("Scene 'Broken' failed to build: bad data"));
  EXPECT_TRUE(log.Contains("Template 'broken' failed to build: bad model"));
  EXPECT_TRUE(world.objects.Objects().empty());
}

}  // namespace
}  // namespace brimhold::testing
