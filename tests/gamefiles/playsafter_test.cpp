// Whatever the game was doing when it was set back, it plays afterwards: on a generated game
// through the headless driver, each moment (a dialogue ending or open, a cutscene being skipped,
// the menu fading in, a text entry, a video, a room fade, a sub room, a walk, a character
// speaking, the console, a frame animation, a zoom, a slow motion, a shake) is followed by a
// restart, by a load in the same run, or by a save and a load in a new engine on the same
// folders, and then by one and the same probe as a player would try it: a dialogue lists its
// rows and the row chosen runs, a cutscene runs to its end, a click walks the player, Esc opens
// the menu and closes it, a text entry takes a line. State that no save holds must not outlive
// the load and keep the game from any of these.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamegen/gamegen.h"
#include "gamegen/media.h"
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

constexpr int kEscKey = 27;
constexpr int kEnterKey = 13;
constexpr int kConsoleKey = 187;
// The built-in menu of a 640 x 480 game: its panel's corner is at (200, 120).
constexpr eng::point kMenuFirstSlot{260, 128};
constexpr eng::point kMenuLoad{200 + 200, 120 + 30};
constexpr eng::point kMenuNew{200 + 200, 120 + 110};
// Open floor of the hall, far from where bob stands.
constexpr eng::point kFloorThere{500, 150};

// The rooms "hall" (all floor, bob standing at 300,400 as the player) and "yard", the sub room
// "den"; the video "intro" (a minute on the fake player) and the frame animation "spin". The
// dialogue "talk" has rows that set the game back and end it, in both orders; "ask", "later"
// and "asker" are the probe's dialogue, cutscene and text entry; "long" waits long enough to be
// skipped over some frames.
TestGame setbackgame() {
  using namespace gamelines;
  TestGame g;
  // A game font, so that the dialogue's rows have a height to be clicked in.
  g.texts["game.001"] = text(game001(1));
  g.fonts = {{1,
              {{"fontdata.001", text(fontdata(2))},
               {"font1.pn1", gamegen::makePng(16, 16, gamegen::Rgba{})},
               {"font1.pn2", gamegen::makePng(16, 16, gamegen::Rgba{})}}}};
  g.texts["game.002"] = text(game002(
      {characterblock("man"), roomcharblock("bob", "man", "hall", 300, 400, 1),
       roomblock("hall", std::string(96 * 48 * 2, '0')), roomblock("yard"), roomblock("den")}));
  g.texts["game.003"] = text(game003({
      {"//Cutscene intro", "loadroom(hall)", "setfocus(bob)", "setnum(ready;1)"},
      {"//Cutscene talk", "level(1) {", "row(1;Load, then end;true) { loadgame(1) endscene() }",
       "row(2;End, then load;true) { endscene() loadgame(1) }",
       "row(3;Restart, then end;true) { restart() endscene() }",
       "row(4;End, then restart;true) { endscene() restart() }", "}"},
      {"//Cutscene ask", "level(1) { row(1;Yes;true) { setnum(answered;+1) endscene() } }"},
      {"//Cutscene later", "wait(0.2)", "setnum(laterran;+1)"},
      {"//Cutscene asker", "entertext(line)"},
      {"//Cutscene long", "wait(4)", "setnum(longdone;1)"},
  }));
  // Ten small frames: at one frame a second the animation lasts 500 ticks.
  for (int k = 1; k <= 10; ++k)
    g.gfx.push_back({"spin" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".png",
                     testpng(16, 16, 0xFF336699)});
  g.loose.push_back({"movie.dat", gamegen::zipArchive({{"intro.mpeg", "frames"}})});
  return g;
}

// How the game is set back after the moment.
enum class Setback { restart, load, newengine };

class SetbackGame;

// One moment: what brings the game there, and, for a way the moment itself carries out (a
// dialogue row that loads, a line typed at the console), whether it did. `settle` runs once the
// new game shows its room, for what a player closes by hand before playing on.
struct SetbackMoment {
  const char* name;
  std::function<bool(SetbackGame&, Setback)> bring;
  std::function<void(SetbackGame&)> settle = nullptr;
};

struct MomentCase {
  std::string name;
  const SetbackMoment* moment;
  Setback way;
};

