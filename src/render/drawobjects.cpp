#include "render/drawobjects.h"

#include <algorithm>
#include <cmath>

#include "platform/registry.h"
#include "render/drawhelpers.h"
#include "render/text.h"
#include "state/fontnumber.h"
#include "state/imageslots.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/sourcedef.h"
#include "world/inventorygrid.h"

namespace eng {

namespace {

constexpr int32_t kItemFramesPerState = 25;

// The look of each room role: image prefix, and whether the screen shake and the room slide
// move its objects.
struct RoleLook {
  const char* prefix;
  bool shake;
  bool slide;
};

constexpr RoleLook kRoleLook[] = {
    {"sub", true, false},            // ObjectRole::sub
    {"coi", true, false},            // ObjectRole::coin
    {"tas", false, false},           // ObjectRole::taskbar
    {"any", false, false},           // ObjectRole::any
    {kRoomImagePrefix, true, true},  // ObjectRole::ordinary
};

const RoleLook& lookof(ObjectRole role) { return kRoleLook[int(role)]; }

// The object's own light bytes, no alpha.
uint32_t objectlight(const Rroomobj& ro) {
  return (lowbyte(ro.lightist[1]) << 16) + (lowbyte(ro.lightist[2]) << 8) + lowbyte(ro.lightist[3]);
}

uint32_t transparencyalpha() { return uint32_t(state().transparency) & 0xFF000000u; }

// A dark room shows its objects as shadows; a `drawadd` object shines with its own light,
// whatever the room's; every other object is lit by the room.
uint32_t ordinarycolour(const Rroomobj& ro, const Robj& def) {
  Engine& st = state();
  if (st.effects.blackroom) return 0xFF000000u;
  if (def.drawadd) return 0xFF000000u + objectlight(ro);
  const Rroom& room = st.rooms.get(st.currentroom);
  return 0xFF000000u + (mixlight(ro.lightist[1], room.lightist[1]) << 16) +
         (mixlight(ro.lightist[2], room.lightist[2]) << 8) +
         mixlight(ro.lightist[3], room.lightist[3]);
}

plat::Argb objectcolour(ObjectRole role, const Rroomobj& ro, const Robj& def) {
  Engine& st = state();
  switch (role) {
    case ObjectRole::sub:
      return objectlight(ro) + (uint32_t(st.subroomalpha) << 24);
    case ObjectRole::coin:
      return objectlight(ro) + (uint32_t(st.coinroomalpha) << 24);
    case ObjectRole::taskbar:
    case ObjectRole::any:
      return objectlight(ro) + transparencyalpha();
    case ObjectRole::ordinary:
      return ordinarycolour(ro, def);
  }
  return 0;
}

plat::BlendMode objectblend(ObjectRole role, const Robj& def) {
  if (role == ObjectRole::ordinary && state().effects.blackroom) return plat::BlendMode::shadow;
  return def.drawadd ? plat::BlendMode::add : plat::BlendMode::normal;
}

// The slot of one of the two images of frame `entry` of definition `def`, with the frame's
// cache brought up to date. The cache lives in the shared definition, which is only written
// when the slot changed (a named image means the frame's storage exists).
int32_t cachedimage(int32_t def, const Rframe& fr, int32_t entry, bool second,
                    const std::string& prefix) {
  const std::string& name = second ? fr.image2 : fr.image1;
  if (name.empty()) return -1;
  int32_t cached = second ? fr.image2num : fr.image1num;
  int32_t slot = frameimageslot(cached, prefix, name);
  if (slot != cached) {
    Rframe& w = state().objects[def].frame[entry];
    (second ? w.image2num : w.image1num) = slot;
  }
  return slot;
}

// Entry of frame `pos` of state `s` in a definition's frame table; 0 when either lies outside
// what the table holds (a script may set any number), so the caller draws nothing.
int32_t frameentry(int32_t s, int32_t pos) {
  if (s < 1 || s > 10 || pos < 1 || pos > kFramesPerAnimation) return 0;
  return (s - 1) * kFramesPerAnimation + pos;
}

void drawstackcount(int32_t count, float left, float top, float iw, uint8_t alpha) {
  std::string text = inttostr(count);
  float x = left + iw - float(textwidth(text, kSystemFont));
  drawtext(text, uint32_t(state().infotextcolor), kSystemFont, x, top - 2, alpha, 0);
}

}  // namespace

int32_t itemimage(int32_t item) {
  const RItem& it = state().items.get(item);
  int32_t s = it.zustand;
  if (s < 1 || s > 10) return -1;
  int32_t pos = it.ani_pos[s];
  if (pos < 1 || pos > kItemFramesPerState) return -1;
  return imageindex("ite", it.frame.get(50 * (s - 1) + 2 * pos - 1), false);
}

ObjectRole objectrole(int32_t room) {
  const Engine& st = state();
  if (room == st.subroomindex) return ObjectRole::sub;
  if (room == st.coinroomindex) return ObjectRole::coin;
  if (room == st.taskbarroomindex) return ObjectRole::taskbar;
  if (room == st.anyroomindex) return ObjectRole::any;
  return ObjectRole::ordinary;
}

void drawroomobject(int32_t slot, int32_t room) {
  Engine& st = state();
  plat::Canvas* canvas = plat::services().canvas;
  const Rroomobj* ro = st.drawobject;
  if (!canvas || !ro || !st.rooms.has(room)) return;
  int32_t s = ro->zustand;
  int32_t entry = frameentry(s, s >= 1 && s <= 10 ? ro->ani_pos[s] : 0);
  if (entry == 0) return;
  // An object whose source names no definition reads the empty one, which has no images.
  const Robj& def = sourceobj(*ro);
  const Rframe& fr = def.frame.get(entry);

  ObjectRole role = objectrole(room);
  const RoleLook& look = lookof(role);
  const point& roompos = st.rooms.get(room).position;
  double x = double(ro->position.x) - roompos.X, y = double(ro->position.y) - roompos.Y;
  if (look.shake) x += st.shakex, y += st.shakey;
  if (look.slide) x += st.slideoffset.X, y += st.slideoffset.Y;
  if (role == ObjectRole::coin) x += st.coinpos.X, y += st.coinpos.Y;
  if (role == ObjectRole::taskbar) y += st.gameheight - st.taskbarheight + st.taskbarslide;

  plat::Argb colour = objectcolour(role, *ro, def);
  plat::BlendMode blend = objectblend(role, def);
  const int32_t offsets[2][2] = {{fr.x1, fr.y1}, {fr.x2, fr.y2}};
  for (int k = 0; k < 2; ++k) {
    int32_t img = cachedimage(ro->sourcenum, fr, entry, k == 1, look.prefix);
    if (img == -1) continue;
    drawimageat(*canvas, img, float(x + offsets[k][0]), float(y + offsets[k][1]), colour, blend);
  }
}

void drawparticle(int32_t index) {
  Engine& st = state();
  plat::Canvas* canvas = plat::services().canvas;
  const Rparticle& p = st.particles.get(index);
  if (!canvas || !st.objects.has(p.pobject)) return;
  int32_t s = p.pstate;
  int32_t entry = frameentry(s, s >= 1 && s <= 10 ? p.pframe[s] : 0);
  if (entry == 0) return;
  const Robj& def = st.objects.get(p.pobject);
  const Rframe& fr = def.frame.get(entry);
  plat::Argb colour =
      def.drawadd ? 0xFFFFFFFFu : roomlightcolour(state().rooms.get(state().currentroom));
  plat::BlendMode blend = def.drawadd ? plat::BlendMode::add : plat::BlendMode::normal;

  const double c = std::cos(p.pangle), sn = std::sin(p.pangle);
  const int32_t offsets[2][2] = {{fr.x1, fr.y1}, {fr.x2, fr.y2}};
  for (int k = 0; k < 2; ++k) {
    int32_t slot = cachedimage(p.pobject, fr, entry, k == 1, "par");
    if (slot == -1) continue;
    const Rimg& img = st.images.get(slot);
    if (img.id < 0) continue;
    // The quad turns about the picture's centre (w div 2, h div 2), which sits on the particle.
    double cx = double(roundl(p.px)) + offsets[k][0], cy = double(roundl(p.py)) + offsets[k][1];
    double l = -(img.width / 2), t = -(img.height / 2);
    double r = l + img.width, b = t + img.height;
    auto turn = [&](double px, double py) {
      return plat::PointF{float(cx + px * c - py * sn), float(cy + px * sn + py * c)};
    };
    plat::Quad q = {turn(l, t), turn(r, t), turn(r, b), turn(l, b)};
    canvas->texMap(plat::TexSource::image(img.id), {0, 0, float(img.width), float(img.height)}, q,
                   plat::sameColour(colour), blend);
  }
}

void drawinventory(const std::string& player, int32_t room, int32_t barheight, int32_t slide,
                   uint32_t colour, uint8_t alpha, int32_t offsetx, int32_t offsety) {
  Engine& st = state();
  plat::Canvas* canvas = plat::services().canvas;
  if (!canvas || !st.rooms.has(room)) return;
  const ShownInventory inv = showninventory(player);
  if (!inv.names) return;
  const Rroom& rm = st.rooms.get(room);
  int32_t base = objectrole(room) == ObjectRole::taskbar ? st.gameheight : 0;
  int32_t iw = round32(rm.itemwidth / 0.02), ih = round32(rm.itemheight / 0.02);
  int32_t sp = rm.itemspacing;
  for (const GridCell& cell :
       visiblecells(int64_t(inv.names->size()), inv.scroll, rm.itemmap.Right, rm.itemmap.Bottom)) {
    const int64_t c = cell.i, r = cell.j, n = cell.n;
    float left =
        float(rm.itemmap.Left + offsetx + 30 + (c - 1) * (int64_t(sp) + iw) - rm.position.X);
    float top = float(rm.itemmap.Top + offsety + 5 + (r - 1) * (int64_t(sp) + ih) - rm.position.Y -
                      barheight + slide + base);
    int32_t item = itemnamed((*inv.names)[size_t(n - 1)]);
    int32_t slot = item ? itemimage(item) : -1;
    const Rimg& img = st.images.get(slot);
    if (slot != -1 && img.id >= 0)
      canvas->texMap(plat::TexSource::image(img.id), {0, 0, float(img.width), float(img.height)},
                     plat::rectQuad({left, top, float(iw), float(ih)}), plat::sameColour(colour),
                     plat::BlendMode::normal);
    // A counts list shorter than the names shows no number for the entries it lacks.
    if (st.stackitems && n <= inv.counts->Count() && inv.counts->Get(int32_t(n - 1)) >= 2)
      drawstackcount(inv.counts->Get(int32_t(n - 1)), left, top, float(iw), alpha);
  }
}

}  // namespace eng
