#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace brimhold {

// The named values an animator's states and transitions read: floats, integers and triggers
// (set once, used up by the transition that reads them). A name never set reads as 0.
class AnimationParameters {
public:
  void SetFloat(std::string_view name, float value) { Put(floats_, name, value); }
  void SetInteger(std::string_view name, int value) { Put(integers_, name, value); }
  void SetTrigger(std::string_view name) { triggers_.emplace(name); }
  float GetFloat(std::string_view name) const { return Get(floats_, name); }
  int GetInteger(std::string_view name) const { return Get(integers_, name); }
  bool IsTriggered(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }
  // True once per SetTrigger.
  bool ConsumeTrigger(std::string_view name);

private:
  template <class T> static void Put(std::map<std::string, T, std::less<>>& values, std::string_view name, T value) {
    const auto at = values.find(name);
    if (at != values.end())
      at->second = value;
    else
      values.emplace(name, value);
  }
  template <class T> static T Get(const std::map<std::string, T, std::less<>>& values, std::string_view name) {
    const auto at = values.find(name);
    return at == values.end() ? T{} : at->second;
  }

  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int, std::less<>> integers_;
  std::set<std::string, std::less<>> triggers_;
};

}  // namespace brimhold
