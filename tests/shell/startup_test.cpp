/*
 * Tests the program's start-up on recording platform services: window layout arithmetic, turning a
 * title into a folder name, reading game.nfo and config.cfg, the folders and lock it makes, and
 * the boxes it shows on bad input. Most tests use the Startup fixture, whose start() resets the
 * engine state and installs fixture-owned services before each FormCreate call. A test that starts
 * twice must release the fixture's lock first, or the second start is refused as a second copy.
 * The last test instead runs the whole headless engine under different locale variables.
 */
#include "shell/startup.h"

#include <array>

#include <sys/stat.h>

#include <clocale>
#include <cstdio>

#include <gtest/gtest.h>

#include "platform/doubles/fakeclock.h"
#include "platform/doubles/fixedfolders.h"
#include "platform/doubles/recordingmessageboxes.h"
#include "platform/doubles/recordingwindow.h"
#include "platform/files/fileinstancelock.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "state/codepage.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/settings.h"
#include "support/gamelines.h"
#include "support/headless.h"
#include "support/scopedenv.h"
#include "support/tempdir.h"
#include "support/testgame.h"

namespace fs = std::filesystem;
using eng::rectangle;
using eng::startupoutcome;
using testing_support::TempDir;

namespace {

// One layoutwindow input and its expected result; left and top are only checked for windowed
// cases.
struct LayoutCase {
  const char* name;
  // Screenmode 0 means full screen; n above 0 means a window of n times the game size, as the
  // cases below show.
  int32_t monitorw, monitorh, gamew, gameh, screenmode;
  bool fullscreen;
  int32_t clientw, clienth, left, top;
  // Aspects are width over height times 100, rounded: 1920/1080 gives 177.78, which becomes 178,
  // and 640/480 gives 133.33, which becomes 133.
  int32_t screenaspect, gameaspect;
  // The game's picture as left, top, right, bottom within the client area.
  rectangle view;
};

// Wide screen, 4:3 game: height 1080 gives width 1080*640/480 = 1440, centred at (1920-1440)/2 =
// 240, right edge 1680. For the 5:4 screen the width limits: 1280*400/640 = 800 high, top
// (1024-800)/2 = 112. Windowed cases centre the window on the monitor: 640x400 on 1920x1080 sits
// at 640, 340.
const LayoutCase layoutCases[] = {
    {"wide screen, 4:3 game",
     1920,
     1080,
     640,
     480,
     0,
     true,
     1920,
     1080,
     0,
     0,
     178,
     133,
     {240, 0, 1680, 1080}},
    {"5:4 screen, 16:10 game",
     1280,
     1024,
     640,
     400,
     0,
     true,
     1280,
     1024,
     0,
     0,
     125,
     160,
     {0, 112, 1280, 912}},
    {"window twice the game size",
     1920,
     1080,
     320,
     200,
     2,
     false,
     640,
     400,
     640,
     340,
     178,
     160,
     {0, 0, 640, 400}},
    {"window of the game size",
     1280,
     1024,
     800,
     600,
     1,
     false,
     800,
     600,
     240,
     212,
     125,
     133,
     {0, 0, 800, 600}},
    {"equal aspect fills the screen",
     1920,
     1080,
     1280,
     720,
     0,
     true,
     1920,
     1080,
     0,
     0,
     178,
     178,
     {0, 0, 1920, 1080}},
    {"aspects equal once rounded",
     1366,
     768,
     1920,
     1080,
     0,
     true,
     1366,
     768,
     0,
     0,
     178,
     178,
     {0, 0, 1366, 768}},
};

// A single test over every case; the case name tells which one failed.
TEST(LayoutWindow, LetterboxesOrCentresTheGame) {
  for (const auto& c : layoutCases) {
    eng::windowlayout l = eng::layoutwindow(c.monitorw, c.monitorh, c.gamew, c.gameh, c.screenmode);
    EXPECT_EQ(l.fullscreen, c.fullscreen) << c.name;
    EXPECT_EQ(l.clientwidth, c.clientw) << c.name;
    EXPECT_EQ(l.clientheight, c.clienth) << c.name;
    if (!c.fullscreen) {
      EXPECT_EQ(l.left, c.left) << c.name;
      EXPECT_EQ(l.top, c.top) << c.name;
    }
    EXPECT_EQ(l.screenaspect, c.screenaspect) << c.name;
    EXPECT_EQ(l.gameaspect, c.gameaspect) << c.name;
    EXPECT_EQ(l.viewrect, c.view) << c.name;
  }
}

// Characters a folder name cannot hold, control characters among them, are dropped and other
// non-ASCII bytes kept. A name left with only dots and spaces becomes empty, while leading dots
// before other text stay.
TEST(FolderTitle, KeepsOnlyWhatAFolderNameMayHold) {
  const std::pair<const char*, const char*> cases[] = {
      {"My:Game?", "MyGame"},
      {"\"a*b/c:d<e>f?g\\h|i\"", "abcdefghi"},
      {"Caf\xC3\xA9 M\xC3\xBCller", "Caf\xC3\xA9 M\xC3\xBCller"},
      {"Tab\there\x7F", "Tabhere"},
      {"C1\xC2\x85"
       "control",
       "C1control"},
      {"...Dots", "...Dots"},
      {".", ""},
      {"..", ""},
      {" . . ", ""},
      {"?*", ""},
      {"\x01\x02", ""},
      {"", ""},
  };
  for (const auto& [title, folder] : cases) EXPECT_EQ(eng::foldertitle(title), folder) << title;
}

// A program folder with a game, a documents folder and a temporary root, all under one test
// folder, with recording platform services.
class Startup : public testing::Test {
 protected:
  // Program, documents and temporary folders all live under one TempDir, so each test starts from
  // empty folders.
  Startup() : folders(dir / "prog", dir / "docs", dir / "tmp" / "tavrik-test") {
    // Fixes the code page start-up derives from the locale, so the result does not depend on the
    // machine running the test.
    env.setlocale(std::nullopt, std::nullopt, "C");  // the Western code page, whoever runs it
    fs::create_directories(dir / "docs");
    fs::create_directories(dir / "tmp");
    writegame("My:Game?", "480", "640");
    // The three data files start-up looks for; each test removes what it needs missing.
    for (const char* f : {"game.dat", "font.png", "hole.png"})
      dir.write(std::string("prog/data/") + f, "x");
  }

