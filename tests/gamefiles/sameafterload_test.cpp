// A load gives the game its save holds, whatever ran before it: the same save loaded (a) at some
// moment of a game played for a while and (b) in an engine just started must play on alike. Both
// get the same input afterwards, tick for tick (the mouse moved, a click that walks, Esc and the
// menu, a dialogue and the row chosen, a later cutscene and a walk the main script and a
// function wait for, the room's loops asked to answer, a text entry), and must draw the same
// frames, start and stop the same sounds and compose the same save game at the end. In the same
// way a restart at each moment must give the game an engine just started plays.
//
// State the save does not hold and a load forgets to set as a new engine has it shows here as
// a difference, wherever in the game it would show: that is what this table is for. The only
// differences allowed are those the engine keeps on purpose, and a moment that has one names it:
// a cutscene that runs when the load comes reads on (the engine just started is brought to a
// cutscene at the same place before its load, so that both read it on), music and loop sounds
// play on (the new engine plays them too before its load), and the room left runs its exit block
// in the game that comes (after a restart the new game counts one exit more than a started one).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gamefiles/savewrite.h"
#include "gamegen/gamegen.h"
#include "gamegen/media.h"
#include "gamegen/zipwriter.h"
#include "input/things.h"
#include "scripting/dispatch.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/casename.h"
#include "support/fakevideo.h"
#include "support/gamelines.h"
#include "support/observation.h"
#include "support/readstate.h"
#include "support/soundlog.h"
#include "support/testgame.h"

