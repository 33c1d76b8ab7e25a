#pragma once

#include "bots/bot_flags.h"

namespace brimhold {

// The flags of capture the flag as the current client's mode holds them.
class ModeFlags final : public IBotFlags {
public:
  std::optional<Vec3> FlagPosition(Team team) const override;
  bool FlagAtBase(Team team) const override;
  bool LocalPlayerCarriesFlag() const override;

  // The one every bot reads through; it keeps no state of its own.
  static const ModeFlags& Shared();
};

}  // namespace brimhold
