// The game-control commands on a generated game through the headless driver: the restart point
// the loader writes, saving and loading by script with the room's fade-out between, restart
// and quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gamefiles/savefile.h"
#include "platform/doubles/canvasrecord.h"
#include "platform/registry.h"
#include "platform/sound.h"
#include "scripting/dispatch.h"
#include "support/casename.h"
#include "support/gamelines.h"
#include "support/readstate.h"
#include "support/soundfiles.h"
#include "support/tempdir.h"
#include "support/testgame.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Two rooms, "hall" with a lamp and "yard"; the start scene marks its first line, enters the hall
// and sets a score. The game's own booleans are "dooropen" (false) and "haskey" (true).
TestGame game() {
  TestGame g;
  g.texts["game.002"] = gamelines::text(gamelines::game002(
      {gamelines::objectblock("lamp"), gamelines::roomblock("hall", "", {{"lamp1", "lamp"}}),
       gamelines::roomblock("yard")}));
  g.texts["game.003"] = gamelines::text(gamelines::game003({
      {"//Cutscene intro", "setnum(first;1)", "loadroom(hall)", "setnum(score;5)"},
  }));
  return g;
}

class GameCommands : public HeadlessTest {
 protected:
  void SetUp() override {
    start(game());
    ASSERT_TRUE(engine->rununtil([&] { return st().fadestate == std::string("voll"); }, 3000))
        << st().gamestate;
  }
  std::string file(int slot) { return TempDir::read(eng::savefilepath(slot)); }
};

TEST_F(GameCommands, TheLoaderWritesTheRestartPoint) {
  EXPECT_TRUE(fs::is_regular_file(eng::savefilepath(99)));
  EXPECT_EQ(consolelines("Game saved to slot 99."), 1);
}

// The restart point holds the game as the loader left it: saving a game fresh from the loader
// gives the same bytes.
TEST(GameCommandsFresh, ASaveFreshFromTheLoaderIsTheRestartPoint) {
  TempDir dir;
  HeadlessEngine engine(writetestgame(dir, game()));
  ASSERT_TRUE(engine.started());
  ASSERT_TRUE(
      engine.rununtil([&] { return engine.st().gamestate == std::string("loadingdone"); }, 3000));
  eng::docommand("savegame(1)");
  const std::string restart = TempDir::read(eng::savefilepath(99));
  ASSERT_FALSE(restart.empty());
  EXPECT_TRUE(TempDir::read(eng::savefilepath(1)) == restart) << "the save differs";
}

// A load while the room is shown fades it out first; the tick that empties the screen reads the
// file, and the saved room fades in again.
TEST_F(GameCommands, LoadFadesOutReadsAndEntersTheSavedRoom) {
  eng::docommand("setnum(score;7)");
  eng::docommand("savegame(2)");
  eng::docommand("setnum(score;1)");
  eng::docommand("loadgame(2)");
  EXPECT_EQ(st().fadestate, "fadeout");
  EXPECT_EQ(gameint("score").wert, 1) << "nothing is read before the fade-out ends";
  ASSERT_TRUE(engine->rununtil([&] { return consolelines("Saveslot 2 loaded.") == 1; }, 500));
  EXPECT_EQ(gameint("score").wert, 7);
  ASSERT_TRUE(engine->rununtil([&] { return st().fadestate == std::string("voll"); }, 500));
  EXPECT_EQ(st().rooms.get(st().currentroom).name, "hall");
}

TEST_F(GameCommands, ABrokenSaveLeavesTheRoomShown) {
  const fs::path saves = fs::path(st().userfolder) / "saves";
  fs::create_directories(saves);
  dir.write(fs::relative(saves / "save.004", dir.path()).string(), "cut\r\n");
  eng::docommand("loadgame(4)");
  EXPECT_EQ(st().fadestate, "voll");
  EXPECT_EQ(consolelines("Saveslot 4 could not be loaded, line"), 1);
}

TEST_F(GameCommands, NegativeSlotsDoNothing) {
  eng::docommand("savegame(-1)");
  eng::docommand("loadgame(-3)");
  EXPECT_EQ(st().fadestate, "voll");
  EXPECT_EQ(consolelines("does not exist; nothing happens"), 2);
}

