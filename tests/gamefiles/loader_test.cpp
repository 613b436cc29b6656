// The whole load of a generated game folder, headless: status texts, summary, fonts, images,
// music, walk sounds, and the forced close for a refused or broken game.
#include "gamefiles/loader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gamegen/gamegen.h"
#include "gamegen/media.h"
#include "platform/archive.h"
#include "platform/archives/ziparchives.h"
#include "platform/doubles/canvasnull.h"
#include "platform/registry.h"
#include "platform/sound.h"
#include "state/imageslots.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/gamelines.h"
#include "support/tempdir.h"

using namespace gamelines;
namespace fs = std::filesystem;

namespace {

// Records what the loader asks of the program around it; the platform services it reaches
// through the registry are the real archives, a null canvas (whose image list decodes and keeps
// every picture) and the null sound system.
class RecordingHost : public eng::LoaderHost {
 public:
  RecordingHost() {
    plat::Services& s = plat::services();
    s.archives = archives_.get();
    s.canvas = &canvas;
    s.sound = sound_.get();
  }
  ~RecordingHost() override { plat::resetServices(); }
  void repaint() override { shown.push_back(eng::state().loadingtext); }
  void errorbox(const std::string& caption, const std::string& text) override {
    boxes.push_back(caption + ": " + text);
  }
  void requestclose() override { ++closes; }

  std::vector<std::string> shown, boxes, archivelog;
  int closes = 0;
  plat::NullCanvas canvas;

 private:
  std::unique_ptr<plat::Archives> archives_ =
      plat::makeZipArchives([this](const std::string& l) { archivelog.push_back(l); });
  std::unique_ptr<plat::SoundSystem> sound_ = plat::makeNullSoundSystem(nullptr);
};

class Loader : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpFolders();
    setupgame();
  }
  // A fresh state and host over the same folders.
  void SetUpFolders() {
    eng::resetstate();
    hostp.reset();  // the old host forgets its services before the new one registers its own
    hostp = std::make_unique<RecordingHost>();  // archives stay open per path: a fresh set
    eng::Engine& e = eng::state();
    e.exefolder = tmp.path().string();
    e.tempfolder = (tmp / "temp").string();
    fs::create_directories(tmp / "temp");
    e.gamewidth = 640;
    e.gameheight = 480;
    e.gamestate = eng::kIsloading;
  }
  void setupgame() {
    Lines g1 = game001();
    g1[indexof(g1, "step")] = "steps";
    // A cursor frame and an item frame that the image pool knows, so their batches load them.
    g1.insert(g1.begin() + long(indexof(g1, "Images :")) + 1,
              {"cur1", "cur1.png", "key1", "key1.png"});
    game.texts["game.001"] = text(g1);
    game.texts["game.002"] = text(game002(
        {itemblock("key"), objectblock("door"), characterblock("bob"),
         roomcharblock("hero", "bob", "hall", 10, 20, 1), roomblock("hall", "", {{"door", "door"}}),
         roomblock("taskbar", "", {{"tb", "door"}}), roomblock("coinroom")}));
    game.texts["game.003"] = text(game003({{"//Cutscene intro", "say(hi)"}, {"//Cutscene x"}}));
    game.texts["game.004"] = text({"game.004", "*NEU*hello"});
    game.password = "abcdefghijklmnopqrst";
    game.gfx = {{"bg.png", gamegen::makePng(4, 3, gamegen::Rgba{1, 2, 3, 255})},
                {"gfx\\door.png", gamegen::makePng(2, 2, gamegen::Rgba{})},
                {"cur1.png", gamegen::makePng(1, 1, gamegen::Rgba{})},
                {"key1.png", gamegen::makePng(1, 1, gamegen::Rgba{})}};
    game.sfx = {{"Steps.WAV", gamegen::makeTone(0.05)}};
    game.music = {{"theme.ogg", "music"}};
    game.fonts = {{1,
                   {{"fontdata.001", gamelines::text(fontdata(2))},
                    {"font1.pn1", gamegen::makePng(1, 1, gamegen::Rgba{})},
                    {"font1.pn2", gamegen::makePng(1, 1, gamegen::Rgba{})}}}};
  }
  void load() {
    gamegen::writeGame(game, tmp / "data");
    eng::readgamedata(host());
  }
  static bool logged(const std::string& line) {
    const auto& l = eng::state().konsole.liste;
    return std::find(l.begin(), l.end(), line) != l.end();
  }

  testing_support::TempDir tmp;
  gamegen::GameDescription game;
  std::unique_ptr<RecordingHost> hostp;
  RecordingHost& host() { return *hostp; }
};

