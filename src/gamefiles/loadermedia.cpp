#include "gamefiles/loadermedia.h"

#include <algorithm>
#include <unordered_set>

#include "gamefiles/readfontdata.h"
#include "platform/archive.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/sound.h"
#include "state/errors.h"
#include "state/imageslots.h"
#include "state/konsole.h"
#include "state/loadtime.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/names.h"
#include "state/numbers.h"
#include "state/pools.h"
#include "state/sourcedef.h"
#include "state/textfile.h"
#include "state/writebehind.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// A page of a game font goes into the image list, not into a slot of `images`.
int32_t loadfontpage(const fs::path& file, const std::string& key) {
  plat::Canvas* canvas = plat::services().canvas;
  return canvas ? canvas->images().load(key, file) : -1;
}

// Walk sounds are streams of their own, one per character instance, opened once.
uint32_t openwalksound(const fs::path& file) {
  plat::SoundSystem* sound = plat::services().sound;
  return sound ? sound->createStream(file) : 0;
}

// The index of the first pool entry named name (compared as stored), 0 when none. Entries past
// the counter are empty, so the scan stops there.
long long poolentry(const Rmediaspeicher& pool, int32_t count, const std::string& name) {
  for (long long k = 1; k <= poolscanend(count); ++k)
    if (pool.name.get(k) == name) return k;
  return 0;
}

bool hasframeimage(const Robj& def) {
  for (long long fr = 1; fr <= 300; ++fr)
    if (framehasimage(def.frame.get(fr))) return true;
  return false;
}

// The box of the verb coin grows to hold every object of the coin room that has a picture.
void growcoinbounds(rectangle& b, const Rroom& room) {
  for (long long o = 1; o <= 200; ++o) {
    const Rroomobj& ro = room.objekt.get(o);
    // An unknown source reads as the empty definition, which has no picture.
    const Robj& def = sourceobj(ro);
    if (ro.instance.empty() || !hasframeimage(def)) continue;
    const float x = ro.position.x, y = ro.position.y;
    if (b.Left > x) b.Left = round32(x);
    if (b.Top > y) b.Top = round32(y);
    if (b.Right < x + def.width) b.Right = round32(x + def.width);
    if (b.Bottom < y + def.height) b.Bottom = round32(y + def.height);
  }
  b.Left = std::max(b.Left, 0);
  b.Top = std::max(b.Top, 0);
}

}  // namespace

// The image names of every frame of the objects placed in a room (instances with a name).
std::vector<std::string> roomobjectimages(const Rroom& room) {
  std::vector<std::string> names;
  for (long long o = 1; o <= 200; ++o) {
    const Rroomobj& ro = room.objekt.get(o);
    if (ro.instance.empty()) continue;
    // An unknown source reads as the empty definition, which names no picture.
    const Robj& def = sourceobj(ro);
    for (long long fr = 1; fr <= 300; ++fr) {
      const Rframe& f = def.frame.get(fr);
      names.push_back(f.image1);
      names.push_back(f.image2);
    }
  }
  return names;
}

void imagebatch(const LoaderFolders& f, const std::string& prefix,
                const std::vector<std::string>& names, const std::string& extra) {
  std::vector<std::string> files, unique;
  std::unordered_set<std::string> seen, folded;  // names looked up, files taken (lower-cased)
  for (const std::string& n : names) {
    if (n.empty() || !seen.insert(n).second) continue;
    unique.push_back(n);
    const std::string file = imagefilename(n);
    if (file != "-1" && folded.insert(lowercase(file)).second) files.push_back(file);
  }
  // The extra name (a room's main picture) is added even when the batch has it already.
  if (const std::string file = imagefilename(extra); file != "-1") files.push_back(file);
  if (!files.empty()) unpackinto(gamearchives().open(f.data / "gfx.dat"), files, f.temp);
  // A second lookup of a name finds the slot of the first, so each is looked up once.
  for (const std::string& n : unique) imageindex(prefix, n, true);
  if (!extra.empty()) imageindex(prefix, extra, true);
}

void unpackmusic(const LoaderFolders& f) {
  std::string error;
  if (!plat::services().files->makeFolder(f.temp / "music", error)) syslog(error);
  unpackinto(gamearchives().open(f.data / "music.dat"), {"*.*"}, f.temp / "music");
}

void loadfonts(const LoaderFolders& f) {
  Engine& e = state();
  const fs::path folder = f.temp / "fonts";
  plat::Files& files = *plat::services().files;
  std::string error;
  if (!files.makeFolder(folder, error)) syslog(error);
  unpackinto(gamearchives().open(f.data / "fonts.dat"), {"*.*"}, folder);
  for (int n = 1; n <= e.fontcount; ++n) {
    unpackinto(gamearchives().open(folder / ("font.00" + std::to_string(n))), {"*.*"}, folder);
    const FontData d = parsefontdata(readtextfile(folder / fontdatafile(n), e.codepage), n);
    Rfont& font = e.fonts[n];
    font.bmpcount = d.bmpcount;
    font.patwidth = d.patwidth;
    font.patheight = d.patheight;
    font.rowcount = d.rowcount;
    font.colcount = d.colcount;
    for (int c = 1; c <= 224; ++c) font.charwidths.item(c) = d.charwidths[c - 1];
    // Each page is loaded under the one name "font<N>.png" and renamed back afterwards.
    const std::string stem = "font" + std::to_string(n);
    for (int j = 1; j <= font.bmpcount; ++j) {
      const fs::path page = folder / (stem + ".pn" + std::to_string(j));
      const fs::path png = folder / (stem + ".png");
      files.rename(page, png, error);
      font.images[j] = loadfontpage(png, "fon_" + std::to_string(j));
      files.rename(png, page, error);
    }
  }
  syslog("Gamefonts loaded (" + std::to_string(e.fontcount) + ").");
}

