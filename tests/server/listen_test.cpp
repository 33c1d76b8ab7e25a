#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "server/embedded_server.h"
#include "server/room_server.h"

namespace brimhold::server {
namespace {

TEST(Listening, APortInUseIsNamedWithItsAddressAndTheReason) {
  const auto first = EmbeddedServer::Start();
  ASSERT_TRUE(first);
  ServerConfig config;
  config.bindAddress = "127.0.0.1";
  config.port = first->Port();
  RoomServer second(config, {}, {});
  std::string error;
  EXPECT_FALSE(second.Start(&error));
  EXPECT_EQ(error, "cannot listen on 127.0.0.1:" + std::to_string(first->Port()) + ": " + std::strerror(EADDRINUSE));
}

}  // namespace
}  // namespace brimhold::server
