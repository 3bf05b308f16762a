// Messages a hostile or broken peer could send: each is refused and
// changes nothing.
#include "net_fixture.h"

namespace nettest {
namespace {

// Delivers malformed, misaddressed and ill-timed messages to a machine in one of three roles and
// checks that its network state stays as it was. rows() builds the bad messages from small byte
// helpers; the main test puts the machine in the row's role, takes a Snapshot, delivers the bytes
// from the row's sender and compares. It also checks that nothing was sent, that no box was shown
// and, where the row asks for it, that the drop counter rose. The other tests cover a repeated
// answer, machines without a player id and peer texts holding format characters.
enum class Role { master, slave, joining };

// The state a refused message must leave alone, copied so that it can be compared after the
// delivery. A variable missing here could change without the main test noticing, so a new one has
// to go into the fields, take() and operator==.
struct Snapshot {
  std::array<machine_record, 4> table;
  std::array<std::uint8_t, 4> owners;
  std::int32_t machines, own, mode;
  std::uint32_t own_id;
  std::uint8_t started, lobby, awaiting;
  // Only whether a session exists is kept, so one session replaced by another would compare equal.
  bool session;
  // The reply round is kept in its encoded form, which can be compared byte by byte.
  std::array<std::uint8_t, REPLY_ROUND_SIZE> round;