void loadcursorimages(const LoaderFolders& f) {
  const Engine& e = state();
  std::vector<std::string> names(e.mouserec.frame.begin(), e.mouserec.frame.end());
  imagebatch(f, "mou", names);
}

void loadtaskbarimages(const LoaderFolders& f) {
  Engine& e = state();
  if (!e.taskbarenabled) return;
  e.taskbarroomindex = roomindex(e.taskbarroomname);
  if (e.taskbarroomindex < 1) {
    // A taskbar that names no room has nothing to load.
    syslog("Taskbar room '" + e.taskbarroomname + "' not found.");
    return;
  }
  const Rroom& room = e.rooms.get(e.taskbarroomindex);
  imagebatch(f, "tas", roomobjectimages(room), room.mainimage);
}

void loadcoinimages(const LoaderFolders& f) {
  Engine& e = state();
  e.coinpos = {0, 0};
  if (!e.coinenabled) return;
  const int32_t r = roomindex(lowercase(e.coinroomname));
  e.coinroomid = r;
  if (r < 1) {
    syslog("Verb-coin room '" + e.coinroomname + "' not found; the verb coin is off.");
    e.coinenabled = false;
    return;
  }
  const Rroom& room = e.rooms.get(r);
  std::vector<std::string> names = roomobjectimages(room);
  names.push_back(room.mainimage);
  imagebatch(f, "coi", names);
  const int32_t n = room.mainimage.empty() ? -1 : imageindex("coi", room.mainimage, true);
  rectangle b{e.coinoffsetx - 1, e.coinoffsety - 1, e.coinoffsetx + 1, e.coinoffsety + 1};
  if (!room.mainimage.empty()) {
    const Rimg& img = e.images.get(e.images.has(n) ? n : -1);
    b = {0, 0, img.width, img.height};
  }
  growcoinbounds(b, room);
  e.coinbounds = b;
}

void loaddialogueandanyimages(const LoaderFolders& f) {
  Engine& e = state();
  if (e.textmode.use_bgimage) {
    const std::string file = imagefilename(e.textmode.bgimage);
    if (file != "-1") unpackinto(gamearchives().open(f.data / "gfx.dat"), {file}, f.temp);
  }
  if (e.anyroomname.empty()) return;
  const int32_t r = roomindex(e.anyroomname);
  if (r < 1) {
    syslog("Room '" + e.anyroomname + "' for the any-room overlay not found.");
    return;
  }
  e.anyroomindex = r;
  imagebatch(f, "any", roomobjectimages(e.rooms.get(r)));
}

void loaditemimages(const LoaderFolders& f) {
  const Engine& e = state();
  std::vector<std::string> names;
  for (long long i = 1; i <= 1000; ++i) {
    const RItem& it = e.items.get(i);
    if (it.name.empty()) continue;
    for (long long s = 1; s <= 10; ++s)
      for (long long k = 1; k <= 25; ++k) names.push_back(it.frame.get((s - 1) * 50 + 2 * k - 1));
  }
  imagebatch(f, "ite", names);
}

void loadwalksounds(const LoaderFolders& f) {
  Engine& e = state();
  for (long long k = 1; k <= e.roomcharcount; ++k) {
    Rroomchar& rc = e.roomchars[k];
    if (rc.walksound_name.empty()) continue;
    rc.walksound_on = true;
    const std::string n = lowercase(rc.walksound_name);
    const long long p = poolentry(e.soundstore, e.soundpoolcount, n);
    const std::string file = p ? n + "." + lowercase(e.soundstore.endung.get(p)) : std::string();
    // The name comes from the game file and becomes a file name: it must be one plain name.
    if (p == 0 || plat::entryFileName(file) != file) {
      if (p != 0) syslog("Walk sound '" + file + "' is no plain file name.");
      rc.walksound_on = false;
      continue;
    }
    const fs::path path = f.temp / file;
    plat::Files& files = *plat::services().files;
    if (!files.isFile(path)) unpackinto(gamearchives().open(f.data / "sfx.dat"), {file}, f.temp);
    if (files.isFile(path)) rc.walksound = openwalksound(path);
  }
}

plat::Archives& gamearchives(std::string_view what) {
  plat::Archives* a = plat::services().archives;
  if (!a) throw FileError(std::string(what) + " cannot be opened: no archive service");
  return *a;
}

}  // namespace eng
