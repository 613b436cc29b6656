// Shut-down on the headless driver, as the program runs it: the close decision
// in every game state, what an ordinary and a forced close release, the scratch
// tree gone once the window is destroyed, a quit from inside a tick and a close
// together with a script update in the same second, the running marker
// shared by every game of the "Tavrik Games" folder, and the close that runs
// when the window goes from under the game (tests/input/realwindow_test.cpp
// takes the real program through it).
#include "shell/shutdown.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "gamegen/media.h"
#include "platform/files/fileinstancelock.h"
#include "platform/sound.h"
#include "state/settings.h"
#include "state/statenames.h"
#include "platform/registry.h"
#include "shell/windowevents.h"
#include "support/casename.h"
#include "support/gamelines.h"
#include "support/heldfiles.h"
#include "support/readstate.h"
#include "support/testgame.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

bool present(const fs::path& p) { return fs::exists(fs::symlink_status(p)); }

void touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

plat::WindowEvent closebutton() {
  plat::WindowEvent e;
  e.kind = plat::EventKind::closeRequested;
  return e;
}

class Shutdown : public HeadlessTest {
 protected:
  fs::path games() { return dir / "documents" / "Tavrik Games"; }
  fs::path marker() { return games() / "ichlaufe.txt"; }

  // The game started and played up to "ingame", with config.cfg lines written
  // beforehand.
  void play(const std::vector<std::pair<std::string, std::string>>& config = {},
            const TestGame& game = {}, plat::Files* writerfiles = nullptr) {
    HeadlessOptions o = writetestgame(dir, game);
    o.writerfiles = writerfiles;
    fs::permissions(o.program, fs::perms(0755));
    fs::create_directories(games() / "Test Game");
    for (const auto& [key, value] : config)
      eng::writesetting("config.cfg", games() / "Test Game", key, value);
    engine = std::make_unique<HeadlessEngine>(o);
    ASSERT_TRUE(engine->started());
    ASSERT_TRUE(engine->rununtil([&] { return st().gamestate == eng::kIngame; }, 2000));
  }

  // Until the window is destroyed; false when it never was.
  bool rununtildestroyed(int maxframes = 500) {
    return engine->rununtil([&] { return engine->destroyed(); }, maxframes);
  }
};

// ---- The close decision and what it releases
// --------------------------------------------------

struct CloseCase {
  const char* name;
  const char* gamestate;  // nullptr: played into the game
  bool forced;
  bool closes;
};

class Close : public Shutdown, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Close, ReleasesWhatItsKindReleases) {
  const CloseCase& c = GetParam();
  play();
  if (c.gamestate) {
    st().gamestate = c.gamestate;
    st().loadingfade = 100;  // the loading screen's fade stays under way
  }
  st().forceclose = c.forced;
  // A sound, a script and a console line that an ordinary close frees.
  const fs::path tone = dir.write("tone.wav", gamegen::makeTone(0.25));
  const plat::SoundHandle h = engine->sound->createStream(tone);
  ASSERT_NE(h, 0u);
  st().cutscenes[4000].skript = {"x()"};
  st().konsole.liste.push_back("a line");
  // The scratch tree as the loader leaves it, with more than the loader makes,
  // and a link out.
  const fs::path scratch = st().tempfolder;
  dir.write("keep/precious.txt", "stays");
  for (const char* f : {"gfx.png", "fonts/font1.pn1", "music/title.ogg", "ani/a/b/frame1.png"})
    touch(scratch / f);
  fs::create_directory_symlink(dir / "keep", scratch / "out");

  engine->inject(closebutton());
  engine->frames(3);

