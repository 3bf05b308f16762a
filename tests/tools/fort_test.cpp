// The generated home forts as the game reads them: every cell the fort's
// routines name stands on open ground, the doors open from the yard, the
// roads lead from the office out to every exit; the commander's plan shows
// the map's rooms and roads to one scale, each exit's flag over the road to
// that exit; the exit's flag on the map is one flag over its cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "app/folders.h"
#include "gfx/pcx.h"
#include "missions/fort_plan_marks.h"
#include "missions/fort_level.h"
#include "missions/raid_cells.h"
#include "platform/files.h"
#include "resources/string_table.h"
#include "box_recorder.h"
#include "temp_folder.h"
#include "tools/gen.h"
#include "tools/art/art.h"
#include "tools/levels/fort.h"
#include "tools/art/front_end.h"
#include "world/base_state.h"
#include "world/cell_queries.h"
#include "world/level_file.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/tile_attributes.h"
#include "world/unit_table.h"

namespace {

constexpr int W = 200;

struct xy {
  int x, y;
};

// The cells the fort's routines name, by side (British, French): where the
// party starts the first mission, where it comes out of the office, the
// shop, the rest room and the reinforcements room, the supplier's map-edge
// and delivery cells and the messenger's post.
struct fort_cells {
  const char* level;
  int side, level_number;
  xy first_start;
  std::array<xy, 4> door_exits;  // first cell of each door's exit list: shop, office, rest room, reinforcements
  std::array<std::uint8_t, 4> door_codes;
  xy supplier_edge, supplier_delivery, messenger_post;
};

constexpr fort_cells forts[] = {
    {"basebr1",
     0,
     1,
     {78, 122},
     {{{78, 125}, {65, 125}, {91, 134}, {97, 133}}},
     {2, 3, 5, 13},
     {64, 0},
     {80, 128},
     {65, 126}},
    {"basefr1",
     1,
     19,
     {75, 102},
     {{{85, 93}, {76, 104}, {72, 101}, {86, 108}}},
     {2, 3, 5, 13},
     {199, 8},
     {88, 96},
     {77, 105}},
};

std::int32_t cell_at(xy c) { return c.y * W + c.x; }
xy xy_of(std::int32_t cell) { return {cell % W, cell / W}; }

class GeneratedFort : public ::testing::Test {
 protected:
  void SetUp() override {
    init_tile_attributes();
    alloc_map_planes(0);
    base_mode = 0;
    ASSERT_TRUE(gen::write_generated_level(folder.path(), "basebr1"));
    ASSERT_TRUE(gen::write_generated_level(folder.path(), "basefr1"));
    game_folder = folder.path();
    ASSERT_TRUE(plat::set_current_folder(game_folder));
  }
  void TearDown() override {
    base_mode = base_party_placed = 0;
    base_visit_kind = 0;
    set_local_side(0);
    ignored_unit = 199;
    set_random_state(1);
  }
  // The fort of the side loaded as the game loads it on its first visit.
  void load(const fort_cells& f) {
    base_mode = 1;
    base_party_placed = 0;
    level_number = f.level_number;
    set_local_side(std::uint8_t(f.side));
    ASSERT_EQ(load_level_file((std::string(".\\leveldat\\") + f.level + ".lev").c_str(), 0), 1);
    set_local_side(std::uint8_t(f.side));
    ASSERT_EQ(map_width, W);
  }
  // Open ground: walkable for anybody and in no building.
  static bool open(std::int32_t cell) {
    ignored_unit = 199;
    return cell >= 0 && cell < map_cell_count && region_plane[cell] == 0 && is_cell_blocked(cell) == 0;
  }
  // The cells unit `unit` can walk to from `from`, a cell at a time along
  // the rows and columns, by the game's own cell test for that unit.
  static std::vector<char> reach(int unit, std::int32_t from) {
    std::vector<char> seen(std::size_t(map_cell_count), 0);
    std::deque<std::int32_t> todo{from};
    seen[std::size_t(from)] = 1;
    ignored_unit = unit;
    while (!todo.empty()) {
      const std::int32_t c = todo.front();
      todo.pop_front();
      const xy p = xy_of(c);
      for (const xy d : {xy{1, 0}, xy{-1, 0}, xy{0, 1}, xy{0, -1}}) {
        const xy q{p.x + d.x, p.y + d.y};
        if (q.x < 0 || q.y < 0 || q.x >= map_width || q.y >= map_height) continue;
        const std::int32_t n = cell_at(q);
        if (seen[std::size_t(n)] || is_cell_blocked(n)) continue;
        seen[std::size_t(n)] = 1;
        todo.push_back(n);
      }
    }
    ignored_unit = 199;
    return seen;
  }
  // Calls each(edge, marker) once for each of the four exit edges the
  // game draws for a visit once the party is placed, with the party's
  // cells of that edge set.
  template <typename Each>
  static void each_exit_edge(Each each) {
    std::set<int> edges;
    base_party_placed = 1;
    set_random_state(1);
    for (int draw = 0; edges.size() < 4 && draw < 400; ++draw) {
      const std::int32_t marker = choose_base_start_cells();
      if (edges.insert(base_visit_kind).second) each(int(base_visit_kind), marker);
    }
    EXPECT_EQ(edges.size(), 4u);
  }
  TempFolder folder;
  BoxRecorder boxes;
};

TEST_F(GeneratedFort, EveryCellTheFortNamesIsOpenGround) {
  for (const fort_cells& f : forts) {
    SCOPED_TRACE(f.level);
    load(f);
    std::vector<std::pair<std::string, std::int32_t>> named;
    for (int s = 0; s < 8; ++s) named.push_back({"first start " + std::to_string(s), cell_at(f.first_start) + s});
    for (const xy e : f.door_exits) named.push_back({"door exit", cell_at(e)});
    named.push_back({"supplier's delivery", cell_at(f.supplier_delivery)});
    named.push_back({"messenger's post", cell_at(f.messenger_post)});
    for (int k = 0; k < 50; ++k) named.push_back({"raiders' goal " + std::to_string(k), raid_target_cell(k)});
    std::set<std::int32_t> rats;
    set_random_state(1);
    for (int draw = 0; draw < 400; ++draw) rats.insert(wild_animal_spawn_cell());
    EXPECT_EQ(rats.size(), 11u);
    for (const std::int32_t r : rats) named.push_back({"rats' cell", r});
    // Each visit's edge: its marker, the flag's four cells and the party's cells.
    each_exit_edge([&](int e, std::int32_t marker) {
      const std::string edge = "edge " + std::to_string(e) + " ";
      // The flag stands on the marker (one row down from row 1); its cloth
      // may wave over the map's border.
      const xy m = xy_of(marker);
      named.push_back({edge + "flag", cell_at({m.x, m.y == 1 ? 2 : m.y})});
      for (int s = 0; s < 8; ++s) named.push_back({edge + "start", level_start_cells[std::size_t(s)]});
    });
    for (const auto& [what, cell] : named) {
      const xy c = xy_of(cell);
      EXPECT_TRUE(open(cell)) << what << " (" << c.x << "," << c.y << ")";
    }
    // The office's door is the assault's goal.
    EXPECT_EQ(region_plane[office_door_cell()], 3);
    // The garrison's soldiers stand at their posts beside the gates, on
    // open ground off the streets and roads (beaten earth).
    const gen::fort_layout& layout = gen::fort_layout_of(f.side);
    for (int i = 0; i < gen::fort_garrison_size; ++i) {
      const int slot = gen::fort_garrison_first_slot + i;
      const unit_record& u = unit_table[std::size_t(slot)];
      const gen::fort_cell post = layout.garrison[std::size_t(i)];
      SCOPED_TRACE("garrison " + std::to_string(i));
      EXPECT_EQ(u.status, 0);
      EXPECT_EQ(u.side, 3);
      EXPECT_EQ(u.cell, cell_at({post.x, post.y}));
      ignored_unit = slot;
      EXPECT_EQ(is_cell_blocked(u.cell), 0);
      EXPECT_EQ(region_plane[u.cell], 0);
      EXPECT_FALSE(tile_plane[u.cell] >= 80 && tile_plane[u.cell] < 140) << post.x << "," << post.y;
      ignored_unit = 199;
    }
  }
}

TEST_F(GeneratedFort, TheHeroWalksToEveryDoorAndThePartyOutToEveryExit) {
  for (const fort_cells& f : forts) {
    SCOPED_TRACE(f.level);
    load(f);
    // Before the orders the hero alone, from the first mission's cell, may
    // reach every door; a door's code lies under its cells only.
    const std::vector<char> hero = reach(0, cell_at(f.first_start));
    for (std::size_t d = 0; d < 4; ++d) {
      bool door = false;
      for (std::int32_t c = 0; c < map_cell_count; ++c)
        door = door || (hero[std::size_t(c)] && region_plane[c] == f.door_codes[d]);
      EXPECT_TRUE(door) << int(f.door_codes[d]);
      // Its people come out beside it.
      EXPECT_TRUE(hero[std::size_t(cell_at(f.door_exits[d]))]) << int(f.door_codes[d]);
    }
    // The supplier walks in from the map's edge to the shop and delivers.
    unit_table[49].side = 6;
    const std::vector<char> supplier = reach(49, cell_at(f.supplier_edge));
    EXPECT_TRUE(supplier[std::size_t(cell_at(f.supplier_delivery))]);
    EXPECT_EQ(region_plane[cell_at(f.supplier_delivery) + W], 2);
    // Once placed, the party comes out of the office and walks to the
    // exit of any edge, every member to its cell by the flag; a member
    // who is not the hero may walk into no room but the shop.
    base_party_placed = 1;
    unit_table[1].side = 0;
    const std::vector<char> hero_out = reach(0, cell_at(f.door_exits[1]));
    const std::vector<char> member_out = reach(1, cell_at(f.door_exits[1]));
    each_exit_edge([&](int edge, std::int32_t marker) {
      SCOPED_TRACE(edge);
      EXPECT_TRUE(hero_out[std::size_t(marker)]);
      for (int s = 0; s < 8; ++s) EXPECT_TRUE(member_out[std::size_t(level_start_cells[std::size_t(s)])]) << s;
    });
    for (std::int32_t c = 0; c < map_cell_count; ++c) {
      if (member_out[std::size_t(c)]) EXPECT_TRUE(region_plane[c] == 0 || region_plane[c] == 2) << c;
    }
  }
}

// ---- the commander's plan ----

// A plan's picture: its palette indices a row after another.
struct picture {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
  int at(int x, int y) const { return x < 0 || y < 0 || x >= w || y >= h ? -1 : px[std::size_t(y * w + x)]; }
};

picture read_plan(const TempFolder& dir, const char* name) {
  const std::vector<std::uint8_t> file = dir.read(std::string("maps/") + name);
  picture p;
  pcx_header_info info;
  if (!read_pcx_header(file.data(), file.size(), &info)) return p;
  p.w = info.width;
  p.h = info.height;
  p.px.assign(std::size_t(p.w * p.h), 0);
  pcx_placement_of<std::uint8_t> place;
  place.target = p.px.data();
  place.pitch = p.w;
  place.target_rows = p.h;
  place.rows = p.h;
  place.columns = p.w;
  decode_pcx_rows_into(file.data(), file.size(), info, place, [](std::uint8_t v) { return v; });
  return p;
}

struct blob {
  double cx, cy;
  int x0, y0, x1, y1;
};

// The 4-connected patches of pixels for which `in` holds.
template <typename In>
std::vector<blob> patches(int w, int h, In in) {
  std::vector<char> seen(std::size_t(w * h), 0);
  std::vector<blob> out;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (seen[std::size_t(y * w + x)] || !in(x, y)) continue;
      blob b{0, 0, x, y, x, y};
      long n = 0;
      std::deque<std::pair<int, int>> todo{{x, y}};
      seen[std::size_t(y * w + x)] = 1;
      while (!todo.empty()) {
        const auto [px, py] = todo.front();
        todo.pop_front();
        b.cx += px;
        b.cy += py;
        ++n;
        b.x0 = std::min(b.x0, px), b.y0 = std::min(b.y0, py), b.x1 = std::max(b.x1, px), b.y1 = std::max(b.y1, py);
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int qx = px + dx, qy = py + dy;
          if (qx < 0 || qy < 0 || qx >= w || qy >= h || seen[std::size_t(qy * w + qx)] || !in(qx, qy)) continue;
          seen[std::size_t(qy * w + qx)] = 1;
          todo.push_back({qx, qy});
        }
      }
      b.cx /= double(n);
      b.cy /= double(n);
      out.push_back(b);
    }
  return out;
}

