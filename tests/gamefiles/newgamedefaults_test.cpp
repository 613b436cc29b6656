// The state of a new game: whatever an earlier game left, the dialogue rows of every named
// script start unset (255) while unnamed scripts keep 0, the particles start with their own
// speed and layer, every key is idle, speech uses slot 3, and every text line is free, in the
// info-text colour. What a save does not hold of the cursor and its verb is set so for a new
// game and again before every load.
#include <gtest/gtest.h>

#include <functional>

#include "gamefiles/newgame.h"
#include "state/mainvars.h"
#include "state/state.h"
#include "support/casename.h"

namespace {

class NewGameDefaults : public ::testing::Test {
 protected:
  void SetUp() override { eng::resetstate(); }
  eng::Engine& s() { return eng::state(); }
};

TEST_F(NewGameDefaults, DialogueRowsOfNamedScriptsStartUnset) {
  s().cutscenes[1].name = "intro";
  s().cutscenes[2].name = "talk";
  s().cutscenes[5000].name = "last";
  s().textmode.rows[2][4][7] = 1;  // left by an earlier game
  s().textmode.rows[2][9][9] = 0;
  s().textmode.rows[3][1][1] = 0;  // script 3 has no name
  eng::setnewgamedefaults();
  for (int c : {1, 2, 5000})
    for (int l = 1; l <= 9; ++l)
      for (int r = 1; r <= 9; ++r)
        ASSERT_EQ(s().textmode.rows.get(c)[l][r], 255) << c << "/" << l << "/" << r;
  for (int c : {3, 4, 4999})
    for (int l = 1; l <= 9; ++l)
      for (int r = 1; r <= 9; ++r)
        ASSERT_EQ(s().textmode.rows.get(c)[l][r], 0) << c << "/" << l << "/" << r;
}

TEST_F(NewGameDefaults, ParticlesKeysSpeechAndTextLines) {
  s().particlesettings.emitting = true;
  s().particlesettings.particlespeed = 7;
  s().particlesettings.particlelayer = 3;
  for (int k = 0; k <= 255; ++k) s().keytable[k] = {1, 1, 5};
  s().speechslot = 9;
  s().infotextcolor = 0x123456;
  for (int i : {1, 500, 1000}) {
    eng::RTextline& t = s().textlines[i];
    t.name = "left";
    t.zeigen = true;
    t.farbe = 0;
    t.fontnum = 4;
    t.binded = 2;
  }

  eng::setnewgamedefaults();

  EXPECT_FALSE(s().particlesettings.emitting);
  EXPECT_EQ(s().particlesettings.particlespeed, -1);
  EXPECT_EQ(s().particlesettings.particlelayer, 1);
  for (int k = 0; k <= 255; ++k) {
    const eng::Rkeyslot& key = s().keytable[k];
    ASSERT_EQ(key.pressed, 0) << k;
    ASSERT_EQ(key.held, 0) << k;
    ASSERT_EQ(key.timer, -1) << k;
  }
  EXPECT_EQ(s().speechslot, 3);
  for (int i : {1, 2, 500, 1000}) {
    const eng::RTextline& t = s().textlines.get(i);
    EXPECT_EQ(t.farbe, 0x123456) << i;
    EXPECT_EQ(t.name, "") << i;
    EXPECT_FALSE(t.zeigen) << i;
    EXPECT_EQ(t.fontnum, 1) << i;
    EXPECT_EQ(t.binded, 0) << i;
    EXPECT_EQ(t.pos.x, 1.0f) << i;
    EXPECT_EQ(t.pos.y, 1.0f) << i;
    EXPECT_EQ(t.sollpos, (eng::point{1, 1})) << i;
  }
}

// A load meets a running cutscene only where a script loads the game: the cutscene reads on in
// the game loaded, as it stands (its name, place, wait for speech, minicut, mouse), and only
// its skip ends, with the music and room the skip kept for its end.
TEST_F(NewGameDefaults, BeforeALoadTheRunningCutsceneReadsOnAndOnlyItsSkipEnds) {
  eng::Rcutmode& m = s().cutmode;
  m.incutscene = true;
  m.name_of_scene = "death";
  m.position = {4, 1};
  m.notalk = true;
  m.fakecut = true;
  s().cuthidemouse = false;
  m.jumpover = true;
  m.lastmusic = "playmusic(theme)";
  m.lastroom = "loadroom(yard)";
  eng::setunsaveddefaults();
  EXPECT_TRUE(m.incutscene);
  EXPECT_EQ(m.name_of_scene, "death");
  EXPECT_EQ(m.position, (eng::point{4, 1}));
  EXPECT_TRUE(m.notalk);
  EXPECT_TRUE(m.fakecut);
  EXPECT_FALSE(s().cuthidemouse);
  EXPECT_FALSE(m.jumpover);
  EXPECT_EQ(m.lastmusic, "");
  EXPECT_EQ(m.lastroom, "");
}

// One thing of the cursor and its verb as the game before left it in the middle of a give or a
// right click, and the look at it after the defaults.
struct CursorCase {
  const char* name;
  std::function<void(eng::Engine&)> leave;
  std::function<void(const eng::Engine&)> check;
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

const CursorCase kCursorCases[] = {
    // The item given: the "givelink" item argument and condition would name the old game's.
    {"ItemBeingGiven", [](eng::Engine& e) { e.givelinkitem = "key"; },
     [](const eng::Engine& e) { EXPECT_EQ(e.givelinkitem, ""); }},
    // A right click's verb, due on the thing under the mouse in the next tick.
    {"VerbPending", [](eng::Engine& e) { e.verbpending = true; },
     [](const eng::Engine& e) { EXPECT_FALSE(e.verbpending); }},
    {"VerbReset", [](eng::Engine& e) { e.verbreset = true; },
     [](const eng::Engine& e) { EXPECT_FALSE(e.verbreset); }},
    {"LastVerb", [](eng::Engine& e) { e.lastverb = "use"; },
     [](const eng::Engine& e) { EXPECT_EQ(e.lastverb, ""); }},
    {"ItemLabel", [](eng::Engine& e) { e.linkitemlabel = "Key"; },
     [](const eng::Engine& e) { EXPECT_EQ(e.linkitemlabel, ""); }},
    {"ItemClicked", [](eng::Engine& e) { e.currentitem = 3; },
     [](const eng::Engine& e) { EXPECT_EQ(e.currentitem, 0); }},
    {"CursorOfAThing", [](eng::Engine& e) { e.mouserec.instmouse = 2; },
     [](const eng::Engine& e) { EXPECT_EQ(e.mouserec.instmouse, 0); }},
};

class UnsavedCursor : public NewGameDefaults, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(UnsavedCursor, IsTheNewGamesBeforeALoad) {
  GetParam().leave(s());
  eng::setunsaveddefaults();
  GetParam().check(s());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnsavedCursor, ::testing::ValuesIn(kCursorCases),
                         testing_support::NameFrom<&CursorCase::name>());

}  // namespace
