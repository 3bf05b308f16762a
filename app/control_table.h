// The control table: every button, hot area, slider, label, list part, edit
// field, scroll area, drop target and repeat area of every window is one
// record of one fixed table. The main view and each floating window own a
// fixed range of slots; slot 0 never holds a control and means "none".
#pragma once
#include <array>
#include <cstdint>

constexpr int CONTROL_SLOTS = 1500;
constexpr int CONTROL_RANGES = 39;  // 0 main view, 1-3 in-view panels, 4 + n floating window n
constexpr int MAIN_VIEW_RANGE = 0;
constexpr int FIRST_WINDOW_RANGE = 4;
constexpr std::uint8_t OWNER_MAIN_VIEW = 'd';
constexpr std::uint8_t OWNER_PANEL = 'e';
constexpr std::uint8_t OWNER_WINDOW = 'f';
constexpr std::uint8_t OWNER_NONE = 99;          // owner kind and window of an empty slot; a panel's window
constexpr std::uint8_t MAIN_VIEW_WINDOW = 100;   // owner window of a main-view control
constexpr std::int32_t EMPTY_USER_ID = 999999;   // an empty slot; every scan of a range stops there
constexpr std::uint8_t UNMATCHED_HOT_KEY = 131;  // the hot key of every control: no key produces it

// Control types.
enum : std::int32_t {
  CONTROL_BUTTON = 1,
  CONTROL_HOT_AREA = 2,
  CONTROL_PICTURE_BUTTON = 3,
  CONTROL_SLIDER = 4,
  CONTROL_LABEL = 5,
  CONTROL_LIST_PART = 6,
  CONTROL_EDIT_FIELD = 7,
  CONTROL_SCROLL_AREA = 8,
  CONTROL_DROP_TARGET = 12,
  CONTROL_REPEAT_AREA = 13,
};

// Subtypes the layer tells apart.
enum : std::int32_t {
  SUBTYPE_SMALL_FIRST = 1101,
  SUBTYPE_CYCLING = 1105,
  SUBTYPE_DROP_DOWN_HEADER = 1108,
  SUBTYPE_TEXT = 1109,
  SUBTYPE_RADIO = 1110,
  SUBTYPE_CHECK = 1111,
  SUBTYPE_POPUP_OWNER = 1113,
  SUBTYPE_SCROLLER_LEFT = 1114,
  SUBTYPE_SCROLLER_RIGHT = 1115,
  SUBTYPE_PLAIN_PICTURE = 1116,
  SLIDER_HORIZONTAL = 1151,
  SLIDER_VERTICAL = 1152,
  SLIDER_TWO_WAY = 1153,
  SLIDER_NO_VALUES = 1154,
  SLIDER_SCROLLER_THUMB = 1155,
};

// Control states.
enum : std::int16_t {
  STATE_NORMAL = 1,
  STATE_PRESSED = 2,  // an edit field: idle
  STATE_DOWN = 3,     // ticked, chosen, latched
  STATE_HIDDEN = 4,   // neither drawn nor hit
};
constexpr std::int16_t CAPTURE_MARK = 5;  // the control holds the mouse

// The user ids of the caption buttons of a floating window.
constexpr std::int32_t MINIMISE_BUTTON_ID = 12345;
constexpr std::int32_t CLOSE_BUTTON_ID = 12346;
// A hot area or drop target of this colour (or more) is never drawn.
constexpr std::int16_t NEVER_DRAWN_COLOUR = 9999;

using ControlRoutine = void (*)(int slot);

struct control_record {
  std::int32_t type = 0;
  std::int32_t subtype = 0;
  std::int32_t user_id = EMPTY_USER_ID;
  std::int32_t x = 0, y = 0;  // in the owner's surface; a window's y includes its caption
  std::int16_t w = 0, h = 0;
  std::array<char, 40> text{};  // 39 characters and the terminator
  std::uint8_t hot_key = 0;
  // An 8-bit frame strip, the standard-button sheet, or an edit field's
  // text buffer.
  void* picture = nullptr;
  std::int16_t colour = 0;  // a frame number or a row of bevel_colour_table
  std::int16_t state = STATE_NORMAL;
  std::int16_t saved_state = 0;  // the state before the control was hidden
  std::int32_t hide_count = 0;
  std::int16_t capture = 0;  // CAPTURE_MARK while it holds the mouse
  std::uint32_t flags = 0;
  std::int32_t value1 = 0, value2 = 0, value3 = 0, value4 = 0;  // meaning by type
  ControlRoutine routine = nullptr;
  std::uint8_t owner_kind = OWNER_NONE;
  std::uint8_t owner_window = OWNER_NONE;
  // Greying by modal windows, kept apart from hiding: how many modal
  // windows grey the control and the state it returns to.
  std::int32_t greyed = 0;
  std::int16_t greyed_state = 0;
  // An edit field: the size of the caller's text buffer, which bounds every
  // copy into it (0 when the size is not known).
  std::int32_t text_size = 0;
};

struct control_slot_range {
  std::int32_t first = 0;
  std::int32_t end = 0;  // never used itself: a range holds first to end - 1
};

extern std::array<control_record, CONTROL_SLOTS> control_table;
extern const std::array<std::uint8_t, CONTROL_RANGES> control_range_sizes;
extern std::array<control_slot_range, CONTROL_RANGES> control_ranges;
extern std::int32_t next_control_slot;
extern std::uint8_t current_owner_kind;   // owner kind of new controls
extern std::uint8_t new_control_window;   // owner window of new controls: 100 main view, else the window id
extern std::int32_t current_range_first;  // the range that redraws, hit tests and key rules scan
extern std::int32_t current_range_end;

// A slot that can hold a control (1 to 1499).
inline bool control_slot_valid(int slot) { return slot > 0 && slot < CONTROL_SLOTS; }
// A slot of the table, 0 included.
inline bool control_slot_in_table(int slot) { return slot >= 0 && slot < CONTROL_SLOTS; }
// A filled slot.
inline bool control_present(int slot) {
  return control_slot_valid(slot) && control_table[std::size_t(slot)].user_id != EMPTY_USER_ID;
}
// The record of a slot, or an empty record for a slot outside the table.
const control_record& control_at(int slot);
// The current range cut to the table.
int current_scan_first();
int current_scan_end();
// The range a window id owns (100 the main view), null for none.
const control_slot_range* range_of_window(int window);

void init_controls();  // start-up: empties the table, builds the ranges, resets the window records
void build_control_ranges();
int reset_controls(int first, int end);  // returns first

// Fills next_control_slot and returns it; 0 when that slot lies outside the
// range of new_control_window (nothing is written then).
int create_control(int user_id, int type, int subtype, int x, int y, int w, int h, const char* text, int hot_key,
                   void* picture, int colour, std::uint32_t flags, int value1, int value2, int value3, int value4);

// Redraw flags: 0x1 present the control afterwards; 4 draw only.
void redraw_control(int slot, int flags);  // slot 0: every visible control of the current range
void redraw_control_by_id(int surface, int user_id, int flags);
// Every visible button of the main view, drawn and presented: a modal
// window's closing gives them back after the screen may have been redrawn
// under its greying, which left them out of that drawing.
void redraw_main_view_buttons();
void draw_control_with_contents(int slot, int flags);
