#pragma once

#include <string_view>

#include "match/team.h"
#include "platform/encoding/enum_names.h"
#include "platform/net/client_state.h"

namespace brimhold {

struct EnumUtils {
  // RGF and Marines swap; All, None and any other value stay as they are.
  static constexpr Team GetOtherTeam(Team team) {
    switch (team) {
      case Team::RGF:
        return Team::Marines;
      case Team::Marines:
        return Team::RGF;
      default:
        return team;
    }
  }

  // The rich-text colour of a connection state on the menu: red while going away or gone.
  static constexpr std::string_view GetColor(ClientState state) {
    switch (state) {
      case ClientState::DisconnectingFromMasterServer:
      case ClientState::Disconnected:
        return "red";
      default:
        return "white";
    }
  }

  // The display key attached to a value (an attachment slot's "sight", ...), or its name.
  template <NamedEnum E> static constexpr std::string_view GetDescription(E value) {
    return brimhold::GetDescription(value);
  }
};

}  // namespace brimhold
