// The frame timer: run from the idle handler of the message loop, it calls the per-frame
// handler at most maxfps times a second and keeps a tick accumulator that the frame handler
// drains through process(). Logic runs at `speed` ticks a second whatever the frame rate,
// with at most 8 ticks of catch-up after a stall. It reads and sleeps on the run's one clock,
// so tests drive it with a fake clock.
#pragma once

#include <functional>

#include "platform/clock.h"

namespace plat {

class FrameTimer {
 public:
  using Handler = std::function<void()>;

  // The most ticks one sample may add, so a stall never runs a long burst of catch-up.
  static constexpr double maxticks = 8.0;
  // How long an idle pass sleeps while the timer is disabled.
  static constexpr double disabledsleep = 5.0;

  explicit FrameTimer(Clock& clock) : clock_(clock) {}

  void setSpeed(double ticksPerSecond) { speed_ = ticksPerSecond; }
  double speed() const { return speed_; }
  void setMaxFps(int fps) { maxfps_ = fps > 0 ? fps : 1; }
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

  // One pass of the idle handler: samples the clock, calls onFrame once and sleeps out the
  // rest of the frame's time; while disabled it only sleeps.
  void idle(const Handler& onFrame);
  // Called from the frame handler: runs onTick once per whole tick due and keeps the
  // fraction. Nested calls (a handler that repaints) find the ticks already taken.
  void process(const Handler& onTick);
  // Empties the accumulator and restarts sampling from now.
  void reset();

  double accumulator() const { return accumulator_; }
  // The clock the timer runs on, in milliseconds: the game logic reads the same time.
  double now() const { return clock_.monotonicMs(); }
  // Frames counted over the last whole second.
  int frameRate() const { return framerate_; }

 private:
  void sample(double now);
  void countFrame(double now);

  Clock& clock_;
  double speed_ = 50.0;
  int maxfps_ = 100;
  bool enabled_ = true;
  bool processed_ = false;
  double accumulator_ = 0.0;
  double lastsample_ = 0.0;
  bool sampled_ = false;
  double secondstart_ = 0.0;
  int framesthissecond_ = 0;
  int framerate_ = 0;
};

}  // namespace plat
