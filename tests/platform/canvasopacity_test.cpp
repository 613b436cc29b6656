// The opaque rows the OpenGL canvas notes for its targets, against the pixels themselves: after
// each drawing the note never calls a target opaque while one of its pixels is not, and it does
// call it opaque after the drawings that leave it so (or the window pass could never be drawn
// straight to the screen). The rules alone, on a run set, below.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/canvassdl.h"
#include "platform/glwindow.h"
#include "platform/sdl/opaquerows.h"
#include "support/casename.h"

namespace {

using plat::Argb;
using plat::BlendMode;
using plat::RectF;
using plat::TexSource;

constexpr int kW = 32, kH = 24;

// Pictures of the game's size: opaque; opaque but for clear holes; with its top third clear; with
// a soft (half-transparent) top third; with its bottom third clear.
plat::Picture picture(int kind) {
  plat::Picture p{kW, kH, {}};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Argb a = 0xFF;
      if (kind == 1 && (x + y) % 5 == 0) a = 0;
      if (kind == 2 && y < kH / 3) a = 0;
      if (kind == 3 && y < kH / 3) a = 0x80;
      if (kind == 4 && y >= kH - kH / 3) a = 0;
      p.pixels.push_back(a << 24 | Argb(x * 7) << 16 | Argb(y * 9) << 8 | 0x40);
    }
  return p;
}

struct Scene {
  plat::SdlCanvas& c;
  int target, other;
  int opaque, holes, open, soft, openbottom;
  int half;  // a target half the height, filled opaque by a fill reaching past its bottom
  void image(int id, RectF src, RectF at, BlendMode b = BlendMode::normal, Argb colour = ~0u) {
    c.texMap(TexSource::image(id), src, plat::rectQuad(at), plat::sameColour(colour), b);
  }
  void fill(RectF at, Argb colour, BlendMode b = BlendMode::normal) {
    c.fillRect(at, plat::sameColour(colour), b);
  }
};

constexpr RectF kAll{0, 0, kW, kH};

struct OpacityCase {
  std::string name;
  Argb clear;  // the target cleared to this first
  bool filtering;
  std::function<void(Scene&)> draw;  // drawn into the target
  bool opaque;                       // what the note must say
};

void PrintTo(const OpacityCase& c, std::ostream* os) { *os << c.name; }

class CanvasOpacity : public ::testing::TestWithParam<OpacityCase> {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_GL(win);
    canvas = win.canvas();
    ASSERT_NE(canvas, nullptr) << win.error();
  }
  testing_support::GlWindow win{64, 64};
  plat::SdlCanvas* canvas = nullptr;
};

TEST_P(CanvasOpacity, NoteMatchesThePixels) {
  const OpacityCase& k = GetParam();
  plat::SdlCanvas& c = *canvas;
  Scene s{c,
          c.createTarget(kW, kH),
          c.createTarget(kW, kH),
          c.images().add("o", picture(0)),
          c.images().add("h", picture(1)),
          c.images().add("t", picture(2)),
          c.images().add("s", picture(3)),
          c.images().add("b", picture(4)),
          c.createTarget(kW, kH / 2)};
  c.renderToTarget(s.other, 0xFF204060, true, nullptr);
  c.renderToTarget(s.half, 0, true,
                   [&] { c.fillRect(kAll, plat::sameColour(0xFF306090), BlendMode::normal); });
  c.setFiltering(k.filtering);
  c.renderToTarget(s.target, k.clear, true, [&] { k.draw(s); });
  const std::vector<Argb> px = c.readPixels(s.target);
  ASSERT_EQ(px.size(), size_t(kW * kH));
  int seethrough = 0;
  for (Argb p : px) seethrough += p >> 24 != 0xFF;
  EXPECT_EQ(c.targetOpaque(s.target), k.opaque);
  if (c.targetOpaque(s.target)) {
    EXPECT_EQ(seethrough, 0) << "called opaque, yet see-through";
  }
}

const RectF kTop{0, 0, kW, kH / 3}, kRest{0, kH / 3, kW, kH - kH / 3};

