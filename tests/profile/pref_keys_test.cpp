/*
 * Checks the typed preference keys, each of which ties a name in the store to a default value, a
 * cached value and an optional callback. Get reads the store once and then answers from the cache;
 * Update writes the store, renews the cache and calls back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/context/client_context.h"
#include "platform/prefs/pref_store.h"
#include "profile/pref_keys.h"

namespace brimhold::utility {
namespace {

class PrefKeys : public ::testing::Test {
protected:
  ClientContext context_{"prefs"};
  // The order of these members matters: the context is made, then made current, and only then is
  // the current store looked up.
  ContextScope scope_{context_};
  PrefStore& store_ = PrefStore::Current();
};

struct BoolCase {
  const char* entry;  // what the store holds: "absent", or an int
  bool expected;
};

// The default of true counts only when the entry is absent. A stored 2 or -1 reads as false, so it
// is neither taken as "not zero" nor replaced by the default. Each case makes a new key, since a
// used one would answer from its cache.
TEST_F(PrefKeys, BoolKeyReadsTrueOnlyForOne) {
  const std::vector<BoolCase> cases{{"absent", true}, {"0", false}, {"1", true}, {"2", false}, {"-1", false}};
  for (const BoolCase& c : cases) {
    SCOPED_TRACE(c.entry);
    store_.DeleteAll();
    if (std::string(c.entry) != "absent") store_.SetInt("rate", std::stoi(c.entry));
    BoolKey key(nullptr, true, "rate");
    EXPECT_EQ(key.Get(), c.expected);
  }
}

TEST_F(PrefKeys, TheFirstReadIsCached) {
  store_.SetInt("ad-count", 3);
  IntKey key(nullptr, 0, "ad-count");
  EXPECT_EQ(key.Get(), 3);
  store_.SetInt("ad-count", 9);
  EXPECT_EQ(key.Get(), 3);
  EXPECT_EQ(key.Name(), "ad-count");
  EXPECT_EQ(key.GetKeyType(), KeyType::Int);
}

TEST_F(PrefKeys, MissingEntriesReadTheDefault) {
  FloatKey times(nullptr, 0.5f, "times");
  StringKey lang(nullptr, "English", "lang");
  EXPECT_FLOAT_EQ(times.Get(), 0.5f);
  EXPECT_EQ(lang.Get(), "English");
  // Falling back to the default does not write it to the store.
  EXPECT_FALSE(store_.HasKey("times"));
}

TEST_F(PrefKeys, UpdateWritesCachesAndCallsBackEvenWhenUnchanged) {
  std::vector<bool> calls;
  BoolKey key([&](bool value) { calls.push_back(value); }, false, "gyro");
  key.Update(true);
  key.Update(true);
  EXPECT_EQ(calls, (std::vector<bool>{true, true}));
  // The fallback of -1 tells a missing entry from a stored 0 or 1.
  EXPECT_EQ(store_.GetInt("gyro", -1), 1);
  EXPECT_TRUE(key.Get());
  key.Update(false);
  EXPECT_EQ(store_.GetInt("gyro", -1), 0);

  std::vector<std::string> texts;
  StringKey name([&](std::string value) { texts.push_back(value); }, "", "last-server");
  name.Update("room");
  EXPECT_EQ(store_.GetString("last-server"), "room");
  EXPECT_EQ(texts, (std::vector<std::string>{"room"}));
}

TEST_F(PrefKeys, KeysWithoutCallbackStillUpdate) {
  FloatKey key(nullptr, 0, "lastUpdate");
  key.Update(3.35f);
  EXPECT_FLOAT_EQ(store_.GetFloat("lastUpdate"), 3.35f);
  EXPECT_FLOAT_EQ(key.Get(), 3.35f);
}

}  // namespace
}  // namespace brimhold::utility
