// A video through the program's own wiring: the headless driver connects the FFmpeg player as
// the program does. movie.dat holds videos made by the test (a second of red, then green and
// blue, the last picture yellow, and a tone); the picture is drawn over the game and the overlay
// and under the black bars, the tone goes to the sound layer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/doubles/canvasrecord.h"
#include "platform/window.h"
#include "scripting/dispatch.h"
#include "shell/connect.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/casename.h"
#include "support/readstate.h"
#include "support/tempdir.h"
#include "support/testgame.h"
#include "support/videofiles.h"

namespace {

using testing_support::HeadlessEngine;
using testing_support::tickof;

class VideoPlay : public ::testing::Test {
 protected:
  // Pictures at 10 a second: red, green, blue, and the last one yellow.
  static std::string clipof(int pictures) {
    std::vector<uint32_t> colours(10, 0xFF0000);
    colours.insert(colours.end(), 10, 0x00FF00);
    colours.insert(colours.end(), size_t(pictures - 21), 0x0000FF);
    colours.push_back(0xFFFF00);
    return testing_support::colourVideo(colours, 10);
  }
  void SetUp() override {
    const std::string clip = clipof(34), shortclip = clipof(24), evenclip = clipof(30);
    ASSERT_FALSE(clip.empty());
    ASSERT_FALSE(shortclip.empty());
    ASSERT_FALSE(evenclip.empty());
    // A bare MPEG-1 stream of 3.6 s that states no usable length: 30 pictures each of red,
    // green and blue at 25 a second.
    std::vector<uint32_t> stream(30, 0xFF0000);
    stream.insert(stream.end(), 30, 0x00FF00);
    stream.insert(stream.end(), 30, 0x0000FF);
    const std::string bare = testing_support::colourStream(stream, 25);
    ASSERT_FALSE(bare.empty());
    testing_support::TestGame game;
    game.loose.push_back({"movie.dat", gamegen::zipArchive({{"intro.avi", clip},
                                                            {"outro.m1v", bare},
                                                            {"short.avi", shortclip},
                                                            {"even.avi", evenclip}})});
    testing_support::HeadlessOptions options = testing_support::writetestgame(dir, game);
    options.video = testing_support::ffmpegvideo;
    engine = std::make_unique<HeadlessEngine>(options);
    ASSERT_TRUE(engine->started());
    ASSERT_TRUE(engine->rununtil([] { return eng::state().gamestate == eng::kIngame; }, 2000))
        << "stuck in " << eng::state().gamestate;
    eng::Engine& s = eng::state();
    s.moviestore.name[1] = "intro";
    s.moviestore.endung[1] = "avi";
    s.moviestore.name[2] = "outro";
    s.moviestore.endung[2] = "m1v";
    s.moviestore.name[3] = "short";
    s.moviestore.endung[3] = "avi";
    s.moviestore.name[4] = "even";
    s.moviestore.endung[4] = "avi";
    ASSERT_NE(engine->canvas(), nullptr);
  }
  // The calls of the next frame.
  std::vector<plat::CanvasCall> nextframe() {
    engine->canvas()->clearCalls();
    engine->frame();
    return engine->canvas()->calls();
  }