TEST_F(GameCommands, ASlotWithoutItsFileChangesNothingAndSaysSo) {
  eng::docommand("loadgame(6)");
  EXPECT_EQ(st().fadestate, "voll");
  EXPECT_EQ(consolelines("loadgame: slot 6 holds no save game; nothing happens"), 1);
}

// A saves folder that cannot be known (no user folder, or one that is not absolute) is not an
// empty slot: the load says why it could not read the file, and nothing changes.
TEST_F(GameCommands, ASavesFolderThatCannotBeKnownIsNotTakenForAnEmptySlot) {
  const std::string user = st().userfolder;
  for (const char* folder : {"", "relative/user"}) {
    SCOPED_TRACE(std::string("user folder \"") + folder + "\"");
    st().userfolder = folder;
    eng::docommand("loadgame(3)");
    EXPECT_EQ(st().fadestate, "voll");
  }
  st().userfolder = user;
  EXPECT_EQ(consolelines("Saveslot 3 could not be read: the saves folder is not known"), 2);
  EXPECT_EQ(consolelines("holds no save game"), 0);
}

TEST_F(GameCommands, RestartGoesBackToTheRestartPointAndTheStartScene) {
  eng::docommand("setnum(score;9)");
  eng::docommand("restart()");
  ASSERT_TRUE(engine->rununtil([&] { return consolelines("Saveslot 99 loaded.") == 1; }, 500));
  EXPECT_TRUE(st().cutmode.incutscene);
  EXPECT_EQ(st().cutmode.name_of_scene, "intro");
  ASSERT_TRUE(engine->rununtil([&] { return gameint("score").wert == 5; }, 500))
      << "the start scene runs again";
  EXPECT_EQ(gameint("first").wert, 1) << "from its first line (the restart point has no 'first')";
}

// Esc pressed while the room still fades out for the restart does not skip the start scene over
// the old game (its room change would take the place of the waiting load): once the restart
// point is in place the scene runs from its first line, and its room comes, in place of a black
// screen that stays.
TEST_F(GameCommands, ARestartSkippedDuringItsFadeOutStillEntersTheStartRoom) {
  eng::docommand("setnum(score;9)");
  eng::docommand("restart()");
  ASSERT_EQ(st().fadestate, "fadeout");
  engine->presskey(27);
  ASSERT_TRUE(engine->rununtil([&] { return consolelines("Saveslot 99 loaded.") == 1; }, 500));
  EXPECT_TRUE(engine->rununtil(
      [&] { return st().fadestate == std::string("voll") && !st().cutmode.incutscene; }, 3000))
      << "fade " << st().fadestate << ", cutscene " << st().cutmode.incutscene;
  EXPECT_EQ(st().rooms.get(st().currentroom).name, "hall");
  EXPECT_EQ(gameint("score").wert, 5);
  EXPECT_EQ(gameint("first").wert, 1) << "from its first line on the restart point";
}

// The start scene of a restart starts as every cutscene does: its first line waits until nobody
// speaks, though the start scene the game began with had stopped waiting long ago. Here the
// restart comes with no room shown, so the restart point is read at once, and a line is said
// just after it.
TEST_F(GameCommands, TheStartSceneOfARestartWaitsUntilNobodySpeaks) {
  ASSERT_TRUE(engine->rununtil([&] { return !st().cutmode.incutscene; }, 500));
  eng::docommand("unloadroom()");
  ASSERT_TRUE(engine->rununtil([&] { return st().fadestate == std::string("leer"); }, 500));
  eng::docommand("restart()");
  ASSERT_EQ(consolelines("Saveslot 99 loaded."), 1) << "read at once";
  // Said without holding the script that runs (the start scene, now): only the wait for speech
  // holds it.
  eng::docommand("offspeech(10;10;One moment, please, before we start again;;dontwait)");
  ASSERT_GT(st().offspeechtime, 10);
  engine->ticks(8);
  ASSERT_GT(st().offspeechtime, 0) << "still speaking";
  EXPECT_EQ(gameint("first").wert, 0) << "the start scene's first line waits";
  ASSERT_TRUE(engine->rununtil([&] { return gameint("first").wert == 1; }, 3000));
  EXPECT_EQ(st().offspeechtime, 0) << "it ran once the line was said";
  ASSERT_TRUE(engine->rununtil([&] { return st().fadestate == std::string("voll"); }, 500));
  EXPECT_EQ(st().rooms.get(st().currentroom).name, "hall");
}

