// A canvas that draws nothing: targets exist with their sizes and pictures load with theirs,
// so the engine runs headless where nobody looks at the pixels.
#pragma once

#include <vector>

#include "platform/canvas.h"

namespace plat {

class NullCanvas : public Canvas {
 public:
  explicit NullCanvas(LogFn log = nullptr, std::array<int, 2> screen = {800, 600})
      : Canvas(std::move(log)), screen_(screen) {}

  std::string description() const override { return "null canvas"; }
  int maxTextureSize() const override { return 16384; }

  int createTarget(int width, int height) override;
  void freeTarget(int index) override;
  std::array<int, 2> targetSize(int index) const override;
  void beginTarget(int index, Argb colour, bool clear) override;
  void endTarget() override;
  void writeTarget(int index, const std::vector<Argb>& pixels) override {}

  void beginScreen() override;
  void endScreen() override;
  std::array<int, 2> screenSize() const override { return screen_; }
  void setScreenSize(std::array<int, 2> size) { screen_ = size; }
  // Video memory for tests of short runs: targets beyond this many pixels in all fail.
  void setTargetBudget(long long pixels) { budget_ = pixels; }

  void texMap(TexSource, const RectF&, const Quad&, const Colours4&, BlendMode) override {}
  void fillQuad(const Quad&, const Colours4&, BlendMode) override {}
  void frameQuad(const Quad&, const Colours4&, BlendMode) override {}
  void line(PointF, PointF, Argb, Argb, BlendMode, bool) override {}
  void setFiltering(bool) override {}
  std::vector<Argb> readPixels(int) override { return {}; }

  // The surface drawn into: a target index, screensurface, or nosurface outside any.
  static constexpr int screensurface = -1;
  static constexpr int nosurface = -2;
  int currentSurface() const { return bound_.empty() ? nosurface : bound_.back(); }

 private:
  std::vector<std::array<int, 2>> targets_;  // {0, 0} for a freed index
  std::vector<int> bound_;
  std::array<int, 2> screen_;
  long long budget_ = -1;  // no limit
  long long used_ = 0;
};

}  // namespace plat
