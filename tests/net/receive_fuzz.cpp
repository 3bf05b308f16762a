#include "receive_fuzz.h"

#include <cstring>
#include "net_fixture.h"
#include "world/map_planes.h"

namespace {

using namespace nettest;

class Machine : public NetTest {
 public:
  void TestBody() override {}
  void start(std::uint8_t choice) {
    SetUp();
    const int machines = 1 + ((choice >> 2) & 3);
    if ((choice & 0x10) != 0)
      join_waiting();
    else if ((choice & 1) != 0 || machines == 1)
      become_master(machines);
    else
      become_slave(1, machines);
    if ((choice & 2) != 0) game_started_flag = 1;
  }
  void stop() { TearDown(); }

  void feed(std::uint32_t from, const std::vector<std::uint8_t>& m) { deliver(from, m); }
};

std::uint32_t sender_player(std::uint8_t who) {
  if (who == 0) return is_master_machine() ? OWN_ID : HOST_ID;
  if (who <= 3) return PEER_ID + who;
  if (who == 4) return plat::NET_SYSTEM_PLAYER;
  return 0xABCDEF;
}

void add(std::vector<std::uint8_t>* in, std::uint8_t who, const std::vector<std::uint8_t>& m) {
  in->push_back(who);
  in->push_back(std::uint8_t(m.size()));
  in->push_back(std::uint8_t(m.size() >> 8));
  in->insert(in->end(), m.begin(), m.end());
}

}  // namespace

void fuzz_net_receive_one(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  Machine m;
  m.start(data[0]);
  std::size_t at = 1;
  while (at + 3 <= size) {
    const std::uint8_t who = data[at];
    const std::size_t n = std::size_t(data[at + 1] | (data[at + 2] << 8));
    at += 3;
    const std::size_t take = std::min(n, size - at);
    m.feed(sender_player(who), std::vector<std::uint8_t>(data + at, data + at + take));
    at += take;
    // A message may end the session: the rest goes nowhere.
    if (dplay_session == nullptr) break;
  }
  m.stop();
  // Each initial team allocates the map planes again, which locks them once
  // more: back to one lock, or every input would cost more than the last.
  unlock_map_planes();
  lock_map_planes();
}

std::vector<std::vector<std::uint8_t>> fuzz_net_receive_seeds() {
  std::vector<std::vector<std::uint8_t>> seeds;
  auto table = NetTest::table_of(1, 3);
  std::vector<std::uint8_t> image(MACHINE_TABLE_SIZE);
  for (std::size_t i = 0; i < 4; ++i) encode_machine_record(table[i], image.data() + i * MACHINE_RECORD_SIZE);
  std::vector<std::uint8_t> net_machine{8, 3, 2};
  net_machine.insert(net_machine.end(), image.begin(), image.end());
  std::vector<std::uint8_t> table_message{2};
  table_message.insert(table_message.end(), image.begin(), image.end());
  const std::uint8_t slave = 0x08;   // a slave of three machines
  const std::uint8_t master = 0x09;  // the master of three
  // Lobby kinds.
  const std::vector<std::pair<std::uint8_t, std::vector<std::uint8_t>>> slave_kinds = {
      {0, {1}},
      {0, {2, 3, 0, 1, 2, 100}},
      {0, initial_team(1, 1, 3, 1, NetTest::owners_of(3), table)},
      {0, {7, 2, 0, 1, 100, 100}},
      {0, net_machine},
      {0, {9, 0, 0}},
      {0, {10}},
  };
  for (const auto& [who, m] : slave_kinds) {
    std::vector<std::uint8_t> in{slave};
    add(&in, who, m);
    seeds.push_back(in);
  }
  // The admission itself, then the owners and a departure.
  {
    std::vector<std::uint8_t> in{0x10};
    add(&in, 0, {2, 3, 0, 1, 2, 100});
    add(&in, 0, initial_team(1, 1, 3, 0, NetTest::owners_of(3), table));
    add(&in, 0, {7, 2, 0, 1, 100, 100});
    seeds.push_back(in);
  }
  for (const std::vector<std::uint8_t>& m : {std::vector<std::uint8_t>{4, 1, 3}, std::vector<std::uint8_t>{6, 2, 0}}) {
    std::vector<std::uint8_t> in{master};
    add(&in, std::uint8_t(m[1]), m);
    seeds.push_back(in);
  }
  // Core types and some of the game's, from a slave to the master.
  std::vector<std::uint8_t> round(REPLY_ROUND_SIZE, 0);
  for (std::uint32_t type : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 20u, 110u, 129u, 902u}) {
    std::vector<std::uint8_t> payload(type == 4 || type == 9 ? REPLY_ROUND_SIZE : 28, 0);
    if (type == 110) payload = table_message;
    if (type == 1) payload = {'H', 'i', 0};
    std::vector<std::uint8_t> in{type == 20 || type == 110 ? slave : master};
    add(&in, type == 20 || type == 110 ? 0 : 1, game_frame(type, type == 20 || type == 110 ? 0 : 1, payload));
    seeds.push_back(in);
  }
  // System notices on both sides, in the lobby and after the start.
  for (std::uint8_t choice : {master, slave, std::uint8_t(master | 2), std::uint8_t(slave | 2)}) {
    std::vector<std::uint8_t> in{choice};
    std::vector<std::uint8_t> created{3, 0, 0, 0, 0x99, 0x99, 0, 0};
    created.resize(28, 'N');
    created[27] = 0;
    add(&in, 4, created);
    add(&in, 4, {5, 0, 0, 0, 0x02, 0x30, 0, 0});
    add(&in, 4, {0x31, 0, 0, 0});
    seeds.push_back(in);
  }
  return seeds;
}
