// A generated game driven by the headless driver's mouse: clicking the floor sends the player
// there, clicking an object with a verb runs the object's block for that verb.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/casename.h"
#include "support/gamelines.h"
#include "support/headless.h"
#include "support/readstate.h"
#include "support/testgame.h"
#include "world/characters.h"

namespace {

using namespace testing_support;
using gamelines::Lines;

// Cells x 14..18, y 8..14 of the 96 x 48 walk map blocked: a stretch of the column anna stands
// on.
std::string walkmap() {
  std::string map;
  for (int x = 1; x <= 96; ++x)
    for (int y = 1; y <= 48; ++y) map += x >= 14 && x <= 18 && y >= 8 && y <= 14 ? "10" : "00";
  return map;
}

// Room "hall" (20-pixel walk cells) with the object "sign" (40 x 30 at (100, 200)) and the
// player "anna" at (300, 400), her feet on cell (16, 26); the cursor has the walk slot and the
// slot of the verb "use".
TestGame game() {
  TestGame g;
  Lines l002 =
      gamelines::game002({gamelines::objectblock("signpost"), gamelines::characterblock("hero"),
                          gamelines::roomblock("hall", walkmap(), {{"sign", "signpost"}}),
                          gamelines::roomcharblock("anna", "hero", "hall", 300, 400, 1)});
  g.texts["game.002"] = gamelines::text(l002);
  g.texts["game.003"] = gamelines::text(gamelines::game003({
      {"//Cutscene intro", "setnum(ready;1)"},
      {"//Object sign;hall", "on(mouse){setnum(hovered;+1)}", "on(click){setnum(clicked;+1)}",
       "on(use){setnum(used;+1)}"},
  }));
  return g;
}

class MouseEndToEnd : public HeadlessTest {
 protected:
  void SetUp() override {
    start(game());
    ASSERT_TRUE(engine->started());
    ASSERT_TRUE(engine->rununtil([&] { return number("ready") == 1; }, 2000))
        << "stuck in " << st().gamestate;
    // The room is shown and the player chosen here, as the room and focus commands will do.
    st().fadestate = eng::kFadeFull;
    st().currentroom = 1;
    st().playername = "anna";
  }
  int32_t number(const std::string& name) { return gameint(name).wert; }
};

TEST_F(MouseEndToEnd, ClickingAnObjectWithAVerbRunsItsBlockAndTheFloorSendsThePlayer) {
  eng::Engine& s = st();
  ASSERT_EQ(s.rooms.get(1).name, "hall");
  ASSERT_EQ(s.mouserec.rightclick, 1) << "the right button cycles the verbs";
  const eng::point sign{120, 215};
  ASSERT_TRUE(engine->moveto(sign));
  engine->ticks(2);
  EXPECT_EQ(s.hovername, "obj1");
  EXPECT_EQ(number("hovered"), 1);

  ASSERT_TRUE(engine->click({400, 100}, MouseButton::left));
  engine->frame();
  const int32_t anna = 1;
  const double w = s.walkcellsize;
  ASSERT_GT(w, 0);
  EXPECT_EQ(s.roomchars.get(anna).walkto, (eng::point{int32_t(400 / w) + 1, int32_t(100 / w) + 1}))
      << "the walk target is recorded for the walk";

  ASSERT_TRUE(engine->click(sign, MouseButton::right));
  engine->frame();
  ASSERT_EQ(s.mouserec.currentbefehl, 2);
  ASSERT_EQ(s.currentverb, "use");
  s.infotext = "1Signpost";  // what the sign's info line will show
  ASSERT_TRUE(engine->click(sign));
  ASSERT_TRUE(engine->rununtil([&] { return number("used") == 1; }, 200))
      << "pending: " << s.pendingaction;
  EXPECT_EQ(number("clicked"), 1) << "the right button only chose the verb";
  const eng::Rroomchar& p = s.roomchars.get(anna);
  EXPECT_EQ(p.walkto, (eng::point{int32_t(p.position.x / w) + 1, int32_t(p.position.y / w) + 1}))
      << "stopped where it stands to do the action";
}

// A focus command whose name comes out empty (a text variable holding nothing) keeps the player,
// even while a slot that holds no one is noted in use (a slot written during a tick stays noted
// until the tick's walk lets it go): a floor click still sends her off, and the empty slot gets
// no walk.
TEST_F(MouseEndToEnd, AnEmptyFocusNameKeepsThePlayerWalking) {
  eng::Engine& s = st();
  const int32_t anna = 1, empty = 2;
  ASSERT_EQ(s.roomchars.get(anna).instance, "anna");
  ASSERT_TRUE(s.roomchars.get(empty).instance.empty());
  s.roomchars[empty].walkto = {0, 0};  // a write: noted in use
  ASSERT_TRUE(s.roomchars.noted(empty));
  eng::docommand("setstring(who;)");
  eng::docommand("setfocus([who])");
  EXPECT_EQ(s.playername, "anna");

  ASSERT_TRUE(engine->click({400, 100}, MouseButton::left));
  engine->frame();
  const double w = s.walkcellsize;
  ASSERT_GT(w, 0);
  EXPECT_EQ(s.roomchars.get(anna).walkto, (eng::point{int32_t(400 / w) + 1, int32_t(100 / w) + 1}))
      << "the player walks";
  EXPECT_EQ(s.roomchars.get(empty).walkto, (eng::point{0, 0})) << "the empty slot does not";
  const eng::floatpoint from = s.roomchars.get(anna).position;
  engine->ticks(5);
  EXPECT_NE(s.roomchars.get(anna).position, from) << "she is on her way";
}

// A click on the floor sends the player off, and the ticks carry her to the cell clicked, or,
// when that cell is blocked, to the free cell before the obstacle on her straight line there.
// Her feet are on row 26, below the bottom of the screen, so every click lies above her.
struct FloorCase {
  const char* name;
  eng::point click;
  eng::point cell;  // where she comes to stand
};

class WalkByMouse : public MouseEndToEnd, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(WalkByMouse, ThePlayerWalksToTheCellClickedAndStands) {
  const FloorCase& c = GetParam();
  eng::Engine& s = st();
  const eng::Rroomchar& anna = s.roomchars.get(1);
  const double w = s.walkcellsize;
  ASSERT_EQ(w, 20);
  auto cell = [&] {
    return eng::point{int32_t(anna.position.x / w) + 1, int32_t(anna.position.y / w) + 1};
  };
  auto stands = [&] {
    return anna.walkpixel == eng::floatpoint{0, 0} && cell() == anna.walkto &&
           eng::standinganimation(anna.aktion);
  };
  ASSERT_EQ(cell(), (eng::point{16, 26}));
  ASSERT_TRUE(engine->click(c.click, MouseButton::left));
  engine->frame();
  ASSERT_FALSE(stands()) << "she sets off";
  ASSERT_TRUE(engine->rununtil(stands, 2000))
      << "still walking to " << anna.walkto.X << "," << anna.walkto.Y;
  EXPECT_EQ(cell(), c.cell);
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkByMouse,
                         ::testing::Values(FloorCase{"free floor", {400, 100}, {21, 6}},
                                           FloorCase{"free floor to the left", {45, 300}, {3, 16}},
                                           FloorCase{
                                               "a blocked cell above her", {310, 210}, {16, 15}}),
                         testing_support::NameFrom<&FloorCase::name>{});

}  // namespace
