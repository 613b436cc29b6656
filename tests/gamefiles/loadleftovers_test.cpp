// What a load and a restart leave of the game played before, on a generated game through the
// headless driver: each row sets a state once the room is shown (after a save in slot 1), then
// the game is loaded from slot 1 or restarted, or saved and loaded in a new engine, and looked
// at 300 ticks later. What a save does not hold comes back as a new game has it, or as the load
// works it out from what the file holds; a restart also puts back the author's settings and
// stops the loops; what already came back right stays so. A cutscene that loads the game reads
// on in the game loaded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamegen/media.h"
#include "gamegen/zipwriter.h"
#include "platform/registry.h"
#include "platform/sound.h"
#include "scripting/dispatch.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/casename.h"
#include "support/fakevideo.h"
#include "support/gamelines.h"
#include "support/readstate.h"
#include "state/imageslots.h"
#include "support/testgame.h"

namespace {

using namespace testing_support;

// The info text colour "text colours" gives in the sample game.001 ("123;456").
constexpr int32_t kGameInfotextcolor = 456;

// Rooms "hall" (with the lamps "lamp1" and "lamp2", both at 100,200, and the character "bob")
// and "yard"; the loop sounds "rain" and "rain2" to "rain5", the video "intro" (a minute long on
// the fake player) and the frame animation "spin". The intro enters the hall. The cutscene
// "leaverestart" restarts the game and would set "after" once its wait is over; "lastlife" saves,
// changes the game, loads it and then reads on.
TestGame leftovergame() {
  using namespace gamelines;
  TestGame g;
  Lines g1 = game001(0);
  g1.insert(g1.begin() + long(indexof(g1, "Step.WAV") + 1),
            {"rain", "Rain.WAV", "rain2", "Rain2.WAV", "rain3", "Rain3.WAV", "rain4", "Rain4.WAV",
             "rain5", "Rain5.WAV"});
  g.texts["game.001"] = text(g1);
  g.texts["game.002"] = text(
      game002({itemblock("key"), objectblock("lamp"), characterblock("man"),
               roomcharblock("bob", "man", "hall", 100, 200, 1),
               roomblock("hall", "", {{"lamp1", "lamp"}, {"lamp2", "lamp"}}), roomblock("yard")}));
  g.texts["game.003"] = text(game003({
      {"//Cutscene intro", "loadroom(hall)", "setnum(ready;1)"},
      {"//Cutscene leaverestart", "restart()", "wait(3)", "setnum(after;7)"},
      {"//Cutscene lastlife", "setnum(lives;3)", "savegame(1)", "setnum(lives;0)",
       "setnum(after;1)", "loadgame(1)", "wait(3)", "setnum(after;[lives]+4)",
       "textout(back;Back with [lives] lives;10;10)"},
      {"//Cutscene count", "setnum(ticks;+1)"},
  }));
  g.sfx.push_back({"Rain.WAV", gamegen::makeTone(30.0, 8000)});
  for (int k = 2; k <= 5; ++k)
    g.sfx.push_back({"Rain" + std::to_string(k) + ".WAV", gamegen::makeTone(30.0, 8000)});
  // Thirty full-screen frames: at one frame a second the animation lasts 1500 ticks.
  for (int k = 1; k <= 30; ++k)
    g.gfx.push_back({"spin" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".png",
                     testpng(640, 480, 0xFF336699)});
  g.loose.push_back({"movie.dat", gamegen::zipArchive({{"intro.mpeg", "frames"}})});
  return g;
}

// How the game is set back. A load from slot 1 of the game saved before the row's commands (a
// row that saves again says so in its commands); a restart; a load, in a new engine on the same
// folders, of the game saved after the row's commands: what the file does not hold is then
// what a new engine starts with, not what the game before left in memory.
enum Ways { kLoad = 1, kRestart = 2, kBoth = 3, kFresh = 4 };

struct Probe {
  eng::Engine& s;
  FakeVideoPlayer* video;
  Ways way;
};

using Check = std::function<void(const Probe&)>;

// One state: the commands that set it, those run in the new game before it is looked at, and
// the look. "{way}" in a command is "load" or "restart"; a row whose commands hold it sets the
// game back itself. "ticks N" runs N ticks. A row may also look at the game one tick after the
// load, before its room is shown.
struct LeftoverRow {
  const char* name;
  int ways;
  std::vector<std::string> set;
  std::vector<std::string> after;
  Check check;
  Check soon = nullptr;
};

const eng::Rroomchar& bob(const Probe& p) { return p.s.roomchars.get(1); }

eng::floatpoint lamp(const Probe& p, int k) { return p.s.rooms.get(1).objekt.get(k).position; }

// The two lamps grouped with lamp2 100 to the right of lamp1, and the group moved to 300,300.
void keepsformation(const Probe& p) {
  EXPECT_EQ(lamp(p, 1), (eng::floatpoint{300, 300}));
  EXPECT_EQ(lamp(p, 2), (eng::floatpoint{400, 300})) << "lamp2 keeps its place in the group";
}

int loopsnamed(const eng::Engine& s, const std::string& name) {
  int n = 0;
  for (int k = 1; k <= 5; ++k) n += s.loopnames.get(k) == name ? 1 : 0;
  return n;
}

bool loopplays(const eng::Engine& s, const std::string& name) {
  plat::SoundSystem* sound = plat::services().sound;
  for (int k = 1; k <= 5; ++k)
    if (s.loopnames.get(k) == name && sound && sound->playing(s.loopchannels.get(k))) return true;
  return false;
}

const std::vector<LeftoverRow>& leftoverrows() {
  static const std::vector<LeftoverRow> rows = {
      {"mouse, pointer and menu on",
       kBoth,
       {"enablemouse(false)", "showmouse(false)", "enablemenu(false)"},
       {},
       [](const Probe& p) {
         EXPECT_FALSE(p.s.inputblocked);
         EXPECT_TRUE(p.s.mousevisible);
         EXPECT_TRUE(p.s.menuenabled);
       }},
      {"no screen shake",
       kBoth,
       {"jiggle(100;5)"},
       {},
       [](const Probe& p) {
         EXPECT_EQ(p.s.jiggleticks, 0);
         EXPECT_EQ(p.s.shakex, 0);
         EXPECT_EQ(p.s.shakey, 0);
       }},
      {"no character linked",
       kBoth,
       {"linkchar(bob;lamp1)"},
       {},
       [](const Probe& p) {
         EXPECT_FALSE(bob(p).islinked);
         EXPECT_EQ(bob(p).linkedto, "");
       }},
      {"no link cursor",
       kBoth,
       {"link(key)"},
       {},
       [](const Probe& p) {
         EXPECT_EQ(p.s.currentverb, "");
         EXPECT_EQ(p.s.linkitem, "");
         EXPECT_EQ(p.s.actiontext, "");
         EXPECT_EQ(p.s.cursoritem, 0);
         EXPECT_EQ(p.s.mouserec.currentbefehl, 1);
       }},
      // A load leaves the running cutscene to read on (below); a restart starts the start scene
      // in its place at once.
      {"no cutscene of the old game",
       kRestart,
       {"cutscene(leave{way})"},
       {},
       [](const Probe& p) {
         EXPECT_EQ(gameint("after").wert, 0) << "the old cutscene read on in the new game";
         EXPECT_EQ(p.s.cutmode.name_of_scene, "intro");
         EXPECT_EQ(consolelines("names no script"), 0) << "a cutscene of no name ran";
       }},
      {"no white flash",
       kBoth,
       {"starteffect(whiteflash;100;100)"},
       {},
       [](const Probe& p) {
         EXPECT_FALSE(p.s.effects.whiteflashon);
         EXPECT_EQ(p.s.effects.whiteflashalpha, 0);
       }},
      {"no frame animation of the old game",
       kBoth,
       {"playanimation(spin;1)"},
       {},
       [](const Probe& p) {
         EXPECT_FALSE(p.s.movie.active);
         EXPECT_EQ(p.s.movie.count, 0);
         EXPECT_EQ(p.s.movie.name, "");
         EXPECT_EQ(eng::imageslotofkey("ani_spin07.png"), -1) << "its frames left their slots";
       }},
      {"no video of the old game",
       kBoth,
       {"playavi(intro)"},
       {},
       [](const Probe& p) {
         EXPECT_EQ(p.s.videoticks, 0);
         ASSERT_NE(p.video, nullptr);
         EXPECT_EQ(p.video->plays, 1);
         EXPECT_FALSE(p.video->isplaying);
       }},
      // All five loops play on through a load; a restart stops every one, and forgets it.
      {"the loops of the old game",
       kBoth,
       {"loopsound(rain)", "loopsound(rain2)", "loopsound(rain3)", "loopsound(rain4)",
        "loopsound(rain5)"},
       {},
       [](const Probe& p) {
         const bool on = p.way != kRestart;
         plat::SoundSystem* sound = plat::services().sound;
         ASSERT_NE(sound, nullptr);
         for (int k = 1; k <= 5; ++k) {
           EXPECT_EQ(sound->playing(p.s.loopchannels.get(k)), on) << "loop " << k;
           EXPECT_EQ(p.s.loopnames.get(k).empty(), !on) << "loop " << k;
         }
       }},
      // A loop plays on through a load; a restart stops it, and the new game may loop it again.
      {"a loop sound loops",
       kBoth,
       {"loopsound(rain)"},
       {"loopsound(rain)"},
       [](const Probe& p) {
         EXPECT_EQ(loopsnamed(p.s, "rain"), 1);
         EXPECT_TRUE(loopplays(p.s, "rain"));
       }},
      {"the global inventories scrolled to their start",
       kBoth,
       {"additem(none;a)", "additem(none;b)", "additem(none;c)", "additem(none;d)",
        "additem(none;e)", "inv_down(3)", "additem(none;a;5)", "additem(none;b;5)",
        "additem(none;c;5)", "additem(none;d;5)", "showinv(5)", "inv_down(2)", "showinv(1)"},
       {},
       [](const Probe& p) {
         EXPECT_EQ(p.s.playername, eng::kNobody);
         EXPECT_EQ(p.s.inventoryscroll.get(1), 1);
         EXPECT_EQ(p.s.inventoryscroll.get(5), 1) << "the last of the five";
       }},
      {"character zoom free",
       kBoth,
       {"stopzooming(bob)"},
       {},
       [](const Probe& p) { EXPECT_FALSE(bob(p).stopzoom); }},
      {"effect shapes on",
       kBoth,
       {"enablefxshape(false)"},
       {},
       [](const Probe& p) { EXPECT_TRUE(p.s.fxshapesenabled); }},
      // The game files' values, or the engine's own where they give none.
      {"the author's settings",
       kRestart,
       {"scrollspeed(120)", "fadespeed(3)", "speechvolume(20)", "infotextcolor(10;20;30)",
        "textscenestyle(useitem)", "settransparency(10)", "particleview(back)"},
       {},
       [](const Probe& p) {
         EXPECT_EQ(p.s.particlesettings.particlelayer, 1) << "in front, as in a new game";
         EXPECT_EQ(p.s.scrollspeed, 4);
         EXPECT_TRUE(p.s.camerafollow);
         EXPECT_EQ(p.s.fadespeed, 40);
         EXPECT_EQ(p.s.speechvolume, 100);
         EXPECT_EQ(p.s.infotextcolor, kGameInfotextcolor);
         EXPECT_FALSE(p.s.textsceneitems);
         EXPECT_EQ(p.s.transparencyalpha, 127) << "50 percent in the game files";
         EXPECT_EQ(p.s.transparency, int64_t{127} << 24);
       }},
      // Settings a player may choose in a game's own options room are no part of a save game:
      // a load does not take them away.
      {"settings a script chose",
       kLoad,
       {"scrollspeed(120)", "speechvolume(20)", "infotextcolor(10;20;30)", "particleview(back)"},
       {},
       [](const Probe& p) {
         EXPECT_EQ(p.s.particlesettings.particlelayer, 4);
         EXPECT_EQ(p.s.scrollspeed, 20);
         EXPECT_FALSE(p.s.camerafollow);
         EXPECT_EQ(p.s.speechvolume, 20);
         EXPECT_EQ(p.s.infotextcolor, 0x1E140A);
       }},
      // A group's places are not in the file: the load lays them from where its members were
      // saved, whatever group held its slot in memory, or none.
      {"a group's formation",
       kFresh,
       {"moveobj(lamp2;200;200;0)", "ticks 2", "group(pair;lamp1;lamp2)"},
       {"moveobj(pair;300;300;0)", "ticks 5"},
       keepsformation},
      {"a group's formation, regrouped after the save",
       kLoad,
       {"moveobj(lamp2;200;200;0)", "ticks 2", "group(pair;lamp1;lamp2)", "savegame(1)",
        "moveobj(lamp1;0;0;0)", "ticks 2", "group(pair;lamp2;lamp1)"},
       {"moveobj(pair;300;300;0)", "ticks 5"},
       keepsformation},
      // How the zoom eases is not in the file: one saved short of its target fades on from
      // where it stood, in a new game's steps of 2, whatever the game before last asked.
      {"a zoom saved mid-fade",
       kFresh,
       {"starteffect(zoom;320;240;200;fade)", "ticks 10"},
       {},
       [](const Probe& p) {
         EXPECT_TRUE(p.s.effects.zoomon);
         EXPECT_EQ(p.s.effects.zoomist, 200);
       },
       [](const Probe& p) {
         EXPECT_GT(p.s.effects.zoomist, 120) << "it fades on";
         EXPECT_LE(p.s.effects.zoomist, 126) << "from where it stood, not at once";
         EXPECT_EQ(p.s.effects.zoomist % 2, 0) << "in steps of 2";
       }},
      {"a zoom saved mid-fade, then set to jump",
       kLoad,
       {"starteffect(zoom;320;240;200;fade)", "ticks 10", "savegame(1)",
        "starteffect(zoom;320;240;160)"},
       {},
       [](const Probe& p) { EXPECT_EQ(p.s.effects.zoomist, 200); },
       [](const Probe& p) {
         EXPECT_GT(p.s.effects.zoomist, 120) << "it fades on";
         EXPECT_LE(p.s.effects.zoomist, 126) << "from where it stood, not at once";
       }},
      // At rest on its target, it jumps as a new game's zoom does, not as the game before's
      // last zoom would.
      {"a zoom saved at rest",
       kLoad,
       {"starteffect(zoom;320;240;200)", "ticks 2", "savegame(1)",
        "starteffect(zoom;320;240;160;fadeslow)"},
       {"stopeffect(zoom)", "ticks 1"},
       [](const Probe& p) { EXPECT_EQ(p.s.effects.zoomist, 100) << "switched off, it jumps back"; },
       [](const Probe& p) { EXPECT_EQ(p.s.effects.zoomist, 200); }},
      // Switched off at 103 on a slow fade: back to 100, which steps of 2 would never reach.
      {"a zoom saved switched off on its way back",
       kFresh,
       {"starteffect(zoom;320;240;200;fadeslow)", "ticks 3", "stopeffect(zoom)"},
       {},
       [](const Probe& p) {
         EXPECT_FALSE(p.s.effects.zoomon);
         EXPECT_EQ(p.s.effects.zoomist, 100);
       },
       [](const Probe& p) {
         EXPECT_GT(p.s.effects.zoomist, 100) << "it fades back";
         EXPECT_LT(p.s.effects.zoomist, 103) << "from where it stood";
       }},
      // What came back right before: booleans, functions, screen effects.
      {"the game's own booleans",
       kBoth,
       {"setbool(dooropen;true)"},
       {},
       [](const Probe&) {
         ASSERT_NE(gamebool("dooropen"), nullptr);
         EXPECT_FALSE(gamebool("dooropen")->checked);
       }},
      {"no function of the old game",
       kBoth,
       {"function(count;*)"},
       {},
       [](const Probe& p) {
         for (const eng::Rfunction& f : p.s.scriptfunctions) EXPECT_NE(f.scriptname, "count");
       }},
      {"no other screen effect",
       kBoth,
       {"starteffect(negative)", "starteffect(super8)"},
       {},
       [](const Probe& p) {
         EXPECT_FALSE(p.s.effects.negativon);
         EXPECT_FALSE(p.s.effects.super8on);
       }},
  };
  return rows;
}

struct LeftoverCase {
  std::string name;
  Ways way;
  const LeftoverRow* row;
};

void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.name; }

