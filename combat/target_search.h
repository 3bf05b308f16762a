// The decision of a unit the player does not lead when its action timer
// runs out: its task, and for the ready and engaged ones the search of its
// sight for the player's units, weighed against the comrades round it.
#pragma once
#include <cstdint>

// Nothing for a unit whose parley byte is 101; a unit offering a parley
// only searches; else by task and combat state.
void run_task_decision(int unit);
// 0 nothing seen or decided, 1 a target was seen and acted on (or the unit
// holds), 99 a parley window was opened.
int enemy_search(int unit);
// The search cell (sight_scan.cell) for the searcher: 0 nothing to count,
// 1 tested, 99 a parley starts.
int test_cell_for_target(int unit);
// The telescope user searches its cone: 0, or 99 for a parley.
int scan_view_cone(int unit);

// The state of one search.
struct target_search_record {
  int found = 0;                       // targets found
  int comrades = 0;                    // enemies on the 21 x 21 square round the searcher
  std::int32_t best_distance = 99999;  // squared cells
  int best = -1;                       // the nearest target
  int parley_offering = -1, parley_other = -1;
};
extern target_search_record target_search;
