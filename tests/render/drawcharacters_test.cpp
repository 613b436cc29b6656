// Character instances on a recording canvas: depth zoom, frame placement about the middle
// point, the flipped right-facing view, light and the dark-room silhouette, the shared image
// cache, the floor reflection and the wall-mirror image.
#include "render/drawcharacters.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/doubles/canvasrecord.h"
#include "platform/registry.h"
#include "state/imageslots.h"
#include "state/mainvars.h"
#include "support/casename.h"
#include "support/tempdir.h"
#include "support/testgame.h"

namespace {

using testing_support::TempDir;

// A room whose rows up to 10 are drawn at half size, rows from 20 on at full size (zoom step
// 0.05, exact in binary), walk cells of 10 pixels. Character 1 has a right-facing stand
// (animation 3, cell 40 wide, middle (15, 80)) whose frame 1 shows "body" 20×40 at (2, 10),
// and a stand-up (animation 2) showing "back". Instance 1 stands at (100, 300), row 30.
struct CharDraw : ::testing::Test {
  void SetUp() override {
    eng::resetstate();
    plat::resetServices();
    plat::services().canvas = &canvas;
    eng::markimageslotsfree();
    eng::Engine& s = st();
    s.currentroom = 1;
    eng::Rroom& room = s.rooms[1];
    room.width = 640;
    room.deepline1 = 10;
    room.deepline2 = 20;
    room.zoomfactor = 5;
    room.lightist = {};
    for (int k = 1; k <= 3; ++k) room.lightist[k] = 255;
    s.walkcell = 10;
    s.gameheight = 480;
    animation(3, "body");
    animation(2, "back");
    placeinstance(1);
  }
  void TearDown() override { plat::resetServices(); }

  eng::Engine& st() { return eng::state(); }
  eng::Rcharacter& def() { return st().characters[1]; }
  eng::Rframe& frame(int a, int f = 1) { return def().frame[(a - 1) * 30 + f]; }
  eng::Rroomchar& inst(int i = 1) { return st().roomchars[i]; }

  // Animation a in a cell of 40×80 with its middle at (15, 80); frame 1 shows `image` at (2, 10).
  void animation(int a, const std::string& image) {
    def().width[a] = 40;
    def().height[a] = 80;
    def().middle[a] = {15, 80};
    frame(a) = {image, "", "", 2, 10, 0, 0, -99, -99};
  }
  void placeinstance(int i) {
    eng::Rroomchar& rc = inst(i);
    rc.sourcenum = 1;
    rc.position = {100, 300};
    rc.aktion = 3;
    rc.startdirection = 3;
    for (int a = 1; a <= 36; ++a) rc.anipos[a] = 1;
    for (int k = 1; k <= 3; ++k) rc.lightist[k] = 255;
    rc.charzoom_ist = 100;
  }
  // Scrolls the room to (10, 20), shakes the screen by (1, 2) and slides it by (3, 4).
  void moveview() {
    eng::Engine& s = st();
    s.rooms[1].position = {10, 20};
    s.shakex = 1;
    s.shakey = 2;
    s.slideoffset = {3, 4};
  }
  // A picture of w×h loaded into the next free slot under the key.
  int32_t picture(const std::string& key, int w, int h) {
    return eng::addimage(key, scratch.write(key + ".png", testing_support::testpng(w, h)));
  }
  std::vector<plat::CanvasCall> draws(void (*draw)(int32_t, bool), int32_t i = 1,
                                      bool mirrored = false) {
    canvas.clearCalls();
    draw(i, mirrored);
    return canvas.callsOf("texmap");
  }
  static void expectrect(const plat::Quad& q, float l, float t, float r, float b) {
    const plat::Quad want{{{l, t}, {r, t}, {r, b}, {l, b}}};
    for (int k = 0; k < 4; ++k) {
      EXPECT_FLOAT_EQ(q[k].x, want[k].x) << "corner " << k;
      EXPECT_FLOAT_EQ(q[k].y, want[k].y) << "corner " << k;
    }
  }

