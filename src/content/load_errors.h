#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brimhold {

// Collects the problems found in one data file, each as one line naming the file, the entry
// and the field: "data/weapons.json: weapons[id=7].fireRate: must be > 0".
class LoadErrors {
public:
  LoadErrors(std::vector<std::string>& lines, std::string file)
      : lines_(lines), file_(std::move(file)) {}

  void Add(std::string_view where, std::string_view message) {
    lines_.push_back(file_ + ": " + std::string(where) + ": " + std::string(message));
  }
  void AddToFile(std::string_view message) {
    lines_.push_back(file_ + ": " + std::string(message));
  }
  std::size_t Count() const { return lines_.size(); }

private:
  std::vector<std::string>& lines_;
  std::string file_;
};

}  // namespace brimhold
