// The rules of a parley: the price of the player's proposal, the other
// camp's own proposal and its raises, the agreements, the duel, the end
// without agreement and the facing of the two characters.
#include <algorithm>

#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "gfx/text.h"
#include "movement/path_requests.h"
#include "movement/player_orders.h"
#include "ui/message_window.h"
#include "ui/parley_window.h"
#include "ui/selection.h"
#include "ui/skill_bar_redraw.h"
#include "ui/unit_turning.h"
#include "view/unit_facing.h"
#include "world/cell_queries.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

constexpr std::uint8_t routed = 9;
constexpr std::uint8_t turn_then_attack = 6;
constexpr int refused_offer = 101;
constexpr int purse_cap = 200;

bool valid(int unit) { return unit >= 0 && unit < unit_slots; }
unit_record& unit_of(int unit) { return unit_table[std::size_t(unit)]; }

// Title and text are set before the box is shown; each verdict on an offer goes out under the same
// title.
void tell(int text_id) {
  set_message_title(string_resource(20145));
  set_message_text(string_resource(text_id));
  show_message_box(10);
}

void clear_offer(int unit) {
  if (valid(unit)) unit_of(unit).status_icon = 0;
}

// The player's character gives itself up and walks off to the map's top row.
void surrender(int unit) {
  if (!valid(unit)) return;
  unit_record& u = unit_of(unit);
  u.action = routed;
  u.is_object = 1;
  u.selected = 0;
  int column = map_width > 0 ? random_below(map_width) : 0;
  if (column == 0) column = 1;
  u.target_cell = column;
  u.task = 0;
  forget_player_order(unit);
  plan_unit_path(unit);
}

void grant_safe_conduct(int unit) {
  if (valid(unit)) unit_of(unit).order_flag = 1;
}

// Side 3 with is_object cleared puts the unit among the player's own people; either field alone
// would leave it half changed.
void join_player(int unit) {
  if (!valid(unit)) return;
  unit_of(unit).side = 3;
  unit_of(unit).is_object = 0;
}

// The step of each facing by column and row.
struct step {
  int dx, dy;
};
// Sixteen facings fold into eight steps: 0, 4, 8 and 12 go straight, and the three between each
// pair share a diagonal. Facing 6, for example, gives one column left and one row up.
step step_of(int facing) {
  if (facing == 0) return {0, 1};
  if (facing <= 3) return {-1, 1};
  if (facing == 4) return {-1, 0};
  if (facing <= 7) return {-1, -1};
  if (facing == 8) return {0, -1};
  if (facing <= 11) return {1, -1};
  if (facing == 12) return {1, 0};
  return {1, 1};
}

}  // namespace

// A type without an entry costs nothing, so the caller has to make sure that a type was chosen
// before it asks for the price.
int parley_base_price() {
  switch (parley_type) {
    case 2: return 10;
    case 3:
    case 4: return 15;
    case 5:
    case 6: return 20;
    default: return 0;
  }
}

// The price is a fifth of the partner's stat_130, read as a signed byte, plus the base price of
// the type. With a stat of 50 and type 3 that is 10 + 15 = 25: a box of 24 is turned down, 25 is
// enough. A refusal changes no gold and leaves the window open for another try.
bool evaluate_parley_offer() {
  if (parley_box_gold == 0) {
    tell(20174);
    return false;
  }
  const int price = valid(parley_partner) ? std::int8_t(unit_of(parley_partner).stat_130) / 5 : 0;
  if (parley_box_gold < price + parley_base_price()) {
    tell(20179);
    return false;
  }
  // The whole box is paid, even what exceeds the price. Until here the coins moved only in the
  // window's own counts, so a parley broken off costs the player nothing.
  set_parley_money(parley_money() - parley_box_gold);
  apply_parley_agreement();
  // Told once the window has closed and the panels are back, so that the
  // answer holds every window until it is read.
  tell(20176);
  return true;
}

// Draws of 0 to 3 give type 6, 4 to 6 type 3 and the rest type 2. The initiator's gold is replaced
// by a fresh sum, of which at least one coin is offered: a sum of 18 with an offer of 7 leaves 11
// in the purse. parley_player_proposes must already be 0, or set_parley_money would write to the
// player's purse.
void prepare_ai_proposal() {
  const int r = random_below(10);
  parley_type = r < 4 ? 6 : r < 7 ? 3 : 2;
  const int money = random_below(25) + 1;
  const int offer = random_below(money) + 1;
  parley_box_gold = std::uint8_t(offer);
  set_parley_money(money - offer);
  parley_purse = std::uint8_t(money - offer);
}

void pay_parley_offer() {
  // The own player's purse, summed wide and held to 200.
  const int slot = 25 * own_player_slot();
  if (slot < 0 || slot >= unit_slots) return;
  unit_record& purse = unit_of(slot);
  purse.gold = std::uint8_t(std::min(purse_cap, int(purse.gold) + int(parley_box_gold)));
}

