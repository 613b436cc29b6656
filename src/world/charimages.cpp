/*
 * Keeps the pictures of room characters loaded while their instance is in the shown room, and
 * counts down spoken texts. loadedcharnames and loadedcharflags share an index per registered
 * instance, while loadedcharinfo holds one copy of the source per registration. Each upkeep
 * registers an instance found here or resets its flag to "0". For an instance away, it ages the
 * flag from "0" to "1", and on "2" it drops the registration, freeing the pictures once no copy of
 * that source remains.
 */
#include "world/charimages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gamefiles/missingimages.h"
#include "state/fontnumber.h"
#include "state/imageslots.h"
#include "state/mainvars.h"
#include "state/sourcedef.h"

namespace eng {

namespace {

// Every frame of all 36 animations; each frame holds two picture names.
constexpr int32_t kFrames = 36 * kFramesPerAnimation;

std::string prefixof(int32_t i) { return "cha" + std::to_string(i); }

// The entry of `name` in the list of loaded instances, or -1.
int32_t registered(const std::string& name) {
  const stringlist& names = state().loadedcharnames;
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : int32_t(it - names.begin());
}

// Two names per frame, image1 then image2, empty ones included, so the list is twice kFrames long.
std::vector<std::string> frameimages(const Rcharacter& def) {
  std::vector<std::string> names;
  for (int32_t k = 1; k <= kFrames; ++k) {
    const Rframe& f = def.frame.get(k);
    names.push_back(f.image1);
    names.push_back(f.image2);
  }
  return names;
}

// The pictures of a definition no loaded instance uses any more leave the image
// list; the frames look their pictures up anew when they are next drawn.
void freecharimages(int32_t i, Rroomchar& c) {
  Engine& s = state();
  if (!s.characters.has(c.sourcenum) || !s.characters.allocated(c.sourcenum)) return;
  Rcharacter& def = s.characters[c.sourcenum];
  const std::string prefix = prefixof(i);
  for (int32_t k = 1; k <= kFrames; ++k) {
    if (!def.frame.allocated(k)) continue;
    Rframe& f = def.frame[k];
    // Keys are looked up under this slot's prefix, e.g. "cha12" for slot 12; a lookup giving -1
    // frees nothing.
    for (const std::string* n : {&f.image1, &f.image2}) {
      if (n->empty()) continue;
      if (int32_t slot = imageindex(prefix, *n, false); slot != -1) freeimage(slot);
    }
    f.image1num = kNotLookedUp;
    f.image2num = kNotLookedUp;
  }
}

void forget(int32_t i, Rroomchar& c, int32_t at) {
  Engine& s = state();
  s.loadedcharnames.erase(s.loadedcharnames.begin() + at);
  s.loadedcharflags.erase(s.loadedcharflags.begin() + at);
  stringlist& info = s.loadedcharinfo;
  // Only one copy of the source is removed: with two instances of one definition registered,
  // forgetting one leaves the other's copy, and the pictures stay.
  if (auto it = std::find(info.begin(), info.end(), c.source); it != info.end()) info.erase(it);
  if (std::find(info.begin(), info.end(), c.source) == info.end()) freecharimages(i, c);
}

void imageupkeep(int32_t i) {
  Engine& s = state();
  Rroomchar& c = s.roomchars[i];
  // A current room that is not held gives an empty name, so no instance counts as here.
  const std::string& shown = s.rooms.has(s.currentroom) ? s.rooms.get(s.currentroom).name : "";
  const bool here = !shown.empty() && c.iswhere == shown;
  const int32_t at = registered(c.instance);
  if (here) {
    loadcharimages(i);
    return;
  }
  // Unregistered instances and memres definitions are left alone; the latter keep their pictures
  // while away.
  if (at < 0 || sourcechar(c).memres) return;
  std::string& flag = s.loadedcharflags[size_t(at)];
  if (flag == "2")
    forget(i, c, at);
  else if (flag == "0")
    flag = "1";
}

// A text fades in over the font's fade ticks and out over its last ones.
void fadetext(int32_t time, int32_t& fade, int32_t font) {
  const Engine& s = state();
  const int32_t f = s.fonts.get(usedfont(font)).fading;
  // With a font fading of 10, fade climbs one per tick to 10 while more than 10 ticks remain, then
  // drops one per tick, reaching 0 as time does.
  if (f < time && f > fade) ++fade;
  if (f > time) --fade;
}

void speechtiming() {
  Engine& s = state();
  for (long long i : s.roomchars.inuse(1, kRoomcharPassCap)) {
    if (s.roomchars.get(i).instance.empty() || s.roomchars.get(i).speaktime <= 0) continue;
    Rroomchar& c = s.roomchars[i];
    // The count is decremented before the fade, so a speaktime of 1 ends at 0 this tick and the
    // instance is skipped from then on.
    --c.speaktime;
    fadetext(c.speaktime, c.fadetime, c.speakfont);
  }
  if (s.offspeechtime > 0) {
    --s.offspeechtime;
    fadetext(s.offspeechtime, s.offspeechtick, s.defaultfont);
  }
}

}  // namespace

void loadcharimages(int32_t i) {
  Engine& s = state();
  Rroomchar& c = s.roomchars[i];
  if (int32_t at = registered(c.instance); at >= 0) {
    s.loadedcharflags[size_t(at)] = "0";
    return;
  }
  loadmissingimages(prefixof(i), frameimages(sourcechar(c)));
  s.loadedcharnames.push_back(c.instance);
  s.loadedcharflags.push_back("0");
  s.loadedcharinfo.push_back(c.source);
}

void characterupkeep() {
  Engine& s = state();
  // With the room empty, the pictures are left as they are, but speech still counts down.
  if (s.fadestate != kFadeEmpty)
    for (long long i : s.roomchars.inuse(1, kRoomcharPassCap))
      if (!s.roomchars.get(i).instance.empty()) imageupkeep(int32_t(i));
  speechtiming();
}

}  // namespace eng
