// Pixels read back from the OpenGL canvas (Mesa's software rasteriser under Xvfb, or SDL's
// offscreen driver): colours match within 2 per channel, the rasteriser's rounding.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace testing_support {

inline uint32_t channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// Red, green and blue within 2 of the wanted colour, and alpha too when `alpha`.
inline ::testing::AssertionResult nearcolour(uint32_t got, uint32_t want, bool alpha = false) {
  for (int shift : {24, 16, 8, 0}) {
    if (shift == 24 && !alpha) continue;
    if (std::abs(int(channel(got, shift)) - int(channel(want, shift))) > 2)
      return ::testing::AssertionFailure() << std::hex << "got " << got << ", want " << want;
  }
  return ::testing::AssertionSuccess();
}

// A place on the screen and the colour that must win there.
struct PixelProbe {
  const char* what;
  int x, y;
  uint32_t expected;
};

inline void expectprobes(const std::vector<uint32_t>& screen, int width, int height,
                         const std::vector<PixelProbe>& probes) {
  ASSERT_EQ(screen.size(), size_t(width) * size_t(height));
  for (const PixelProbe& p : probes)
    EXPECT_TRUE(nearcolour(screen[size_t(p.y * width + p.x)], p.expected))
        << p.what << " at (" << p.x << ", " << p.y << ")";
}

}  // namespace testing_support
