// SDL keys to virtual keys: letters by the keyboard layout, digits by key
// position, the keypad as digits with Num Lock and as the movement keys
// without it, punctuation by its character and else by its key's place.
#include <SDL2/SDL.h>
#include "platform/wm_internal.h"

namespace plat::wm {

// Tries the key's place for digits and the keypad, then its character, then its place again for
// punctuation. The order matters, since each stage sees only what the earlier ones left. A result
// of 0 means no virtual key, and key_event() ignores that code.
int vk_from_sdl(int scancode, int keycode, bool num) {
  auto sc = SDL_Scancode(scancode);
  // SDL numbers the top row 1 to 9 and then 0, so 0 needs its own test. Going by place, these keys
  // give digits even on a layout where they type other characters unshifted.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  if (sc == SDL_SCANCODE_0) return '0';
  switch (sc) {
    case SDL_SCANCODE_KP_0: return num ? VK_NUMPAD0 : VK_INSERT;
    case SDL_SCANCODE_KP_1: return num ? VK_NUMPAD0 + 1 : VK_END;
    case SDL_SCANCODE_KP_2: return num ? VK_NUMPAD0 + 2 : VK_DOWN;
    case SDL_SCANCODE_KP_3: return num ? VK_NUMPAD0 + 3 : VK_NEXT;
    case SDL_SCANCODE_KP_4: return num ? VK_NUMPAD0 + 4 : VK_LEFT;
    // The middle key has no movement to stand for, yet without Num Lock it still gives a code
    // instead of falling through.
    case SDL_SCANCODE_KP_5: return num ? VK_NUMPAD0 + 5 : 0x0C;
    case SDL_SCANCODE_KP_6: return num ? VK_NUMPAD0 + 6 : VK_RIGHT;
    case SDL_SCANCODE_KP_7: return num ? VK_NUMPAD0 + 7 : VK_HOME;
    case SDL_SCANCODE_KP_8: return num ? VK_NUMPAD0 + 8 : VK_UP;
    case SDL_SCANCODE_KP_9: return num ? VK_NUMPAD0 + 9 : VK_PRIOR;
    case SDL_SCANCODE_KP_PERIOD: return num ? VK_DECIMAL : VK_DELETE;
    // From here on the keypad keys ignore num. Enter gives the same code as the main Return key,
    // so the two cannot be told apart afterwards.
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    default: break;
  }
  SDL_Keycode c = keycode;
  // SDL's letter keycodes are the lower-case characters, while virtual keys use the capitals. On a
  // French layout the key in the US Q place types a, and so gives 'A'.
  if (c >= SDLK_a && c <= SDLK_z) return 'A' + int(c - SDLK_a);
  // F1 to F12 are consecutive in SDL, so F5 becomes VK_F1 + 4.
  if (c >= SDLK_F1 && c <= SDLK_F12) return VK_F1 + int(c - SDLK_F1);
  switch (c) {
    case SDLK_RETURN: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_TAB: return VK_TAB;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    // Left and right modifiers are merged into one code, the one the other key functions test,
    // such as VK_MENU in is_sys_key().
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return VK_SCROLL;
    case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: break;
  }
  // Other layouts put other characters (^ $ ù ² ...) on these keys: the key
  // still gives its key messages, named by its place.
  switch (sc) {
    // Reached only when the character was not matched above. A key in the left bracket's place
    // that types ^ gives VK_OEM_4 here.
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH: return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    // The extra key beside the left Shift on ISO keyboards. If it types a backslash, the character
    // lookup has already returned VK_OEM_5; typing <, it gets this code.
    case SDL_SCANCODE_NONUSBACKSLASH: return VK_OEM_102;
    default: return 0;
  }
}

}  // namespace plat::wm
