// What a load or a restart sets back, on a generated game through the headless driver: the game
// variables start afresh (a variable the file does not hold counts from 0, whatever the slot
// held before), an open text entry ends, and what moved when the game was saved moves on to its
// target after the load, in a fresh engine as well as after another move.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scripting/dispatch.h"
#include "support/casename.h"
#include "support/gamelines.h"
#include "support/readstate.h"
#include "support/testgame.h"

namespace {

using namespace testing_support;

// Two rooms, "hall" with the lamp "lamp1" at (100, 200), and "yard". The start scene counts its
// runs and enters the hall; "asker" opens a text entry on the variable "name"; "torestart" and
// "toload" set the game back from a function; "afterwards" is a cutscene that counts its runs.
TestGame resetgame() {
  TestGame g;
  g.texts["game.002"] = gamelines::text(gamelines::game002(
      {gamelines::objectblock("lamp"), gamelines::roomblock("hall", "", {{"lamp1", "lamp"}}),
       gamelines::roomblock("yard")}));
  g.texts["game.003"] = gamelines::text(gamelines::game003({
      {"//Cutscene intro", "setnum(introran;+1)", "loadroom(hall)"},
      {"//Cutscene asker", "entertext(name)"},
      {"//Cutscene torestart", "restart()"},
      {"//Cutscene toload", "loadgame(1)"},
      {"//Cutscene afterwards", "setnum(afterwards;+1)"},
  }));
  return g;
}

class LoadReset : public HeadlessTest {
 protected:
  void SetUp() override {
    start(resetgame());
    ASSERT_TRUE(playing()) << st().gamestate;
  }
  // Frames until the room is shown and no cutscene runs.
  bool playing(int maxframes = 3000) {
    return engine->rununtil(
        [&] { return st().fadestate == std::string("voll") && !st().cutmode.incutscene; },
        maxframes);
  }
};

// How the game is set back, and the console line of the file read.
struct SetbackCase {
  const char* name;
  const char* command;  // run once the game was saved to slot 1
  const char* loaded;
  bool restart;  // the restart point, which holds no variable, else slot 1
};

void PrintTo(const SetbackCase& c, std::ostream* os) { *os << c.name; }

const SetbackCase kSetbacks[] = {
    {"Restart", "restart()", "Saveslot 99 loaded.", true},
    {"Load", "loadgame(1)", "Saveslot 1 loaded.", false},
};

class VariablesAfterASetback : public LoadReset,
                               public ::testing::WithParamInterface<SetbackCase> {};

// A variable the file does not hold counts from 0 after the load, though the slot it takes held
// another number before (its own or a different variable's); one the file holds keeps its real
// value, and counts on from it.
TEST_P(VariablesAfterASetback, StartAfreshButForTheFilesOwn) {
  const SetbackCase& c = GetParam();
  eng::docommand("setnum(kept;7/2)");
  eng::docommand("savegame(1)");
  eng::docommand("setnum(old1;100)");
  eng::docommand("setnum(old2;200)");
  eng::docommand("setnum(kept;9)");
  eng::docommand(c.command);
  ASSERT_TRUE(engine->rununtil([&] { return consolelines(c.loaded) == 1; }, 500));
  eng::docommand("setnum(fresh;+1)");
  eng::docommand("setnum(old2;+1)");
  EXPECT_EQ(gameint("fresh").wert, 1) << "the slot old1 had";
  EXPECT_EQ(gameint("fresh").kommawert, 1.0);
  EXPECT_EQ(gameint("old2").wert, 1) << "its own slot";
  EXPECT_EQ(gameint("old2").kommawert, 1.0);
  if (c.restart) {
    EXPECT_EQ(gameint("kept").name, "") << "the restart point has no 'kept'";
    return;
  }
  EXPECT_EQ(gameint("kept").kommawert, 3.5);
  EXPECT_EQ(gameint("kept").wert, 4);
  eng::docommand("setnum(kept;+1)");
  EXPECT_EQ(gameint("kept").kommawert, 4.5) << "counts on from the real value";
}

INSTANTIATE_TEST_SUITE_P(Cases, VariablesAfterASetback, ::testing::ValuesIn(kSetbacks),
                         NameFrom<&SetbackCase::name>());

// The same counter over many restarts: each new game counts from 1.
TEST_F(LoadReset, ACounterStartsAtOneAfterEveryRestart) {
  for (int restart = 1; restart <= 3; ++restart) {
    SCOPED_TRACE(restart);
    eng::docommand("setnum(counter;+1)");
    EXPECT_EQ(gameint("counter").wert, 1);
    eng::docommand("setnum(counter;+99)");
    eng::docommand("restart()");
    ASSERT_TRUE(
        engine->rununtil([&] { return consolelines("Saveslot 99 loaded.") == restart; }, 500));
    ASSERT_TRUE(playing());
  }
}

class EntryAtASetback : public LoadReset, public ::testing::WithParamInterface<SetbackCase> {};

// A text entry open when a function sets the game back ends with the load: the start scene runs
// again after a restart, the game plays after either, a cutscene started then runs to its end,
// and the entry's variable holds what the load gave it, typing no longer reaching it.
TEST_P(EntryAtASetback, EndsAndTheGamePlays) {
  const SetbackCase& c = GetParam();
  eng::docommand("setstring(name;Mira)");
  eng::docommand("savegame(1)");
  eng::docommand("function(asker)");
  ASSERT_TRUE(engine->rununtil([&] { return st().entertext.active; }, 100));
  engine->type("Bob");
  engine->frame();
  ASSERT_EQ(gameint("name").text, "Bob");
  eng::docommand(c.restart ? "function(torestart)" : "function(toload)");
  ASSERT_TRUE(engine->rununtil([&] { return consolelines(c.loaded) == 1; }, 500));
  EXPECT_FALSE(st().entertext.active);
  ASSERT_TRUE(playing(1000)) << "fade " << st().fadestate << ", cutscene "
                             << st().cutmode.incutscene << ", entry " << st().entertext.active;
  EXPECT_EQ(st().rooms.get(st().currentroom).name, "hall");
  EXPECT_EQ(gameint("introran").wert, 1) << "the start scene ran once in this game";
  engine->type("X");
  engine->frame();
  EXPECT_EQ(gameint("name").text, c.restart ? "" : "Mira");
  eng::docommand("cutscene(afterwards)");
  ASSERT_TRUE(playing(500));
  EXPECT_EQ(gameint("afterwards").wert, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, EntryAtASetback, ::testing::ValuesIn(kSetbacks),
                         NameFrom<&SetbackCase::name>());

// What the engine did between the save and the load.
struct MoveLoadCase {
  const char* name;
  bool freshengine;  // a new engine on the same folders: the save file is the only link
  // Else these moves ran before the load, a few ticks each.
  std::vector<std::string> moves;
};

void PrintTo(const MoveLoadCase& c, std::ostream* os) { *os << c.name; }

class MovesAfterALoad : public LoadReset, public ::testing::WithParamInterface<MoveLoadCase> {};

// An object and a text line saved half-way through a slanting move reach their targets after
// the load: the load works out their speed shares, which the file does not hold.
TEST_P(MovesAfterALoad, ArriveAtTheirTargets) {
  const MoveLoadCase& c = GetParam();
  eng::docommand("textout(title;Hello;10;10)");
  eng::docommand("moveobj(lamp1;300;80;2000ms)");
  eng::docommand("movetext(1;300;80;2000ms)");
  engine->ticks(30);
  const eng::Rroomobj& lamp = st().rooms.get(1).objekt.get(1);
  ASSERT_NE(lamp.position.x, 100.0f) << "the lamp moves";
  ASSERT_NE(lamp.position.x, 300.0f) << "and is not there yet";
  eng::docommand("savegame(1)");
  if (c.freshengine) {
    engine.reset();
    start(resetgame());
    ASSERT_TRUE(playing());
  } else {
    for (const std::string& move : c.moves) {
      eng::docommand(move);
      engine->ticks(2);
    }
  }
  eng::docommand("loadgame(1)");
  ASSERT_TRUE(engine->rununtil([&] { return consolelines("Saveslot 1 loaded.") == 1; }, 500));
  const eng::Rroomobj& loaded = st().rooms.get(1).objekt.get(1);
  const eng::RTextline& line = st().textlines.get(1);
  ASSERT_EQ(line.name, "title");
  EXPECT_NE(loaded.position.y, 80.0f) << "the load puts it back half-way";
  EXPECT_TRUE(engine->rununtil(
      [&] {
        return loaded.position == eng::floatpoint{300, 80} && line.pos == eng::floatpoint{300, 80};
      },
      400))
      << "lamp at " << loaded.position.x << "," << loaded.position.y << ", line at " << line.pos.x
      << "," << line.pos.y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovesAfterALoad,
    ::testing::Values(MoveLoadCase{"InAFreshEngine", true, {}},
                      // A jump, then a move straight across: all the speed on the x axis.
                      MoveLoadCase{"AfterAMoveAcross",
                                   false,
                                   {"moveobj(lamp1;500;300;0)", "movetext(1;500;300;0)",
                                    "moveobj(lamp1;600;300;5)", "movetext(1;600;300;5)"}}),
    NameFrom<&MoveLoadCase::name>());

}  // namespace
