// Sending and receiving game messages through the test provider: the
// destination codes, the send notice, retries, the buffers and the core types.
#include "net_fixture.h"

namespace nettest {
namespace {

// Compares two records: handed(), what reached the game on this machine, and sent(), what went out
// to the others.
class Transport : public NetTest {
 protected:
  // Own machine own of machines, with the game handler recording.
  void setup(int own, int machines) {
    if (own == 0) become_master(machines);
    else become_slave(own, machines);
    // The recorder is set after the role is taken and its list emptied last, so a test starts with
    // nothing handed over.
    set_game_message_handlers(nullptr, record_handler, nullptr);
    handed().clear();
  }
};

// What one send did, in order: "d" a direct delivery to this machine, "nK"
// the notice after the send to machine K.
std::string trace(const std::vector<Handed>& h, const std::vector<plat::NetSentMessage>& sent, int own) {
  // Notices and sends are paired by position, the first notice with the first entry of sent. This
  // works because an attempt that fails leaves no entry there.
  std::string t;
  std::size_t next_sent = 0;
  for (const Handed& x : h) {
    if (x.header.type != MSG_SEND_NOTICE) {
      t += "d ";
      continue;
    }
    // The notice follows the send it reports.
    const std::uint32_t to = next_sent < sent.size() ? sent[next_sent++].to : 0;
    // Stays -1 when no other machine has the player id, so a wrong receiver shows up as "n-1" in
    // the compared text.
    int machine = -1;
    for (int i = 0; i < 4; ++i)
      if (machine_table[std::size_t(i)].player_id == to && i != own) machine = i;
    t += "n" + std::to_string(machine) + " ";
  }
  return t;
}

TEST_F(Transport, DestinationsServeTheirMachinesInAscendingOrder) {
  struct Case {
    int own, machines;
    std::uint8_t destination;
    const char* order;
  };
  // Machines 2 and 3 do not exist in a game of two, so a send to them does nothing. From machine 2
  // of four, DEST_ALL delivers to itself in its own place in the order, after 1 and before 3, and
  // DEST_SLAVES includes the sender.
  const Case cases[] = {
      {0, 1, DEST_OTHERS, ""},
      {0, 1, DEST_ALL, "d "},
      {0, 2, DEST_MASTER, "d "},
      {0, 2, 2, ""},
      {0, 2, 3, ""},
      {0, 2, 1, "n1 "},
      {2, 4, DEST_ALL, "n0 n1 d n3 "},
      {2, 4, DEST_OTHERS, "n0 n1 n3 "},
      {2, 4, DEST_SLAVES, "n1 d n3 "},
      {2, 4, DEST_MASTER, "n0 "},
      {2, 4, DEST_SELF, "d "},
      {0, 4, DEST_SLAVES, "n1 n2 n3 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "own " << c.own << " of " << c.machines << " to " << int(c.destination));
    // Each row starts from a fresh fixture. The framework makes its own SetUp and TearDown calls
    // around the whole test, so both must bear being called again.
    SetUp();
    setup(c.own, c.machines);
    send_game_message(902, c.destination, "x", 1);
    EXPECT_EQ(trace(handed(), sent(), c.own), c.order);
    for (const Handed& x : handed()) {
      // Only direct deliveries carry the payload; the notices in the list have another type and
      // are passed over.
      if (x.header.type == 902) {
        EXPECT_EQ(x.payload, bytes_of("x"));
      }
    }
    TearDown();
  }
}

TEST_F(Transport, EachGoodSendIsFollowedByItsNotice) {
  for (int own : {0, 1}) {
    SCOPED_TRACE(own);
    SetUp();
    setup(own, 2);
    send_game_message(130, DEST_OTHERS, "ab", 2);
    ASSERT_EQ(handed().size(), 1u);
    const game_message_header& n = handed()[0].header;
    EXPECT_EQ(n.marker, 1u);
    EXPECT_EQ(n.type, MSG_SEND_NOTICE);
    // The notice's own type is MSG_SEND_NOTICE, so the type of the message that was sent travels
    // in extra.
    EXPECT_EQ(n.extra, 130u);
    // Here sender names the machine that was sent to, not the one that sent: machine 0 gets a
    // notice from 1, and machine 1 one from 0.
    EXPECT_EQ(n.sender, own == 0 ? 1u : 0u);
    EXPECT_EQ(n.length, 0u);
    // The wire copy: kind 0, marker 31, the type, length, sender.
    const std::vector<SentGame> g = sent_games();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(sent()[0].bytes[0], 0);
    EXPECT_EQ(g[0].header.marker, 31u);
    EXPECT_EQ(g[0].header.type, 130u);
    EXPECT_EQ(g[0].header.sender, std::uint32_t(own));
    EXPECT_EQ(g[0].payload, bytes_of("ab"));
    TearDown();
  }
}

TEST_F(Transport, TenFailedAttemptsCostTwoSecondsAndTheNextMachineIsServed) {
  setup(0, 3);
  // All ten failures fall on machine 1, which is served first. The eleventh attempt is the first
  // to machine 2 and succeeds.
  plat::fault_set(plat::Fault::net_send, 0, 10);
  const std::uint32_t before = plat::tick_count();
  send_game_message(902, DEST_OTHERS, "x", 1);
  // Ten attempts in 2000 ms make 200 ms for each, and the send to machine 2 adds no wait.
  EXPECT_EQ(plat::tick_count() - before, 2000u);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].to, PEER_ID + 2);
  ASSERT_EQ(handed().size(), 1u);  // the notice of the second send only
  EXPECT_EQ(handed()[0].header.extra, 902u);
}

TEST_F(Transport, WithoutASessionEverySendFailsAtOnce) {
  setup(0, 2);
  plat::NetHandle keep = dplay_session;
  dplay_session = nullptr;
  const std::uint32_t before = plat::tick_count();
  EXPECT_NE(send_dplay_packet(OWN_ID, PEER_ID + 1, "x", 1), plat::NET_OK);
  // An unchanged clock shows that no retry wait was spent on a session that is not there.
  EXPECT_EQ(plat::tick_count(), before);
  // Put back so that the tear-down finds the session that the set-up opened.
  dplay_session = keep;
}

TEST_F(Transport, AQueryRoundToAllCountsTheOwnMachineAndCompletesOnce) {
  setup(0, 3);
  // Static, so that the completion lambda can count without a capture. It is set to 0 separately
  // because a static keeps its value when the test is repeated in one process.
  static int completions;
  completions = 0;
  set_query_handler([](const reply_round&, std::uint8_t* a) { put_le32(a, 7); });
  std::array<std::uint8_t, 24> request{};
  set_request_code(&request, 55);
  start_reply_round(DEST_ALL, request, [](const reply_round&) { ++completions; });
  // Two other machines and this one: DEST_ALL counts the asker as well.
  EXPECT_EQ(current_round.expected_replies, 3u);
  EXPECT_EQ(current_round.received_replies, 1u);  // this machine answered itself
  EXPECT_EQ(current_round.answers[0].value, 7u);
  EXPECT_EQ(current_round.answers[0].request_code, 55u);
  const std::vector<SentGame> asked = sent_games();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].header.type, MSG_QUERY_ROUND);
  EXPECT_EQ(asked[0].payload.size(), REPLY_ROUND_SIZE);
  EXPECT_EQ(get_le32(asked[0].payload.data() + 128), 0);  // no routine address on the wire

  std::vector<std::uint8_t> answer(24, 0);
  put_le32(answer.data(), 1);
  deliver(PEER_ID + 1, game_frame(MSG_QUERY_ANSWER, 1, answer));
  // Two of the three answers are in, this machine's own and machine 1's, so the round is still
  // open.
  EXPECT_EQ(completions, 0);
  deliver(PEER_ID + 2, game_frame(MSG_QUERY_ANSWER, 2, answer));
  EXPECT_EQ(completions, 1);
  // A second answer from machine 2 must neither raise the count past 3 nor run the completion
  // again.
  deliver(PEER_ID + 2, game_frame(MSG_QUERY_ANSWER, 2, answer));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(current_round.received_replies, 3u);
  EXPECT_EQ(current_round.answers[2].received, 1u);
}

