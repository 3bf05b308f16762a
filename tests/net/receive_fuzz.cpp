#include "receive_fuzz.h"

#include <cstring>
#include "net/setup_state.h"
#include "net_fixture.h"
#include "world_fixture.h"
#include "tools/levels/net_maps.h"
#include "world/map_planes.h"

namespace {

using namespace nettest;

class Machine : public NetTest {
 public:
  void TestBody() override {}
  void start(std::uint8_t choice) {
    // The frame and its client are made once and kept over the resets.
    static plat::Hwnd kept_frame = nullptr, kept_client = nullptr;
    if (kept_frame != nullptr) {
      plat::headless_reset_kept();
    } else {
      plat::headless_reset();
      make_chat_parent();
      if (plat::headless_keep_windows()) {
        kept_frame = frame_window;
        kept_client = mdi_client_window;
      }
    }
    if (kept_frame != nullptr) {
      frame_window = kept_frame;
      mdi_client_window = kept_client;
    }
    start_network();
    // Bit 0x20: a network game in play on the duel map.
    world_ = (choice & 0x20) != 0;
    if (world_) {
      provide_grey_table();
      init_tile_attributes();
      gen::build_duel_map();
      reset_world_globals();
      screen_mode = GAME_SCREEN;
    }
    const int machines = 1 + ((choice >> 2) & 3);
    if ((choice & 0x10) != 0) join_waiting();
    else if ((choice & 1) != 0 || machines == 1) become_master(machines);
    else become_slave(1, machines);
    if ((choice & 2) != 0) game_started_flag = 1;
    if (world_ && (choice & 0x10) == 0) {
      network_mode = 2;
      assign_player_sides(1, 0);
      assign_player_slots(true);
      for (int s = 0; s < 4; ++s) player_slot_state[std::size_t(s)] = std::int8_t(s < connected_machines ? 1 : -1);
    }
  }
  void stop() {
    if (world_) {
      reset_world_globals();
      player_slot_state.fill(-1);
    }
    TearDown();
  }

  void feed(std::uint32_t from, const std::vector<std::uint8_t>& m) { deliver(from, m); }

