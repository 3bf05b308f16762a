// Three programs on loopback meet as players do: the host's "MULTIJOUEUR"
// and "Maître", each joiner's "Esclave" and its session list, the master's
// lobby listing both, "&Jouer" starting the set-up on every machine and a
// line typed into JOUEUR1's chat window reaching every chat. Every step
// that needs another program's doing awaits a state it can see.
#include "net/session_programs.h"

namespace nettest {
namespace {

int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(LobbyRun, ThreeProgramsMeetInTheLobbyAndChat) {
  plat::headless_reset();
  const std::uint16_t port = free_port();
  ASSERT_NE(port, 0);
  Program host("HOTE",
               "net host\n"
               "net await machines 3 60\n"
               "button 1001\n"
               "net await chat 1 60\n"
               "net await screen 20 60\n"  // JOUEUR2 left: back to the connection screen
               "quit\n",
               port);
  ASSERT_TRUE(host.wait_for("machines=1")) << host.log();
  Program j1("JOUEUR1",
             "net join\n"
             "answer ok\n"
             "net await type 103 60\n"  // the master started the set-up
             "button 1002\n"
             "type bonjour\n"
             "button 1\n"
             "net await chat 1 60\n"
             "net await screen 20 60\n"  // the host went
             "quit\n",
             port);
  ASSERT_TRUE(host.wait_for("machines=2")) << host.log();
  Program j2("JOUEUR2",
             "net join\n"
             "answer ok\n"
             "net await type 103 60\n"
             "net await chat 1 60\n"
             "quit\n",
             port);
  EXPECT_EQ(j2.finish(), 0) << j2.log();
  EXPECT_EQ(j1.finish(), 0) << j1.log();
  EXPECT_EQ(host.finish(), 0) << host.log();

  // The host's lobby listed both joiners and started the game.
  const std::string host_boxes = host.file("boxes.txt");
  EXPECT_NE(host_boxes.find("En attente des autres joueurs...\tHOTE\\nJoueurs Pr\xE9sents\\nJOUEUR1 comme Britannique 2\\n"
                            "JOUEUR2 comme Fran\xE7"
                            "ais 1\\n"),
            std::string::npos)
      << host_boxes;
  EXPECT_NE(host_boxes.find("\t1\n"), std::string::npos) << host_boxes;
  // Each joiner chose the host's session, then waited in its own lobby
  // until the game began.
  for (const Program* p : {&j1, &j2}) {
    const std::string boxes = p->file("boxes.txt");
    EXPECT_NE(boxes.find("Recherche machine ma\xEEtre...\tKestrane - HOTE\t1\n"), std::string::npos) << p->name() << boxes;
    EXPECT_NE(boxes.find("Kestrane\tHOTE\\n"), std::string::npos) << p->name() << boxes;
  }
  // JOUEUR1's line, once in every chat.
  for (const Program* p : {&host, &j1, &j2}) EXPECT_EQ(count_of(p->log(), "chat JOUEUR1: bonjour\n"), 1) << p->name();
}

}  // namespace
}  // namespace nettest
