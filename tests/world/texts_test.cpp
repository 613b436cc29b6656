// Text lines and room objects through the tick: movement toward a target, fades in and out,
// the refresh of variable texts half a ring a tick, and the frame-sequence animation's end.
#include <ostream>
#include <string>
#include <vector>

#include "support/casename.h"
#include "support/tickfixture.h"

namespace ticktest {
namespace {

using testing_support::NameFrom;

struct MoveCase {
  const char* name;
  double speed;
  eng::floatpoint share;
  eng::floatpoint from;
  eng::point to;
  std::vector<float> xs;  // x after each tick
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class Movement : public TickTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Movement, ATextLineCoversSpeedTimesShareAndSnapsWithinAPixel) {
  const MoveCase& c = GetParam();
  eng::RTextline& t = s().textlines[7];
  t.pos = c.from;
  t.sollpos = c.to;
  t.movespeed = c.speed;
  t.speedxy = c.share;
  std::vector<float> xs;
  for (size_t i = 0; i < c.xs.size(); ++i) {
    tick();
    xs.push_back(t.pos.x);
  }
  EXPECT_EQ(xs, c.xs);
  EXPECT_EQ(t.pos.y, float(c.to.Y));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Movement,
    ::testing::Values(MoveCase{"speed 2 share 1.5", 2, {1.5f, 0}, {0, 0}, {10, 0}, {3, 6, 9, 10}},
                      MoveCase{"leftward", 2, {1.5f, 0}, {10, 0}, {0, 0}, {7, 4, 1, 0}},
                      MoveCase{
                          "the y axis by its own share", 4, {1, 0.5f}, {0, 0}, {8, 4}, {4, 8, 8}},
                      MoveCase{"no speed stays put", 0, {1, 1}, {0, 0}, {5, 0}, {0, 0}}),
    NameFrom<&MoveCase::name>{});

TEST_F(Movement, ObjectsOfEveryRoomMoveShownOrNot) {
  eng::Engine& st = s();
  st.roomcount = 2;
  st.rooms[1].name = "hall";
  st.rooms[2].name = "attic";
  st.rooms[2].maxobj = 1;
  eng::Rroomobj& crate = st.rooms[2].objekt[1];
  crate.instance = "crate";
  crate.sollpos = {20, 0};
  crate.movespeed = 5;
  crate.speedxy = {1, 0};
  tick(3);
  EXPECT_EQ(crate.position.x, 15.0f);
}

struct FadeCase {
  const char* name;
  int32_t fading;  // the font's fade length in ticks
  bool goesdown;
  int32_t fadetime;
  std::vector<int32_t> bytes;  // fadebyte after each tick; -1: the line is hidden
};

void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class Fades : public TickTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(Fades, TheAlphaFollowsTheFadeCounter) {
  const FadeCase& c = GetParam();
  s().fonts[2].fading = c.fading;
  eng::RTextline& t = s().textlines[1];
  t.name = "hello";
  t.fontnum = 2;
  t.zeigen = true;
  t.goesdown = c.goesdown;
  t.fadetime = c.fadetime;
  std::vector<int32_t> bytes;
  for (size_t i = 0; i < c.bytes.size(); ++i) {
    tick();
    bytes.push_back(t.zeigen ? t.fadebyte : -1);
  }
  EXPECT_EQ(bytes, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Fades,
    ::testing::Values(FadeCase{"fading in over 4", 4, false, 0, {64, 128, 191, 255, 255}},
                      FadeCase{"no fade shows at once", 0, false, 0, {255, 255}},
                      FadeCase{"fading out over 4", 4, true, 4, {191, 128, 64, 0, -1}},
                      // The font lost its fade length while the line had some left: no
                      // division by a length of 0, the line goes at once.
                      FadeCase{"fading out without a length", 0, true, 3, {-1, -1}}),
    NameFrom<&FadeCase::name>{});

TEST_F(Fades, ALineWithoutAFontShowsFully) {
  eng::RTextline& t = s().textlines[3];
  t.zeigen = true;
  tick();
  EXPECT_EQ(t.fadebyte, 255);
}

TEST_F(TickTest, VariableTextsRefreshHalfTheLinesATick) {
  eng::docommand("setnum(coins;7)");
  s().textlines[1].realtext = "[coins] coins";
  s().textlines[600].realtext = "[coins]";
  tick();
  EXPECT_EQ(s().textlines.get(1).showntext, "7 coins");
  EXPECT_EQ(s().textlines.get(600).showntext, "");
  tick();
  EXPECT_EQ(s().textlines.get(600).showntext, "7");
  EXPECT_EQ(s().textrefreshpos, 1);
}

struct RingCase {
  const char* name;
  int32_t from;                // textrefreshpos before the tick
  std::vector<int32_t> fresh;  // lines refreshed by the tick
  std::vector<int32_t> stale;  // lines it leaves
  int32_t next;                // textrefreshpos after it
};

void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

class RefreshRing : public TickTest, public ::testing::WithParamInterface<RingCase> {};

// Half the ring a tick from where it stands, wrapping after line 1000: the lines at either end
// of the half, every line holding a variable text.
TEST_P(RefreshRing, ATickRefreshesTheHalfFromItsPosition) {
  const RingCase& c = GetParam();
  eng::docommand("setnum(coins;7)");
  for (const auto* lines : {&c.fresh, &c.stale})
    for (int32_t k : *lines) s().textlines[k].realtext = "[coins]";
  s().textrefreshpos = c.from;
  tick();
  for (int32_t k : c.fresh) EXPECT_EQ(s().textlines.get(k).showntext, "7") << k;
  for (int32_t k : c.stale) EXPECT_EQ(s().textlines.get(k).showntext, "") << k;
  EXPECT_EQ(s().textrefreshpos, c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefreshRing,
    ::testing::Values(RingCase{"from the first line", 1, {1, 500}, {501, 1000}, 501},
                      RingCase{"to the last line", 501, {501, 1000}, {1, 500}, 1},
                      RingCase{"wrapping", 700, {700, 1000, 1, 199}, {200, 699}, 200},
                      RingCase{"from the last line", 1000, {1000, 1, 499}, {500, 999}, 500},
                      RingCase{"outside the ring starts at 1", 0, {1, 500}, {501}, 501}),
    NameFrom<&RingCase::name>{});

// A hidden line still counting down its fade is walked until the count has run out.
TEST_F(TickTest, AHiddenLineCountsItsFadeDownBeforeItRests) {
  s().fonts[1].fading = 4;
  eng::RTextline& t = s().textlines[9];
  t.fontnum = 1;
  t.goesdown = true;
  t.fadetime = 3;
  tick(3);
  EXPECT_EQ(s().textlines.get(9).fadetime, 0);
  EXPECT_EQ(s().textlines.get(9).fadebyte, 0);
  tick();
  EXPECT_FALSE(s().textlines.noted(9));
}

TEST_F(TickTest, TheTextEntryShowsItsTextWithVariables) {
  eng::docommand("setnum(coins;7)");
  s().entertext.active = true;
  s().entertext.displaytext = "Pay [coins]";
  tick();
  EXPECT_EQ(s().entertext.showntext, "Pay 7");
}

TEST_F(TickTest, AFrameSequenceEndsAfterItsLastFrame) {
  eng::Rmovie& m = s().movie;
  m.active = true;
  m.count = 3;
  m.step = 0.5;
  m.anistep = 0.51;
  m.anipos = 1;
  std::vector<int32_t> shown;
  for (int i = 0; i < 5; ++i) {
    tick();
    shown.push_back(m.anipos);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 2, 3, 3}));
  EXPECT_TRUE(traced().empty());
  tick();
  EXPECT_EQ(traced(), (Lines{"stopanimation()"}));
}

}  // namespace
}  // namespace ticktest
