// Which rows of a render target are certainly opaque from edge to edge, worked out from what is
// drawn into it. A window pass may draw a frame straight to the screen only when that frame
// hides whatever the window held before; a frame with see-through pixels shows the last frames
// through them, so the pass must draw over the kept window surface instead.
//
// The note is on the safe side: a row it calls opaque is opaque, a row it does not may be too.
#pragma once

#include <array>
#include <vector>

#include "platform/canvas.h"

namespace plat {

// A set of rows as sorted, separate runs [top, bottom).
class OpaqueRows {
 public:
  void clear() { runs_.clear(); }
  void add(int top, int bottom);
  void remove(int top, int bottom);
  // Whether every row of [top, bottom) is in the set (true for an empty range).
  bool covers(int top, int bottom) const;
  const std::vector<std::array<int, 2>>& runs() const { return runs_; }

 private:
  std::vector<std::array<int, 2>> runs_;
};

// One drawing as the opacity note sees it.
struct AlphaDraw {
  Quad corners;
  Colours4 colours;
  BlendMode blend = BlendMode::normal;
  // The source of a textured draw (null for a plain fill): its opaque rows, its size, the part
  // drawn (mirrored when its width or height is negative), whether every pixel of it is either
  // opaque or clear, and whether it is sampled with filtering.
  const OpaqueRows* source = nullptr;
  int sourcewidth = 0, sourceheight = 0;
  RectF srcrect;
  bool sourcebinary = false;
  bool filtered = false;
};

// The opaque rows of a target of width × height after the draw.
void noteDraw(OpaqueRows& target, int width, int height, const AlphaDraw& draw);

// Whether a quad maps a source rectangle given in texels one to one onto whole pixels: an
// upright rectangle at whole pixels, as big as the part of the texture it shows, which starts at a
// whole texel. Every pixel centre then falls on a texel centre.
bool oneToOne(const Quad& corners, const RectF& texels);

}  // namespace plat
