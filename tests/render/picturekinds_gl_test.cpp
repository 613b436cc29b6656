// Grey pictures with a transparent grey value (PNG colour type 0 with tRNS, 8 and 16 bits) drawn
// by the real OpenGL canvas as a room's main picture and as a room object: the transparent grey
// shows what lies behind, every other grey is drawn as that grey. The files are written by hand
// (support/picturefiles.h); the frame is also written as a PNG into the test temp folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "glshoot.h"
#include "platform/glwindow.h"
#include "support/glprobes.h"
#include "support/picturefiles.h"
#include "support/scenegame.h"

namespace {

using namespace testing_support;

constexpr int kW = 320, kH = 240;
constexpr uint32_t kGreen = 0xFF00FF00, kRed = 0xFFFF0000;

// A grey picture of `depth` bits whose left half holds the transparent grey `key` and whose
// right half holds `grey`.
ScenePicture greywithkey(const std::string& name, int w, int h, int depth, int key, int grey) {
  const int scale = depth == 16 ? 257 : 1;
  PngLayout s{w, h, depth, 0, false, {{"tRNS", be16s({key * scale})}}, {}};
  s.samples = [=](int x, int) { return std::vector<int>{(x < w / 2 ? key : grey) * scale}; };
  return {name, w, h, pngfile(s)};
}

// A room the window's size with the parallax picture "far" behind its main picture.
SceneRoom windowroomoverfar(const std::string& mainpicture) {
  SceneRoom r;
  r.gamewidth = r.width = kW;
  r.gameheight = r.height = kH;
  r.parallax = "far";
  r.mainpicture = mainpicture;
  return r;
}

TEST(PictureKindsGl, GreyWithATransparentGreyIsDrawnAsItsGreysAndSeenThrough) {
  GlWindow win{kW, kH};
  SKIP_WITHOUT_GL(win);
  TempDir dir;
  SceneRoom r = windowroomoverfar("main");
  r.pictures = {
      scenepicture("far", kW, kH, [](int, int) { return kGreen; }),
      greywithkey("main", kW, kH, 8, 0x40, 0xA0),
      scenepicture("under", 80, 80, [](int, int) { return kRed; }),
      greywithkey("pane", 80, 80, 16, 0x10, 0x60),
  };
  // The pane lies over a red square on the right, grey half of the main picture.
  r.objects = {{"square", "under", 200, 40, 0, 0}, {"pane", "pane", 200, 40, 2, 0}};
  const std::vector<uint32_t> screen =
      shootscene(win, dir, r, "picturekinds_gl_greykey", [](HeadlessEngine&) {});
  expectprobes(screen, kW, kH,
               {
                   {"the main picture's transparent grey shows the parallax", 60, 200, kGreen},
                   {"the main picture's grey", 260, 200, 0xFFA0A0A0},
                   {"the pane's transparent grey shows the square", 220, 80, kRed},
                   {"the pane's 16-bit grey", 270, 80, 0xFF606060},
               });
}

// A 32-bit icon with soft edges, as an image editor writes it (tests/platform/fixtures), drawn as
// a room object over the green parallax: its clear corners show the green, its opaque middle its
// own colour, and its soft edge (alpha 127, as the independent decoder read it) a mix of the two.
std::string iconFixture(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(__FILE__).parent_path().parent_path() /
                                    "platform" / "fixtures" / "pictures";
  std::ifstream in(dir / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PictureKindsGl, AnIconsSoftEdgesMixWithWhatLiesBehind) {
  GlWindow win{kW, kH};
  SKIP_WITHOUT_GL(win);
  const std::string icon = iconFixture("bmp32.ico");
  std::vector<uint32_t> want;
  std::istringstream wanted(iconFixture("bmp32.ico.want"));
  for (std::string hex; wanted >> hex;) want.push_back(uint32_t(std::stoul(hex, nullptr, 16)));
  ASSERT_EQ(want.size(), 32u * 32u);
  // What the icon's pixel (x, y) gives over the green, where it is opaque or clear.
  auto over = [&](int x, int y) {
    const uint32_t c = want[size_t(y * 32 + x)], a = c >> 24;
    uint32_t out = 0xFF000000;
    for (int shift : {16, 8, 0}) {
      const uint32_t fg = c >> shift & 0xFF, bg = kGreen >> shift & 0xFF;
      out |= (fg * a + bg * (255 - a) + 127) / 255 << shift;
    }
    return out;
  };
  ASSERT_EQ(want[15 * 32 + 28] >> 24, 127u);  // the soft edge looked at below
  TempDir dir;
  SceneRoom r = windowroomoverfar("far");
  r.pictures = {scenepicture("far", kW, kH, [](int, int) { return kGreen; }),
                {"icon", 32, 32, icon}};
  r.objects = {{"icon", "icon", 100, 60, 2, 0}};
  const std::vector<uint32_t> screen =
      shootscene(win, dir, r, "picturekinds_gl_icon", [](HeadlessEngine&) {});
  expectprobes(screen, kW, kH,
               {
                   {"the icon's clear corner", 100, 60, kGreen},
                   {"the icon's opaque middle", 116, 76, over(16, 16)},
               });
  // The soft edge lies between the green and the icon's own colour, clearly apart from both: an
  // icon drawn without its alpha shows its colour there, one drawn clear the green.
  const uint32_t edge = screen[size_t(75 * kW + 128)], own = want[15 * 32 + 28] | 0xFF000000;
  for (int shift : {16, 8, 0}) {
    const int got = int(edge >> shift & 0xFF), fg = int(own >> shift & 0xFF),
              bg = int(kGreen >> shift & 0xFF);
    EXPECT_GE(got, std::min(fg, bg) - 2) << std::hex << edge;
    EXPECT_LE(got, std::max(fg, bg) + 2) << std::hex << edge;
  }
  const int edgegreen = int(edge >> 8 & 0xFF), owngreen = int(own >> 8 & 0xFF);
  EXPECT_GT(edgegreen, owngreen + 30) << std::hex << edge;
  EXPECT_LT(edgegreen, 255 - 30) << std::hex << edge;
}

}  // namespace
