// The room frame on a recording canvas: the order of the room's layers (worked out before
// anything is drawn), the pictures and fills the scene draws itself, the screen effects, the
// five transitions, the black screen between rooms and the cross-fade.
#include "render/renderscene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/doubles/canvasrecord.h"
#include "platform/registry.h"
#include "render/rendertargets.h"
#include "render/roomlayers.h"
#include "state/imageslots.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "scripting/dispatch.h"
#include "support/casename.h"
#include "support/gamelines.h"
#include "support/headless.h"
#include "support/readstate.h"
#include "support/scenegame.h"
#include "support/tempdir.h"
#include "support/testgame.h"

namespace {

using eng::scenestep;
using eng::stepkind;

struct rect {
  float x, y, w, h;
  bool operator==(const rect&) const = default;
};

std::ostream& operator<<(std::ostream& o, const rect& r) {
  return o << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

rect rectof(const plat::Quad& q) { return {q[0].x, q[0].y, q[2].x - q[0].x, q[2].y - q[0].y}; }

std::string nameof(const scenestep& s) {
  static const char* names[] = {"parallax", "particles", "main",  "object", "floor",
                                "mirror",   "char",      "movie", "texts",  "lightning"};
  std::string n = names[int(s.kind)];
  if (s.kind != stepkind::parallax && s.kind != stepkind::mainimage && s.kind != stepkind::movie &&
      s.kind != stepkind::roomtexts && s.kind != stepkind::lightning)
    n += " " + std::to_string(s.index);
  if (s.layer) n += " @" + std::to_string(s.layer);
  if (s.mirrored) n += " mirrored";
  return n;
}

class Scene : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::resetstate();
    plat::resetServices();
    plat::services().canvas = &canvas;
    eng::Engine& s = st();
    s.gamewidth = 640;
    s.gameheight = 480;
    s.gamestate = eng::kIngame;
    s.fadestate = eng::kFadeFull;
    s.currentroom = 1;
    s.walkcell = 10;
    s.effects.monitorflicker = 1;
    s.particlesettings.particlelayer = 1;
    s.holeimage.id = -1;
    eng::Rroom& r = room();
    r.name = "hall";
    for (int k = 1; k <= 3; ++k) r.lightist[k] = 255;
    eng::createrendertargets();
  }
  void TearDown() override { plat::resetServices(); }

  eng::Engine& st() { return eng::state(); }
  eng::Rroom& room() { return st().rooms[1]; }

  // A picture of the canvas's image list in the next image slot, under the key.
  // An opaque white picture but for the clear rows [top, bottom) of each range in `clear`.
  int32_t addpicture(const std::string& key, int w, int h,
                     const std::vector<std::array<int, 2>>& clear = {}) {
    std::vector<uint32_t> px(size_t(w * h), 0xFFFFFFFF);
    for (const auto& [top, bottom] : clear)
      for (int y = std::max(top, 0); y < std::min(bottom, h); ++y)
        std::fill_n(px.begin() + std::ptrdiff_t(y) * w, w, 0x00FFFFFFu);
    int id = canvas.images().add(key, {w, h, std::move(px)});
    int32_t slot = ++lastslot;
    eng::setimagekey(slot, key);
    st().images[slot].id = id;
    st().images[slot].width = w;
    st().images[slot].height = h;
    return slot;
  }
  eng::Rroomobj& object(int slot, int viewstyle, int zustand, int viewpoint = 0) {
    eng::Rroomobj& o = room().objekt[slot];
    o.instance = "thing" + std::to_string(slot);
    o.viewstyle = viewstyle;
    o.zustand = zustand;
    o.viewpoint = viewpoint;
    room().maxobj = std::max(room().maxobj, slot);
    return o;
  }
  eng::Rroomchar& instance(int i, float y, float walkpixely = 0, const char* where = "hall") {
    eng::Rroomchar& rc = st().roomchars[i];
    rc.instance = "who" + std::to_string(i);
    rc.iswhere = where;
    rc.position = {100, y};
    rc.walkpixel = {0, walkpixely};
    rc.sourcenum = -1;
    return rc;
  }
  eng::Rfxshape& shape(int k, int style, int middle = 0) {
    eng::Rfxshape& s = room().fxshape[k];
    s.active = true;
    s.style = style;
    s.middle = middle;
    return s;
  }
  std::vector<std::string> order(bool depthonly = false) {
    std::vector<std::string> out;
    for (const scenestep& s : eng::roomorder())
      if (!depthonly || s.layer) out.push_back(nameof(s));
    return out;
  }
  void render() {
    canvas.clearCalls();
    eng::renderscene();
  }
  std::vector<plat::CanvasCall> texmaps(const std::string& key) {
    std::vector<plat::CanvasCall> out;
    for (const auto& c : canvas.callsOf("texmap"))
      if (c.imagekey == key) out.push_back(c);
    return out;
  }
  std::vector<rect> fills() {
    std::vector<rect> out;
    for (const auto& c : canvas.callsOf("fillquad")) out.push_back(rectof(c.corners));
    return out;
  }

