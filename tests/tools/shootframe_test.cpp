// The frame-shooting tool on the real OpenGL renderer (under Xvfb, or SDL's offscreen driver
// without an X server): a generated game with a loading picture, shot and read back from the
// PNG it writes.
#include "shootframe_lib.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "gamegen/media.h"
#include "platform/imagedecode.h"
#include "state/statenames.h"
#include "support/casename.h"
#include "support/scopedenv.h"
#include "support/testgame.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

constexpr int kW = 320, kH = 240;
constexpr int kPicW = 100, kPicH = 60;

uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// A loading picture red in its top half and blue in its bottom half, so that a picture read
// back upside down or with its channels swapped shows.
std::string loadingpicture() {
  std::vector<gamegen::Rgba> px(size_t(kPicW * kPicH));
  for (int y = 0; y < kPicH; ++y)
    for (int x = 0; x < kPicW; ++x)
      px[size_t(y * kPicW + x)] =
          y < kPicH / 2 ? gamegen::Rgba{255, 0, 0, 255} : gamegen::Rgba{0, 0, 255, 255};
  return gamegen::makePng(kPicW, kPicH, px);
}

class ShootFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    TestGame game;
    game.width = kW;
    game.height = kH;
    game.loose.push_back({"loading.png", loadingpicture()});
    options.program = writetestgame(dir, game).program;
    options.output = dir / "shot.png";
  }

  // Runs the tool; skips the test where there is no display at all.
  shootframe::Shot run() {
    shootframe::Shot shot = shootframe::shoot(options);
    if (shot.error.rfind("no video display", 0) == 0) skipped = true;
    return shot;
  }

  plat::Picture png() {
    plat::DecodeResult d = plat::decodePicture(options.output);
    EXPECT_TRUE(d.picture) << d.error;
    return d.picture.value_or(plat::Picture{});
  }

  static uint32_t at(const plat::Picture& p, int x, int y) {
    return p.pixels[size_t(y) * size_t(p.width) + size_t(x)];
  }

  TempDir dir;
  shootframe::Options options;
  bool skipped = false;
};

#define SKIP_WITHOUT_DISPLAY(shot) \
  if (skipped) GTEST_SKIP() << (shot).error

