// The engine wired as the program wires itself (the headless driver hands its services to the
// same connect function the program's entry uses): a game with a game font and a walk sound
// loads its font pages into the canvas's image list and opens the walk sound on the sound
// system, both reached through the registry.
#include <gtest/gtest.h>

#include "gamegen/media.h"
#include "platform/doubles/canvasrecord.h"
#include "platform/registry.h"
#include "platform/sound.h"
#include "state/mainvars.h"
#include "support/gamelines.h"
#include "support/testgame.h"

namespace {

using namespace gamelines;
using testing_support::HeadlessTest;

class Wiring : public HeadlessTest {};

TEST_F(Wiring, TheLoadReachesFontPagesAndWalkSoundsThroughTheRegistry) {
  testing_support::TestGame game;
  Lines g1 = game001(1);
  g1[indexof(g1, "step")] = "steps";  // the walk sound of character "bob"
  game.texts["game.001"] = text(g1);
  game.texts["game.002"] = text(game002(
      {characterblock("bob"), roomcharblock("hero", "bob", "hall", 10, 20, 1), roomblock("hall")}));
  game.sfx = {{"Steps.WAV", gamegen::makeTone(0.5)}};
  game.fonts = {{1,
                 {{"fontdata.001", text(fontdata(2))},
                  {"font1.pn1", gamegen::makePng(16, 16, gamegen::Rgba{})},
                  {"font1.pn2", gamegen::makePng(16, 16, gamegen::Rgba{})}}}};
  start(game);
  ASSERT_TRUE(engine->rununtil([&] { return st().gamestate == "ingame"; }, 2000));

  // The registry holds the driver's own services, connected by the program's function.
  EXPECT_EQ(plat::services().sound, engine->sound.get());
  EXPECT_EQ(plat::services().archives, engine->archives.get());
  EXPECT_EQ(plat::services().clock, &engine->clock);

  const plat::ImageList& list = engine->canvas()->images();
  for (int j = 1; j <= 2; ++j)
    EXPECT_EQ(list.key(st().fonts.get(1).images.get(j)), "fon_" + std::to_string(j)) << j;

  const eng::Rroomchar& hero = st().roomchars.get(1);
  EXPECT_TRUE(hero.walksound_on);
  ASSERT_NE(hero.walksound, 0u);
  EXPECT_NEAR(engine->sound->length(hero.walksound), 0.5, 0.01);
}

}  // namespace