  plat::RecordingCanvas canvas{nullptr, std::array<int, 2>{640, 480}};
  int32_t lastslot = 0;
};

// ---- Depth order -----------------------------------------------------------------------------

TEST_F(Scene, RowsBecomeLayersTruncatedAtExactlyOneHalf) {
  struct Case {
    long double row;
    int32_t layer;
  } cases[] = {{3.5L, 3}, {3.6L, 4},   {0.2L, 1},   {2.5L, 2}, {4.4L, 4},
               {-7, 1},   {47.6L, 48}, {48.5L, 48}, {60, 48},  {1e30L, 48}};
  for (const Case& c : cases) EXPECT_EQ(eng::depthlayer(c.row), c.layer) << double(c.row);
  // The row is the foot less the cell move still to go, in cells of `walkcell` pixels.
  instance(1, 35);     // 3.5
  instance(2, 40, 4);  // 3.6
  instance(3, 2);      // 0.2
  instance(4, 40, 5);  // 3.5 again
  EXPECT_EQ(order(true),
            (std::vector<std::string>{"char 3 @1", "char 1 @3", "char 4 @3", "char 2 @4"}));
}

TEST_F(Scene, WithinALayerByRowAndEqualRowsInIndexOrder) {
  instance(5, 70);
  instance(2, 70);
  instance(9, 70);
  instance(3, 68);
  instance(7, 72);
  instance(4, 70, 0, "cellar");      // another room
  instance(6, 70).instance.clear();  // an empty slot
  instance(128, 70);                 // beyond the instances the scene looks at
  st().roomchars[2].startdirection = eng::dirleft;
  EXPECT_EQ(order(true), (std::vector<std::string>{"char 3 @7", "char 2 @7 mirrored", "char 5 @7",
                                                   "char 9 @7", "char 7 @7"}));
}

TEST_F(Scene, ALayerDrawsItsMirrorThenItsObjectsThenItsCharacters) {
  instance(1, 50);
  object(4, 1, 1, 5);
  object(2, 1, 3, 5);
  shape(2, 1, 5).strength = 0x1C0;
  object(3, 1, 1, 2);
  EXPECT_EQ(order(true), (std::vector<std::string>{"object 3 @2", "mirror 2 @5", "object 2 @5",
                                                   "object 4 @5", "char 1 @5"}));
  // Switched off, the mirror still flags its layer but is not drawn.
  st().fxshapesenabled = false;
  eng::sceneorder o = eng::roomorder();
  EXPECT_EQ(order(true),
            (std::vector<std::string>{"object 3 @2", "object 2 @5", "object 4 @5", "char 1 @5"}));
  EXPECT_TRUE(o.flagged[5]);
}

TEST_F(Scene, LayersBeyondTheLastClampToIt) {
  // A room taller than twice the game has rows past 48: they are drawn at the front, in row
  // order, instead of not at all.
  instance(1, 600);  // row 60
  instance(2, 490);  // row 49
  object(1, 1, 1, 75);
  object(2, 1, 1, 0);  // and a view point above the top goes to layer 1
  shape(1, 1, 99);
  eng::sceneorder o = eng::roomorder();
  EXPECT_TRUE(o.flagged[48]);
  EXPECT_TRUE(o.flagged[1]);
  EXPECT_EQ(order(true), (std::vector<std::string>{"object 2 @1", "mirror 1 @48", "object 1 @48",
                                                   "char 2 @48", "char 1 @48"}));
}

