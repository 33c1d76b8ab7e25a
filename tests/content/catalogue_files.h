#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace brimhold::test_files {

// A folder of catalogue files for one test, removed afterwards.
class CatalogueFolder {
public:
  CatalogueFolder();
  ~CatalogueFolder();
  CatalogueFolder(const CatalogueFolder&) = delete;
  CatalogueFolder& operator=(const CatalogueFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  void Write(const std::string& file, const std::string& text) const;
  void Write(const std::string& file, const nlohmann::json& document) const;
  std::string Prefix(const std::string& file) const;  // "<folder>/<file>: "

private:
  std::filesystem::path path_;
};

// A small catalogue that loads without errors: gun 1, knife 2, launcher 3, shotgun 4;
// sights 1 (owned by everyone) and 2 (sold), muzzle 3; ammunition 0 and 1; gun-game ladders
// 0 (1, 4, 3, shuffled) and 1 (4, 1, in order).
nlohmann::json SmallWeapons();
nlohmann::json SmallAttachments();
nlohmann::json SmallAmmunition();
nlohmann::json SmallInventory();
nlohmann::json SmallLadders();

}  // namespace brimhold::test_files
