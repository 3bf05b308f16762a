// Dialog 137, the chat's settings: who gets the lines sent, what an
// arriving or sent line does, and the function key that brings the chat up.
#include <cstring>
#include <string>
#include "app/name_tables.h"
#include "net/chat_window.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace {

constexpr int RECIPIENT_FIRST = 1029;  // "Joueur #1" .. "Joueur #4": 1029 .. 1032
constexpr int BEEP_ON_ARRIVAL = 1011, SHOW_ON_ARRIVAL = 1033, CENTRE_ON_ARRIVAL = 1012;
constexpr int BEEP_AFTER_SEND = 1013, HIDE_AFTER_SEND = 1034;
constexpr int NO_HOT_KEY = 1014, CENTRE_ON_HOT_KEY = 1016;
// Box k stands for key 116 + k (F5 .. F12).
constexpr int HOT_KEY_BOXES[8] = {1035, 1036, 1037, 1038, 1039, 1040, 1041, 1010};
constexpr std::uint32_t FIRST_HOT_KEY = 116;

// Ties a check box to the settings byte it shows. Opening and taking the settings both walk the
// same table, so a new plain option needs a row here and a box in the template.
struct option_box {
  int id;
  std::uint8_t chat_settings_record::*field;
};
constexpr option_box OPTION_BOXES[] = {{BEEP_ON_ARRIVAL, &chat_settings_record::beep_on_arrival},
                                       {SHOW_ON_ARRIVAL, &chat_settings_record::show_on_arrival},
                                       {CENTRE_ON_ARRIVAL, &chat_settings_record::centre_on_arrival},
                                       {BEEP_AFTER_SEND, &chat_settings_record::beep_after_send},
                                       {HIDE_AFTER_SEND, &chat_settings_record::hide_after_send},
                                       {CENTRE_ON_HOT_KEY, &chat_settings_record::centre_on_hot_key}};

// The own machine and machines not in the game cannot be chosen.
bool recipient_fixed(int index) { return index == own_machine_index || index >= connected_machines; }

// The accented letters are single bytes written as hex escapes. A letter from a to f straight
// after such an escape would be read as part of it, so mind this when changing a text.
plat::DlgTemplate settings_template() {
  using plat::DlgItemKind;
  plat::DlgTemplate t;
  t.caption = "Param\xE8tres de la Bo\xEEte de Dialogue";
  t.width = 400;
  t.height = 236;
  // Every box is 170 by 18. Only the recipient boxes ask for three states, because open_settings
  // gives them state 2 when they cannot be chosen.
  auto check = [](int id, int x, int y, const char* text, bool three = false) {
    plat::DlgItem i{id, DlgItemKind::check, {x, y, x + 170, y + 18}, text};
    i.three_state = three;
    return i;
  };
  t.items = {{1001, DlgItemKind::frame, {8, 4, 192, 104}, "Envoyer \xE0"},
             check(1029, 16, 22, "Joueur #1", true),
             check(1030, 16, 42, "Joueur #2", true),
             check(1031, 16, 62, "Joueur #3", true),
             check(1032, 16, 82, "Joueur #4", true),
             {1002, DlgItemKind::frame, {8, 108, 192, 174}, "Nouveau Message"},
             check(BEEP_ON_ARRIVAL, 16, 124, "Ping"),
             check(SHOW_ON_ARRIVAL, 16, 142, "Afficher"),
             check(CENTRE_ON_ARRIVAL, 104, 124, "Centrer"),
             {1003, DlgItemKind::frame, {8, 178, 192, 226}, "Apr\xE8s l'Envoi"},
             check(BEEP_AFTER_SEND, 16, 194, "Ping"),
             check(HIDE_AFTER_SEND, 104, 194, "Cacher"),
             {1004, DlgItemKind::frame, {200, 4, 392, 204}, "Raccourci"},
             check(1035, 208, 20, "Touche de Fonction 5"),
             check(1036, 208, 38, "Touche de Fonction 6"),
             check(1037, 208, 56, "Touche de Fonction 7"),
             check(1038, 208, 74, "Touche de Fonction 8"),
             check(1039, 208, 92, "Touche de Fonction 9"),
             check(1040, 208, 110, "Touche de Fonction 10"),
             check(1041, 208, 128, "Touche de Fonction 11"),
             check(1010, 208, 146, "Touche de Fonction 12"),
             check(NO_HOT_KEY, 208, 164, "Pas de Raccourci"),
             check(CENTRE_ON_HOT_KEY, 208, 182, "Centrer"),
             {plat::ID_OK, DlgItemKind::button, {222, 208, 302, 230}, "OK", true},
             {plat::ID_CANCEL, DlgItemKind::button, {310, 208, 390, 230}, "Annuler"}};
  return t;
}

