#pragma once

namespace brimhold {

// How fast a player moves, in metres and seconds. The local player's movement starts from
// these, and the room server's guard bounds what a body may cover by them.
struct MovementRules {
  float walkSpeed = 4;
  float runSpeed = 7;  // sprinting
  float crouchSpeed = 2;
  float jumpSpeed = 8;
  float gravity = 20;
};

inline constexpr MovementRules PlayerMovementRules{};

}  // namespace brimhold
