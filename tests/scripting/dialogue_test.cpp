/*
 * Tests the dialogue commands: textscene placing the dialogue box, activate and deactivate writing
 * row states, gotolevel, endscene with and without a fade, and the save, load and restart
 * commands. The fixture registers dialogue "talk" as script 3 and sets every row of its levels 1
 * to 9 to 255, so any row a command writes shows up as a change.
 */
#include <filesystem>

#include "scriptfixture.h"
#include "support/tempdir.h"

namespace {

class Dialogue : public scripttest::ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    // One level with one row is enough for textscene and the row commands to find "talk" by name.
    script(3, "talk", {"level(1) { row(1;Hi;true) {a()} }"});
    // With every row at 255, activate's 1 and deactivate's 0 show up as changes.
    for (int l = 1; l <= 9; ++l)
      for (int r = 1; r <= 9; ++r) s().textmode.rows[3][l][r] = 255;
  }
};

TEST_F(Dialogue, TextsceneLaysOutTheBox) {
  s().gamewidth = 320;
  s().textmode.x = 100;
  // "Talk" is stored lower case; "-10" moves x from 100 to 90, while 20 sets y outright.
  eng::docommand("textscene(Talk;-10;20;0)");
  const auto& t = s().textmode;
  EXPECT_TRUE(t.intextscene);
  EXPECT_EQ(t.name_of_scene, "talk");
  EXPECT_EQ(t.x, 90) << "a leading operator is relative to the current value";
  EXPECT_EQ(t.y, 20);
  EXPECT_EQ(t.width, 0);
  // itemsize is 25 at game width 320 and 50 at 640, as the second call shows.
  EXPECT_EQ(t.itemsize, 25);
  EXPECT_EQ(t.currentlevel, 1);
  EXPECT_EQ(t.phase, 1);

  s().gamewidth = 640;
  s().textmode.x = 0;
  eng::docommand("textscene(talk;-10)");
  // 0 minus 10 is held at 0.
  EXPECT_EQ(s().textmode.x, 0) << "not negative";
  EXPECT_EQ(s().textmode.itemsize, 50);

  s().textmode.name_of_scene = "talk";
  // An unknown scene leaves the running dialogue in place.
  eng::docommand("textscene(nosuch;1;1)");
  EXPECT_EQ(s().textmode.name_of_scene, "talk");
}

TEST_F(Dialogue, RowsLevelsAndTheEnd) {
  eng::docommand("activate(talk;1;1)");
  EXPECT_EQ(s().textmode.rows[3][1][1], 1);
  s().textmode.name_of_scene = "talk";
  // "self" names the running dialogue, so this row of rows[3] is written through name_of_scene.
  eng::docommand("deactivate(self;2;5)");
  EXPECT_EQ(s().textmode.rows[3][2][5], 0);

  eng::docommand("activate(talk;10;1)");
  eng::docommand("deactivate(talk;1;0)");
  // Level 10 and row 0 each write one line and change no row.
  EXPECT_EQ(consolelines("outside 1..9"), 2) << "the row table holds no such row";
  eng::docommand("gotolevel(12)");
  // gotolevel stores 12 and writes no line, as the unchanged count of 2 shows.
  EXPECT_EQ(s().textmode.currentlevel, 12) << "the tick shows level 1 for it";
  EXPECT_EQ(consolelines("outside 1..9"), 2);
  eng::docommand("gotolevel(3)");
  EXPECT_EQ(s().textmode.currentlevel, 3);
  eng::docommand("gotolevel([lvl])");
  EXPECT_EQ(s().textmode.currentlevel, 3) << "gotolevel reads no references";

  s().textmode.intextscene = true;
  eng::docommand("endscene()");
  EXPECT_FALSE(s().textmode.intextscene) << "no fade begun: the scene ends at once";
  s().textmode.intextscene = true;
  // With a fade under way, endscene only marks textsceneending and leaves the scene running.
  s().textscenefadepos = 4;
  eng::docommand("endscene()");
  EXPECT_TRUE(s().textmode.intextscene);
  EXPECT_TRUE(s().textsceneending);
}

TEST_F(Dialogue, GameControlSlotsBelowZeroAreRefused) {
  eng::docommand("loadgame(-1)");
  eng::docommand("savegame(-3)");
  // Each negative slot writes one line.
  EXPECT_EQ(consolelines("does not exist; nothing happens"), 2);
  testing_support::TempDir user;
  s().userfolder = user.path().string();
  eng::docommand("savegame(2)");
  // Slot 2 becomes saves/save.002 under the user folder.
  EXPECT_TRUE(std::filesystem::is_regular_file(user / "saves" / "save.002"));

  // restart goes back to the restart point, then into the start scene.
  s().tempfolder = user.path().string();
  eng::docommand("savegame(99)");
  s().startscene = "talk";
  s().actionqueue = {"x()"};
  // restart drops the queued x(), starts the start scene "talk" as a cutscene and sets actionwait
  // to 3.
  eng::docommand("restart()");
  EXPECT_TRUE(s().cutmode.incutscene);
  EXPECT_EQ(s().cutmode.name_of_scene, "talk");
  EXPECT_TRUE(s().actionqueue.empty());
  EXPECT_EQ(s().actionwait, 3);
}

}  // namespace
