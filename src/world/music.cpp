/*
 * Plays music through two slots that a cross-fade swings between. startmusic frees the slot not
 * heard, points musicfadetarget at it and opens the pool entry there as a stream or module, muted
 * and looping. stopmusicnow empties the silent slot and swings the fade to it, so the piece heard
 * fades out.
 */
#include "world/music.h"

#include <algorithm>
#include <filesystem>

#include "platform/archive.h"
#include "platform/registry.h"
#include "platform/sound.h"
#include "state/konsole.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/soundrate.h"
#include "world/ticktime.h"

namespace eng {

namespace {

// These are the values of musicfadetarget that name the slot the fade swings toward. For
// startmusic, any other value counts as slot 1 heard.
constexpr int32_t kSlot1Heard = 1000;
constexpr int32_t kSlot2Heard = -1000;

bool oneof(const std::string& ext, std::initializer_list<const char*> kinds) {
  for (const char* k : kinds)
    if (ext == k) return true;
  return false;
}

void freeslot(int32_t slot) {
  Engine& s = state();
  if (plat::SoundSystem* out = plat::services().sound) {
    out->free(s.musicmodules[slot]);
    out->free(s.musicstreams[slot]);
  }
  s.musicmodules[slot] = 0;
  s.musicstreams[slot] = 0;
}

// The extension of the first music pool entry named `name`, lower-cased, without a leading
// "."; empty when there is none.
std::string musicextension(const std::string& name) {
  const Engine& s = state();
  // Only the first 15000 pool entries are searched, however large musicpoolcount is.
  for (long long k = 1; k <= std::min<int32_t>(s.musicpoolcount, 15000); ++k) {
    if (s.musicstore.name.get(k) != name) continue;
    std::string ext = lowercase(s.musicstore.endung.get(k));
    if (ext.starts_with('.')) ext.erase(0, 1);
    return ext;
  }
  return {};
}

// Rate, silence and looping of a freshly opened slot handle; its own rate goes to `freq`.
void prepare(plat::SoundSystem& out, uint32_t h, float& freq) {
  freq = out.ownRate(h);
  if (h) out.setRate(h, float(soundrate(freq, tickspeed())));
  // It starts muted, and the tick's music step raises the volume.
  out.setVolume(h, 0);
  out.setLooping(h, true);
}

void load(int32_t slot, const std::string& name, int32_t order, bool surround) {
  Engine& s = state();
  plat::SoundSystem* out = plat::services().sound;
  const std::string ext = musicextension(name);
  if (!out || ext.empty()) return;
  const std::string file = name + "." + ext;
  // A name that plat::entryFileName would change is logged and not loaded.
  if (plat::entryFileName(file) != file) {
    syslog("Music '" + file + "' is no plain file name.");
    return;
  }
  const std::filesystem::path path = std::filesystem::path(s.tempfolder) / "music" / file;
  if (oneof(ext, {"wav", "mp3", "mp2", "mp1", "ogg"})) {
    const uint32_t h = s.musicstreams[slot] = out->createStream(path);
    prepare(*out, h, s.musicfreqs[slot]);
    out->play(h);
  } else if (oneof(ext, {"it", "xm", "s3m", "mo3", "mod", "umx"})) {
    const uint32_t h = s.musicmodules[slot] = out->loadModule(path, surround);
    prepare(*out, h, s.musicmodfreqs[slot]);
    // Set on the stopped module, the order is where the play below starts.
    out->setOrder(h, order & 0xFFFF);
    out->play(h);
  } else {
    syslog("Music '" + file + "' is of a kind this engine does not play; nothing is heard.");
  }
}

}  // namespace

void startmusic(const std::string& name, int32_t order, bool surround) {
  Engine& s = state();
  const int32_t slot = s.musicfadetarget == kSlot2Heard ? 1 : 2;
  // Whatever still plays in that slot is released before the slot is reused.
  freeslot(slot);
  // This is set before loading, so a load that fails still swings the fade away from the piece
  // heard so far.
  s.musicfadetarget = slot == 1 ? kSlot1Heard : kSlot2Heard;
  load(slot, name, order, surround);
  s.currentmusic = name;
}

void stopmusicnow(bool instant) {
  Engine& s = state();
  s.cutmode.lastmusic.clear();
  s.currentmusic.clear();
  if (instant) {
    freeslot(1);
    freeslot(2);
    return;
  }
  // Example: with slot 2 heard, slot 1 is emptied and the fade swings to it. A musicfadetarget of
  // neither value leaves both slots as they are.
  if (s.musicfadetarget == kSlot2Heard) {
    freeslot(1);
    s.musicfadetarget = kSlot1Heard;
  } else if (s.musicfadetarget == kSlot1Heard) {
    freeslot(2);
    s.musicfadetarget = kSlot2Heard;
  }
}

}  // namespace eng
