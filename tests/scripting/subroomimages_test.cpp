// The pictures a sub room brings: its main picture and its objects' frames, loaded under "sub",
// unpacked from gfx.dat only when neither loaded nor unpacked before.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "gamegen/media.h"
#include "gamegen/zipwriter.h"
#include "platform/archive.h"
#include "platform/archives/ziparchives.h"
#include "platform/doubles/canvasnull.h"
#include "platform/registry.h"
#include "scriptfixture.h"
#include "state/imageslots.h"
#include "support/tempdir.h"

namespace scripttest {
namespace {

namespace fs = std::filesystem;

// Room 2 "map": main picture "bg", parallax layer "para", one object "door1" whose definition
// shows "door" in frame 1 and "knob" (second picture) and "ghost" in state 2. The image pool
// knows bg, para, door and knob; "ghost" is not in it. gfx.dat holds all four pictures, and
// door.png is already unpacked, at another size than the archive's.
class SubroomImages : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    plat::Services& sv = plat::services();
    sv.archives = archives.get();
    sv.canvas = &canvas;
    s().exefolder = tmp.path().string();
    s().tempfolder = (tmp / "temp").string();
    eng::markimageslotsfree();  // as the loader leaves them
    fs::create_directories(tmp / "temp");
    const auto png = [](int w, int h) {
      return gamegen::makePng(w, h, gamegen::Rgba{9, 9, 9, 255});
    };
    tmp.write("data/gfx.dat", gamegen::zipArchive({{"bg.png", png(4, 3)},
                                                   {"para.png", png(5, 5)},
                                                   {"gfx\\door.png", png(2, 2)},
                                                   {"knob.png", png(1, 1)}}));
    tmp.write("temp/door.png", png(3, 3));
    const char* pool[] = {"bg", "para", "door", "knob"};
    for (int k = 1; k <= 4; ++k) {
      s().imagestore.name[k] = pool[k - 1];
      s().imagestore.endung[k] = "png";
    }
    s().roomcount = 2;
    s().rooms[1].name = "hall";
    eng::Rroom& map = s().rooms[2];
    map.name = "map";
    map.mainimage = "bg";
    map.paraimage = "para";
    map.maxobj = 1;
    map.objekt[1].instance = "door1";
    map.objekt[1].sourcenum = 1;
    eng::Robj& door = s().objects[1];
    door.name = "door";
    door.frame[1].image1 = "door";
    door.frame[31].image2 = "knob";
    door.frame[32].image1 = "ghost";
  }

  int32_t width(const std::string& name) {
    const int32_t slot = eng::imageindex("sub", name, false);
    return slot == -1 ? -1 : s().images.get(slot).width;
  }

  testing_support::TempDir tmp;
  plat::NullCanvas canvas;
  std::unique_ptr<plat::Archives> archives =
      plat::makeZipArchives([this](const std::string& l) { archivelog.push_back(l); });
  Lines archivelog;
};

TEST_F(SubroomImages, LoadsTheRoomsPicturesUnpackingOnlyWhatIsMissing) {
  eng::docommand("subroom(map;500)");
  EXPECT_TRUE(s().subroomshown);
  EXPECT_EQ(width("bg"), 4);
  EXPECT_EQ(width("door"), 3) << "unpacked before: not unpacked again";
  EXPECT_EQ(width("knob"), 1);
  EXPECT_EQ(width("para"), -1) << "a sub room shows no parallax layer";
  EXPECT_FALSE(fs::exists(tmp / "temp" / "para.png"));
  EXPECT_EQ(eng::imageindex("roo", "bg", false), -1) << "only under the sub room's prefix";
  EXPECT_TRUE(archivelog.empty()) << archivelog.front();
  EXPECT_EQ(consolelines("ghost"), 0) << "a picture the pool does not know is passed over";
}

// Pictures loaded under "sub" are not unpacked again when the room opens a second time.
TEST_F(SubroomImages, ASecondOpeningUnpacksNothing) {
  eng::docommand("subroom(map)");
  eng::docommand("realreturn");
  fs::remove(tmp / "temp" / "bg.png");
  fs::remove(tmp / "temp" / "knob.png");
  eng::docommand("subroom(map)");
  EXPECT_FALSE(fs::exists(tmp / "temp" / "bg.png"));
  EXPECT_FALSE(fs::exists(tmp / "temp" / "knob.png"));
  EXPECT_EQ(width("bg"), 4);
  EXPECT_TRUE(s().subroomshown);
}

// A picture unpacked earlier under another prefix is loaded from the scratch folder as it is.
TEST_F(SubroomImages, APictureUnpackedForAnotherRoomIsTakenFromTheScratchFolder) {
  tmp.write("temp/bg.png", gamegen::makePng(6, 6, gamegen::Rgba{1, 1, 1, 255}));
  eng::docommand("subroom(map)");
  EXPECT_EQ(width("bg"), 6);
  EXPECT_EQ(width("knob"), 1);
}

TEST_F(SubroomImages, AMissingArchiveLeavesThePicturesOutButOpensTheRoom) {
  fs::remove(tmp / "data" / "gfx.dat");
  eng::docommand("subroom(map)");
  EXPECT_TRUE(s().subroomshown);
  EXPECT_EQ(width("bg"), -1);
  EXPECT_EQ(width("door"), 3);
  EXPECT_EQ(archivelog.size(), 1u);
}

}  // namespace
}  // namespace scripttest