std::vector<LeftoverCase> leftovercases() {
  std::vector<LeftoverCase> cases;
  for (const LeftoverRow& row : leftoverrows()) {
    if (row.ways & kLoad) cases.push_back({std::string(row.name) + " after a load", kLoad, &row});
    if (row.ways & kRestart)
      cases.push_back({std::string(row.name) + " after a restart", kRestart, &row});
    if (row.ways & kFresh)
      cases.push_back({std::string(row.name) + " after a load in a new engine", kFresh, &row});
  }
  return cases;
}

std::string withway(std::string command, bool restart) {
  const std::string key = "{way}";
  if (const size_t at = command.find(key); at != std::string::npos)
    command.replace(at, key.size(), restart ? "restart" : "load");
  return command;
}

// The game started, its room shown, and saved in slot 1.
class LeftoverGame : public HeadlessTest {
 protected:
  void SetUp() override {
    startengine();
    eng::docommand("savegame(1)");
  }
  // The game (anew on the same folders when one ran before) until its room is shown.
  void startengine() {
    engine.reset();
    HeadlessOptions options = writetestgame(dir, leftovergame());
    options.video = testing_support::fakevideoof(60);
    engine = std::make_unique<HeadlessEngine>(options);
    ASSERT_TRUE(engine->started());
    ASSERT_TRUE(engine->rununtil(
        [&] { return st().fadestate == eng::kFadeFull && gameint("ready").wert == 1; }, 3000))
        << st().gamestate << ", fade " << st().fadestate;
  }
  // A command of a row, or "ticks N".
  void run(const std::string& command) {
    if (command.starts_with("ticks "))
      engine->ticks(std::stoi(command.substr(6)));
    else
      eng::docommand(command);
  }
};

