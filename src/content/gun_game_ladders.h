#pragma once

#include <vector>

#include "content/field_reader.h"
#include "platform/json/json_reader.h"

namespace brimhold {

struct Catalogue;

inline constexpr const char* GunGameLaddersFile = "gungame.json";

// One authored gun-game ladder: the weapon ids a player climbs, one per kill.
struct GunGameLadderData {
  int id = 0;
  bool shuffle = true;  // the order is shuffled each time the ladder is published
  std::vector<int> weapons;
};

// The ladders of the file's "ladders" list; an entry without weapons is refused.
std::vector<GunGameLadderData> ReadGunGameLadders(FieldReader& file);
// At least one ladder, and every entry names a weapon of the catalogue.
void CheckGunGameLadders(const Catalogue& catalogue, JsonReader& laddersFile);

// The ladders of the current client context, as the catalogue installed them.
const std::vector<GunGameLadderData>& InstalledGunGameLadders();
void InstallGunGameLadders(std::vector<GunGameLadderData> ladders);

}  // namespace brimhold
