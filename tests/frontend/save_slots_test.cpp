// The load and save menu and its ten named slots, on the game screen: the
// two menus, saving into a slot with its name, date and time, the overwrite
// question, the current slot that "Enregistrer Partie" saves into again,
// loads, bad saved games, failed writes, quitting, restarting the map and
// the two network modes of the slot list.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/memory_blocks.h"
#include "frontend/hall_of_fame.h"
#include "frontend/load_save_menu.h"
#include "frontend/printing.h"
#include "frontend/save_slots.h"
#include "frontend/score_counters.h"
#include "gfx/colour_table.h"
#include "gfx/text.h"
#include "glyph_ink.h"
#include "menus_fixture.h"
#include "net/custom_level.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/net_log.h"
#include "net/setup_state.h"
#include "net/squeezed_file.h"
#include "platform/wm_internal.h"
#include "resources/string_table.h"
#include "missions/tutorial_state.h"
#include "world/level_start.h"
#include "world/map_planes.h"
#include "world/save_stream.h"
#include "world/unit_table.h"

namespace {

using Slots = MenusInGame;
constexpr int menu = 10, slot_list = 33;

std::string text_at(const std::vector<std::uint8_t>& file, std::size_t at, std::size_t n) {
  return at + n <= file.size() ? std::string(reinterpret_cast<const char*>(&file[at]), n) : std::string();
}

// Marks in the world that play leaves alone and any load replaces: the
// name of the last unit slot and the tile of the planes' last cell.
void mark_world() {
  std::memset(unit_table[149].name, 0, sizeof unit_table[149].name);
  std::strcpy(unit_table[149].name, "marque");
  tile_plane[plane_cell_capacity - 1] = 4321;
}
bool world_marked() {
  return std::strcmp(unit_table[149].name, "marque") == 0 && tile_plane[plane_cell_capacity - 1] == 4321;
}

TEST_F(Slots, TheFullMenuInSinglePlayAndTheReducedOneInTheTutorial) {
  ASSERT_TRUE(open_menu());
  ASSERT_TRUE(window_exists(menu));
  // x 40; y 30 below the caption, the others below each other with their gaps.
  const struct { int id, y; } full[] = {{7, 48}, {1, 95}, {3, 132}, {2, 169}, {10, 223}, {9, 255}, {5, 287}, {6, 343}};
  for (const auto& b : full) {
    const int slot = find_control(menu, b.id);
    ASSERT_NE(slot, 0) << b.id;
    EXPECT_EQ(control_at(slot).x, 40) << b.id;
    EXPECT_EQ(control_at(slot).y, b.y) << b.id;
    EXPECT_EQ(control_at(slot).w, 192) << b.id;
  }
  EXPECT_EQ(surface_height(menu), 376 + caption_height);
  ASSERT_TRUE(click_control(menu, 6));  // "Continuer"
  EXPECT_FALSE(window_exists(menu));
  EXPECT_EQ(game_paused, 1);  // the pause stays until the player leaves it

  tutorial_mode = 1;
  ASSERT_TRUE(open_menu());
  tutorial_mode = 0;
  ASSERT_TRUE(window_exists(menu));
  EXPECT_EQ(surface_height(menu), 208 + caption_height);
  for (int id : {1, 2, 3, 10}) EXPECT_EQ(find_control(menu, id), 0) << id;
  const struct { int id, y; } reduced[] = {{7, 48}, {9, 95}, {5, 127}, {6, 179}};
  for (const auto& b : reduced) EXPECT_EQ(control_at(find_control(menu, b.id)).y, b.y) << b.id;
}

// A network game's menu: the master's offers "Enregistrer Partie Sous" below
// "A Propos", the rest and the window moving down; it asks every slave for
// its fog and saves once all is in (here at once, with no slave left). A
// slave's menu has no save.
std::vector<std::uint32_t> sent_types;
void keep_type(std::uint32_t type, std::uint8_t, const void*, std::uint32_t) { sent_types.push_back(type); }

TEST_F(Slots, TheNetworkMastersMenuSavesOnceEveryFogIsIn) {
  ASSERT_TRUE(click_control(100, 200));  // the pause, before the network
  const std::int32_t machines = connected_machines;
  const auto slot_states = player_slot_state;
  player_slot_state.fill(1);  // every player plays
  network_mode = 2;
  own_machine_index = 1;
  connected_machines = 2;
  sent_types.clear();
  game_message_tap = keep_type;
  ASSERT_TRUE(open_menu());
  EXPECT_EQ(find_control(menu, 2), 0);
  EXPECT_EQ(surface_height(menu), 208 + caption_height);
  ASSERT_TRUE(click_control(menu, 6));  // "Continuer"

  own_machine_index = 0;
  ASSERT_TRUE(open_menu());
  EXPECT_EQ(surface_height(menu), 208 + 47 + caption_height);
  for (int id : {1, 3, 10}) EXPECT_EQ(find_control(menu, id), 0) << id;
  const struct { int id, y; } rows[] = {{7, 48}, {2, 95}, {9, 142}, {5, 174}, {6, 226}};
  for (const auto& b : rows) {
    const int slot = find_control(menu, b.id);
    ASSERT_NE(slot, 0) << b.id;
    EXPECT_EQ(control_at(slot).y, b.y) << b.id;
  }
  // The backdrop fills the taller window down to its foot.
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(surface_rgb(menu, pixels, w, h));
  EXPECT_NE(pixels[std::size_t((h - 4) * w + w / 2)], 0u);
  ASSERT_TRUE(click_control(menu, 2));
  EXPECT_EQ(sent_types, std::vector<std::uint32_t>{138});
  EXPECT_FALSE(window_exists(slot_list));  // the slave's fog is awaited
  EXPECT_TRUE(window_exists(menu));

  connected_machines = 1;
  ASSERT_TRUE(click_control(menu, 2));
  EXPECT_EQ(sent_types.size(), 2u);
  ASSERT_TRUE(window_exists(slot_list));
  EXPECT_EQ(save_slot_mode, 3);
  ASSERT_TRUE(click_control(slot_list, 16));  // slot 6
  EXPECT_FALSE(game_file("saves/game6.sav").empty());
  EXPECT_EQ(current_save_slot, 6);

  game_message_tap = nullptr;
  network_mode = 0;
  connected_machines = machines;
  player_slot_state = slot_states;
}

TEST_F(Slots, SavingIntoAnEmptySlotNamesItWithTheDateAndTime) {
  ASSERT_TRUE(open_menu());
  ASSERT_TRUE(click_control(menu, 2));  // "Enregistrer Partie Sous"
  ASSERT_TRUE(window_exists(slot_list));
  ASSERT_TRUE(click_control(slot_list, 13));  // slot 3
  EXPECT_FALSE(window_exists(slot_list));
  EXPECT_FALSE(window_exists(menu));
  const std::vector<std::uint8_t> names = game_file("saves/save.nme");
  ASSERT_EQ(names.size(), 390u);
  EXPECT_EQ(text_at(names, 137, 9), std::string("25/12/97", 9));
  EXPECT_EQ(text_at(names, 146, 9), std::string("14:05:09", 9));
  EXPECT_EQ(names[155], 1);
  EXPECT_EQ(text_at(names, 117, strnlen(player_name, 20)), std::string(player_name, strnlen(player_name, 20)));
  // The other slots as they were.
  const std::vector<std::uint8_t> pristine = read_file(pristine_saves() + "/save.nme");
  for (std::size_t i = 0; i < 390; ++i)
    if (i < 117 || i >= 156) {
      ASSERT_EQ(names[i], pristine[i]) << i;
    }
  EXPECT_FALSE(game_file("saves/game3.sav").empty());
  EXPECT_EQ(last_chosen_file, ".\\saves\\game3.sav");
  EXPECT_EQ(current_save_slot, 3);
  EXPECT_EQ(game_paused, 0);  // the slot's pick leaves the pause
}

TEST_F(Slots, AUsedSlotAsksFirstAndItsNoChangesNothing) {
  const std::vector<std::uint8_t> game1 = game_file("saves/game1.sav");
  const std::vector<std::uint8_t> names = game_file("saves/save.nme");
  ASSERT_TRUE(open_menu());
  ASSERT_TRUE(click_control(menu, 2));
  ASSERT_TRUE(click_control(slot_list, 11));  // slot 1, used
  EXPECT_TRUE(window_exists(message_window_id));
  EXPECT_EQ(current_message_kind, 38);
  answer("no");
  EXPECT_EQ(game_file("saves/game1.sav"), game1);
  EXPECT_EQ(game_file("saves/save.nme"), names);
  EXPECT_TRUE(last_chosen_file.empty());

  ASSERT_TRUE(open_menu());
  ASSERT_TRUE(click_control(menu, 2));
  ASSERT_TRUE(click_control(slot_list, 11));
  answer("yes");
  EXPECT_NE(game_file("saves/game1.sav"), game1);
  EXPECT_EQ(text_at(game_file("saves/save.nme"), 39 + 20, 8), "25/12/97");
  EXPECT_EQ(current_save_slot, 1);
}

// "Enregistrer Partie" dates the slot its path was saved into, whatever was
// picked since (a "Non" to another slot's question).
TEST_F(Slots, SaveAgainGoesIntoTheSlotSavedLastAndDatesIt) {
  ASSERT_EQ(save_game_to_slot(4), 1);
  static const plat::LocalTime later{1998, 1, 4, 2, 9, 30, 0, 0};
  plat::set_local_time_override(&later);
  ASSERT_TRUE(open_menu());
  ASSERT_TRUE(click_control(menu, 2));
  ASSERT_TRUE(click_control(slot_list, 11));  // slot 1 asks...
  answer("no");                               // ...and is left alone
  EXPECT_EQ(chosen_save_slot, 1);
  const std::vector<std::uint8_t> slot1 = game_file("saves/save.nme");
  ASSERT_TRUE(open_menu());
  ASSERT_TRUE(click_control(menu, 3));  // "Enregistrer Partie"
  EXPECT_EQ(current_message_kind, 10);  // "Enregistrement Réussi"
  EXPECT_FALSE(window_exists(menu));
  const std::vector<std::uint8_t> names = game_file("saves/save.nme");
  EXPECT_EQ(text_at(names, 4 * 39 + 20, 8), "02/01/98");
  EXPECT_EQ(text_at(names, 4 * 39 + 29, 8), "09:30:00");
  EXPECT_EQ(text_at(names, 39, 39), text_at(slot1, 39, 39));  // slot 1 not dated
}

// A failed save marks nothing: the slot stays empty, the path and the
// names file as they were.
TEST_F(Slots, AFailedSaveNamesNoSlot) {
  const std::vector<std::uint8_t> names = game_file("saves/save.nme");
  for (plat::Fault f :
       {plat::Fault::file_write, plat::Fault::file_rename, plat::Fault::file_create, plat::Fault::file_flush}) {
    plat::fault_set(f, 0, -1);
    EXPECT_EQ(save_game_to_slot(5), 0) << int(f);
    plat::fault_clear_all();
    if (window_exists(message_window_id)) close_floating_window(message_window_id, 0);
    EXPECT_EQ(game_file("saves/save.nme"), names) << int(f);
    EXPECT_FALSE(std::filesystem::exists(game("saves/game5.sav"))) << int(f);
    EXPECT_TRUE(last_chosen_file.empty());
    EXPECT_EQ(current_save_slot, -1);
  }
  // Over a used slot the old game stays too.
  const std::vector<std::uint8_t> game1 = game_file("saves/game1.sav");
  for (plat::Fault f : {plat::Fault::file_write, plat::Fault::file_rename, plat::Fault::file_create}) {
    plat::fault_set(f, 0, -1);
    EXPECT_EQ(save_game_to_slot(1), 0);
    plat::fault_clear_all();
    if (window_exists(message_window_id)) close_floating_window(message_window_id, 0);
    EXPECT_EQ(game_file("saves/game1.sav"), game1) << int(f);
    EXPECT_EQ(game_file("saves/save.nme"), names) << int(f);
  }
  // A failed "Enregistrer Partie" keeps the menu, without a message.
  ASSERT_EQ(save_game_to_slot(5), 1);
  const std::vector<std::uint8_t> saved = game_file("saves/game5.sav");
  ASSERT_TRUE(open_menu());
  plat::fault_set(plat::Fault::file_rename, 0, -1);
  ASSERT_TRUE(click_control(menu, 3));
  plat::fault_clear_all();
  if (window_exists(message_window_id)) close_floating_window(message_window_id, 0);
  EXPECT_TRUE(window_exists(menu));
  EXPECT_EQ(game_file("saves/game5.sav"), saved);
}

// The message of a slot name that could not be written fits its box, with
// each reason the disk may give: every letter of every line is drawn (a
// letter that would cross the box's edge is not drawn at all).
TEST_F(Slots, TheUnwrittenNameMessageFitsItsBox) {
  std::filesystem::create_directories(game("saves/save.nme.new"));  // the names' temporary cannot be made
  EXPECT_EQ(save_game_to_slot(5), 0);
  std::filesystem::remove_all(game("saves/save.nme.new"));
  ASSERT_TRUE(window_exists(message_window_id));
  ASSERT_EQ(current_message_kind, 10);
  const std::string text = res::find_string(22004);
  EXPECT_EQ(std::string(message_text).rfind(text.substr(0, 20), 0), 0u);
  for (int reason : {0, 22001, 22002, 22003}) {
    SCOPED_TRACE(reason);
    if (reason != 0) {
      if (window_exists(message_window_id)) close_floating_window(message_window_id, 0);
      set_message_title(".\\saves\\save.nme");
      set_message_text((text + " " + res::find_string(reason)).c_str());
      show_message_box(10);
    }
    ASSERT_TRUE(window_exists(message_window_id));
    const std::uint16_t* bits = window_bits(message_window_id);
    const int pitch = surface_width(message_window_id);
    // The text as the box laid it out: its lines from (20, 18) below the
    // caption, 15 pixels apart.
    const std::string shown = message_text;
    int line = 0, pen = 20, letters = 0;
    for (const char ch : shown) {
      const unsigned char c = static_cast<unsigned char>(ch);
      if (c == '~') {
        ++line;
        pen = 20;
        continue;
      }
      if (c == ' ') {
        pen += 5;
        continue;
      }
      const int x = pen - glyph_lead(c, 0), y = caption_height + 18 + 15 * line;
      const glyph_ink ink = first_glyph_ink(font16_glyphs, c);
      const std::uint8_t index = font16_glyphs[std::size_t(c - 32) * 256 + std::size_t(ink.y * 16 + ink.x)];
      ASSERT_LT(x + ink.x, pitch) << shown;
      EXPECT_EQ(bits[std::size_t((y + ink.y) * pitch + x + ink.x)], colour_table[index]) << ch << " of " << shown;
      pen = x + glyph_width(c, 0);
      ++letters;
    }
    EXPECT_GT(letters, 60);
    EXPECT_GE(line, 1);
  }
  close_floating_window(message_window_id, 0);
}

// After a load from a slot "Enregistrer Partie" asks for a slot again.
TEST_F(Slots, ALoadedGameAsksWhereToSave) {
  ASSERT_EQ(save_game_to_slot(2), 1);
  ASSERT_TRUE(open_menu());
  ASSERT_TRUE(click_control(menu, 1));  // "Charger Partie"
  ASSERT_TRUE(window_exists(slot_list));
  ASSERT_TRUE(click_control(slot_list, 10));  // slot 0
  EXPECT_EQ(screen_mode, GAME_SCREEN);
  EXPECT_TRUE(last_chosen_file.empty());
  const std::vector<std::uint8_t> game2 = game_file("saves/game2.sav");
  EXPECT_EQ(game_paused, 0);
  EXPECT_EQ(toolbar_mode, 0);
  ASSERT_TRUE(open_menu());
  ASSERT_TRUE(click_control(menu, 3));
  EXPECT_TRUE(window_exists(slot_list));
  EXPECT_EQ(save_slot_mode, 3);
  EXPECT_EQ(game_file("saves/game2.sav"), game2);
}

TEST_F(Slots, AnEmptySlotLoadsNothing) {
  mark_world();
  ASSERT_TRUE(open_menu());
  ASSERT_TRUE(click_control(menu, 1));
  ASSERT_TRUE(click_control(slot_list, 15));  // slot 5, "VIDE"
  EXPECT_FALSE(window_exists(slot_list));
  EXPECT_EQ(screen_mode, GAME_SCREEN);
  EXPECT_TRUE(world_marked());
  EXPECT_TRUE(plat::headless_box_log().empty());
}

// Without the names file nothing can be loaded; saving starts the file.
TEST_F(Slots, WithoutTheNamesFileTheSaveListIsEmptyAndTheFirstSaveMakesIt) {
  std::filesystem::remove(game("saves/save.nme"));
  ASSERT_TRUE(open_menu());
  ASSERT_TRUE(click_control(menu, 1));
  EXPECT_FALSE(window_exists(slot_list));
  EXPECT_TRUE(window_exists(menu));
  EXPECT_TRUE(plat::headless_box_log().empty());
  ASSERT_TRUE(click_control(menu, 2));
  ASSERT_TRUE(window_exists(slot_list));
  for (int n = 0; n < 10; ++n) EXPECT_FALSE(save_slot_row_of(n).used) << n;
  ASSERT_TRUE(click_control(slot_list, 10));  // slot 0: empty now, saved at once
  const std::vector<std::uint8_t> names = game_file("saves/save.nme");
  ASSERT_EQ(names.size(), 390u);
  EXPECT_EQ(names[38], 1);
  for (int n = 1; n < 10; ++n) EXPECT_EQ(names[38 + 39 * std::size_t(n)], 0);
  // And a missing saves folder is made.
  std::filesystem::remove_all(game("saves"));
  EXPECT_EQ(save_game_to_slot(7), 1);
  EXPECT_EQ(game_file("saves/save.nme")[38 + 39 * 7], 1);
}

// A loaded game written again without play between is the same file.
TEST_F(Slots, ALoadedGameSavesTheSameBytesAgain) {
  ASSERT_TRUE(open_menu());
  ASSERT_TRUE(click_control(menu, 1));
  ASSERT_TRUE(click_control(slot_list, 10));  // a first load settles the world
  ASSERT_EQ(save_game_to_slot(4), 1);
  ASSERT_EQ(load_game_file(".\\saves\\game4.sav", 1), 1);
  ASSERT_EQ(save_game_to_slot(5), 1);
  const std::vector<std::uint8_t> first = game_file("saves/game4.sav"), second = game_file("saves/game5.sav");
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == second);
}