  void writegame(const std::string& title, const std::string& height, const std::string& width) {
    // game.nfo holds title, height and width on CRLF lines, height before width.
    dir.write("prog/data/game.nfo", title + "\r\n" + height + "\r\n" + width + "\r\n");
  }

  eng::startupresult start() { return start(lock); }
  // Each start is a fresh program start, with the engine's start values.
  eng::startupresult start(plat::InstanceLock& withlock) {
    // Clears what an earlier start in the same test left in the engine state.
    eng::resetstate();
    // Every service points at a fixture member, so the destructor must reset them before those
    // members go.
    plat::Services& s = plat::services();
    s.folders = &folders;
    s.lock = &withlock;
    s.boxes = &boxes;
    s.clock = &clock;
    s.random = &random;
    s.window = &window;
    return eng::FormCreate();
  }

  // The shared folder above each game's own folder; it also holds the running marker.
  fs::path games() const { return dir / "docs" / "Tavrik Games"; }
  // The "My:Game?" title loses its colon and question mark, so the scratch folder is MyGame.
  fs::path scratch() const { return dir / "tmp" / "tavrik-test" / "MyGame"; }

  ~Startup() override { plat::resetServices(); }

  TempDir dir;
  testing_support::ScopedEnv env;
  plat::FixedFolders folders;
  plat::FileInstanceLock lock;
  plat::RecordingMessageBoxes boxes;
  plat::FakeClock clock;
  plat::SeededRandom random{1};
  // The monitor size the layout and the config tests expect: 1920 by 1080.
  plat::RecordingWindow window{{1920, 1080}};
};

// The caption keeps the raw title while folder, lock and gametitle use the cleaned one. A second
// lock on MyGame.lock proves start-up still holds it.
TEST_F(Startup, TheTitleNamesFolderAndLockWhileTheCaptionKeepsIt) {
  eng::startupresult r = start();
  ASSERT_EQ(r.outcome, startupoutcome::run);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(eng::state().gametitle, "MyGame");
  EXPECT_EQ(r.caption, "My:Game?");
  EXPECT_EQ(r.window.caption, "My:Game?");
  EXPECT_EQ(eng::state().exefolder, (dir / "prog").string());
  EXPECT_EQ(eng::state().userfolder, (games() / "MyGame").string());
  EXPECT_EQ(eng::state().tempfolder, scratch().string());
  EXPECT_EQ(eng::state().gamewidth, 640);
  EXPECT_EQ(eng::state().gameheight, 480);
  EXPECT_TRUE(fs::is_directory(games() / "MyGame"));
  EXPECT_TRUE(fs::exists(games() / "ichlaufe.txt"));
  plat::FileInstanceLock other;
  EXPECT_EQ(other.acquire(games() / "MyGame" / "MyGame.lock"),
            plat::InstanceLock::Result::heldElsewhere);
}

// lstat reports on the path itself, so a link in its place fails the directory check rather than
// passing through to its target.
TEST_F(Startup, TheScratchFolderIsPrivate) {
  ASSERT_EQ(start().outcome, startupoutcome::run);
  for (const fs::path& p : {dir / "tmp" / "tavrik-test", scratch()}) {
    struct stat st {};
    ASSERT_EQ(lstat(p.c_str(), &st), 0) << p;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << p;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
  }
}

// Each of these titles cleans to an empty name: start-up ends quietly before it creates any folder
// or shows any box.
TEST_F(Startup, ATitleThatNamesNoFolderTouchesNothing) {
  for (const char* title : {".", "..", " .. ", "<>", "\x01"}) {
    writegame(title, "480", "640");
    EXPECT_EQ(start().outcome, startupoutcome::quietend) << title;
    EXPECT_TRUE(fs::is_empty(dir / "docs")) << title;
    EXPECT_TRUE(fs::is_empty(dir / "tmp")) << title;
    EXPECT_TRUE(boxes.boxes.empty()) << title;
  }
}

TEST_F(Startup, NoGameNfoEndsQuietly) {
  fs::remove(dir / "prog" / "data" / "game.nfo");
  EXPECT_EQ(start().outcome, startupoutcome::quietend);
  EXPECT_TRUE(fs::is_empty(dir / "docs"));
  EXPECT_TRUE(boxes.boxes.empty());
}

// Non-numbers, zero, negatives, fractions and empty lines are all rejected, each with exactly one
// box that holds the full path of game.nfo.
TEST_F(Startup, BadGameSizesGiveOneBoxNamingTheFile) {
  const std::pair<const char*, const char*> cases[] = {
      {"abc", "640"}, {"0", "640"}, {"480", "-640"}, {"480", "6.5"}, {"", "640"}};
  for (const auto& [height, width] : cases) {
    boxes.boxes.clear();
    writegame("Game", height, width);
    EXPECT_EQ(start().outcome, startupoutcome::terminate) << height << " " << width;
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Fehler");
    EXPECT_NE(boxes.boxes[0].text.find((dir / "prog" / "data" / "game.nfo").string()),
              std::string::npos)
        << boxes.boxes[0].text;
    EXPECT_TRUE(fs::is_empty(dir / "docs"));
  }
  boxes.boxes.clear();
  // A file with only two lines; the box then names the missing third line.
  dir.write("prog/data/game.nfo", "Game\r\n480\r\n");
  EXPECT_EQ(start().outcome, startupoutcome::terminate);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("line 3"), std::string::npos) << boxes.boxes[0].text;
}

