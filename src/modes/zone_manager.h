#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/registration.h"

namespace brimhold {

class ZoneCollision;

// The out-of-bounds countdown: a local player who leaves the play area sees the seconds
// count down and dies on the step after 0 unless they come back first.
class ZoneManager : public Component {
public:
  static constexpr const char* CountdownName = "ProgressCountdown";

  static ZoneManager* Instance();

  Handle<ZoneCollision> CurrentCollider;
  std::string MessageBefore;
  std::string MessageAfter;
  int timeLeft = 0;

  bool IsCountingDown() const { return IsInvoking(CountdownName); }
  // The out-of-bounds text the HUD shows; empty while it is hidden.
  const std::string& OutOfBoundsText() const { return text_; }

  void TriggerExit(ZoneCollision& zone, const std::string& messageBefore, const std::string& messageAfter,
                   int startingTime);
  void TriggerEnter(ZoneCollision& zone);

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void ProgressCountdown();
  void ShowText();
  void HideText();
  void StopCountdown();

  std::string text_;
  std::vector<Registration> listeners_;
};

}  // namespace brimhold
