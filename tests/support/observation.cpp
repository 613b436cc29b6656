/*
 * Files what an engine showed and heard under the tick it belongs to, counted from a base, as text
 * lines, and compares two such records. begin drains what the canvas and the SoundLog already
 * hold. afterframe must then run after each frame to move new sound events and canvas calls into
 * bytick. firstdifference walks both maps in tick order, renaming render targets on each side by
 * first appearance, and reports the first tick whose sounds, drawn flag or calls differ.
 */
#include "support/observation.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <cstdio>
#include <stdexcept>
#include <sstream>
#include <utility>

#include "platform/doubles/canvasrecord.h"

namespace testing_support {

namespace {

SoundLog& soundlog(HeadlessEngine& engine) {
  // A sound system other than a SoundLog stops the test at once with logic_error.
  auto* log = dynamic_cast<SoundLog*>(engine.sound.get());
  if (!log) throw std::logic_error("an observed engine needs a SoundLog for its sound");
  return *log;
}

std::string num(float v) {
  char buf[32];
  // to_chars with no precision writes the shortest text that reads back as the same float, so
  // equal floats always print alike.
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, end);
}

std::string hex(plat::Argb c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08x", c);
  return buf;
}

// FNV-1a over the pixels a target was written with.
std::string digest(const std::vector<plat::Argb>& pixels) {
  uint64_t h = 1469598103934665603ULL;
  for (plat::Argb p : pixels) h = (h ^ p) * 1099511628211ULL;
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace

void Observation::begin(HeadlessEngine& engine, unsigned long long base) {
  base_ = base;
  bytick.clear();
  if (plat::RecordingCanvas* canvas = engine.canvas()) canvas->clearCalls();
  // take() drains the events recorded so far and drops them, so only later ones reach bytick.
  soundlog(engine).take();
  playingatbegin = soundlog(engine).playingnow();
  // base_ is set first because ticks() counts from it; the next frame is filed against this count.
  lastticks_ = ticks(engine);
}

unsigned long long Observation::firstdrawn() const {
  // bytick is ordered by tick, so the first drawn entry is the earliest; with entries 3 and 4 and
  // neither drawn, the result is 5.
  for (const auto& [t, tick] : bytick)
    if (tick.drawn) return t;
  return bytick.empty() ? 0 : bytick.rbegin()->first + 1;
}

unsigned long long Observation::ticks(const HeadlessEngine& engine) const {
  return engine.tickstotal() - base_;
}

void Observation::leaveout(const std::string& file) {
  auto of = [&file](const std::string& line) {
    // A line matches when it is the file name or ends in a space followed by the name, so leaving
    // out hit.wav drops "x hit.wav" but keeps "x bighit.wav".
    return line == file || (line.size() > file.size() &&
                            line.compare(line.size() - file.size(), file.size(), file) == 0 &&
                            line[line.size() - file.size() - 1] == ' ');
  };
  std::erase_if(playingatbegin, of);
  for (auto& [t, tick] : bytick) std::erase_if(tick.sounds, of);
}

// A target by its canvas index between two "@": the comparison names it by the order it first
// appears in what is compared (see named below).
std::string Observation::target(int index) {
  if (index == plat::NullCanvas::screensurface) return "screen";
  if (index == plat::NullCanvas::nosurface) return "none";
  return "@" + std::to_string(index) + "@";
}

std::string Observation::described(const plat::CanvasCall& c) {
  std::string s = c.op + " on " + target(c.surface);
  if (c.op == "begintarget" || c.op == "writetarget") s += " target=" + target(c.target);
  if (c.op == "begintarget") s += c.flag ? " clear=" + hex(c.clearcolour) : " noclear";
  if (c.op == "writetarget") s += " pixels=" + digest(c.pixels);
  if (c.op == "texmap") {
    s += c.source.kind == plat::TexSource::Kind::image ? " image=" + c.imagekey
                                                       : " from=" + target(c.source.index);
    s += " src=" + num(c.srcrect.x) + "," + num(c.srcrect.y) + "," + num(c.srcrect.w) + "," +
         num(c.srcrect.h);
  }
  // A line has two corners and a quad four, so only the corners a call uses reach its text.
  if (c.op == "texmap" || c.op == "fillquad" || c.op == "framequad" || c.op == "line") {
    const int n = c.op == "line" ? 2 : 4;
    s += " at=";
    for (int i = 0; i < n; ++i) s += "(" + num(c.corners[i].x) + "," + num(c.corners[i].y) + ")";
    s += " colours=";
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + hex(c.colours[i]);
    s += std::string(" blend=") + plat::blendName(c.blend);
  }
  if (c.op == "line" && c.flag) s += " smooth";
  if (c.op == "filtering") s += c.flag ? " on" : " off";
  return s;
}

void Observation::afterframe(HeadlessEngine& engine) {
  for (const SoundLog::Event& e : soundlog(engine).take())
    bytick[e.tick >= base_ ? e.tick - base_ : 0].sounds.push_back(e.what);
  plat::RecordingCanvas* canvas = engine.canvas();
  if (!canvas) return;
  // A frame draws what the ticks before it left: it is kept under the ticks run when it began,
  // which are those run now less the ones it ran itself after drawing.
  const unsigned long long drawnat = std::exchange(lastticks_, ticks(engine));
  // lastticks_ has already moved on, so a frame with no calls leaves no entry and shifts nothing
  // after it.
  if (canvas->calls().empty()) return;
  Tick& t = bytick[drawnat];
  // Later frames at a tick already drawn are dropped, though their calls are still cleared below.
  if (!t.drawn) {
    t.drawn = true;
    for (const plat::CanvasCall& c : canvas->calls()) {
      // Targets made and freed are the canvas's upkeep, not what is shown: an engine that made a
      // target earlier for a game played before has it already.
      if (c.op == "createtarget" || c.op == "freetarget") continue;
      t.calls.push_back(described(c));
    }
  }
  canvas->clearCalls();
}

namespace {

// A line with its targets named T1, T2 ... in the order they first appear in `order`'s lines.
std::string named(const std::string& line, std::map<std::string, int>& order) {
  // order is shared by all lines of one side, so a target keeps its name across ticks: with an
  // empty map, "texmap on @7@ from=@3@" becomes "texmap on T1 from=T2", and a later @3@ is T2
  // again.
  std::string out;
  std::size_t at = 0;
  while (true) {
    const std::size_t open = line.find('@', at);
    const std::size_t close = open == std::string::npos ? open : line.find('@', open + 1);
    // A lone @ without a partner ends the search, and the rest of the line is copied unchanged.
    if (close == std::string::npos) break;
    out.append(line, at, open - at);
    auto [it, added] =
        order.try_emplace(line.substr(open, close + 1 - open), int(order.size()) + 1);
    out += "T" + std::to_string(it->second);
    at = close + 1;
  }
  out.append(line, at);
  return out;
}

std::vector<std::string> named(const std::vector<std::string>& lines,
                               std::map<std::string, int>& order) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const std::string& l : lines) out.push_back(named(l, order));
  return out;
}

std::string joined(const std::vector<std::string>& lines, const char* indent) {
  std::string out;
  for (const std::string& l : lines) out += std::string(indent) + l + "\n";
  return out.empty() ? std::string(indent) + "(nothing)\n" : out;
}

// The lines of two lists from the first that differs, a few of each.
std::string fromfirstdifferent(const std::vector<std::string>& a, const std::vector<std::string>& b,
                               const std::string& aname, const std::string& bname) {
  std::size_t k = 0;
  while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
  auto part = [k](const std::vector<std::string>& v) {
    std::vector<std::string> out;
    for (std::size_t i = k; i < v.size() && i < k + 4; ++i) out.push_back(v[i]);
    return out;
  };
  return "  from line " + std::to_string(k + 1) + " of " + std::to_string(a.size()) + " / " +
         std::to_string(b.size()) + ":\n  " + aname + ":\n" + joined(part(a), "    ") + "  " +
         bname + ":\n" + joined(part(b), "    ");
}

}  // namespace

