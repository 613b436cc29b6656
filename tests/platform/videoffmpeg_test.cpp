// The video player on FFmpeg's libraries, on a video made by the test: a second of red, a
// second of green, 1.4 s of blue at 10 frames a second, and a tone. The pictures come by their
// time stamps on a fake clock; the tone plays through the (null) sound layer.
#include "platform/ffmpeg/ffmpegvideo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/doubles/fakeclock.h"
#include "platform/sound.h"
#include "support/casename.h"
#include "support/soundfiles.h"
#include "support/tempdir.h"
#include "support/videofiles.h"

namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

std::vector<uint32_t> redgreenblue() {
  std::vector<uint32_t> c(10, kRed);
  c.insert(c.end(), 10, kGreen);
  c.insert(c.end(), 14, kBlue);
  return c;
}

// The colour at a probe pixel is the painted one within the lossy picture's error.
::testing::AssertionResult near(const plat::Picture& f, uint32_t rgb) {
  const uint32_t p = f.pixels.at(size_t(24) * size_t(f.width) + 32);
  if ((p >> 24) != 0xFF) return ::testing::AssertionFailure() << "alpha " << (p >> 24);
  for (int shift : {16, 8, 0}) {
    const int got = int((p >> shift) & 0xFF), want = int((rgb >> shift) & 0xFF);
    if (std::abs(got - want) > 6)
      return ::testing::AssertionFailure() << std::hex << "0x" << p << " is not 0x" << rgb;
  }
  return ::testing::AssertionSuccess();
}

class FfmpegVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string bytes = testing_support::colourVideo(redgreenblue(), 10);
    ASSERT_FALSE(bytes.empty()) << "the test video could not be made";
    file = dir.write("clip.avi", bytes);
  }
  testing_support::TempDir dir;
  std::filesystem::path file;
  plat::FakeClock clock{5000};
  std::unique_ptr<plat::SoundSystem> sound = plat::makeNullSoundSystem(nullptr);
  std::unique_ptr<plat::VideoPlayer> player = plat::makeFfmpegVideoPlayer(clock, sound.get());
};

TEST_F(FfmpegVideo, GivesTheDurationAndEachPictureWhenItIsDue) {
  std::string error;
  ASSERT_TRUE(player->open(file, error)) << error;
  EXPECT_NEAR(player->durationSeconds(), 3.4, 0.05);
  plat::Picture f;
  EXPECT_FALSE(player->takeFrame(f)) << "nothing before play";
  player->play();
  EXPECT_TRUE(player->playing());
  ASSERT_TRUE(player->takeFrame(f));
  EXPECT_EQ(f.width, 64);
  EXPECT_EQ(f.height, 48);
  EXPECT_TRUE(near(f, kRed));
  EXPECT_FALSE(player->takeFrame(f)) << "the first picture stays until the next is due";
  const struct {
    double ms;
    uint32_t colour;
  } due[] = {{1050, kGreen}, {1000, kBlue}, {1300, kBlue}};
  for (const auto& d : due) {
    clock.advance(d.ms);
    ASSERT_TRUE(player->takeFrame(f)) << "at +" << d.ms << " ms";
    EXPECT_TRUE(near(f, d.colour)) << "at +" << d.ms << " ms";
  }
  clock.advance(500);  // past the last picture
  EXPECT_FALSE(player->takeFrame(f));
  EXPECT_FALSE(player->playing());
}

// An MPEG-1 stream without a container states a length from its bit rate, far too short: the
// length is the stream's own, and every picture comes in turn up to the last.
TEST_F(FfmpegVideo, AStreamWithoutAUsableLengthIsMeasuredAndPlaysToItsLastPicture) {
  std::vector<uint32_t> colours(30, kRed);
  colours.insert(colours.end(), 30, kGreen);
  colours.insert(colours.end(), 30, kBlue);
  const std::filesystem::path stream =
      dir.write("clip.m1v", testing_support::colourStream(colours, 25));
  ASSERT_LT(testing_support::containerSeconds(stream), 0.5)
      << "the fixture states no usable length";
  std::string error;
  ASSERT_TRUE(player->open(stream, error)) << error;
  // 90 pictures of 40 ms: the end of the last one, not its start (3.56 s), within half a frame.
  EXPECT_NEAR(player->durationSeconds(), 3.6, 0.01);
  player->play();
  // Drawn at 50 frames a second, as the engine draws: each picture once, in its turn.
  std::vector<uint32_t> shown;
  plat::Picture f;
  for (int ms = 0; ms <= 3700; ms += 20, clock.advance(20))
    if (player->takeFrame(f))
      shown.push_back(near(f, kRed) ? kRed : near(f, kGreen) ? kGreen : kBlue);
  ASSERT_EQ(shown.size(), colours.size());
  EXPECT_EQ(shown, colours);
  EXPECT_FALSE(player->playing());
}

