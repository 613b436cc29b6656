// Room objects in their five roles, particles and the item grids, drawn on the recording canvas:
// where each picture lands, from which key, in which colour and blend.
#include "render/drawobjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/bmfont.h"
#include "platform/doubles/canvasrecord.h"
#include "platform/registry.h"
#include "state/fields.h"
#include "state/imageslots.h"
#include "support/casename.h"
#include "support/enginefixture.h"
#include "support/tempdir.h"
#include "support/testgame.h"

namespace {

using testing_support::NameFrom;

// A frame with its images and their offsets, the caches as the loader leaves them.
eng::Rframe frame(const std::string& image1, int32_t x1 = 0, int32_t y1 = 0,
                  const std::string& image2 = "", int32_t x2 = 0, int32_t y2 = 0) {
  eng::Rframe f;
  f.image1 = image1;
  f.image2 = image2;
  f.x1 = x1;
  f.y1 = y1;
  f.x2 = x2;
  f.y2 = y2;
  f.image1num = f.image2num = -99;
  return f;
}

eng::Rframe cachedat(int32_t slot, eng::Rframe f) {
  f.image1num = slot;
  return f;
}

// Rooms of the fixture: the current room and one for each special role.
constexpr int32_t kCurrent = 2, kSub = 3, kCoin = 4, kTaskbar = 5, kAny = 6;
constexpr int32_t kDoor = 7;  // the object definition drawn

class DrawObjectsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    plat::services().canvas = &canvas;
    eng::markimageslotsfree();
    s().gameheight = 480;
    s().gamewidth = 640;
    s().currentroom = kCurrent;
    s().subroomindex = kSub;
    s().coinroomindex = kCoin;
    s().taskbarroomindex = kTaskbar;
    s().anyroomindex = kAny;
    for (int32_t r : {kCurrent, kSub, kCoin, kTaskbar, kAny}) s().rooms[r].position = {10, 20};
    s().rooms[kCurrent].lightist[1] = 255;
    s().rooms[kCurrent].lightist[2] = 255;
    s().rooms[kCurrent].lightist[3] = 255;
  }

  // A picture of w × h under key prefix + "_" + name; its slot.
  int32_t picture(const std::string& key, int w = 4, int h = 2) {
    auto file = dir.write(key + ".png", testing_support::testpng(w, h));
    return eng::addimage(key, file);
  }

  // The object of slot 1 of `room`, in state 1 frame 1 of the door definition, as the scene
  // renderer hands it over.
  eng::Rroomobj& placeobject(int32_t room) {
    eng::Rroomobj& ro = s().rooms[room].objekt[1];
    ro.sourcenum = kDoor;
    ro.zustand = 1;
    ro.ani_pos[1] = 1;
    ro.position = {100.5f, 50.25f};
    ro.lightist[1] = 0x111;  // only the low byte counts
    ro.lightist[2] = 0x22;
    ro.lightist[3] = 0x33;
    return ro;
  }
  eng::Rframe& doorframe(int32_t entry = 1) { return s().objects[kDoor].frame[entry]; }

  void draw(int32_t room) {
    s().drawobject = &s().rooms[room].objekt[1];
    eng::drawroomobject(1, room);
  }

  std::vector<plat::CanvasCall> texmaps() const { return canvas.callsOf("texmap"); }

  plat::RecordingCanvas canvas;
  testing_support::TempDir dir;
};

// ---- Room objects ------------------------------------------------------------------------

struct RoleCase {
  const char* name;
  int32_t room;
  std::string key;
  float x, y;  // top-left corner of image1
};

class ObjectRoleOffsets : public DrawObjectsTest, public ::testing::WithParamInterface<RoleCase> {};

