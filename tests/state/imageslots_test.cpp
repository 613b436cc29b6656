// Image slots over the null canvas's image list: free slots, loading, freeing, the full table
// and the key index.
#include "state/imageslots.h"

#include <gtest/gtest.h>

#include "platform/doubles/canvasnull.h"
#include "state/mainvars.h"
#include "platform/registry.h"
#include "support/tempdir.h"
#include "support/testgame.h"

namespace {

using testing_support::TempDir;

struct ImageSlots : ::testing::Test {
  void SetUp() override {
    eng::resetstate();
    plat::resetServices();
    plat::services().canvas = &canvas;
    red = dir.write("red.png", testing_support::testpng(3, 5, 0xFFFF0000));
    blue = dir.write("blue.png", testing_support::testpng(7, 2, 0xFF0000FF));
  }
  void TearDown() override { plat::resetServices(); }
  plat::NullCanvas canvas;
  plat::ImageList& list() { return canvas.images(); }
  eng::Engine& st() { return eng::state(); }
  TempDir dir;
  std::filesystem::path red, blue;
};

TEST_F(ImageSlots, NothingIsFreeBeforeTheLoaderFreesTheSlots) {
  EXPECT_EQ(eng::freeimageslot(), -1);
  EXPECT_EQ(eng::addimage("roo_red", red), -1);
  EXPECT_EQ(list().count(), 0);
}

TEST_F(ImageSlots, PicturesGoToTheLowestFreeSlotWithTheirSize) {
  eng::markimageslotsfree();
  EXPECT_EQ(eng::addimage("roo_red", red), 1);
  EXPECT_EQ(eng::addimage("roo_blue", blue), 2);
  EXPECT_EQ(st().images.get(1).width, 3);
  EXPECT_EQ(st().images.get(1).height, 5);
  EXPECT_EQ(st().images.get(2).name, "roo_blue");
  eng::freeimage(1);
  EXPECT_EQ(st().images.get(1).id, -1);
  EXPECT_EQ(st().images.get(1).name, "");
  EXPECT_EQ(list().count(), 1);
  EXPECT_EQ(eng::addimage("ite_blue", blue), 1);
  EXPECT_EQ(eng::imageslotofkey("roo_red"), -1);
  EXPECT_EQ(eng::imageslotofkey("ite_blue"), 1);
}

TEST_F(ImageSlots, FileThatCannotBeLoadedLeavesTheSlotFree) {
  eng::markimageslotsfree();
  EXPECT_EQ(eng::addimage("roo_none", dir / "missing.png"), -1);
  EXPECT_EQ(st().images.get(1).id, -1);
  EXPECT_EQ(st().images.get(1).name, "");
  EXPECT_EQ(eng::imageslotofkey("roo_none"), -1);
  EXPECT_EQ(eng::addimage("roo_red", red), 1);
}

// A file that is there but cannot be decoded (a PNG cut short) is read once: later loads, under
// any key, fail at once without reading it (made whole again, it would load). A missing file is
// looked for again: it may be unpacked later.
TEST_F(ImageSlots, AFileThatCannotBeDecodedIsReadOnce) {
  eng::markimageslotsfree();
  const std::string whole = testing_support::testpng(40, 30, 0xFF00FF00);
  const std::filesystem::path cut = dir.write("cut.png", whole.substr(0, whole.size() / 2));
  EXPECT_EQ(eng::addimage("roo_cut", cut), -1);
  dir.write("cut.png", whole);
  EXPECT_EQ(eng::addimage("roo_cut", cut), -1);
  EXPECT_EQ(eng::addimage("sub_cut", cut), -1);
  EXPECT_EQ(list().count(), 0);
  EXPECT_EQ(st().images.get(1).id, -1) << "the slot stays free";

  const std::filesystem::path late = dir / "late.png";
  EXPECT_EQ(eng::addimage("roo_late", late), -1);
  dir.write("late.png", whole);
  EXPECT_EQ(eng::addimage("roo_late", late), 1);
}

TEST_F(ImageSlots, FullTableLoadsNothingAndSaysSoOnce) {
  for (int k = 1; k <= eng::kImageSlots; ++k) st().images[k].id = 0;
  st().images[-1] = {};
  EXPECT_EQ(eng::addimage("roo_red", red), -1);
  EXPECT_EQ(eng::addimage("roo_blue", blue), -1);
  EXPECT_EQ(list().count(), 0);  // no picture loaded where nobody can free it
  EXPECT_EQ(st().images.get(-1).id, 0);
  EXPECT_EQ(st().images.get(-1).name, "");
  int lines = 0;
  for (const auto& l : st().konsole.liste)
    lines += l.find("No free image slot") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(ImageSlots, KeyIndexGivesTheLowestSlotOfAKey) {
  eng::markimageslotsfree();
  EXPECT_EQ(eng::addimage("ani_x", red), 1);
  EXPECT_EQ(eng::addimage("ani_x", blue), 2);
  EXPECT_EQ(eng::imageslotofkey("ani_x"), 1);
  eng::freeimage(1);
  EXPECT_EQ(eng::imageslotofkey("ani_x"), 2);
  EXPECT_EQ(eng::imageslotofkey("ANI_x"), -1);  // keys compare exactly
}

TEST_F(ImageSlots, NameWrittenPastTheIndexIsNoticedWhereTheIndexPoints) {
  eng::markimageslotsfree();
  eng::addimage("roo_a", red);
  eng::addimage("roo_b", blue);
  st().images[1].name = "roo_b";                // not through setimagekey
  EXPECT_EQ(eng::imageslotofkey("roo_a"), -1);  // slot 1 no longer holds it: index rebuilt
  EXPECT_EQ(eng::imageslotofkey("roo_b"), 1);
}

}  // namespace
