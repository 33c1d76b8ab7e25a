#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

namespace brimhold {

// Base of everything a Handle can point at: objects and components. The life token dies
// with the object, which is how a handle learns that its target is gone.
class EngineObject {
public:
  EngineObject() = default;
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject() = default;

  std::weak_ptr<const void> LifeToken() const { return token_; }

private:
  std::shared_ptr<const bool> token_ = std::make_shared<const bool>(true);
};

// A reference to an object or component that is kept across frames. Once the target is
// destroyed the handle reads as none (Get() is nullptr, the handle is false).
template <class T> class Handle {
public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : target_(target) {
    if (target) token_ = target->LifeToken();
  }
  template <class U>
  requires std::convertible_to<U*, T*> Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

  T* Get() const { return target_ && !token_.expired() ? target_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
  T* target_ = nullptr;
  std::weak_ptr<const void> token_;
};

}  // namespace brimhold