namespace sameafterload {
namespace {

using namespace testing_support;

constexpr int kEsc = 27;
constexpr int kEnter = 13;
constexpr int kDeveloperKey = 187;
// The built-in menu of a 640 x 480 game: its panel's corner is at (200, 120).
constexpr eng::point kFirstSlot{260, 128};
constexpr eng::point kLoadButton{200 + 200, 120 + 30};
constexpr eng::point kNewButton{200 + 200, 120 + 110};
// Where the mouse rests: open floor, away from everything the game shows.
constexpr eng::point kRest{600, 30};
// Open floor of the hall, far from where bob stands.
constexpr eng::point kFloorThere{500, 150};
// The door of the hall, 40 x 30 with its corner at (100, 200).
constexpr eng::point kDoor{120, 215};

const std::string kLongLine(600, 'a');

// A character whose animations show two pictures in turn, frame by frame (or one picture
// throughout, `animated` false), and run no frame scripts.
gamelines::Lines character(const std::string& name, bool animated) {
  gamelines::Lines l = {"//Character " + name, "255", "4",  "0", "0", "0", "0", "steps",
                        ";;;;;;;;;;;;;;;;;;;", "1",   "100"};
  for (int a = 1; a <= 36; ++a) {
    gamelines::append(l, {"50", "80", std::to_string(a), std::to_string(100 + a)});
    for (int f = 1; f <= 30; ++f)
      gamelines::append(l, {f % 2 || !animated ? "pic" : "idle", "", "1;2;3;4;"});
    l.push_back("6");
  }
  return l;
}

// An object in the same way: two pictures in turn on the frames of each of its states, or one.
gamelines::Lines object(const std::string& name, bool animated) {
  gamelines::Lines l = {"//Object " + name, "40", "30", "0"};
  for (int st = 1; st <= 10; ++st) {
    for (int f = 1; f <= 30; ++f)
      gamelines::append(l, {f % 2 || !animated ? "obj_" + name : "key1", "", "1;2;3;4;"});
    l.push_back("3");
  }
  return l;
}

// The hall (all floor) with its door, bob the player at (300, 400) and ann at (100, 400), cells
// of 20 pixels; the yard, the sub room den, the verb coin's room and the room drawn over every
// room. The main script and the hall's two loops each answer a ping and wait when asked to; the
// dialogue "talk" has rows that load or restart and end the dialogue in both orders, a row that
// waits and one that has a function restart with a slow fade-out; "ask", "later", "fwalk" and
// "asker" are what the input after the load uses.
TestGame samegame(bool animated) {
  using namespace gamelines;
  TestGame g;
  Lines g1 = game001(1);
  g1[indexof(g1, "step")] = "steps";  // bob's walk sound
  g1.insert(g1.begin() + long(indexof(g1, "Images :")) + 1,
            {"cur1", "cur1.png", "cur2", "cur2.png", "key1", "key1.png", "key2", "key2.png",
             "obj_door", "obj_door.png", "pic", "pic.png", "idle", "idle.png"});
  Lines sounds = {"voice", "voice.wav", "rain", "rain.wav", "ding", "ding.wav"};
  // Ten effects, fx1.wav to fx10.wav: a pool entry's file is its name with the listed extension.
  for (int k = 1; k <= 10; ++k) append(sounds, {"fx" + std::to_string(k), "fx.wav"});
  g1.insert(g1.begin() + long(indexof(g1, "Step.WAV")) + 1, sounds.begin(), sounds.end());
  g.texts["game.001"] = text(g1);
  g.fonts = {{1,
              {{"fontdata.001", gamelines::text(gamelines::fontdata(2))},
               {"font1.pn1", gamegen::makePng(16, 16, gamegen::Rgba{255, 255, 255, 255})},
               {"font1.pn2", gamegen::makePng(16, 16, gamegen::Rgba{255, 255, 255, 255})}}}};
  g.texts["game.002"] =
      text(game002({character("man", animated), itemblock("key"), object("door", animated),
                    roomcharblock("bob", "man", "hall", 300, 400, 1),
                    roomcharblock("ann", "man", "hall", 100, 400, 1),
                    roomblock("hall", std::string(96 * 48 * 2, '0'), {{"door", "door"}}),
                    roomblock("yard"), roomblock("den"), roomblock("coinroom"),
                    // Drawn over every room, but not while a cutscene hides the mouse.
                    roomblock("anyroom", "", {{"badge", "door"}})}));
  auto waitsthen = [](const std::string& mode, const std::string& wait) {
    return "if_num(mainmode;" + mode + ") { setnum(mainmode;0) " + wait +
           " playsound(ding) setnum(mainafter;+1) }";
  };
  g.texts["game.003"] = text(game003({
      {"//Cutscene intro", "loadroom(hall)", "setfocus(bob)", "setnum(ready;1)"},
      {"//Cutscene MainLoop", waitsthen("1", "wait(60)"),
       waitsthen("2", "speech(bob;" + kLongLine + ")"), waitsthen("3", "playavi(intro;true)"),
       waitsthen("4", "walkto(bob;16;15)"), waitsthen("5", "walkto(ann;6;21)"),
       "if_num(ping1;1) { setnum(ping1;0) setnum(pong1;+1) }"},
      {"//Room hall", "on(enter) { setnum(entered;+1) }", "on(exit) { setnum(exits;+1) }",
       "on(loop1) { if_num(ping2;1) { setnum(ping2;0) setnum(pong2;+1) } if_num(l1;1) { "
       "setnum(l1;0) wait(60) playsound(ding) setnum(l1after;+1) } }",
       "on(loop2) { if_num(ping3;1) { setnum(ping3;0) setnum(pong3;+1) } if_num(l2;1) { "
       "setnum(l2;0) wait(60) playsound(ding) setnum(l2after;+1) } }"},
      {"//Object door;hall", "on(mouse) { showinfo(Door;true) }", "on(look) { setnum(looked;+1) }",
       "on(click) { setnum(clicked;+1) }", "on(doubleclick) { setnum(opened;+1) playsound(ding) }"},
      {"//Cutscene talk", "level(1) {", "row(1;Load, then end;true) { loadgame(1) endscene() }",
       "row(2;End, then load;true) { endscene() loadgame(1) }",
       "row(3;Restart, then end;true) { restart() endscene() }",
       "row(4;End, then restart;true) { endscene() restart() }",
       "row(5;Wait here;true) { wait(60) }",
       "row(6;Restart slowly;true) { function(slowrestart) wait(1) playsound(ding) endscene() }",
       "}"},
      {"//Cutscene ask", "level(1) { row(1;Yes;true) { setnum(answered;+1) endscene() } }"},
      {"//Cutscene later", "walkto(ann;6;15)", "playsound(ding)", "setnum(laterran;+1)"},
      {"//Cutscene fwalk", "walkto(ann;10;21)", "playsound(ding)", "setnum(fwalked;+1)"},
      {"//Cutscene asker", "entertext(line)"},
      {"//Cutscene long", "wait(4)", "setnum(longdone;1)"},
      {"//Cutscene beat", "setnum(t;+1)", "wait(0.1)"},
      {"//Cutscene sleeper", "wait(60)"},
      {"//Cutscene cutwalk", "walkto(bob;16;15)"},
      {"//Cutscene cutwait", "wait(60)"},
      {"//Cutscene waiter", "wait(60)", "wait(2)", "playsound(ding)"},
      {"//Cutscene slowrestart", "if_num(norestart;0) { restart() setscreenchange(blendslow) }"},
      {"//Cutscene dark", "unloadroom()", "wait(4)", "setnum(darkdone;1)"},
  }));
  const uint32_t colours[] = {0xFF336699, 0xFF993366, 0xFF669933, 0xFF999999,
                              0xFF123456, 0xFF654321, 0xFFAABBCC, 0xFFCCBBAA};
  const char* pictures[] = {"cur1.png", "cur2.png", "key1.png",     "key2.png",
                            "pic.png",  "idle.png", "obj_door.png", "bg.png"};
  for (int k = 0; k < 8; ++k) g.gfx.push_back({pictures[k], testpng(16, 16, colours[k])});
  for (int k = 1; k <= 10; ++k)
    g.gfx.push_back({"spin" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".png",
                     testpng(16, 16, 0xFF336699)});
  const std::string tone = gamegen::makeTone(1.0, 4000);
  for (const char* file : {"Steps.WAV", "rain.wav", "ding.wav"}) g.sfx.push_back({file, tone});
  for (int k = 1; k <= 10; ++k) g.sfx.push_back({"fx" + std::to_string(k) + ".wav", tone});
  // A voice long enough to be still heard whenever a load comes.
  g.sfx.push_back({"voice.wav", gamegen::makeTone(4.0, 4000)});
  g.loose.push_back({"movie.dat", gamegen::zipArchive({{"intro.mpeg", "frames"}})});
  g.loose.push_back({"music.dat", gamegen::zipArchive({{"theme.ogg", tone}})});
  return g;
}

enum class Way { load, restart };

class SameGame;

// One moment: what makes it in the game played before (returning true when it loads or
// restarts by itself), and, where the save holds something the moment must find at its load,
// what runs before the save. `twin` brings the engine just started to what the load keeps on
// purpose (a cutscene that reads on, music and loops) before its own load, and returns true when
// it loads by itself too; `allows` names it.
struct Moment {
  const char* name;
  std::function<bool(SameGame&, Way)> bring;
  std::function<void(SameGame&)> beforesave = nullptr;
  std::function<bool(SameGame&)> twin = nullptr;
  const char* allows = "";
  // What the game before leaves on purpose that ends by itself after the setback (a sub room's
  // fade-out): the comparison starts at the first tick the game after the moment shows it ended.
  std::function<bool(eng::Engine&)> settled = nullptr;
  // Sounds of the game before that a setback ends on purpose over a while (a restart fades out
  // the music it stops): left out of both sides' sounds.
  std::vector<std::string> endingsounds = {};
  // The noise frames, counters the tick moves whether noise is on or not, stand apart after a
  // restart: left out of both saves (every frame drawn and every other value still compared).
  bool noiseframesapart = false;
};

struct SameCase {
  std::string name;
  const Moment* moment;
  Way way;
};

void PrintTo(const SameCase& c, std::ostream* os) { *os << c.name; }

// What one engine observed after the load or the restart: its frames and sounds, tick by tick,
// and the save it composed at the end.
struct Played {
  Observation seen;
  std::string save;
  unsigned long long settledat = 0;  // the first tick `settled` held
};

// What the player brings to both engines alike: where the pointer stands over the window. It is
// not the game's: the engine just started is given the pointer of the engine that played before.
struct Hand {
  bool known = false;
  eng::point window;

