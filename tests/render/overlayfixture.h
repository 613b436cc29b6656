// The overlay drawn on the recording canvas: a game in play on a 640 × 480 screen with one bitmap
// font whose glyphs are all 10 pixels wide and 20 high, so that every drawn line can be read back
// from the cells its glyphs were cut from, with where it stands and in which colour.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/doubles/canvasrecord.h"
#include "platform/registry.h"
#include "render/renderoverlay.h"
#include "state/imageslots.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/enginefixture.h"

namespace overlaytest {

struct Rect {
  float x, y, w, h;
  bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const Rect& r) {
  return o << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

inline Rect rectof(const plat::Quad& q) {
  return {q[0].x, q[0].y, q[2].x - q[0].x, q[2].y - q[0].y};
}

// One line of text as drawn: its characters, left and top corner, and ARGB colour.
struct Drawn {
  std::string text;
  float x = 0, y = 0;
  plat::Argb colour = 0;
  bool operator==(const Drawn&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const Drawn& d) {
  return o << "\"" << d.text << "\" at (" << d.x << ", " << d.y << ") colour " << std::hex
           << d.colour << std::dec;
}

class OverlayTest : public testing_support::EngineTest {
 protected:
  static constexpr int kGlyph = 10, kLine = 20;

  void SetUp() override {
    EngineTest::SetUp();
    plat::services().canvas = &canvas;
    eng::Engine& st = s();
    st.gamewidth = 640;
    st.gameheight = 480;
    st.gamestate = eng::kIngame;
    st.fadestate = eng::kFadeFull;
    st.mousevisible = false;  // no cursor unless a test asks for it
    eng::Rfont& f = st.fonts[1];
    f.patwidth = kGlyph;
    f.patheight = kLine;
    f.rowcount = 16;
    f.colcount = 14;
    f.charsetname = "westerneurope";
    for (int c = 1; c <= 224; ++c) f.charwidths.item(c) = kGlyph;
    f.images.fill(-1);
    f.bmpcount = 1;
    f.images[1] = canvas.images().add("fon_1", {160, 280, std::vector<uint32_t>(160 * 280, ~0u)});
  }

  // A picture of w × h in the next image slot, under prefix + "_" + name.
  int32_t picture(const std::string& prefix, const std::string& name, int w, int h) {
    const std::string key = prefix + "_" + name;
    int id = canvas.images().add(key, {w, h, std::vector<uint32_t>(size_t(w * h), ~0u)});
    int32_t slot = ++lastslot;
    eng::setimagekey(slot, key);
    s().images[slot].id = id;
    s().images[slot].width = w;
    s().images[slot].height = h;
    return slot;
  }

  // Item n named `name`, showing picture `image` in its first frame of state 1.
  void item(int n, const std::string& name, const std::string& image) {
    eng::RItem& it = s().items[n];
    it.name = name;
    it.zustand = 1;
    it.ani_pos[1] = 1;
    it.frame[1] = image;
    s().itemcount = std::max(s().itemcount, n);
  }

  void render() {
    canvas.clearCalls();
    eng::renderoverlay();
  }

  // The lines of font 1 in drawing order; a line is a run of glyphs at one height.
  std::vector<Drawn> texts() const {
    std::vector<Drawn> out;
    float next = 0;
    for (const plat::CanvasCall& c : canvas.callsOf("texmap")) {
      if (c.imagekey != "fon_1") continue;
      const char ch = char(32 + int(c.srcrect.y) / kLine * 16 + (int(c.srcrect.x) - 1) / kGlyph);
      if (out.empty() || out.back().y != c.corners[0].y || c.corners[0].x != next)
        out.push_back({"", c.corners[0].x, c.corners[0].y, c.colours[0]});
      out.back().text += ch;
      next = c.corners[0].x + kGlyph;  // the advance: a glyph at the page's edge is cut short
    }
    return out;
  }
  std::vector<std::string> textsonly() const {
    std::vector<std::string> t;
    for (const Drawn& d : texts()) t.push_back(d.text);
    return t;
  }
  // The pictures drawn from an image key, as rectangles.
  std::vector<Rect> placed(const std::string& key) const {
    std::vector<Rect> out;
    for (const plat::CanvasCall& c : canvas.callsOf("texmap"))
      if (c.imagekey == key) out.push_back(rectof(c.corners));
    return out;
  }

  plat::RecordingCanvas canvas;
  int32_t lastslot = 0;
};

}  // namespace overlaytest