TEST_F(Transport, AQuestionToOthersIsAnsweredByEachThroughItsQueryHandler) {
  setup(1, 3);
  set_query_handler(
      [](const reply_round& r, std::uint8_t* a) { put_le32(a, std::int32_t(request_code(r.request)) + 1); });
  reply_round r;
  set_request_code(&r.request, 21);
  std::vector<std::uint8_t> bytes(REPLY_ROUND_SIZE);
  encode_reply_round(r, bytes.data());
  deliver(HOST_ID, game_frame(MSG_QUERY_ROUND, 0, bytes));
  deliver(HOST_ID, game_frame(MSG_QUERY_NOTICE, 0, bytes));  // type 9: nobody answers
  const std::vector<SentGame> g = sent_games();
  // Two messages came in but only the query round is answered, and the answer goes to the asker
  // alone.
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].to, HOST_ID);
  EXPECT_EQ(g[0].header.type, MSG_QUERY_ANSWER);
  ASSERT_EQ(g[0].payload.size(), 24u);
  // The handler adds 1 to the code it finds in the request, so 22 shows that 21 came through
  // encoding and decoding intact.
  EXPECT_EQ(get_le32(g[0].payload.data()), 22);
}

TEST_F(Transport, LargeMessagesLeaveTheStaticSendBuffer) {
  setup(0, 2);
  // The two sizes lie on either side of the limit: a whole frame of 59999 bytes still uses the
  // static buffer, one of 60000 is allocated.
  for (std::uint32_t total : {59999u, 60000u}) {
    transport_use = {};
    clear_sent();
    // The overhead is taken off because the limit applies to the whole frame, not to the payload.
    const std::vector<std::uint8_t> payload(total - GAME_FRAME_OVERHEAD, 0x5A);
    send_game_message(139, 1, payload.data(), std::uint32_t(payload.size()));
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].bytes.size(), total);
    EXPECT_EQ(transport_use.static_sends, total < 60000 ? 1u : 0u) << total;
    EXPECT_EQ(transport_use.allocated_sends, total < 60000 ? 0u : 1u) << total;
  }
}

