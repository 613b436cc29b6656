#include "platform/frametimer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace plat {

FrameTimer::FrameTimer(ClockFn clock, SleepFn sleep)
    : clock_(std::move(clock)), sleep_(std::move(sleep)) {}

double FrameTimer::systemClock() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void FrameTimer::systemSleep(double ms) {
  std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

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
    sleep_(disabledsleep);
    return;
  }
  double start = clock_();
  sample(start);
  countFrame(start);
  if (onFrame) onFrame();
  double rest = 1000.0 / maxfps_ - (clock_() - start);
  if (rest > 0) sleep_(rest);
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
  lastsample_ = clock_();
  sampled_ = true;
}

}  // namespace plat