TEST_F(Slots, BadSavedGamesAreRefusedAndChangeNothing) {
  std::vector<std::uint8_t> raw;
  ASSERT_TRUE(encode_save_stream(1, raw));
  std::vector<std::uint8_t> padded = raw;
  padded.resize(raw.size() + 60000, 0);
  std::vector<std::uint8_t> unnamed = raw;
  unnamed[std::size_t(stream_rosters_at(stream_cells(0))) + 2] = 0;
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
    int text;
  } rows[] = {
      {"cut", squeeze_bytes(raw.data(), raw.size() / 2), 20734},
      {"padded", squeeze_bytes(padded.data(), padded.size()), 20734},
      {"garbage", std::vector<std::uint8_t>(5000, 0x5A), 20734},
      {"empty", {}, 20734},
      {"a roster without a name", squeeze_bytes(unnamed.data(), unnamed.size()), 20729},
  };
  // Slot 6 marked used, holding the bad file.
  std::vector<std::uint8_t> names = game_file("saves/save.nme");
  names[38 + 39 * 6] = 1;
  game_folder_->write("saves/save.nme", names);
  mark_world();
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    game_folder_->write("saves/game6.sav", r.file);
    plat::headless_clear_box_log();
    ASSERT_TRUE(open_menu());
    ASSERT_TRUE(click_control(menu, 1));
    ASSERT_TRUE(click_control(slot_list, 16));
    ASSERT_FALSE(plat::headless_box_log().empty());
    const plat::BoxRecord& box = plat::headless_box_log().back();
    EXPECT_EQ(box.text, res::find_string(r.text));
    EXPECT_EQ(screen_mode, GAME_SCREEN);
    EXPECT_TRUE(world_marked());
    EXPECT_EQ(game_file("saves/save.nme"), names);
  }
  // The slot listed, its file gone: the load's message, in each mode that loads it.
  std::filesystem::remove(game("saves/game6.sav"));
  for (const int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    plat::headless_clear_box_log();
    save_slot_mode = mode;
    act_on_save_slot(6);
    ASSERT_EQ(plat::headless_box_log().size(), 1u);
    EXPECT_EQ(plat::headless_box_log().back().text, std::string(res::find_string(20734)) +
                                                        " Fichier : " + game("saves/game6.sav") +
                                                        ". Le fichier ou son dossier n'existe pas.");
    EXPECT_TRUE(world_marked());
    EXPECT_EQ(game_file("saves/save.nme"), names);
  }
}

