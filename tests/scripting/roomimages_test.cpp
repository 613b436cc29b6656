// The pictures a room load brings: its main and parallax pictures and its objects' frames, loaded
// under the room prefix, unpacked from gfx.dat in one extraction of only what is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gamegen/media.h"
#include "gamegen/zipwriter.h"
#include "platform/archive.h"
#include "platform/archives/ziparchives.h"
#include "platform/doubles/canvasnull.h"
#include "platform/registry.h"
#include "scriptfixture.h"
#include "state/imageslots.h"
#include "support/countingarchives.h"
#include "support/tempdir.h"

namespace scripttest {
namespace {

namespace fs = std::filesystem;

// Room 2 "map": main picture "bg", parallax "para", two placed objects: "door1" (definition 1,
// "door" in frame 1, "knob" as second picture in state 2) and "crate1" (definition 2, "bg" again
// and "box"); object slot 3 holds a definition but no instance name. The pool knows bg, para,
// door, knob, box and lost ("lost" is in no archive); "ghost" is in no pool. door.png was
// unpacked before, at another size than the archive's.
class RoomImages : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    plat::Services& sv = plat::services();
    sv.archives = &counting;
    sv.canvas = &canvas;
    s().exefolder = tmp.path().string();
    s().tempfolder = (tmp / "temp").string();
    eng::markimageslotsfree();
    fs::create_directories(tmp / "temp");
    const auto png = [](int w, int h) {
      return gamegen::makePng(w, h, gamegen::Rgba{9, 9, 9, 255});
    };
    tmp.write("data/gfx.dat", gamegen::zipArchive({{"bg.png", png(4, 3)},
                                                   {"para.png", png(5, 5)},
                                                   {"door.png", png(2, 2)},
                                                   {"knob.png", png(1, 1)},
                                                   {"box.png", png(7, 2)},
                                                   {"unused.png", png(1, 1)}}));
    tmp.write("temp/door.png", png(3, 3));
    const char* pool[] = {"bg", "para", "door", "knob", "box", "lost", "unused"};
    for (int k = 1; k <= 7; ++k) {
      s().imagestore.name[k] = pool[k - 1];
      s().imagestore.endung[k] = "png";
    }
    s().roomcount = 2;
    s().rooms[1].name = "hall";
    eng::Rroom& map = s().rooms[2];
    map.name = "map";
    map.mainimage = "bg";
    map.paraimage = "para";
    map.maxobj = 3;
    map.objekt[1].instance = "door1";
    map.objekt[1].sourcenum = 1;
    map.objekt[2].instance = "crate1";
    map.objekt[2].sourcenum = 2;
    map.objekt[3].sourcenum = 3;
    s().objects[1].name = "door";
    s().objects[1].frame[1].image1 = "door";
    s().objects[1].frame[31].image2 = "knob";
    s().objects[1].frame[32].image1 = "ghost";
    s().objects[2].name = "crate";
    s().objects[2].frame[1].image1 = "bg";
    s().objects[2].frame[2].image2 = "box";
    s().objects[2].frame[3].image1 = "lost";
    s().objects[3].name = "hidden";
    s().objects[3].frame[1].image1 = "unused";
    s().fadestate = eng::kFadeEmpty;
    s().currentroom = eng::kNoRoom;
  }

  int32_t width(const std::string& name) {
    const int32_t slot = eng::imageindex(eng::kRoomImagePrefix, name, false);
    return slot == -1 ? -1 : s().images.get(slot).width;
  }

  testing_support::TempDir tmp;
  plat::NullCanvas canvas;
  std::unique_ptr<plat::Archives> real =
      plat::makeZipArchives([this](const std::string& l) { archivelog.push_back(l); });
  testing_support::CountingArchives counting{*real};
  Lines archivelog;
};

TEST_F(RoomImages, OneExtractionOfOnlyTheMissingFilesThenEverythingLoadedUnderTheRoomPrefix) {
  eng::docommand("loadroom(map)");
  EXPECT_EQ(s().currentroom, 2);
  ASSERT_EQ(counting.extractions.size(), 1u);
  EXPECT_EQ(counting.extractions[0],
            (std::vector<std::string>{"bg.png", "para.png", "knob.png", "box.png", "lost.png"}))
      << "in the room's order, each once, door.png not again, no unplaced object's picture";
  EXPECT_EQ(width("bg"), 4);
  EXPECT_EQ(width("para"), 5);
  EXPECT_EQ(width("door"), 3) << "unpacked before: taken as it is";
  EXPECT_EQ(width("knob"), 1);
  EXPECT_EQ(width("box"), 7);
  EXPECT_EQ(width("lost"), -1) << "in no archive: not loaded, the load goes on";
  EXPECT_EQ(width("unused"), -1);
  EXPECT_EQ(eng::imageindex("sub", "bg", false), -1);
  EXPECT_EQ(consolelines("Room loaded \"map\""), 1);
}

// Loaded pictures are not unpacked again: a second load of the room asks only for the picture
// the archive did not have.
TEST_F(RoomImages, ASecondLoadExtractsOnlyWhatIsStillMissing) {
  eng::docommand("loadroom(map)");
  fs::remove(tmp / "temp" / "bg.png");
  s().fadestate = eng::kFadeEmpty;
  eng::docommand("loadroom(map)");
  ASSERT_EQ(counting.extractions.size(), 2u);
  EXPECT_EQ(counting.extractions[1], std::vector<std::string>{"lost.png"});
  EXPECT_FALSE(fs::exists(tmp / "temp" / "bg.png"));
  EXPECT_EQ(width("bg"), 4);
}

TEST_F(RoomImages, NothingMissingOpensNoArchive) {
  for (const char* f : {"bg", "para", "knob", "box", "lost"})
    tmp.write(std::string("temp/") + f + ".png",
              gamegen::makePng(6, 6, gamegen::Rgba{1, 1, 1, 255}));
  eng::docommand("loadroom(map)");
  EXPECT_TRUE(counting.opened.empty());
  EXPECT_EQ(width("bg"), 6);
  EXPECT_EQ(width("lost"), 6);
}

}  // namespace
}  // namespace scripttest
