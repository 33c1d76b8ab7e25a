#include "server/config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/catalogue_files.h"

namespace brimhold::server {
namespace {

class ServerConfigFile : public ::testing::Test {
protected:
  std::string Write(const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the path is returned. Each call replaces the text of the one before.
    std::ofstream(path_) << text;
    return path_;
  }
  // Must stay above path_, whose initial value is built from it.
  const test_files::CatalogueFolder folder_;  // removed with the test
  std::string path_ = (folder_.Path() / "server_config.txt").string();
};

TEST_F(ServerConfigFile, AFolderIsRefusedAsAConfigFile) {
  std::string error;
  EXPECT_FALSE(LoadServerConfig(folder_.Path().string(), {}, &error));
  EXPECT_EQ(error, folder_.Path().string() + ": is a folder, not a file");
}

TEST_F(ServerConfigFile, ReadsJsonAndKeyValues) {
  std::string error;
  auto json = LoadServerConfig(Write(R"({"port": 6000, "region": "asia", "maxRooms": 5})"), {}, &error);
  ASSERT_TRUE(json) << error;
  EXPECT_EQ(json->port, 6000);
  EXPECT_EQ(json->region, "asia");
  EXPECT_EQ(json->maxRooms, 5u);

  // Covers a comment line and spaces around the equals sign as well as none.
  auto kv = LoadServerConfig(Write("# limits\nmaxPlayerTtlMs = 2000\ntickMs=25\n"), {}, &error);
  ASSERT_TRUE(kv) << error;
  EXPECT_EQ(kv->maxPlayerTtlMs, 2000);
  EXPECT_EQ(kv->tickMs, 25u);
  EXPECT_EQ(kv->port, 5055);  // untouched keys keep the base

  auto budgets = LoadServerConfig(
      Write(
          R"({"maxValueBytes": 1024, "maxSendQueueBytes": 1048576, "maxPeersPerAddress": 8, "handshakeTimeoutMs": 500})"),
      {}, &error);
  ASSERT_TRUE(budgets) << error;
  EXPECT_EQ(budgets->maxValueBytes, 1024u);
  EXPECT_EQ(budgets->maxSendQueueBytes, 1048576u);
  EXPECT_EQ(budgets->maxPeersPerAddress, 8u);
  EXPECT_EQ(budgets->handshakeTimeoutMs, 500u);
}

TEST(ServerConfigExample, ListsEveryLimitAtItsDefault) {
  std::string error;
  ServerConfig scrambled;
  // The base differs from the default here, so the result can only match if the file itself sets
  // maxRooms back.
  scrambled.maxRooms = 1;
  const auto loaded = LoadServerConfig(BRIMHOLD_SOURCE_DIR "/data/server.conf", scrambled, &error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_TRUE(*loaded == ServerConfig{});
}

TEST_F(ServerConfigFile, RefusesBadInputNamingFileAndKey) {
  // Covers an unknown key, a port above 65535, a negative count, a word for a number, an unknown
  // mode, a size that is too small, and text in neither format.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"colour=blue\n", "unknown key \"colour\""},
      {"port=99999\n", "bad value for \"port\""},
      {"maxRooms=-1\n", "bad value for \"maxRooms\""},
      {"tickMs=fast\n", "bad value for \"tickMs\""},
      {"guard=strict\n", "bad value for \"guard\""},
      {"maxSendQueueBytes=10\n", "bad value for \"maxSendQueueBytes\""},
      {"just words\n", "not key=value"},
      {"{ broken", "not a JSON object"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(LoadServerConfig(Write(text), {}, &error)) << text;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
    EXPECT_NE(error.find(path_), std::string::npos) << error;
  }
  std::string error;
  // A file that cannot be opened is an error too; it does not fall back to the base.
  EXPECT_FALSE(LoadServerConfig("/nonexistent/brimhold.conf", {}, &error));
}

}  // namespace
}  // namespace brimhold::server
