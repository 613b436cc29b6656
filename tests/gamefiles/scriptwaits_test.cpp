// Script waits that no save holds, measured through the headless driver on a generated game: a
// function slot the load refills, the main script caught waiting by a load or a restart, and the
// flag a walk's wait leaves on its walker once the wait ends some other way. Each is measured in
// ticks and held against the same save loaded in a new engine (or the same walk in one), since
// a save must play alike whatever ran before it was loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "gamegen/zipwriter.h"
#include "scripting/dispatch.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/casename.h"
#include "support/gamelines.h"
#include "support/readstate.h"
#include "support/sharedgame.h"
#include "support/testgame.h"

namespace {

using namespace testing_support;

constexpr int kEsc = 27;
// A line that takes half a minute to say.
const std::string kLongLine(600, 'a');

// The hall (all floor) with bob, the player, and ann standing apart; the yard. The main script
// counts its runs in m and, while `hold` names one, waits on a wait, a spoken line, a walk or a
// video. "beat" counts in t every 0.1 s; "sleeper" and "talker" hold their slot long. "walker"
// (a cutscene), "fwalker" (a function) and the hall's first loop (while lw is 1) wait on a long
// walk of bob's; "later", "flater" and the loop (while lw is 2) on a walk of four cells of ann's,
// counting it in `done`; ann walks at half bob's speed, 8 ticks a cell or more. The video "intro"
// lasts a minute on the fake player.
TestGame waitsgame() {
  using namespace gamelines;
  TestGame g;
  Lines slow = characterblock("slow");
  slow[2] = "8";  // the walk speed: a cell in 8 ticks
  g.texts["game.002"] =
      text(game002({characterblock("man"), slow, roomcharblock("bob", "man", "hall", 300, 400, 1),
                    roomcharblock("ann", "slow", "hall", 100, 200, 1),
                    roomblock("hall", std::string(96 * 48 * 2, '0')), roomblock("yard")}));
  g.texts["game.003"] = text(game003({
      {"//Room hall", "on(loop1) { if_num(lw;1) walkto(bob;+12;+0)",
       "if_num(lw;2) { walkto(ann;+4;+0) setnum(lw;0) setnum(done;+1) } }"},
      {"//Cutscene intro", "loadroom(hall)", "setfocus(bob)", "setnum(ready;1)"},
      {"//Cutscene mainloop", "setnum(m;+1)", "if_num(hold;1) wait(60)",
       "if_num(hold;2) speech(bob;" + kLongLine + ")", "if_num(hold;3) walkto(bob;+12;+0)",
       "if_num(hold;4) playavi(intro;true)", "wait(0.1)"},
      {"//Cutscene beat", "setnum(t;+1)", "wait(0.1)"},
      {"//Cutscene sleeper", "wait(60)"},
      {"//Cutscene talker", "speech(bob;" + kLongLine + ")"},
      {"//Cutscene walker", "walkto(bob;+12;+0)", "setnum(walked;1)"},
      {"//Cutscene fwalker", "walkto(bob;+12;+0)", "setnum(walked;1)"},
      {"//Cutscene later", "walkto(ann;+4;+0)", "setnum(done;+1)"},
      {"//Cutscene flater", "walkto(ann;+4;+0)", "setnum(done;+1)"},
  }));
  g.loose.push_back({"movie.dat", gamegen::zipArchive({{"intro.mpeg", "frames"}})});
  return g;
}

// The game folder is written once for every case; each case's engines share their documents
// folder, so that a new engine finds the save the one before it wrote.
class ScriptWaits : public ::testing::Test {
 public:
  static void SetUpTestSuite() { game = new SharedGameFolder(waitsgame()); }
  static void TearDownTestSuite() {
    delete game;
    game = nullptr;
  }

  eng::Engine& st() { return engine->st(); }

  // A new engine on the folders, until the hall is shown and the start scene is over.
  void newengine() {
    engine.reset();
    engine = game->start(dir.path(), 60);
    ASSERT_TRUE(engine->started());
    ASSERT_TRUE(playing()) << st().gamestate << ", fade " << st().fadestate;
  }

  bool playing(int maxframes = 3000) {
    return engine->rununtil(
        [&] {
          return st().fadestate == eng::kFadeFull && gameint("ready").wert == 1 &&
                 !st().cutmode.incutscene;
        },
        maxframes);
  }

  // Frames until the console has said `line` once more than it had; false when it did not.
  bool untilsaid(const std::string& line) {
    const int before = consolelines(line);
    return engine->rununtil([&] { return consolelines(line) > before; }, 2000);
  }

  // The ticks until `done` holds, or -1 when it did not within `limit` ticks.
  long long ticksuntil(const std::function<bool()>& done, long long limit = 4000) {
    const unsigned long long from = engine->tickstotal();
    if (!engine->rununtil(
            [&] {
              return done() || engine->tickstotal() - from > static_cast<unsigned long long>(limit);
            },
            int(limit) * 3))
      return -1;
    return done() ? static_cast<long long>(engine->tickstotal() - from) : -1;
  }

