// The sound engine: 31 voices (slot 0 unused), 63 groups of volume, pan and
// mute (slot 0 unused), play requests with their flags and tags, wave files
// read whole or streamed through a six-second buffer refilled by the
// streaming thread, fades and delayed starts carried by a 50 ms timer, and
// request chains that continue a voice or call back the game.
//
// Volumes are hundredths of a decibel: 0 full, -10000 silent, -10001 (and
// below) the stop value that frees a voice; a volume above 0 counts as 0.
// Pans run from -10000 (left) to 10000 (right). Keys and group keys are the
// callers' numbers; 0 stands for none.
//
// Threads: the GUI thread, the streaming thread (a pass every second) and the
// fade timer's thread share the tables under `sound_lock`, a re-entrant
// mutex. Stream ends and follow-up callbacks run later on the GUI thread,
// outside the lock.
#pragma once
#include <array>
#include <cstdint>
#include <mutex>
#include <span>

#include "platform/audio.h"
#include "platform/files.h"
#include "sound/music.h"

// Group keys of the game.
constexpr std::int32_t MUSIC_KEY = 0x7FFFFFF0;    // also the key of the music voice
constexpr std::int32_t SQUAD_GROUP = 0x7FFFFFF1;  // squad chatter
constexpr std::int32_t SPEECH_GROUP = 100;
constexpr std::int32_t EFFECTS_GROUP = 101;
constexpr std::int32_t MUSKET_GROUP = 102;
constexpr std::int32_t CANNON_GROUP = 103;
constexpr std::int32_t EXPLOSION_GROUP = 105;
constexpr std::int32_t ECHO_GROUP_1 = 106;
constexpr std::int32_t ECHO_GROUP_2 = 107;
constexpr std::int32_t ECHO_GROUP_3 = 108;
constexpr std::int32_t INTERFACE_GROUP = 109;
constexpr std::int32_t FOOTSTEP_GROUP = 110;
constexpr std::int32_t AMBIENCE_GROUP = 111;

constexpr std::int32_t SOUND_SILENT = -10000;
constexpr std::int32_t SOUND_STOP = -10001;
constexpr std::int32_t UNDEFINED_GROUP_VOLUME = -100;

// Play flags of play_sound and of a request.
enum : std::uint32_t {
  PLAY_LOOP = 0x1,
  PLAY_STREAMED = 0x4,
  PLAY_NEW_VOICE = 0x8,           // do not look for a voice of the same key
  PLAY_UNLESS_GROUP = 0x10,       // refuse while the group plays
  PLAY_UNLESS_KEY = 0x20,         // refuse while the key plays
  PLAY_FREE_GROUP = 0x40,         // free the group's first voice first
  PLAY_FADE_GROUP = 0x80,         // fade the group's first voice out, start at once
  PLAY_CROSS_FADE = 0x100,        // as 0x80, and fade the new voice in
  PLAY_AFTER_FADE = 0x200,        // start only when the group's first voice has faded out
  PLAY_LOWER_GROUP = 0x400,       // lower the group's voices by 1 dB first
  PLAY_SILENT_VOICE = 0x800,      // a one-second buffer never filled
  PLAY_TAGS = 0x1000,             // read the tag list
  PLAY_UNLESS_KEY_KEPT = 0x2000,  // refuse when the kept voice of the key still plays
};

// Kind bits of a request.
enum : std::uint32_t {
  REQUEST_PLAY = 0x1,           // play this file (continuing a voice when chained to it)
  REQUEST_CALL = 0x2,           // call the callback
  REQUEST_SKIP_PLAYING = 0x10,  // skip while a voice of its key plays
};

// Tags of play_sound (flag PLAY_TAGS).
enum : std::int32_t {
  TAG_END = 0,
  TAG_VOLUME = 1,
  TAG_PAN = 2,
  TAG_CHAIN_COPY = 3,  // a chain the engine copies
  TAG_CHAIN_TAKE = 4,  // a heap chain the engine takes over (and frees)
  TAG_FADE_MS = 5,
  TAG_FREQUENCY = 6,
};

// The routine a request calls: the voice slot, or 0 for a follow-up.
using sound_callback = std::int32_t (*)(std::int32_t slot);

constexpr std::size_t SOUND_NAME_SIZE = 200;  // a file name and its terminator

// A play request or a callback; chains link them through `next`. Chains the
// engine keeps are its own heap copies (copy_request_chain).
struct sound_request {
  std::array<char, SOUND_NAME_SIZE> file{};
  std::int32_t key = 0;
  std::int32_t group_key = 0;
  std::uint32_t flags = 0;
  std::uint32_t kind = 0;
  sound_callback callback = nullptr;
  sound_request* next = nullptr;
};

struct sound_tag {
  std::int32_t tag = TAG_END;
  std::int32_t value = 0;          // tags 1, 2, 5, 6
  sound_request* chain = nullptr;  // tags 3 and 4
};

struct sound_group {
  std::int32_t key = 0;
  std::int32_t volume = 0;
  std::int32_t pan = 0;
  std::uint32_t in_use = 0;
  std::uint32_t muted = 0;
};

struct sound_fade {
  std::int32_t target = 0;
  std::int32_t ticks = 0;  // milliseconds / 50
  std::int32_t done = 0;
  std::uint32_t active = 0;
  sound_request* follow_up = nullptr;
};

struct sound_delay {
  std::uint32_t active = 0;
  std::int32_t done = 0;
  std::int32_t ticks = 0;
  sound_request* chain = nullptr;
};

