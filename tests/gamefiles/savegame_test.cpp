// Save games written from the state and read back into it: the round trip, the fields the
// reader fills its own way, files cut short or broken (nothing changes), and failed writes (the
// previous save stays).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "gamefiles/newgame.h"
#include "gamefiles/savefile.h"
#include "gamefiles/savegame.h"
#include "gamefiles/saveparse.h"
#include "gamefiles/savewrite.h"
#include "platform/files.h"
#include "platform/files/systemfiles.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "scripting/scheduling.h"
#include "state/evalexpr.h"
#include "support/casename.h"
#include "support/enginefixture.h"
#include "support/readstate.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// A small game put straight into the state: one room with a walk map and an object, a
// character instance with a zoom of its own, an item, two scripts and a boolean.
class SaveTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    plat::services().files = &plat::systemFiles();
    eng::Engine& e = s();
    e.userfolder = (tmp / "user").string();
    e.tempfolder = (tmp / "temp").string();
    fs::create_directories(tmp / "temp");
    e.fadestate = eng::kFadeEmpty;
    e.roomcount = 1;
    e.rooms[1].name = "hall";
    e.rooms[1].walkmap.fill(0, 0);
    e.rooms[1].maxobj = 1;
    e.rooms[1].objekt[1].instance = "lamp1";
    e.rooms[1].objekt[1].position = {10, 20};
    e.rooms[1].objekt[1].lightist[1] = 7;
    e.rooms[1].objekt[1].movespeed = 2.5;
    e.characters[1].name = "mira";
    e.characters[1].charzoom = 80;
    e.roomchars[1].instance = "mira";
    e.roomchars[1].sourcenum = 1;
    e.roomchars[1].iswhere = "hall";
    e.items[1].name = "key";
    script(1, "intro", {"setnum(a;1)"});
    script(2, "loop", {"setnum(b;+1)"});
    e.gamebools[1].name = "door";
    e.gamefilebools = {e.gamebools.get(1)};
  }

  // Saves the state into a slot and gives the file's bytes.
  std::string save(int slot) {
    EXPECT_TRUE(eng::writesavegame(slot));
    return TempDir::read(eng::savefilepath(slot));
  }
  // Writes bytes as a slot's file and loads it (no room shown: read at once).
  eng::Loadoutcome load(const std::string& bytes, int slot = 3) {
    fs::create_directories(tmp / "user" / "saves");
    tmp.write("user/saves/" + eng::savefilename(slot), bytes);
    return eng::loadsavedgame(slot);
  }
  // The file's lines.
  static std::vector<std::string> lines(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t p; (p = bytes.find("\r\n", start)) != std::string::npos; start = p + 2)
      out.push_back(bytes.substr(start, p - start));
    return out;
  }
  static std::string join(const std::vector<std::string>& ls) {
    std::string out;
    for (const std::string& l : ls) out += l + "\r\n";
    return out;
  }
  // Index of the first line that starts with prefix.
  static std::size_t find(const std::vector<std::string>& ls, const std::string& prefix) {
    for (std::size_t i = 0; i < ls.size(); ++i)
      if (ls[i].rfind(prefix, 0) == 0) return i;
    ADD_FAILURE() << "no line " << prefix;
    return 0;
  }

  TempDir tmp;
};

TEST_F(SaveTest, SlotFileNames) {
  EXPECT_EQ(eng::savefilename(0), "save.000");
  EXPECT_EQ(eng::savefilename(9), "save.009");
  EXPECT_EQ(eng::savefilename(10), "save.010");
  EXPECT_EQ(eng::savefilename(98), "save.098");
  EXPECT_EQ(eng::savefilename(123), "save.0123");
  EXPECT_EQ(eng::savefilepath(99), tmp / "temp" / "restart.sav");
  EXPECT_EQ(eng::savefilepath(7), tmp / "user" / "saves" / "save.007");
}

