#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/data_files.h"
#include "app/folders.h"
#include "box_recorder.h"
#include "missions/map_triggers.h"
#include "platform/files.h"
#include "temp_folder.h"
#include "resources/string_table.h"
#include "tools/levels/british_levels.h"
#include "ui/mission_characters.h"
#include "world/level_file.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/roster.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

namespace {

// The build's optimised generator when there is one: these runs write whole
// game folders.
std::string generator() { return std::string(KSN_TEST_BIN_DIR) + "/tools/ksn-gen"; }

bool generate(const std::string& dir, const std::string& options = "") {
  // Paths come from mkdtemp: no characters the shell would act on.
  const std::string cmd = generator() + " " + dir + " " + options + " > /dev/null";
  return std::system(cmd.c_str()) == 0;
}

struct TableRow {
  const char* name;
  std::uint32_t bytes;
};

// Start-up's interface images, named as the game names them.
const TableRow interface_images[] = {
    {".\\vgk\\panel.vgk", 16384},     {".\\16bitvgk\\stdbut.vgk", 33792},
    {".\\vgk\\stdbut.vgk", 16896},    {".\\vgk\\font16.vgk", 65280},
    {".\\vgk\\stfont16.vgk", 65280},  {".\\vgk\\red16.vgk", 65280},
    {".\\vgk\\calig.vgk", 158100},    {".\\vgk\\smallbut.vgk", 4800},
    {".\\vgk\\listbox.vgk", 1536},    {".\\vgk\\cambutt.vgk", 7560},
    {".\\vgk\\attri.vgk", 18900},     {".\\vgk\\capbuts.vgk", 1792},
    {".\\vgk\\skill.vgk", 50000},     {".\\vgk\\magic2.vgk", 28125},
    {".\\vgk\\objects.vgk", 43750},   {".\\vgk\\objectsn.vgk", 43750},
    {".\\vgk\\objectni.vgk", 43750},  {".\\vgk\\headsel.vgk", 3240},
    {".\\vgk\\explosm.vgk", 5000},    {".\\vgk\\explobig.vgk", 20000},
    {".\\vgk\\cloud2.vgk", 31875},    {".\\vgk\\smoke.vgk", 72500},
    {".\\vgk\\cansmoke.vgk", 150000}, {".\\vgk\\can_ball.vgk", 625},
    {".\\vgk\\arrows.vgk", 10000},    {".\\vgk\\axe.vgk", 5000},
    {".\\vgk\\knife.vgk", 5000},      {".\\vgk\\bones.vgk", 2500},
    {".\\vgk\\dynamite.vgk", 3125},   {".\\vgk\\dynabutt.vgk", 3364},
    {".\\vgk\\matchbut.vgk", 1682},   {".\\vgk\\rock.vgk", 6250},
    {".\\vgk\\menu38.vgk", 46208},    {".\\vgk\\skills.vgk", 42891},
    {".\\vgk\\eggall2.vgk", 11592},   {".\\vgk\\group.vgk", 50},
    {".\\vgk\\feet.vgk", 400},        {".\\vgk\\titlelhs.vgk ", 3312},
    {".\\vgk\\titlerhs.vgk ", 11520}, {".\\1757.pal", 768},
};

TEST(Generator, EveryInterfaceImageIsFoundAtItsSize) {
  TempFolder game;
  ASSERT_TRUE(generate(game.path()));
  ASSERT_TRUE(plat::set_current_folder(game.path()));
  BoxRecorder boxes;
  for (const TableRow& row : interface_images) {
    std::vector<std::uint8_t> buf(row.bytes + 1, 0xEE);
    EXPECT_EQ(read_data_file(row.name, buf.data(), row.bytes + 1), 1) << row.name;
    EXPECT_NE(buf[row.bytes - 1], 0xEE) << row.name;
    EXPECT_EQ(buf[row.bytes], 0xEE) << row.name << " is longer than listed";
  }
  EXPECT_TRUE(BoxRecorder::shown().empty());
}

TEST(Generator, OverlaySheetsAreDrawnAndThePaletteHasItsOrange) {
  TempFolder game;
  ASSERT_TRUE(generate(game.path()));
  // The rubble: a heap in the middle of each frame, its corners clear, its
  // flames dying from frame to frame.
  const auto rubble = game.read("vgk/explosm.vgk");
  ASSERT_EQ(rubble.size(), 5000u);
  EXPECT_EQ(rubble[0], 0);
  EXPECT_NE(rubble[14 * 25 + 12], 0);
  EXPECT_FALSE(std::equal(rubble.begin(), rubble.begin() + 625, rubble.begin() + 625 * 7));
  // The crater: the quarters of a ring round the picture's middle, the
  // outer corners clear.
  const auto crater = game.read("vgk/explobig.vgk");
  ASSERT_EQ(crater.size(), 20000u);
  EXPECT_EQ(crater[0], 0);
  EXPECT_NE(crater[24 * 25 + 24], 0);  // top left: its bottom right pixel
  EXPECT_NE(crater[625 * 3], 0);       // bottom right: its top left pixel
  EXPECT_EQ(crater[625 * 3 + 624], 0);
  const auto pal = game.read("1757.pal");
  ASSERT_EQ(pal.size(), 768u);
  EXPECT_EQ(pal[30], 255);
  EXPECT_EQ(pal[31], 128);
  EXPECT_EQ(pal[32], 7);
  for (int i : {0, 9, 246, 255}) EXPECT_EQ(pal[3 * i] | pal[3 * i + 1] | pal[3 * i + 2], 0) << i;
}

TEST(Generator, SameCommandTwiceGivesIdenticalBytes) {
  TempFolder a, b;
  ASSERT_TRUE(generate(a.path()));
  ASSERT_TRUE(generate(b.path()));
  namespace fs = std::filesystem;
  std::size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(a.path())) {
    if (!e.is_regular_file()) continue;
    const std::string rel = fs::relative(e.path(), a.path()).string();
    ASSERT_TRUE(fs::exists(fs::path(b.path()) / rel)) << rel;
    EXPECT_EQ(a.read(rel), b.read(rel)) << rel;
    ++files;
  }
  std::size_t files_b = 0;
  for (const auto& e : fs::recursive_directory_iterator(b.path())) files_b += e.is_regular_file();
  EXPECT_EQ(files, files_b);
}

