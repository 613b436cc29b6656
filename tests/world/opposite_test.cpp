// The animation an instance shows from the other side: the mapping with and without left-facing
// animations, then the talk animations and the fall-back for animations the definition leaves
// empty.
#include "world/opposite.h"

#include <gtest/gtest.h>

#include <string>

#include "state/mainvars.h"
#include "support/casename.h"

namespace {

// Character 1 without, character 2 with left-facing animations. Both show a picture in frame 1
// of every animation unless a case empties some.
struct Opposite : ::testing::Test {
  // Each animation owns a block of 30 frames, so frame (a - 1) * 30 + 1 is its first one:
  // animation 3 starts at frame 61. Only definition 2 gets useleft, and each of animations 1 to 36
  // gets a named image1 there.
  void SetUp() override {
    eng::resetstate();
    for (int c : {1, 2}) {
      eng::Rcharacter& def = eng::state().characters[c];
      def.useleft = c == 2;
      for (int a = 1; a <= 36; ++a) def.frame[(a - 1) * 30 + 1].image1 = "p" + std::to_string(a);
    }
  }
  // Clears both images of an animation's first frame. The tests below read an animation with
  // neither image set there as one that shows nothing.
  void empty(int definition, std::initializer_list<int> animations) {
    for (int a : animations) {
      eng::Rframe& f = eng::state().characters[definition].frame[(a - 1) * 30 + 1];
      f.image1.clear();
      f.image2.clear();
    }
  }
};

// Speak time 0 keeps the talk rules out, so each row checks only the plain mapping.
TEST_F(Opposite, SameActionFromTheOtherSide) {
  struct Row {
    int a, withleft, withoutleft;
  } rows[] = {{1, 2, 2},    {2, 1, 1},  {3, 33, 3}, {4, 5, 5},    {5, 4, 4},    {6, 34, 6},
              {7, 8, 8},    {8, 7, 7},  {9, 35, 9}, {10, 11, 11}, {11, 10, 10}, {12, 36, 12},
              {16, 16, 16}, {33, 3, 2}, {34, 6, 2}, {35, 9, 2},   {36, 12, 2}};
  // Definition 2 has useleft and definition 1 does not. This is why animation 3 turns to 33 with
  // it but stays 3 without, and why 33 to 36 fall back to 2 without it.
  for (const Row& r : rows) {
    EXPECT_EQ(eng::oppositeanimation(r.a, 2, 0), r.withleft) << "with useleft, " << r.a;
    EXPECT_EQ(eng::oppositeanimation(r.a, 1, 0), r.withoutleft) << "without useleft, " << r.a;
  }
  // Animation 16 maps to itself in the rows above, so it is skipped here. All the others in 13 to
  // 32 give 2.
  for (int a = 13; a <= 32; ++a) {
    if (a == 16) continue;
    EXPECT_EQ(eng::oppositeanimation(a, 2, 0), 2) << "with useleft, " << a;
    EXPECT_EQ(eng::oppositeanimation(a, 1, 0), 2) << "without useleft, " << a;
  }
}

// Animation 7's opposite stays 8 with image1 gone, so image2 alone counts as shown.
TEST_F(Opposite, ImageTwoAloneMakesAnAnimationShown) {
  empty(1, {8});
  eng::state().characters[1].frame[(8 - 1) * 30 + 1].image2 = "only";
  EXPECT_EQ(eng::oppositeanimation(7, 1, 0), 8);
}

struct OppositeTalkCase {
  std::string name;
  int definition;
  bool emptytalk;  // animations 7, 8, 10 and 11 show nothing
  int speaktime;
  // The animation asked about; opposite is the one expected back.
  int a;
  int opposite;
};

// Inherits Opposite's SetUp, so both definitions are filled before each case runs.
struct OppositeTalk : Opposite, ::testing::WithParamInterface<OppositeTalkCase> {};

TEST_P(OppositeTalk, Rules) {
  const OppositeTalkCase& c = GetParam();
  // The emptying comes after SetUp has filled every animation.
  if (c.emptytalk) empty(c.definition, {7, 8, 10, 11});
  EXPECT_EQ(eng::oppositeanimation(c.a, c.definition, c.speaktime), c.opposite);
}

// A speak time above 0 counts as talking. Definitions -1 and 301 lie outside the table, and
// animations 0 and 37 lie outside 1 to 36.
const OppositeTalkCase kTalkCases[] = {
    {"standing up seen talking down", 1, false, 1, 2, 7},
    {"standing down seen talking up", 1, false, 1, 1, 8},
    {"walking up seen talking walking down", 1, false, 1, 5, 10},
    {"walking down seen talking walking up", 1, false, 1, 4, 11},
    {"speak time 0 is not talking", 1, false, 0, 2, 1},
    {"negative speak time is not talking", 1, false, -3, 1, 2},
    {"facing right talking stays right", 1, false, 5, 3, 3},
    {"talking already stays the talk animation", 1, false, 5, 8, 7},
    {"with useleft as well", 2, false, 1, 2, 7},
    {"empty talk down falls back to standing down", 1, true, 1, 2, 1},
    {"empty talk up falls back to standing up", 1, true, 1, 1, 2},
    // The walking talk animations fall back to standing, not to walking.
    {"empty talk walking down falls back to standing down", 1, true, 1, 5, 1},
    {"empty talk walking up falls back to standing up", 1, true, 1, 4, 2},
    {"empty talk not talking", 1, true, 0, 8, 1},
    {"empty talk up not talking", 1, true, 0, 7, 2},
    {"empty talk walking not talking", 1, true, 0, 11, 1},
    {"empty talk walking up not talking", 1, true, 0, 10, 2},
    {"empty talk leaves the rest", 1, true, 1, 3, 3},
    {"no definition right", -1, false, 0, 3, 3},
    {"no definition left falls back", -1, false, 0, 33, 2},
    {"no definition talking has nothing to talk with", -1, false, 4, 2, 1},
    {"no definition empty talk", -1, false, 0, 8, 1},
    {"definition beyond the table", 301, false, 0, 4, 5},
    {"animation 0 gives standing up", 1, false, 0, 0, 2},
    {"animation 37 gives standing up", 2, false, 0, 37, 2},
};
// Each case's name field becomes its test name.
INSTANTIATE_TEST_SUITE_P(Cases, OppositeTalk, ::testing::ValuesIn(kTalkCases),
                         testing_support::NameFrom<&OppositeTalkCase::name>{});

}  // namespace
