// The grid search written plainly, as the rules read: linear scans in slot
// order, nothing kept between calls. The kept buffers and the heap of the
// real search must give the same paths and the same number of closings.
#pragma once
#include <array>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "world/cell_queries.h"

struct reference_result {
  int found = 0;
  std::vector<std::array<std::int32_t, 2>> points;
  int closings = 0;
  int reopenings = 0;
  int open_reuses = 0;
};

inline reference_result reference_find_path(int width, int height, int sx, int sy, int gx, int gy, int mode,
                                            int inner_border) {
  // parent is a slot in the closed list, not a cell number. used tells a live entry from one that
  // was dropped but can still be read.
  struct node {
    int x = 0, y = 0;
    bool used = false;
    std::uint32_t parent = 0, total = 0;
    int steps = 0;
  };
  const int cells = width * height;
  std::vector<node> open(static_cast<std::size_t>(cells));
  // At most 2000 rounds close one node each, so 2001 slots mean a closed slot is never recycled
  // and parent links stay valid.
  std::vector<node> closed(static_cast<std::size_t>(std::max(cells, 2001)));
  std::vector<int> open_at(std::size_t(cells), -1), closed_at(std::size_t(cells), -1);
  int open_hw = 0, closed_hw = 0, open_live = 0, closed_live = 0;
  // Bit 8 wins over bit 16. Mode 23 contains 16 and gets at most 400; mode 39 has neither bit and
  // gets the whole map.
  int limit = cells;
  if (mode & 8) limit = std::min(cells, 200);
  else if (mode & 16) limit = std::min(cells, 400);
  // Half the Manhattan distance, rounded down: 3 across and 4 down gives 3. A diagonal step
  // shortens that distance by 2, so the estimate never exceeds the steps still needed.
  auto est = [&](int x, int y) { return std::uint32_t((std::abs(x - gx) + std::abs(y - gy)) / 2); };
  reference_result r;
  // Hands out new slots until the list has been used to its end, then the lowest free one. Slot
  // numbers matter because they settle ties between equal totals.
  auto slot_in = [&r](std::vector<node>& list, int& hw) {
    if (hw < int(list.size())) return hw++;
    ++r.open_reuses;
    for (int s = 0; s < int(list.size()); ++s)
      if (!list[std::size_t(s)].used) return s;
    return -1;
  };
  bool cache_valid = false;
  int cache_slot = 0;
  std::uint32_t cache_total = 0;
  auto add_open = [&](node n) {
    const int s = slot_in(open, open_hw);
    if (s < 0) return -1;
    n.used = true;
    open[std::size_t(s)] = n;
    open_at[std::size_t(n.y * width + n.x)] = s;
    ++open_live;
    // Strictly less, so on a tie the remembered node stays next in line.
    if (cache_valid && n.total < cache_total) cache_slot = s, cache_total = n.total;
    return s;
  };
  auto drop_open = [&](int s) {
    open[std::size_t(s)].used = false;
    open_at[std::size_t(open[std::size_t(s)].y * width + open[std::size_t(s)].x)] = -1;
    --open_live;
    if (cache_valid && cache_slot == s) cache_valid = false;
  };
  node start{sx, sy, false, 0, est(sx, sy), 0};
  const std::uint32_t start_total = start.total;
  add_open(start);
  const int dx8[8] = {0, 1, 0, -1, -1, 1, 1, -1}, dy8[8] = {-1, 0, 1, 0, -1, -1, 1, 1};
  const int b = inner_border ? 1 : 0;
  for (int it = 0; it < 2000; ++it) {
    if (open_live == 0) return r;
    if (!cache_valid) {
      std::uint32_t best = 134217727;
      for (int s = 0; s < open_hw; ++s)
        if (open[std::size_t(s)].used && open[std::size_t(s)].total < best)
          best = open[std::size_t(s)].total, cache_slot = s;
      cache_valid = true;
      cache_total = best;
    }
    // A copy, because the slot is freed next and a neighbour added below may overwrite it.
    const node n = open[std::size_t(cache_slot)];
    drop_open(cache_slot);
    if (n.x == gx && n.y == gy) {
      std::vector<std::array<std::int32_t, 2>> chain{{n.x, n.y}};
      std::uint32_t p = n.parent;
      while (chain.back()[0] != sx || chain.back()[1] != sy) {
        // A route holds at most 199 cells, both ends included; a longer one counts as not found.
        if (chain.size() >= 199) return r;
        chain.push_back({closed[p].x, closed[p].y});
        p = closed[p].parent;
      }
      std::vector<std::array<std::int32_t, 2>> pts(chain.rbegin(), chain.rend());
      r.points.push_back(pts[0]);
      if (pts.size() >= 2) {
        int ddx = pts[1][0] - pts[0][0], ddy = pts[1][1] - pts[0][1];
        // Keeps the cells where the direction changes, or all of them with bit 64: (1,1), (2,1),
        // (3,1), (3,2) gives (1,1), (3,1), (3,2). At 50 points the route is cut short of the goal
        // and still counts as found.
        for (std::size_t i = 2; i < pts.size() && r.points.size() < 50; ++i) {
          const int ex = pts[i][0] - pts[i - 1][0], ey = pts[i][1] - pts[i - 1][1];
          if ((mode & 64) || ex != ddx || ey != ddy) r.points.push_back(pts[i - 1]), ddx = ex, ddy = ey;
        }
      }
      if (r.points.size() < 50) r.points.push_back(pts.back());
      r.found = 1;
      return r;
    }
    // Tested before closing, so a limit of 400 lets a 401st node close and stops the round after.
    if (closed_live > limit) return r;
    const int cs = slot_in(closed, closed_hw);
    if (cs < 0) return r;
    closed[std::size_t(cs)] = n;
    closed[std::size_t(cs)].used = true;
    closed_at[std::size_t(n.y * width + n.x)] = cs;
    ++closed_live;
    ++r.closings;
    for (int k = 0; k < 8; ++k) {
      const int x = n.x + dx8[k], y = n.y + dy8[k];
      if (x < b || y < b || x > width - 1 - b || y > height - 1 - b) continue;
      if (is_step_blocked(n.y * width + n.x, y * width + x) != 0) continue;
      // The total takes the parent's step count, so it runs one below steps plus estimate for all
      // nodes but the start.
      node c{x, y, false, std::uint32_t(cs), std::uint32_t(n.steps) + est(x, y), n.steps + 1};
      const int cell = y * width + x;
      const int o = open_at[std::size_t(cell)], cl = closed_at[std::size_t(cell)];
      if (o >= 0) {
        if (open[std::size_t(o)].total <= c.total) continue;
        drop_open(o);
        ++r.reopenings;
      } else if (cl >= 0) {
        if (closed[std::size_t(cl)].total <= c.total) continue;
        // The old entry stays readable for nodes that name it as parent. closed_live shrinks, so
        // the limit counts live entries while closings keeps growing.
        closed[std::size_t(cl)].used = false;
        closed_at[std::size_t(cell)] = -1;
        --closed_live;
        ++r.reopenings;
      }
      const int s = add_open(c);
      if (s < 0) return r;
      // A total below the start's makes this neighbour the next to expand, even ahead of open
      // nodes with an equal total; the last such neighbour wins.
      if (c.total < start_total) cache_valid = true, cache_slot = s, cache_total = c.total;
    }
  }
  return r;
}