TEST(Generator, SwitchFilesAndInstallRegistryOnRequest) {
  TempFolder game, cfg;
  ASSERT_TRUE(generate(game.path(), "--debug 2 --nodeath --exit 1 --registry " + (cfg / "reg.txt") + " --valid"));
  EXPECT_EQ(game.read("debug.dat"), (std::vector<std::uint8_t>{'2'}));
  EXPECT_EQ(game.read("exit.dat"), (std::vector<std::uint8_t>{1}));
  EXPECT_TRUE(std::filesystem::exists(game / "nodeath.txt"));
  const auto reg = cfg.read("reg.txt");
  const std::string text(reg.begin(), reg.end());
  EXPECT_NE(text.find("PATH=sz:" + game.path()), std::string::npos) << text;
  EXPECT_NE(text.find("VALID=dword:1"), std::string::npos) << text;
  ASSERT_TRUE(generate(game.path()));  // not asked: left out
  EXPECT_FALSE(std::filesystem::exists(game / "debug.dat"));
  EXPECT_FALSE(std::filesystem::exists(game / "nodeath.txt"));
  EXPECT_FALSE(std::filesystem::exists(game / "exit.dat"));
  EXPECT_NE(std::system((generator() + " " + game.path() + " --bogus 2> /dev/null").c_str()), 0);
}

// The game folder holds every level of the British campaign, each with its
// own number, a start cell for its leader on its map and a companion of
// the same size, the briefing's texts of its own and the speech its events
// play; no other map of the generator's takes a campaign level's place.
TEST(Generator, EveryBritishLevelIsWrittenWithItsTextsAndSpeech) {
  TempFolder game;
  ASSERT_TRUE(generate(game.path()));
  constexpr std::size_t values = 7 * 30800;  // the value block of a level file
  for (int level = 1; level <= 18; ++level) {
    SCOPED_TRACE(level);
    const std::string n = std::to_string(level);
    const std::vector<std::uint8_t> lev = game.read("leveldat/level" + n + ".lev");
    ASSERT_EQ(lev.size(), 368516u);
    EXPECT_EQ(get_le32(lev.data() + values), level);
    const std::int32_t width = get_le32(lev.data() + values + 13), height = get_le32(lev.data() + values + 17);
    const std::int32_t leader_cell = get_le32(lev.data() + values + 60);
    EXPECT_GE(get_le32(lev.data() + values + 44), 1);  // a party
    EXPECT_TRUE(leader_cell >= 0 && leader_cell < width * height) << leader_cell;
    const std::vector<std::uint8_t> dat = game.read("leveldat/level" + n + ".dat");
    const std::string companion(dat.begin(), dat.end());
    EXPECT_NE(companion.find("\r\n" + std::to_string(width) + "\r\n" + std::to_string(height) + "\r\n"),
              std::string::npos)
        << companion;
    EXPECT_EQ(game.read("leveldat/level" + n + ".til").size(), std::size_t(2 * width * height));
    const gen::level_texts* own = gen::british_level_texts(level);
    ASSERT_NE(own, nullptr);
    const std::vector<std::uint8_t> orders = game.read("textfren/level" + n + ".txt");
    const std::vector<std::uint8_t> objectives = game.read("textfren/oevel" + n + ".txt");
    EXPECT_EQ(std::string(orders.begin(), orders.end()), own->orders);
    EXPECT_EQ(std::string(objectives.begin(), objectives.end()), own->objectives);
  }
  for (const std::string& wave : gen::british_level_waves())
    EXPECT_GT(game.read(wave).size(), 44u) << wave;  // more than a wave's header
}

