/*
 * Copies each parsed game.002 record into the engine's 1-based tables and runs the loader's
 * per-record value function on it, after sending the parser's notes to the console. Cursor frames
 * are copied and each cursor's animation length is counted. Rooms are copied with their object
 * count kept across their own value reset. The item, room-character and room counts come from the
 * vector sizes.
 */
#include "gamefiles/apply002.h"

#include "state/konsole.h"
#include "state/loadtime.h"
#include "state/mainvars.h"
#include "state/sourcedef.h"

namespace eng {

namespace {

// Vector index to table key: element 0 goes to slot 1.
long long at(size_t k) { return static_cast<long long>(k) + 1; }

void cursors(Engine& e, const Rmouse& from) {
  Rmouse& m = e.mouserec;
  m.frame = from.frame;
  m.commands = from.commands;
  m.animspeed = from.animspeed;
  m.clickpoint = from.clickpoint;
  for (int c = 1; c <= 10; ++c) {
    m.ani_step[c] = 1;
    m.ani_pos[c] = 1;
    // Cursor c owns frames (c-1)*25+1 to c*25, and ani_count becomes the last non-empty one. For
    // cursor 3 with frames 51, 52 and 54 filled, ani_count is 4.
    for (int i = 1; i <= 25; ++i)
      if (!m.frame.get((c - 1) * 25 + i).empty()) m.ani_count[c] = i;
  }
  m.currentbefehl = 1;
  m.rightclick = 2;
  // The right button steps through the cursors unless it opens the verb coin.
  if (!(e.coinenabled && e.coinrightclick))
    for (int c = 2; c <= 9; ++c)
      if (!m.frame.get((c - 1) * 25 + 1).empty()) m.rightclick = 1;
  // donothing is the engine's current value, not one from the file, and it overrides the cursor
  // check.
  if (m.donothing) m.rightclick = 2;
}

void rooms(Engine& e, const std::vector<Rroom>& from) {
  for (size_t k = 0; k < from.size(); ++k) {
    Rroom& r = e.rooms[at(k)];
    r = from[k];
    // The objects were counted while they were read; the room's own values leave them be.
    const int32_t maxobj = r.maxobj;
    loadroomvalues(r);
    r.maxobj = maxobj;
    // Only objects 1 to maxobj get their values loaded.
    for (long long o = 1; o <= maxobj; ++o) loadroomobjvalues(r.objekt[o]);
  }
  e.roomcount = static_cast<int32_t>(from.size());
}

}  // namespace

void applygame002(const Game002& g) {
  Engine& e = state();
  for (const std::string& note : g.notes) syslog(note);
  cursors(e, g.cursors);
  for (size_t k = 0; k < g.items.size(); ++k) loaditemvalues(e.items[at(k)] = g.items[k]);
  e.itemcount = static_cast<int32_t>(g.items.size());
  for (size_t k = 0; k < g.objects.size(); ++k) loadobjectvalues(e.objects[at(k)] = g.objects[k]);
  for (size_t k = 0; k < g.characters.size(); ++k)
    loadcharactervalues(e.characters[at(k)] = g.characters[k]);
  for (size_t k = 0; k < g.roomchars.size(); ++k) {
    Rroomchar& rc = e.roomchars[at(k)] = g.roomchars[k];
    loadroomcharvalues(rc, sourcechar(rc));  // the empty definition for an unknown source
  }
  e.roomcharcount = static_cast<int32_t>(g.roomchars.size());
  rooms(e, g.rooms);
}

}  // namespace eng
