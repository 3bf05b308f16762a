// The machine table and the lobby: admissions, refusals, slot requests,
// departures and the end of a network game, on the test provider.
#include "net_fixture.h"
#include "world/map_planes.h"

namespace nettest {
namespace {

// Drives the lobby through the test provider: net_test_created and net_test_destroyed queue a
// notice that receive_network_messages then handles, while deliver hands over a player's bytes
// with no such call. The checks read the machine table, the slot owners and the messages sent, so
// a test clears the sent list before the step it measures.
class Lobby : public NetTest {
 protected:
  std::vector<plat::NetSentMessage> sent_of_kind(std::uint8_t kind) const {
    std::vector<plat::NetSentMessage> out;
    for (const plat::NetSentMessage& m : sent())
      if (!m.bytes.empty() && m.bytes[0] == kind) out.push_back(m);
    return out;
  }
  // The position is the slot and the value the index of the machine that holds it, or SLOT_FREE;
  // {1, 0, ...} means machine 1 on slot 0 and machine 0 on slot 1.
  static std::vector<std::uint8_t> owners_bytes(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return {a, b, c, d};
  }
  // A copy, so a result kept from before an event can be compared with the table after it.
  std::vector<std::uint8_t> owners() const { return {slot_owner_table.begin(), slot_owner_table.end()}; }
};

TEST(MachineRecord, ImageHasTheFieldsAtTheirOffsets) {
  // The player id has four different bytes so that their order shows: 0x04030201 is stored low
  // byte first, 1 at offset 28 and 4 at offset 31.
  machine_record r = record(1, "HOTE", 0x04030201, 2);
  r.diff_value = 9;
  std::uint8_t image[MACHINE_RECORD_SIZE] = {};
  encode_machine_record(r, image);
  EXPECT_EQ(image[0], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(image + 4)), "HOTE");
  EXPECT_EQ(image[28], 1);
  EXPECT_EQ(image[31], 4);
  EXPECT_EQ(image[32], 9);
  EXPECT_EQ(image[33], 2);
  machine_record back;
  decode_machine_record(image, back);
  // Compares the whole struct, padding included, so decoding must give back every byte and not
  // just the fields checked above.
  EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);
}

TEST_F(Lobby, HostingMakesThisMachineTheMasterOnSlotZero) {
  std::uint8_t lobby_shown = 0;
  // Set before become_master because the flag is sampled from inside the loop that hosting runs.
  run_inside_loop([&] { lobby_shown = master_lobby_open; });
  become_master();
  EXPECT_EQ(lobby_shown, 1);
  EXPECT_EQ(network_mode, 2);
  EXPECT_EQ(own_machine_index, 0);
  EXPECT_EQ(connected_machines, 1);
  EXPECT_EQ(machine_table[0].flags, 1);
  EXPECT_STREQ(machine_table[0].name.data(), "HOTE");
  EXPECT_EQ(machine_table[0].player_id, OWN_ID);
  EXPECT_EQ(owners(), owners_bytes(0, SLOT_FREE, SLOT_FREE, SLOT_FREE));
  EXPECT_EQ(current_query_handler(), &answer_net_query);
  plat::NetSessionDesc d;
  ASSERT_EQ(plat::net_get_session_desc(session(), &d), plat::NET_OK);
  EXPECT_EQ(d.name, "Kestrane - HOTE");
  EXPECT_EQ(d.max_players, 4u);
  EXPECT_EQ(d.application, plat::NET_PROVIDER_TEST);
}

