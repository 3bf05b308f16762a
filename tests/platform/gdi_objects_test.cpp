// Sections, memory DCs and the table of objects: layouts, selection, stale
// handles and injected failures.
#include "gdi_fixture.h"

using namespace plat;
using gdi_test::Section;

namespace {

// Follows drawing objects through their handles: creation, selection into a memory DC, the refusal
// to delete what is still selected, and the failure of handles whose object is gone. It also
// checks how sections lay out rows and colour tables, and that an armed fault makes the matching
// call fail. Selecting returns the previous object, which the tests use both to check the DC's
// state and to put it back before deleting. Faults are cleared before and after each test so that
// an armed one cannot leak into the next.
class GdiObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    fault_clear_all();
    gdi_init(false);
  }
  void TearDown() override { fault_clear_all(); }
};

TEST_F(GdiObjects, RowsArePaddedToFourBytes) {
  struct Case {
    std::int32_t width;
    int bits;
    std::int32_t row;
  };
  // The row is width times bytes per pixel, rounded up to a multiple of 4: 13 pixels of 16 bits
  // take 26 bytes and become 28, while 800 take 1600 and need no padding.
  for (Case c : {Case{13, 16, 28}, Case{13, 8, 16}, Case{1, 16, 4}, Case{2, 16, 4}, Case{3, 8, 4}, Case{5, 8, 8},
                 Case{800, 16, 1600}}) {
    EXPECT_EQ(dib_row_bytes(c.width, c.bits), c.row) << c.width << "x" << c.bits;
    Section s(c.width, 3, c.bits);
    BitmapDesc desc;
    ASSERT_TRUE(get_bitmap(s.bitmap, &desc));
    EXPECT_EQ(desc.width_bytes, c.row);
    EXPECT_EQ(desc.width, c.width);
    EXPECT_EQ(desc.height, 3);
    EXPECT_EQ(desc.bits_pixel, c.bits);
    EXPECT_EQ(desc.bits, s.bits);
  }
}

TEST_F(GdiObjects, TopDownAndBottomUpRowsAndZeroedPixels) {
  for (bool top_down : {true, false}) {
    Section s(5, 4, 16, top_down);
    for (std::int32_t i = 0; i < s.stride * 4; ++i) ASSERT_EQ(s.bits[i], 0);
    // Drawing coordinates count from the top in both layouts; just the place in memory differs.
    EXPECT_NE(set_pixel(s.dc, 1, 0, rgb(255, 255, 255)), 0xFFFFFFFFu);
    // Row 0 of memory is the top row of a top-down section, the bottom row otherwise.
    std::uint8_t* first = s.bits + 2;
    // A row of 5 pixels is 10 bytes padded to 12, so the fourth row starts at byte 36. The extra 2
    // bytes skip to column 1, where the pixel was set.
    std::uint8_t* last = s.bits + 3 * s.stride + 2;
    std::uint16_t v;
    std::memcpy(&v, top_down ? first : last, 2);
    EXPECT_EQ(v, 0x7FFF) << top_down;
    std::memcpy(&v, top_down ? last : first, 2);
    EXPECT_EQ(v, 0) << top_down;
  }
}

TEST_F(GdiObjects, BadSectionRequestsFail) {
  BitmapInfo ok;
  ok.width = 4;
  ok.height = 4;
  // Each round spoils one thing in a request that is otherwise the same. The last asks for 2^20 by
  // 2^20 pixels, 2^40 in all, which must be refused and not wrap round to a small size.
  for (int i = 0; i < 5; ++i) {
    BitmapInfo info = ok;
    if (i == 0) info.bit_count = 24;
    if (i == 1) info.width = 0;
    if (i == 2) info.height = 0;
    if (i == 3) info.colours_used = 300;
    if (i == 4) info.width = 1 << 20, info.height = 1 << 20;
    // Starts as a non-null value so that the check below proves the failing call set it to null.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(create_dib_section(nullptr, info, &bits), nullptr) << i;
    EXPECT_EQ(bits, nullptr) << i;
  }
}

TEST_F(GdiObjects, ColourTableOfAnEightBitSection) {
  BitmapInfo info;
  info.colours_used = 2;
  info.colours[0] = RgbQuad{1, 2, 3, 0};
  info.colours[1] = RgbQuad{4, 5, 6, 0};
  info.colours[2] = RgbQuad{7, 8, 9, 0};  // beyond the used count: ignored
  Section s(8, 2, 8, true, &info);
  std::array<RgbQuad, 3> got{};
  // All three entries are returned although two were in use; the third reads as zero, not as the
  // colour given for it.
  EXPECT_EQ(get_dib_color_table(s.dc, 0, 3, got.data()), 3u);
  EXPECT_EQ(got[1].red, 6);
  EXPECT_EQ(got[1].blue, 4);
  EXPECT_EQ(got[2].red, 0);
  RgbQuad put[2] = {{10, 20, 30, 0}, {40, 50, 60, 0}};
  EXPECT_EQ(set_dib_color_table(s.dc, 255, 2, put), 1u);  // cut at the table's end
  EXPECT_EQ(get_dib_color_table(s.dc, 255, 1, got.data()), 1u);
  EXPECT_EQ(got[0].green, 20);
  // A 16-bit section has no colour table to write, so the count is 0.
  Section hi(4, 4, 16);
  EXPECT_EQ(set_dib_color_table(hi.dc, 0, 1, put), 0u);
}

