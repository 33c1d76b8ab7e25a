#pragma once

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

#include "platform/log/log.h"

namespace brimhold {

// A growable array list for short lists refilled often: Clear keeps the array, so a list
// refilled every frame allocates only when it grows past its largest size so far.
// Indexes run from 0 to Count() - 1; removing from an empty list, or at an index outside
// the list, gives the empty value T{}.
template <class T> class SmallList {
public:
  static constexpr int MinSize = 8;

  T& operator[](int index) {
    assert(index >= 0 && index < count_);
    return data_[static_cast<std::size_t>(index)];
  }
  const T& operator[](int index) const {
    assert(index >= 0 && index < count_);
    return data_[static_cast<std::size_t>(index)];
  }

  int Count() const { return count_; }
  // Length of the array; 0 until the first insertion.
  int Capacity() const { return static_cast<int>(data_.size()); }

  void Add(T item) { Insert(std::move(item), count_); }
  void AddStart(T item) { Insert(std::move(item), 0); }

  // An index outside 0..Count() is refused with an error, so no item is lost silently.
  void Insert(T item, int index) {
    if (index < 0 || index > count_) {
      LogError("SmallList insert index out of range.");
      return;
    }
    if (count_ == Capacity()) Grow();
    std::move_backward(Slot(index), Slot(count_), Slot(count_ + 1));
    *Slot(index) = std::move(item);
    ++count_;
  }

  T RemoveAt(int index) {
    if (index < 0 || index >= count_) return T{};
    T item = std::move(*Slot(index));
    std::move(Slot(index + 1), Slot(count_), Slot(index));
    --count_;
    *Slot(count_) = T{};
    return item;
  }
  T RemoveStart() { return RemoveAt(0); }
  T RemoveEnd() { return RemoveAt(count_ - 1); }

  // Removes the first item equal to item and returns it; T{} when none matches.
  T Remove(const T& item) { return RemoveAt(IndexOf(item)); }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }

  T First() const { return count_ > 0 ? data_.front() : T{}; }
  T Last() const { return count_ > 0 ? data_[static_cast<std::size_t>(count_ - 1)] : T{}; }

  // Forgets the items without clearing their slots.
  void Clear() { count_ = 0; }

  T* begin() { return data_.data(); }
  T* end() { return data_.data() + count_; }
  const T* begin() const { return data_.data(); }
  const T* end() const { return data_.data() + count_; }

private:
  T* Slot(int index) { return data_.data() + index; }

  int IndexOf(const T& item) const {
    const auto found = std::find(begin(), end(), item);
    return found == end() ? -1 : static_cast<int>(found - begin());
  }

  void Grow() {
    std::vector<T> larger(static_cast<std::size_t>(std::max(Capacity() * 2, MinSize)));
    std::move(begin(), end(), larger.begin());
    data_ = std::move(larger);
  }

  std::vector<T> data_;  // every element is a slot; the first count_ are in use
  int count_ = 0;
};

}  // namespace brimhold
