/*
 * Checks that input actions and their names convert both ways and that other text is refused.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "platform/input/input_action.h"

namespace brimhold {
namespace {

TEST(InputActionTest, EveryActionsNameReadsBackAsThatAction) {
  const auto& names = EnumNames<InputAction>::names;
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Treats the index into the name table as the enum value, so the values must run from zero in
    // table order.
    const auto action = static_cast<InputAction>(i);
    SCOPED_TRACE(std::string(ToString(action)));
    EXPECT_FALSE(ToString(action).empty());
    EXPECT_TRUE(seen.insert(ToString(action)).second);
    EXPECT_EQ(InputActionNamed(ToString(action)), action);
  }
}

TEST(InputActionTest, NamesAreTheBindingFilesOwnAndNothingElseReads) {
  EXPECT_EQ(InputActionNamed("Fire1"), InputAction::Fire);
  EXPECT_EQ(InputActionNamed("Fire Mode"), InputAction::FireMode);
  EXPECT_EQ(InputActionNamed("Look Y"), InputAction::LookY);
  // Matching is exact: case, a doubled space and the enumerator's own spelling, Fire, all make a
  // name fail.
  for (const std::string_view name : {"", "fire1", "Fire", "Mouse X", "Look  X", "Teleport"}) {
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(InputActionNamed(name), std::nullopt);
  }
  // The value one past the table has no name and gets the fallback text.
  EXPECT_EQ(ToString(static_cast<InputAction>(EnumNames<InputAction>::names.size())), "Unknown");
}

}  // namespace
}  // namespace brimhold
