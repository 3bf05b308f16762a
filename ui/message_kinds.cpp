/*
 * Holds the constant rows that settle a message window's title, height, background, text, sound
 * and buttons, and looks them up. A row is built by nesting helpers: row(), party() or
 * small_side() makes the base, then text(), string(), speech() and kind_file() each take a row by
 * value and return it with more fields set. message_kind_of() searches by kind number and falls
 * back on help_row, so any int yields a row. message_button_for() then turns a wanted yes, no or
 * ok into a button id which that row really has.
 */
#include "ui/message_kinds.h"

#include <algorithm>

namespace {

using C = message_content;
using N = message_number;
using S = message_speech;

// Placement of the buttons: the first at the bottom-right corner, 5 pixels
// lower; each further one 10 pixels left of the one before it. The default
// button answers Enter.
constexpr std::uint32_t at_corner = 0x1, left_of_previous = 0x1000, default_button = 0x40000000;

constexpr message_button kinds_ok_button{1, 0, "OK", 'o', at_corner | default_button, 0};
// The string-table text comes first and "Oui" is used when string 20037 is not found; the "Non"
// button has text_id 0 and so takes its literal directly.
constexpr message_button kinds_yes_button{12, 20037, "Oui", 'y', at_corner | default_button, 0};
constexpr message_button kinds_no_button{13, 0, "Non", 'n', left_of_previous, 0};
// Slots without a button are zero-filled (id 0), so the count passed with an array must match the
// slots in use: 1 for ok, 2 for yes_no. A larger count would create a blank button with id 0.
constexpr std::array<message_button, 3> ok{kinds_ok_button};
constexpr std::array<message_button, 3> yes_no{kinds_yes_button, kinds_no_button};

// With a null picture and no French one, row() leaves both pictures null and by_side false, so
// these rows depend on picture_id 14009.
constexpr const char* mbox3 = nullptr;  // string 14009 names it
constexpr const char* mbox5 = ".\\pcx\\mbox5.pcx";

// A row built field by field: the designated form keeps the table readable.
constexpr message_kind_row row(int kind, int title, int height, int picture_id, const char* picture,
                               const char* french_picture, std::array<message_button, 3> buttons, int count) {
  // Starts from the struct's defaults, so a row that never passes through text() keeps content
  // none, x 20, y 18 and wrap -1.
  message_kind_row r;
  r.kind = kind;
  r.title_id = title;
  r.height = height;
  r.picture_id = picture_id;
  r.picture = picture;
  r.french_picture = french_picture != nullptr ? french_picture : picture;
  // Tests the argument, not the stored field: after the fallback above, r.french_picture can be
  // set even when the picture is the same for both sides.
  r.by_side = french_picture != nullptr;
  r.buttons = buttons;
  r.button_count = count;
  return r;
}

// Sets the kind's own text. For numbered_file the file is a format and n says which number fills
// it: "help%d.txt" with help_index 3 names help3.txt. Both this and string() set content, so a row
// takes only one of them.
constexpr message_kind_row text(message_kind_row r, message_content c, const char* file, int x, int y, int wrap,
                                message_number n = N::none) {
  r.content = c;
  r.file = file;
  r.x = std::int16_t(x);
  r.y = std::int16_t(y);
  r.wrap = std::int16_t(wrap);
  r.number = n;
  return r;
}

constexpr message_kind_row string(message_kind_row r, int id) {
  r.content = C::string;
  r.string_id = id;
  return r;
}

// The wave shares the row's single number with the text file, so kind 9 with help_index 2 pairs
// sphelp2.txt with sphelp2.wav. Without a French wave both sides get the same name, as in kind 9;
// kind 11 has shopbuy.wav and shopbuf.wav.
constexpr message_kind_row speech(message_kind_row r, message_speech s, const char* wave,
                                  const char* french = nullptr) {
  r.speech = s;
  r.wave = wave;
  r.french_wave = french != nullptr ? french : wave;
  return r;
}

// The kind file is separate from the row's content, so a row can carry both: kind 3 has its kind
// file at (181, 23) and the side's name below it at (181, 39).
constexpr message_kind_row kind_file(message_kind_row r, int x, int y, bool spoken) {
  r.kind_file = true;
  r.kind_file_x = std::int16_t(x);
  r.kind_file_y = std::int16_t(y);
  r.kind_speech = spoken;
  return r;
}

// The pictures that depend on the side.
constexpr const char* mbox4 = ".\\pcx\\mbox4.pcx";
constexpr const char* fmbox4 = ".\\pcx\\fmbox4.pcx";
constexpr const char* fmbox = ".\\pcx\\fmbox.pcx";
constexpr const char* fmbox2 = ".\\pcx\\fmbox2.pcx";

constexpr message_kind_row party(int kind, int title, int height, std::array<message_button, 3> b, int count) {
  return row(kind, title, height, 0, mbox4, fmbox4, b, count);
}
// The British picture is given by string id 14007 and the French one by name, so by_side is true
// although picture is null.
constexpr message_kind_row small_side(int kind, int title, std::array<message_button, 3> b, int count) {
  return row(kind, title, 160, 14007, nullptr, fmbox2, b, count);
}

// Rows are found by their kind field, not their position: there is no kind 34, so kind 35 sits at
// index 34 and kind 600 at index 43. The array size must follow when a row is added or removed.
// Too many rows do not compile, while too few leave blank rows of kind 0 at the end, hidden only
// because the search stops at the real kind 0 in front.
const std::array<message_kind_row, 44> kinds = {{
    text(kind_file(party(0, 20492, 200, ok, 1), 18, 115, false), C::names_list, nullptr, 170, 30, -1),
    text(kind_file(party(1, 20492, 200,
                         {message_button{1, 0, "OK", 'o', at_corner | default_button, 0},
                          message_button{2, 20186, "ANNULER", 0, left_of_previous, 0}},
                         2),
                   18, 115, true),
         C::names_list, nullptr, 170, 30, -1),
    text(kind_file(row(2, 20493, 200, 14008, nullptr, fmbox,
                       {message_button{1, 20255, "OUI", 0, at_corner | default_button, 0},
                        message_button{2, 0, "NON", 0, left_of_previous, 0},
                        message_button{9, 20515, "CHANGER_NOM", 0, left_of_previous, 1}},
                       3),
                   18, 113, true),
         C::chosen_name, nullptr, 170, 30, -1),
    text(kind_file(small_side(3, 20496,
                              {message_button{1, 0, "OK", 'o', at_corner | default_button, 0},
                               message_button{3, 20512, "RETOUR", 0, left_of_previous, 0}},
                              2),
                   181, 23, true),
         C::allegiance, nullptr, 181, 39, -1),
    kind_file(small_side(4, 20492, ok, 1), 181, 23, true),
    text(row(5, 20500, 168, 14009, mbox3, nullptr, ok, 1), C::numbered_file, "help%d.txt", 20, 18, 360, N::help_index),
    kind_file(small_side(6, 20498,
                         {message_button{2, 20186, "ANNULER", 0, at_corner, 0},
                          message_button{4, 20518, "RETIRER", 0, left_of_previous | default_button, 0}},
                         2),
              181, 23, true),
    text(small_side(7, 20499,
                    {message_button{6, 20510, "CAMPAGNE", 0, at_corner | default_button, 0},
                     message_button{5, 20511, "MISSION", 0, left_of_previous, 0},
                     message_button{3, 20512, "RETOUR", 0, left_of_previous, 0}},
                    3),
         C::file, "scenfull.txt", 170, 30, -1),
    kind_file(small_side(8, 20492, ok, 1), 181, 23, true),
    speech(text(row(9, 20500, 104, 0, mbox5, nullptr, ok, 1), C::numbered_file, "sphelp%d.txt", 20, 18, -1,
                N::help_index),
           S::once, "sphelp%d.wav"),
    text(row(10, 0, 104, 0, mbox5, nullptr, ok, 1), C::message_text, nullptr, 20, 18, 350),
    speech(text(row(11, 20502, 104, 0, mbox5, nullptr, yes_no, 2), C::file, "shopbuy.txt", 20, 18, -1),
           S::interface_when_silent, "shopbuy.wav", "shopbuf.wav"),
    speech(text(row(12, 20502, 104, 0, mbox5, nullptr, yes_no, 2), C::file, "shopsell.txt", 20, 18, -1), S::interface,
           "shopsell.wav", "shopself.wav"),
    text(row(13, 20491, 168, 14009, mbox3, nullptr, ok, 1), C::file, "shophelp.txt", 20, 18, 360),
    text(kind_file(party(14, 20494, 200, ok, 1), 18, 115, false), C::names_list, nullptr, 170, 30, -1),
    text(kind_file(party(15, 20494, 200, ok, 1), 18, 115, false), C::names_list, nullptr, 170, 30, -1),
    text(row(16, 20505, 104, 0, mbox5, nullptr, ok, 1), C::numbered_file, "mbox%d.txt", 20, 20, 360, N::kind),
    text(row(17, 20503, 104, 0, mbox5, nullptr, ok, 1), C::file, "mbox17.txt", 20, 18, 360),
    speech(text(row(18, 20150, 104, 0, mbox5, nullptr, yes_no, 2), C::file, "safepass.txt", 20, 18, 360), S::once,
           "safepass.wav"),
    speech(text(row(19, 20504, 168, 14009, mbox3, nullptr, ok, 1), C::numbered_file, "speech%d.txt", 20, 18, 360,
                N::level),
           S::once, "speech%d.wav"),
    text(row(20, 20036, 104, 0, mbox5, nullptr, yes_no, 2), C::cave_text, nullptr, 20, 18, 350),
    text(row(21, 20487, 176, 0, ".\\pcx\\mbox6.pcx", nullptr, ok, 1), C::joining_text, nullptr, 113, 18, 270),
    speech(text(row(22, 20441, 104, 0, mbox5, nullptr, yes_no, 2), C::file, "explos.txt", 20, 18, 360), S::once,
           "explos.wav"),
    speech(row(23, 20441, 104, 0, mbox5, nullptr, ok, 1), S::once, "expmatch.wav"),
    text(row(24, 20500, 168, 14009, mbox3, nullptr, ok, 1), C::numbered_file, "object%d.txt", 20, 18, 360, N::subject),
    text(row(25, 20330, 104, 0, mbox5, nullptr, yes_no, 2), C::file, "exitgame.txt", 20, 18, 360),
    text(row(26, 20485, 168, 14009, mbox3, nullptr, ok, 1), C::file, "about.txt", 20, 30, 360),
    speech(text(row(27, 20329, 168, 14009, mbox3, nullptr, yes_no, 2), C::file, "restart.txt", 20, 30, 360), S::once,
           "restart.wav"),
    speech(text(row(28, 20483, 168, 14009, mbox3, nullptr, yes_no, 2), C::file, "rstrtlev.txt", 20, 30, 360), S::once,
           "rstrtlev.wav"),
    text(row(29, 20150, 168, 14009, mbox3, nullptr,
             {message_button{12, 20508, "Attaquer", 0, at_corner | default_button, 0},
              message_button{13, 20507, "Quitter", 0, left_of_previous, 0}},
             2),
         C::message_text, nullptr, 20, 18, 350),
    text(row(30, 0, 168, 14009, mbox3, nullptr, ok, 1), C::message_text, nullptr, 20, 18, 350),
    text(row(31, 20503, 104, 0, mbox5, nullptr, ok, 1), C::failed_mission, nullptr, 20, 18, 360),
    text(row(32, 20503, 104, 0, mbox5, nullptr, ok, 1), C::file, "missing.txt", 20, 18, 360),
    text(row(33, 21277, 168, 14009, mbox3, nullptr, ok, 1), C::numbered_file, "tut%d.txt", 20, 8, 360,
         N::tutorial_step),
    text(row(35, 20503, 104, 0, mbox5, nullptr, ok, 1), C::file, "killed.txt", 20, 18, 360),
    text(row(36, 21700, 168, 14009, mbox3, nullptr, ok, 1), C::base_message, nullptr, 20, 18, 360),
    string(row(37, 20228, 104, 0, mbox5, nullptr, ok, 1), 20227),
    text(row(38, 21944, 168, 14009, mbox3, nullptr, yes_no, 2), C::file, "save.txt", 20, 18, 360),
    text(row(39, 0, 104, 0, mbox5, nullptr, yes_no, 2), C::message_text, nullptr, 20, 18, 350),
    text(row(40, 0, 104, 0, mbox5, nullptr, ok, 1), C::message_text, nullptr, 20, 18, 350),
    string(row(41, 20228, 104, 0, mbox5, nullptr, ok, 1), 20226),
    string(row(42, 21277, 104, 0, mbox5, nullptr, ok, 1), 21953),
    text(row(43, 20697, 168, 14009, mbox3, nullptr, yes_no, 2), C::file, "netsnow.txt", 20, 30, 360),
    text(row(600, 21034, 168, 14009, mbox3, nullptr, yes_no, 2), C::service_end, nullptr, 20, 18, -1),
}};

// Same contents as kind 5 but with kind -1, so after a fallback row.kind is not the kind that was
// asked for.
const message_kind_row help_row = text(row(-1, 20500, 168, 14009, mbox3, nullptr, ok, 1), C::numbered_file,
                                       "help%d.txt", 20, 18, 360, N::help_index);

}  // namespace

