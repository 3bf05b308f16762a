// The French levels' orders and objectives as the briefing shows them, in
// French and Windows-1252 with CR LF line ends, and the speeches their
// events play.
#include <string>
#include <vector>

#include "tools/gen.h"
#include "tools/levels/french_levels.h"

namespace gen {
namespace {

// One level's briefing texts. The level number is stored with the texts, so the files' names
// follow from it and not from the entry's place in the table; two entries with the same number
// would aim at the same two files. Both texts are plain char pointers to string literals, which
// last as long as the program.
struct level_text {
  int level;
  // Held without a closing line end, because the writer adds one after it; a CR LF at the end of
  // the text would show up as an empty line before the objectives. A literal is split after an
  // escape such as \xe9 when the next letter is a to f: the compiler would otherwise take that
  // letter as a further hex digit. Before other letters, as in \xe8s, no split is needed.
  const char* orders;
  // Goes into both files of the level, so a change here shows in each. Like the orders, it is held
  // without a closing line end, and the same rule for splitting after an escape applies.
  const char* objectives;
};

// \xe0 a-grave, \xe2 a-circ, \xe7 c-cedilla, \xe8 e-grave, \xe9 e-acute,
// \xea e-circ, \xee i-circ, \xf4 o-circ, \xfb u-circ.
constexpr level_text french_level_texts[] = {
    {19,
     "Premi\xe8re mission. Des soldats anglais campent au nord de notre position. Un pi\xe8ge \xe0 m\xe2"
     "choires est tendu au nord du mur, en face du drapeau.",
     "Trouvez les Anglais au nord et abattez-en au moins un, puis ramenez tout le groupe au drapeau de d\xe9part."},
    {20,
     "Les Anglais tiennent le village du nord-ouest : une sentinelle \xe0 chaque maison, une patrouille au nord, "
     "deux guetteurs \xe0 l'ouest, un poste de trois hommes au sud. Gauthier, un des n\xf4tres, se cache dans "
     "l'\xe9glise, hors de leur vue. Une grotte s'ouvre au sud-est, pr\xe8s du drapeau ; "
     "quelque chose vit dans son eau.",
     "Le sablier d\xe9marre d\xe8s que l'un de vous franchit le chemin de terre qui borde le village. Montez au "
     "nord \xe0 l'est du chemin, puis entrez dans l'\xe9glise par l'est. Vos hommes tirent d'eux-m\xeames \xe0 "
     "port\xe9"
     "e : un coup de feu, et tout le village accourt ; l'ordre Halte Au Feu les retient. Rejoignez "
     "Gauthier, puis tenez l'\xe9glise jusqu'\xe0 la fin du sablier (cinq minutes), ou abattez un ennemi et "
     "revenez au drapeau."},
    {21,
     "Des \xe9"
     "claireurs anglais, des rangers, r\xf4"
     "dent dans les bois enneig\xe9s du nord et de l'est : trois y font leur ronde, deux bivouaquent sous les "
     "arbres du nord, autour de leur feu, un autre guette la plaine depuis la lisi\xe8re de ces bois. Une grotte "
     "s'ouvre \xe0 l'ouest du drapeau.",
     "Abattez au moins un \xe9"
     "claireur avant la fin du sablier (sept minutes), ou abattez-en un et revenez au "
     "drapeau."},
    {22,
     "Le fort anglais de l'est doit sauter. Il est gard\xe9 : une sentinelle veille devant sa porte et voit \xe0 "
     "dix pas. Une tra\xee"
     "n\xe9"
     "e de poudre part de la porte vers l'ouest ; notre \xe9"
     "claireur, Dubois, attend au sud-ouest de son bout, hors de vue.",
     "Pour ne pas \xeatre vus, venez par l'ouest et ne d\xe9passez pas le bout de la tra\xee"
     "n\xe9"
     "e. Rejoignez Dubois : il a des allumettes. Placez-le sur le baril du bout, allumez la m\xe8"
     "che, \xe9loignez-vous vers l'ouest. Apr\xe8s l'explosion, abattez la sentinelle, puis revenez au "
     "drapeau."},
    {23,
     "La route du sud-ouest, un chemin de terre, part du drapeau vers le sud-ouest, traverse les bois vers le sud, "
     "o\xf9 les Anglais nous tendent une embuscade \xe0 l'ouest de la route, puis tourne \xe0 l'est vers leur camp. "
     "Un guide vous attend pr\xe8s du drapeau, \xe0 l'est : il conna\xeet la route.",
     "Rejoignez le guide et suivez-le sur la route jusqu'\xe0 l'or\xe9"
     "e des bois. Gardez le chef en retrait sur la route, avant les arbres ; postez les trois autres dans les "
     "premiers arbres \xe0 l'est de la route et laissez-les tirer. Abattez deux ennemis de l'embuscade, puis "
     "revenez au drapeau. L'un d'eux reste cach\xe9 plus loin sous les arbres, hors de vue de la lisi\xe8re : "
     "avancez-y un homme jusqu'\xe0 le voir, puis d\xe9signez-le d'un clic droit."},
    {24,
     "Une cabane anglaise au nord-est cache leur poudre : deux gardes \xe0 sa porte, une sentinelle qui en fait "
     "le tour, un guetteur au nord-est de la cabane. Une grotte s'ouvre au sud ; prenez garde \xe0 l'araign\xe9"
     "e qui la hante.",
     "Ramassez les allumettes pr\xe8s du drapeau, allumez la poudre dans la cabane du nord-est, puis revenez au "
     "drapeau."},
    {25,
     "Un officier, notre messager, suit votre chef. Les Anglais le traquent : deux patrouilles au nord de la "
     "clairi\xe8re, deux guetteurs \xe0 la lisi\xe8re du bois ; certains qui tombent reviennent du bord nord "
     "\xe0 leur place. Une grotte s'ouvre \xe0 l'est.",
     "Le messager doit vivre : abattez un ennemi au nord, puis revenez tous au drapeau, lui compris."},
    {26,
     "De nuit, le camp anglais du nord est mal gard\xe9 : quatre hommes \xe9puis\xe9s, assis au sud de leur feu, "
     "face aux flammes, le dos tourn\xe9 vers vous ; une sentinelle avec une torche, \xe0 l'est du camp, qui "
     "regarde ailleurs.",
     "Surprenez le camp : montez droit au nord depuis le drapeau, dans leur dos, sans le contourner par l'ouest "
     "ni par l'est ; arr\xeatez-vous \xe0 quelques pas derri\xe8re eux et laissez vos hommes tirer. Gardez le chef "
     "en retrait. Abattez un ennemi, puis revenez au drapeau."},
    {27,
     "Un courrier anglais a perdu un message pr\xe8s de son camp, au nord-est. Une grotte s'ouvre \xe0 l'ouest du "
     "drapeau.",
     "Ramassez le message pr\xe8s du camp du nord-est et rapportez-le au drapeau."},
    {28,
     "Fontaine, des n\xf4tres, est captif au camp du sud-est ; s'il n'est pas rejoint avant que son garde, "
     "parti seul, arrive au nord-est, il sera ex\xe9"
     "cut\xe9.",
     "Gardez le chef au drapeau ; les trois autres rejoignent Fontaine et tiennent le camp jusqu'\xe0 la fin du "
     "sablier (deux minutes), m\xeame si Fontaine y tombe. Des hommes tomb\xe9s reviennent du nord."},
    {29, "Trois postes anglais entourent la clairi\xe8re : au nord-ouest, au nord-est et \xe0 l'est.",
     "Abattez trois ennemis, puis revenez au drapeau."},
    {30,
     "Les collines du nord sont gard\xe9"
     "es : un poste sur la cr\xeate, un soldat qui la parcourt, une sentinelle \xe0 l'est ; certains qui tombent "
     "reviennent du bord nord. Les grottes de lave, pr\xe8s du drapeau, br\xfblent.",
     "Le chef reste au drapeau ; les autres passent par les bois de l'est. Abattez deux ennemis, puis tous au "
     "drapeau, sans bouger."},
    {31,
     "Notre courrier, Renaud, attend au nord-est, au-del\xe0 du bois, pr\xe8s du bord nord de la carte. Les "
     "Anglais le traquent : un poste de trois hommes guette au nord du bois, \xe0 l'ouest de Renaud ; un guetteur "
     "se tient \xe0 l'est du drapeau.",
     "Rejoignez le courrier au nord-est, puis tenez jusqu'\xe0 la fin du sablier (environ quatre minutes). "
     "Le chef doit survivre."},
    {32,
     "De nuit, des sentinelles gardent le gu\xe9 du nord : deux \xe0 sa sortie, une qui longe la rive. Une grotte "
     "s'ouvre au sud-est ; un monstre vit dans son "
     "lac.",
     "Approchez du gu\xe9 au nord jusqu'au contact avec les sentinelles, puis revenez au drapeau."},
    {33,
     "Deux miliciens bless\xe9s se cachent dans un bosquet au nord-est du drapeau, non loin du camp anglais, "
     "dont les quatre hommes sont assis autour de leur feu.",
     "Les deux miliciens doivent survivre. Prenez contact avec l'ennemi, puis revenez au drapeau."},
    {34,
     "Un terrain d\xe9"
     "couvert, gard\xe9 par les Anglais : un guetteur au nord du drapeau, un camp de cinq hommes plus loin au "
     "nord-est, qui veillent chacun de son c\xf4t\xe9, et une patrouille qui va et vient entre eux.",
     "Abattez un ennemi, puis revenez au drapeau."},
    {35,
     "Une colonne anglaise traverse la plaine enneig\xe9"
     "e vers l'est, au nord du drapeau.",
     "Abattez deux soldats de la colonne, puis revenez au drapeau."},
    {36,
     "Conclusion. Les Anglais attaquent notre fort de toutes parts ; certains qui tombent reviennent des bords "
     "de la carte. Une grotte s'ouvre \xe0 l'est du fort.",
     "Tenez jusqu'\xe0 la fin du sablier (environ dix minutes), le chef en vie : le groupe au milieu du fort, "
     "pr\xe8s de la maison du commandant ; la garnison tient les portes du sud et de l'ouest."},
};

}  // namespace

// Writes two text files into dir for each entry: levelN.txt with the orders followed by the
// objectives, and oevelN.txt with the objectives alone. For levels 19 to 36 that makes 36 files. A
// failed write does not stop the rest; the result is true only if every write succeeded, and it
// does not tell which one failed.
bool write_french_level_texts(const std::string& dir) {
  // Stays false once a write has failed, since each later result is combined with it.
  bool ok = true;
  for (const level_text& t : french_level_texts) {
    // The plain decimal number without padding, so level 19 gives "level19.txt" and "oevel19.txt".
    const std::string n = std::to_string(t.level);
    // The call stands to the left of && so that it runs even when ok is already false; the other
    // way round, the first failure would silently keep all later files from being written. Making
    // the orders a std::string first is what lets + join the pieces, as two char pointers cannot
    // be added. Level 29's file ends up as two lines, the posts around the clearing and then the
    // order to bring down three enemies, each closed by CR LF.
    ok = write_text(dir, "level" + n + ".txt", std::string(t.orders) + "\r\n" + t.objectives + "\r\n") && ok;
    // The same objectives once more, as a single line with its CR LF, and again with the call
    // before ok so that it is always made.
    ok = write_text(dir, "oevel" + n + ".txt", std::string(t.objectives) + "\r\n") && ok;
  }
  // True only when both files of each level were written.
  return ok;
}

// Returns the speeches' paths, relative to the folder that holds "waves", as a new vector on each
// call. Only names are made here; whether the files exist is not checked. The events of all the
// French levels share this one list, and some speeches serve more than one level, so dropping a
// number because one level no longer plays it can take it from another.
std::vector<std::string> french_level_speech_files() {
  // Ends up with eight paths in the order of the numbers below. Each of these speeches is named by
  // a number, so the list can hold ints: 20018 becomes "waves/IDS20018.wav". A speech whose name
  // is not of that form would need a list of strings.
  std::vector<std::string> names;
  // The church taken (20), the fuse's warning (22, 24), matches missing,
  // the ambush (23), the prisoner moved (28), the fort's gates (36).
  for (int n : {20018, 20118, 20440, 20477, 20969, 20971, 20981, 20983})
    names.push_back("waves/IDS" + std::to_string(n) + ".wav");
  // No path occurs twice, as the eight numbers all differ. The caller owns the vector and may sort
  // or extend it without affecting later calls.
  return names;
}

}  // namespace gen
