// The parley window (floating window 19, "Parlementer", 424 x 336): when a
// character offering a parley meets one of the other camp the world stops
// and either the player proposes (a negotiation type and gold dragged from
// his purse into the parley box) or the other camp does (a type and an
// offer the player accepts or refuses). Accepted parleys give a
// safe-conduct, a surrender, the map of the region or a change of camp; a
// duel can be chosen when both characters have room to step back.
#pragma once
#include <cstdint>

constexpr int parley_window_id = 19;

// Unit slots (0 to 149: wider than a signed byte).
extern std::int16_t parley_initiator;        // the character whose offer started it
extern std::int16_t parley_partner;          // the character met
extern std::uint8_t parley_proposing_side;   // 0 British, 1 French
extern std::uint8_t parley_player_proposes;  // the proposing side is the player's
// 0 none chosen, 2 safe-conduct, 3 surrender, 4 the map, 5 into our camp,
// 6 into your camp.
extern std::uint8_t parley_type;
extern std::uint8_t parley_box_gold;
extern std::uint8_t parley_purse;

// Stops the world and greys the view, then creates the window. Both
// characters must be present units; otherwise nothing opens.
void open_parley_window(int initiator, int partner, int proposing_side);
void create_parley_window();
void draw_parley_window();
void parley_command(int slot, int user_id, int event);

// The rules of the negotiation.
int parley_base_price();
bool evaluate_parley_offer();
void prepare_ai_proposal();
void pay_parley_offer();
void apply_parley_agreement();
bool raise_ai_offer();
void start_duel();
void end_parley(int unit);
void face_parley_partners();
// The cell behind the unit (in front once it turned about) is blocked for
// it, or lies off the map.
bool cell_behind_blocked(int unit);
// The gold the initiator holds: the player's purse (his first unit slot's
// money) when he proposes, else the other camp's character's own.
int parley_money();
void set_parley_money(int gold);
