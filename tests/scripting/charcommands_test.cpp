// The character commands: animations played by scripts with their follow-ups,
// light, zoom, the player's focus, fonts, exchanging belongings or places, and
// the running speed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gamegen/media.h"
#include "platform/doubles/canvasnull.h"
#include "platform/registry.h"
#include "scripting/lookup.h"
#include "state/imageslots.h"
#include "support/casename.h"
#include "support/tempdir.h"
#include "support/walkroom.h"

namespace {

using eng::point;
using testing_support::Lines;
using testing_support::NameFrom;
using testing_support::WalkRoom;

class CharCommands : public WalkRoom {
 protected:
  void SetUp() override {
    WalkRoom::SetUp();
    s().characters[1].extranames[4] = "wave";
    s().characters[1].frame[(20 - 1) * 30 + 1].image1 = "wave";  // extra animation 4
    s().characters[1].frame[(17 - 1) * 30 + 1].image1 = "one";   // extra animation 1
    put(1, "bob", {10, 10});
    put(2, "anna", {20, 10}, "yard", eng::dirright);
  }
  eng::Rroomchar& bob() { return s().roomchars[1]; }
  eng::Rroomchar& anna() { return s().roomchars[2]; }
};

struct SetcharCase {
  const char* name;
  const char* command;
  int aktion;        // afterwards; 1 unchanged
  int backup;        // aktionbackup afterwards
  int first, third;  // zustandspeicher 1 and 3 afterwards (9 before)
};

class Setchar : public CharCommands, public ::testing::WithParamInterface<SetcharCase> {};

TEST_P(Setchar, PlaysTheAnimationAndQueuesTheFollowUps) {
  const SetcharCase& c = GetParam();
  bob().zustandspeicher.fill(9);
  bob().anipos[c.aktion] = 5;
  eng::docommand(c.command);
  EXPECT_EQ(bob().aktion, c.aktion);
  EXPECT_EQ(bob().aktionbackup, c.backup);
  EXPECT_EQ(bob().zustandspeicher[1], c.first);
  EXPECT_EQ(bob().zustandspeicher[3], c.third);
  if (c.backup != 0) {
    EXPECT_EQ(bob().anipos[c.aktion], 1) << "from its first frame";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Setchar,
    ::testing::Values(
        SetcharCase{"extra animation 1", "setchar(bob;1)", 17, 1, 9, 9},
        SetcharCase{"the first idle animation", "setchar(bob;-3)", 13, 1, 9, 9},
        SetcharCase{"an extra name", "setchar(bob;Wave)", 20, 1, 9, 9},
        SetcharCase{"follow-ups by number and name", "setchar(bob;1;-9;;wave)", 17, 1, 7, 20},
        SetcharCase{"a number of three characters is no number", "setchar(bob;1;-15)", 17, 1, 9, 9},
        SetcharCase{"an empty follow-up keeps its place", "setchar(bob;1;;2)", 17, 1, 9, 9},
        SetcharCase{"no picture plays nothing", "setchar(bob;2)", 1, 0, 9, 9},
        SetcharCase{"a long name restarts the animation shown", "setchar(bob;dance;2)", 1, 1, 18,
                    9},
        SetcharCase{"an animation beyond 36 is refused", "setchar(bob;21;1)", 1, 0, 9, 9},
        SetcharCase{"a follow-up beyond 36 is refused", "setchar(bob;1;21;;1)", 17, 1, 9, 17},
        SetcharCase{"nobody", "setchar(anybody;1)", 1, 0, 9, 9}),
    NameFrom<&SetcharCase::name>{});

// A second animation started while the first still plays interrupts it, not the pose before
// it: when the second ends the character stands as it stood before either, and the first is
// not resumed.
TEST_F(CharCommands, SetcharDuringAnAnimationKeepsThePoseToReturnTo) {
  eng::Rcharacter& hero = s().characters[1];
  hero.animspeed[20] = 1;
  hero.ani_count[20] = 2;  // wave: two frames of one tick
  hero.animspeed[17] = 1;
  hero.ani_count[17] = 5;
  ASSERT_EQ(bob().aktion, eng::dirdown);
  eng::docommand("setchar(bob;1)");
  ASSERT_EQ(bob().aktionbackup, eng::dirdown);
  eng::docommand("setchar(bob;wave)");
  EXPECT_EQ(bob().aktion, 20);
  EXPECT_EQ(bob().aktionbackup, eng::dirdown) << "still the stand the first one interrupted";

  int ticks = 0;
  while (bob().aktion == 20 && ticks < 10) {
    tick();
    ++ticks;
  }
  EXPECT_EQ(bob().aktion, eng::dirdown) << "back to the stand after " << ticks << " ticks";
  EXPECT_EQ(bob().aktionbackup, 0);
}

TEST_F(CharCommands, SetcharRefusalsSayWhy) {
  eng::docommand("setchar(bob;21)");
  eng::docommand("setchar(bob;1;25)");
  EXPECT_EQ(consolelines("names no animation"), 2);
}

TEST_F(CharCommands, LightZoomAndStopZooming) {
  bob().lightsoll.fill(255);
  bob().lightist.fill(255);
  eng::docommand("setcharlight(bob;300;+1;-5;fade)");
  EXPECT_EQ(bob().lightsoll[1], 44);
  EXPECT_EQ(bob().lightsoll[2], 0) << "255 + 1 as a byte";
  EXPECT_EQ(bob().lightsoll[3], 250);
  EXPECT_EQ(bob().lightist[1], 255) << "fading leaves the light shown";
  eng::docommand("setcharlight(bob;1;2;3)");
  EXPECT_EQ(bob().lightist[3], 3);

  eng::docommand("charzoom(bob;80;fade)");
  EXPECT_EQ(bob().charzoom_soll, 80);
  EXPECT_EQ(bob().charzoom_ist, 0);
  tick(3);
  EXPECT_EQ(bob().charzoom_ist, 3) << "one step a tick";
  eng::docommand("charzoom(bob;+10)");
  EXPECT_EQ(bob().charzoom_ist, 90);

  eng::docommand("stopzooming(bob;False)");
  EXPECT_TRUE(bob().stopzoom);
  eng::docommand("stopzooming(bob;false)");
  EXPECT_FALSE(bob().stopzoom);
}

// An empty name (an empty argument or text variable) names no one; it must not reach the first
// unused slot, which has no name either.
TEST_F(CharCommands, AnEmptyNameReachesNoCharacter) {
  const int32_t unused = 3;
  ASSERT_TRUE(s().roomchars.get(unused).instance.empty());
  for (const char* command : {"charzoom(;80)", "setcharlight(;1;2;3)", "stopzooming(;true)"}) {
    eng::docommand(command);
    EXPECT_EQ(s().roomchars.get(unused).charzoom_soll, 0) << command;
    EXPECT_EQ(s().roomchars.get(unused).lightsoll[1], 0) << command;
    EXPECT_FALSE(s().roomchars.get(unused).stopzoom) << command;
  }
  EXPECT_EQ(eng::roomcharindex(""), -1);
}

// The same for the characters' orders: an empty name (here an unset variable) makes no one the
// player, and a removed object (it has no name) gives no ride.
TEST_F(CharCommands, AnEmptyNameTakesNoControlAndGivesNoRide) {
  emptytext("who");
  s().playername = "bob";
  for (const char* command : {"setfocus([who])", "setfocus()"}) {
    eng::docommand(command);
    EXPECT_EQ(s().playername, "bob") << command;
  }

  s().rooms[1].objekt[1].instance = "cart";
  eng::Rroomobj& removed = s().rooms[1].objekt[2];
  removed.position = {600, 400};
  const int32_t unused = 3;
  for (const char* command : {"linkchar(bob;[who])", "linkchar(bob;)", "linkchar(;cart)"}) {
    eng::docommand(command);
    EXPECT_FALSE(bob().islinked) << command;
    EXPECT_FALSE(s().roomchars.get(unused).islinked) << command;
  }
  eng::docommand("linkchar(bob;cart)");
  EXPECT_TRUE(bob().islinked);
}

// A slot written during a tick stays noted in use until the tick's walk lets it go, holding no one
// all the while: an empty name must not find it either, or the player's control would go to that
// empty slot and nobody would walk.
TEST_F(CharCommands, AnEmptyNameFindsNoNotedEmptySlot) {
  const int32_t unused = 3;
  s().roomchars[unused].charzoom_soll = 0;  // a write: noted
  ASSERT_TRUE(s().roomchars.noted(unused));
  ASSERT_TRUE(s().roomchars.get(unused).instance.empty());
  emptytext("who");
  s().playername = "bob";
  for (const char* command : {"setfocus([who])", "setfocus()", "charzoom([who];80)",
                              "setcharlight(;1;2;3)", "stopzooming([who];true)"}) {
    eng::docommand(command);
    EXPECT_EQ(s().playername, "bob") << command;
    EXPECT_EQ(s().roomchars.get(unused).charzoom_soll, 0) << command;
    EXPECT_EQ(s().roomchars.get(unused).lightsoll[1], 0) << command;
    EXPECT_FALSE(s().roomchars.get(unused).stopzoom) << command;
  }
  EXPECT_EQ(eng::roomcharindex(""), -1);
  EXPECT_EQ(eng::anyroomcharindex(""), -1);
}

TEST_F(CharCommands, SetfocusNoneAndLastSwitchBack) {
  s().playername = "bob";
  s().pendingaction = "use door";
  s().pendingwalkto = {3, 3};
  eng::docommand("setfocus(nobody)");
  EXPECT_EQ(s().playername, "bob") << "no such instance";
  EXPECT_EQ(s().pendingaction, "use door");
  eng::docommand("setfocus(none)");
  EXPECT_EQ(s().playername, eng::kNobody);
  EXPECT_EQ(s().pendingaction, "");
  EXPECT_EQ(s().pendingwalkto, (point{-1, -1}));
  eng::docommand("setfocus(last)");
  EXPECT_EQ(s().playername, "bob");
  eng::docommand("setfocus(Anna)");
  eng::docommand("setfocus(last)");
  EXPECT_EQ(s().playername, "bob");
  eng::docommand("setfocus(last)");
  EXPECT_EQ(s().playername, "anna");
}

TEST_F(CharCommands, SetfontForACharacterOrTheDefault) {
  s().fontcount = 6;
  eng::docommand("setfont(5;somebody)");
  EXPECT_EQ(s().defaultfont, 5);
  eng::docommand("setfont(4;Bob)");
  EXPECT_EQ(bob().usefont, 4);
  EXPECT_EQ(s().defaultfont, 5);
  eng::docommand("setfont(7)");
  eng::docommand("setfont(0;bob)");
  eng::docommand("setfont(-2)");
  EXPECT_EQ(s().defaultfont, 5);
  EXPECT_EQ(bob().usefont, 4);
  EXPECT_EQ(consolelines("setfont: font"), 2) << "below 1 is refused aloud";
}

// exchange swaps belongings only; switchchar swaps places, poses and
// belongings, and the player keeps the place.
TEST_F(CharCommands, ExchangeAgainstSwitchchar) {
  bob().inventory[1] = {"key"};
  bob().inventorycount[1].Add(1);
  anna().inventory[2] = {"coin"};
  s().playername = "bob";
  const eng::floatpoint bobat = bob().position, annaat = anna().position;

  eng::docommand("exchange(bob;anna)");
  EXPECT_EQ(bob().inventory[2], (eng::stringlist{"coin"}));
  EXPECT_EQ(anna().inventory[1], (eng::stringlist{"key"}));
  EXPECT_EQ(anna().inventorycount[1].Count(), 1);
  EXPECT_EQ(bob().position, bobat);
  EXPECT_EQ(s().playername, "bob");

  eng::docommand("switchchar(bob;anna)");
  EXPECT_EQ(bob().inventory[1], (eng::stringlist{"key"}));
  EXPECT_EQ(bob().position, annaat);
  EXPECT_EQ(bob().iswhere, "yard");
  EXPECT_EQ(bob().startdirection, eng::dirright);
  EXPECT_EQ(anna().iswhere, "hall");
  EXPECT_EQ(anna().instance, "anna") << "names stay";
  EXPECT_EQ(s().playername, "anna") << "the player keeps the place";

  eng::docommand("exchange(bob;nobody)");
  EXPECT_EQ(bob().inventory[1], (eng::stringlist{"key"}));
}

TEST_F(CharCommands, RunspeedIsClampedAndTurnitoffToggles) {
  struct {
    const char* command;
    double factor;
  } cases[] = {{"runspeed(20)", 0.5}, {"runspeed(1000)", 3.0}, {"runspeed(175)", 1.75}};
  for (const auto& c : cases) {
    eng::docommand(c.command);
    EXPECT_DOUBLE_EQ(s().runfactor, c.factor) << c.command;
  }
  eng::docommand("turnitoff()");
  EXPECT_TRUE(s().turnitoff);
  eng::docommand("turnitoff()");
  EXPECT_FALSE(s().turnitoff);
}

TEST_F(CharCommands, UnlinkStandsOnTheCellRiddenTo) {
  s().rooms[1].objekt[1].instance = "cart";
  eng::docommand("linkchar(bob;cart)");
  ASSERT_TRUE(bob().islinked);
  bob().position = {203, 99};
  eng::docommand("unlinkchar(bob)");
  EXPECT_FALSE(bob().islinked);
  EXPECT_EQ(bob().walkto, (point{26, 13}));
}

// ---- loadchar
// ----------------------------------------------------------------------------------

// The definition's pictures "pic" (the stand and walk frames) and "side" (a later frame's
// second picture) lie unpacked in the scratch folder.
class LoadChar : public CharCommands {
 protected:
  void SetUp() override {
    CharCommands::SetUp();
    plat::services().canvas = &canvas;
    s().tempfolder = (tmp / "temp").string();
    s().exefolder = tmp.path().string();
    eng::markimageslotsfree();
    const char* pool[] = {"pic", "side"};
    for (int k = 1; k <= 2; ++k) {
      s().imagestore.name[k] = pool[k - 1];
      s().imagestore.endung[k] = "png";
      tmp.write(std::string("temp/") + pool[k - 1] + ".png",
                gamegen::makePng(2, 2, gamegen::Rgba{9, 9, 9, 255}));
    }
    s().characters[1].frame[(33 - 1) * 30 + 5].image2 = "side";
  }
  bool loaded(const std::string& prefix, const std::string& picture) {
    return eng::imageindex(prefix, picture, false) != -1;
  }
  testing_support::TempDir tmp;
  plat::NullCanvas canvas;
};

// An instance in a room not shown is registered as loaded with its definition, and its
// definition's pictures are loaded under the instance's own prefix.
TEST_F(LoadChar, RegistersTheInstanceAndLoadsItsPictures) {
  eng::docommand("loadchar(Anna)");
  EXPECT_EQ(s().loadedcharnames, (Lines{"anna"}));
  EXPECT_EQ(s().loadedcharflags, (Lines{"0"}));
  EXPECT_EQ(s().loadedcharinfo, (Lines{"hero"}));
  EXPECT_TRUE(loaded("cha2", "pic"));
  EXPECT_TRUE(loaded("cha2", "side"));
  EXPECT_FALSE(loaded("cha1", "pic")) << "only anna's";
}

// Loading one registered already only marks it in use again.
TEST_F(LoadChar, AnInstanceLoadedAlreadyIsOnlyMarkedInUse) {
  eng::docommand("loadchar(anna)");
  s().loadedcharflags[0] = "2";
  eng::docommand("loadchar(anna)");
  EXPECT_EQ(s().loadedcharnames, (Lines{"anna"}));
  EXPECT_EQ(s().loadedcharflags, (Lines{"0"}));
  EXPECT_EQ(s().loadedcharinfo, (Lines{"hero"}));
}

// "self" is the instance whose script runs, else the player.
TEST_F(LoadChar, SelfIsTheScriptsInstanceOrThePlayer) {
  s().playername = "bob";
  eng::docommand("loadchar(self)");
  s().selfchar = 2;
  eng::docommand("loadchar(self)");
  EXPECT_EQ(s().loadedcharnames, (Lines{"bob", "anna"}));
  EXPECT_TRUE(loaded("cha1", "pic"));
  EXPECT_TRUE(loaded("cha2", "pic"));
}

// A definition's name, "nobody", "self" without a player, and no name at all, which is not the
// first unused instance slot.
TEST_F(LoadChar, NoSuchInstanceLoadsNothing) {
  emptytext("who");
  for (const char* command :
       {"loadchar(hero)", "loadchar(nobody)", "loadchar(self)", "loadchar()", "loadchar([who])"}) {
    eng::docommand(command);
    EXPECT_EQ(s().loadedcharnames, Lines{}) << command;
    EXPECT_FALSE(loaded("cha1", "pic")) << command;
  }
}

}  // namespace