  static Snapshot take() {
    Snapshot s;
    s.table = machine_table;
    s.owners = slot_owner_table;
    s.machines = connected_machines;
    s.own = own_machine_index;
    s.mode = network_mode;
    s.own_id = own_player_id;
    s.started = game_started_flag;
    s.lobby = slave_lobby_open;
    s.awaiting = awaiting_admission;
    s.session = dplay_session != nullptr;
    encode_reply_round(current_round, s.round.data());
    return s;
  }
  // memcmp covers whole records, so a change in the bytes behind a name's end counts too.
  bool operator==(const Snapshot& o) const {
    return std::memcmp(&table, &o.table, sizeof table) == 0 && owners == o.owners && machines == o.machines &&
           own == o.own && mode == o.mode && own_id == o.own_id && started == o.started && lobby == o.lobby &&
           awaiting == o.awaiting && session == o.session && round == o.round;
  }
};

// The first vector is taken by value, so the caller's stays as it was and calls can be nested.
std::vector<std::uint8_t> cat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Low byte first: 0x9999 becomes 99 99 00 00.
std::vector<std::uint8_t> le32(std::uint32_t v) {
  return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}
// Record i starts at i * MACHINE_RECORD_SIZE. All four records are written, whatever machine count
// the message around them gives.
std::vector<std::uint8_t> table_bytes(const std::array<machine_record, 4>& t) {
  std::vector<std::uint8_t> b(MACHINE_TABLE_SIZE);
  for (std::size_t i = 0; i < 4; ++i) encode_machine_record(t[i], b.data() + i * MACHINE_RECORD_SIZE);
  return b;
}

class Hostile : public NetTest {
 protected:
  // Master and slave stand in a game of three machines, so there is a second slave whose index or
  // id can be misused. The joining machine has no admission yet, and what it sent to get one is
  // cleared.
  void become(Role r) {
    if (r == Role::master) become_master(3);
    if (r == Role::slave) become_slave(1, 3);
    if (r == Role::joining) {
      join_waiting();
      clear_sent();
    }
    // A frame is recorded before it goes on to the dispatcher. One refused by its framing or its
    // sender leaves handed() empty; one refused inside its case shows up there and still must
    // change nothing.
    set_game_message_handlers(
        answer_net_query,
        [](const game_message_header& h, const std::uint8_t* p) {
          record_handler(h, p);
          dispatch_game_message(h, p);
        },
        nullptr);
  }
};

// One bad message, the role that receives it and the player id it comes from, which is 0 for the
// system notices.
struct Row {
  const char* what;
  Role role;
  std::uint32_t from;
  std::vector<std::uint8_t> bytes;
  // When false, the counter is not checked at all: it may rise or stay.
  bool counted_as_dropped = true;
  bool reaches_dispatcher = false;  // refused by its case
};

// Many rows are a plausible message with one thing wrong. For example {4, 2, 3} from slave 1 asks
// for slot 3 in the name of machine 2, which is not the sender.
std::vector<Row> rows() {
  const std::uint32_t slave1 = PEER_ID + 1, slave2 = PEER_ID + 2;
  // The table is the same for each call, so these rows vary only slot, index, count and owners.
  // Owners {0, 2, 100, 100} with a count of 2 name machine 2, while the highest index is 1.
  auto team = [](int slot, int index, int count, std::array<std::uint8_t, 4> owners) {
    return initial_team(slot, index, count, 0, owners, NetTest::table_of(1, 2));
  };
  // All 20 bytes of the name are filled, leaving no zero to end it; read as a C string it would
  // run past the field.
  auto unterminated = NetTest::table_of(1, 3);
  std::memset(unterminated[2].name.data(), 'X', 20);
  // Record 1 is the slave's own, here with another player id. Taking this table over would put the
  // machine under an id that is not its own.
  auto other_own = NetTest::table_of(1, 3);
  other_own[1].player_id = 0x5555;
  // The last argument of game_frame replaces the length field. With two payload bytes, 3 and 1 are
  // off by one each way, and 0xFFFFFFFF plus a header size wraps around in 32 bits. Cut rows can
  // be a single byte short: the answer has 23 bytes here, against 24 in the test of repeated
  // answers.
  std::vector<Row> r = {
      // Game frames: the framing and the sender.
      {"frame under 21 bytes", Role::master, slave1, std::vector<std::uint8_t>(20, 0)},
      {"length field too long", Role::master, slave1, game_frame(902, 1, {1, 2}, 3)},
      {"length field too short", Role::master, slave1, game_frame(902, 1, {1, 2}, 1)},
      {"length field huge", Role::master, slave1, game_frame(902, 1, {1, 2}, 0xFFFFFFFF)},
      {"sender beyond the machines", Role::master, slave1, game_frame(902, 3, {})},
      {"sender index huge", Role::master, slave1, game_frame(902, 0xFFFFFFFF, {})},
      {"another slave's index", Role::master, slave1, game_frame(902, 2, {})},
      {"the master's index", Role::master, slave1, game_frame(902, 0, {})},
      {"a send notice", Role::master, slave1, game_frame(MSG_SEND_NOTICE, 1, {})},
      {"game started from a slave", Role::slave, slave2, game_frame(MSG_GAME_STARTED, 2, {0, 0, 0, 0})},
      {"a game frame before the admission", Role::joining, HOST_ID, game_frame(902, 0, {})},
      // Lobby kinds on the master.
      {"slot request for another index", Role::master, slave1, {4, 2, 3}},
      {"slot request for slot 4", Role::master, slave1, {4, 1, 4}},
      {"slot request cut short", Role::master, slave1, {4, 1}},
      {"report for another index", Role::master, slave1, {6, 2, 9}},
      {"slot request from an unknown player", Role::master, 0x9999, {4, 1, 3}},
      {"kind 2 on the master", Role::master, slave1, {2, 3, 0, 1, 2, 100}},
      // Lobby kinds on a slave.
      {"kind 2 cut short", Role::slave, HOST_ID, {2, 3, 0, 1, 2}},
      {"kind 2 from a slave", Role::slave, slave2, {2, 3, 0, 1, 2, 100}},
      {"kind 2 with no machine", Role::slave, HOST_ID, {2, 0, 100, 100, 100, 100}},
      {"kind 2 with five machines", Role::slave, HOST_ID, {2, 5, 0, 1, 2, 3}},
      {"kind 2 owner beyond the machines", Role::slave, HOST_ID, {2, 3, 0, 1, 3, 100}},
      {"kind 2 leaving out this machine", Role::slave, HOST_ID, {2, 1, 0, 100, 100, 100}},
      {"kind 3 after the admission", Role::slave, HOST_ID, team(1, 1, 2, {0, 1, 100, 100})},
      {"kind 4 on a slave", Role::slave, HOST_ID, {4, 0, 3}},
      {"kind 7 from a slave", Role::slave, slave2, {7, 2, 0, 1, 100, 100}},
      {"kind 7 for the master", Role::slave, HOST_ID, {7, 0, 100, 0, 1, 100}},
      {"kind 7 for this machine", Role::slave, HOST_ID, {7, 1, 0, 100, 1, 100}},
      {"kind 7 beyond the machines", Role::slave, HOST_ID, {7, 3, 0, 1, 2, 100}},
      {"kind 7 owner beyond the machines", Role::slave, HOST_ID, {7, 2, 0, 1, 2, 100}},
      {"kind 7 cut short", Role::slave, HOST_ID, {7, 2, 0, 1, 100}},
      {"kind 8 from a slave", Role::slave, slave2, cat({8, 3, 2}, table_bytes(NetTest::table_of(1, 3)))},
      {"kind 8 cut short", Role::slave, HOST_ID, {8, 3, 2}},
      {"kind 8 with five machines", Role::slave, HOST_ID, cat({8, 5, 2}, table_bytes(NetTest::table_of(1, 3)))},
      {"kind 8 name without its end", Role::slave, HOST_ID, cat({8, 3, 2}, table_bytes(unterminated))},
      {"kind 9 from a slave", Role::slave, slave2, {9, 0, 0}},
      {"kind 10 from a slave", Role::slave, slave2, {10}},
      // The admission itself.
      {"kind 3 from a slave", Role::joining, slave2, team(1, 1, 2, {0, 1, 100, 100})},
      {"kind 3 cut short", Role::joining, HOST_ID, std::vector<std::uint8_t>(155, 3)},
      {"kind 3 with five machines", Role::joining, HOST_ID, team(1, 1, 5, {0, 1, 100, 100})},
      {"kind 3 giving index 0", Role::joining, HOST_ID, team(0, 0, 2, {0, 1, 100, 100})},
      {"kind 3 index beyond the machines", Role::joining, HOST_ID, team(1, 2, 2, {0, 1, 100, 100})},
      {"kind 3 slot 4", Role::joining, HOST_ID, team(4, 1, 2, {0, 1, 100, 100})},
      {"kind 3 owner beyond the machines", Role::joining, HOST_ID, team(1, 1, 2, {0, 2, 100, 100})},
      {"kind 3 name without its end", Role::joining, HOST_ID, initial_team(1, 1, 3, 0, {0, 1, 2, 100}, unterminated)},
      {"kind 7 before the admission", Role::joining, HOST_ID, {7, 1, 0, 100, 100, 100}},
      // Core layouts.
      {"query round cut short", Role::master, slave1, game_frame(MSG_QUERY_ROUND, 1, std::vector<std::uint8_t>(131))},
      {"question cut short", Role::master, slave1, game_frame(MSG_QUERY_NOTICE, 1, std::vector<std::uint8_t>(131))},
      {"answer cut short", Role::master, slave1, game_frame(MSG_QUERY_ANSWER, 1, std::vector<std::uint8_t>(23))},
      {"data request cut short", Role::master, slave1, game_frame(MSG_DATA_REQUEST, 1, std::vector<std::uint8_t>(27))},
      {"probe cut short", Role::master, slave1, game_frame(MSG_PROBE, 1, {1, 2, 3})},
      // The machine table message.
      {"table from a slave", Role::slave, slave2, game_frame(110, 2, cat({2}, table_bytes(NetTest::table_of(1, 3)))),
       true, true},
      {"table moving this machine", Role::slave, HOST_ID, game_frame(110, 0, cat({2}, table_bytes(other_own))), true,
       true},
      {"table cut short", Role::slave, HOST_ID,
       game_frame(110, 0, std::vector<std::uint8_t>(MACHINE_TABLE_MESSAGE_SIZE - 1, 2)), true, true},
      // System notices.
      {"created cut short", Role::master, 0,
       cat(cat(le32(plat::NET_SYS_CREATE_PLAYER), le32(0x9999)), std::vector<std::uint8_t>(19, 'A'))},
      {"created name without its end", Role::master, 0,
       cat(cat(le32(plat::NET_SYS_CREATE_PLAYER), le32(0x9999)), std::vector<std::uint8_t>(20, 'A'))},
      {"destroyed cut short", Role::master, 0, cat(le32(plat::NET_SYS_DESTROY_PLAYER), {1, 0, 0})},
      {"notice of 3 bytes", Role::master, 0, {0x31, 0, 0}},
      {"unknown notice", Role::master, 0, le32(0x77)},
      {"destroyed for a stranger", Role::master, 0, cat(le32(plat::NET_SYS_DESTROY_PLAYER), le32(0x9999)), false},
      {"destroyed for a stranger after the start", Role::master, 0,
       cat(le32(plat::NET_SYS_DESTROY_PLAYER), le32(0x9999)), false},
  };
  return r;
}

// All rows share one test, so SetUp and TearDown are called for each, to keep what one row leaves
// behind out of the next.
TEST_F(Hostile, EveryRowIsRefusedAndChangesNothing) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.what);
    SetUp();
    become(row.role);
    // The row's text selects this state: without the words "after the start" the row would run as
    // if the game had not started.
    if (std::string(row.what).find("after the start") != std::string::npos) game_started_flag = 1;
    // Taken after the role and the start flag are set, since both change what it records.
    const Snapshot before = Snapshot::take();
    // Entering the role may leave traces of its own, so the logs are emptied just before the
    // delivery.
    handed().clear();
    clear_dispatched_cases();
    clear_sent();
    plat::headless_clear_box_log();
    // Only a rise from this value is asked for, so earlier drops do not matter.
    const std::uint32_t dropped = net_messages_dropped;
    deliver(row.from, row.bytes);
    EXPECT_TRUE(Snapshot::take() == before);
    // Holds in both directions: a row marked as reaching the dispatcher also fails if it is
    // stopped earlier.
    EXPECT_EQ(handed().empty(), !row.reaches_dispatcher);
    EXPECT_EQ(dispatched_cases().empty(), !row.reaches_dispatcher);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(plat::headless_box_log().empty());
    if (row.counted_as_dropped) {
      EXPECT_GT(net_messages_dropped, dropped);
    }
    TearDown();
  }
}

