/*
 * Checks the variable commands as scripts run them through eng::docommand: setnum with relative
 * and fractional arithmetic, randomnum, setstring, sqrt and setbool, and the save and load
 * commands that write "name = value" lines to strings.sav and nums.sav in the user folder's saves
 * directory. Saved points the user folder at a temporary directory before each test, and one test
 * holds the program's file writer so that a load has to find a value that is not on disk yet.
 * setlanguage is checked against the shown verb texts. setnum on mousex or mousey is checked to
 * move the system cursor through a RecordingWindow, scaled by the game's letterboxed view
 * rectangle.
 */
#include <cmath>
#include <filesystem>
#include <utility>

#include "platform/doubles/recordingwindow.h"
#include "platform/files/asyncfilewriter.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "scriptfixture.h"
#include "support/heldfiles.h"
#include "support/highestrandom.h"
#include "support/tempdir.h"

namespace {

using scripttest::Lines;

class Variables : public scripttest::ScriptTest {};

// Names are matched lower-cased, so both +5 steps land on one variable: 0 → 5 → 10. For 7/2,
// kommawert keeps 3.5 while wert rounds it to 4. *[half] multiplies by 3.5, giving 35 rather than
// 10 × 4 = 40.
TEST_F(Variables, SetnumIsRelativeToItsOldValue) {
  eng::docommand("setnum(Gold;+5)");
  eng::docommand("setnum(gold;+5)");
  EXPECT_EQ(gameint("gold").wert, 10);
  EXPECT_FALSE(gameint("gold").isstring);
  eng::docommand("setnum(half;7/2)");
  EXPECT_EQ(gameint("half").wert, 4);
  EXPECT_DOUBLE_EQ(gameint("half").kommawert, 3.5);
  eng::docommand("setnum(gold;*[half])");
  EXPECT_EQ(gameint("gold").wert, 35) << "a reference gives the real value to the arithmetic";
}

// A maximum of 1 or of 0 gives 1 in every draw. 300 draws with a maximum of 6 must hit every value
// from 1 to 6 at least once.
TEST_F(Variables, RandomnumWithMaximumOneIsOne) {
  for (int i = 0; i < 20; ++i) {
    eng::docommand("randomnum(dice;1)");
    EXPECT_EQ(gameint("dice").wert, 1);
  }
  bool seen[7] = {};
  for (int i = 0; i < 300; ++i) {
    eng::docommand("randomnum(dice;6)");
    int v = gameint("dice").wert;
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 6);
    seen[v] = true;
  }
  for (int v = 1; v <= 6; ++v) EXPECT_TRUE(seen[v]) << v;
  eng::docommand("randomnum(dice;0)");
  EXPECT_EQ(gameint("dice").wert, 1);
}

TEST_F(Variables, SetstringSqrtAndSetbool) {
  eng::docommand("setnum(n;gold)");  // conversion error: n is created but keeps 0
  // [n] is replaced by n's value, the 0 left after the failed conversion.
  eng::docommand("setstring(name;Hello [n]!)");
  EXPECT_EQ(gameint("name").text, "Hello 0!");
  EXPECT_TRUE(gameint("name").isstring);
  eng::docommand("setnum(sixteen;16)");
  // sqrt replaces the number by its root: 16 → 4.
  eng::docommand("sqrt(sixteen)");
  EXPECT_EQ(gameint("sixteen").wert, 4);
  eng::docommand("sqrt(name)");
  EXPECT_EQ(gameint("name").text, "Hello 0!") << "a text variable is no number";
  // The name is stored lower-cased. yes is not taken as true; TRUE is.
  eng::docommand("setbool(Door;yes)");
  EXPECT_EQ(s().gamebools[1].name, "door");
  EXPECT_FALSE(s().gamebools[1].checked);
  eng::docommand("setbool(door;TRUE)");
  EXPECT_TRUE(s().gamebools[1].checked);
}

