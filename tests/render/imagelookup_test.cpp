// Picture lookup by key with loading from the scratch folder, and the zoom and mirror helpers.
#include "render/imagelookup.h"

#include <gtest/gtest.h>

#include "platform/doubles/canvasnull.h"
#include "state/imageslots.h"
#include "state/mainvars.h"
#include "platform/registry.h"
#include "support/tempdir.h"
#include "support/testgame.h"

namespace {

using testing_support::TempDir;

// Each test starts from reset state and services, a null canvas and all image slots free. Pool
// entries 1 to 3 name the pictures, and the scratch folder that tempfolder points at holds the
// files that loading reads.
struct ImageLookup : ::testing::Test {
  void SetUp() override {
    eng::resetstate();
    plat::resetServices();
    plat::services().canvas = &canvas;
    eng::markimageslotsfree();
    st().tempfolder = scratch.path().string();
    pool(1, "door", "png");
    pool(2, "Gate", "png");
    pool(3, "../evil", "png");
    scratch.write("door.png", testing_support::testpng(4, 4));
    scratch.write("gate.png", testing_support::testpng(4, 4));
    scratch.write("Gate.png", testing_support::testpng(4, 4));
  }
  // Resetting the services drops the registry's pointer to this fixture's canvas before the
  // fixture is destroyed.
  void TearDown() override { plat::resetServices(); }
  plat::NullCanvas canvas;
  void pool(int k, const std::string& name, const std::string& ext) {
    st().imagestore.name[k] = name;
    st().imagestore.endung[k] = ext;
  }
  eng::Engine& st() { return eng::state(); }
  TempDir scratch;
};

TEST_F(ImageLookup, EmptyNameIsNeverSearched) {
  EXPECT_EQ(eng::imageindex("roo", "", true), -1);
  // Slot 1 still being free shows the call took no slot.
  EXPECT_EQ(eng::freeimageslot(), 1);
}

TEST_F(ImageLookup, LoadsFromTheScratchFolderOnlyWhenAsked) {
  EXPECT_EQ(eng::imageindex("roo", "door", false), -1);
  // Loading takes the first free slot, 1, under the name roo_door. After that, the lookup without
  // loading finds it.
  EXPECT_EQ(eng::imageindex("roo", "door", true), 1);
  EXPECT_EQ(eng::imageindex("roo", "door", false), 1);
  EXPECT_EQ(eng::imageindex("tas", "door", true), 2);  // another role, another slot
  EXPECT_EQ(st().images.get(1).name, "roo_door");
}

TEST_F(ImageLookup, KeysCompareExactlyButThePoolByLowerCase) {
  // "Door" is looked up in the pool as "door" and loaded under its own key.
  EXPECT_EQ(eng::imageindex("roo", "Door", true), 1);
  // The loaded key keeps the capital, so the lowercase key is another, unloaded picture.
  EXPECT_EQ(eng::imageindex("roo", "door", false), -1);
  // A pool name with capitals is never found.
  EXPECT_EQ(eng::imageindex("roo", "Gate", true), -1);
  EXPECT_EQ(eng::imageindex("roo", "gate", true), -1);
}

TEST_F(ImageLookup, PoolNameThatLeavesTheFolderIsRefusedOnce) {
  scratch.write("sub/x.png", testing_support::testpng(2, 2));
  EXPECT_EQ(eng::imageindex("roo", "../evil", true), -1);
  EXPECT_EQ(eng::imageindex("roo", "../evil", true), -1);
  // Two refusals leave one console line: the warning about the name is written once.
  int lines = 0;
  for (const auto& l : st().konsole.liste)
    lines += l.find("not a plain file name") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(ImageLookup, MissingFileStaysUnloaded) {
  pool(4, "gone", "png");
  EXPECT_EQ(eng::imageindex("roo", "gone", true), -1);
  EXPECT_EQ(eng::imageindex("roo", "nowhere", true), -1);
  // Neither a pool entry without its file nor a name with no pool entry uses up a slot.
  EXPECT_EQ(eng::freeimageslot(), 1);
}

TEST(ZoomStep, ByRoomZoomFactor) {
  struct Case {
    int factor;
    double step;
  } cases[] = {{3, 0.03}, {0, 0.03}, {12, 0.03}, {-1, 0.03}, {1, 0.01}, {9, 0.09}};
  eng::resetstate();
  for (const Case& c : cases) {
    eng::state().rooms[eng::state().currentroom].zoomfactor = c.factor;
    EXPECT_DOUBLE_EQ(eng::zoomstep(), c.step) << c.factor;
  }
}

TEST(CharFlagTest, FalseOnlyWithoutUseleftFacingRight) {
  eng::resetstate();
  eng::state().characters[1].useleft = false;
  eng::state().characters[2].useleft = true;
  // Direction 3 gives false for definition 1, whose useleft is off, while directions 4 and 1 stay
  // true for it.
  EXPECT_FALSE(eng::charflagtest(1, 3));
  EXPECT_TRUE(eng::charflagtest(1, 4));
  EXPECT_TRUE(eng::charflagtest(1, 1));
  EXPECT_TRUE(eng::charflagtest(2, 3));
  // An instance without a definition has no left-facing animations.
  EXPECT_FALSE(eng::charflagtest(-1, 3));
  EXPECT_TRUE(eng::charflagtest(-1, 4));
  // Definition 301 gives false for direction 3, as -1 does.
  EXPECT_FALSE(eng::charflagtest(301, 3));
}

TEST(AlphaByte, AlphaInTheTopByte) {
  EXPECT_EQ(eng::alphabyte(0), 0u);
  // 255 lands as 0xFF000000, so adding 0xFFFFFF fills the word: the byte sits in bits 24 to 31 and
  // the rest stay zero.
  EXPECT_EQ(eng::alphabyte(255) + 0xFFFFFF, 0xFFFFFFFFu);
  EXPECT_EQ(eng::alphabyte(128), 0x80000000u);
}

}  // namespace
