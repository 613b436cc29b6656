/*
 * Records each canvas call as a CanvasCall tagged with the surface bound at that moment, and turns
 * one into a text line. Every override goes through record(), which appends the entry and fills op
 * and surface, and the override then sets the fields its op uses. The target bookkeeping still
 * runs in NullCanvas. The order around that call decides the recorded surface: begin calls record
 * after the push, so they show the surface just bound, and end calls record before the pop, so
 * they show the one being left.
 */
#include "platform/doubles/canvasrecord.h"

#include <cstdio>

namespace plat {
namespace {

std::string num(float v) {
  char buf[32];
  // %g keeps numbers short: 0.5 prints as 0.5 and 800 as 800, so golden lists stay readable.
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string hex(Argb c) {
  char buf[16];
  // Always eight hex digits, so 0xff000000 prints as ff000000 and zero prints as 00000000.
  std::snprintf(buf, sizeof buf, "%08x", c);
  return buf;
}

}  // namespace

std::string CanvasCall::text() const {
  std::string s = op + " surface=" + std::to_string(surface);
  if (op == "createtarget" || op == "freetarget" || op == "begintarget" || op == "writetarget")
    s += " target=" + std::to_string(target);
  if (op == "begintarget") s += flag ? " clear=" + hex(clearcolour) : " noclear";
  if (op == "texmap") {
    s += source.kind == TexSource::Kind::image ? " image=" : " fromtarget=";
    s += std::to_string(source.index);
    if (!imagekey.empty()) s += "(" + imagekey + ")";
    s += " src=" + num(srcrect.x) + "," + num(srcrect.y) + "," + num(srcrect.w) + "," +
         num(srcrect.h);
  }
  if (op == "texmap" || op == "fillquad" || op == "framequad" || op == "line") {
    s += " corners=";
    // A line prints only its two ends, although line() fills all four corner fields.
    int n = op == "line" ? 2 : 4;
    for (int i = 0; i < n; ++i) s += "(" + num(corners[i].x) + "," + num(corners[i].y) + ")";
    s += " colours=";
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + hex(colours[i]);
    s += std::string(" blend=") + blendName(blend);
  }
  if (op == "line" && flag) s += " smooth";
  if (op == "filtering") s += flag ? " on" : " off";
  return s;
}

CanvasCall& RecordingCanvas::record(const std::string& op) {
  // The reference is valid only until the next record(), because emplace_back may move the
  // vector's elements.
  CanvasCall& c = calls_.emplace_back();
  c.op = op;
  c.surface = currentSurface();
  return c;
}

std::vector<CanvasCall> RecordingCanvas::callsOf(const std::string& op) const {
  std::vector<CanvasCall> out;
  for (const CanvasCall& c : calls_)
    if (c.op == op) out.push_back(c);
  return out;
}

int RecordingCanvas::createTarget(int width, int height) {
  // The null canvas runs first, so the entry records the returned index (-1 on failure), and
  // srcrect carries the requested size.
  int index = NullCanvas::createTarget(width, height);
  CanvasCall& c = record("createtarget");
  c.target = index;
  c.srcrect = {0, 0, float(width), float(height)};
  return index;
}

void RecordingCanvas::freeTarget(int index) {
  record("freetarget").target = index;
  NullCanvas::freeTarget(index);
}

void RecordingCanvas::beginTarget(int index, Argb colour, bool clear) {
  NullCanvas::beginTarget(index, colour, clear);
  CanvasCall& c = record("begintarget");
  c.target = index;
  c.flag = clear;
  c.clearcolour = colour;
}

void RecordingCanvas::endTarget() {
  record("endtarget");
  NullCanvas::endTarget();
}

void RecordingCanvas::writeTarget(int index, const std::vector<Argb>& pixels) {
  CanvasCall& c = record("writetarget");
  c.target = index;
  c.pixels = pixels;
}

void RecordingCanvas::beginScreen() {
  NullCanvas::beginScreen();
  record("beginscreen");
}

void RecordingCanvas::endScreen() {
  record("endscreen");
  NullCanvas::endScreen();
}

void RecordingCanvas::texMap(TexSource src, const RectF& srcrect, const Quad& corners,
                             const Colours4& colours, BlendMode blend) {
  CanvasCall& c = record("texmap");
  c.source = src;
  // A picture source also records its key, looked up through images(). A target source leaves
  // imagekey empty.
  if (src.kind == TexSource::Kind::image) c.imagekey = images().key(src.index);
  c.srcrect = srcrect;
  c.corners = corners;
  c.colours = colours;
  c.blend = blend;
}

void RecordingCanvas::fillQuad(const Quad& corners, const Colours4& colours, BlendMode blend) {
  CanvasCall& c = record("fillquad");
  c.corners = corners;
  c.colours = colours;
  c.blend = blend;
}

void RecordingCanvas::frameQuad(const Quad& corners, const Colours4& colours, BlendMode blend) {
  CanvasCall& c = record("framequad");
  c.corners = corners;
  c.colours = colours;
  c.blend = blend;
}

void RecordingCanvas::line(PointF a, PointF b, Argb ca, Argb cb, BlendMode blend, bool smooth) {
  CanvasCall& c = record("line");
  // The ends fill the four corner fields as a, b, b, a, matching the colours below.
  c.corners = {a, b, b, a};
  c.colours = {ca, cb, cb, ca};
  c.blend = blend;
  c.flag = smooth;
}

void RecordingCanvas::setFiltering(bool on) { record("filtering").flag = on; }

}  // namespace plat