// Object at (100.5, 50.25), image offset (3, 4), rooms scrolled to (10, 20); shake (2, 3),
// slide (5, 7), coin at (40, 60), taskbar 80 high, slid 6 down, game 480 high.
TEST_P(ObjectRoleOffsets, PrefixAndPlacementFollowTheRole) {
  const RoleCase& c = GetParam();
  for (const char* prefix : {"roo", "sub", "coi", "tas", "any"})
    picture(std::string(prefix) + "_door");
  placeobject(c.room);
  doorframe() = frame("door", 3, 4);
  s().shakex = 2;
  s().shakey = 3;
  s().slideoffset = {5, 7};
  s().coinpos = {40, 60};
  s().taskbarheight = 80;
  s().taskbarslide = 6;

  draw(c.room);

  auto calls = texmaps();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].imagekey, c.key);
  EXPECT_FLOAT_EQ(calls[0].corners[0].x, c.x);
  EXPECT_FLOAT_EQ(calls[0].corners[0].y, c.y);
  // The whole picture at its own size.
  EXPECT_FLOAT_EQ(calls[0].corners[2].x, c.x + 4);
  EXPECT_FLOAT_EQ(calls[0].corners[2].y, c.y + 2);
  EXPECT_FLOAT_EQ(calls[0].srcrect.w, 4);
  EXPECT_FLOAT_EQ(calls[0].srcrect.h, 2);
}

const RoleCase kRoleCases[] = {
    {"sub room shakes", kSub, "sub_door", 95.5f, 37.25f},
    {"verb coin shakes at coinpos", kCoin, "coi_door", 135.5f, 97.25f},
    {"taskbar at the screen bottom", kTaskbar, "tas_door", 93.5f, 440.25f},
    {"any room stands still", kAny, "any_door", 93.5f, 34.25f},
    {"ordinary room shakes and slides", kCurrent, "roo_door", 100.5f, 44.25f},
};
INSTANTIATE_TEST_SUITE_P(Roles, ObjectRoleOffsets, ::testing::ValuesIn(kRoleCases),
                         NameFrom<&RoleCase::name>{});

struct ObjectLightCase {
  const char* name;
  int32_t room;
  bool drawadd;
  bool blackroom;
  uint32_t colour;
  plat::BlendMode blend;
};

class ObjectLight : public DrawObjectsTest,
                    public ::testing::WithParamInterface<ObjectLightCase> {};

// Object light (200, 100, 50 + $100), current room light (128, 255, 0); sub alpha $80, coin
// alpha $90, transparency $A0.
TEST_P(ObjectLight, ColourAndBlendFollowRoleAndFlags) {
  const ObjectLightCase& c = GetParam();
  for (const char* prefix : {"roo", "sub", "coi", "tas", "any"})
    picture(std::string(prefix) + "_door");
  eng::Rroomobj& ro = placeobject(c.room);
  ro.lightist[1] = 200;
  ro.lightist[2] = 100;
  ro.lightist[3] = 0x100 + 50;
  s().rooms[kCurrent].lightist[1] = 128;
  s().rooms[kCurrent].lightist[2] = 255;
  s().rooms[kCurrent].lightist[3] = 0;
  s().subroomalpha = 0x80;
  s().coinroomalpha = 0x90;
  s().transparency = 0xA0000000LL;
  s().objects[kDoor].drawadd = c.drawadd;
  s().effects.blackroom = c.blackroom;
  doorframe() = frame("door");

  draw(c.room);

  auto calls = texmaps();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].colours, plat::sameColour(c.colour)) << std::hex << calls[0].colours[0];
  EXPECT_EQ(calls[0].blend, c.blend) << plat::blendName(calls[0].blend);
}

const ObjectLightCase kObjectLightCases[] = {
    // 200 × 128 / 255 = 100.4 and 100 × 255 / 255 = 100: the room light scales the object's.
    {"ordinary lit by the room", kCurrent, false, false, 0xFF646400, plat::BlendMode::normal},
    {"ordinary drawadd ignores the room light", kCurrent, true, false, 0xFFC86432,
     plat::BlendMode::add},
    {"ordinary in a dark room is a shadow", kCurrent, false, true, 0xFF000000,
     plat::BlendMode::shadow},
    {"ordinary drawadd in a dark room is still a shadow", kCurrent, true, true, 0xFF000000,
     plat::BlendMode::shadow},
    {"sub room with its alpha", kSub, false, false, 0x80C86432, plat::BlendMode::normal},
    {"sub room drawadd", kSub, true, false, 0x80C86432, plat::BlendMode::add},
    {"sub room ignores the dark room", kSub, false, true, 0x80C86432, plat::BlendMode::normal},
    {"verb coin with its alpha", kCoin, false, false, 0x90C86432, plat::BlendMode::normal},
    {"taskbar with the transparency", kTaskbar, true, false, 0xA0C86432, plat::BlendMode::add},
    {"any room with the transparency", kAny, false, true, 0xA0C86432, plat::BlendMode::normal},
};
INSTANTIATE_TEST_SUITE_P(Roles, ObjectLight, ::testing::ValuesIn(kObjectLightCases),
                         NameFrom<&ObjectLightCase::name>{});

