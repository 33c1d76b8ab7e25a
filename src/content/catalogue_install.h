#pragma once

#include <filesystem>

namespace brimhold {

// The start-up step: loads the catalogue, hands it to the inventory of the current
// context and registers its weapon, attachment and inventory templates. With a broken
// catalogue every problem is logged as an error and false returned; the game must not
// start then.
bool InstallCatalogue(const std::filesystem::path& dataFolder);

}  // namespace brimhold
