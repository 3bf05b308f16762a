/*
 * Lets the player choose a formation and a facing, then sets units round a leader and sends them
 * off with a group move. In single play or on the master, OK picks the leader and calls
 * arrange_formation. A network slave sends its unit list instead, and the master checks it in
 * arrange_formation_remote. Both paths place units through place_units and formation_place, and
 * both rely on placement_leader being set first. The button pictures lie in one locked block that
 * is made on opening and must last as long as the controls that draw from it.
 */
#include "ui/formation_window.h"

#include <algorithm>
#include <vector>

#include "app/control_builders.h"
#include "app/control_state.h"
#include "app/data_files.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/interface_images.h"
#include "app/main_windows.h"
#include "app/startup.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "missions/tutorial_state.h"
#include "movement/group_move.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/payload_reader.h"
#include "platform/global_memory.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "sound/squad_chatter.h"
#include "ui/formation_block.h"
#include "ui/game_input.h"
#include "ui/game_keys.h"
#include "ui/game_screen.h"
#include "view/view_scrolling.h"
#include "world/map_planes.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::array<std::uint8_t, 8> formation_settings = {4, 0, 0, 0, 0, 0, 0, 0};
std::int32_t placement_leader = -1;

namespace {

constexpr int window_id = 7;
constexpr int ok_button = 1, first_formation = 4, last_formation = 7, turn_back = 8, turn_on = 9;
constexpr int close_box = 16, window_closes = 90000;
constexpr std::uint32_t picture_bytes = 129600;  // 64 frames of 45 x 45
// The header takes 12 bytes, and the other 188 hold 94 units at two bytes each.
constexpr int most_listed = 94;                  // what the 200 bytes of message 151 hold
constexpr int square = 7;
constexpr int walking_sounds = 1109;

// Points into formation_block while that is locked, so it is cleared together with the block.
std::uint8_t* formation_pictures = nullptr;

// A missing string becomes an empty one, so callers need no null test.
const char* text_of(int id) {
  const char* s = res::find_string(id);
  return s != nullptr ? s : "";
}

int formation_people_slots() { return std::clamp(people_count, 0, unit_slots); }
int unit_slots_used() { return std::clamp(unit_count, 0, unit_slots); }

bool network_slave() { return network_mode != 0 && own_machine_index != 0; }

// The picture of formation f under its stored facing (the pressed frame;
// the next one is its normal frame).
int picture_frame(int f) { return (f - first_formation) * 16 + 2 * (formation_settings[std::size_t(f)] & 7); }

// A stored value outside 4 to 7 falls back to formation 4, so the result can index
// formation_settings.
int chosen_formation() {
  const int f = formation_settings[0];
  return f >= first_formation && f <= last_formation ? f : first_formation;
}

// May be called again after the block is gone: closing by the close box and the window's closing
// event both come here, and the null test ends the second call.
void release_pictures() {
  formation_pictures = nullptr;
  if (formation_block == nullptr) return;
  // Unlocks until no lock is left, since the block should not be freed while locked.
  while (plat::global_unlock(formation_block) > 0) {
  }
  plat::global_free(formation_block);
  formation_block = nullptr;
}

void turn(int step) {
  const int f = chosen_formation();
  std::uint8_t& d = formation_settings[std::size_t(f)];
  // Adding 8 keeps the sum from going negative: facing 0 turned by -1 gives 7, and facing 7 turned
  // by 1 gives 0.
  d = std::uint8_t((d + 8 + step) % 8);
  // Each formation has 16 frames, two for each facing: formation 5 at facing 3 starts at frame 22.
  set_control_picture(window_id, f, formation_pictures, picture_frame(f));
}

// A present unit that is not an enemy and is selected.
bool chosen(const unit_record& u) { return u.status == 0 && u.side != 1 && u.selected != 0; }

void put_word(std::vector<std::uint8_t>& m, std::size_t at, int value) {
  m[at] = std::uint8_t(value);
  m[at + 1] = std::uint8_t(std::uint32_t(value) >> 8);
}

// A slave asks the master to lay its selection out.
void ask_master() {
  std::vector<int> units;
  for (int s = 0; s < unit_slots_used() && int(units.size()) < most_listed; ++s)
    if (chosen(unit_table[std::size_t(s)])) units.push_back(s);
  if (units.empty()) return;
  // The chosen unit with the lowest slot leads, as it does in press_ok.
  placement_leader = units.front();
  const int f = chosen_formation();
  const std::int32_t goal = unit_table[std::size_t(placement_leader)].cell;
  std::vector<std::uint8_t> m(200, 0);
  // For a slot above 127 the cast fills the high byte with ones. The master reads only the low
  // byte, so slot 130 still arrives as 130.
  put_word(m, 0, std::int8_t(placement_leader));
  put_word(m, 2, f);
  put_word(m, 4, formation_settings[std::size_t(f)] & 7);
  put_word(m, 6, int(units.size()));
  m[8] = std::uint8_t(own_machine_player_slot());
  // The goal is split in two: cell 70000 puts 1 here and 4464 in the word after it.
  m[9] = std::uint8_t(std::uint32_t(goal) >> 16);  // cells of the large maps
  put_word(m, 10, goal & 0xFFFF);
  for (std::size_t i = 0; i < units.size(); ++i) put_word(m, 12 + 2 * i, units[i]);
  send_game_message(151, DEST_MASTER, m.data(), std::uint32_t(m.size()));
  play_squad_chatter();
}

void press_ok() {
  if (network_slave()) {
    ask_master();
    return;
  }
  // The first chosen unit becomes the leader, and finding a second one starts the layout once for
  // all. A unit alone gets no order.
  placement_leader = -1;
  for (int s = 0; s < formation_people_slots(); ++s) {
    if (!chosen(unit_table[std::size_t(s)])) continue;
    if (placement_leader < 0) {
      placement_leader = s;
      continue;
    }
    const int f = chosen_formation();
    arrange_formation(own_machine_player_slot(), f, formation_settings[std::size_t(f)] & 7);
    play_squad_chatter();
    return;
  }
}

// The leader's facing: the formation's own for lines, north for the square;
// south when he stands alone.
int leader_facing(int f, int d, bool followers) {
  if (!followers) return 0;
  // Opposite facings give a line the same shape, so its leader takes the facing of the lower half:
  // at d 6 he gets 4 while his followers get 12.
  return f == square ? 8 : 2 * (d % 4);
}

// The fields carry the offset here, whatever their names say: formation_index the x and
// formation_leader the y. The state is the facing plus one, so it is not 0 for a placed unit.
void place(int s, formation_offset o, int facing) {
  unit_record& u = unit_table[std::size_t(s)];
  u.formation_index = std::int16_t(o.x);
  u.formation_leader = std::int16_t(o.y);
  u.formation_state = std::uint8_t(facing + 1);
  u.facing = std::uint8_t(facing);
}

// Places the followers in list order round the leader; `writes` says which
// may be written. True when at least one follower was placed.
template <class Writes>
bool place_units(const std::vector<int>& units, int leader, int f, int d, int n, Writes writes) {
  int k = 0;
  for (int s : units) {
    // Slots from 101 up get no place and are not counted.
    if (s == leader || s >= 101) continue;
    // Counted before `writes` is asked, so a refused unit leaves a gap and those after it keep
    // their places.
    ++k;
    if (writes(s)) place(s, formation_place(f, d, k, n), 2 * d);
  }
  place(leader, {0, 0}, leader_facing(f, d, k > 0));
  return k > 0;
}

}  // namespace