TEST_F(DrawObjectsTest, FrameOfTheStateWithBothImagesInOrder) {
  picture("roo_door");
  picture("roo_lamp", 6, 6);
  eng::Rroomobj& ro = placeobject(kCurrent);
  ro.position = {0, 0};
  ro.zustand = 2;
  ro.ani_pos[2] = 3;
  s().rooms[kCurrent].position = {0, 0};
  // State 2 frame 3 is entry 33.
  doorframe(33) = frame("door", 1, 2, "lamp", 7, 8);
  draw(kCurrent);
  auto calls = texmaps();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].imagekey, "roo_door");
  EXPECT_FLOAT_EQ(calls[0].corners[0].x, 1);
  EXPECT_FLOAT_EQ(calls[0].corners[0].y, 2);
  EXPECT_EQ(calls[1].imagekey, "roo_lamp");
  EXPECT_FLOAT_EQ(calls[1].corners[0].x, 7);
  EXPECT_FLOAT_EQ(calls[1].corners[0].y, 8);
}

TEST_F(DrawObjectsTest, FrameWithoutImage1DrawsOnlyImage2) {
  picture("roo_lamp");
  placeobject(kCurrent);
  doorframe() = frame("", 0, 0, "lamp", 5, 6);
  draw(kCurrent);
  auto calls = texmaps();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].imagekey, "roo_lamp");
  EXPECT_FLOAT_EQ(calls[0].corners[0].x, 100.5f - 10 + 5);
  EXPECT_EQ(doorframe().image1num, -99);  // no name, no lookup
}

struct SkipCase {
  const char* name;
  int32_t sourcenum;
  int32_t zustand;
  uint8_t anipos;
};

class ObjectSkipped : public DrawObjectsTest, public ::testing::WithParamInterface<SkipCase> {};

// States and frames come from scripts and a source from the game file: ones the definition
// cannot hold draw nothing rather than stopping the frame.
TEST_P(ObjectSkipped, DrawsNothing) {
  const SkipCase& c = GetParam();
  picture("roo_door");
  eng::Rroomobj& ro = placeobject(kCurrent);
  ro.sourcenum = c.sourcenum;
  ro.zustand = c.zustand;
  if (c.zustand >= 1 && c.zustand <= 10) ro.ani_pos[c.zustand] = c.anipos;
  for (int32_t e : {1, 30, 271, 300}) doorframe(e) = frame("door");
  draw(kCurrent);
  EXPECT_TRUE(canvas.calls().empty());
}

const SkipCase kSkipCases[] = {
    {"source names no definition", -1, 1, 1}, {"state 0", kDoor, 0, 1}, {"state 11", kDoor, 11, 1},
    {"negative state", kDoor, -1, 1},         {"frame 0", kDoor, 1, 0}, {"frame 31", kDoor, 10, 31},
};
INSTANTIATE_TEST_SUITE_P(Bounds, ObjectSkipped, ::testing::ValuesIn(kSkipCases),
                         NameFrom<&SkipCase::name>{});

TEST_F(DrawObjectsTest, FramesAtTheEdgesOfTheTableAreDrawn) {
  picture("roo_door");
  eng::Rroomobj& ro = placeobject(kCurrent);
  ro.zustand = 10;
  ro.ani_pos[10] = 30;
  doorframe(300) = frame("door");
  draw(kCurrent);
  EXPECT_EQ(texmaps().size(), 1u);
}

// ---- The frame's image cache -------------------------------------------------------------

TEST_F(DrawObjectsTest, LookupIsStoredInTheDefinitionsFrame) {
  picture("xyz");
  int32_t door = picture("roo_door");
  placeobject(kCurrent);
  doorframe() = frame("door");
  draw(kCurrent);
  EXPECT_EQ(doorframe().image1num, door);
  EXPECT_EQ(doorframe().image2num, -99);
}