// A listed slot whose file is a link that leads round to itself is told as
// that through the menu's load, not as a missing file, and no other file
// standing beside it under another case is loaded in its place.
TEST_F(Slots, ASlotBehindALinkThatLoopsIsToldAsSuch) {
  ASSERT_EQ(save_game_to_slot(4), 1);
  std::vector<std::uint8_t> names = game_file("saves/save.nme");
  names[38 + 39 * 6] = 1;
  game_folder_->write("saves/save.nme", names);
  std::filesystem::create_symlink("game6.sav", game("saves/game6.sav"));
  std::filesystem::copy_file(game("saves/game4.sav"), game("saves/GAME6.SAV"));
  mark_world();
  plat::headless_clear_box_log();
  ASSERT_TRUE(open_menu());
  ASSERT_TRUE(click_control(menu, 1));
  ASSERT_TRUE(click_control(slot_list, 16));
  ASSERT_EQ(plat::headless_box_log().size(), 1u);
  EXPECT_EQ(plat::headless_box_log().back().text, std::string(res::find_string(20734)) +
                                                      " Fichier : " + game("saves/game6.sav") +
                                                      ". Les liens symboliques du chemin tournent en boucle.");
  EXPECT_TRUE(world_marked());
  EXPECT_EQ(screen_mode, GAME_SCREEN);
}

