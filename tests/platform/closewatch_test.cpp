// The close watch and the program's end without its close. Both act on a whole process (its
// signals, its threads, its end), so each case runs in a child process of the test, with a
// short grace time where the watch's timing is looked at: a close request is left alone while
// the main thread moves on and ends the program once it stands still for the grace time, a
// second signal ends it at once, a close that began and got stuck ends after twice the grace
// time; a signal started ignored stays out; a child process lets the signals through and goes
// with the program. The end removes the running marker (unless another game holds its lock) and
// the scratch folder with everything in it and nothing outside it (nothing once the game's close
// has taken them over, whose removal it waits for, but not for ever), lets the file writer finish
// what was handed to it (but not for ever), says why on stderr without ever waiting there, and
// ends with the status asked for.
#include "platform/sdl/closesignals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "platform/files/asyncfilewriter.h"
#include "support/casename.h"
#include "support/heldfiles.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using WatchClock = std::chrono::steady_clock;

// How a child ended: its status as waitpid gives it, the seconds from its start, its stderr.
struct ChildEnd {
  int status = 0;
  double seconds = 0;
  std::string errors;
};

// Runs body in a child process, its stderr into `errors` (or onto `stderrfd`); the body ends
// the child itself (a return ends it with status 99). A child still there after 20 s is killed.
ChildEnd inchild(const fs::path& errors, const std::function<void()>& body, int stderrfd = -1) {
  const WatchClock::time_point start = WatchClock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int err = stderrfd >= 0 ? stderrfd : open(errors.c_str(), O_WRONLY | O_CREAT, 0644);
    dup2(err, 2);
    body();
    _exit(99);
  }
  ChildEnd end;
  while (waitpid(child, &end.status, WNOHANG) == 0) {
    if (WatchClock::now() - start > std::chrono::seconds(20)) {
      kill(child, SIGKILL);
      waitpid(child, &end.status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  end.seconds = std::chrono::duration<double>(WatchClock::now() - start).count();
  end.errors = TempDir::read(errors);
  return end;
}

std::string describe(const ChildEnd& end) {
  if (WIFSIGNALED(end.status)) return "ended by signal " + std::to_string(WTERMSIG(end.status));
  return "exited with " + std::to_string(WEXITSTATUS(end.status)) + " after " +
         std::to_string(end.seconds) + " s: " + end.errors;
}

void sleepms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// ---- The watch's timing

// Short, but far above what a 20 ms sleep stretches to on a loaded machine: a frame that came
// late must not pass for a main thread that stands still.
constexpr std::chrono::milliseconds kShortGrace{1000};

// What the child's main thread does once the watch runs.
enum class MainDoes {
  movesonwithrequest,  // a signal, then frames for 3 s: the request is the game's to carry out
  standsstill,         // a signal, then no frame
  stoodstillbefore,    // no frame for 2 s, then a signal
  secondsoon,          // a signal, frames, another signal 0.1 s later, and frames for 2 s
  secondlater,         // a signal, frames, and another signal 1.2 s later
  closestuck,          // the close begins, and frames go on (it does not end the program)
  signalinclose,       // the close begins, then one signal
  closeafterrequest,   // a signal, frames for 0.3 s, then the close begins and stands still
  lostdisplaystuck,    // the close for a lost display begins, and frames go on
  laterclose,          // the close for a lost display begins, an ordinary one right after it
};

struct WatchCase {
  const char* name;
  MainDoes does;
  int status;          // the child's exit status: 0 the watch's end, 7 the child's own
  double earliest;     // seconds from the child's start
  double latest;       // the same, generous: it did not hang
  const char* saying;  // on stderr, for the watch's end
};

void PrintTo(const WatchCase& c, std::ostream* os) { *os << c.name; }

class CloseWatchTiming : public ::testing::TestWithParam<WatchCase> {
 protected:
  TempDir dir;
};

void frames(plat::CloseWatch& watch, int ms) {
  for (int waited = 0; waited < ms; waited += 20) {
    watch.moved();
    sleepms(20);
  }
}

TEST_P(CloseWatchTiming, EndsOnlyAProgramThatCannotCarryOutItsClose) {
  const WatchCase& c = GetParam();
  const ChildEnd end = inchild(dir / "errors", [&] {
    plat::takeCloseSignals({SIGTERM, SIGINT});
    plat::ProcessCloseWatch watch(kShortGrace);
    switch (c.does) {
      case MainDoes::movesonwithrequest: {
        kill(getpid(), SIGTERM);
        int taken = 0;
        for (int waited = 0; waited < 3000; waited += 20) {
          watch.moved();
          taken += plat::takeCloseSignal();
          sleepms(20);
        }
        _exit(taken == 1 ? 7 : 8);  // the request reached the main thread, once
      }
      case MainDoes::standsstill:
        kill(getpid(), SIGTERM);
        break;
      case MainDoes::stoodstillbefore:
        sleepms(2000);
        kill(getpid(), SIGTERM);
        break;
      case MainDoes::secondsoon: {
        kill(getpid(), SIGTERM);
        frames(watch, 100);
        kill(getpid(), SIGINT);
        int taken = 0;
        for (int waited = 0; waited < 2000; waited += 20) {
          watch.moved();
          taken += plat::takeCloseSignal();
          sleepms(20);
        }
        _exit(taken == 1 ? 7 : 8);  // one request, the main thread's to carry out
      }
      case MainDoes::secondlater:
        kill(getpid(), SIGTERM);
        frames(watch, 1200);
        kill(getpid(), SIGINT);
        frames(watch, 3000);
        break;
      case MainDoes::closestuck:
        watch.closeBegins(plat::CloseFor::request);
        frames(watch, 5000);
        break;
      case MainDoes::signalinclose:
        watch.closeBegins(plat::CloseFor::request);
        kill(getpid(), SIGTERM);
        break;
      case MainDoes::closeafterrequest:
        kill(getpid(), SIGTERM);
        frames(watch, 300);
        watch.closeBegins(plat::CloseFor::request);
        break;
      case MainDoes::lostdisplaystuck:
        watch.closeBegins(plat::CloseFor::lostDisplay);
        frames(watch, 5000);
        break;
      case MainDoes::laterclose:
        watch.closeBegins(plat::CloseFor::lostDisplay);
        watch.closeBegins(plat::CloseFor::request);
        frames(watch, 5000);
        break;
    }
    for (;;) pause();
  });
  ASSERT_TRUE(WIFEXITED(end.status)) << describe(end);
  EXPECT_EQ(WEXITSTATUS(end.status), c.status) << describe(end);
  EXPECT_GE(end.seconds, c.earliest) << describe(end);
  EXPECT_LT(end.seconds, c.latest) << describe(end);
  if (c.saying) {
    EXPECT_NE(end.errors.find(c.saying), std::string::npos) << end.errors;
  }
}

const WatchCase kWatchCases[] = {
    {"a request while the main thread moves on is its own", MainDoes::movesonwithrequest, 7, 3, 8,
     nullptr},
    {"a request the main thread does not move on from", MainDoes::standsstill, 0, 1, 4,
     "The game ends: a close signal came and the game has not moved on"},
    {"the grace counts from the request", MainDoes::stoodstillbefore, 0, 3, 6, "has not moved on"},
    // The login manager ends a session's processes with SIGTERM and SIGHUP at once.
    {"a second signal within a second is the same request", MainDoes::secondsoon, 7, 2, 8, nullptr},
    {"a second signal a second later ends it at once", MainDoes::secondlater, 0, 1.2, 4,
     "The game ends: a second close signal came"},
    {"a close that began and does not end", MainDoes::closestuck, 0, 2, 4.5,
     "The game ends: its close began"},
    {"one signal during the close is no second request", MainDoes::signalinclose, 0, 2, 4.5,
     "its close began"},
    // Writing the saves on a slow disk, say: the close has its own time from its beginning, not
    // what is left of the request's.
    {"a close that begins after the request has its own time", MainDoes::closeafterrequest, 0, 2.3,
     5.5, "The game ends: its close began"},
    {"a close for a lost display that does not end ends with 1", MainDoes::lostdisplaystuck, 1, 2,
     4.5, "The game ends: its close began"},
    // The first close counts: the one for the lost display ends with 1.
    {"a later close changes nothing", MainDoes::laterclose, 1, 2, 4.5,
     "The game ends: its close began"},
};

INSTANTIATE_TEST_SUITE_P(CloseWatch, CloseWatchTiming, ::testing::ValuesIn(kWatchCases),
                         testing_support::NameFrom<&WatchCase::name>{});

// The program joins the watch when it ends: the watch sees that within its short wait, so an
// ordinary end waits for it no more than a moment. Made and gone at once, each watch waits out
// one whole wait of its own before it sees its end (its thread may not have begun it yet): five
// of them stay far below 2.5 s, which a wait of half a second would reach whatever the load.
TEST(CloseWatchSignals, TheProgramJoinsTheWatchWithinAMoment) {
  TempDir dir;
  const ChildEnd end = inchild(dir / "errors", [] {
    plat::takeCloseSignals({SIGTERM});
    const WatchClock::time_point start = WatchClock::now();
    for (int i = 0; i < 5; ++i) plat::ProcessCloseWatch watch(kShortGrace);
    const double seconds = std::chrono::duration<double>(WatchClock::now() - start).count();
    std::fprintf(stderr, "%.3f s", seconds);
    _exit(seconds < 2.5 ? 7 : 8);
  });
  ASSERT_TRUE(WIFEXITED(end.status)) << describe(end);
  EXPECT_EQ(WEXITSTATUS(end.status), 7) << "five watches joined in " << end.errors;
}

// Whether the signal is in the set.
bool holds(const sigset_t& set, int which) { return sigismember(&set, which) == 1; }

// A signal the program was started with ignored (nohup's SIGHUP) stays ignored and is not
// blocked: the kernel would keep a blocked one pending, and the watch would take it for a
// request. The others are blocked, and caught by no handler.
TEST(CloseWatchSignals, OneStartedIgnoredStaysOut) {
  TempDir dir;
  const ChildEnd end = inchild(dir / "errors", [] {
    signal(SIGHUP, SIG_IGN);
    plat::takeCloseSignals({SIGTERM, SIGHUP});
    plat::ProcessCloseWatch watch(kShortGrace);
    sigset_t blocked;
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    struct sigaction term {};
    sigaction(SIGTERM, nullptr, &term);
    if (holds(blocked, SIGHUP) || !holds(blocked, SIGTERM) || term.sa_handler != SIG_DFL) _exit(8);
    kill(getpid(), SIGHUP);
    sleepms(2000);  // standing still: a request would end it after 1 s
    sigset_t pending;
    sigpending(&pending);
    _exit(holds(pending, SIGHUP) ? 9 : plat::takeCloseSignal() ? 10 : 7);
  });
  ASSERT_TRUE(WIFEXITED(end.status)) << describe(end);
  EXPECT_EQ(WEXITSTATUS(end.status), 7) << describe(end);
}

// A process the program forks (SDL's error box runs in one) starts with the close signals let
// through, as any program expects, and is killed when the program ends, however it ends.
TEST(CloseWatchSignals, AForkedChildLetsThemThroughAndGoesWithTheProgram) {
  TempDir dir;
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const ChildEnd end = inchild(dir / "errors", [&] {
    plat::takeCloseSignals({SIGTERM, SIGINT, SIGHUP});
    const pid_t box = fork();
    if (box == 0) {
      sigset_t blocked;
      pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
      const char through = holds(blocked, SIGTERM) || holds(blocked, SIGINT) ? 'n' : 'y';
      const pid_t me = getpid();
      if (write(report[1], &through, 1) != 1 || write(report[1], &me, sizeof me) != sizeof me)
        _exit(1);
      for (;;) pause();
    }
    sleepms(200);
    _exit(7);
  });
  ASSERT_TRUE(WIFEXITED(end.status)) << describe(end);
  close(report[1]);
  char through = 0;
  pid_t box = 0;
  ASSERT_EQ(read(report[0], &through, 1), 1);
  ASSERT_EQ(read(report[0], &box, sizeof box), ssize_t(sizeof box));
  close(report[0]);
  EXPECT_EQ(through, 'y') << "the child starts with the close signals blocked";
  // Killed as its parent ended; it may stay a moment as a process that has ended.
  auto gone = [box] {
    const std::string stat = TempDir::read("/proc/" + std::to_string(box) + "/stat");
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || stat.compare(close + 2, 1, "Z") == 0;
  };
  for (int i = 0; i < 200 && !gone(); ++i) sleepms(10);
  EXPECT_TRUE(gone()) << "the child outlived the program";
  if (!gone()) kill(box, SIGKILL);
}

// ---- The end without the close

// The step an end's hook holds for ever (a disk that stalls under it), in the child.
std::optional<plat::EndStep> heldstep;
void holdthestep(plat::EndStep step) {
  if (step == heldstep)
    for (;;) pause();
}

// The games folder with the running marker and other games' lock files, the scratch folder
// with files, folders and links in it, and, outside, what the links lead to.
class EndWithoutClose : public ::testing::Test {
 protected:
  EndWithoutClose() {
    fs::create_directories(games / "Test Game");
    std::ofstream(marker).put('\n');
    // Another game's lock nobody holds: it does not run.
    fs::create_directories(games / "Stale");
    std::ofstream(games / "Stale" / "Stale.lock").put('\n');
    fs::create_directories(scratch / "music");
    fs::create_directories(scratch / "fonts" / "deep" / "er");
    std::ofstream(scratch / "pic.png") << "png";
    std::ofstream(scratch / "music" / "theme.ogg") << "ogg";
    std::ofstream(scratch / "fonts" / "deep" / "er" / "font.001") << "font";
    fs::create_directories(outside / "folder");
    std::ofstream(outside / "file") << "keep";
    std::ofstream(outside / "folder" / "inside") << "keep";
    fs::create_symlink(outside / "file", scratch / "filelink");
    fs::create_symlink(outside / "folder", scratch / "folderlink");
  }
  // The end in a child, as the close watch or a crash takes it, once start-up gave what it
  // removes.
  ChildEnd end(int status, const std::function<void()>& before = {}, int stderrfd = -1) {
    return inchild(
        dir / "errors",
        [&] {
          plat::ProcessCloseWatch watch;
          watch.leaves(games, "Test Game", scratch);
          if (before) before();
          plat::endWithoutClose("why it ends", status);
        },
        stderrfd);
  }
  void expectoutsidekept() {
    EXPECT_EQ(TempDir::read(outside / "file"), "keep");
    EXPECT_EQ(TempDir::read(outside / "folder" / "inside"), "keep");
  }

  TempDir dir;
  const fs::path games = dir / "Tavrik Games";
  const fs::path marker = games / "ichlaufe.txt";
  const fs::path scratch = dir / "scratch";
  const fs::path outside = dir / "outside";
};

TEST_F(EndWithoutClose, RemovesTheMarkerAndTheScratchFolderAndSaysWhy) {
  const ChildEnd e = end(0);
  ASSERT_TRUE(WIFEXITED(e.status)) << describe(e);
  EXPECT_EQ(WEXITSTATUS(e.status), 0);
  EXPECT_EQ(e.errors, "The game ends: why it ends\n");
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_FALSE(fs::exists(fs::symlink_status(scratch)));
  expectoutsidekept();
  EXPECT_TRUE(fs::exists(games / "Stale" / "Stale.lock"));
}

TEST_F(EndWithoutClose, EndsWithTheStatusAsked) {
  const ChildEnd e = end(1);
  ASSERT_TRUE(WIFEXITED(e.status)) << describe(e);
  EXPECT_EQ(WEXITSTATUS(e.status), 1);
}

// The running marker is every game's of the folder: it stays while another game holds its lock.
TEST_F(EndWithoutClose, KeepsTheMarkerWhileAnotherGameRuns) {
  fs::create_directories(games / "Other");
  const int lock = open((games / "Other" / "Other.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
  const ChildEnd e = end(0);
  close(lock);
  ASSERT_TRUE(WIFEXITED(e.status)) << describe(e);
  EXPECT_TRUE(fs::exists(marker));
  EXPECT_FALSE(fs::exists(scratch));
}

// Before start-up has made them, there is nothing to remove, and the end removes nothing.
TEST_F(EndWithoutClose, WithoutLeftoversRemovesNothing) {
  const ChildEnd e = inchild(dir / "errors", [] { plat::endWithoutClose("early", 0); });
  ASSERT_TRUE(WIFEXITED(e.status)) << describe(e);
  EXPECT_EQ(e.errors, "The game ends: early\n");
  EXPECT_TRUE(fs::exists(marker));
  EXPECT_TRUE(fs::exists(scratch / "pic.png"));
}

// Once the game's close has taken them over (it removes them and lets the game's lock go, after
// which another copy of the game may make them anew), an end removes nothing.
TEST_F(EndWithoutClose, RemovesNothingOnceTheCloseTookThem) {
  const ChildEnd e = inchild(dir / "errors", [&] {
    plat::ProcessCloseWatch watch;
    watch.leaves(games, "Test Game", scratch);
    if (!watch.takeLeftovers()) _exit(8);
    if (watch.takeLeftovers()) _exit(9);  // once
    plat::endWithoutClose("late", 0);
  });
  ASSERT_TRUE(WIFEXITED(e.status)) << describe(e);
  EXPECT_EQ(WEXITSTATUS(e.status), 0) << describe(e);
  EXPECT_TRUE(fs::exists(marker));
  EXPECT_TRUE(fs::exists(scratch / "pic.png"));
}

// The other way round: once the end has taken them, the close gets nothing (it would remove
// them and let the lock go, and a copy started then would lose what it made to the end).
plat::CloseWatch* watchforthehook = nullptr;
void closetakesduringtheend(plat::EndStep step) {
  if (step == plat::EndStep::marker && watchforthehook->takeLeftovers()) _exit(8);
}

TEST_F(EndWithoutClose, OnceItTookThemTheCloseGetsNothing) {
  const ChildEnd e = inchild(dir / "errors", [&] {
    plat::ProcessCloseWatch watch;
    watch.leaves(games, "Test Game", scratch);
    watchforthehook = &watch;
    plat::beforeEndSteps(closetakesduringtheend);
    plat::endWithoutClose("why it ends", 0);
  });
  ASSERT_TRUE(WIFEXITED(e.status)) << describe(e);
  EXPECT_EQ(WEXITSTATUS(e.status), 0) << "the close got them: " << describe(e);
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_FALSE(fs::exists(scratch));
}

// The game's close has taken the marker and the scratch folder over and removes them when the end
// comes (a second signal, or a close that takes too long): the end waits for that removal, so as
// not to cut it off half-way and leave thousands of files, but only within its own limit. The
// close takes them over also where start-up gave the watch nothing it could hold (a path too
// long for it): it removes them all the same.
struct CloseRemovalCase {
  const char* name;
  bool fits;      // what start-up gave fits the watch
  int removesms;  // how long the close takes to remove them; -1: it never ends
  double earliest, latest;
};

void PrintTo(const CloseRemovalCase& c, std::ostream* os) { *os << c.name; }

class EndBesideTheClose : public EndWithoutClose,
                          public ::testing::WithParamInterface<CloseRemovalCase> {};

TEST_P(EndBesideTheClose, WaitsForTheClosesRemovalWithinItsLimit) {
  const CloseRemovalCase& c = GetParam();
  const ChildEnd e = inchild(dir / "errors", [&] {
    plat::ProcessCloseWatch watch;
    if (c.fits)
      watch.leaves(games, "Test Game", scratch);
    else
      watch.leaves(games, "Test Game", dir / std::string(5000, 'x'));
    if (!watch.takeLeftovers()) _exit(8);  // the close did not get them
    if (watch.takeLeftovers()) _exit(9);   // once
    std::thread([&] {
      if (c.removesms < 0) return;
      sleepms(c.removesms);
      fs::remove(marker);
      fs::remove_all(scratch);
      watch.leftoversRemoved();
    }).detach();
    plat::endWithoutClose("why it ends", 3);
  });
  ASSERT_TRUE(WIFEXITED(e.status)) << describe(e);
  EXPECT_EQ(WEXITSTATUS(e.status), 3) << describe(e);
  EXPECT_GE(e.seconds, c.earliest) << "the end did not wait for the close's removal";
  EXPECT_LT(e.seconds, c.latest);
  // What the close took is the close's alone: the end removes none of it.
  EXPECT_EQ(fs::exists(marker), c.removesms < 0);
  EXPECT_EQ(fs::exists(scratch / "pic.png"), c.removesms < 0);
  expectoutsidekept();
}

const CloseRemovalCase kCloseRemovals[] = {
    {"the close removes them in 0.3 s", true, 300, 0.3, 1.3},
    {"the close removes what did not fit the watch", false, 300, 0.3, 1.3},
    {"the close's removal does not end", true, -1,
     std::chrono::duration<double>(plat::kEndLimit).count(), 15},
};

INSTANTIATE_TEST_SUITE_P(EndWithoutClose, EndBesideTheClose, ::testing::ValuesIn(kCloseRemovals),
                         testing_support::NameFrom<&CloseRemovalCase::name>{});

// A scratch path swapped for a link (to a folder of the user's, say) is not followed: the folder
// it leads to keeps everything.
TEST_F(EndWithoutClose, DoesNotFollowAScratchPathThatIsALink) {
  fs::remove_all(scratch);
  fs::create_directory_symlink(outside, scratch);
  const ChildEnd e = end(0);
  ASSERT_TRUE(WIFEXITED(e.status)) << describe(e);
  expectoutsidekept();
  EXPECT_FALSE(fs::exists(marker));
}

// Each step of the end that may wait on a disk (the marker's folder, the scratch folder, a stderr
// file) runs where a disk that stalls holds only that step: the others are taken, and the program
// ends with its status at the end's limit, whatever still waits.
struct HeldStepCase {
  const char* name;
  plat::EndStep held;
};

void PrintTo(const HeldStepCase& c, std::ostream* os) { *os << c.name; }

class EndWithAHeldStep : public EndWithoutClose,
                         public ::testing::WithParamInterface<HeldStepCase> {};

TEST_P(EndWithAHeldStep, EndsAtTheLimitWithItsStatus) {
  const plat::EndStep held = GetParam().held;
  const ChildEnd e = end(3, [held] {
    heldstep = held;
    plat::beforeEndSteps(holdthestep);
  });
  ASSERT_TRUE(WIFEXITED(e.status)) << describe(e);
  EXPECT_EQ(WEXITSTATUS(e.status), 3) << describe(e);
  EXPECT_GE(e.seconds, std::chrono::duration<double>(plat::kEndLimit).count());
  EXPECT_LT(e.seconds, 15) << "the end did not stop at its limit";
  EXPECT_EQ(fs::exists(marker), held == plat::EndStep::marker);
  EXPECT_EQ(fs::exists(scratch), held == plat::EndStep::scratch);
  EXPECT_EQ(e.errors.empty(), held == plat::EndStep::line) << e.errors;
  expectoutsidekept();
}

const HeldStepCase kHeldSteps[] = {
    {"the marker's folder stalls", plat::EndStep::marker},
    {"the scratch folder stalls", plat::EndStep::scratch},
    {"stderr stalls", plat::EndStep::line},
};

INSTANTIATE_TEST_SUITE_P(EndWithoutClose, EndWithAHeldStep, ::testing::ValuesIn(kHeldSteps),
                         testing_support::NameFrom<&HeldStepCase::name>{});

// stderr may be the full pipe the main thread waits on: the line is dropped, never waited for.
TEST_F(EndWithoutClose, NeverWaitsOnAFullStderrPipe) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  fcntl(fds[1], F_SETFL, O_NONBLOCK);
  const std::string block(4096, '.');
  while (write(fds[1], block.data(), block.size()) > 0) {
  }
  fcntl(fds[1], F_SETFL, 0);
  const ChildEnd e = end(0, {}, fds[1]);
  close(fds[0]);
  close(fds[1]);
  ASSERT_TRUE(WIFEXITED(e.status)) << describe(e);
  EXPECT_LT(e.seconds, 5);
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_FALSE(fs::exists(scratch));
}

// The writes the main thread handed to the file writer reach the disk before the program ends;
// a disk that stalls keeps it only until the end's limit (kEndLimit).
TEST_F(EndWithoutClose, LetsTheWriterFinishWhatWasHandedToIt) {
  const fs::path saves = dir / "saves";
  fs::create_directories(saves);
  testing_support::HeldFiles disk;
  const ChildEnd e = end(0, [&] {
    static plat::AsyncFileWriter writer(disk, &plat::writerProgress());
    // Each write handed over: one the writer's lock was busy for waits for a later call.
    auto handed = [](unsigned long long n) {
      while (plat::writerProgress().handed.load() < n) writer.pollFailures();
    };
    writer.write(saves / "a.sav", "a");
    handed(1);
    disk.waitentered(1);  // the writer's thread stands inside the first write: the others join
    writer.write(saves / "b.sav", "b");
    writer.write(saves / "c.sav", "c");
    handed(3);
    std::thread([&] {
      sleepms(300);
      disk.open();
    }).detach();
  });
  ASSERT_TRUE(WIFEXITED(e.status)) << describe(e);
  EXPECT_GE(e.seconds, 0.3);
  // Not the whole of kEndLimit: the end goes on once the last write handed is made.
  EXPECT_LT(e.seconds, 0.3 + 0.5 * std::chrono::duration<double>(plat::kEndLimit).count());
  for (const char* name : {"a", "b", "c"})
    EXPECT_EQ(TempDir::read(saves / (std::string(name) + ".sav")), name);
}

// A disk that stalls for more than a moment, 1.2 s, still gets the writes handed over.
TEST_F(EndWithoutClose, WaitsOutADiskThatStallsForAWhile) {
  const fs::path saves = dir / "saves";
  fs::create_directories(saves);
  testing_support::HeldFiles disk;
  const ChildEnd e = end(0, [&] {
    static plat::AsyncFileWriter writer(disk, &plat::writerProgress());
    writer.write(saves / "slow.sav", "kept");
    while (plat::writerProgress().handed.load() < 1) writer.pollFailures();
    std::thread([&] {
      sleepms(1200);
      disk.open();
    }).detach();
  });
  ASSERT_TRUE(WIFEXITED(e.status)) << describe(e);
  EXPECT_EQ(TempDir::read(saves / "slow.sav"), "kept") << describe(e);
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_FALSE(fs::exists(scratch));
}

TEST_F(EndWithoutClose, WaitsForAStalledDiskOnlySoLong) {
  testing_support::HeldFiles stalled;  // its gate never opens
  const ChildEnd e = end(0, [&] {
    static plat::AsyncFileWriter writer(stalled, &plat::writerProgress());
    writer.write(dir / "never.sav", "x");
    while (plat::writerProgress().handed.load() < 1) writer.pollFailures();
  });
  ASSERT_TRUE(WIFEXITED(e.status)) << describe(e);
  EXPECT_GE(e.seconds, std::chrono::duration<double>(plat::kEndLimit).count());
  EXPECT_LT(e.seconds, 10);
  // The removals and the line do not wait for the writes.
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_FALSE(fs::exists(scratch));
  EXPECT_EQ(e.errors, "The game ends: why it ends\n");
}

}  // namespace
