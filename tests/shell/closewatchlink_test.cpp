// What the engine tells the program's close watch (platform/closewatch.h), on the headless
// driver: every frame moves on, and so does every step of the loader inside its one tick (a slow
// load is never taken for a stuck one); the close begins once, when a close is carried out, not
// when it is refused or kept while the game loads; start-up gives the running marker's folder,
// the title and the scratch folder once that folder is made (and known to be the user's own) and
// before it makes the marker, and a second copy, refused by the lock, gives nothing (its watch
// must never remove the first copy's files); the close takes them over from the watch before it
// removes them, tells the watch once it has removed them and only then lets the lock go; once
// the watch's end took them, it removes nothing and waits for that end with the lock held.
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
#include "support/casename.h"
#include "support/slowgame.h"
#include "support/testgame.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

class RecordingWatch : public plat::CloseWatch {
 public:
  void moved() override { ++moves; }
  void closeBegins(plat::CloseFor why) override {
    if (begins++ == 0) firstfor = why;
  }
  void leaves(const fs::path& g, const std::string& t, const fs::path& s) override {
    ++given;
    games = g;
    title = t;
    scratch = s;
    markerwasthere = fs::exists(g / "ichlaufe.txt");
    scratchwasthere = fs::is_directory(s);
  }
  // The hand-over as the watch gives it: once, to the first that takes it (the watch's own end
  // when endtook).
  bool takeLeftovers() override {
    ++takes;
    markerthereattake = fs::exists(games / "ichlaufe.txt");
    scratchthereattake = fs::exists(scratch);
    lockheldattake = lock && lock->held();
    if (endtook || taken) return false;
    taken = true;
    return true;
  }
  void leftoversRemoved() override {
    ++removedtold;
    markerthereatremoved = fs::exists(games / "ichlaufe.txt");
    scratchthereatremoved = fs::exists(scratch);
    lockheldatremoved = lock && lock->held();
  }
  // The real watch never returns here while an end is under way; this one only counts.
  void waitIfEnding() override {
    ++waits;
    lockheldatwait = lock && lock->held();
  }

  const plat::InstanceLock* lock = nullptr;
  int moves = 0, begins = 0, given = 0, takes = 0, removedtold = 0, waits = 0;
  plat::CloseFor firstfor = plat::CloseFor::request;
  bool endtook = false, taken = false;
  bool markerthereattake = false, scratchthereattake = false, lockheldattake = false;
  bool markerthereatremoved = true, scratchthereatremoved = true, lockheldatremoved = false;
  bool lockheldatwait = false;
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

// The close takes the running marker and the scratch folder over from the watch before it
// removes either (an end without the close that takes them between would otherwise remove what
// a copy started meanwhile made), with the game's lock still held; then it removes both, tells
// the watch so (an end that came meanwhile waits for that), and only then lets the lock go (a
// copy started before would have them taken away).
struct HandOverCase {
  const char* name;
  bool lostdisplay;  // the close without the window; else the ordinary close
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

class CloseWatchHandOver : public CloseWatchLink,
                           public ::testing::WithParamInterface<HandOverCase> {
 protected:
  void close() {
    if (GetParam().lostdisplay) {
      testing::internal::CaptureStderr();
      eng::closewithoutwindow("the display went");
      testing::internal::GetCapturedStderr();
    } else {
      plat::WindowEvent request;
      request.kind = plat::EventKind::closeRequested;
      engine->inject(request);
      ASSERT_TRUE(engine->rununtil([&] { return engine->destroyed(); }));
    }
  }
  fs::path marker() const { return watch.games / "ichlaufe.txt"; }
};

TEST_P(CloseWatchHandOver, TheCloseTakesThemBeforeItRemovesThem) {
  start();
  ASSERT_TRUE(engine->started());
  engine->rununtil([&] { return st().gamestate == eng::kIngame; });
  ASSERT_EQ(watch.takes, 0);
  close();
  EXPECT_EQ(watch.takes, 1);
  EXPECT_TRUE(watch.markerthereattake) << "the marker went before the hand-over";
  EXPECT_TRUE(watch.scratchthereattake) << "the scratch folder went before the hand-over";
  EXPECT_TRUE(watch.lockheldattake) << "the lock went before the hand-over";
  EXPECT_EQ(watch.removedtold, 1);
  EXPECT_FALSE(watch.markerthereatremoved) << "the watch was told before the marker went";
  EXPECT_FALSE(watch.scratchthereatremoved) << "the watch was told before the scratch folder went";
  EXPECT_TRUE(watch.lockheldatremoved) << "the lock went before the marker and the scratch folder";
  EXPECT_EQ(watch.waits, 0);
  EXPECT_FALSE(fs::exists(marker()));
  EXPECT_FALSE(fs::exists(watch.scratch));
  EXPECT_FALSE(engine->lock.held());
}

// Once the watch's own end has taken them, that end removes them and the program ends in a
// moment: the close leaves both, keeps the lock and waits there for the end, so that no copy of
// the game starts and makes them anew before the end has removed them.
TEST_P(CloseWatchHandOver, TakenByTheEndTheCloseLeavesThemAndKeepsTheLock) {
  start();
  ASSERT_TRUE(engine->started());
  engine->rununtil([&] { return st().gamestate == eng::kIngame; });
  watch.endtook = true;
  close();
  EXPECT_GE(watch.takes, 1);
  EXPECT_EQ(watch.removedtold, 0);
  EXPECT_GE(watch.waits, 1) << "the close did not wait for the end";
  EXPECT_TRUE(watch.lockheldatwait);
  EXPECT_TRUE(fs::exists(marker()));
  EXPECT_TRUE(fs::exists(watch.scratch));
  EXPECT_TRUE(engine->lock.held());
}

const HandOverCase kHandOvers[] = {
    {"the ordinary close", false},
    {"the close without the window", true},
};

INSTANTIATE_TEST_SUITE_P(CloseWatchLink, CloseWatchHandOver, ::testing::ValuesIn(kHandOvers),
                         testing_support::NameFrom<&HandOverCase::name>{});

TEST_F(CloseWatchLink, TheCloseWithoutTheWindowBeginsAsWell) {
  start();
  ASSERT_TRUE(engine->started());
  engine->frames(3);
  testing::internal::CaptureStderr();
  eng::closewithoutwindow("the display went");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(watch.begins, 1);
  EXPECT_EQ(watch.firstfor, plat::CloseFor::lostDisplay);
}

// The close for a lost display tells the watch before its console line: that line may wait on a
// stderr pipe nobody reads, and the watch must then time a close, one that ends with status 1.
TEST_F(CloseWatchLink, TheCloseWithoutTheWindowBeginsBeforeItsLine) {
  struct TellsBeforeLine : RecordingWatch {
    void closeBegins(plat::CloseFor why) override {
      RecordingWatch::closeBegins(why);
      linealready = !testing::internal::GetCapturedStderr().empty();
      testing::internal::CaptureStderr();
    }
    bool linealready = true;
  };
  TellsBeforeLine telling;
  HeadlessOptions o = writetestgame(dir, {});
  o.closewatch = &telling;
  engine = std::make_unique<HeadlessEngine>(o);
  ASSERT_TRUE(engine->started());
  engine->frames(3);
  testing::internal::CaptureStderr();
  eng::closewithoutwindow("the display went");
  const std::string after = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(telling.linealready) << "the line came before the watch knew";
  EXPECT_NE(after.find("The game closes: the display went"), std::string::npos) << after;
  EXPECT_EQ(telling.firstfor, plat::CloseFor::lostDisplay);
}

}  // namespace