TEST_F(Lobby, TheFirstSlaveTakesTheFirstFreeSlot) {
  become_master();
  // The master moves off slot 0 so that the first free slot lies below its own; a search that
  // began after the master's slot would give the newcomer 2 instead of 0.
  master_choose_slot(1);
  EXPECT_EQ(owners(), owners_bytes(SLOT_FREE, 0, SLOT_FREE, SLOT_FREE));
  EXPECT_EQ(machine_table[0].slot, 1);
  // Drops what hosting and the slot change sent, so that messages 0 and 1 below belong to the
  // admission.
  clear_sent();
  plat::net_test_created(session(), PEER_ID + 1, "JOUEUR1");
  receive_network_messages();
  EXPECT_EQ(connected_machines, 2);
  EXPECT_EQ(owners(), owners_bytes(1, 0, SLOT_FREE, SLOT_FREE));
  EXPECT_EQ(machine_table[1].slot, 0);
  EXPECT_EQ(machine_table[1].player_id, PEER_ID + 1);
  EXPECT_STREQ(machine_table[1].name.data(), "JOUEUR1");
  // Kind 2 to every player, then kind 3 to the new one.
  ASSERT_EQ(sent().size(), 2u);
  EXPECT_EQ(sent()[0].to, 0u);
  // The owners start at byte 2: slot 0 belongs to machine 1, slot 1 to machine 0, and the other
  // two are free.
  EXPECT_EQ(sent()[0].bytes, (std::vector<std::uint8_t>{2, 2, 1, 0, SLOT_FREE, SLOT_FREE}));
  const plat::NetSentMessage& team = sent()[1];
  EXPECT_EQ(team.to, PEER_ID + 1);
  ASSERT_EQ(team.bytes.size(), INITIAL_TEAM_SIZE);
  // Here the owners are bytes 5 to 8 and the machine records follow from byte 9, so the record of
  // machine 1 starts one record size further on.
  EXPECT_EQ(std::vector<std::uint8_t>(team.bytes.begin(), team.bytes.begin() + 9),
            (std::vector<std::uint8_t>{3, 0, 1, 2, 0, 1, 0, SLOT_FREE, SLOT_FREE}));
  machine_record r1;
  decode_machine_record(team.bytes.data() + 9 + MACHINE_RECORD_SIZE, r1);
  EXPECT_EQ(r1.player_id, PEER_ID + 1);
}

TEST_F(Lobby, AFifthPlayerIsRefusedAndItsDepartureSwallowed) {
  // Four machines fill the four slots, so the next player finds no room.
  become_master(4);
  const auto table = machine_table;
  const auto before = owners();
  plat::net_test_created(session(), 0x9999, "CINQ");
  receive_network_messages();
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].to, 0x9999u);
  EXPECT_EQ(sent()[0].bytes.size(), 3u);
  EXPECT_EQ(sent()[0].bytes[0], LOBBY_REFUSAL);
  // The flag outlives the refusal message: it marks that a departure is still to come from a
  // player who never entered the table. That departure clears it, and a later one counts as usual.
  EXPECT_EQ(refusal_pending, 1);
  plat::net_test_destroyed(session(), 0x9999);
  receive_network_messages();
  EXPECT_EQ(refusal_pending, 0);
  EXPECT_EQ(connected_machines, 4);
  EXPECT_EQ(owners(), before);
  EXPECT_EQ(std::memcmp(&table, &machine_table, sizeof table), 0);
  EXPECT_EQ(sent().size(), 1u);  // no kind 7
  // Another player's going is still seen.
  plat::net_test_destroyed(session(), PEER_ID + 3);
  receive_network_messages();
  EXPECT_EQ(connected_machines, 3);
}

TEST_F(Lobby, APlayerAfterTheStartIsRefused) {
  become_master(2);
  // Two slots are still free here, so the refusal can come from the started flag alone.
  game_started_flag = 1;
  plat::net_test_created(session(), 0x9999, "TARD");
  receive_network_messages();
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].bytes[0], LOBBY_REFUSAL);
  EXPECT_EQ(connected_machines, 2);
}

