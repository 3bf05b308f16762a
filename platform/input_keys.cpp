// Keyboard: key state and toggles, key messages with the desktop system's
// repeat (a delay, then a steady rate), key names of the scripts and the
// character-to-key lookup of hot keys.
#include <array>
#include <cctype>
#include <cstdlib>
#include "platform/dialog_internal.h"
#include "platform/wm_internal.h"

namespace plat {
namespace wm {
namespace {

std::array<bool, 256> g_down{};
std::array<bool, 256> g_toggled{};
// The key now repeating, or 0 for none; g_repeat_due means something only while this is not 0.
int g_repeat_vk = 0;
std::uint32_t g_repeat_due = 0;
constexpr std::uint32_t kRepeatDelay = 500;
constexpr std::uint32_t kRepeatPeriod = 33;

// Alt counts by its own code as well as by its state, because key_event() has already cleared the
// state when Alt's release is posted.
bool is_sys_key(int vk) { return vk == VK_MENU || vk == 0x79 /* F10 */ || g_down[VK_MENU]; }

// Bits 16 to 23 carry the virtual key itself. For 'A' (0x41) a first press gives 0x00410001, a
// repeat 0x40410001 and a release 0xC0410001.
LParam key_lparam(int vk, bool down, bool repeat) {
  std::uint32_t l = 1u | (std::uint32_t(vk & 0xFF) << 16);
  if (repeat || !down) l |= 1u << 30;
  if (!down) l |= 1u << 31;
  return LParam(std::int32_t(l));
}

// An open box comes first, then a dialog, then the target window. The box gets first presses only,
// the dialog also gets repeats, and neither is told of releases. A missing or disabled target
// drops the key.
void post_key(int vk, bool down, bool repeat) {
  if (box_open()) {
    if (down && !repeat) box_key(vk);
    return;
  }
  if (dialog_takes_keys()) {
    if (down) dialog_key(vk);
    return;
  }
  Hwnd target = key_target();
  Window* w = find(target);
  if (!w || !is_enabled_chain(w)) return;
  std::uint32_t msg = down ? MSG_KEYDOWN : MSG_KEYUP;
  // One offset serves both presses and releases, so the system pair of messages must be spaced
  // like the plain pair.
  if (is_sys_key(vk)) msg += MSG_SYSKEYDOWN - MSG_KEYDOWN;
  post_message(target, msg, WParam(vk), key_lparam(vk, down, repeat));
}

}  // namespace

// Follows the same order of receivers as post_key(), except that an open box swallows characters.
void post_char(int ch) {
  if (box_open()) return;
  if (dialog_takes_keys()) return dialog_char(ch);
  Hwnd target = key_target();
  Window* w = find(target);
  if (!w || !is_enabled_chain(w)) return;
  post_message(target, g_down[VK_MENU] ? MSG_SYSCHAR : MSG_CHAR, WParam(ch & 0xFF), 1);
}

void reset_keys() {
  g_down.fill(false);
  g_toggled.fill(false);
  // Num Lock starts switched on, unlike the other toggles.
  g_toggled[VK_NUMLOCK] = true;
  g_repeat_vk = 0;
}

// State is changed before post_key() runs, so is_sys_key() sees the new state. Codes outside 1 to
// 255 are ignored, which keeps the array indexes in range.
void key_event(int vk, bool down) {
  if (vk <= 0 || vk > 255) return;
  if (down) {
    // Toggles flip only on the change from up to down; a second press event without a release
    // leaves them alone.
    if (!g_down[size_t(vk)]) {
      if (vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL || vk == VK_INSERT)
        g_toggled[size_t(vk)] = !g_toggled[size_t(vk)];
    }
    g_down[size_t(vk)] = true;
    if (vk == 0xA0 || vk == 0xA1) g_down[VK_SHIFT] = true;
    // The latest key pressed takes over the repeat. With A held and then B, B repeats; releasing B
    // ends the repeat and A does not resume, while releasing A leaves B repeating.
    g_repeat_vk = vk;
    g_repeat_due = tick_count() + kRepeatDelay;
    post_key(vk, true, false);
  } else {
    g_down[size_t(vk)] = false;
    if (g_repeat_vk == vk) g_repeat_vk = 0;
    post_key(vk, false, false);
  }
}

void set_lock_keys(bool num_lock, bool caps_lock) {
  g_toggled[VK_NUMLOCK] = num_lock;
  g_toggled[VK_CAPITAL] = caps_lock;
}

bool next_key_repeat_due(std::uint32_t* when) {
  if (!g_repeat_vk) return false;
  if (when) *when = g_repeat_due;
  return true;
}

bool post_due_key_repeats() {
  // The signed difference keeps the comparison right when the tick counter wraps around.
  if (!g_repeat_vk || std::int32_t(tick_count() - g_repeat_due) < 0) return false;
  g_repeat_due += kRepeatPeriod;
  // Late calls give one repeat, not a burst. With a repeat due at 1500, a call at 1600 first moves
  // it to 1533, which is also past, so the next is due at 1633.
  if (std::int32_t(tick_count() - g_repeat_due) >= 0) g_repeat_due = tick_count() + kRepeatPeriod;
  post_key(g_repeat_vk, true, true);
  return true;
}

// Accepts upper or lower case; 0 means no such key. Letters and digits are their own codes, so "a"
// gives 65.
int vk_from_name(const std::string& name0) {
  std::string n;
  for (char c : name0) n += char(std::toupper(static_cast<unsigned char>(c)));
  if (n.size() == 1 && ((n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= '0' && n[0] <= '9'))) return n[0];
  if (n.size() >= 2 && n[0] == 'F' && std::isdigit(static_cast<unsigned char>(n[1]))) {
    int f = std::atoi(n.c_str() + 1);
    if (f >= 1 && f <= 12) return VK_F1 + f - 1;
  }
  if (n.rfind("NUMPAD", 0) == 0 && n.size() == 7 && std::isdigit(static_cast<unsigned char>(n[6])))
    return VK_NUMPAD0 + (n[6] - '0');
  // The prefix is compared in upper case because n has been converted: "0x1b" arrives as "0X1B"
  // and gives 27. Values outside 1 to 255 give 0.
  if (n.rfind("0X", 0) == 0) {
    long v = std::strtol(n.c_str() + 2, nullptr, 16);
    return v > 0 && v < 256 ? int(v) : 0;
  }
  static const struct {
    const char* name;
    int vk;
  } names[] = {{"ESCAPE", VK_ESCAPE},
               {"ESC", VK_ESCAPE},
               {"RETURN", VK_RETURN},
               {"ENTER", VK_RETURN},
               {"SPACE", VK_SPACE},
               {"TAB", VK_TAB},
               {"BACK", VK_BACK},
               {"BACKSPACE", VK_BACK},
               {"LEFT", VK_LEFT},
               {"RIGHT", VK_RIGHT},
               {"UP", VK_UP},
               {"DOWN", VK_DOWN},
               {"PRIOR", VK_PRIOR},
               {"PAGEUP", VK_PRIOR},
               {"NEXT", VK_NEXT},
               {"PAGEDOWN", VK_NEXT},
               {"HOME", VK_HOME},
               {"END", VK_END},
               {"INSERT", VK_INSERT},
               {"DELETE", VK_DELETE},
               {"SHIFT", VK_SHIFT},
               {"CONTROL", VK_CONTROL},
               {"CTRL", VK_CONTROL},
               {"MENU", VK_MENU},
               {"ALT", VK_MENU},
               {"PAUSE", VK_PAUSE},
               {"CAPITAL", VK_CAPITAL},
               {"NUMLOCK", VK_NUMLOCK},
               {"SCROLL", VK_SCROLL},
               {"MULTIPLY", VK_MULTIPLY},
               {"ADD", VK_ADD},
               {"SUBTRACT", VK_SUBTRACT},
               {"DECIMAL", VK_DECIMAL},
               {"DIVIDE", VK_DIVIDE},
               {"SNAPSHOT", VK_SNAPSHOT},
               {"SEMICOLON", VK_OEM_1},
               {"EQUALS", VK_OEM_PLUS},
               {"COMMA", VK_OEM_COMMA},
               {"MINUS", VK_OEM_MINUS},
               {"PERIOD", VK_OEM_PERIOD},
               {"SLASH", VK_OEM_2},
               {"GRAVE", VK_OEM_3},
               {"LBRACKET", VK_OEM_4},
               {"BACKSLASH", VK_OEM_5},
               {"RBRACKET", VK_OEM_6},
               {"QUOTE", VK_OEM_7}};
  for (const auto& e : names)
    if (n == e.name) return e.vk;
  return 0;
}

}  // namespace wm

using namespace wm;

// Bit 15 means held and bit 0 toggled, so a held key reads as a negative number. Mouse buttons
// take their held state from mouse_button_bits(), not from g_down.
short get_key_state(int vk) {
  if (vk <= 0 || vk > 255) return 0;
  bool down = g_down[size_t(vk)];
  if (vk == VK_LBUTTON) down = (mouse_button_bits() & MK_LBUTTON) != 0;
  if (vk == VK_RBUTTON) down = (mouse_button_bits() & MK_RBUTTON) != 0;
  std::uint16_t r = down ? 0x8000 : 0;
  if (g_toggled[size_t(vk)]) r |= 1;
  return short(r);
}

short get_async_key_state(int vk) { return short(std::uint16_t(get_key_state(vk)) & 0x8000); }

// Hot keys compare with this: letters and digits by their key, a few
// punctuation keys; any other character (131 among them) matches no key.
short char_to_vk(char c) {
  // Made unsigned so that characters above 127 do not turn negative where char is signed.
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return short(u - 32);
  // Bit 8 marks a character that needs Shift: 'A' gives 0x141, while 'a' gives 0x41.
  if (u >= 'A' && u <= 'Z') return short(0x100 | u);
  if (u >= '0' && u <= '9') return short(u);
  switch (u) {
    case ' ': return VK_SPACE;
    case '\r': return VK_RETURN;
    case 27: return VK_ESCAPE;
    case '\t': return VK_TAB;
    case 8: return VK_BACK;
    case '.': return VK_OEM_PERIOD;
    case ',': return VK_OEM_COMMA;
    case '-': return VK_OEM_MINUS;
    case '*': return VK_MULTIPLY;
    case '+': return VK_ADD;
    case '/': return VK_DIVIDE;
    default: return -1;
  }
}

namespace {
unsigned g_beeps = 0;
}  // namespace

// Makes no sound: the call is only counted, and its argument is ignored.
bool message_beep(unsigned) {
  ++g_beeps;
  return true;
}

unsigned message_beep_count() { return g_beeps; }

}  // namespace plat
