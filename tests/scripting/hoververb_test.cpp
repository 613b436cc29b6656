// The deferred verb: the block for the current verb on the hovered thing, or the player's "cant"
// + verb or "cantall" block, becomes the pending action at the next tick.
#include "scripting/hoververb.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/casename.h"
#include "support/tickfixture.h"

namespace ticktest {
namespace {

using testing_support::NameFrom;

// Room 1 is current with object 2; rooms 5, 6, 7, 8 are the taskbar, sub, any and coin rooms,
// each with object 1. Character 3 "bob", item 4. Each answers "look" with a block naming it.
// The player "hero" (character 1) cannot take and cannot do anything else.
class HoverVerb : public TickTest {
 protected:
  void SetUp() override {
    TickTest::SetUp();
    s().roomcount = 8;
    s().rooms[1].name = "hall";
    s().rooms[1].objekt[2].instance = "door";
    s().rooms[1].objekt[2].skript = {"on(look) looked(obj)"};
    const char* kinds[] = {"bed", "sub", "any", "coi"};
    for (int r = 5; r <= 8; ++r) {
      s().rooms[r].name = std::string("room") + kinds[r - 5];
      s().rooms[r].objekt[1].instance = "thing";
      s().rooms[r].objekt[1].skript = {std::string("on(look) looked(") + kinds[r - 5] + ")"};
    }
    s().taskbarroomindex = 5;
    s().subroomindex = 6;
    s().anyroomindex = 7;
    s().coinroomindex = 8;
    s().roomchars[3].instance = "bob";
    s().roomchars[3].charskript = {"on(look) looked(chr)"};
    s().itemcount = 4;
    s().items[4].name = "key";
    s().items[4].skript = {"on(look)", "looked(ite)"};
    s().playername = "hero";
    s().roomchars[1].instance = "hero";
    s().roomchars[1].charskript = {"on(canttake) cannot(take) on(cantall) cannot(all)"};
    s().infotext = "a thing";
    s().pendingaction = "before()";
  }
};

struct VerbCase {
  const char* name;
  const char* hover;
  const char* verb;
  const char* pending;  // what `pendingaction` holds afterwards
  bool doubleclickrun = false;
  const char* player = "hero";
};

void PrintTo(const VerbCase& c, std::ostream* os) { *os << c.name; }

class DeferredVerb : public HoverVerb, public ::testing::WithParamInterface<VerbCase> {};

TEST_P(DeferredVerb, LeavesTheBlockFoundInThePendingAction) {
  const VerbCase& c = GetParam();
  s().hovername = c.hover;
  s().currentverb = c.verb;
  s().playername = c.player;
  eng::runhoververb();
  EXPECT_EQ(s().pendingaction, c.pending);
  EXPECT_EQ(s().doubleclickrun, c.doubleclickrun);
  EXPECT_TRUE(s().konsole.liste.empty()) << s().konsole.liste.front();
}

// Only the kinds that name a thing have their number read; "walk" and the names no thing
// has ("jaaaaaaa", 22 letters a) let nothing run and raise no conversion error.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DeferredVerb,
    ::testing::Values(
        VerbCase{"room object", "obj2", "look", "looked(obj)"},
        VerbCase{"character", "chr3", "look", "looked(chr)", true},
        VerbCase{"item", "ite4", "look", "looked(ite)"},
        VerbCase{"taskbar object", "bed1", "look", "looked(bed)"},
        VerbCase{"sub room object", "sub1", "look", "looked(sub)"},
        VerbCase{"cant and the verb", "obj2", "take", "cannot(take)"},
        VerbCase{"cantall", "obj2", "open", "cannot(all)"},
        VerbCase{"character without a block", "chr3", "open", "cannot(all)"},
        VerbCase{"object slot without a script", "obj9", "take", "cannot(take)"},
        VerbCase{"no block and nobody as the player", "obj2", "take", "", false, eng::kNobody},
        VerbCase{"no block and a player who is no character", "obj2", "take", "", false, "ghost"},
        VerbCase{"any room object", "any1", "look", "before()"},
        VerbCase{"verb coin object", "coi1", "look", "before()"},
        VerbCase{"walk", "walk", "look", "before()"},
        VerbCase{"dummy name", "jaaaaaaa", "look", "before()"},
        VerbCase{"22 letters a", "aaaaaaaaaaaaaaaaaaaaaa", "look", "before()"},
        VerbCase{"nothing hovered", "", "look", "before()"},
        VerbCase{"no verb", "obj2", "", "before()"}),
    NameFrom<&VerbCase::name>{});

TEST_F(HoverVerb, NothingIsLookedUpDuringACutsceneOrWithoutAnInfoText) {
  s().hovername = "obj2";
  s().currentverb = "look";
  s().cutmode.incutscene = true;
  eng::runhoververb();
  EXPECT_EQ(s().pendingaction, "before()");
  s().cutmode.incutscene = false;
  s().infotext.clear();
  eng::runhoververb();
  EXPECT_EQ(s().pendingaction, "before()");
}

// The tick runs the deferred verb when input left it pending, once; with nobody as the player
// the block found is queued in the same tick.
TEST_F(HoverVerb, TheTickRunsItOnceWhenItIsPending) {
  s().playername = eng::kNobody;
  s().pendingaction.clear();
  s().hovername = "obj2";
  s().currentverb = "look";
  s().verbpending = true;
  tick();
  EXPECT_FALSE(s().verbpending);
  EXPECT_EQ(s().actionqueue, Lines{"looked(obj)"});
  EXPECT_EQ(s().pendingaction, "");
  s().actionqueue.clear();
  s().infotext = "a thing";
  tick();
  EXPECT_TRUE(s().actionqueue.empty()) << "nothing pending: nothing looked up";
}

TEST(HoverScript, NamesTheScriptOfTheThingOrNothing) {
  eng::resetstate();
  eng::Engine& e = eng::state();
  e.roomcount = 1;
  e.currentroom = eng::kNoRoom;
  e.rooms[1].objekt[3].skript = {"x"};
  EXPECT_EQ(eng::hoverscript("obj3"), nullptr) << "no room is shown";
  e.currentroom = 1;
  EXPECT_EQ(eng::hoverscript("obj3"), &e.rooms.get(1).objekt.get(3).skript);
  EXPECT_EQ(eng::hoverscript("obj201"), nullptr);
  EXPECT_EQ(eng::hoverscript("chr301"), nullptr);
  EXPECT_EQ(eng::hoverscript("ite0"), nullptr);
  EXPECT_EQ(eng::hoverscript("tsi5"), &e.items.get(5).skript);
  EXPECT_EQ(eng::hoverscript("sub1"), nullptr) << "no sub room";
  EXPECT_EQ(eng::hoverscript("obj"), nullptr);
  EXPECT_EQ(eng::hoverscript("objx"), nullptr);
}

}  // namespace
}  // namespace ticktest
