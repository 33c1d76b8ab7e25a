#pragma once

#include <optional>

#include "match/team.h"
#include "platform/math/vec3.h"

namespace brimhold {

// What a bot needs to know of the flags in capture the flag. Bots read the mode's own flags
// unless another is installed (a test's); where a flag is unknown they take its base on the
// map.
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