  plat::RecordingCanvas canvas;
  TempDir scratch;
};

// ---- depth zoom ----

struct ZoomCase {
  std::string name;
  double row;
  int charzoom;
  bool dontzoom;
  int zoomfactor;
  double zoom;
};

struct DepthZoom : CharDraw, ::testing::WithParamInterface<ZoomCase> {};

TEST_P(DepthZoom, ByRow) {
  const ZoomCase& c = GetParam();
  st().rooms[1].zoomfactor = c.zoomfactor;
  def().dontzoom = c.dontzoom;
  inst().charzoom_ist = c.charzoom;
  EXPECT_DOUBLE_EQ(eng::depthzoom(inst(), c.row), c.zoom);
}

const ZoomCase kZoomCases[] = {
    {"above the far line", 4, 100, false, 5, 0.5},
    {"on the far line", 10, 100, false, 5, 0.5},
    {"between the lines", 15, 100, false, 5, 0.75},
    {"between the lines just before the near one", 19.5, 100, false, 5, 0.975},
    {"on the near line", 20, 100, false, 5, 1.0},
    {"below the near line", 31, 100, false, 5, 1.0},
    {"instance percent below the near line", 31, 50, false, 5, 0.5},
    {"instance percent above full size", 31, 150, false, 5, 1.5},
    {"instance percent times depth", 15, 200, false, 5, 1.5},
    {"dontzoom far away and small", 4, 30, true, 5, 1.0},
    {"dontzoom at twice the size", 31, 200, true, 5, 1.0},
    {"tiny percent raised to the minimum", 31, 2, false, 5, 0.05},
    {"zoom factor out of range steps by 0.03", 4, 100, false, 15, 0.7},
    {"zero percent raised to the minimum", 31, 0, false, 5, 0.05},
};
INSTANTIATE_TEST_SUITE_P(Cases, DepthZoom, ::testing::ValuesIn(kZoomCases),
                         testing_support::NameFrom<&ZoomCase::name>{});

TEST_F(CharDraw, NegativeDepthZoomIsRaisedToTheMinimum) {
  st().rooms[1].zoomfactor = 9;
  st().rooms[1].deepline2 = 40;  // 30 rows of 0.09
  EXPECT_DOUBLE_EQ(eng::depthzoom(inst(), 4), 0.05);
  EXPECT_DOUBLE_EQ(eng::depthzoom(inst(), 40), 1.0);
}

TEST_F(CharDraw, DepthZoomOfAnInstanceWithoutDefinition) {
  inst().sourcenum = -1;
  EXPECT_DOUBLE_EQ(eng::depthzoom(inst(), 15), 0.75);
}

// ---- placement, zoom and the source rectangle ----

TEST_F(CharDraw, FullSizeFrameStandsOnTheFoot) {
  picture("cha1_body", 20, 40);
  inst().position = {100.5f, 300.4f};  // rounds to 100 (half to even), 300
  inst().walkpixel = {2.6f, 0.5f};     // rounds to 3, 0: the foot is at (97, 300)
  moveview();
  auto maps = draws(eng::drawcharacter);
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_EQ(maps[0].imagekey, "cha1_body");
  // x: 97 - 10 + 2 - 15 + 1 + 3; y: 300 - 20 + 10 - 80 + 2 + 4.
  expectrect(maps[0].corners, 78, 216, 98, 256);
  EXPECT_EQ(maps[0].srcrect.w, 20);
  EXPECT_EQ(maps[0].srcrect.h, 40);
  EXPECT_EQ(maps[0].blend, plat::BlendMode::normal);
  EXPECT_EQ(maps[0].colours, plat::sameColour(0xFFFFFFFFu));
}

struct ScaleCase {
  std::string name;
  int charzoom;
  plat::RectF src;
  float left, top, right, bottom;
};

struct FrameScale : CharDraw, ::testing::WithParamInterface<ScaleCase> {};

// The offsets scale about the middle point (15, 80); only above full size does the source
// lose the fraction e = zoom - 1 on its right and bottom edge.
TEST_P(FrameScale, OffsetsSizeAndSource) {
  const ScaleCase& c = GetParam();
  picture("cha1_body", 20, 40);
  inst().charzoom_ist = c.charzoom;
  auto maps = draws(eng::drawcharacter);
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_FLOAT_EQ(maps[0].srcrect.x, c.src.x);
  EXPECT_FLOAT_EQ(maps[0].srcrect.y, c.src.y);
  EXPECT_FLOAT_EQ(maps[0].srcrect.w, c.src.w);
  EXPECT_FLOAT_EQ(maps[0].srcrect.h, c.src.h);
  expectrect(maps[0].corners, c.left, c.top, c.right, c.bottom);
  EXPECT_DOUBLE_EQ(inst().zoom, c.charzoom / 100.0);
}

const ScaleCase kScaleCases[] = {
    // ox = Trunc(0.5*15 + 0.5*2) = 8, oy = Trunc(0.5*80 + 0.5*10) = 45
    {"half", 50, {0, 0, 20, 40}, 93, 265, 103, 285},
    {"full", 100, {0, 0, 20, 40}, 87, 230, 107, 270},
    // ox = Trunc(-0.5*15 + 1.5*2) = Trunc(-4.5) = -4, oy = Trunc(-40 + 15) = -25
    {"one and a half", 150, {0, 0, 19.5f, 39.5f}, 81, 195, 111, 255},
    {"double", 200, {0, 0, 19, 39}, 74, 160, 114, 240},
};
INSTANTIATE_TEST_SUITE_P(Cases, FrameScale, ::testing::ValuesIn(kScaleCases),
                         testing_support::NameFrom<&ScaleCase::name>{});

TEST_F(CharDraw, TinyZoomIsRaisedToTheMinimum) {
  picture("cha1_body", 20, 40);
  inst().charzoom_ist = 2;
  auto maps = draws(eng::drawcharacter);
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_DOUBLE_EQ(inst().zoom, 0.05);
  const plat::Quad& q = maps[0].corners;
  EXPECT_FLOAT_EQ(q[1].x - q[0].x, 1);  // Trunc(20 * 0.05)
  EXPECT_FLOAT_EQ(q[2].y - q[1].y, 2);  // Trunc(40 * 0.05)
}

TEST_F(CharDraw, DontzoomDrawsFullSizeWherever) {
  picture("cha1_body", 20, 40);
  def().dontzoom = true;
  inst().charzoom_ist = 40;
  inst().position = {100, 50};  // row 5, in the half-size band
  auto maps = draws(eng::drawcharacter);
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_DOUBLE_EQ(inst().zoom, 1.0);
  expectrect(maps[0].corners, 87, -20, 107, 20);
}

TEST_F(CharDraw, StoppedZoomKeepsItsStoredValue) {
  picture("cha1_body", 20, 40);
  for (auto draw : {eng::drawcharacter, eng::drawcharacterfx}) {
    inst().zoom = 0.5;
    inst().stopzoom = true;
    auto maps = draws(draw);
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_DOUBLE_EQ(inst().zoom, 0.5);
    EXPECT_FLOAT_EQ(maps[0].corners[1].x - maps[0].corners[0].x, 10);
    inst().stopzoom = false;
    draws(draw);
    EXPECT_DOUBLE_EQ(inst().zoom, 1.0);
  }
}

TEST_F(CharDraw, ZoomIsStoredWithoutACanvas) {
  plat::services().canvas = nullptr;
  inst().position = {100, 150};  // row 15
  eng::drawcharacter(1, false);
  EXPECT_DOUBLE_EQ(inst().zoom, 0.75);
  inst().position = {100, 100};  // row 10
  eng::drawcharacterfx(1, false);
  EXPECT_DOUBLE_EQ(inst().zoom, 0.5);
}

// ---- mirrored view ----

struct FlipCase {
  std::string name;
  bool floor;
  bool mirrored;
  int charzoom;
  float left, top, right, bottom;  // left > right: the texture's left edge on the right
};

struct Flip : CharDraw, ::testing::WithParamInterface<FlipCase> {};

TEST_P(Flip, MirroredAboutTheFoot) {
  const FlipCase& c = GetParam();
  picture("cha1_body", 20, 40);
  inst().charzoom_ist = c.charzoom;
  auto maps = draws(c.floor ? eng::drawcharacterfx : eng::drawcharacter, 1, c.mirrored);
  ASSERT_EQ(maps.size(), 1u);
  expectrect(maps[0].corners, c.left, c.top, c.right, c.bottom);
  EXPECT_EQ(maps[0].srcrect.w, 20);
  EXPECT_DOUBLE_EQ(inst().zoom, c.charzoom / 100.0);
}

// Plain, the picture spans 2 - 15 = -13 .. 7 from the foot. Mirrored in its cell (x1 = 40 - 2 -
// 20 = 18, middle 40 - 15 = 25) it spans -7 .. 13. At half size ox = Trunc(0.5*25 + 0.5*18) =
// 21. The floor reflection (F = 300, A = F + oy - 80) has its top edge at 2F - A - 480 div 60.
const FlipCase kFlipCases[] = {
    {"scene plain", false, false, 100, 87, 230, 107, 270},
    {"scene mirrored", false, true, 100, 113, 230, 93, 270},
    {"scene mirrored at half size", false, true, 50, 106, 265, 96, 285},
    {"floor plain", true, false, 100, 87, 362, 107, 322},
    {"floor plain at half size", true, false, 50, 93, 327, 103, 307},
    {"floor mirrored at half size", true, true, 50, 106, 327, 96, 307},
};
INSTANTIATE_TEST_SUITE_P(Cases, Flip, ::testing::ValuesIn(kFlipCases),
                         testing_support::NameFrom<&FlipCase::name>{});

TEST(DrawnMirrored, OnlyFacingLeftWithoutLeftAnimations) {
  eng::resetstate();
  eng::state().characters[1].useleft = false;
  eng::state().characters[2].useleft = true;
  struct Case {
    int source;
    uint8_t facing;
    bool mirrored;
  } cases[] = {{1, 4, true}, {1, 3, false}, {1, 1, false}, {2, 4, false}, {-1, 4, true}};
  for (const Case& c : cases) {
    eng::Rroomchar rc;
    rc.sourcenum = c.source;
    rc.startdirection = c.facing;
    EXPECT_EQ(eng::drawnmirrored(rc), c.mirrored) << c.source << " facing " << int(c.facing);
  }
}

// ---- light ----

struct LightCase {
  std::string name;
  std::array<uint8_t, 3> instance;
  std::array<int32_t, 3> room;
  bool blackroom;
  plat::Argb colour;
  plat::BlendMode blend;
};

struct Light : CharDraw, ::testing::WithParamInterface<LightCase> {};

TEST_P(Light, RoomTimesInstance) {
  const LightCase& c = GetParam();
  picture("cha1_body", 20, 40);
  for (int k = 1; k <= 3; ++k) {
    inst().lightist[k] = c.instance[k - 1];
    st().rooms[1].lightist[k] = c.room[k - 1];
  }
  st().effects.blackroom = c.blackroom;
  for (auto draw : {eng::drawcharacter, eng::drawcharacterfx}) {
    auto maps = draws(draw);
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0].colours, plat::sameColour(c.colour));
    EXPECT_EQ(maps[0].blend, c.blend);
  }
}