// One definition shown in the room and in the sub room: each role draws its own picture, though
// the cache holds the slot the other found.
TEST_F(DrawObjectsTest, CachedSlotOfAnotherRoleIsLookedUpAgain) {
  int32_t roo = picture("roo_door", 4, 2);
  int32_t sub = picture("sub_door", 8, 8);
  placeobject(kCurrent);
  placeobject(kSub);
  doorframe() = frame("door");
  draw(kCurrent);
  draw(kSub);
  draw(kCurrent);
  auto calls = texmaps();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].imagekey, "roo_door");
  EXPECT_EQ(calls[1].imagekey, "sub_door");
  EXPECT_FLOAT_EQ(calls[1].srcrect.w, 8);
  EXPECT_EQ(calls[2].imagekey, "roo_door");
  EXPECT_EQ(doorframe().image1num, roo);
  EXPECT_NE(roo, sub);
}

// A room unloaded and another loaded: the slot the cache names now holds a different picture.
TEST_F(DrawObjectsTest, ReusedSlotNeverDrawsAnotherPicture) {
  int32_t first = picture("roo_door");
  placeobject(kCurrent);
  doorframe() = frame("door");
  draw(kCurrent);
  ASSERT_EQ(doorframe().image1num, first);

  eng::freeimage(first);
  ASSERT_EQ(picture("roo_wall"), first);
  canvas.clearCalls();
  draw(kCurrent);
  EXPECT_TRUE(texmaps().empty());
  EXPECT_EQ(doorframe().image1num, -1);

  // The door comes back in another slot and is found again.
  int32_t again = picture("roo_door");
  canvas.clearCalls();
  draw(kCurrent);
  auto calls = texmaps();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].imagekey, "roo_door");
  EXPECT_EQ(doorframe().image1num, again);
}

TEST_F(DrawObjectsTest, CachedSlotOutsideTheTableIsLookedUpAgain) {
  int32_t door = picture("roo_door");
  placeobject(kCurrent);
  for (int32_t bad : {0, 15101, 1 << 30}) {
    doorframe() = cachedat(bad, frame("door"));
    canvas.clearCalls();
    draw(kCurrent);
    EXPECT_EQ(texmaps().size(), 1u) << bad;
    EXPECT_EQ(doorframe().image1num, door) << bad;
  }
}

// ---- Particles ---------------------------------------------------------------------------

struct TurnCase {
  const char* name;
  double angle;
  int w, h;
  plat::Quad corners;  // top left, top right, bottom right, bottom left of the picture
};

class ParticleTurn : public DrawObjectsTest, public ::testing::WithParamInterface<TurnCase> {};

// Particle at (100.4, 49.6), drawn at its rounded point (100, 50) plus the frame offset (2, -1).
TEST_P(ParticleTurn, QuadTurnsAboutThePicturesCentre) {
  const TurnCase& c = GetParam();
  picture("par_flake", c.w, c.h);
  eng::Rparticle& p = s().particles[4];
  p.px = 100.4;
  p.py = 49.6;
  p.pangle = c.angle;
  p.pobject = kDoor;
  p.pstate = 2;
  p.pframe[2] = 3;
  s().objects[kDoor].frame[33] = frame("flake", 2, -1);
  eng::drawparticle(4);
  auto calls = texmaps();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].imagekey, "par_flake");
  EXPECT_FLOAT_EQ(calls[0].srcrect.w, float(c.w));
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(calls[0].corners[k].x, c.corners[k].x, 1e-4) << "corner " << k;
    EXPECT_NEAR(calls[0].corners[k].y, c.corners[k].y, 1e-4) << "corner " << k;
  }
}

const TurnCase kTurnCases[] = {
    {"upright", 0, 4, 2, {{{100, 48}, {104, 48}, {104, 50}, {100, 50}}}},
    {"upside down at pi", std::numbers::pi, 4, 2, {{{104, 50}, {100, 50}, {100, 48}, {104, 48}}}},
    // Screen y points down: a quarter turn moves the top edge to the right.
    {"quarter turn", std::numbers::pi / 2, 4, 2, {{{103, 47}, {103, 51}, {101, 51}, {101, 47}}}},
    // Centre (w div 2, h div 2) of an odd size lies left and above the middle.
    {"odd size upright", 0, 5, 3, {{{100, 48}, {105, 48}, {105, 51}, {100, 51}}}},
    {"odd size upside down", std::numbers::pi, 5, 3, {{{104, 50}, {99, 50}, {99, 47}, {104, 47}}}},
};
INSTANTIATE_TEST_SUITE_P(Angles, ParticleTurn, ::testing::ValuesIn(kTurnCases),
                         NameFrom<&TurnCase::name>{});

