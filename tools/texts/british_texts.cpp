// The briefing's texts of the British levels, in French and Windows-1252
// with CR LF line ends as the game's text files have, and the speech files
// the levels' events play.
#include "tools/levels/british_levels.h"

namespace gen {

namespace {

// Levels 1 to 18: what is there, what to do, and the objectives in a line.
constexpr level_texts british_texts[18] = {
    {"Mission 1. Une patrouille fran\xe7"
     "aise de trois hommes fait sa ronde au nord du mur ; elle passe \xe0 quelques pas de son bout est. Chassez-la "
     ": abattez au moins un de ses hommes, puis ramenez tout le groupe au drapeau d'arriv\xe9"
     "e.\r\nTouche 0 : tout le groupe, touche 1 : le chef ; un clic sur un portrait choisit un homme, MAJ et "
     "clic en ajoutent. Un clic sur le sol y envoie les hommes choisis, un clic droit sur un ennemi les y lance "
     "; ils tirent seuls sur l'ennemi qui passe devant eux. Gardez le chef en retrait : s'il tombe, la mission "
     "est perdue.\r\nUn pi\xe8ge \xe0 corde est tendu \xe0 l'ouest, un pi\xe8ge \xe0 m\xe2"
     "choires au nord du mur, en face du drapeau d'arriv\xe9"
     "e.\r\n",
     "Objectifs : abattre au moins un homme de la patrouille, puis revenir au drapeau d'arriv\xe9"
     "e avec tout le groupe.\r\n"},
    {"Mission 2. L'hiver est venu. Trois soldats fran\xe7"
     "ais montent la garde au nord du mur ; derri\xe8re eux, un parti de guerre se repose autour de ses deux "
     "feux. Passez le bout est du mur et tirez sur les sentinelles depuis vos positions, group\xe9s, le chef "
     "en retrait : celui qui charge seul tombe. Laissez le camp en paix. Apr\xe8s le premier combat, revenez "
     "au drapeau d'arriv\xe9"
     "e.\r\nUn pi\xe8ge \xe0 m\xe2"
     "choires est tendu au nord du mur, en face du drapeau d'arriv\xe9"
     "e.\r\n",
     "Objectifs : engager les sentinelles, puis revenir au drapeau d'arriv\xe9"
     "e avec tout le groupe.\r\n"},
    {"Mission 3. Une reconnaissance de nuit. Des soldats fran\xe7"
     "ais campent autour d'un feu au nord-est ; une sentinelle fait sa ronde \xe0 l'ouest de leur camp. Trouvez-les "
     "et engagez-les, puis revenez au drapeau d'arriv\xe9"
     "e. Votre second doit rentrer vivant, et gardez le chef en retrait.\r\nUne grotte s'ouvre au nord-est "
     "du drapeau d'arriv\xe9"
     "e.\r\nUn pi\xe8ge \xe0 m\xe2"
     "choires est tendu au nord du mur, en face du drapeau d'arriv\xe9"
     "e.\r\n",
     "Objectifs : engager l'ennemi, puis revenir au drapeau d'arriv\xe9"
     "e ; votre second doit survivre.\r\n"},
    {"Mission 4. Un guide marche avec vous ; on le dit s\xfbr, restez pourtant sur vos gardes. Lui seul a la "
     "cl\xe9 de la maison du nord-ouest, au-del\xe0 du mur. Allez \xe0 sa rencontre, juste \xe0 l'est du groupe "
     ": il vous y m\xe8nera. Entrez-y avec lui, puis retournez en h\xe2te au drapeau d'arriv\xe9"
     "e, le Rocher Blanc.\r\nDans la maison du sud-est, au-del\xe0 de la petite cabane vide \xe0 l'est du "
     "drapeau, un soldat fran\xe7"
     "ais sans arme garde une charge de poudre : un homme muni d'allumettes peut l'allumer.\r\n",
     "Objectifs : entrer avec le guide dans la maison du nord-ouest, puis revenir au drapeau d'arriv\xe9"
     "e.\r\n"},
    {"Mission 5. La ferme au sud du mur doit tenir jusqu'\xe0 l'arriv\xe9"
     "e des renforts, \xe0 la fin du sablier ; si ses deux fermiers tombent, la mission est perdue. Les Fran\xe7"
     "ais viennent par vagues du bois au nord-ouest, contournent le bout est du mur et descendent sur la ferme "
     "; le soldat de la premi\xe8re vague, s'il tombe, revient par le bord ouest tant que le sablier n'est pas "
     "vide. Postez vos "
     "hommes au bout est du mur, tout contre lui, tourn\xe9s vers le nord (clic droit sur le sol au nord) : de "
     "l\xe0 ils tirent par-dessus le mur et couvrent la ferme. Le chef en retrait, au sud de la ferme.\r\nUne "
     "grotte s'ouvre dans les bois de l'est, au-del\xe0 du ruisseau.\r\n",
     "Objectifs : tenir la ferme jusqu'\xe0 la fin du sablier ; l'un de ses deux fermiers au moins doit vivre.\r\n"},
    {"Mission 6. Un poste fran\xe7"
     "ais garde la piste \xe0 l'ouest du pont du sud : suivez-la vers l'est, abattez un de ses hommes, puis "
     "revenez au camp des rangers, au drapeau. Un tra\xeetre pass\xe9 aux Fran\xe7"
     "ais se cache dans la cabane \xe0 l'est du pont.\r\nUne grotte s'ouvre au nord-est ; une trappe et un "
     "tourbillon y m\xe8nent aussi.\r\n",
     "Objectifs : abattre un homme du poste du pont du sud, puis revenir au drapeau d'arriv\xe9"
     "e.\r\n"},
    {"Mission 7. De nuit, un canon fran\xe7"
     "ais tient la rive est, au bout de la piste, au-del\xe0 du pont du sud : faites taire son servant, puis "
     "revenez au drapeau.\r\nEnvoyez d'abord le groupe sur le pont du sud, puis au-del\xe0, \xe0 l'aller comme "
     "au retour ; le pont du nord est gard\xe9. Une grotte s'ouvre loin au nord-ouest.\r\n",
     "Objectifs : faire taire le canon de la rive est, puis revenir au drapeau d'arriv\xe9"
     "e.\r\n"},
    {"Mission 8. Des pillards ont enlev\xe9 Mary Hutton, la femme d'un colon, et la retiennent dans leur camp "
     "au nord-est, de l'autre c\xf4t\xe9 du ruisseau. Rejoignez-la avant la fin du sablier, puis ramenez-la "
     "au drapeau d'arriv\xe9"
     "e. Si le temps s'\xe9"
     "coule, ils la tueront. Tant que personne ne l'a rejointe, les pillards attendent sans bouger, et vos "
     "hommes ne tirent pas d'eux-m\xeames sur un homme qui attend, m\xeame \xe0 deux pas : un clic droit sur "
     "l'un d'eux y lance les hommes choisis. D\xe8s que l'un des v\xf4tres rejoint Mary, tout le camp prend "
     "les armes. Tant que le sablier n'est pas vide, leurs soldats tomb\xe9s reviennent, par le bord sud \xe0 "
     "l'est.\r\n",
     "Objectifs : d\xe9livrer Mary Hutton et la ramener vivante au drapeau d'arriv\xe9"
     "e avant la fin du sablier.\r\n"},
    {"Mission 9. Deux soldats fran\xe7"
     "ais gardent la cabane \xe0 l'est du drapeau : chassez-les. Puis un homme muni d'allumettes (le magasin "
     "en vend) allume la charge de poudre de la cabane ; \xe9loignez-vous tous, puis revenez au drapeau d'arriv\xe9"
     "e.\r\nUne grotte s'ouvre au sud-ouest ; un pi\xe8ge \xe0 m\xe2"
     "choires est tendu au nord du mur.\r\n",
     "Objectifs : chasser la garde, allumer la charge de poudre de la cabane (sur la charge, le bouton "
     "de la m\xe8"
     "che s'affiche en bas \xe0 droite), puis revenir au drapeau d'arriv\xe9"
     "e.\r\n"},
    {"Mission 10. Rudd, un guide, attend au sud de sa cabane, au nord-est ; trois guerriers campent entre lui et "
     "vous. Rejoignez-le : d\xe8s qu'il est des v\xf4tres, la mission est remplie. Vos hommes tirent seuls devant "
     "eux ; un clic droit sur le sol les tourne, sur un ennemi les y envoie. Grotte au sud-ouest, une b\xeate vit "
     "dans son eau.\r\n",
     "Objectifs : rejoindre Rudd ; d\xe8s qu'il est avec vous, la mission est accomplie (le drapeau ne suffit pas). "
     "Si votre chef tombe, la mission est perdue.\r\n"},
    {"Mission 11. Nuit. Ralliez Stroud (bois de l'est), puis tenez le drapeau tourn\xe9s au sud (clic droit au "
     "sol) : des guerriers en montent, l'arc porte plus loin que le mousquet et l'on ne voit pas derri\xe8re "
     "soi. Laissez le camp du sud-ouest.\r\n",
     "Objectifs : rallier Stroud, tenir le drapeau jusqu'\xe0 l'aube, abattre au moins un ennemi, \xeatre tous au "
     "drapeau \xe0 l'aube.\r\n"},
    {"Mission 12. Le lac barre la carte du nord au sud : traversez-le en canot jusqu'au camp fran\xe7"
     "ais de la rive est, engagez-le, puis revenez au drapeau d'arriv\xe9"
     "e.\r\nLe canot ne prend qu'un passager : cliquez sur un seul homme puis sur le canot, ensuite sur le canot et "
     "sur l'autre rive. Les autres attendent au drapeau.\r\n",
     "Objectifs : engager le camp de la rive est, puis revenir au drapeau d'arriv\xe9"
     "e.\r\n"},
    {"Mission 13. Des soldats fran\xe7"
     "ais gardent le nord, le dos tourn\xe9, \xe0 une port\xe9"
     "e de mousquet du drapeau d'arriv\xe9"
     "e ; la sentinelle bless\xe9"
     "e, la plus proche, porte la cl\xe9 de bronze de la r\xe9serve du nord-ouest. Engagez-les et battez-les "
     ": quand plus aucun ne vous fait face, le groupe revenu tout entier au drapeau d'arriv\xe9"
     "e, sans plus combattre, a gagn\xe9 la bataille.\r\nAu sud du drapeau s'ouvre une grotte ; prenez "
     "garde \xe0 ce qui vit dans son lac.\r\n",
     "Objectifs : battre les soldats du nord, puis revenir au drapeau d'arriv\xe9"
     "e avec tout le groupe.\r\n"},
    {"Mission 14. Le poste de traite est aux mains des marchands fran\xe7"
     "ais et de leur escorte. Un trappeur, Jacob Moss, attend au sud de l'\xe9tang gel\xe9, au sud-est : "
     "rejoignez-le en longeant le bord sud, hors de vue du poste ; d\xe8s qu'il est des v\xf4tres, la mission est "
     "remplie. Sinon, tenez jusqu'\xe0 la fin du sablier.\r\n",
     "Objectifs : rejoindre le trappeur, ou tenir jusqu'\xe0 la fin du sablier ; tant qu'il coule, les marchands "
     "abattus reviennent par le nord.\r\n"},
    {"Mission 15. Trois soldats fran\xe7"
     "ais campent autour d'un feu au nord ; leur officier, sans arme, se tient au nord de leur camp. Approchez-vous "
     "de lui pour le faire prisonnier, abattez au moins un de ses hommes, puis ramenez-le au drapeau d'arriv\xe9"
     "e.\r\nAu sud, un passage s'ouvre derri\xe8re une cascade ; une araign\xe9"
     "e g\xe9"
     "ante hante la grotte.\r\nUn pi\xe8ge \xe0 m\xe2"
     "choires est tendu au nord du mur, en face du drapeau d'arriv\xe9"
     "e.\r\n",
     "Objectifs : capturer l'officier, abattre un ennemi, puis revenir au drapeau d'arriv\xe9"
     "e avec le prisonnier.\r\n"},
    {"Mission 16. Un terrain d'exercice : un canon, une pelle et un loup sauvage. Au sud-est, un soldat fran\xe7"
     "ais et son officier sans arme : abattez le soldat, faites l'officier prisonnier en vous approchant de lui, puis "
     "revenez au drapeau d'arriv\xe9"
     "e.\r\n",
     "Objectifs : abattre le soldat, capturer l'officier, puis revenir au drapeau d'arriv\xe9"
     "e.\r\n"},
    {"Mission 17. Le fortin garde le pont du ruisseau : deux tuniques rouges tiennent sa porte. Les Fran\xe7"
     "ais attendent au-del\xe0 du pont. Postez le groupe dans la porte et faites-en sortir un homme, pas le chef : "
     "ils accourent ; ramenez-le vite et tirez : pas un ne doit rester de ce c\xf4t\xe9 du pont. Puis rentrez tous "
     "au drapeau.\r\n",
     "Objectifs : repousser l'attaque (au moins un homme abattu, plus un Fran\xe7"
     "ais debout de ce c\xf4t\xe9 du pont), puis rentrer tous au drapeau, au fond du fortin.\r\n"},
    {"Mission 18. Fort fran\xe7"
     "ais ferm\xe9. La cl\xe9 en or est au milieu de la cabane des gardes, au sud-ouest du fort : qu'un homme, pas "
     "le chef, la prenne (clic droit). Elle ouvre la petite porte de bois du mur ouest. Le tra\xeetre est au corps "
     "de garde ; grotte \xe0 l'est. Un homme tir\xe9 dans le dos ne r\xe9pond pas : tournez-le (clic droit au "
     "sol).\r\n",
     "Objectifs : longez le mur ouest par le bois ; le porteur ouvre la petite porte, le groupe \xe0 cinq pas au "
     "sud. Entrez tous et descendez group\xe9s le long du mur : l'Indien de la cour et le garde du tra\xeetre "
     "accourent. Dedans, ouvrez la grande en vous tenant juste derri\xe8re elle. Abattez le commandant chez lui, "
     "puis revenez au drapeau.\r\n"},

};

}  // namespace

// Gives the briefing and the objectives of one level, or a null pointer for a number outside 1 to
// 18, which the caller must test for. The entries carry no level number, so their position in the
// table is what ties them to a level: inserting or moving one shifts the texts of the others. The
// pointer leads into constant data that lasts as long as the program, so nobody has to free it and
// it may be kept.
const level_texts* british_level_texts(int level) {
  // Levels count from 1 and the table from 0, so level 8 reads entry 7 and level 18 the last one,
  // entry 17; 0 and 19 give null. The range is tested before the table is touched. The 18 here
  // must agree with the size of the table: a longer table alone would leave its new levels out of
  // reach, and a higher limit alone would read past its end.
  return level >= 1 && level <= 18 ? &british_texts[level - 1] : nullptr;
}

// Builds the list of speech paths afresh on each call and hands it to the caller by value. It only
// makes names; no file is opened or looked for. The paths are relative, so the caller has to
// supply the folder that holds "waves". The speeches of all the levels come in one list, with
// nothing in the result to tell which level uses which. A new speech needs just its bare name in
// the list below, without folder or extension.
std::vector<std::string> british_level_waves() {
  // Filled with twelve names in the order of the list, with no repeats among them. The list holds
  // strings and not numbers because one name, "Traitor", has no number: it becomes
  // "waves/Traitor.wav", just as "IDS20479" becomes "waves/IDS20479.wav".
  std::vector<std::string> names;
  // The locked doors of levels 4 and 13, the settler's wife of level 8, the
  // dawn of level 11, the fort's gates of level 18, the prisoners moved
  // (levels 3 and others), the demolition's warning (9), a prisoner taken
  // (15 and 16).
  // And level 4's hero turning on the party, level 3's dynamite found.
  for (const char* line : {"IDS20479", "IDS20481", "IDS20948", "IDS20952", "IDS20973", "IDS20977", "IDS20979",
                           "IDS20983", "IDS20118", "IDS21004", "Traitor", "IDS20556"})
    names.push_back(std::string("waves/") + line + ".wav");
  // IDS20118 and IDS20983 are also among the French levels' speeches. Joining the two lists,
  // twelve names here and eight there, therefore gives twenty entries but eighteen different
  // files, which matters to code that expects each path once.
  return names;
}

}  // namespace gen
