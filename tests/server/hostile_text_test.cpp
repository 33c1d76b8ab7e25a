// Names from peers carry no control characters; remote text in client logs is escaped.

#include "server/hostile_fixture.h"

#include <optional>

#include "platform/log/log.h"

namespace brimhold::testing {
namespace {

using protocol::ErrorCode;
using protocol::OpCode;

// Hand-driven peers offer names with control characters or too great a length, at each place where
// a name enters the server. A bad name in the greeting ends the connection, while a bad nickname
// or room name only fails that request. The escaping of text for logs is checked on its own,
// without a server.
class HostileText : public HostileFixture {};

TEST_F(HostileText, NamesWithControlCharactersOrTooLongAreRefused) {
  // The bytes c2 9b are the UTF-8 form of the control character U+009B, which a search for bytes
  // below 0x20 would miss.
  const std::vector<std::string> bad = {"\x1b[2J", "line\nbreak", "[error] forged\r",
                                        "bell\a",  "c1\xc2\x9b",  std::string(65, 'n')};
  for (const std::string& name : bad) {
    // Raw() is used because Hostile() waits for a Welcome, which these greetings never get.
    RawPeer& peer = Raw();
    peer.Send(protocol::Hello{protocol::kProtocolVersion, "brimhold-test", "test", name, ""});
    ASSERT_TRUE(Until([&] { return peer.Disconnected(); })) << name;
    EXPECT_EQ(peer.Cause(), protocol::DisconnectCause::InvalidVersion);
  }
  TestClient& a = InNewRoom("a", "names");
  RawPeer& evil = HostileIn("names", "evil");
  evil.Send(protocol::SetNickname{"evil\n[error] the server crashed"});
  ASSERT_EQ(RefusalsOf(evil, OpCode::SetNickname).size(), 1u);
  EXPECT_EQ(evil.Refusals(OpCode::SetNickname)[0].code, ErrorCode::InvalidRequest);
  RawPeer& maker = Hostile("maker");
  maker.Send(protocol::CreateRoom{"room\x1b[31m", {}});
  ASSERT_EQ(RefusalsOf(maker, OpCode::CreateRoom).size(), 1u);
  EXPECT_EQ(maker.Refusals(OpCode::CreateRoom)[0].code, ErrorCode::InvalidRequest);
  Pause();
  // Actor 2 is evil; the refused nickname must not have reached the other players.
  EXPECT_EQ(a.net->FindPlayer(2)->NickName, "evil");
  // Plain names of other scripts pass.
  evil.Send(protocol::SetNickname{"Jörg 鈴木"});
  EXPECT_TRUE(Until([&] { return a.net->FindPlayer(2)->NickName == "Jörg 鈴木"; }));
}

TEST_F(HostileText, CallNamesThatAreNotPlainNamesAreRefusedAndOthersLogAsText) {
  TestClient& a = InNewRoom("a", "calls");
  std::optional<LogCapture> log;
  a.With([&](NetworkService&) { return log.emplace().Entries().size(); });
  RawPeer& evil = HostileIn("calls", "evil");
  for (const std::string& name : {std::string("x\n[error] forged"), std::string("\x1b[2J"), std::string("a b")})
    evil.Send(protocol::Rpc{1, name, {}, protocol::ReceiverGroup::All, false, false});
  ASSERT_EQ(RefusalsOf(evil, OpCode::Rpc, 3).size(), 3u);
  EXPECT_EQ(evil.Refusals(OpCode::Rpc)[0].code, ErrorCode::InvalidRequest);
  evil.Send(protocol::Rpc{1, "Nope_2", {}, protocol::ReceiverGroup::All, false, false});
  EXPECT_TRUE(Until([&] { return log->Contains("\"Nope_2\""); })) << "a plain name still reaches the room";
  EXPECT_FALSE(log->Contains("forged"));
}

TEST(LogEscaping, RemoteTextCannotForgeLinesOrDriveTheTerminal) {
  // Each pair is the input and its escaped form. A newline becomes the four characters \x0a, and
  // c2 9b becomes \x9b, the code point and not its two bytes.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain name", "plain name"}, {"a\nb", "a\\x0ab"},
      {"\x1b[2J", "\\x1b[2J"},      {"quote \" and \\", "quote \\\" and \\\\"},
      {"c1 \xc2\x9b", "c1 \\x9b"},  {"Jörg", "Jörg"},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(EscapeForLog(text), escaped) << text;
}

}  // namespace
}  // namespace brimhold::testing