// Each hero of the roster who waits on a level's map to join the party is
// named by the level's orders and by his record in the level file (the
// objectives' list "Vous aurez probablement besoin de..." reads that
// record), and is none of his side's volunteers when the campaign starts:
// the player can neither have him in the party already nor have lost him
// on an earlier mission.
TEST(Generator, EachJoinerIsAHeroHisOrdersName) {
  TempFolder game;
  ASSERT_TRUE(generate(game.path()));
  constexpr std::int64_t values = 7 * 30800;
  std::set<int> levels;
  for (int level = 1; level <= 36; ++level) {
    SCOPED_TRACE(level);
    const std::string n = std::to_string(level);
    const std::vector<std::uint8_t> lev = game.read("leveldat/level" + n + ".lev");
    ASSERT_EQ(lev.size(), 368516u);
    const std::vector<std::uint8_t> text = game.read("textfren/level" + n + ".txt");
    const std::string orders(text.begin(), text.end());
    set_local_side(lev[std::size_t(values + level_value::V_SIDE)]);
    single_mission_mode = 0;
    reset_party_list();
    for (int slot = 1; slot < 8; ++slot) {
      unit_record u{};
      decode_unit(lev.data() + values + level_value::V_RECORDS + slot * unit_record_size, u);
      if (u.status != 0 || u.task != 53 || u.roster_id >= roster_size) continue;
      levels.insert(level);
      const char* name = res::find_string(20397 + u.roster_id);
      ASSERT_NE(name, nullptr);
      EXPECT_NE(orders.find(name), std::string::npos) << name << ": " << orders;
      EXPECT_STREQ(u.name, name);  // the objectives' list of those the party will need reads it
      EXPECT_EQ(std::count(party_list.begin(), party_list.end(), u.roster_id), 0) << name;
    }
  }
  EXPECT_EQ(levels, (std::set<int>{10, 11, 20, 22, 28, 31}));
  single_mission_mode = 0;
  set_local_side(0);
}

// The copy of the side's hero waiting in level 6's hut plays under the name
// of a hero of the other side, which depends on the hero the campaign began
// with: the orders tell of him as a traitor gone over to the French, and
// name none of the roster's heroes.
TEST(Generator, Level6sOrdersTellOfTheTraitorByNoName) {
  TempFolder game;
  ASSERT_TRUE(generate(game.path()));
  const std::vector<std::uint8_t> text = game.read("textfren/level6.txt");
  const std::string orders(text.begin(), text.end());
  EXPECT_NE(orders.find("tra\xeetre pass\xe9 aux Fran\xe7"
                        "ais"),
            std::string::npos)
      << orders;
  for (int id = 0; id < roster_size; ++id) {
    const char* name = res::find_string(20397 + id);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(orders.find(name), std::string::npos) << name;
  }
}

// A laid mantrap (trigger type 2) is no surprise: the orders of each level
// that has one on its own map say where it lies ("pi\xe8ge").
TEST(Generator, EachLaidTrapIsToldOfByItsOrders) {
  TempFolder game;
  ASSERT_TRUE(generate(game.path()));
  constexpr std::int64_t cells = 30800, values = 7 * cells;
  std::set<int> told;
  for (int level = 1; level <= 36; ++level) {
    SCOPED_TRACE(level);
    const std::string n = std::to_string(level);
    const std::vector<std::uint8_t> lev = game.read("leveldat/level" + n + ".lev");
    ASSERT_EQ(lev.size(), 368516u);
    int traps = 0;
    for (int t = 0; t < trigger_slots; ++t) {
      map_trigger trigger{};
      decode_trigger(lev.data() + values + level_value::V_TRIGGER_PLANE + cells + 8 * t, trigger);
      traps += trigger.type == 2 ? 1 : 0;
    }
    if (traps == 0) continue;
    const std::vector<std::uint8_t> text = game.read("textfren/level" + n + ".txt");
    const std::string orders(text.begin(), text.end());
    EXPECT_NE(orders.find("pi\xe8ge"), std::string::npos) << orders;
    told.insert(level);
  }
  EXPECT_EQ(told, (std::set<int>{1, 2, 3, 9, 15, 19}));
}

