#pragma once

#include <utility>

namespace brimhold {

// A value that accepts only updates newer than the one it holds; updates arriving late or
// twice are ignored.
template <class T> class TimeSecuredValue {
public:
  const T& Value() const { return value_; }

  bool IsReadyToUpdate(double timeStamp) const { return currentTimeStamp_ < timeStamp; }

  void Update(T newValue, double timeStamp) {
    if (!IsReadyToUpdate(timeStamp)) return;
    value_ = std::move(newValue);
    currentTimeStamp_ = timeStamp;
  }

private:
  T value_{};
  double currentTimeStamp_ = 0;
};

}  // namespace brimhold