class LoadLeftovers : public LeftoverGame, public ::testing::WithParamInterface<LeftoverCase> {};

TEST_P(LoadLeftovers, ComesBackAsANewGameHasIt) {
  const LeftoverCase& c = GetParam();
  const bool restart = c.way == kRestart;
  bool itself = false;
  for (const std::string& command : c.row->set) {
    const std::string with = withway(command, restart);
    itself = itself || with != command;
    run(with);
  }
  if (c.way == kFresh) {
    eng::docommand("savegame(1)");
    ASSERT_NO_FATAL_FAILURE(startengine());
  }
  if (!itself) eng::docommand(restart ? "restart()" : "loadgame(1)");
  const std::string loaded = restart ? "Saveslot 99 loaded." : "Saveslot 1 loaded.";
  ASSERT_TRUE(engine->rununtil([&] { return consolelines(loaded) == 1; }, 1000));
  FakeVideoPlayer* video = dynamic_cast<FakeVideoPlayer*>(engine->video.get());
  if (c.row->soon) {
    engine->ticks(1);
    c.row->soon({st(), video, c.way});
  }
  ASSERT_TRUE(engine->rununtil(
      [&] { return st().fadestate == eng::kFadeFull && gameint("ready").wert == 1; }, 3000))
      << "the new game shows its room";
  engine->ticks(300);
  for (const std::string& command : c.row->after) run(command);
  engine->frame();
  c.row->check({st(), video, c.way});
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadLeftovers, ::testing::ValuesIn(leftovercases()),
                         NameFrom<&LeftoverCase::name>());

