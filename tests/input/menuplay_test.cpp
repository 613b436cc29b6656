// The keyboard and the built-in menu on a generated game through the window's events: Esc opens
// the menu over the game and the ticks stop, a slot name typed reaches "saves.ini" with a save,
// and the developer gesture counted by the game's own ticks opens the console.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "gamefiles/savewrite.h"
#include "scripting/dispatch.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "gamegen/zipwriter.h"
#include "platform/openal/sound_channels.h"
#include "support/casename.h"
#include "support/fakevideo.h"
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

// ---- Console lines under whatever is open ------------------------------------------------------

// What is open over the game when the developer types a line at the console.
enum class Opened { menu, menubox, dialogue, textentry, video, fade };

struct UnderCase {
  std::string name;
  Opened opened;
  std::string typed;
  // The room shown once everything has settled: "" none, nullptr the one the open state leaves
  // (the hall, or the yard a fade under way goes to).
  const char* room;
  bool closes = false;  // the line closes the game
};

void PrintTo(const UnderCase& c, std::ostream* os) { *os << c.name; }

// Rooms "hall" and "yard"; the intro shows the hall and starts a loop that counts `ticks`;
// "talk" is a dialogue of one row; "clip" a video the player plays for a minute.
TestGame undergame() {
  TestGame g;
  g.texts["game.002"] = gamelines::text(
      gamelines::game002({gamelines::roomblock("hall"), gamelines::roomblock("yard")}));
  g.texts["game.003"] = gamelines::text(gamelines::game003({
      {"//Cutscene intro", "loadroom(hall)", "setnum(ready;1)", "function(count;*)"},
      {"//Cutscene count", "setnum(ticks;+1)"},
      {"//Cutscene talk", "level(1) { row(1;Hello;true) {setnum(said;1)} }"},
      {"//Cutscene scene", "setnum(seen;1)"},
  }));
  g.loose.push_back({"movie.dat", gamegen::zipArchive({{"clip.avi", "frames"}})});
  return g;
}

// The hall shown, the count running and slot 1 saved, in developer mode.
class HallPlays : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessOptions options = writetestgame(dir, undergame());
    options.video = testing_support::fakevideoof(60);
    engine = std::make_unique<HeadlessEngine>(options);
    ASSERT_TRUE(engine->started());
    ASSERT_TRUE(
        engine->rununtil([&] { return standing("hall") && gameint("ready").wert == 1; }, 2000))
        << "stuck in " << st().gamestate << ", fade " << st().fadestate;
    st().moviestore.name[1] = "clip";
    st().moviestore.endung[1] = "avi";
    st().devmode = true;
    eng::docommand("savegame(1)");
  }

  // The room of that name shown whole; "" no room shown.
  bool standing(const std::string& room) {
    const eng::Engine& s = st();
    if (room.empty()) return s.fadestate == eng::kFadeEmpty && s.queuedcountdown == 0;
    return s.fadestate == eng::kFadeFull && s.rooms.has(s.currentroom) &&
           s.rooms.get(s.currentroom).name == room;
  }

  // Opens what the case names, as the player or a script would.
  void open(Opened what) {
    eng::Engine& s = st();
    switch (what) {
      case Opened::menu:
      case Opened::menubox:
        engine->presskey(27);
        engine->frames(30);
        ASSERT_TRUE(s.menuopen);
        if (what == Opened::menu) break;
        ASSERT_TRUE(engine->click(kNewButton));
        engine->frame();
        ASSERT_TRUE(s.menuconfirm);
        break;
      case Opened::dialogue:
        eng::docommand("textscene(talk)");
        ASSERT_TRUE(engine->rununtil([&] { return s.textmode.phase == 2; }, 500));
        break;
      case Opened::textentry:
        eng::docommand("entertext(name)");
        ASSERT_TRUE(s.entertext.active);
        break;
      case Opened::video:
        eng::docommand("playavi(clip)");
        ASSERT_GT(s.videoticks, 0);
        break;
      case Opened::fade:
        eng::docommand("loadroom(yard)");
        engine->frames(2);
        ASSERT_NE(s.fadestate, eng::kFadeFull);
        break;
    }
  }

  // What a player does to close what is still open: Esc for the menu (unless it is already
  // fading out), the text entry and the video (whose Esc also opens the menu over a room that
  // stands); a dialogue and a fade are left to run.
  void closeopened() {
    const eng::Engine& s = st();
    const auto open = [&] {
      return (s.menuopen && s.menufadein) || s.entertext.active || s.videoticks > 0;
    };
    for (int i = 0; i < 3 && open(); ++i) {
      engine->presskey(27);
      engine->frames(2);
    }
  }
};