// A names file that is there but cannot be read: "Charger Partie" tells it
// with the system's reason, as a slot's own file is told, and the game goes
// on as it was. (A missing one opens nothing and says nothing.)
TEST_F(Slots, ANamesFileThatCannotBeReadIsToldAsSuch) {
  const std::string loop = ". Les liens symboliques du chemin tournent en boucle.";
  const struct {
    const char* name;
    std::function<void()> make;
    std::string reason;
  } cases[] = {
      {"the names file a link that loops",
       [&] {
         std::filesystem::remove(game("saves/save.nme"));
         std::filesystem::create_symlink("save.nme", game("saves/save.nme"));
       },
       loop},
      {"the saves folder a link that loops",
       [&] {
         std::filesystem::remove_all(game("saves"));
         std::filesystem::create_symlink("saves", game("saves"));
       },
       loop},
      {"a read that fails", [] { plat::fault_set(plat::Fault::file_read, 0, -1); },
       ". Le disque n'a pas pu lire ou \xE9"
       "crire le fichier."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restore_saves(game_folder_->path());
    ASSERT_TRUE(open_menu());
    mark_world();
    plat::headless_clear_box_log();
    c.make();
    ASSERT_TRUE(click_control(menu, 1));  // "Charger Partie"
    plat::fault_clear_all();
    EXPECT_FALSE(window_exists(slot_list));
    ASSERT_EQ(plat::headless_box_log().size(), 1u);
    EXPECT_EQ(plat::headless_box_log().back().caption, res::find_string(20325));
    EXPECT_EQ(plat::headless_box_log().back().text,
              std::string(res::find_string(20734)) + " Fichier : " + game("saves/save.nme") + c.reason);
    EXPECT_TRUE(world_marked());
    EXPECT_EQ(screen_mode, GAME_SCREEN);
    close_floating_window(menu, 0);
  }
}

// The same names file on the way to a save: "Enregistrer Partie Sous",
// "Enregistrer Partie" into the slot saved last, and the "Oui" of a used
// slot's question asked while the file could still be read. Each refuses
// the save with one box that says why, once, and leaves the names file and
// the slots' games as they were: no list of ten empty slots is offered, and
// no table read from nothing is written over the other slots' names.
TEST_F(Slots, ASaveOverANamesFileThatCannotBeReadIsRefusedAndTold) {
  namespace fs = std::filesystem;
  const std::string loop = ". Les liens symboliques du chemin tournent en boucle.";
  std::vector<std::uint8_t> names;  // as the save found them
  const struct {
    const char* name;
    std::function<void()> make;
    std::function<bool()> intact;
    std::string reason;
  } cases[] = {
      {"the names file a link that loops",
       [&] {
         fs::remove(game("saves/save.nme"));
         fs::create_symlink("save.nme", game("saves/save.nme"));
       },
       [&] {
         return fs::is_symlink(game("saves/save.nme")) && fs::read_symlink(game("saves/save.nme")) == "save.nme";
       },
       loop},
      {"the saves folder a link that loops",
       [&] {
         fs::rename(game("saves"), game("saves.aside"));
         fs::create_symlink("saves", game("saves"));
       },
       [&] {
         const bool link = fs::is_symlink(game("saves")) && fs::read_symlink(game("saves")) == "saves";
         fs::remove(game("saves"));
         fs::rename(game("saves.aside"), game("saves"));
         return link && game_file("saves/save.nme") == names;
       },
       loop},
      {"a read that fails", [] { plat::fault_set(plat::Fault::file_read, 0, -1); },
       [&] { return game_file("saves/save.nme") == names; },
       ". Le disque n'a pas pu lire ou \xE9"
       "crire le fichier."},
  };
  const struct {
    const char* name;
    std::function<void()> before, save;
  } roads[] = {
      {"Enregistrer Partie Sous", [] { ASSERT_TRUE(open_menu()); },
       [] {
         ASSERT_TRUE(click_control(menu, 2));
         EXPECT_FALSE(window_exists(slot_list));
       }},
      {"Enregistrer Partie",
       [] {
         ASSERT_EQ(save_game_to_slot(4), 1);
         ASSERT_TRUE(open_menu());
       },
       [] {
         ASSERT_TRUE(click_control(menu, 3));
         EXPECT_TRUE(window_exists(menu));  // a failed save keeps the menu
       }},
      {"Oui over a used slot",
       [] {
         ASSERT_TRUE(open_menu());
         ASSERT_TRUE(click_control(menu, 2));
         ASSERT_TRUE(click_control(slot_list, 11));  // slot 1, used: the question
         ASSERT_EQ(current_message_kind, 38);
       },
       [] { answer("yes"); }},
  };
  for (const auto& road : roads)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(road.name) + ", " + c.name);
      restore_saves(game_folder_->path());
      last_chosen_file.clear();
      current_save_slot = -1;
      for (const int w : {message_window_id, slot_list, menu})
        if (window_exists(w)) close_floating_window(w, 0);
      road.before();
      names = game_file("saves/save.nme");
      const std::vector<std::uint8_t> game1 = game_file("saves/game1.sav"), game4 = game_file("saves/game4.sav");
      const std::int32_t slot = current_save_slot;
      plat::headless_clear_box_log();
      c.make();
      road.save();
      plat::fault_clear_all();
      // The question's own line aside, one box: the refusal.
      std::vector<plat::BoxRecord> told;
      for (const plat::BoxRecord& box : plat::headless_box_log())
        if (box.caption != res::find_string(21944)) told.push_back(box);
      EXPECT_EQ(told.size(), 1u);
      for (const plat::BoxRecord& box : told) {
        EXPECT_EQ(box.caption, res::find_string(20326));
        EXPECT_EQ(box.text, std::string(res::find_string(22008)) + " Fichier : " + game("saves/save.nme") + c.reason);
      }
      EXPECT_TRUE(c.intact());
      EXPECT_EQ(game_file("saves/game1.sav"), game1);
      EXPECT_EQ(game_file("saves/game4.sav"), game4);
      EXPECT_FALSE(fs::exists(game("saves/game3.sav")));
      EXPECT_EQ(current_save_slot, slot);
    }
}

