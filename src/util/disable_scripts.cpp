/*
 * Keeps an on/off flag per class in the client context and passes updates on to listeners.
 * TryUpdateClass stores the flag before it notifies, so a listener that reads Classes sees the new
 * value. Registering and unregistering notify nobody.
 */
#include "util/disable_scripts.h"

#include <utility>

#include "platform/context/client_context.h"

namespace brimhold {
namespace {

struct DisableScriptsState {
  std::map<std::type_index, bool> classes;
  std::vector<std::pair<int, DisableScripts::ClassUpdate>> listeners;
  int nextId = 1;
};

DisableScriptsState& State() { return ClientContext::Current().Get<DisableScriptsState>(); }

}  // namespace

std::map<std::type_index, bool>& DisableScripts::Classes() { return State().classes; }

bool DisableScripts::RegisterClass(std::type_index type, bool activated) {
  // emplace leaves an existing entry alone, so a second registration returns false and keeps the
  // first flag.
  return Classes().emplace(type, activated).second;
}

bool DisableScripts::UnregisterClass(std::type_index type) { return Classes().erase(type) > 0; }

bool DisableScripts::TryUpdateClass(std::type_index type, bool activated) {
  auto it = Classes().find(type);
  if (it == Classes().end()) return false;
  it->second = activated;
  UpdateClass(type, activated);
  return true;
}

// Only notifies: the stored flag stays as it is, and the class need not be registered.
void DisableScripts::UpdateClass(std::type_index type, bool activated) {
  // A copy, so a listener may add or remove listeners while being told.
  const auto listeners = State().listeners;
  // A listener removed during this round is still called from the copy, and one added waits for
  // the next update.
  for (const auto& [id, listener] : listeners) listener(type, activated);
}

int DisableScripts::AddOnClassUpdate(ClassUpdate listener) {
  auto& state = State();
  state.listeners.emplace_back(state.nextId, std::move(listener));
  return state.nextId++;
}

void DisableScripts::RemoveOnClassUpdate(int id) {
  std::erase_if(State().listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace brimhold