std::string firstdifference(const Observation& a, const Observation& b, const std::string& aname,
                            const std::string& bname, unsigned long long from) {
  // Sounds playing at the start are compared only when the comparison starts at the beginning.
  if (from == 0 && a.playingatbegin != b.playingatbegin)
    return "sounds playing at the start differ:\n  " + aname + ":\n" +
           joined(a.playingatbegin, "    ") + "  " + bname + ":\n" +
           joined(b.playingatbegin, "    ");
  // none stands in for a tick that only one side recorded, so the other side is compared against
  // no sounds, no frame and no calls.
  static const Observation::Tick none;
  // Targets are named by the order they first appear in from `from` on, on each side.
  std::map<std::string, int> atargets, btargets;
  auto ia = a.bytick.lower_bound(from), ib = b.bytick.lower_bound(from);
  while (ia != a.bytick.end() || ib != b.bytick.end()) {
    // Taking the smaller key walks both maps together in tick order; each side advances only past
    // its own entry at t.
    unsigned long long t = ia == a.bytick.end()   ? ib->first
                           : ib == b.bytick.end() ? ia->first
                                                  : std::min(ia->first, ib->first);
    const Observation::Tick& ta = ia != a.bytick.end() && ia->first == t ? ia->second : none;
    const Observation::Tick& tb = ib != b.bytick.end() && ib->first == t ? ib->second : none;
    std::string at = "at tick " + std::to_string(t) + " after the start: ";
    if (ta.sounds != tb.sounds)
      return at + "the sounds differ\n" + fromfirstdifferent(ta.sounds, tb.sounds, aname, bname);
    if (ta.drawn != tb.drawn)
      return at + (ta.drawn ? aname : bname) + " drew a frame, " + (ta.drawn ? bname : aname) +
             " none";
    // Renaming runs on every visited tick in order, so target numbers follow first appearance from
    // `from` on.
    const std::vector<std::string> ca = named(ta.calls, atargets), cb = named(tb.calls, btargets);
    if (ca != cb) return at + "the frames differ\n" + fromfirstdifferent(ca, cb, aname, bname);
    if (ia != a.bytick.end() && ia->first == t) ++ia;
    if (ib != b.bytick.end() && ib->first == t) ++ib;
  }
  return {};
}

std::string firstdifferentline(const std::string& a, const std::string& b, const std::string& aname,
                               const std::string& bname) {
  if (a == b) return {};
  std::istringstream sa(a), sb(b);
  std::string la, lb, out;
  int shown = 0;
  for (int line = 1; shown < 6; ++line) {
    const bool ha = bool(std::getline(sa, la)), hb = bool(std::getline(sb, lb));
    if (!ha && !hb) break;
    if (ha && hb && la == lb) continue;
    out += "line " + std::to_string(line) + ":\n  " + aname + ": " + (ha ? la : "(ended)") +
           "\n  " + bname + ": " + (hb ? lb : "(ended)") + "\n";
    ++shown;
  }
  // Texts can differ and still split into the same lines: "x\n" and "x" both give the one line
  // "x", so no line is shown.
  return out.empty() ? "the texts differ in their line ends" : out;
}

}  // namespace testing_support
