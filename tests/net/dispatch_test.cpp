// The game-message dispatcher, the payload readers and the query answers.
#include "app/control_builders.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "net/payload_reader.h"
#include "net_fixture.h"

namespace nettest {
namespace {

// Feeds game messages to the dispatcher and checks what it records, changes or sends back. A test
// first takes a role with become_slave or become_master, then either calls dispatch_game_message
// with a header it built or uses deliver, which sends framed bytes through the receive path.
// Results are read from dispatched_cases(), from machine_table or from the frames in sent_games().
// The payload readers are tested alone, on byte arrays, without the fixture.
class Dispatch : public NetTest {};

// Sets type, sender and length only; a test whose case depends on extra assigns that field itself,
// as the file notice test does.
game_message_header header(std::uint32_t type, std::uint32_t sender, std::uint32_t length) {
  game_message_header h;
  h.type = type;
  h.sender = sender;
  h.length = length;
  return h;
}

TEST_F(Dispatch, TypesWithoutACaseAreIgnored) {
  become_slave(1, 2);
  // A copy from before the messages, so that a single changed byte in the table shows in the
  // comparison below.
  const auto table = machine_table;
  const std::uint8_t payload[8] = {2, 0, 0, 0, 0, 0, 0, 0};
  for (std::uint32_t t : {106u, 142u, 159u, 500u, 11u, 2u, 172u, 901u, 904u}) {
    dispatch_game_message(header(t, 0, sizeof payload), payload);
  }
  EXPECT_TRUE(dispatched_cases().empty());
  EXPECT_EQ(std::memcmp(&table, &machine_table, sizeof table), 0);
  // Unlike the types above, these three leave a record, but with family none: the dispatcher knows
  // them and no family handles them.
  for (std::uint32_t t : {112u, 113u, 149u}) dispatch_game_message(header(t, 0, 0), payload);
  ASSERT_EQ(dispatched_cases().size(), 3u);
  for (const dispatched_case& c : dispatched_cases()) EXPECT_EQ(c.family, message_family::none);
}

TEST_F(Dispatch, OneTypeOfEachFamilyReachesItsCase) {
  become_master(2);
  struct Case {
    std::uint32_t type;
    message_family family;
  };
  const Case cases[] = {{150, message_family::setup},       {111, message_family::actions},
                        {121, message_family::replication}, {144, message_family::game_end},
                        {119, message_family::items},       {129, message_family::setup_screen},
                        {130, message_family::skirmish},    {902, message_family::setup}};
  // Through the receive path: sender and type as the wire gave them.
  for (const Case& c : cases) deliver(PEER_ID + 1, game_frame(c.type, 1, {1, 2, 3}));
  // Must stop the test on a mismatch, because the loop below indexes the records by the position
  // of each case.
  ASSERT_EQ(dispatched_cases().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(dispatched_cases()[i].type, cases[i].type);
    EXPECT_EQ(dispatched_cases()[i].sender, 1u);
    EXPECT_EQ(dispatched_cases()[i].family, cases[i].family) << cases[i].type;
  }
}

TEST_F(Dispatch, AFileNoticeReachesTheCaseOfItsFileId) {
  become_slave(1, 2);
  // The ten characters copied to offset 108 bring no terminator; the zeros the vector was filled
  // with end the name.
  std::vector<std::uint8_t> chunk(208, 0);
  std::memcpy(chunk.data() + 108, "TmpFl0.Net", 10);
  // The file id travels as the message type. Id 130 is also the skirmish type of the test above,
  // and its record carries that family.
  for (std::uint32_t id : {3u, 5u, 130u}) {
    game_message_header h = header(id, 0, std::uint32_t(chunk.size()));
    h.extra = chunk[0];
    dispatch_game_message(h, chunk.data());
  }
  ASSERT_EQ(dispatched_cases().size(), 3u);
  EXPECT_EQ(dispatched_cases()[0].type, 3u);
  EXPECT_EQ(dispatched_cases()[1].type, 5u);
  EXPECT_EQ(dispatched_cases()[2].type, 130u);
  EXPECT_EQ(dispatched_cases()[2].family, message_family::skirmish);
}

TEST(PayloadReaders, WordSlotsAndBytePackedReadBackAndStopAtTheEnd) {
  // Word slots: unit 0x0102, cell 40000, facing 7 in the first byte of its slot.
  const std::uint8_t words[] = {0x02, 0x01, 0x40, 0x9C, 7, 0};
  // Slots are two bytes, low byte first: 0x40, 0x9C is 0x9C40, or 40000, and as a signed word
  // 40000 - 65536 = -25536. Six bytes make three slots, so has(3) holds and has(4) does not.
  // Asking has() past the end does not set short_read; only a failed read does.
  word_slot_reader w(words, sizeof words);
  EXPECT_TRUE(w.has(3));
  EXPECT_FALSE(w.has(4));
  EXPECT_EQ(w.word(0), 0x0102);
  EXPECT_EQ(w.word(1), 40000);
  EXPECT_EQ(w.signed_word(1), std::int16_t(-25536));
  EXPECT_EQ(w.byte(2), 7);
  EXPECT_FALSE(w.short_read());
  EXPECT_EQ(w.word(3), 0);
  // The largest index checks the bounds arithmetic: doubled and increased by two in 32 bits it
  // wraps to 0, which would pass as inside the buffer.
  EXPECT_EQ(w.word(0xFFFFFFFFu), 0);
  EXPECT_TRUE(w.short_read());
  word_slot_reader odd(words, 5);  // the last slot cut in half
  EXPECT_FALSE(odd.has(3));
  // The byte 7 is there at offset 4, but its slot needs offset 5 too, so the read gives 0.
  EXPECT_EQ(odd.byte(2), 0);

  const std::uint8_t packed[] = {9, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 'a', 'b'};
  // Here the argument is a byte offset, not a slot number, and fields need no alignment: the word
  // starts at 1, the dword at 3 and the two letters at 7, which uses up the nine bytes.
  byte_packed_reader p(packed, sizeof packed);
  EXPECT_EQ(p.byte(0), 9);
  EXPECT_EQ(p.word(1), 0x1234);
  EXPECT_EQ(p.dword(3), 0x12345678u);
  char name[2];
  EXPECT_TRUE(p.bytes(7, 2, name));
  EXPECT_EQ(name[1], 'b');
  EXPECT_FALSE(p.short_read());
  // Offsets 8 and 9 are asked for and the last one is 8; the dword at 6 likewise misses by one
  // byte.
  EXPECT_FALSE(p.bytes(8, 2, name));
  EXPECT_EQ(p.dword(6), 0u);
  EXPECT_EQ(p.byte(0xFFFFFFFFu), 0);
  EXPECT_TRUE(p.short_read());
}

TEST_F(Dispatch, TheMasterTableReachesTheSlavesWholeOrNotAtAll) {
  become_slave(1, 3);
  auto master_table = table_of(1, 3);
  std::strcpy(master_table[2].name.data(), "AUTRE");
  master_table[2].player_id = 0x4444;  // a later joiner this slave did not know
  std::vector<std::uint8_t> m(MACHINE_TABLE_MESSAGE_SIZE);
  m[0] = 2;
  // The message is one leading byte, then four records of fixed size, so record i starts at 1 + i
  // * MACHINE_RECORD_SIZE.
  for (std::size_t i = 0; i < 4; ++i) encode_machine_record(master_table[i], m.data() + 1 + i * MACHINE_RECORD_SIZE);
  const auto before = machine_table;
  // Cut short by one byte: nothing changes.
  deliver(HOST_ID, game_frame(110, 0, std::vector<std::uint8_t>(m.begin(), m.end() - 1)));
  EXPECT_EQ(std::memcmp(&before, &machine_table, sizeof before), 0);
  // A first byte other than 2 is ignored.
  m[0] = 3;
  deliver(HOST_ID, game_frame(110, 0, m));
  EXPECT_EQ(std::memcmp(&before, &machine_table, sizeof before), 0);
  m[0] = 2;
  deliver(HOST_ID, game_frame(110, 0, m));
  EXPECT_EQ(machine_table[2].player_id, 0x4444u);
  EXPECT_STREQ(machine_table[2].name.data(), "AUTRE");
  // From then on that machine's messages are taken.
  deliver(0x4444, game_frame(902, 2, {}));
  // The sender is 2, the row of the table that now holds player 0x4444.
  EXPECT_EQ(dispatched_cases().back().type, 902u);
  EXPECT_EQ(dispatched_cases().back().sender, 2u);
}

TEST_F(Dispatch, TheMasterSendsItsTableToTheSlaves) {
  become_master(3);
  send_machine_table(DEST_SLAVES);
  const std::vector<SentGame> g = sent_games();
  // Three machines, two messages: the master sends none to itself.
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].header.type, 110u);
  ASSERT_EQ(g[0].payload.size(), MACHINE_TABLE_MESSAGE_SIZE);
  EXPECT_EQ(g[0].payload[0], 2);
  machine_record r2;
  decode_machine_record(g[0].payload.data() + 1 + 2 * MACHINE_RECORD_SIZE, r2);
  EXPECT_EQ(r2.player_id, PEER_ID + 2);
}