  EXPECT_EQ(engine->closed(), c.closes);
  EXPECT_EQ(engine->destroyed(), c.closes);
  // Refused, the loading states go on as they would (the loading screen moves them).
  EXPECT_EQ(st().gamestate == eng::kClosing, c.closes) << st().gamestate;
  EXPECT_EQ(present(marker()), !c.closes);
  EXPECT_EQ(engine->lock.held(), !c.closes);
  EXPECT_EQ(present(scratch), !c.closes);
  EXPECT_EQ(TempDir::read(dir / "keep/precious.txt"), "stays") << "the link was not followed";
  const bool released = c.closes && !c.forced;
  EXPECT_EQ(engine->sound->length(h) > 0.0, !released) << "sound freed";
  EXPECT_EQ(st().cutscenes.get(4000).skript.empty(), released) << "scripts freed";
  EXPECT_EQ(st().konsole.liste.empty(), released) << "console lines freed";
}

const CloseCase kCloses[] = {
    {"prepreloading", "prepreloading", false, false},
    {"preloading", "preloading", false, false},
    {"loading", "loading", false, false},
    {"isloading", "isloading", false, false},
    {"loadingdone", "loadingdone", false, false},
    {"in game", nullptr, false, true},
    {"forced while loading", "isloading", true, true},
    {"forced in game", nullptr, true, true},
};

INSTANTIATE_TEST_SUITE_P(Shutdown, Close, ::testing::ValuesIn(kCloses),
                         NameFrom<&CloseCase::name>{});

// ---- Closes asked for from inside a tick
// ------------------------------------------------------

TEST_F(Shutdown, AQuitInAScriptEndsTheTickAndTheProgramWithoutRunningOn) {
  play();
  eng::Engine& e = st();
  e.cutscenes[4001].name = "bye";
  e.cutscenes[4001].skript = {"setnum(before;1) quit() setnum(after;1)", "setnum(later;1)"};
  e.cutmode.incutscene = true;
  e.cutmode.name_of_scene = "bye";
  e.cutmode.position = {0, 1};
  e.actionqueue = {"setnum(queued;1)"};
  ASSERT_TRUE(rununtildestroyed());
  std::vector<std::string> ran;
  for (const auto& t : e.scriptrun.trace) ran.push_back(t.command);
  EXPECT_NE(std::find(ran.begin(), ran.end(), "quit()"), ran.end());
  for (const char* never : {"setnum(after;1)", "setnum(later;1)", "setnum(queued;1)"})
    EXPECT_EQ(std::find(ran.begin(), ran.end(), never), ran.end()) << never;
  EXPECT_FALSE(present(marker()));
}

TEST_F(Shutdown, ACloseAndAnUpdateInTheSameSecond) {
  play({{"EditorLink", "1"}});
  const fs::path program = dir / "program";
  dir.write("program/twowhales", "");
  dir.write("program/updatescript.txt", "0intro\r\nsetnum(updated;1)\r\n");
  ASSERT_TRUE(rununtildestroyed(200)) << "the link is looked at once a second";
  EXPECT_FALSE(present(program / "twowhales"));
  EXPECT_FALSE(present(program / "updatescript.txt"));
  EXPECT_FALSE(present(marker()));
}

TEST_F(Shutdown, WithoutTheSettingTheEditorLinkIsOff) {
  play();
  dir.write("program/twowhales", "");
  engine->ticks(120);
  EXPECT_FALSE(engine->closed());
  EXPECT_TRUE(present(dir / "program" / "twowhales"));
}

// ---- The shared running marker
// ----------------------------------------------------------------

struct MarkerCase {
  const char* name;
  bool otherholds;  // another game of the folder holds its lock
  bool stays;
};

class Marker : public Shutdown, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(Marker, IsDeletedOnlyWhenNoOtherGameRuns) {
  const MarkerCase& c = GetParam();
  play();
  const fs::path otherlock = games() / "Other Game" / "Other Game.lock";
  touch(otherlock);
  plat::FileInstanceLock other;
  if (c.otherholds) {
    ASSERT_EQ(other.acquire(otherlock), plat::InstanceLock::Result::taken);
  }
  engine->inject(closebutton());
  ASSERT_TRUE(rununtildestroyed(5));
  EXPECT_EQ(present(marker()), c.stays);
  EXPECT_FALSE(engine->lock.held());
}

const MarkerCase kMarkers[] = {
    {"another game runs", true, true},
    {"another game has ended", false, false},
};