TEST_F(FfmpegVideo, StopClosesTheVideoAndAnotherOpenStartsAfresh) {
  std::string error;
  ASSERT_TRUE(player->open(file, error)) << error;
  player->play();
  player->stop();
  plat::Picture f;
  EXPECT_FALSE(player->playing());
  EXPECT_EQ(player->durationSeconds(), 0);
  EXPECT_FALSE(player->takeFrame(f));
  player->stop();  // harmless twice
  ASSERT_TRUE(player->open(file, error)) << error;
  clock.advance(2500);
  player->play();
  ASSERT_TRUE(player->takeFrame(f));
  EXPECT_TRUE(near(f, kRed)) << "play starts the clock of the video";
}

// The track beside the video is what the sound layer streams: as long as the pictures.
TEST_F(FfmpegVideo, TheSoundTrackIsWrittenBesideTheVideoForTheSoundLayer) {
  const std::filesystem::path silent =
      dir.write("silent.avi", testing_support::colourVideo(redgreenblue(), 10, 0));
  const struct {
    const char* name;
    std::filesystem::path video;
    double seconds;  // 0: no track
  } cases[] = {{"with a tone", file, 3.4}, {"silent", silent, 0}};
  for (const auto& c : cases) {
    std::string error;
    ASSERT_TRUE(player->open(c.video, error)) << c.name << ": " << error;
    player->play();
    const std::filesystem::path wav = c.video.string() + ".wav";
    if (c.seconds == 0) {
      EXPECT_FALSE(std::filesystem::exists(wav)) << c.name;
    } else {
      const plat::SoundHandle h = sound->createStream(wav);
      ASSERT_NE(h, 0u) << c.name;
      EXPECT_NEAR(sound->length(h), c.seconds, 0.05) << c.name;
      EXPECT_EQ(sound->ownRate(h), 22050.0f) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(c.video.string() + ".wav.part")) << c.name;
    player->stop();
  }
}

// ---- Colours --------------------------------------------------------------------------------

// A YUV matrix by its two weights; the third is 1 - kr - kb.
struct YuvWeights {
  double kr, kb;
};
constexpr YuvWeights kBt601{0.299, 0.114}, kBt709{0.2126, 0.0722};