  std::string key() const {
    return known ? std::to_string(window.X) + "," + std::to_string(window.Y) : "nowhere";
  }
};

// The commands that mark the setback's tick: the loaded room asked for by the load, and the
// start scene's first line.
constexpr const char* kLoaded = "loadroom (hall)";
constexpr const char* kStarted = "loadroom(hall)";

class SameGame : public ::testing::Test {
 public:
  static void writegame(bool animated) {
    gamefolder = new TempDir;
    gameoptions = new HeadlessOptions(writetestgame(*gamefolder, samegame(animated)));
  }
  static void TearDownTestSuite() {
    delete gameoptions;
    delete gamefolder;
    gameoptions = nullptr;
    gamefolder = nullptr;
  }

  eng::Engine& st() { return engine->st(); }

  // A new engine on the case's folders (those of the engine before, if one ran).
  void newengine() {
    engine.reset();
    HeadlessOptions options = *gameoptions;
    options.documents = dir / "documents";
    options.temp = dir / "temp";
    std::filesystem::create_directories(options.documents);
    std::filesystem::create_directories(options.temp);
    options.video = fakevideoof(60);
    options.sound = SoundLog::factory();
    engine = std::make_unique<HeadlessEngine>(options);
    ASSERT_TRUE(engine->started());
  }

  // A new engine until the hall is shown and its start scene has ended.
  void startengine() {
    ASSERT_NO_FATAL_FAILURE(newengine());
    ASSERT_TRUE(engine->rununtil(
        [&] {
          return st().fadestate == eng::kFadeFull && gameint("ready").wert == 1 &&
                 !st().cutmode.incutscene;
        },
        3000))
        << st().gamestate << ", fade " << st().fadestate;
  }

  bool until(const std::function<bool()>& done, int maxframes = 300) {
    return engine->rununtil(done, maxframes);
  }

  // The dialogue "talk" with its six rows listed and faded in.
  bool opentalk() {
    eng::docommand("textscene(talk;0;0;0;0)");
    return until([&] {
      const eng::Rtextmode& t = st().textmode;
      return t.intextscene && t.phase == 2 && t.rowcount == 6 &&
             st().textscenefadepos == st().textscenefadetotal;
    });
  }

  // A click on row k of `count` rows listed at the foot of the screen (k counts from the top).
  bool chooserow(int k, int count) {
    const int32_t lh = st().fonts.get(st().defaultfont).patheight;
    return engine->moveto({320, 40}) &&
           engine->click({100, st().gameheight - (count - k + 1) * lh + lh / 2});
  }

  void developerkey() { engine->presskey(kDeveloperKey); }

  // The trace's commands from `from` on: whether one of them is `command`.
  static bool tracedsince(std::size_t from, const std::string& command) {
    const auto& trace = eng::state().scriptrun.trace;
    for (std::size_t k = from; k < trace.size(); ++k)
      if (trace[k].command == command) return true;
    return false;
  }

