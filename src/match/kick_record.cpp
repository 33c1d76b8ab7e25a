/*
 * Keeps the kick vote per client context as a component handle, and casts it to the interface on
 * each read.
 */
#include "match/kick_record.h"

#include "platform/context/client_context.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace brimhold {
namespace {

struct InstalledKickRecord {
  Handle<Component> record;
};

}  // namespace

IKickRecord* IKickRecord::Current() {
  return dynamic_cast<IKickRecord*>(ClientContext::Current().Get<InstalledKickRecord>().record.Get());
}

void IKickRecord::InstallCurrent(Component* record) {
  // The cast only tests the type; a failed test also clears the earlier record.
  ClientContext::Current().Get<InstalledKickRecord>().record = dynamic_cast<IKickRecord*>(record) ? record : nullptr;
}

}  // namespace brimhold
