// What one engine drew and started from a point on, tick by tick, in terms two engines share: a
// picture by its key rather than its image slot, a render target by the order it first appears
// in what is compared, a sound by its file. Two engines that play the same game from the same state
// observe the same, whatever each ran before.
//
// Frames are kept by the tick they show, not by their number: an engine draws two frames a tick,
// and which of them runs the tick depends on the timer's leftover fraction, which a game played
// before (a slow motion, a skip) shifts. The first frame drawn after each tick is kept.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/headless.h"
#include "support/soundlog.h"

namespace testing_support {

class Observation {
 public:
  // Ticks counted from `base` (a tick already run, the one something began in); what the canvas
  // and the sounds recorded before now is dropped. The sound system must be a SoundLog.
  void begin(HeadlessEngine& engine, unsigned long long base);
  // After each frame: takes the canvas's calls and the sound events.
  void afterframe(HeadlessEngine& engine);
  // Leaves a sound file out of what was heard (a sound two engines may hear differently on
  // purpose).
  void leaveout(const std::string& file);
  // The first tick a frame showed; the tick after the last one observed when none did.
  unsigned long long firstdrawn() const;
  // Ticks run since begin.
  unsigned long long ticks(const HeadlessEngine& engine) const;

  struct Tick {
    bool drawn = false;               // a frame showed this tick
    std::vector<std::string> calls;   // of the first frame that showed it
    std::vector<std::string> sounds;  // started and stopped in the tick (and input just after)
  };
  std::map<unsigned long long, Tick> bytick;
  std::vector<std::string> playingatbegin;

 private:
  std::string described(const plat::CanvasCall& c);
  std::string target(int index);

  unsigned long long base_ = 0;
  unsigned long long lastticks_ = 0;  // ticks run when the next frame begins
};

// The first tick at which two observations differ, the differing lines of both shown; empty
// when they are the same from `from` on (the ticks before it are left out).
std::string firstdifference(const Observation& a, const Observation& b, const std::string& aname,
                            const std::string& bname, unsigned long long from = 0);

// The lines in which two texts differ (a save game each), the first few with both sides; empty
// when the texts are the same.
std::string firstdifferentline(const std::string& a, const std::string& b, const std::string& aname,
                               const std::string& bname);

}  // namespace testing_support