struct BoolCase {
  const char* name;
  const char* command;   // what sets the game back
  const char* loaded;    // the console line of its load
  bool keepsmadebefore;  // a boolean made before the save comes back
};

class BooleansAfterALoad : public GameCommands, public ::testing::WithParamInterface<BoolCase> {};

// A load starts again from the game's own booleans: one a script made after the save is gone,
// one made before it comes back from the file, and the game's own take the file's values.
TEST_P(BooleansAfterALoad, OnlyTheGamesOwnAndTheFilesRemain) {
  const BoolCase& c = GetParam();
  eng::docommand("setbool(madebefore;true)");
  eng::docommand("savegame(2)");
  eng::docommand("setbool(madeafter;true)");
  eng::docommand("setbool(dooropen;true)");
  eng::docommand(c.command);
  ASSERT_TRUE(engine->rununtil([&] { return consolelines(c.loaded) == 1; }, 500));
  EXPECT_EQ(gamebool("madeafter"), nullptr);
  EXPECT_EQ(gamebool("madebefore") != nullptr, c.keepsmadebefore);
  ASSERT_NE(gamebool("dooropen"), nullptr);
  EXPECT_FALSE(gamebool("dooropen")->checked);
  ASSERT_NE(gamebool("haskey"), nullptr);
  EXPECT_TRUE(gamebool("haskey")->checked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BooleansAfterALoad,
    ::testing::Values(BoolCase{"Load", "loadgame(2)", "Saveslot 2 loaded.", true},
                      BoolCase{"Restart", "restart()", "Saveslot 99 loaded.", false}),
    NameFrom<&BoolCase::name>());

// The heat rows are not saved. A game saved with the shimmer on and loaded after a fresh start
// draws it: the rows of its bands are copied from the frame into effect pair 1, and each band's
// rows are drawn back over the frame, moved aside (band 1 by 0.7, band 2 by 1.4 pixels).
TEST_F(GameCommands, AGameSavedWithHeatOnDrawsItsShimmerAfterAFreshStart) {
  eng::docommand("starteffect(heat)");
  eng::docommand("savegame(3)");
  engine.reset();
  start(game());
  ASSERT_TRUE(engine->rununtil([&] { return st().fadestate == std::string("voll"); }, 3000));
  ASSERT_FALSE(st().effects.heaton);
  eng::docommand("loadgame(3)");
  ASSERT_TRUE(engine->rununtil([&] { return consolelines("Saveslot 3 loaded.") == 1; }, 500));
  ASSERT_TRUE(engine->rununtil([&] { return st().fadestate == std::string("voll"); }, 500));
  ASSERT_TRUE(st().effects.heaton);
  engine->canvas()->clearCalls();
  engine->frame();
  const int slot = st().frameparity;  // the build slot of the frame just drawn (it has flipped)
  const int copy = st().effecttarget + slot, frame = st().frametarget + slot;
  float copied = 0;
  int moved[2] = {0, 0};
  for (const plat::CanvasCall& c : engine->canvas()->calls()) {
    if (c.op != "texmap") continue;
    if (c.surface == copy && c.source.index == frame) copied += c.srcrect.h;
    if (c.surface == frame && c.source.index == copy)
      for (int k = 1; k <= 2; ++k) moved[k - 1] += c.corners[0].x == 0.7f * float(k) ? 1 : 0;
  }
  EXPECT_GT(copied, 0) << "the rows of its bands are copied";
  EXPECT_LT(copied, float(st().gameheight + 1));
  EXPECT_GT(moved[0], 0) << "band 1 drawn over the frame, moved aside";
  EXPECT_GT(moved[1], 0) << "band 2 drawn over the frame, moved aside";
}

struct EmitterCase {
  const char* name;
  const char* setup;  // what the script did to the emitter before the first save
};

class EmitterAcrossLoads : public GameCommands, public ::testing::WithParamInterface<EmitterCase> {
 protected:
  // The emitter's lines of a save file: the "x" line and the thirteen after it.
  static std::string emitter(const std::string& bytes) {
    const std::size_t at = bytes.find("\r\nx\r\n");
    if (at == std::string::npos) return "no emitter record";
    std::size_t end = at + 2;
    for (int k = 0; k < 14 && end != std::string::npos; ++k) end = bytes.find("\r\n", end) + 2;
    return bytes.substr(at + 2, end - at - 2);
  }
};

// The particle command a load replays gives the emitter back as it was saved, however often the
// game is saved and loaded, whether it was never set up, set up with no object or with one.
TEST_P(EmitterAcrossLoads, ComesBackUnchanged) {
  if (*GetParam().setup) eng::docommand(GetParam().setup);
  eng::docommand("savegame(1)");
  const std::string first = emitter(file(1));
  for (int cycle = 1; cycle <= 3; ++cycle) {
    SCOPED_TRACE(cycle);
    eng::docommand("loadgame(1)");
    ASSERT_TRUE(engine->rununtil(
        [&] { return consolelines("Saveslot 1 loaded.") == cycle && st().fadestate == "voll"; },
        500));
    eng::docommand("savegame(1)");
    EXPECT_EQ(emitter(file(1)), first);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmitterAcrossLoads,
    ::testing::Values(EmitterCase{"NeverSetUp", ""},
                      EmitterCase{"NoObject", "setparticles(nosuchobject;5;100;45;2;3)"},
                      EmitterCase{"WithObject", "setparticles(lamp;5;100;45;2;3)"}),
    NameFrom<&EmitterCase::name>());

// A save made while the sub room is shown starts its fade-out once the file is written, and
// closes the menu room; a save that fails leaves both as they were.
TEST_F(GameCommands, ASaveClosesTheSubRoomOnlyOnceWritten) {
  fs::create_directories(fs::path(st().userfolder) / "saves" / "save.006" / "inside");
  for (int slot : {6, 5}) {
    SCOPED_TRACE(slot);
    const bool written = slot == 5;
    st().subroomshown = true;
    st().subroomfadein = true;
    st().menufadein = true;
    st().menuroomopen = true;
    eng::docommand("savegame(" + std::to_string(slot) + ")");
    EXPECT_EQ(fs::is_regular_file(eng::savefilepath(slot)), written);
    EXPECT_EQ(st().subroomfadein, !written);
    EXPECT_EQ(st().menufadein, !written);
    EXPECT_EQ(st().menuroomopen, !written);
  }
  st().subroomshown = false;  // this game has no sub room to fade out
}

// A restart point that is missing or cannot be read sets nothing back: the start scene is not
// started over the running game, the room stays shown and its loop sound plays on.
TEST_F(GameCommands, RestartWithoutAReadableRestartPointChangesNothing) {
  plat::SoundSystem* sound = plat::services().sound;
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(writeTone(dir / "loop.wav", {}));
  const plat::SoundHandle loop = sound->createStream(dir / "loop.wav");
  sound->setLooping(loop, true);
  sound->play(loop);
  st().loopchannels[1] = loop;
  const struct {
    const char* name;
    bool remove;
  } cases[] = {{"missing", true}, {"cut short", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.remove)
      fs::remove(eng::savefilepath(99));
    else
      dir.write(fs::relative(eng::savefilepath(99), dir.path()).string(), "cut\r\n");
    eng::docommand("setnum(score;9)");
    const bool incutscene = st().cutmode.incutscene;
    eng::docommand("restart()");
    EXPECT_EQ(st().fadestate, "voll");
    EXPECT_EQ(st().cutmode.incutscene, incutscene);
    engine->frames(20);
    EXPECT_EQ(gameint("score").wert, 9) << "the start scene does not run again";
    EXPECT_EQ(consolelines("Saveslot 99 loaded."), 0);
    EXPECT_TRUE(sound->playing(loop));
  }
  EXPECT_EQ(consolelines("Saveslot 99 could not be"), 2);
}

TEST_F(GameCommands, QuitClosesLikeClosingTheWindow) {
  eng::docommand("quit()");
  engine->frame();
  EXPECT_TRUE(engine->closed());
  EXPECT_EQ(st().gamestate, "closing");
}

}  // namespace
