#include "render/roomlayers.h"

#include <algorithm>
#include <cmath>

#include "platform/registry.h"
#include "render/drawcharacters.h"
#include "render/drawobjects.h"
#include "render/rendertargets.h"
#include "render/scenecanvas.h"
#include "render/text.h"
#include "state/fields.h"
#include "state/imageslots.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/sourcedef.h"

namespace eng {

namespace {

constexpr int32_t kParticleSlots = 500;
constexpr int32_t kBolts = 10;
constexpr int32_t kBoltInnerPoints = 20;
constexpr float kNoChain = -199;  // x of a bolt chain's first point when the chain is not set

Rroom& currentroomrecord() { return state().rooms[state().currentroom]; }

int32_t objectsinuse(const Rroom& room) {
  return std::clamp<int32_t>(room.maxobj, 0, room.objekt.hi());
}

// A slot counts once an instance name is in it.
bool objectshown(const Rroomobj& o, int32_t viewstyle) {
  return !o.instance.empty() && o.viewstyle == viewstyle && o.zustand > 0;
}

void addobjects(sceneorder& order, const Rroom& room, int32_t viewstyle) {
  for (int32_t k = 1; k <= objectsinuse(room); ++k)
    if (objectshown(room.objekt.get(k), viewstyle))
      order.add({stepkind::object, false, 0, int16_t(k)});
}

void addparticles(sceneorder& order, int32_t layer) {
  const Engine& st = state();
  if (!st.effects.blackroom && st.particlesettings.particlelayer == layer)
    order.add({stepkind::particles, false, 0, int16_t(layer)});
}

// An instance of the room with its row, kept in (layer, row) order.
struct placed {
  int32_t index;
  int32_t layer;
  long double row;
};

// The room's instances sorted by layer, then by row; an instance goes in front of the first
// one that lies strictly further back, so equal rows keep index order.
int32_t placeinstances(const Rroom& room, std::array<placed, kRoomcharPassCap>& out) {
  const Engine& st = state();
  int32_t n = 0;
  for (int32_t i = 1; i <= kRoomcharPassCap; ++i) {
    const Rroomchar& rc = st.roomchars.get(i);
    if (rc.instance.empty() || rc.iswhere != room.name) continue;
    const long double row = depthrow(rc);
    const placed p{i, depthlayer(row), row};
    int32_t at = n;
    for (int32_t k = 0; k < n; ++k) {
      const placed& q = out[size_t(k)];
      if (q.layer > p.layer || (q.layer == p.layer && q.row > p.row)) {
        at = k;
        break;
      }
    }
    std::move_backward(out.begin() + at, out.begin() + n, out.begin() + n + 1);
    out[size_t(at)] = p;
    ++n;
  }
  return n;
}

bool mirrorshape(const Rfxshape& shape) { return shape.active && shape.style == 1; }

// A layer is visited only when something stands in it: a depth object (shown or not), an
// instance or a wall mirror (drawn or not).
void flaglayers(sceneorder& order, const Rroom& room,
                const std::array<placed, kRoomcharPassCap>& chars, int32_t nchars) {
  for (int32_t k = 1; k <= objectsinuse(room); ++k) {
    const Rroomobj& o = room.objekt.get(k);
    if (!o.instance.empty() && o.viewstyle == 1)
      order.flagged[size_t(depthlayer(o.viewpoint))] = true;
  }
  for (int32_t k = 0; k < nchars; ++k) order.flagged[size_t(chars[size_t(k)].layer)] = true;
  for (int32_t k = 1; k <= 3; ++k)
    if (mirrorshape(room.fxshape.get(k)))
      order.flagged[size_t(depthlayer(room.fxshape.get(k).middle))] = true;
}

// Each flagged layer: its wall mirrors, its shown objects in slot order, its instances.
void adddepthlayers(sceneorder& order, const Rroom& room) {
  const Engine& st = state();
  std::array<placed, kRoomcharPassCap> chars{};
  const int32_t nchars = placeinstances(room, chars);
  flaglayers(order, room, chars, nchars);
  int32_t nextchar = 0;
  for (int32_t layer = 1; layer <= kDepthLayers; ++layer) {
    if (!order.flagged[size_t(layer)]) continue;
    const int16_t l = int16_t(layer);
    for (int32_t k = 1; k <= 3 && st.fxshapesenabled; ++k) {
      const Rfxshape& shape = room.fxshape.get(k);
      if (mirrorshape(shape) && depthlayer(shape.middle) == layer)
        order.add({stepkind::mirrorshape, false, l, int16_t(k)});
    }
    for (int32_t k = 1; k <= objectsinuse(room); ++k) {
      const Rroomobj& o = room.objekt.get(k);
      if (objectshown(o, 1) && depthlayer(o.viewpoint) == layer)
        order.add({stepkind::object, false, l, int16_t(k)});
    }
    for (; nextchar < nchars && chars[size_t(nextchar)].layer == layer; ++nextchar) {
      const int32_t i = chars[size_t(nextchar)].index;
      const Rroomchar& rc = st.roomchars.get(i);
      const bool mirrored = drawnmirrored(rc);
      order.add({stepkind::character, mirrored, l, int16_t(i)});
    }
  }
}

// ---- Drawing -------------------------------------------------------------------------------

float viewx(int32_t scroll) { return float(state().shakex + state().slideoffset.X - scroll); }
float viewy(int32_t scroll) { return float(state().shakey + state().slideoffset.Y - scroll); }

// A room picture's slot with its picture, when it is drawn at its own size.
const Rimg* ownsizepicture(plat::Canvas* c, const std::string& name) {
  const int32_t slot = imageindex(kRoomImagePrefix, name, false);
  if (!c || slot < 1) return nullptr;
  const Rimg& img = state().images.get(slot);
  const plat::ImageList& list = c->images();
  if (!list.valid(img.id) || list.width(img.id) != img.width || list.height(img.id) != img.height)
    return nullptr;
  return &img;
}

// The screen rows [top, bottom) the main picture covers with opaque pixels from edge to edge of
// the screen (it is drawn opaque and unblended there): nothing drawn before it shows there.
struct rowspan {
  float top = 0, bottom = 0;
};

rowspan maincover(plat::Canvas* c, const Rroom& room) {
  const Rimg* img = ownsizepicture(c, room.mainimage);
  if (!img) return {};
  const float x = viewx(room.position.X), y = viewy(room.position.Y);
  if (x > 0 || x + float(img->width) < float(state().gamewidth)) return {};
  const auto [first, count] = c->images().opaqueRows(img->id);
  return {y + float(first), y + float(first + count)};
}

// Rows [from, to) of the screen of a picture whose top-left corner is at (x, y), 1:1.
void drawrows(plat::Canvas& c, const Rimg& img, float x, float y, float from, float to,
              plat::Argb colour) {
  from = std::max(from, y);
  to = std::min(to, y + float(img.height));
  if (to <= from) return;
  c.texMap(plat::TexSource::image(img.id), {0, from - y, float(img.width), to - from},
           plat::rectQuad({x, from, float(img.width), to - from}), plat::sameColour(colour),
           plat::BlendMode::normal);
}

// The parallax picture, left out where the main picture will cover it: in most rooms the
// parallax shows only through the main picture's windows and sky.
void drawparallax(plat::Canvas* c, const Rroom& room) {
  const float x = viewx(room.position.X / 2), y = viewy(room.position.Y / 2);
  const rowspan cover = maincover(c, room);
  const Rimg* img = cover.bottom > cover.top ? ownsizepicture(c, room.paraimage) : nullptr;
  if (!img) {
    const int32_t slot = imageindex(kRoomImagePrefix, room.paraimage, false);
    if (slot >= 1) drawslotat(c, slot, x, y, roomlightcolour(room));
    return;
  }
  drawrows(*c, *img, x, y, y, cover.top, roomlightcolour(room));
  drawrows(*c, *img, x, y, cover.bottom, y + float(img->height), roomlightcolour(room));
}

void drawmainimage(plat::Canvas* c, const Rroom& room) {
  int32_t slot = imageindex(kRoomImagePrefix, room.mainimage, false);
  if (slot < 1) return;
  plat::Argb colour = state().effects.blackroom ? kOpaqueBlack : roomlightcolour(room);
  drawslotat(c, slot, viewx(room.position.X), viewy(room.position.Y), colour);
}

void drawparticles() {
  const Engine& st = state();
  // An active particle is always among those in use.
  for (long long i : st.particles.inuse(1, kParticleSlots))
    if (st.particles.get(i).pactive) drawparticle(int32_t(i));
}

void drawshapetarget(plat::Canvas* c, const Rfxshape& shape, targetrun run) {
  drawtargetover(c, finishedslot(needtargets(run)), whitewithalpha((shape.strength & 0xFF) << 24));
}

void drawobject(int32_t slot) {
  Engine& st = state();
  st.drawobject = &currentroomrecord().objekt[slot];
  drawroomobject(slot, st.currentroom);
}

void drawinstance(int32_t index, bool mirrored) {
  Engine& st = state();
  st.drawchar = &st.roomchars[index];
  drawcharacter(index, mirrored);
}

void drawmovie(plat::Canvas* c) {
  const Rmovie& m = state().movie;
  if (!m.active || m.count <= 0 || !m.images.has(m.anipos)) return;
  const rectangle& d = m.display;
  drawslot(c, m.images.get(m.anipos),
           {float(d.Left), float(d.Top), float(d.Right), float(d.Bottom)}, kOpaqueWhite);
}

void drawroomtexts(const Rroom& room) {
  const Engine& st = state();
  // A shown line is always among those in use.
  for (long long i : st.textlines.inuse()) {
    const RTextline& t = st.textlines.get(i);
    if (t.binded != 1 || t.bindtext != room.name || !t.zeigen || t.showntext.empty()) continue;
    drawtext(t.showntext, roomtextcolour(t.farbe, room), t.fontnum, t.pos.x - room.position.X,
             t.pos.y - room.position.Y, 255, t.align);
  }
}

// The colours along a bolt chain: at its start, at the first inner point, on the inner
// segments, at its end.
struct chaincolours {
  plat::Argb start, first, inner, end;
};

// One chain of a bolt from its start through the inner points to its end. A bolt without inner
// points is one segment from start to end.
void drawchain(plat::Canvas& c, const Rlightning& b, const Arr<floatpoint, 1, 20>& points,
               const chaincolours& k) {
  auto line = [&c](const floatpoint& p, const floatpoint& q, plat::Argb cp, plat::Argb cq) {
    c.line({p.x, p.y}, {q.x, q.y}, cp, cq, plat::BlendMode::normal, true);
  };
  const int32_t n = std::clamp(b.boltpoints, 0, kBoltInnerPoints);
  if (n == 0) return line(b.boltstart, b.boltend, k.start, k.end);
  line(b.boltstart, points.get(1), k.start, k.first);
  for (int32_t i = 1; i < n; ++i) line(points.get(i), points.get(i + 1), k.inner, k.inner);
  line(points.get(n), b.boltend, k.inner, k.end);
}

void drawlightning(plat::Canvas* c) {
  if (!c) return;
  const Engine& st = state();
  for (int32_t i = 1; i <= kBolts; ++i) {
    const Rlightning& b = st.lightnings.get(i);
    if (!b.boltactive) continue;
    const plat::Argb colour = plat::Argb(swaprb(b.boltcolor));
    if (b.boltglow.get(1).x != kNoChain)
      drawchain(*c, b, b.boltglow, {colour, colour | 0x77000000u, colour | 0x88000000u, colour});
    const plat::Argb opaque = colour | 0xFF000000u;
    if (b.boltpath.get(1).x != kNoChain)
      drawchain(*c, b, b.boltpath, {opaque, opaque, opaque, opaque});
  }
}

void drawstep(plat::Canvas* c, const Rroom& room, const scenestep& s) {
  switch (s.kind) {
    case stepkind::parallax:
      drawparallax(c, room);
      break;
    case stepkind::particles:
      drawparticles();
      break;
    case stepkind::mainimage:
      drawmainimage(c, room);
      break;
    case stepkind::object:
      drawobject(s.index);
      break;
    case stepkind::floorshape:
      drawshapetarget(c, room.fxshape.get(s.index),
                      targetrun(int(targetrun::fxscreen1) + s.index - 1));
      break;
    case stepkind::mirrorshape:
      drawshapetarget(c, room.fxshape.get(s.index),
                      targetrun(int(targetrun::fxlayer1) + s.index - 1));
      break;
    case stepkind::character:
      drawinstance(s.index, s.mirrored);
      break;
    case stepkind::movie:
      drawmovie(c);
      break;
    case stepkind::roomtexts:
      drawroomtexts(room);
      break;
    case stepkind::lightning:
      drawlightning(c);
      break;
  }
}

}  // namespace

uint32_t roomtextcolour(colour farbe, const Rroom& room) {
  uint32_t result = 0;
  for (int32_t k = 0; k < 3; ++k) {  // red in the low byte, then green, then blue
    int64_t byte = (uint32_t(farbe) >> (8 * k)) & 0xFF;
    int64_t lit = roundratio(byte * lightbyte(room.lightist.get(k + 1)), 255);
    result |= uint32_t(lit) << (8 * k);
  }
  return result;
}

long double depthrow(const Rroomchar& instance) {
  const int32_t cell = state().walkcell;
  // A game always sets its cell size; before one is loaded, rows count in pixels.
  return (static_cast<long double>(instance.position.y) - instance.walkpixel.y) /
         (cell > 0 ? cell : 1);
}

int32_t depthlayer(long double row) {
  if (!(row >= 1)) return 1;  // NaN too
  if (row >= kDepthLayers) return kDepthLayers;
  long double whole = std::trunc(row);
  return int32_t(row - whole == 0.5L ? whole : roundreal(row));
}

sceneorder roomorder() {
  const Engine& st = state();
  const Rroom& room = st.rooms.get(st.currentroom);
  sceneorder order;
  if (!st.effects.blackroom) order.add({stepkind::parallax});
  addparticles(order, 4);
  order.add({stepkind::mainimage});
  addobjects(order, room, 0);
  for (int32_t k = 1; k <= 3 && st.fxshapesenabled; ++k) {
    const Rfxshape& shape = room.fxshape.get(k);
    if (shape.active && shape.style == 0) order.add({stepkind::floorshape, false, 0, int16_t(k)});
  }
  addparticles(order, 3);
  adddepthlayers(order, room);
  addparticles(order, 2);
  addobjects(order, room, 2);
  order.add({stepkind::movie});
  order.add({stepkind::roomtexts});
  order.add({stepkind::lightning});
  addparticles(order, 1);
  return order;
}

void drawroom() {
  plat::Canvas* c = plat::services().canvas;
  const sceneorder order = roomorder();
  const Rroom& room = currentroomrecord();
  for (const scenestep& s : order) drawstep(c, room, s);
}

}  // namespace eng