const message_kind_row& message_kind_of(int kind) {
  const auto it = std::find_if(kinds.begin(), kinds.end(),
                               [kind](const message_kind_row& r) { return r.kind == kind; });
  // Both results refer to constants that last as long as the program, so callers may keep the
  // reference.
  return it != kinds.end() ? *it : help_row;
}

bool message_kind_has_button(const message_kind_row& row, int id) {
  // Stopping at button_count keeps the zero-filled slots out; otherwise id 0 would be found in any
  // row with fewer than three buttons.
  for (int i = 0; i < row.button_count && i < int(row.buttons.size()); ++i)
    if (row.buttons[std::size_t(i)].id == id) return true;
  return false;
}

int message_button_for(const message_kind_row& row, int wanted) {
  // Kind 18 has buttons 12 and 13, so 12 gives 12 but 1 gives 0. Kind 2 has 1, 2 and 9, so 12
  // falls back to 1 and 13 to 2. Kind 7 has 6, 5 and 3, so all three answers give 0.
  switch (wanted) {
    case 12: return message_kind_has_button(row, 12) ? 12 : message_kind_has_button(row, 1) ? 1 : 0;
    case 13: return message_kind_has_button(row, 13) ? 13 : message_kind_has_button(row, 2) ? 2 : 0;
    default: return message_kind_has_button(row, wanted) ? wanted : 0;
  }
}