// Every kind of record changed, saved, the state changed again, loaded, saved once more: the
// two files are the same bytes.
TEST_F(SaveTest, RoundTripGivesTheSameBytes) {
  eng::Engine& e = s();
  e.playername = "mira";
  e.timercommands[7] = "setnum(t;1)";
  e.timercounts[7] = 40;
  e.inventorylists[1] = {"key"};
  e.inventorycounts[1].Add(2);
  e.textmode.rows[2][1][3] = 1;
  e.textmode.rows[2][2].fill(255);
  e.gamebools[2] = {"madeinplay", true};
  e.gameints[1] = {"score", false, "", 12, 0.25};
  e.gameints[2] = {"typed", true, "a;b \"c\" d", 0, 0};
  runfunction(1, {"setnum(b;+1)"}, 3);
  e.scriptfunctions[1].scriptname = "loop";
  e.textlines[4] = {};
  e.textlines[4].name = "hello";
  e.textlines[4].realtext = "Hi; there";
  e.textlines[4].showntext = "Hi";
  e.textlines[4].zeigen = true;
  e.textlines[4].pos = {12, 30};
  e.textlines[4].sollpos = {40, 50};
  e.textlines[4].movespeed = 1.5;
  e.items[1].zustand = 3;
  e.rooms[1].walkmap.setblocked(5, 5, 1);
  for (int x = 1; x <= 192; ++x) e.rooms[1].walkmap.setblocked(x, 9, 1);
  e.rooms[1].objekt[1].sollpos = {90, 20};
  e.rooms[1].objekt[1].zustand_speicher[1] = 4;
  e.groups[3].name = "lamps";
  e.groups[3].objs[1] = "lamp1";
  e.roomchars[1].position = {100.25f, 200.5f};
  e.roomchars[1].charzoom_soll = 90;
  e.roomchars[1].inventory[2] = {"key"};
  e.roomchars[1].inventorycount[2].Add(1);
  e.effects.fogon = true;
  e.effects.fogsoll = e.effects.fogist = 254u << 24;
  e.particlesettings.particlespin = -5;
  e.particlesettings.windx = 0.3;
  e.lightnings[2].boltactive = true;
  e.lightnings[2].boltcolor = static_cast<int32_t>(0xFF00FF00u);
  e.languages[1].name = "de";
  e.currentlanguage = 1;
  e.runfactor = 2.25;
  e.antialias = false;  // a blur or pixelate's unfiltered drawing
  const std::string a = save(1);

  e.playername = "other";
  e.timercounts[7] = 0;
  e.gameints[1].wert = 99;
  e.gamebools[2].name.clear();
  e.rooms[1].walkmap.setblocked(5, 5, 0);
  e.effects.fogist = 0;
  e.particlesettings.particlespin = 30;
  e.currentlanguage = 0;
  e.antialias = true;
  const eng::Loadoutcome got = eng::loadsavedgame(1);
  ASSERT_TRUE(got.loaded);
  EXPECT_TRUE(save(2) == a) << "the second save differs";
  EXPECT_EQ(e.timercounts.get(1), 40) << "timers come back from slot 1";
  EXPECT_EQ(e.gameints.get(2).text, "a;b \"c\" d") << "a stored ';' reads back";
  EXPECT_EQ(e.particlesettings.particlespin, -5);
  EXPECT_FALSE(e.antialias) << "the drawing's filtering comes back with its effect";
  EXPECT_EQ(got.commands.back(), "loadroom (" + e.rooms.get(e.currentroom).name + ")");
}

TEST_F(SaveTest, SemicolonsInTextFieldsAreStoredAs175) {
  s().gameints[1] = {"typed", true, "a;b", 0, 0};
  const std::vector<std::string> ls = lines(save(1));
  EXPECT_EQ(ls[find(ls, "i;typed")],
            "i;typed;0;yes;a\xAF"
            "b;0");
}

// Where 175 is a letter of the game's code page, the letter comes back as itself and ";" is
// stored as a byte the page leaves undefined.
TEST_F(SaveTest, SemicolonsAndLettersAtByte175ComeBackInEveryCodePage) {
  const struct {
    int codepage;
    const char* text;
    const char* stored;  // the text field as it stands in the file
  } cases[] = {
      {1252, "a;b",
       "a\xAF"
       "b"},
      {1250,
       "\xC5\xBB"
       "aba; x",
       "\xAF"
       "aba\x81 x"},                        // Polish Z with dot above
      {1251, "\xD0\x87;", "\xAF\x98"},      // Ukrainian Yi
      {1257, "\xC3\x86;", "\xAF\x81"},      // AE
      {1253, "\xE2\x80\x95;", "\xAF\x81"},  // horizontal bar
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codepage);
    s().codepage = c.codepage;
    s().gameints[1] = {"typed", true, c.text, 0, 0};
    const std::string bytes = save(1);
    const std::vector<std::string> ls = lines(bytes);
    EXPECT_EQ(ls[find(ls, "i;typed")], std::string("i;typed;0;yes;") + c.stored + ";0");
    s().gameints[1].text.clear();
    ASSERT_TRUE(load(bytes).loaded);
    EXPECT_EQ(gameint("typed").text, c.text);
  }
}

