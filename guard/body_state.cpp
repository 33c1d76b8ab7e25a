/*
 * Reduces one player stream entry to the position and weapon it carries, choosing a reader by the
 * entry's form. A field the entry lacks stays empty, so callers can tell "not sent" from zero.
 */
#include "guard/body_state.h"

namespace brimhold::guard {
namespace {

std::optional<BodyState> FromLanes(const protocol::StreamLanes& lanes) {
  BodyState state;
  // Lanes hold whole numbers of position steps: a lane of 200 becomes 200 * kPositionStep.
  if (lanes.Has(PlayerStreamMovement::kHasPosition))
    state.position = Vec3{static_cast<float>(lanes.at[protocol::kLanePositionX]) * protocol::kPositionStep,
                          static_cast<float>(lanes.at[protocol::kLanePositionY]) * protocol::kPositionStep,
                          static_cast<float>(lanes.at[protocol::kLanePositionZ]) * protocol::kPositionStep};
  if (lanes.kind == protocol::StreamRecordKind::PlayerItem) state.weaponId = lanes.at[protocol::kLaneWeaponId];
  return state;
}

std::optional<BodyState> FromValues(const ValueArray& values) {
  BodyState state;
  protocol::PlayerStreamRecord item;
  PlayerStreamMovement movement;
  // The item record is tried first because it carries movement and a weapon; a plain movement
  // record is the fallback and leaves weaponId empty.
  if (protocol::ReadPlayerStreamRecord(values, item)) {
    movement = item.movement;
    state.weaponId = item.weaponId;
  } else if (!protocol::ReadPlayerStreamRecord(values, movement)) {
    return std::nullopt;
  }
  if (movement.Has(PlayerStreamMovement::kHasPosition)) state.position = movement.position;
  return state;
}

}  // namespace

std::optional<BodyState> ReadBodyState(const protocol::StreamEntry& entry) {
  switch (entry.form) {
    case protocol::StreamForm::Whole:
      return FromLanes(entry.lanes);
    case protocol::StreamForm::Tagged:
      return FromValues(entry.values);
    case protocol::StreamForm::Delta:
      break;  // deltas come only from the server
  }
  return std::nullopt;
}

}  // namespace brimhold::guard