TEST_F(Scene, AHiddenDepthObjectFlagsItsLayerButIsNotDrawn) {
  object(1, 1, 0, 12);
  object(2, 1, 1, 13).instance.clear();  // an empty slot flags nothing
  eng::sceneorder o = eng::roomorder();
  EXPECT_TRUE(o.flagged[12]);
  EXPECT_FALSE(o.flagged[13]);
  EXPECT_TRUE(order(true).empty());
}

TEST_F(Scene, TheRoomFromBackToFront) {
  object(1, 2, 1);
  object(2, 0, 1);
  object(3, 0, 0);  // not shown
  object(4, 1, 1, 6);
  shape(3, 0);
  shape(1, 2);  // particle areas are not drawn
  const std::vector<std::string> back{"parallax", "main", "object 2", "floor 3"};
  const std::vector<std::string> depth{"object 4 @6"};
  const std::vector<std::string> front{"object 1", "movie", "texts", "lightning"};
  // The particles go behind the picture (4), behind the depth layers (3), behind the
  // foreground objects (2) or in front of everything (1).
  struct Case {
    int layer;
    size_t after;  // steps before them
    bool dark;
  } cases[] = {{4, 1, false}, {3, 4, false}, {2, 5, false},
               {1, 9, false}, {1, 0, true},  {4, 0, true}};
  for (const Case& c : cases) {
    st().particlesettings.particlelayer = c.layer;
    st().effects.blackroom = c.dark;
    std::vector<std::string> want = back;
    want.insert(want.end(), depth.begin(), depth.end());
    want.insert(want.end(), front.begin(), front.end());
    if (c.dark)
      want.erase(want.begin());  // the parallax picture
    else
      want.insert(want.begin() + long(c.after), "particles " + std::to_string(c.layer));
    EXPECT_EQ(order(), want) << "layer " << c.layer << (c.dark ? " dark" : "");
  }
}

// ---- Pictures --------------------------------------------------------------------------------

// (The main picture is clear all over, so the parallax shows whole.)
TEST_F(Scene, ParallaxScrollsAtHalfSpeedWithShakeAndSlide) {
  addpicture("roo_sky", 800, 300);
  addpicture("roo_hall", 1000, 480, {{0, 480}});
  room().paraimage = "sky";
  room().mainimage = "hall";
  room().position = {101, 41};
  room().lightist[1] = 200;
  room().lightist[2] = 100;
  room().lightist[3] = 50;
  st().shakex = 3;
  st().shakey = -2;
  st().slideoffset = {10, 5};
  render();
  auto sky = texmaps("roo_sky"), hall = texmaps("roo_hall");
  ASSERT_EQ(sky.size(), 1u);
  ASSERT_EQ(hall.size(), 1u);
  EXPECT_EQ(rectof(sky[0].corners), (rect{3 + 10 - 50, -2 + 5 - 20, 800, 300}));
  EXPECT_EQ(rectof(hall[0].corners), (rect{3 + 10 - 101, -2 + 5 - 41, 1000, 480}));
  EXPECT_EQ(sky[0].colours[0], 0xFFC86432u);
  EXPECT_EQ(hall[0].colours[0], 0xFFC86432u);
  EXPECT_EQ(canvas.callsOf("texmap").front().imagekey, "roo_sky");  // behind the main picture
}

// The parallax picture is left out where the main picture, across the whole screen, is opaque
// from edge to edge: drawn there, it would be covered.
struct ParallaxCase {
  std::string name;
  int mainwidth;
  std::vector<std::array<int, 2>> clear;  // the main picture's clear rows
  eng::point position;
  std::vector<rect> drawn;  // where the parallax picture is drawn
};

void PrintTo(const ParallaxCase& c, std::ostream* os) { *os << c.name; }

class ParallaxRows : public Scene, public ::testing::WithParamInterface<ParallaxCase> {};

