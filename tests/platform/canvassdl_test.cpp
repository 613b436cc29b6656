/*
 * Pixel tests of the SDL canvas on a real GL window; each test is skipped when no window can be
 * made. Each test draws into small targets, reads the pixels back and compares them within ±2 per
 * channel. The checks cover the blend modes against their equations, erased areas during
 * compositing, colours per corner, source sub-rectangles, pictures split into tiles, source
 * rectangles past the picture's edge, lines, direct writes and the screen keeping its content. The
 * device tests check that a renderer without the needed blend modes is refused and that the canvas
 * reports its limits.
 */
#include "platform/sdl/canvassdl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/glwindow.h"

namespace {

using plat::Argb;
using plat::BlendMode;
using plat::RectF;
using plat::TexSource;
using testing_support::GlWindow;

// Gives one 8-bit channel as a value from 0 to 1; ch(0x80FF4020, 24) is 128/255, about 0.502.
double ch(Argb c, int shift) { return ((c >> shift) & 255) / 255.0; }

Argb pack(double a, double r, double g, double b) {
  // Each channel is clamped before rounding, so additive results above 1 saturate. Add mode's
  // alpha, 0.502*0.502 + 0.753, is about 1.005 and packs to 255.
  auto q = [](double v) { return Argb(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return q(a) << 24 | q(r) << 16 | q(g) << 8 | q(b);
}

// Within ±2 on every channel, as the device's rounding allows.
::testing::AssertionResult near(Argb got, Argb want) {
  // Compares blue, green, red and alpha in turn and reports both whole colours on the first one
  // that is off.
  for (int shift = 0; shift < 32; shift += 8) {
    int d = int((got >> shift) & 255) - int((want >> shift) & 255);
    if (std::abs(d) > 2) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "got %08x, want %08x", got, want);
      return ::testing::AssertionFailure() << buf;
    }
  }
  return ::testing::AssertionSuccess();
}

class CanvasPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    // With no GL available the test is skipped before any canvas is asked for.
    SKIP_WITHOUT_GL(win);
    canvas = win.canvas();
    ASSERT_NE(canvas, nullptr) << win.error();
  }
  // Reads the whole target on every call and indexes it row-major as y*w + x; at() throws on an
  // index out of range.
  Argb pixel(int target, int x, int y) {
    auto px = canvas->readPixels(target);
    int w = canvas->targetSize(target)[0];
    return px.at(size_t(y) * w + x);
  }
  // A pass with clearing on and no drawing leaves the new target filled with the clear colour.
  int target(int w, int h, Argb clear) {
    int t = canvas->createTarget(w, h);
    canvas->renderToTarget(t, clear, true, nullptr);
    return t;
  }
  GlWindow win;
  plat::SdlCanvas* canvas = nullptr;
};

// Each mode's result over a known background, from the blend equations games are made for:
// one set of factors for colour and alpha, the eraser touching alpha only.
struct BlendCase {
  BlendMode mode;
  // Takes the source channel, the source alpha and the destination channel, all from 0 to 1.
  std::function<double(double s, double sa, double d)> colour;
  // Takes the source alpha and the destination alpha and gives the resulting alpha.
  std::function<double(double sa, double da)> alpha;
};

TEST_F(CanvasPixels, EachBlendModeOverAKnownBackground) {
  // For normal, red works out as 1*0.502 + 0.251*0.498, about 0.627, and packs to 0xA0.
  const Argb dst = 0xC04080C0, src = 0x80FF4020;
  const BlendCase cases[] = {
      {BlendMode::normal, [](double s, double sa, double d) { return s * sa + d * (1 - sa); },
       [](double sa, double da) { return sa * sa + da * (1 - sa); }},
      {BlendMode::shadow, [](double, double sa, double d) { return d * (1 - sa); },
       [](double sa, double da) { return da * (1 - sa); }},
      {BlendMode::add, [](double s, double sa, double d) { return s * sa + d; },
       [](double sa, double da) { return sa * sa + da; }},
      {BlendMode::multiply, [](double s, double, double d) { return d * s; },
       [](double sa, double da) { return da * sa; }},
      {BlendMode::invmultiply, [](double s, double, double d) { return d * (1 - s); },
       [](double sa, double da) { return da * (1 - sa); }},
      {BlendMode::srccolor, [](double s, double, double d) { return s * s + d * (1 - s); },
       [](double sa, double da) { return sa * sa + da * (1 - sa); }},
      {BlendMode::srccoloradd, [](double s, double, double d) { return s * s + d; },
       [](double sa, double da) { return sa * sa + da; }},
      {BlendMode::eraser, [](double, double, double d) { return d; },
       [](double sa, double da) { return da * (1 - sa); }},
  };
  for (const BlendCase& c : cases) {
    // Each mode gets a fresh target, so results never stack.
    int t = target(8, 8, dst);
    // Clearing is off here, so the fill is blended over the dst background.
    canvas->renderToTarget(t, 0, false, [&] {
      canvas->fillRect({0, 0, 8, 8}, plat::sameColour(src), c.mode);
    });
    double sa = ch(src, 24);
    Argb want = pack(c.alpha(sa, ch(dst, 24)), c.colour(ch(src, 16), sa, ch(dst, 16)),
                     c.colour(ch(src, 8), sa, ch(dst, 8)), c.colour(ch(src, 0), sa, ch(dst, 0)));
    // The mode's name labels a failure.
    EXPECT_TRUE(near(pixel(t, 4, 4), want)) << plat::blendName(c.mode);
  }
}

