// The game cursor on the recording canvas: the verb's frame at its click point with the item in
// use beside it, hidden while the game has the mouse, and the system cursor put aside and given
// back.
#include <utility>

#include "overlayfixture.h"
#include "platform/doubles/recordingwindow.h"
#include "support/casename.h"

namespace overlaytest {
namespace {

using testing_support::NameFrom;

// --- game cursor --------------------------------------------------------------------------------

class Cursor : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    s().mousevisible = true;
    s().mousepos = {300, 200};
    eng::Rmouse& m = s().mouserec;
    m.currentbefehl = 3;
    m.frame[2 * 25 + 2] = "looking";  // cursor 3, frame 2
    m.frame[9 * 25 + 1] = "busy";     // cursor 10, frame 1
    m.frame[1] = "arrow";             // cursor 1, frame 1
    for (int c = 1; c <= 10; ++c) m.ani_pos[c] = 1;
    m.ani_pos[3] = 2;
    m.clickpoint[3] = {16, 16};
    m.clickpoint[10] = {4, 4};
    m.clickpoint[1] = {1, 1};
    picture("mou", "looking", 40, 40);
    picture("mou", "busy", 40, 40);
    picture("mou", "arrow", 40, 40);
    picture("ite", "key", 30, 30);
    item(7, "key", "key");
  }
};

struct CursorCase {
  std::string name;
  int32_t gamewidth;
  bool menu;
  std::vector<Rect> item;
};
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class CursorItem : public Cursor, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorItem, FrameIs32SquareAtTheClickPointAndTheItemBesideIt) {
  s().gamewidth = GetParam().gamewidth;
  s().menuopen = GetParam().menu;
  s().cursoritem = 7;
  s().itemoncursor = true;
  render();
  EXPECT_EQ(placed("mou_looking"), (std::vector<Rect>{{284, 184, 32, 32}}));
  EXPECT_EQ(placed("ite_key"), GetParam().item);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CursorItem,
    ::testing::ValuesIn(std::vector<CursorCase>{
        {"320 wide: 25 square, 16 right of and below the corner", 320, false, {{300, 200, 25, 25}}},
        {"wider: 50 square", 640, false, {{300, 200, 50, 50}}},
        {"no item over the menu", 640, true, {}},
    }),
    NameFrom<&CursorCase::name>{});

TEST_F(Cursor, BusyWhileTheRoomFadesFirstCursorInADialogue) {
  s().fadestate = eng::kFadeIn;
  render();
  EXPECT_EQ(placed("mou_busy"), (std::vector<Rect>{{296, 196, 32, 32}}));
  s().textmode.intextscene = true;
  render();
  EXPECT_EQ(placed("mou_arrow"), (std::vector<Rect>{{299, 199, 32, 32}}));
}

TEST_F(Cursor, HiddenWhileTheGameHasTheMouse) {
  struct Case {
    const char* name;
    bool cutscene, entry, visible;
    eng::point slide;
  };
  for (const Case& c :
       {Case{"cutscene", true, false, true, {}}, Case{"text entry", false, true, true, {}},
        Case{"mouse hidden", false, false, false, {}},
        Case{"picture sliding", false, false, true, {0, -3}}}) {
    s().cutmode.incutscene = c.cutscene;
    s().entertext.active = c.entry;
    s().mousevisible = c.visible;
    s().slideoffset = c.slide;
    render();
    EXPECT_TRUE(placed("mou_looking").empty()) << c.name;
  }
  s().slideoffset = {};
  s().mousevisible = false;
  s().menuopen = true;
  render();
  EXPECT_EQ(placed("mou_looking").size(), 1u) << "the menu shows a hidden cursor";
}

// The system cursor stands where the last mouse move put it; once the game takes the mouse that
// place is kept, and the cursor goes back there once the player has the mouse again.
TEST_F(Cursor, SystemCursorIsPutAsideAndGivenBack) {
  plat::RecordingWindow window;
  window.open({});
  plat::services().window = &window;
  s().runtime.mousewindowpos = {111, 222};
  s().runtime.mousewindowknown = true;
  render();
  EXPECT_FALSE(s().cursorsaved);

  s().slideoffset = {5, 0};
  render();
  EXPECT_TRUE(s().cursorsaved);
  EXPECT_EQ(s().savedcursorpos, (eng::point{111, 222}));
  EXPECT_TRUE(placed("mou_looking").empty());
  s().runtime.mousewindowpos = {5, 5};  // the player moves the mouse meanwhile
  render();
  EXPECT_EQ(s().savedcursorpos, (eng::point{111, 222})) << "saved once";
  EXPECT_TRUE(window.warps.empty());

  s().slideoffset = {};
  render();
  EXPECT_FALSE(s().cursorsaved);
  EXPECT_EQ(window.warps, (std::vector<std::pair<int, int>>{{111, 222}}));

  // Before any mouse move the game does not know where the system cursor is: it keeps nothing
  // and moves nothing.
  s().runtime.mousewindowknown = false;
  s().cutmode.incutscene = true;
  render();
  EXPECT_FALSE(s().cursorsaved);
  s().cutmode.incutscene = false;
  render();
  EXPECT_EQ(window.warps.size(), 1u);
  plat::services().window = nullptr;
}

}  // namespace
}  // namespace overlaytest
