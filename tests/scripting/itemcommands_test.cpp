// Items changed by script: their states, the inventories of characters and the global ones, the
// use-with and give actions started from an item, and the pick-up animation.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scriptfixture.h"
#include "state/loadtime.h"
#include "support/casename.h"

namespace scripttest {
namespace {

using testing_support::NameFrom;

// Items 1 "key", 2 "lamp", 3 "coin"; characters "mira" (1) and "bob" (2) of a definition with
// both pick-up animations, "tom" (3) of one without; nobody is the player.
class Items : public ScriptTest {
 protected:
  // Each item is named first and then given its loaded values, so loaditemvalues sees the name.
  // Only definition 1 gets frames: the first frame in blocks 14 and 15, at 30 frames a block,
  // which the pickup cases read as the down and sideways pick-up animations.
  void SetUp() override {
    ScriptTest::SetUp();
    s().itemcount = 3;
    const char* names[] = {"key", "lamp", "coin"};
    for (int i = 1; i <= 3; ++i) {
      s().items[i].name = names[i - 1];
      eng::loaditemvalues(s().items[i]);
    }
    s().characters[1].frame[14 * 30 + 1].image1 = "pick_down";
    s().characters[1].frame[15 * 30 + 1].image2 = "pick_side";
    const char* chars[] = {"mira", "bob", "tom"};
    for (int c = 1; c <= 3; ++c) {
      eng::Rroomchar& rc = s().roomchars[c];
      rc.instance = chars[c - 1];
      // Mira and bob use definition 1, which has the pick-up frames; tom uses definition 2, which
      // has none, so his pickup changes nothing.
      rc.sourcenum = c == 3 ? 2 : 1;
      // Every character inventory starts scrolled to the top (1); the Scroll cases overwrite
      // inventory 1 where they need another position.
      for (int k = 1; k <= 5; ++k) rc.inventory_pos[k] = 1;
    }
    // The global inventories start at the top too; the global Scroll cases set inventoryscroll[1]
    // themselves.
    for (int k = 1; k <= 5; ++k) s().inventoryscroll[k] = 1;
  }
  // Runs one script line at once, outside any scene, so every command takes effect before the next
  // check.
  void run(const std::string& command) { eng::docommand(command); }
  // A cutscene being jumped over: setitem then goes straight to the last queued state, and pickup
  // plays nothing.
  void skipping() {
    s().cutmode.incutscene = true;
    s().cutmode.jumpover = true;
  }
  eng::RItem& item(int i) { return s().items[i]; }
  // Reads the ten queue slots with get(1..10), which leaves the item unchanged; an empty queue
  // compares as ten zeros.
  std::vector<int> queue(int i) {
    std::vector<int> q;
    for (int k = 1; k <= 10; ++k) q.push_back(item(i).zustand_speicher.get(k));
    return q;
  }
  eng::Rroomchar& chr(int c) { return s().roomchars[c]; }
  // TIntegerList counts from 0, so the copy keeps the order of the names it runs alongside.
  std::vector<int> counts(const eng::TIntegerList& l) {
    std::vector<int> v;
    for (int i = 0; i < l.Count(); ++i) v.push_back(l.Get(i));
    return v;
  }
};

// ---- setitem --------------------------------------------------------------------------------

struct SetitemCase {
  // Used both as the test's suffix and by PrintTo.
  const char* name;
  const char* command;
  bool skip;
  int32_t state;           // the lamp's state after (it starts in 5 with a queue of 9)
  std::vector<int> queue;  // the lamp's queue after
  int lines;               // console lines about refused states
};

// Makes gtest print a failing case by its name instead of its bytes.
void PrintTo(const SetitemCase& c, std::ostream* os) { *os << c.name; }

class Setitem : public Items, public ::testing::WithParamInterface<SetitemCase> {};

// The lamp's queue begins with a 9 that no case writes back, so a first slot other than 9 means
// the queue was rewritten. Only then must ani_pos[5] go back to 1 and doscriptline turn on. For
// example, "setitem(lamp;11;2)" is refused, so ani_pos[5] stays 4.
TEST_P(Setitem, SetsTheStateAndQueue) {
  const SetitemCase& c = GetParam();
  item(2).zustand = 5;
  item(2).zustand_speicher[1] = 9;
  item(2).ani_pos[5] = 4;
  item(2).doscriptline = false;
  // Makes "givelink" in a command resolve to the lamp.
  s().givelinkitem = "lamp";
  if (c.skip) skipping();
  run(c.command);
  EXPECT_EQ(item(2).zustand, c.state);
  EXPECT_EQ(queue(2), c.queue);
  // Counts console lines holding this text; every refused state adds one line.
  EXPECT_EQ(consolelines("is not one of 1..10"), c.lines);
  const bool changed = c.queue[0] != 9;
  EXPECT_EQ(item(2).ani_pos.get(5), changed ? 1 : 4);
  EXPECT_EQ(item(2).doscriptline, changed);
  // The key is never named by a command and must keep its state 1.
  EXPECT_EQ(item(1).zustand, 1) << "no other item";
}

using Q = std::vector<int>;

// Names and item names ignore letter case ("Lamp"). In "setitem(lamp;2;0;12;3)" the 0 and the 12
// leave their slots at 0, while the 3 lands in the third slot; only the 12 adds a console line.
// When skipped, "2;6;0;11;300" ends in 6, the last state in range, with 11 and 300 reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, Setitem,
    ::testing::Values(
        SetitemCase{"state and queue", "setitem(Lamp;2;3;4)", false, 2,
                    Q{3, 4, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        SetitemCase{"state 0 keeps the state", "setitem(lamp;0;2)", false, 5,
                    Q{2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        SetitemCase{"the item being given", "setitem(givelink;3)", false, 3, Q(10, 0), 0},
        SetitemCase{"an unknown item", "setitem(lantern;3)", false, 5,
                    Q{9, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        SetitemCase{"11 is refused", "setitem(lamp;11;2)", false, 5,
                    Q{9, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
        SetitemCase{"below 0 is refused", "setitem(lamp;-7)", false, 5,
                    Q{9, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
        SetitemCase{"a queued state outside 1..10 is left out", "setitem(lamp;2;0;12;3)", false, 2,
                    Q{0, 0, 3, 0, 0, 0, 0, 0, 0, 0}, 1},
        SetitemCase{"skipped: the last state at once", "setitem(lamp;2;3;4)", true, 4, Q(10, 0), 0},
        SetitemCase{"skipped: a state outside 1..10 keeps the last good one",
                    "setitem(lamp;2;6;0;11;300)", true, 6, Q(10, 0), 2}),
    NameFrom<&SetitemCase::name>{});

// ---- additem and delitem: which inventory ---------------------------------------------------

struct OwnerCase {
  const char* name;
  const char* command;
  // Expected as one entry of holders(); an empty string means the key must be in no inventory.
  const char* where;  // "mira 3", "global 2", ... ; "" for nowhere
  // The player name with its quotes, which the self cases read as nobody being the player.
  const char* player = "\"none\"";
  // A number other than -1 makes "self" mean that character even when someone else is the player,
  // as in a cell script.
  int32_t selfchar = -1;
};

void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.name; }

class Owner : public Items, public ::testing::WithParamInterface<OwnerCase> {
 protected:
  // Every inventory holding the key, as "<owner> <number>".
  std::vector<std::string> holders() {
    // Checks inventories 1 to 5 of the global lists and of all three characters; a key added twice
    // would show up twice and fail the single expected entry.
    std::vector<std::string> got;
    for (int k = 1; k <= 5; ++k) {
      for (const std::string& n : s().inventorylists.get(k))
        if (n == "key") got.push_back("global " + std::to_string(k));
      for (int c = 1; c <= 3; ++c)
        for (const std::string& n : chr(c).inventory.get(k))
          if (n == "key") got.push_back(chr(c).instance + " " + std::to_string(k));
    }
    return got;
  }
};

TEST_P(Owner, ChoosesTheInventory) {
  const OwnerCase& c = GetParam();
  s().playername = c.player;
  s().selfchar = c.selfchar;
  s().givelinkitem = "key";
  run(c.command);
  std::vector<std::string> expected;
  if (*c.where) expected.push_back(c.where);
  EXPECT_EQ(holders(), expected);
}

// An inventory number is an expression (2+3 gives 5); 0, 7 and 10 fall back to inventory 1; "off"
// and "none" go to the global lists; an unknown owner adds nothing anywhere.
INSTANTIATE_TEST_SUITE_P(
    Cases, Owner,
    ::testing::Values(OwnerCase{"a character", "additem(Mira;Key)", "mira 1"},
                      OwnerCase{"inventory 3", "additem(mira;key;3)", "mira 3"},
                      OwnerCase{"an expression", "additem(mira;key;2+3)", "mira 5"},
                      OwnerCase{"7 is the first", "additem(bob;key;7)", "bob 1"},
                      OwnerCase{"10 is the first", "additem(bob;key;10)", "bob 1"},
                      OwnerCase{"0 is the first", "additem(bob;key;0)", "bob 1"},
                      OwnerCase{"off", "additem(off;key;2)", "global 2"},
                      OwnerCase{"none", "additem(none;key)", "global 1"},
                      OwnerCase{"self while nobody is the player", "additem(self;key)", "global 1"},
                      OwnerCase{"self is the player", "additem(self;key;4)", "mira 4", "mira"},
                      OwnerCase{"self in a cell script", "additem(self;key)", "bob 1", "mira", 2},
                      OwnerCase{"nobody of that name", "additem(anna;key)", ""},
                      OwnerCase{"the item being given", "additem(tom;givelink)", "tom 1"}),
    NameFrom<&OwnerCase::name>{});

TEST_F(Items, AnUnknownItemIsStillAdded) {
  // The name is lowercased even though no item of that name exists.
  run("additem(mira;Lantern)");
  EXPECT_EQ(chr(1).inventory.get(1), (eng::stringlist{"lantern"}));
}

// ---- additem and delitem: stacking ----------------------------------------------------------

struct StackCase {
  const char* name;
  bool stack;
  // Entries put into mira's inventory 1 before the commands run, each with a count of 1.
  eng::stringlist before;
  std::vector<const char*> commands;
  eng::stringlist names;
  std::vector<int> counts;
};

void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

class Stacking : public Items, public ::testing::WithParamInterface<StackCase> {};

// Names and counts are pushed in pairs so the two lists stay the same length, which the commands
// rely on.
TEST_P(Stacking, KeepsNamesAndCountsSideBySide) {
  const StackCase& c = GetParam();
  s().stackitems = c.stack;
  for (const std::string& n : c.before) {
    chr(1).inventory[1].push_back(n);
    chr(1).inventorycount[1].Add(1);
  }
  for (const char* command : c.commands) run(command);
  EXPECT_EQ(chr(1).inventory.get(1), c.names);
  EXPECT_EQ(counts(chr(1).inventorycount.get(1)), c.counts);
}

// With stacking on, a second add raises the count of the entry already there, and a delete lowers
// it until the entry goes. With stacking off, a delete removes only the first match. Matching
// ignores case, and the stored spelling ("Key") is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stacking,
    ::testing::Values(
        StackCase{"off: two entries",
                  false,
                  {},
                  {"additem(mira;key)", "additem(mira;key)"},
                  {"key", "key"},
                  {1, 1}},
        StackCase{"off: delitem takes the first",
                  false,
                  {"key", "lamp", "key"},
                  {"delitem(mira;key)"},
                  {"lamp", "key"},
                  {1, 1}},
        StackCase{"on: one entry counted",
                  true,
                  {},
                  {"additem(mira;key)", "additem(mira;key)"},
                  {"key"},
                  {2}},
        StackCase{"on: twice in, once out",
                  true,
                  {},
                  {"additem(mira;key)", "additem(mira;key)", "delitem(mira;key)"},
                  {"key"},
                  {1}},
        StackCase{"on: the last one goes",
                  true,
                  {"lamp"},
                  {"additem(mira;key)", "delitem(mira;key)"},
                  {"lamp"},
                  {1}},
        StackCase{
            "on: letter case does not matter", true, {"Key"}, {"additem(mira;KEY)"}, {"Key"}, {2}},
        StackCase{"off: letter case does not matter",
                  false,
                  {"lamp", "Key"},
                  {"delitem(mira;key)"},
                  {"lamp"},
                  {1}},
        StackCase{"an item not there", true, {"lamp"}, {"delitem(mira;key)"}, {"lamp"}, {1}}),
    NameFrom<&StackCase::name>{});

// ---- delitem: the scroll position -----------------------------------------------------------

struct ScrollCase {
  const char* name;
  bool global;
  // The key is always entry 2, so a delete leaves entries minus one behind.
  int entries;  // lamps, and one key among them unless `missing`
  int scroll;
  bool missing;
  bool stacked;  // the key counted twice, with stacking on
  // The scroll position expected after the delete.
  int after;
};

void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class Scroll : public Items, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(Scroll, GoesBackToTheTopWhileMoreEntriesThanItAreLeft) {
  const ScrollCase& c = GetParam();
  // References, so the same loop fills either the global list or mira's.
  eng::stringlist& names = c.global ? s().inventorylists[1] : chr(1).inventory[1];
  eng::TIntegerList& n = c.global ? s().inventorycounts[1] : chr(1).inventorycount[1];
  for (int i = 1; i <= c.entries; ++i) {
    names.push_back(i == 2 && !c.missing ? "key" : "lamp");
    // With stacking on, the key's count of 2 is only lowered by the delete, so the entry stays and
    // the scroll keeps its place.
    n.Add(i == 2 && c.stacked ? 2 : 1);
  }
  s().stackitems = c.stacked;
  // The global scroll is kept as a uint16_t, hence the cast.
  if (c.global)
    s().inventoryscroll[1] = uint16_t(c.scroll);
  else
    chr(1).inventory_pos[1] = c.scroll;
  run(c.global ? "delitem(off;key)" : "delitem(mira;key)");
  // For ten entries scrolled to 5, the nine left are more than 5, so the scroll goes back to 1;
  // with four or five left it stays. A character's scroll resets even when nothing was deleted,
  // but the global one does not.
  EXPECT_EQ(c.global ? int(s().inventoryscroll.get(1)) : chr(1).inventory_pos.get(1), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Scroll,
    ::testing::Values(ScrollCase{"character: nine left past 5", false, 10, 5, false, false, 1},
                      ScrollCase{"character: four left at 5", false, 5, 5, false, false, 5},
                      ScrollCase{"character: five left at 5", false, 6, 5, false, false, 5},
                      ScrollCase{"character: nothing deleted", false, 10, 5, true, false, 1},
                      ScrollCase{"character: a count taken off", false, 10, 5, false, true, 5},
                      ScrollCase{"global: nine left past 5", true, 10, 5, false, false, 1},
                      ScrollCase{"global: four left at 5", true, 5, 5, false, false, 5},
                      ScrollCase{"global: nothing deleted", true, 10, 5, true, false, 5}),
    NameFrom<&ScrollCase::name>{});

// ---- link and givelink ----------------------------------------------------------------------

struct LinkCase {
  const char* name;
  bool coinopen;
  const char* cointarget;
  const char* clicked;
  // Expected cursor item; 9 means the click named no item.
  int32_t cursoritem;  // it starts at 9
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

// Fills verbs 1 to 3 and the link and give words, which build the action text.
class Link : public Items, public ::testing::WithParamInterface<LinkCase> {
 protected:
  void SetUp() override {
    Items::SetUp();
    verb(1, "look", "Look at");
    verb(2, "use", "Use");
    verb(3, "give", "Give");
    s().linkword = "with";
    s().giveword = "to";
    s().cursoritem = 9;
    s().actiontext = "before";
  }
  // Column 1 holds the verb's name as lastverb names it; columns 2 and 3 get the same text, so the
  // test does not depend on which of the two is read.
  void verb(int row, const char* name, const char* text) {
    s().commands[row][1] = name;
    s().commands[row][2] = text;
    s().commands[row][3] = text;
  }
};

// The label's leading tilde is dropped: "Use" plus "Brass key" plus the link word gives "Use Brass
// key with ". An open coin's "iteN" target wins over the click; otherwise an "iteN" click sets N,
// and "chr1" or a bare "ite" keep 9.
TEST_P(Link, PutsTheItemClickedOnTheCursor) {
  const LinkCase& c = GetParam();
  s().coinopen = c.coinopen;
  s().cointarget = c.cointarget;
  s().clickedthing = c.clicked;
  s().lastverb = "use";
  s().linkitemlabel = "~Brass key";
  run("link(Key)");
  EXPECT_EQ(s().cursoritem, c.cursoritem);
  EXPECT_EQ(s().currentverb, "link");
  EXPECT_EQ(s().linkitem, "key");
  EXPECT_EQ(s().actiontext, "Use Brass key with ");
}

INSTANTIATE_TEST_SUITE_P(Cases, Link,
                         ::testing::Values(LinkCase{"the coin's target", true, "ite3", "obj1", 3},
                                           LinkCase{"the coin on no item", true, "obj2", "ite5", 5},
                                           LinkCase{"the coin closed", false, "ite3", "ite7", 7},
                                           LinkCase{"no item clicked", false, "", "chr1", 9},
                                           LinkCase{"a name without a number", false, "", "ite",
                                                    9}),
                         NameFrom<&LinkCase::name>{});

// A verb missing from the table still links the item, but builds no text.
TEST_F(Link, ALastVerbNotInTheTableLeavesTheActionText) {
  s().lastverb = "push";
  run("link(key)");
  EXPECT_EQ(s().actiontext, "before");
  EXPECT_EQ(s().linkitem, "key");
}

// With no label, the place between the verb and "with" stays empty, which leaves two spaces.
TEST_F(Link, AnEmptyLabelGivesAnEmptyPlace) {
  s().lastverb = "look";
  run("link(key)");
  EXPECT_EQ(s().actiontext, "Look at  with ");
}

// givelink takes currentitem (2, the lamp) as the item given, puts it on the cursor and sets
// linkitem to "give".
TEST_F(Link, GivelinkGivesTheItemLastClicked) {
  s().currentitem = 2;
  s().clickedthing = "ite2";
  s().lastverb = "give";
  s().linkitemlabel = "~Lamp";
  run("givelink()");
  EXPECT_EQ(s().currentverb, "givelink");
  EXPECT_EQ(s().linkitem, "give");
  EXPECT_EQ(s().givelinkitem, "lamp");
  EXPECT_EQ(s().cursoritem, 2);
  EXPECT_EQ(s().actiontext, "Give Lamp to ");
}

// With currentitem 0 there is nothing to give: the verb and linkitem stay as they were, and one
// console line names the command.
TEST_F(Link, GivelinkWithNoItemClickedChangesNothing) {
  s().currentitem = 0;
  s().currentverb = "use";
  run("givelink()");
  EXPECT_EQ(s().currentverb, "use");
  EXPECT_EQ(s().linkitem, "");
  EXPECT_EQ(consolelines("'givelink()'"), 1);
}

// ---- pickup ---------------------------------------------------------------------------------

struct PickupCase {
  const char* name;
  const char* command;
  int who;  // the instance that faces `facing`
  int facing;
  // The animation number after the command; 7 means nothing was played.
  int32_t aktion;  // its animation after; it starts in 7
  const char* player = "\"none\"";
};

void PrintTo(const PickupCase& c, std::ostream* os) { *os << c.name; }

class Pickup : public Items, public ::testing::WithParamInterface<PickupCase> {};

// A pickup that plays saves the old animation (7) in aktionbackup; one that plays nothing leaves
// the backup at 0.
TEST_P(Pickup, PlaysTheAnimationOfTheWayTheCharacterFaces) {
  const PickupCase& c = GetParam();
  s().playername = c.player;
  chr(c.who).startdirection = uint8_t(c.facing);
  chr(c.who).aktion = 7;
  run(c.command);
  EXPECT_EQ(chr(c.who).aktion, c.aktion);
  EXPECT_EQ(chr(c.who).aktionbackup, c.aktion == 7 ? 0 : 7);
}

// Facing down plays 15, and left or right play 16. Facing up plays nothing, and neither does tom,
// who has no frames. "self" works only when someone is the player.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pickup,
    ::testing::Values(PickupCase{"down", "pickup(Bob)", 2, eng::dirdown, 15},
                      PickupCase{"up", "pickup(bob)", 2, eng::dirup, 7},
                      PickupCase{"right", "pickup(bob)", 2, eng::dirright, 16},
                      PickupCase{"left", "pickup(bob)", 2, eng::dirleft, 16},
                      PickupCase{"no pick-up frames", "pickup(tom)", 3, eng::dirleft, 7},
                      PickupCase{"self", "pickup(self)", 1, eng::dirdown, 15, "mira"},
                      PickupCase{"self while nobody is the player", "pickup(self)", 1, eng::dirdown,
                                 7}),
    NameFrom<&PickupCase::name>{});

// The second pickup does not copy the 16 now playing into the backup, so 3 is still the animation
// to return to.
TEST_F(Items, ASecondPickupKeepsTheAnimationToReturnTo) {
  chr(2).startdirection = eng::dirright;
  chr(2).aktion = 3;
  run("pickup(bob)");
  run("pickup(bob)");
  EXPECT_EQ(chr(2).aktion, 16);
  EXPECT_EQ(chr(2).aktionbackup, 3);
}

// When the cutscene is skipped, the animation stays 1 even though bob faces down and has the
// frames.
TEST_F(Items, PickupIsSkippedInASkippedCutscene) {
  chr(2).startdirection = eng::dirdown;
  chr(2).aktion = 1;
  skipping();
  run("pickup(bob)");
  EXPECT_EQ(chr(2).aktion, 1);
}

}  // namespace
}  // namespace scripttest
