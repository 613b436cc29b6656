// The fixture of the room commands' tests: three rooms, a game size and a walk-cell size.
#pragma once

#include <string>

#include "scriptfixture.h"

namespace scripttest {

// Rooms "hall", "map" and "cellar"; a game of 640 x 480 with walk cells of 20 pixels. The hall
// is shown unless a case changes the fade state.
class RoomTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    s().roomcount = 3;
    s().rooms[1].name = "hall";
    s().rooms[2].name = "map";
    s().rooms[3].name = "cellar";
    s().gamewidth = 640;
    s().gameheight = 480;
    s().walkcell = 20;
    show("hall", eng::kFadeFull);
  }
  void show(const std::string& room, const char* fadestate) {
    s().currentroom = room == "hall" ? 1 : room == "map" ? 2 : 3;
    s().fadestate = fadestate;
  }
  eng::Rroom& room(int r) { return s().rooms[r]; }
  int blocked(int r) {
    int n = 0;
    for (int x = 1; x <= 192; ++x)
      for (int y = 1; y <= 96; ++y) n += room(r).walkmap.blocked(x, y);
    return n;
  }
};

}  // namespace scripttest
