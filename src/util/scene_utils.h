#pragma once

#include <span>

namespace brimhold {
class GameObject;
}

namespace brimhold::utility {

// Activates or deactivates every object given; null entries are skipped.
void SetActive(std::span<GameObject* const> objects, bool enabled);

// Loads the scene of long-lived managers additively, once per client, unless it is
// loaded or loading already.
void AssertPersistentSceneIsLoaded();

}  // namespace brimhold::utility
