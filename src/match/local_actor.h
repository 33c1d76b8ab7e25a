#pragma once

#include <functional>

namespace brimhold {

// The actor number of the local player in the current room, as the network client knows
// it. The network client installs the source when it is created; until then, and whenever
// the source is cleared, there is no local actor.
class LocalActor {
public:
  static constexpr int None = -1;

  using Source = std::function<int()>;

  // The local actor number of the current client context, or None.
  static int Number();
  static void SetSource(Source source);
};

}  // namespace brimhold
