// A whole room change through the room command and the tick, tick by tick: the fade-out of the
// shown room, the empty screen with its tear-down, the queued load four ticks later with one
// extraction of only the missing pictures, the countdown into the fade-in with the new room's
// blocks, and the fully shown room.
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
#include "state/imagekeys.h"
#include "state/imageslots.h"
#include "support/countingarchives.h"
#include "support/tempdir.h"
#include "support/tickfixture.h"

namespace ticktest {
namespace {

namespace fs = std::filesystem;
using eng::Engine;

// "hall" (shown, style 1 "fadeblack") and "yard" (main picture "bg", parallax "para"); the pool
// knows both pictures, gfx.dat holds both, and para.png was unpacked before. Mira speaks in
// the hall; the hall's picture is loaded under the room prefix.
class RoomChange : public TickTest {
 protected:
  void SetUp() override {
    TickTest::SetUp();
    plat::Services& sv = plat::services();
    sv.archives = &counting;
    sv.canvas = &canvas;
    Engine& st = s();
    st.exefolder = tmp.path().string();
    st.tempfolder = (tmp / "temp").string();
    eng::markimageslotsfree();
    fs::create_directories(tmp / "temp");
    const auto png = [](int w, int h) {
      return gamegen::makePng(w, h, gamegen::Rgba{9, 9, 9, 255});
    };
    tmp.write("data/gfx.dat",
              gamegen::zipArchive(
                  {{"bg.png", png(4, 3)}, {"para.png", png(5, 5)}, {"hallbg.png", png(2, 2)}}));
    tmp.write("temp/para.png", png(5, 5));
    tmp.write("temp/hallbg.png", png(2, 2));
    const char* pool[] = {"bg", "para", "hallbg"};
    for (int k = 1; k <= 3; ++k) {
      st.imagestore.name[k] = pool[k - 1];
      st.imagestore.endung[k] = "png";
    }
    st.roomcount = 2;
    st.rooms[1].name = "hall";
    st.rooms[1].mainimage = "hallbg";
    st.rooms[1].skript = {"on(exit) left(hall)"};
    st.rooms[2].name = "yard";
    st.rooms[2].mainimage = "bg";
    st.rooms[2].paraimage = "para";
    st.rooms[2].skript = {"on(enter) entered(yard)", "on(loop1) loopa(yard)",
                          "on(loop2) loopb(yard)"};
    st.fadestyle = 1;
    st.fadelevel = 255;
    st.roomchars[1].instance = "mira";
    st.roomchars[1].speaktime = 40;
    st.roomchars[1].speaktext = "Hello";
    hallpicture = eng::imageindex(eng::kRoomImagePrefix, "hallbg", true);
  }

  bool ran(const std::string& command) {
    for (const std::string& t : traced())
      if (t == command) return true;
    return false;
  }

  testing_support::TempDir tmp;
  plat::NullCanvas canvas;
  std::unique_ptr<plat::Archives> real = plat::makeZipArchives([](const std::string&) {});
  testing_support::CountingArchives counting{*real};
  int32_t hallpicture = -1;
};

TEST_F(RoomChange, StyleOneFadesOutEmptiesTheRoomLoadsTheNextAndFadesItIn) {
  ASSERT_GE(hallpicture, 0);
  eng::docommand("loadroom(yard)");
  EXPECT_EQ(s().fadestate, eng::kFadeOut);
  EXPECT_EQ(s().fadelevel, 270);
  EXPECT_EQ(s().queuedcommand, "loadroom (yard)");

  // Down by 11 a tick from 270: at 0 after 25 ticks, empty at the 26th.
  int ticks = 0;
  while (s().fadestate == eng::kFadeOut && ticks < 100) {
    tick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 26);
  EXPECT_EQ(s().fadestate, eng::kFadeEmpty);
  EXPECT_EQ(s().currentroom, eng::kNoRoom);
  EXPECT_EQ(s().roomchars[1].speaktime, 0) << "speech falls silent";
  EXPECT_EQ(s().roomchars[1].speaktext, "");
  EXPECT_EQ(s().images.get(hallpicture).id, -1) << "the room's pictures are freed";
  EXPECT_TRUE(counting.extractions.empty());

  // The queued load runs four ticks after the screen became empty, unpacking only bg.png.
  tick(3);
  EXPECT_EQ(s().currentroom, eng::kNoRoom);
  tick();
  EXPECT_EQ(s().currentroom, 2);
  ASSERT_EQ(counting.extractions.size(), 1u);
  EXPECT_EQ(counting.extractions[0], std::vector<std::string>{"bg.png"});
  EXPECT_EQ(s().fadelevel, -130);
  EXPECT_TRUE(ran("left(hall)")) << "the hall's exit block ran while the screen was empty";

  // The countdown of 6 turns into the fade-in on the next tick; the yard's blocks come after.
  EXPECT_EQ(s().fadestate, eng::kFadeEmpty);
  tick();
  EXPECT_EQ(s().fadestate, eng::kFadeIn);
  EXPECT_EQ(s().fadelevel, -119) << "that tick is already the fade-in's first";
  ticks = 1;
  while (s().fadestate == eng::kFadeIn && ticks < 100) {
    tick();
    ++ticks;
  }
  EXPECT_EQ(s().fadestate, eng::kFadeFull);
  EXPECT_EQ(ticks, 36) << "up by 11 a tick from -130: 255 after 35 ticks, shown at the 36th";
  EXPECT_TRUE(ran("entered(yard)"));
  EXPECT_TRUE(ran("loopa(yard)"));
  EXPECT_TRUE(ran("loopb(yard)"));
}

}  // namespace
}  // namespace ticktest
