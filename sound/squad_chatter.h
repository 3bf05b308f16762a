// The squad's answers to selections and orders: one chatter entry per
// roster voice, marked by the callers before a group answer.
#pragma once
#include <array>
#include <cstdint>

// Roster ids 0 to 62 have an entry; copies and creatures (roster id 63 and
// above) take part in no answer.
constexpr int chatter_entries = 63;
// Byte 0: how many units of that roster id answer (0 none); byte 1: the
// next chatter line, 0 to 2; byte 2: heard in the current round.
extern std::array<std::array<std::uint8_t, 3>, chatter_entries> chatter_state;

// Every participant count back to 0 (lines and heard flags stay).
void clear_chatter_state();
// Marks a unit of the roster id for the next answer: an ally (side 3) adds
// one to its count, any other side sets it to 1. Ids from 63 mark nothing.
void mark_chatter(int roster_id, int side);

// The acknowledgement of the marked units, the selection line of the
// squad (the suffix of every participant in one voice), and the line of
// one selected unit. Until the squad speaks they note their calls.
void play_squad_chatter();
void play_voice_chain(const char* suffix);
void play_squad_line(const char* suffix);
