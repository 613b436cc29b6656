// Video commands: videos over the game, the frame-sequence animation over the scene and the
// wait that freezes the whole game.
#include "scripting/videocommands.h"

#include <string>

#include "scripting/dispatch.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "world/framesequence.h"
#include "world/ticktime.h"
#include "world/video.h"

namespace eng::cmd {

namespace {

constexpr int32_t kDefaultFps = 12;
constexpr int32_t kMaxFps = 50;

bool iswait(const std::string& field) { return lowercase(field) == "wait"; }

// Frames a second: 12 when not given and, since a rate of 0 or below would never end the
// animation (or run it backwards), also then; at most 50.
int32_t framerate(const std::string& field) {
  if (field.empty()) return kDefaultFps;
  const int32_t fps = strtoint(field);
  if (fps <= 0) return kDefaultFps;
  return fps > kMaxFps ? kMaxFps : fps;
}

// Full screen unless the fields say otherwise; "wait" in place of x or of the height sets
// nothing there.
rectangle displayof(const Cmd& c) {
  const Engine& s = state();
  rectangle d{0, 0, s.gamewidth, s.gameheight};
  const std::string x = c.field(3);
  if (!x.empty() && !iswait(x)) d.Left = strtoint(x);
  if (!c.field(4).empty()) d.Top = strtoint(c.field(4));
  if (!c.field(5).empty()) d.Right = strtoint(c.field(5));
  const std::string h = c.field(6);
  if (!h.empty() && !iswait(h)) d.Bottom = strtoint(h);
  return d;
}

}  // namespace

// The video covers the game picture in the window. A video that does not play shows nothing and
// holds nothing: `videoticks` stays 0.
void playavi(const Cmd& c) {
  Engine& s = state();
  if (s.videoticks > 0) docommand("stopavi()");
  const std::string name = lowercase(c.field(1));
  s.videopos = {s.viewrect.Left, s.viewrect.Top};
  s.videorect = {0, 0, s.viewrect.Right - s.viewrect.Left, s.viewrect.Bottom - s.viewrect.Top};
  std::string error;
  const int32_t seconds = startvideo(name, error);
  if (seconds <= 0) {
    syslog(std::string(c.name) + ": " + error);
    return;
  }
  s.videoticks = seconds;
  if (lowercase(c.field(2)) == "true") docommand("wait(" + inttostr(seconds) + ")");
  s.videoticks = seconds * 50;
}

void stopavi(const Cmd&) {
  Engine& s = state();
  if (s.videoticks <= 0) return;
  stopvideo();
  s.videoticks = 0;
}

// The game freezes, the cursor included, for the seconds given; the tick measures them on the
// run's monotonic clock, so a wait across midnight ends on time.
void moviewait(const Cmd& c) {
  Engine& s = state();
  const double seconds = double(secondsms(c.arg)) / 1000.0;
  s.moviewaitflag = true;
  s.moviewaituntil = tickclockdays() + seconds / 86400.0;
  s.actionwait = 2;
  s.mainwait = 2;
  s.loop1wait = 2;
  s.loop2wait = 2;
}

void playanimation(const Cmd& c) {
  Engine& s = state();
  const std::string name = lowercase(c.field(1));
  if (!sequencenameusable(name)) {
    syslog("playanimation: '" + name + "' names no animation; nothing is shown");
    return;
  }
  // The numbers first: one that is no number leaves the animation that plays.
  const int32_t fps = framerate(c.field(2));
  const rectangle display = displayof(c);
  if (s.movie.count > 0) docommand("stopanimation()");
  Rmovie& m = s.movie;
  m.name = name;
  m.fps = fps;
  m.step = fps / 50.0;
  m.display = display;
  if (loadsequenceframes(name) == 0) {
    m.name.clear();
    return;
  }
  if (iswait(c.field(3)) || iswait(c.field(6)))
    waitcounter() = round32(static_cast<long double>(m.count) / m.step);
  m.anipos = 1;
  m.anistep = 0.51;
  m.active = true;
}

void stopanimation(const Cmd&) { stopframesequence(); }

}  // namespace eng::cmd