const LightCase kLightCases[] = {
    {"full", {255, 255, 255}, {255, 255, 255}, false, 0xFFFFFFFF, plat::BlendMode::normal},
    {"per channel", {255, 128, 0}, {128, 255, 255}, false, 0xFF808000, plat::BlendMode::normal},
    {"half of half", {128, 128, 128}, {128, 128, 128}, false, 0xFF404040, plat::BlendMode::normal},
    {"dark", {0, 0, 0}, {255, 255, 255}, false, 0xFF000000, plat::BlendMode::normal},
    {"room light beyond full stays full",
     {255, 255, 255},
     {300, 255, 255},
     false,
     0xFFFFFFFF,
     plat::BlendMode::normal},
    {"dark room silhouette", {10, 20, 30}, {40, 50, 60}, true, 0xFFFFFFFF, plat::BlendMode::eraser},
};
INSTANTIATE_TEST_SUITE_P(Cases, Light, ::testing::ValuesIn(kLightCases),
                         testing_support::NameFrom<&LightCase::name>{});

// ---- the image cache in the shared definition ----

TEST_F(CharDraw, BothImagesOfTheFrameInOrder) {
  picture("cha1_body", 20, 40);
  picture("cha1_head", 10, 10);
  frame(3).image2 = "head";
  frame(3).x2 = 7;
  frame(3).y2 = 0;
  auto maps = draws(eng::drawcharacter);
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(maps[0].imagekey, "cha1_body");
  EXPECT_EQ(maps[1].imagekey, "cha1_head");
  expectrect(maps[1].corners, 92, 220, 102, 230);
}

