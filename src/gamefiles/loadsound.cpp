#include "gamefiles/loadsound.h"

#include <algorithm>
#include <filesystem>

#include "platform/archive.h"
#include "platform/frametimer.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/sound.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/pools.h"
#include "state/soundrate.h"
#include "state/writebehind.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// A slot of a channel set: the handle and its own rate beside it.
struct Slot {
  uint32_t& handle;
  float& freq;
};

// The history moves back by one; what entry 11 held leaves it. A stream that still sounds is
// kept until it ends (the history had no other reference to it), a silent one goes at once.
void shifthistory() {
  Engine& s = state();
  plat::SoundSystem* sound = plat::services().sound;
  const uint32_t dropped = s.soundchannels[11];
  for (int k = 10; k >= 1; --k) {
    s.soundnames[k + 1] = s.soundnames[k];
    s.soundchannels[k + 1] = s.soundchannels[k];
    s.soundfreqs[k + 1] = s.soundfreqs[k];
  }
  if (dropped == 0 || !sound) return;
  if (sound->playing(dropped))
    s.retiredsounds.push_back(dropped);
  else
    sound->free(dropped);
}

// The frame timer's speed in ticks a second; 50 without a timer.
double timerspeed() {
  const plat::FrameTimer* t = plat::services().timer;
  return t ? t->speed() : 50.0;
}

int32_t nextinring(int32_t slot) { return slot >= 5 ? 1 : slot + 1; }

uint32_t openin(Slot slot, const fs::path& file) {
  plat::SoundSystem* sound = plat::services().sound;
  if (!sound) {
    slot.handle = 0;
    slot.freq = 0;
    return 0;
  }
  sound->free(slot.handle);
  slot.handle = sound->createStream(file);
  slot.freq = sound->ownRate(slot.handle);
  if (slot.handle) sound->setRate(slot.handle, float(soundrate(slot.freq, timerspeed())));
  return slot.handle;
}

}  // namespace

std::string soundfilename(const std::string& sound) {
  const Engine& s = state();
  for (long long k = 1; k <= poolscanend(s.soundpoolcount); ++k) {
    if (s.soundstore.name.get(k) != sound) continue;
    const std::string file = sound + "." + lowercase(s.soundstore.endung.get(k));
    // Names come from scripts and game files and become file names: one plain name only.
    if (plat::entryFileName(file) != file) {
      syslog("Sound '" + file + "' is no plain file name.");
      return {};
    }
    return file;
  }
  return {};
}

bool unpacksound(const std::string& file) {
  const Engine& s = state();
  const fs::path path = fs::path(s.tempfolder) / file;
  plat::Files& files = *plat::services().files;
  if (files.isFile(path)) return true;
  if (plat::Archives* archives = plat::services().archives)
    unpackinto(archives->open(fs::path(s.exefolder) / "data" / "sfx.dat"), {file}, s.tempfolder);
  return files.isFile(path);
}

uint32_t loadsound(const std::string& sound, int32_t speaknum) {
  Engine& s = state();
  const std::string file = soundfilename(sound);
  if (file.empty() || !unpacksound(file)) return 0;
  const fs::path path = fs::path(s.tempfolder) / file;
  if (speaknum == kEffectSound) {
    shifthistory();
    s.soundnames[2] = sound;
    return openin({s.soundchannels[2], s.soundfreqs[2]}, path);
  }
  if (speaknum >= 0 && speaknum <= 9) {
    s.speechslot = nextinring(s.speechslot);
    return openin({s.speechchannels[s.speechslot], s.speechfreqs[s.speechslot]}, path);
  }
  if (speaknum >= 11) {
    s.loopslot = nextinring(s.loopslot);
    s.loopnames[s.loopslot] = sound;
    return openin({s.loopchannels[s.loopslot], s.loopfreqs[s.loopslot]}, path);
  }
  return 0;
}

void freeretiredsounds() {
  Engine& s = state();
  plat::SoundSystem* sound = plat::services().sound;
  if (s.retiredsounds.empty()) return;
  if (!sound) {
    s.retiredsounds.clear();
    return;
  }
  std::erase_if(s.retiredsounds, [sound](uint32_t h) {
    if (sound->playing(h)) return false;
    sound->free(h);
    return true;
  });
}

}  // namespace eng