TEST_F(DrawObjectsTest, ParticleColourIsTheRoomLightOrAddedWhite) {
  picture("par_flake");
  s().rooms[kCurrent].lightist[1] = 0x12;
  s().rooms[kCurrent].lightist[2] = 0x34;
  s().rooms[kCurrent].lightist[3] = 0x56;
  eng::Rparticle& p = s().particles[1];
  p.pobject = kDoor;
  p.pstate = 1;
  p.pframe[1] = 1;
  doorframe() = frame("flake");
  eng::drawparticle(1);
  s().objects[kDoor].drawadd = true;
  eng::drawparticle(1);
  auto calls = texmaps();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].colours, plat::sameColour(0xFF123456));
  EXPECT_EQ(calls[0].blend, plat::BlendMode::normal);
  EXPECT_EQ(calls[1].colours, plat::sameColour(0xFFFFFFFF));
  EXPECT_EQ(calls[1].blend, plat::BlendMode::add);
}

TEST_F(DrawObjectsTest, ParticleSharesTheCacheWithRoomObjectsSafely) {
  picture("roo_door");
  picture("par_door", 6, 6);
  placeobject(kCurrent);
  doorframe() = frame("door");
  eng::Rparticle& p = s().particles[1];
  p.pobject = kDoor;
  p.pstate = 1;
  p.pframe[1] = 1;
  draw(kCurrent);
  eng::drawparticle(1);
  auto calls = texmaps();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].imagekey, "roo_door");
  EXPECT_EQ(calls[1].imagekey, "par_door");
}

TEST_F(DrawObjectsTest, ParticleOfNoObjectOrBadFrameDrawsNothing) {
  picture("par_flake");
  doorframe() = frame("flake");
  struct {
    int32_t object, state, frame;
  } cases[] = {{-1, 1, 1}, {0, 1, 1}, {kDoor, 0, 1}, {kDoor, 11, 1}, {kDoor, 1, 0}, {kDoor, 1, 31}};
  for (const auto& c : cases) {
    eng::Rparticle& p = s().particles[1];
    p.pobject = c.object;
    p.pstate = c.state;
    if (c.state >= 1 && c.state <= 10) p.pframe[c.state] = c.frame;
    eng::drawparticle(1);
    EXPECT_TRUE(canvas.calls().empty()) << c.object << " " << c.state << " " << c.frame;
  }
}

// ---- Item grids --------------------------------------------------------------------------

// An item picture drawn, with its top-left corner.
struct Cell {
  std::string key;
  float x, y;
  bool operator==(const Cell&) const = default;
};

void PrintTo(const Cell& c, std::ostream* os) { *os << c.key << "@(" << c.x << "," << c.y << ")"; }

class ItemGridTest : public DrawObjectsTest {
 protected:
  void SetUp() override {
    DrawObjectsTest::SetUp();
    const char* names[] = {"key", "coin", "map", "rope", "lamp"};
    for (int i = 0; i < 5; ++i) {
      eng::RItem& it = s().items[i + 1];
      it.name = names[i];
      it.zustand = 1;
      it.ani_pos[1] = 1;
      it.frame[1] = std::string(names[i]) + "pic";
      picture("ite_" + std::string(names[i]) + "pic", 16, 16);
    }
    s().itemcount = 5;
    for (int32_t r : {kSub, kTaskbar, kCoin}) {
      eng::Rroom& room = s().rooms[r];
      room.has_itemmap = true;
      room.itemmap = {100, 200, 2, 2};  // origin, then 2 columns and 2 rows
      room.itemwidth = 1.0;
      room.itemheight = 1.0;
      room.itemspacing = 10;
      room.position = {4, 8};
    }
    s().inventorylists[1] = {"key", "coin", "map", "rope", "lamp"};
    s().inventoryscroll[1] = 1;
  }
  void drawsub(const std::string& player = eng::kNobody) {
    eng::drawinventory(player, kSub, 0, 0, 0x80FFFFFF, 0x80, 0, 0);
  }
  // The item pictures drawn, in order, with the top-left corner of each.
  std::vector<Cell> cells() const {
    std::vector<Cell> out;
    for (const auto& c : canvas.callsOf("texmap"))
      if (c.imagekey.starts_with("ite_"))
        out.push_back({c.imagekey, c.corners[0].x, c.corners[0].y});
    return out;
  }
};

