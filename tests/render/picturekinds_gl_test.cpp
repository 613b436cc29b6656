// Grey pictures with a transparent grey value (PNG colour type 0 with tRNS, 8 and 16 bits) drawn
// by the real OpenGL canvas as a room's main picture and as a room object: the transparent grey
// shows what lies behind, every other grey is drawn as that grey. The files are written by hand
// (support/picturefiles.h); the frame is also written as a PNG into the test temp folder.
#include <gtest/gtest.h>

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

TEST(PictureKindsGl, GreyWithATransparentGreyIsDrawnAsItsGreysAndSeenThrough) {
  GlWindow win{kW, kH};
  SKIP_WITHOUT_GL(win);
  TempDir dir;
  SceneRoom r;
  r.gamewidth = r.width = kW;
  r.gameheight = r.height = kH;
  r.parallax = "far";
  r.mainpicture = "main";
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

}  // namespace