// The default slot names are save1 to save10, one per CRLF line.
TEST_F(Startup, WritesDefaultSlotNamesOnlyWhenMissing) {
  ASSERT_EQ(start().outcome, startupoutcome::run);
  fs::path ini = games() / "MyGame" / "saves" / "saves.ini";
  EXPECT_EQ(TempDir::read(ini),
            "save1\r\nsave2\r\nsave3\r\nsave4\r\nsave5\r\nsave6\r\nsave7\r\nsave8\r\nsave9\r\n"
            "save10\r\n");

  // Releases the first start's lock so the second start runs instead of being refused.
  lock.release();
  dir.write("docs/Tavrik Games/MyGame/saves/saves.ini", "mine");
  ASSERT_EQ(start().outcome, startupoutcome::run);
  EXPECT_EQ(TempDir::read(ini), "mine");
}

// Only files directly inside the game's scratch folder go; its subfolders and the scratch root's
// other files stay.
TEST_F(Startup, EmptiesTheScratchFolderOfFilesOnly) {
  dir.write("tmp/tavrik-test/MyGame/old.png", "o");
  dir.write("tmp/tavrik-test/MyGame/music/song.ogg", "s");
  dir.write("tmp/tavrik-test/other.txt", "t");
  dir.write("tmp/elsewhere.txt", "e");
  // The root is given 0700, the mode start-up itself leaves it in.
  chmod((dir / "tmp" / "tavrik-test").c_str(), 0700);
  ASSERT_EQ(start().outcome, startupoutcome::run);
  EXPECT_FALSE(fs::exists(scratch() / "old.png"));
  EXPECT_EQ(TempDir::read(scratch() / "music" / "song.ogg"), "s");
  EXPECT_EQ(TempDir::read(dir / "tmp" / "tavrik-test" / "other.txt"), "t");
  EXPECT_EQ(TempDir::read(dir / "tmp" / "elsewhere.txt"), "e");
}

