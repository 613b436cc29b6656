// A generated game with walls in its room, run by the headless driver: the
// start cutscene walks the player to three targets round the walls and says a
// line after each arrival.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "state/mainvars.h"
#include "state/statenames.h"
#include "support/gamelines.h"
#include "support/headless.h"
#include "support/readstate.h"
#include "support/tempdir.h"
#include "support/testgame.h"

namespace {

using gamelines::Lines;
using gamelines::text;

// The walk map of "hall": a wall down column 20 from the top to row 40 and one
// up column 40 from the bottom to row 20, so every target lies round a wall.
bool wall(int x, int y) { return (x == 20 && y <= 40) || (x == 40 && y >= 20); }

std::string walkmapline() {
  std::string line;
  for (int x = 1; x <= 192; ++x)
    for (int y = 1; y <= 96; ++y) line += wall(x, y) ? "10" : "00";
  return line;
}

testing_support::HeadlessOptions writewalkgame(const testing_support::TempDir& dir) {
  testing_support::TestGame game;
  game.texts["game.002"] = text(gamelines::game002(
      {gamelines::characterblock("hero"), gamelines::roomblock("hall", walkmapline()),
       gamelines::roomcharblock("bob", "hero", "hall", 40, 40, 1)}));
  game.texts["game.003"] =
      text(gamelines::game003({{"//Cutscene intro", "setfocus(bob)", "walkto(bob;30;10)",
                                "speech(bob;one)", "walkto(bob;50;30)", "speech(bob;two)",
                                "walkto(bob;10;45)", "speech(bob;three)", "setnum(done;1)"}}));
  return testing_support::writetestgame(dir, game);
}

TEST(WalkEndToEnd, CutsceneWalksThePlayerRoundTheWallsAndSpeaksOnArrival) {
  testing_support::TempDir dir;
  testing_support::HeadlessEngine h(writewalkgame(dir));
  ASSERT_TRUE(h.started());
  const eng::Engine& s = h.st();
  // Where bob is drawn at the end of each tick in which a line was said, and
  // whether he ever stood in a wall.
  std::vector<eng::point> said;
  bool inwall = false;
  ASSERT_TRUE(h.rununtil(
      [&] {
        if (s.gamestate != eng::kIngame || s.walkcell <= 0) return false;
        const eng::Rroomchar& bob = s.roomchars.get(1);
        const double w = s.walkcell;
        const eng::point at{int(std::trunc((bob.position.x - bob.walkpixel.x) / w)) + 1,
                            int(std::trunc((bob.position.y - bob.walkpixel.y) / w)) + 1};
        inwall = inwall || wall(at.X, at.Y);
        size_t speeches = 0;
        for (const auto& t : s.scriptrun.trace) speeches += t.command.starts_with("speech");
        if (speeches > said.size()) said.push_back(at);
        return testing_support::gameint("done").wert == 1;
      },
      20000))
      << "the cutscene did not end";
  EXPECT_EQ(said, (std::vector<eng::point>{{30, 10}, {50, 30}, {10, 45}}));
  EXPECT_FALSE(inwall);

  Lines order;
  for (const auto& t : s.scriptrun.trace)
    if (t.command.starts_with("walkto") || t.command.starts_with("speech"))
      order.push_back(t.command);
  EXPECT_EQ(order, (Lines{"walkto(bob;30;10)", "speech(bob;one)", "walkto(bob;50;30)",
                          "speech(bob;two)", "walkto(bob;10;45)", "speech(bob;three)"}));
  // Each line comes the tick after the walk before it ended, and walking takes
  // its time.
  EXPECT_GT(
      testing_support::tickof("speech(bob;two)") - testing_support::tickof("walkto(bob;50;30)"),
      20);
}

}  // namespace