TEST_F(GdiObjects, MemoryDcStartsWithStockObjectsAndSelectReturnsPrevious) {
  Hdc dc = create_compatible_dc(nullptr);
  ASSERT_NE(dc, nullptr);
  BitmapInfo info;
  info.width = 4;
  info.height = -4;
  Hbitmap bmp = create_dib_section(dc, info, nullptr);
  Hgdiobj old = select_object(dc, bmp);
  BitmapDesc desc;
  // A fresh memory DC already holds a bitmap of 1 by 1 pixel and 1 bit, and that is what the first
  // selection returns.
  ASSERT_TRUE(get_bitmap(old, &desc));
  EXPECT_EQ(desc.width, 1);
  EXPECT_EQ(desc.height, 1);
  EXPECT_EQ(desc.bits_pixel, 1);
  Hpen pen = create_pen(PEN_SOLID, 1, rgb(1, 2, 3));
  EXPECT_EQ(select_object(dc, pen), get_stock_object(STOCK_BLACK_PEN));
  Hbrush brush = create_solid_brush(rgb(1, 2, 3));
  EXPECT_EQ(select_object(dc, brush), get_stock_object(STOCK_WHITE_BRUSH));
  // Frees the brush while the bitmap, pen and palette stay selected, which is why it alone can be
  // deleted in the checks below.
  EXPECT_EQ(select_object(dc, get_stock_object(STOCK_BLACK_BRUSH)), brush);
  Hpalette pal = create_palette(std::array<PaletteEntry, 1>{}.data(), 1);
  EXPECT_EQ(select_palette(dc, pal, false), get_stock_object(STOCK_DEFAULT_PALETTE));
  EXPECT_EQ(select_object(dc, pal), nullptr);  // palettes are not selected this way

  // Selected objects cannot be deleted; once deselected they can.
  EXPECT_FALSE(delete_object(bmp));
  EXPECT_FALSE(delete_object(pen));
  EXPECT_FALSE(delete_object(pal));
  EXPECT_TRUE(delete_object(brush));
  EXPECT_EQ(select_object(dc, old), bmp);
  EXPECT_EQ(select_object(dc, get_stock_object(STOCK_WHITE_PEN)), pen);
  EXPECT_EQ(select_palette(dc, get_stock_object(STOCK_DEFAULT_PALETTE), false), pal);
  EXPECT_TRUE(delete_object(bmp));
  EXPECT_TRUE(delete_object(pen));
  EXPECT_TRUE(delete_object(pal));
  // Deleting a stock object reports success yet leaves it usable.
  EXPECT_TRUE(delete_object(get_stock_object(STOCK_BLACK_PEN)));  // stock objects stay
  EXPECT_NE(get_stock_object(STOCK_BLACK_PEN), nullptr);
  EXPECT_TRUE(delete_dc(dc));
}

TEST_F(GdiObjects, StaleAndMadeUpHandlesFail) {
  Hdc dc = create_compatible_dc(nullptr);
  BitmapInfo info;
  info.width = 4;
  info.height = 4;
  Hbitmap bmp = create_dib_section(nullptr, info, nullptr);
  ASSERT_TRUE(delete_object(bmp));
  BitmapDesc desc;
  EXPECT_FALSE(get_bitmap(bmp, &desc));
  EXPECT_EQ(select_object(dc, bmp), nullptr);
  EXPECT_FALSE(delete_object(bmp));
  // The slot is reused; the old handle still fails.
  Hbitmap again = create_dib_section(nullptr, info, nullptr);
  // If the new handle equalled the old one, code still holding the old would reach a bitmap that
  // is not its own.
  EXPECT_NE(again, bmp);
  EXPECT_FALSE(get_bitmap(bmp, &desc));
  EXPECT_TRUE(get_bitmap(again, &desc));
  EXPECT_TRUE(delete_object(again));

  ASSERT_TRUE(delete_dc(dc));
  EXPECT_FALSE(delete_dc(dc));
  EXPECT_EQ(select_object(dc, get_stock_object(STOCK_BLACK_PEN)), nullptr);
  EXPECT_FALSE(pat_blt(dc, 0, 0, 1, 1, ROP_BLACKNESS));
  // A null DC is accepted as the model for a new one, but a deleted DC is not.
  EXPECT_EQ(create_compatible_dc(dc), nullptr);
  Hdc made_up = reinterpret_cast<Hdc>(std::uintptr_t(0x12345678));
  EXPECT_FALSE(delete_dc(made_up));
  EXPECT_FALSE(bit_blt(made_up, 0, 0, 1, 1, made_up, 0, 0, ROP_SRCCOPY));
  EXPECT_FALSE(delete_object(reinterpret_cast<Hgdiobj>(std::uintptr_t(0x77))));
  EXPECT_EQ(get_device_caps(made_up, CAPS_BITSPIXEL), 0);
}