// With three machines the master waits for two answers. If the second one from machine 1 counted,
// the round would complete without machine 2.
TEST_F(Hostile, AnAnswerCountsOnceForItsMachine) {
  become(Role::master);
  // Static because the callback captures nothing, and set to zero because it outlives one run of
  // the test.
  static int completions;
  completions = 0;
  std::array<std::uint8_t, 24> request{};
  start_reply_round(DEST_OTHERS, request, [](const reply_round&) { ++completions; });
  std::vector<std::uint8_t> yes(24, 0);
  yes[0] = 1;
  deliver(PEER_ID + 1, game_frame(MSG_QUERY_ANSWER, 1, yes));
  deliver(PEER_ID + 1, game_frame(MSG_QUERY_ANSWER, 1, yes));
  EXPECT_EQ(current_round.received_replies, 1u);
  EXPECT_EQ(completions, 0);
  deliver(PEER_ID + 2, game_frame(MSG_QUERY_ANSWER, 2, yes));
  EXPECT_EQ(completions, 1);
}

TEST_F(Hostile, AMachineNotYetKnownIsSentNothing) {
  become(Role::slave);
  machine_table[2].player_id = 0;  // a later joiner: the master's table has not come
  // This is machine 1 and machine 2 has player id 0, so a message to all goes out once, to the
  // master.
  send_game_message(902, DEST_ALL, "z", 1);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].to, HOST_ID);
  machine_table[0].player_id = 0;
  clear_sent();
  // Now the master has no id either: the send returns 0 and nothing goes out.
  EXPECT_EQ(send_lobby_message(DEST_MASTER, "z", 1), 0);
  EXPECT_TRUE(sent().empty());
}