// The order of the patches' centres along x, then along y.
std::pair<std::vector<int>, std::vector<int>> orders(const std::vector<blob>& b) {
  std::vector<int> by_x(b.size()), by_y(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) by_x[i] = by_y[i] = int(i);
  std::sort(by_x.begin(), by_x.end(), [&](int a, int c) { return b[std::size_t(a)].cx < b[std::size_t(c)].cx; });
  std::sort(by_y.begin(), by_y.end(), [&](int a, int c) { return b[std::size_t(a)].cy < b[std::size_t(c)].cy; });
  return {by_x, by_y};
}

// One axis of a plan's scale: pixel = offset + scale * cell.
struct plan_axis {
  double scale, offset;
  double cell(double pixel) const { return (pixel - offset) / scale; }
};
struct plan_edge {
  int cell;
  double pixel;
};

// The axis that lays the cells' edges best onto their pixels (least
// squares); its worst miss is under two pixels.
plan_axis fit_axis(const std::vector<plan_edge>& edges) {
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const plan_edge& e : edges) {
    n += 1, sx += e.cell, sy += e.pixel, sxx += double(e.cell) * e.cell, sxy += e.cell * e.pixel;
  }
  const double scale = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  const plan_axis a{scale, (sy - scale * sx) / n};
  for (const plan_edge& e : edges) EXPECT_LT(std::abs(a.offset + a.scale * e.cell - e.pixel), 2.0) << e.cell;
  return a;
}