formation_offset formation_place(int f, int d, int j, int n) {
  if (j <= 0) return {0, 0};
  // q is the rank in the slanting double line: followers 1 and 2 share rank 1, 3 and 4 rank 2.
  const int k = j, q = (k + 1) / 2;
  switch (f) {
    case 4:
      switch (d % 4) {
        case 0: return {k, 0};
        case 1: return {k, k};
        case 2: return {0, k};
        default: return {-k, k};
      }
    case 5:
      switch (d % 4) {
        // Pairs fill up rank by rank: followers 1 to 4 stand at (0,1), (1,0), (1,1) and (2,0).
        case 0: return {k / 2, k % 2};
        // Even followers continue the leader's diagonal at (1,1) and (2,2); odd ones form the
        // second line at (1,-1) and (2,0).
        case 1: return k % 2 != 0 ? formation_offset{q, q - 2} : formation_offset{q, q};
        case 2: return {k % 2, k / 2};
        default: return k % 2 != 0 ? formation_offset{2 - q, q} : formation_offset{-q, q};
      }
    case 6:
      switch (d % 4) {
        case 0: return {k / 3, k % 3};
        // The quotient moves along the line and the remainder across it: follower 4 has 1 and 1,
        // which gives (2,0).
        case 1: return {j / 3 + j % 3, j / 3 - j % 3};
        case 2: return {k % 3, k / 3};
        default: return {j % 3 - j / 3, j / 3 + j % 3};
      }
    default: {
      // The square: round its sides from the leader, right, down, left, up.
      const int side = n / 4 + 1 + (n % 4 != 0 ? 1 : 0);
      formation_offset p{0, 0};
      // The count starts at 1 because the leader stands inside the first side, which is therefore
      // one step shorter. Eight units give side 3: the walk goes to (1,0), down to (1,2), left to
      // (-1,2) and up to (-1,0), closing the ring beside the leader.
      int c = 1, e = 0;
      for (int i = 1; i <= k; ++i) {
        if (++c >= side) {
          ++e;
          c = 1;
        }
        if (e == 0) ++p.x;
        else if (e == 1) ++p.y;
        else if (e == 2) --p.x;
        else if (e == 3) --p.y;
      }
      return p;
    }
  }
}

