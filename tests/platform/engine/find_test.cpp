/*
 * Looks up components and objects in a three-level chain, root, middle and leaf, by type, name and
 * tag. Searches run down from an object, up from it, or across the whole scene, and the tests
 * switch objects off to see which searches still reach them. Results in lists are compared in
 * order as well as content.
 */
#include "engine_fixture.h"

namespace brimhold::testing {
namespace {

// Derives from Marker, so a search for Marker finds a Special too, but not the other way round.
struct Special : Marker {};

class FindTest : public EngineTest {
protected:
  // The order of these members matters: each one uses the transform of the one before it as its
  // parent.
  GameObject& root_ = *GameObject::Create("root");
  GameObject& middle_ = *GameObject::Create("middle", &root_.transform());
  GameObject& leaf_ = *GameObject::Create("leaf", &middle_.transform());
};

TEST_F(FindTest, ComponentsOnSelfChildrenAndParents) {
  Marker* onRoot = root_.AddComponent<Marker>();
  Special* onLeaf = leaf_.AddComponent<Special>();
  EXPECT_EQ(root_.GetComponent<Marker>(), onRoot);
  EXPECT_EQ(root_.GetComponent<Special>(), nullptr);
  EXPECT_EQ(root_.GetComponentInChildren<Special>(), onLeaf);
  EXPECT_EQ(leaf_.GetComponentInParent<Marker>(), onLeaf);  // self first
  EXPECT_EQ(middle_.GetComponentInParent<Marker>(), onRoot);
  EXPECT_EQ(root_.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{onRoot, onLeaf}));
  EXPECT_EQ(onLeaf->GetComponent<Special>(), onLeaf);
}

TEST_F(FindTest, InactiveChildrenAreSkippedUnlessAskedFor) {
  Special* onLeaf = leaf_.AddComponent<Special>();
  // The leaf was not switched off itself; an inactive parent is enough to hide it from a default
  // search.
  middle_.SetActive(false);
  EXPECT_EQ(root_.GetComponentInChildren<Special>(), nullptr);
  EXPECT_EQ(root_.GetComponentInChildren<Special>(true), onLeaf);
  EXPECT_TRUE(root_.GetComponentsInChildren<Special>().empty());
  EXPECT_EQ(root_.GetComponentsInChildren<Special>(true).size(), 1u);
}

TEST_F(FindTest, SceneWideSearchesSeeActiveObjectsOnly) {
  Special* onMiddle = middle_.AddComponent<Special>();
  leaf_.tag = "Player";
  GameObject* loose = GameObject::Create("loose");
  loose->tag = "Player";
  EXPECT_EQ(FindObjectOfType<Special>(), onMiddle);
  EXPECT_EQ(GameObject::Find("leaf"), &leaf_);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{&leaf_, loose}));
  EXPECT_TRUE(loose->CompareTag("Player"));

  // This hides the leaf below it as well, by name and by tag, while loose stays visible because it
  // has no parent here.
  middle_.SetActive(false);
  EXPECT_EQ(FindObjectOfType<Special>(), nullptr);
  EXPECT_EQ(GameObject::Find("leaf"), nullptr);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{loose}));
  EXPECT_EQ(GameObject::Find("nobody"), nullptr);
}

TEST_F(FindTest, ADestroyedComponentIsNotFound) {
  Marker* marker = root_.AddComponent<Marker>();
  Destroy(marker);
  // Destroy waits for the end of the frame, so without this step the marker would still be found.
  engine_.Step();
  EXPECT_EQ(root_.GetComponent<Marker>(), nullptr);
  EXPECT_TRUE(FindObjectsOfType<Marker>().empty());
}

}  // namespace
}  // namespace brimhold::testing
