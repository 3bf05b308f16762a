// The skill-book pages between a briefing and the party selection: which
// page a party gets, and the book shown before its movie.
#include <array>
#include <vector>

#include "app/data_files.h"
#include "app/memory_blocks.h"
#include "app/startup.h"
#include "frontend/campaign_state.h"
#include "frontend/intro.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "platform/window.h"
#include "world/random.h"
#include "world/roster.h"
#include "world/settings.h"
#include "world/unit_record.h"
#include "world/unit_table.h"

namespace {

// The page of each skill (0 to 16), 0 for the skills without one.
constexpr std::array<int, skill_count> page_of_skill{12, 11, 0, 6, 9, 14, 10, 8, 0, 0, 0, 7, 5, 0, 0, 0, 13};

bool unseen(int page) { return page != 0 && skill_book_pages_seen[std::size_t(page)] == 0; }

// A roster character's skills read into the scratch record; false for an id
// that is no roster character or a record that could not be read (it then
// has no skill).
bool read_skills(int roster_id, std::array<std::int16_t, skill_count>* out) {
  if (roster_id < 0 || roster_id >= roster_size) return false;
  if (read_character(roster_id) != 1) return false;
  const unit_record& u = roster_scratch;
  for (int s = 0; s < skill_count; ++s) (*out)[std::size_t(s)] = u.skill_state[s];
  return true;
}

}  // namespace

int book_page_of_skill(int skill) { return skill >= 0 && skill < skill_count ? page_of_skill[std::size_t(skill)] : 0; }

int choose_skill_book_page() {
  std::array<std::int16_t, skill_count> skills{};
  if (read_skills(unit_table[0].roster_id, &skills))
    for (int s = 0; s < skill_count; ++s)
      if (unseen(page_of_skill[std::size_t(s)]) && skills[std::size_t(s)] == 1) return page_of_skill[std::size_t(s)];
  std::vector<int> candidates;
  for (int s = 0; s < skill_count; ++s)
    if (unseen(page_of_skill[std::size_t(s)])) candidates.push_back(s);
  if (candidates.empty()) return -1;
  // Each volunteer is read once; the first candidate skill in skill order
  // that one of them has wins.
  std::vector<std::array<std::int16_t, skill_count>> volunteers;
  for (std::uint8_t id : party_list)
    if (id != 0xFF && read_skills(id, &skills)) volunteers.push_back(skills);
  for (int s : candidates)
    for (const auto& v : volunteers)
      if (v[std::size_t(s)] == 1) return page_of_skill[std::size_t(s)];
  return page_of_skill[std::size_t(candidates[std::size_t(random_below(int(candidates.size())))])];
}

int play_skill_book() {
  if (display_kind == DISPLAY_PALETTE || intro_movies_enabled == 0) return 0;
  const int page = choose_skill_book_page();
  if (page < 0) return 0;
  read_data_file(".\\vgk\\AVIFONT.vgk", calig_glyphs, calig_sheet_size);
  read_data_file(".\\vgk\\AVIFONTs.vgk", font16_glyphs, font_sheet_size);
  plat::sleep_ms(1000);  // the briefing stays a second; nothing is handled meanwhile
  fade_out_screen();
  load_pcx_picture(surface_main_view, ".\\avi\\black.pcx", 0, 0, 1);
  load_pcx_picture(surface_main_view, ".\\avi\\ksn_book.pcx", 0, 0, 1);
  skill_book_pages_seen[std::size_t(page)] = 1;
  play_movie(page);
  return 1;
}
