/*
 * Takes the parsed blocks in file order, finds the list each block's kind points at, replaces that
 * list with the block's lines and strips comments from a non-empty result. A later block with the
 * same target overwrites an earlier one. Cutscenes take slots 1, 2, … in block order through a
 * counter that target raises on each cutscene block.
 */
#include "gamefiles/apply003.h"

#include "gamefiles/linereader.h"
#include "state/konsole.h"
#include "state/mainvars.h"
#include "state/names.h"
#include "state/scripttext.h"

namespace eng {

namespace {

void skipped(const ScriptBlock& b, const std::string& what) {
  syslog(gf::noteat("game.003", b.line, what + ", script block left out"));
}

// The list a block fills, or nullptr (with a console line) when its target is not there.
stringlist* target(Engine& e, const ScriptBlock& b, int& cutscene) {
  switch (b.kind) {
    case ScriptKind::room:
      if (int32_t r = roomindex(b.name); r > 0) return &e.rooms[r].skript;
      skipped(b, "no room '" + b.name + "'");
      return nullptr;
    case ScriptKind::cutscene: {
      // The counter is raised before use, so the first cutscene block fills slot 1.
      Rcutscene& c = e.cutscenes[++cutscene];
      c.name = b.name;
      return &c.skript;
    }
    case ScriptKind::item:
      // firstnamed returns 0 when no entry has the name, which makes the condition false.
      if (long long i = firstnamed(e.items, b.name, &RItem::name)) return &e.items[i].skript;
      skipped(b, "no item '" + b.name + "'");
      return nullptr;
    case ScriptKind::character:
      if (long long n = firstnamed(e.roomchars, b.name, &Rroomchar::instance))
        return &e.roomchars[n].charskript;
      skipped(b, "no character instance '" + b.name + "'");
      return nullptr;
    case ScriptKind::object: {
      // Of two rooms with one name, the later one holds the object.
      const long long r = lastnamed(e.rooms, b.room, &Rroom::name);
      if (r == 0) {
        skipped(b, "no room '" + b.room + "'");
        return nullptr;
      }
      Rroom& room = e.rooms[r];
      if (long long o = firstnamed(room.objekt, b.name, &Rroomobj::instance))
        return &room.objekt[o].skript;
      skipped(b, "no object '" + b.name + "' in room '" + b.room + "'");
      return nullptr;
    }
    case ScriptKind::walkmap:
      // The list belongs to the walk-map cell at the block's x and y.
      if (int32_t r = roomindex(b.name); r > 0) return &e.rooms[r].walkmap.scriptref(b.x, b.y);
      skipped(b, "no room '" + b.name + "'");
      return nullptr;
  }
  // A kind outside the cases above gets nullptr without a console line.
  return nullptr;
}

}  // namespace

void applygame003(const Game003& g) {
  Engine& e = state();
  for (const std::string& note : g.notes) syslog(note);
  int cutscene = 0;
  for (const ScriptBlock& b : g.blocks) {
    stringlist* list = target(e, b, cutscene);
    if (!list) continue;
    *list = b.lines;
    if (!list->empty()) removecomments(*list);
  }
}

}  // namespace eng