TEST_F(CanvasPixels, ErasedPartsShowThroughWhenComposited) {
  // The left half of the red layer is erased, so its alpha there becomes 0 and the blue target
  // shows through when the layer is drawn with normal blending.
  int layer = target(16, 16, 0xFFFF0000);
  canvas->renderToTarget(layer, 0, false, [&] {
    canvas->fillRect({0, 0, 8, 16}, plat::sameColour(0xFFFFFFFF), BlendMode::eraser);
  });
  int screen = target(16, 16, 0xFF0000FF);
  canvas->renderToTarget(screen, 0, false, [&] {
    canvas->texMap(TexSource::target(layer), {0, 0, 16, 16}, plat::rectQuad({0, 0, 16, 16}),
                   plat::sameColour(0xFFFFFFFF), BlendMode::normal);
  });
  EXPECT_TRUE(near(pixel(screen, 3, 8), 0xFF0000FF));
  EXPECT_TRUE(near(pixel(screen, 12, 8), 0xFFFF0000));
}

TEST_F(CanvasPixels, TexturedQuadShadesItsFourCorners) {
  plat::Picture grey{2, 2, std::vector<uint32_t>(4, 0xFF808080)};
  int img = canvas->images().add("grey", grey);
  int t = target(128, 128, 0xFF000000);
  canvas->renderToTarget(t, 0, false, [&] {
    // The corner colours follow rectQuad's order: red at top-left, green at top-right, blue at
    // bottom-right, white at bottom-left.
    canvas->texMap(TexSource::image(img), {0, 0, 2, 2}, plat::rectQuad({0, 0, 128, 128}),
                   {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}, BlendMode::normal);
  });
  // The picture's grey halves each corner colour.
  EXPECT_TRUE(near(pixel(t, 0, 0), 0xFF800000));
  EXPECT_TRUE(near(pixel(t, 127, 0), 0xFF008000));
  EXPECT_TRUE(near(pixel(t, 127, 127), 0xFF000080));
  EXPECT_TRUE(near(pixel(t, 0, 127), 0xFF808080));
}

TEST_F(CanvasPixels, TargetDrawnIntoAnotherFromASourceRectangle) {
  int src = target(16, 16, 0xFF00FF00);
  canvas->renderToTarget(src, 0, false, [&] {
    canvas->fillRect({8, 0, 8, 16}, plat::sameColour(0xFFFF0000), BlendMode::normal);
  });
  int dst = target(32, 16, 0xFF000000);
  canvas->renderToTarget(dst, 0, false, [&] {
    // The red right half, stretched over the left 16 columns at half strength.
    canvas->texMap(TexSource::target(src), {8, 0, 8, 16}, plat::rectQuad({0, 0, 16, 16}),
                   plat::sameColour(0x80FFFFFF), BlendMode::normal);
  });
  // A half-strength tint gives source alpha about 0.502 over opaque black: colour 0.502 gives
  // 0x80, and alpha 0.252 + 0.498 is about 0.75, 0xC0 within the tolerance.
  EXPECT_TRUE(near(pixel(dst, 1, 8), 0xC0800000));
  EXPECT_TRUE(near(pixel(dst, 14, 8), 0xC0800000));
  // Column 20 lies outside the 16-wide quad and keeps the clear colour.
  EXPECT_TRUE(near(pixel(dst, 20, 8), 0xFF000000));
}

TEST_F(CanvasPixels, PictureBiggerThanATextureIsSplitAndDrawsWhole) {
  // With tiles limited to 16, the 40x20 picture has to be split, yet width and height still report
  // the whole picture.
  canvas->setTileLimit(16);
  plat::Picture p{40, 20, {}};
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) p.pixels.push_back(0xFF000000 | Argb(x * 6) << 16 | Argb(y * 12));
  int img = canvas->images().add("big", p);
  EXPECT_EQ(canvas->images().width(img), 40);
  EXPECT_EQ(canvas->images().height(img), 20);
  // Straight, and mirrored through a source rectangle of negative width.
  for (bool mirrored : {false, true}) {
    int t = target(40, 20, 0);
    // A source starting at x 40 with width -40 reads right to left, so output column x should
    // match picture column 39-x.
    RectF src = mirrored ? RectF{40, 0, -40, 20} : RectF{0, 0, 40, 20};
    canvas->renderToTarget(t, 0, false, [&] {
      canvas->texMap(TexSource::image(img), src, plat::rectQuad({0, 0, 40, 20}),
                     plat::sameColour(0xFFFFFFFF), BlendMode::normal);
    });
    auto px = canvas->readPixels(t);
    ASSERT_EQ(px.size(), p.pixels.size());
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_TRUE(near(px[y * 40 + x], p.pixels[y * 40 + (mirrored ? 39 - x : x)]))
            << x << "," << y << (mirrored ? " mirrored" : "");
  }
}

