#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ui_button.h"

namespace brimhold {

// A button showing the chosen option; a click opens the option list over everything else
// on the canvas, a click on an option picks it, a click anywhere else closes the list.
class UiDropdown : public UiButton {
public:
  explicit UiDropdown(std::string widgetName = {}, std::vector<std::string> options = {});
  ~UiDropdown() override;

  std::vector<std::string> options;
  std::function<void(int)> onValueChanged;
  float itemHeight = 56;

  int value() const { return value_; }
  void SetValue(int index);
  bool isOpen() const { return list_ && list_->active; }
  void Open();
  void Close();
  // The option widget of that index while the list is open.
  UiButton* Item(int index) const;

  void Draw(UiPainter& painter) const override;

protected:
  void OnLayout(float scale) override;

private:
  int value_ = 0;
  UiWidget* list_ = nullptr;  // in the canvas's popups
  std::vector<UiButton*> items_;
};

}  // namespace brimhold