class Saved : public Variables {
 protected:
  // The saves folder is made up front inside the temporary user folder, since the save files are
  // written there.
  void SetUp() override {
    Variables::SetUp();
    s().userfolder = dir.path().string();
    std::filesystem::create_directories(dir.path() / "saves");
  }
  std::string file(const char* name) {
    return testing_support::TempDir::read(dir.path() / "saves" / name);
  }
  testing_support::TempDir dir;
};

// Each save writes one "name = value" line ended by CR LF. resetstate wipes the variables, so the
// user folder is set again before loading.
TEST_F(Saved, RoundTripThroughTheSettingsFiles) {
  eng::docommand("setstring(motto;Carpe diem)");
  eng::docommand("setnum(score;42)");
  eng::docommand("savestring(motto)");
  eng::docommand("savenum(score)");
  EXPECT_EQ(file("strings.sav"), "motto = Carpe diem\r\n");
  EXPECT_EQ(file("nums.sav"), "score = 42\r\n");

  eng::resetstate();
  s().userfolder = dir.path().string();
  eng::docommand("loadstring(motto)");
  eng::docommand("loadnum(score)");
  EXPECT_EQ(gameint("motto").text, "Carpe diem");
  EXPECT_EQ(gameint("score").wert, 42);
  EXPECT_DOUBLE_EQ(gameint("score").kommawert, 42);
}

// The program's file writer, held before its first write: the load reads what the save asked
// for while the disk has none of it yet.
TEST_F(Saved, ALoadRightAfterASaveReadsTheValueStillOnItsWay) {
  testing_support::HeldFiles held;
  plat::AsyncFileWriter writer(held);
  plat::services().writer = &writer;
  eng::docommand("setnum(score;42)");
  eng::docommand("setstring(motto;carpe diem)");
  eng::docommand("savenum(score)");
  eng::docommand("savestring(motto)");
  // Waits until the held writer has entered its first write, so the values below are changed while
  // nothing is on disk.
  held.waitentered(1);
  eng::docommand("setnum(score;0)");
  eng::docommand("setstring(motto;-)");
  // The loads must find 42 and "carpe diem" from the pending saves, not the 0 and "-" just set.
  eng::docommand("loadnum(score)");
  eng::docommand("loadstring(motto)");
  EXPECT_EQ(gameint("score").wert, 42);
  EXPECT_EQ(gameint("motto").text, "carpe diem");
  EXPECT_EQ(file("nums.sav"), "") << "nothing has reached the disk";
  // The services are reset before the writer is let go; flush then puts both files on disk.
  plat::resetServices();
  held.open();
  writer.flush();
  EXPECT_EQ(file("nums.sav"), "score = 42\r\n");
  EXPECT_EQ(file("strings.sav"), "motto = carpe diem\r\n");
}

TEST_F(Saved, MissingKeysAndStoredMinusOne) {
  // A missing key loads as 0 for a number and as the text none for a string.
  eng::docommand("loadnum(never)");
  eng::docommand("loadstring(nothing)");
  EXPECT_EQ(gameint("never").wert, 0);
  EXPECT_EQ(gameint("nothing").text, "none");

  eng::docommand("setnum(debt;-1)");
  eng::docommand("setstring(word;-1)");
  eng::docommand("savenum(debt)");
  eng::docommand("savestring(word)");
  eng::docommand("setnum(debt;5)");
  eng::docommand("loadnum(debt)");
  eng::docommand("loadstring(word)");
  EXPECT_EQ(gameint("debt").wert, -1) << "a stored -1 is no missing key";
  EXPECT_EQ(gameint("word").text, "-1");
}

