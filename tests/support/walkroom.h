// The tick's fixture with a walking world: rooms "hall" (shown) and "yard",
// both 192 × 96 cells of 8 pixels (4 on a double walk map), and the character
// "hero" that walks, idles and talks; instances of it are put on cells by the
// tests.
#pragma once

#include <cmath>
#include <string>

#include "support/tickfixture.h"

namespace testing_support {

class WalkRoom : public ticktest::TickTest {
 protected:
  void SetUp() override {
    TickTest::SetUp();
    eng::Engine& st = s();
    st.walkcell = 8;
    st.walkcelldouble = 4;
    st.gamewidth = 640;
    st.gameheight = 480;
    st.roomcount = 2;
    for (int r = 1; r <= 2; ++r) {
      st.rooms[r].name = r == 1 ? "hall" : "yard";
      st.rooms[r].width = 1536;
      st.rooms[r].height = 768;
    }
    eng::Rcharacter& hero = st.characters[1];
    hero.name = "hero";
    hero.walkspeed = 4;
    // Stand, walk and the idle animations have a picture; talking has none.
    for (int a : {1, 2, 3, 4, 5, 6, 13, 14}) hero.frame[(a - 1) * 30 + 1].image1 = "pic";
  }

  // Instance i of "hero" named `name` standing on `cell` of `room`, facing
  // `facing`.
  eng::Rroomchar& put(int i, const std::string& name, eng::point cell,
                      const std::string& room = "hall", int facing = eng::dirdown) {
    eng::Rroomchar& c = s().roomchars[i];
    c.instance = name;
    c.source = "hero";
    c.sourcenum = 1;
    c.iswhere = room;
    c.moveable = true;
    c.zoom = 1.0;
    c.startdirection = uint8_t(facing);
    c.aktion = facing == eng::dirleft ? eng::dirright : facing;
    c.lookto = 999;
    c.boredcount1 = 1000;
    c.boredcount2 = 1;
    c.lastwalkto = {-1, -1};
    c.dowait = c.dowait2 = c.dowait3 = c.dowait4 = false;
    c.dowait5.fill(false);
    moveto(i, cell);
    return c;
  }

  // Puts instance i on the middle of `cell` (8-pixel cells), standing there.
  void moveto(int i, eng::point cell, double size = 8) {
    eng::Rroomchar& c = s().roomchars[i];
    c.position = {float(cell.X * size - size / 2), float(cell.Y * size - size / 2)};
    c.walkto = cell;
    c.lastpos = cell;
  }

  // The cell instance i is drawn on.
  eng::point cellof(int i) {
    const eng::Rroomchar& c = s().roomchars.get(i);
    const double size = s().rooms.get(1).doppelwalkmap ? 4 : 8;
    return {int(std::trunc((c.position.x - c.walkpixel.x) / size)) + 1,
            int(std::trunc((c.position.y - c.walkpixel.y) / size)) + 1};
  }

  // Standing still on its walk target.
  bool arrived(int i) {
    const eng::Rroomchar& c = s().roomchars.get(i);
    return c.walkpixel == eng::floatpoint{0, 0} && cellof(i) == c.walkto;
  }
};

}  // namespace testing_support