class ConsoleUnder : public HallPlays, public ::testing::WithParamInterface<UnderCase> {};

TEST_P(ConsoleUnder, TheLineTakesEffectAndTheGamePlaysOnOnceClosed) {
  const UnderCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(open(c.opened));
  engine->presskey(187);
  engine->frame();
  ASSERT_TRUE(st().konsole.active) << "the developer key opens the console over it";
  engine->type(c.typed);
  engine->presskey(13);
  engine->frame();
  if (c.closes) {
    EXPECT_TRUE(engine->rununtil([&] { return engine->destroyed(); }, 200));
    return;
  }
  const eng::stringlist& lines = st().konsole.liste;
  ASSERT_NE(std::find(lines.begin(), lines.end(), c.typed), lines.end()) << "the line ran";
  engine->presskey(27);
  engine->frame();
  ASSERT_FALSE(st().konsole.active);
  closeopened();
  const std::string room = c.room ? c.room : c.opened == Opened::fade ? "yard" : "hall";
  const eng::Engine& s = st();
  ASSERT_TRUE(engine->rununtil(
      [&] { return standing(room) && !s.menuopen && s.videoticks == 0 && !s.entertext.active; },
      2000))
      << "fade " << s.fadestate << ", room " << s.currentroom << ", menu " << s.menuopen
      << ", video " << s.videoticks << ", text entry " << s.entertext.active;
  EXPECT_FALSE(s.menuconfirm) << "no question is left behind";
  EXPECT_FALSE(dynamic_cast<plat::SoundChannels&>(*engine->sound).paused())
      << "the sound plays again";
  const int32_t ticks = gameint("ticks").wert;
  engine->ticks(10);
  EXPECT_GT(gameint("ticks").wert, ticks) << "the game plays on";
  // And the menu opens and closes again over a room that stands.
  if (room.empty() || !s.menuenabled || s.textmode.intextscene) return;
  engine->presskey(27);
  engine->frames(30);
  EXPECT_TRUE(s.menuopen);
  engine->presskey(27);
  EXPECT_TRUE(engine->rununtil([&] { return !s.menuopen; }, 200));
}