void arrange_formation(int p, int f, int d) {
  if (f < first_formation || f > last_formation || d < 0 || d > 7) return;
  std::vector<int> units;
  for (int s = 0; s < formation_people_slots(); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.side == 1) continue;
    if (network_mode == 0 ? u.selected != 0 : u.owner == p) units.push_back(s);
  }
  const int leader = placement_leader;
  // A leader left over from an earlier layout that is not among these units stops the call before
  // anything is written.
  if (std::find(units.begin(), units.end(), leader) == units.end()) return;
  place_units(units, leader, f, d, int(units.size()), [](int) { return true; });
  // Set before the order, so that the group marches to the leader's own cell.
  pointer_cell = unit_table[std::size_t(leader)].cell;
  order_group_move();
  if (tutorial_mode == 1 && tutorial_step == 16) tutorial_step_done = 1;
}

bool arrange_formation_remote(const std::uint8_t* payload, std::uint32_t length, int sender) {
  word_slot_reader r(payload, length);
  // The six header words must be there before they are read, and the sender must be in range
  // before it indexes machine_table.
  if (!r.has(6) || sender < 0 || sender > 3 || map_width <= 0) return false;
  const int leader = r.byte(0), f = r.word(1), d = r.word(2), n = r.word(3);
  const int player = r.byte(4);
  const std::int32_t goal = std::int32_t(r.word(5)) | (std::int32_t(r.word(4) >> 8) << 16);
  // The count is limited first, then the length must hold that many unit words after the header.
  if (n > most_listed || !r.has(6 + std::uint32_t(n))) return false;
  if (f < first_formation || f > last_formation || d > 7) return false;
  if (player > 3 || player != machine_table[std::size_t(sender)].slot || !cell_in_map(goal)) return false;
  // Unit numbers come from the message and may lie outside the table, so the range test stands
  // before the lookups. The owner test keeps a player from moving the units of another.
  const auto writes = [&](int s) {
    return s < formation_people_slots() && unit_table[std::size_t(s)].status == 0 &&
           unit_table[std::size_t(s)].owner == player;
  };
  std::vector<int> units;
  for (int i = 0; i < n; ++i) units.push_back(r.word(6 + std::uint32_t(i)));
  // The last test before anything is written. The leader needs it most, as place_units writes him
  // without asking `writes`.
  if (!writes(leader) || std::find(units.begin(), units.end(), leader) == units.end()) return false;
  placement_leader = leader;
  place_units(units, leader, f, d, n, writes);
  // Skips three words, so that the unit count becomes the first word of what the group move reads.
  return apply_group_move(payload + 6, length - 6, sender);
}