TEST_F(CharDraw, TwoInstancesOfOneCharacterKeepTheirOwnPictures) {
  const int32_t one = picture("cha1_body", 20, 40);
  const int32_t two = picture("cha2_body", 20, 40);
  placeinstance(2);
  EXPECT_EQ(draws(eng::drawcharacter, 1).at(0).imagekey, "cha1_body");
  EXPECT_EQ(frame(3).image1num, one);
  EXPECT_EQ(draws(eng::drawcharacter, 2).at(0).imagekey, "cha2_body");
  EXPECT_EQ(frame(3).image1num, two);
  EXPECT_EQ(draws(eng::drawcharacter, 1).at(0).imagekey, "cha1_body");
  EXPECT_EQ(frame(3).image1num, one);
}

TEST_F(CharDraw, CachedSlotIsTrustedOnlyWithItsKey) {
  const int32_t other = picture("roo_body", 30, 30);
  const int32_t mine = picture("cha1_body", 20, 40);
  struct Case {
    const char* name;
    int32_t cached;
  } cases[] = {{"another picture's slot", other},
               {"an empty slot", 500},
               {"slot 0", 0},
               {"beyond the table", 20000},
               {"not looked up", -99}};
  for (const Case& c : cases) {
    frame(3).image1num = c.cached;
    auto maps = draws(eng::drawcharacter);
    ASSERT_EQ(maps.size(), 1u) << c.name;
    EXPECT_EQ(maps[0].imagekey, "cha1_body") << c.name;
    EXPECT_EQ(frame(3).image1num, mine) << c.name;
  }
}