TEST_F(Dispatch, QueryAnswers) {
  become_slave(1, 2);
  reply_round q;
  std::uint8_t answer[24] = {};
  set_request_code(&q.request, REQUEST_WAIT_DIALOG);
  answer_net_query(q, answer);
  EXPECT_EQ(get_le32(answer), 0);
  open_wait_dialog("En attente..", 1, nullptr);
  answer_net_query(q, answer);
  EXPECT_EQ(get_le32(answer), 1);
  close_wait_dialog();
  answer_net_query(q, answer);
  // The buffer held 1 from the answer before, so this 0 was written and is not the initial fill.
  EXPECT_EQ(get_le32(answer), 0);
  set_request_code(&q.request, 77);  // any other request leaves the answer alone
  // 5 is neither of the answers the wait dialog question gives, so any write would show.
  put_le32(answer, 5);
  answer_net_query(q, answer);
  EXPECT_EQ(get_le32(answer), 5);
}

// The radio question, asked by the master as a round: the answer on the
// wire says whether control 13 of the main view is down.
TEST_F(Dispatch, TheRadioQuestionAnswersWhetherControl13OfTheMainViewIsDown) {
  become_slave(1, 2);
  init_controls();
  const control_slot_range& view = control_ranges[MAIN_VIEW_RANGE];
  reset_controls(view.first, view.end);
  // Runs one whole round and returns the first dword of the answer. Anything but a single 24-byte
  // MSG_QUERY_ANSWER gives -1, which matches neither expected value. The size is tested again
  // after the EXPECT because an ASSERT cannot be used in a function that returns a value.
  const auto ask = [&]() {
    clear_sent();
    reply_round r;
    set_request_code(&r.request, REQUEST_RADIO);
    std::vector<std::uint8_t> bytes(REPLY_ROUND_SIZE);
    encode_reply_round(r, bytes.data());
    deliver(HOST_ID, game_frame(MSG_QUERY_ROUND, 0, bytes));
    const std::vector<SentGame> g = sent_games();
    EXPECT_EQ(g.size(), 1u);
    if (g.size() != 1 || g[0].header.type != MSG_QUERY_ANSWER || g[0].payload.size() != 24) return -1;
    return int(get_le32(g[0].payload.data()));
  };
  EXPECT_EQ(ask(), 0);  // no such control
  const int other = create_hot_area(12, 1, 0, 0, 10, 10, 9999, 0);
  const int in_view = create_hot_area(13, 1, 20, 0, 10, 10, 9999, 0);
  ASSERT_GT(other, 0);
  ASSERT_GT(in_view, 0);
  EXPECT_EQ(ask(), 0);  // up
  set_control_state(other, STATE_DOWN);
  EXPECT_EQ(ask(), 0);  // another control down
  set_control_state(in_view, STATE_DOWN);
  EXPECT_EQ(ask(), 1);
  set_control_state(in_view, STATE_NORMAL);
  EXPECT_EQ(ask(), 0);
  init_controls();
}

