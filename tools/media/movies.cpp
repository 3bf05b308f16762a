// The AVI writer: the RIFF header lists, the frames and sound chunks
// interleaved frame by frame in "movi", and the "idx1" index; and the movies
// of the game's tables.
#include <cstring>

#include "tools/gen.h"
#include "tools/media/movie_codecs.h"

namespace gen {

namespace {

using bytes = std::vector<std::uint8_t>;

// Writes the low byte first whatever the machine's byte order, and drops bits above the lowest 16.
void movie_put16(bytes& b, std::uint32_t v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
void put32(bytes& b, std::uint32_t v) {
  movie_put16(b, v & 0xFFFF);
  movie_put16(b, v >> 16);
}
void put_id(bytes& b, const char* id) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(id[i]));
}
// Overwrites four bytes already in the buffer; used to fill in sizes that were unknown when their
// place was written.
void set32(bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// A chunk (padded to an even size); the offset of its id.
std::size_t chunk(bytes& b, const char* id, const bytes& data) {
  // The size field leaves out the pad byte: 5 bytes of data store a size of 5 but add 8 + 5 + 1 =
  // 14 bytes. The returned offset is what the index and the sound writer build on.
  const std::size_t at = b.size();
  put_id(b, id);
  put32(b, std::uint32_t(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  if (data.size() % 2) b.push_back(0);
  return at;
}
// Opens a LIST; close_list fills in its size.
std::size_t open_list(bytes& b, const char* kind) {
  const std::size_t at = b.size();
  put_id(b, "LIST");
  put32(b, 0);
  put_id(b, kind);
  return at;
}
// The size leaves out the "LIST" id and the size field itself, 8 bytes together: a list opened at
// 12 and closed at 100 stores 80. Inner lists must be closed before the outer one.
void close_list(bytes& b, std::size_t at) { set32(b, at + 4, std::uint32_t(b.size() - at - 8)); }

bytes stream_header(const char* type, const std::string& handler, std::uint32_t scale, std::uint32_t rate,
                    std::uint32_t length, std::uint32_t buffer, std::uint32_t sample_size, int w, int h) {
  bytes s;
  put_id(s, type);
  // A handler that is not exactly four characters, such as the empty one for sound, is written as
  // zero.
  if (handler.size() == 4) put_id(s, handler.c_str());
  else put32(s, 0);
  put32(s, 0);  // flags
  put32(s, 0);  // priority, language
  put32(s, 0);  // initial frames
  put32(s, scale);
  put32(s, rate);
  put32(s, 0);  // start
  put32(s, length);
  put32(s, buffer);
  put32(s, 0xFFFFFFFF);  // quality
  put32(s, sample_size);
  // The frame rectangle: left, top, right, bottom. These are 16-bit fields, so a width of 70000 is
  // stored as 4464; the picture's full size stands in "avih" and "strf".
  movie_put16(s, 0);
  movie_put16(s, 0);
  movie_put16(s, std::uint32_t(w));
  movie_put16(s, std::uint32_t(h));
  return s;
}

// The uncompressed frames: bottom-up rows padded to 4 bytes.
movie_video_stream raw_video(const movie_recipe& recipe) {
  movie_video_stream v;
  const bool eight = recipe.video == movie_video::raw8;
  v.bit_count = eight ? 8 : 16;
  // Rounds up to a multiple of 4: a width of 33 takes 36 bytes at 8 bits and 68 at 16 bits.
  const std::size_t row = (std::size_t(recipe.width) * (eight ? 1 : 2) + 3) & ~std::size_t(3);
  for (int k = 0; k < recipe.frames; ++k) {
    const std::vector<std::uint16_t> px = movie_frame_pixels(recipe, k);
    bytes f(row * std::size_t(recipe.height), 0);
    for (int y = 0; y < recipe.height; ++y) {
      // The painted picture has its top row first, so row 0 goes to the last row of the chunk.
      std::uint8_t* out = f.data() + row * std::size_t(recipe.height - 1 - y);
      for (int x = 0; x < recipe.width; ++x) {
        const std::uint16_t p = px[std::size_t(y) * std::size_t(recipe.width) + std::size_t(x)];
        if (eight) {
          // A painted frame holds just two colours, so one comparison is enough to turn a pixel
          // into its palette index.
          out[x] = p == movie_bar_colour ? movie_bar_index : movie_index(recipe.id);
        } else {
          out[2 * x] = std::uint8_t(p);
          out[2 * x + 1] = std::uint8_t(p >> 8);
        }
      }
    }
    v.frames.push_back(std::move(f));
    v.key.push_back(true);
  }
  // Puts a foreign tag on frames that stay uncompressed. The tag needs four characters, and a
  // nonzero one also changes the chunk id chosen in movie_file.
  if (!recipe.fourcc.empty()) {
    v.fourcc = recipe.fourcc;
    std::memcpy(&v.compression, recipe.fourcc.data(), 4);
  }
  return v;
}

// 8-bit PCM in packets of one frame's time.
movie_sound_stream pcm_sound(const movie_recipe& recipe) {
  movie_sound_stream s;
  s.channels = std::uint16_t(recipe.sound_channels);
  s.rate = std::uint32_t(recipe.sound_rate);
  // With zero channels the header still says 0, but the data is laid out as mono, so neither the
  // packets nor the later divisions work with a zero block size.
  s.block_align = std::uint16_t(recipe.sound_channels > 0 ? recipe.sound_channels : 1);
  s.avg_bytes = s.rate * s.block_align;
  const std::vector<std::int16_t> tone = movie_tone_samples(recipe);
  // The division drops the remainder, which ends up in an extra short packet: 11025 / 10 gives
  // 1102, so 30 frames (33075 samples) make 30 packets of 1102 and one of 15.
  const std::size_t per_frame = std::size_t(recipe.sound_rate / (recipe.rate > 0 ? recipe.rate : 10));
  for (std::size_t at = 0; at < tone.size(); at += per_frame) {
    bytes p;
    const std::size_t n = std::min(per_frame, tone.size() - at);
    for (std::size_t i = 0; i < n; ++i)
      for (int c = 0; c < s.block_align; ++c) p.push_back(std::uint8_t(128 + tone[at + i] / 256));
    s.packets.push_back(std::move(p));
    s.samples.push_back(std::uint32_t(n));
  }
  return s;
}

}  // namespace

std::uint16_t movie_colour(int id) {
  // Each part stays within 4 to 27 for ids from 0 up. The multipliers share no factor with 24, so
  // 24 consecutive ids get different colours; id 1 gives 11, 17, 23.
  const int r = 4 + (id * 7) % 24, g = 4 + (id * 13) % 24, b = 4 + (id * 19) % 24;
  return std::uint16_t((r << 10) | (g << 5) | b);
}

// Gives 10 to 239 for ids from 0 up, inside the range that movie_palette fills; id 16 gives 202.
std::uint8_t movie_index(int id) { return std::uint8_t(10 + (id * 12) % 230); }

double movie_tone(int id) { return 200.0 + 50.0 * id; }

std::array<std::uint8_t, 768> movie_palette() {
  // Three bytes an entry, red first; entries outside 10 to 245 stay black.
  std::array<std::uint8_t, 768> p{};
  for (int i = 10; i <= 245; ++i) {
    p[std::size_t(3 * i)] = std::uint8_t((i * 3) % 256);
    p[std::size_t(3 * i + 1)] = std::uint8_t(255 - i);
    p[std::size_t(3 * i + 2)] = std::uint8_t((i * 7) % 256);
  }
  return p;
}

// Makes both streams first, because the headers need their largest chunk and the sound's total,
// then writes the file front to back and patches the sizes in. The result is empty if an encoder
// fails.
std::vector<std::uint8_t> movie_file(const movie_recipe& recipe) {
  // A header alone is built from no frames: its sizes may be far too large to paint.
  movie_recipe built = recipe;
  // Zero frames also mean zero sound samples. The headers below read recipe rather than built, so
  // they still declare the frame count asked for.
  if (recipe.header_only) built.frames = 0;
  movie_video_stream video;
  if (!recipe.no_video) {
    video = recipe.video == movie_video::msvideo1 || recipe.video == movie_video::cinepak ? encode_movie_video(built)
                                                                                          : raw_video(built);
    if (!video.ok) return {};
  }
  movie_sound_stream sound;
  const bool with_sound = recipe.sound != movie_sound::none;
  if (with_sound) {
    sound = recipe.sound == movie_sound::pcm_u8 ? pcm_sound(built) : encode_movie_sound(built);
    if (!sound.ok) return {};
  }
  const int streams = (recipe.no_video ? 0 : 1) + (with_sound ? 1 : 0);
  std::uint32_t largest = 0, sound_bytes = 0;
  for (const bytes& f : video.frames) largest = std::max(largest, std::uint32_t(f.size()));
  for (std::size_t i = 0; i < sound.packets.size(); ++i) {
    largest = std::max(largest, std::uint32_t(sound.packets[i].size()));
    sound_bytes += std::uint32_t(sound.packets[i].size());
  }

  bytes b;
  put_id(b, "RIFF");
  // Placeholder for the RIFF size, set once the whole file is in the buffer.
  put32(b, 0);
  put_id(b, "AVI ");
  const std::size_t hdrl = open_list(b, "hdrl");
  bytes avih;
  // Microseconds per frame: 100000 at 10 a second. A rate of 0 is written as 0 instead of being
  // divided by.
  put32(avih, recipe.rate > 0 ? std::uint32_t(1000000 / recipe.rate) : 0);
  put32(avih, 0);
  put32(avih, 0);
  put32(avih, 0x10 | 0x100);  // an index, interleaved
  put32(avih, std::uint32_t(recipe.frames));
  put32(avih, 0);
  put32(avih, std::uint32_t(streams));
  put32(avih, largest);
  put32(avih, std::uint32_t(recipe.width));
  put32(avih, std::uint32_t(recipe.height));
  for (int i = 0; i < 4; ++i) put32(avih, 0);
  chunk(b, "avih", avih);
  if (!recipe.no_video) {
    const std::size_t strl = open_list(b, "strl");
    // Rate divided by scale is the frames per second. Without ticks the rate field is rate times
    // scale, so 10 with a scale of 3 is stored as 30 over 3.
    chunk(b, "strh",
          stream_header("vids", video.fourcc, recipe.scale,
                        recipe.ticks != 0 ? recipe.ticks : std::uint32_t(std::uint64_t(recipe.rate) * recipe.scale),
                        std::uint32_t(recipe.frames), largest, 0, recipe.width, recipe.height));
    bytes bih;
    const bool eight = video.bit_count == 8;
    put32(bih, 40);
    put32(bih, std::uint32_t(recipe.width));
    // A positive height means bottom-up rows, the order raw_video writes.
    put32(bih, std::uint32_t(recipe.height));
    movie_put16(bih, 1);
    movie_put16(bih, video.bit_count);
    put32(bih, video.compression);
    put32(bih, video.frames.empty() ? 0 : std::uint32_t(video.frames[0].size()));
    put32(bih, 0);
    put32(bih, 0);
    put32(bih, eight ? recipe.palette_entries : 0);
    put32(bih, 0);
    if (eight) {
      const std::array<std::uint8_t, 768> pal = movie_palette();
      for (std::uint32_t i = 0; i < recipe.palette_entries; ++i) {
        // Counts above 256 wrap round the palette: with 300 entries, entry 256 repeats entry 0.
        // The header's colour count and the table grow together.
        const std::size_t e = std::size_t(i % 256) * 3;
        // The file wants blue, green, red and a zero byte, the reverse of movie_palette's order.
        bih.push_back(pal[e + 2]);
        bih.push_back(pal[e + 1]);
        bih.push_back(pal[e]);
        bih.push_back(0);
      }
    }
    chunk(b, "strf", bih);
    close_list(b, strl);
  }
  if (with_sound) {
    const std::size_t strl = open_list(b, "strl");
    // Sound is timed in blocks: avg_bytes over block_align is blocks per second, and the length is
    // the sound's bytes divided by the block size.
    chunk(b, "strh",
          stream_header("auds", "", sound.block_align, sound.avg_bytes,
                        sound.block_align ? sound_bytes / sound.block_align : 0, largest, sound.block_align, 0, 0));
    bytes wf;
    movie_put16(wf, sound.tag);
    movie_put16(wf, sound.channels);
    put32(wf, sound.rate);
    put32(wf, sound.avg_bytes);
    movie_put16(wf, sound.block_align);
    movie_put16(wf, sound.bits);
    movie_put16(wf, std::uint32_t(sound.extra.size()));
    wf.insert(wf.end(), sound.extra.begin(), sound.extra.end());
    chunk(b, "strf", wf);
    close_list(b, strl);
  }
  close_list(b, hdrl);

  struct entry {
    const char* id;
    std::uint32_t flags, offset, size;
  };
  std::vector<entry> index;
  const std::size_t movi = open_list(b, "movi");
  // The first chunk starts right after the four letters of "movi", so its offset is 4.
  const std::size_t movi_base = movi + 8;  // offsets count from the list's "movi"
  // The digits are the stream's number, so sound moves to 00 when there is no video. "db" marks
  // uncompressed pictures and "dc" compressed ones.
  const char* video_id = video.compression == 0 ? "00db" : "00dc";
  const char* sound_id = recipe.no_video ? "00wb" : "01wb";
  const std::size_t rate = std::size_t(recipe.rate > 0 ? recipe.rate : 10);
  std::size_t next_sound = 0;
  std::uint64_t sound_time = 0;  // samples written
  // Writes whole packets until the sound reaches the given sample, so it can run ahead by part of
  // a packet. With 2041-sample blocks and 2205 samples a frame, the first frame is followed by two
  // blocks (4082 samples) and the second by one more.
  const auto sound_until = [&](std::uint64_t samples) {
    while (next_sound < sound.packets.size() && sound_time < samples) {
      const std::size_t at = chunk(b, sound_id, sound.packets[next_sound]);
      index.push_back(
          {sound_id, 0x10, std::uint32_t(at - movi_base), std::uint32_t(sound.packets[next_sound].size())});
      sound_time += sound.samples[next_sound];
      ++next_sound;
    }
  };
  for (std::size_t k = 0; k < video.frames.size(); ++k) {
    const std::size_t at = chunk(b, video_id, video.frames[k]);
    index.push_back(
        {video_id, video.key[k] ? 0x10u : 0u, std::uint32_t(at - movi_base), std::uint32_t(video.frames[k].size())});
    sound_until(std::uint64_t(k + 1) * sound.rate / rate);
  }
  // The largest possible target writes out the packets that remain; without video, the whole sound
  // is written here.
  sound_until(~std::uint64_t(0));
  // The index stands beside "movi" and not inside it, so the list is closed first.
  close_list(b, movi);
  bytes idx1;
  for (const entry& e : index) {
    put_id(idx1, e.id);
    put32(idx1, e.flags);
    put32(idx1, e.offset);
    put32(idx1, e.size);
  }
  chunk(b, "idx1", idx1);
  set32(b, 4, std::uint32_t(b.size() - 8));
  return b;
}

const std::vector<game_movie>& game_movies() {
  // Built on the first call and kept for the program's life, so references to its entries stay
  // valid. The ids run from 1 to 16 without repeats, which gives each movie its own colour,
  // palette index and tone.
  static const std::vector<game_movie> table = [] {
    std::vector<game_movie> t;
    const auto add = [&](const char* name, int id, int frames, movie_video v, movie_sound s, int rate) {
      movie_recipe m;
      m.id = id;
      m.frames = frames;
      m.video = v;
      m.sound = s;
      m.sound_rate = rate;
      t.push_back({name, m});
    };
    add("Ologo.avi", 1, 30, movie_video::msvideo1, movie_sound::ima_adpcm, 22050);
    add("start.avi", 2, 30, movie_video::raw16, movie_sound::pcm_u8, 11025);
    add("britend.avi", 3, 20, movie_video::raw16, movie_sound::pcm_u8, 11025);
    add("frenend.avi", 4, 20, movie_video::raw16, movie_sound::pcm_u8, 11025);
    add("bear.avi", 5, 10, movie_video::cinepak, movie_sound::ms_adpcm, 22050);
    const char* pages[] = {"camou.avi", "eagle.avi", "teles.avi", "track.avi", "langu.avi",
                           "map.avi",   "medic.avi", "racco.avi", "trap.avi"};
    // The pages take ids 6 to 14; the bound must match the array's length, and ids 15 and 16
    // follow below.
    for (int i = 0; i < 9; ++i) add(pages[i], 6 + i, 10, movie_video::raw16, movie_sound::pcm_u8, 11025);
    add("Ologo256.avi", 15, 30, movie_video::raw8, movie_sound::pcm_u8, 11025);
    add("start256.avi", 16, 30, movie_video::raw8, movie_sound::pcm_u8, 11025);
    return t;
  }();
  return table;
}

// Names are matched exactly, case included. False stands for an unknown name, a failed encoding or
// a failed write.
bool write_movie(const std::string& dir, const std::string& name) {
  for (const game_movie& m : game_movies())
    if (name == m.name) {
      const bytes file = movie_file(m.recipe);
      return !file.empty() && write_file(dir, std::string("avi/") + m.name, file);
    }
  return false;
}

}  // namespace gen