int open_formation_window() {
  if (window_exists(window_id)) return 0;
  formation_block = plat::global_alloc(picture_bytes);
  if (formation_block == nullptr) return 0;
  formation_pictures = static_cast<std::uint8_t*>(plat::global_lock(formation_block));
  if (formation_pictures == nullptr ||
      !create_floating_window(window_id, text_of(20182), window_position_x(window_id), window_position_y(window_id),
                              144, 256, 0, draw_formation_window, formation_window_event, formation_window_keys,
                              nullptr, formation_window_post_draw, nullptr,
                              plat::STYLE_MINIMIZE | plat::STYLE_BORDER)) {
    // Reached when either the lock or the window fails; the block is given back, so a later try
    // starts afresh.
    release_pictures();
    return 0;
  }
  const plat::Hcursor arrow = plat::load_cursor(instance_handle, 159);
  plat::set_cursor(arrow);
  plat::set_class_cursor(window_handle(window_id), arrow);
  custom_cursor_set = 0;
  // A missing file is reported by the reader and leaves blank buttons.
  read_data_file(".\\vgk\\format8.vgk", formation_pictures, picture_bytes);
  read_data_file(".\\vgk\\cambutt.vgk", camp_button_sheet.data(), std::uint32_t(camp_button_sheet.size()));
  create_text_button(ok_button, 0, 0, 0, "OK", 'o', 0, 0x1);
  // A grid of two by two: formation 4 at (21, 45), formation 7 at (77, 100).
  const int xs[4] = {21, 77, 21, 77}, ys[4] = {45, 45, 100, 100};
  for (int f = first_formation; f <= last_formation; ++f)
    create_image_radio(f, xs[f - first_formation], ys[f - first_formation], 45, 45, formation_pictures,
                       picture_frame(f), 255, 3, 0);
  create_image_button(turn_back, 29, 170, 35, 36, walking_sounds, camp_button_sheet.data(), 2, 255, 0);
  create_image_button(turn_on, 76, 170, 35, 36, walking_sounds, camp_button_sheet.data(), 0, 255, 0);
  // Presses the button of the stored formation, so the window opens showing the earlier choice.
  press_control(window_id, chosen_formation(), 0);
  redraw_floating_window(window_id, 0);
  window_open_flags[window_id] = 1;
  return 1;
}

void draw_formation_window() {
  load_pcx_picture(window_id, ".\\pcx\\format6.pcx", 0, 0, 0x14);
  draw_string_centred(window_id, text_of(20189), 71, 22, 0, 0);
  draw_string_centred(window_id, text_of(21016), 71, 150, 0, 0);
  save_surface(window_id);
}

void formation_window_post_draw(int, int) {}

void formation_window_event(int, int user_id, int event) {
  if (event == close_box) {
    release_pictures();
    close_floating_window(window_id, 0);
    return;
  }
  if (event == window_closes) {
    if (screen_mode == GAME_SCREEN) window_open_flags[window_id] = 0;
    release_pictures();
    return;
  }
  // The radio buttons use the formation numbers as their ids, so the id is stored as it is.
  if (user_id >= first_formation && user_id <= last_formation) formation_settings[0] = std::uint8_t(user_id);
  else if (user_id == turn_back) turn(-1);
  else if (user_id == turn_on) turn(1);
  else if (user_id == ok_button) press_ok();
}

void formation_window_keys(std::uint32_t message, plat::WParam key, plat::LParam) {
  // The pause keys are handled before the test of game_running, so they also work while the game
  // stands still.
  if (message == plat::MSG_KEYUP && (key == 'P' || key == plat::VK_PAUSE || key == plat::VK_SPACE)) {
    dialog_result_flag = 0;
    game_key_command();
    return;
  }
  if (game_running == 0) return;
  if (message == plat::MSG_KEYDOWN) key_scroll();
  else if (message == plat::MSG_KEYUP) game_key_command();
}
