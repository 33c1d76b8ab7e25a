#pragma once

#include <vector>

namespace brimhold {

// Which weapon ids each class and slot offers, in menu order (the first is the slot's
// default), and the attachments every player owns from the start.
struct InventoryLists {
  std::vector<int> AssaultWeapons;
  std::vector<int> EngineerWeapons;
  std::vector<int> SupportWeapons;
  std::vector<int> ReconWeapons;
  std::vector<int> SecondaryWeapons;
  std::vector<int> Knives;
  std::vector<int> SpecialWeapons;
  std::vector<int> DefaultAttachments;
};

}  // namespace brimhold
