/*
 * Gives every unit that still bears a stock name the sprite code and roster id of its kind. The
 * names come from the string table by id and are compared byte for byte with the unit's fixed-size
 * name field; a unit that matches no row keeps its values.
 */
#include <algorithm>
#include <cstring>

#include "net/network.h"
#include "resources/string_table.h"
#include "ui/mission_characters.h"
#include "world/unit_table.h"

namespace {

struct generic_name {
  int string_id;
  std::uint8_t sprite_code;
  std::uint8_t roster_id;
};
// In the order they are compared: the first match wins.
constexpr generic_name generic_names[] = {
    {20458, 25, 46},                                    // French soldier
    {20459, 11, 47},                                    // the tribes
    {20460, 11, 47}, {20461, 11, 47}, {20463, 28, 48},  // merchant, in single play only
    {20464, 24, 43},                                    // redcoat
    {20465, 29, 44},                                    // farmer
    {20466, 30, 45},                                    // ranger
};
constexpr int tribe_name = 20461, merchant_name = 20463;

// The name field holds at most 20 bytes, with or without its terminator.
bool name_is(const unit_record& u, const char* text) {
  if (text == nullptr) return false;
  const std::size_t n = std::strlen(text);
  // A text as long as the field matches only without a terminator, and a longer one never does;
  // testing the byte after it would read past the field.
  if (n >= sizeof u.name) return n == sizeof u.name && std::memcmp(u.name, text, n) == 0;
  // The zero byte keeps a longer name that merely begins with the text from matching.
  return std::memcmp(u.name, text, n) == 0 && u.name[n] == 0;
}

void set_name(unit_record& u, const char* text) {
  std::memset(u.name, 0, sizeof u.name);
  // The last byte stays zero from the memset, so the stored name is terminated even when cut.
  if (text != nullptr) std::memcpy(u.name, text, std::min(std::strlen(text), sizeof u.name - 1));
}

}  // namespace

void kind_from_generic_name() {
  const int people = std::clamp(people_count, 0, unit_slots);
  for (int s = 0; s < people; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0) continue;
    for (const generic_name& g : generic_names) {
      if (g.string_id == merchant_name && network_mode != 0) continue;
      if (!name_is(u, res::find_string(g.string_id))) continue;
      u.sprite_code = g.sprite_code;
      u.roster_id = g.roster_id;
      // All three tribe names end up as string 20461; a second run matches that row and changes
      // nothing.
      if (g.sprite_code == 11) set_name(u, res::find_string(tribe_name));
      break;
    }
  }
}
