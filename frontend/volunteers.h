// The volunteers of the campaign as the party selection and the character
// sheet step through them. The list itself is the world's party_list (23
// roster ids, 0xFF an empty entry); an entry holding the leader, the
// side's hero or a hero waiting on the next mission's map to join it is
// never offered.
#pragma once
#include <cstdint>

constexpr int volunteer_entries = 23;
constexpr std::uint8_t empty_volunteer = 0xFF;

// On the leader choice the roster id of the picked hero; on the party
// selection and the character sheet an entry of the list; -1 none.
extern std::int8_t volunteer_cursor;

// The roster id of entry i when it is offered, else -1.
int offered_volunteer(int entry);
// The number of offered entries.
int offered_volunteer_count();
// The cursor to the next (previous) offered entry, cyclically; unchanged
// when no other entry is offered. previous_volunteer also updates the add
// and remove buttons of the party selection when it moved.
void next_volunteer();
void previous_volunteer();
