#include "render/drawcharacters.h"

#include <algorithm>
#include <string>

#include "platform/canvas.h"
#include "platform/registry.h"
#include "render/drawhelpers.h"
#include "render/imagelookup.h"
#include "state/imageslots.h"
#include "state/mainvars.h"
#include "state/numbers.h"
#include "state/sourcedef.h"
#include "world/opposite.h"

namespace eng {

namespace {

constexpr double kSmallestZoom = 0.05;

// Where the frame hangs: standing on the foot point, or upside down below it as a reflection
// in the floor.
enum class placement { scene, floor };

// One drawing of an instance: which animation, at which zoom, flipped or not, and how far the
// wall-mirror pass moves it.
struct pose {
  int32_t animation = 0;
  double zoom = 1.0;
  bool flipped = false;
  int32_t shiftx = 0;
  int32_t shifty = 0;
  placement place = placement::scene;
};

// The walk-map row of the instance's foot, as a real number.
double footrow(const Rroomchar& rc) {
  return (double(rc.position.y) - double(rc.walkpixel.y)) / state().walkcell;
}

// The slot of one frame image under the instance's own key. The cache sits in the definition,
// which every instance of the character shares; a missing picture caches -1 and is looked up
// again the next time.
int32_t frameslot(const std::string& prefix, const std::string& name, int32_t& cached) {
  cached = frameimageslot(cached, prefix, name);
  return cached;
}

// Room light times instance light per channel, opaque.
plat::Argb lightcolour(const Rroomchar& rc) {
  const Rroom& room = shownroom();
  return 0xFF000000u | mixlight(rc.lightist[1], room.lightist.get(1)) << 16 |
         mixlight(rc.lightist[2], room.lightist.get(2)) << 8 |
         mixlight(rc.lightist[3], room.lightist.get(3));
}

// Draws the frame of `p.animation` of the instance. Scripts can set `aktion` and the frame
// counters to anything, and an instance may name no definition: such an instance shows nothing.
void drawpose(int32_t i, const Rroomchar& rc, const pose& p) {
  auto& definitions = state().characters;
  plat::Canvas* cv = plat::services().canvas;
  const int32_t a = p.animation;
  if (!cv || !definitions.has(rc.sourcenum) || a < 1 || a > 36) return;
  const int32_t f = rc.anipos[a];
  if (f < 1 || f > kFramesPerAnimation) return;
  if (!definitions.allocated(rc.sourcenum)) return;  // never loaded: no frames
  Rcharacter& def = definitions[rc.sourcenum];
  Rframe& cached = def.frame[(a - 1) * kFramesPerAnimation + f];
  const Rframe fr = cached;
  const Engine& st = state();
  const Rroom& room = shownroom();
  const double z = p.zoom;
  const double e = z > 1 ? z - 1 : 0;
  const int32_t cellwidth = def.width[a];
  int32_t mx = def.middle[a].X;
  const int32_t my = def.middle[a].Y;
  if (p.flipped) mx = cellwidth - mx;

  const plat::Argb colour = st.effects.blackroom ? 0xFFFFFFFFu : lightcolour(rc);
  const plat::BlendMode blend =
      st.effects.blackroom ? plat::BlendMode::eraser : plat::BlendMode::normal;
  const std::string prefix = "cha" + std::to_string(i);
  const int32_t footx = round32(rc.position.x) - round32(rc.walkpixel.x);
  const int32_t footy = round32(rc.position.y) - round32(rc.walkpixel.y);

  struct part {
    const std::string& name;
    int32_t& cache;
    int32_t x;
    int32_t y;
  } parts[2] = {{fr.image1, cached.image1num, fr.x1, fr.y1},
                {fr.image2, cached.image2num, fr.x2, fr.y2}};
  for (const part& pt : parts) {
    const int32_t s = frameslot(prefix, pt.name, pt.cache);
    if (s < 0) continue;
    const Rimg& img = st.images.get(s);
    if (img.id < 0) continue;
    int32_t ox = p.flipped ? cellwidth - pt.x - img.width : pt.x;
    // The offsets shrink towards the middle point, which stays on the foot.
    ox = int32_t(truncl((1 - z) * mx + z * ox));
    const int32_t oy = int32_t(truncl((1 - z) * my + z * pt.y));
    const float x =
        float(footx - room.position.X + ox - mx + st.shakex + st.slideoffset.X + p.shiftx);
    const float w = float(truncl(img.width * z));
    float y, h;
    if (p.place == placement::scene) {
      y = float(footy - room.position.Y + oy - my + st.shakey + st.slideoffset.Y + p.shifty);
      h = float(truncl(img.height * z));
    } else {
      // Mirrored about the foot line, raised a little, hanging downwards from its top edge.
      const int32_t top = footy + oy - my + st.shakey + st.slideoffset.Y;
      y = float(2 * footy - top - st.gameheight / 60 - room.position.Y);
      h = -float(truncl(img.height * z));
    }
    plat::Quad q = plat::rectQuad({x, y, w, h});
    if (p.flipped) {
      std::swap(q[0].x, q[1].x);
      std::swap(q[2].x, q[3].x);
    }
    // Above full size the source is cut short by the zoom's excess over 1 on its right and
    // bottom edge (half a pixel at 1.5); at full size or below it is the whole picture.
    const plat::RectF src{0, 0, float(img.width - e), float(img.height - e)};
    cv->texMap(plat::TexSource::image(img.id), src, q, plat::sameColour(colour), blend);
  }
}

// The scene and the floor reflection share the zoom: computed from the foot's row and kept in
// the instance, unless a script has frozen it.
void drawstored(int32_t i, bool mirrored, placement place) {
  auto& instances = state().roomchars;
  if (!instances.has(i)) return;
  Rroomchar& rc = instances[i];
  const double z = depthzoom(rc, footrow(rc));
  if (!rc.stopzoom) rc.zoom = z;
  pose p;
  p.animation = rc.aktion;
  p.zoom = rc.zoom;
  p.flipped = mirrored;
  p.place = place;
  drawpose(i, rc, p);
}

}  // namespace

double depthzoom(const Rroomchar& instance, double row) {
  const Rroom& room = shownroom();
  // Rows up to deepline1 get the smallest zoom, rows from deepline2 on the full size, the rows
  // between grow linearly.
  const double top = room.deepline1, bottom = room.deepline2;
  double z = 1.0;
  if (top >= row) z = bottom - top;
  if (top < row && row < bottom) z = bottom - row;
  if (bottom > row) z = 1 - zoomstep() * z;
  z = instance.charzoom_ist / 100.0 * z;
  if (sourcechar(instance).dontzoom) z = 1.0;
  return std::max(z, kSmallestZoom);
}

bool drawnmirrored(const Rroomchar& instance) {
  return instance.startdirection == 4 && !sourcechar(instance).useleft;
}

void drawcharacter(int32_t instance, bool mirrored) {
  drawstored(instance, mirrored, placement::scene);
}

void drawcharacterfx(int32_t instance, bool mirrored) {
  drawstored(instance, mirrored, placement::floor);
}

void drawcharactermirror(int32_t instance, int32_t offsetx, int32_t offsety, int32_t middle,
                         bool useroompos) {
  const auto& instances = state().roomchars;
  if (!instances.has(instance)) return;
  const Rroomchar& rc = instances.get(instance);
  if (rc.aktion < 1 || rc.aktion > 36) return;
  // The image stands as far behind the mirror line as the instance stands before it, so it is
  // zoomed for the reflected row and measured against the zoom at the line itself.
  const double foot = double(rc.position.y) - double(rc.walkpixel.y);
  const double row = footrow(rc);
  const double d = foot - double(middle) * state().walkcell;  // (row - middle) in pixels
  const double zm = depthzoom(rc, 2.0 * middle - row);
  const double zb = depthzoom(rc, middle);
  pose p;
  p.animation = oppositeanimation(rc.aktion, rc.sourcenum, rc.speaktime);
  p.zoom = zm;
  p.flipped = charflagtest(rc.sourcenum, rc.startdirection);
  p.shifty = int32_t(truncl(offsety - zm / zb * d - d));
  p.shiftx = offsetx;
  if (useroompos) {
    const int32_t w =
        shownroom().width / 2 - round32(double(rc.position.x) - double(rc.walkpixel.x));
    p.shiftx = w - round32(zm / zb * w);
  }
  drawpose(instance, rc, p);
}

}  // namespace eng
