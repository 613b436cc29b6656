#include "platform/frametimer.h"

#include <algorithm>
#include <cmath>

namespace plat {

void FrameTimer::sample(double now) {
  double elapsed = sampled_ ? std::max(0.0, now - lastsample_) : 0.0;
  lastsample_ = now;
  sampled_ = true;
  // Time only counts after a pass whose ticks were taken: a frame that skipped process()
  // (device not ready, say) drops its time instead of piling it up.
  if (processed_) accumulator_ += std::min(elapsed * speed_ / 1000.0, maxticks);
  processed_ = false;
}

void FrameTimer::countFrame(double now) {
  if (now - secondstart_ >= 1000.0) {
    framerate_ = framesthissecond_;
    framesthissecond_ = 0;
    secondstart_ = now;
  }
  ++framesthissecond_;
}

void FrameTimer::idle(const Handler& onFrame) {
  if (!enabled_) {
    clock_.sleepMs(disabledsleep);
    return;
  }
  double start = clock_.monotonicMs();
  sample(start);
  countFrame(start);
  if (onFrame) onFrame();
  double rest = 1000.0 / maxfps_ - (clock_.monotonicMs() - start);
  if (rest > 0) clock_.sleepMs(rest);
}

void FrameTimer::process(const Handler& onTick) {
  // Taken out before the handlers run, so a tick that repaints (and so re-enters here)
  // does not run the same ticks again.
  double whole = std::trunc(accumulator_);
  accumulator_ -= whole;
  processed_ = true;
  for (int i = 0; i < static_cast<int>(whole); ++i)
    if (onTick) onTick();
}

void FrameTimer::reset() {
  accumulator_ = 0.0;
  lastsample_ = clock_.monotonicMs();
  sampled_ = true;
}

}  // namespace plat
