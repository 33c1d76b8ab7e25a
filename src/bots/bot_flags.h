#pragma once

#include <optional>

#include "match/team.h"
#include "platform/math/vec3.h"

namespace brimhold {

// What a bot needs to know of the flags in capture the flag, as the mode shows it. The
// mode installs one on each client; without one bots take the flag bases of the map as
// where the flags are.
class IBotFlags {
public:
  virtual ~IBotFlags() = default;
  // Where the team's flag is now (at its base, carried or dropped); nullopt when unknown.
  virtual std::optional<Vec3> FlagPosition(Team team) const = 0;
  virtual bool FlagAtBase(Team team) const = 0;
  // Whether the local player carries the other team's flag.
  virtual bool LocalPlayerCarriesFlag() const = 0;

  // The flags of the current client context; null when the mode installed none.
  static const IBotFlags* Current();
  // Not owned; null removes it.
  static void InstallCurrent(const IBotFlags* flags);
};

}  // namespace brimhold