// The refusal holds the menu under it until it is answered, as the load's
// failure does: "Charger Partie" and "Continuer" clicked while it stands
// do nothing, and the menu answers again once it is gone.
TEST_F(Slots, TheSaveRefusalHoldsTheMenuUnderIt) {
  namespace fs = std::filesystem;
  // "Enregistrer Partie Sous", and "Enregistrer Partie" into the slot
  // saved last.
  for (const int road : {2, 3})
    for (const int id : {1, 6}) {  // "Charger Partie", "Continuer"
      SCOPED_TRACE(std::to_string(road) + ", " + std::to_string(id));
      restore_saves(game_folder_->path());
      current_save_slot = -1;
      if (road == 3) ASSERT_EQ(save_game_to_slot(4), 1);
      ASSERT_TRUE(open_menu());
      fs::remove(game("saves/save.nme"));
      fs::create_symlink("save.nme", game("saves/save.nme"));
      plat::headless_clear_box_log();
      // The clicks wait in the script behind the one that opens the box: the
      // box's own loop takes them.
      const std::string save = click_line(menu, road), other = click_line(menu, id);
      ASSERT_FALSE(save.empty());
      ASSERT_FALSE(other.empty());
      for (const std::string& line : {save, std::string("wait 1000"), other, std::string("wait 1000")}) script(line);
      answer("ok");
      EXPECT_EQ(plat::headless_box_log().size(), 1u);
      for (const plat::BoxRecord& box : plat::headless_box_log()) EXPECT_EQ(box.caption, res::find_string(20326));
      EXPECT_TRUE(window_exists(menu));
      EXPECT_FALSE(window_exists(slot_list));
      ASSERT_TRUE(click_control(menu, 6));
      EXPECT_FALSE(window_exists(menu));
    }
}

