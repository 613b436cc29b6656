#include "gamefiles/saveapply.h"

#include "gamefiles/newgame.h"
#include "platform/frametimer.h"
#include "platform/registry.h"
#include "state/groupplaces.h"
#include "state/heatrows.h"
#include "state/lowercase.h"
#include "state/mainvars.h"
#include "state/moveshares.h"
#include "state/names.h"
#include "state/numbers.h"

namespace eng {

namespace {

// The tables the file refills, emptied before it is read: what it does not name stays as a new
// game has it. (What no save holds at all is set before this, in setunsaveddefaults.)
void emptyrefilled(Engine& e) {
  // Every function slot free, its script gone with its name: a function that loads the game
  // reads on from its slot only what the file puts there.
  for (Rfunction& f : e.scriptfunctions) {
    f.scriptname.clear();
    f.scriptpart.clear();
  }
  // Every variable whole, its real value too, as a new game has them: `setnum` counts from the
  // real value, and a variable the file does not hold takes a free slot, which must not hand it
  // the number a variable of the game left behind had.
  for (int k = 1; k <= 3000; ++k)
    if (e.gameints.allocated(k)) e.gameints[k] = Rgameint{};
  // The booleans as the game files give them; the file then names the ones that were set, and
  // brings back the ones a script made before it was saved.
  e.gamebools.clear();
  for (std::size_t k = 0; k < e.gamefilebools.size(); ++k)
    e.gamebools[static_cast<long long>(k) + 1] = e.gamefilebools[k];
  for (RGroup& g : e.groups) {
    g.name.clear();
    for (std::string& o : g.objs) o.clear();
  }
}

template <typename Lists, typename Counts>
void inventories(const Savedinventories& in, Lists& lists, Counts& counts) {
  for (int k = 1; k <= 5; ++k) {
    lists[k].clear();
    counts[k].Clear();
    for (const auto& [name, count] : in[static_cast<std::size_t>(k - 1)]) {
      lists[k].push_back(name);
      counts[k].Add(count);
    }
  }
}

void header(Engine& e, const Savegame& g) {
  e.playername = g.playername;
  e.lastplayername = g.lastplayername;
  e.currentroom = g.currentroom;
  if (g.musicvolume) e.musicvolume = *g.musicvolume;
  if (g.currentinventory) e.currentinventory = *g.currentinventory;
  e.defaultfont = g.defaultfont;
  e.fadestyle = g.fadestyle;
  e.showtext = g.showtext;
  e.textspeedlevel = g.textspeedlevel;
  e.offtextcolor = static_cast<int32_t>(g.offtextcolor);
  e.taskbarenabled = g.taskbarenabled;
  e.taskbarshown = g.taskbarshown;
  for (int t = 1; t <= 100; ++t) {
    e.timercommands[t].clear();
    e.timercounts[t] = 0;
  }
  // Timers come back in the first slots, in the order they were saved.
  for (std::size_t t = 0; t < g.timers.size(); ++t) {
    e.timercommands[static_cast<long long>(t) + 1] = g.timers[t].command;
    e.timercounts[static_cast<long long>(t) + 1] = g.timers[t].count;
  }
  e.textmode.intextscene = g.intextscene;
  e.textmode.currentlevel = g.currentlevel;
  e.textmode.name_of_scene = g.name_of_scene;
  e.textmode.phase = 1;
  // A dialogue the file holds lists its rows afresh and fades in as one that starts, in a box of
  // a new game's layout (its items as large as a textscene without a size makes them): the fade
  // and the layout are not in the file.
  if (g.intextscene) {
    e.textscenefadein = true;
    e.textmode.itemsize = e.gamewidth == 320 ? 25 : 50;
  }
  inventories(g.inventories, e.inventorylists, e.inventorycounts);
}

void variables(Engine& e, const Savegame& g) {
  for (const Savedscene& sc : g.scenes) {
    const long long k = firstnamed(e.cutscenes, sc.name, &Rcutscene::name);
    if (k == 0 || sc.name.empty()) continue;
    Rrowlevels& rows = e.textmode.rows[k];
    for (int l = 1; l <= 9; ++l)
      for (int r = 1; r <= 9; ++r)
        rows[l][r] = static_cast<uint8_t>(
            sc.rows[static_cast<std::size_t>(l - 1)][static_cast<std::size_t>(r - 1)]);
  }
  for (const RGamebool& b : g.bools) {
    if (b.name.empty()) continue;
    // A boolean a script made during play has no entry in the game files: it gets the first
    // free one again, as setting it did.
    long long k = firstnamed(e.gamebools, b.name, &RGamebool::name);
    if (k == 0) k = firstnamed(e.gamebools, "", &RGamebool::name);
    if (k != 0) e.gamebools[k] = b;
  }
  for (const Savedfunction& f : g.functions) {
    if (f.name.empty() || firstnamed(e.scriptfunctions, f.name, &Rfunction::scriptname) != 0)
      continue;
    const long long d = firstnamed(e.scriptfunctions, "", &Rfunction::scriptname);
    if (d == 0) continue;
    Rfunction& fn = e.scriptfunctions[d];
    const long long c = firstnamed(e.cutscenes, f.name, &Rcutscene::name);
    if (c == 0) continue;  // the script is gone: the slot stays free
    // The rest of the slot is as `function` starts one, from setunsaveddefaults: no wait (of the
    // function that held the slot before, nor a walker's flag for it), no loop2 style, no
    // switch, its reader at the top.
    fn.scriptname = f.name;
    fn.loopcount = f.loopcount;
    fn.scriptpart = e.cutscenes.get(c).skript;
  }
  for (const Rgameint& v : g.ints) {
    const long long k = firstnamed(e.gameints, "", &Rgameint::name);
    if (k == 0) break;
    e.gameints[k] = v;
  }
  for (const Saveditem& it : g.items) {
    const long long k = firstnamed(e.items, it.name, &RItem::name);
    if (k == 0 || it.name.empty()) continue;
    e.items[k].zustand = it.zustand;
    e.items[k].zustand_speicher.fill(0);
  }
  for (const Savedgroup& gr : g.groups) {
    RGroup& to = e.groups[gr.index];
    to.name = gr.name;
    for (int i = 1; i <= 20; ++i) to.objs[i] = gr.objs[static_cast<std::size_t>(i - 1)];
  }
}

void texts(Engine& e, const Savegame& g) {
  for (const Savedtext& t : g.texts) {
    RTextline& to = e.textlines[t.index];
    to.zeigen = t.zeigen;
    to.realtext = t.realtext;
    to.showntext = t.showntext;
    to.pos = {t.posx, t.posy};
    to.fontnum = t.fontnum;
    to.farbe = t.farbe;
    to.binded = t.binded;
    to.bindtext = t.bindtext;
    to.sollpos = {t.sollx, t.solly};
    to.goesdown = t.goesdown;
    to.align = t.align;
    if (t.movespeed) to.movespeed = *t.movespeed;
    to.name = t.name;
    // The file has no speed shares: a line that was moving goes on the way it was going.
    speedshares(to.speedxy, to.pos, to.sollpos);
  }
}

template <typename Field>
void setlights(const Savedlights& in, Field& out) {
  for (int i = 1; i <= 3; ++i)
    if (in[static_cast<std::size_t>(i - 1)]) out[i] = *in[static_cast<std::size_t>(i - 1)];
}

// The ten queued states of an object or a character.
template <typename Field>
void setqueue(const std::array<int32_t, 10>& in, Field& out) {
  for (int i = 1; i <= 10; ++i) out[i] = static_cast<uint8_t>(in[static_cast<std::size_t>(i - 1)]);
}

void rooms(Engine& e, const Savegame& g) {
  for (const Savedroom& m : g.rooms) {
    const long long k = firstnamed(e.rooms, m.name, &Rroom::name);
    if (k == 0 || m.name.empty()) continue;
    Rroom& r = e.rooms[k];
    r.position = m.position;
    r.sollpos = m.sollpos;
    setlights(m.light, r.light);
    setlights(m.lightist, r.lightist);
    for (int y = 1; y <= Walkmap::kHeight; ++y)
      r.walkmap.setblockedrow(y,
                              m.blocked.data() + static_cast<std::size_t>(y - 1) * Walkmap::kWidth);
  }
  for (const Savedobject& o : g.objects) {
    const long long k = firstnamed(e.rooms, o.room, &Rroom::name);
    if (k == 0 || o.room.empty() || o.instance.empty()) continue;
    const long long n = firstnamed(e.rooms.get(k).objekt, o.instance, &Rroomobj::instance);
    if (n == 0) continue;
    Rroomobj& to = e.rooms[k].objekt[n];
    to.zustand = o.zustand;
    to.inst_zustand = o.inst_zustand;
    if (o.sollx) to.sollpos.X = *o.sollx;
    if (o.solly) to.sollpos.Y = *o.solly;
    if (o.posx) to.position.x = *o.posx;
    if (o.posy) to.position.y = *o.posy;
    setlights(o.lightist, to.lightist);
    setlights(o.lightsoll, to.lightsoll);
    if (o.movespeed) to.movespeed = *o.movespeed;
    speedshares(to.speedxy, to.position, to.sollpos);  // the file has none here either
    setqueue(o.queue, to.zustand_speicher);
  }
}

void characters(Engine& e, const Savegame& g, std::vector<std::string>& replay) {
  for (const Savedchar& c : g.chars) {
    const long long k = firstnamed(e.roomchars, c.instance, &Rroomchar::instance);
    if (k == 0 || c.instance.empty()) continue;
    Rroomchar& to = e.roomchars[k];
    to.iswhere = c.iswhere;
    to.position = c.position;
    to.walkto = c.walkto;
    to.lookto = c.lookto;
    to.lookbackup.clear();
    to.startdirection = static_cast<uint8_t>(c.startdirection);
    to.aktion = c.aktion;
    setlights(c.lightist, to.lightist);
    setlights(c.lightsoll, to.lightsoll);
    if (c.usefont) to.usefont = *c.usefont;
    if (c.charzoom)
      to.charzoom_soll = *c.charzoom;
    else if (e.characters.has(to.sourcenum))
      to.charzoom_soll = e.characters.get(to.sourcenum).charzoom;
    if (!c.walksound.empty())
      replay.push_back("setwalksound (" + c.instance + " ; " + c.walksound + ")");
    to.charzoom_ist = to.charzoom_soll;
    to.lastwalkto = {99, 99};
    setqueue(c.queue, to.zustandspeicher);
    for (int i = 2; i <= 5; ++i) to.inventory_pos[i] = 1;
    to.inventory_pos[1] = c.inventorypos;
    inventories(c.inventories, to.inventory, to.inventorycount);
  }
}

// A number for the replayed command, read as it stands: a negative one is written with the
// interpreter's absolute minus "~", or the leading "-" would make it relative to the value the
// emitter holds already (a saved spin of -5 would come back as -10).
std::string absolute(int64_t v) { return v < 0 ? "~" + inttostr(-v) : inttostr(v); }

// The emitter as saved, then, for an emitter with an object, the particle command that loads the
// object's pictures and sets the emitter going again. An emitter with no object is left as it
// was read: the command would set its wind anew from a speed of 1, and with no name its first
// field would be empty, which the field reader skips, so every later number would land one
// place early (the spawn interval and the winds drifting a little further with every load).
// The layer is not in the file: a load keeps the one a script chose, and a restart puts back the
// new game's with the author's settings.
void particles(Engine& e, const Rparticlesettings& p, std::vector<std::string>& replay) {
  const int32_t layer = e.particlesettings.particlelayer;
  e.particlesettings = p;
  e.particlesettings.particlelayer = layer;
  std::string object;
  if (e.objects.has(p.particleobject)) object = e.objects.get(p.particleobject).name;
  if (object.empty()) return;
  replay.push_back("setparticles (" + object + ";" + absolute(p.particlespeed) + ";" +
                   absolute(151 - static_cast<int64_t>(p.spawninterval)) + ";" +
                   absolute(p.particleangle) + ";" + absolute(p.particlespin) + ";" +
                   absolute(p.particlevariation) + ")");
}

void effects(Engine& e, const Savedeffects& s) {
  Reffects& f = e.effects;
  f.motionblurdue = false;
  copyeffectfields(f, s.fx, kEffectlines);
  // The two fields that live outside the effect state.
  if (plat::FrameTimer* timer = plat::services().timer)
    timer->setSpeed(std::max(s.timerspeed, 1.0));
  e.antialias = s.antialias;
  // Effects that are on start again from their first step.
  if (f.super8on) beginfilm(e);
  // The row table is not in the file: without it the shimmer would be on and never drawn.
  if (f.heaton) beginheat(f.heatfade);
  if (f.motionbluron) {
    f.motionblurslot = 1;
    f.motionblurcount = 0;
    f.motionblurdue = false;
  }
  if (f.underwateron) f.underwaterwave = 1;
  for (int i = 1; i <= 4; ++i) f.druggedsoll[i] = f.druggedist[i] = {0, 0};
  if (f.druggedon) f.druggedrest = false;
}

// A zoom saved on its way to its target (its percentage, or 100 once switched off) fades on
// from where it stood, with a new game's easing; one at rest jumps, as in a new game. Steps of
// 2 never reach a target an odd distance away (a slow fade was saved half-way): that one goes
// on in steps of 1.
void zoomfade(Reffects& f) {
  const int32_t target = f.zoomon ? f.zoomsoll : 100;
  if (f.zoomist == target) return;
  f.zoomfade = true;
  f.zoomslow = (int64_t{f.zoomist} - target) % 2 != 0;
}

void closing(Engine& e, const Savegame& g) {
  if (g.zoom) {
    copyeffectfields(e.effects, g.zoom->fx, kZoomlines);
    zoomfade(e.effects);
  }
  if (g.bolts) {
    for (int k = 1; k <= 10; ++k) {
      const Savedbolt& b = (*g.bolts)[static_cast<std::size_t>(k - 1)];
      Rlightning& to = e.lightnings[k];
      to.boltactive = b.active;
      to.boltstart = b.start;
      to.boltend = b.end;
      to.boltpoints = b.points, to.boltspread = b.spread;
      to.boltrenewal = b.renewal, to.boltcolor = b.color;
    }
  }
  if (g.runfactor) e.runfactor = *g.runfactor;
}

// The verb words and the shown verb texts in the language just loaded: each is looked up in the
// base language's command list and replaced by the entry at the same place of the current list.
void retranslate(Engine& e) {
  const stringlist& base = e.lang.kommandos;
  const stringlist& now =
      e.currentlanguage == 0 ? e.lang.kommandos : e.languages.get(e.currentlanguage).kommandos;
  auto translate = [&](const std::string& origin, std::string& word) {
    const std::string key = lowercase(origin);
    for (std::size_t i = 0; i < base.size(); ++i) {
      if (lowercase(base[i]) != key) continue;
      if (i < now.size()) word = now[i];
      return;
    }
  };
  translate(e.walkwordorigin, e.walkword);
  translate(e.linkwordorigin, e.linkword);
  translate(e.givewordorigin, e.giveword);
  for (int k = 1; k <= 20; ++k)
    if (!e.commands.get(k).get(3).empty()) translate(e.commands.get(k).get(3), e.commands[k][2]);
}

}  // namespace

std::vector<std::string> applysavegame(const Savegame& g) {
  Engine& e = state();
  std::vector<std::string> replay;
  setunsaveddefaults();
  emptyrefilled(e);
  header(e, g);
  texts(e, g);
  variables(e, g);
  rooms(e, g);
  // The file names each group's members, not their places in it: they are laid from where the
  // members were saved, as the group command lays them.
  for (RGroup& gr : e.groups)
    if (!gr.name.empty()) placegroup(gr);
  characters(e, g, replay);
  if (g.language) {
    e.currentlanguage = *g.language;
    retranslate(e);
  }
  if (g.particles) particles(e, *g.particles, replay);
  if (g.effects) effects(e, *g.effects);
  closing(e, g);
  return replay;
}

}  // namespace eng
