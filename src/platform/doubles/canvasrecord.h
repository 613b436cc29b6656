// A canvas that records every call with the surface it went to, for tests of the renderers
// and the frame loop: what was drawn where, from which picture or target, in which colours
// and blend. Targets, sizes and pictures behave as on the null canvas.
#pragma once

#include <string>
#include <vector>

#include "platform/doubles/canvasnull.h"

namespace plat {

struct CanvasCall {
  std::string op;  // createtarget, freetarget, begintarget, endtarget, writetarget,
                   // beginscreen, endscreen, texmap, fillquad, framequad, line, filtering
  int surface = NullCanvas::nosurface;  // where it drew (target, screen or none)
  int target = -1;                      // the target an op on targets names
  TexSource source{};
  std::string imagekey;  // key of the source picture of a texmap
  RectF srcrect{};
  Quad corners{};
  Colours4 colours{};
  BlendMode blend = BlendMode::normal;
  bool flag = false;         // clear of begintarget, smooth of line, on of filtering
  std::vector<Argb> pixels;  // what writetarget wrote
  Argb clearcolour = 0;

  // One readable line, for failure messages and golden lists.
  std::string text() const;
};

class RecordingCanvas : public NullCanvas {
 public:
  using NullCanvas::NullCanvas;

  std::string description() const override { return "recording canvas"; }

  int createTarget(int width, int height) override;
  void freeTarget(int index) override;
  void beginTarget(int index, Argb colour, bool clear) override;
  void endTarget() override;
  void writeTarget(int index, const std::vector<Argb>& pixels) override;
  void beginScreen() override;
  void endScreen() override;

  void texMap(TexSource src, const RectF& srcrect, const Quad& corners, const Colours4& colours,
              BlendMode blend) override;
  void fillQuad(const Quad& corners, const Colours4& colours, BlendMode blend) override;
  void frameQuad(const Quad& corners, const Colours4& colours, BlendMode blend) override;
  void line(PointF a, PointF b, Argb ca, Argb cb, BlendMode blend, bool smooth) override;
  void setFiltering(bool on) override;

  const std::vector<CanvasCall>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }
  // The calls with the given op, in order.
  std::vector<CanvasCall> callsOf(const std::string& op) const;

 private:
  CanvasCall& record(const std::string& op);
  std::vector<CanvasCall> calls_;
};

}  // namespace plat