TEST_F(CharDraw, MissingPictureDrawsNothingAndIsLookedUpAgain) {
  EXPECT_TRUE(draws(eng::drawcharacter).empty());
  EXPECT_EQ(frame(3).image1num, -1);
  const int32_t slot = picture("cha1_body", 20, 40);
  auto maps = draws(eng::drawcharacter);
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_EQ(frame(3).image1num, slot);
  // A freed picture is not drawn from its old slot.
  eng::freeimage(slot);
  EXPECT_TRUE(draws(eng::drawcharacter).empty());
  EXPECT_EQ(frame(3).image1num, -1);
}

// ---- floor reflection ----

TEST_F(CharDraw, FloorReflectionHangsUpsideDownBelowTheFoot) {
  picture("cha1_body", 20, 40);
  moveview();
  auto maps = draws(eng::drawcharacterfx);
  ASSERT_EQ(maps.size(), 1u);
  // F = 300, A = 300 + 10 - 80 + 2 + 4 = 236; top = 600 - 236 - 480 div 60 - 20 = 336,
  // drawn with height -40. x as in the scene: 100 - 10 + 2 - 15 + 1 + 3.
  expectrect(maps[0].corners, 81, 336, 101, 296);
  EXPECT_EQ(maps[0].srcrect.h, 40);
}

// ---- wall mirror ----

// Instance 1 faces down at row 20 (full size); the mirror line is row 15 (zoom 0.75), so the
// image stands at row 10 (zoom 0.5) and shows the stand-up animation.
struct WallMirror : CharDraw {
  void SetUp() override {
    CharDraw::SetUp();
    picture("cha1_back", 20, 40);
    inst().position = {100, 200};
    inst().aktion = 1;
    inst().startdirection = 1;
    inst().zoom = 0.25;
  }
  std::vector<plat::CanvasCall> mirror(int32_t offx, int32_t offy, bool useroompos) {
    canvas.clearCalls();
    eng::drawcharactermirror(1, offx, offy, 15, useroompos);
    return canvas.callsOf("texmap");
  }
};

TEST_F(WallMirror, OppositeAnimationZoomedForTheReflectedRow) {
  auto maps = mirror(4, 7, false);
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_EQ(maps[0].imagekey, "cha1_back");
  // Facing 1 flips. d = 50, offsety = Trunc(7 - 0.5/0.75*50 - 50) = -76.
  // ox = Trunc(0.5*25 + 0.5*18) = 21, oy = 45: x = 100 + 21 - 25 + 4, y = 200 + 45 - 80 - 76.
  expectrect(maps[0].corners, 110, 89, 100, 109);
  EXPECT_DOUBLE_EQ(inst().zoom, 0.25);  // the mirror never stores its zoom
}

