/*
 * Plays, stops and re-times sounds kept in the engine state's parallel arrays: the effect history
 * in entries 2..11 (name, channel, base frequency), five loop slots, each room instance's walk
 * stream, and the music slots. playeffect either moves an entry the history already has to entry 2
 * or asks loadsound to fill entry 2, and plays only if entry 2 then carries the name. startloop
 * plays the channel at `loopslot` only once loadsound has put the name into a loop slot.
 * setwalksound opens the stream that walksoundstep later loops and stops. setchannelrates
 * reapplies soundrate to every open channel against that channel's own base frequency.
 */
#include "world/sounds.h"

#include <algorithm>
#include <filesystem>

#include "gamefiles/loadsound.h"
#include "platform/archive.h"
#include "platform/registry.h"
#include "platform/sound.h"
#include "state/mainvars.h"
#include "state/soundrate.h"
#include "state/writebehind.h"
#include "world/ticktime.h"

namespace eng {

namespace {

plat::SoundSystem* sound() { return plat::services().sound; }

// The percent is scaled to 0..1 by dividing by 100 (75 gives 0.75); without a sound system nothing
// is set or played.
void playat(uint32_t h, int32_t percent, bool loop) {
  plat::SoundSystem* out = sound();
  if (!out) return;
  out->setVolume(h, float(percent) / 100.0f);
  if (loop) out->setLooping(h, true);
  out->play(h);
}

// The history entry 2..11 named `name`; 0 when none is.
int32_t historyentry(const std::string& name) {
  const Engine& s = state();
  // The first match wins, so a name repeated later in 2..11 is never found.
  for (int32_t k = 2; k <= 11; ++k)
    if (s.soundnames.get(k) == name) return k;
  return 0;
}

// Entry k goes to the front; the entries before it move back one place.
void tofront(int32_t k) {
  Engine& s = state();
  // Entry k is saved first because the shift below overwrites it before anything else.
  const std::string name = s.soundnames[k];
  const uint32_t handle = s.soundchannels[k];
  const float freq = s.soundfreqs[k];
  // With k = 5, entries 4, 3 and 2 move to 5, 4 and 3, then the saved entry lands in 2; entries
  // after k stay put, and with k = 2 nothing moves.
  for (int32_t j = k; j > 2; --j) {
    s.soundnames[j] = s.soundnames[j - 1];
    s.soundchannels[j] = s.soundchannels[j - 1];
    s.soundfreqs[j] = s.soundfreqs[j - 1];
  }
  s.soundnames[2] = name;
  s.soundchannels[2] = handle;
  s.soundfreqs[2] = freq;
}

bool looping(const std::string& name) {
  const Engine& s = state();
  for (int32_t k = 1; k <= 5; ++k)
    if (s.loopnames.get(k) == name) return true;
  return false;
}

void setrate(uint32_t h, float base, double speed) {
  // Handle 0 marks an empty channel, which is left alone.
  if (h == 0) return;
  if (plat::SoundSystem* out = sound()) out->setRate(h, float(soundrate(base, speed)));
}

}  // namespace

void playeffect(const std::string& name, int32_t percent) {
  Engine& s = state();
  if (const int32_t k = historyentry(name))
    tofront(k);
  else
    loadsound(name, kEffectSound);
  // Entry 2 carries the name only when the reuse or the load succeeded; otherwise nothing plays.
  if (s.soundnames[2] != name) return;
  playat(s.soundchannels[2], percent, false);
}

void stopeffects() {
  Engine& s = state();
  if (plat::SoundSystem* out = sound())
    for (int32_t k = 2; k <= 11; ++k) out->stop(s.soundchannels[k]);
}

void startloop(const std::string& name, int32_t percent) {
  Engine& s = state();
  // A name already in any loop slot is not started a second time.
  if (looping(name)) return;
  loadsound(name, s.loopslot + 10);
  // When loadsound could not open the sound, no slot carries the name and nothing plays.
  if (!looping(name)) return;
  playat(s.loopchannels[s.loopslot], std::max(percent, 0), true);
}

void stoploop(const std::string& name) {
  Engine& s = state();
  for (int32_t k = 1; k <= 5; ++k) {
    // Every slot with the name is stopped and cleared, so duplicates go too.
    if (s.loopnames[k] != name) continue;
    if (plat::SoundSystem* out = sound()) out->stop(s.loopchannels[k]);
    s.loopnames[k].clear();
  }
}

void stoploops() {
  Engine& s = state();
  for (int32_t k = 1; k <= 5; ++k) {
    // Names are cleared even when there is no sound system.
    if (plat::SoundSystem* out = sound()) out->stop(s.loopchannels[k]);
    s.loopnames[k].clear();
  }
}

void setwalksound(Rroomchar& rc, const std::string& name) {
  // The name is kept even when opening fails, with walksound_on false.
  rc.walksound_name = name;
  rc.walksound_on = true;
  const std::string file = soundfilename(name);
  if (file.empty() || !unpacksound(file)) {
    rc.walksound_on = false;
    return;
  }
  if (plat::SoundSystem* out = sound()) {
    // The previous stream is freed before it is replaced; the new stream's own rate becomes the
    // base that setchannelrates scales.
    out->free(rc.walksound);
    rc.walksound = out->createStream(std::filesystem::path(state().tempfolder) / file);
    rc.walksound_freq = out->ownRate(rc.walksound);
    setrate(rc.walksound, rc.walksound_freq, tickspeed());
  }
  // Cleared so that the next walksoundstep with walking true starts the loop.
  rc.iswalking = false;
}

void walksoundstep(Rroomchar& rc, bool walking) {
  if (!rc.walksound_on || !rc.moveable) return;
  plat::SoundSystem* out = sound();
  // Acts only on a change between walking and standing; repeated calls in the same state do
  // nothing.
  if (walking && !rc.iswalking) {
    if (out) {
      out->setLooping(rc.walksound, true);
      out->play(rc.walksound);
    }
    rc.iswalking = true;
  } else if (!walking && rc.iswalking) {
    if (out) out->stop(rc.walksound);
    rc.iswalking = false;
  }
}

void extractsounds(const std::vector<std::string>& names) {
  const Engine& s = state();
  std::vector<std::string> files;
  for (const std::string& n : names) {
    std::string file = soundfilename(n);
    // A name the pool does not know is asked for as it stands, without an extension.
    if (file.empty() && plat::entryFileName(n) == n) file = n;
    if (!file.empty()) files.push_back(file);
  }
  plat::Archives* archives = plat::services().archives;
  // Nothing is unpacked when no name gave a file or there is no archive service.
  if (files.empty() || !archives) return;
  unpackinto(archives->open(std::filesystem::path(s.exefolder) / "data" / "sfx.dat"), files,
             s.tempfolder);
}

void setchannelrates(double speed) {
  Engine& s = state();
  // Rates are capped as if the speed were 125; a speed of 200 sets the same rates as 125.
  const double capped = std::min(speed, 125.0);
  for (int32_t k = 2; k <= 12; ++k) setrate(s.soundchannels[k], s.soundfreqs[k], capped);
  for (int32_t k = 1; k <= 5; ++k) {
    setrate(s.speechchannels[k], s.speechfreqs[k], capped);
    setrate(s.loopchannels[k], s.loopfreqs[k], capped);
  }
  for (long long k : s.roomchars.inuse()) {
    const Rroomchar& rc = s.roomchars.get(k);
    // Only slots that hold an instance are re-timed.
    if (!rc.instance.empty()) setrate(rc.walksound, rc.walksound_freq, capped);
  }
  for (int32_t k = 1; k <= 2; ++k) {
    setrate(s.musicstreams[k], s.musicfreqs[k], capped);
    setrate(s.musicmodules[k], s.musicmodfreqs[k], capped);
  }
}

}  // namespace eng