TEST_P(ParallaxRows, DrawnOnlyWhereTheMainPictureLeavesItSeen) {
  const ParallaxCase& c = GetParam();
  addpicture("roo_sky", 640, 480);
  addpicture("roo_hall", c.mainwidth, 480, c.clear);
  room().paraimage = "sky";
  room().mainimage = "hall";
  room().position = c.position;
  render();
  std::vector<rect> drawn;
  for (const auto& call : texmaps("roo_sky")) {
    drawn.push_back(rectof(call.corners));
    // The rows drawn are the picture's own rows at those places.
    EXPECT_FLOAT_EQ(call.srcrect.y, call.corners[0].y + float(c.position.Y / 2));
    EXPECT_FLOAT_EQ(call.srcrect.h, call.corners[2].y - call.corners[0].y);
  }
  EXPECT_EQ(drawn, c.drawn);
  EXPECT_EQ(texmaps("roo_hall").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParallaxRows,
                         ::testing::ValuesIn(std::vector<ParallaxCase>{
                             {"openTop", 640, {{0, 160}}, {0, 0}, {{0, 0, 640, 160}}},
                             {"openTopAndBottom",
                              640,
                              {{0, 100}, {400, 480}},
                              {0, 0},
                              {{0, 0, 640, 100}, {0, 400, 640, 80}}},
                             // The longest opaque run counts.
                             {"twoRuns", 640, {{0, 50}, {100, 120}}, {0, 0}, {{0, 0, 640, 120}}},
                             {"scrolled",
                              1000,
                              {{0, 100}, {400, 480}},
                              {100, 40},
                              {{-50, -20, 640, 80}, {-50, 360, 640, 100}}},
                             {"opaqueAllOver", 640, {}, {0, 0}, {}},
                             {"narrowerThanTheScreen", 600, {{0, 160}}, {0, 0}, {{0, 0, 640, 480}}},
                             {"clearAllOver", 640, {{0, 480}}, {0, 0}, {{0, 0, 640, 480}}},
                         }),
                         testing_support::NameFrom<&ParallaxCase::name>{});

TEST_F(Scene, ADarkRoomDrawsItsPictureBlackWithoutTheParallax) {
  addpicture("roo_sky", 8, 8);
  addpicture("roo_hall", 8, 8);
  room().paraimage = "sky";
  room().mainimage = "hall";
  st().effects.blackroom = true;
  render();
  EXPECT_TRUE(texmaps("roo_sky").empty());
  auto hall = texmaps("roo_hall");
  ASSERT_EQ(hall.size(), 1u);
  EXPECT_EQ(hall[0].colours[0], 0xFF000000u);
}

// The room's pictures are loaded with the room; the scene only draws what is loaded. A main or
// parallax picture that is not (its file unpacked, the pool knowing it) is not loaded here: a
// lookup that loads would read the file again on every frame while it cannot be decoded.
TEST_F(Scene, TheRoomsPicturesAreDrawnOnlyWhenLoaded) {
  testing_support::TempDir scratch;
  st().tempfolder = scratch.path().string();
  eng::markimageslotsfree();
  const char* names[] = {"hall", "sky"};
  for (int k = 1; k <= 2; ++k) {
    st().imagestore.name[k] = names[k - 1];
    st().imagestore.endung[k] = "png";
    scratch.write(std::string(names[k - 1]) + ".png", testing_support::testpng(8, 8));
  }
  room().mainimage = "hall";
  room().paraimage = "sky";
  render();
  EXPECT_TRUE(canvas.callsOf("texmap").empty());
  EXPECT_EQ(eng::imageslotofkey("roo_hall"), -1);
  EXPECT_EQ(eng::imageslotofkey("roo_sky"), -1);
  EXPECT_EQ(canvas.images().count(), 0);
}

TEST_F(Scene, FloorReflectionsAndMirrorsComeFromLastFramesTargets) {
  shape(2, 0).strength = 0x1C0;  // only the low byte counts
  shape(3, 1, 4).strength = 7;
  instance(1, 40);  // row 4
  st().frameparity = 1;
  render();
  auto maps = canvas.callsOf("texmap");
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(maps[0].source.index, eng::finishedslot(st().fxscreentargets[2]));
  EXPECT_EQ(maps[0].colours[0], 0xC0FFFFFFu);
  EXPECT_EQ(maps[1].source.index, eng::finishedslot(st().fxlayertargets[3]));
  EXPECT_EQ(maps[1].colours[0], 0x07FFFFFFu);
  EXPECT_EQ(rectof(maps[1].corners), (rect{0, 0, 640, 480}));
}

TEST_F(Scene, FrameAnimationFillsItsDisplayRectangle) {
  int32_t frame2 = addpicture("ani_spin2", 16, 16);
  eng::Rmovie& m = st().movie;
  m.active = true;
  m.count = 2;
  m.images[2] = frame2;
  m.anipos = 2;
  m.display = {20, 30, 64, 48};  // left, top, width, height
  render();
  auto maps = texmaps("ani_spin2");
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_EQ(rectof(maps[0].corners), (rect{20, 30, 64, 48}));
  EXPECT_EQ(maps[0].colours[0], 0xFFFFFFFFu);
  m.anipos = 0;  // out of range: nothing, no error
  render();
  EXPECT_TRUE(canvas.callsOf("texmap").empty());
}

TEST_F(Scene, RoomTextsTakeTheRoomLightPerColour) {
  struct Case {
    int32_t farbe;     // red in the low byte
    int32_t light[3];  // red, green, blue
    uint32_t want;
  } cases[] = {{0x0080FF40, {255, 128, 0}, 0x00008040},
               {0x00646464, {200, 255, 100}, 0x0027644E},  // 100 * 200 / 255 = 78.4
               {0x7F010203, {127, 128, 255}, 0x00010101},  // the top byte goes
               {0x00FFFFFF, {300, -5, 255}, 0x00FF00FF}};  // lights beyond a byte clamp
  for (const Case& c : cases) {
    for (int k = 0; k < 3; ++k) room().lightist[k + 1] = c.light[k];
    EXPECT_EQ(eng::roomtextcolour(c.farbe, room()), c.want) << std::hex << c.farbe;
  }
}

TEST_F(Scene, LightningChainsGlowUnderTheOpaquePath) {
  eng::Rlightning& b = st().lightnings[3];
  b.boltactive = true;
  b.boltcolor = 0x11 + 0x22 * 256 + 0x33 * 65536;
  b.boltstart = {0, 0};
  b.boltend = {30, 30};
  b.boltpoints = 2;
  b.boltglow[1] = {10, 11};
  b.boltglow[2] = {20, 21};
  b.boltpath[1] = {12, 10};
  b.boltpath[2] = {22, 20};
  const uint32_t c = 0x00112233;  // red moves to the top of the three bytes
  struct seg {
    float x1, y1, x2, y2;
    uint32_t c1, c2;
    bool operator==(const seg&) const = default;
  };
  auto segments = [&] {
    render();
    std::vector<seg> out;
    for (const auto& l : canvas.callsOf("line")) {
      EXPECT_TRUE(l.flag);  // antialiased
      out.push_back({l.corners[0].x, l.corners[0].y, l.corners[1].x, l.corners[1].y, l.colours[0],
                     l.colours[1]});
    }
    return out;
  };
  EXPECT_EQ(segments(), (std::vector<seg>{{0, 0, 10, 11, c, c + 0x77000000},
                                          {10, 11, 20, 21, c + 0x88000000, c + 0x88000000},
                                          {20, 21, 30, 30, c + 0x88000000, c},
                                          {0, 0, 12, 10, c + 0xFF000000, c + 0xFF000000},
                                          {12, 10, 22, 20, c + 0xFF000000, c + 0xFF000000},
                                          {22, 20, 30, 30, c + 0xFF000000, c + 0xFF000000}}));
  b.boltglow[1].x = -199;  // no glow chain
  b.boltpoints = 0;        // and no inner points: one segment
  EXPECT_EQ(segments(), (std::vector<seg>{{0, 0, 30, 30, c + 0xFF000000, c + 0xFF000000}}));
  b.boltactive = false;
  EXPECT_TRUE(segments().empty());
}

// ---- Screen effects --------------------------------------------------------------------------

TEST_F(Scene, FogTakesHalfTheRoomLight) {
  st().effects.fogist = 0x80000000u;
  room().lightist[1] = 200;
  room().lightist[2] = 101;
  room().lightist[3] = 255;
  render();
  auto f = canvas.callsOf("fillquad");
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(rectof(f[0].corners), (rect{0, 0, 640, 480}));
  EXPECT_EQ(f[0].colours[0], 0x8064327Fu);
}

TEST_F(Scene, NoiseAndScanLinePatterns) {
  eng::Reffects& fx = st().effects;
  fx.noiseist = 0x40000000u;
  fx.noiseframe = 5;
  fx.colornoiseist = 0x20000000u;
  fx.colornoiseframe = 15;
  fx.scanlineson = true;
  fx.scanlinesalpha = 0x90000000u;
  render();
  auto maps = canvas.callsOf("texmap");
  // The 512-pixel noise patterns lie side by side over the 640-pixel game: two tiles each, every
  // tile drawn from the pattern's own pixels.
  ASSERT_EQ(maps.size(), 5u);
  const rect tiles[] = {{0, 0, 512, 480}, {512, 0, 128, 480}};
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(maps[size_t(k)].source.index, st().noisetarget + 2);
    EXPECT_EQ(maps[size_t(k)].colours[0], 0x40FFFFFFu);
    EXPECT_EQ(maps[size_t(k + 2)].source.index, st().colornoisetarget + 7);
    for (size_t m : {size_t(k), size_t(k + 2)}) {
      EXPECT_EQ(rectof(maps[m].corners), tiles[k]) << m;
      EXPECT_EQ((rect{maps[m].srcrect.x, maps[m].srcrect.y, maps[m].srcrect.w, maps[m].srcrect.h}),
                (rect{0, 0, tiles[k].w, tiles[k].h}))
          << m;
    }
  }
  EXPECT_EQ(maps[4].source.index, st().scanlinetarget);
  EXPECT_FLOAT_EQ(maps[4].srcrect.w, 512);
  EXPECT_EQ(rectof(maps[4].corners), (rect{0, 0, 640, 480}));
  EXPECT_EQ(maps[4].blend, plat::BlendMode::shadow);
  fx.noiseframe = 16;  // past the eight patterns: nothing, not the next run's target
  render();
  EXPECT_EQ(canvas.callsOf("texmap").size(), 3u);
}