  // The ticks a set-back takes until a counter moves on from the value it has once the game is
  // loaded (`loaded` is the console line of the file read).
  long long ticksuntilcounts(const std::string& counter, const std::string& loaded) {
    EXPECT_TRUE(untilsaid(loaded)) << "the game was not set back";
    const int32_t at = gameint(counter).wert;
    return ticksuntil([&] { return gameint(counter).wert > at; });
  }

  bool standing(const eng::Rroomchar& c) {
    const double size = st().walkcellsize;
    return c.walkpixel == eng::floatpoint{0, 0} && size > 0 &&
           eng::point{int32_t(c.position.x / size) + 1, int32_t(c.position.y / size) + 1} ==
               c.walkto;
  }

  const eng::Rroomchar& character(int k) { return st().roomchars.get(k); }

 private:
  static SharedGameFolder* game;
  // The engine's folders, declared before the engine: they are removed only once the engine and
  // its file writer have gone.
  TempDir dir;

 public:
  std::unique_ptr<HeadlessEngine> engine;
};

SharedGameFolder* ScriptWaits::game = nullptr;

// ---- A function slot the load refills -----------------------------------------------------------

struct RefillCase {
  const char* name;
  const char* before;  // the function that holds the slot when the load comes
};

void PrintTo(const RefillCase& c, std::ostream* os) { *os << c.name; }

class ARefilledSlot : public ScriptWaits, public ::testing::WithParamInterface<RefillCase> {};

// "beat" is saved running; the function in its slot when the load comes waits half a minute or
// more. Brought back, beat counts on as soon as in a new engine.
TEST_P(ARefilledSlot, RunsAsInANewEngine) {
  ASSERT_NO_FATAL_FAILURE(newengine());
  eng::docommand("function(beat;*)");
  engine->ticks(12);
  eng::docommand("savegame(1)");
  eng::docommand("stopfunction(beat)");
  eng::docommand(GetParam().before);
  engine->ticks(5);
  ASSERT_GT(st().scriptfunctions.get(1).warten, 1000) << "the slot's function waits long";
  eng::docommand("loadgame(1)");
  const long long here = ticksuntilcounts("t", "Saveslot 1 loaded.");

  ASSERT_NO_FATAL_FAILURE(newengine());
  eng::docommand("loadgame(1)");
  const long long fresh = ticksuntilcounts("t", "Saveslot 1 loaded.");
  ASSERT_GT(fresh, 0);
  EXPECT_EQ(here, fresh) << "ticks until beat counts after the load";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ARefilledSlot,
    ::testing::Values(RefillCase{"AfterAFunctionThatWaited", "function(sleeper)"},
                      RefillCase{"AfterAFunctionThatSaidALongLine", "function(talker)"}),
    NameFrom<&RefillCase::name>());

// ---- The main script caught waiting -----------------------------------------------------------

struct MainCase {
  const char* name;
  int hold;      // what the main script waits on when the game is set back
  bool restart;  // a restart, else a load of slot 1
};

void PrintTo(const MainCase& c, std::ostream* os) { *os << c.name; }

class TheMainScript : public ScriptWaits, public ::testing::WithParamInterface<MainCase> {};

// Saved running freely, then caught in a long wait by the load or the restart: the game set back
// runs it as soon as a new engine runs it after the same load, or after a restart that finds it
// running freely.
TEST_P(TheMainScript, RunsAfterASetbackAsInANewEngine) {
  const MainCase& c = GetParam();
  const std::string setback = c.restart ? "restart()" : "loadgame(1)";
  const std::string loaded = c.restart ? "Saveslot 99 loaded." : "Saveslot 1 loaded.";
  ASSERT_NO_FATAL_FAILURE(newengine());
  engine->ticks(10);
  eng::docommand("savegame(1)");
  eng::docommand("setnum(hold;" + std::to_string(c.hold) + ")");
  engine->ticks(12);
  if (c.hold == 3)
    ASSERT_EQ(st().mainwait, -1) << "waits for the walk";
  else
    ASSERT_GT(st().mainwait, 1000) << "waits long";
  eng::docommand(setback);
  const long long here = ticksuntilcounts("m", loaded);

  ASSERT_NO_FATAL_FAILURE(newengine());
  eng::docommand(setback);
  const long long fresh = ticksuntilcounts("m", loaded);
  ASSERT_GT(fresh, 0);
  EXPECT_EQ(here, fresh) << "ticks until the main script runs after the set-back";
}

INSTANTIATE_TEST_SUITE_P(Cases, TheMainScript,
                         ::testing::Values(MainCase{"InAWaitThenALoad", 1, false},
                                           MainCase{"InAWaitThenARestart", 1, true},
                                           MainCase{"SayingALongLineThenALoad", 2, false},
                                           MainCase{"SayingALongLineThenARestart", 2, true},
                                           MainCase{"WaitingForAWalkThenALoad", 3, false},
                                           MainCase{"WaitingForAWalkThenARestart", 3, true},
                                           MainCase{"WaitingForAVideoThenALoad", 4, false},
                                           MainCase{"WaitingForAVideoThenARestart", 4, true}),
                         NameFrom<&MainCase::name>());

// ---- The flag of a walk's wait ------------------------------------------------------------------

// Which kind of source waits, with the walk of four cells it later waits on.
enum class Waiter { cutscene, function, loop };

void laterwalk(Waiter w) {
  eng::docommand(w == Waiter::cutscene   ? "cutscene(later)"
                 : w == Waiter::function ? "function(flater)"
                                         : "setnum(lw;2)");
}

struct FlagCase {
  const char* name;
  Waiter waiter;
  // Bob's walk waited on, then what ends that wait while he walks.
  std::function<void(ScriptWaits&)> endwait;
};

void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

const FlagCase kFlagCases[] = {
    {"ALoad", Waiter::cutscene,
     [](ScriptWaits& t) {
       eng::docommand("cutscene(walker)");
       t.engine->ticks(5);
       eng::docommand("loadgame(1)");
       EXPECT_TRUE(t.untilsaid("Saveslot 1 loaded."));
     }},
    {"ARestart", Waiter::cutscene,
     [](ScriptWaits& t) {
       eng::docommand("cutscene(walker)");
       t.engine->ticks(5);
       eng::docommand("restart()");
       EXPECT_TRUE(t.untilsaid("Saveslot 99 loaded."));
     }},
    {"AnEscSkip", Waiter::cutscene,
     [](ScriptWaits& t) {
       eng::docommand("cutscene(walker)");
       t.engine->ticks(5);
       EXPECT_EQ(t.st().actionwait, -1);
       t.engine->presskey(kEsc);
       EXPECT_TRUE(t.engine->rununtil([&] { return gameint("walked").wert == 1; }, 100))
           << "the skip ends the wait";
     }},
    // Commands that set the cutscene's wait to a count of ticks, ending its wait for the walk.
    {"ABeam", Waiter::cutscene,
     [](ScriptWaits& t) {
       eng::docommand("cutscene(walker)");
       t.engine->ticks(5);
       EXPECT_EQ(t.st().actionwait, -1);
       eng::docommand("beamto(bob;hall;20;18)");
       EXPECT_TRUE(t.engine->rununtil([&] { return gameint("walked").wert == 1; }, 100))
           << "the beam ends the wait";
     }},
    {"AMovieWait", Waiter::cutscene,
     [](ScriptWaits& t) {
       eng::docommand("cutscene(walker)");
       t.engine->ticks(5);
       EXPECT_EQ(t.st().actionwait, -1);
       eng::docommand("moviewait(0.1)");
       EXPECT_TRUE(t.engine->rununtil([&] { return gameint("walked").wert == 1; }, 100))
           << "the movie wait ends the wait";
     }},
    {"AStoppedFunction", Waiter::function,
     [](ScriptWaits& t) {
       eng::docommand("function(fwalker)");
       t.engine->ticks(5);
       EXPECT_EQ(t.st().scriptfunctions.get(1).warten, -1);
       eng::docommand("stopfunction(fwalker)");
     }},
    // The room's loop waits on the walk, and the room is taken away under it (the player's room
    // comes back once the screen is empty).
    {"ARoomChange", Waiter::loop,
     [](ScriptWaits& t) {
       eng::docommand("setnum(lw;1)");
       t.engine->ticks(5);
       eng::docommand("setnum(lw;0)");
       EXPECT_EQ(t.st().loop1wait, -1);
       eng::docommand("unloadroom()");
       EXPECT_TRUE(t.engine->rununtil([&] { return t.st().fadestate == eng::kFadeEmpty; }, 500));
     }},
};

class AWalksWaitFlag : public ScriptWaits, public ::testing::WithParamInterface<FlagCase> {};

// Once the wait for bob's walk has ended otherwise, a later wait of the same source for ann's
// walk of four cells lasts that walk (at least 8 ticks a cell), as long as in a new engine;
// bob standing with the flag of the old wait would end it as soon as he is seen.
TEST_P(AWalksWaitFlag, GoesWithTheWaitItMarked) {
  const FlagCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(newengine());
  eng::docommand("savegame(1)");
  c.endwait(*this);
  ASSERT_FALSE(HasFailure()) << "the wait did not end";
  ASSERT_TRUE(playing());
  ASSERT_TRUE(engine->rununtil([&] { return standing(character(1)); }, 3000)) << "bob stands";
  laterwalk(c.waiter);
  const long long here = ticksuntil([] { return gameint("done").wert == 1; });

  ASSERT_NO_FATAL_FAILURE(newengine());
  laterwalk(c.waiter);
  const long long fresh = ticksuntil([] { return gameint("done").wert == 1; });
  ASSERT_GE(fresh, 32) << "four cells";
  EXPECT_EQ(here, fresh) << "ticks of ann's walk of four cells";
}

INSTANTIATE_TEST_SUITE_P(Cases, AWalksWaitFlag, ::testing::ValuesIn(kFlagCases),
                         NameFrom<&FlagCase::name>());

}  // namespace
