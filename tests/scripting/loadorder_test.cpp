// A room change or a load asked in the same tick as a load or a restart, from a function and from
// a cutscene, on a generated game through the headless driver: a room change does not take the
// place of a load that waits for the room's fade-out, a load takes a room change's place, and a
// load asked after a restart takes the whole restart's place until the start scene the restart
// began reads its first line, so that the start scene does not run over the game loaded. The
// start scene reads its first line only in the new game, however long the room takes to fade out
// for the restart point.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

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

constexpr int kOrderEnter = 13;
constexpr int kOrderEsc = 27;
constexpr int kOrderConsole = 187;
// Open floor of the hall, far from where bob stands.
constexpr eng::point kOrderFloor{500, 150};

// Two rooms, "hall" (all floor, bob standing in it) and "yard". The start scene counts its runs
// in "starts", enters the hall, makes bob the player and sets the score. "asks" (begun as a
// cutscene) and "alsoasks" (begun as a function) hold the requests of a case; "watch" waits
// between its two marks; "later" is a cutscene begun once the game plays again; "dark" leaves
// the screen empty for a second.
TestGame loadordergame(const Lines& asks, const Lines& alsoasks) {
  using namespace gamelines;
  TestGame g;
  g.texts["game.002"] =
      text(game002({characterblock("man"), roomcharblock("bob", "man", "hall", 300, 400, 1),
                    roomblock("hall", std::string(96 * 48 * 2, '0')), roomblock("yard")}));
  Lines ask{"//Cutscene asks", "setnum(go;1)"}, alsoask{"//Cutscene alsoasks"};
  ask.insert(ask.end(), asks.begin(), asks.end());
  // The function runs every tick and asks once it is told to go (by the cutscene, or the test):
  // in a tick, after the cutscene.
  alsoask.insert(alsoask.end(), {"if_num(go;1) {", "setnum(go;2)"});
  alsoask.insert(alsoask.end(), alsoasks.begin(), alsoasks.end());
  alsoask.push_back("}");
  g.texts["game.003"] = text(game003({
      {"//Cutscene intro", "setnum(starts;+1)", "loadroom(hall)", "setfocus(bob)",
       "setnum(score;5)"},
      ask,
      alsoask,
      {"//Cutscene watch", "setnum(watched;1)", "wait(1)", "setnum(watched;2)"},
      {"//Cutscene later", "setnum(later;1)"},
      {"//Cutscene dark", "unloadroom()", "wait(1)", "setnum(dark;1)"},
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
    // Slot 3 holds a save that cannot be read: a load of it is refused and changes nothing.
    dir.write(std::filesystem::relative(eng::savefilepath(3), dir.path()).string(), "cut\r\n");
  }
  bool settled() {
    return st().fadestate == std::string(eng::kFadeFull) && !st().cutmode.incutscene;
  }
  std::string shownroom() {
    return st().rooms.has(st().currentroom) ? st().rooms.get(st().currentroom).name : "";
  }
  // Lines typed at the console, each ended with Enter, all run before the next tick; the console
  // is opened for them and left open.
  void typeatconsole(const Lines& lines) {
    if (!st().konsole.active) {
      st().devmode = true;
      engine->presskey(kOrderConsole);
      engine->frame();
      ASSERT_TRUE(st().konsole.active);
    }
    for (const std::string& line : lines) {
      engine->type(line);
      engine->presskey(kOrderEnter);
    }
    engine->frame();
  }
  void closeconsole() {
    if (!st().konsole.active) return;
    engine->presskey(kOrderConsole);
    engine->frame();
    EXPECT_FALSE(st().konsole.active);
  }
  // A click on the hall's floor walks the player.
  void clickwalks() {
    const eng::Rroomchar& bob = st().roomchars.get(1);
    ASSERT_EQ(st().playername, "bob");
    const eng::floatpoint from = bob.position;
    ASSERT_TRUE(engine->click(kOrderFloor));
    engine->ticks(10);
    EXPECT_NE(bob.position, from) << "a click on the floor does not walk the player";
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
  clickwalks();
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
        OrderCase{"FunctionRestartLoadTwice",
                  {},
                  {"restart()", "loadgame(1)", "restart()", "loadgame(1)"},
                  Outcome::loaded,
                  0},
        OrderCase{"FunctionRestartTwiceThenLoad",
                  {},
                  {"restart()", "restart()", "loadgame(1)"},
                  Outcome::loaded,
                  0},
        // A load refused (a save that cannot be read) does not take the restart's place.
        OrderCase{"FunctionRestartThenDamagedLoad",
                  {},
                  {"restart()", "loadgame(3)"},
                  Outcome::restarted,
                  0},
        OrderCase{"CutsceneRestartFunctionDamagedLoad",
                  {"restart()"},
                  {"loadgame(3)"},
                  Outcome::restarted,
                  0}),
    NameFrom<&OrderCase::name>{});

// Where the commands of a case are asked: from a function, from a cutscene, or typed at the
// console.
enum class Asker { function, cutscene, console };

// The ticks a command ran in, from entry `from` of the trace on.
std::vector<int64_t> ticksof(const std::string& command, size_t from) {
  const auto& trace = eng::state().scriptrun.trace;
  std::vector<int64_t> ticks;
  for (size_t i = from; i < trace.size(); ++i)
    if (trace[i].command == command) ticks.push_back(trace[i].tick);
  return ticks;
}

// restart() followed by a transition style: the style makes the room's fade-out for the restart
// point as slow as it makes it (up to 55 ticks), and the start scene waits for it.
struct StyleCase {
  std::string name;
  std::string style;
  Asker asker;
  bool esc = false;  // Esc pressed while the room fades out
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class RestartThenStyle : public LoadOrderGame, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(RestartThenStyle, TheStartSceneReadsItsFirstLineOnceInTheNewGame) {
  const StyleCase& c = GetParam();
  const Lines asks{"restart()", "setscreenchange(" + c.style + ")", "setnum(after;1)"};
  startsaved(c.asker == Asker::cutscene ? asks : Lines{},
             c.asker == Asker::function ? asks : Lines{});
  st().scriptrun.tracing = true;
  const size_t asked = st().scriptrun.trace.size();
  if (c.asker == Asker::function) {
    eng::docommand("function(alsoasks;*)");
    eng::docommand("setnum(go;1)");
  } else if (c.asker == Asker::cutscene) {
    eng::docommand("cutscene(asks)");
  } else {
    ASSERT_NO_FATAL_FAILURE(typeatconsole(asks));
    closeconsole();
  }
  if (c.esc) {
    engine->ticks(3);
    engine->presskey(kOrderEsc);
  }
  int64_t pointread = -1;
  ASSERT_TRUE(engine->rununtil(
      [&] {
        if (consolelines("Saveslot 99 loaded.") == 0) return false;
        pointread = st().scriptrun.tick;
        return true;
      },
      500));
  ASSERT_TRUE(engine->rununtil([&] { return settled(); }, 3000))
      << "fade " << st().fadestate << ", room " << shownroom() << ", cutscene "
      << st().cutmode.name_of_scene;
  engine->ticks(10);
  EXPECT_EQ(shownroom(), "hall");
  EXPECT_EQ(consolelines("dropped: a load waits for the room to fade out."), 0);
  EXPECT_EQ(consolelines("Saveslot 99 loaded."), 1);
  const std::vector<int64_t> firstlines = ticksof("setnum(starts;+1)", asked);
  ASSERT_EQ(firstlines.size(), 1u) << "the start scene ran once";
  EXPECT_GT(firstlines[0], pointread) << "the start scene read its first line in the new game";
  EXPECT_EQ(gameint("starts").wert, 1);
  EXPECT_EQ(gameint("score").wert, 5);
  EXPECT_EQ(gameint("mark").wert, 0) << "nothing of the old game";
  EXPECT_EQ(ticksof("setnum(after;1)", asked).size(), c.asker == Asker::cutscene ? 0u : 1u)
      << "the cutscene that restarts reads no further; the others do";
  clickwalks();
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, RestartThenStyle,
    ::testing::Values(StyleCase{"FunctionDirect", "direct", Asker::function},
                      StyleCase{"FunctionFadeblack", "fadeblack", Asker::function},
                      StyleCase{"FunctionRectangle", "rectangle", Asker::function},
                      StyleCase{"FunctionCircle", "circle", Asker::function},
                      StyleCase{"FunctionShutters", "shutters", Asker::function},
                      StyleCase{"FunctionClock", "clock", Asker::function},
                      StyleCase{"FunctionBlend", "blend", Asker::function},
                      StyleCase{"FunctionBlendslow", "blendslow", Asker::function},
                      StyleCase{"ConsoleDirect", "direct", Asker::console},
                      StyleCase{"ConsoleFadeblack", "fadeblack", Asker::console},
                      StyleCase{"ConsoleRectangle", "rectangle", Asker::console},
                      StyleCase{"ConsoleCircle", "circle", Asker::console},
                      StyleCase{"ConsoleShutters", "shutters", Asker::console},
                      StyleCase{"ConsoleClock", "clock", Asker::console},
                      StyleCase{"ConsoleBlend", "blend", Asker::console},
                      StyleCase{"ConsoleBlendslow", "blendslow", Asker::console},
                      // The cutscene that restarts reads no further: its style is never set.
                      StyleCase{"CutsceneBlendslow", "blendslow", Asker::cutscene},
                      // Esc skips no cutscene while the room fades out for the restart point.
                      StyleCase{"FunctionBlendslowThenEsc", "blendslow", Asker::function, true},
                      StyleCase{"ConsoleShuttersThenEsc", "shutters", Asker::console, true}),
    NameFrom<&StyleCase::name>{});

// A restart at an empty screen reads its restart point at once; a load asked before the start
// scene reads its first line (in the same tick, or a tick later) still takes the whole restart's
// place, and one refused (a save that cannot be read) does not. A function that restarts there
// ends with the old game, as every function does that a load read at once finds running (the new
// game has none): the load it would ask next is never read, and the restart goes ahead.
struct EmptyScreenCase {
  std::string name;
  Asker asker;  // the function asks both in one tick; the console as the gap says
  int gap;      // ticks between the restart and the load
  int slot;
  Outcome outcome;
};

void PrintTo(const EmptyScreenCase& c, std::ostream* os) { *os << c.name; }

class RestartAtAnEmptyScreen : public LoadOrderGame,
                               public ::testing::WithParamInterface<EmptyScreenCase> {};

TEST_P(RestartAtAnEmptyScreen, ALoadBeforeTheStartSceneTakesTheRestartsPlace) {
  const EmptyScreenCase& c = GetParam();
  const std::string load = "loadgame(" + std::to_string(c.slot) + ")";
  startsaved({}, c.asker == Asker::function ? Lines{"restart()", load} : Lines{});
  // The scene "dark" leaves the screen empty, and reads on once the wait is over.
  eng::docommand("cutscene(dark)");
  ASSERT_TRUE(
      engine->rununtil([&] { return st().fadestate == std::string(eng::kFadeEmpty); }, 200));
  if (c.asker == Asker::function) {
    eng::docommand("function(alsoasks;*)");
    eng::docommand("setnum(go;1)");
    engine->ticks(1);
  } else if (c.gap == 0) {
    ASSERT_NO_FATAL_FAILURE(typeatconsole({"restart()", load}));
    closeconsole();
  } else {
    // Each line typed runs before a tick of its own.
    ASSERT_NO_FATAL_FAILURE(typeatconsole({"restart()"}));
    engine->ticks(c.gap - 1);
    ASSERT_NO_FATAL_FAILURE(typeatconsole({load}));
    closeconsole();
  }
  ASSERT_EQ(consolelines("Saveslot 99 loaded."), 1) << "the restart point is read at once";
  if (c.outcome == Outcome::loaded) {
    // As after any load, the wait of the scene ends with the game it waited in.
    EXPECT_TRUE(engine->rununtil([] { return gameint("dark").wert == 1; }, 5))
        << "the scene the restart found did not read on at once";
  }
  ASSERT_TRUE(engine->rununtil([&] { return settled(); }, 3000))
      << "fade " << st().fadestate << ", room " << shownroom() << ", cutscene "
      << st().cutmode.name_of_scene;
  engine->ticks(10);
  EXPECT_EQ(shownroom(), "hall");
  if (c.outcome == Outcome::loaded) {
    EXPECT_EQ(consolelines("Saveslot 1 loaded."), 1);
    EXPECT_EQ(gameint("mark").wert, 7) << "the saved values";
    EXPECT_EQ(gameint("starts").wert, 1) << "the start scene did not run over the loaded game";
    EXPECT_EQ(gameint("score").wert, 9) << "the start scene did not run over the loaded game";
    EXPECT_EQ(gameint("dark").wert, 1) << "the scene the restart found read on";
  } else {
    EXPECT_EQ(consolelines("Saveslot 1 loaded."), 0);
    EXPECT_EQ(consolelines("Saveslot 3 could not be loaded"), c.asker == Asker::console ? 1 : 0);
    EXPECT_EQ(gameint("mark").wert, 0) << "nothing of the old game";
    EXPECT_EQ(gameint("starts").wert, 1) << "the start scene ran once";
    EXPECT_EQ(gameint("score").wert, 5);
    EXPECT_EQ(gameint("dark").wert, 0) << "the scene the restart found ended with the old game";
  }
  clickwalks();
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, RestartAtAnEmptyScreen,
    ::testing::Values(
        EmptyScreenCase{"FunctionEndsWithTheOldGame", Asker::function, 0, 1, Outcome::restarted},
        EmptyScreenCase{"ConsoleLoadInTheSameTick", Asker::console, 0, 1, Outcome::loaded},
        EmptyScreenCase{"ConsoleLoadATickLater", Asker::console, 1, 1, Outcome::loaded},
        EmptyScreenCase{"ConsoleDamagedLoadATickLater", Asker::console, 1, 3, Outcome::restarted}),
    NameFrom<&EmptyScreenCase::name>{});

// Each of the scripts' fields a restart changes at once comes back as the restart found it when
// a load takes the restart's place: here a cutscene that keeps the mouse shown, waiting, and an
// action queue whose reader stands within its line. The queue then reads on from there.
TEST_F(LoadOrderGame, ALoadInARestartsPlacePutsBackEachFieldTheRestartChanged) {
  startsaved({}, {});
  eng::docommand("cutscene(watch;donthide)");
  ASSERT_TRUE(engine->rununtil([] { return gameint("watched").wert == 1; }, 100));
  eng::Engine& s = st();
  s.actionqueue = {"...setnum(queued;1)"};
  s.cursorcolumns[1] = 4;
  s.cursorcolumns[2] = 6;
  const eng::Rcutmode cutmode = s.cutmode;
  const eng::stringlist queue = s.actionqueue;
  const int32_t wait = s.actionwait;
  s.scriptrun.tracing = true;
  const size_t asked = s.scriptrun.trace.size();
  eng::docommand("restart()");
  ASSERT_EQ(s.cutmode.name_of_scene, s.startscene);
  eng::docommand("loadgame(1)");
  EXPECT_EQ(s.cutmode.name_of_scene, cutmode.name_of_scene);
  EXPECT_EQ(s.cutmode.position, cutmode.position);
  EXPECT_EQ(s.cutmode.notalk, cutmode.notalk);
  EXPECT_FALSE(s.cuthidemouse) << "the cutscene keeps the mouse shown";
  EXPECT_EQ(s.cursorcolumns[1], 4);
  EXPECT_EQ(s.cursorcolumns[2], 6);
  EXPECT_EQ(s.actionqueue, queue);
  EXPECT_EQ(s.actionwait, wait);
  EXPECT_GT(wait, 3);
  ASSERT_TRUE(engine->rununtil([] { return consolelines("Saveslot 1 loaded.") == 1; }, 500));
  EXPECT_EQ(ticksof("setnum(queued;1)", asked).size(), 1u) << "the queue read on from its place";
  EXPECT_TRUE(engine->rununtil([] { return gameint("watched").wert == 2; }, 500));
}

// A restart read at once while a room change of the old game is under way at the empty screen:
// the yard's change queued for a few ticks, or the yard loaded and about to fade in. The new game
// gets no room of the old one: its start scene enters the hall, and the yard is never loaded
// after the restart point.
struct RoomChangeRestartCase {
  std::string name;
  bool loaded;  // the yard loaded already, its fade-in due; else its change still queued
};

void PrintTo(const RoomChangeRestartCase& c, std::ostream* os) { *os << c.name; }

class RestartDuringARoomChange : public LoadOrderGame,
                                 public ::testing::WithParamInterface<RoomChangeRestartCase> {};

TEST_P(RestartDuringARoomChange, TheNewGameGetsNoRoomOfTheOld) {
  startsaved({}, {});
  eng::docommand("loadroom(yard)");
  eng::Engine& s = st();
  ASSERT_TRUE(engine->rununtil(
      [&] {
        return s.fadestate == std::string(eng::kFadeEmpty) &&
               (GetParam().loaded ? s.queuedcountdown == 6 : s.queuedcountdown > 1);
      },
      300))
      << "fade " << s.fadestate << ", countdown " << s.queuedcountdown;
  const int yardbefore = consolelines("Room loaded \"yard\".");
  eng::docommand("restart()");
  ASSERT_EQ(consolelines("Saveslot 99 loaded."), 1) << "the restart point is read at once";
  // As in a new game, the start scene's room fades in straight from the empty screen: no fade of
  // the old game's room change comes first, to be faded out again.
  bool fadedbefore = false;
  ASSERT_TRUE(engine->rununtil(
      [&] {
        if (s.fadestate == std::string(eng::kFadeOut)) fadedbefore = true;
        return settled();
      },
      3000))
      << "fade " << s.fadestate << ", room " << shownroom();
  engine->ticks(10);
  EXPECT_EQ(shownroom(), "hall");
  EXPECT_FALSE(fadedbefore) << "a room of the old game faded first";
  EXPECT_EQ(consolelines("Room loaded \"yard\"."), yardbefore) << "the old game's room change";
  EXPECT_EQ(gameint("starts").wert, 1) << "the start scene ran once, in the new game";
  clickwalks();
}

INSTANTIATE_TEST_SUITE_P(Rooms, RestartDuringARoomChange,
                         ::testing::Values(RoomChangeRestartCase{"ItsCommandQueued", false},
                                           RoomChangeRestartCase{"ItsRoomAboutToFadeIn", true}),
                         NameFrom<&RoomChangeRestartCase::name>{});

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

// A restart carried out (its start scene has read its first line) leaves nothing behind for a
// load asked later, whether its restart point waited for the room's fade-out or was read at once:
// a cutscene that waits then reads on in the game loaded, as after any load.
struct CarriedOutCase {
  std::string name;
  bool emptyscreen;
};

void PrintTo(const CarriedOutCase& c, std::ostream* os) { *os << c.name; }

class RestartCarriedOut : public LoadOrderGame,
                          public ::testing::WithParamInterface<CarriedOutCase> {};

TEST_P(RestartCarriedOut, LeavesNothingToALaterLoad) {
  startsaved({}, {});
  if (GetParam().emptyscreen) {
    eng::docommand("cutscene(dark)");
    ASSERT_TRUE(
        engine->rununtil([&] { return st().fadestate == std::string(eng::kFadeEmpty); }, 200));
  }
  eng::docommand("restart()");
  ASSERT_EQ(consolelines("Saveslot 99 loaded."), GetParam().emptyscreen ? 1 : 0);
  ASSERT_TRUE(engine->rununtil([] { return consolelines("Saveslot 99 loaded.") == 1; }, 500));
  ASSERT_TRUE(engine->rununtil([&] { return settled(); }, 3000));
  eng::docommand("cutscene(watch)");
  ASSERT_TRUE(engine->rununtil([] { return gameint("watched").wert == 1; }, 100));
  eng::docommand("loadgame(1)");
  ASSERT_TRUE(engine->rununtil([] { return consolelines("Saveslot 1 loaded.") == 1; }, 500));
  EXPECT_TRUE(engine->rununtil([] { return gameint("watched").wert == 2; }, 500))
      << "the cutscene read on; now " << st().cutmode.name_of_scene;
  EXPECT_EQ(gameint("mark").wert, 7);
  EXPECT_EQ(gameint("dark").wert, 0) << "nothing of the game the restart left";
}

INSTANTIATE_TEST_SUITE_P(Rooms, RestartCarriedOut,
                         ::testing::Values(CarriedOutCase{"RoomShown", false},
                                           CarriedOutCase{"EmptyScreen", true}),
                         NameFrom<&CarriedOutCase::name>{});

// A restart not carried out leaves nothing of itself: a second restart keeps the scripts it
// finds, and a load in its place puts back those, not the ones the first restart found (here
// "watch" waiting, which would then read on in the game loaded).
struct WithdrawnCase {
  std::string name;
  bool pointfails;  // the first restart's point cannot be read once the room has faded out
};

void PrintTo(const WithdrawnCase& c, std::ostream* os) { *os << c.name; }

class SecondRestart : public LoadOrderGame, public ::testing::WithParamInterface<WithdrawnCase> {};

TEST_P(SecondRestart, KeepsWhatItFindsNotWhatTheFirstFound) {
  startsaved({}, {"restart()", "loadgame(1)"});
  eng::docommand("cutscene(watch)");
  ASSERT_TRUE(engine->rununtil([] { return gameint("watched").wert == 1; }, 100));
  int loads = 0;
  if (GetParam().pointfails) {
    const std::filesystem::path point = eng::savefilepath(99);
    const std::string bytes = TempDir::read(point);
    const std::string name = std::filesystem::relative(point, dir.path()).string();
    eng::docommand("restart()");
    ASSERT_EQ(st().queuedcommand, eng::kQueuedLoad);
    dir.write(name, "cut\r\n");
    ASSERT_TRUE(
        engine->rununtil([] { return consolelines("Saveslot 99 could not be") == 1; }, 500));
    dir.write(name, bytes);
  } else {
    eng::docommand("function(alsoasks;*)");
    eng::docommand("setnum(go;1)");
    ASSERT_TRUE(engine->rununtil([] { return consolelines("Saveslot 1 loaded.") == 1; }, 500));
    ++loads;
  }
  ASSERT_TRUE(engine->rununtil([] { return gameint("watched").wert == 2; }, 500))
      << "the cutscene the first restart found read on";
  ASSERT_TRUE(engine->rununtil([&] { return settled(); }, 3000));

  // The second restart finds no cutscene running.
  eng::docommand("function(alsoasks;*)");
  eng::docommand("setnum(go;1)");
  ASSERT_TRUE(
      engine->rununtil([&] { return consolelines("Saveslot 1 loaded.") == loads + 1; }, 500));
  ASSERT_TRUE(engine->rununtil([&] { return settled(); }, 3000))
      << "fade " << st().fadestate << ", cutscene " << st().cutmode.name_of_scene;
  engine->ticks(100);
  EXPECT_EQ(gameint("watched").wert, 0) << "the cutscene the first restart found ran again";
  EXPECT_EQ(gameint("mark").wert, 7);
  EXPECT_EQ(gameint("starts").wert, 1) << "the start scene did not run";
  EXPECT_EQ(consolelines("Saveslot 99 loaded."), 0);
  clickwalks();
}

INSTANTIATE_TEST_SUITE_P(Rooms, SecondRestart,
                         ::testing::Values(WithdrawnCase{"AfterALoadInItsPlace", false},
                                           WithdrawnCase{"AfterItsRestartPointFailed", true}),
                         NameFrom<&WithdrawnCase::name>{});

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
