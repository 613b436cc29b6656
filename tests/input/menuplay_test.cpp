// The keyboard and the built-in menu on a generated game through the window's events: Esc opens
// the menu over the game and the ticks stop, a slot name typed reaches "saves.ini" with a save,
// and the developer gesture counted by the game's own ticks opens the console.
#include <gtest/gtest.h>

#include "scripting/dispatch.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/gamelines.h"
#include "support/headless.h"
#include "support/readstate.h"
#include "support/testgame.h"

namespace {

using namespace testing_support;

class MenuPlay : public HeadlessTest {
 protected:
  void SetUp() override {
    TestGame g;
    g.texts["game.003"] = gamelines::text(gamelines::game003({
        {"//Cutscene intro", "setnum(ready;1)", "function(count;*)"},
        {"//Cutscene count", "setnum(ticks;+1)"},
    }));
    start(g);
    ASSERT_TRUE(engine->started());
    ASSERT_TRUE(engine->rununtil([] { return gameint("ready").wert == 1; }, 2000));
    st().fadestate = eng::kFadeFull;  // the room is shown, as the room commands leave it
  }
};

TEST_F(MenuPlay, EscHoldsTheGameUnderTheMenuAndASaveWritesTheNames) {
  engine->presskey(27);
  engine->frame();
  ASSERT_TRUE(st().menuopen);
  const int32_t ticks = gameint("ticks").wert;
  engine->ticks(20);
  EXPECT_EQ(gameint("ticks").wert, ticks) << "the game stands still under the menu";
  engine->type("Home");
  engine->frame();
  EXPECT_EQ(st().slotnames[1], "save1Home");
  // The SAVE button: the panel's corner is at (200, 120) in a 640 x 480 game.
  ASSERT_TRUE(engine->click({200 + 200, 120 + 60}));
  engine->frame();
  EXPECT_FALSE(st().menuopen);
  const std::string names =
      TempDir::read(std::filesystem::path(st().userfolder) / "saves" / "saves.ini");
  EXPECT_TRUE(names.starts_with("save1Home\r\nsave2\r\n")) << names;
  engine->ticks(5);
  EXPECT_GT(gameint("ticks").wert, ticks) << "and goes on once it is closed";
}

// Where the built-in menu's buttons are in a 640 x 480 game: the panel's corner is at (200, 120).
constexpr eng::point kLoadButton{200 + 200, 120 + 30};
constexpr eng::point kNewButton{200 + 200, 120 + 110};

// "y" typed to the question of NEW answers as a click on yes does: the menu closes and the game
// starts over from its restart point and plays on.
TEST_F(MenuPlay, TypedYesToNewStartsTheGameOverAndItPlaysOn) {
  eng::docommand("setnum(played;1)");
  engine->presskey(27);
  engine->frame();
  ASSERT_TRUE(st().menuopen);
  ASSERT_TRUE(engine->click(kNewButton));
  engine->frame();
  ASSERT_TRUE(st().menuconfirm);
  engine->type("y");
  engine->frame();
  EXPECT_FALSE(st().menuopen);
  ASSERT_TRUE(engine->rununtil(
      [] { return gameint("played").wert == 0 && gameint("ready").wert == 1; }, 2000))
      << "the start scene ran again on the restart point";
  const int32_t ticks = gameint("ticks").wert;
  engine->ticks(5);
  EXPECT_GT(gameint("ticks").wert, ticks) << "and plays on";
}

// The mouse already on LOAD when Esc opens the menu: a click there loads without a move first.
TEST_F(MenuPlay, AClickOnLoadWithoutAMoveLoads) {
  eng::docommand("setnum(mark;1)");
  eng::docommand("savegame(1)");
  eng::docommand("setnum(mark;2)");
  ASSERT_TRUE(engine->moveto(kLoadButton));
  engine->frame();
  engine->presskey(27);
  engine->frame();
  ASSERT_TRUE(st().menuopen);
  ASSERT_TRUE(engine->click(kLoadButton));
  engine->frame();
  EXPECT_FALSE(st().menuopen) << "the button acted";
  EXPECT_TRUE(engine->rununtil([] { return gameint("mark").wert == 1; }, 2000)) << "and loaded";
}

TEST_F(MenuPlay, TheDeveloperGestureOpensTheConsoleThatRunsALine) {
  engine->keydown(187);
  engine->ticks(66);
  engine->keyup(187);
  engine->frame();
  ASSERT_TRUE(st().devmode);
  engine->presskey(187);
  engine->frame();
  ASSERT_TRUE(st().konsole.active);
  engine->type("setnum(typed;7)");
  engine->presskey(13);
  engine->frame();
  EXPECT_EQ(gameint("typed").wert, 7);
  EXPECT_EQ(st().konsole.liste.back(), "setnum(typed;7)");
}

}  // namespace
