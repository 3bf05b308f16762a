// Writing 16-bit pictures and frame sheets to disk: TGA, BMP, the VGK sheet
// with its ".vgd" geometry, and SFF fonts. There is no FLF writer: asking
// for one fails and writes nothing.
#pragma once
#include <cstdint>

#include "gfx/image_reader.h"
#include "platform/files.h"

// save_image / write_image flag: a tag list follows.
enum : int { IMAGE_WITH_TAGS = 1 };
enum : std::int32_t {
  IMAGE_TAG_END = 0,
  IMAGE_TAG_FRAME_WIDTH = 1,
  IMAGE_TAG_FRAME_HEIGHT = 2,
  IMAGE_TAG_FRAME_COUNT = 3,
  IMAGE_TAG_FRAMES_PER_ROW = 4,
  IMAGE_TAG_SETTINGS = 5,  // `settings` receives a copy of the settings in effect
};
struct image_tag {
  std::int32_t tag = IMAGE_TAG_END;
  std::int32_t value = 0;
  image_info* settings = nullptr;
};

// Creates or truncates the file and writes the picture (rows top to bottom,
// pitch = width) in `format` (2 TGA, 3 FLF, 4 VGK, 5 BMP, 6 SFF). With flag
// 1, `tags` is a list ended by tag 0. FLF, VGK and SFF need all four frame
// values. 1, or 0 when the file cannot be created or the writer fails.
int save_image(const std::uint16_t* pixels, int width, int height, const char* name, int unused, std::int32_t format,
               int flags, const image_tag* tags);
int write_image(plat::Hfile file, const std::uint16_t* pixels, int width, int height, int unused, std::int32_t format,
                int flags, const image_tag* tags);

// The writers: each takes an open file and the settings; 1 when everything was written.
int write_tga(plat::Hfile file, const image_info& info);
int write_bmp(plat::Hfile file, const image_info& info);
int write_vgk(plat::Hfile file, const image_info& info);
int write_vgk_geometry(plat::Hfile file, const image_info& info);
int write_sff(plat::Hfile file, const image_info& info);  // writes sff_font_header: run build_font_metrics first
int write_flf(plat::Hfile file, const image_info& info);  // always 0

// The one-line forms: create the file themselves and call their writer.
int save_tga(const char* name, const image_info& info);
int save_vgk(const char* name, const image_info& info);
int save_vgk_geometry(const char* name, const image_info& info);
int save_flf(const char* name, const image_info& info);
