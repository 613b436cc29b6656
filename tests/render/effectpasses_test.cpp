// The full-screen effect passes on a recording canvas: the patterns they make, the bands the
// row and stripe masks erase, and what the chain passes draw from which target, moved how far.
#include "render/effectpasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/doubles/canvasrecord.h"
#include "platform/registry.h"
#include "render/rendertargets.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/casename.h"
#include "support/highestrandom.h"

namespace {

using testing_support::HighestRandom;

// A random source that repeats the numbers it is given, for the order of the colour draws.
struct ListRandom : plat::RandomSource {
  std::vector<int32_t> values;
  size_t next = 0;
  void seed(uint64_t) override {}
  int32_t below(int32_t n) override { return values[next++ % values.size()] % n; }
  double unit() override { return 0; }
};

struct Passes : ::testing::Test {
  void SetUp() override {
    eng::resetstate();
    plat::resetServices();
    plat::services().canvas = &canvas;
    plat::services().random = &highest;
    eng::Engine& s = st();
    s.gamewidth = 640;
    s.gameheight = 480;
    s.fadestate = eng::kFadeFull;
    s.effects.heatrows.resize(481);
    eng::createrendertargets();
    canvas.clearCalls();
  }
  void TearDown() override { plat::resetServices(); }
  eng::Engine& st() { return eng::state(); }

  // What a pass drew (the targets it made on first use left out).
  std::vector<plat::CanvasCall> run(void (*pass)()) {
    canvas.clearCalls();
    pass();
    std::vector<plat::CanvasCall> out;
    for (const plat::CanvasCall& c : canvas.calls())
      if (c.op != "createtarget") out.push_back(c);
    return out;
  }
  // The bands a mask pass erased, as (top, height), each checked to be a full-width eraser fill.
  std::vector<std::pair<float, float>> erased(void (*pass)()) {
    std::vector<std::pair<float, float>> out;
    for (const plat::CanvasCall& c : run(pass)) {
      EXPECT_EQ(c.op, "fillquad");
      EXPECT_EQ(c.blend, plat::BlendMode::eraser);
      EXPECT_EQ(c.colours[0], 0xFFFFFFFFu);
      EXPECT_FLOAT_EQ(c.corners[0].x, 0);
      EXPECT_FLOAT_EQ(c.corners[1].x, float(st().gamewidth));
      out.emplace_back(c.corners[0].y, c.corners[2].y - c.corners[0].y);
    }
    return out;
  }

