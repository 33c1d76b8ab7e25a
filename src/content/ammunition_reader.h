#pragma once

#include <vector>

#include "content/field_reader.h"
#include "weapons/ammunition_data.h"

namespace brimhold {

// Reads the "ammunition" list of ammunition.json, in file order (the first is the default).
std::vector<AmmunitionData> ReadAmmunition(FieldReader& file);

}  // namespace brimhold
