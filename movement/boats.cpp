#include "movement/boats.h"

#include "app/call_log.h"
#include "ui/game_input.h"
#include "world/level_state.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

std::array<boat_record, boat_slots> boat_records{};

void encode_boat(const boat_record& b, std::uint8_t* out) {
  for (int i = 0; i < boat_record_size; ++i) out[i] = 0;
  out[0] = b.disabled;
  for (int i = 0; i < 3; ++i) out[1 + i] = b.spare_1[i];
  put_le32(out + 4, b.box_x);
  put_le32(out + 8, b.box_y);
  out[12] = std::uint8_t(b.heading);
  for (int i = 0; i < 3; ++i) out[13 + i] = b.spare_13[i];
  put_le32(out + 16, b.dest_x);
  put_le32(out + 20, b.dest_y);
  put_le32(out + 24, b.last_x);
  put_le32(out + 28, b.last_y);
  for (int i = 0; i < boat_crew_seats; ++i) put_le32(out + 32 + 4 * i, b.crew[i]);
  out[44] = std::uint8_t(b.frame);
  out[45] = b.moving;
  out[46] = b.spare_46;
  out[47] = std::uint8_t(b.boat_side);
  put_le16(out + 48, std::uint16_t(b.shuttle_cells[0]));
  put_le16(out + 50, std::uint16_t(b.shuttle_cells[1]));
  out[52] = std::uint8_t(b.shuttle_index);
  out[53] = b.spare_53;
  put_le16(out + 54, std::uint16_t(b.centre_cell));
  put_le16(out + 56, std::uint16_t(b.hold));
  out[58] = b.steersman;
  out[59] = b.spare_59;
  put_le32(out + 60, b.boarding_cell);
  for (int i = 0; i < 24; ++i) out[64 + i] = b.spare_64[i];
}

void decode_boat(const std::uint8_t* in, boat_record& b) {
  b.disabled = in[0];
  for (int i = 0; i < 3; ++i) b.spare_1[i] = in[1 + i];
  b.box_x = get_le32(in + 4);
  b.box_y = get_le32(in + 8);
  b.heading = std::int8_t(in[12]);
  for (int i = 0; i < 3; ++i) b.spare_13[i] = in[13 + i];
  b.dest_x = get_le32(in + 16);
  b.dest_y = get_le32(in + 20);
  b.last_x = get_le32(in + 24);
  b.last_y = get_le32(in + 28);
  for (int i = 0; i < boat_crew_seats; ++i) b.crew[i] = get_le32(in + 32 + 4 * i);
  b.frame = std::int8_t(in[44]);
  b.moving = in[45];
  b.spare_46 = in[46];
  b.boat_side = std::int8_t(in[47]);
  b.shuttle_cells[0] = std::int16_t(get_le16(in + 48));
  b.shuttle_cells[1] = std::int16_t(get_le16(in + 50));
  b.shuttle_index = std::int8_t(in[52]);
  b.spare_53 = in[53];
  b.centre_cell = std::int16_t(get_le16(in + 54));
  b.hold = std::int16_t(get_le16(in + 56));
  b.steersman = in[58];
  b.spare_59 = in[59];
  b.boarding_cell = get_le32(in + 60);
  for (int i = 0; i < 24; ++i) b.spare_64[i] = in[64 + i];
}

void disable_boat(int boat) {
  if (boat >= 0 && boat < boat_slots) boat_records[std::size_t(boat)].disabled = 1;
}

void disable_all_boats() {
  for (int i = 0; i < boat_slots; ++i) disable_boat(i);
}

int boat_near_unit(int slot) {
  if (slot < 0 || slot >= unit_slots) return -1;
  const unit_record& u = unit_table[std::size_t(slot)];
  const int b = u.boat;  // the boat the unit is boarding, 255 none
  if (b >= boat_slots) return -1;
  const boat_record& rec = boat_records[std::size_t(b)];
  if (rec.disabled != 0) return -1;
  // The 100 x 100 hull meets the box from 25 pixels above and left of the
  // unit to 50 below and right of it.
  const std::int64_t bx = rec.box_x, by = rec.box_y;
  const std::int64_t x = u.x, y = u.y;
  const bool meets = bx <= x + 50 && bx + 99 >= x - 25 && by <= y + 50 && by + 99 >= y - 25;
  return meets ? b : -1;
}

int own_boat_at_cell() {
  const std::int64_t cx = std::int64_t(work_cell_x) * 25, cy = std::int64_t(work_cell_y) * 25;
  for (int b = 0; b < boat_slots; ++b) {
    const boat_record& rec = boat_records[std::size_t(b)];
    if (rec.disabled != 0 || rec.boat_side != std::int8_t(local_side())) continue;
    const std::int64_t bx = rec.box_x, by = rec.box_y;
    if (bx < cx + 25 && cx < bx + 100 && by < cy + 25 && cy < by + 100) return b;
  }
  return 255;
}

void send_unit_to_boat(int boat) { note_call("send_unit_to_boat", boat); }

void setup_level_boats() {}

void update_boats() { note_call("update_boats"); }
void draw_boats(int) {}
void draw_boats_closeup() {}
