/*
 * Judges flag calls by where the caller's streamed body stands and where each flag was last known
 * to lie. Check returns the reason for an objection, or null for none. It tests a call before
 * Follow applies it, because a pickup erases the very place it is measured against.
 */
#include "guard/flag_check.h"

#include <cmath>
#include <string>

#include "rules/flag_rules.h"
#include "rules/map_data.h"

namespace brimhold::guard {

std::optional<Vec3> FlagCheck::Base(const MapRules& map, std::size_t flag) {
  const auto found = map.flagBases.find(std::string(MapTeamNames[flag]));
  return found == map.flagBases.end() ? std::nullopt : std::optional(found->second);
}

const char* FlagCheck::Check(const protocol::Rpc& call, std::int32_t sender, std::int32_t master,
                             const TrackedBody* body, const MapRules* map) {
  const std::int32_t index = call.viewId - FlagRules::FirstViewId;
  if (index < 0 || index > 1) return nullptr;
  const auto flag = static_cast<std::size_t>(index);
  const bool touch = call.method == FlagRules::PickupCall, capture = call.method == FlagRules::CaptureCall;
  if (!map) return touch || capture ? "a flag call on a map the guard does not know" : nullptr;
  // A different map pointer puts both flags back at their bases, dropping places learnt on the
  // previous map.
  if (map != map_) {
    map_ = map;
    at_ = {Base(*map, 0), Base(*map, 1)};
  }
  if (touch || capture) {
    if (!body) return "a flag call from a member with no body";
    // With no known place, as while the flag is carried, there is no distance to test.
    if (touch && at_[flag]) {
      const Vec3 offset = body->position - *at_[flag];
      if (std::hypot(offset.x, offset.z) > FlagRules::TouchRadius + SlackMetres ||
          std::abs(offset.y) > FlagRules::TouchHeight + SlackMetres)
        return "a flag touched by a member whose stream puts it elsewhere";
    }
    // A capture is measured at the other flag's base: Base 1 for flag 0. Without that base every
    // capture is refused.
    const std::optional<Vec3> own = Base(*map, 1 - flag);
    if (capture && (!own || Vec3::Distance(body->position + FlagRules::CarriedAt, *own) >
                                FlagRules::CaptureDistance + SlackMetres))
      return "a flag captured by a member whose stream puts it elsewhere";
  }
  // Drop, return and state calls move the record only when the master sends them; from others they
  // change nothing here.
  if (touch || capture || sender == master) Follow(call, flag, *map);
  return nullptr;
}

void FlagCheck::Follow(const protocol::Rpc& call, std::size_t flag, const MapRules& map) {
  const Vec3* place = nullptr;
  if (call.method == FlagRules::DropCall && call.args.size() == 1) place = call.args[0].As<Vec3>();
  // Carrier 0 puts the flag at args[1]; carrier 3, or an argument of the wrong type, clears its
  // place.
  if (call.method == FlagRules::StateCall && call.args.size() == 2) {
    const std::int32_t* carrier = call.args[0].As<std::int32_t>();
    place = carrier && *carrier == 0 ? call.args[1].As<Vec3>() : nullptr;
    if (!place) at_[flag].reset();
  }
  if (place) at_[flag] = *place;
  if (call.method == FlagRules::PickupCall) at_[flag].reset();
  if (call.method == FlagRules::ReturnCall || call.method == FlagRules::CaptureCall) at_[flag] = Base(map, flag);
}

}  // namespace brimhold::guard
