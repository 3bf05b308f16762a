/*
 * Animates a face in the shop while one sound group plays. Starting loads one strip of frames and
 * sets a timer; each timer call goes to the tick, which moves the frame back and forth, draws it
 * and presents it. The globals carry the frame, direction and timer between ticks, and the strip's
 * buffer exists only between start and stop. The tick also ends the animation once another screen
 * is shown.
 */
#include "ui/talking_head.h"

#include <memory>
#include <new>

#include "app/call_log.h"
#include "app/data_files.h"
#include "gfx/blitters.h"
#include "gfx/surfaces.h"
#include "net/network.h"
#include "platform/window.h"
#include "sound/sound_engine.h"
#include "ui/game_screen.h"
#include "world/level_state.h"
#include "view/view_random.h"

std::uint8_t talking_head_frame = 0;
std::int8_t talking_head_step = 1;
std::uint8_t talking_head_frame_count = 0;
std::uintptr_t talking_head_timer = 0;

namespace {

// Room for the longest strip: 6 frames of 80 x 50 one-byte pixels are 24000 bytes.
constexpr std::uint32_t strip_bytes = 24000;
constexpr int frame_w = 80, frame_h = 50;
constexpr int shop_screen = 15;
constexpr std::int32_t shopkeeper_group = 109;
constexpr std::uintptr_t timer_id = 0x7A1C;

std::unique_ptr<std::uint8_t[]> frames;

struct strip {
  const char* file;
  int frames;
};

strip strip_of(bool british, int variant) {
  static constexpr strip strips[2][3] = {
      {{".\\vgk\\btalk.vgk", 6}, {".\\vgk\\btalkes1.vgk", 5}, {".\\vgk\\btalken1.vgk", 5}},
      {{".\\vgk\\ftalk.vgk", 4}, {".\\vgk\\btalkfs1.vgk", 4}, {".\\vgk\\btalkfn1.vgk", 5}}};
  // A variant outside 0 to 2 falls back to the first strip of the row.
  return strips[british ? 0 : 1][variant >= 0 && variant <= 2 ? variant : 0];
}

bool british_shopkeeper() {
  // In a network game slots 0 and 1 take the first row of strips, higher slots the second.
  if (network_mode != 0) return own_player_slot() <= 1;
  return local_side() == 0;
}

void timer_proc(plat::Hwnd, std::uint32_t, std::uintptr_t, std::uint32_t) { talking_head_tick(); }

}  // namespace

void start_talking_head() {
  note_call("start_talking_head");
  stop_talking_head();
  talking_head_frame = 0;
  talking_head_step = 1;
  frames.reset(new (std::nothrow) std::uint8_t[strip_bytes]());
  if (!frames) return;
  const strip s = strip_of(british_shopkeeper(), terrain_variant);
  talking_head_frame_count = std::uint8_t(s.frames);
  read_data_file(s.file, frames.get(), std::uint32_t(s.frames * frame_w * frame_h));
  // The value returned here, not timer_id, is what stop_talking_head later kills.
  talking_head_timer = plat::set_timer(nullptr, timer_id, 80, timer_proc);
}

void stop_talking_head() {
  if (talking_head_timer != 0) plat::kill_timer(nullptr, talking_head_timer);
  talking_head_timer = 0;
  frames.reset();
}

void talking_head_tick() {
  if (screen_mode != shop_screen) {
    stop_talking_head();
    return;
  }
  if (!frames) return;
  if (sound_group_playing(shopkeeper_group) != 0) {
    // The frame bounces between the ends. With 4 frames, going up from 3 gives 4, which becomes 3
    // with step -1; going down from 0 gives -1, which becomes 1 with step 1.
    int frame = talking_head_frame + talking_head_step;
    if (frame < 0) {
      frame = 1;
      talking_head_step = 1;
    } else if (frame >= talking_head_frame_count) {
      frame = talking_head_frame_count - 1;
      talking_head_step = -1;
    }
    talking_head_frame = std::uint8_t(frame < 0 ? 0 : frame);
    // A draw above 6 reverses the direction early, so the movement does not run evenly from end to
    // end.
    if (view_random_below(10) > 6) talking_head_step = std::int8_t(-talking_head_step);
  } else {
    talking_head_frame = 0;
  }
  blit_frame8(100, talking_head_frame, 178, 155, frame_w, frame_h, frames.get());
  present_rect(100, 178, 155, frame_w, frame_h);
}
