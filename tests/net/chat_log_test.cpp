// Each line the chat list takes is one "chat" line of the net log, peer
// bytes shown as data; a line the closed window loses is not logged.
#include "net/net_fixture.h"
#include "temp_folder.h"

using namespace nettest;

namespace {

class ChatLog : public NetTest {
 protected:
  void TearDown() override {
    net_log_close();
    ::unsetenv("KSN_NET_LOG");
    NetTest::TearDown();
  }
  std::vector<std::string> chat_log_lines() const {
    net_log_close();
    const auto bytes = folder.read("net.log");
    std::vector<std::string> out;
    std::string line;
    for (char c : std::string(bytes.begin(), bytes.end())) {
      if (c != '\n') {
        line += c;
        continue;
      }
      if (line.rfind("chat ", 0) == 0) out.push_back(line);
      line.clear();
    }
    return out;
  }
  TempFolder folder;
};

TEST_F(ChatLog, OneLogLineAChatLineKept) {
  ::setenv("KSN_NET_LOG", (folder / "net.log").c_str(), 1);
  net_log_open();
  become_slave(1, 2);
  deliver(HOST_ID, game_frame(MSG_CHAT_LINE, 0, bytes_of(std::string("HOTE: perdu") + '\0')));  // window closed
  open_chat_window();
  deliver(HOST_ID, game_frame(MSG_CHAT_LINE, 0, bytes_of(std::string("HOTE: bonjour") + '\0')));
  const std::string hostile = "HOTE: %s%n\nx" + std::string(300, '%');
  deliver(HOST_ID, game_frame(MSG_CHAT_LINE, 0, bytes_of(hostile + '\0')));
  const auto lines = chat_log_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "chat HOTE: bonjour");
  EXPECT_EQ(lines[1], "chat " + ("HOTE: %s%n?x" + std::string(300, '%')).substr(0, CHAT_LINE_MAX));
}

}  // namespace