const std::string kMark = "\xC2\xA6";

}  // namespace

TEST_F(Loader, AGeneratedGameLoadsToLoadingDone) {
  load();
  const eng::Engine& e = eng::state();
  ASSERT_TRUE(host().boxes.empty()) << host().boxes[0];
  EXPECT_EQ(e.gamestate, eng::kLoadingdone);
  EXPECT_TRUE(logged(kMark + "Game saved to slot 99."));
  EXPECT_EQ(e.images.get(15100).id, -1);
  EXPECT_EQ(host().shown,
            (Lines{"Initializing engine...", "Opening game.dat...", "Reading game elements...",
                   "Reading scripts...", "Reading languages...", "Setting default values...",
                   "Creating Restartpoint...", "Extracting Musicfiles...", "Loading Fonts...",
                   "Loading mouseicons...", "Loading menu images...", "Loading menu images......",
                   "Loading menu images.........", "Loading item images...",
                   "Creating specialeffect textures...", "Loading Walksounds...", "Done!"}));
  for (const char* line :
       {"All Game Data read :", "   3 Rooms.", "   1 Characters.", "   1 Items.", "   1 Objects.",
        "   2 Scripts.", "Gamefonts loaded (1).", "Starting first cutscene..."})
    EXPECT_TRUE(logged(kMark + line)) << line;
  EXPECT_TRUE(logged(kMark + std::string(36, '.')));

  // Fonts: two pages in the image list, each loaded under "font1.png" and renamed back.
  const plat::ImageList& list = host().canvas.images();
  EXPECT_EQ(e.fonts.get(1).bmpcount, 2);
  EXPECT_EQ(list.key(e.fonts.get(1).images.get(1)), "fon_1");
  EXPECT_EQ(list.key(e.fonts.get(1).images.get(2)), "fon_2");
  EXPECT_TRUE(fs::exists(tmp / "temp" / "fonts" / "font1.pn2"));
  EXPECT_FALSE(fs::exists(tmp / "temp" / "fonts" / "font1.png"));
  // Music whole; game files never on disk; only the images asked for unpacked.
  EXPECT_TRUE(fs::exists(tmp / "temp" / "music" / "theme.ogg"));
  EXPECT_FALSE(fs::exists(tmp / "temp" / "game.001"));
  EXPECT_FALSE(fs::exists(tmp / "temp" / "game.005"));
  EXPECT_TRUE(fs::exists(tmp / "temp" / "bg.png"));
  // The walk sound, found in the sound pool as "steps" with the extension "wav".
  EXPECT_TRUE(fs::exists(tmp / "temp" / "steps.wav"));
  EXPECT_TRUE(e.roomchars.get(1).walksound_on);
  EXPECT_NE(e.roomchars.get(1).walksound, 0u);

  const auto looked = [&](const std::string& key) {
    const int32_t slot = eng::imageslotofkey(key);
    return slot != -1 && list.key(e.images.get(slot).id) == key;
  };
  EXPECT_TRUE(looked("mou_cur1"));
  EXPECT_TRUE(looked("tas_bg"));
  EXPECT_TRUE(looked("coi_bg"));
  EXPECT_TRUE(looked("ite_key1"));
  EXPECT_EQ(e.taskbarroomindex, 2);
  EXPECT_EQ(e.coinroomid, 3);
  // The new game: start cutscene running, main script looked up, languages stripped.
  EXPECT_TRUE(e.cutmode.incutscene);
  EXPECT_EQ(e.cutmode.name_of_scene, "intro");
  EXPECT_EQ(e.fadestate, eng::kFadeEmpty);
  EXPECT_EQ(e.lang.speech, Lines{"hello"});
  EXPECT_EQ(e.roomchars.get(1).walkto, (eng::point{1 + 11 / 20, 1 + 121 / 20}));
}