// The hall holds an earlier entry that this run has not shown (its window
// never opened): the quit's entry goes in below it.
TEST_F(Slots, QuitEntersTheHallOfFameBeforeTheQuestion) {
  hall_of_fame = {};
  hall_of_fame[0].score = 2000;
  hall_of_fame[0].level = 7;
  std::strcpy(hall_of_fame[0].name.data(), "Wolfe");
  ASSERT_EQ(write_hall_of_fame(), 1);
  hall_of_fame = {};
  mission_score_total = 1234;
  score_counters[0] = {10, 5, 3, 4, 1, 7, 0, 0};
  std::strcpy(player_name, "Rogers");
  ASSERT_TRUE(open_menu());
  script("answer no");                  // the frame's question, refused
  ASSERT_TRUE(click_control(menu, 5));  // "QUITTER"
  EXPECT_EQ(quitting, 0);
  hall_of_fame = {};
  read_hall_of_fame();
  const std::vector<hall_row> rows = hall_rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Wolfe");
  EXPECT_EQ(rows[1].name, "Rogers");
  EXPECT_EQ(rows[1].score, "1519");
  EXPECT_EQ(rows[1].side, "Br.");
  EXPECT_EQ(rows[1].level, "3");
}

TEST_F(Slots, RestartTheMapFromItsSnapshotOrNotAtAll) {
  // Without the snapshot nothing changes and the menu stays.
  const std::string snapshot = game("restart.map");
  const std::vector<std::uint8_t> kept = read_file(snapshot);
  ASSERT_FALSE(kept.empty());
  std::filesystem::remove(snapshot);
  mark_world();
  ASSERT_TRUE(open_menu());
  ASSERT_TRUE(click_control(menu, 10));
  EXPECT_TRUE(window_exists(menu));
  EXPECT_TRUE(world_marked());
  ASSERT_TRUE(click_control(menu, 6));
  // With it the level starts again where its snapshot left it.
  game_folder_->write("restart.map", kept);
  ASSERT_TRUE(open_menu());
  ASSERT_TRUE(click_control(menu, 10));
  EXPECT_FALSE(window_exists(menu));
  EXPECT_EQ(screen_mode, GAME_SCREEN);
  EXPECT_EQ(game_paused, 0);
  EXPECT_FALSE(world_marked());
  // The wait is over: the pointer is the arrow, before it moves.
  EXPECT_EQ(plat::wm::cursor_resource(plat::wm::current_cursor()), 159);
}

