// The room frame on the real OpenGL canvas (Mesa's software GL under Xvfb or SDL's offscreen
// driver), read back from the window at probe pixels, each a place where exactly one layer must
// win: a generated room scrolled by 40 pixels, its parallax picture behind a main picture open on
// the left, two depth objects and a character between them in depth (listed in the room in the
// opposite order), and a particle in front of everything. The same room dark shows the silhouettes.
// Each frame is also written as a PNG into the test temp folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/glwindow.h"
#include "platform/registry.h"
#include "shell/graphicsdevice.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "glshoot.h"
#include "support/glprobes.h"
#include "support/scenegame.h"

namespace {

using namespace testing_support;

constexpr uint32_t kDarkFill = 0xFF222222;  // what a dark room's frame lies on

// Room pixels are screen pixels plus the scroll of 40; the parallax scrolls by 20.
//  - parallax "far": blue left of its x 60 (screen 40), cyan from there on;
//  - main picture: open left of its x 120 (screen 80), grey from there on;
//  - object "boxa" (depth layer 9): red, screen 100..180 × 40..120;
//  - instance "hero" (foot row 15): green, screen 120..160 × 50..150;
//  - object "boxb" (depth layer 20): yellow, screen 130..190 × 130..170;
//  - a particle in front of everything: magenta, screen 255..265 × 25..35.
SceneRoom probedroom() {
  SceneRoom r;
  r.gamewidth = kShotW;
  r.gameheight = kShotH;
  r.width = 400;
  r.height = kShotH;
  r.positionx = 40;
  r.mainpicture = "main";
  r.parallax = "far";
  r.pictures = {
      scenepicture("far", 400, kShotH, [](int x, int) { return x < 60 ? kBlue : kCyan; }),
      scenepicture("main", 400, kShotH, [](int x, int) { return x < 120 ? 0u : kGrey; }),
      scenepicture("reda", 80, 80, [](int, int) { return kRed; }),
      scenepicture("yelb", 60, 40, [](int, int) { return kYellow; }),
      scenepicture("hero", 40, 100, [](int, int) { return kGreen; }),
      scenepicture("spark", 10, 10, [](int, int) { return kMagenta; }),
  };
  r.objects = {{"boxb", "yelb", 170, 130, 1, 20}, {"boxa", "reda", 140, 40, 1, 9}};
  SceneCharacter hero;
  hero.instance = "hero";
  hero.picture = "hero";
  hero.footx = 180;
  hero.footy = 150;
  hero.cellw = 40;
  hero.cellh = 100;
  hero.middlex = 20;
  hero.middley = 100;
  r.characters = {hero};
  r.particles = {{"spark", 260, 30, 0}};
  r.particlelayer = 1;
  return r;
}

using Probe = PixelProbe;

class SceneGl : public ::testing::Test {
 protected:
  // The room's frame as the window shows it, after `prepare` has changed the state of the room on
  // screen; empty (with the test skipped) without OpenGL.
  std::vector<uint32_t> shoot(const std::string& name, void (*prepare)()) {
    return shootscene(win, dir, probedroom(), "scene_gl_" + name,
                      [prepare](HeadlessEngine&) { prepare(); });
  }

  void expectprobes(const std::vector<uint32_t>& screen, const std::vector<Probe>& probes) {
    testing_support::expectprobes(screen, kShotW, kShotH, probes);
  }

  GlWindow win{kShotW, kShotH};
  TempDir dir;
};

TEST_F(SceneGl, LayersWinInDepthOrder) {
  SKIP_WITHOUT_GL(win);
  std::vector<uint32_t> screen = shoot("lit", [] {});
  expectprobes(screen, {
                           {"parallax at half the scroll, left part", 30, 200, kBlue},
                           {"parallax at half the scroll, right part", 50, 200, kCyan},
                           {"main picture over the parallax", 90, 200, kGrey},
                           {"main picture alone", 250, 200, kGrey},
                           {"object A over the main picture", 105, 45, kRed},
                           {"object A beside the character", 170, 60, kRed},
                           {"character over object A (deeper row)", 140, 80, kGreen},
                           {"character over the main picture", 140, 125, kGreen},
                           {"object B over the character (deeper layer)", 145, 140, kYellow},
                           {"object B below the character", 150, 160, kYellow},
                           {"object B beside the character", 185, 135, kYellow},
                           {"particle in front of everything", 260, 30, kMagenta},
                       });
}

// A dark room skips the parallax picture and the particles and draws the main picture black. The
// character is drawn with the eraser, which keeps the frame's colour and clears its alpha, and the
// objects in black with the shadow blend, which clears both; the frame then lies on the dark fill
// of the present pass, so all of them show as dark-grey silhouettes on the black picture, and so
// does the open part of the main picture.
TEST_F(SceneGl, DarkRoomShowsSilhouettes) {
  SKIP_WITHOUT_GL(win);
  std::vector<uint32_t> screen = shoot("dark", [] { eng::state().effects.blackroom = true; });
  expectprobes(screen, {
                           {"no parallax: the dark fill", 30, 200, kDarkFill},
                           {"no parallax: the dark fill", 50, 200, kDarkFill},
                           {"main picture black", 250, 200, kBlack},
                           {"main picture black beside the figures", 95, 45, kBlack},
                           {"object A's silhouette", 105, 45, kDarkFill},
                           {"character's silhouette over object A", 140, 80, kDarkFill},
                           {"character's silhouette", 140, 125, kDarkFill},
                           {"object B's silhouette", 185, 165, kDarkFill},
                           {"main picture black right of object B", 195, 165, kBlack},
                           {"no particle", 260, 30, kBlack},
                       });
}

}  // namespace

namespace {

// A floor reflection (fx shape 1, style 0, full strength) over the floor right of room x 180: the
// character hangs upside down from its feet there, and only there; the depth object B still
// covers it, since floor reflections lie on the floor below the depth layers.
TEST_F(SceneGl, FloorReflectionShowsOnlyInsideItsShape) {
  SKIP_WITHOUT_GL(win);
  std::vector<uint32_t> screen = shoot("reflection", [] {
    eng::Rfxshape& shape = eng::state().rooms[eng::state().currentroom].fxshape[1];
    shape.active = true;
    shape.style = 0;
    shape.strength = 255;
    shape.ecken[1] = {180, 150};
    shape.ecken[2] = {260, 150};
    shape.ecken[3] = {260, 240};
    shape.ecken[4] = {180, 240};
  });
  expectprobes(screen, {
                           {"reflection inside the shape", 150, 200, kGreen},
                           {"reflection inside the shape, far down", 155, 236, kGreen},
                           {"outside the shape: no reflection", 130, 200, kGrey},
                           {"inside the shape beside the reflection", 180, 200, kGrey},
                           {"object B over the reflection", 150, 160, kYellow},
                           {"the character itself", 140, 125, kGreen},
                       });
}

}  // namespace
