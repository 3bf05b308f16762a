// Walks on the generator's own maps: a man sent across a level's waters,
// woods and walls goes by the nearest way over or round them, not round by
// a crossing far beyond it (the river of levels 6 and 7 walked up to its
// other bridge, 80 rows away, for a goal 25 cells off).
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "generated_level_fixture.h"
#include "movement/path_planner.h"
#include "movement/path_requests.h"
#include "movement/unit_side_record.h"
#include "tools/levels/campaign_map.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

class GeneratedWalks : public GeneratedLevelStep {
 protected:
  // Member 0 alone on the map, nobody else in the way.
  static void walker_alone() {
    for (int s = 1; s < unit_slots; ++s) unit_table[std::size_t(s)].status = 1;
    std::fill(occupancy_plane, occupancy_plane + map_width * map_height, std::uint8_t(0));
    ignored_unit = 0;
  }
  // The fewest steps from (x, y) to each of the goals, over the cells and
  // steps the planner's search may take (eight neighbours, inside the map's
  // outer ring); -1 where none leads. The search ends once all are found.
  static std::vector<int> shortest_ways(int x, int y, const std::vector<std::int32_t>& goals,
                                        const std::vector<std::uint8_t>& blocked) {
    static std::vector<int> d;  // -1 but on the cells reached, put back at the end
    if (d.size() != blocked.size()) d.assign(blocked.size(), -1);
    std::vector<std::int32_t> open{y * map_width + x};
    d[std::size_t(open.front())] = 0;
    std::size_t left = goals.size();
    for (std::size_t next = 0; next < open.size() && left > 0; ++next) {
      const std::int32_t c = open[next];
      for (const std::int32_t g : goals) left -= g == c ? 1 : 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = c % map_width + dx, ny = c / map_width + dy;
          if (nx < 1 || ny < 1 || nx > map_width - 2 || ny > map_height - 2) continue;
          const std::int32_t n = ny * map_width + nx;
          if (d[std::size_t(n)] >= 0 || blocked[std::size_t(n)] || step_heights_refused(c, n)) continue;
          d[std::size_t(n)] = d[std::size_t(c)] + 1;
          open.push_back(n);
        }
    }
    std::vector<int> ways;
    for (const std::int32_t g : goals) ways.push_back(d[std::size_t(g)]);
    for (const std::int32_t c : open) d[std::size_t(c)] = -1;
    return ways;
  }
  // Member 0 sent from (x, y) to (gx, gy) as a player sends him: each
  // route planned is walked to its end, where a walker short of his goal
  // plans again. The cells walked; -1 when he never gets there.
  static int walk(int x, int y, int gx, int gy, int plans = 6) {
    const unit_record& u = unit_table[0];
    place_unit(0, x, y, 0);
    int walked = 0;
    for (int plan = 0; plan < plans; ++plan) {
      const int cx = u.x / 25, cy = u.y / 25;
      long_path_done = 0;  // the first request of a world step
      path_target_cell = gy * map_width + gx;
      plan_unit_path(0);
      unit_side_records[0].pending_path = 0;
      std::vector<std::pair<int, int>> points;
      if (u.last_waypoint == 0) points.push_back({u.dest_x / 25, u.dest_y / 25});
      else
        for (int i = 0; i <= u.last_waypoint; ++i) points.push_back({u.waypoints[i].x / 25, u.waypoints[i].y / 25});
      int px = cx, py = cy;
      for (const auto& [wx, wy] : points) {
        walked += std::max(std::abs(wx - px), std::abs(wy - py));
        px = wx;
        py = wy;
      }
      if (std::abs(px - gx) <= 1 && std::abs(py - gy) <= 1) return walked;
      if (px == cx && py == cy) return -1;
      place_unit(0, px, py, 0);
    }
    return -1;
  }
  // About 150 walkers' cells spread over the map.
  static int stride_for_map() {
    int stride = 3;
    while (map_width * map_height / (stride * stride) > 150) ++stride;
    return stride;
  }
  // From every `stride`-th open cell of the map to each of the offsets
  // that lands on a cell a way leads to: the walk gets there, at most
  // twice the shortest way and 16 cells long.
  static void expect_nearest_ways(int stride, const std::vector<std::pair<int, int>>& offsets, int plans = 6) {
    walker_alone();
    std::vector<std::uint8_t> blocked(std::size_t(map_width * map_height));
    for (std::int32_t c = 0; c < map_width * map_height; ++c) blocked[std::size_t(c)] = is_cell_blocked(c);
    for (int y = 2; y < map_height - 2; y += stride)
      for (int x = 2; x < map_width - 2; x += stride) {
        if (blocked[std::size_t(y * map_width + x)]) continue;
        std::vector<std::int32_t> goals;
        for (const auto& [ox, oy] : offsets) {
          const int gx = x + ox, gy = y + oy;
          if (gx < 2 || gy < 2 || gx > map_width - 3 || gy > map_height - 3) continue;
          if (!blocked[std::size_t(gy * map_width + gx)]) goals.push_back(gy * map_width + gx);
        }
        const std::vector<int> shortest = shortest_ways(x, y, goals, blocked);
        for (std::size_t i = 0; i < goals.size(); ++i) {
          if (shortest[i] < 0) continue;
          const int gx = goals[i] % map_width, gy = goals[i] / map_width;
          const int walked = walk(x, y, gx, gy, plans);
          EXPECT_TRUE(walked >= 0 && walked <= 2 * shortest[i] + 16)
              << "(" << x << "," << y << ") to (" << gx << "," << gy << "): " << walked << " cells, the shortest way "
              << shortest[i];
        }
      }
  }
};

