// The window pass drawn straight to the screen against the same pass drawn through the kept window
// surface, on the real OpenGL canvas. A generated room plays twice, frame by frame alike: once on a
// canvas without its shortcuts (every window pass through the kept surface, every picture sampled
// as asked), once with them. After every frame the screen (read back before it is shown) must be
// the same pixel for pixel, at the game's size, letterboxed, scaled with filtering, and with the
// effects that change what the pass needs: blur and zoom-in keep it direct; zoom-out, wobbling
// corners, a picture pulled in from the view's left edge, flip, fog and see-through rooms need the
// kept surface and show the frames before it. Each room scrolls a pixel a frame, so a stale kept
// surface shows. The last frame with the effect on is kept as present_NAME.png in the folder that
// ENGINE_TEST_FRAMES names, when it names one (support/keptframes.h).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/canvassdl.h"
#include "platform/glwindow.h"
#include "platform/registry.h"
#include "render/presentframe.h"
#include "shell/graphicsdevice.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/casename.h"
#include "support/keptframes.h"
#include "support/scenegame.h"
#include "support/tempdir.h"

namespace {

using namespace testing_support;

constexpr int kGameW = 64, kGameH = 48;

uint32_t texture(int x, int y, uint32_t seed) {
  const uint32_t v = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u) ^ seed;
  return 0xFF000000u | (v & 0x7F7F7F) | 0x404040;
}

// A room wider than the game: a parallax picture behind a main picture whose top rows are open
// (or, see-through, a main picture with holes and no parallax), and an object with clear pixels.
SceneRoom room(bool seethrough) {
  SceneRoom r;
  r.gamewidth = kGameW;
  r.gameheight = kGameH;
  r.width = 96;
  r.height = kGameH;
  r.mainpicture = "main";
  if (!seethrough) r.parallax = "far";
  r.pictures.push_back(
      scenepicture("far", 96, kGameH, [](int x, int y) { return texture(x, y, 1); }));
  r.pictures.push_back(scenepicture("main", 96, kGameH, [seethrough](int x, int y) {
    if (seethrough ? (x + y) % 6 == 0 : y < kGameH / 3) return 0u;
    return texture(x, y, 2);
  }));
  r.pictures.push_back(scenepicture(
      "box", 12, 10, [](int x, int y) { return (x + y) % 4 == 0 ? 0u : texture(x, y, 3); }));
  r.objects.push_back({"box1", "box", 30, 20, 0, 0});
  return r;
}

struct PresentCase {
  std::string name;
  int windoww = kGameW, windowh = kGameH;
  eng::rectangle view{0, 0, kGameW, kGameH};
  bool antialias = false;
  bool seethrough = false;
  std::function<void(eng::Reffects&)> effect;  // on for the middle frames
  bool plaindirect = true;                     // drawn straight before and after the effect
  bool effectdirect = true;                    // drawn straight while the effect is on
};

void PrintTo(const PresentCase& c, std::ostream* os) { *os << c.name; }

constexpr int kStepFrames = 4;

// What the screen showed after each frame, and whether the pass went straight to it.
struct Played {
  std::vector<std::vector<uint32_t>> shown;
  std::vector<bool> direct;
  std::vector<uint32_t> kept;  // the kept surface at the end
};

Played play(const PresentCase& c, bool shortcuts) {
  Played out;
  GlWindow win(c.windoww, c.windowh);
  if (!win.unavailable().empty()) return out;
  TempDir dir;
  const SceneRoom scene = room(c.seethrough);
  HeadlessEngine engine(writescenegame(dir, scene));
  EXPECT_TRUE(engine.started());
  plat::SdlCanvas* canvas = nullptr;
  engine.window.canvasmaker = [&](std::string& error) -> std::unique_ptr<plat::Canvas> {
    plat::SdlCanvasOptions options;
    options.shortcuts = shortcuts;
    options.keepshown = true;
    auto made = plat::SdlCanvas::create(win.window(), nullptr, error, options);
    canvas = made.get();
    return made;
  };
  eng::Engine& st = engine.st();
  EXPECT_TRUE(engine.rununtil([&] { return st.gamestate == eng::kIngame; }, 3000));
  if (!canvas) return out;
  st.viewrect = c.view;
  st.monitorwidth = c.windoww;
  st.monitorheight = c.windowh;
  st.antialias = c.antialias;
  showsceneroom(scene);
  const eng::Reffects plain = st.effects;
  for (int frame = 0; frame < 3 * kStepFrames; ++frame) {
    const bool on = frame >= kStepFrames && frame < 2 * kStepFrames;
    st.effects = plain;
    if (on && c.effect) c.effect(st.effects);
    st.rooms[st.currentroom].position.X = frame % 32;
    const int before = canvas->directPasses();
    engine.frame();
    out.shown.push_back(canvas->shownPixels());
    out.direct.push_back(canvas->directPasses() > before);
  }
  out.kept = canvas->readPixels(-1);
  eng::detachcanvas();
  return out;
}

