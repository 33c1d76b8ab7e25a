#pragma once

#include <vector>

#include "rules/ammunition_data.h"
#include "rules/field_reader.h"

namespace brimhold {

// Reads the "ammunition" list of ammunition.json, in file order (the first is the default).
std::vector<AmmunitionData> ReadAmmunition(FieldReader& file);

}  // namespace brimhold