  // From the tick the load was read in (or the start scene read its first line): the same input
  // for both engines at the same ticks, every frame observed, and the save composed at the end.
  // The tick the first command `command` traced from `from` on ran in.
  static unsigned long long tracedtick(std::size_t from, const std::string& command) {
    const auto& trace = eng::state().scriptrun.trace;
    for (std::size_t k = from; k < trace.size(); ++k)
      if (trace[k].command == command) return static_cast<unsigned long long>(trace[k].tick);
    return 0;
  }

  // Frames until the command that marks the setback (traced from `traced` on) has run; `base`
  // is then the tick it ran in. A setback that comes while a skip runs the clock fast is carried
  // out in a frame that runs a burst of ticks, of which the zero-time guard lets the first three
  // work and leaves the rest empty: those are not the game's ticks, and are counted into `base`.
  bool syncat(std::size_t traced, const char* sync, unsigned long long& base) {
    unsigned long long before = engine->tickstotal();
    for (int k = 0; k < 3000 && !tracedsince(traced, sync); ++k) {
      before = engine->tickstotal();
      engine->frame();
    }
    if (!tracedsince(traced, sync)) return false;
    base = tracedtick(traced, sync);
    const unsigned long long ran = engine->tickstotal() - before;
    const unsigned long long at = base > before ? base - before : 0;
    if (ran > 3) base += ran - std::max<unsigned long long>(at, 3);
    return true;
  }

  void play(Played& out, unsigned long long base,
            const std::function<bool(eng::Engine&)>& settled = nullptr) {
    Observation& o = out.seen;
    // The developer's line shows the frame rate the program measured, which what ran before
    // changes: a developer who typed at the console turns the mode off again.
    st().devmode = false;
    // The tick counter that runs from the program's start (the text entry's caret blinks by it)
    // is the program's, not the game's: both count from the setback.
    st().tickcount = int32_t((engine->tickstotal() - base) % 50);
    o.begin(*engine, base);
    bool wassettled = !settled;
    const int32_t lh = st().fonts.get(st().defaultfont).patheight;
    struct Step {
      unsigned long long tick;
      std::function<void()> act;
    };
    const Step steps[] = {
        // The player's hand comes back to the mouse once the room is shown: by then a game that
        // had taken the pointer has given it back (and warped it to where it took it).
        {30, [&] { engine->moveto(kRest); }},
        {40, [&] { engine->click(kFloorThere); }},
        {60, [&] { engine->presskey(kEsc); }},
        {90, [&] { engine->presskey(kEsc); }},
        {100,
         [] {
           eng::docommand("setnum(ping1;1)");
           eng::docommand("setnum(ping2;1)");
           eng::docommand("setnum(ping3;1)");
           eng::docommand("textscene(ask;0;0;0;0)");
         }},
        {135,
         [&] {
           engine->click({100, 480 - lh / 2});
         }},
        {136, [&] { engine->moveto(kRest); }},
        {150, [] { eng::docommand("cutscene(later)"); }},
        {210, [] { eng::docommand("setnum(mainmode;5)"); }},
        {250, [] { eng::docommand("function(fwalk)"); }},
        {280, [] { eng::docommand("function(asker)"); }},
        {290, [&] { engine->type("Mira"); }},
        {295, [&] { engine->presskey(kEnter); }},
        {310, [] {}},
    };
    for (const Step& s : steps) {
      while (o.ticks(*engine) < s.tick) {
        if (!wassettled && settled(st())) {
          wassettled = true;
          out.settledat = o.ticks(*engine);
        }
        engine->frame();
        o.afterframe(*engine);
      }
      s.act();
    }
    if (!wassettled) out.settledat = o.ticks(*engine);
    out.save = eng::composesavegame();
  }

  Hand hand() {
    const eng::Rruntime& r = st().runtime;
    return {r.mousewindowknown, r.mousewindowpos};
  }

  // The pointer moved to where the other engine's stood.
  void give(const Hand& h) {
    if (!h.known) return;
    plat::WindowEvent e;
    e.kind = plat::EventKind::mouseMove;
    e.x = h.window.X;
    e.y = h.window.Y;
    engine->inject(e);
    engine->frame();
  }

  // (a): the moment in a game played a while, then its load (of the save made before it) or
  // its restart.
  void playafter(const SameCase& c, Played& out, Hand& h) {
    ASSERT_NO_FATAL_FAILURE(startengine());
    if (c.moment->beforesave) c.moment->beforesave(*this);
    eng::docommand("savegame(1)");
    const std::size_t traced = st().scriptrun.trace.size();
    const bool itself = c.moment->bring(*this, c.way);
    ASSERT_FALSE(HasFailure()) << "the moment was not reached";
    const char* sync = c.way == Way::load ? kLoaded : kStarted;
    if (!itself) eng::docommand(c.way == Way::load ? "loadgame(1)" : "restart()");
    unsigned long long base = 0;
    ASSERT_TRUE(syncat(traced, sync, base))
        << (c.way == Way::load ? "the save was not loaded" : "the start scene never began");
    h = hand();
    play(out, base, c.moment->settled);
  }

