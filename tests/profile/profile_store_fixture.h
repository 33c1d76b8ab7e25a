#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/pref_store.h"
#include "profile_fixture.h"
#include "util/utility_ui.h"

namespace brimhold::testing {

// A real preference file whose writes can be refused, as a full disk would.
class RefusingPrefStore final : public PrefStore {
public:
  explicit RefusingPrefStore(std::unique_ptr<PrefStore> store) : store_(std::move(store)) {}
  bool refuse = false;

  int GetInt(std::string_view key, int defaultValue) override { return store_->GetInt(key, defaultValue); }
  float GetFloat(std::string_view key, float defaultValue) override { return store_->GetFloat(key, defaultValue); }
  std::string GetString(std::string_view key, std::string_view defaultValue) override {
    return store_->GetString(key, defaultValue);
  }
  bool SetInt(std::string_view key, int value) override { return !refuse && store_->SetInt(key, value); }
  bool SetFloat(std::string_view key, float value) override { return !refuse && store_->SetFloat(key, value); }
  bool SetString(std::string_view key, std::string_view value) override {
    return !refuse && store_->SetString(key, value);
  }
  bool HasKey(std::string_view key) override { return store_->HasKey(key); }
  bool DeleteKey(std::string_view key) override { return !refuse && store_->DeleteKey(key); }
  bool DeleteAll() override { return !refuse && store_->DeleteAll(); }
  bool Flush() override { return store_->Flush(); }
  bool Writable() override { return !refuse && store_->Writable(); }

private:
  std::unique_ptr<PrefStore> store_;
};

// A client context whose preference store is a file of its own, which Reopen() closes and
// opens again as a restarted game would.
class ProfileStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("brimhold-profile-" + std::to_string(getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    Reopen();
  }
  void TearDown() override {
    PrefStore::InstallCurrent(nullptr);
    std::filesystem::remove_all(dir_);
  }

  // A fresh client context over the same file.
  void Reopen() {
    PrefStore::InstallCurrent(nullptr);
    profile_.reset();
    profile_ = std::make_unique<ProfileContext>();
    auto store = std::make_unique<RefusingPrefStore>(PrefStore::Open((dir_ / "prefs.db").string()));
    store_ = store.get();
    PrefStore::InstallCurrent(std::move(store));
  }

  // The message of the oldest open window, or "" when none is open.
  static std::string Window() {
    return UtilityUI::Pending().empty() ? std::string() : UtilityUI::Pending().front().message;
  }

  PrefStore& Store() { return *store_; }
  RefusingPrefStore& Refusing() { return *store_; }

private:
  std::filesystem::path dir_;
  std::unique_ptr<ProfileContext> profile_;
  RefusingPrefStore* store_ = nullptr;
};

}  // namespace brimhold::testing
