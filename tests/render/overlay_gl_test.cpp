// The overlay on the real OpenGL canvas (Mesa's software GL under Xvfb or SDL's offscreen
// driver), read back from the window at probe pixels: one frame with a dialogue of three text
// rows at the foot of a generated room, one of them hovered, and one frame with a character's
// speech over its head. The game font is made in memory: every glyph a solid 10 × 20 cell, so a
// text shows as a block of its colour. Each frame is also written as a PNG into the test temp
// folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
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

// A grey room with a green figure "hero" 40 × 100 whose foot stands at (160, 200).
SceneRoom greyroom() {
  SceneRoom r;
  r.gamewidth = r.width = kShotW;
  r.gameheight = r.height = kShotH;
  r.mainpicture = "main";
  r.pictures = {scenepicture("main", kShotW, kShotH, [](int, int) { return kGrey; }),
                scenepicture("hero", 40, 100, [](int, int) { return kGreen; })};
  SceneCharacter hero;
  hero.instance = "hero";
  hero.picture = "hero";
  hero.footx = 160;
  hero.footy = 200;
  hero.cellw = 40;
  hero.cellh = 100;
  hero.middlex = 20;
  hero.middley = 100;
  r.characters = {hero};
  return r;
}

// Font `number` made in memory: 16 × 14 cells of 10 × 20, all of `colour`, every glyph 10 wide.
void solidfont(int32_t number = 1, uint32_t colour = kWhite) {
  eng::Engine& st = eng::state();
  eng::Rfont& f = st.fonts[number];
  f.patwidth = 10;
  f.patheight = 20;
  f.rowcount = 16;
  f.colcount = 14;
  f.charsetname = "westerneurope";
  for (int c = 1; c <= 224; ++c) f.charwidths.item(c) = 10;
  f.images.fill(-1);
  f.bmpcount = 1;
  f.images[1] = plat::services().canvas->images().add(
      "fon_solid" + std::to_string(number), {160, 280, std::vector<uint32_t>(160 * 280, colour)});
  st.defaultfont = 1;
}

// A white text line of `font` at (x, y): on the screen, or in room "hall" when `inroom`.
void textline(int32_t i, int32_t font, float x, float y, bool inroom) {
  eng::RTextline& t = eng::state().textlines[i];
  t.name = "t" + std::to_string(i);
  t.realtext = t.showntext = "ab";
  t.fontnum = font;
  t.farbe = 0xFFFFFF;
  t.zeigen = true;
  t.pos = {x, y};
  t.fadebyte = 255;
  t.binded = inroom ? 1 : 0;
  t.bindtext = inroom ? "hall" : "";
}

using Probe = PixelProbe;

class OverlayGl : public ::testing::Test {
 protected:
  std::vector<uint32_t> shoot(const std::string& name,
                              const std::function<void(HeadlessEngine&)>& prepare) {
    return shootscene(win, dir, greyroom(), "overlay_gl_" + name, [&](HeadlessEngine& engine) {
      solidfont();
      engine.st().mousevisible = false;
      prepare(engine);
    });
  }

  void expectprobes(const std::vector<uint32_t>& screen, const std::vector<Probe>& probes) {
    testing_support::expectprobes(screen, kShotW, kShotH, probes);
  }

  GlWindow win{kShotW, kShotH};
  TempDir dir;
};

// Three rows at the foot of the screen, 20 high each: row 1 at 180, row 2 (hovered) at 200,
// row 3 at 220, blue filled, red where the mouse hovers, each text a white block 5 pixels in.
TEST_F(OverlayGl, DialogueRowsAtTheFootWithTheHoveredRowLit) {
  SKIP_WITHOUT_GL(win);
  std::vector<uint32_t> screen = shoot("dialogue", [](HeadlessEngine& engine) {
    eng::Engine& st = eng::state();
    st.textmode.intextscene = true;
    st.textmode.phase = 2;
    st.textmode.rowcount = 3;
    st.textmode.use_bgimage = false;
    st.rowtexts[1] = "1ab";
    st.rowtexts[2] = "2abc";
    st.rowtexts[3] = "3a";
    st.textscenefadetotal = 0;  // no fade: opaque at once
    st.rowhighlightstyle = 1;
    st.rowbackstyle = 0;
    st.rowfillcolor = int32_t(kBlue & 0xFFFFFF);
    st.rowhovercolor = int32_t(kRed & 0xFFFFFF);
    st.rowtextcolor = 0xFFFFFF;
    engine.moveto({100, 210});  // over row 2
  });
  expectprobes(screen, {
                           {"room above the rows", 100, 170, kGrey},
                           {"row 1 text", 10, 190, kWhite},
                           {"row 1 fill after its two glyphs", 40, 190, kBlue},
                           {"row 2 text", 30, 210, kWhite},
                           {"row 2 hovered fill", 50, 210, kRed},
                           {"row 3 text", 8, 230, kWhite},
                           {"row 3 fill", 300, 230, kBlue},
                       });
}

