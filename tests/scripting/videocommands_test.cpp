// The frame-sequence animation from a generated gfx.dat (frame order, display, waits, refusals,
// the frames' slots) and the movie wait, run by the commands and the tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "gamegen/media.h"
#include "gamegen/zipwriter.h"
#include "input/keyboard.h"
#include "platform/archive.h"
#include "platform/archives/ziparchives.h"
#include "platform/doubles/canvasnull.h"
#include "platform/doubles/canvasrecord.h"
#include "platform/registry.h"
#include "render/videopicture.h"
#include "state/imageslots.h"
#include "support/casename.h"
#include "support/countingarchives.h"
#include "support/fakevideo.h"
#include "support/tempdir.h"
#include "support/tickfixture.h"

namespace ticktest {
namespace {

namespace fs = std::filesystem;
using testing_support::NameFrom;

// Counts the exact matches of one line. The video tests use it to check that stopavi() was traced
// once.
int count(const Lines& lines, const std::string& line) {
  return int(std::count(lines.begin(), lines.end(), line));
}

// Builds a PNG that is one pixel high and whose width tags the frame, so framewidths() can tell
// frames apart by width alone.
std::string png(int width) { return gamegen::makePng(width, 1, gamegen::Rgba{9, 9, 9, 255}); }

// gfx.dat holds the four frames of "walk", each as wide as its place in the order games were
// made against (upper-cased names: "B" before "_"), the one frame of "talk" and a stranger.
class Animations : public TickTest {
 protected:
  // Archive calls go through the counting wrapper so the tests can see which patterns were
  // extracted. NullCanvas takes the loaded frames without drawing. Movie slots start at -1 (no
  // image), and the image slots are marked free before each test.
  void SetUp() override {
    TickTest::SetUp();
    plat::Services& sv = plat::services();
    sv.archives = &counting;
    sv.canvas = &canvas;
    s().exefolder = tmp.path().string();
    s().tempfolder = (tmp / "temp").string();
    s().gamewidth = 640;
    s().gameheight = 480;
    s().movie.images.fill(-1);
    eng::markimageslotsfree();
    fs::create_directories(tmp / "temp");
    // Each walk frame's width is its expected place in the order. Upper-cased, the names sort
    // WALKB, WALK_10, WALK_2, WALK_A, because 'B' comes before '_' and '1' < '2' < 'A', which
    // gives widths 1, 2, 3, 4. "talk" and "other" do not start with "walk" and must stay out.
    tmp.write("data/gfx.dat", gamegen::zipArchive({{"walk_2.png", png(3)},
                                                   {"Walk_A.png", png(4)},
                                                   {"walkb.png", png(1)},
                                                   {"walk_10.png", png(2)},
                                                   {"talk.png", png(7)},
                                                   {"other.png", png(9)}}));
  }

  // Returns the width of each loaded frame in movie order, following movie slot k to its image
  // slot. The count bounds the loop, so unused slots (-1) are never looked up.
  std::vector<int32_t> framewidths() {
    std::vector<int32_t> w;
    for (int32_t k = 1; k <= s().movie.count; ++k)
      w.push_back(s().images.get(s().movie.images.get(k)).width);
    return w;
  }

