// A game of 640 x 480 shown 1:1 in the window, in play with its room "hall"
// fully shown, and helpers that put objects and characters into rooms. Every
// thing placed answers its events by queueing a line that names the event and
// the thing ("mouse sign", "click sign" ...).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/mouse.h"
#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/enginefixture.h"

namespace mousetest {

inline constexpr const char* kEvents[] = {"mouse",   "mouseout",    "click", "rightclick",
                                          "release", "doubleclick", "look"};

class MouseTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Engine& e = s();
    e.gamewidth = 640;
    e.gameheight = 480;
    e.viewrect = {0, 0, 640, 480};
    e.gamestate = eng::kIngame;
    e.fadestate = eng::kFadeFull;
    e.roomcount = 3;
    e.rooms[1].name = "hall";
    e.rooms[2].name = "attic";
    e.rooms[3].name = "bar";
    e.rooms[1].maxobj = 0;
    e.currentroom = 1;
    e.walkcell = 20;
    e.walkcelldouble = 10;
  }

  // A script answering every event of kEvents with a line naming it and `name`.
  static eng::stringlist answers(const std::string& name) {
    eng::stringlist script;
    for (const char* ev : kEvents)
      script.push_back(std::string("on(") + ev + "){setstring(ev;" + ev + " " + name + ")}");
    return script;
  }

  // Room 2 with an item grid of cols x rows cells 40 pixels square (item size 0.8) at its
  // origin, items 1.. named `items`, and the global inventory 1 listing `shown` from entry 1.
  eng::Rroom& gridroom(int cols, int rows, const std::vector<std::string>& items,
                       const eng::stringlist& shown) {
    eng::Engine& e = s();
    eng::Rroom& r = e.rooms[2];
    r.has_itemmap = true;
    r.itemmap = {0, 0, cols, rows};
    r.itemwidth = r.itemheight = 0.8;
    e.itemcount = int32_t(items.size());
    for (size_t i = 0; i < items.size(); ++i) e.items[int32_t(i + 1)].name = items[i];
    e.inventorylists[1] = shown;
    e.inventoryscroll[1] = 1;
    return r;
  }

  // Object `name` in slot n of room r at room pixel (x, y), w x h, shown in
  // view style `style`.
  eng::Rroomobj& object(int r, int n, const std::string& name, int x, int y, int w, int h,
                        int style = 0, int viewpoint = 0) {
    eng::Engine& e = s();
    const int def = r * 200 + n;
    e.objects[def].name = name;
    e.objects[def].width = uint16_t(w);
    e.objects[def].height = uint16_t(h);
    eng::Rroomobj& o = e.rooms[r].objekt[n];
    o.source = name;
    o.sourcenum = def;
    o.instance = name;
    o.position = {float(x), float(y)};
    o.sollpos = {x, y};
    o.zustand = 1;
    o.inst_zustand = -1;
    o.viewstyle = style;
    o.viewpoint = viewpoint;
    o.skript = answers(name);
    if (e.rooms[r].maxobj < n) e.rooms[r].maxobj = n;
    return o;
  }

  // Room character i `name` in room "hall" with its foot at (x, y), its frame w
  // x h above it and centred on it.
  eng::Rroomchar& character(int i, const std::string& name, int x, int y, int w, int h) {
    eng::Engine& e = s();
    e.characters[i].name = name;
    e.characters[i].width[1] = uint16_t(w);
    e.characters[i].height[1] = uint16_t(h);
    e.characters[i].middle[1] = {w / 2, h};
    eng::Rroomchar& c = e.roomchars[i];
    c.source = name;
    c.sourcenum = i;
    c.instance = name;
    c.iswhere = "hall";
    c.position = {float(x), float(y)};
    c.aktion = 1;
    c.zoom = 1;
    c.lookto = 999;
    c.charskript = answers(name);
    return c;
  }

  void move(int x, int y) { eng::mousemove(0, x, y); }
  // The mouse moves to the place first, as a window reports it before the press.
  void press(int x, int y, const char* button = "mbleft") {
    move(x, y);
    eng::mousedown(button, 0, x, y);
  }
  void release(int x, int y) { eng::mouseup("mbleft", 0, x, y); }
  void click(int x, int y, const char* button = "mbleft") {
    press(x, y, button);
    eng::mouseup(button, 0, x, y);
  }

  // The lines queued for the action queue, each the event and the thing it went
  // to.
  std::vector<std::string> queued() {
    std::vector<std::string> got;
    for (const std::string& body : s().actionqueue) {
      const auto from = body.find("ev;"), to = body.find(')');
      got.push_back(from == std::string::npos ? body : body.substr(from + 3, to - from - 3));
    }
    return got;
  }
  // The thing of the stored pending action, as queued() names it.
  std::string pending() {
    const std::string& body = s().pendingaction;
    const auto from = body.find("ev;"), to = body.find(')');
    return from == std::string::npos ? body : body.substr(from + 3, to - from - 3);
  }
};

}  // namespace mousetest