// The hero's head is at y 100; "Hi" (20 wide) stands centred on x 160 in yellow, its foot on the
// head: y 84..100 for a line height of Round(20 × 0.8) = 16, the glyph 20 high.
TEST_F(OverlayGl, SpeechStandsOverTheHeadOfTheSpeaker) {
  SKIP_WITHOUT_GL(win);
  std::vector<uint32_t> screen = shoot("speech", [](HeadlessEngine&) {
    eng::Engine& st = eng::state();
    for (int i = 1; i <= 127; ++i) {
      eng::Rroomchar& rc = st.roomchars[i];
      if (rc.instance != "hero") continue;
      rc.speaktime = 100;
      rc.speaktext = "Hi";
      rc.speakfont = 1;
      rc.zoom = 1;
    }
    st.characters[1].textcolor = 0x00FFFF;  // blue-green-red: yellow
    st.showtext = true;
  });
  expectprobes(screen, {
                           {"speech left glyph", 152, 90, kYellow},
                           {"speech right glyph", 168, 90, kYellow},
                           {"room left of the speech", 145, 90, kGrey},
                           {"room right of the speech", 175, 90, kGrey},
                           {"figure under the speech", 160, 150, kGreen},
                       });
}

// The scene's last draw is a room text in font 1; the overlay then starts with a text in the
// same font and ends with one in font 2, a blue picture (no action line after it). The overlay's
// font-1 glyphs must stay white, not take font 2's picture, with smoothing off and on (on, each
// picture's filtering changes at its first draw).
TEST_F(OverlayGl, TextInTheFontTheSceneEndedWithKeepsItsOwnPicture) {
  SKIP_WITHOUT_GL(win);
  for (bool antialias : {false, true}) {
    SCOPED_TRACE(antialias ? "smoothing on" : "smoothing off");
    std::vector<uint32_t> screen =
        shoot(antialias ? "fonts_smooth" : "fonts", [antialias](HeadlessEngine& engine) {
          solidfont(2, kBlue);
          textline(1, 1, 20, 20, true);    // scene pass, last
          textline(2, 1, 20, 100, false);  // overlay pass, first
          textline(3, 2, 20, 180, false);  // overlay pass, another picture after it
          engine.st().antialias = antialias;
          engine.st().taskbarshown = false;
        });
    expectprobes(screen, {
                             {"room text", 30, 30, kWhite},
                             {"overlay text in the scene's last font", 30, 110, kWhite},
                             {"second overlay text glyph", 35, 110, kWhite},
                             {"overlay text in the other font", 30, 190, kBlue},
                             {"room beside the texts", 100, 110, kGrey},
                         });
  }
}

// Glyphs start one pixel into their cell, so a glyph as wide as its cell in the last column of a
// page ("/", "?", "O", "_" and "o" in a 16-column page) reaches one pixel past the page's right
// edge. It shows all the same, cut at the edge; on the OpenGL canvas a source reaching past the
// picture drew nothing at all.
TEST_F(OverlayGl, GlyphsInThePagesLastColumnShow) {
  SKIP_WITHOUT_GL(win);
  std::vector<uint32_t> screen = shoot("last_column", [](HeadlessEngine& engine) {
    textline(1, 1, 20, 100, false);
    eng::RTextline& t = eng::state().textlines[1];
    t.realtext = t.showntext = "a/o_";
    engine.st().taskbarshown = false;
  });
  expectprobes(screen, {
                           {"a, second column", 25, 110, kWhite},
                           {"/, last column", 35, 110, kWhite},
                           {"o, last column", 45, 110, kWhite},
                           {"_, last column", 55, 110, kWhite},
                           {"room after the text", 70, 110, kGrey},
                       });
}

}  // namespace
