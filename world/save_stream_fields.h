// The fields of the save stream in file order, for the writer and the reader
// alike (see world/save_stream_io.h). The roster records, the network block
// and the state-file copies between these parts are handled by their
// callers.
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>

#include "app/startup.h"
#include "combat/cannons.h"
#include "combat/projectiles.h"
#include "combat/smoke_puffs.h"
#include "combat/unit_update_state.h"
#include "frontend/campaign_state.h"
#include "frontend/score_counters.h"
#include "frontend/shop_state.h"
#include "missions/map_triggers.h"
#include "missions/mission_clock.h"
#include "missions/base_raids.h"
#include "missions/mission_flags.h"
#include "missions/powder_charge.h"
#include "missions/tutorial_state.h"
#include "movement/boats.h"
#include "movement/marker_tile.h"
#include "movement/unit_side_record.h"
#include "ui/game_screen.h"
#include "ui/selection.h"
#include "ui/toolbar_state.h"
#include "view/overlay_animation.h"
#include "view/scroll_position.h"
#include "view/view_scrolling.h"
#include "world/base_state.h"
#include "world/caves.h"
#include "world/doors.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/roster.h"
#include "world/save_stream_io.h"
#include "world/unit_table.h"

// n cells of a byte plane; a writer without the cells writes zeros.
template <class S, class T>
void stream_plane(S& s, T* plane, std::int64_t n) {
  const std::int64_t have = plane ? std::min<std::int64_t>(n, plane_cell_capacity) : 0;
  s.bytes(plane, std::size_t(have));
  s.bytes(nullptr, std::size_t(n - have));
}
template <class S>
void stream_words(S& s, std::uint16_t* plane, std::int64_t n) {
  const std::int64_t have = plane ? std::min<std::int64_t>(n, plane_cell_capacity) : 0;
  s.words(plane, std::size_t(have));
  s.words(nullptr, std::size_t(n - have));
}

// The 100 trigger entries, 8 bytes each.
template <class S>
void stream_triggers(S& s) {
  for (map_trigger& t : map_triggers) {
    s.num(t.type);
    s.num(t.counter);
    s.num(t.occupant);
    s.num(t.aux);
    s.num(t.cell);
  }
}

// A clock value: its 8 bytes as IEEE-754 double, little-endian.
// The projectiles in flight, record by record as they are saved.
template <class S>
void stream_projectiles(S& s) {
  for (projectile_record& p : projectile_records) {
    std::uint8_t image[projectile_record_size];
    if constexpr (!S::reading) encode_projectile(p, image);
    s.bytes(image, sizeof image);
    if constexpr (S::reading) decode_projectile(image, p);
  }
}

template <class S>
void stream_seconds(S& s, double& v) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  s.num(bits);
  if constexpr (S::reading) {
    v = std::bit_cast<double>(bits);
    // The clock turns these into whole seconds: a value no mission reaches
    // (negative, not a number, beyond a billion seconds) reads as 0.
    if (!(v >= 0 && v <= 1e9)) v = 0;
  }
}

// Offset 0: the five header fields.
template <class S>
void stream_header(S& s) {
  s.num(base_mode);
  s.num(cave_visited);
  s.num(level_number);
  std::uint8_t side = own_player_byte();
  s.num(side);
  if constexpr (S::reading) set_local_side(side);
  s.num(underground);
}