TEST_F(Scene, MonitorFlickerWrapsAndLowersTheBars) {
  eng::Reffects& fx = st().effects;
  fx.monitoron = true;
  fx.monitoralpha = 0x60000000u;
  fx.monitorroll = -30;
  struct Case {
    int32_t before, after;
    float offset;  // gameheight div 4 from 26 on
  } cases[] = {{50, 1, 0}, {24, 25, 0}, {25, 26, 120}, {49, 50, 120}};
  for (const Case& c : cases) {
    fx.monitorflicker = c.before;
    render();
    EXPECT_EQ(fx.monitorflicker, c.after);
    EXPECT_EQ(fills(), (std::vector<rect>{{0, -30 + c.offset, 640, 96},
                                          {0, 210 + c.offset, 640, 96},
                                          {0, 450 + c.offset, 640, 96}}))
        << c.before;
    EXPECT_EQ(canvas.callsOf("fillquad")[0].colours[0], 0x60000000u);
  }
}

TEST_F(Scene, OldFilmAndWhiteFlash) {
  eng::Reffects& fx = st().effects;
  fx.super8on = true;
  fx.super8light = 3;
  fx.super8scratchx = {};
  fx.super8scratchx[2] = 100;
  fx.super8dustwait = 3;
  fx.super8dust[1] = {};
  fx.whiteflashalpha = 90;
  render();
  auto f = canvas.callsOf("fillquad");
  ASSERT_EQ(f.size(), 4u);  // grey, two dust specks, the flash
  EXPECT_EQ(f[0].colours[0], 0xFF2D2D2Du);
  EXPECT_EQ(f[0].blend, plat::BlendMode::add);
  EXPECT_EQ(f[1].colours, (plat::Colours4{0x66000000, 0x44000000, 0x99000000, 0x77000000}));
  EXPECT_EQ(f[3].colours[0], 0x5AFFFFFFu);
  auto lines = canvas.callsOf("line");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_FLOAT_EQ(lines[1].corners[0].x, 100);
  EXPECT_FLOAT_EQ(lines[1].corners[1].x, 104);
  EXPECT_FLOAT_EQ(lines[1].corners[1].y, 480);
  fx.super8dustwait = 4;  // no specks
  render();
  EXPECT_EQ(canvas.callsOf("fillquad").size(), 2u);
}