// Back from a mission the party of four comes in whole on the edge it left
// by: the fort's file holds nobody who takes a member's slot.
TEST_F(GeneratedFort, AReturnVisitKeepsTheWholePartyOnTheEdgeItLeftBy) {
  const xy south_edge[] = {{113, 194}, {108, 197}};
  for (const fort_cells& f : forts) {
    SCOPED_TRACE(f.level);
    const char* const names[4] = {"Chef", "Un", "Deux", "Trois"};
    for (int s = 0; s < 4; ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      u = unit_record{};
      std::strcpy(u.name, names[s]);
      u.roster_id = std::uint8_t(f.side == 0 ? 2 + s : 11 + s);
      u.side = 0;
      u.task = 1;
      u.campaign_status = 1;
    }
    base_visit_kind = 2;  // the party left by the south edge
    fort_cells back = f;
    back.level_number = f.level_number + 1;
    load(back);
    const std::int32_t first = cell_at(south_edge[f.side]);
    for (int s = 0; s < 4; ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      SCOPED_TRACE(s);
      EXPECT_STREQ(u.name, names[s]);
      EXPECT_EQ(u.task, 1);
      EXPECT_EQ(u.status, 0);
      EXPECT_EQ(u.cell, first + s);
    }
  }
}

TEST_F(GeneratedFort, ThePlanShowsTheMapsRoomsAndRoadsAndPointsEachLabelAtItsRoom) {
  ASSERT_TRUE(gen::write_briefings(folder.path()));
  struct plan {
    const char* file;
    int side, window;
  };
  for (const plan& pl : {plan{"orderbrl.pcx", 0, fort_plan_full_screen}, plan{"mapbr.pcx", 0, fort_plan_window4},
                         plan{"orderfrl.pcx", 1, fort_plan_full_screen}, plan{"mapfr.pcx", 1, fort_plan_window4}}) {
    SCOPED_TRACE(pl.file);
    const picture p = read_plan(folder, pl.file);
    ASSERT_EQ(p.w, pl.window == fort_plan_full_screen ? 800 : 640);
    // The map's rooms: its buildings' regions, from the level as the game
    // loads it.
    load(forts[pl.side]);
    std::vector<blob> map_rooms;
    for (const std::uint8_t code : {2, 3, 5, 13}) {
      const std::vector<blob> room = patches(W, map_height,
                                             [code](int x, int y) { return region_plane[y * W + x] == code; });
      ASSERT_EQ(room.size(), 1u) << int(code);
      map_rooms.push_back(room[0]);
    }
    // The plan's rooms: its patches of roof colour.
    const std::vector<blob> plan_rooms = patches(p.w, p.h,
                                                 [&](int x, int y) { return p.at(x, y) == gen::ramp_red + 2; });
    ASSERT_EQ(plan_rooms.size(), 4u);
    // The same rooms: in the same order west to east and north to south.
    const auto [map_x, map_y] = orders(map_rooms);
    const auto [plan_x, plan_y] = orders(plan_rooms);
    std::array<int, 4> plan_of_map{};
    for (std::size_t k = 0; k < 4; ++k) plan_of_map[std::size_t(map_x[k])] = plan_x[k];
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(plan_of_map[std::size_t(map_y[k])], plan_y[k]) << k;
    // Each label points at its own room: the pointer that leaves its text
    // ends on that room, or the text touches the room. The labels name the
    // rest room, the office, the shop and the reinforcements room; the
    // map's room of each is the one whose region is that door code.
    static constexpr std::uint8_t label_codes[4] = {5, 3, 2, 13};
    for (std::size_t k = 0; k < 4; ++k) {
      const fort_plan_place at = fort_plan_labels[k].places[pl.window][pl.side];
      std::size_t map_room = 4;
      for (std::size_t r = 0; r < 4; ++r) {
        const xy c{int(map_rooms[r].cx), int(map_rooms[r].cy)};
        if (region_plane[cell_at(c)] == label_codes[k]) map_room = r;
      }
      ASSERT_LT(map_room, 4u) << k;
      const blob& room = plan_rooms[std::size_t(plan_of_map[map_room])];
      // The text's box as the orders screen draws it (8.5 pixels a letter).
      const char* text = res::find_string(fort_plan_labels[k].string_id);
      ASSERT_NE(text, nullptr);
      const int x0 = at.x, y0 = at.y + 8, x1 = at.x + int(8.5 * double(std::strlen(text))), y1 = at.y + 22;
      auto near = [](int px, int py, int bx0, int by0, int bx1, int by1, int d) {
        return px >= bx0 - d && px <= bx1 + d && py >= by0 - d && py <= by1 + d;
      };
      const bool touches = room.x1 >= x0 - 3 && room.x0 <= x1 + 3 && room.y1 >= y0 - 3 && room.y0 <= y1 + 3;
      bool pointed = false;
      for (const blob& pointer : patches(p.w, p.h, [&](int x, int y) { return p.at(x, y) == gen::ramp_wood + 0; })) {
        if (!(pointer.x1 >= x0 - 3 && pointer.x0 <= x1 + 3 && pointer.y1 >= y0 - 3 && pointer.y0 <= y1 + 3)) continue;
        // Its far end lies on the room's edge.
        bool on_room = false;
        for (int y = pointer.y0; y <= pointer.y1; ++y)
          for (int x = pointer.x0; x <= pointer.x1; ++x)
            on_room = on_room ||
                      (p.at(x, y) == gen::ramp_wood + 0 && near(x, y, room.x0, room.y0, room.x1, room.y1, 4));
        pointed = pointed || on_room;
      }
      EXPECT_TRUE(touches || pointed) << k;
    }
    // The road's label points at a road out (drawn in the roads' own
    // colour), or its text touches one.
    {
      const fort_plan_place at = fort_plan_labels[4].places[pl.window][pl.side];
      const char* text = res::find_string(fort_plan_labels[4].string_id);
      ASSERT_NE(text, nullptr);
      const int x0 = at.x, y0 = at.y + 8, x1 = at.x + int(8.5 * double(std::strlen(text))), y1 = at.y + 22;
      const auto road_within = [&](int x, int y, int d) {
        for (int dy = -d; dy <= d; ++dy)
          for (int dx = -d; dx <= d; ++dx)
            if (x + dx >= 0 && y + dy >= 0 && x + dx < p.w && y + dy < p.h &&
                p.at(x + dx, y + dy) == gen::ramp_ochre + 4)
              return true;
        return false;
      };
      bool reached = false;
      for (int y = y0 - 3; y <= y1 + 3 && !reached; ++y)
        for (int x = x0 - 3; x <= x1 + 3 && !reached; ++x) reached = road_within(x, y, 0);
      for (const blob& pointer : patches(p.w, p.h, [&](int x, int y) { return p.at(x, y) == gen::ramp_wood + 0; })) {
        if (!(pointer.x1 >= x0 - 3 && pointer.x0 <= x1 + 3 && pointer.y1 >= y0 - 3 && pointer.y0 <= y1 + 3)) continue;
        for (int y = pointer.y0; y <= pointer.y1; ++y)
          for (int x = pointer.x0; x <= pointer.x1; ++x)
            reached = reached || (p.at(x, y) == gen::ramp_wood + 0 && road_within(x, y, 3));
      }
      EXPECT_TRUE(reached) << "the road's label";
    }
    // The plan is drawn to one scale: the one that lays the map's rooms
    // onto the plan's (their roofs lie within walls two pixels thick).
    std::vector<plan_edge> along_x, along_y;
    for (std::size_t r = 0; r < 4; ++r) {
      const blob& room = plan_rooms[std::size_t(plan_of_map[r])];
      along_x.push_back({map_rooms[r].x0, room.x0 - 2.0});
      along_x.push_back({map_rooms[r].x1 + 1, room.x1 + 3.0});
      along_y.push_back({map_rooms[r].y0, room.y0 - 2.0});
      along_y.push_back({map_rooms[r].y1 + 1, room.y1 + 3.0});
    }
    const plan_axis ax = fit_axis(along_x), ay = fit_axis(along_y);
    ASSERT_GT(ax.scale, 4.0);
    ASSERT_NEAR(ax.scale, ay.scale, 0.1);
    const auto road_cell = [](int x, int y) {
      return x >= 0 && y >= 0 && x < W && y < map_height && tile_plane[y * W + x] >= 80 && tile_plane[y * W + x] < 140;
    };
    // The cells under the pixels within 2 of (x, y), as the plan's scale
    // lays the map out.
    const auto cells_near = [&](int x, int y) {
      std::vector<xy> out;
      for (const int dy : {-2, 0, 2})
        for (const int dx : {-2, 0, 2})
          out.push_back({int(std::floor(ax.cell(x + dx + 0.5))), int(std::floor(ay.cell(y + dy + 0.5)))});
      return out;
    };
    // Every pixel of the roads out lies over the map's beaten earth.
    int road_pixels = 0, off_road = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        if (p.at(x, y) != gen::ramp_ochre + 4) continue;
        ++road_pixels;
        bool on = false;
        for (const xy c : cells_near(x, y)) on = on || road_cell(c.x, c.y);
        if (!on && ++off_road <= 5) ADD_FAILURE() << "road pixel (" << x << "," << y << ") over no road";
      }
    EXPECT_GT(road_pixels, 1000);
    EXPECT_EQ(off_road, 0);
    // Each edge's flag stands on the plan over the map's road that leads
    // from that edge's gate, and from no other, to the exit's marker; that
    // road, drawn, leads from the foot of the flag's pole into the yard.
    const gen::fort_layout& layout = gen::fort_layout_of(pl.side);
    xy lo{W, W}, hi{0, 0};
    for (int k = 0; k < layout.palisade_corners; ++k) {
      const gen::fort_cell c = layout.palisade[std::size_t(k)];
      lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
      hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    std::array<xy, 4> outside_gate{};
    for (std::size_t g = 0; g < 4; ++g) {
      const gen::fort_rect r = layout.gates[g];
      const int mx = (r.x0 + r.x1) / 2, my = (r.y0 + r.y1) / 2;
      outside_gate[g] = g == 0   ? xy{mx, r.y0 - 1}
                        : g == 1 ? xy{r.x1 + 1, my}
                        : g == 2 ? xy{mx, r.y1 + 1}
                                 : xy{r.x0 - 1, my};
    }
    each_exit_edge([&](int edge, std::int32_t marker) {
      SCOPED_TRACE("edge " + std::to_string(edge));
      // The map's road from the marker, outside the palisade.
      std::vector<char> out(std::size_t(map_cell_count), 0);
      std::deque<xy> todo;
      const auto add = [&](xy c) {
        const bool in_fort = c.x >= lo.x && c.x <= hi.x && c.y >= lo.y && c.y <= hi.y;
        if (!road_cell(c.x, c.y) || in_fort || out[std::size_t(cell_at(c))]) return;
        out[std::size_t(cell_at(c))] = 1;
        todo.push_back(c);
      };
      const xy m = xy_of(marker);
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) add({m.x + dx, m.y + dy});
      while (!todo.empty()) {
        const xy c = todo.front();
        todo.pop_front();
        for (const xy d : {xy{1, 0}, xy{-1, 0}, xy{0, 1}, xy{0, -1}}) add({c.x + d.x, c.y + d.y});
      }
      for (std::size_t g = 0; g < 4; ++g)
        EXPECT_EQ(out[std::size_t(cell_at(outside_gate[g]))] != 0, int(g) == edge) << "gate " << g;
      const fort_plan_place f = fort_flag_places[pl.window][pl.side][edge];
      const int foot_x = f.x + 5, foot_y = f.y + 22;
      bool over_road = false;
      for (const xy c : cells_near(foot_x, foot_y))
        over_road = over_road || (c.x >= 0 && c.y >= 0 && c.x < W && c.y < map_height && out[std::size_t(cell_at(c))]);
      EXPECT_TRUE(over_road) << "the flag's foot (" << foot_x << "," << foot_y << ") over map cell ("
                             << std::floor(ax.cell(foot_x)) << "," << std::floor(ay.cell(foot_y)) << ")";
      // The road the plan draws under the flag, pixel by pixel, lies over
      // this exit's road of the map, with its bends.
      const auto exit_road = [&](int x, int y) { return p.at(x, y) == gen::ramp_ochre + 4; };
      int drawn = 0, astray = 0;
      for (const blob& b : patches(p.w, p.h, exit_road)) {
        if (!(foot_x >= b.x0 - 3 && foot_x <= b.x1 + 3 && foot_y >= b.y0 - 3 && foot_y <= b.y1 + 3)) continue;
        for (int y = b.y0; y <= b.y1; ++y)
          for (int x = b.x0; x <= b.x1; ++x) {
            if (!exit_road(x, y)) continue;
            ++drawn;
            bool on = false;
            for (const xy c : cells_near(x, y))
              on = on || (c.x >= 0 && c.y >= 0 && c.x < W && c.y < map_height && out[std::size_t(cell_at(c))]);
            astray += on ? 0 : 1;
          }
      }
      EXPECT_GT(drawn, 200);
      EXPECT_EQ(astray, 0);
      const auto road = [&](int x, int y) {
        return p.at(x, y) == gen::ramp_ochre + 4 || p.at(x, y) == gen::ramp_ochre + 5;
      };
      bool reaches_yard = false;
      for (const blob& b : patches(p.w, p.h, road)) {
        if (!(foot_x >= b.x0 - 3 && foot_x <= b.x1 + 3 && foot_y >= b.y0 - 3 && foot_y <= b.y1 + 3)) continue;
        for (int y = b.y0; y <= b.y1 && !reaches_yard; ++y)
          for (int x = b.x0; x <= b.x1 && !reaches_yard; ++x) reaches_yard = p.at(x, y) == gen::ramp_ochre + 5;
      }
      EXPECT_TRUE(reaches_yard);
    });
  }
}

