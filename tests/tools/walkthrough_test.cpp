// The demo game played from its start to its end through the program's own wiring, with the mouse
// and the keyboard only, as a player would: walk, look, talk, take, use, change rooms, save in the
// first slot through the built-in menu, change the story, load the slot back, try to load a
// damaged save, finish, and start a new game from the menu. The story's variables are checked on
// the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "gamegen/gamegen.h"
#include "scripting/lookup.h"
#include "state/mainvars.h"
#include "state/names.h"
#include "state/statenames.h"
#include "demofixture.h"
#include "support/headless.h"
#include "support/readstate.h"
#include "support/tempdir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::MouseButton;

using testing_support::kDemoFolder;

// Where the player points in the garden and in the cottage.
using namespace testing_support::demospots;
constexpr eng::point kGardenFloor{50, 450};
constexpr eng::point kCottageFloor{300, 420};

// The built-in menu's panel has its corner at (200, 120) in a 640 x 480 game: the first slot's row
// at its top left, the LOAD, SAVE and NEW buttons at its right.
constexpr eng::point kMenuSlot1{260, 128};
constexpr eng::point kMenuLoad{405, 150};
constexpr eng::point kMenuSave{405, 180};
constexpr eng::point kMenuNew{405, 230};
constexpr int kEsc = 27;

class Walkthrough : public testing_support::DemoTest {
 protected:
  // The named room fully shown, no cutscene holding the mouse and nobody talking.
  bool playuntilshown(const std::string& room) {
    return engine->rununtil(
        [&] {
          return st().fadestate == eng::kFadeFull && shownroom() == room &&
                 !st().cutmode.incutscene;
        },
        3000);
  }
  bool chooseverb(const std::string& verb) {
    for (int i = 0; i < 8 && st().currentverb != verb; ++i) {
      if (!engine->click(kSky, MouseButton::right)) return false;
      engine->ticks(1);
    }
    return st().currentverb == verb;
  }
  // Points at a thing and waits, as a player does, until the info line names it (not while Mira
  // still talks), then clicks it. The info line is filled as the mouse moves: a hand that rests on
  // a thing after acting on it moves a pixel to have it named again.
  bool clickthing(eng::point at) {
    if (!engine->moveto({at.X + 1, at.Y}) || !engine->moveto(at)) return false;
    if (!engine->rununtil([&] { return !st().infotext.empty(); }, 1000)) return false;
    return engine->click(at);
  }
  // The verb chosen with the right button, then the thing clicked; true once `said` was spoken.
  bool act(const std::string& verb, eng::point at, const std::string& said) {
    if (!chooseverb(verb) || !clickthing(at)) return false;
    return engine->rununtiltraced("speech(self;" + said + ")");
  }
  bool flag(const std::string& name) {
    for (int32_t i = 1; i <= st().gamebools.hi(); ++i)
      if (st().gamebools.get(i).name == name) return st().gamebools.get(i).checked;
    return false;
  }
  int32_t number(const std::string& name) { return testing_support::gameint(name).wert; }
  const eng::stringlist& inventory() {
    const int32_t player = eng::roomcharindex(st().playername);
    return st().roomchars.get(player).inventory.get(st().currentinventory);
  }
  const eng::Rroomobj& object(const std::string& room, const std::string& instance) {
    const eng::Rroom& r = st().rooms.get(eng::roomnamed(room));
    for (int32_t n = 1; n <= r.maxobj; ++n)
      if (r.objekt.get(n).instance == instance) return r.objekt.get(n);
    ADD_FAILURE() << "no object " << instance << " in " << room;
    return r.objekt.get(1);
  }
  eng::point miracell() {
    const eng::Rroomchar& m = st().roomchars.get(eng::roomcharindex("mira"));
    const double w = st().walkcell;
    return {int32_t(m.position.x / w) + 1, int32_t(m.position.y / w) + 1};
  }
  // Clicks the floor and waits until Mira stands on the cell clicked.
  bool walkto(eng::point at) {
    const double w = st().walkcell;
    const eng::point target{int32_t(at.X / w) + 1, int32_t(at.Y / w) + 1};
    if (!chooseverb("") || !engine->click(at)) return false;
    return engine->rununtil([&] { return miracell() == target; }, 3000);
  }
  // A dialogue row chosen with the mouse; row band k counts from the foot of the screen.
  bool chooserow(int32_t k) {
    const int32_t lh = st().fonts.get(st().defaultfont).patheight;
    return engine->moveto({320, 100}) && engine->click({100, st().gameheight - k * lh + lh / 2});
  }
  bool rowsshown(int32_t level, int32_t count) {
    return engine->rununtil(
        [&] {
          const eng::Rtextmode& t = st().textmode;
          return t.intextscene && t.phase == 2 && t.currentlevel == level && t.rowcount == count;
        },
        3000);
  }
  // Esc opens the built-in menu; the first slot is chosen and one of its buttons clicked.
  bool menuslot1(eng::point button) {
    engine->presskey(kEsc);
    if (!engine->rununtil([&] { return st().menuopen; }, 50)) return false;
    if (!engine->click(kMenuSlot1)) return false;
    engine->frame();
    if (st().saveslot != 1 || !engine->click(button)) return false;
    return engine->rununtil([&] { return !st().menuopen; }, 50);
  }
};

