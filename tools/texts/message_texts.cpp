// The message window's texts (".\textfren\"): the kinds' own files
// ("mbox%d.txt"), the questions and notices, the help pages of the
// characteristics and skills, the items' help, the messengers' and
// joiners' words, and the tutorial's pages, one a step, each saying what
// that step asks the player to do on the tutorial's map. Written readably
// here and stored in Windows-1252 with CR LF line ends, as the game's files
// are. The files drawn without wrapping keep their own lines, cut to the
// room the window leaves them; "%1" prints the unit the window is about.
#include <cstdio>
#include <string>

#include "resources/cp1252.h"
#include "tools/gen.h"
#include "tools/art/message_box.h"

// The text is a template argument, so it must be a string literal known at compile time; a
// variable or a string built at run time won't do. Adjacent literals are joined first and count as
// one argument, and commas inside the quotes don't split it. An "é", two bytes in UTF-8 (C3 A9),
// becomes the single byte E9. The bytes belong to a namespace-scope template variable, so they
// last for the whole run and the tables below can keep plain pointers to them. The macro is
// undefined at the end of the file.
#define MESSAGE_TEXT(utf8) res::cp1252_literal<utf8>.bytes

namespace gen {
namespace {

// Picks the feminine wording in the last loop of write_message_texts: pickup44.txt says
// "Sélectionnez-la" where the other pickup files say "Sélectionnez-le". The number must stay
// within that loop's range of 0 to 62 to have an effect.
constexpr int settler_wife_roster = 44;  // her class's, the British farmers'

// One file to write: its name inside the output directory and its complete contents. Both pointers
// refer to static storage, so a row owns nothing and can be copied freely. The text must already
// carry its closing CR LF, because the loops that write these rows add nothing to it.
struct message_text_file {
  const char* file;
  const char* text;
};

// Each row becomes one file, written as it stands. Nothing here replaces "%1", and no text goes
// through printf, so a percent sign needs no doubling. Rows may be put in another order, since
// each names its own file, but two rows with one name would both write to that file. A CR LF in
// the middle of a text, as in mbox4.txt, is a line break chosen by hand; texts with only a closing
// CR LF leave their line breaks to the window. A new row needs no other change in this file,
// because the writing loop takes its length from the array.
const message_text_file message_texts[] = {
    // Kinds whose text is their own file.
    {"mbox0.txt", MESSAGE_TEXT("Voici les hommes que vous avez choisis pour la mission.\r\n")},
    {"mbox1.txt", MESSAGE_TEXT("Partir en mission avec ces hommes ?\r\n"
                               "OK pour confirmer, ANNULER pour changer le groupe.\r\n")},
    {"mbox2.txt", MESSAGE_TEXT("Prendre ce personnage pour chef de votre groupe ?\r\n"
                               "CHANGER_NOM : choisir votre nom de joueur.\r\n")},
    {"mbox3.txt", MESSAGE_TEXT("Vous combattez pour les\r\n")},
    {"mbox4.txt", MESSAGE_TEXT("Choisissez les hommes de\r\nvotre groupe, puis cliquez\r\nsur OK.\r\n")},
    {"mbox6.txt", MESSAGE_TEXT("Retirer ce personnage\r\nde votre groupe ?\r\n")},
    {"mbox8.txt", MESSAGE_TEXT("Aucun volontaire ne peut\r\nvous accompagner pour\r\ncette mission : votre groupe\r\n"
                               "part tel qu'il est.\r\n")},
    {"mbox14.txt", MESSAGE_TEXT("Ces hommes ne sont pas revenus de mission.\r\n")},
    {"mbox15.txt", MESSAGE_TEXT("Ces hommes sont rentrés de mission sains et saufs.\r\n")},
    {"mbox16.txt", MESSAGE_TEXT("Vos hommes sont de retour et font leur rapport. Cliquez sur OK pour voir le résultat "
                                "de la mission.\r\n")},

    // Questions and notices.
    {"exitgame.txt",
     MESSAGE_TEXT("Voulez-vous vraiment quitter le jeu ? Ce qui n'a pas été enregistré sera perdu.\r\n")},
    {"about.txt", MESSAGE_TEXT("Kestrane~Version 1.0\r\nUn jeu de tactique en temps réel.\r\n")},
    {"restart.txt",
     MESSAGE_TEXT("Voulez-vous vraiment commencer une nouvelle partie ? La partie en cours sera perdue si "
                  "vous ne l'avez pas enregistrée.\r\n")},
    {"rstrtlev.txt", MESSAGE_TEXT("Voulez-vous reprendre ce niveau depuis le début ?\r\n")},
    {"save.txt", MESSAGE_TEXT("Cette partie existe déjà. Voulez-vous la remplacer ?\r\n")},
    {"shophelp.txt",
     MESSAGE_TEXT("Bienvenue chez le fournisseur. Cliquez sur un objet de l'étalage pour l'acheter, ou sur "
                  "un objet du sac pour le vendre. Les flèches passent d'un homme à l'autre. Quitter : "
                  "sortir de la boutique.\r\n")},
    {"shopbuy.txt", MESSAGE_TEXT("Voulez-vous acheter cet objet ?\r\n")},
    {"shopsell.txt", MESSAGE_TEXT("Voulez-vous vendre cet objet ?\r\n")},
    {"safepass.txt", MESSAGE_TEXT("Cet homme voyage sous sauf-conduit. Voulez-vous vraiment rompre le sauf-conduit et "
                                  "l'attaquer ?\r\n")},
    {"explos.txt", MESSAGE_TEXT("Allumer la mèche de la charge ? Éloignez ensuite vos hommes : l'explosion emportera "
                                "tout alentour.\r\n")},
    {"cave.txt", MESSAGE_TEXT("Voulez-vous descendre dans la grotte ?\r\n")},
    {"caveout.txt", MESSAGE_TEXT("Voulez-vous sortir de la grotte ?\r\n")},
    {"trapdoor.txt", MESSAGE_TEXT("Une trappe mène sous terre. Voulez-vous descendre ?\r\n")},
    {"waterfal.txt", MESSAGE_TEXT("Un passage s'ouvre derrière la cascade. Voulez-vous le prendre ?\r\n")},
    {"netsnow.txt",
     MESSAGE_TEXT("Cette carte se joue d'ordinaire sous la neige. Voulez-vous jouer par temps de neige ?\r\n")},
    {"selconf.txt", MESSAGE_TEXT("Aucun homme n'est encore choisi.\r\n")},
    {"scenfull.txt", MESSAGE_TEXT("Jouer toute la campagne,\r\nou une seule mission ?\r\n")},
    {"traitor.txt", MESSAGE_TEXT("%1 : « Suivez-moi, je connais le chemin. »\r\n")},

    // The failure reports.
    {"mbox17.txt", MESSAGE_TEXT("Le garde est arrivé au nord-est avant que vous ayez rejoint votre compagnon : "
                                "celui-ci a été exécuté dans le camp. La mission a échoué.\r\n")},
    {"capture.txt",
     MESSAGE_TEXT("Vous deviez ramener un prisonnier : vous rentrez les mains vides. La mission a échoué.\r\n")},
    {"message.txt",
     MESSAGE_TEXT("Vous êtes rentrés sans le messager : son message ne parviendra pas. La mission a échoué.\r\n")},
    {"missing.txt", MESSAGE_TEXT("Un homme du groupe manque à l'appel. La mission a échoué.\r\n")},
    {"killed.txt",
     MESSAGE_TEXT("Le temps est écoulé et aucun éclaireur ennemi n'est tombé. La mission a échoué.\r\n")},

    // The tutorial: one page a step, then the pages of the companions who
    // join on the way (the page of unit 1 teaches step 5, unit 3's step 8,
    // unit 6's step 16).
    {"tut0.txt",
     MESSAGE_TEXT("Bienvenue dans l'apprentissage ! Chaque page vous apprend un geste. Cliquez du bouton gauche "
                  "sur votre chef pour le sélectionner, puis sur le sol, vers l'est, pour l'y envoyer. Dès qu'il "
                  "aura fait quelques pas, la leçon suivante s'ouvrira. Les flèches du clavier font défiler la "
                  "carte.\r\n")},
    {"tut1.txt",
     MESSAGE_TEXT("La chasse. Un ours rôde au sud-est. Sélectionnez vos hommes : tirez un cadre autour d'eux en "
                  "tenant le bouton gauche. Cliquez ensuite du bouton droit sur l'ours pour l'attaquer, et "
                  "abattez-le.\r\n")},
    {"tut2.txt",
     MESSAGE_TEXT("Le butin. Un cerf broute au nord-est. Abattez-le : il laissera sa peau sur le sol. Cliquez du "
                  "bouton droit sur la peau pour que l'homme sélectionné aille la ramasser. Si le cerf est déjà "
                  "tombé, ramassez simplement sa peau.\r\n")},
    {"tut3.txt",
     MESSAGE_TEXT("La longue-vue. L'un de vos hommes en porte une dans son sac ; un autre sait s'en servir. "
                  "Consultez leurs fiches (bouton droit sur un portrait du panneau Groupe), faites glisser la "
                  "longue-vue sur le visage de celui qui connaît la compétence Télescope, sélectionnez-le, puis "
                  "cliquez sur le bouton Télescope de la barre du bas.\r\n")},
    {"tut4.txt",
     MESSAGE_TEXT("Un compagnon. Un homme vous attend plus à l'est. Allez à sa rencontre : il se joindra à "
                  "votre groupe.\r\n")},
    {"tut5.txt",
     MESSAGE_TEXT("%1 se joint à vous. Il ne sait pas encore se servir d'une longue-vue : qu'il se tienne tout "
                  "près de celui qui la connaît pendant que celui-ci l'utilise, et il l'apprendra en le "
                  "regardant.\r\n")},
    {"tut6.txt",
     MESSAGE_TEXT("Les groupes. Tirez un cadre autour de plusieurs hommes en tenant le bouton gauche : ils sont "
                  "sélectionnés ensemble, et un clic sur le sol les envoie tous en gardant leur disposition. "
                  "Sélectionnez ainsi vos hommes.\r\n")},
    {"tut7.txt", MESSAGE_TEXT("Les grottes. Deux entrées de grotte s'ouvrent plus à l'est. Envoyez un homme sur l'une "
                              "d'elles et répondez Oui : il descendra sous terre.\r\n")},
    {"tut8.txt", MESSAGE_TEXT("%1 vous attendait sous terre et se joint à vous. Trouvez une autre sortie de la grotte "
                              "pour remonter à la surface.\r\n")},
    {"tut9.txt",
     MESSAGE_TEXT("La médecine. Un homme qui connaît la compétence Médecine soigne les blessés s'il porte un "
                  "flacon d'onguent ou une trousse médicale. Sélectionnez-le et cliquez sur son bouton Médecine, "
                  "dans la barre du bas.\r\n")},
    {"tut9a.txt", MESSAGE_TEXT("%1 se joint à vous. Il sait soigner : gardez-le près de vos blessés.\r\n")},
    {"tut9b.txt", MESSAGE_TEXT("%1 se joint à vous et vous accompagnera jusqu'à la fin de l'apprentissage.\r\n")},
    {"tut10.txt",
     MESSAGE_TEXT("Les explosifs. Une cabane se dresse plus à l'est, une charge de poudre à l'intérieur. "
                  "Amenez sur la charge un homme qui porte des allumettes et répondez Oui pour allumer la mèche, "
                  "puis éloignez tout le monde avant l'explosion.\r\n")},
    {"tut11.txt",
     MESSAGE_TEXT("La barricade. Un homme qui porte une hache et connaît la compétence Barricade abat du bois "
                  "et dresse une barricade là où il se tient. Sélectionnez-le, cliquez sur son bouton Barricade "
                  "et attendez qu'il ait fini.\r\n")},
    {"tut12.txt",
     MESSAGE_TEXT("La fosse. Un homme qui porte une pelle et connaît la compétence Piège creuse une fosse où "
                  "l'ennemi tombera. Sélectionnez-le, cliquez sur son bouton Piège et laissez-le creuser jusqu'au "
                  "bout.\r\n")},
    {"tut13.txt",
     MESSAGE_TEXT("Le déguisement. Un homme qui porte une peau de cerf et connaît la compétence Cerf se "
                  "déguise en cerf et passe inaperçu. Sélectionnez-le et cliquez sur son bouton Cerf.\r\n")},
    {"tut13a.txt", MESSAGE_TEXT("%1 se joint à vous. Il sait se déguiser en cerf.\r\n")},
    {"tut14.txt",
     MESSAGE_TEXT("Le raton-laveur. Un homme qui connaît la compétence Contrôle des Ratons-Laveurs envoie un "
                  "raton-laveur chercher un objet : la bête le rapporte et le dépose à ses pieds. Faites-lui "
                  "apporter les explosifs.\r\n")},
    {"tut15.txt", MESSAGE_TEXT("Un dernier compagnon. Un homme vous attend plus loin vers l'est : allez à sa "
                               "rencontre.\r\n")},
    {"tut15a.txt",
     MESSAGE_TEXT("%1 se joint à vous pour la dernière étape. Ouvrez la fenêtre des formations (bouton de la "
                  "barre de droite), choisissez une formation et une direction, puis cliquez sur OK : vos "
                  "hommes s'y rangent.\r\n")},
    {"tut16.txt", MESSAGE_TEXT("Les formations. Ouvrez la fenêtre des formations (bouton de la barre de droite), "
                               "choisissez une formation et une direction, puis cliquez sur OK : vos hommes s'y "
                               "rangent.\r\n")},
    {"tut17.txt",
     MESSAGE_TEXT("Les pièges. Un collet est tendu plus à l'est. Un homme qui connaît la compétence Piège peut "
                  "le retirer : sélectionnez-le, ouvrez le menu des ordres (bouton de la barre de droite) et "
                  "choisissez Retirer.\r\n")},
    {"tut18.txt",
     MESSAGE_TEXT("Prendre. Dans le menu des ordres, l'ordre Prendre envoie l'homme sélectionné ramasser les "
                  "objets qui se trouvent près de lui. Donnez-le à un homme qui se tient près d'un objet.\r\n")},
    {"tut19.txt",
     MESSAGE_TEXT("Le combat. Des soldats ennemis tiennent l'est de la carte. Placez vos hommes, donnez-leur "
                  "l'ordre Feu A Volonté et abattez l'ennemi jusqu'au dernier pour achever "
                  "l'apprentissage.\r\n")},
};

// The help of the characteristics (kind 5, by the help index the sheet and
// the character window give them) and of the skills (index 21 + skill).
const message_text_file help_texts[] = {
    {"help1.txt",
     MESSAGE_TEXT("Santé : les forces qui restent au personnage. Une blessure la fait baisser ; à zéro, il "
                  "meurt.\r\n")},
    {"help2.txt",
     MESSAGE_TEXT("Force : la puissance des coups au corps à corps et la charge que le personnage porte.\r\n")},
    {"help3.txt", MESSAGE_TEXT("Tir : l'adresse du personnage au mousquet, au pistolet et à l'arc.\r\n")},
    {"help4.txt", MESSAGE_TEXT("Intelligence : plus elle est grande, plus le personnage peut apprendre de "
                               "compétences.\r\n")},
    {"help7.txt",
     MESSAGE_TEXT("Expérience : elle croît à chaque mission ; un personnage expérimenté réagit plus vite.\r\n")},
    {"help8.txt", MESSAGE_TEXT("Moral : un personnage dont le moral tombe trop bas peut prendre la fuite.\r\n")},
    {"help9.txt", MESSAGE_TEXT("Vitesse : le pas du personnage sur le terrain.\r\n")},
    {"help21.txt",
     MESSAGE_TEXT("Médecine : soigne un blessé. Il faut un flacon d'onguent ou une trousse médicale.\r\n")},
    {"help22.txt", MESSAGE_TEXT("Carte : montre la carte de la région. Il faut porter une carte.\r\n")},
    {"help23.txt",
     MESSAGE_TEXT("Contrôle des Loups : fait d'un loup un compagnon qui suit et défend son maître.\r\n")},
    {"help24.txt",
     MESSAGE_TEXT("Camouflage : le personnage se cache dans les feuillages ; l'ennemi ne le voit plus de "
                  "loin.\r\n")},
    {"help25.txt", MESSAGE_TEXT("Pister : montre les traces de pas d'un ennemi.\r\n")},
    {"help26.txt", MESSAGE_TEXT("Piège : tend un collet avec une corde, ou creuse une fosse avec une pelle.\r\n")},
    {"help27.txt",
     MESSAGE_TEXT("Dialecte : le personnage parle la langue des Indiens ; ils le laissent approcher.\r\n")},
    {"help28.txt", MESSAGE_TEXT("Télescope : avec une longue-vue, le personnage voit très loin devant lui.\r\n")},
    {"help29.txt",
     MESSAGE_TEXT("Barricade : avec une hache, le personnage abat du bois et dresse une barricade.\r\n")},
    {"help30.txt", MESSAGE_TEXT("Canon : le personnage sert le canon près duquel il se tient.\r\n")},
    {"help31.txt", MESSAGE_TEXT("Nager : le personnage traverse l'eau à la nage.\r\n")},
    {"help32.txt", MESSAGE_TEXT("Oeil d'Aigle : le personnage voit plus loin que les autres.\r\n")},
    {"help33.txt", MESSAGE_TEXT("Contrôle des Ours : fait d'un ours un compagnon qui suit et défend son maître.\r\n")},
    {"help34.txt", MESSAGE_TEXT("Embuscade : le personnage attend l'ennemi caché et le surprend.\r\n")},
    {"help35.txt", MESSAGE_TEXT("Cerf : avec une peau de cerf, le personnage se déguise en cerf.\r\n")},
    {"help36.txt", MESSAGE_TEXT("Castor : avec une peau de castor, le personnage se déguise en castor.\r\n")},
    {"help37.txt", MESSAGE_TEXT("Contrôle des Ratons-Laveurs : envoie un raton-laveur chercher un objet.\r\n")},
};

// Each item's name and use, for its help (kind 24): "object%d.txt".
const char* const item_help[70] = {
    MESSAGE_TEXT("Rien."),
    MESSAGE_TEXT("Clé en Or : elle ouvre les portes fermées à clé."),
    MESSAGE_TEXT("Croix en Argent : elle protège celui qui la porte des créatures de la nuit."),
    MESSAGE_TEXT("Clé en Bronze : elle ouvre certaines serrures."),
    MESSAGE_TEXT("Eau : une gourde pleine."),
    MESSAGE_TEXT("Pièce d'Or : de quoi payer le fournisseur."),
    MESSAGE_TEXT("Piège : un piège à mâchoires tendu sur le sol."),
    MESSAGE_TEXT("Piège : un collet tendu sur le sol."),
    MESSAGE_TEXT("Parchemin : un message écrit."),
    MESSAGE_TEXT("Calepin : des notes prises en chemin."),
    MESSAGE_TEXT("Journal : le journal d'un voyageur."),
    MESSAGE_TEXT("Carte : la carte de la région, pour la compétence Carte."),
    MESSAGE_TEXT("Carte au Trésor : une croix y marque une cachette."),
    MESSAGE_TEXT("Pelle : avec la compétence Piège, elle sert à creuser une fosse."),
    MESSAGE_TEXT("Corde : avec la compétence Piège, elle sert à tendre un collet ; elle sert aussi à délivrer un "
                 "prisonnier."),
    MESSAGE_TEXT("Télescope : une longue-vue, pour la compétence Télescope."),
    MESSAGE_TEXT("Hache : une arme de corps à corps ; avec la compétence Barricade, elle abat du bois."),
    MESSAGE_TEXT("Peau de Cerf : avec la compétence Cerf, elle permet de se déguiser en cerf."),
    MESSAGE_TEXT("Peau de Raton-Laveur : une peau que le fournisseur achète."),
    MESSAGE_TEXT("Peau de Castor : avec la compétence Castor, elle permet de se déguiser en castor."),
    MESSAGE_TEXT("Peau d'Ours : une peau que le fournisseur achète cher."),
    MESSAGE_TEXT("Arc Rapide : un arc silencieux qui tire vite."),
    MESSAGE_TEXT("Mousquet : il tire loin et fort, mais se recharge lentement."),
    MESSAGE_TEXT("Allumettes : elles allument la mèche d'une charge de poudre."),
    MESSAGE_TEXT("Explosif : de la poudre pour faire sauter un obstacle."),
    MESSAGE_TEXT("Livre : sa lecture enseigne une compétence."),
    MESSAGE_TEXT("Flacon d'Onguent : pour soigner, avec la compétence Médecine."),
    MESSAGE_TEXT("Trousse Médicale : pour soigner, avec la compétence Médecine."),
    MESSAGE_TEXT("Précision Mousquet : le mousquet touche plus souvent."),
    MESSAGE_TEXT("Tir Rapide : le mousquet se recharge plus vite."),
    MESSAGE_TEXT("Portée Mousquet : le mousquet tire plus loin."),
    MESSAGE_TEXT("Dégâts des Tirs : les balles blessent plus gravement."),
    MESSAGE_TEXT("Couteau : une arme de corps à corps qu'on peut aussi lancer."),
    MESSAGE_TEXT("Assiettes : de la vaisselle, que le fournisseur achète."),
    MESSAGE_TEXT("Raquettes : pour marcher dans la neige."),
    MESSAGE_TEXT("Torche : elle éclaire la nuit et peut allumer une mèche."),
    MESSAGE_TEXT("Vêtements Propres : une tenue propre."),
    MESSAGE_TEXT("Patte de Lapin : un porte-bonheur."),
    MESSAGE_TEXT("Méthode de Français : pour apprendre la langue de l'ennemi."),
    MESSAGE_TEXT("Livret Tactique : les leçons d'un vieil officier."),
    MESSAGE_TEXT("Lunettes : pour y voir clair."),
    MESSAGE_TEXT("Explosifs : une charge de poudre ; un homme muni d'allumettes ou d'une torche peut en allumer la "
                 "mèche."),
    MESSAGE_TEXT("Traces de Pas : quelqu'un est passé par ici."),
    MESSAGE_TEXT("Pistolet d'Argent : une arme légère et précise."),
    MESSAGE_TEXT("Squelette : les restes d'un malheureux."),
    MESSAGE_TEXT("Cadavre : un soldat britannique tombé ici."),
    MESSAGE_TEXT("Cadavre : un soldat français tombé ici."),
    MESSAGE_TEXT("Barrage de Castors : des branches entassées par les castors."),
    MESSAGE_TEXT("Barrage de Castors : des branches entassées par les castors."),
    MESSAGE_TEXT("Barrage de Castors : des branches entassées par les castors."),
    MESSAGE_TEXT("Barrage de Castors : des branches entassées par les castors."),
    MESSAGE_TEXT("Barrage de Castors : des branches entassées par les castors."),
    MESSAGE_TEXT("Barrage de Castors : des branches entassées par les castors."),
    MESSAGE_TEXT("Barrage de Castors : des branches entassées par les castors."),
    MESSAGE_TEXT("Barrage de Castors : des branches entassées par les castors."),
    MESSAGE_TEXT("Barrage de Castors : des branches entassées par les castors."),
    MESSAGE_TEXT("Barrage de Castors : des branches entassées par les castors."),
    MESSAGE_TEXT("Portée Arc : l'arc tire plus loin."),
    MESSAGE_TEXT("Précision Arc : l'arc touche plus souvent."),
    MESSAGE_TEXT("Dégâts Arc : les flèches blessent plus gravement."),
    MESSAGE_TEXT("Dégâts Hache : la hache frappe plus fort."),
    MESSAGE_TEXT("Portée Hache : la hache se lance plus loin."),
    MESSAGE_TEXT("Drapeau : le drapeau de la première équipe."),
    MESSAGE_TEXT("Drapeau : le drapeau de la deuxième équipe."),
    MESSAGE_TEXT("Drapeau : le drapeau de la troisième équipe."),
    MESSAGE_TEXT("Drapeau : le drapeau de la quatrième équipe."),
    MESSAGE_TEXT("Rocher : le rocher de la première équipe."),
    MESSAGE_TEXT("Rocher : le rocher de la deuxième équipe."),
    MESSAGE_TEXT("Rocher : le rocher de la troisième équipe."),
    MESSAGE_TEXT("Rocher : le rocher de la quatrième équipe."),
};

// The skills' names as the not-ready notice (kind 9, which keeps its file's
// lines) says them.
const char* const skill_names[17] = {
    MESSAGE_TEXT("Médecine"),
    MESSAGE_TEXT("Carte"),
    MESSAGE_TEXT("Contrôle des Loups"),
    MESSAGE_TEXT("Camouflage"),
    MESSAGE_TEXT("Pister"),
    MESSAGE_TEXT("Piège"),
    MESSAGE_TEXT("Dialecte"),
    MESSAGE_TEXT("Télescope"),
    MESSAGE_TEXT("Barricade"),
    MESSAGE_TEXT("Canon"),
    MESSAGE_TEXT("Nager"),
    MESSAGE_TEXT("Oeil d'Aigle"),
    MESSAGE_TEXT("Contrôle des Ours"),
    MESSAGE_TEXT("Embuscade"),
    MESSAGE_TEXT("Cerf"),
    MESSAGE_TEXT("Castor"),
    MESSAGE_TEXT("Contrôle des Ratons-Laveurs"),
};

// Builds a numbered file name, as "help%d.txt" with 7 gives "help7.txt". The format reaches
// snprintf as a variable, so it must hold exactly one %d and no other conversion. The buffer takes
// 31 characters and the closing zero, and anything longer would be cut; the longest names made
// here, such as "object69.txt", have 12. The return converts the local array to a std::string, so
// the caller gets its own copy and not a pointer into a dead stack frame.
std::string message_file_name(const char* format, int n) {
  char name[32];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

}  // namespace

// Writes the two tables first, then the families of files whose names are made from a number: 40
// help pages less those the table already gave, 17 skill notices, 70 item helps, 37 messenger
// texts and 63 joiner texts. The result is true only if every write succeeded. A failure doesn't
// stop the run, nor does it remove what was already written, and the caller learns only that
// something failed, not which file.
bool write_message_texts(const std::string& dir) {
  // Starts true and can only turn false: each later line combines it with a new result, so one
  // failure lasts to the return.
  bool ok = true;
  // write_text stands before "&& ok" on purpose. The operator skips its right side when the left
  // is false, so with ok first a single failure would leave all the following files unwritten. The
  // other loops keep the same order.
  for (const message_text_file& t : message_texts) ok = write_text(dir, t.file, t.text) && ok;
  // The skill pages must follow the order of skill_names, because both are reached from the same
  // skill number: skill 7 has its name at skill_names[7], "Télescope", and its page in help28.txt,
  // since 21 + 7 = 28. The last skill, 16, ends at help37.txt. The characteristics use 1 to 4 and
  // 7 to 9, which leaves gaps for the next loop to fill.
  for (const message_text_file& t : help_texts) ok = write_text(dir, t.file, t.text) && ok;
  // The help indices nothing names: how to get help.
  const std::string general = MESSAGE_TEXT(
      "Cliquez du bouton droit sur un mot en couleur, un bouton de compétence ou un objet pour en savoir "
      "plus.\r\n");
  // Goes through every help index from 0 to 39 so that none is left without a file. The table
  // names 24 of them, so the general text goes to the other 16: 0, 5, 6, 10 to 20, 38 and 39. A
  // page added to the table drops out of this set by itself, but one numbered 40 or more would
  // need a higher bound if the gaps below it are to be filled as well.
  for (int i = 0; i < 40; ++i) {
    // The name is built exactly as the table spells it, without leading zeros, because the match
    // below is made on the whole name and not on the number. A row written as "help07.txt" would
    // not match index 7, and the general text would then go to help7.txt.
    const std::string name = message_file_name("help%d.txt", i);
    // Starts again at false for each index; carried over, one match would suppress the general
    // text for all the indices after it.
    bool named = false;
    // Compares characters, not addresses, because the left side is a std::string. There is no
    // early exit, but once a row has matched, the "||" skips the remaining comparisons. The search
    // is linear for each index, which costs little with 40 indices and 24 rows.
    for (const message_text_file& t : help_texts) named = named || name == t.file;
    // Without this test the general text would replace the specific pages, since the table was
    // written before this loop. Index 7 finds its row and is left alone; index 5 finds none and
    // gets the general text.
    if (!named) ok = write_text(dir, name, general) && ok;
  }
  // The bound must match the size of skill_names. The first piece is wrapped in std::string
  // because two plain character pointers can't be joined with "+"; the rest then appends to it.
  // Its trailing space separates it from the name. The line breaks are fixed since this kind keeps
  // its file's lines: skill 7 gives "La compétence Télescope", then "n'est pas encore prête :
  // attendez que sa", then the line about the gauge. The longest name, "Contrôle des
  // Ratons-Laveurs", makes a first line of 41 characters, which a change of wording has to reckon
  // with.
  for (int skill = 0; skill < 17; ++skill)
    ok = write_text(dir, message_file_name("sphelp%d.txt", skill),
                    std::string(MESSAGE_TEXT("La compétence ")) + skill_names[skill] +
                        MESSAGE_TEXT("\r\nn'est pas encore prête : attendez que sa\r\njauge, à gauche de son bouton, "
                                     "soit pleine.\r\n")) &&
         ok;
  // The position in item_help is the item's number, so object13.txt gets the shovel's text and
  // object16.txt the axe's. A line inserted in the middle would shift every later item to the
  // wrong help, which is why the ten equal beaver dam entries, 47 to 56, are each written out. The
  // entries have no line end of their own, unlike the tables above, so it is added here. The bound
  // and the array must both stay at 70: with fewer texts the remaining pointers would be null, and
  // a std::string can't be built from one.
  for (int kind = 0; kind < 70; ++kind)
    ok = write_text(dir, message_file_name("object%d.txt", kind), std::string(item_help[kind]) + "\r\n") && ok;
  // All 37 files, speech0.txt to speech36.txt, get the same words; only the name depends on the
  // level. The bound is inclusive and equals that of the level loop in the front-end texts, so a
  // level added there needs this one raised too. To give one level its own message, choose the
  // text by number inside the call, as the joiners' loop below does, so that no file is written
  // twice.
  for (int level = 0; level <= 36; ++level)
    ok = write_text(dir, message_file_name("speech%d.txt", level),
                    MESSAGE_TEXT(
                        "Un messager vous rejoint avec des nouvelles du commandant : poursuivez la mission et "
                        "restez sur vos gardes.\r\n")) &&
         ok;
  // The one of the British farmers' class who joins a party is level 8's
  // settler's wife.
  for (int roster_id = 0; roster_id <= 62; ++roster_id)
    ok = write_text(dir, message_file_name("pickup%d.txt", roster_id),
                    roster_id == settler_wife_roster
                        ? MESSAGE_TEXT("%1 se joint à votre groupe. Sélectionnez-la pour lui donner vos ordres.\r\n")
                        : MESSAGE_TEXT(
                              "%1 se joint à votre groupe. Sélectionnez-le pour lui donner vos ordres.\r\n")) &&
         ok;
  // Covers both tables and all the numbered files, since each of the loops above feeds the same
  // flag.
  return ok;
}

}  // namespace gen

#undef MESSAGE_TEXT
