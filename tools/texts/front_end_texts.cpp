// The texts of the front-end screens, in French and Windows-1252 with CR LF
// line ends as the game's files have: the summaries of the leader choice and
// the party selection, each hero's summary and biography, the orders and
// objectives of every level and the fort's texts.
#include <cstdio>
#include <string>

#include "resources/string_table.h"
#include "tools/gen.h"
#include "tools/art/front_end.h"
#include "tools/levels/british_levels.h"
#include "tools/levels/french_levels.h"
#include "world/roster.h"

namespace gen {
namespace {

// Names come from the string table at 20397 + id, so hero 5 reads string 20402. A missing string
// gives "?", because building a std::string from a null pointer is undefined.
std::string hero_name(int id) {
  const char* s = res::find_string(20397 + id);
  return s ? s : "?";
}

// The word is split after \xe7 because a hex escape takes in each hex digit that follows, and the
// "a" of "ais" is one. Joined up, the literal would no longer hold the single byte E7.
const char* side_name(int id) {
  return roster_side[std::size_t(id)] == 0 ? "britannique"
                                           : "fran\xe7"
                                             "ais";
}

// Indexed by id % 7, so the table must keep seven entries or the modulus must change with it. The
// splits keep the "c" and "d" after \xe9 out of the escape; "\xe9lite" stays whole because "l" is
// no hex digit.
const char* const roles[] = {"tireur d'\xe9lite",
                             "\xe9"
                             "claireur",
                             "m\xe9"
                             "decin",
                             "trappeur",
                             "soldat",
                             "guide",
                             "pisteur"};

}  // namespace

// Returns true only if every write succeeded. Each write_text call stands to the left of "&& ok",
// so it still runs after an earlier failure; with ok first, one failed file would skip all the
// later ones.
bool write_front_end_texts(const std::string& dir) {
  bool ok = write_text(dir, "summary.txt",
                       "Choisissez le chef de votre groupe. Cliquez sur un portrait pour le conna\xeetre, "
                       "puis sur CHOISIR.\r\n");
  ok = write_text(
           dir, "summnet.txt",
           "Choisissez votre personnage. Les portraits gris\xe9s sont d\xe9j\xe0 pris par un autre joueur.\r\n") &&
       ok;
  ok = write_text(dir, "summary2.txt",
                  "Faites glisser les volontaires vers votre groupe, ou choisissez-en un et cliquez sur AJOUTER AU "
                  "GROUPE.\r\n") &&
       ok;
  ok = write_text(dir, "summary3.txt", "Aucun volontaire ne peut vous accompagner pour cette mission.\r\n") && ok;
  char name[64];
  for (int id = 0; id < roster_size; ++id) {
    const std::string who = hero_name(id);
    // Roles repeat every seven heroes: id 9 gives 9 % 7 = 2, "médecin".
    const char* role = roles[id % 7];
    std::snprintf(name, sizeof name, "summ%d.txt", id);
    ok = write_text(dir, name, who + ", " + role + " " + side_name(id) + ".\r\n") && ok;
    std::snprintf(name, sizeof name, "man%d.txt", id);
    ok = write_text(dir, name,
                    who + " est un " + role + " " + side_name(id) +
                        ". Il conna\xeet les for\xeats de la fronti\xe8re et sait se battre.\r\n"
                        "Ses compagnons le disent loyal et prudent.\r\n") &&
         ok;
  }
  // The bound is inclusive, giving 37 levels with two files each. A level without texts of its own
  // gets a null pointer here and falls back to the generic wording with its number in it.
  for (int level = 0; level <= 36; ++level) {
    const std::string n = std::to_string(level);
    const level_texts* own = british_level_texts(level);
    std::snprintf(name, sizeof name, "level%d.txt", level);
    ok = write_text(dir, name,
                    own ? own->orders
                        : "Mission " + n +
                              ". Conduisez votre groupe jusqu'au point de rendez-vous marqu\xe9 sur la carte, "
                              "puis revenez au point d'arriv\xe9"
                              "e.\r\nL'ennemi garde la route.\r\n") &&
         ok;
    std::snprintf(name, sizeof name, "oevel%d.txt", level);
    ok = write_text(dir, name,
                    own ? own->objectives
                        : "Objectifs de la mission " + n + " : atteindre l'objectif et revenir vivants.\r\n") &&
         ok;
  }
  const struct {
    const char* file;
    const char* body;
  } fort[] = {
      {"levelbrl.txt", "Le fort britannique. Votre groupe est pr\xeat \xe0 partir par la voie de communication.\r\n"},
      {"levelbrs.txt", "Bienvenue au fort britannique. Pr\xe9sentez-vous au bureau du commandant.\r\n"},
      {"levelbrr.txt", "De retour au fort britannique. Le commandant vous attend.\r\n"},
      {"levelfrl.txt",
       "Le fort fran\xe7"
       "ais. Votre groupe est pr\xeat \xe0 partir par la voie de communication.\r\n"},
      {"levelfrs.txt",
       "Bienvenue au fort fran\xe7"
       "ais. Pr\xe9sentez-vous au bureau du commandant.\r\n"},
      {"levelfrr.txt",
       "De retour au fort fran\xe7"
       "ais. Le commandant vous attend.\r\n"},
  };
  for (const auto& f : fort) ok = write_text(dir, f.file, f.body) && ok;
  // The call comes before ok so that the French levels are written even when something above
  // failed.
  return write_french_level_texts(dir) && ok;
}

}  // namespace gen