void PrintTo(const MomentCase& c, std::ostream* os) { *os << c.name; }

// The game folder is written once for every case: each engine gets folders of its own for the
// saves and the scratch files.
class SetbackGame : public ::testing::Test {
 public:
  static void SetUpTestSuite() { game = new SharedGameFolder(setbackgame()); }
  static void TearDownTestSuite() {
    delete game;
    game = nullptr;
  }

  eng::Engine& st() { return engine->st(); }

  // The engine (anew on the same folders when one ran before) until the hall is shown.
  void startengine() {
    engine.reset();
    engine = game->start(dir.path(), 60);
    ASSERT_TRUE(engine->started());
    ASSERT_TRUE(roomshown(3000)) << st().gamestate << ", fade " << st().fadestate;
  }

  bool roomshown(int maxframes) {
    return engine->rununtil(
        [&] { return st().fadestate == eng::kFadeFull && gameint("ready").wert == 1; }, maxframes);
  }

  // The rows of the dialogue listed, `count` of them, once it has faded in, as a player waits to
  // read them.
  bool rowslisted(int count) {
    return engine->rununtil(
        [&] {
          const eng::Rtextmode& t = st().textmode;
          return t.intextscene && t.phase == 2 && t.rowcount == count &&
                 st().textscenefadepos == st().textscenefadetotal;
        },
        300);
  }

  // A click on row k of the listed rows (k counts from the top), the dialogue laid out at the
  // foot of the screen.
  bool chooserow(int k) {
    const int32_t lh = st().fonts.get(st().defaultfont).patheight;
    EXPECT_GT(lh, 0) << "rows are as high as the font";
    const int32_t count = st().textmode.rowcount;
    return engine->moveto({320, 40}) &&
           engine->click({100, st().gameheight - (count - k + 1) * lh + lh / 2});
  }

  void developerkey() {
    engine->presskey(kConsoleKey);
    engine->frame();
  }

  // The probe: what a player tries once the game is back.
  void probe() {
    eng::Engine& s = st();
    ASSERT_TRUE(engine->rununtil([&] { return !s.cutmode.incutscene; }, 600))
        << "a cutscene of the moment still runs: " << s.cutmode.name_of_scene;

    eng::docommand("textscene(ask;0;0;0;0)");
    ASSERT_TRUE(rowslisted(1)) << "the dialogue lists no rows: phase " << s.textmode.phase
                               << ", rows " << s.textmode.rowcount << ", ending "
                               << s.textsceneending;
    ASSERT_TRUE(chooserow(1));
    ASSERT_TRUE(engine->rununtil(
        [&] { return gameint("answered").wert == 1 && !s.textmode.intextscene; }, 300))
        << "the row chosen did not run: answered " << gameint("answered").wert << ", phase "
        << s.textmode.phase;

    eng::docommand("cutscene(later)");
    ASSERT_TRUE(engine->rununtil(
        [&] { return gameint("laterran").wert == 1 && !s.cutmode.incutscene; }, 300))
        << "the cutscene did not run to its end: in cutscene " << s.cutmode.incutscene << ", wait "
        << s.actionwait;

    const eng::Rroomchar& bob = s.roomchars.get(1);
    ASSERT_EQ(s.playername, "bob");
    const eng::floatpoint from = bob.position;
    ASSERT_TRUE(engine->click(kFloorThere));
    engine->ticks(10);
    EXPECT_NE(bob.position, from) << "a click on the floor does not walk the player";

    engine->presskey(kEscKey);
    ASSERT_TRUE(engine->rununtil([&] { return s.menuopen; }, 100)) << "Esc opens no menu";
    engine->frames(40);
    engine->presskey(kEscKey);
    ASSERT_TRUE(engine->rununtil([&] { return !s.menuopen; }, 200)) << "Esc closes no menu";

    eng::docommand("function(asker)");
    ASSERT_TRUE(engine->rununtil([&] { return s.entertext.active; }, 100))
        << "the text entry does not open";
    engine->type("Mira");
    engine->presskey(kEnterKey);
    ASSERT_TRUE(engine->rununtil([&] { return !s.entertext.active; }, 100))
        << "Enter does not end the text entry";
    EXPECT_EQ(gameint("line").text, "Mira");
  }