// Blanks and double quotes at either end belong to a text: they come back, and a second save
// gives the same bytes.
TEST_F(SaveTest, TextsKeepTheBlanksAndQuotesAtTheirEnds) {
  for (const char* text : {"  indented", "trailing ", "\"quoted\"", "\" half", " \"both\" "}) {
    SCOPED_TRACE(text);
    s().gameints[1] = {"typed", true, text, 0, 0};
    s().textlines[4].realtext = text;
    s().textlines[4].name = "line";
    const std::string first = save(1);
    s().gameints[1].text.clear();
    s().textlines[4].realtext.clear();
    ASSERT_TRUE(load(first).loaded);
    EXPECT_EQ(gameint("typed").text, text);
    EXPECT_EQ(s().textlines.get(4).realtext, text);
    EXPECT_TRUE(save(2) == first) << "the second save differs";
  }
}

// A file whose typed text holds a plain ";" has its later fields shifted: the real number that
// should follow is refused and the file changes nothing.
TEST_F(SaveTest, APlainSemicolonInATextFieldIsRefusedWhole) {
  std::vector<std::string> ls = lines(save(1));
  ls.push_back("i;typed;0;yes;a;b;0");
  EXPECT_FALSE(load(join(ls)).loaded);
  EXPECT_EQ(gameint("typed").name, "");
  EXPECT_EQ(consolelines("'b' is not a real number"), 1);
}

// The cases the reader fills its own way.
TEST_F(SaveTest, TimersComeBackInTheFirstSlots) {
  s().timercommands[7] = "a()";
  s().timercounts[7] = 5;
  s().timercommands[42] = "b()";
  s().timercounts[42] = 6;
  ASSERT_TRUE(load(save(1)).loaded);
  EXPECT_EQ(s().timercommands.get(1), "a()");
  EXPECT_EQ(s().timercommands.get(2), "b()");
  EXPECT_EQ(s().timercounts.get(2), 6);
  EXPECT_EQ(s().timercounts.get(7), 0);
  EXPECT_EQ(s().timercounts.get(42), 0);
}

struct TextCase {
  const char* name;
  const char* line;
  const char* wantname;
  int wantsollx;
};

class SaveTextLine : public SaveTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SaveTextLine, NameRules) {
  std::vector<std::string> ls = lines(save(1));
  ls[find(ls, "z;5;")] = GetParam().line;
  ASSERT_TRUE(load(join(ls)).loaded);
  EXPECT_EQ(s().textlines.get(5).name, GetParam().wantname);
  EXPECT_EQ(s().textlines.get(5).sollpos.X, GetParam().wantsollx);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveTextLine,
    ::testing::Values(
        TextCase{"EmptyNameTakesTheIndex", "z;5;yes;Hi;Hi;3;4;1;0;0;;8;9;no;0;0;", "5", 8},
        TextCase{"EmptyTextEmptiesTheName", "z;5;yes;;;3;4;1;0;0;;8;9;no;0;0;named", "", 8},
        TextCase{"NamedText", "z;5;yes;Hi;Hi;3;4;1;0;0;;8;9;no;0;0;named", "named", 8},
        TextCase{"EmptyTargetTakesThePosition", "z;5;yes;Hi;Hi;3;4;1;0;0;;;;no;0;0;x", "x", 3}),
    testing_support::NameFrom<&TextCase::name>());

TEST_F(SaveTest, AFiveFieldObjectLineKeepsPositionLightAndSpeed) {
  std::vector<std::string> ls = lines(save(1));
  ls[find(ls, "o;hall;lamp1")] = "o;hall;lamp1;2;-1";
  s().rooms[1].objekt[1].position = {55, 66};
  ASSERT_TRUE(load(join(ls)).loaded);
  const eng::Rroomobj& o = s().rooms.get(1).objekt.get(1);
  EXPECT_EQ(o.zustand, 2);
  EXPECT_EQ(o.inst_zustand, -1);
  EXPECT_EQ(o.position, (eng::floatpoint{55, 66}));
  EXPECT_EQ(o.lightist.get(1), 7);
  EXPECT_EQ(o.movespeed, 2.5);
}

TEST_F(SaveTest, AnEmptyCharacterZoomTakesTheCharactersZoom) {
  std::vector<std::string> ls = lines(save(1));
  std::string& c = ls[find(ls, "c;mira")];
  c = "c;mira;hall;1;2;3;4;999;1;0;255;255;255;255;255;255;-1;;steps";
  const eng::Loadoutcome got = load(join(ls));
  ASSERT_TRUE(got.loaded);
  EXPECT_EQ(s().roomchars.get(1).charzoom_soll, 80);
  EXPECT_EQ(s().roomchars.get(1).charzoom_ist, 80);
  EXPECT_EQ(got.commands.front(), "setwalksound (mira ; steps)");
}

TEST_F(SaveTest, AFullFogLoads) {
  std::vector<std::string> ls = lines(save(1));
  ls[find(ls, "f") + 2] = "-1;4261412864;4261412864;0";
  ASSERT_TRUE(load(join(ls)).loaded);
  EXPECT_TRUE(s().effects.fogon);
  EXPECT_EQ(s().effects.fogist, 254u << 24);
}