  testing_support::TempDir dir;
  std::unique_ptr<HeadlessEngine> engine;
};

TEST_F(VideoPlay, ShowsTheFirstPictureOverTheOverlayAndUnderTheBars) {
  eng::docommand("playavi(intro)");
  eng::Engine& s = eng::state();
  EXPECT_EQ(s.videoticks, 200);  // 3.4 s: 4 seconds
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(s.tempfolder) / "intro.avi.wav"))
      << "the sound track goes to the sound layer";
  const std::vector<plat::CanvasCall> calls = nextframe();
  int written = -1, overlay = -1, picture = -1, bars = int(calls.size());
  for (int k = 0; k < int(calls.size()); ++k) {
    const plat::CanvasCall& c = calls[size_t(k)];
    if (c.op == "writetarget" && c.target == s.runtime.videotarget) written = k;
    if (c.op == "texmap" && c.source.kind == plat::TexSource::Kind::target) {
      if (c.source.index == s.runtime.videotarget)
        picture = k;
      else if (picture < 0)
        overlay = k;
    }
    if (c.op == "fillquad" && picture >= 0 && bars == int(calls.size())) bars = k;
  }
  ASSERT_GE(written, 0) << "the first picture was written";
  const std::vector<plat::Argb>& px = calls[size_t(written)].pixels;
  ASSERT_EQ(px.size(), size_t(64 * 48));
  const plat::Argb probe = px[size_t(24 * 64 + 32)];
  EXPECT_GE((probe >> 16) & 0xFF, 0xF0u);
  EXPECT_LE((probe >> 8) & 0xFF, 0x10u);
  EXPECT_LE(probe & 0xFF, 0x10u);
  ASSERT_GT(picture, written);
  EXPECT_GT(picture, overlay) << "over the overlay";
  EXPECT_LT(picture, bars) << "under the bars";
  const plat::CanvasCall& c = calls[size_t(picture)];
  EXPECT_EQ(c.surface, plat::NullCanvas::screensurface);
  const eng::rectangle& v = s.viewrect;
  EXPECT_EQ(c.corners[0].x, float(v.Left));
  EXPECT_EQ(c.corners[0].y, float(v.Top));
  EXPECT_EQ(c.corners[2].x, float(v.Right));
  EXPECT_EQ(c.corners[2].y, float(v.Bottom));
}

// The probe pixel's colour, as the nearest of the clips' main colours.
plat::Argb maincolour(const std::vector<plat::Argb>& pixels) {
  const plat::Argb p = pixels.at(size_t(24 * 64 + 32));
  plat::Argb best = 0;
  int bestdistance = 1 << 30;
  for (plat::Argb c : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u}) {
    int d = 0;
    for (int shift : {16, 8, 0}) d += std::abs(int(p >> shift & 0xFF) - int(c >> shift & 0xFF));
    if (d < bestdistance) {
      bestdistance = d;
      best = c;
    }
  }
  return best;
}

struct VideoLengthCase {
  const char* name;
  const char* video;
  int pictures;  // at 10 a second, the last one yellow
  int ticks;     // the length rounded up to whole seconds
};

void PrintTo(const VideoLengthCase& c, std::ostream* os) { *os << c.name; }

class VideoLength : public VideoPlay, public ::testing::WithParamInterface<VideoLengthCase> {};

// A cutscene plays the video and waits for it: every picture is shown, the last one held until
// the count (the length rounded up to whole seconds) is used up, and the cutscene goes on then,
// never before the video's end.
TEST_P(VideoLength, ShowsTheLastPictureAndTheScriptGoesOnAfterIt) {
  const VideoLengthCase& c = GetParam();
  eng::Engine& s = eng::state();
  const std::string play = std::string("playavi(") + c.video + ";true)";
  s.cutscenes[4001].name = "watch";
  s.cutscenes[4001].skript = {play + " setnum(after;1)"};
  s.cutmode.incutscene = true;
  s.cutmode.name_of_scene = "watch";
  s.cutmode.position = {0, 1};
  ASSERT_TRUE(engine->rununtiltraced(play));
  const int64_t started = tickof(play);
  EXPECT_EQ(s.videoticks, c.ticks);
  // Each frame is drawn before its ticks run: while the count lasts, a frame shows the video.
  std::vector<plat::Argb> pictures;
  int blankframes = 0;
  for (int frame = 0; frame < 1000 && s.videoticks > 0; ++frame) {
    bool shown = false;
    for (const plat::CanvasCall& call : nextframe()) {
      if (call.op == "writetarget" && call.target == s.runtime.videotarget)
        pictures.push_back(maincolour(call.pixels));
      shown |= call.op == "texmap" && call.source.kind == plat::TexSource::Kind::target &&
               call.source.index == s.runtime.videotarget && s.runtime.videotarget >= 0;
    }
    blankframes += !shown;
  }
  EXPECT_EQ(s.videoticks, 0);
  EXPECT_EQ(tickof("stopavi()") - started, c.ticks) << "stopped when the count is used up";
  ASSERT_EQ(pictures.size(), size_t(c.pictures)) << "every picture was shown";
  EXPECT_EQ(pictures.back(), 0xFFFF00u) << "the last one too";
  EXPECT_EQ(blankframes, 0) << "the last picture stays until the stop";
  for (const plat::CanvasCall& call : nextframe())
    EXPECT_NE(call.op, "writetarget") << "no picture after the stop";
  EXPECT_EQ(s.runtime.videotarget, -1);

  ASSERT_TRUE(engine->rununtil([] { return tickof("setnum(after;1)") >= 0; }, 200));
  const int64_t waited = tickof("setnum(after;1)") - started;
  EXPECT_GE(waited * 20, c.pictures * 100) << "the script goes on no sooner than the video ends";
  EXPECT_EQ(waited, c.ticks) << "it waits whole seconds";
}