 private:
  static SharedGameFolder* game;
  // The engine's folders, declared before the engine: they are removed only once the engine and
  // its file writer have gone.
  TempDir dir;

 public:
  std::unique_ptr<HeadlessEngine> engine;
};

SharedGameFolder* SetbackGame::game = nullptr;

// The dialogue "talk" with its rows listed.
bool opentalkdialogue(SetbackGame& t) {
  eng::docommand("textscene(talk;0;0;0;0)");
  EXPECT_TRUE(t.rowslisted(4));
  return false;
}

// A row of "talk" that sets the game back itself, the dialogue's fade under way: `first` the
// row that loads, then ends, `first` + 2 the one that restarts. A new engine loads a save made
// while the ending waits for the fade.
bool rowsetsback(SetbackGame& t, Setback way, int first) {
  opentalkdialogue(t);
  if (way == Setback::newengine) {
    eng::docommand("endscene()");
    EXPECT_TRUE(t.st().textsceneending);
    return false;
  }
  EXPECT_TRUE(t.chooserow(way == Setback::load ? first : first + 2));
  // A restart empties the action queue that holds the rest of its row: an endscene after it
  // never runs.
  if (way == Setback::restart && first == 1) return true;
  // The row runs while the dialogue fades out from whole; the load may follow in the same frame.
  EXPECT_TRUE(t.engine->rununtiltraced("endscene", 100)) << "the row ended the dialogue";
  return true;
}

const std::vector<SetbackMoment>& setbackmoments() {
  static const std::vector<SetbackMoment> moments = {
      {"a dialogue row that sets back, then ends",
       [](SetbackGame& t, Setback way) { return rowsetsback(t, way, 1); }},
      {"a dialogue row that ends, then sets back",
       [](SetbackGame& t, Setback way) { return rowsetsback(t, way, 2); }},
      {"a dialogue open", [](SetbackGame& t, Setback) { return opentalkdialogue(t); }},
      {"a cutscene being skipped",
       [](SetbackGame& t, Setback) {
         eng::docommand("cutscene(long)");
         t.engine->frames(2);
         t.engine->presskey(kEscKey);
         t.engine->frames(2);
         EXPECT_TRUE(t.st().cutmode.jumpover);
         EXPECT_TRUE(t.st().cutmode.incutscene);
         return false;
       }},
      // The menu holds the game: a player sets it back with its buttons.
      {"the menu fading in",
       [](SetbackGame& t, Setback way) {
         t.engine->presskey(kEscKey);
         t.engine->frames(2);
         EXPECT_TRUE(t.st().menuopen);
         EXPECT_LT(t.st().menufadepos, t.st().menufadetotal) << "still fading in";
         if (way == Setback::newengine) return false;
         if (way == Setback::load) {
           EXPECT_TRUE(t.engine->click(kMenuFirstSlot));
           t.engine->frame();
           EXPECT_TRUE(t.engine->click(kMenuLoad));
         } else {
           EXPECT_TRUE(t.engine->click(kMenuNew));
           t.engine->frame();
           t.engine->type("y");
         }
         t.engine->frame();
         return true;
       }},
      {"a text entry open",
       [](SetbackGame& t, Setback) {
         eng::docommand("function(asker)");
         EXPECT_TRUE(t.engine->rununtil([&] { return t.st().entertext.active; }, 100));
         t.engine->type("Bob");
         t.engine->frame();
         return false;
       }},
      {"a video",
       [](SetbackGame& t, Setback) {
         eng::docommand("playavi(intro)");
         t.engine->frames(5);
         EXPECT_GT(t.st().videoticks, 0);
         return false;
       }},
      {"a room fade",
       [](SetbackGame& t, Setback) {
         eng::docommand("loadroom(yard)");
         t.engine->frames(3);
         EXPECT_EQ(t.st().fadestate, eng::kFadeOut);
         return false;
       }},
      {"a sub room shown",
       [](SetbackGame& t, Setback) {
         eng::docommand("subroom(den)");
         EXPECT_TRUE(t.engine->rununtil([&] { return t.st().subroomshown; }, 100));
         t.engine->frames(30);
         return false;
       }},
      {"a walk",
       [](SetbackGame& t, Setback) {
         EXPECT_TRUE(t.engine->click({100, 100}));
         t.engine->ticks(5);
         EXPECT_NE(t.st().roomchars.get(1).walkpixel, (eng::floatpoint{0, 0})) << "on the way";
         return false;
       }},
      // Lines long enough to outlast every wait of the probe, were they left to be said.
      {"a character speaking",
       [](SetbackGame& t, Setback) {
         const std::string line(600, 'a');
         eng::docommand("speech(bob;" + line + ")");
         eng::docommand("offspeech(10;10;" + line + ")");
         t.engine->ticks(3);
         EXPECT_GT(t.st().roomchars.get(1).speaktime, 1000);
         EXPECT_GT(t.st().offspeechtime, 1000);
         return false;
       }},
      // A developer types the setback at the console, and closes it afterwards.
      {"the console open",
       [](SetbackGame& t, Setback way) {
         t.st().devmode = true;
         t.developerkey();
         EXPECT_TRUE(t.st().konsole.active);
         if (way == Setback::newengine) return false;
         t.engine->type(way == Setback::load ? "loadgame(1)" : "restart()");
         t.engine->presskey(kEnterKey);
         t.engine->frame();
         return true;
       },
       [](SetbackGame& t) {
         if (t.st().konsole.active) t.developerkey();
         EXPECT_FALSE(t.st().konsole.active);
       }},
      {"a frame animation",
       [](SetbackGame& t, Setback) {
         eng::docommand("playanimation(spin;1)");
         t.engine->frames(5);
         EXPECT_TRUE(t.st().movie.active);
         return false;
       }},
      {"a zoom fading",
       [](SetbackGame& t, Setback) {
         eng::docommand("starteffect(zoom;320;240;200;fade)");
         t.engine->ticks(5);
         EXPECT_TRUE(t.st().effects.zoomon);
         return false;
       }},
      // The game's clock slowed.
      {"a slow motion",
       [](SetbackGame& t, Setback) {
         eng::docommand("starteffect(slowmotion;100)");
         t.engine->ticks(5);
         EXPECT_TRUE(t.st().effects.slowmotionon);
         return false;
       }},
      {"a shake",
       [](SetbackGame& t, Setback) {
         eng::docommand("jiggle(100;5)");
         t.engine->ticks(2);
         EXPECT_GT(t.st().jiggleticks, 0);
         return false;
       }},
  };
  return moments;
}

