#pragma once

#include <functional>
#include <vector>

#include "platform/ui/ui_button.h"

namespace brimhold {

class UiToggleGroup;

// A check box with a label; a click flips it. In a group, turning one on turns the others
// off, and the one that is on stays on unless the group allows none.
class UiToggle : public UiButton {
public:
  explicit UiToggle(std::string widgetName = {}, std::string label = {}, bool on = false);
  ~UiToggle() override;

  std::function<void(bool)> onValueChanged;

  bool isOn() const { return on_; }
  void SetIsOn(bool on);
  void SetGroup(UiToggleGroup* group);
  UiToggleGroup* group() const { return group_; }

  void Draw(UiPainter& painter) const override;

protected:
  // The label sits right of the box, whose side is the toggle's height.
  void OnLayout(float scale) override;

private:
  friend class UiToggleGroup;
  void Set(bool on);

  bool on_;
  UiToggleGroup* group_ = nullptr;
};

class UiToggleGroup : public UiWidget {
public:
  using UiWidget::UiWidget;
  ~UiToggleGroup() override;

  bool allowSwitchOff = false;
  UiToggle* ActiveToggle() const;

private:
  friend class UiToggle;
  void Switched(UiToggle& toggle);
  std::vector<UiToggle*> toggles_;
};

}  // namespace brimhold