TEST_F(Transport, A70000ByteMessageIsReceivedThroughAnAllocatedBuffer) {
  setup(0, 2);
  std::vector<std::uint8_t> payload(70000 - GAME_FRAME_OVERHEAD);
  // Neighbouring bytes differ and the values repeat only after 256, so a piece lost or shifted by
  // less than that would show in the comparison.
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = std::uint8_t(i * 7);
  deliver(PEER_ID + 1, game_frame(139, 1, payload));
  EXPECT_EQ(transport_use.allocated_receives, 1u);
  ASSERT_EQ(handed().size(), 1u);
  EXPECT_EQ(handed()[0].header.type, 139u);
  EXPECT_EQ(handed()[0].payload, payload);
}

TEST_F(Transport, ASizeZeroMessageEndsTheReceivePass) {
  setup(0, 2);
  // These calls only queue the messages, so that all three are waiting when the first receive pass
  // starts.
  plat::net_test_deliver(session(), PEER_ID + 1, game_frame(902, 1, bytes_of("a")));
  plat::net_test_deliver(session(), PEER_ID + 1, {});
  plat::net_test_deliver(session(), PEER_ID + 1, game_frame(902, 1, bytes_of("b")));
  receive_network_messages();
  // The pass hands over "a", meets the empty message and stops. "b" stays queued and is not lost:
  // the next pass delivers it.
  ASSERT_EQ(handed().size(), 1u);
  receive_network_messages();
  ASSERT_EQ(handed().size(), 2u);
  EXPECT_EQ(handed()[1].payload, bytes_of("b"));
}