// commands[k] holds name, shown text and base text in places 1 to 3. The base is matched against
// the current verbs regardless of case ("take" matches "Take"), and the shown text becomes the
// chosen language's word at the same place.
TEST_F(Variables, SetlanguageSwitchesTheVerbTexts) {
  s().lang.kommandos = {"Look", "Take", "Walk to"};
  s().languages[2].name = "Deutsch";
  s().languages[2].kommandos = {"Schau", "Nimm", "Gehe zu"};
  s().walkwordorigin = "walk to";
  s().walkword = "Walk to";
  auto row = [&](int k, const char* name, const char* shown, const char* base) {
    s().commands[k][1] = name;
    s().commands[k][2] = shown;
    s().commands[k][3] = base;
  };
  row(1, "look", "Look", "Look");
  row(2, "take", "Take", "take");
  // Language names match regardless of case. An unknown one such as klingon leaves language 2 and
  // its texts as they are, and origin goes back to language 0 and the first texts.
  eng::docommand("setlanguage(deutsch)");
  EXPECT_EQ(s().currentlanguage, 2);
  EXPECT_EQ(s().commands[1][2], "Schau");
  EXPECT_EQ(s().commands[2][2], "Nimm");
  EXPECT_EQ(s().walkword, "Gehe zu");
  eng::docommand("setlanguage(klingon)");
  EXPECT_EQ(s().currentlanguage, 2);
  EXPECT_EQ(s().commands[1][2], "Schau");
  eng::docommand("setlanguage(origin)");
  EXPECT_EQ(s().currentlanguage, 0);
  EXPECT_EQ(s().commands[1][2], "Look");
  EXPECT_EQ(s().walkword, "Walk to");
}

}  // namespace

namespace {

// With HighestRandom registered, the draw must come out as 6, the top of the range, which shows
// that randomnum draws through the registered random source. The default is put back before the
// check.
TEST_F(Variables, RandomnumDrawsFromTheRegisteredRandomSource) {
  testing_support::HighestRandom random;
  plat::services().random = &random;
  eng::docommand("randomnum(dice;6)");
  plat::resetServices();
  EXPECT_EQ(gameint("dice").wert, 6);
}

}  // namespace

namespace {

// In code page 1252, é is stored as the single byte 0xE9, and loading turns it back into UTF-8
// text.
TEST_F(Saved, TextsAreKeptInTheGamesCodePage) {
  s().codepage = 1252;
  eng::docommand("setstring(drink;Caf\u00e9)");
  eng::docommand("savestring(drink)");
  EXPECT_EQ(file("strings.sav"), "drink = Caf\xE9\r\n");
  eng::docommand("setstring(drink;tea)");
  eng::docommand("loadstring(drink)");
  EXPECT_EQ(gameint("drink").text, "Caf\u00e9");
}

}  // namespace

