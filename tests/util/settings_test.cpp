/*
 * Exercises the settings getters against the preference store of a client context of their own.
 * Values go in through the store under their string keys and come back through the static getters,
 * so a pass also pins the key names.
 */
#include "util/settings.h"

#include <gtest/gtest.h>

#include "platform/context/client_context.h"
#include "platform/prefs/pref_store.h"

namespace brimhold::utility {
namespace {

class SettingsTest : public ::testing::Test {
protected:
  // Members initialise in declaration order: the scope is entered on the context before
  // PrefStore::Current() is asked for a store, so these three must stay in this order.
  ClientContext context_{"settings"};
  ContextScope scope_{context_};
  PrefStore& prefs_ = PrefStore::Current();
};

TEST_F(SettingsTest, DefaultsWhenNothingIsStored) {
  EXPECT_FLOAT_EQ(Settings::GetTouchSensitivity(), 35);
  EXPECT_FLOAT_EQ(Settings::GetGCSensitivity(), 35);
  EXPECT_FLOAT_EQ(Settings::GetGySensitivity(), 35);
  EXPECT_FLOAT_EQ(Settings::GetControlsScale(), 1);
  EXPECT_TRUE(Settings::GetInvertX());
  EXPECT_FALSE(Settings::GetInvertY());
}

TEST_F(SettingsTest, StoredValuesWin) {
  prefs_.SetFloat("sensitivity", 12.5f);
  prefs_.SetFloat("gcsensitivity", 40);
  prefs_.SetFloat("gysensitivity", 7);
  prefs_.SetFloat("controls", 1.4f);
  prefs_.SetInt("invertx", 0);
  prefs_.SetInt("inverty", 1);
  EXPECT_FLOAT_EQ(Settings::GetTouchSensitivity(), 12.5f);
  EXPECT_FLOAT_EQ(Settings::GetGCSensitivity(), 40);
  EXPECT_FLOAT_EQ(Settings::GetGySensitivity(), 7);
  EXPECT_FLOAT_EQ(Settings::GetControlsScale(), 1.4f);
  EXPECT_FALSE(Settings::GetInvertX());
  EXPECT_TRUE(Settings::GetInvertY());
}

TEST_F(SettingsTest, AValueOfTheWrongTypeReadsAsTheDefault) {
  // A mismatched type must fall back to 35, not to a parsed or zero number.
  prefs_.SetString("sensitivity", "fast");
  prefs_.SetString("invertx", "no");
  EXPECT_FLOAT_EQ(Settings::GetTouchSensitivity(), 35);
  EXPECT_TRUE(Settings::GetInvertX());
}

}  // namespace
}  // namespace brimhold::utility
