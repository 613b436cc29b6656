// What the engine tells the program's close watch (platform/closewatch.h), on the headless
// driver: every frame moves on, and so does every step of the loader inside its one tick (a slow
// load is never taken for a stuck one); the close begins once, when a close is carried out, not
// when it is refused or kept while the game loads; start-up gives the running marker's folder,
// the title and the scratch folder once that folder is made (and known to be the user's own) and
// before it makes the marker, and a second copy, refused by the lock, gives nothing (its watch
// must never remove the first copy's files); the close says it removed them before it lets the
// lock go.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/closewatch.h"
#include "platform/files/fileinstancelock.h"
#include "shell/shutdown.h"
#include "shell/windowevents.h"
#include "state/statenames.h"
#include "support/slowgame.h"
#include "support/testgame.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

class RecordingWatch : public plat::CloseWatch {
 public:
  void moved() override { ++moves; }
  void closeBegins() override { ++begins; }
  void leaves(const fs::path& g, const std::string& t, const fs::path& s) override {
    ++given;
    games = g;
    title = t;
    scratch = s;
    markerwasthere = fs::exists(g / "ichlaufe.txt");
    scratchwasthere = fs::is_directory(s);
  }
  void removed() override {
    ++removals;
    scratchgonebefore = !fs::exists(scratch);
    lockheldstill = lock && lock->held();
  }

  const plat::InstanceLock* lock = nullptr;
  int moves = 0, begins = 0, given = 0, removals = 0;
  bool scratchgonebefore = false, lockheldstill = false;
  fs::path games, scratch;
  std::string title;
  bool markerwasthere = false, scratchwasthere = false;
};

class CloseWatchLink : public ::testing::Test {
 protected:
  void start(const TestGame& game = {}) {
    HeadlessOptions o = writetestgame(dir, game);
    o.closewatch = &watch;
    engine = std::make_unique<HeadlessEngine>(o);
    watch.lock = &engine->lock;
  }
  eng::Engine& st() { return engine->st(); }

  TempDir dir;
  RecordingWatch watch;
  std::unique_ptr<HeadlessEngine> engine;
};

TEST_F(CloseWatchLink, StartUpGivesWhatTheCloseRemovesBeforeMakingIt) {
  start();
  ASSERT_TRUE(engine->started());
  EXPECT_EQ(watch.given, 1);
  EXPECT_EQ(watch.games, dir / "documents" / "Tavrik Games");
  EXPECT_EQ(watch.title, st().gametitle);
  EXPECT_EQ(watch.scratch, fs::path(st().tempfolder));
  EXPECT_FALSE(watch.markerwasthere) << "the marker was made before the watch knew it";
  EXPECT_TRUE(watch.scratchwasthere) << "the watch knew the scratch folder before it was made";
  EXPECT_TRUE(fs::exists(watch.games / "ichlaufe.txt"));
}

TEST_F(CloseWatchLink, ASecondCopyGivesNothing) {
  const fs::path user = dir / "documents" / "Tavrik Games" / "Test Game";
  fs::create_directories(user);
  plat::FileInstanceLock first;
  ASSERT_EQ(first.acquire(user / "Test Game.lock"), plat::InstanceLock::Result::taken);
  start();
  ASSERT_EQ(engine->start.outcome, eng::startupoutcome::secondcopy);
  EXPECT_EQ(watch.given, 0);
}

// The loader runs inside one tick and repaints through the frame between its steps: the frame
// that loads the game moves on once for each of them.
TEST_F(CloseWatchLink, EveryFrameAndEveryLoaderStepMovesOn) {
  start();
  ASSERT_TRUE(engine->started());
  int frames = 0;
  int mostinoneframe = 0;
  while (st().gamestate != eng::kIngame && frames < 1000) {
    const int before = watch.moves;
    engine->frame();
    ++frames;
    EXPECT_GE(watch.moves - before, 1) << "frame " << frames << " did not move on";
    mostinoneframe = std::max(mostinoneframe, watch.moves - before);
  }
  ASSERT_EQ(st().gamestate, eng::kIngame);
  EXPECT_GE(mostinoneframe, 10) << "the loader's steps did not move on";
  const int before = watch.moves;
  engine->frames(5);
  EXPECT_EQ(watch.moves - before, 5);
}

// A step of the loader that loads many pictures moves on with each of them: on a slow machine
// such a step alone may take longer than the watch's grace.
TEST_F(CloseWatchLink, EveryPictureLoadedMovesOn) {
  constexpr int kEach = 40;  // 40 cursors, 40 item pictures and 40 for each of three objects
  start(slowloadinggame(kEach, 4));
  ASSERT_TRUE(engine->started());
  int mostinoneframe = 0;
  for (int frames = 0; st().gamestate != eng::kIngame && frames < 1000; ++frames) {
    const int before = watch.moves;
    engine->frame();
    mostinoneframe = std::max(mostinoneframe, watch.moves - before);
  }
  ASSERT_EQ(st().gamestate, eng::kIngame);
  EXPECT_GE(mostinoneframe, 5 * kEach) << "the frame that loads the game";
}

// A close asked for while the game loads is kept, not begun; it begins once, when the game
// plays and the loop carries it out.
TEST_F(CloseWatchLink, TheCloseBeginsOnceWhenItIsCarriedOut) {
  start();
  ASSERT_TRUE(engine->started());
  plat::WindowEvent close;
  close.kind = plat::EventKind::closeRequested;
  engine->inject(close);
  engine->frame();
  ASSERT_NE(st().gamestate, eng::kIngame);
  EXPECT_EQ(watch.begins, 0) << "the close began while the game loads";
  ASSERT_TRUE(engine->rununtil([&] { return engine->destroyed(); }));
  EXPECT_EQ(watch.begins, 1);
  engine->frames(3);
  EXPECT_EQ(watch.begins, 1);
}

// Once the close has removed the scratch folder, and before it lets the game's lock go (after
// which another copy of the game may make them anew), the watch learns that nothing is left to
// remove.
TEST_F(CloseWatchLink, TheCloseSaysWhatItRemovedBeforeTheLockGoes) {
  start();
  ASSERT_TRUE(engine->started());
  engine->frames(3);
  EXPECT_EQ(watch.removals, 0);
  testing::internal::CaptureStderr();
  eng::closewithoutwindow("the display went");
  testing::internal::GetCapturedStderr();
  EXPECT_GE(watch.removals, 1);
  EXPECT_TRUE(watch.scratchgonebefore);
  EXPECT_TRUE(watch.lockheldstill) << "the lock went before the watch knew";
}

TEST_F(CloseWatchLink, TheCloseWithoutTheWindowBeginsAsWell) {
  start();
  ASSERT_TRUE(engine->started());
  engine->frames(3);
  testing::internal::CaptureStderr();
  eng::closewithoutwindow("the display went");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(watch.begins, 1);
}

}  // namespace