// A cutscene that loads the game reads on after its load, in the game loaded: a death scene
// that loads the last save and then says what happened. Its lines after the load see the
// values as saved, and the load is read once (the scene goes on from where it stood, not from
// its top, which would save and load again).
TEST_F(LeftoverGame, ACutsceneReadsOnAfterItsOwnLoadInTheGameLoaded) {
  eng::docommand("setnum(lives;5)");
  eng::docommand("cutscene(lastlife)");
  ASSERT_TRUE(engine->rununtil([&] { return consolelines("Saveslot 1 loaded.") == 1; }, 1000));
  EXPECT_TRUE(st().cutmode.incutscene) << "the load left the cutscene running";
  EXPECT_EQ(st().cutmode.name_of_scene, "lastlife");
  ASSERT_TRUE(engine->rununtil(
      [&] { return st().fadestate == eng::kFadeFull && !st().cutmode.incutscene; }, 3000))
      << "fade " << st().fadestate << ", cutscene " << st().cutmode.incutscene;
  engine->ticks(50);
  EXPECT_EQ(gameint("lives").wert, 3) << "as saved";
  EXPECT_EQ(gameint("after").wert, 7) << "the line after the load ran in the game loaded";
  const eng::RTextline* back = nullptr;
  for (long long k = 1; k <= 1000; ++k)
    if (st().textlines.get(k).name == "back") back = &st().textlines.get(k);
  ASSERT_NE(back, nullptr) << "the line the scene shows after the load";
  EXPECT_TRUE(back->zeigen);
  EXPECT_EQ(back->showntext, "Back with 3 lives");
  EXPECT_EQ(consolelines("Saveslot 1 loaded."), 1);
  EXPECT_EQ(consolelines("Game saved to slot 1."), 2) << "the set-up's save and the scene's";
  EXPECT_EQ(st().rooms.get(st().currentroom).name, "hall");
}

// The console holds the mouse off while it is open, a load typed there too; closing it gives
// the mouse back.
TEST_F(LeftoverGame, TheOpenConsoleKeepsTheMouseThroughALoadUntilItCloses) {
  st().devmode = true;
  constexpr int kDeveloperKey = 187;
  engine->presskey(kDeveloperKey);
  engine->frame();
  ASSERT_TRUE(st().konsole.active);
  eng::docommand("loadgame(1)");
  ASSERT_TRUE(engine->rununtil([&] { return consolelines("Saveslot 1 loaded.") == 1; }, 1000));
  EXPECT_TRUE(st().inputblocked) << "the console still has the mouse";
  EXPECT_FALSE(st().mousevisible);
  engine->presskey(kDeveloperKey);
  engine->frame();
  ASSERT_FALSE(st().konsole.active);
  EXPECT_FALSE(st().inputblocked);
  EXPECT_TRUE(st().mousevisible);
}

}  // namespace
