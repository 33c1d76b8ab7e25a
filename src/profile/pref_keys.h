#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace brimhold::utility {

enum class KeyType { Bool, Int, Float, String };

// A typed handle on one preference entry of the current client's store.
class KeyBase {
public:
  virtual ~KeyBase() = default;
  const std::string& Name() const { return name_; }
  KeyType GetKeyType() const { return keyType_; }

protected:
  KeyBase(std::string name, KeyType type) : name_(std::move(name)), keyType_(type) {}

private:
  std::string name_;
  KeyType keyType_;
};

// The entry is read once, with the default as fallback, and cached; a value stored by
// another path afterwards is not seen. Update writes, caches and then calls OnChanged,
// also when the value is unchanged. A write the store refuses is logged by the store and
// the cached value still changes, so the game keeps the player's choice this run.
template <class T, KeyType Type> class TypedKey : public KeyBase {
public:
  using Callback = std::function<void(T)>;

  TypedKey(Callback onChanged, T defaultValue, std::string name)
      : KeyBase(std::move(name), Type), OnChanged(std::move(onChanged)), defaultValue_(std::move(defaultValue)) {}

  const T& DefaultValue() const { return defaultValue_; }
  T Get();
  void Update(T value);

  Callback OnChanged;

private:
  T defaultValue_;
  std::optional<T> value_;
};

using BoolKey = TypedKey<bool, KeyType::Bool>;  // stored as 1 and 0; true only for 1
using IntKey = TypedKey<int, KeyType::Int>;
using FloatKey = TypedKey<float, KeyType::Float>;
using StringKey = TypedKey<std::string, KeyType::String>;

extern template class TypedKey<bool, KeyType::Bool>;
extern template class TypedKey<int, KeyType::Int>;
extern template class TypedKey<float, KeyType::Float>;
extern template class TypedKey<std::string, KeyType::String>;

}  // namespace brimhold::utility
