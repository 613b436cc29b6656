// The order in which the overlay draws its groups, back to front: dialogue rows, the overlay
// rooms, screen texts, the text entry, speech, the narrator, the info line, the yes/no box or the
// built-in menu, the cursor over all of that, and last the developer line and the console. Each
// group is told apart on the recording canvas by its picture or its text colour.
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "overlayfixture.h"
#include "platform/bmfont.h"
#include "support/casename.h"

namespace overlaytest {
namespace {

using testing_support::NameFrom;
using Groups = std::vector<std::string>;

// Text colours with equal red and blue, so they read the same in the engine's and the canvas's
// byte order.
constexpr uint32_t kScreen = 0x102010, kSpeech = 0x203020, kNarrator = 0x304030, kInfo = 0x405040,
                   kMenu = 0x506050, kMenuHover = 0x607060, kRow = 0x708070, kEntry = 0x809080;

class OverlayOrder : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    eng::Engine& st = s();
    st.runtime.fontlist.push_back(plat::fallbackFont(canvas.images(), "sys_font"));
    st.systemfontindex = 0;
    st.systemfontheight = 16;
    st.menutextalpha = 255;
    st.menutextcolor = kMenu;
    st.menuhovercolor = kMenuHover;
    st.showtext = true;
    st.devmode = true;
    st.konsole.active = true;
    st.konsole.liste.push_back("a console line");

    // The room shown, with a speaker in it.
    st.roomcount = 4;
    st.rooms[1].name = "hall";
    st.currentroom = 1;
    st.characters[1].name = "hero";
    st.characters[1].textcolor = kSpeech;
    eng::Rroomchar& bob = st.roomchars[1];
    bob.instance = "bob";
    bob.sourcenum = 1;
    bob.iswhere = "hall";
    bob.position = {300, 300};
    bob.zoom = 1;
    bob.aktion = 1;
    bob.speaktime = 20;
    bob.speaktext = "speech";
    bob.speakfont = 1;

    st.offspeechtime = 20;
    st.offspeechtext = "narrator";
    st.offspeechfont = 1;
    st.offtextcolor = kNarrator;
    st.offspeechx = 300;
    st.offspeechy = 100;

    eng::RTextline& t = st.textlines[1];
    t.zeigen = true;
    t.showntext = "screen";
    t.realtext = "screen";
    t.farbe = kScreen;
    t.fontnum = 1;
    t.fadebyte = 255;
    t.pos = {10, 10};

    // The sub room, the taskbar and the verb coin, each with its picture.
    st.rooms[2].name = "sub";
    st.rooms[2].mainimage = "back";
    picture("sub", "back", 40, 40);
    st.subroomindex = 2;
    st.subroomshown = true;
    st.subroomalpha = 255;
    st.rooms[3].name = "bar";
    st.rooms[3].mainimage = "bar";
    picture("tas", "bar", 640, 60);
    st.taskbarroomindex = 3;
    st.taskbarroomname = "bar";
    st.taskbarheight = 60;
    st.taskbarenabled = true;
    st.rooms[4].name = "coin";
    st.rooms[4].mainimage = "coin";
    picture("coi", "coin", 80, 80);
    st.coinroomindex = 4;
    st.coinroomshown = true;
    st.coinroomalpha = 255;

    st.mousevisible = true;
    st.mousepos = {320, 240};
    st.mouserec.currentbefehl = 1;
    st.mouserec.frame[1] = "arrow";
    st.mouserec.ani_pos[1] = 1;
    picture("mou", "arrow", 32, 32);
  }

  // The groups in the order the canvas received them, each run of one group once.
  Groups drawn() const {
    const std::map<uint32_t, std::string> fonttexts = {
        {kScreen, "screen texts"}, {kSpeech, "speech"},     {kNarrator, "narrator"},
        {kInfo, "info line"},      {kRow, "dialogue rows"}, {kEntry, "text entry"}};
    const std::map<std::string, std::string> pictures = {{"sub_back", "sub room"},
                                                         {"tas_bar", "taskbar"},
                                                         {"coi_coin", "verb coin"},
                                                         {"mou_arrow", "cursor"}};
    Groups out;
    for (const plat::CanvasCall& c : canvas.calls()) {
      std::string group;
      const uint32_t rgb = c.colours[0] & 0xFFFFFF;
      if (c.op == "line") group = "menu";  // only the menu draws lines here
      if (c.op == "texmap" && pictures.count(c.imagekey)) group = pictures.at(c.imagekey);
      if (c.op == "texmap" && c.imagekey == "fon_1" && fonttexts.count(rgb))
        group = fonttexts.at(rgb);
      if (c.op == "texmap" && c.imagekey == "sys_font") {
        if (rgb == kMenu || rgb == kMenuHover)
          group = eng::state().menuconfirm ? "yes/no box" : "menu";
        if (c.colours[0] == 0xFFFFFFFF) group = "developer line";
        if (c.colours[0] == 0xFFAAEEFF) group = "console";
      }
      if (!group.empty() && (out.empty() || out.back() != group)) out.push_back(group);
    }
    return out;
  }
};

struct OrderCase {
  const char* name;
  void (*setup)(eng::Engine&);
  Groups order;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class OverlayGroups : public OverlayOrder, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OverlayGroups, AreDrawnBackToFront) {
  GetParam().setup(s());
  render();
  EXPECT_EQ(drawn(), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlayGroups,
    ::testing::Values(OrderCase{"the cursor over the built-in menu",
                                [](eng::Engine& st) { st.menuopen = true; },
                                {"sub room", "verb coin", "screen texts", "speech", "narrator",
                                 "menu", "cursor", "developer line", "console"}},
                      OrderCase{
                          "the cursor over the yes/no box",
                          [](eng::Engine& st) {
                            st.menuconfirm = true;
                            st.infotext = "1info";
                            st.infotextcolor = kInfo;
                          },
                          {"sub room", "taskbar", "verb coin", "screen texts", "speech", "narrator",
                           "info line", "yes/no box", "cursor", "developer line", "console"}},
                      OrderCase{"dialogue rows first, the text entry after the screen texts",
                                [](eng::Engine& st) {
                                  st.textmode.intextscene = true;
                                  st.textmode.phase = 2;
                                  st.textmode.rowcount = 1;
                                  st.rowtexts[1] = "1row";
                                  st.rowtextcolor = kRow;
                                  st.rowhighlightstyle = 1;
                                  st.textscenealpha = 255;
                                  st.entertext.active = true;
                                  st.entertext.showntext = "entry";
                                  st.entertext.font = 1;
                                  st.entertext.color = kEntry;
                                },
                                {"dialogue rows", "sub room", "verb coin", "screen texts",
                                 "text entry", "speech", "narrator", "developer line", "console"}}),
    NameFrom<&OrderCase::name>{});

}  // namespace
}  // namespace overlaytest
