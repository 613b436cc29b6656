/*
 * Keeps only bookkeeping: a list of target sizes whose index is the handle, a pixel count held
 * against an optional budget, and a stack of bound surfaces that begin calls push and end calls
 * pop.
 */
#include "platform/doubles/canvasnull.h"

namespace plat {

int NullCanvas::createTarget(int width, int height) {
  if (width <= 0 || height <= 0 || width > maxTextureSize() || height > maxTextureSize()) return -1;
  // Counted in long long because used_ sums every live target, and eight targets of 16384 by 16384
  // already pass the int range.
  long long pixels = static_cast<long long>(width) * height;
  if (budget_ >= 0 && used_ + pixels > budget_) return -1;
  used_ += pixels;
  targets_.push_back({width, height});
  return static_cast<int>(targets_.size()) - 1;
}

void NullCanvas::freeTarget(int index) {
  if (index < 0 || index >= static_cast<int>(targets_.size())) return;
  used_ -= static_cast<long long>(targets_[index][0]) * targets_[index][1];
  // Indices are never reused: the slot becomes {0, 0}, so freeing it again subtracts nothing.
  targets_[index] = {0, 0};
}

std::array<int, 2> NullCanvas::targetSize(int index) const {
  if (index < 0 || index >= static_cast<int>(targets_.size())) return {0, 0};
  return targets_[index];
}

void NullCanvas::beginTarget(int index, Argb, bool) { bound_.push_back(index); }

void NullCanvas::endTarget() {
  if (!bound_.empty()) bound_.pop_back();
}

void NullCanvas::beginScreen() { bound_.push_back(screensurface); }

void NullCanvas::endScreen() {
  if (!bound_.empty()) bound_.pop_back();
}

}  // namespace plat