// The effects record's last line may end after underwater, or after negative: what it leaves
// out is off, and the warp's alpha 60.
struct UnderwaterCase {
  const char* name;
  const char* line;
  bool negativon, warpspeedon;
  int32_t warpspeedalpha;
};

class SaveUnderwaterLine : public SaveTest, public ::testing::WithParamInterface<UnderwaterCase> {};

TEST_P(SaveUnderwaterLine, MissingFieldsTakeTheirDefaults) {
  eng::Reffects& f = s().effects;
  std::vector<std::string> ls = lines(save(1));
  ls[find(ls, "f") + 15] = GetParam().line;
  f.negativon = !GetParam().negativon;
  f.warpspeedon = !GetParam().warpspeedon;
  f.warpspeedalpha = 5;
  ASSERT_TRUE(load(join(ls)).loaded);
  EXPECT_TRUE(f.underwateron);
  EXPECT_EQ(f.negativon, GetParam().negativon);
  EXPECT_EQ(f.warpspeedon, GetParam().warpspeedon);
  EXPECT_EQ(f.warpspeedalpha, GetParam().warpspeedalpha);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveUnderwaterLine,
                         ::testing::Values(UnderwaterCase{"UnderwaterAlone", "-1", false, false,
                                                          60},
                                           UnderwaterCase{"UpToNegative", "-1;-1", true, false, 60},
                                           UnderwaterCase{"UpToWarp", "-1;0;-1", false, true, 60},
                                           UnderwaterCase{"Whole", "-1;-1;-1;25", true, true, 25}),
                         testing_support::NameFrom<&UnderwaterCase::name>());

TEST_F(SaveTest, BooleansMadeDuringPlayComeBack) {
  s().gamebools[2] = {"madeinplay", true};
  const std::string bytes = save(1);
  s().gamebools[2] = {};
  ASSERT_TRUE(load(bytes).loaded);
  EXPECT_EQ(s().gamebools.get(2).name, "madeinplay");
  EXPECT_TRUE(s().gamebools.get(2).checked);
}

// A load starts from the game's own booleans with their first values: a boolean made after the
// save is gone, and one the file lacks (the game gained it since) takes the game's value.
TEST_F(SaveTest, ALoadStartsFromTheGamesOwnBooleans) {
  const std::string bytes = save(1);
  s().gamebools[2] = {"madeafter", true};
  s().gamebools[1].checked = true;
  s().gamefilebools.push_back({"added", true});
  ASSERT_TRUE(load(bytes).loaded);
  EXPECT_EQ(s().gamebools.get(1).name, "door");
  EXPECT_FALSE(s().gamebools.get(1).checked) << "the file's value";
  EXPECT_EQ(s().gamebools.get(2).name, "added");
  EXPECT_TRUE(s().gamebools.get(2).checked) << "the game's value";
  for (int k = 3; k <= 1000; ++k) ASSERT_EQ(s().gamebools.get(k).name, "") << k;
}

struct FilmCase {
  const char* name;
  bool load;  // else a new game
};

class SaveFilm : public SaveTest, public ::testing::WithParamInterface<FilmCase> {};

// Old film starts from its first step in a new game, and when a load brings it back: full light,
// rising, the dust due in five ticks, the three scratches standing anywhere across the picture.
TEST_P(SaveFilm, StartsFromItsFirstStep) {
  plat::SeededRandom random(7);
  plat::services().random = &random;
  s().gamewidth = 640;
  eng::Reffects& f = s().effects;
  f.super8on = true;
  f.super8light = 9;
  const std::string bytes = save(1);
  f.super8lightup = false;
  f.super8dustwait = 1;
  for (int i = 1; i <= 3; ++i) f.super8scratchx[i] = 700, f.super8scratchspeed[i] = 3;
  if (GetParam().load)
    ASSERT_TRUE(load(bytes).loaded);
  else
    eng::setnewgamedefaults();
  EXPECT_EQ(f.super8light, 1);
  EXPECT_TRUE(f.super8lightup);
  EXPECT_EQ(f.super8dustwait, 5);
  std::set<int32_t> places;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_GE(f.super8scratchx.get(i), 0) << i;
    EXPECT_LT(f.super8scratchx.get(i), 640) << i;
    EXPECT_EQ(f.super8scratchspeed.get(i), 0) << i;
    places.insert(f.super8scratchx.get(i));
  }
  EXPECT_GT(places.size(), 1u) << "drawn from the random source, not all at one place";
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFilm,
                         ::testing::Values(FilmCase{"NewGame", false}, FilmCase{"Load", true}),
                         testing_support::NameFrom<&FilmCase::name>());

