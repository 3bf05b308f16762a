// The setup screen's picture: the player rows, the headings and, where the
// lists are not shown (a slave), the options as texts.
#include <cstdio>

#include "frontend/front_end_screen.h"
#include "frontend/portrait_drawing.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "net/setup_screen.h"
#include "net/setup_state.h"
#include "ui/group_panel_pictures.h"
#include "world/level_state.h"

namespace {

constexpr int draw_places = 8;

// Rows are 66 pixels apart, as in create_setup_controls: slot 2 gives 209, the y of its name field
// there.
int row_y(int slot) { return slot * 66 + 77; }

void draw_number(int n, int x, int y) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", n);
  draw_string(100, text, x, y, 0, 0);
}

// The own row gets a frame for each of the eight places, filled or not. Its name is left out
// because the edit field shows it.
void draw_player_row(int slot, bool own, const machine_record& m) {
  const network_start_slot& row = network_start_table[std::size_t(slot)];
  if (own) {
    for (int k = 0; k < draw_places; ++k) draw_wood_frame(93 + 62 * k, slot * 66 + 52);
  } else {
    // One byte longer than the record's name and zeroed, so a name without a terminator is still
    // drawn correctly.
    char name[sizeof m.name + 1] = {};
    for (std::size_t i = 0; i < m.name.size() && m.name[i] != 0; ++i) name[i] = m.name[i];
    draw_string(100, name, 9, row_y(slot), 0, 0);
  }
  int soldiers = 0;
  for (std::int16_t n : row.unit_counts) soldiers += n;
  draw_number(soldiers, 711, slot * 66 + 83);
  // The own amount is drawn only when the locked gold has no edit field to show it.
  if (!own || setup_gold_locked != 0) draw_number(player_gold[std::size_t(slot)], 741, slot * 66 + 83);
}

// Stops at the first empty place. Another player's frames are drawn here, one per character, 4
// pixels up and left of the portrait; the own ones were already drawn by draw_player_row.
void draw_group(int slot, bool own) {
  const network_start_slot& row = network_start_table[std::size_t(slot)];
  for (int k = 0; k < draw_places; ++k) {
    const int id = row.claims[std::size_t(k)];
    if (id < 0) break;
    const int x = 97 + 62 * k, y = slot * 66 + 56;
    if (own) {
      draw_portrait(id, x, y);
    } else {
      draw_wood_frame(x - 4, y - 4);
      draw_portrait(id + colour_portrait_frames, x, y);
    }
  }
}

// A slave sees the master's choices without their lists.
void draw_options_as_texts() {
  draw_string(100, setup_map_row(setup_chosen_map()), 113, 343, 0, 0);
  for (const setup_list& l : setup_lists) {
    const int v = setup_option(l.section);
    // A value outside the list's choices draws nothing, as its text number would belong to
    // something else.
    if (v >= 0 && v < l.choices) draw_string(100, text_of(l.first_text + v), l.x, l.y, 0, 0);
  }
}

}  // namespace

// Drawing also updates player_slot_state: occupied rows become 1 and free ones -1, and the last
// loop reads these marks to choose whose group to draw. The backdrop has to come first and the
// groups after the rows, whose frames lie under the portraits.
void draw_net_setup_screen() {
  // The backdrop brings its palette: a program started by a lobby comes
  // here before any other picture has set the colours art is drawn in.
  load_pcx_picture(100, ".\\pcx\\netside.pcx", 0, 0, PCX_NO_PRESENT);
  draw_string(100, text_of(20534), 18, 20, 0, 0);
  const int own_slot = own_player_slot();
  // Kept within 1 to 4: at least machine 0 is drawn even with no connection counted, and the index
  // stays inside the four slots' worth of machines.
  const int machines = connected_machines < 1 ? 1 : connected_machines > 4 ? 4 : connected_machines;
  for (int i = 0; i < machines; ++i) {
    const int slot = machine_table[std::size_t(i)].slot & 3;
    if (network_mode != 0 && slot_owner_table[std::size_t(slot)] == SLOT_FREE) continue;
    draw_player_row(slot, slot == own_slot, machine_table[std::size_t(i)]);
    player_slot_state[std::size_t(slot)] = 1;
  }
  for (int slot = 0; slot < 4; ++slot) {
    // Without a network the own slot may be marked free and still has a drawn row, so it is passed
    // over here and keeps its state of 1.
    if (slot_owner_table[std::size_t(slot)] != SLOT_FREE || (network_mode == 0 && slot == own_slot)) continue;
    draw_string(100, text_of(20537), 9, row_y(slot), 0, 0);
    player_slot_state[std::size_t(slot)] = -1;
  }
  draw_string_centred(100, text_of(20538), 341, 20, 0, 0);
  draw_string(100, text_of(20540), 675, 20, 0, 0);
  draw_string(100, text_of(20541), 737, 20, 0, 0);
  draw_string(100, text_of(20542), 25, 340, 0, 0);
  draw_string(100, text_of(20543), 380, 340, 0, 0);
  draw_string(100, text_of(20546), 380, 367, 0, 0);
  draw_string(100, text_of(20549), 380, 394, 0, 0);
  draw_string(100, text_of(21273), 380, 421, 0, 0);
  draw_string(100, text_of(20544), 580, 340, 0, 0);
  draw_string(100, text_of(20545), 580, 367, 0, 0);
  // The master has the list controls at these positions, so only the slaves get the texts.
  if (own_machine_index != 0) draw_options_as_texts();
  for (int slot = 0; slot < 4; ++slot)
    if (player_slot_state[std::size_t(slot)] == 1) draw_group(slot, slot == own_slot);
}