  // (b): an engine just started, then the same save loaded, or nothing more for a restart. It is
  // the same for every moment that has no twin and saves nothing of its own before the save
  // (given the same pointer): played once, for the first case that asks.
  void playfresh(const SameCase& c, Played& out, const Hand& h) {
    const bool shared = !c.moment->twin && (c.way == Way::restart || !c.moment->beforesave);
    const std::string key = (c.way == Way::load ? "load " : "restart ") + h.key();
    if (shared) {
      static std::map<std::string, Played> played;
      auto it = played.find(key);
      if (it == played.end()) {
        Played fresh;
        ASSERT_NO_FATAL_FAILURE(playfreshnow(c, fresh, h));
        it = played.emplace(key, std::move(fresh)).first;
      }
      out = it->second;
      return;
    }
    playfreshnow(c, out, h);
  }

  void playfreshnow(const SameCase& c, Played& out, const Hand& h) {
    std::size_t traced = 0;
    if (c.way == Way::restart) {
      ASSERT_NO_FATAL_FAILURE(newengine());
      give(h);
    } else {
      ASSERT_NO_FATAL_FAILURE(startengine());
      give(h);
      traced = st().scriptrun.trace.size();
      const bool itself = c.moment->twin && c.moment->twin(*this);
      ASSERT_FALSE(HasFailure()) << "the twin was not reached";
      if (!itself) eng::docommand("loadgame(1)");
    }
    const char* sync = c.way == Way::load ? kLoaded : kStarted;
    unsigned long long base = 0;
    ASSERT_TRUE(syncat(traced, sync, base));
    play(out, base);
  }

  std::unique_ptr<HeadlessEngine> engine;