struct HeatCase {
  const char* name;
  bool fade;
  int32_t fill;  // the rows drawn until the shimmer has faded out
};

class SaveHeat : public SaveTest, public ::testing::WithParamInterface<HeatCase> {};

// The heat rows are not in the file: a game saved with the shimmer on lays them anew on loading,
// as the shimmer's start does (calm rows when it fades in, bands of 0, 1 and 2 otherwise).
TEST_P(SaveHeat, TheRowsAreLaidAgain) {
  const HeatCase& c = GetParam();
  eng::Reffects& f = s().effects;
  s().gameheight = 480;
  f.heaton = true;
  f.heatfade = c.fade;
  const std::string bytes = save(1);
  f.heatrows.clear();
  f.heatfill = 0;
  f.heatnext = 2;
  f.heatrun = 5;
  ASSERT_TRUE(load(bytes).loaded);
  ASSERT_EQ(f.heatrows.size(), 481u);
  EXPECT_EQ(f.heatfill, c.fill);
  EXPECT_EQ(f.heatrun, 0);
  EXPECT_EQ(f.heatnext, f.heatrows[480]);
  const auto calm = std::count(f.heatrows.begin(), f.heatrows.end(), 0);
  if (c.fade)
    EXPECT_EQ(calm, 481);
  else
    EXPECT_LT(calm, 481);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveHeat,
                         ::testing::Values(HeatCase{"Bands", false, 1},
                                           HeatCase{"FadingIn", true, 480}),
                         testing_support::NameFrom<&HeatCase::name>());

// A negative spin comes back through the particle command as it stands, not relative to the
// spin the emitter holds.
TEST_F(SaveTest, TheParticleReplayPassesAbsoluteNumbers) {
  s().objects[2].name = "snow";
  s().particlesettings.particleobject = 2;
  s().particlesettings.particlespin = -5;
  s().particlesettings.spawninterval = 160;
  const eng::Loadoutcome got = load(save(1));
  ASSERT_TRUE(got.loaded);
  const std::string replay = got.commands.front();
  EXPECT_EQ(replay, "setparticles (snow;0;~9;0;~5;0)");
  s().exprfloat = -5;
  EXPECT_EQ(eng::evalexpr("~5"), "-5");
}

// An emitter with no object (never set up, or given a name that names no object) is left as it
// was read: no particle command is replayed for it.
TEST_F(SaveTest, NoParticleReplayForAnEmitterWithNoObject) {
  for (int32_t object : {0, -1, 5}) {
    SCOPED_TRACE(object);
    s().particlesettings.particleobject = object;
    const eng::Loadoutcome got = load(save(1));
    ASSERT_TRUE(got.loaded);
    for (const std::string& command : got.commands)
      EXPECT_EQ(command.find("setparticles"), std::string::npos) << command;
  }
}

struct WalkCase {
  const char* name;
  std::vector<int> openrows;  // rows with walkable cells (every cell)
};

class SaveWalkmap : public SaveTest, public ::testing::WithParamInterface<WalkCase> {};