// Which of the two is bound depends on the type: safe conduct goes to the initiator, surrender
// falls to the partner, and in types 5 and 6 the one who joins is the partner or the initiator.
// Gold reaches the player only when the other camp proposed; the player's own payment is taken in
// evaluate_parley_offer.
void apply_parley_agreement() {
  clear_offer(parley_initiator);
  if (parley_player_proposes == 0) {
    switch (parley_type) {
      case 2: grant_safe_conduct(parley_initiator); break;
      case 3: surrender(parley_partner); break;
      case 6: join_player(parley_initiator); break;
      default: break;
    }
    pay_parley_offer();
  } else {
    switch (parley_type) {
      case 2: grant_safe_conduct(parley_initiator); break;
      case 3: surrender(parley_partner); break;
      case 4:
        if (visibility_plane != nullptr)
          for (std::int32_t c = 0; c < plane_cell_capacity; ++c) visibility_plane[c] = 70;
        break;
      case 5: join_player(parley_partner); break;
      default: break;
    }
  }
  redraw_skill_bar(1);
  // The Accept button has no closing step of its own and relies on this one.
  if (window_exists(parley_window_id)) close_floating_window(parley_window_id, 1);
}

// False means that the refusal stands. A raise is drawn below the money left, so the last coin is
// never offered and a purse of 1 cannot raise. From 12 gold a raise of 5 leaves 7 in both the
// unit's gold and parley_purse, and the box grows by 5.
bool raise_ai_offer() {
  if (random_below(3) == 0) return false;
  const int money = parley_money();
  if (money <= 0) return false;
  const int raise = random_below(money);
  set_parley_money(money - raise);
  parley_purse = std::uint8_t(money - raise);
  if (raise <= 0) return false;
  parley_box_gold = std::uint8_t(std::min(255, int(parley_box_gold) + raise));
  redraw_floating_window(parley_window_id, 1);
  return true;
}

// Everyone's action_step is set to 1 first, then each duellist gets the other's slot plus 2, so
// that slot 0 cannot be mistaken for the plain marks 0 and 1. Slots 3 and 40 receive 42 and 5.
void start_duel() {
  const int people = std::clamp(people_count, 0, unit_slots);
  for (int s = 0; s < people; ++s) unit_of(s).action_step = 1;
  if (!valid(parley_initiator) || !valid(parley_partner)) return;
  clear_offer(parley_initiator);
  const int a = parley_initiator, b = parley_partner;
  unit_of(a).action_step = std::uint8_t(b + 2);
  unit_of(b).action_step = std::uint8_t(a + 2);
  for (int u : {a, b}) {
    replace_player_order(u);  // the duel takes the place of a walk
    unit_of(u).action = turn_then_attack;
    turn_unit_around(u, 0);
  }
}

// Only a unit of side 1 walks off: to the first other present unit of its side in slot order, not
// the nearest. The refused mark is set after clear_offer, which would otherwise wipe it when the
// unit is the initiator. With no companion left the unit stays where it is.
void end_parley(int unit) {
  clear_offer(parley_initiator);
  if (!valid(unit) || unit_of(unit).side != 1) return;
  const int people = std::clamp(people_count, 0, unit_slots);
  for (int s = 0; s < people; ++s) {
    const unit_record& other = unit_of(s);
    if (s == unit || other.status != 0 || other.side != 1) continue;
    unit_record& u = unit_of(unit);
    u.target_cell = other.cell;
    plan_unit_path(unit);
    u.status_icon = refused_offer;
    return;
  }
}

void face_parley_partners() {
  if (!valid(parley_initiator) || !valid(parley_partner)) return;
  const int pair[2][2] = {{parley_initiator, parley_partner}, {parley_partner, parley_initiator}};
  for (const auto& p : pair) {
    unit_record& u = unit_of(p[0]);
    const unit_record& other = unit_of(p[1]);
    // The destination is borrowed to aim the facing at the other unit and put back afterwards, so
    // that a walk under way keeps its goal.
    const std::int32_t keep_x = u.dest_x, keep_y = u.dest_y;
    u.dest_x = other.x;
    u.dest_y = other.y;
    update_unit_facing(p[0]);
    u.dest_x = keep_x;
    u.dest_y = keep_y;
  }
}

// Facing 12 turned by 8 gives 20, less 16 is 4, one column to the left: on a map 100 wide, cell
// 305 is tested against cell 304. Whatever cannot be worked out counts as blocked, so the caller
// offers no duel there.
bool cell_behind_blocked(int unit) {
  if (!valid(unit) || map_width <= 0) return true;
  const unit_record& u = unit_of(unit);
  if (!cell_in_map(u.cell)) return true;
  int facing = u.facing + 8;
  if (facing > 15) facing -= 16;
  const step s = step_of(facing);
  // Column and row are checked apart, because one step left of column 0 would otherwise land on
  // the last cell of the row above.
  const std::int64_t column = u.cell % map_width + s.dx, row = u.cell / map_width + s.dy;
  // Off the map counts as blocked.
  if (column < 0 || row < 0 || column >= map_width || row >= map_height) return true;
  // The unit itself is left out of the test only for this one call; the earlier value is restored
  // for other users of the global.
  const std::int32_t keep = ignored_unit;
  ignored_unit = unit;
  const bool blocked = is_cell_blocked(std::int32_t(row * map_width + column)) != 0;
  ignored_unit = keep;
  return blocked;
}