// The early British orders tell a newcomer what the level does and holds,
// and nothing it does not: to keep the leader back (his fall loses the
// level), the soldier who keeps level 4's powder, the soldiers of levels 5
// and 8 who come back while the hourglass runs (level 5's one), level 8's
// raiders who wait unmoved, unfired upon unless the player sends his men at
// them, until Mary is reached; no road on level 2, no member away on level 3
// (all four start), no hills on level 5's flat ground; the traitors of
// levels 4 (a guide) and 6 (hiding in a hut) introduced, not named.
TEST(Generator, TheEarlyBritishOrdersTellWhatTheLevelHolds) {
  const struct {
    int level;
    std::vector<const char*> told, not_told;
  } cases[] = {
      {1, {"chef en retrait", "patrouille"}, {}},
      {2, {"chef en retrait", "Trois soldats"}, {"route", "Des soldats"}},
      {3, {"chef en retrait"}, {"quatri\xe8me homme", "ne sera pas de cette mission"}},
      {4,
       {"un soldat fran\xe7"
        "ais sans arme garde une charge",
        "Un guide"},
       {"h\xe9ros"}},
      {5, {"chef en retrait", "revient par le bord ouest"}, {"collines"}},
      {6, {"Un tra\xeetre", "se cache dans la cabane"}, {}},
      {8, {"tomb\xe9s reviennent", "les pillards attendent sans bouger", "un clic droit sur l'un d'eux y lance"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const gen::level_texts* texts = gen::british_level_texts(c.level);
    ASSERT_NE(texts, nullptr);
    const std::string orders = texts->orders;
    for (const char* phrase : c.told) EXPECT_NE(orders.find(phrase), std::string::npos) << phrase;
    for (const char* phrase : c.not_told) EXPECT_EQ(orders.find(phrase), std::string::npos) << phrase;
  }
}

// The French side's orders and objectives set their two-part stops apart
// as French print does: a space before every colon, semicolon, question
// and exclamation mark.
TEST(Generator, TheFrenchLevelsTextsSpaceTheirStops) {
  TempFolder game;
  ASSERT_TRUE(generate(game.path()));
  for (int level = 19; level <= 36; ++level)
    for (const char* kind : {"level", "oevel"}) {
      const std::string name = "textfren/" + std::string(kind) + std::to_string(level) + ".txt";
      SCOPED_TRACE(name);
      const std::vector<std::uint8_t> bytes = game.read(name);
      const std::string text(bytes.begin(), bytes.end());
      ASSERT_FALSE(text.empty());
      for (std::size_t at = text.find_first_of(":;?!"); at != std::string::npos;
           at = text.find_first_of(":;?!", at + 1))
        EXPECT_TRUE(at > 0 && text[at - 1] == ' ') << text.substr(at > 20 ? at - 20 : 0, 40);
    }
}

// Each hero of the roster goes into a mission as himself: none bears the
// name of one of the game's generic people (the trader, the soldiers, the
// farmer, the ranger...), whose kind and roster id a mission's start gives
// every unit so named, in the party too.
TEST(Generator, NoHeroIsTakenForAGenericPersonWhenAMissionBegins) {
  TempFolder game;
  ASSERT_TRUE(generate(game.path()));
  const int people = people_count;
  people_count = 8;
  for (int id = 0; id < roster_size; ++id) {
    const std::vector<std::uint8_t> file = game.read("man_data/man" + std::to_string(id) + ".dat");
    ASSERT_EQ(file.size(), std::size_t(unit_record_size)) << id;
    unit_record hero{};
    decode_unit(file.data(), hero);
    for (int s = 0; s < 8; ++s) unit_table[std::size_t(s)].status = 1;
    unit_record& member = unit_table[1];
    member = hero;
    member.status = 0;
    member.side = 0;
    kind_from_generic_name();
    EXPECT_EQ(member.roster_id, id) << hero.name;
    EXPECT_EQ(member.sprite_code, hero.sprite_code) << hero.name;
  }
  unit_table[1] = unit_record{};
  people_count = people;
}

}  // namespace
