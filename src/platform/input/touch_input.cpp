/*
 * Queues finger events with the frame they were fed in and replays them frame by frame when the
 * list is read. The feeding calls change no touch; Touches catches up to the current frame by
 * calling Roll, which ages the list and then applies the events from earlier frames. An event that
 * would hide a phase goes back into the queue for the next frame.
 */
#include "platform/input/touch_input.h"

#include <algorithm>
#include <string>

#include "platform/engine/clock.h"
#include "platform/log/log.h"

namespace brimhold {

namespace {

std::int64_t Frame() { return Time::Current().frameCount(); }

}  // namespace

void TouchInput::Begin(int fingerId, Vec2 position) {
  pending_.push_back({EventKind::Begin, fingerId, position, Frame()});
}
void TouchInput::MoveTo(int fingerId, Vec2 position) {
  pending_.push_back({EventKind::Move, fingerId, position, Frame()});
}
void TouchInput::End(int fingerId, Vec2 position) { pending_.push_back({EventKind::End, fingerId, position, Frame()}); }
void TouchInput::Cancel(int fingerId) { pending_.push_back({EventKind::Cancel, fingerId, {}, Frame()}); }

// Frames nobody read are rolled too, so each frame's list is what it would have been had
// it been read; frames in which nothing can change are skipped.
const std::vector<Touch>& TouchInput::Touches() {
  const std::int64_t frame = Frame();
  while (builtFrame_ < frame) {
    if (Settled()) {
      if (pending_.empty()) {
        builtFrame_ = frame;
        break;
      }
      // Example: built to 5, now 20, no touches, a Begin fed in 12. This jumps to 12, Roll(13)
      // shows Began, Roll(14) makes it Stationary, and the loop then skips to 20.
      builtFrame_ = std::max(builtFrame_, pending_.front().fedInFrame);
      if (builtFrame_ >= frame) break;
    }
    Roll(++builtFrame_);
  }
  return touches_;
}

bool TouchInput::Settled() const {
  return std::all_of(touches_.begin(), touches_.end(),
                     [](const Touch& t) { return t.phase == TouchPhase::Stationary && t.deltaPosition == Vec2{}; });
}

Touch* TouchInput::Find(int fingerId) {
  for (Touch& touch : touches_)
    if (touch.fingerId == fingerId) return &touch;
  return nullptr;
}

void TouchInput::Roll(std::int64_t frame) {
  // Ended touches have had their frame and go before new events are applied.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }
  std::vector<Event> events;
  // The queue is emptied first so that waiting events can be put back, in their order, during the
  // loop.
  events.swap(pending_);
  for (const Event& event : events)
    if (event.fedInFrame >= frame || !Apply(event)) pending_.push_back(event);
}

bool TouchInput::Apply(const Event& event) {
  Touch* touch = Find(event.fingerId);
  if (event.kind == EventKind::Begin) {
    if (touch) {
      LogWarning("Touch " + std::to_string(event.fingerId) + " began twice.");
      return true;
    }
    // Inserting before the first higher id keeps the list sorted: 1 goes between 0 and 2.
    const auto after =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId > event.fingerId; });
    touches_.insert(after, {event.fingerId, event.position, {}, TouchPhase::Began});
    return true;
  }
  if (!touch) return true;  // a finger that never touched down here
  if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return false;
  if (event.kind == EventKind::Move) {
    // Several moves in one frame add up: from 10 to 14 to 20 gives 10.
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
    return true;
  }
  // A finger shows Began for a whole frame before it can end.
  if (touch->phase == TouchPhase::Began) return false;
  // A Cancel carries no position, so the touch keeps its last one.
  if (event.kind == EventKind::End) {
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
  }
  touch->phase = event.kind == EventKind::End ? TouchPhase::Ended : TouchPhase::Canceled;
  return true;
}

}  // namespace brimhold
