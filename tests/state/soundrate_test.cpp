#include "state/soundrate.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(SoundRate, ScalesWithTheTimerUpTo125TicksASecond) {
  struct Case {
    float base;
    double speed;
    int32_t rate;
  } cases[] = {
      {22050, 50, 22050},  // the normal clock: the file's own rate
      {44100, 25, 22050},  // slow motion at half speed
      {22050, 25, 11025},    {22050, 100, 44100},
      {22050, 125, 55125},   {22050, 150, 55125},  // capped at 2.5 times
      {22050, 10000, 55125},                       // skipping a cutscene
      {44101, 25, 22050},                          // 22050.5: the half goes to the even neighbour
      {44103, 25, 22052},                          // 22051.5
      {11025, 1, 220},                             // 220.5
  };
  for (const Case& c : cases)
    EXPECT_EQ(eng::soundrate(c.base, c.speed), c.rate) << c.base << " at " << c.speed;
}

TEST(SoundRate, NoRateFromNonsense) {
  EXPECT_EQ(eng::soundrate(0, 50), 0);
  EXPECT_EQ(eng::soundrate(std::numeric_limits<float>::quiet_NaN(), 50), 0);
  EXPECT_EQ(eng::soundrate(22050, std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(eng::soundrate(std::numeric_limits<float>::infinity(), 50), 0);
}

}  // namespace
