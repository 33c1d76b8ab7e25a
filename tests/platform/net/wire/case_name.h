#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace brimhold::wire {

// Test names for table-driven cases: the case's name with every other character as '_'.
template <class Case> std::string CaseName(const testing::TestParamInfo<Case>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

}  // namespace brimhold::wire