TEST_F(Dispatch, TheWaitingRoundClosesTheOthersOnceEverybodyWaits) {
  become_master(3);
  open_wait_dialog("Attendez", 1, nullptr);
  plat::headless_script_line("wait 25000");
  plat::headless_run();
  // The time-out asked request 21 of the two slaves.
  std::vector<SentGame> g = sent_games();
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].header.type, MSG_QUERY_ROUND);
  EXPECT_EQ(current_round.expected_replies, 2u);
  clear_sent();
  std::vector<std::uint8_t> yes(24, 0);
  put_le32(yes.data(), 1);
  deliver(PEER_ID + 1, game_frame(MSG_QUERY_ANSWER, 1, yes));
  // One of the two expected replies is in, so the round is still open and nothing may go out yet.
  EXPECT_TRUE(sent().empty());
  deliver(PEER_ID + 2, game_frame(MSG_QUERY_ANSWER, 2, yes));
  g = sent_games();
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].header.type, MSG_CLOSE_WAIT);
  EXPECT_EQ(wait_dialog_open(), 1);  // its own dialog waits for something else
}

// A handler that shows a box lets the receive timer hand over the next
// message inside the box; it still reads its own payload afterwards.
std::vector<std::uint8_t> seen_after_box;
// The handler reports through this counter and seen_after_box, so the test resets both before it
// delivers anything.
int nested_seen = 0;
void boxing_handler(const game_message_header& h, const std::uint8_t* payload) {
  if (h.type != 902) return;
  if (payload[0] == 'A') {
    // Copied before the box opens, to have something to compare with once the nested message has
    // been through.
    const std::vector<std::uint8_t> mine(payload, payload + h.length);
    plat::message_box(nullptr, "Hello!", "", plat::MB_OK);
    seen_after_box.assign(payload, payload + h.length);
    EXPECT_EQ(seen_after_box, mine);
  } else {
    ++nested_seen;
  }
}

TEST_F(Dispatch, AHandlerKeepsItsPayloadAcrossANestedReceive) {
  become_slave(1, 2);
  set_game_handler(boxing_handler);
  seen_after_box.clear();
  nested_seen = 0;
  // Both messages wait in the session before the receive call. The second is longer, 400 bytes
  // against 300, so if it landed in the same storage it would cover the whole first payload.
  plat::net_test_deliver(session(), HOST_ID, game_frame(902, 0, std::vector<std::uint8_t>(300, 'A')));
  plat::net_test_deliver(session(), HOST_ID, game_frame(902, 0, std::vector<std::uint8_t>(400, 'B')));
  // Queued ahead of the receive call, which does not return while the box is up: the wait gives
  // the receive timer time to run, then the answer closes the box.
  plat::headless_script_line("wait 250");
  plat::headless_script_line("answer ok");
  receive_network_messages();
  EXPECT_EQ(nested_seen, 1);
  EXPECT_EQ(seen_after_box, std::vector<std::uint8_t>(300, 'A'));
}

}  // namespace
}  // namespace nettest