void open_settings(plat::Hdlg d) {
  for (int i = 0; i < 4; ++i) {
    const int box = RECIPIENT_FIRST + i;
    // Bit i of recipients belongs to machine i: a value of 5 checks the first and third box. A
    // fixed box shows state 2 whatever its bit says.
    plat::set_check(d, box, recipient_fixed(i) ? 2 : (chat_settings.recipients >> i) & 1);
    if (i < connected_machines) {
      // The mask keeps the index within 0 to 3. The name is measured with a limit because it may
      // fill its array without a closing zero.
      const auto& name = team_names[machine_table[std::size_t(i)].slot & 3];
      plat::set_item_text(d, box, std::string(name.data(), strnlen(name.data(), name.size())));
    }
  }
  for (const option_box& o : OPTION_BOXES) plat::set_check(d, o.id, chat_settings.*o.field);
  for (int box : HOT_KEY_BOXES) plat::set_check(d, box, 0);
  plat::set_check(d, NO_HOT_KEY, 0);
  // The subtraction is unsigned, so a key below 116 wraps to a huge value and the one test k >= 8
  // catches both ends. Key 118 gives k = 2, which is box 1037.
  const std::uint32_t k = chat_settings.hot_key - FIRST_HOT_KEY;
  if (chat_settings.hot_key_on == 0 || k >= 8) plat::set_check(d, NO_HOT_KEY, 1);
  else plat::set_check(d, HOT_KEY_BOXES[k], 1);
}

void take_settings(plat::Hdlg d) {
  std::uint8_t bits = 0;
  // Machines not in the game get a 0 bit, so an earlier choice for them is dropped. Any state but
  // 0 sets the bit, state 2 included.
  for (int i = 0; i < 4 && i < connected_machines; ++i)
    if (plat::check_state(d, RECIPIENT_FIRST + i) != 0) bits = std::uint8_t(bits | (1u << i));
  chat_settings.recipients = bits;
  for (const option_box& o : OPTION_BOXES) chat_settings.*o.field = plat::check_state(d, o.id) != 0 ? 1 : 0;
  // The first box checked decides, in the list's order.
  chat_settings.hot_key_on = 1;
  // A checked key box returns before the no-key box is looked at, so that box counts only when no
  // key is checked. With F5 and F7 both checked, F5 is taken. With nothing checked, the key stays
  // on with its former value.
  for (int k = 0; k < 8; ++k)
    if (plat::check_state(d, HOT_KEY_BOXES[k]) != 0) {
      chat_settings.hot_key = FIRST_HOT_KEY + std::uint32_t(k);
      return;
    }
  if (plat::check_state(d, NO_HOT_KEY) != 0) chat_settings.hot_key_on = 0;
}

// Clicks change only the boxes; chat_settings is written on OK alone, so cancelling or closing
// needs nothing undone.
void settings_proc(plat::Hdlg d, std::uint32_t message, int id, int) {
  if (message == plat::DLG_OPEN) return open_settings(d);
  if (message == plat::DLG_CLOSE) return plat::end_dialog(d, 0);
  if (message != plat::DLG_COMMAND) return;
  if (id == plat::ID_OK) {
    take_settings(d);
    return plat::end_dialog(d, 1);
  }
  if (id == plat::ID_CANCEL) return plat::end_dialog(d, 0);
  if (id >= RECIPIENT_FIRST && id < RECIPIENT_FIRST + 4) {
    // A click on a fixed recipient stops here, otherwise the toggle below would turn its state 2
    // into 0.
    if (recipient_fixed(id - RECIPIENT_FIRST)) return;
  }
  // The boxes check and clear themselves with each click.
  if (plat::has_item(d, id)) plat::set_check(d, id, plat::check_state(d, id) != 0 ? 0 : 1);
}

}  // namespace

// The dialog's result is not needed, since take_settings has stored everything before the box ends
// with 1.
void open_chat_settings(plat::Hwnd owner) { plat::dialog_box(owner, settings_template(), settings_proc); }
