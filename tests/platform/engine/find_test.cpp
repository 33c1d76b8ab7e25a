/*
 * Looks up components and objects in a three-level chain, root over middle over leaf, through the
 * object itself, its children, its parents and the whole world. Finding goes by type, name or tag,
 * and inactive or destroyed things drop out of the results.
 */
#include "engine_fixture.h"

namespace brimhold::testing {
namespace {

// Being a Marker too, it answers searches for either type, while a plain Marker does not answer
// one for Special.
struct Special : Marker {};

class FindTest : public EngineTest {
protected:
  GameObject& root = *GameObject::Create("root");
  GameObject& middle = *GameObject::Create("middle", &root.transform());
  GameObject& leaf = *GameObject::Create("leaf", &middle.transform());
};

TEST_F(FindTest, ComponentsOnSelfChildrenAndParents) {
  Marker* onRoot = root.AddComponent<Marker>();
  Special* onLeaf = leaf.AddComponent<Special>();
  EXPECT_EQ(root.GetComponent<Marker>(), onRoot);
  EXPECT_EQ(root.GetComponent<Special>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Special>(), onLeaf);
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), onLeaf);  // self first
  EXPECT_EQ(middle.GetComponentInParent<Marker>(), onRoot);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{onRoot, onLeaf}));
  EXPECT_EQ(onLeaf->GetComponent<Special>(), onLeaf);
}

TEST_F(FindTest, InactiveChildrenAreSkippedUnlessAskedFor) {
  Special* onLeaf = leaf.AddComponent<Special>();
  // The leaf stays active itself, but its inactive parent is enough to hide it from a search that
  // does not ask for inactive objects.
  middle.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Special>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Special>(true), onLeaf);
  EXPECT_TRUE(root.GetComponentsInChildren<Special>().empty());
  EXPECT_EQ(root.GetComponentsInChildren<Special>(true).size(), 1u);
}

TEST_F(FindTest, SceneWideSearchesSeeActiveObjectsOnly) {
  Special* onMiddle = middle.AddComponent<Special>();
  leaf.tag = "Player";
  GameObject* loose = GameObject::Create("loose");
  loose->tag = "Player";
  EXPECT_EQ(FindObjectOfType<Special>(), onMiddle);
  EXPECT_EQ(GameObject::Find("leaf"), &leaf);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{&leaf, loose}));
  EXPECT_TRUE(loose->CompareTag("Player"));

  // This takes the leaf out along with its parent, while loose sits outside the chain and is still
  // found by tag.
  middle.SetActive(false);
  EXPECT_EQ(FindObjectOfType<Special>(), nullptr);
  EXPECT_EQ(GameObject::Find("leaf"), nullptr);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{loose}));
  EXPECT_EQ(GameObject::Find("nobody"), nullptr);
}

TEST_F(FindTest, ADestroyedComponentIsNotFound) {
  Marker* marker = root.AddComponent<Marker>();
  Destroy(marker);
  // Destroy takes effect at the end of the frame, so a step has to run before the lookups.
  engine.Step();
  EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
  EXPECT_TRUE(FindObjectsOfType<Marker>().empty());
}

}  // namespace
}  // namespace brimhold::testing