// Cells are 50 × 50 (item size 1.0) with 10 between; the first starts at the origin + (30, 5)
// minus the room's scroll; columns are filled first, entries run along the rows.
TEST_F(ItemGridTest, CellsColumnByColumnFromTheScrollPosition) {
  drawsub();
  std::vector<Cell> want = {{"ite_keypic", 126, 197},
                            {"ite_mappic", 126, 257},
                            {"ite_coinpic", 186, 197},
                            {"ite_ropepic", 186, 257}};
  EXPECT_EQ(cells(), want);
  for (const auto& c : canvas.callsOf("texmap")) {
    EXPECT_FLOAT_EQ(c.corners[2].x - c.corners[0].x, 50);
    EXPECT_FLOAT_EQ(c.corners[2].y - c.corners[0].y, 50);
    EXPECT_FLOAT_EQ(c.srcrect.w, 16);  // the whole picture stretched into the cell
    EXPECT_EQ(c.colours, plat::sameColour(0x80FFFFFF));
    EXPECT_EQ(c.blend, plat::BlendMode::normal);
  }
}

TEST_F(ItemGridTest, ScrollThreeStartsWithTheThirdAndLeavesCellsPastTheEndEmpty) {
  s().inventoryscroll[1] = 3;
  drawsub();
  std::vector<Cell> want = {
      {"ite_mappic", 126, 197}, {"ite_lamppic", 126, 257}, {"ite_ropepic", 186, 197}};
  EXPECT_EQ(cells(), want);
}

TEST_F(ItemGridTest, CellSizeAndSpacingFromTheRoom) {
  eng::Rroom& room = s().rooms[kSub];
  room.itemwidth = 0.6;  // 0.6 / 0.02 is a hair below 30: rounded, not cut
  room.itemheight = 1.5;
  room.itemspacing = 0;
  drawsub();
  auto calls = canvas.callsOf("texmap");
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_FLOAT_EQ(calls[0].corners[2].x - calls[0].corners[0].x, 30);
  EXPECT_FLOAT_EQ(calls[0].corners[2].y - calls[0].corners[0].y, 75);
  EXPECT_FLOAT_EQ(calls[1].corners[0].y, 197 + 75);
  EXPECT_FLOAT_EQ(calls[2].corners[0].x, 126 + 30);
}

TEST_F(ItemGridTest, TaskbarAndCoinPlacement) {
  s().taskbarroomindex = kTaskbar;
  // Taskbar: from the screen bottom, raised by its height and lowered by its slide.
  eng::drawinventory(eng::kNobody, kTaskbar, 80, 6, 0xFFFFFFFF, 0xFF, 0, 0);
  ASSERT_FALSE(cells().empty());
  EXPECT_EQ(cells()[0], (Cell{"ite_keypic", 126, 197 - 80 + 6 + 480}));
  canvas.clearCalls();
  // Verb coin: moved by the coin's position.
  eng::drawinventory(eng::kNobody, kCoin, 0, 0, 0xFFFFFFFF, 0xFF, 40, 60);
  ASSERT_FALSE(cells().empty());
  EXPECT_EQ(cells()[0], (Cell{"ite_keypic", 166, 257}));
}

// A broken game file can give a grid of two billion columns and rows: the grid is drawn from
// the list's entries, so this draws the same few cells at once instead of stalling every frame.
TEST_F(ItemGridTest, AGridOfAbsurdSizeDrawsOnlyTheEntriesOfTheList) {
  eng::Rroom& room = s().rooms[kSub];
  room.itemmap = {100, 200, 2000000000, 2000000000};
  drawsub();
  std::vector<Cell> want = {{"ite_keypic", 126, 197},
                            {"ite_coinpic", 186, 197},
                            {"ite_mappic", 246, 197},
                            {"ite_ropepic", 306, 197},
                            {"ite_lamppic", 366, 197}};
  EXPECT_EQ(cells(), want);
  // Scrolled to 0, the first cell shows entry 0, which is none; the others still follow on.
  room.itemmap = {100, 200, 2, 2};
  s().inventoryscroll[1] = 0;
  canvas.clearCalls();
  drawsub();
  want = {{"ite_coinpic", 126, 257}, {"ite_keypic", 186, 197}, {"ite_mappic", 186, 257}};
  EXPECT_EQ(cells(), want);
}