std::vector<MomentCase> setbackcases() {
  std::vector<MomentCase> cases;
  for (const SetbackMoment& m : setbackmoments()) {
    cases.push_back({std::string(m.name) + ", then a restart", &m, Setback::restart});
    cases.push_back({std::string(m.name) + ", then a load", &m, Setback::load});
    cases.push_back(
        {std::string(m.name) + ", then a load in a new engine", &m, Setback::newengine});
  }
  return cases;
}

class PlaysAfterASetback : public SetbackGame, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(PlaysAfterASetback, TheGamePlaysOn) {
  const MomentCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(startengine());
  eng::docommand("savegame(1)");
  const bool itself = c.moment->bring(*this, c.way);
  ASSERT_FALSE(HasFailure()) << "the moment was not reached";
  if (c.way == Setback::newengine) {
    eng::docommand("savegame(1)");
    ASSERT_NO_FATAL_FAILURE(startengine());
  }
  if (!itself) eng::docommand(c.way == Setback::restart ? "restart()" : "loadgame(1)");
  const std::string loaded =
      c.way == Setback::restart ? "Saveslot 99 loaded." : "Saveslot 1 loaded.";
  ASSERT_TRUE(engine->rununtil([&] { return consolelines(loaded) == 1; }, 1000))
      << "the game was not set back";
  ASSERT_TRUE(roomshown(3000)) << "the new game shows no room: fade " << st().fadestate;
  if (c.moment->settle) c.moment->settle(*this);
  probe();
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaysAfterASetback, ::testing::ValuesIn(setbackcases()),
                         NameFrom<&MomentCase::name>());

