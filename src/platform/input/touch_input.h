#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/vec2.h"

namespace brimhold {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as seen during a frame; positions are screen pixels.
struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // moved since the previous frame
  TouchPhase phase = TouchPhase::Began;

  bool operator==(const Touch&) const = default;
};

// The touches of one client. A platform event pump feeds finger events between frames;
// the list a frame sees holds every finger known before the frame began: a new finger
// reads Began for one frame, then Moved or Stationary, and a lifted one Ended (or
// Canceled) for one frame before it goes. A finger lifted in the frame it touched down
// still shows Began first and Ended in the next frame.
class TouchInput {
public:
  void Begin(int fingerId, Vec2 position);
  void MoveTo(int fingerId, Vec2 position);
  void End(int fingerId, Vec2 position);
  void Cancel(int fingerId);

  // This frame's touches in finger id order, as phones list them.
  const std::vector<Touch>& Touches();
  int touchCount() { return static_cast<int>(Touches().size()); }

private:
  enum class EventKind { Begin, Move, End, Cancel };
  struct Event {
    EventKind kind;
    int fingerId;
    Vec2 position;
    std::int64_t fedInFrame;  // seen from the next frame on
  };

  bool Settled() const;
  void Roll(std::int64_t frame);
  // False when the event has to wait for the next frame.
  bool Apply(const Event& event);
  Touch* Find(int fingerId);

  std::vector<Event> pending_;
  std::vector<Touch> touches_;
  std::int64_t builtFrame_ = 0;
};

}  // namespace brimhold
