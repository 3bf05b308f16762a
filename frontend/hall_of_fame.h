// The hall of fame: the ten best campaign results of the machine, best
// first, kept in ".\fame\hall.fam" (ten 34-byte entries, no header) and
// shown in floating window 22.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct hall_of_fame_entry {
  std::array<char, 20> name{};  // NUL-terminated when the program wrote it
  std::uint8_t side = 0;        // 0 British, any other value French
  std::int8_t level = 0;        // on the side's own scale; 19 the campaign finished
  std::int16_t score = 0;       // -1 in a cleared entry
  std::array<char, 9> date{};   // "dd/mm/yy"
  std::uint8_t spare = 0;       // never written by the program: kept as read
};
constexpr std::size_t hall_entry_bytes = 34;
constexpr std::size_t hall_entries = 10;
constexpr std::size_t hall_file_bytes = hall_entry_bytes * hall_entries;
static_assert(hall_file_bytes == 340);
constexpr const char* hall_file_path = ".\\fame\\hall.fam";

extern std::array<hall_of_fame_entry, hall_entries> hall_of_fame;

// The table as the file holds it, and back: decoding takes the first n
// bytes (a shorter image leaves the entries and fields past it as they were).
std::vector<std::uint8_t> encode_hall_of_fame();
void decode_hall_of_fame(const std::uint8_t* in, std::size_t n);

// An entry is shown when its score and level are above 0 and its name does
// not start with the byte 255.
bool hall_entry_shown(const hall_of_fame_entry& e);
// One shown row as the window draws it.
struct hall_row {
  std::string name, side, level, score, date;
  bool finished = false;  // level 19: "Terminé"
};
std::vector<hall_row> hall_rows();

// Offers a result (score 32-bit): an empty name (its first four bytes 0),
// level 0 after the French side's shift or score 0 never enter; the others
// take the first place they beat among the entries the file holds (read
// first). Scores are held to 16 bits (-32768 to 32767). 1 when it entered;
// a table that could not be written whole goes back to what it was (0), and
// a file that is there but cannot be read is left as it is (0, told).
int add_hall_of_fame_entry(const char* name, int side, int level, std::int32_t score);
// The file over the table in memory; a missing or unreadable file leaves
// the table as it is.
void read_hall_of_fame();
// The table to the file, whole or not at all (1 written); a missing
// ".\fame" folder is made.
int write_hall_of_fame();
void clear_hall_of_fame();

// Window 22.
void open_hall_of_fame();
void paint_hall_of_fame();
void hall_of_fame_message(int slot, int id, int event);