// The YUV values (0xYYUUVV) an encoder with these weights writes for an RGB colour.
uint32_t yuvof(uint32_t rgb, YuvWeights m, bool full) {
  const double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0,
               b = (rgb & 0xFF) / 255.0;
  const double y = m.kr * r + (1 - m.kr - m.kb) * g + m.kb * b;
  const double pb = (b - y) / (2 * (1 - m.kb)), pr = (r - y) / (2 * (1 - m.kr));
  const auto level = [](double v) { return uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
  const double ys = full ? 255 * y : 16 + 219 * y, cs = full ? 255 : 224;
  return level(ys) << 16 | level(128 + cs * pb) << 8 | level(128 + cs * pr);
}

// The exact RGB of YUV values under these weights, 0..255 each, unrounded.
std::array<double, 3> rgbof(uint32_t yuv, YuvWeights m, bool full) {
  const double yl = (yuv >> 16) & 0xFF, u = ((yuv >> 8) & 0xFF) - 128.0, v = (yuv & 0xFF) - 128.0;
  const double y = full ? yl / 255 : (yl - 16) / 219, cs = full ? 255 : 224;
  const double r = y + 2 * (1 - m.kr) * v / cs, b = y + 2 * (1 - m.kb) * u / cs;
  const double g = (y - m.kr * r - m.kb * b) / (1 - m.kr - m.kb);
  const auto level = [](double c) { return std::clamp(255 * c, 0.0, 255.0); };
  return {level(r), level(g), level(b)};
}

struct YuvColourCase {
  const char* name;
  testing_support::YuvMatrix matrix;  // what the file states
  testing_support::YuvRange range;
  int width, height;
  YuvWeights weights;  // what the picture was made with and is read with
  bool full;
};

void PrintTo(const YuvColourCase& c, std::ostream* os) { *os << c.name; }

class FfmpegVideoColours : public FfmpegVideo,
                           public ::testing::WithParamInterface<YuvColourCase> {};

// Colour bars at 75 %, the picture's colours as its file states them, converted as FFmpeg's
// own tools convert them: a picture read with the wrong matrix is off by up to 35 levels, one
// read in the wrong range by up to 20.
TEST_P(FfmpegVideoColours, AreConvertedWithTheFilesOwnMatrixAndRange) {
  const YuvColourCase& c = GetParam();
  const uint32_t rgbbars[] = {0xBFBFBF, 0xBFBF00, 0x00BFBF, 0x00BF00,
                              0xBF00BF, 0xBF0000, 0x0000BF, 0x000000};
  std::vector<uint32_t> yuvbars;
  for (uint32_t rgb : rgbbars) yuvbars.push_back(yuvof(rgb, c.weights, c.full));
  const std::string bytes =
      testing_support::yuvBarsVideo(yuvbars, c.matrix, c.range, c.width, c.height);
  ASSERT_FALSE(bytes.empty()) << "the test video could not be made";
  std::string error;
  ASSERT_TRUE(player->open(dir.write("bars.mkv", bytes), error)) << error;
  player->play();
  plat::Picture f;
  ASSERT_TRUE(player->takeFrame(f));
  ASSERT_EQ(f.width, c.width);
  ASSERT_EQ(f.height, c.height);
  const int barwidth = c.width / int(yuvbars.size());
  for (size_t k = 0; k < yuvbars.size(); ++k) {
    const std::array<double, 3> want = rgbof(yuvbars[k], c.weights, c.full);
    const uint32_t got =
        f.pixels.at(size_t(c.height / 2) * size_t(c.width) + size_t(barwidth) * k + barwidth / 2);
    const double gotrgb[3] = {double((got >> 16) & 0xFF), double((got >> 8) & 0xFF),
                              double(got & 0xFF)};
    for (int ch = 0; ch < 3; ++ch)
      EXPECT_NEAR(gotrgb[ch], want[size_t(ch)], 2.0)
          << "bar " << k << " (YUV 0x" << std::hex << yuvbars[k] << std::dec << "), channel "
          << "RGB"[ch];
  }
}

using testing_support::YuvMatrix;
using testing_support::YuvRange;

INSTANTIATE_TEST_SUITE_P(
    Cases, FfmpegVideoColours,
    ::testing::Values(
        YuvColourCase{"BT.709 limited", YuvMatrix::bt709, YuvRange::limited, 64, 48, kBt709, false},
        YuvColourCase{"BT.601 limited", YuvMatrix::bt601, YuvRange::limited, 64, 48, kBt601, false},
        YuvColourCase{"BT.709 full", YuvMatrix::bt709, YuvRange::full, 64, 48, kBt709, true},
        YuvColourCase{"BT.601 full", YuvMatrix::bt601, YuvRange::full, 64, 48, kBt601, true},
        YuvColourCase{"BT.709 HD stated limited", YuvMatrix::bt709, YuvRange::limited, 1280, 720,
                      kBt709, false},
        YuvColourCase{"BT.601 HD stated", YuvMatrix::bt601, YuvRange::limited, 1280, 720, kBt601,
                      false},
        YuvColourCase{"BT.709 range unstated", YuvMatrix::bt709, YuvRange::unstated, 64, 48, kBt709,
                      false},
        YuvColourCase{"unstated SD is BT.601", YuvMatrix::unstated, YuvRange::unstated, 64, 48,
                      kBt601, false},
        YuvColourCase{"unstated HD is BT.709", YuvMatrix::unstated, YuvRange::unstated, 1280, 720,
                      kBt709, false},
        // The edges of HD: a PAL picture (720 x 576) is SD; one row more, or the width of HD,
        // makes it HD.
        YuvColourCase{"unstated PAL is BT.601", YuvMatrix::unstated, YuvRange::unstated, 720, 576,
                      kBt601, false},
        YuvColourCase{"unstated taller than PAL is BT.709", YuvMatrix::unstated, YuvRange::unstated,
                      720, 578, kBt709, false},
        YuvColourCase{"unstated HD width at PAL height is BT.709", YuvMatrix::unstated,
                      YuvRange::unstated, 1280, 576, kBt709, false},
        YuvColourCase{"unstated below HD width is BT.601", YuvMatrix::unstated, YuvRange::unstated,
                      1264, 576, kBt601, false}),
    testing_support::NameFrom<&YuvColourCase::name>{});

TEST_F(FfmpegVideo, AFileThatIsNoVideoIsRefusedWithItsReason) {
  const std::filesystem::path tone = dir / "tone.avi";
  ASSERT_TRUE(testing_support::writeTone(tone, {}));
  const struct {
    const char* name;
    std::filesystem::path file;
    const char* reason;
  } cases[] = {{"missing", dir / "none.avi", "cannot open it: "},
               {"not a video", dir.write("text.avi", "RIFF but nothing else"), "cannot open it: "},
               {"empty", dir.write("empty.avi", ""), "cannot open it: "},
               {"sound only", tone, "it holds no picture stream this engine can decode"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(player->open(c.file, error)) << c.name;
    EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.name << ": " << error;
    EXPECT_EQ(player->durationSeconds(), 0) << c.name;
    player->play();
    EXPECT_FALSE(player->playing()) << c.name;
  }
}

}  // namespace
