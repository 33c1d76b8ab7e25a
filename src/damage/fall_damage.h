#pragma once

namespace brimhold::damage {

// What takes the local player's fall damage. The player's damage handler implements it;
// until one is installed the damage is logged.
class IFallDamageReceiver {
public:
  virtual ~IFallDamageReceiver() = default;
  virtual void TakeFallDamage(float amount) = 0;
};

// The receiver of the current client context; the logging one while none is installed.
IFallDamageReceiver& LocalFallDamageReceiver();
// The receiver is not owned; null goes back to logging. Uninstall it before it goes.
void InstallLocalFallDamageReceiver(IFallDamageReceiver* receiver);

}  // namespace brimhold::damage