// Voice states.
enum : std::uint8_t {
  VOICE_FREE = 0,
  VOICE_STREAMED = 1,
  VOICE_PRELOADED = 2,
  VOICE_WHOLE = 3,
  VOICE_SILENT = 4,
  VOICE_DELAYED = 5,
};

struct sound_voice {
  plat::AudioBuffer buffer = 0;  // none while free or a delayed start
  std::uint8_t state = VOICE_FREE;
  std::int32_t key = 0;
  std::int32_t group_key = 0;
  plat::Hfile file = nullptr;  // the wave file still being read
  std::uint32_t data_length = 0;
  std::uint32_t bytes_left = 0;
  std::uint32_t buffer_size = 0;
  std::uint32_t bytes_played = 0;    // half-buffers passed by the play cursor
  std::uint32_t bytes_streamed = 0;  // data bytes written since the start
  std::uint32_t next_half = 0;       // 1: the first half is the next to refill
  std::uint32_t loop = 0;
  std::uint32_t data_ended = 0;
  std::uint32_t draining = 0;
  plat::WaveFormat format;
  std::int32_t volume = 0;
  std::int32_t pan = 0;
  sound_fade volume_fade;
  sound_fade pan_fade;
  sound_delay delay;
  sound_request* chain = nullptr;
};

constexpr int SOUND_VOICE_SLOTS = 32;
constexpr int SOUND_GROUP_SLOTS = 64;

extern std::array<sound_voice, SOUND_VOICE_SLOTS> sound_voices;
extern std::array<sound_group, SOUND_GROUP_SLOTS> sound_groups;
extern std::recursive_mutex sound_lock;
extern std::uint8_t sound_started;     // set by init_sound; the movie player clears it
extern unsigned fade_timer_handle;     // 0 while no fade timer runs
extern unsigned stream_thread_handle;  // the streaming pass's timer, 0 when none

// ---- start and end ----
void init_sound();
int init_direct_sound();  // 1 when the device runs
int shutdown_sound();     // 1
int sound_available();    // 1 while the device exists

// ---- playing ----
int play_sound(const char* file, std::int32_t key, std::int32_t group_key, std::uint32_t flags,
               std::span<const sound_tag> tags = {});
int preload_sound(const char* file, std::int32_t key, std::int32_t group_key);  // slot, 0 on failure
int sound_group_playing(std::int32_t group_key);
int sound_key_playing(std::int32_t key);
// 1 while a voice of the key still plays its file: a request of that key
// without flag 0x8 goes on with it and starts nothing new.
int sound_key_kept(std::int32_t key);

// ---- stopping and freeing ----
void stop_sound_key(std::int32_t key);
void stop_sound_group(std::int32_t group_key);
void free_voice(int slot);
void stop_voice(int slot);
void free_voice_by_key(std::int32_t key);
void stop_all_voices();
void free_all_voices();
void move_group_voices(std::int32_t group_key, std::int32_t new_group_key);

// ---- groups ----
std::int32_t define_sound_group(const sound_group& group);  // the key, 0 when the table is full
int set_group_volume(std::int32_t group_key, std::int32_t volume);
int set_group_pan(std::int32_t group_key, std::int32_t pan);
int copy_sound_group(std::int32_t new_key, std::int32_t old_key);
int mute_sound_group(std::int32_t group_key);
int unmute_sound_group(std::int32_t group_key);
int sound_group_muted(std::int32_t group_key);

// ---- volume and pan ----
int set_voice_volume(int slot, std::int32_t volume);
int set_voice_pan(int slot, std::int32_t pan);
int set_key_volume(std::int32_t key, std::int32_t volume);
int set_key_pan(std::int32_t key, std::int32_t pan);
int get_key_volume(std::int32_t key, std::int32_t* volume);
int get_key_pan(std::int32_t key, std::int32_t* pan);

// ---- fades, delays and chains ----
void fade_voice_volume(int slot, std::int32_t target, std::int32_t ms, const sound_request* follow_up);
void fade_voice_pan(int slot, std::int32_t target, std::int32_t ms, const sound_request* follow_up);
void fade_key_volume(std::int32_t key, std::int32_t target, std::int32_t ms, const sound_request* follow_up);
void fade_group_volume(std::int32_t group_key, std::int32_t target, std::int32_t ms, const sound_request* follow_up);
void fade_key_volume_by(std::int32_t key, std::int32_t change, std::int32_t ms, const sound_request* follow_up);
void fade_key_pan(std::int32_t key, std::int32_t target, std::int32_t ms, const sound_request* follow_up);
void fade_group_pan(std::int32_t group_key, std::int32_t target, std::int32_t ms, const sound_request* follow_up);
int start_delayed_request(std::int32_t group_key, std::int32_t ms, const sound_request* chain);
int play_sound_delayed(const char* file, std::int32_t key, std::int32_t group_key, std::int32_t unused,
                       std::int32_t ms);
void start_sound_request(sound_request* request);  // takes the request and the rest of its chain
sound_request* copy_request_chain(const sound_request* chain);
void free_request_chain(sound_request* chain);
// Fills a request's name, 0 when the name does not fit (200 characters or more).
int set_request_file(sound_request* request, const char* file);
void sound_fade_timer(unsigned id, void* user);

// ---- streaming ----
int fill_voice_buffer(int slot, int first);
void refill_streams();
std::uint32_t stream_position(int slot);
std::uint32_t stream_position_of_key(std::int32_t key);
