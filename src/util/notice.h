#pragma once

#include <functional>
#include <string>

namespace brimhold {

// One modal message of the game: a title and either one button (acknowledge) or two
// (confirm, deny), each with its answer. Empty texts take the window's defaults.
struct Notice {
  bool Option = false;
  std::string Text;
  std::function<void()> Confirm;
  std::function<void()> Deny;
  std::string ConfirmText;
  std::string DenyText;
  std::string Title;
};

inline Notice MessageNotice(std::string message, std::function<void()> acceptCallback, std::string okText,
                            std::string title) {
  return {false, std::move(message), std::move(acceptCallback), {}, std::move(okText), {}, std::move(title)};
}

inline Notice OptionNotice(std::string message, std::function<void()> confirmCallback,
                           std::function<void()> denyCallback, std::string confirmText, std::string denyText,
                           std::string title) {
  return {true,
          std::move(message),
          std::move(confirmCallback),
          std::move(denyCallback),
          std::move(confirmText),
          std::move(denyText),
          std::move(title)};
}

}  // namespace brimhold
