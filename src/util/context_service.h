#pragma once

#include "platform/context/client_context.h"

namespace brimhold {

// A service of the current client context that another part of the game installs (not
// owned); the fallback answers until then and after the installed one is cleared (null).
template <class Interface, class Fallback> class ContextService {
public:
  static Interface& Current() {
    ContextService& state = ClientContext::Current().Get<ContextService>();
    return state.installed_ ? *state.installed_ : state.fallback_;
  }
  static void Install(Interface* service) { ClientContext::Current().Get<ContextService>().installed_ = service; }

private:
  Fallback fallback_;
  Interface* installed_ = nullptr;
};

}  // namespace brimhold
