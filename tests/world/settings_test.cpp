/*
 * Checks the 351-byte settings file against a headless desktop of 1024 by 768: where values sit,
 * what loading does with values out of range, and what a short or absent file leads to. Most tests
 * encode the settings held in globals, patch bytes and load them back, so what one load leaves
 * behind is what the next encode starts from. The last test goes through application start-up and
 * closing instead, with an in-memory registry naming the game folder.
 */
#include <cstdlib>

#include "app/main_windows.h"
#include "app/registry_helper.h"
#include "app/startup.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/registry.h"
#include "startup_fixture.h"
#include "state_fixture.h"
#include "view/view_geometry.h"
#include "world/game_options.h"
#include "world/settings.h"

namespace {

std::int32_t at32(const std::vector<std::uint8_t>& b, std::size_t at) { return get_le32(b.data() + at); }

plat::PlatformConfig desktop(int w, int h) {
  plat::PlatformConfig cfg;
  cfg.backend = plat::Backend::headless;
  cfg.desktop_width = w;
  cfg.desktop_height = h;
  return cfg;
}

}  // namespace

class Settings : public StateFolder {
 protected:
  void SetUp() override {
    StateFolder::SetUp();
    // The desktop must be set before the reset, because the default window layout depends on its
    // size. The reset also writes settings.dat, which the first test reads without saving.
    plat::headless_reset(desktop(1024, 768));
    reset_settings(1);
  }
  std::vector<std::uint8_t> file() const { return bytes("settings.dat"); }
  // Patches an image of the settings now in memory, so values from earlier calls in the same test
  // carry over. The value must fit inside the image, as the copy does not grow it.
  void load_with(std::size_t offset, std::vector<std::uint8_t> value) {
    std::vector<std::uint8_t> b = encode_settings();
    std::copy(value.begin(), value.end(), b.begin() + std::ptrdiff_t(offset));
    folder.write("settings.dat", b);
    load_settings(0);
  }
};

TEST_F(Settings, ResetWritesTheDefaultsAndTheLayoutOfTheDesktop) {
  const std::vector<std::uint8_t> b = file();
  ASSERT_EQ(b.size(), 351u);
  EXPECT_EQ(at32(b, 8 * 1), 877);
  EXPECT_EQ(at32(b, 8 * 1 + 4), 162);
  EXPECT_EQ(at32(b, 8 * 2), 877);
  EXPECT_EQ(at32(b, 8 * 2 + 4), 0);
  EXPECT_EQ(at32(b, 8 * 7), 877);
  EXPECT_EQ(at32(b, 8 * 7 + 4), 494);
  EXPECT_EQ(b[264 + 1], 1);
  EXPECT_EQ(b[264 + 2], 1);
  EXPECT_EQ(b[264 + 7], 0);
  const struct {
    std::size_t offset;
    int value;
  } defaults[] = {{298, 1}, {299, 1},  {300, 1},  {301, 2}, {304, 1},  {305, 1},  {306, 1},  {307, 0},
                  {309, 0}, {310, 10}, {312, 5},  {314, 1}, {315, 10}, {316, 25}, {320, -1}, {324, -1},
                  {341, 1}, {343, 1},  {344, 10}, {346, 1}, {347, 1},  {349, 1},  {350, 0}};
  for (const auto& d : defaults) {
    // The wider reads are signed, so four bytes of 0xFF at offset 320 compare equal to -1.
    const int width = d.offset == 302 || d.offset == 310 || d.offset == 312 || d.offset == 344 ? 2
                      : d.offset >= 316 && d.offset < 340                                      ? 4
                                                                                               : 1;
    const int got = width == 4   ? at32(b, d.offset)
                    : width == 2 ? std::int16_t(get_le16(b.data() + d.offset))
                                 : b[d.offset];
    EXPECT_EQ(got, d.value) << "offset " << d.offset;
  }
}

TEST_F(Settings, ValuesOutsideTheirRangesTakeTheNearestEnd) {
  load_with(316, {100, 0, 0, 0});
  EXPECT_EQ(view_zoom, 25);
  EXPECT_EQ(view_zoom_level, 0);
  load_with(309, {3});
  EXPECT_EQ(view_zoom_level, 0);
  load_with(315, {7});
  EXPECT_EQ(edge_scroll_band, 10);
  load_with(301, {0});
  EXPECT_EQ(game_speed, 1);
  load_with(301, {9});
  EXPECT_EQ(game_speed, 5);
  // Speech is stored at both 299 and 343; load_with patches one run of bytes, so this image is
  // built by hand.
  std::vector<std::uint8_t> b = encode_settings();
  b[299] = 2;
  b[343] = 0;
  folder.write("settings.dat", b);
  load_settings(0);
  EXPECT_EQ(speech_enabled, 0);  // the later copy wins
  load_with(310, {40, 0});
  EXPECT_EQ(effects_volume, 10);
  // As a signed 16-bit number this is -1, so it ends at 0 and not at the top of the range.
  load_with(312, {0xFF, 0xFF});
  EXPECT_EQ(music_volume, 0);
  load_with(307, {7});
  EXPECT_EQ(fog_of_war_mode, 2);
  load_with(350, {9});
  EXPECT_EQ(character_screen_layout, 3);
  load_with(320, {0x88, 0x13, 0, 0});  // 5000 pixels on a 1024-pixel desktop
  EXPECT_EQ(stored_view_width, 1024);
  load_with(314, {5});
  EXPECT_EQ(options_switch, 1);
}

