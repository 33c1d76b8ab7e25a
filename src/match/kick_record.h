#pragma once

#include <string>

namespace brimhold {

class Component;

// What the match manager asks of the scene's kick vote: whether a user id was kicked
// from this room, and to hold back a new kick vote right after a round change. The vote
// installs itself when it wakes.
class IKickRecord {
public:
  virtual ~IKickRecord() = default;
  virtual bool WasKicked(const std::string& userId) const = 0;
  virtual void MarkCooldownTime() = 0;

  // The record of the current client context, or null while there is none; a destroyed
  // record reads as none.
  static IKickRecord* Current();
  // A component that implements IKickRecord (anything else installs none).
  static void InstallCurrent(Component* record);
};

}  // namespace brimhold