 private:
  bool world_ = false;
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
  // Network play on the duel map: every game type from the master to a
  // slave and from a slave to the master (and the other slave), and the
  // unit updates cut, ended early, with a far cell and a stale sequence.
  const std::uint8_t world_slave = std::uint8_t(0x20 | 0x02 | slave),
                     world_master = std::uint8_t(0x20 | 0x02 | master);
  const int cell = 5 * gen::duel_map_width + 5;
  auto le = [](std::initializer_list<int> values) {
    std::vector<std::uint8_t> b;
    for (int v : values) {
      b.push_back(std::uint8_t(v));
      b.push_back(std::uint8_t(unsigned(v) >> 8));
    }
    return b;
  };
  auto payload_of = [&](std::uint32_t type) -> std::vector<std::uint8_t> {
    switch (type) {
      case 118: return le({50, 25, 40, -3, 1, 0});
      case 121: return {1, 16, 0, 25, 0x1d, 0x14, 9, 100, 0, 75, 0, 1, 3, 5, 0, 2};
      case 122: return {1, 100, 0, 50, 0, 1};
      case 139: {
        std::vector<std::uint8_t> p(1 + std::size_t(gen::duel_map_width * gen::duel_map_height), 7);
        p[0] = 1;
        return p;
      }
      case 150: {
        std::vector<std::uint8_t> p(81, 'N');
        for (int i = 19; i < 80; i += 20) p[std::size_t(i)] = 0;
        p[80] = 3;
        return p;
      }
      case 153: {
        std::vector<std::uint8_t> p(21, 'M');
        p[0] = 1;
        p[20] = 0;
        return p;
      }
      case 152: return le({5, 25, 1, 50, cell});
      case 151: return le({25, 5, 1, 2, 1, cell, 25, 26});
      case 164: return {2, 25, 26};
      case 903: return {'%', 's', '%', 'n', 'x'};
      case 101:
      case 104:
      case 141:
      case 144: return le({1});
      case 16:
      case 17:
      case 18:
      case 166:
      case 167:
      case 168: return {1, 0};
      default: return le({25, 3, cell, 1, 14});
    }
  };
  for (std::uint32_t type :
       {16u,  17u,  18u,  19u,  20u,  101u, 102u, 103u, 104u, 105u, 118u, 121u, 122u, 124u, 126u, 127u, 135u,
        136u, 137u, 138u, 139u, 140u, 141u, 144u, 145u, 146u, 147u, 148u, 150u, 151u, 152u, 153u, 154u, 155u,
        156u, 157u, 158u, 160u, 161u, 162u, 163u, 164u, 166u, 167u, 168u, 169u, 170u, 902u, 903u}) {
    const std::vector<std::uint8_t> payload = payload_of(type);
    for (const auto& [choice, who] :
         {std::pair<std::uint8_t, std::uint8_t>{world_slave, 0}, {world_master, 1}, {world_slave, 2}}) {
      std::vector<std::uint8_t> in{choice};
      add(&in, who, game_frame(type, who, payload));
      seeds.push_back(in);
    }
  }
  // 121: an entry cut by the length, the end bit, a far destination cell,
  // and the same sequence twice (the second one stale).
  for (const std::vector<std::uint8_t>& updates :
       {std::vector<std::uint8_t>{1, 10, 0, 25, 0x01, 0x00, 9, 100, 0, 75},
        std::vector<std::uint8_t>{2, 11, 0, 25, 0x08, 0x80, 3, 26, 0x08, 0x00, 4},
        std::vector<std::uint8_t>{1, 8, 0, 25, 0x00, 0x18, 0x70, 0x38}}) {
    std::vector<std::uint8_t> in{world_slave};
    add(&in, 0, game_frame(121, 0, updates));
    seeds.push_back(in);
  }
  // 129, the set-up: each section and all of them, from the master to a
  // slave and from a slave to the master.
  auto setup_section = [](int slot, int section) {
    std::vector<std::uint8_t> p{std::uint8_t(slot), std::uint8_t(section)};
    const auto bytes = [](int s) { return s == 1 ? 46 : s == 2 ? 4 : s == 4 ? 7 : s == 5 ? 8 : s == 17 ? 20 : 1; };
    for (int s = 1; s <= 17; ++s) {
      if (section != 99 && section != s) continue;
      std::vector<std::uint8_t> field(std::size_t(bytes(s)), 1);
      if (s == 5) field.assign(8, 0xFF);
      if (s == 17) field = {'J', 'O', 'U', 'E', 'U', 'R', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
      p.insert(p.end(), field.begin(), field.end());
    }
    return p;
  };
  for (int section = 1; section <= 18; ++section) {
    for (const auto& [choice, who] : {std::pair<std::uint8_t, std::uint8_t>{world_slave, 0}, {world_master, 1}}) {
      std::vector<std::uint8_t> in{choice};
      add(&in, who, game_frame(129, who, setup_section(who, section == 18 ? 99 : section)));
      seeds.push_back(in);
    }
  }
  // File chunks from the master: a file of two chunks and its name, and a
  // name chunk alone.
  {
    std::vector<std::uint8_t> in{slave};
    std::vector<std::uint8_t> name(212, 0);
    name[0] = 4;
    name[1] = 130;
    name[2] = 0x80;
    std::memcpy(name.data() + 12, "startsq.net", 11);
    add(&in, 0, game_frame(3, 0, {4, 130, 0, 0, 'X', 5, 0, 130, 'a', 0, 0, 0}));
    add(&in, 0, game_frame(3, 0, {4, 130, 0x40, 1, 'Z'}));
    add(&in, 0, game_frame(3, 0, name));
    seeds.push_back(in);
    std::vector<std::uint8_t> alone{slave};
    add(&alone, 0, game_frame(3, 0, name));
    seeds.push_back(alone);
  }
  {
    std::vector<std::uint8_t> in{world_slave};
    const std::vector<std::uint8_t> step = {1, 11, 0, 25, 0x01, 0x00, 9, 100, 0, 75, 0};
    add(&in, 0, game_frame(121, 0, step));
    add(&in, 0, game_frame(121, 0, step));
    seeds.push_back(in);
  }
  return seeds;
}