TEST(GeneratedExitFlag, ItsFourCellsMakeOneFlag) {
  TempFolder dir;
  ASSERT_TRUE(gen::write_view_art(dir.path()));
  for (const char* sheet : {"vgk/eflag.vgk", "vgk/fflag.vgk"}) {
    SCOPED_TRACE(sheet);
    const std::vector<std::uint8_t> f = dir.read(sheet);
    ASSERT_EQ(f.size(), 17500u);
    for (int phase = 0; phase < 7; ++phase) {
      // Kind k of the phase, pixel (x, y): 0 top left, 1 top right, 2 the
      // marker's cell below the first, 3 beside it.
      auto px = [&](int kind, int x, int y) { return f[std::size_t((phase * 4 + kind) * 625 + y * 25 + x)]; };
      // The cloth runs on from the top left cell into the top right one,
      // and the pole from the top left cell down into the marker's.
      int across = 0, down = 0;
      for (int y = 0; y < 25; ++y) across += px(0, 24, y) != 0 && px(1, 0, y) != 0 ? 1 : 0;
      for (int x = 0; x < 25; ++x) down += px(0, x, 24) != 0 && px(2, x, 0) != 0 ? 1 : 0;
      EXPECT_GT(across, 8) << phase;
      EXPECT_GT(down, 0) << phase;
    }
  }
}

