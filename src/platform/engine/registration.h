#pragma once

#include <functional>
#include <utility>

namespace brimhold {

// What adding a listener hands back: the listener stays while this lives, and goes when it
// goes (or on Reset). Every place that takes listeners (event slots, network callbacks,
// views' observers and calls) returns one; a component keeps it while enabled. Safe to
// outlive what it registered with.
class [[nodiscard]] Registration {
public:
  Registration() = default;
  explicit Registration(std::function<void()> remove) : remove_(std::move(remove)) {}
  Registration(Registration&& other) noexcept : remove_(std::exchange(other.remove_, nullptr)) {}
  Registration& operator=(Registration&& other) noexcept {
    if (this != &other) {
      Reset();
      remove_ = std::exchange(other.remove_, nullptr);
    }
    return *this;
  }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
  ~Registration() { Reset(); }

  void Reset() {
    if (remove_) std::exchange(remove_, nullptr)();
  }
  bool Active() const { return static_cast<bool>(remove_); }

private:
  std::function<void()> remove_;
};

}  // namespace brimhold
