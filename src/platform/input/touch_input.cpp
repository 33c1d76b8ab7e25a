#include "platform/input/touch_input.h"

#include <string>

#include "platform/engine/clock.h"
#include "platform/log/log.h"

namespace brimhold {

void TouchInput::Begin(int fingerId, Vec2 position) { pending_.push_back({EventKind::Begin, fingerId, position}); }
void TouchInput::MoveTo(int fingerId, Vec2 position) { pending_.push_back({EventKind::Move, fingerId, position}); }
void TouchInput::End(int fingerId, Vec2 position) { pending_.push_back({EventKind::End, fingerId, position}); }
void TouchInput::Cancel(int fingerId) { pending_.push_back({EventKind::Cancel, fingerId, {}}); }

const std::vector<Touch>& TouchInput::Touches() {
  const std::int64_t frame = Time::Current().frameCount();
  if (frame != builtFrame_) {
    builtFrame_ = frame;
    Roll();
  }
  return touches_;
}

Touch* TouchInput::Find(int fingerId) {
  for (Touch& touch : touches_)
    if (touch.fingerId == fingerId) return &touch;
  return nullptr;
}

void TouchInput::Roll() {
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }
  std::vector<Event> events;
  events.swap(pending_);
  for (const Event& event : events)
    if (!Apply(event)) pending_.push_back(event);
}

bool TouchInput::Apply(const Event& event) {
  Touch* touch = Find(event.fingerId);
  if (event.kind == EventKind::Begin) {
    if (touch) {
      LogWarning("Touch " + std::to_string(event.fingerId) + " began twice.");
      return true;
    }
    touches_.push_back({event.fingerId, event.position, {}, TouchPhase::Began});
    return true;
  }
  if (!touch) return true;  // a finger that never touched down here
  if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return false;
  if (event.kind == EventKind::Move) {
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
    return true;
  }
  // A finger shows Began for a whole frame before it can end.
  if (touch->phase == TouchPhase::Began) return false;
  if (event.kind == EventKind::End) {
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
  }
  touch->phase = event.kind == EventKind::End ? TouchPhase::Ended : TouchPhase::Canceled;
  return true;
}

}  // namespace brimhold