TEST_F(Lobby, SlotRequests) {
  become_master(3);  // the master on 0, the slaves on 1 and 2
  // A request carries the sender's machine index and the slot it wants; owners is the full table
  // expected afterwards.
  struct Case {
    std::uint32_t from;
    std::uint8_t index, wanted;
    std::vector<std::uint8_t> owners;
  };
  // The rows share one table and must stay in this order. Row 2 moves machine 1 from slot 1 to
  // slot 3, which makes slot 3 taken for row 3 and slot 1 free for row 4.
  const Case cases[] = {
      {PEER_ID + 1, 1, 2, {0, 1, 2, SLOT_FREE}},  // taken: unchanged
      {PEER_ID + 1, 1, 3, {0, SLOT_FREE, 2, 1}},  // free: moves
      {PEER_ID + 2, 2, 3, {0, SLOT_FREE, 2, 1}},  // taken since
      {PEER_ID + 2, 2, 1, {0, 2, SLOT_FREE, 1}},
  };
  for (const Case& c : cases) {
    clear_sent();
    deliver(c.from, {LOBBY_SLOT_REQUEST, c.index, c.wanted});
    EXPECT_EQ(owners(), c.owners) << int(c.wanted);
    // Either way the owners go out again to every player.
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].to, 0u);
    EXPECT_EQ(std::vector<std::uint8_t>(sent()[0].bytes.begin() + 2, sent()[0].bytes.end()), c.owners);
  }
  // The slot in each record has to follow the owner table, since both hold the same fact.
  EXPECT_EQ(machine_table[1].slot, 3);
  EXPECT_EQ(machine_table[2].slot, 1);
}

TEST_F(Lobby, AdmissionTakesTheTableAndReportsToTheMaster) {
  std::uint8_t lobby_shown = 0;
  run_inside_loop([&] { lobby_shown = slave_lobby_open; });
  become_slave(2, 3);
  EXPECT_EQ(lobby_shown, 1);
  EXPECT_EQ(connected_machines, 3);
  EXPECT_EQ(machine_table[0].player_id, HOST_ID);
  EXPECT_STREQ(machine_table[0].name.data(), "HOTE");
  EXPECT_EQ(awaiting_admission, 0);
  // Admission remembers the master's name, which the session list later uses to choose its
  // default.
  EXPECT_STREQ(network_settings.last_master, "HOTE");
  EXPECT_EQ(owners(), owners_bytes(0, 1, 2, SLOT_FREE));
  // Kind 6 {own index, 0} to the master came before the lobby opened.
  TearDown();
  SetUp();
  // Joins by hand this time, stopping short of admission, so that the report is the one message
  // sent.
  join_waiting();
  deliver(HOST_ID, initial_team(1, 1, 2, 0, owners_of(2), table_of(1, 2)));
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].to, HOST_ID);
  EXPECT_EQ(sent()[0].bytes, (std::vector<std::uint8_t>{LOBBY_DIFF_REPORT, 1, 0}));
}

TEST_F(Lobby, ALobbyLaunchedTeamMessageMakesTheSlaveReady) {
  // The table names this machine's player differently: the slave takes it.
  free_map_planes();
  join_waiting();
  // The handlers, the mode and the planes are all taken away first, so that finding them set
  // afterwards shows the team message itself did it.
  set_game_message_handlers(nullptr, nullptr, nullptr);
  network_mode = 0;
  auto table = table_of(1, 2);
  table[1].player_id = 0x7777;
  // The fourth argument is the lobby-launched mark; the ordinary admission above passes 0.
  deliver(HOST_ID, initial_team(1, 1, 2, 1, owners_of(2), table));
  EXPECT_EQ(lobby_launched_flag, 1);
  EXPECT_EQ(network_mode, 2);
  EXPECT_EQ(own_player_id, 0x7777u);
  EXPECT_EQ(current_query_handler(), &answer_net_query);
  EXPECT_NE(tile_plane, nullptr);
}

TEST_F(Lobby, ARefusedMachineShowsTheSessionNameAndCloses) {
  join_waiting("JOUEUR9");
  deliver(HOST_ID, {LOBBY_REFUSAL, 0, 0});
  ASSERT_EQ(plat::headless_box_log().size(), 1u);
  // The literal is split after \xE9 because a hex escape takes in every hex digit that follows,
  // and the next letter is an e.
  EXPECT_EQ(plat::headless_box_log()[0].text,
            "Connexion avec Kestrane - HOTE rat\xE9"
            "e.");
  EXPECT_EQ(plat::headless_box_log()[0].caption, "Kestrane");
  EXPECT_EQ(dplay_session, nullptr);
  EXPECT_EQ(network_mode, 0);
  EXPECT_EQ(receive_polling, 0);
}