// A dialogue the save holds comes back as saved: its rows listed and faded in whole, whatever
// dialogue was ending when the game was loaded, and in a new engine too, where no dialogue ran
// before to leave a fade behind.
struct SavedDialogueCase {
  const char* name;
  bool newengine;
};

void PrintTo(const SavedDialogueCase& c, std::ostream* os) { *os << c.name; }

class ADialogueTheSaveHolds : public SetbackGame,
                              public ::testing::WithParamInterface<SavedDialogueCase> {};

TEST_P(ADialogueTheSaveHolds, ShowsAsSaved) {
  ASSERT_NO_FATAL_FAILURE(startengine());
  opentalkdialogue(*this);
  eng::docommand("savegame(1)");
  if (GetParam().newengine) {
    ASSERT_NO_FATAL_FAILURE(startengine());
    eng::docommand("loadgame(1)");
  } else {
    ASSERT_TRUE(chooserow(2)) << "the row that ends the dialogue, then loads";
  }
  ASSERT_TRUE(engine->rununtil([&] { return consolelines("Saveslot 1 loaded.") == 1; }, 1000));
  ASSERT_TRUE(roomshown(3000));
  EXPECT_TRUE(rowslisted(4)) << "phase " << st().textmode.phase << ", in dialogue "
                             << st().textmode.intextscene << ", ending " << st().textsceneending;
  EXPECT_EQ(st().textmode.name_of_scene, "talk");
  EXPECT_EQ(st().textscenealpha, 255) << "its rows are seen";
  EXPECT_FALSE(st().textsceneending);
  EXPECT_EQ(st().textmode.itemsize, 50) << "as a textscene without a size makes it";
}

INSTANTIATE_TEST_SUITE_P(Cases, ADialogueTheSaveHolds,
                         ::testing::Values(SavedDialogueCase{"LoadedWhileADialogueEnds", false},
                                           SavedDialogueCase{"LoadedInANewEngine", true}),
                         NameFrom<&SavedDialogueCase::name>());

// The dialogue's box is laid out relative to the box before it ("+20" moves it 20 pixels on):
// after a setback, from a new game's box, whatever box the game played before left, so that the
// same script lays it out alike after a load in the same run and in a new engine.
struct BoxSetbackCase {
  const char* name;
  Setback way;
};

void PrintTo(const BoxSetbackCase& c, std::ostream* os) { *os << c.name; }

class ADialogueBox : public SetbackGame, public ::testing::WithParamInterface<BoxSetbackCase> {};

TEST_P(ADialogueBox, IsLaidOutAfreshAfterASetback) {
  const Setback way = GetParam().way;
  ASSERT_NO_FATAL_FAILURE(startengine());
  eng::docommand("savegame(1)");
  eng::docommand("textscene(talk;100;60;200;30)");
  eng::docommand("endscene()");
  ASSERT_FALSE(st().textmode.intextscene) << "ended before its fade began";
  if (way == Setback::newengine) {
    eng::docommand("savegame(1)");
    ASSERT_NO_FATAL_FAILURE(startengine());
  }
  eng::docommand(way == Setback::restart ? "restart()" : "loadgame(1)");
  ASSERT_TRUE(engine->rununtil(
      [&] {
        return consolelines(way == Setback::restart ? "Saveslot 99 loaded."
                                                    : "Saveslot 1 loaded.") == 1;
      },
      1000));
  ASSERT_TRUE(roomshown(3000));
  ASSERT_TRUE(engine->rununtil([&] { return !st().cutmode.incutscene; }, 600));
  eng::docommand("textscene(ask;+20;+10;+300;0)");
  const eng::Rtextmode& t = st().textmode;
  EXPECT_EQ(t.x, 20);
  EXPECT_EQ(t.y, 10);
  EXPECT_EQ(t.width, 300);
}

INSTANTIATE_TEST_SUITE_P(Cases, ADialogueBox,
                         ::testing::Values(BoxSetbackCase{"Restart", Setback::restart},
                                           BoxSetbackCase{"Load", Setback::load},
                                           BoxSetbackCase{"LoadInANewEngine", Setback::newengine}),
                         NameFrom<&BoxSetbackCase::name>());

}  // namespace