// ---- Transitions -----------------------------------------------------------------------------

TEST_F(Scene, TransitionsAtEitherEndOfTheFade) {
  st().fadestate = eng::kFadeIn;
  st().holeimage.id = canvas.images().add("sys_hole", {2, 2, std::vector<uint32_t>(4, 0xFFFFFFFF)});
  std::vector<rect> bands;
  for (int i = 0; i < 10; ++i) bands.push_back({0, 48.0f * i, 640, 48});
  struct Case {
    int style, level;
    std::vector<rect> black;
    std::vector<rect> hole;
  } cases[] = {
      {1, 0, {{0, 0, 640, 480}}, {}},
      {1, 255, {{0, 0, 640, 480}}, {}},  // at alpha 0
      {2, 0, {{0, 0, 640, 240}, {0, 240, 640, 480}, {0, 240, 320, 240}, {320, 240, 640, 240}}, {}},
      {2, 255, {{0, 0, 640, 0}, {0, 480, 640, 480}, {0, 0, 0, 480}, {640, 0, 640, 480}}, {}},
      {3,
       0,
       {{-1, -1, 642, 241}, {-1, 240, 642, 482}, {-1, -1, 321, 482}, {320, -1, 641, 482}},
       {{320, 240, 0, 0}}},
      {3, 255, {}, {{-320, -240, 1280, 960}}},
      {4, 0, bands, {}},               // ten bands of 48 rows
      {4, 255, {{0, 0, 640, 1}}, {}},  // the one-pixel line at the top
      {5, 255, {}, {}},
      {0, 0, {}, {}},
      {7, 0, {}, {}},  // a blend style: its cross-fade is a picture, not a fill
  };
  for (const Case& c : cases) {
    st().fadestyle = c.style;
    st().fadelevel = c.level;
    render();
    EXPECT_EQ(fills(), c.black) << c.style << " at " << c.level;
    std::vector<rect> holes;
    for (const auto& m : texmaps("sys_hole")) holes.push_back(rectof(m.corners));
    EXPECT_EQ(holes, c.hole) << c.style << " at " << c.level;
  }
  st().fadestyle = 1;
  st().fadelevel = 255;
  render();
  EXPECT_EQ(canvas.callsOf("fillquad")[0].colours[0], 0x00000000u);
}

