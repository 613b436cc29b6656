// A generated game run by the headless driver from start-up through the loading screen into the
// game: its start cutscene sets variables, runs a function three times, starts a timer and
// saves the variables; the variable files then hold exactly the expected lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/frameloop.h"
#include "state/statenames.h"
#include "support/gamelines.h"
#include "support/headless.h"
#include "support/readstate.h"
#include "support/tempdir.h"
#include "support/testgame.h"

namespace {

namespace fs = std::filesystem;
using gamelines::Lines;
using gamelines::text;
using testing_support::tickof;

// The test game (start scene "intro", one room) with these scripts.
testing_support::HeadlessOptions writegame(const testing_support::TempDir& dir) {
  testing_support::TestGame game;
  game.texts["game.003"] = text(gamelines::game003({
      {"//Cutscene intro", "setnum(score;5)", "setstring(hero;Ann Smith)", "function(counter;3)",
       "timer(0.2) function(late)", "wait(0.1)", "savenum(score)", "savenum(count)",
       "savestring(hero)"},
      {"//Cutscene counter", "setnum(count;+1)"},
      {"//Cutscene late", "setnum(fired;1)", "savenum(fired)"},
  }));
  return testing_support::writetestgame(dir, game);
}

// A file's text as written (CR LF line ends), once the writes the game asked for are on disk;
// empty when it is not there.
std::string savedfile(testing_support::HeadlessEngine& h, const std::string& name) {
  h.writer.flush();
  return testing_support::TempDir::read(fs::path(eng::state().userfolder) / "saves" / name);
}

TEST(EndToEnd, StartCutsceneRunsTickByTickAndSavesItsVariables) {
  testing_support::TempDir dir;
  testing_support::HeadlessEngine h(writegame(dir));
  ASSERT_TRUE(h.started());
  ASSERT_TRUE(h.rununtil([&] { return h.st().gamestate == eng::kIngame; }, 2000))
      << "stuck in " << h.st().gamestate;
  h.ticks(20);

  int64_t start = tickof("setnum(score;5)");
  ASSERT_GE(start, 0);
  // The cutscene's wait of 0.1 s holds it for 5 ticks. Meanwhile the function has run its three
  // passes: when it was started, in the same tick's function step, and in the next tick.
  EXPECT_EQ(tickof("savenum(score)") - start, 5);
  EXPECT_EQ(savedfile(h, "nums.sav"), "score = 5\r\ncount = 3\r\n");
  EXPECT_EQ(savedfile(h, "strings.sav"), "hero = Ann Smith\r\n");
  EXPECT_FALSE(h.st().cutmode.incutscene);

  // The timer is held while no room is shown; once one is (the room fade-in stands in here),
  // it runs its command after its 10 ticks.
  EXPECT_EQ(h.st().timercommands[1], "function(late)");
  h.st().fadestate = eng::kFadeFull;
  h.ticks(9);
  EXPECT_EQ(savedfile(h, "nums.sav"), "score = 5\r\ncount = 3\r\n");
  h.ticks(1);
  EXPECT_EQ(savedfile(h, "nums.sav"), "score = 5\r\ncount = 3\r\nfired = 1\r\n");
}

TEST(EndToEnd, ClockStandingStillHoldsTheGameUntilItMoves) {
  testing_support::TempDir dir;
  testing_support::HeadlessEngine h(writegame(dir));
  ASSERT_TRUE(h.started());
  ASSERT_TRUE(h.rununtil([&] { return h.st().gamestate == eng::kIngame; }, 2000));
  eng::Engine& st = h.st();
  st.doubleclickcount = 1000;
  // The driver's clock moves with its frames; ticks run outside them all read one time.
  h.clock.advance(1);
  for (int i = 0; i < 10; ++i) eng::processtick();
  EXPECT_EQ(st.doubleclickcount, 997) << "only the first three of a burst do their work";
  h.clock.advance(1);
  h.ticks(10);
  EXPECT_EQ(st.doubleclickcount, 987) << "the game goes on once the clock moves";
}

}  // namespace