INSTANTIATE_TEST_SUITE_P(Cases, VideoLength,
                         ::testing::Values(VideoLengthCase{"3.4 s", "intro", 34, 200},
                                           VideoLengthCase{"2.4 s", "short", 24, 150},
                                           VideoLengthCase{"3 s exactly, no second more", "even",
                                                           30, 150}),
                         testing_support::NameFrom<&VideoLengthCase::name>{});

TEST_F(VideoPlay, AStreamWithoutAStatedLengthPlaysToItsLastPicture) {
  eng::docommand("playavi(outro)");
  eng::Engine& s = eng::state();
  EXPECT_EQ(s.videoticks, 200);  // 3.6 s measured: 4 seconds
  std::vector<plat::Argb> pictures;
  for (int frame = 0; frame < 400 && s.videoticks > 0; ++frame)
    for (const plat::CanvasCall& c : nextframe())
      if (c.op == "writetarget" && c.target == s.runtime.videotarget)
        pictures.push_back(maincolour(c.pixels));
  EXPECT_EQ(s.videoticks, 0) << "the tick stopped it";
  ASSERT_EQ(pictures.size(), 90u) << "every picture of the stream was shown";
  EXPECT_EQ(pictures.front(), 0xFF0000u);
  EXPECT_EQ(pictures[45], 0x00FF00u);
  EXPECT_EQ(pictures.back(), 0x0000FFu);
}

TEST_F(VideoPlay, EscStopsIt) {
  eng::docommand("playavi(intro)");
  engine->frames(3);
  engine->presskey(27);
  engine->frames(2);
  EXPECT_EQ(eng::state().videoticks, 0);
  EXPECT_FALSE(engine->video->playing());
}

// Closing the game while a video plays stops the video first, a forced close as well: no
// picture or sound of it outlives the window.
class VideoAtClose : public VideoPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(VideoAtClose, StopsTheVideo) {
  eng::docommand("playavi(intro)");
  engine->frames(3);
  ASSERT_TRUE(engine->video->playing());
  eng::state().forceclose = GetParam();
  plat::WindowEvent close;
  close.kind = plat::EventKind::closeRequested;
  engine->inject(close);
  engine->frames(2);
  ASSERT_TRUE(engine->closed());
  EXPECT_EQ(eng::state().videoticks, 0);
  EXPECT_FALSE(engine->video->playing());
  EXPECT_EQ(engine->video->durationSeconds(), 0.0) << "the file is closed";
}

INSTANTIATE_TEST_SUITE_P(VideoPlay, VideoAtClose, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "Forced" : "Ordinary";
                         });

}  // namespace