// The scratch path is a link to another folder: start-up ends with one box naming the path and
// leaves the target's file alone.
TEST_F(Startup, AScratchFolderThatIsALinkIsNotFollowed) {
  dir.write("victim/precious.txt", "p");
  fs::create_directories(dir / "tmp" / "tavrik-test");
  chmod((dir / "tmp" / "tavrik-test").c_str(), 0700);
  fs::create_directory_symlink(dir / "victim", scratch());
  EXPECT_EQ(start().outcome, startupoutcome::terminate);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find(scratch().string()), std::string::npos) << boxes.boxes[0].text;
  EXPECT_EQ(TempDir::read(dir / "victim" / "precious.txt"), "p");
}

// Both missing files are reported, one box each in the order checked, and start-up does not stop
// at the first one.
TEST_F(Startup, MissingDataFilesGiveOneBoxEachInOrder) {
  fs::remove(dir / "prog" / "data" / "game.dat");
  fs::remove(dir / "prog" / "data" / "hole.png");
  eng::startupresult r = start();
  EXPECT_EQ(r.outcome, startupoutcome::terminate);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[0].caption, "Fehler");
  EXPECT_EQ(boxes.boxes[0].text, "data\\game.dat could not be found!");
  EXPECT_EQ(boxes.boxes[1].caption, "Fehler");
  EXPECT_EQ(boxes.boxes[1].text, "data\\hole.png could not be found!");
  // The rest of start-up still ran.
  EXPECT_TRUE(fs::exists(games() / "MyGame" / "saves" / "saves.ini"));
  // The same letterbox as the wide-screen layout case, since the monitor is 1920x1080 and the game
  // 640x480.
  EXPECT_EQ(eng::state().viewrect, (rectangle{240, 0, 1680, 1080}));
}

// A second lock object meets the first one's held lock, so the second start stops before it
// empties the scratch folder or rewrites the marker.
TEST_F(Startup, ASecondCopyLeavesTheFirstOnesFilesAlone) {
  ASSERT_EQ(start().outcome, startupoutcome::run);
  dir.write("tmp/tavrik-test/MyGame/unpacked.png", "u");
  dir.write("docs/Tavrik Games/ichlaufe.txt", "first");
  plat::FileInstanceLock secondlock;
  EXPECT_EQ(start(secondlock).outcome, startupoutcome::secondcopy);
  EXPECT_EQ(TempDir::read(scratch() / "unpacked.png"), "u");
  EXPECT_EQ(TempDir::read(games() / "ichlaufe.txt"), "first");
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Startup, NoConfigMeansFullScreenWithoutVsync) {
  eng::startupresult r = start();
  ASSERT_EQ(r.outcome, startupoutcome::run);
  EXPECT_FALSE(eng::state().vsync);
  EXPECT_EQ(eng::state().screenmode, 0);
  // providerid stays 0 here and in every config case below, even when Device names 2.
  EXPECT_EQ(eng::state().providerid, 0);
  EXPECT_TRUE(r.window.fullscreen);
  EXPECT_EQ(eng::state().monitorwidth, 1920);
  EXPECT_EQ(eng::state().monitorheight, 1080);
}

struct ConfigCase {
  const char* config;
  bool vsync;
  int32_t screenmode;
  bool logged;  // one console line about a bad value
};