// Rooms with walkable cells in any number of rows come back as they were: "2" stands for a row
// blocked all along, any other row is 192 cells.
TEST_P(SaveWalkmap, RowsComeBack) {
  eng::Walkmap& map = s().rooms[1].walkmap;
  map.fill(1, 0);
  for (int y : GetParam().openrows)
    for (int x = 1; x <= 192; x += 2) map.setblocked(x, y, 0);
  const std::string bytes = save(1);
  const std::vector<std::string> ls = lines(bytes);
  const std::string& row = ls[find(ls, "r;hall") + 1];
  EXPECT_EQ(row.size(), (96 - GetParam().openrows.size()) + 192 * GetParam().openrows.size());
  map.fill(0, 0);
  ASSERT_TRUE(load(bytes).loaded);
  for (int y = 1; y <= 96; ++y)
    for (int x = 1; x <= 192; ++x) {
      bool open = std::find(GetParam().openrows.begin(), GetParam().openrows.end(), y) !=
                      GetParam().openrows.end() &&
                  x % 2 == 1;
      ASSERT_EQ(s().rooms.get(1).walkmap.blocked(x, y), open ? 0 : 1) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveWalkmap,
                         ::testing::Values(WalkCase{"AllBlocked", {}}, WalkCase{"OneRow", {3}},
                                           WalkCase{"TwoRows", {1, 96}},
                                           WalkCase{"ThreeRows", {2, 50, 95}}),
                         testing_support::NameFrom<&WalkCase::name>());

// A function that loads the game while no room is shown (the file is read at once, inside its
// command) reads nothing more of itself: the load empties its slot, its script with it, and the
// game loaded has no such function. Its reader starts at the top again, so a script left in the
// slot would load the game over and over.
TEST_F(SaveTest, AFunctionThatLoadsReadsNoFurther) {
  const std::string bytes = save(3);
  s().gamestate = eng::kIngame;
  runfunction(1, {"loadgame(3)", "setnum(after;+1)"});
  eng::queuedsources();
  EXPECT_EQ(testing_support::consolelines("Saveslot 3 loaded."), 1);
  EXPECT_EQ(gameint("after").wert, 0);
  EXPECT_EQ(s().scriptfunctions.get(1).scriptname, "");
}

TEST_F(SaveTest, AMissingSlotChangesNothing) {
  s().fadestate = eng::kFadeFull;
  const eng::Loadoutcome got = eng::loadsavedgame(3);
  EXPECT_FALSE(got.loaded);
  EXPECT_TRUE(got.commands.empty());
  EXPECT_EQ(s().fadestate, eng::kFadeFull) << "no fade-out for a slot without a file";
}

TEST_F(SaveTest, NegativeSlotsAreIgnored) {
  EXPECT_FALSE(eng::writesavegame(-2));
  EXPECT_FALSE(fs::exists(tmp / "user" / "saves"));
  EXPECT_FALSE(eng::loadsavedgame(-2).loaded);
}

TEST_F(SaveTest, TheSavesFolderIsMadeAgain) {
  save(4);
  fs::remove_all(tmp / "user" / "saves");
  save(4);
  EXPECT_TRUE(fs::is_regular_file(tmp / "user" / "saves" / "save.004"));
  EXPECT_EQ(consolelines("Game saved to slot 4."), 2);
}

// A room shown: the first call only arms the load and fades the room out; a broken file is
// found before the room goes.
TEST_F(SaveTest, WhileARoomIsShownTheLoadWaitsForTheFadeOut) {
  const std::string bytes = save(1);
  s().fadestate = eng::kFadeFull;
  s().currentroom = 1;
  EXPECT_TRUE(load(bytes, 5).commands.empty());
  EXPECT_EQ(s().fadestate, eng::kFadeOut);
  EXPECT_EQ(s().queuedcommand, "\"loadgame\"");
  EXPECT_EQ(s().pendingloadslot, 5);
  s().fadestate = eng::kFadeEmpty;
  s().playername = "changed";
  EXPECT_TRUE(eng::loadsavedgame(-1).loaded);
  EXPECT_EQ(s().playername, "\"none\"");

  s().fadestate = eng::kFadeFull;
  load(bytes.substr(0, bytes.size() / 2), 6);
  EXPECT_EQ(s().fadestate, eng::kFadeFull) << "a broken file takes no room away";
}

TEST_F(SaveTest, AFailedLoadAfterTheFadeOutBringsTheRoomBack) {
  const std::string bytes = save(1);
  s().fadestate = eng::kFadeFull;
  s().currentroom = 1;
  load(bytes, 5);
  tmp.write("user/saves/save.005", bytes.substr(0, 100));
  s().fadestate = eng::kFadeEmpty;
  const eng::Loadoutcome got = eng::loadsavedgame(-1);
  EXPECT_FALSE(got.loaded);
  EXPECT_EQ(got.commands, std::vector<std::string>{"loadroom (hall)"});
}

// ---- Broken files ------------------------------------------------------------------------------

// Cut after every line but the last and inside every line: refused, with the line where the
// file ends and why. Every save ends with its "d" record, so a cut between two records is cut
// short as well; only the whole file loads.
TEST_F(SaveTest, EveryCutIsRefusedWithWhereTheFileEnds) {
  s().timercounts[3] = 4;
  s().timercommands[3] = "x()";
  s().roomchars[1].inventory[1] = {"key"};
  const std::string bytes = save(1);
  const std::vector<std::string> ls = lines(bytes);
  ASSERT_EQ(ls.back().rfind("d;", 0), 0u) << "the last line is the run speed's record";
  s().playername = "before";
  const std::string untouched = eng::composesavegame();
  // Lines that begin a record; a cut before one of them ends between two records.
  std::vector<bool> boundary(ls.size(), false);
  std::size_t headerend = find(ls, "t;");
  for (std::size_t i = headerend; i < ls.size(); ++i) {
    const std::string tag = ls[i].substr(0, ls[i].find(';'));
    if (ls[i].size() > 1 && ls[i][1] != ';' && ls[i] != "-1") continue;
    if (tag == "t" || tag == "b" || tag == "i" || tag == "u" || tag == "z" || tag == "m" ||
        tag == "r" || tag == "o" || tag == "g" || tag == "c" || tag == "l" || tag == "d" ||
        (tag == "x" && ls[i] == "x") || (tag == "f" && ls[i] == "f") ||
        (tag == "1" && i > find(ls, "f")) || (tag == "2" && ls[i] == "2" && i > find(ls, "1")))
      boundary[i] = true;
  }
  const auto why = [](const std::string& cut) -> std::string {
    try {
      eng::parsesavegame(cut, 1252);
    } catch (const eng::SaveFileError& e) {
      return e.what();
    }
    return "read whole";
  };
  std::size_t offset = 0;
  for (std::size_t i = 0; i < ls.size(); ++i) {
    // The file ends after line i.
    const std::string end = i == 0                          ? "the file is empty"
                            : i >= headerend && boundary[i] ? "the file ends before its last record"
                                                            : "the file ends inside a record";
    EXPECT_EQ(why(bytes.substr(0, offset)),
              "line " + std::to_string(std::max<std::size_t>(i, 1)) + ": " + end)
        << "cut before line " << i + 1;
    // Inside a line, the last field of a record line included ("d;2.2" of "d;2.25").
    if (ls[i].size() > 1) {
      EXPECT_EQ(why(bytes.substr(0, offset + ls[i].size() / 2 + 1)),
                "line " + std::to_string(i + 1) + ": the file ends inside a line")
          << "cut inside line " << i + 1 << ": " << ls[i];
    }
    offset += ls[i].size() + 2;
  }
  EXPECT_EQ(why(bytes), "read whole");
  // Loading a file cut inside a record, or inside its last line, changes nothing.
  load(bytes.substr(0, bytes.find("\r\nx\r\n") + 5));
  EXPECT_TRUE(eng::composesavegame() == untouched) << "the state changed";
  EXPECT_EQ(consolelines("Saveslot 3 could not be loaded, line"), 1);
  load(bytes.substr(0, bytes.size() - 3));
  EXPECT_TRUE(eng::composesavegame() == untouched) << "the state changed";
  EXPECT_EQ(consolelines("Saveslot 3 could not be loaded, line " + std::to_string(ls.size()) +
                         ": the file ends inside a line"),
            1);
}

// A save cut between two records, loaded by a script with no room shown (read at once).
struct CutCase {
  const char* name;
  const char* before;  // the file is kept up to the first line that starts with it; "" none
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class SaveCutBetweenRecords : public SaveTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(SaveCutBetweenRecords, ChangesNothingAndOneLineSaysWhere) {
  s().items[1].zustand = 2;
  s().groups[1].name = "lamps";
  const std::vector<std::string> ls = lines(save(1));
  const CutCase& c = GetParam();
  const std::size_t kept = *c.before ? find(ls, c.before) : 0;
  ASSERT_TRUE(kept > 0 || !*c.before);
  // The game moved on from the save: another player name, variable, item state and place.
  s().playername = "before";
  s().gameints[1] = {"score", false, "", 12, 0};
  s().items[1].zustand = 5;
  s().roomchars[1].position = {30, 40};
  const std::string untouched = eng::composesavegame();
  const std::vector<std::string> head(ls.begin(), ls.begin() + static_cast<long>(kept));
  const eng::Loadoutcome got = load(join(head));
  EXPECT_FALSE(got.loaded);
  EXPECT_TRUE(got.commands.empty()) << got.commands.front();
  EXPECT_TRUE(eng::composesavegame() == untouched) << "the state changed";
  const std::string where =
      kept ? "line " + std::to_string(kept) + ": the file ends before its last record"
           : "line 1: the file is empty";
  EXPECT_EQ(consolelines("Saveslot 3 could not be loaded, " + where + "; nothing was changed."), 1);
  EXPECT_EQ(consolelines("Saveslot"), 1) << "and only that line";
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, SaveCutBetweenRecords,
    ::testing::Values(CutCase{"AnEmptyFile", ""}, CutCase{"AfterTheHeader", "t;"},
                      CutCase{"BeforeTheTextLines", "z;"}, CutCase{"BeforeTheItems", "m;"},
                      CutCase{"BeforeTheObjects", "o;"}, CutCase{"BeforeTheCharacters", "c;"},
                      CutCase{"BeforeTheParticles", "x"}, CutCase{"BeforeTheLanguage", "l;"},
                      // The whole file but its last line.
                      CutCase{"BeforeTheRunSpeed", "d;"}),
    testing_support::NameFrom<&CutCase::name>());

struct BrokenCase {
  const char* name;
  const char* prefix;  // the line to replace, by its start ("" for the header's third line)
  int offset;          // lines after it
  const char* line;
};

class SaveBroken : public SaveTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(SaveBroken, NothingChanges) {
  s().timercounts[3] = 4;
  std::vector<std::string> ls = lines(save(1));
  const BrokenCase& c = GetParam();
  const std::size_t at = (*c.prefix ? find(ls, c.prefix) : 2) + static_cast<std::size_t>(c.offset);
  ls[at] = c.line;
  s().playername = "before";
  const std::string untouched = eng::composesavegame();
  EXPECT_FALSE(load(join(ls)).loaded);
  EXPECT_TRUE(eng::composesavegame() == untouched) << "the state changed";
  EXPECT_EQ(consolelines("could not be loaded, line " + std::to_string(at + 1) + ":"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveBroken,
    ::testing::Values(
        BrokenCase{"RoomNumber", "", 0, "x;1000;1"},
        BrokenCase{"RoomOutsideTheTable", "", 0, "1001;100;1"},
        BrokenCase{"NoRoom", "", 0, "0;100;1"},
        BrokenCase{"InventoryOutsideTheFive", "", 0, "1;100;6"},
        BrokenCase{"InventoryZero", "", 0, "1;100;0"}, BrokenCase{"Boolean", "", 3, "maybe"},
        BrokenCase{"TimerCount", "", 11, "many"}, BrokenCase{"SixthInventory", "next", 5, "key;1"},
        BrokenCase{"TextLineIndex", "z;1;", 0, "z;1001;no;;;0;0;0;0;0;;0;0;no;0;0;"},
        BrokenCase{"GroupIndex", "b;door", 0, "g;26;x"}, BrokenCase{"Language", "l;", 0, "l;11"},
        BrokenCase{"RealNumber", "b;door", 0, "i;a;1;no;;1.2.3"},
        BrokenCase{"FogAlpha", "f", 2, "-1;fog;0;0"},
        BrokenCase{"DruggedWithoutRange", "f", 14, "-1"},
        BrokenCase{"SlowMotionWithoutTimerSpeed", "f", 8, "0;1;2;0;50"},
        BrokenCase{"ShortWalkmapRow", "r;hall", 1, "0101"},
        BrokenCase{"SceneRow", "t;intro", 1, "1;x;"},
        BrokenCase{"ObjectQueue", "o;hall", 1, "1;2;z;"}),
    testing_support::NameFrom<&BrokenCase::name>());

TEST_F(SaveTest, MoreThanAHundredTimersAreRefused) {
  std::vector<std::string> ls = lines(save(1));
  const std::size_t end = find(ls, "end");
  for (int t = 0; t < 101; ++t) {
    ls.insert(ls.begin() + static_cast<long>(end), "1");
    ls.insert(ls.begin() + static_cast<long>(end), "a()");
  }
  EXPECT_FALSE(load(join(ls)).loaded);
  EXPECT_EQ(consolelines("more than 100 timers"), 1);
}

// A save of a slot cut off before (the program killed mid-write) left its hidden temporary file:
// the next save of that slot removes it, and leaves other slots' files and temporaries alone.
TEST_F(SaveTest, ASaveRemovesTheStaleTemporariesOfItsSlot) {
  for (int slot : {1, eng::kRestartSlot}) {
    SCOPED_TRACE(slot);
    const fs::path folder = eng::savefilepath(slot).parent_path();
    const std::string name = eng::savefilepath(slot).filename().string();
    const std::string in = fs::relative(folder, tmp.path()).string() + "/";
    for (const std::string& stale : {"." + name + ".tmp4242-0", "." + name + ".tmp4242-1"})
      tmp.write(in + stale, "cut off");
    tmp.write(in + ".save.002.tmp4242-0", "another slot's");
    save(slot);
    EXPECT_EQ(plat::systemFiles().list(folder),
              (std::vector<std::string>{".save.002.tmp4242-0", name}));
  }
}

// ---- Failed writes ------------------------------------------------------------------------------

// Writes fail; reads go to the machine's files.
class FailingWrites : public plat::SystemFiles {
 public:
  bool writeAtomic(const fs::path&, std::string_view, std::string& error) override {
    error = "disk full";
    return false;
  }
};

TEST_F(SaveTest, AFailedSaveKeepsThePreviousFile) {
  const std::string before = save(1);
  s().playername = "later";
  FailingWrites failing;
  plat::services().files = &failing;
  EXPECT_FALSE(eng::writesavegame(1));
  plat::services().files = &plat::systemFiles();
  EXPECT_TRUE(TempDir::read(eng::savefilepath(1)) == before);
  EXPECT_EQ(consolelines("could not save (disk full)"), 1);
}

TEST_F(SaveTest, ASlotThatIsAFolderCannotBeSaved) {
  fs::create_directories(tmp / "user" / "saves" / "save.002" / "inside");
  EXPECT_FALSE(eng::writesavegame(2));
  EXPECT_TRUE(fs::is_directory(tmp / "user" / "saves" / "save.002" / "inside"));
  EXPECT_EQ(consolelines("Slot 2: could not save"), 1);
}

}  // namespace