TEST_F(Loader, ARefusedVersionClosesWithTheEditorsMessage) {
  Lines g1 = game001();
  g1[0] = "3.4";
  game.texts["game.001"] = text(g1);
  load();
  EXPECT_EQ(host().boxes, Lines{std::string("Fehler: ") + eng::kRefusalText});
  EXPECT_EQ(host().closes, 1);
  EXPECT_TRUE(eng::state().forceclose);
  EXPECT_EQ(eng::state().gamestate, eng::kIsloading);
  EXPECT_EQ(host().shown, (Lines{"Initializing engine...", "Opening game.dat..."}));
  EXPECT_FALSE(fs::exists(tmp / "temp" / "music"));
}

TEST_F(Loader, ABrokenGameFileIsShownAndClosesInsteadOfHanging) {
  struct Case {
    const char* file;
    std::string content;
    const char* box;
  };
  const Case cases[] = {
      {"game.002", "a\nb\nc\n",
       "Fehler: game.002 line 4: unexpected end of file, expected a cursor frame name"},
      {"game.003", "", ""},  // an empty scripts file is no error
      {"game.005", "12345\n", "Fehler: game.005 line 1"},
      {"game.001", "", "Fehler: game.001 line 1: unexpected end of file"},
  };
  for (const Case& c : cases) {
    SetUp();
    game.rawGameFiles = {{c.file, c.content}};
    load();
    if (*c.box == 0) {
      EXPECT_TRUE(host().boxes.empty()) << c.file;
      continue;
    }
    ASSERT_EQ(host().boxes.size(), 1u) << c.file;
    EXPECT_EQ(host().boxes[0].rfind(c.box, 0), 0u) << host().boxes[0];
    EXPECT_EQ(host().closes, 1);
    EXPECT_TRUE(eng::state().forceclose);
    EXPECT_NE(eng::state().gamestate, eng::kLoadingdone);
  }
}

TEST_F(Loader, AGameWithoutLanguagesAndPasswordLoads) {
  game.texts.erase("game.004");
  game.password.reset();
  load();
  EXPECT_TRUE(host().boxes.empty());
  EXPECT_EQ(eng::state().gamestate, eng::kLoadingdone);
  EXPECT_TRUE(eng::state().lang.speech.empty());
  EXPECT_NE(eng::state().roomchars.get(1).walksound, 0u);
}

TEST_F(Loader, MissingMediaArchivesAreNotFatal) {
  game.music.clear();
  game.fonts.clear();
  Lines g1 = game001(0);
  game.texts["game.001"] = text(g1);
  gamegen::writeGame(game, tmp / "data");
  fs::remove(tmp / "data" / "music.dat");
  fs::remove(tmp / "data" / "fonts.dat");
  fs::remove(tmp / "data" / "gfx.dat");
  eng::readgamedata(host());
  EXPECT_TRUE(host().boxes.empty()) << host().boxes[0];
  EXPECT_EQ(eng::state().gamestate, eng::kLoadingdone);
  EXPECT_TRUE(logged(kMark + "Gamefonts loaded (0)."));
}