INSTANTIATE_TEST_SUITE_P(Shutdown, Marker, ::testing::ValuesIn(kMarkers),
                         NameFrom<&MarkerCase::name>{});

// ---- The window gone from under the game
// ---------------------------------------------------------------------------

struct WindowLossCase {
  const char* name;
  const char* gamestate;  // nullptr: in the game
  bool closeasked;        // an ordinary close was accepted before the loss
};

void PrintTo(const WindowLossCase& c, std::ostream* os) { *os << c.name; }

class WindowLost : public Shutdown, public ::testing::WithParamInterface<WindowLossCase> {
 protected:
  // The engine goes before the disk its writer writes to.
  void TearDown() override { engine.reset(); }
  std::string disk(const std::string& name) {
    return TempDir::read(games() / "Test Game" / "saves" / name);
  }
  SlowFiles slowdisk{std::chrono::milliseconds(20)};
};

// The game saves a number and a text every tick on a disk slow enough that both files still
// have a write on its way when the window goes; the close runs at once, from inside the window
// call that found the loss, and the program ends right after it, so whatever it leaves undone
// stays undone.
TEST_P(WindowLost, ClosesAtOnceWithoutTheWindow) {
  const WindowLossCase& c = GetParam();
  TestGame game;
  game.texts["game.003"] = gamelines::text(gamelines::game003(
      {{"//Cutscene intro", "function(keep;*)"},
       {"//Cutscene keep", "setnum(n;+1) savenum(n) setstring(s;tick [n]) savestring(s)"}}));
  play({}, game, &slowdisk);
  engine->ticks(20);
  ASSERT_TRUE(engine->writer.pending(games() / "Test Game" / "saves" / "nums.sav"));
  ASSERT_TRUE(engine->writer.pending(games() / "Test Game" / "saves" / "strings.sav"));
  if (c.gamestate) st().gamestate = c.gamestate;
  if (c.closeasked) eng::requestclose();
  const fs::path tone = dir.write("tone.wav", gamegen::makeTone(0.25));
  const plat::SoundHandle h = engine->sound->createStream(tone);
  ASSERT_NE(h, 0u);
  const fs::path scratch = st().tempfolder;
  ASSERT_TRUE(present(scratch));
  plat::RecordingCanvas* canvas = engine->canvas();
  ASSERT_NE(canvas, nullptr);
  canvas->clearCalls();

  testing::internal::CaptureStderr();
  eng::closewithoutwindow("the display went");
  const std::string stderrtext = testing::internal::GetCapturedStderr();

  EXPECT_EQ(consolelines("The game closes: the display went"), 1);
  EXPECT_NE(stderrtext.find("The game closes: the display went"), std::string::npos);
  EXPECT_EQ(st().gamestate, eng::kClosing);
  const std::string n = std::to_string(gameint("n").wert);
  EXPECT_EQ(disk("nums.sav"), "n = " + n + "\r\n");
  EXPECT_EQ(disk("strings.sav"), "s = tick " + n + "\r\n");
  EXPECT_FALSE(present(marker()));
  EXPECT_FALSE(present(scratch));
  EXPECT_FALSE(engine->lock.held());
  EXPECT_EQ(engine->sound->length(h), 0.0) << "the sound was not stopped and freed";
  // Nothing of the window: no call on the canvas, which stays where it was, in a window still
  // open (the display it was on is gone).
  EXPECT_TRUE(engine->window.isOpen());
  ASSERT_EQ(plat::services().canvas, canvas) << "the canvas was let go";
  EXPECT_TRUE(canvas->calls().empty());
}

const WindowLossCase kWindowLosses[] = {
    {"in game", nullptr, false},
    {"while loading", "isloading", false},
    {"after a close was accepted", nullptr, true},
};

INSTANTIATE_TEST_SUITE_P(Shutdown, WindowLost, ::testing::ValuesIn(kWindowLosses),
                         NameFrom<&WindowLossCase::name>{});

}  // namespace
