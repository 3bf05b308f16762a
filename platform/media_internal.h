// The state of an open movie, shared by media.cpp (demuxing, pictures) and
// media_sound.cpp (its sound).
#pragma once
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/media.h"

namespace plat::media {

// One demuxer over its own handle of the file, keeping one stream.
struct Track {
  Hfile file = nullptr;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  int stream = -1;
  bool ended = false;
  bool rate_given = true;  // the video stream header's scale and rate are not 0
};

// Opens the file and its demuxer; false with the reason. The video's track
// reads the rate its stream header gives (rate_given); the sound's does not.
bool open_track(const std::string& game_path, Track* t, std::string* reason, bool video);
// Keeps only stream `index` and opens its decoder (one thread, the pixel cap).
bool open_decoder(Track* t, int index, std::string* reason);
void close_track(Track* t);
// The next packet of the kept stream: 1, 0 at the end, -1 on an error.
int read_packet(Track* t, AVPacket* pkt);
// The list of decoders that may be used.
bool video_codec_listed(AVCodecID id);
bool audio_codec_listed(AVCodecID id);

struct Sound {
  Track track;
  SwrContext* resampler = nullptr;
  AVChannelLayout in_layout{};  // of the frames the resampler was made for
  int in_rate = 0;
  int in_format = -1;
  AVFrame* frame = nullptr;
  std::vector<std::uint8_t> pending;  // resampled bytes not yet in the buffer
  AudioBuffer buffer = 0;
  bool opened_device = false;
  bool started = false;
  bool decoded_all = false;   // no more sound will come from the file
  std::uint64_t written = 0;  // bytes of sound put in the buffer
  std::uint64_t played = 0;   // bytes the play cursor passed
  std::uint64_t filled = 0;   // bytes put in the buffer, silence after the end included
  std::uint32_t last_cursor = 0;
  std::uint32_t last_ms = 0;
  bool over = false;
};

// Rows the scaler writes into, uninitialised.
struct ScaleRows {
  std::unique_ptr<std::uint16_t[]> pixels;
  std::size_t size = 0;  // pixels
};
// Keeps a closing movie's rows for the next movie when they are larger
// than those kept (and not too large).
void keep_rows(ScaleRows& r);

// A scaler and the conversion it was made for.
struct Scaler {
  SwsContext* context = nullptr;
  int src_w = 0, src_h = 0, src_format = -1, w = 0, h = 0;
};
// Keeps a closing movie's scaler for a later movie (a few are kept).
void keep_scaler(Scaler& s);

}  // namespace plat::media

namespace plat {

struct Media {
  std::string path;
  MediaInfo info;
  media::Track video;
  AVFrame* picture = nullptr;  // the current picture
  AVFrame* scratch = nullptr;
  bool has_picture = false;
  std::int64_t current = -1;  // frame number of the current picture
  media::Scaler scaler;
  media::ScaleRows scaled;  // the scaler's rows, wider than asked
  media::Sound sound;
  std::string failure;
  // Notes the first failure.
  void fail(const std::string& why) {
    if (failure.empty()) failure = why;
  }
};

namespace media {
// Sound of a movie (media_sound.cpp): whether the stream may play, and the release.
void release_sound(Media* m);
}  // namespace media

}  // namespace plat
