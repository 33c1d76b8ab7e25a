/*
 * Checks the register of script classes behind the static DisableScripts calls: what it stores,
 * and when listeners are told. The fixture puts a context in force and records each notification
 * in heard_, so a test can tell a stored change from one that was merely announced.
 */
#include "util/disable_scripts.h"

#include <gtest/gtest.h>

#include "platform/context/client_context.h"

namespace brimhold {
namespace {

struct Look {};
struct Movement {};

class DisableScriptsTest : public ::testing::Test {
protected:
  // Order matters here: scope_ needs context_ alive, and the listener is added last, once the
  // scope is in force and heard_ exists to receive its calls.
  ClientContext context_{"scripts"};
  ContextScope scope_{context_};
  std::vector<std::pair<std::type_index, bool>> heard_;
  int listener_ =
      DisableScripts::AddOnClassUpdate([this](std::type_index type, bool on) { heard_.emplace_back(type, on); });
};

TEST_F(DisableScriptsTest, RegisterOnceUnregisterOnce) {
  EXPECT_TRUE(DisableScripts::RegisterClass(typeid(Look), true));
  EXPECT_FALSE(DisableScripts::RegisterClass(typeid(Look), false));
  // Still true: the refused second registration did not overwrite the stored state with its false.
  EXPECT_TRUE(DisableScripts::Classes().at(typeid(Look)));
  EXPECT_TRUE(DisableScripts::UnregisterClass(typeid(Look)));
  EXPECT_FALSE(DisableScripts::UnregisterClass(typeid(Look)));
}

TEST_F(DisableScriptsTest, TryUpdateStoresAndTellsOnlyKnownClasses) {
  DisableScripts::RegisterClass(typeid(Look), true);
  EXPECT_FALSE(DisableScripts::TryUpdateClass(typeid(Movement), false));
  EXPECT_TRUE(heard_.empty());
  EXPECT_TRUE(DisableScripts::TryUpdateClass(typeid(Look), false));
  EXPECT_FALSE(DisableScripts::Classes().at(typeid(Look)));
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_EQ(heard_[0].first, std::type_index(typeid(Look)));
}

TEST_F(DisableScriptsTest, UpdateClassOnlyTells) {
  DisableScripts::UpdateClass(typeid(Movement), true);
  EXPECT_EQ(heard_.size(), 1u);
  // Movement was announced without being registered, and nothing was stored for it.
  EXPECT_TRUE(DisableScripts::Classes().empty());
  DisableScripts::RemoveOnClassUpdate(listener_);
  DisableScripts::UpdateClass(typeid(Movement), true);
  EXPECT_EQ(heard_.size(), 1u);
}

}  // namespace
}  // namespace brimhold