TEST_F(Settings, AShortFileKeepsTheFieldsItLacks) {
  game_speed = 4;
  subtitles_on = 0;
  window_positions[3] = {11, 12};
  std::vector<std::uint8_t> b = encode_settings();
  // The file says 3 where memory will say 4, and cutting to 302 bytes makes this its last byte.
  // Subtitles staying at 0, not the default 1, shows that a short file does not bring a reset.
  b[301] = 3;
  b.resize(302);
  game_speed = 4;
  subtitles_on = 0;
  folder.write("settings.dat", b);
  load_settings(0);
  EXPECT_EQ(game_speed, 3);
  EXPECT_EQ(subtitles_on, 0);
  EXPECT_EQ(window_positions[3].x, 11);
  // A missing file is replaced by the defaults.
  plat::file_delete(path("settings.dat"));
  load_settings(0);
  EXPECT_EQ(file().size(), 351u);
  EXPECT_EQ(subtitles_on, 1);
}

TEST_F(Settings, WindowPositionsPastTheFileStayInMemory) {
  // At 8 bytes a position, entry 34 would start at byte 272, beyond the flags' start at 264, so it
  // has no place in the file.
  window_positions[34] = {5, 6};
  save_settings();
  window_positions[34] = {0, 0};
  EXPECT_EQ(file().size(), 351u);
  window_positions[34] = {5, 6};
  load_settings(0);
  EXPECT_EQ(window_positions[34].x, 5);
}

class SettingsAtStartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(generate_game_folder(game.path()));
    ::setenv("KSN_REGISTRY", (scratch / "registry.txt").c_str(), 1);
    plat::headless_reset(desktop(1024, 768));
    plat::registry_use_memory();
    ASSERT_EQ(reg_create_key(registry_root_fallback), 1);
    reg_set_root_key(registry_root_fallback);
    ASSERT_EQ(reg_write_string(nullptr, "PATH", game.path().c_str()), 1);
    ASSERT_EQ(reg_write_dword(nullptr, "VALID", 1), 1);
    ASSERT_TRUE(plat::set_current_folder(scratch.path()));
    // These globals outlive a test, so they are emptied before start-up runs.
    game_folder.clear();
    install_folder.clear();
    screen_mode = 0;
  }
  TempFolder game, scratch;
};

TEST_F(SettingsAtStartUp, ANarrowerDesktopAsksAndNoKeepsTheLayoutQuittingWritesTheFile) {
  plat::headless_reset(desktop(1024, 768));
  window_positions[1] = {600, 40};
  // Wider than the 1024-pixel desktop, which is what brings up the question. Both values must be
  // set before the encode below.
  settings_desktop_width = 1280;
  settings_start_counter = 6;
  game.write("settings.dat", encode_settings());
  // Queued beforehand, since the box opens inside init_application.
  plat::headless_answer_box(plat::ID_NO);
  static int instance = 0;
  ASSERT_EQ(init_application(&instance, nullptr, plat::SHOW_NORMAL, ""), 1);
  bool asked = false;
  // Finding the text at position 0 makes this a prefix test.
  for (const auto& b : plat::headless_box_log()) asked = asked || b.text.rfind("La r\xE9solution", 0) == 0;
  EXPECT_TRUE(asked);
  EXPECT_EQ(window_positions[1].x, 600);
  plat::headless_answer_box(plat::ID_YES);
  plat::send_message(frame_window, plat::MSG_CLOSE, 0, 0);
  const std::vector<std::uint8_t> b = game.read("settings.dat");
  ASSERT_EQ(b.size(), 351u);
  // The counter went from 6 to 7 and the stored desktop width from 1280 to 1024, while window 1
  // kept its x of 600.
  EXPECT_EQ(b[348], 7);
  EXPECT_EQ(get_le32(b.data() + 336), 1024);
  EXPECT_EQ(get_le32(b.data() + 8), 600);
}