TEST_F(ItemGridTest, FocusedPlayerShowsTheInstancesInventory) {
  eng::Rroomchar& mira = s().roomchars[5];
  mira.instance = "mira";
  mira.inventory[1] = {"lamp", "key"};
  mira.inventory_pos[1] = 2;
  drawsub("mira");
  std::vector<Cell> want = {{"ite_keypic", 126, 197}};
  EXPECT_EQ(cells(), want);
}

TEST_F(ItemGridTest, PlayerNamingNoInstanceShowsNoItems) {
  drawsub("nobody");
  EXPECT_TRUE(canvas.calls().empty());
}

TEST_F(ItemGridTest, ItemPictureFollowsStateAndFrame) {
  eng::RItem& key = s().items[1];
  key.zustand = 3;
  key.ani_pos[3] = 2;
  key.frame[50 * 2 + 2 * 2 - 1] = "keyglow";
  picture("ite_keyglow");
  drawsub();
  ASSERT_FALSE(cells().empty());
  EXPECT_EQ(cells()[0].key, "ite_keyglow");
}

// The first item of a name is the one drawn, even when it has no picture; unknown names and
// items in states without frames leave their cells empty.
TEST_F(ItemGridTest, FirstItemOfANameOnlyAndMissingPicturesLeaveTheCellEmpty) {
  eng::RItem& twin = s().items[6];
  twin.name = "rope";
  twin.zustand = 1;
  twin.ani_pos[1] = 1;
  twin.frame[1] = "keypic";
  s().itemcount = 6;
  s().items[4].frame[1] = "nopicture";
  s().items[3].zustand = 0;
  s().inventorylists[1] = {"ghost", "map", "rope", "coin"};
  drawsub();
  std::vector<Cell> want = {{"ite_coinpic", 186, 257}};
  EXPECT_EQ(cells(), want);
}

// drawtext is still a stub in this tree; enabled once the bitmap-font text is merged.
TEST_F(ItemGridTest, StackCountRightAlignedAboveTheCell) {
  plat::BmFont font = plat::fallbackFont(canvas.images(), "sys_font");
  for (auto& [code, glyph] : font.glyphs) glyph.yoffset = 0;
  s().runtime.fontlist.push_back(font);
  s().systemfontindex = 0;
  s().stackitems = true;
  s().infotextcolor = 0x0000FF;  // red in the game files' order
  s().inventorycounts[1].Add(12);
  s().inventorycounts[1].Add(1);
  s().inventorycounts[1].Add(0);
  drawsub();
  std::vector<plat::CanvasCall> glyphs;
  for (const auto& c : canvas.callsOf("texmap"))
    if (c.imagekey == "sys_font") glyphs.push_back(c);
  // "12" for the key's cell only: count 1 and 0 show nothing, nor do entries without a count.
  ASSERT_EQ(glyphs.size(), 2u);
  const float cellright = 126 + 50, celltop = 197;
  EXPECT_FLOAT_EQ(glyphs[0].corners[0].x, cellright - 2 * 6);  // two 6-pixel advances
  EXPECT_FLOAT_EQ(glyphs[1].corners[0].x + 6, cellright);
  EXPECT_FLOAT_EQ(glyphs[0].corners[0].y, celltop - 2);
  EXPECT_EQ(glyphs[0].colours[0], 0x80FF0000u);
}

TEST_F(ItemGridTest, NoStackCountsUnlessItemsStack) {
  s().runtime.fontlist.push_back(plat::fallbackFont(canvas.images(), "sys_font"));
  s().systemfontindex = 0;
  s().inventorycounts[1].Add(12);
  drawsub();
  for (const auto& c : canvas.callsOf("texmap")) EXPECT_NE(c.imagekey, "sys_font");
}

}  // namespace