INSTANTIATE_TEST_SUITE_P(
    Draws, CanvasOpacity,
    ::testing::ValuesIn(std::vector<OpacityCase>{
        {"clearedOpaque", 0xFF000000, false, [](Scene&) {}, true},
        {"clearedTransparent", 0, false, [](Scene&) {}, false},
        {"clearedHalf", 0x80FFFFFF, false, [](Scene&) {}, false},
        {"opaquePictureOverClear", 0, false, [](Scene& s) { s.image(s.opaque, kAll, kAll); }, true},
        {"opaquePictureScaledFiltered", 0, true,
         [](Scene& s) { s.image(s.opaque, {3, 2, 10, 9}, {-1, 0, kW + 2, kH}); }, true},
        {"pictureShortOfTheEdge", 0, false,
         [](Scene& s) { s.image(s.opaque, kAll, {1, 0, kW, kH}); }, false},
        {"pictureShortOfTheRightEdge", 0, false,
         [](Scene& s) { s.image(s.opaque, {0, 0, kW - 1, kH}, {0, 0, kW - 1, kH}); }, false},
        {"pictureShortOfTheBottom", 0, false,
         [](Scene& s) { s.image(s.opaque, {0, 0, kW, kH - 1}, {0, 0, kW, kH - 1}); }, false},
        {"holesOverClear", 0, false, [](Scene& s) { s.image(s.holes, kAll, kAll); }, false},
        {"holesOverOpaque", 0xFF000000, false, [](Scene& s) { s.image(s.holes, kAll, kAll); },
         true},
        {"holesOverOpaqueScaledFiltered", 0xFF000000, true,
         [](Scene& s) { s.image(s.holes, {0, 0, 20, 15}, kAll); }, false},
        {"holesOverOpaqueOneToOneFiltered", 0xFF000000, true,
         [](Scene& s) { s.image(s.holes, kAll, kAll); }, true},
        {"softOverOpaque", 0xFF000000, false, [](Scene& s) { s.image(s.soft, kAll, kAll); }, false},
        {"softRowsCoveredAfter", 0xFF000000, false,
         [](Scene& s) {
           s.image(s.soft, kAll, kAll);
           s.image(s.opaque, kTop, kTop);
         },
         true},
        // The parallax rows above the main picture's opaque rows, then the main picture.
        {"openPictureOverRows", 0, false,
         [](Scene& s) {
           s.image(s.opaque, kTop, kTop);
           s.image(s.open, kAll, kAll);
         },
         true},
        {"openPictureOverRowsFiltered", 0, true,
         [](Scene& s) {
           s.image(s.opaque, kTop, kTop);
           s.image(s.open, kAll, kAll);
         },
         true},
        {"openPictureAlone", 0, false, [](Scene& s) { s.image(s.open, kAll, kAll); }, false},
        // Stretched with filtering, the first opaque row blends in the clear row above it.
        {"openRowsStretchedFiltered", 0, true,
         [](Scene& s) { s.image(s.open, {0, kH / 3, kW, kH - kH / 3}, kAll); }, false},
        {"openRowsBelowTheirEdgeStretchedFiltered", 0, true,
         [](Scene& s) { s.image(s.open, {0, kH / 3 + 1, kW, kH - kH / 3 - 1}, kAll); }, true},
        {"openPictureMovedDown", 0, false,
         [](Scene& s) {
           s.image(s.opaque, kTop, kTop);
           s.image(s.open, kAll, {0, 1, kW, kH});
         },
         false},
        {"halfFillOverOpaque", 0xFF000000, false,
         [](Scene& s) { s.fill({4, 4, 8, 8}, 0x80FFFFFF); }, false},
        {"clearFillOverOpaque", 0xFF000000, false, [](Scene& s) { s.fill(kAll, 0x00FFFFFF); },
         true},
        {"halfFillThenOpaqueRows", 0xFF000000, false,
         [](Scene& s) {
           s.fill({4, 4, 8, 8}, 0x80FFFFFF);
           s.fill({0, 3, kW, 10}, 0xFF102030);
         },
         true},
        {"opaqueFillOverClear", 0, false, [](Scene& s) { s.fill(kAll, 0xFF808080); }, true},
        {"addOverOpaque", 0xFF000000, false,
         [](Scene& s) { s.image(s.soft, kAll, kAll, BlendMode::add); }, true},
        {"eraserOverOpaque", 0xFF000000, false,
         [](Scene& s) { s.fill({0, 5, 3, 3}, 0xFFFFFFFF, BlendMode::eraser); }, false},
        {"clearEraserOverOpaque", 0xFF000000, false,
         [](Scene& s) { s.fill(kAll, 0x00FFFFFF, BlendMode::eraser); }, true},
        {"multiplyByOpaqueOverOpaque", 0xFF000000, false,
         [](Scene& s) { s.fill(kAll, 0xFF808080, BlendMode::multiply); }, true},
        {"multiplyByHalfOverOpaque", 0xFF000000, false,
         [](Scene& s) { s.fill({2, 2, 4, 4}, 0x80808080, BlendMode::multiply); }, false},
        {"shadowOverOpaque", 0xFF000000, false,
         [](Scene& s) { s.fill({2, 2, 4, 4}, 0xFF000000, BlendMode::shadow); }, false},
        {"opaqueTargetScaled", 0, true,
         [](Scene& s) {
           s.c.texMap(TexSource::target(s.other), {0, 0, kW / 2, kH / 2}, plat::rectQuad(kAll),
                      plat::sameColour(~0u), BlendMode::normal);
         },
         true},
        {"opaqueTargetMirrored", 0, false,
         [](Scene& s) {
           s.c.texMap(TexSource::target(s.other), {kW, 0, -kW, kH}, plat::rectQuad(kAll),
                      plat::sameColour(~0u), BlendMode::normal);
         },
         true},
        // Stretched with filtering, the last opaque row blends in the clear row below it.
        {"openBottomRowsStretchedFiltered", 0, true,
         [](Scene& s) { s.image(s.openbottom, {0, 0, kW, kH - kH / 3}, kAll); }, false},
        {"openBottomRowsAboveTheirEdgeStretchedFiltered", 0, true,
         [](Scene& s) { s.image(s.openbottom, {0, 0, kW, kH - kH / 3 - 1}, kAll); }, true},
        // Starting within the last clear row, the first pixel row shows that clear row.
        {"openRowsFromWithinAClearRow", 0, false,
         [](Scene& s) { s.image(s.open, {0, kH / 3 - 0.4f, kW, kH - kH / 3 + 0.4f}, kAll); },
         false},
        // A fill clear at one corner is see-through around that corner.
        {"fillClearAtItsFirstCornerOverClear", 0, false,
         [](Scene& s) {
           s.c.fillRect(kAll, {0x00FFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
                        BlendMode::normal);
         },
         false},
        {"fillClearAtItsLastCornerOverOpaque", 0xFF000000, false,
         [](Scene& s) {
           s.c.fillRect(kAll, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x00FFFFFF},
                        BlendMode::normal);
         },
         false},
        // Multiplied by a picture with holes, the holes become clear.
        {"holesMultipliedOverOpaque", 0xFF000000, false,
         [](Scene& s) { s.image(s.holes, kAll, kAll, BlendMode::multiply); }, false},
        // A fill whose edge stops short of a row's pixel centres leaves that row undrawn.
        {"opaqueFillShortOfTheLastRowsCentres", 0, false,
         [](Scene& s) { s.fill({0, 0, kW, kH - 0.6f}, 0xFF808080); }, false},
        {"opaqueFillPastTheLastRowsCentres", 0, false,
         [](Scene& s) { s.fill({0, 0, kW, kH - 0.4f}, 0xFF808080); }, true},
        {"opaqueFillBelowTheFirstRowsCentres", 0, false,
         [](Scene& s) { s.fill({0, 0.6f, kW, kH - 0.6f}, 0xFF808080); }, false},
        // The half-height target drawn as if it were as tall as this one: the part past its
        // bottom is not drawn, however far the fill that made it opaque reached.
        {"targetReadPastItsBottom", 0, false,
         [](Scene& s) {
           s.c.texMap(TexSource::target(s.half), kAll, plat::rectQuad(kAll),
                      plat::sameColour(~0u), BlendMode::normal);
         },
         false},
        {"turnedOpaqueFillOverClear", 0, false,
         [](Scene& s) {
           s.c.fillQuad({{{16, 0}, {32, 12}, {16, 24}, {0, 12}}}, plat::sameColour(0xFF808080),
                        BlendMode::normal);
         },
         false},
        {"turnedOpaquePicture", 0xFF000000, true,
         [](Scene& s) {
           s.c.texMap(TexSource::image(s.holes), kAll,
                      {{{16, 0}, {32, 12}, {16, 24}, {0, 12}}}, plat::sameColour(~0u),
                      BlendMode::normal);
         },
         false},
    }),
    testing_support::NameFrom<&OpacityCase::name>{});