// Used as a format, %s and %n would read and write through arguments nobody passed, and %% would
// shrink to one sign. Both texts must come out as sent, only cut.
TEST_F(Hostile, PeerTextsAreDataNeverAFormat) {
  // The 300 letters make the name far longer than the box may show: its start must survive and the
  // whole text stay under 200 characters.
  join_waiting("JOUEUR1", "Kestrane - %s%n%x" + std::string(300, 'W'));
  deliver(HOST_ID, {LOBBY_REFUSAL, 0, 0});
  ASSERT_EQ(plat::headless_box_log().size(), 1u);
  const std::string& text = plat::headless_box_log()[0].text;
  EXPECT_EQ(text.rfind("Connexion avec Kestrane - %s%n%x", 0), 0u);
  EXPECT_LT(text.size(), 200u);

  SetUp();
  become(Role::slave);
  open_chat_window();
  // Longer than a chat line may be: exactly CHAT_LINE_MAX signs must remain.
  deliver(HOST_ID, game_frame(MSG_CHAT_LINE, 0, std::vector<std::uint8_t>(1000, '%')));
  ASSERT_EQ(chat_lines().size(), 1u);
  EXPECT_EQ(chat_lines()[0], std::string(CHAT_LINE_MAX, '%'));
}

}  // namespace
}  // namespace nettest
