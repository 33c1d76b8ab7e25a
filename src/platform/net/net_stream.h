#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/net/value.h"

namespace brimhold {

// The per-object serialisation stream: the owner writes typed values in order when sending;
// every other client reads them back in the same order.
class NetStream {
public:
  static NetStream ForWriting() { return NetStream(true, {}, 0); }
  static NetStream ForReading(ValueArray values, std::int32_t serverTimestamp) {
    return NetStream(false, std::move(values), serverTimestamp);
  }

  bool IsWriting() const { return writing_; }
  bool IsReading() const { return !writing_; }

  void SendNext(Value value) {
    if (writing_) values_.push_back(std::move(value));
  }
  // The next value, or null when the stream is used up (or writing).
  Value ReceiveNext() {
    if (writing_ || next_ >= values_.size()) return Value();
    return values_[next_++];
  }
  const Value* PeekNext() const { return !writing_ && next_ < values_.size() ? &values_[next_] : nullptr; }

  std::size_t Count() const { return values_.size(); }
  const ValueArray& Values() const { return values_; }
  ValueArray TakeValues() { return std::move(values_); }
  // Server time (ms, wrapping) at which the server relayed the values; 0 while writing.
  std::int32_t ServerTimestamp() const { return timestamp_; }

private:
  NetStream(bool writing, ValueArray values, std::int32_t timestamp)
      : writing_(writing), values_(std::move(values)), timestamp_(timestamp) {}

  bool writing_;
  ValueArray values_;
  std::size_t next_ = 0;
  std::int32_t timestamp_;
};

}  // namespace brimhold