TEST_F(Walkthrough, TheDemoIsPlayedFromItsStartToItsEnd) {
  // The start cutscene shows the garden and sets the story up.
  ASSERT_TRUE(playuntilshown("garden"));
  EXPECT_EQ(testing_support::gameint("heroname").text, "Mira");
  EXPECT_EQ(number("visits"), 1);
  EXPECT_FALSE(flag("dooropen"));

  // Mira walks where the floor is clicked.
  ASSERT_TRUE(walkto(kGardenFloor));

  // She looks at the signpost, and talks to it through both levels of its dialogue.
  ASSERT_TRUE(act("look", kSignpost, "The sign says: To the cottage."));
  ASSERT_TRUE(chooseverb("use"));
  ASSERT_TRUE(clickthing(kSignpost));
  ASSERT_TRUE(rowsshown(1, 3));
  ASSERT_TRUE(chooserow(3));  // "Where does this path lead?"
  ASSERT_TRUE(rowsshown(2, 2));
  ASSERT_TRUE(chooserow(2));  // "To the cottage?"
  ASSERT_TRUE(engine->rununtiltraced("speech(self;The arrow points at the cottage, of course.)"));
  ASSERT_TRUE(rowsshown(1, 3));
  ASSERT_TRUE(chooserow(1));  // "Goodbye, sign."
  ASSERT_TRUE(engine->rununtil([&] { return !st().textmode.intextscene; }, 3000));

  // The door is locked until she has found the key in the grass.
  ASSERT_TRUE(act("use", kGardenDoor, "It is locked."));
  ASSERT_TRUE(act("take", kGardenKey, "Got it. This must be Grandma's key."));
  EXPECT_EQ(inventory(), eng::stringlist{"key"});
  EXPECT_EQ(object("garden", "brasskey").zustand, 0) << "gone from the grass";
  ASSERT_TRUE(act("use", kGardenDoor, "The key fits. Click."));
  EXPECT_TRUE(flag("dooropen"));
  EXPECT_EQ(object("garden", "door").zustand, 2);

  // Through the open door into the cottage, where a storm greets her first visit.
  ASSERT_TRUE(clickthing(kGardenDoor));
  ASSERT_TRUE(engine->rununtiltraced("speech(self;It smells of apples and old books in here.)"));
  ASSERT_TRUE(playuntilshown("cottage"));
  EXPECT_TRUE(flag("seencottage"));
  EXPECT_EQ(number("visits"), 2);
  ASSERT_TRUE(walkto(kCottageFloor));
  const eng::point savedcell = miracell();

  // Saved in the first slot through the menu.
  ASSERT_TRUE(menuslot1(kMenuSave));
  const fs::path saves = fs::path(st().userfolder) / "saves";
  ASSERT_TRUE(engine->rununtil([&] { return fs::exists(saves / "save.001"); }, 200));

  // The key opens the chest: using the chest puts the key in her hand, and the key goes on it.
  ASSERT_TRUE(act("use", kChest, "It is locked. Maybe the brass key fits."));
  ASSERT_TRUE(engine->rununtil([&] { return st().currentverb == "link"; }, 200));
  EXPECT_EQ(st().linkitem, "key");
  ASSERT_TRUE(clickthing(kChest));
  ASSERT_TRUE(engine->rununtiltraced("speech(self;Grandma's old letters! She kept every one.)"));
  EXPECT_TRUE(flag("chestopen"));
  EXPECT_EQ(number("treasures"), 1);
  EXPECT_EQ(object("cottage", "chest").zustand, 2);
  // And she walks off somewhere else.
  ASSERT_TRUE(walkto({150, 440}));
  ASSERT_NE(miracell(), savedcell);

  // Loading the first slot (chosen since the save) brings the cottage back as it was saved: the
  // chest shut. The hand already rests on LOAD when Esc opens the menu, and a click there loads
  // without a move first.
  ASSERT_TRUE(engine->moveto(kMenuLoad));
  engine->presskey(kEsc);
  ASSERT_TRUE(engine->rununtil([&] { return st().menuopen; }, 50));
  ASSERT_EQ(st().saveslot, 1);
  ASSERT_TRUE(engine->click(kMenuLoad));
  ASSERT_TRUE(engine->rununtil([&] { return !st().menuopen; }, 50));
  ASSERT_TRUE(engine->rununtil([&] { return !flag("chestopen"); }, 3000));
  ASSERT_TRUE(playuntilshown("cottage"));
  EXPECT_EQ(number("treasures"), 0);
  EXPECT_EQ(object("cottage", "chest").zustand, 1);
  EXPECT_TRUE(flag("dooropen"));
  EXPECT_TRUE(flag("seencottage"));
  EXPECT_EQ(number("visits"), 2);
  EXPECT_EQ(inventory(), eng::stringlist{"key"});
  EXPECT_EQ(miracell(), savedcell);
  EXPECT_FALSE(flag("theend"));

  // A damaged save in the second slot: its LOAD asks for nothing, the menu closes and the
  // cottage stays shown as it is, and Mira walks on.
  std::ofstream(saves / "save.002", std::ios::binary) << "x";
  engine->presskey(kEsc);
  ASSERT_TRUE(engine->rununtil([&] { return st().menuopen; }, 50));
  ASSERT_TRUE(engine->click({kMenuSlot1.X, kMenuSlot1.Y + st().systemfontheight}));
  engine->frame();
  ASSERT_EQ(st().saveslot, 2);
  ASSERT_TRUE(engine->click(kMenuLoad));
  ASSERT_TRUE(engine->rununtil([&] { return !st().menuopen; }, 50));
  EXPECT_EQ(testing_support::consolelines("Saveslot 2 could not be loaded"), 1);
  for (int i = 0; i < 30; ++i) {
    engine->ticks(1);
    ASSERT_TRUE(st().fadestate == eng::kFadeFull && shownroom() == "cottage") << "tick " << i;
  }
  ASSERT_TRUE(walkto({150, 440}));
  EXPECT_EQ(number("visits"), 2);
  EXPECT_EQ(inventory(), eng::stringlist{"key"});

  // The end: the chest opened again, and the letters in it read.
  ASSERT_TRUE(act("use", kChest, "It is locked. Maybe the brass key fits."));
  ASSERT_TRUE(engine->rununtil([&] { return st().currentverb == "link"; }, 200));
  ASSERT_TRUE(clickthing(kChest));
  ASSERT_TRUE(engine->rununtil([&] { return flag("chestopen"); }, 500));
  ASSERT_TRUE(act("look", kChest, "An old sea chest with brass fittings."));
  ASSERT_TRUE(engine->rununtil([&] { return flag("theend"); }, 3000));
  EXPECT_EQ(number("treasures"), 1);
  ASSERT_TRUE(engine->rununtil([&] { return !st().cutmode.incutscene; }, 3000));
  bool endtitle = false;
  for (int32_t i = 1; i <= 1000; ++i) {
    const eng::RTextline& t = st().textlines.get(i);
    endtitle |= t.name == "endtitle" && t.showntext == "The end" && t.zeigen;
  }
  EXPECT_TRUE(endtitle) << "the story ends on its title";

  // A new game from the menu, its question answered by typing "y": the garden again, with the
  // story at its start, and Mira walks.
  engine->presskey(kEsc);
  ASSERT_TRUE(engine->rununtil([&] { return st().menuopen; }, 50));
  ASSERT_TRUE(engine->click(kMenuNew));
  engine->frame();
  ASSERT_TRUE(st().menuconfirm);
  engine->type("y");
  ASSERT_TRUE(engine->rununtil([&] { return !st().menuopen; }, 50));
  ASSERT_TRUE(engine->rununtil([&] { return number("visits") == 1; }, 3000));
  ASSERT_TRUE(playuntilshown("garden"));
  EXPECT_EQ(number("treasures"), 0);
  EXPECT_TRUE(inventory().empty());
  ASSERT_TRUE(walkto(kGardenFloor));
}

// The demo's system font is small enough for the menu's ten slot rows: each is chosen with the
// mouse, the tenth too, above the text-speed band.
TEST_F(Walkthrough, EachSlotOfTheMenuIsChosenWithTheMouse) {
  ASSERT_TRUE(playuntilshown("garden"));
  engine->presskey(kEsc);
  ASSERT_TRUE(engine->rununtil([&] { return st().menuopen; }, 50));
  const int32_t h = st().systemfontheight;
  for (int32_t slot = 1; slot <= 10; ++slot) {
    ASSERT_TRUE(engine->click({260, 120 + 4 + (slot - 1) * h + h / 2}));
    engine->frame();
    EXPECT_EQ(st().saveslot, slot);
  }
  EXPECT_TRUE(st().menuopen);
}

}  // namespace