class PresentStraight : public ::testing::TestWithParam<PresentCase> {};

TEST_P(PresentStraight, ShowsWhatTheKeptSurfaceShows) {
  const PresentCase& c = GetParam();
  {
    GlWindow probe;
    SKIP_WITHOUT_GL(probe);
  }
  const Played kept = play(c, false), straight = play(c, true);
  ASSERT_EQ(kept.shown.size(), size_t(3 * kStepFrames));
  ASSERT_EQ(straight.shown.size(), kept.shown.size());
  const size_t pixels = size_t(c.windoww) * size_t(c.windowh);
  for (size_t f = 0; f < kept.shown.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    ASSERT_EQ(kept.shown[f].size(), pixels);
    ASSERT_EQ(straight.shown[f].size(), pixels);
    int differ = 0;
    for (size_t i = 0; i < pixels; ++i)
      differ += (kept.shown[f][i] & 0xFFFFFF) != (straight.shown[f][i] & 0xFFFFFF);
    EXPECT_EQ(differ, 0);
    EXPECT_FALSE(kept.direct[f]) << "the canvas without shortcuts drew straight";
    // The present shows the frame finished one frame before: an effect that changes the frame
    // (fog, blur) changes the answer a frame late.
    const bool on = f > size_t(kStepFrames) && f < size_t(2 * kStepFrames);
    const bool plain = f > 0 && (f < size_t(kStepFrames) || f > size_t(2 * kStepFrames));
    if (on) {
      EXPECT_EQ(straight.direct[f], c.effectdirect);
    }
    if (plain) {
      EXPECT_EQ(straight.direct[f], c.plaindirect);
    }
  }
  ASSERT_EQ(kept.kept.size(), pixels);
  EXPECT_EQ(kept.kept, straight.kept) << "the kept surface brought up to what the screen shows";
  const std::vector<uint32_t>& last = straight.shown[size_t(2 * kStepFrames - 1)];
  keepframe("present_" + c.name, c.windoww, c.windowh, last);
}

PresentCase with(std::string name, std::function<void(eng::Reffects&)> effect, bool direct) {
  PresentCase c;
  c.name = std::move(name);
  c.effect = std::move(effect);
  c.effectdirect = direct;
  return c;
}

std::vector<PresentCase> cases() {
  std::vector<PresentCase> out;
  out.push_back(with("plain", nullptr, true));
  PresentCase bars = with("letterbox", nullptr, true);
  bars.windoww = 96;
  bars.view = {16, 0, 80, kGameH};
  out.push_back(bars);
  PresentCase scaled = with("scaledFiltered", nullptr, true);
  scaled.windoww = 128;
  scaled.windowh = 72;
  scaled.view = {16, 0, 112, 72};
  scaled.antialias = true;
  out.push_back(scaled);
  PresentCase scaledblur = scaled;
  scaledblur.name = "scaledBlur";
  scaledblur.effect = [](eng::Reffects& fx) {
    fx.bluron = true;
    fx.blurlevel = 1;
  };
  out.push_back(scaledblur);
  out.push_back(with(
      "zoomIn", [](eng::Reffects& fx) { fx.zoomist = 125; }, true));
  out.push_back(with(
      "zoomOut", [](eng::Reffects& fx) { fx.zoomist = 80; }, false));
  out.push_back(with(
      "wobblingCorners",
      [](eng::Reffects& fx) {
        fx.druggedist[1] = {-3, -2};
        fx.druggedist[3] = {-2, -4};
      },
      false));
  // Both left corners pulled in: an upright picture that starts right of the view's left edge,
  // the strip beside it showing the frames before.
  out.push_back(with(
      "leftEdgeIn",
      [](eng::Reffects& fx) {
        fx.druggedist[1] = {-3, 0};
        fx.druggedist[4] = {-3, 0};
      },
      false));
  out.push_back(with(
      "flip", [](eng::Reffects& fx) { fx.flipon = true; }, false));
  out.push_back(with(
      "negative", [](eng::Reffects& fx) { fx.negativon = true; }, true));
  out.push_back(with(
      "glow",
      [](eng::Reffects& fx) {
        fx.bloomist = 0.5;
        fx.bloomstyle = 1;
        fx.bloomalpha = 0x80000000u;
      },
      true));
  out.push_back(with(
      "fog", [](eng::Reffects& fx) { fx.fogist = 0x50000000u; }, false));
  PresentCase holes = with("seeThroughRoom", nullptr, false);
  holes.seethrough = true;
  holes.plaindirect = false;
  out.push_back(holes);
  PresentCase zoomedbars = with(
      "letterboxZoomOut", [](eng::Reffects& fx) { fx.zoomist = 80; }, false);
  zoomedbars.windoww = 96;
  zoomedbars.view = {16, 0, 80, kGameH};
  out.push_back(zoomedbars);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, PresentStraight, ::testing::ValuesIn(cases()),
                         NameFrom<&PresentCase::name>{});

}  // namespace