  testing_support::TempDir tmp;
  plat::NullCanvas canvas;
  // The real zip archives do the extraction and counting wraps them. real must therefore be
  // declared before counting, so that it is built before counting takes a reference to it.
  std::unique_ptr<plat::Archives> real = plat::makeZipArchives([](const std::string&) {});
  testing_support::CountingArchives counting{*real};
};

TEST_F(Animations, FramesComeInTheOrderOfTheirUpperCasedNames) {
  eng::docommand("playanimation(Walk)");
  const eng::Rmovie& m = s().movie;
  // The name is stored lower-cased although the command said "Walk".
  EXPECT_EQ(m.name, "walk");
  ASSERT_EQ(m.count, 4);
  EXPECT_EQ(framewidths(), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(s().images.get(m.images.get(1)).name, "ani_walkb.png");
  EXPECT_EQ(m.images.get(5), -1);
  // Only the frames that match the prefix are unpacked, into temp/ani with lower-cased names. A
  // single extraction call with the pattern "walk*" does it.
  EXPECT_TRUE(fs::exists(tmp / "temp" / "ani" / "walk_a.png"));
  EXPECT_FALSE(fs::exists(tmp / "temp" / "ani" / "talk.png"));
  EXPECT_EQ(counting.extractions, (std::vector<std::vector<std::string>>{{"walk*"}}));
  EXPECT_TRUE(m.active);
  EXPECT_EQ(m.anipos, 1);
  // Worked number: the default 12 fps gives step 12 / 50 = 0.24 frames a tick at 50 ticks a
  // second.
  EXPECT_EQ(m.anistep, 0.51);
  EXPECT_EQ(m.fps, 12);
  EXPECT_EQ(m.step, 12 / 50.0);
}

struct DisplayCase {
  const char* name;
  const char* args;
  eng::rectangle display;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class Display : public Animations, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(Display, FullScreenUnlessTheFieldsSayOtherwise) {
  // After the name come fps, x, y, width and height. "wait", in any case, turns the wait on and
  // leaves the field it stands in at its full-screen value. The later fields are still read, as
  // "10;wait;100" giving y 100 shows.
  eng::docommand(std::string("playanimation(walk;") + GetParam().args + ")");
  EXPECT_EQ(s().movie.display, GetParam().display);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Display,
    ::testing::Values(DisplayCase{"none given", "", {0, 0, 640, 480}},
                      DisplayCase{"all given", "10;5;6;100;50", {5, 6, 100, 50}},
                      DisplayCase{"wait in place of x", "10;wait;100", {0, 100, 640, 480}},
                      DisplayCase{"wait in place of the height", "10;1;2;3;WAIT", {1, 2, 3, 480}}),
    NameFrom<&DisplayCase::name>{});

struct RateCase {
  const char* name;
  const char* fps;
  int32_t expected;
};

void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class Rate : public Animations, public ::testing::WithParamInterface<RateCase> {};

TEST_P(Rate, TwelveUnlessGivenAtMostFifty) {
  eng::docommand(std::string("playanimation(walk;") + GetParam().fps + ")");
  // The step is always fps / 50, so the cap at 50 and the fallback to 12 also reach the per-tick
  // step.
  EXPECT_EQ(s().movie.fps, GetParam().expected);
  EXPECT_EQ(s().movie.step, GetParam().expected / 50.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Rate,
                         ::testing::Values(RateCase{"empty", "", 12}, RateCase{"given", "25", 25},
                                           RateCase{"above 50", "80", 50},
                                           // 0 would never end and a negative rate runs back.
                                           RateCase{"zero", "0", 12},
                                           RateCase{"negative", "-5", 12}),
                         NameFrom<&RateCase::name>{});

struct WaitCase {
  const char* name;
  const char* command;
  bool infunction;
  int32_t wait;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class Waiting : public Animations, public ::testing::WithParamInterface<WaitCase> {};

// Round(frames / frames a tick) into the wait counter of the source that played it.
TEST_P(Waiting, TheSourceWaitsForAllFrames) {
  // Worked numbers for four frames. At 12 fps, 4 / 0.24 = 16.67, rounded to 17. At 25 fps, 4 / 0.5
  // = 8. At 10 fps, 4 / 0.2 = 20.
  const WaitCase& c = GetParam();
  s().runningfunction = c.infunction;
  s().currentfunction = 3;
  eng::docommand(c.command);
  // Inside a function the wait goes to that function's warten (function 3 here); otherwise it goes
  // to actionwait. The test reads only the counter that should hold it.
  const int32_t got = c.infunction ? s().scriptfunctions.get(3).warten : s().actionwait;
  EXPECT_EQ(got, c.wait);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Waiting,
    ::testing::Values(WaitCase{"12 fps", "playanimation(walk;;wait)", false, 17},
                      WaitCase{"25 fps", "playanimation(walk;25;wait)", false, 8},
                      WaitCase{"wait as the height", "playanimation(walk;25;1;2;3;Wait)", false, 8},
                      WaitCase{"from a function", "playanimation(walk;10;wait)", true, 20},
                      WaitCase{"no wait", "playanimation(walk;10)", false, 0},
                      WaitCase{"no frames no wait", "playanimation(nothing;10;wait)", false, 0}),
    NameFrom<&WaitCase::name>{});

TEST_F(Animations, ASecondAnimationFreesTheFirstsSlots) {
  eng::docommand("playanimation(walk)");
  std::vector<int32_t> first;
  // Remembers the image slots of the walk frames, to check that they are released once talk
  // replaces them.
  for (int32_t k = 1; k <= 4; ++k) first.push_back(s().movie.images.get(k));
  eng::docommand("playanimation(talk)");
  const eng::Rmovie& m = s().movie;
  ASSERT_EQ(m.count, 1);
  EXPECT_EQ(framewidths(), std::vector<int32_t>{7});
  for (int32_t k = 2; k <= 5; ++k) EXPECT_EQ(m.images.get(k), -1);
  // One freed slot may be reused for talk's single frame, so only the slots that were not reused
  // are expected to carry id -1.
  for (int32_t slot : first)
    if (slot != m.images.get(1)) {
      EXPECT_EQ(s().images.get(slot).id, -1);
    }
  EXPECT_EQ(eng::imageslotofkey("ani_walkb.png"), -1);
  // The second playanimation traces a stopanimation() of its own, which ends the first animation
  // before the new frames load.
  EXPECT_EQ(traced(), (Lines{"playanimation(walk)", "playanimation(talk)", "stopanimation()"}));
}

TEST_F(Animations, NoFramesLeavesNothingShown) {
  eng::docommand("playanimation(nothing;10;wait)");
  EXPECT_EQ(s().movie.name, "");
  EXPECT_FALSE(s().movie.active);
  EXPECT_EQ(s().movie.count, 0);
}

struct RefusedCase {
  const char* name;
  const char* command;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class Refused : public Animations, public ::testing::WithParamInterface<RefusedCase> {};

// An empty name would unpack all of gfx.dat, a path would reach out of the scratch folder.
TEST_P(Refused, ANameThatIsNoPrefixOfFramesChangesNothing) {
  // Starts from a playing animation so the test can see that a refused name leaves it intact. The
  // extraction log is cleared so that only the refused command's calls count.
  eng::docommand("playanimation(talk)");
  counting.extractions.clear();
  eng::docommand(GetParam().command);
  EXPECT_TRUE(counting.extractions.empty());
  EXPECT_EQ(s().movie.name, "talk");
  EXPECT_EQ(s().movie.count, 1);
  EXPECT_EQ(s().actionwait, 0);
  // Each refusal logs exactly one "names no animation" line and sets no wait.
  EXPECT_EQ(consolelines("names no animation"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Refused,
                         ::testing::Values(RefusedCase{"none", "playanimation()"},
                                           RefusedCase{"empty", "playanimation(\"\";10;wait)"},
                                           RefusedCase{"dots", "playanimation(..walk;10;wait)"},
                                           RefusedCase{"slash", "playanimation(ani/walk;10;wait)"},
                                           RefusedCase{"backslash",
                                                       "playanimation(ani\\walk;10;wait)"}),
                         NameFrom<&RefusedCase::name>{});

TEST_F(Animations, ABadNumberLeavesThePlayingAnimation) {
  eng::docommand("playanimation(talk)");
  // "fast" in the fps place fails the integer parse. The error is logged, and the talk animation
  // already running is kept.
  eng::docommand("playanimation(walk;fast)");
  EXPECT_EQ(s().movie.name, "talk");
  EXPECT_EQ(s().movie.count, 1);
  EXPECT_EQ(consolelines("'fast' is not a valid integer value"), 1);
}

TEST_F(Animations, AtMost500Frames) {
  std::vector<gamegen::File> frames;
  // Writes 502 frames, many1 to many502. Only the first 500 are loaded, and one console line
  // reports the cut.
  for (int k = 1; k <= 502; ++k) frames.push_back({"many" + std::to_string(k) + ".png", png(1)});
  tmp.write("data/gfx.dat", gamegen::zipArchive(frames));
  eng::docommand("playanimation(many)");
  EXPECT_EQ(s().movie.count, 500);
  EXPECT_EQ(consolelines("the first 500 are shown"), 1);
}

TEST_F(Animations, TheTickShowsEachFrameAndStopsAfterTheLast) {
  // At 25 fps the step is 0.5, so the shown frame moves on every second tick.
  eng::docommand("playanimation(walk;25)");
  std::vector<int32_t> shown;
  for (int i = 0; i < 8; ++i) {
    tick();
    shown.push_back(s().movie.anipos);
  }
  // After eight ticks anipos reaches 5, past the last of the four frames. That ends the movie,
  // clears its fields and releases all 500 movie slots and the frames' image keys.
  EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 2, 3, 3, 4, 4, 5}));
  EXPECT_FALSE(s().movie.active);
  EXPECT_EQ(s().movie.count, 0);
  EXPECT_EQ(s().movie.name, "");
  for (int32_t k = 1; k <= 500; ++k) ASSERT_EQ(s().movie.images.get(k), -1);
  EXPECT_EQ(eng::imageslotofkey("ani_walkb.png"), -1);
}

TEST_F(TickTest, AMovieWaitFreezesTheGameForItsSecondsAcrossMidnight) {
  plat::LocalTime late;
  late.hour = 23;
  late.minute = 59;
  late.second = 59;
  late.millisecond = 500;
  // The clock is set half a second before midnight, so the 1.51 s wait spans the change of day.
  clock.setLocalTime(late);
  s().mainwait = 40;
  // The comma is the decimal separator, so 1,51 means 1.51 seconds. While the wait lasts, mainwait
  // reads 2 in place of the 40 it held.
  eng::docommand("moviewait(1,51)");
  EXPECT_EQ(s().mainwait, 2);
  // At 50 ticks a second, 75 ticks are 1.50 s, still under 1.51 s. The 76th tick (1.52 s) ends the
  // wait, and mainwait drops to 1.
  tick(75);  // 1.50 s
  EXPECT_TRUE(s().moviewaitflag);
  EXPECT_EQ(s().mainwait, 2);
  tick(1);
  EXPECT_FALSE(s().moviewaitflag);
  EXPECT_EQ(s().mainwait, 1);
}

}  // namespace
}  // namespace ticktest

namespace ticktest {
namespace {

// movie.dat holds "intro.avi"; the pool knows "intro" (avi) and "lost" (in no archive).
class Videos : public TickTest {
 protected:
  void SetUp() override {
    TickTest::SetUp();
    plat::Services& sv = plat::services();
    // The video tests use the real zip archives directly. The fake player records what is opened,
    // played and stopped.
    sv.archives = real.get();
    sv.video = &player;
    s().exefolder = tmp.path().string();
    s().tempfolder = (tmp / "temp").string();
    // The view starts 80 pixels in. That offset becomes the video's position, while the video
    // rectangle itself starts at 0, 0.
    s().viewrect = {80, 0, 720, 480};
    fs::create_directories(tmp / "temp");
    tmp.write("data/movie.dat", gamegen::zipArchive({{"intro.avi", "frames"}}));
    // Pool entries 1 and 2 hold a name and an extension. "lost" has no file in movie.dat, so it
    // cannot be unpacked.
    s().moviestore.name[1] = "intro";
    s().moviestore.endung[1] = "avi";
    s().moviestore.name[2] = "lost";
    s().moviestore.endung[2] = "avi";
  }

  testing_support::TempDir tmp;
  testing_support::FakeVideoPlayer player;
  std::unique_ptr<plat::Archives> real = plat::makeZipArchives([](const std::string&) {});
};

TEST_F(Videos, PlaysTheUnpackedFileForItsSecondsRoundedUpThenTheTickStopsIt) {
  // The pool name matches regardless of case: "Intro" finds "intro", and the unpacked
  // temp/intro.avi is opened.
  eng::docommand("playvideo(Intro)");
  ASSERT_EQ(player.opened, std::vector<fs::path>{tmp / "temp" / "intro.avi"});
  EXPECT_TRUE(player.isplaying);
  EXPECT_EQ(s().videoticks, 200);  // 3.4 s: 4 seconds
  EXPECT_EQ(s().videopos, (eng::point{80, 0}));
  EXPECT_EQ(s().videorect, (eng::rectangle{0, 0, 640, 480}));
  EXPECT_EQ(s().actionwait, 0);  // without "true" the script goes on
  // After 199 of the 200 ticks, one tick is left and the video still plays. The 200th tick stops
  // it and traces stopavi() once.
  tick(199);
  EXPECT_EQ(s().videoticks, 1);
  EXPECT_TRUE(player.isplaying) << "the last tick of the count still shows the video";
  tick(1);  // the count used up: stopped
  EXPECT_EQ(s().videoticks, 0);
  EXPECT_FALSE(player.isplaying);
  EXPECT_EQ(count(traced(), "stopavi()"), 1);
}

TEST_F(Videos, TrueHoldsACutsceneForTheVideosLength) {
  s().cutmode.incutscene = true;
  // A second argument of "TRUE", in any case, makes a cutscene wait the whole count: 4 s × 50 =
  // 200 ticks.
  eng::docommand("playavi(intro;TRUE)");
  EXPECT_EQ(s().actionwait, 200);
}

struct VideoSecondsCase {
  const char* name;
  double duration;  // what the player says
  int32_t seconds;  // what the count and the wait hold
};

void PrintTo(const VideoSecondsCase& c, std::ostream* os) { *os << c.name; }

class VideoSeconds : public Videos, public ::testing::WithParamInterface<VideoSecondsCase> {};

// The count and a script's wait are the length rounded up to whole seconds, so neither ends
// before the video's last picture; a length a hair over a whole second (a time base that cannot
// hold it exactly) is that second; a video that gives no usable length still runs a second.
TEST_P(VideoSeconds, TheCountAndTheWaitAreTheLengthRoundedUp) {
  const VideoSecondsCase& c = GetParam();
  // duration is what the fake player reports. Each case checks the count and the cutscene wait,
  // and that the stop falls exactly on the last tick of the count.
  player.duration = c.duration;
  s().cutmode.incutscene = true;
  eng::docommand("playavi(intro;true)");
  EXPECT_EQ(s().videoticks, c.seconds * 50);
  EXPECT_EQ(s().actionwait, c.seconds * 50);
  tick(c.seconds * 50 - 1);
  EXPECT_TRUE(player.isplaying);
  tick(1);
  EXPECT_FALSE(player.isplaying);
  EXPECT_EQ(s().videoticks, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoSeconds,
                         ::testing::Values(VideoSecondsCase{"2.4 s", 2.4, 3},
                                           VideoSecondsCase{"2.6 s", 2.6, 3},
                                           VideoSecondsCase{"3 s", 3.0, 3},
                                           VideoSecondsCase{"a hair over 3 s", 3.0000001, 3},
                                           VideoSecondsCase{"a hundredth over 3 s", 3.01, 4},
                                           VideoSecondsCase{"under half a second", 0.3, 1},
                                           VideoSecondsCase{"none", 0.0, 1},
                                           VideoSecondsCase{"not a number", std::nan(""), 1},
                                           VideoSecondsCase{"negative", -5.0, 1}),
                         NameFrom<&VideoSecondsCase::name>{});

// A damaged header may claim any length: the count still fits `videoticks`, so the tick, Esc
// and stopavi can end the video.
TEST_F(Videos, ALengthBeyondTheCountIsCutToIt) {
  player.duration = 1e8;
  s().cutmode.incutscene = true;
  eng::docommand("playavi(intro;true)");
  // INT32_MAX / 50 * 50 = 2147483600, the largest whole-second count that fits. stopavi() still
  // ends it at once.
  EXPECT_EQ(s().videoticks, INT32_MAX / 50 * 50);
  EXPECT_EQ(s().actionwait, INT32_MAX / 50 * 50);
  eng::docommand("stopavi()");
  EXPECT_EQ(s().videoticks, 0);
  EXPECT_FALSE(player.isplaying);
}

struct NoVideoCase {
  const char* name;
  const char* command;
  bool playable;
  bool withplayer;
};

void PrintTo(const NoVideoCase& c, std::ostream* os) { *os << c.name; }

class NoVideo : public Videos, public ::testing::WithParamInterface<NoVideoCase> {};

// Nothing is shown and nothing waits: a video that never counts down would hold the player.
TEST_P(NoVideo, ShowsNothingAndHoldsNothing) {
  const NoVideoCase& c = GetParam();
  // playable false makes the fake player refuse the file; withplayer false removes the video
  // service altogether. Every case logs one console line that starts "playavi: ".
  player.playable = c.playable;
  if (!c.withplayer) plat::services().video = nullptr;
  s().cutmode.incutscene = true;
  eng::docommand(c.command);
  EXPECT_EQ(s().videoticks, 0);
  EXPECT_EQ(s().actionwait, 0);
  EXPECT_EQ(player.plays, 0);
  EXPECT_EQ(consolelines("playavi: "), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoVideo,
    ::testing::Values(NoVideoCase{"not in the pool", "playavi(outro;true)", true, true},
                      NoVideoCase{"in no archive", "playavi(lost;true)", false, true},
                      NoVideoCase{"not playable", "playavi(intro;true)", false, true},
                      NoVideoCase{"no player", "playavi(intro;true)", true, false}),
    NameFrom<&NoVideoCase::name>{});

TEST_F(Videos, StopWithoutAVideoChangesNothing) {
  // Nothing is playing, so the player receives no stop call.
  eng::docommand("stopavi()");
  EXPECT_EQ(player.stops, 0);
}

TEST_F(Videos, ANewVideoStopsThePlayingOne) {
  eng::docommand("playavi(intro)");
  eng::docommand("playvideo(intro)");
  // playvideo stops the video that playavi started before playing its own. The count restarts at
  // 200 rather than adding up.
  EXPECT_EQ(player.stops, 1);
  EXPECT_EQ(player.plays, 2);
  EXPECT_EQ(s().videoticks, 200);
}

// The video's picture as the frame draws it, on a canvas that records the draws.
class ShownVideo : public Videos {
 protected:
  void SetUp() override {
    Videos::SetUp();
    plat::services().canvas = &canvas;
    // The fake player hands out a 4 × 2 picture of eight identical ARGB pixels as the video's
    // frame.
    player.picture = {4, 2, std::vector<plat::Argb>(8, 0xFF336699)};
  }
  // How often the frame's video step drew the video's target.
  int drawnnow() {
    // Clears the recorded calls so that only this frame's draws count. It then counts the texmap
    // draws whose source is the render target registered as the video's.
    canvas.clearCalls();
    eng::drawvideopicture();
    int drawn = 0;
    for (const plat::CanvasCall& c : canvas.callsOf("texmap"))
      drawn += c.source.kind == plat::TexSource::Kind::target &&
               c.source.index == s().runtime.videotarget;
    return drawn;
  }
  plat::RecordingCanvas canvas;
};

// test() hides the video and shows it again within the command: straight after it the playing
// video's picture is still shown, drawn again by the next frame though the player has no new
// picture for it, and the video plays on untouched.
TEST_F(ShownVideo, TestCommandLeavesThePictureShown) {
  eng::docommand("playavi(intro)");
  ASSERT_EQ(drawnnow(), 1);
  ASSERT_TRUE(s().runtime.videoshown);
  // Takes snapshots of the remaining count and of the console, to show that test() touches
  // neither.
  const int32_t ticksleft = s().videoticks;
  const auto console = s().konsole.liste;
  eng::docommand("test()");
  EXPECT_TRUE(s().runtime.videoshown);
  EXPECT_EQ(drawnnow(), 1) << "the picture stays on screen";
  EXPECT_TRUE(player.isplaying);
  EXPECT_EQ(player.plays, 1);
  EXPECT_EQ(player.stops, 0);
  EXPECT_EQ(s().videoticks, ticksleft);
  EXPECT_EQ(s().konsole.liste, console) << "test() logs nothing";
}

// Without a video test() shows nothing.
TEST_F(ShownVideo, TestCommandWithoutAVideoShowsNothing) {
  eng::docommand("test()");
  EXPECT_FALSE(s().runtime.videoshown);
  EXPECT_EQ(drawnnow(), 0);
  // A videotarget of -1 means no target was made.
  EXPECT_EQ(s().runtime.videotarget, -1);
  EXPECT_EQ(player.plays, 0);
}

TEST_F(Videos, EscStopsTheVideoAndEndsAMovieWait) {
  eng::docommand("playavi(intro)");
  eng::docommand("moviewait(10)");
  // 27 is Esc. It stops the video and ends the movie wait, yet the key is still recorded as
  // pressed for the game.
  eng::keydown(27);
  EXPECT_EQ(s().videoticks, 0);
  EXPECT_FALSE(player.isplaying);
  EXPECT_FALSE(s().moviewaitflag);
  EXPECT_EQ(s().keytable.get(27).pressed, 1);  // the game sees the key too
}

}  // namespace
}  // namespace ticktest
