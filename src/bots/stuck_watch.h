#pragma once

#include "platform/math/vec3.h"

namespace brimhold {

// What a bot tries, in turn, when it has not got anywhere.
enum class Unstick { None, Jump, Strafe, Repath };

// Tells when a bot that means to move has stayed within `Distance` of one spot for
// `Seconds`, and which way out to try next: jump, then strafe, then a new path.
class StuckWatch {
public:
  static constexpr float Distance = 1.0f;
  static constexpr float Seconds = 1.5f;

  // Where the bot is now, while it wants to move; the answer is what to try, if anything.
  Unstick Note(Vec3 position, float dt);
  // The bot stood still on purpose (fighting, holding a position): start over from here.
  void Reset(Vec3 position);

private:
  Vec3 anchor_;
  float still_ = 0;
  int tries_ = 0;
  bool anchored_ = false;
};

}  // namespace brimhold