// The fort's people stand about it as people do: the allies of the yard on
// open ground off its streets and roads, not all facing one way; and no
// three of one side, allies, enemies or deer, in a row (evenly spaced in a
// line, at most three cells apart).
TEST_F(GeneratedFort, ItsPeopleStandAboutTheYardNotInRows) {
  for (const fort_cells& f : forts) {
    SCOPED_TRACE(f.level);
    load(f);
    std::set<int> facings;
    int yard = 0;
    for (int s = 8; s < gen::fort_garrison_first_slot; ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      if (u.status != 0) continue;
      ++yard;
      facings.insert(u.facing);
      EXPECT_TRUE(open(u.cell)) << s;
      EXPECT_FALSE(tile_plane[u.cell] >= 80 && tile_plane[u.cell] < 140) << s;  // beaten earth
    }
    EXPECT_GE(yard, 4);
    EXPECT_GE(facings.size(), 3u);
    struct placed {
      int slot, side;
      xy at;
    };
    std::vector<placed> units;
    for (int s = 8; s < unit_count; ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      if (u.status == 0) units.push_back({s, u.side, xy_of(u.cell)});
    }
    for (const placed& a : units)
      for (const placed& b : units) {
        const int dx = b.at.x - a.at.x, dy = b.at.y - a.at.y;
        if (a.slot == b.slot || a.side != b.side || std::max(std::abs(dx), std::abs(dy)) > 3) continue;
        for (const placed& c : units)
          EXPECT_FALSE(c.side == a.side && c.at.x == b.at.x + dx && c.at.y == b.at.y + dy)
              << "slots " << a.slot << ", " << b.slot << " and " << c.slot << " in a row";
      }
  }
}

}  // namespace