TEST_F(Transport, CoreTypesTheNetworkLayerConsumes) {
  setup(0, 2);
  // 12 is answered with 13 carrying its four bytes.
  deliver(PEER_ID + 1, game_frame(MSG_PROBE, 1, {1, 2, 3, 4}));
  std::vector<SentGame> g = sent_games();
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].to, PEER_ID + 1);
  EXPECT_EQ(g[0].header.type, MSG_PROBE_ANSWER);
  EXPECT_EQ(g[0].payload, (std::vector<std::uint8_t>{1, 2, 3, 4}));
  clear_sent();
  handed().clear();  // the answer's send notice
  // 5, 6 and 13 change nothing and reach nobody.
  const machine_record before = machine_table[1];
  deliver(PEER_ID + 1, game_frame(MSG_NOTHING, 1, {}));
  deliver(PEER_ID + 1, game_frame(MSG_VALUE, 1, {9, 9, 9, 9}));
  deliver(PEER_ID + 1, game_frame(MSG_PROBE_ANSWER, 1, {1, 2, 3, 4}));
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(handed().empty());
  EXPECT_EQ(std::memcmp(&before, &machine_table[1], sizeof before), 0);
  // 15 to 19 and the game's own types reach the game.
  deliver(PEER_ID + 1, game_frame(17, 1, {1, 0}));
  deliver(PEER_ID + 1, game_frame(902, 1, {}));
  ASSERT_EQ(handed().size(), 2u);
  // The count covers only the last two messages. Neither the types consumed above nor the send
  // notice of the probe's answer raised it.
  EXPECT_EQ(net_messages_handed, 2u);
}

TEST_F(Transport, ChatLinesReachTheOpenWindowOnly) {
  setup(1, 2);
  deliver(HOST_ID, game_frame(MSG_CHAT_LINE, 0, bytes_of(std::string("HOTE: salut") + '\0')));
  // A line that comes while the window is closed is dropped, not kept: after the opening below
  // only the two later lines are listed.
  EXPECT_TRUE(chat_lines().empty());
  open_chat_window();
  deliver(HOST_ID, game_frame(MSG_CHAT_LINE, 0, bytes_of(std::string("HOTE: salut") + '\0')));
  // The length 0 does not mean an empty message here: the text goes out with its closing zero, as
  // the payload check below shows. DEST_ALL also puts the line into this machine's own window.
  send_game_message(MSG_CHAT_LINE, DEST_ALL, "JOUEUR1: oui", 0);
  ASSERT_EQ(chat_lines().size(), 2u);
  EXPECT_EQ(chat_lines()[0], "HOTE: salut");
  EXPECT_EQ(chat_lines()[1], "JOUEUR1: oui");
  const std::vector<SentGame> g = sent_games();
  ASSERT_EQ(g.size(), 1u);
  EXPECT_EQ(g[0].payload, bytes_of(std::string("JOUEUR1: oui") + '\0'));
}

TEST_F(Transport, TheWaitingDialogClosesOnTypeFourteen) {
  setup(1, 2);
  open_wait_dialog("En attente..", 1, nullptr);
  EXPECT_EQ(waiting_flag, 1);
  // The message must both close the dialog and clear waiting_flag, which opening the dialog had
  // set.
  deliver(HOST_ID, game_frame(MSG_CLOSE_WAIT, 0, {}));
  EXPECT_EQ(wait_dialog_open(), 0);
  EXPECT_EQ(waiting_flag, 0);
}

TEST_F(Transport, TheReceiveTimerPollsEveryHundredMilliseconds) {
  setup(0, 2);
  EXPECT_EQ(receive_polling, 1);
  // Only queued, with no receive call in this test, so the timer alone can hand it over.
  plat::net_test_deliver(session(), PEER_ID + 1, game_frame(902, 1, {}));
  // 150 ms leaves room for the poll at 100 ms but ends before a second one at 200 ms.
  plat::headless_script_line("wait 150");
  plat::headless_run();
  EXPECT_EQ(handed().size(), 1u);
  stop_receive_timer();
  EXPECT_EQ(receive_polling, 0);
}

}  // namespace
}  // namespace nettest
