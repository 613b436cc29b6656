// The overlay rooms on the recording canvas: the sub room, the taskbar and the verb coin with
// their pictures and texts, and an overlay that draws nothing outside play.
#include "overlayfixture.h"

namespace overlaytest {
namespace {

// Gives the room tests a fixture name of their own; it adds nothing to the 640 × 480 game in play
// that OverlayTest sets up.
class Overlay : public OverlayTest {};

// In play, status text with the taskbar allowed and shown would draw "Busy" and write it into
// actiontextvar. In each of these three states neither happens, so the canvas stays empty and the
// old value stays.
TEST_F(Overlay, NothingIsDrawnOrWrittenOutsidePlay) {
  s().statustext = "Busy";
  s().taskbarallowed = s().taskbarshown = true;
  s().actiontextvar = "old";
  for (const char* gamestate : {eng::kLoading, eng::kLoadingdone, eng::kClosing}) {
    s().gamestate = gamestate;
    render();
    EXPECT_TRUE(canvas.calls().empty()) << gamestate;
    EXPECT_EQ(s().actiontextvar, "old") << gamestate;
  }
}

// --- overlay rooms ------------------------------------------------------------------------------

class OverlayRooms : public Overlay {
 protected:
  static constexpr int32_t kSub = 3, kBar = 4, kCoin = 5;
  void SetUp() override {
    Overlay::SetUp();
    // Every room stands at (10, 20), so its picture and its texts show up shifted by (-10, -20)
    // below. The verb coin's picture is not shifted this way.
    for (auto [r, name] : {std::pair{kSub, "study"}, {kBar, "bar"}, {kCoin, "coin"}}) {
      s().rooms[r].name = name;
      s().rooms[r].mainimage = "back";
      s().rooms[r].position = {10, 20};
    }
    s().subroomindex = kSub;
    s().taskbarroomindex = kBar;
    s().taskbarroomname = "bar";
    s().coinroomindex = kCoin;
    picture("sub", "back", 64, 32);
    picture("tas", "back", 64, 32);
    picture("coi", "back", 64, 32);
  }
  // Puts text i at (100, 50) in font 1. binded says which overlay the text belongs to, and bindto
  // names its room where binded is 1.
  void text(int i, const std::string& showntext, int32_t binded, const std::string& bindto = "") {
    eng::RTextline& t = s().textlines[i];
    t.name = "t" + std::to_string(i);
    t.showntext = showntext;
    t.binded = binded;
    t.bindtext = bindto;
    t.zeigen = true;
    t.fontnum = 1;
    t.pos = {100, 50};
  }
};

TEST_F(OverlayRooms, SubRoomShowsItsPictureAndItsTextsAtItsAlpha) {
  s().subroomshown = true;
  s().subroomalpha = 0x80;
  s().subroomcolor = int32_t(0x80FFFFFFu);
  s().menuroomname = "study";
  // "Menu" is drawn because menuroomname names this sub room. Of the two texts bound by name, only
  // the one naming "study" is drawn. Both stand at (100 - 10, 50 - 20) in black with the sub
  // room's alpha 0x80.
  text(1, "Menu", 2);
  text(2, "Mine", 1, "study");
  text(3, "Other", 1, "hall");
  render();
  EXPECT_EQ(placed("sub_back"), (std::vector<Rect>{{-10, -20, 64, 32}}));
  EXPECT_EQ(texts(),
            (std::vector<Drawn>{{"Menu", 90, 30, 0x80000000}, {"Mine", 90, 30, 0x80000000}}));
  s().subroomalpha = 0;
  render();
  EXPECT_TRUE(canvas.calls().empty()) << "faded out";
}

TEST_F(OverlayRooms, TaskbarStandsAtTheFootWithItsSlideAndHidesForDialoguesAndMenus) {
  s().taskbarenabled = true;
  s().taskbarheight = 60;
  s().taskbarslide = 8;
  s().transparency = 0xC0000000LL;
  s().transparencyalpha = 0xC0;
  text(1, "Bar", 4);
  render();
  // Its top is 480 - 60 + 8 = 428.
  EXPECT_EQ(placed("tas_back"), (std::vector<Rect>{{-10, 428 - 20, 64, 32}}));
  // The picture is drawn white with the transparency's alpha 0xC0, and the text below gets the
  // same alpha on black.
  EXPECT_EQ(canvas.callsOf("texmap")[0].colours, plat::sameColour(0xC0FFFFFF));
  EXPECT_EQ(texts(), (std::vector<Drawn>{{"Bar", 90, 50 - 20 + 428, 0xC0000000}}));
  s().textmode.intextscene = true;
  render();
  EXPECT_TRUE(canvas.calls().empty()) << "not during a dialogue";
  s().textmode.intextscene = false;
  s().cutmode.incutscene = s().cuthidemouse = true;
  render();
  EXPECT_TRUE(canvas.calls().empty()) << "not while a cutscene hides the mouse";
}

TEST_F(OverlayRooms, VerbCoinStandsAtItsPlace) {
  s().coinroomshown = true;
  s().coinroomalpha = 255;
  s().coinroomcolor = int32_t(0xFFFFFFFFu);
  s().coinpos = {200, 150};
  render();
  EXPECT_EQ(placed("coi_back"), (std::vector<Rect>{{200, 150, 64, 32}}));
}

}  // namespace
}  // namespace overlaytest