struct ModeCase {
  std::string name;
  int screenmode;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class ShootFrameModes : public ShootFrame, public ::testing::WithParamInterface<ModeCase> {};

// The loading picture, centred in the game and scaled with the window, reaches the PNG the
// right way up and in its own colours; the rest of the frame is black.
TEST_P(ShootFrameModes, LoadingPictureReachesThePng) {
  const int scale = GetParam().screenmode;
  options.screenmode = scale;
  options.loadingscreen = true;
  shootframe::Shot shot = run();
  SKIP_WITHOUT_DISPLAY(shot);
  ASSERT_TRUE(shot.ok) << shot.error;
  EXPECT_EQ(shot.width, kW * scale);
  EXPECT_EQ(shot.height, kH * scale);
  plat::Picture p = png();
  ASSERT_EQ(p.width, kW * scale);
  ASSERT_EQ(p.height, kH * scale);
  EXPECT_EQ(p.pixels, shot.pixels);
  const uint32_t top = at(p, kW / 2 * scale, (kH / 2 - kPicH / 4) * scale);
  EXPECT_GE(channel(top, 16), 225u) << std::hex << top;
  EXPECT_LE(channel(top, 0), 2u) << std::hex << top;
  const uint32_t bottom = at(p, kW / 2 * scale, (kH / 2 + kPicH / 4) * scale);
  EXPECT_GE(channel(bottom, 0), 225u) << std::hex << bottom;
  EXPECT_LE(channel(bottom, 16), 2u) << std::hex << bottom;
  const uint32_t corner = at(p, 3, 3);
  EXPECT_EQ(channel(corner, 24), 255u) << std::hex << corner;
  EXPECT_LE(channel(corner, 16) + channel(corner, 8) + channel(corner, 0), 6u)
      << std::hex << corner;
}

INSTANTIATE_TEST_SUITE_P(Window, ShootFrameModes,
                         ::testing::Values(ModeCase{"GameSize", 1}, ModeCase{"Doubled", 2}),
                         NameFrom<&ModeCase::name>{});

// The display a test names that no X server serves: the first number from 4000 on with neither
// a lock file nor a socket.
std::string unserveddisplay() {
  for (int n = 4000;; ++n) {
    std::error_code ec;
    if (!fs::exists("/tmp/.X" + std::to_string(n) + "-lock", ec) &&
        !fs::exists("/tmp/.X11-unix/X" + std::to_string(n), ec))
      return ":" + std::to_string(n);
  }
}

struct NoXCase {
  std::string name;
  bool named;  // DISPLAY names a display no server serves; else it is not set
};

void PrintTo(const NoXCase& c, std::ostream* os) { *os << c.name; }

class ShootFrameWithoutX : public ShootFrame, public ::testing::WithParamInterface<NoXCase> {};

// Without an X display the tool names SDL's offscreen driver itself (the window would refuse to
// open with no driver named), shoots the same picture, and leaves no driver named behind it.
TEST_P(ShootFrameWithoutX, ShootsOnTheOffscreenDriver) {
  ScopedEnv env;
  env.set("DISPLAY",
          GetParam().named ? std::optional<std::string>(unserveddisplay()) : std::nullopt);
  env.set("SDL_VIDEODRIVER", std::nullopt);
  options.loadingscreen = true;
  shootframe::Shot shot = run();
  EXPECT_EQ(SDL_GetHint(SDL_HINT_VIDEODRIVER), nullptr) << SDL_GetHint(SDL_HINT_VIDEODRIVER);
  SKIP_WITHOUT_DISPLAY(shot);
  ASSERT_TRUE(shot.ok) << shot.error;
  plat::Picture p = png();
  ASSERT_EQ(p.width, kW);
  ASSERT_EQ(p.height, kH);
  const uint32_t top = at(p, kW / 2, kH / 2 - kPicH / 4);
  EXPECT_GE(channel(top, 16), 225u) << std::hex << top;
  EXPECT_LE(channel(top, 0), 2u) << std::hex << top;
}

INSTANTIATE_TEST_SUITE_P(Window, ShootFrameWithoutX,
                         ::testing::Values(NoXCase{"DISPLAY unset", false},
                                           NoXCase{"DISPLAY names no server", true}),
                         NameFrom<&NoXCase::name>{});

// In play, the ticks count from the moment the game got there (the two frames that put the
// last one on the screen may hold one more). A room asked for is loaded once the start
// cutscene is over, before the ticks. The PNG holds the picture as the window shows it.
TEST_F(ShootFrame, RunsTheTicksInPlay) {
  options.ticks = 20;
  options.room = "hall";
  shootframe::Shot shot = run();
  SKIP_WITHOUT_DISPLAY(shot);
  ASSERT_TRUE(shot.ok) << shot.error;
  EXPECT_EQ(shot.gamestate, eng::kIngame);
  EXPECT_GE(shot.counted, 20u);
  EXPECT_LE(shot.counted, 21u);
  EXPECT_GT(shot.ticks, shot.counted);  // loading took ticks of its own
  EXPECT_TRUE(shot.messages.empty()) << shot.messages.front();
  plat::Picture p = png();
  ASSERT_EQ(p.width, kW);
  ASSERT_EQ(p.height, kH);
  EXPECT_EQ(p.pixels, shot.pixels);
}

// A folder without a game gives a clear error naming it, no picture and no file.
TEST_F(ShootFrame, FolderWithoutAGameIsAnError) {
  options.program = dir / "nothing";
  fs::create_directories(options.program);
  shootframe::Shot shot = run();
  SKIP_WITHOUT_DISPLAY(shot);
  EXPECT_FALSE(shot.ok);
  EXPECT_NE(shot.error.find((dir / "nothing" / "data").string()), std::string::npos) << shot.error;
  EXPECT_FALSE(fs::exists(options.output));
}

}  // namespace
