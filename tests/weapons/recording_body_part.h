#pragma once

#include <vector>

#include "damage/body_part.h"

namespace brimhold::testing {

// A hit box that keeps every hit it is handed.
class RecordingBodyPart : public BodyPart {
public:
  struct Hit {
    float damage;
    int weaponID;
    Vec3 origin;
    Vec3 hitPoint;
  };

  void Damage(float damage, int weaponID, const Vec3& origin, const Vec3& hitPoint) override {
    hits.push_back({damage, weaponID, origin, hitPoint});
  }

  std::vector<Hit> hits;
};

}  // namespace brimhold::testing
