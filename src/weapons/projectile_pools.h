#pragma once

#include <string_view>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace brimhold {

class GameObject;

// The pools that bullets, bullet holes and impacts come from, one per template, made in
// the active scene the first time a template is asked for (so a new round's scene gets
// fresh pools). The pools keep handles: an object destroyed elsewhere (a bullet hole on a
// body that went) is dropped, never reused.

// A pooled object of the template, placed and active; null when the template does not
// instantiate.
GameObject* SpawnPooled(std::string_view templateName, Vec3 position, Quat rotation);
// Back to the pool that made it (deactivated); an object no pool made is deactivated.
void ReturnToPool(GameObject& object);

}  // namespace brimhold
