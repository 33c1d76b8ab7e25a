#pragma once

#include <functional>
#include <memory>
#include <string>

namespace brimhold::server {

class RoomRegistry;
// Makes the registry of a server once it knows its public address.
using RegistryMaker = std::function<std::unique_ptr<RoomRegistry>(const std::string& publicAddress)>;

}  // namespace brimhold::server