// A source rectangle reaching past its picture (a 512 square stretched over a smaller
// picture, say) draws the part the picture has into the matching part of the quad; the device
// on its own refuses such a draw whole and nothing shows. Pictures and targets alike, mirrored
// or not.
TEST_F(CanvasPixels, SourcePastThePictureDrawsThePartItHas) {
  plat::Picture p{8, 8, std::vector<Argb>(64, 0xFFFF0000)};
  const int img = canvas->images().add("small", p);
  const int src = target(8, 8, 0xFFFF0000);
  struct Case {
    const char* name;
    TexSource from;
    RectF rect;
  };
  for (const Case& k : {Case{"picture", TexSource::image(img), {0, 0, 16, 16}},
                        Case{"target", TexSource::target(src), {0, 0, 16, 16}},
                        Case{"mirrored picture", TexSource::image(img), {16, 0, -16, 16}}}) {
    const int t = target(32, 32, 0xFF000000);
    canvas->renderToTarget(t, 0, false, [&] {
      // A 16-square source over a 32-square quad doubles each source pixel, so the 8-square
      // picture fills the quad's top-left 16x16; mirrored, it fills the top-right.
      canvas->texMap(k.from, k.rect, plat::rectQuad({0, 0, 32, 32}), plat::sameColour(0xFFFFFFFF),
                     BlendMode::normal);
    });
    // The picture covers the source's top-left quarter (top-right when mirrored).
    const bool mirrored = k.rect.w < 0;
    EXPECT_TRUE(near(pixel(t, mirrored ? 24 : 8, 8), 0xFFFF0000)) << k.name;
    EXPECT_TRUE(near(pixel(t, mirrored ? 8 : 24, 8), 0xFF000000)) << k.name;
    EXPECT_TRUE(near(pixel(t, 8, 24), 0xFF000000)) << k.name;
  }
}

TEST_F(CanvasPixels, HorizontalLineCoversExactlyItsRow) {
  int t = target(8, 8, 0);
  canvas->renderToTarget(t, 0, false, [&] {
    // The line runs from column 0 to 7 and includes its end point, so all eight pixels of row 2
    // are filled.
    canvas->line({0, 2}, {7, 2}, 0xFF000000, 0xFF000000, BlendMode::normal, false);
  });
  for (int x = 0; x < 8; ++x) EXPECT_TRUE(near(pixel(t, x, 2), 0xFF000000)) << x;
  EXPECT_TRUE(near(pixel(t, 3, 1), 0));
  EXPECT_TRUE(near(pixel(t, 3, 3), 0));
}

TEST_F(CanvasPixels, WrittenPixelsReadBack) {
  int t = canvas->createTarget(4, 4);
  std::vector<Argb> px(16);
  for (int i = 0; i < 16; ++i) px[i] = 0xFF000000 | Argb(i * 16);
  canvas->writeTarget(t, px);
  // Written pixels must read back exactly, not just within ±2.
  EXPECT_EQ(canvas->readPixels(t), px);
}

TEST_F(CanvasPixels, ScreenSurfaceKeepsItsContentAcrossPresents) {
  canvas->renderToScreen([&] {
    canvas->fillRect({10, 10, 20, 20}, plat::sameColour(0xFFFFFF00), BlendMode::normal);
  });
  // A pass with no drawing presents a frame; the yellow square must survive it.
  canvas->renderToScreen(nullptr);  // a frame that draws nothing over it
  // Target -1 reads the screen.
  auto px = canvas->readPixels(-1);
  int w = canvas->screenSize()[0];
  ASSERT_FALSE(px.empty());
  EXPECT_TRUE(near(px[15 * w + 15], 0xFFFFFF00));
  EXPECT_TRUE(near(px[40 * w + 40], 0xFF000000));
}

TEST(CanvasDevice, RendererWithoutComposedBlendModesFailsToStart) {
  GlWindow win;
  SKIP_WITHOUT_GL(win);
  plat::SdlCanvasOptions software;
  // The software driver is refused at creation, and the window's error text explains why.
  software.driver = "software";
  EXPECT_EQ(win.canvas(software), nullptr);
  EXPECT_NE(win.error().find("cannot blend"), std::string::npos) << win.error();
}

TEST(CanvasDevice, DescribesItselfAsTheOpenGlRenderer) {
  GlWindow win;
  SKIP_WITHOUT_GL(win);
  plat::SdlCanvas* c = win.canvas();
  ASSERT_NE(c, nullptr) << win.error();
  EXPECT_EQ(c->description(), "SDL opengl renderer");
  EXPECT_GE(c->maxTextureSize(), 2048);
  // One pixel above the reported maximum gives -1.
  EXPECT_EQ(c->createTarget(c->maxTextureSize() + 1, 4), -1);
}

}  // namespace