// Only V-Sync = 1 turns vsync on, and other V-Sync values are dropped silently. A negative
// Screenmode becomes 0 without a line, but a non-integer or a size no monitor holds gives 0 with
// one console line.
const ConfigCase configCases[] = {
    {"V-Sync = 1\r\nScreenmode = 2\r\nDevice = 2\r\n", true, 2, false},
    {"V-Sync = 2\r\nScreenmode = -1\r\n", false, 0, false},
    {"V-Sync = yes\r\nScreenmode = -3\r\n", false, 0, false},
    {"Screenmode = two\r\n", false, 0, true},
    {"Screenmode = 1.5\r\n", false, 0, true},
    {"Device = D3D\r\nScreenmode = 1\r\n", false, 1, true},
    {"Screenmode = 2000000000\r\n", false, 0, true},  // no such window
};

TEST_F(Startup, ReadsConfigAndTakesDefaultsForBadValues) {
  for (const auto& c : configCases) {
    lock.release();
    dir.write("docs/Tavrik Games/MyGame/config.cfg", c.config);
    // The console line is echoed to stderr; capturing it keeps the test output quiet.
    testing::internal::CaptureStderr();  // the console line is also written there
    eng::startupresult r = start();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(r.outcome, startupoutcome::run) << c.config;
    const auto& console = eng::state().konsole.liste;
    ASSERT_EQ(console.size(), c.logged ? 1u : 0u) << c.config;
    if (c.logged) {
      // The line starts with the console's fixed prefix and then the file name.
      EXPECT_TRUE(
          console[0].starts_with("\xC2\xA6"
                                 "config.cfg: "))
          << console[0];
    }
    EXPECT_EQ(eng::state().vsync, c.vsync) << c.config;
    EXPECT_EQ(eng::state().screenmode, c.screenmode) << c.config;
    EXPECT_EQ(r.window.fullscreen, c.screenmode == 0) << c.config;
    EXPECT_EQ(eng::state().providerid, 0) << c.config;
  }
}

struct EncodingCase {
  const char* config;
  int32_t codepage;
  std::array<int, 4> divisors;
  bool logged;
};

// The defaults are page 1252 and divisors 7, 3, 5, 4. An unknown page or a divisor list with a
// zero or with only three entries is dropped whole, with one line logged, while a valid page
// beside a bad list stays.
const EncodingCase encodingCases[] = {
    {"", 1252, {7, 3, 5, 4}, false},
    {"Codepage = 1250\r\nArchiveDivisors = 2;9;11;6\r\n", 1250, {2, 9, 11, 6}, false},
    {"Codepage = 437\r\n", 1252, {7, 3, 5, 4}, true},
    {"Codepage = 1251\r\nArchiveDivisors = 2;9;0;6\r\n", 1251, {7, 3, 5, 4}, true},
    {"ArchiveDivisors = 1;2;3\r\n", 1252, {7, 3, 5, 4}, true},
};

TEST_F(Startup, ReadsTheGamesCodePageAndArchiveDivisors) {
  for (const auto& c : encodingCases) {
    lock.release();
    dir.write("docs/Tavrik Games/MyGame/config.cfg", c.config);
    testing::internal::CaptureStderr();
    eng::startupresult r = start();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(r.outcome, startupoutcome::run) << c.config;
    EXPECT_EQ(eng::state().konsole.liste.size(), c.logged ? 1u : 0u) << c.config;
    EXPECT_EQ(eng::state().codepage, c.codepage) << c.config;
    EXPECT_EQ(eng::state().archivedivisors, c.divisors) << c.config;
  }
}

// Screenmode 2 doubles 640x480 to 1280x960, centred at (1920-1280)/2 = 320 and (1080-960)/2 = 60.
TEST_F(Startup, AWindowIsCentredOnTheMonitor) {
  dir.write("docs/Tavrik Games/MyGame/config.cfg", "Screenmode = 2\r\n");
  eng::startupresult r = start();
  EXPECT_EQ(r.window.width, 1280);
  EXPECT_EQ(r.window.height, 960);
  EXPECT_EQ(r.window.left, 320);
  EXPECT_EQ(r.window.top, 60);
  EXPECT_EQ(eng::state().viewrect, (rectangle{0, 0, 1280, 960}));
}

