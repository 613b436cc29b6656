/*
 * Checks name lookups over the engine's tables and the language text resolver. The fixtures fill
 * rooms, objects, characters, the image pool and the speech and row lists after eng::resetstate,
 * and the tests call the lookups against them.
 */
#include "state/names.h"

#include <gtest/gtest.h>

#include "state/errors.h"
#include "state/langtext.h"
#include "state/mainvars.h"

namespace {

class Names : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::resetstate();
    eng::Engine& e = eng::state();
    for (int i = 1; i <= 3; ++i) e.rooms[i].name = "room" + std::to_string(i);
    e.rooms[5].name = "room2";  // a later duplicate is never found
    e.objects[2000].name = "lastobj";
    e.characters[7].name = "bob";
    e.imagestore.name[1] = "tree";
    e.imagestore.endung[1] = "png";
    e.imagestore.name[2] = "Sky";  // pool names keep their case; only lower-case ones are found
    e.imagestore.endung[2] = "jpg";
  }
};

// Room 4 is left unnamed in SetUp, so an empty name finds it. Image names are lowered before the
// search and joined with their ending by a dot, and a miss gives the text "-1".
TEST_F(Names, LookupsByName) {
  EXPECT_EQ(eng::roomindex("room2"), 2);
  EXPECT_EQ(eng::roomindex("Room2"), -1);  // case counts
  EXPECT_EQ(eng::roomindex("cellar"), -1);
  EXPECT_EQ(eng::roomindex(""), 4);  // the first unused entry, as callers expect
  EXPECT_EQ(eng::objindex("lastobj"), 2000);
  EXPECT_EQ(eng::charindex("bob"), 7);
  EXPECT_EQ(eng::charindex("alice"), -1);
  EXPECT_EQ(eng::imagefilename("TREE"), "tree.png");
  EXPECT_EQ(eng::imagefilename("sky"), "-1");
  EXPECT_EQ(eng::imagefilename("none"), "-1");
  EXPECT_EQ(eng::imagefilename(""), "-1");  // not "." from an unused pool entry
}

// With all 1000 rooms named, an empty name has nothing left to match.
TEST_F(Names, AllRoomsInUseLeaveNoEmptyEntry) {
  for (int i = 1; i <= 1000; ++i) eng::state().rooms[i].name = "r" + std::to_string(i);
  EXPECT_EQ(eng::roomindex(""), -1);
}

class Langtext : public ::testing::Test {
 protected:
  // Base speech holds ids 0 to 12, rows hold ids 0 and 1, and language 2 has only speech id 0.
  void SetUp() override {
    eng::resetstate();
    eng::Engine& e = eng::state();
    for (int i = 0; i <= 12; ++i) e.lang.speech.push_back("base " + std::to_string(i));
    e.lang.row = {"row zero", "row one"};
    e.languages[2].speech = {"zwei null"};
  }
};

// Only text that starts with "|#" is an id. "|#00012xyz" reads "00012" from the first seven
// characters and gives 12, and an unknown kind returns the text as given.
TEST_F(Langtext, TextIdsAndLiterals) {
  struct Case {
    int language;
    const char* text;
    const char* kind;
    const char* result;
  } cases[] = {
      {0, "|#12", "speech", "base 12"},
      {0, "|#0", "speech", "base 0"},
      {0, "|#00012xyz", "speech", "base 12"},  // characters after the seventh are ignored
      {0, "Hello", "speech", "Hello"},
      {0, "Hello", "row", "Hello"},
      {0, "|#1", "row", "row one"},
      {2, "|#0", "speech", "zwei null"},
      {0, "#12", "speech", "#12"},
      {0, "|#1", "nokind", "|#1"},
  };
  for (const Case& c : cases) {
    eng::state().currentlanguage = c.language;
    EXPECT_EQ(eng::langtext(c.text, c.kind), c.result) << c.text << " " << c.kind;
  }
  eng::state().currentlanguage = 0;
  EXPECT_EQ(eng::rowtext("|#0"), "row zero");
}

TEST_F(Langtext, BadIdsRaise) {
  EXPECT_THROW(eng::langtext("|#13", "speech"), eng::ListIndexError);
  EXPECT_THROW(eng::langtext("|#0", "textout"), eng::ListIndexError);  // an empty list
  EXPECT_THROW(eng::langtext("|#-1", "speech"), eng::ListIndexError);
  EXPECT_THROW(eng::langtext("|#ab", "speech"), eng::ConversionError);
  EXPECT_THROW(eng::langtext("|#", "speech"), eng::ConversionError);
  // Language 11 has no speech entries set up, so even id 0 is out of range.
  eng::state().currentlanguage = 11;
  EXPECT_THROW(eng::langtext("|#0", "speech"), eng::ListIndexError);
}

}  // namespace