namespace {

// ---- Square roots ----------------------------------------------------------------------------

struct RootCase {
  const char* name;
  double value;
  int32_t wert;
  double kommawert;
  int lines;  // console lines
};

void PrintTo(const RootCase& c, std::ostream* os) { *os << c.name; }

class Sqrt : public Variables, public ::testing::WithParamInterface<RootCase> {};

// v is the first variable made, so slot 1 is its slot. Its kommawert is set there directly to
// values setnum could not give, such as NaN. Negative values and NaN give 0 and one console line,
// and the text shown for v must never contain NAN.
TEST_P(Sqrt, GivesTheRootOrZeroWithOneLine) {
  const RootCase& c = GetParam();
  eng::docommand("setnum(v;0)");
  s().gameints[1].kommawert = c.value;
  eng::docommand("sqrt(v)");
  EXPECT_EQ(gameint("v").wert, c.wert);
  EXPECT_DOUBLE_EQ(gameint("v").kommawert, c.kommawert);
  EXPECT_EQ(consolelines("no square root"), c.lines);
  eng::docommand("setstring(shown;[v])");
  EXPECT_EQ(gameint("shown").text.find("NAN"), std::string::npos) << gameint("shown").text;
}

// For √2 = 1.414…, wert rounds to 1 while kommawert keeps the full root.
INSTANTIATE_TEST_SUITE_P(Variables, Sqrt,
                         ::testing::Values(RootCase{"square", 16, 4, 4, 0},
                                           RootCase{"real", 2, 1, 1.4142135623730951, 0},
                                           RootCase{"zero", 0, 0, 0, 0},
                                           RootCase{"negative", -4, 0, 0, 1},
                                           RootCase{"negativefraction", -0.25, 0, 0, 1},
                                           RootCase{"notanumber", std::nan(""), 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Moving the system cursor ----------------------------------------------------------------

// A 640 x 480 game letterboxed on a 1920 x 1080 screen: the picture lies in (240, 0)-(1680,
// 1080), 2.25 window pixels to a game pixel. The mouse stands on game pixel (100, 50).
class MoveCursor : public Variables {
 protected:
  void SetUp() override {
    Variables::SetUp();
    window.open({"game", true, 0, 0, 0, 0});
    plat::services().window = &window;
    s().gamewidth = 640;
    s().gameheight = 480;
    s().viewrect = {240, 0, 1680, 1080};
    s().mousepos = {100, 50};
  }
  plat::RecordingWindow window;
};

// game is where mousepos must end; window is the warp the window must record.
struct CursorCase {
  const char* name;
  const char* command;
  eng::point game;
  std::pair<int, int> window;
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class MoveCursorTo : public MoveCursor, public ::testing::WithParamInterface<CursorCase> {};

// Each command makes exactly one warp. mousex and mousey act on the cursor and leave no variable
// behind.
TEST_P(MoveCursorTo, GamePositionGoesThroughTheWindowLayout) {
  const CursorCase& c = GetParam();
  eng::docommand(c.command);
  ASSERT_EQ(window.warps.size(), 1u);
  EXPECT_EQ(window.warps[0], c.window);
  EXPECT_EQ(s().mousepos, c.game);
  EXPECT_EQ(gameint("mousex").name, "") << "no variable is made";
  EXPECT_EQ(gameint("mousey").name, "");
}

// MouseY matches regardless of case: 200 × 2.25 = 450, with x at 100 × 2.25 = 225. *2 doubles x to
// 200, which is 450 pixels. 640 reaches the right edge: 1440 + 240 = 1680.
INSTANTIATE_TEST_SUITE_P(
    Variables, MoveCursorTo,
    ::testing::Values(
        // 110 x 2.25 = 247.5 and 50 x 2.25 = 112.5: halves go to the even neighbour.
        CursorCase{"rightbyten", "setnum(mousex;+10)", {110, 50}, {240 + 248, 112}},
        CursorCase{"absolutey", "setnum(MouseY;200)", {100, 200}, {240 + 225, 450}},
        CursorCase{"doubledx", "setnum(mousex;*2)", {200, 50}, {240 + 450, 112}},
        CursorCase{"corner", "setnum(mousex;640)", {640, 50}, {1680, 112}}),
    [](const auto& info) { return std::string(info.param.name); });

// The second +10 starts from 110, the first move's result: 120 × 2.25 = 270, and [mousex] reads
// 120.
TEST_F(MoveCursor, RelativeMovesInOneTickAddUp) {
  eng::docommand("setnum(mousex;+10)");
  eng::docommand("setnum(mousex;+10)");
  EXPECT_EQ(s().mousepos, (eng::point{120, 50}));
  ASSERT_EQ(window.warps.size(), 2u);
  EXPECT_EQ(window.warps[1], (std::pair{240 + 270, 112}));
  eng::docommand("setstring(at;[mousex])");
  EXPECT_EQ(gameint("at").text, "120");
}

// Neither command warps or changes mousepos, the first with no window and the second with an empty
// view rectangle. A word that is no number gives one console line.
TEST_F(MoveCursor, WithoutAWindowOrALayoutNothingMoves) {
  plat::services().window = nullptr;
  eng::docommand("setnum(mousex;+10)");
  s().viewrect = {};
  plat::services().window = &window;
  eng::docommand("setnum(mousey;+10)");
  EXPECT_TRUE(window.warps.empty());
  EXPECT_EQ(s().mousepos, (eng::point{100, 50}));
  eng::docommand("setnum(mousex;left)");
  EXPECT_EQ(consolelines("'left' is not a valid"), 1);
}

}  // namespace
