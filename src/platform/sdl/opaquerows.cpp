#include "platform/sdl/opaquerows.h"

#include <algorithm>
#include <cmath>

namespace plat {

void OpaqueRows::add(int top, int bottom) {
  if (top >= bottom) return;
  std::vector<std::array<int, 2>> out;
  out.reserve(runs_.size() + 1);
  bool placed = false;
  for (const std::array<int, 2>& r : runs_) {
    if (r[1] < top) {
      out.push_back(r);
    } else if (r[0] > bottom) {
      if (!placed) out.push_back({top, bottom});
      placed = true;
      out.push_back(r);
    } else {  // overlapping or touching: one run
      top = std::min(top, r[0]);
      bottom = std::max(bottom, r[1]);
    }
  }
  if (!placed) out.push_back({top, bottom});
  runs_ = std::move(out);
}

void OpaqueRows::remove(int top, int bottom) {
  if (top >= bottom || runs_.empty()) return;
  std::vector<std::array<int, 2>> out;
  out.reserve(runs_.size() + 1);
  for (const std::array<int, 2>& r : runs_) {
    if (r[1] <= top || r[0] >= bottom) {
      out.push_back(r);
      continue;
    }
    if (r[0] < top) out.push_back({r[0], top});
    if (r[1] > bottom) out.push_back({bottom, r[1]});
  }
  runs_ = std::move(out);
}

bool OpaqueRows::covers(int top, int bottom) const {
  if (top >= bottom) return true;
  for (const std::array<int, 2>& r : runs_)
    if (r[0] <= top && r[1] >= bottom) return true;
  return false;
}

bool oneToOne(const Quad& q, const RectF& texels) {
  const float x0 = q[0].x, y0 = q[0].y, x1 = q[2].x, y1 = q[2].y;
  if (q[1].x != x1 || q[1].y != y0 || q[3].x != x0 || q[3].y != y1) return false;
  if (x0 != std::floor(x0) || y0 != std::floor(y0) || x1 <= x0 || y1 <= y0) return false;
  // Texel positions within a thousandth of a texel (they come from normalised coordinates).
  auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
  return whole(texels.x) && whole(texels.y) && std::fabs(texels.w - (x1 - x0)) < 1e-3f &&
         std::fabs(texels.h - (y1 - y0)) < 1e-3f;
}

namespace {

// The source alpha over the pixels a draw covers.
enum class alpha { zero, one, binary, partial };

bool uprightrect(const Quad& q) {
  return q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x;
}

// The source's opaque rows a sample may rely on: with filtering, a sample half a texel from a
// row's centre blends in the next row, so a run loses its edge rows, except at the texture's edge
// (where the sampler repeats the edge row).
OpaqueRows samplerows(const AlphaDraw& d) {
  OpaqueRows rows;
  for (const std::array<int, 2>& r : d.source->runs()) {
    const int top = d.filtered && r[0] > 0 ? r[0] + 1 : r[0];
    const int bottom = d.filtered && r[1] < d.sourceheight ? r[1] - 1 : r[1];
    rows.add(top, bottom);
  }
  return rows;
}

// The target rows [top, bottom) of the draw in which every covered pixel takes source alpha 1,
// and the source alpha over the other covered pixels.
struct sourcealpha {
  OpaqueRows sure;
  alpha rest = alpha::partial;
};

sourcealpha textured(const AlphaDraw& d, int top, int bottom) {
  sourcealpha out;
  out.rest = d.sourcebinary && !d.filtered ? alpha::binary : alpha::partial;
  const OpaqueRows rows = samplerows(d);
  const RectF& s = d.srcrect;
  const Quad& q = d.corners;
  const float y0 = q[0].y;
  // Rows drawn one to one, top down: each target row shows one source row.
  if (uprightrect(q) && s.h > 0 && q[3].y - y0 == s.h && y0 == std::floor(y0) &&
      s.y == std::floor(s.y)) {
    const int shift = int(y0) - int(s.y);
    for (const std::array<int, 2>& r : rows.runs())
      out.sure.add(std::max(r[0] + shift, top), std::min(r[1] + shift, bottom));
    return out;
  }
  // Any other mapping samples within the source rectangle's rows.
  const float sy0 = std::min(s.y, s.y + s.h), sy1 = std::max(s.y, s.y + s.h);
  if (rows.covers(int(std::floor(sy0)), int(std::ceil(sy1)))) {
    out.sure.add(top, bottom);
    out.rest = alpha::one;
  }
  return out;
}

sourcealpha classify(const AlphaDraw& d, int top, int bottom) {
  bool none = true, full = true;
  for (Argb c : d.colours) {
    none = none && (c >> 24) == 0;
    full = full && (c >> 24) == 0xFF;
  }
  sourcealpha out;
  if (none) {
    out.rest = alpha::zero;
  } else if (full && !d.source) {
    out.sure.add(top, bottom);
    out.rest = alpha::one;
  } else if (full) {
    out = textured(d, top, bottom);
  }
  return out;
}

// Takes rows [top, bottom) out of the target, except those in `keep`.
void lower(OpaqueRows& target, int top, int bottom, const OpaqueRows& keep) {
  int from = top;
  for (const std::array<int, 2>& r : keep.runs()) {
    target.remove(from, std::min(r[0], bottom));
    from = std::max(from, r[1]);
  }
  target.remove(from, bottom);
}

}  // namespace

// The alpha of each mode (blend factors in canvassdl.cpp), over an opaque destination:
//   normal, source colour:  a² + (1 - a)  stays 1 for a source alpha a of 0 or 1, becomes 1 at 1;
//   add, source-colour add: a² + 1        stays 1;
//   multiply:               a             stays 1 only at 1;
//   shadow, inverse multiply, eraser: 1 - a  stays 1 only at 0.
void noteDraw(OpaqueRows& target, int width, int height, const AlphaDraw& d) {
  float miny = d.corners[0].y, maxy = miny, minx = d.corners[0].x, maxx = minx;
  for (const PointF& p : d.corners) {
    miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
  }
  // Every row the draw may touch, and the rows whose pixel centres it covers.
  const int top = std::clamp(int(std::floor(miny)), 0, height);
  const int bottom = std::clamp(int(std::ceil(maxy)), 0, height);
  const int ctop = std::clamp(int(std::ceil(miny - 0.5f)), 0, height);
  const int cbottom = std::clamp(int(std::ceil(maxy - 0.5f)), 0, height);
  if (top >= bottom) return;
  const int m = int(d.blend);
  const BlendMode blend = m >= 0 && m < blendmodecount ? d.blend : BlendMode::normal;
  if (blend == BlendMode::add || blend == BlendMode::srccoloradd) return;
  const sourcealpha a = classify(d, top, bottom);
  switch (blend) {
    case BlendMode::normal:
    case BlendMode::srccolor:
      if (a.rest == alpha::partial) lower(target, top, bottom, a.sure);
      // A draw across the whole width makes its sure rows opaque.
      if (uprightrect(d.corners) && minx <= 0 && maxx >= float(width))
        for (const std::array<int, 2>& r : a.sure.runs())
          target.add(std::max(r[0], ctop), std::min(r[1], cbottom));
      break;
    case BlendMode::multiply:
      lower(target, top, bottom, a.sure);
      break;
    default:  // shadow, inverse multiply, eraser
      if (a.rest != alpha::zero) target.remove(top, bottom);
      break;
  }
}

}  // namespace plat
