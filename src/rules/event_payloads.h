#pragma once

#include <cstdint>
#include <string>

#include "platform/math/vec3.h"

namespace brimhold {

// The payloads of the game's events that carry a record, declared once: the raiser writes
// them, every receiver and the room server's guard read them, as an array of the fields in
// the order Visit() names them (platform/net/value_record.h). A payload that does not read
// whole is refused.

// Damage (to one player): the amount, the weapon id (-1 for none), where the shot came
// from, whether it hit the head.
struct DamageEvent {
  float damage = 0;
  std::int32_t weapon = -1;
  Vec3 origin;
  bool headshot = false;

  template <class V> void Visit(V& v) {
    v(damage);
    v(weapon);
    v(origin);
    v(headshot);
  }
};

// Kill (from the victim, to everyone): who is credited (-1 for no one), whether by a
// headshot, with which weapon id.
struct KillEvent {
  std::int32_t killer = -1;
  bool headshot = false;
  std::int32_t weapon = -1;

  template <class V> void Visit(V& v) {
    v(killer);
    v(headshot);
    v(weapon);
  }
};

// KillFeedMessage: a line of the kill feed, killer (or actor), how, victim (or none).
struct KillFeedEvent {
  std::int32_t killer = -1;
  std::string method;
  std::int32_t victim = -1;

  template <class V> void Visit(V& v) {
    v(killer);
    v(method);
    v(victim);
  }
};

// DeployKit: where a thrown kit starts, the force it is thrown with, the kit's kind byte.
struct DeployKitEvent {
  Vec3 position;
  Vec3 force;
  std::uint8_t kit = 0;

  template <class V> void Visit(V& v) {
    v(position);
    v(force);
    v(kit);
  }
};

}  // namespace brimhold
