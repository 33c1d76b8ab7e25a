#pragma once

#include <cstdint>
#include <string>

namespace brimhold {

// Splits "HOST:PORT" (port 1..65535, host not empty); false and nothing changed otherwise.
bool ParseHostPort(const std::string& text, std::string& host, std::uint16_t& port);

}  // namespace brimhold