TEST_F(GdiObjects, SectionPixelsStayPutWhileTheTableGrows) {
  Section s(4, 4);
  std::vector<Hbrush> brushes;
  // Enough objects to make the table grow. The section keeps a raw pointer to its pixels, so they
  // must not move with the table, or p16 would read the wrong memory.
  for (int i = 0; i < 2000; ++i) brushes.push_back(create_solid_brush(rgb(i, 0, 0)));
  ASSERT_NE(set_pixel(s.dc, 3, 3, rgb(255, 255, 255)), 0xFFFFFFFFu);
  EXPECT_EQ(s.p16(3, 3), 0x7FFF);
  BitmapDesc desc;
  ASSERT_TRUE(get_bitmap(s.bitmap, &desc));
  EXPECT_EQ(desc.bits, s.bits);
  for (Hbrush b : brushes) EXPECT_TRUE(delete_object(b));
}

TEST_F(GdiObjects, BitmapLivesInOneDcAtATime) {
  Section a(4, 4);
  Hdc other = create_compatible_dc(a.dc);
  // The Section constructor has already selected the bitmap into its own DC, so a second DC must
  // be refused with null.
  EXPECT_EQ(select_object(other, a.bitmap), nullptr);
  EXPECT_TRUE(delete_dc(other));
}

TEST_F(GdiObjects, InjectedFaultsFailTheNamedCalls) {
  Section src(8, 8);
  Section dst(8, 8);
  BitmapInfo info;
  info.width = 2;
  info.height = 2;
  struct Case {
    Fault fault;
    // Returns true when the call named by the fault works. The lambdas capture nothing, so they
    // convert to plain function pointers and get what they need as arguments.
    bool (*call)(Section&, Section&, const BitmapInfo&);
  };
  const Case cases[] = {
      {Fault::create_compatible_dc,
       [](Section&, Section&, const BitmapInfo&) {
         Hdc dc = create_compatible_dc(nullptr);
         return dc && delete_dc(dc);
       }},
      {Fault::delete_dc,
       [](Section&, Section&, const BitmapInfo&) {
         Hdc dc = create_compatible_dc(nullptr);
         if (delete_dc(dc)) return true;
         // The DC still exists after the injected failure. The fault is cleared first so that the
         // second delete goes through and nothing is left behind.
         fault_clear_all();
         delete_dc(dc);
         return false;
       }},
      {Fault::select_object,
       [](Section&, Section& d, const BitmapInfo&) {
         return select_object(d.dc, get_stock_object(STOCK_BLACK_BRUSH)) != nullptr;
       }},
      {Fault::delete_object,
       [](Section&, Section&, const BitmapInfo&) {
         Hbrush b = create_solid_brush(0);
         // Same pattern as for the DC: on failure the brush is still there and has to be deleted
         // with the fault cleared.
         if (delete_object(b)) return true;
         fault_clear_all();
         delete_object(b);
         return false;
       }},
      {Fault::create_dib_section,
       [](Section&, Section&, const BitmapInfo& i) {
         void* bits = nullptr;
         Hbitmap b = create_dib_section(nullptr, i, &bits);
         return b && bits && delete_object(b);
       }},
      {Fault::stretch_blt,
       [](Section& s, Section& d, const BitmapInfo&) {
         return stretch_blt(d.dc, 0, 0, 8, 8, s.dc, 0, 0, 4, 4, ROP_SRCCOPY);
       }},
      {Fault::bit_blt,
       [](Section& s, Section& d, const BitmapInfo&) { return bit_blt(d.dc, 0, 0, 8, 8, s.dc, 0, 0, ROP_SRCCOPY); }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.call(src, dst, info)) << int(c.fault);
    // The armed fault must hit the next matching call and then be spent: the first run fails and
    // the second succeeds. The two delete cases clear it themselves while tidying up.
    fault_set(c.fault, 0, 1);
    EXPECT_FALSE(c.call(src, dst, info)) << int(c.fault);
    EXPECT_TRUE(c.call(src, dst, info)) << int(c.fault);
    fault_clear_all();
  }
}

}  // namespace
