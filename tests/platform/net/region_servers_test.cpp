/*
 * Checks the loader for the list of region lobbies, first on the list in the source tree and then
 * on small files written for each case. A good file gives its entries in file order, and a bad one
 * gives no result and an error that says what is wrong.
 */
#include "platform/net/region_servers.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/catalogue_files.h"

namespace brimhold {
namespace {

class RegionServersFile : public ::testing::Test {
protected:
  // Replaces the file's earlier text. The stream is a temporary, closed at the end of its
  // statement, so the file is complete before the loader opens it.
  std::string Write(const std::string& text) {
    std::ofstream(path_) << text;
    return path_;
  }
  const test_files::CatalogueFolder folder_;
  // Must stay below folder_, because members are initialised in the order they are declared.
  std::string path_ = (folder_.Path() / "regions.conf").string();
};

TEST_F(RegionServersFile, TheShippedListGivesEachRegionOneLobby) {
  std::string error;
  const auto servers = LoadRegionServers(BRIMHOLD_SOURCE_DIR "/data/regions.conf", &error);
  ASSERT_TRUE(servers) << error;
  ASSERT_FALSE(servers->empty());
  EXPECT_EQ((*servers)[0].region, "eu");
  EXPECT_EQ((*servers)[0].host, "127.0.0.1");
  EXPECT_EQ((*servers)[0].port, 5055);
}

TEST_F(RegionServersFile, ReadsEntriesAndComments) {
  std::string error;
  const auto servers =
      LoadRegionServers(Write("# lobbies\n eu = lobby-eu.example:5055 \n\nus=10.0.0.2:6000 # west\n"), &error);
  ASSERT_TRUE(servers) << error;
  ASSERT_EQ(servers->size(), 2u);
  EXPECT_EQ((*servers)[1].region, "us");
  EXPECT_EQ((*servers)[1].host, "10.0.0.2");
  EXPECT_EQ((*servers)[1].port, 6000);
}

TEST_F(RegionServersFile, RefusesBadLinesAndRepeatedRegionsNamingTheLine) {
  // Each text is paired with a part of the expected error. 99999 is over 65535, the highest port,
  // and a repeated region is reported at its second line.
  const std::pair<const char*, const char*> cases[] = {
      {"eu 127.0.0.1:5055\n", "line 1 is not"},
      {"eu = 127.0.0.1\n", "line 1 is not"},
      {"= 127.0.0.1:5055\n", "line 1 is not"},
      {"eu = 127.0.0.1:99999\n", "line 1 is not"},
      {"eu = a:1\neu = b:2\n", "line 2 names region eu again"},
  };
  for (const auto& [text, why] : cases) {
    std::string error;
    EXPECT_FALSE(LoadRegionServers(Write(text), &error)) << text;
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(LoadRegionServers((folder_.Path() / "missing.conf").string(), &error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace brimhold
