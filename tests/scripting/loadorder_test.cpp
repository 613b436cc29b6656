// A room change or a load asked in the same tick as a load or a restart, from a function and from
// a cutscene, on a generated game through the headless driver: a room change does not take the
// place of a load that waits for the room's fade-out, a load takes a room change's place, and a
// load asked after a restart takes the whole restart's place, so that the start scene the restart
// began does not run over the game loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "gamefiles/savefile.h"
#include "scripting/dispatch.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/casename.h"
#include "support/gamelines.h"
#include "support/readstate.h"
#include "support/testgame.h"

namespace {

using namespace testing_support;
using gamelines::Lines;

// Two rooms, "hall" and "yard". The start scene counts its runs in "starts", enters the hall and
// sets the score. "asks" (begun as a cutscene) and "alsoasks" (begun as a function) hold the
// requests of a case; "watch" waits between its two marks; "later" is a cutscene begun once the
// game plays again.
TestGame loadordergame(const Lines& asks, const Lines& alsoasks) {
  TestGame g;
  g.texts["game.002"] = gamelines::text(
      gamelines::game002({gamelines::roomblock("hall"), gamelines::roomblock("yard")}));
  Lines ask{"//Cutscene asks", "setnum(go;1)"}, alsoask{"//Cutscene alsoasks"};
  ask.insert(ask.end(), asks.begin(), asks.end());
  // The function runs every tick and asks once it is told to go (by the cutscene, or the test):
  // in a tick, after the cutscene.
  alsoask.insert(alsoask.end(), {"if_num(go;1) {", "setnum(go;2)"});
  alsoask.insert(alsoask.end(), alsoasks.begin(), alsoasks.end());
  alsoask.push_back("}");
  g.texts["game.003"] = gamelines::text(gamelines::game003({
      {"//Cutscene intro", "setnum(starts;+1)", "loadroom(hall)", "setnum(score;5)"},
      ask,
      alsoask,
      {"//Cutscene watch", "setnum(watched;1)", "wait(1)", "setnum(watched;2)"},
      {"//Cutscene later", "setnum(later;1)"},
  }));
  return g;
}

enum class Outcome { loaded, restarted };

struct OrderCase {
  std::string name;
  Lines cutscene;  // when given, run first in the tick
  Lines function;  // run after it in the same tick
  Outcome outcome;
  int dropped;  // room changes dropped for a waiting load
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class LoadOrderGame : public HeadlessTest {
 protected:
  // The game started with the scripts of a case, its start scene over, saved on slot 1 (in the
  // hall, mark 7, score 9, one start), then played on (mark 50, score 1).
  void startsaved(const Lines& asks, const Lines& alsoasks) {
    start(loadordergame(asks, alsoasks));
    ASSERT_TRUE(engine->rununtil([&] { return settled(); }, 3000)) << st().gamestate;
    ASSERT_EQ(gameint("starts").wert, 1);
    eng::docommand("setnum(mark;7)");
    eng::docommand("setnum(score;9)");
    eng::docommand("savegame(1)");
    eng::docommand("setnum(mark;50)");
    eng::docommand("setnum(score;1)");
  }
  bool settled() {
    return st().fadestate == std::string(eng::kFadeFull) && !st().cutmode.incutscene;
  }
  std::string shownroom() {
    return st().rooms.has(st().currentroom) ? st().rooms.get(st().currentroom).name : "";
  }
};

class LoadOrder : public LoadOrderGame, public ::testing::WithParamInterface<OrderCase> {
 protected:
  void SetUp() override { startsaved(GetParam().cutscene, GetParam().function); }
  // The case's requests asked in the next tick, the function's after the cutscene's.
  void ask() {
    const OrderCase& c = GetParam();
    if (!c.function.empty()) eng::docommand("function(alsoasks;*)");
    eng::docommand(c.cutscene.empty() ? "setnum(go;1)" : "cutscene(asks)");
  }
};

TEST_P(LoadOrder, TheLoadOrTheRestartGoesAheadAndTheGamePlaysOn) {
  const OrderCase& c = GetParam();
  ask();
  const unsigned long long asked = engine->tickstotal();
  ASSERT_TRUE(engine->rununtil([&] { return consolelines("loaded.") > 0; }, 500));
  EXPECT_LE(engine->tickstotal() - asked, 2u) << "the fade-out of the load is as quick as ever";
  ASSERT_TRUE(engine->rununtil([&] { return settled(); }, 3000))
      << "fade " << st().fadestate << ", cutscene " << st().cutmode.name_of_scene;
  engine->ticks(10);
  EXPECT_EQ(shownroom(), "hall");
  EXPECT_EQ(consolelines("dropped: a load waits for the room to fade out."), c.dropped);
  if (c.outcome == Outcome::loaded) {
    EXPECT_EQ(consolelines("Saveslot 1 loaded."), 1);
    EXPECT_EQ(consolelines("Saveslot 99 loaded."), 0);
    EXPECT_EQ(gameint("mark").wert, 7) << "the saved values";
    EXPECT_EQ(gameint("score").wert, 9) << "the start scene did not run over the loaded game";
    EXPECT_EQ(gameint("starts").wert, 1) << "the start scene did not run over the loaded game";
  } else {
    EXPECT_EQ(consolelines("Saveslot 99 loaded."), 1);
    EXPECT_EQ(consolelines("Saveslot 1 loaded."), 0);
    EXPECT_EQ(gameint("mark").wert, 0) << "nothing of the old game";
    EXPECT_EQ(gameint("score").wert, 5) << "the start scene ran on the restart point";
    EXPECT_EQ(gameint("starts").wert, 1) << "once, from its first line";
  }
  eng::docommand("cutscene(later)");
  EXPECT_TRUE(engine->rununtil([] { return gameint("later").wert == 1; }, 200))
      << "a cutscene begun later runs";
  EXPECT_TRUE(engine->rununtil([&] { return settled(); }, 200));
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, LoadOrder,
    ::testing::Values(
        OrderCase{
            "FunctionLoadThenRoom", {}, {"loadgame(1)", "loadroom(yard)"}, Outcome::loaded, 1},
        OrderCase{"FunctionLoadThenRoomWithATransition",
                  {},
                  {"loadgame(1)", "loadroom(yard;blendslow)"},
                  Outcome::loaded,
                  1},
        OrderCase{
            "CutsceneLoadThenRoom", {"loadgame(1)", "loadroom(yard)"}, {}, Outcome::loaded, 1},
        OrderCase{
            "FunctionRestartThenRoom", {}, {"restart()", "loadroom(yard)"}, Outcome::restarted, 1},
        OrderCase{"CutsceneRestartFunctionRoom",
                  {"restart()"},
                  {"loadroom(yard)"},
                  Outcome::restarted,
                  1},
        OrderCase{
            "FunctionRoomThenLoad", {}, {"loadroom(yard)", "loadgame(1)"}, Outcome::loaded, 0},
        OrderCase{
            "CutsceneRoomThenLoad", {"loadroom(yard)", "loadgame(1)"}, {}, Outcome::loaded, 0},
        OrderCase{
            "CutsceneLoadFunctionRoom", {"loadgame(1)"}, {"loadroom(yard)"}, Outcome::loaded, 1},
        OrderCase{"FunctionRestartThenLoad", {}, {"restart()", "loadgame(1)"}, Outcome::loaded, 0},
        OrderCase{
            "CutsceneRestartFunctionLoad", {"restart()"}, {"loadgame(1)"}, Outcome::loaded, 0},
        OrderCase{"FunctionRestartLoadThenRoom",
                  {},
                  {"restart()", "loadgame(1)", "loadroom(yard)"},
                  Outcome::loaded,
                  1},
        OrderCase{"FunctionRestartTwiceThenLoad",
                  {},
                  {"restart()", "restart()", "loadgame(1)"},
                  Outcome::loaded,
                  0}),
    NameFrom<&OrderCase::name>{});

// A load that takes a waiting restart's place leaves the scripts as the restart found them: a
// cutscene that was waiting reads on after the load, in the game loaded, as it does after a load
// asked alone, and the start scene does not run.
TEST_F(LoadOrderGame, ACutsceneThatWaitedReadsOnInTheGameLoadedAfterARestart) {
  startsaved({}, {"restart()", "loadgame(1)"});
  eng::docommand("function(alsoasks;*)");
  eng::docommand("cutscene(watch)");
  ASSERT_TRUE(engine->rununtil([] { return gameint("watched").wert == 1; }, 100));
  eng::docommand("setnum(go;1)");
  ASSERT_TRUE(engine->rununtil([] { return consolelines("Saveslot 1 loaded.") == 1; }, 500));
  EXPECT_TRUE(engine->rununtil([] { return gameint("watched").wert == 2; }, 500))
      << "the cutscene read on; now " << st().cutmode.name_of_scene;
  EXPECT_TRUE(engine->rununtil([&] { return settled(); }, 500));
  EXPECT_EQ(gameint("mark").wert, 7);
  EXPECT_EQ(gameint("starts").wert, 1) << "the start scene did not run";
  EXPECT_FALSE(st().runtime.restartwait.waiting);
}

// A restart carried out leaves nothing behind for a load asked later: a cutscene that waits then
// reads on in the game loaded, as after any load.
TEST_F(LoadOrderGame, ARestartCarriedOutLeavesNothingToALaterLoad) {
  startsaved({}, {});
  eng::docommand("restart()");
  ASSERT_TRUE(engine->rununtil([] { return consolelines("Saveslot 99 loaded.") == 1; }, 500));
  ASSERT_TRUE(engine->rununtil([&] { return settled(); }, 3000));
  eng::docommand("cutscene(watch)");
  ASSERT_TRUE(engine->rununtil([] { return gameint("watched").wert == 1; }, 100));
  eng::docommand("loadgame(1)");
  ASSERT_TRUE(engine->rununtil([] { return consolelines("Saveslot 1 loaded.") == 1; }, 500));
  EXPECT_TRUE(engine->rununtil([] { return gameint("watched").wert == 2; }, 500))
      << "the cutscene read on; now " << st().cutmode.name_of_scene;
  EXPECT_EQ(gameint("mark").wert, 7);
}

// A restart whose restart point cannot be read once the room has faded out is not carried out:
// the room comes back and the old game plays on, without the start scene the restart began.
TEST_F(LoadOrderGame, ARestartWhoseRestartPointFailsAfterTheFadeOutLeavesTheOldGame) {
  startsaved({}, {});
  eng::docommand("restart()");
  ASSERT_EQ(st().queuedcommand, eng::kQueuedLoad);
  dir.write(std::filesystem::relative(eng::savefilepath(99), dir.path()).string(), "cut\r\n");
  ASSERT_TRUE(engine->rununtil([] { return consolelines("Saveslot 99 could not be") == 1; }, 500));
  ASSERT_TRUE(engine->rununtil([&] { return settled(); }, 3000))
      << "fade " << st().fadestate << ", cutscene " << st().cutmode.name_of_scene;
  engine->ticks(10);
  EXPECT_EQ(shownroom(), "hall");
  EXPECT_EQ(gameint("mark").wert, 50) << "the old game";
  EXPECT_EQ(gameint("starts").wert, 1) << "the start scene did not run over it";
  eng::docommand("cutscene(later)");
  EXPECT_TRUE(engine->rununtil([] { return gameint("later").wert == 1; }, 200));
}

}  // namespace