TEST_F(Scene, ClockWipeQuarters) {
  st().fadestate = eng::kFadeOut;
  st().fadestyle = 5;
  st().fadelevel = 0;
  render();
  auto q = canvas.callsOf("fillquad");
  ASSERT_EQ(q.size(), 4u);
  // The last quarter has s = 63: 480 / 64 * 63 = 472.5 rounds to even.
  struct P {
    float x, y;
  } want[4][3] = {{{320, -240}, {960, 240}},
                  {{960, 240}, {320, 720}},
                  {{320, 720}, {-320, 240}},
                  {{-320, 240}, {310, -232}}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(q[k].corners[0].x, 320);
    EXPECT_FLOAT_EQ(q[k].corners[0].y, 240);
    EXPECT_FLOAT_EQ(q[k].corners[1].x, want[k][0].x) << k;
    EXPECT_FLOAT_EQ(q[k].corners[1].y, want[k][0].y) << k;
    EXPECT_FLOAT_EQ(q[k].corners[2].x, want[k][1].x) << k;
    EXPECT_FLOAT_EQ(q[k].corners[2].y, want[k][1].y) << k;
    EXPECT_FLOAT_EQ(q[k].corners[3].x, want[k][1].x) << k;
  }
  st().fadelevel = 200;  // only the first quarter is left, 55 of 64
  render();
  q = canvas.callsOf("fillquad");
  ASSERT_EQ(q.size(), 1u);
  EXPECT_FLOAT_EQ(q[0].corners[2].x, 320 + 550);
  EXPECT_FLOAT_EQ(q[0].corners[2].y, 412 - 240);
}

TEST_F(Scene, FadeOutOutsideTheGameDrawsNoTransition) {
  st().fadestyle = 1;
  for (const char* fade : {eng::kFadeFull, eng::kFadeOut}) {
    st().fadestate = fade;
    st().gamestate = fade == eng::kFadeFull ? eng::kIngame : eng::kClosing;
    render();
    EXPECT_TRUE(canvas.calls().empty()) << fade;
  }
}

TEST_F(Scene, BetweenRoomsOnlyBlack) {
  addpicture("roo_hall", 8, 8);
  room().mainimage = "hall";
  st().effects.monitoron = true;
  st().fadestate = eng::kFadeEmpty;
  st().fadestyle = 2;
  render();
  EXPECT_TRUE(canvas.callsOf("texmap").empty());
  EXPECT_EQ(fills(), (std::vector<rect>{{-1, -1, 642, 482}}));
  EXPECT_EQ(canvas.callsOf("fillquad")[0].colours[0], 0xFF000000u);
  EXPECT_EQ(st().effects.monitorflicker, 1);  // the room and its effects wait
}