// The clicks of a player in the view: up to 24 columns and 16 rows from the
// walker, on every level's map (levels 6 and 7 share theirs) and the two
// home forts; on the river map also the map panel's, far over the river.
TEST_F(GeneratedWalks, AManSentOverWaterWoodsOrWallGoesByTheNearestWay) {
  const std::vector<std::pair<int, int>> in_view = {{-24, -16}, {0, -16},  {24, -16}, {-24, 0},
                                                    {24, 0},    {-24, 16}, {0, 16},   {24, 16}};
  struct {
    const char* file;
    int level, side;
    bool fort;
  } maps[] = {{"basebr1", 1, 0, true}, {"basefr1", 19, 1, true}};
  for (int level = 0; level <= 36; ++level) {
    if (level == 6) continue;
    SCOPED_TRACE(level);
    load(("level" + std::to_string(level)).c_str(), level, level >= 19 ? 1 : 0);
    expect_nearest_ways(stride_for_map(), in_view);
    if (level == 7) expect_nearest_ways(20, {{-60, -40}, {-60, 40}, {60, -40}, {60, 40}, {-40, 0}, {40, 0}});
  }
  for (const auto& m : maps) {
    SCOPED_TRACE(m.file);
    load(m.file, m.level, m.side, m.fort);
    expect_nearest_ways(24, in_view);
  }
}

// The party clicked home onto its flag from anywhere on the map (the map
// panel's click), with one plan, as the leader walks it: no re-plan at the
// end of a route that stops short. From a house inside level 18's fort the
// party went out by its small gate and round the walls, the main gate open
// the short way; from beside its west wall it stopped before the gate.
TEST_F(GeneratedWalks, APartySentHomeFromAnywhereGoesByTheNearestWayInOnePlan) {
  struct {
    const char* file;
    int level, side;
    bool fort;
  } maps[] = {{"basebr1", 1, 0, true}, {"basefr1", 19, 1, true}};
  const auto home = [](int stride) {
    const int x0 = exit_zone.x0[0], x1 = exit_zone.x1[0], y0 = exit_zone.y0[0], y1 = exit_zone.y1[0];
    if (x0 < 0 || y0 < 0) return;
    walker_alone();
    // The flag's pole stands on the zone's middle: the cell beside it.
    std::int32_t flag = ((y0 + y1) / 2) * map_width + (x0 + x1) / 2;
    ignored_unit = 0;
    for (const auto& o : neighbour_offsets)
      if (is_cell_blocked(flag) != 0) flag = ((y0 + y1) / 2 + o[1]) * map_width + (x0 + x1) / 2 + o[0];
    const int fx = flag % map_width, fy = flag / map_width;
    std::vector<std::uint8_t> blocked(std::size_t(map_width * map_height));
    for (std::int32_t c = 0; c < map_width * map_height; ++c) blocked[std::size_t(c)] = is_cell_blocked(c);
    for (int y = 2; y < map_height - 2; y += stride)
      for (int x = 2; x < map_width - 2; x += stride) {
        if (blocked[std::size_t(y * map_width + x)]) continue;
        const int shortest = shortest_ways(x, y, {flag}, blocked)[0];
        if (shortest < 0) continue;
        const int walked = walk(x, y, fx, fy, 1);
        EXPECT_TRUE(walked >= 0 && walked <= 2 * shortest + 16)
            << "(" << x << "," << y << ") home to (" << fx << "," << fy << "): " << walked
            << " cells, the shortest way " << shortest;
      }
  };
  for (int level = 0; level <= 36; ++level) {
    if (level == 6) continue;
    SCOPED_TRACE(level);
    load(("level" + std::to_string(level)).c_str(), level, level >= 19 ? 1 : 0);
    if (level == 18) {  // both gates open, as the party opens them
      for (int i = 0; i < 5; ++i) {
        tile_plane[std::size_t(3010 + i)] = std::uint16_t(1519 + i);
        tile_plane[std::size_t(3110 + i)] = std::uint16_t(1524 + i);
      }
      tile_plane[1706] = 1532;
      tile_plane[1707] = 1533;
      tile_plane[1806] = 1535;
    }
    home(stride_for_map());
  }
  for (const auto& m : maps) {
    SCOPED_TRACE(m.file);
    load(m.file, m.level, m.side, m.fort);
    home(12);
  }
}

}  // namespace