TEST_F(Lobby, TheSessionListPrefersTheLastMaster) {
  ::setenv("KSN_COMPUTERNAME", "JOUEUR1", 1);
  plat::NetTestSettings& s = plat::net_test_settings();
  plat::NetSessionDesc a, b;
  a.application = b.application = plat::NET_PROVIDER_TEST;
  // The instances differ in one byte, enough to tell which session was chosen.
  a.instance.bytes[0] = 1;
  b.instance.bytes[0] = 2;
  a.name = "Kestrane - AUTRE";
  b.name = "Kestrane - HOTE";
  s.sessions = {a, b};
  provider_guid = plat::NET_PROVIDER_TEST;
  ASSERT_EQ(create_dplay_object(), 1);
  // The answer is queued before the call, since the box opens and closes inside it; the second
  // choice needs its own.
  plat::headless_answer_box(plat::ID_OK);
  ASSERT_TRUE(choose_session_to_join());
  EXPECT_EQ(session_to_join, a.instance);  // no master remembered: the first
  std::strcpy(network_settings.last_master, "HOTE");
  plat::headless_answer_box(plat::ID_OK);
  ASSERT_TRUE(choose_session_to_join());
  EXPECT_EQ(session_to_join, b.instance);
  s.sessions.clear();
  EXPECT_FALSE(choose_session_to_join());
  EXPECT_EQ(open_or_join_session("", 0), 0);
}

TEST_F(Lobby, AMachineLeavingTheLobbyAmongThree) {
  become_master(3);
  // The middle machine goes, so the record above it has to move: machine 2 becomes machine 1 but
  // keeps slot 2, and the owners go from {0, 1, 2, free} to {0, free, 1, free}.
  plat::net_test_destroyed(session(), PEER_ID + 1);
  receive_network_messages();
  EXPECT_EQ(connected_machines, 2);
  EXPECT_EQ(machine_table[1].player_id, PEER_ID + 2);
  EXPECT_STREQ(machine_table[1].name.data(), "JOUEUR2");
  EXPECT_EQ(machine_table[2].player_id, 0u);
  // Its slot is free and the owner above it moved down with its record.
  EXPECT_EQ(owners(), owners_bytes(0, SLOT_FREE, 1, SLOT_FREE));
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].to, 0u);
  // Byte 1 is the index the leaver had, which a slave needs to shift its own table the same way.
  EXPECT_EQ(sent()[0].bytes, (std::vector<std::uint8_t>{LOBBY_MACHINE_LEFT, 1, 0, SLOT_FREE, 1, SLOT_FREE}));
  // A later admission gives the newcomer its own slot, never a second one.
  clear_sent();
  plat::net_test_created(session(), PEER_ID + 7, "JOUEUR7");
  receive_network_messages();
  // The newcomer is machine 2, the first unused index, on slot 1, the first free slot.
  EXPECT_EQ(owners(), owners_bytes(0, 2, 1, SLOT_FREE));
  EXPECT_EQ(machine_table[2].slot, 1);
}

TEST_F(Lobby, ASlaveStaysWhenAnotherSlaveLeaves) {
  become_slave(2, 3);
  plat::net_test_destroyed(session(), PEER_ID + 1);  // the other slave goes
  receive_network_messages();
  EXPECT_NE(dplay_session, nullptr);
  // The master's message renumbers the machines: this one was index 2 and, with index 1 gone,
  // becomes 1.
  deliver(HOST_ID, {LOBBY_MACHINE_LEFT, 1, 0, SLOT_FREE, 1, SLOT_FREE});
  EXPECT_EQ(own_machine_index, 1);
  EXPECT_EQ(connected_machines, 2);
  EXPECT_EQ(machine_table[1].player_id, OWN_ID);
  EXPECT_EQ(machine_table[2].player_id, 0u);
  EXPECT_EQ(owners(), owners_bytes(0, SLOT_FREE, 1, SLOT_FREE));
  // Its messages to the master still go out under its new index.
  clear_sent();
  send_game_message(902, DEST_MASTER, "y", 1);
  const std::vector<SentGame> g = sent_games();
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].to, HOST_ID);
  // The sender in the header must be the new index, as the master has renumbered its table too.
  EXPECT_EQ(g[0].header.sender, 1u);
}