TEST_F(Scene, CrossFadeFromTheOldPicture) {
  st().fadestyle = 6;
  struct Case {
    const char* fade;
    int32_t level;
    int alpha;  // -1: not drawn
  } cases[] = {{eng::kFadeIn, 0, 255},      {eng::kFadeIn, 100, 155}, {eng::kFadeIn, 255, 0},
               {eng::kFadeIn, 300, 255},    {eng::kFadeIn, -1, 255},  {eng::kFadeOut, 100, 255},
               {eng::kFadeEmpty, 100, 255}, {eng::kFadeFull, 100, -1}};
  for (const Case& c : cases) {
    st().fadestate = c.fade;
    st().fadelevel = c.level;
    render();
    auto maps = canvas.callsOf("texmap");
    if (c.alpha < 0) {
      EXPECT_TRUE(maps.empty()) << c.fade;
      continue;
    }
    ASSERT_EQ(maps.size(), 1u) << c.fade << " " << c.level;
    EXPECT_EQ(maps[0].source.index, st().fadetarget);
    EXPECT_EQ(maps[0].colours[0], (uint32_t(c.alpha) << 24) | 0xFFFFFFu)
        << c.fade << " " << c.level;
    EXPECT_EQ(rectof(maps[0].corners), (rect{0, 0, 640, 480}));
  }
  ASSERT_GE(st().fadetarget, 0);
  st().fadestyle = 5;  // a wipe has no snapshot
  st().fadestate = eng::kFadeIn;
  render();
  EXPECT_TRUE(canvas.callsOf("texmap").empty());
}

// ---- Through the frame loop ------------------------------------------------------------------

class SceneFrames : public testing_support::HeadlessTest {};

TEST_F(SceneFrames, TheMonitorFlickerMovesWithEveryFrame) {
  start();
  ASSERT_TRUE(engine->rununtil([&] { return st().gamestate == eng::kIngame; }, 2000));
  st().fadestate = eng::kFadeFull;
  st().effects.monitoron = true;
  st().effects.monitorflicker = 49;
  engine->frames(3);
  EXPECT_EQ(st().effects.monitorflicker, 2);
}

// A room whose main picture is in gfx.dat but cut short: entering it reads the file once, with
// one console line, and no frame reads it again, nor a second entry into the room. The file
// made whole afterwards shows that: it is never loaded.
TEST_F(SceneFrames, AMainPictureThatCannotBeDecodedIsReadOnce) {
  const std::string whole = testing_support::pngof(200, 150, [](int x, int y) {
    return 0xFF000000u | uint32_t(x * 7919 + y * 104729) % 0xFFFFFFu;
  });
  testing_support::TestGame g;
  g.texts["game.003"] =
      gamelines::text(gamelines::game003({{"//Cutscene intro", "loadroom(hall)"}}));
  g.gfx = {{"bg.png", whole.substr(0, whole.size() / 2)}};
  start(g);
  auto shown = [&] { return st().fadestate == eng::kFadeFull && st().currentroom == 1; };
  ASSERT_TRUE(engine->rununtil(shown, 2000));
  engine->frames(200);
  EXPECT_EQ(testing_support::consolelines("bg.png"), 1) << "one line for the picture";

  std::ofstream(std::filesystem::path(st().tempfolder) / "bg.png", std::ios::binary) << whole;
  engine->frames(20);
  eng::docommand("unloadroom()");
  ASSERT_TRUE(engine->rununtil([&] { return st().fadestate == eng::kFadeEmpty; }, 500));
  eng::docommand("loadroom(hall)");
  ASSERT_TRUE(engine->rununtil(shown, 2000));
  engine->canvas()->clearCalls();
  engine->frames(20);
  EXPECT_EQ(eng::imageslotofkey("roo_bg"), -1) << "not read again";
  int drawn = 0;
  for (const plat::CanvasCall& c : engine->canvas()->callsOf("texmap"))
    drawn += c.imagekey == "roo_bg";
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(testing_support::consolelines("bg.png"), 1);
}

}  // namespace
