/*
 * Binds the typed preference keys to the store. Overloads of Read and Write choose the store call
 * from the value's C++ type, so Get and Update are written once for the four kinds. The template
 * bodies live here, and the instantiations at the end supply the code that the header's extern
 * declarations refer to.
 */
#include "profile/pref_keys.h"

#include "platform/prefs/pref_store.h"

namespace brimhold::utility {

namespace {

bool Read(PrefStore& store, const std::string& name, bool fallback) { return store.GetBool(name, fallback); }
int Read(PrefStore& store, const std::string& name, int fallback) { return store.GetInt(name, fallback); }
float Read(PrefStore& store, const std::string& name, float fallback) { return store.GetFloat(name, fallback); }
std::string Read(PrefStore& store, const std::string& name, const std::string& fallback) {
  return store.GetString(name, fallback);
}

void Write(PrefStore& store, const std::string& name, bool value) { store.SetBool(name, value); }
void Write(PrefStore& store, const std::string& name, int value) { store.SetInt(name, value); }
void Write(PrefStore& store, const std::string& name, float value) { store.SetFloat(name, value); }
void Write(PrefStore& store, const std::string& name, const std::string& value) { store.SetString(name, value); }

}  // namespace

template <class T, KeyType Type> T TypedKey<T, Type>::Get() {
  // The store is looked up on first use, so building a key touches no store.
  if (!value_) value_ = Read(PrefStore::Current(), Name(), defaultValue_);
  return *value_;
}

template <class T, KeyType Type> void TypedKey<T, Type>::Update(T value) {
  Write(PrefStore::Current(), Name(), value);
  // Cached before the callback, so an OnChanged that calls Get sees the new value; value is moved
  // from only in the last step.
  value_ = value;
  if (OnChanged) OnChanged(std::move(value));
}

template class TypedKey<bool, KeyType::Bool>;
template class TypedKey<int, KeyType::Int>;
template class TypedKey<float, KeyType::Float>;
template class TypedKey<std::string, KeyType::String>;

}  // namespace brimhold::utility