// Offset 8 up to the roster records.
template <class S>
void stream_world(S& s, std::int64_t n) {
  stream_plane(s, occupancy_plane, n);
  stream_plane(s, sight_owner_plane, n);
  stream_plane(s, visibility_plane, n);
  stream_words(s, item_plane, n);
  s.num(level_goal_counter);
  s.num(mission_countdown);
  s.nums(exit_zone.x0);
  s.nums(exit_zone.y0);
  s.nums(exit_zone.x1);
  s.nums(exit_zone.y1);
  s.num(scroll_x);
  s.num(scroll_y);
  s.num(map_width);
  s.num(map_height);
  s.num(map_cell_count);
  s.num(hero_roster_id);
  s.num(hero_place_value);
  for (std::uint8_t* c : {&level_counter_1, &level_counter_2, &level_counter_3, &level_counter_4, &level_counter_5,
                          &level_counter_6, &level_counter_7})
    s.num(*c);
  s.num(party_count);
  s.num(first_npc_slot);
  s.num(people_count);
  s.num(unit_count);
  for (unit_record& u : unit_table) s.unit(u);
  for (int i = 0; i < 8; ++i) s.side_record(unit_side_records[std::size_t(i)]);
  for (boat_record& b : boat_records) {
    std::uint8_t image[boat_record_size];
    if constexpr (!S::reading) encode_boat(b, image);
    s.bytes(image, sizeof image);
    if constexpr (S::reading) decode_boat(image, b);
  }
  s.bytes(cannon_area.data(), cannon_area.size());
  s.num(target_search_state);
  s.num(level_event_code);
  s.num(level_spare_value);
  s.num(terrain_variant);
  for (auto& record : score_counters) s.bytes(record.data(), record.size());
  s.num(demolition_countdown);
  stream_plane(s, trigger_plane, n);
  stream_triggers(s);
  stream_plane(s, overlay_plane, n);
  // Smoke, fire and craters saved while they burned go on burning: the
  // renderer animates the overlay cells, and stops once none is left.
  if constexpr (S::reading) overlay_animation_active = 1;
  s.num(unit_count);
  s.num(unit_update_mode);
  s.num(mission_score_total);
  // The mission time goes out as it stands and comes back as the time
  // carried in; the pauses counted so far are not kept.
  double elapsed = mission_elapsed_seconds, paused = paused_seconds;
  stream_seconds(s, elapsed);
  stream_seconds(s, paused);
  if constexpr (S::reading) {
    carried_seconds = mission_elapsed_seconds = elapsed;
    paused_seconds = 0;
  }
  stream_projectiles(s);
  for (smoke_puff& p : smoke_puffs) {
    std::uint8_t image[smoke_puff_size];
    if constexpr (!S::reading) encode_smoke_puff(p, image);
    s.bytes(image, sizeof image);
    if constexpr (S::reading) decode_smoke_puff(image, p);
  }
}

// After the roster records, to the end of the fixed part. The cave arrays
// are held for every slot; the stream carries the party's 8.
template <class S>
void stream_party(S& s) {
  s.bytes(party_list.data(), party_list.size());
  s.num(unit_alert_flag);
  s.num(leader_roster_id);
  s.num(selected_unit);
  s.bytes(player_name, sizeof player_name);
  s.bytes(hero_name, sizeof hero_name);
  s.bytes(went_underground.data(), 8);
  s.bytes(came_back_up.data(), 8);
}

// The tail, after the fort bytes and the copy of "base.dat".
template <class S>
void stream_tail(S& s, std::int64_t n) {
  s.num(screen_mode);
  s.bytes(toolbar_state.data(), toolbar_state.size());
  s.num(objectives_shown);
  s.num(active_skill_marker);
  s.num(campaign_start_flag);
  s.num(marker_tile_present);
  s.num(locked_door_message_state);
  s.num(tutorial_mode);
  s.num(tutorial_step);
  s.num(tutorial_map_width);
  s.num(pending_skill_command);
  s.num(mission_result);
  s.num(powder_charge_cell);
  for (shop_stock_record& e : shop_stock_entry) {
    s.num(e.count);
    s.num(e.not_sold);
    s.num(e.spare);
  }
  for (auto& record : shop_item_layout) s.bytes(record.data(), record.size());
  s.num(supplier_under_way);
  s.bytes(skill_book_pages_seen.data(), skill_book_pages_seen.size());
  // The writer's display kind; a reader keeps its own.
  std::uint8_t kind = display_kind;
  s.num(kind);
  stream_plane(s, height_plane, n);
  for (std::int8_t& b : intelligence_bonus) s.num(b);
  s.num(fort_lost);
}
