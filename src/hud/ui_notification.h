#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/ui_button.h"

namespace brimhold {

// A message panel with one button: the panel root's activity is its Active state; the
// button closes it, then runs the accept callback. It starts closed.
class UINotification : public Component {
public:
  UiWidget* activeCheckGO = nullptr;
  std::vector<UiWidget*> enableGO;
  UiText* notificationMessage = nullptr;
  UiButton* notificationButton = nullptr;

  bool Active() const { return activeCheckGO && activeCheckGO->active; }
  virtual void Show(const std::string& message, std::function<void()> acceptCallback);
  void Show() { Show({}, {}); }
  virtual void Close();

protected:
  // On creation: the panel closes itself.
  void Awake() override { Close(); }
};

// A yes/no panel: either button closes it, then tells the callback which was pressed.
class UIOptionNotification : public Component {
public:
  UiWidget* activeCheckGO = nullptr;
  std::vector<UiWidget*> enableGO;
  UiText* notificationMessage = nullptr;
  UiButton* confirmButton = nullptr;
  UiButton* denyButton = nullptr;

  bool Active() const { return activeCheckGO && activeCheckGO->active; }
  virtual void Show(const std::string& message, std::function<void(bool)> selectionCallback);
  virtual void Close();

protected:
  void Awake() override { Close(); }
};

}  // namespace brimhold
