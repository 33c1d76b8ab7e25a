#pragma once

#include <vector>

#include "content/field_reader.h"
#include "content/gun_game_ladder_data.h"
#include "platform/json/json_reader.h"

namespace brimhold {

struct Catalogue;

// The ladders of the file's "ladders" list; an entry without weapons is refused.
std::vector<GunGameLadderData> ReadGunGameLadders(FieldReader& file);
// At least one ladder, and every entry names a weapon of the catalogue.
void CheckGunGameLadders(const Catalogue& catalogue, JsonReader& laddersFile);

// The ladders of the current client context, as the catalogue installed them.
const std::vector<GunGameLadderData>& InstalledGunGameLadders();
void InstallGunGameLadders(std::vector<GunGameLadderData> ladders);

}  // namespace brimhold