TEST_F(Lobby, ASlaveLeavesWhenTheMasterGoes) {
  become_slave(1, 2);
  plat::net_test_destroyed(session(), HOST_ID);
  receive_network_messages();
  EXPECT_EQ(dplay_session, nullptr);
  EXPECT_EQ(network_mode, 0);
  EXPECT_EQ(slave_lobby_open, 0);
}

// A machine the master put out goes back to the connection screen and its
// player is told why; a session lost otherwise ends without that word.
TEST_F(Lobby, AMachinePutOutIsToldSo) {
  for (bool put_out : {true, false}) {
    SCOPED_TRACE(put_out);
    // Each round builds and ends its own connection on top of the framework's SetUp and TearDown,
    // so both must bear being repeated.
    SetUp();
    become_slave(1, 2);
    plat::headless_clear_box_log();
    if (put_out) plat::net_test_put_out(session());
    else plat::net_test_session_lost(session());
    receive_network_messages();
    EXPECT_EQ(dplay_session, nullptr);
    EXPECT_EQ(network_mode, 0);
    EXPECT_EQ(slave_lobby_open, 0);
    int told = 0;
    for (const plat::BoxRecord& b : plat::headless_box_log()) {
      // Counts this one text instead of the log's size, so another box shown when the session is
      // lost does not matter.
      if (b.text != "Le ma\xEEtre vous a exclu de la partie.") continue;
      EXPECT_EQ(b.caption, "Kestrane");
      ++told;
    }
    EXPECT_EQ(told, put_out ? 1 : 0);
    TearDown();
  }
}

TEST_F(Lobby, AfterTheStartDeparturesEndTheGameOnTheMasterOnly) {
  struct Case {
    bool master;
    int notice;  // 0 destroyed, 1 lost, 2 host
    bool ends;
  };
  // All six pairs of role and notice. The game goes on in just one: a slave that sees another
  // player destroyed.
  const Case cases[] = {{false, 0, false}, {true, 0, true},  {false, 1, true},
                        {true, 1, true},   {false, 2, true}, {true, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.master ? "master" : "slave") << " notice " << c.notice);
    SetUp();
    if (c.master) become_master(3);
    else become_slave(1, 3);
    game_started_flag = 1;
    // On a slave this is the other slave, not the host, whose going is tested separately above.
    const std::uint32_t gone = c.master ? PEER_ID + 1 : PEER_ID + 2;
    if (c.notice == 0) plat::net_test_destroyed(session(), gone);
    if (c.notice == 1) plat::net_test_session_lost(session());
    if (c.notice == 2) plat::net_test_host(session());
    receive_network_messages();
    EXPECT_EQ(dplay_session == nullptr, c.ends);
    EXPECT_EQ(network_mode == 0, c.ends);
    if (!c.ends) {
      // After the start the slave keeps the departed machine in its count, where a master's lobby
      // would drop it and close the gap.
      EXPECT_EQ(connected_machines, 3);
    }
    TearDown();
  }
}

TEST_F(Lobby, ClosingTheNetworkWindowsEndsEverything) {
  become_master(2);
  // The chat and wait windows are opened over the lobby so that the close has several to deal
  // with; it must also end the session and empty the machine count.
  open_chat_window();
  open_wait_dialog("x", 1, nullptr);
  close_network_windows();
  EXPECT_EQ(master_lobby_open, 0);
  EXPECT_EQ(chat_window_open(), 0);
  EXPECT_EQ(receive_polling, 0);
  EXPECT_EQ(dplay_session, nullptr);
  EXPECT_EQ(network_mode, 0);
  EXPECT_EQ(connected_machines, 0);
}

}  // namespace
}  // namespace nettest
