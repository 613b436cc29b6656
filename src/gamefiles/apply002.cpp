#include "gamefiles/apply002.h"

#include "state/konsole.h"
#include "state/loadtime.h"
#include "state/mainvars.h"

namespace eng {

namespace {

long long at(size_t k) { return static_cast<long long>(k) + 1; }

void cursors(Engine& e, const Game002& g) {
  Rmouse& m = e.mouserec;
  for (int c = 1; c <= 10; ++c) {
    const CursorDef& d = g.cursors[c - 1];
    for (int i = 1; i <= 25; ++i) {
      m.frame[(c - 1) * 25 + i] = d.frame[i - 1];
      if (!d.frame[i - 1].empty()) m.ani_count[c] = i;
    }
    m.commands[c] = d.commands;
    m.animspeed[c] = d.animspeed;
    m.clickpoint[c] = {d.clickpoint.x, d.clickpoint.y};
    m.ani_step[c] = 1;
    m.ani_pos[c] = 1;
  }
  m.currentbefehl = 1;
  m.rightclick = 2;
  if (!(e.coinenabled && e.coinrightclick))
    for (int c = 2; c <= 9; ++c)
      if (!m.frame.get((c - 1) * 25 + 1).empty()) m.rightclick = 1;
  if (m.donothing) m.rightclick = 2;
}

// Only frames that hold something are written, so an empty state allocates nothing.
template <typename FrameTable>
void frames(FrameTable& to, const std::vector<FrameDef>& from) {
  for (size_t i = 0; i < from.size(); ++i) {
    const FrameDef& d = from[i];
    Rframe f{d.image1, d.image2, d.skriptzeile, d.x1, d.y1, d.x2, d.y2, 0, 0};
    if (!frameisblank(f)) to[at(i)] = std::move(f);
  }
}

void items(Engine& e, const Game002& g) {
  for (size_t k = 0; k < g.items.size(); ++k) {
    const ItemDef& d = g.items[k];
    RItem& it = e.items[at(k)];
    it.name = d.name;
    for (size_t i = 0; i < d.frame.size(); ++i)
      if (!d.frame[i].empty()) it.frame[at(i)] = d.frame[i];
    for (int s = 1; s <= 10; ++s) it.animspeed[s] = d.animspeed[s - 1];
    loaditemvalues(it);
  }
  e.itemcount = static_cast<int32_t>(g.items.size());
}

void objects(Engine& e, const Game002& g) {
  for (size_t k = 0; k < g.objects.size(); ++k) {
    const ObjectDef& d = g.objects[k];
    Robj& o = e.objects[at(k)];
    o.name = d.name;
    // The widths are 16 bits and the speeds a byte, as the records hold them.
    o.width = static_cast<uint16_t>(d.width);
    o.height = static_cast<uint16_t>(d.height);
    o.drawadd = d.drawadd;
    frames(o.frame, d.frame);
    for (int s = 1; s <= 10; ++s) o.animspeed[s] = static_cast<uint8_t>(d.animspeed[s - 1]);
    loadobjectvalues(o);
  }
}

void characters(Engine& e, const Game002& g) {
  for (size_t k = 0; k < g.characters.size(); ++k) {
    const CharacterDef& d = g.characters[k];
    Rcharacter& c = e.characters[at(k)];
    c.name = d.name;
    c.textcolor = d.textcolor;
    c.walkspeed = d.walkspeed;
    c.dontzoom = d.dontzoom;
    c.useleft = d.useleft;
    c.memres = d.memres;
    c.ghost = d.ghost;
    c.walksound_name = d.walksound_name;
    for (int i = 1; i <= 20; ++i) c.extranames[i] = d.extranames[i - 1];
    c.defaultfont = d.defaultfont;
    c.charzoom = d.charzoom;
    for (int a = 1; a <= 36; ++a) {
      c.width[a] = static_cast<uint16_t>(d.width[a - 1]);
      c.height[a] = static_cast<uint16_t>(d.height[a - 1]);
      c.middle[a] = {d.middle[a - 1].x, d.middle[a - 1].y};
      c.animspeed[a] = static_cast<uint8_t>(d.animspeed[a - 1]);
    }
    frames(c.frame, d.frame);
    loadcharactervalues(c);
  }
}

void roomchars(Engine& e, const Game002& g) {
  for (size_t k = 0; k < g.roomchars.size(); ++k) {
    const RoomCharDef& d = g.roomchars[k];
    Rroomchar& rc = e.roomchars[at(k)];
    rc.instance = d.instance;
    rc.source = d.source;
    rc.iswhere = d.iswhere;
    rc.position = {d.x, d.y};
    rc.startdirection = static_cast<uint8_t>(d.startdirection);
    rc.moveable = d.moveable;
    rc.sourcenum = d.sourcenum;
    loadroomcharvalues(rc, e.characters.get(d.sourcenum));
  }
  e.roomcharcount = static_cast<int32_t>(g.roomchars.size());
}

void fxshapes(Rroom& r, const RoomDef& d) {
  for (int i = 1; i <= 3; ++i) {
    const FxShapeDef& f = d.fxshape[i - 1];
    Rfxshape& s = r.fxshape[i];
    s.active = f.active;
    s.useroompos = f.useroompos;
    s.style = f.style;
    s.roomname = f.roomname;
    s.middle = f.middle;
    s.mirrorview = {f.mirrorview.x, f.mirrorview.y};
    s.strength = static_cast<uint32_t>(f.strength);
    for (int c = 1; c <= 4; ++c) s.ecken[c] = {f.ecken[c - 1].x, f.ecken[c - 1].y};
  }
}

void walkmap(Rroom& r, const RoomDef& d) {
  r.walkmap.fill(1, 0);
  for (int x = 1; x <= kWalkmapWidth; ++x)
    for (int y = 1; y <= kWalkmapHeight; ++y) {
      const size_t i = walkcellindex(x, y);
      if (d.blocked[i] != 1) r.walkmap.setblocked(x, y, d.blocked[i]);
      if (d.has_script[i] != 0) r.walkmap.sethas_script(x, y, d.has_script[i]);
    }
}

void roomobjects(Rroom& r, const RoomDef& d) {
  for (size_t n = 0; n < d.objekt.size(); ++n) {
    const RoomObjDef& od = d.objekt[n];
    Rroomobj& o = r.objekt[at(n)];
    o.instance = od.instance;
    o.source = od.source;
    o.position = {od.x, od.y};
    o.zustand = od.zustand;
    o.viewstyle = od.viewstyle;
    o.viewpoint = od.viewpoint;
    o.sourcenum = od.sourcenum;
    loadroomobjvalues(o);
  }
  r.maxobj = static_cast<int32_t>(d.objekt.size());
}

void rooms(Engine& e, const Game002& g) {
  for (size_t k = 0; k < g.rooms.size(); ++k) {
    const RoomDef& d = g.rooms[k];
    Rroom& r = e.rooms[at(k)];
    r.name = d.name;
    r.width = d.width;
    r.height = d.height;
    r.position = {d.position.x, d.position.y};
    r.deepline1 = d.deepline1;
    r.deepline2 = d.deepline2;
    r.zoomfactor = d.zoomfactor;
    r.mainimage = d.mainimage;
    r.paraimage = d.paraimage;
    r.doppelwalkmap = d.doppelwalkmap;
    for (int i = 1; i <= 3; ++i) r.light[i] = d.light[i - 1];
    loadroomvalues(r);
    fxshapes(r, d);
    r.has_itemmap = d.has_itemmap;
    r.itemmap = {d.itemleft, d.itemtop, d.itemright, d.itembottom};
    r.itemwidth = d.itemwidth;
    r.itemheight = d.itemheight;
    r.itemspacing = d.itemspacing_given ? d.itemspacing : e.gamewidth == 320 ? 5 : 10;
    walkmap(r, d);
    roomobjects(r, d);
  }
  e.roomcount = static_cast<int32_t>(g.rooms.size());
}

}  // namespace

void applygame002(const Game002& g) {
  Engine& e = state();
  for (const std::string& note : g.notes) syslog(note);
  cursors(e, g);
  items(e, g);
  objects(e, g);
  characters(e, g);
  roomchars(e, g);
  rooms(e, g);
}

}  // namespace eng