TEST_F(Loader, MissingMenuRoomsAreSkippedWithAConsoleLine) {
  Lines g1 = game001();
  g1[settingindex("taskbar room")] = at(12, "Nowhere");
  g1[settingindex("verb coin room")] = "Elsewhere";
  g1[settingindex("any room")] = "nothere";
  game.texts["game.001"] = text(g1);
  load();
  const eng::Engine& e = eng::state();
  EXPECT_EQ(e.gamestate, eng::kLoadingdone);
  EXPECT_TRUE(logged(kMark + "Taskbar room 'nowhere' not found."));
  EXPECT_TRUE(logged(kMark + "Verb-coin room 'Elsewhere' not found; the verb coin is off."));
  EXPECT_TRUE(logged(kMark + "Room 'nothere' for the any-room overlay not found."));
  EXPECT_FALSE(e.coinenabled);
  EXPECT_EQ(e.coinroomid, -1);
  EXPECT_EQ(e.anyroomindex, -1);
  EXPECT_EQ(eng::imageslotofkey("tas_bg"), -1);
  EXPECT_EQ(eng::imageslotofkey("tas_obj_door"), -1);
}

// The verb coin is kept on screen by the box of its room's picture, grown to hold the objects.
TEST_F(Loader, CoinBoundsHoldTheCoinRoomsObjects) {
  Lines coin = roomblock("coinroom", "", {{"a", "door"}, {"b", "door"}});
  coin[8] = "";  // no main image
  const size_t a = indexof(coin, ";;Roomobject a"), b = indexof(coin, ";;Roomobject b");
  coin[a + 2] = "10";  // x, y of a: 10, 20
  coin[a + 3] = "20";
  coin[b + 2] = "70";  // b reaches 70 + 40, 30 + 30
  coin[b + 3] = "30";
  game.texts["game.002"] = text(game002({objectblock("door"), roomblock("taskbar"), coin}));
  struct Case {
    const char* offsety;  // coinoffsety = Round(480 / 150 * v)
    const char* offsetx;  // coinoffsetx = Round(640 / 200 * v)
    eng::rectangle bounds;
  };
  const Case cases[] = {{"10", "10", {10, 20, 110, 60}},  // (32, 32) lies inside
                        {"25", "10", {10, 20, 110, 81}},  // (32, 80) grows the bottom
                        {"0", "0", {0, 0, 110, 60}}};     // (0, 0): left and top to -1, then 0
  for (const Case& c : cases) {
    Lines g1 = game001();
    g1[settingindex("verb coin offset y")] = c.offsety;
    g1[settingindex("verb coin offset x")] = c.offsetx;
    game.texts["game.001"] = text(g1);
    SetUpFolders();
    load();
    EXPECT_EQ(eng::state().coinbounds, c.bounds) << c.offsety << " " << c.offsetx;
  }
}

// Instances and menu-room objects without a definition load as empty ones: the load reaches
// its end, the menu rooms' pictures are those of the known objects, and only the known
// instance gets a walk sound.
TEST_F(Loader, UnknownSourcesLoadAsEmptyDefinitions) {
  game.texts["game.002"] =
      text(game002({objectblock("door"), characterblock("bob"),
                    roomcharblock("ghost", "nobody", "hall", 10, 20, 1),
                    roomcharblock("hero", "bob", "hall", 10, 20, 1), roomblock("hall"),
                    roomblock("taskbar", "", {{"lost", "window"}, {"tb", "door"}}),
                    roomblock("coinroom", "", {{"lost", "window"}})}));
  load();
  const eng::Engine& e = eng::state();
  ASSERT_TRUE(host().boxes.empty()) << host().boxes[0];
  EXPECT_EQ(e.gamestate, eng::kLoadingdone);
  EXPECT_TRUE(logged(kMark + "   2 Characters."));
  EXPECT_EQ(e.roomchars.get(2).instance, "hero");
  EXPECT_FALSE(e.roomchars.get(1).walksound_on);
  EXPECT_TRUE(e.roomchars.get(2).walksound_on);
  EXPECT_EQ(e.roomchars.get(1).walksound, 0u);
  EXPECT_NE(e.roomchars.get(2).walksound, 0u);
  EXPECT_EQ(e.roomchars.get(1).charzoom_ist, 0);
  EXPECT_EQ(e.rooms.get(2).objekt.get(2).instance, "tb");
  EXPECT_NE(eng::imageslotofkey("tas_bg"), -1);
}
