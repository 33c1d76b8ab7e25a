/*
 * Keeps one flags pointer per client context; whoever installs an object must remove it before
 * that object is destroyed.
 */
#include "bots/bot_flags.h"

#include "platform/context/client_context.h"

namespace brimhold {
namespace {

struct InstalledFlags {
  const IBotFlags* flags = nullptr;
};

}  // namespace

const IBotFlags* IBotFlags::Current() { return ClientContext::Current().Get<InstalledFlags>().flags; }

void IBotFlags::InstallCurrent(const IBotFlags* flags) { ClientContext::Current().Get<InstalledFlags>().flags = flags; }

}  // namespace brimhold