TEST_F(WallMirror, RoomPositionReplacesTheHorizontalOffset) {
  auto maps = mirror(4, 7, true);
  ASSERT_EQ(maps.size(), 1u);
  // w = 640 div 2 - 100 = 220; offsetx = 220 - Round(0.5/0.75*220) = 220 - 147 = 73.
  expectrect(maps[0].corners, 179, 89, 169, 109);
}

// Facing right, a definition without left animations shows its right-facing stand unflipped;
// one with them shows its left-facing stand, flipped.
TEST_F(WallMirror, FacingRightWithAndWithoutLeftAnimations) {
  picture("cha1_body", 20, 40);
  picture("cha1_left", 20, 40);
  animation(33, "left");
  inst().aktion = 3;
  inst().startdirection = 3;
  for (bool useleft : {false, true}) {
    def().useleft = useleft;
    auto maps = mirror(0, 0, false);
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0].imagekey, useleft ? "cha1_left" : "cha1_body");
    // y = 200 + 45 - 80 + Trunc(-83.33). Unflipped ox = Trunc(0.5*15 + 0.5*2) = 8, x = 100 + 8
    // - 15; flipped ox = 21, x = 100 + 21 - 25.
    if (useleft)
      expectrect(maps[0].corners, 106, 82, 96, 102);
    else
      expectrect(maps[0].corners, 93, 82, 103, 102);
  }
}

TEST_F(WallMirror, TalkingShowsTheTalkAnimation) {
  animation(8, "talkback");
  picture("cha1_talkback", 20, 40);
  inst().speaktime = 3;
  auto maps = mirror(0, 0, false);
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_EQ(maps[0].imagekey, "cha1_talkback");
  inst().anipos[8] = 31;  // the frame counter of the view drawn is the one checked
  EXPECT_TRUE(mirror(0, 0, false).empty());
}

// ---- what scripts and broken game files can leave behind ----

struct BadCase {
  std::string name;
  int32_t source;
  int32_t aktion;
  int anipos;  // of animation 3; -1 leaves it at 1
  int32_t instance;
};

struct NothingDrawn : CharDraw, ::testing::WithParamInterface<BadCase> {};

TEST_P(NothingDrawn, InAnyOfTheThreeViews) {
  const BadCase& c = GetParam();
  picture("cha1_body", 20, 40);
  picture("cha1_back", 20, 40);
  // The frames just outside animation 3's thirty show pictures, so reading one is seen.
  frame(2, 30) = frame(3);
  frame(4, 1) = frame(3);
  inst().sourcenum = c.source;
  inst().aktion = c.aktion;
  if (c.anipos >= 0) {
    inst().anipos[3] = uint8_t(c.anipos);
    inst().anipos[2] = uint8_t(c.anipos);
  }
  EXPECT_TRUE(draws(eng::drawcharacter, c.instance).empty());
  EXPECT_TRUE(draws(eng::drawcharacterfx, c.instance, true).empty());
  canvas.clearCalls();
  eng::drawcharactermirror(c.instance, 0, 0, 15, true);
  EXPECT_TRUE(canvas.callsOf("texmap").empty());
}

const BadCase kBadCases[] = {
    {"animation 0", 1, 0, -1, 1},
    {"animation 37", 1, 37, -1, 1},
    {"negative animation", 1, -5, -1, 1},
    {"frame 0", 1, 3, 0, 1},
    {"frame 31", 1, 3, 31, 1},
    {"frame 255", 1, 3, 255, 1},
    {"no definition", -1, 3, -1, 1},
    {"definition beyond the table", 301, 3, -1, 1},
    {"instance 0", 1, 3, -1, 0},
    {"instance beyond the table", 1, 3, -1, 301},
};
INSTANTIATE_TEST_SUITE_P(Cases, NothingDrawn, ::testing::ValuesIn(kBadCases),
                         testing_support::NameFrom<&BadCase::name>{});

TEST_F(CharDraw, InstanceWithoutDefinitionStillGetsItsZoom) {
  inst().sourcenum = -1;
  inst().position = {100, 150};
  eng::drawcharacter(1, false);
  EXPECT_DOUBLE_EQ(inst().zoom, 0.75);
}

}  // namespace