std::vector<UnderCase> undercases() {
  const std::pair<Opened, std::string> opened[] = {
      {Opened::menu, "menu"},         {Opened::menubox, "menu question"},
      {Opened::dialogue, "dialogue"}, {Opened::textentry, "text entry"},
      {Opened::video, "video"},       {Opened::fade, "fade"},
  };
  std::vector<UnderCase> cases;
  for (const auto& [what, name] : opened) {
    const char* keep = nullptr;
    cases.push_back({name + " restart", what, "restart()", "hall"});
    cases.push_back({name + " loadgame", what, "loadgame(1)", "hall"});
    cases.push_back({name + " loadgame of an empty slot", what, "loadgame(7)", keep});
    cases.push_back({name + " loadroom", what, "loadroom(yard)", "yard"});
    cases.push_back({name + " unloadroom", what, "unloadroom()", what == Opened::fade ? keep : ""});
    cases.push_back({name + " savegame", what, "savegame(2)", keep});
    cases.push_back({name + " enablemenu false", what, "enablemenu(false)", keep});
    cases.push_back({name + " textscene", what, "textscene(talk)", keep});
    cases.push_back({name + " cutscene", what, "cutscene(scene)", keep});
    cases.push_back({name + " quit", what, "quit()", keep, true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Lines, ConsoleUnder, ::testing::ValuesIn(undercases()),
                         NameFrom<&UnderCase::name>{});

// A line that sends the menu off while its yes/no box asks: from the next tick on, while the
// menu still fades out, the box is gone and the sound plays again, not only once the fade-out
// has ended.
class ConsoleSendsTheMenuOff : public ConsoleUnder {};

TEST_P(ConsoleSendsTheMenuOff, TheBoxGoesAndTheSoundPlaysWhileTheMenuFadesOut) {
  eng::Engine& s = st();
  s.menufadetotal = 200;  // a fade-out of many ticks
  ASSERT_NO_FATAL_FAILURE(open(Opened::menubox));
  auto& sound = dynamic_cast<plat::SoundChannels&>(*engine->sound);
  ASSERT_TRUE(sound.paused());
  engine->presskey(187);
  engine->frame();
  ASSERT_TRUE(s.konsole.active);
  engine->type(GetParam().typed);
  engine->presskey(13);
  engine->frame();
  engine->ticks(1);
  ASSERT_TRUE(s.menuopen && !s.menufadein)
      << "the menu is on its way out: open " << s.menuopen << ", fading in " << s.menufadein;
  EXPECT_FALSE(s.menuconfirm) << "the box is no longer asked";
  EXPECT_FALSE(sound.paused()) << "the sound plays again";
  engine->presskey(27);
  engine->frame();
  ASSERT_FALSE(s.konsole.active);
  EXPECT_TRUE(s.menuopen && !s.menufadein && !s.menuconfirm) << "Esc brings back neither";
  EXPECT_FALSE(sound.paused());
}

std::vector<UnderCase> sendoffcases() {
  std::vector<UnderCase> cases;
  for (const char* typed : {"restart()", "loadgame(1)", "loadroom(yard)", "unloadroom()",
                            "enablemenu(false)", "textscene(talk)", "cutscene(scene)"})
    cases.push_back({typed, Opened::menubox, typed, nullptr});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Lines, ConsoleSendsTheMenuOff, ::testing::ValuesIn(sendoffcases()),
                         NameFrom<&UnderCase::name>{});

// ---- The menu's LOAD of a save that cannot be read ---------------------------------------------

// How slot 1's file is spoilt before the menu loads it.
enum class Spoilt { damaged, cutshort, cutbefore, folder, looplink, gone, nopermission };

struct SpoiltCase {
  std::string name;
  Spoilt how;
  std::string why;  // in the console line that names the slot
  // Spoilt::cutbefore: the file is kept up to the first line that starts with this ("" none).
  std::string before = "";
};

void PrintTo(const SpoiltCase& c, std::ostream* os) { *os << c.name; }

class MenuLoadsASpoiltSave : public HallPlays, public ::testing::WithParamInterface<SpoiltCase> {
 protected:
  void spoil(Spoilt how, const std::string& before = "") {
    const std::filesystem::path file = std::filesystem::path(st().userfolder) / "saves/save.001";
    const auto writefile = [&](const std::string& bytes) {
      dir.write(std::filesystem::relative(file, dir.path()).string(), bytes);
    };
    const std::string whole = TempDir::read(file);
    ASSERT_FALSE(whole.empty());
    std::filesystem::remove(file);
    switch (how) {
      case Spoilt::damaged:
        writefile("x");
        break;
      case Spoilt::cutshort:
        writefile(whole.substr(0, whole.size() / 2));
        break;
      case Spoilt::cutbefore: {
        std::size_t at = 0;
        if (!before.empty()) {
          at = whole.find("\r\n" + before);
          ASSERT_NE(at, std::string::npos) << "the save has no line " << before;
          at += 2;
        }
        writefile(whole.substr(0, at));
        break;
      }
      case Spoilt::folder:
        std::filesystem::create_directories(file / "inside");
        break;
      case Spoilt::looplink:  // unreadable, for root too
        std::filesystem::create_symlink(file.filename(), file);
        break;
      case Spoilt::gone:
        break;
      case Spoilt::nopermission:
        writefile(whole);
        std::filesystem::permissions(file, std::filesystem::perms::none);
        // Root reads a file whatever its mode: the folder and the link stand for it there.
        if (std::ifstream(file).good()) GTEST_SKIP() << "the file stays readable (run as root)";
        break;
    }
  }
};

TEST_P(MenuLoadsASpoiltSave, AsksForNothingAndTheGamePlaysOn) {
  const SpoiltCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(spoil(c.how, c.before));
  if (IsSkipped()) return;
  eng::docommand("setnum(mark;50)");
  engine->presskey(27);
  engine->frames(30);
  ASSERT_TRUE(st().menuopen);
  ASSERT_EQ(st().saveslot, 1);
  ASSERT_TRUE(engine->click(kLoadButton));
  engine->frame();
  EXPECT_FALSE(st().menuopen) << "the menu closes";
  EXPECT_EQ(consolelines("Saveslot 1 could not be"), 1) << "one line names the slot";
  EXPECT_EQ(consolelines(c.why), 1) << "and says why";
  EXPECT_TRUE(st().queuedcommand.empty()) << "no request waits";
  const int32_t ticks = gameint("ticks").wert;
  for (int i = 0; i < 30; ++i) {
    engine->ticks(1);
    ASSERT_TRUE(standing("hall")) << "the room stays shown, tick " << i << ", fade "
                                  << st().fadestate;
  }
  EXPECT_GT(gameint("ticks").wert, ticks) << "the game plays on";
  EXPECT_EQ(gameint("mark").wert, 50) << "its variables as they were";
  EXPECT_EQ(gameint("ready").wert, 1);
  EXPECT_EQ(consolelines("loaded."), 0) << "nothing is loaded, the restart point neither";
  EXPECT_FALSE(st().menuopen);
}

// Files that are there but read no whole save: damaged, or cut short inside a line or between
// two records (every save ends with its "d" record).
std::vector<SpoiltCase> unreadablecases() {
  const std::string cut = "could not be loaded, line ";
  const std::string beforelast = ": the file ends before its last record; nothing was changed.";
  return {
      {"damaged", Spoilt::damaged, cut},
      {"cut short", Spoilt::cutshort, cut},
      {"empty", Spoilt::cutbefore, cut + "1: the file is empty; nothing was changed."},
      {"cut after the header", Spoilt::cutbefore, beforelast, "t;"},
      {"cut before the text lines", Spoilt::cutbefore, beforelast, "z;"},
      {"cut before the rooms", Spoilt::cutbefore, beforelast, "r;"},
      {"cut before the particles", Spoilt::cutbefore, beforelast, "x\r\n"},
      {"cut before the language", Spoilt::cutbefore, beforelast, "l;"},
      {"the whole but its last line", Spoilt::cutbefore, beforelast, "d;"},
  };
}

std::vector<SpoiltCase> spoiltcases() {
  std::vector<SpoiltCase> cases = unreadablecases();
  cases.insert(cases.end(), {{"a folder in its place", Spoilt::folder, "Is a directory"},
                             {"a link to itself", Spoilt::looplink, "Too many levels"},
                             {"gone", Spoilt::gone, "No such file or directory"},
                             {"no permission", Spoilt::nopermission, "Permission denied"}});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuLoadsASpoiltSave, ::testing::ValuesIn(spoiltcases()),
                         NameFrom<&SpoiltCase::name>{});

// A script's load of the same files, with the hall shown: the game is as it was, to every value a
// save holds, nothing waits for the room to fade out, and one line names the slot and why.
class ScriptLoadsASpoiltSave : public MenuLoadsASpoiltSave {};

TEST_P(ScriptLoadsASpoiltSave, ChangesNothingAndSaysWhy) {
  const SpoiltCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(spoil(c.how, c.before));
  eng::docommand("setnum(mark;50)");
  const std::string before = eng::composesavegame();
  eng::docommand("loadgame(1)");
  EXPECT_TRUE(eng::composesavegame() == before) << "the game changed";
  EXPECT_EQ(st().fadestate, eng::kFadeFull) << "the room does not fade out";
  EXPECT_TRUE(st().queuedcommand.empty()) << "no request waits";
  EXPECT_EQ(consolelines("Saveslot 1 could not be"), 1) << "one line names the slot";
  EXPECT_EQ(consolelines(c.why), 1) << "and says why";
  engine->ticks(30);
  EXPECT_TRUE(standing("hall"));
  EXPECT_EQ(gameint("mark").wert, 50);
  EXPECT_EQ(consolelines("loaded."), 0);
}

INSTANTIATE_TEST_SUITE_P(Script, ScriptLoadsASpoiltSave, ::testing::ValuesIn(unreadablecases()),
                         NameFrom<&SpoiltCase::name>{});

}  // namespace