// ---- the run set -----------------------------------------------------------------------------

using Runs = std::vector<std::array<int, 2>>;

struct RowsCase {
  std::string name;
  std::function<void(plat::OpaqueRows&)> steps;
  Runs runs;
};

class RowSet : public ::testing::TestWithParam<RowsCase> {};

TEST_P(RowSet, KeepsSortedSeparateRuns) {
  plat::OpaqueRows rows;
  GetParam().steps(rows);
  EXPECT_EQ(rows.runs(), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Steps, RowSet,
                         ::testing::ValuesIn(std::vector<RowsCase>{
                             {"emptyAddIgnored", [](plat::OpaqueRows& r) { r.add(5, 5); }, {}},
                             {"touchingRunsJoin",
                              [](plat::OpaqueRows& r) {
                                r.add(0, 4);
                                r.add(8, 10);
                                r.add(4, 8);
                              },
                              {{0, 10}}},
                             {"addedBeforeAndBetween",
                              [](plat::OpaqueRows& r) {
                                r.add(10, 12);
                                r.add(20, 22);
                                r.add(15, 16);
                                r.add(1, 2);
                              },
                              {{1, 2}, {10, 12}, {15, 16}, {20, 22}}},
                             {"overlapSwallowsSeveral",
                              [](plat::OpaqueRows& r) {
                                r.add(1, 2);
                                r.add(4, 5);
                                r.add(7, 9);
                                r.add(0, 8);
                              },
                              {{0, 9}}},
                             {"removeSplitsARun",
                              [](plat::OpaqueRows& r) {
                                r.add(0, 10);
                                r.remove(3, 5);
                              },
                              {{0, 3}, {5, 10}}},
                             {"removeAcrossRuns",
                              [](plat::OpaqueRows& r) {
                                r.add(0, 4);
                                r.add(6, 9);
                                r.add(12, 14);
                                r.remove(2, 13);
                              },
                              {{0, 2}, {13, 14}}},
                             {"removeOutsideKeepsAll",
                              [](plat::OpaqueRows& r) {
                                r.add(3, 6);
                                r.remove(6, 9);
                                r.remove(0, 3);
                              },
                              {{3, 6}}},
                         }),
                         testing_support::NameFrom<&RowsCase::name>{});

TEST(RowSetCovers, OnlyARangeWithinOneRun) {
  plat::OpaqueRows rows;
  rows.add(0, 4);
  rows.add(5, 9);
  EXPECT_TRUE(rows.covers(0, 4));
  EXPECT_TRUE(rows.covers(6, 9));
  EXPECT_TRUE(rows.covers(7, 7));
  EXPECT_FALSE(rows.covers(3, 6));
  EXPECT_FALSE(rows.covers(0, 9));
  EXPECT_FALSE(rows.covers(8, 10));
}

}  // namespace

