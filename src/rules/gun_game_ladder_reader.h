#pragma once

#include <vector>

#include "platform/json/json_reader.h"
#include "rules/field_reader.h"
#include "rules/gun_game_ladder_data.h"

namespace brimhold {

struct Catalogue;

// The ladders of the file's "ladders" list; an entry without weapons is refused.
std::vector<GunGameLadderData> ReadGunGameLadders(FieldReader& file);
// At least one ladder, and every entry names a weapon of the catalogue.
void CheckGunGameLadders(const Catalogue& catalogue, JsonReader& laddersFile);

}  // namespace brimhold