// Slot list mode 1: the slot's level file is read as the network game's
// level and goes to the others; a saved game there is refused by the level
// reader, and the level read before stays the one in use.
TEST_F(Slots, ANetworkCustomLevelFromASlot) {
  // Slot 9 holds a level file, kept there as a custom level.
  std::filesystem::copy_file(game("leveldat/level1.lev"), game("saves/game9.sav"));
  std::vector<std::uint8_t> names = game_file("saves/save.nme");
  names[38 + 39 * 9] = 1;
  game_folder_->write("saves/save.nme", names);
  // The leader chosen for the group: without one the start is refused.
  network_start_table[0].claims[0] = 1;  // single slot 0
  open_save_slot_window(1);
  ASSERT_TRUE(window_exists(slot_list));
  ASSERT_TRUE(click_control(slot_list, 19));  // slot 9: a level file
  EXPECT_EQ(called("send_file_to_peers(5)"), 1);
  EXPECT_EQ(custom_level_loaded, 1);
  EXPECT_EQ(called("start_net_game(0)"), 1);
  EXPECT_EQ(screen_mode, 15);                          // the shop, before the network game
  if (window_exists(message_window_id)) answer("ok");  // the shop's greeting
  calls.clear();
  open_save_slot_window(1);
  // The level reader refuses the file as it refuses any bad level: its box,
  // then the request to close the program, which the player refuses.
  plat::headless_clear_box_log();
  script("answer ok");
  script("answer no");
  ASSERT_TRUE(click_control(slot_list, 10));  // slot 0: a saved game
  EXPECT_FALSE(plat::headless_box_log().empty());
  EXPECT_EQ(quitting, 0);
  EXPECT_EQ(custom_level_loaded, 1);
  EXPECT_EQ(called("send_file_to_peers(5)"), 0);
  EXPECT_EQ(called("start_net_game(0)"), 0);
  network_start_table = {};
  custom_level_loaded = 0;
}

// Slot list mode 2: the slot's game is loaded, played and sent raw.
TEST_F(Slots, ASavedGameSentToTheNetwork) {
  const std::string log = game("net.log");
  setenv("KSN_NET_LOG", log.c_str(), 1);
  net_log_open();
  open_save_slot_window(2);
  ASSERT_TRUE(click_control(slot_list, 11));  // slot 1
  net_log_close();
  unsetenv("KSN_NET_LOG");
  const std::vector<std::uint8_t> sent = game_file("SaveGame.Net");
  ASSERT_FALSE(sent.empty());
  std::vector<std::uint8_t> raw;
  ASSERT_TRUE(encode_save_stream(0, raw));
  EXPECT_EQ(sent.size(), raw.size());  // the raw stream, not packed
  EXPECT_EQ(called("send_file_to_peers(3)"), 1);
  const std::vector<std::uint8_t> lines = read_file(log);
  EXPECT_NE(std::string(lines.begin(), lines.end()).find("envoi SM_MSG_LOADED_GAME_START"), std::string::npos);
  EXPECT_EQ(screen_mode, GAME_SCREEN);
}

}  // namespace