namespace {

// A target holds nothing from its making or a clear to transparent black until something is
// drawn or written into it; with the shortcuts off the canvas says nothing of it.
TEST(CanvasBlank, FromAClearToTransparentUntilDrawnOrWritten) {
  for (bool shortcuts : {true, false}) {
    SCOPED_TRACE(shortcuts ? "shortcuts" : "no shortcuts");
    testing_support::GlWindow win{64, 64};
    SKIP_WITHOUT_GL(win);
    plat::SdlCanvasOptions options;
    options.shortcuts = shortcuts;
    plat::SdlCanvas* c = win.canvas(options);
    ASSERT_NE(c, nullptr) << win.error();
    const int t = c->createTarget(8, 8);
    EXPECT_EQ(c->targetBlank(t), shortcuts);
    c->renderToTarget(t, 0, true, [&] {
      c->fillRect({2, 2, 1, 1}, plat::sameColour(0x01000000), BlendMode::normal);
    });
    EXPECT_FALSE(c->targetBlank(t));
    c->renderToTarget(t, 0, true, nullptr);
    EXPECT_EQ(c->targetBlank(t), shortcuts);
    c->renderToTarget(t, 0xFF000000, true, nullptr);
    EXPECT_FALSE(c->targetBlank(t));
    c->renderToTarget(t, 0, true, nullptr);
    c->writeTarget(t, std::vector<Argb>(64, 0));
    EXPECT_FALSE(c->targetBlank(t));
    // A clear skipped for a blank target leaves it as clear as a made one.
    c->renderToTarget(t, 0, true, nullptr);
    c->renderToTarget(t, 0, true, nullptr);
    const std::vector<Argb> px = c->readPixels(t);
    EXPECT_EQ(px, std::vector<Argb>(64, 0));
  }
}

}  // namespace
