// A program started by a lobby as the host of a session that players have
// joined already: it shows the sides picture behind its lobby, opens the
// lobby of every joiner (kind 10 to all players) and plays level 1 unless
// the set-up chooses another.
#include "gfx/surfaces.h"
#include "net/lobby_launch.h"
#include "net/lobby_messages.h"
#include "net_program_fixture.h"

namespace {

class LobbyStart : public netgame::NetProgram {};

TEST_F(LobbyStart, AHostWithPlayersPresentOpensTheirLobbyOverTheSidesPicture) {
  auto pixel = [](int x, int y) { return back_buffer[std::size_t(y) * std::size_t(surface_pitch) + std::size_t(x)]; };
  const std::uint16_t title_plank = pixel(400, 5);
  ASSERT_NE(title_plank, 0);
  plat::net_test_settings().first_player = nettest::OWN_ID;
  provider_guid = plat::NET_PROVIDER_TEST;
  ASSERT_EQ(create_dplay_object(), 1);
  ASSERT_EQ(open_or_join_session("Kestrane - HOTE", 1), 1);
  for (std::uint32_t k = 1; k <= 2; ++k)
    plat::net_test_created(session(), nettest::PEER_ID + k, "JOUEUR" + std::to_string(k));
  clear_sent();
  std::fill(back_buffer, back_buffer + std::size_t(surface_pitch) * 600, std::uint16_t(0));
  level_number = 0;
  lobby_host_flag = 1;
  start_lobbied_game();
  EXPECT_EQ(connected_machines, 3);
  EXPECT_EQ(level_number, 1);
  EXPECT_EQ(pixel(400, 5), title_plank);
  int opened = 0;
  for (const plat::NetSentMessage& m : sent())
    if (m.to == 0 && m.bytes.size() == 1 && m.bytes[0] == LOBBY_OPEN_SLAVE) ++opened;
  EXPECT_EQ(opened, 1);
}

}  // namespace