// A point must come out of printf after start-up even though the locale was German before it ran.
// The old locale is restored before the checks so that a failure cannot leave it set.
TEST_F(Startup, RealNumbersKeepThePointUnderAGermanLocale) {
  std::string old = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  ASSERT_EQ(start().outcome, startupoutcome::run);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", 2.5);
  std::string printed = buf;
  eng::writesetting("nums.sav", games() / "MyGame", "x", eng::floattostr(2.5));
  std::setlocale(LC_ALL, old.c_str());
  EXPECT_EQ(printed, "2.5");
  EXPECT_EQ(TempDir::read(games() / "MyGame" / "nums.sav"), "x = 2.5\r\n");
}

// game.nfo and the game files are read in the code page Windows would take for the user's
// language, found from the locale variables; config.cfg "Codepage" still decides for the game
// files. The game's title and its one room name are Cyrillic, written in code page 1251.
struct SystemPageCase {
  const char* name;
  // Each variable is unset with nullopt; an empty LC_ALL makes LC_CTYPE decide, and LC_ALL
  // otherwise wins over LANG.
  std::optional<std::string> lcall, lcctype, lang;
  const char* config;  // config.cfg in the game's user folder; nullptr for none
  // A Codepage in config.cfg changes only the game files' page, never this one.
  int systempage;      // the page game.nfo is read in
  int gamepage;        // the page the game files are read in
};

const SystemPageCase systemPageCases[] = {
    {"Russian LANG", std::nullopt, std::nullopt, "ru_RU.UTF-8", nullptr, 1251, 1251},
    {"LC_ALL before LANG", "ru_RU.UTF-8", std::nullopt, "de_DE.UTF-8", nullptr, 1251, 1251},
    {"LC_CTYPE when LC_ALL is empty", "", "uk_UA.UTF-8", "de_DE.UTF-8", nullptr, 1251, 1251},
    {"German locale", std::nullopt, std::nullopt, "de_DE.UTF-8", nullptr, 1252, 1252},
    {"Codepage in config.cfg", std::nullopt, std::nullopt, "ru_RU.UTF-8", "Codepage = 1250\r\n",
     1251, 1250},
};

TEST(SystemCodePage, TitleAndGameFilesAreReadInTheLanguagesPage) {
  const std::string title = "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0: \xD0\xA2\xD0\xB5\xD1\x81\xD1\x82";
  const std::string room = "\xD0\xB7\xD0\xB0\xD0\xBB";
  // The bytes the program sees when text written in page 1251 is read in the given page; for page
  // 1251 the text comes back unchanged.
  const auto asread = [](const std::string& text, int page) {
    return eng::decodecp(eng::encodecp(text, 1251), page);
  };
  for (const SystemPageCase& c : systemPageCases) {
    testing_support::ScopedEnv env;
    env.setlocale(c.lcall, c.lcctype, c.lang);
    TempDir dir;
    testing_support::TestGame game;
    game.title = title;
    game.codepage = 1251;
    game.texts["game.002"] = gamelines::text(gamelines::game002({gamelines::roomblock(room)}));
    testing_support::HeadlessOptions options = testing_support::writetestgame(dir, game);
    const std::string caption = asread(title, c.systempage);
    const std::string folder = eng::foldertitle(caption);
    // The config file must sit in the folder named after the caption as read, or start-up would
    // not find it.
    if (c.config) dir.write("documents/Tavrik Games/" + folder + "/config.cfg", c.config);

    testing_support::HeadlessEngine engine(options);
    ASSERT_TRUE(engine.started()) << c.name;
    if (c.systempage == 1251) {
      EXPECT_EQ(caption, title) << c.name;
      // The cleaned folder name drops the colon from the title.
      EXPECT_EQ(folder, "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0 \xD0\xA2\xD0\xB5\xD1\x81\xD1\x82");
    }
    ASSERT_EQ(engine.window.opened.size(), 1u) << c.name;
    EXPECT_EQ(engine.window.opened[0].caption, caption) << c.name;
    EXPECT_EQ(engine.st().gametitle, folder) << c.name;
    EXPECT_TRUE(fs::is_directory(options.documents / "Tavrik Games" / folder)) << c.name;
    EXPECT_EQ(engine.st().codepage, c.gamepage) << c.name;
    // Rooms are only loaded some frames after start, so the test runs until the first one appears.
    ASSERT_TRUE(engine.rununtil([&] { return engine.st().roomcount > 0; }, 2000)) << c.name;
    EXPECT_EQ(engine.st().rooms.get(1).name, asread(room, c.gamepage)) << c.name;
  }
}

}  // namespace