 private:
  static TempDir* gamefolder;
  static HeadlessOptions* gameoptions;
  TempDir dir;
};

TempDir* SameGame::gamefolder = nullptr;
HeadlessOptions* SameGame::gameoptions = nullptr;

// A row of "talk" that loads or restarts by itself: `first` the row that loads, `first` + 2 the
// one that restarts.
bool rowsetsback(SameGame& t, Way way, int first) {
  EXPECT_TRUE(t.opentalk());
  EXPECT_TRUE(t.chooserow(way == Way::load ? first : first + 2, 6));
  t.engine->frames(2);
  return true;
}

// The main script started on one of its waits.
bool mainwaits(SameGame& t, const char* mode) {
  eng::docommand(std::string("setnum(mainmode;") + mode + ")");
  EXPECT_TRUE(t.until([&] { return t.st().mainwait != 0; })) << "the main script waits";
  t.engine->frames(4);
  return false;
}

// A cutscene started and brought to its first wait.
bool cutscenewaits(SameGame& t, const std::string& command) {
  eng::docommand(command);
  EXPECT_TRUE(t.until([&] { return t.st().cutmode.incutscene && t.st().actionwait != 0; }));
  t.engine->frames(2);
  return false;
}

// The hall's loop `k` started on its wait.
bool loopwaits(SameGame& t, int k) {
  eng::docommand("setnum(l" + std::to_string(k) + ";1)");
  EXPECT_TRUE(t.until([&] { return (k == 1 ? t.st().loop1wait : t.st().loop2wait) > 0; }));
  t.engine->frames(2);
  return false;
}

// A cutscene in the dark (no room shown) skipped, and a load typed at the console in the same
// frame: with no room to fade out the load is read at once, while the skip still runs.
bool darkskipload(SameGame& t, bool skip, Way way) {
  t.st().devmode = true;
  eng::docommand("cutscene(dark)");
  EXPECT_TRUE(
      t.until([&] { return t.st().fadestate == eng::kFadeEmpty && t.st().actionwait > 0; }));
  if (skip) t.engine->presskey(kEsc);
  t.developerkey();
  t.engine->type(way == Way::load ? "loadgame(1)" : "restart()");
  t.engine->presskey(kEnter);
  t.developerkey();
  t.engine->frame();
  return true;
}

const std::vector<Moment>& moments() {
  static const std::vector<Moment> all = {
      {"a dialogue row that sets back, then ends",
       [](SameGame& t, Way way) { return rowsetsback(t, way, 1); }},
      {"a dialogue row that ends, then sets back",
       [](SameGame& t, Way way) { return rowsetsback(t, way, 2); }},
      {"a dialogue open",
       [](SameGame& t, Way) {
         EXPECT_TRUE(t.opentalk());
         return false;
       }},
      // Esc in a cutscene runs it fast to its end without drawing it; a load that comes first
      // ends the skip, and the cutscene reads on in the game loaded at its own pace.
      {"a cutscene being skipped",
       [](SameGame& t, Way) {
         eng::docommand("cutscene(long)");
         t.engine->frames(2);
         t.engine->presskey(kEsc);
         t.engine->frames(2);
         EXPECT_TRUE(t.st().cutmode.jumpover && t.st().cutmode.incutscene);
         return false;
       },
       nullptr, [](SameGame& t) { return cutscenewaits(t, "cutscene(long)"); },
       "the cutscene reads on in the game loaded, not skipped: the engine just started waits in "
       "the same cutscene at the same line"},
      {"the menu fading in",
       [](SameGame& t, Way way) {
         t.engine->presskey(kEsc);
         t.engine->frames(2);
         EXPECT_TRUE(t.st().menuopen);
         if (way == Way::load) {
           EXPECT_TRUE(t.engine->click(kFirstSlot));
           t.engine->frame();
           EXPECT_TRUE(t.engine->click(kLoadButton));
         } else {
           EXPECT_TRUE(t.engine->click(kNewButton));
           t.engine->frame();
           t.engine->type("y");
         }
         t.engine->frame();
         return true;
       }},
      {"a text entry open",
       [](SameGame& t, Way) {
         eng::docommand("function(asker)");
         EXPECT_TRUE(t.until([&] { return t.st().entertext.active; }));
         t.engine->type("Bob");
         t.engine->frame();
         return false;
       }},
      {"a video",
       [](SameGame& t, Way) {
         eng::docommand("playavi(intro)");
         t.engine->frames(5);
         EXPECT_GT(t.st().videoticks, 0);
         return false;
       }},
      {"a room fade",
       [](SameGame& t, Way) {
         eng::docommand("loadroom(yard)");
         t.engine->frames(3);
         EXPECT_EQ(t.st().fadestate, eng::kFadeOut);
         return false;
       }},
      {"a sub room shown",
       [](SameGame& t, Way) {
         eng::docommand("subroom(den)");
         EXPECT_TRUE(t.until([&] { return t.st().subroomshown; }));
         t.engine->frames(30);
         return false;
       },
       nullptr, nullptr,
       "a load starts the fade-out of a sub room that is shown, as a save does: the frames until "
       "it has gone are left out",
       [](eng::Engine& e) { return !e.subroomshown; }},
      {"a walk",
       [](SameGame& t, Way) {
         EXPECT_TRUE(t.engine->click({100, 100}));
         t.engine->ticks(5);
         return false;
       }},
      {"a character speaking",
       [](SameGame& t, Way) {
         eng::docommand("speech(bob;" + kLongLine + ")");
         eng::docommand("offspeech(10;10;" + kLongLine + ")");
         t.engine->ticks(3);
         return false;
       }},
      // A developer types the load or the restart at the console, and closes it in the same
      // frame.
      {"the console open",
       [](SameGame& t, Way way) {
         t.st().devmode = true;
         t.developerkey();
         t.engine->frame();
         EXPECT_TRUE(t.st().konsole.active);
         t.engine->type(way == Way::load ? "loadgame(1)" : "restart()");
         t.engine->presskey(kEnter);
         t.developerkey();
         t.engine->frame();
         return true;
       }},
      {"a frame animation",
       [](SameGame& t, Way) {
         eng::docommand("playanimation(spin;1)");
         t.engine->frames(5);
         EXPECT_TRUE(t.st().movie.active);
         return false;
       }},
      {"a zoom fading",
       [](SameGame& t, Way) {
         eng::docommand("starteffect(zoom;320;240;200;fade)");
         t.engine->ticks(5);
         return false;
       }},
      {"a slow motion",
       [](SameGame& t, Way) {
         eng::docommand("starteffect(slowmotion;100)");
         t.engine->ticks(5);
         return false;
       }},
      {"a shake",
       [](SameGame& t, Way) {
         eng::docommand("jiggle(100;5)");
         t.engine->ticks(2);
         return false;
       }},
      // The function "beat" runs in slot 1 when the game is saved; when it is loaded, "sleeper"
      // holds that slot in a long wait.
      {"a function waiting long",
       [](SameGame& t, Way) {
         eng::docommand("stopfunction(beat)");
         eng::docommand("function(sleeper)");
         t.engine->frames(4);
         EXPECT_GT(t.st().scriptfunctions.get(1).warten, 1000);
         return false;
       },
       [](SameGame& t) {
         eng::docommand("function(beat;*)");
         t.engine->frames(4);
       }},
      {"the main script waiting on a wait", [](SameGame& t, Way) { return mainwaits(t, "1"); }},
      {"the main script waiting on speech", [](SameGame& t, Way) { return mainwaits(t, "2"); }},
      {"the main script waiting on a video", [](SameGame& t, Way) { return mainwaits(t, "3"); }},
      {"the main script waiting on a walk", [](SameGame& t, Way) { return mainwaits(t, "4"); }},
      {"a cutscene waiting on a walk",
       [](SameGame& t, Way) { return cutscenewaits(t, "cutscene(cutwalk)"); }, nullptr,
       [](SameGame& t) { return cutscenewaits(t, "cutscene(cutwait)"); },
       "the cutscene reads on after the load to its end: the engine just started waits in a "
       "cutscene at its last line too"},
      {"a function waiting on a walk",
       [](SameGame& t, Way) {
         eng::docommand("function(cutwalk)");
         t.engine->frames(4);
         EXPECT_EQ(t.st().scriptfunctions.get(1).warten, -1);
         return false;
       }},
      {"a chosen row's body running",
       [](SameGame& t, Way) {
         EXPECT_TRUE(t.opentalk());
         EXPECT_TRUE(t.chooserow(5, 6));
         EXPECT_TRUE(t.until([&] { return t.st().actionwait > 0; }));
         t.engine->frames(2);
         return false;
       }},
      {"the verb coin open",
       [](SameGame& t, Way) {
         EXPECT_TRUE(t.engine->moveto({320, 200}));
         t.engine->frame();
         eng::docommand("popupcoin()");
         EXPECT_TRUE(t.until([&] { return t.st().coinroomshown; }));
         t.engine->frames(10);
         return false;
       }},
      // A function restarts and then makes the fade-out slower, while a cutscene waits: the load
      // asked meanwhile takes the restart's place, and the cutscene reads on in the game loaded.
      {"a restart made slower, while a cutscene waits",
       [](SameGame& t, Way) {
         cutscenewaits(t, "cutscene(waiter;donthide)");
         eng::docommand("function(slowrestart)");
         t.engine->frames(4);
         EXPECT_EQ(t.st().fadestate, eng::kFadeOut);
         return false;
       },
       nullptr, [](SameGame& t) { return cutscenewaits(t, "cutscene(waiter;donthide)"); },
       "the cutscene reads on in the game loaded: the engine just started waits in the same "
       "cutscene at the same line"},
      // A dialogue row's body has a function restart with a slow fade-out, and waits: the load
      // asked meanwhile takes the restart's place, and the row's body reads on.
      {"a restart made slower, from a row's body",
       [](SameGame& t, Way way) {
         EXPECT_TRUE(t.opentalk());
         EXPECT_TRUE(t.chooserow(6, 6));
         t.engine->frames(4);
         EXPECT_EQ(t.st().fadestate, eng::kFadeOut);
         return way == Way::restart;
       },
       nullptr,
       [](SameGame& t) {
         eng::docommand("setnum(norestart;1)");
         EXPECT_TRUE(t.opentalk());
         EXPECT_TRUE(t.chooserow(6, 6));
         EXPECT_TRUE(t.until([&] { return t.st().actionwait > 0; }));
         return false;
       },
       "the row's body reads on in the game loaded: the engine just started runs the same row "
       "(its function does not restart there) up to the same wait"},
      {"music and a loop playing",
       [](SameGame& t, Way) {
         eng::docommand("playmusic(theme)");
         eng::docommand("loopsound(rain)");
         t.engine->frames(2);
         return false;
       },
       nullptr,
       [](SameGame& t) {
         eng::docommand("playmusic(theme)");
         eng::docommand("loopsound(rain)");
         t.engine->frames(2);
         return false;
       },
       "music and loop sounds play on after a load: the engine just started plays the same; a "
       "restart fades out the music it stops, which is left out of the sounds",
       nullptr,
       {"theme.ogg"}},
      {"ten sound effects playing",
       [](SameGame& t, Way) {
         for (int k = 1; k <= 10; ++k) eng::docommand("playsound(fx" + std::to_string(k) + ")");
         t.engine->frames(2);
         return false;
       }},
      {"a voiced line being said",
       [](SameGame& t, Way) {
         eng::docommand("speech(bob;Hello there;voice)");
         t.engine->frames(4);
         return false;
       }},
      {"the mouse and the menu turned off",
       [](SameGame& t, Way) {
         eng::docommand("enablemouse(false)");
         eng::docommand("enablemenu(false)");
         t.engine->frames(2);
         return false;
       }},
      {"an item in hand",
       [](SameGame& t, Way) {
         eng::docommand("link(key)");
         t.engine->frames(2);
         return false;
       }},
      {"a character linked to the door",
       [](SameGame& t, Way) {
         eng::docommand("linkchar(bob;door)");
         t.engine->frames(2);
         return false;
       }},
      {"a room sliding in",
       [](SameGame& t, Way) {
         eng::docommand("setpos(hall;0;0;false;up)");
         t.engine->frames(2);
         return false;
       }},
      // The style given for one room change is kept to be put back once that room has faded in.
      {"a room change with a transition of its own",
       [](SameGame& t, Way) {
         eng::docommand("setscreenchange(circle)");
         eng::docommand("loadroom(yard;fadeblack)");
         t.engine->frames(3);
         return false;
       }},
      {"a cutscene skipped in the dark",
       [](SameGame& t, Way way) { return darkskipload(t, true, way); },
       nullptr,
       [](SameGame& t) { return darkskipload(t, false, Way::load); },
       "the cutscene reads on in the game loaded: the engine just started runs the same cutscene "
       "to the same line and loads at the console in the same way, without the skip; a restart "
       "typed in the skip's burst of ticks at the empty screen leaves the noise frames three "
       "ticks apart from a new engine's (nothing drawn differs)",
       nullptr,
       {},
       true},
      {"the room's first loop waiting", [](SameGame& t, Way) { return loopwaits(t, 1); }},
      {"the room's second loop waiting", [](SameGame& t, Way) { return loopwaits(t, 2); }},
      // The player walks when the game is saved, and walks on to the same place after the load;
      // the door's double-click block is stored to be done once he has arrived (what a double
      // click on the door while he walks stores).
      {"an action waiting for the player to walk",
       [](SameGame& t, Way) {
         eng::sendevent("obj1", "doubleclick", true);
         t.engine->frames(4);
         EXPECT_FALSE(t.st().pendingaction.empty()) << "the action waits";
         return false;
       },
       [](SameGame& t) {
         EXPECT_TRUE(t.engine->click(kFloorThere));
         t.engine->frames(4);
       }},
      {"particles flying",
       [](SameGame& t, Way) {
         eng::docommand("setparticles(door;5;150;0;0;0)");
         eng::docommand("startparticles(fast)");
         t.engine->frames(10);
         return false;
       }},
  };
  return all;
}

std::vector<SameCase> samecases(Way way) {
  std::vector<SameCase> cases;
  for (const Moment& m : moments()) cases.push_back({m.name, &m, way});
  return cases;
}

class SameTable : public SameGame, public ::testing::WithParamInterface<SameCase> {
 protected:
  void playsthesame();
};

// The restart's new game counts the exit of the room the restart left, which an engine just
// started never left: that line is left out of both saves.
std::string withoutexits(const std::string& save) {
  std::string out;
  std::size_t at = 0;
  while (at < save.size()) {
    std::size_t end = save.find('\n', at);
    end = end == std::string::npos ? save.size() : end + 1;
    std::string_view line(save.data() + at, end - at);
    if (!line.starts_with("i;exits;")) out.append(line);
    at = end;
  }
  return out;
}

// The two noise frames, the last fields of the effect record's second and third lines, blanked.
std::string withoutnoiseframes(std::string save) {
  const std::string record = "\r\nf\r\n-1\r\n";
  std::size_t at = save.find(record);
  if (at == std::string::npos) return save;
  at += record.size();
  for (int line = 0; line < 2; ++line) {
    at = save.find("\r\n", at) + 2;
    const std::size_t end = save.find("\r\n", at);
    const std::size_t last = save.rfind(';', end);
    if (end == std::string::npos || last == std::string::npos || last < at) break;
    save.erase(last + 1, end - last - 1);
  }
  return save;
}

void SameTable::playsthesame() {
  const SameCase& c = GetParam();
  Played after, fresh;
  Hand h;
  ASSERT_NO_FATAL_FAILURE(playafter(c, after, h));
  ASSERT_NO_FATAL_FAILURE(playfresh(c, fresh, h));
  if (c.way == Way::restart)
    for (const std::string& sound : c.moment->endingsounds) {
      after.seen.leaveout(sound);
      fresh.seen.leaveout(sound);
    }
  const std::string a = c.way == Way::load ? "loaded after the moment" : "restarted at the moment";
  const std::string b = c.way == Way::load ? "loaded in a new engine" : "a new engine";
  // A restarted game keeps its characters' pictures loaded, as every load does, and draws their
  // floor reflections in its first frame, where a new engine has still to load them; the room is
  // black in that frame, so nothing of them shows. That frame is left out.
  unsigned long long from =
      std::max<unsigned long long>(after.settledat, c.way == Way::restart ? 1 : 0);
  // The frame after a setback carried out in a burst of ticks (see syncat) shows the last of the
  // burst's working ticks: the ones before it were never drawn, by either engine's own doing.
  const unsigned long long firstdrawn = after.seen.firstdrawn();
  if (firstdrawn < 3) from = std::max(from, firstdrawn);
  EXPECT_EQ(firstdifference(after.seen, fresh.seen, a, b, from), "");
  if (c.way == Way::restart && c.moment->noiseframesapart)
    EXPECT_EQ(firstdifferentline(withoutnoiseframes(withoutexits(after.save)),
                                 withoutnoiseframes(withoutexits(fresh.save)), a, b),
              "");
  else if (c.way == Way::restart)
    EXPECT_EQ(firstdifferentline(withoutexits(after.save), withoutexits(fresh.save), a, b), "");
  else
    EXPECT_EQ(firstdifferentline(after.save, fresh.save, a, b), "");
}

// The loads and the restarts are two suites, so that a test run may run them side by side.
// The loads play the game with characters and objects whose pictures change from frame to frame:
// where their animations stand is no save's, and must be set by the load as in a new engine.
class LoadedAtAMoment : public SameTable {
 public:
  static void SetUpTestSuite() { writegame(true); }
};

// A restart reads its restart point in the tick's room-transition step, and that tick's character
// and animation steps then run in the new game, which a new engine reads before its first tick:
// its characters and objects stand an animation step further on when the start scene reads its
// first line. The restarts play the game whose pictures stay the same, where that cannot show.
class RestartedAtAMoment : public SameTable {
 public:
  static void SetUpTestSuite() { writegame(false); }
};

TEST_P(LoadedAtAMoment, PlaysAsLoadedInANewEngine) { playsthesame(); }
TEST_P(RestartedAtAMoment, PlaysAsANewEngine) { playsthesame(); }

INSTANTIATE_TEST_SUITE_P(Cases, LoadedAtAMoment, ::testing::ValuesIn(samecases(Way::load)),
                         NameFrom<&SameCase::name>());
INSTANTIATE_TEST_SUITE_P(Cases, RestartedAtAMoment, ::testing::ValuesIn(samecases(Way::restart)),
                         NameFrom<&SameCase::name>());

}  // namespace
}  // namespace sameafterload
