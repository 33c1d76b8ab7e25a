#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace brimhold {

// Everything the game treats as process-wide (event bus slots, component instances, the
// network client, preferences, the clock, the log sink) lives in one ClientContext.
// The game binary has exactly one, the process default; tests and the bot runner create
// several on one thread and switch between them with ContextScope. State is kept per type:
// Get<T>() creates the T of the current context on first use, and the context destroys its
// states in reverse order of creation, with itself current.
class ClientContext {
public:
  explicit ClientContext(std::string name = "client");
  ~ClientContext();
  ClientContext(const ClientContext&) = delete;
  ClientContext& operator=(const ClientContext&) = delete;

  // The context in use on this thread; the process default when none was set. Reaching the
  // default while this thread has contexts of its own means a ContextScope is missing: the
  // first such use while they live logs a warning on the default's log.
  static ClientContext& Current();
  // How often this thread reached the default while it had contexts of its own.
  static int StrayDefaultUses();

  const std::string& Name() const { return name_; }

  template <class T> T& Get() {
    const std::size_t id = TypeSlot<T>();
    if (id >= states_.size()) states_.resize(id + 1);
    if (!states_[id]) {
      auto holder = std::make_unique<Holder<T>>();
      T& value = holder->value;
      states_[id] = std::move(holder);
      creationOrder_.push_back(id);
      return value;
    }
    return static_cast<Holder<T>*>(states_[id].get())->value;
  }

  // The state if it was created, else nullptr; never creates.
  template <class T> T* Find() {
    const std::size_t id = TypeSlot<T>();
    if (id >= states_.size() || !states_[id]) return nullptr;
    return &static_cast<Holder<T>*>(states_[id].get())->value;
  }

private:
  friend class ContextScope;
  struct ProcessDefault {};
  explicit ClientContext(ProcessDefault);
  static void NoteStrayDefaultUse(ClientContext& processDefault);
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T> struct Holder final : HolderBase { T value{}; };

  static std::size_t NextTypeSlot();
  template <class T> static std::size_t TypeSlot() {
    static const std::size_t id = NextTypeSlot();
    return id;
  }
  static ClientContext*& CurrentPointer();

  std::string name_;
  bool counted_ = true;  // among this thread's own contexts
  std::vector<std::unique_ptr<HolderBase>> states_;
  std::vector<std::size_t> creationOrder_;
};

// Makes a context current for the lifetime of the scope, then restores the previous one.
class ContextScope {
public:
  explicit ContextScope(ClientContext& context);
  ~ContextScope();
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

private:
  ClientContext* previous_;
};

}  // namespace brimhold
