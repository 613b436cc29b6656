/*
 * Builds a game whose load works through many small pictures. The pictures lambda adds each name
 * both to the image pool and to the game's graphics, and the cursors, the item and three room
 * objects each take a run of them. The pool is then inserted after game.001's "Images :" heading,
 * and game.003 holds a start scene that counts ticks into "n".
 */
#include "support/slowgame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gamegen/media.h"
#include "state/lowercase.h"
#include "support/gamelines.h"

namespace testing_support {

namespace {

using gamelines::Lines;

// An object whose frames show the pictures, two a frame.
Lines pictureobject(const std::string& name, const std::vector<std::string>& pictures) {
  Lines l = {"//Object " + name, "40", "30", "0"};
  std::size_t next = 0;
  // Hands out the pictures in order and then empty strings. Ten states of 30 frames with two slots
  // each gives 600 slots, so at most 600 pictures are shown.
  auto picture = [&] { return next < pictures.size() ? pictures[next++] : std::string(); };
  for (int state = 1; state <= 10; ++state) {
    for (int frame = 1; frame <= 30; ++frame) {
      // Stored in a variable first so each frame's two pictures come in list order.
      const std::string first = picture();
      gamelines::append(l, {first, picture(), "1;2;3;4;"});
    }
    l.push_back("3");
  }
  return l;
}

}  // namespace

TestGame slowloadinggame(int each, int side) {
  TestGame g;
  // One PNG's bytes are reused for every generated picture, so all of them cost the same to
  // decode.
  const std::string png = gamegen::makePng(side, side, gamegen::Rgba{10, 20, 30, 255});
  g.gfx.push_back({"bg.png", gamegen::makePng(4, 4, gamegen::Rgba{0, 0, 0, 255})});
  Lines imagepool;
  // For example, stem "item" with count 3 adds item1..item3 to the pool and item1.png..item3.png
  // to the graphics.
  auto pictures = [&](const std::string& stem, int count) {
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n) {
      names.push_back(stem + std::to_string(n));
      gamelines::append(imagepool, {names.back(), names.back() + ".png"});
      g.gfx.push_back({names.back() + ".png", png});
    }
    return names;
  };
  // Returns an empty name past the end, so groups beyond the pictures made stay blank.
  auto nth = [](const std::vector<std::string>& names, int n) {
    return size_t(n) < names.size() ? names[size_t(n)] : std::string();
  };
  Lines g2 = {"game.002", "version"};
  const std::vector<std::string> cursors = pictures("cursor", std::min(each, 250));
  for (int c = 0; c < 10; ++c) {
    // Cursor c takes the names at indices c*25 to c*25+24; for example, c=2 uses cursor51 to
    // cursor75.
    for (int f = 0; f < 25; ++f) g2.push_back(nth(cursors, c * 25 + f));
    gamelines::append(
        g2, {std::to_string(c + 3), "5", std::to_string(c + 1), std::to_string(2 * c + 2)});
  }
  const std::vector<std::string> item = pictures("item", std::min(each, 250));
  g2.push_back("//Item thing");
  for (int state = 0; state < 10; ++state) {
    // Each of the item's ten states takes the next 25 names, written with a trailing ";".
    for (int f = 0; f < 25; ++f) g2.push_back(nth(item, state * 25 + f) + ";");
    g2.push_back("4");
  }
  // The rooms game001() names for the taskbar, the verb coin and the any-room overlay.
  for (const char* room : {"TaskBar", "CoinRoom", "AnyRoom"}) {
    const std::string object = std::string("in") + room;
    // Picture stems are the lowercased room names (for example "taskbar1"), and the object is
    // named "in" plus the room's name.
    gamelines::append(g2, pictureobject(object, pictures(eng::lowercase(room), each)));
    gamelines::append(g2, gamelines::roomblock(room, "", {{"thing", object}}));
  }
  gamelines::append(g2, gamelines::roomblock("hall"));
  Lines g1 = gamelines::game001(0);
  g1.insert(g1.begin() + long(gamelines::indexof(g1, "Images :") + 1), imagepool.begin(),
            imagepool.end());
  g.texts["game.001"] = gamelines::text(g1);
  g.texts["game.002"] = gamelines::text(g2);
  g.texts["game.003"] = gamelines::text(gamelines::game003({
      {"//Cutscene intro", "function(count;*)"},
      {"//Cutscene count", "setnum(n;+1) savenum(n)"},
  }));
  return g;
}

}  // namespace testing_support