  plat::RecordingCanvas canvas;
  HighestRandom highest;
};

// ---- patterns ----

TEST_F(Passes, GreyNoiseIsOpaqueGreyBelow255AndNotFlat) {
  plat::SeededRandom seeded(7);
  plat::services().random = &seeded;
  std::vector<plat::Argb> px = eng::noisepattern(512);
  ASSERT_EQ(px.size(), 512u * 512u);
  std::set<plat::Argb> seen;
  for (plat::Argb p : px) {
    ASSERT_EQ(p >> 24, 0xFFu);
    ASSERT_EQ(p & 0xFF, (p >> 8) & 0xFF);
    ASSERT_EQ(p & 0xFF, (p >> 16) & 0xFF);
    seen.insert(p);
  }
  EXPECT_EQ(seen.size(), 255u);  // every grey 0..254, none brighter
  plat::services().random = &highest;
  EXPECT_EQ(eng::noisepattern(4)[0], 0xFFFEFEFEu);
}

TEST_F(Passes, ColourNoiseDrawsBlueThenGreenThenRed) {
  ListRandom list;
  list.values = {1, 2, 3};
  plat::services().random = &list;
  std::vector<plat::Argb> px = eng::colornoisepattern(2);
  ASSERT_EQ(px.size(), 4u);
  EXPECT_EQ(px[0], 0xFF030201u);
}

TEST_F(Passes, ScanLinesAreEveryThirdRowFromRowTwo) {
  std::vector<plat::Argb> px = eng::scanlinepattern(512);
  int lines = 0;
  for (int y = 0; y < 512; ++y) {
    const bool line = y % 3 == 2;
    lines += line;
    for (int x : {0, 255, 511})
      ASSERT_EQ(px[size_t(y * 512 + x)], line ? 0xFF000000u : 0u) << "row " << y;
  }
  EXPECT_EQ(lines, 170);
}

TEST_F(Passes, PatternPassesWriteTheirTargetWhole) {
  const int noise = eng::needtargets(eng::targetrun::noise);
  canvas.clearCalls();
  for (auto pass : {eng::noiserender, eng::colornoiserender, eng::scanlinerender}) pass(noise + 3);
  auto writes = canvas.callsOf("writetarget");
  ASSERT_EQ(writes.size(), 3u);
  for (const auto& w : writes) EXPECT_EQ(w.target, noise + 3);
  EXPECT_TRUE(canvas.callsOf("fillquad").empty());  // not a quad a pixel
}

// ---- downscale ----

struct DownscaleCase {
  std::string name;
  int level;
  float w, h;  // 0: nothing drawn
};

struct Downscale : Passes, ::testing::WithParamInterface<DownscaleCase> {};

TEST_P(Downscale, FinishedFrameIntoTheSmallCorner) {
  const DownscaleCase& c = GetParam();
  st().effects.blurlevel = c.level;
  st().frameparity = 1;
  auto maps = run(eng::downscalerender);
  if (c.w == 0) {
    EXPECT_TRUE(maps.empty());
    return;
  }
  ASSERT_EQ(maps.size(), 1u);
  EXPECT_EQ(maps[0].source.index, st().frametarget + 1);  // the finished slot
  EXPECT_FLOAT_EQ(maps[0].srcrect.w, 640);
  EXPECT_FLOAT_EQ(maps[0].srcrect.h, 480);
  EXPECT_FLOAT_EQ(maps[0].corners[2].x, c.w);
  EXPECT_FLOAT_EQ(maps[0].corners[2].y, c.h);
  EXPECT_FLOAT_EQ(maps[0].corners[0].x, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, Downscale,
                         ::testing::ValuesIn(std::vector<DownscaleCase>{{"half", 1, 320, 240},
                                                                        {"quarter", 2, 160, 120},
                                                                        {"pixelate3", 3, 80, 60},
                                                                        {"none", 0, 0, 0},
                                                                        {"beyond", 4, 0, 0}}),
                         testing_support::NameFrom<&DownscaleCase::name>{});

// ---- warp speed ----

struct WarpCase {
  std::string name;
  int32_t warpspeedalpha;
  plat::Argb alpha;
};

struct Jitter : Passes, ::testing::WithParamInterface<WarpCase> {};

TEST_P(Jitter, GhostsOfBothPairsAtTheShiftedAlpha) {
  st().effects.warpspeedalpha = GetParam().warpspeedalpha;
  auto maps = run(eng::jitterrender);
  ASSERT_EQ(maps.size(), 2u);
  const int e = st().effecttarget;
  EXPECT_EQ(maps[0].source.index, e + 1);  // build slots at parity 0
  EXPECT_EQ(maps[1].source.index, e + 3);
  for (const auto& m : maps) {
    EXPECT_EQ(m.colours[0], GetParam().alpha << 24 | 0xFFFFFFu);
    // The highest draw of Random(3) moves by (2 - 1.5) / 10 both ways.
    EXPECT_FLOAT_EQ(m.corners[0].x, 0.05f);
    EXPECT_FLOAT_EQ(m.corners[0].y, 0.05f);
    EXPECT_FLOAT_EQ(m.corners[2].x, 640.05f);
    EXPECT_FLOAT_EQ(m.corners[2].y, 480.05f);
  }
}

INSTANTIATE_TEST_SUITE_P(Alphas, Jitter,
                         ::testing::ValuesIn(std::vector<WarpCase>{{"zeroIsHalf", 0, 128},
                                                                   {"halfIsInvisible", 128, 0},
                                                                   {"sixty", 60, 188},
                                                                   {"lowByteOnly", 0x1FF, 127}}),
                         testing_support::NameFrom<&WarpCase::name>{});

TEST_F(Passes, JitterShiftsAreTenthsAroundZero) {
  plat::SeededRandom seeded(3);
  plat::services().random = &seeded;
  std::set<float> shifts;
  for (int i = 0; i < 40; ++i)
    for (const auto& m : run(eng::jitterrender)) {
      shifts.insert(m.corners[0].x);
      shifts.insert(m.corners[0].y);
    }
  EXPECT_EQ(shifts, (std::set<float>{-0.15f, -0.05f, 0.05f}));
}

// ---- heat and underwater copies ----

TEST_F(Passes, StripeCopiesMoveEachPairByItsOffset) {
  const std::vector<float> shifts{0.5f, 1, -0.5f, -1};
  st().frameparity = 1;
  auto maps = run(eng::striperender);
  ASSERT_EQ(maps.size(), shifts.size());
  for (size_t k = 0; k < maps.size(); ++k) {
    EXPECT_EQ(maps[k].source.index, st().effecttarget + 2 * int(k));  // build slot, parity 1
    EXPECT_EQ(maps[k].colours[0], 0xFFFFFFFFu);
    EXPECT_EQ(maps[k].blend, plat::BlendMode::normal);
    EXPECT_FLOAT_EQ(maps[k].corners[0].x, shifts[k]) << k;
    EXPECT_FLOAT_EQ(maps[k].corners[1].x, 640 + shifts[k]) << k;
    EXPECT_FLOAT_EQ(maps[k].corners[0].y, 0);
  }
}

// While no room is shown the ghosting, the shimmer and the wave draw nothing, even when on.
TEST_F(Passes, NothingDrawnWhileNoRoomIsShown) {
  st().effects.heatfill = 5;
  st().effects.warpspeedon = st().effects.underwateron = true;
  st().fadestate = eng::kFadeEmpty;
  for (auto pass : {eng::jitterrender, eng::heatcopy, eng::heatrender, eng::striperender})
    EXPECT_TRUE(run(pass).empty());
  st().fadestate = eng::kFadeFull;
  st().effects.heatfill = 0;  // the shimmer has faded out
  EXPECT_TRUE(run(eng::heatcopy).empty());
  EXPECT_TRUE(run(eng::heatrender).empty());
}

// ---- heat shimmer ----

// A run of rows as a texture map draws it: the rows read, where they land, and from which target.
struct RowDraw {
  float top, height, shift;
  int source;
  bool operator==(const RowDraw&) const = default;
};

void PrintTo(const RowDraw& d, std::ostream* os) {
  *os << "rows " << d.top << "+" << d.height << " moved " << d.shift << " from " << d.source;
}

struct HeatCase {
  std::string name;
  std::vector<uint8_t> rows;                           // the band table of a game 10 rows high
  std::vector<std::pair<float, float>> copied;         // top, height
  std::vector<std::tuple<float, float, float>> drawn;  // top, height, shift
};

void PrintTo(const HeatCase& c, std::ostream* os) { *os << c.name; }

struct HeatShimmer : Passes, ::testing::WithParamInterface<HeatCase> {
  std::vector<RowDraw> draws(void (*pass)()) {
    std::vector<RowDraw> out;
    for (const plat::CanvasCall& c : run(pass)) {
      EXPECT_EQ(c.op, "texmap");
      EXPECT_EQ(c.blend, plat::BlendMode::normal);
      EXPECT_EQ(c.colours[0], 0xFFFFFFFFu);
      EXPECT_FLOAT_EQ(c.srcrect.x, 0);
      EXPECT_FLOAT_EQ(c.srcrect.w, 640);
      EXPECT_FLOAT_EQ(c.corners[1].x - c.corners[0].x, 640);  // full width, not stretched
      EXPECT_FLOAT_EQ(c.corners[0].y, c.srcrect.y);           // each row where it was
      EXPECT_FLOAT_EQ(c.corners[2].y - c.corners[0].y, c.srcrect.h);
      out.push_back({c.srcrect.y, c.srcrect.h, c.corners[0].x, c.source.index});
    }
    return out;
  }
};

// The copy takes the rows of bands 1 and 2 from the frame being built, touching runs as one; the
// shimmer draws every run of band 1 moved by 0.7, then every run of band 2 by 1.4, from the copy.
TEST_P(HeatShimmer, CopiesAndDrawsOnlyTheRowsOfItsBands) {
  const HeatCase& c = GetParam();
  st().gameheight = 10;
  st().effects.heatrows = c.rows;
  st().effects.heatfill = 3;
  st().frameparity = 1;
  const int frame = st().frametarget, pair = eng::effectpair(1);
  std::vector<RowDraw> copied, drawn;
  for (auto [top, height] : c.copied) copied.push_back({top, height, 0, frame});
  for (auto [top, height, shift] : c.drawn) drawn.push_back({top, height, shift, pair});
  EXPECT_EQ(draws(eng::heatcopy), copied);
  EXPECT_EQ(draws(eng::heatrender), drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, HeatShimmer,
    ::testing::ValuesIn(std::vector<HeatCase>{
        {"allBandOne", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {{0, 10}}, {{0, 10, 0.7f}}},
        {"bandsMixed",
         {1, 1, 2, 2, 0, 1, 1, 1, 2, 2, 2},
         {{0, 4}, {5, 5}},
         {{0, 2, 0.7f}, {5, 3, 0.7f}, {2, 2, 1.4f}, {8, 2, 1.4f}}},
        {"lastRowOfTheGame", {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1}, {{9, 1}}, {{9, 1, 1.4f}}},
        {"bandZeroIsCalm", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {}},
        {"aBandBeyondTwoIsCalm", {3, 3, 1, 3, 3, 3, 3, 3, 3, 3, 3}, {{2, 1}}, {{2, 1, 0.7f}}},
        {"rowsBeyondTheTableAreCalm", {2, 2, 2}, {{0, 3}}, {{0, 3, 1.4f}}}}),
    testing_support::NameFrom<&HeatCase::name>{});

// ---- stripe mask ----

struct StripeCase {
  std::string name;
  int pass;
  std::vector<std::pair<float, float>> bands;  // offset, height within a period
};

struct StripeMask : Passes, ::testing::WithParamInterface<StripeCase> {};

TEST_P(StripeMask, NineGroupsOfBandsForA480RowGame) {
  const StripeCase& c = GetParam();
  for (int wave : {1, 17, 64}) {
    st().effects.underwaterwave = wave;
    st().effects.underwaterpass = c.pass;
    std::vector<std::pair<float, float>> want;
    for (int k = 0; k < 9; ++k)
      for (auto [offset, height] : c.bands)
        want.emplace_back(float(64 * k - wave) + offset, height);
    EXPECT_EQ(erased(eng::stripemask), want) << "wave " << wave;
  }
}

INSTANTIATE_TEST_SUITE_P(Bands, StripeMask,
                         ::testing::ValuesIn(std::vector<StripeCase>{
                             {"one", 1, {{0, 4}, {12, 12}, {24, 32}}},
                             {"two", 2, {{0, 12}, {24, 40}}},
                             {"three", 3, {{0, 36}, {44, 12}}},
                             {"four", 4, {{0, 44}, {56, 8}}}}),
                         testing_support::NameFrom<&StripeCase::name>{});

// The bands repeat every 64 rows down to the last row of the picture for every phase of the
// wave: a row is erased exactly when its place in the period is, with no group missing at the
// bottom when the wave has moved the pattern up.
TEST_F(Passes, StripeBandsCoverTheWholeHeightForEveryPhase) {
  const int h = st().gameheight;
  for (int pass = 1; pass <= 4; ++pass) {
    st().effects.underwaterpass = pass;
    st().effects.underwaterwave = 1;
    std::vector<bool> inperiod(64, false);
    for (auto [top, height] : erased(eng::stripemask))
      for (int y = int(top); y < int(top + height); ++y)
        if (y + 1 >= 0 && y + 1 < 64) inperiod[size_t(y + 1)] = true;
    for (int wave = 1; wave <= 64; ++wave) {
      st().effects.underwaterwave = wave;
      std::vector<bool> gone(size_t(h), false);
      for (auto [top, height] : erased(eng::stripemask))
        for (int y = std::max(0, int(top)); y < std::min(h, int(top + height)); ++y)
          gone[size_t(y)] = true;
      for (int y = 0; y < h; ++y)
        ASSERT_EQ(gone[size_t(y)], inperiod[size_t((y + wave) % 64)])
            << "pass " << pass << " wave " << wave << " row " << y;
    }
  }
}

}  // namespace
