// The renderer's buffers (view/view_fixture.h) over a map larger than the
// view, so that the view's edges are the cuts, with the test colours:
// palette index i is the pixel 0x100 + i.
#pragma once
#include "view/view_fixture.h"

class WideMapView : public MapView {
 protected:
  void SetUp() override {
    MapView::SetUp();
    make_map(40, 30);
    compute_view_extent();
    set_test_colours();
  }
  static std::uint16_t colour(int index) { return std::uint16_t(0x100 + index); }
};
