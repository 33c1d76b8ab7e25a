/*
 * Finds, for the current client context, the object that takes fall damage, and falls back to one
 * that writes a log line.
 */
#include "damage/fall_damage.h"

#include <sstream>

#include "platform/context/client_context.h"
#include "platform/log/log.h"

namespace brimhold::damage {

namespace {

class LoggingReceiver final : public IFallDamageReceiver {
public:
  void TakeFallDamage(float amount) override {
    std::ostringstream line;
    line << "Fall damage " << amount << " with no damage handler.";
    LogInfo(line.str());
  }
};

struct InstalledReceiver {
  // Lives beside the pointer in the same context record, so a reference to it stays valid for as
  // long as the record does.
  LoggingReceiver fallback;
  IFallDamageReceiver* receiver = nullptr;
};

}  // namespace

IFallDamageReceiver& LocalFallDamageReceiver() {
  InstalledReceiver& installed = ClientContext::Current().Get<InstalledReceiver>();
  return installed.receiver ? *installed.receiver : installed.fallback;
}

void InstallLocalFallDamageReceiver(IFallDamageReceiver* receiver) {
  ClientContext::Current().Get<InstalledReceiver>().receiver = receiver;
}

}  // namespace brimhold::damage
