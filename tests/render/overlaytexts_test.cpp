// The texts over the game picture on the recording canvas: the action line and what it leaves in
// [actiontext], the info line kept on screen, the speech with the player's on top, the narrator,
// the screen texts and the text entry.
#include <functional>

#include "overlayfixture.h"
#include "support/casename.h"

namespace overlaytest {
namespace {

using testing_support::NameFrom;

// Gives the text tests a fixture name of their own; the font, the screen and the game state all
// come from OverlayTest.
class OverlayTexts : public OverlayTest {};

// --- action line --------------------------------------------------------------------------------

struct ActionCase {
  std::string name;
  // verb is the current verb key. statustext and actiontext are the engine's fields before render,
  // and expected is what render must leave in actiontextvar.
  std::string verb, statustext, actiontext;
  bool shown;  // taskbarallowed and taskbarshown
  bool cutscene;
  std::string expected;
};
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

// The verb key "look" has the text "Look at" in commands[2]. The info text's first character is
// its flag, so the thing named is "Door". With flag 0 the info line stays off, so only the action
// line can be drawn.
class ActionLine : public OverlayTexts, public ::testing::WithParamInterface<ActionCase> {
 protected:
  void SetUp() override {
    OverlayTexts::SetUp();
    s().commands[2][1] = "look";
    s().commands[2][2] = "Look at";
    s().walkword = "Walk to";
    s().infotext = "0Door";  // not flagged for the info line
  }
};

TEST_P(ActionLine, TextGoesToActiontextAndIsDrawnOnlyWhileAllowedAndShown) {
  const ActionCase& c = GetParam();
  s().currentverb = c.verb;
  s().statustext = c.statustext;
  s().actiontext = c.actiontext;
  s().taskbarallowed = s().taskbarshown = c.shown;
  s().cutmode.incutscene = c.cutscene;
  // Starting from a stale value makes every case, the cutscene one included, show that render
  // overwrites it.
  s().actiontextvar = "left from before";
  render();
  EXPECT_EQ(s().actiontextvar, c.expected);
  const std::vector<std::string> drawn = textsonly();
  // Lines that are hidden or empty are still written to actiontextvar but are never drawn.
  if (c.shown && !c.expected.empty())
    EXPECT_EQ(drawn, std::vector<std::string>{c.expected});
  else
    EXPECT_TRUE(drawn.empty());
}

// Status text wins over everything else. Otherwise the action text or the verb's text is joined to
// the thing, and an unknown verb gives an empty text and so " Door". With no verb the walk word is
// used, and a cutscene clears the line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionLine,
    ::testing::ValuesIn(std::vector<ActionCase>{
        {"verb and thing", "look", "", "", true, false, "Look at Door"},
        {"walk word without a verb", "", "", "", true, false, "Walk to Door"},
        {"an unknown verb has no text", "jump", "", "", true, false, " Door"},
        {"action text joined to the thing", "look", "", "Give key to ", true, false,
         "Give key to Door"},
        {"status text alone", "look", "Busy", "Give ", true, false, "Busy"},
        {"status text set while hidden", "look", "Busy", "", false, false, "Busy"},
        {"verb and thing set while hidden", "look", "", "", false, false, "Look at Door"},
        {"cleared in a cutscene", "look", "Busy", "", true, true, ""},
    }),
    NameFrom<&ActionCase::name>{});

TEST_F(OverlayTexts, ActionLineIsCentredAboveTheFootOrBelowTheTopAndMovesWithTheTaskbar) {
  s().taskbarallowed = s().taskbarshown = true;
  s().statustext = "Busy";  // 40 wide: x = 320 - 20
  s().statusoffset = 3;
  s().taskbarheight = 60;
  s().taskbarsize = 50;
  s().taskbarslide = 8;
  struct Case {
    const char* name;
    bool top, bar;
    float y;
  };
  // At the foot, y = 480 - 20 (line height) - 3 (offset) = 457. Over the taskbar, its height 60
  // less its slide 8 comes off too, giving 405. At the top the line sits 3 down, or below the
  // bar's size 50 plus its slide 8 when the bar is on, giving 61.
  for (const Case& c :
       {Case{"foot", false, false, 480 - 20 - 3},
        Case{"foot over the taskbar", false, true, 480 - 20 - 60 + 8 - 3},
        Case{"top", true, false, 3}, Case{"top under the taskbar", true, true, 50 + 8 + 3}}) {
    s().taskbarattop = c.top;
    s().taskbarenabled = c.bar;
    // The cases set the flag and the bar's room name together, so either one could be what moves
    // the line.
    s().taskbarroomname = c.bar ? "bar" : "";
    render();
    EXPECT_EQ(texts(), (std::vector<Drawn>{{"Busy", 300, c.y, 0xFF000000}})) << c.name;
  }
  // The menu hides the line, but render still writes "Busy" to actiontextvar.
  s().menuopen = true;
  render();
  EXPECT_TRUE(texts().empty()) << "not under the menu";
  EXPECT_EQ(s().actiontextvar, "Busy");
}

// --- info line ----------------------------------------------------------------------------------

struct InfoCase {
  std::string name;
  std::string infotext;
  int32_t mousex;
  float x;
};
void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.name; }

class InfoLine : public OverlayTexts, public ::testing::WithParamInterface<InfoCase> {};

// The cursor's click point is (4, 6): its corner stands at the mouse less that.
TEST_P(InfoLine, CentredOverTheCursorCornerAndKeptOnScreenByTheWholeTextsWidth) {
  s().infotext = GetParam().infotext;
  // The engine's 0x0000FF reaches the canvas as 0xFF0000 with full alpha, which is the drawn
  // colour expected below.
  s().infotextcolor = 0x0000FF;
  s().mouserec.currentbefehl = 3;
  s().mouserec.clickpoint[3] = {4, 6};
  s().mousepos = {GetParam().mousex, 200};
  render();
  const std::string shown = GetParam().infotext.substr(1);
  // Only the text after the flag is drawn, one line height above the cursor's corner: y = 200 - 6
  // - 20 = 174.
  EXPECT_EQ(texts(), (std::vector<Drawn>{{shown, GetParam().x, 200 - 6 - 20, 0xFFFF0000}}));
}

// The centring uses the width of "1Door" with its flag, 50, not the 40 that is drawn. Mouse 304
// gives corner 300 and x = 275. Mouse 20 gives 16 - 25 = -9, held at 0. Mouse 634 gives 605, held
// at 640 - 50 = 590, and mouse 619 gives 590 exactly.
INSTANTIATE_TEST_SUITE_P(Cases, InfoLine,
                         ::testing::ValuesIn(std::vector<InfoCase>{
                             {"centred", "1Door", 304, 300 - 25},
                             {"held at the left edge", "1Door", 20, 0},
                             {"right edge by the width with the flag", "1Door", 634, 590},
                             {"exactly at the right edge", "1Door", 619, 590},
                         }),
                         NameFrom<&InfoCase::name>{});

TEST_F(OverlayTexts, InfoLineNeedsItsFlagAPlayingRoomAndNoMenu) {
  s().mousepos = {300, 200};
  struct Case {
    const char* name;
    std::string infotext;
    bool cutscene, menu;
    std::string fadestate;
    bool shown;
  };
  // Only the first case meets every condition; each of the others breaks just one of them.
  for (const Case& c : {Case{"flagged", "1Door", false, false, eng::kFadeFull, true},
                        Case{"not flagged", "0Door", false, false, eng::kFadeFull, false},
                        Case{"in a cutscene", "1Door", true, false, eng::kFadeFull, false},
                        Case{"under the menu", "1Door", false, true, eng::kFadeFull, false},
                        Case{"while fading", "1Door", false, false, eng::kFadeIn, false}}) {
    s().infotext = c.infotext;
    s().cutmode.incutscene = c.cutscene;
    s().menuopen = c.menu;
    s().fadestate = c.fadestate;
    render();
    EXPECT_EQ(texts().size(), c.shown ? 1u : 0u) << c.name;
  }
}

// --- speech and narrator ------------------------------------------------------------------------

class Speech : public OverlayTexts {
 protected:
  void SetUp() override {
    OverlayTexts::SetUp();
    // Room 2 stands at (100, 10), so speech placed in room pixels appears that far left and up on
    // screen.
    s().currentroom = 2;
    s().rooms[2].name = "hall";
    s().rooms[2].position = {100, 10};
  }
  eng::Rroomchar& speaker(int i, const std::string& name, const std::string& text,
                          const std::string& where = "hall") {
    eng::Rroomchar& rc = s().roomchars[i];
    rc.instance = name;
    rc.iswhere = where;
    rc.speaktime = 50;
    rc.speaktext = text;
    rc.speakfont = 1;
    rc.sourcenum = -1;
    rc.zoom = 1;
    rc.position = {300, 300};
    return rc;
  }
};

TEST_F(Speech, PlayersSpeechIsDrawnLastOthersInIndexOrder) {
  s().playername = "mira";
  speaker(1, "mira", "Me");
  speaker(2, "tom", "Tom");
  speaker(3, "ann", "Ann");
  speaker(4, "far", "Far", "garden");
  speaker(5, "mute", "Mute").speaktime = 0;
  render();
  // The player's line comes last even though it has the lowest index. The speaker in another room
  // and the one whose speaktime is 0 draw nothing.
  EXPECT_EQ(textsonly(), (std::vector<std::string>{"Tom", "Ann", "Me"}));
  s().showtext = false;
  render();
  EXPECT_TRUE(texts().empty()) << "subtitles off";
}

// A definition whose figure in animation 3 has its foot 80 below its top, at zoom 0.5: the text
// ends where the zoomed head is.
TEST_F(Speech, TextStandsOnTheHeadOfTheZoomedFigureInRoomPixels) {
  s().characters[1].middle[3] = {20, 80};
  s().characters[1].textcolor = 0x00FF00;
  eng::Rroomchar& rc = speaker(1, "tom", "Hi");
  rc.sourcenum = 1;
  rc.aktion = 3;
  rc.zoom = 0.5;
  rc.walkpixel = {4, 2};
  render();
  // x = 300 - 4 - 100 = 196; y = (300 - 80 - 2) - 10 + Round(0.5 * 80) = 248, the last line's
  // foot: the one line starts a line height (Round(20 * 0.8) = 16) above it.
  EXPECT_EQ(texts(), (std::vector<Drawn>{{"Hi", 196 - 10, 248 - 16, 0xFF00FF00}}));
}

TEST_F(Speech, NarratorShowsWithSubtitlesOffUnlessVoiced) {
  s().offspeechtime = 10;
  s().offspeechtext = "Once";
  s().offspeechx = 300;
  s().offspeechy = 100;
  struct Case {
    const char* name;
    bool showtext, voiced, shown;
  };
  for (const Case& c :
       {Case{"subtitles on", true, true, true}, Case{"subtitles off, no voice", false, false, true},
        Case{"subtitles off, voiced", false, true, false}}) {
    s().showtext = c.showtext;
    s().offspeechvoiced = c.voiced;
    render();
    EXPECT_EQ(texts().size(), c.shown ? 1u : 0u) << c.name;
  }
  s().showtext = true;
  render();
  ASSERT_EQ(texts().size(), 1u);
  // offspeechx 300, less the room's 100, less half the width of "Once" (40) gives 180. With no
  // room the room offset drops out, giving 280.
  EXPECT_EQ(texts()[0].x, 300 - 100 - 20) << "in room pixels, centred";
  s().currentroom = eng::kNoRoom;
  render();
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0].x, 300 - 20) << "no room: screen pixels";
}

// --- screen texts and text entry ----------------------------------------------------------------

TEST_F(OverlayTexts, ScreenTextsAreTheUnboundShownOnesWithTheirOwnFadeAndAlignment) {
  auto line = [&](int i, const std::string& text, int32_t binded, bool shown) -> eng::RTextline& {
    eng::RTextline& t = s().textlines[i];
    t.name = "t" + std::to_string(i);
    t.showntext = text;
    t.binded = binded;
    t.zeigen = shown;
    t.fontnum = 1;
    t.fadebyte = 255;
    t.pos = {100, 50};
    return t;
  };
  // Only shown, unbound (binded 0) lines are drawn. "Free" takes its alpha 0x40 from its fadebyte.
  // "Right" is 50 wide with align 2, so it ends at its x and starts at 100 - 50 = 50.
  line(1, "Free", 0, true).fadebyte = 0x40;
  line(2, "Hidden", 0, false);
  line(3, "Bound", 1, true);
  line(4, "Right", 0, true).align = 2;
  render();
  EXPECT_EQ(texts(),
            (std::vector<Drawn>{{"Free", 100, 50, 0x40000000}, {"Right", 50, 50, 0xFF000000}}));
}

TEST_F(OverlayTexts, TextEntryShowsItsTextAndABlinkingCaretAfterTheTypedPart) {
  eng::Entertextstuff& e = s().entertext;
  e.active = true;
  e.pos = {40, 60};
  e.font = 1;
  e.showntext = "Hello";
  // With startpos 1 and cursorpos 2, the caret is drawn at 70, three glyph widths past the entry's
  // left edge at 40.
  e.startpos = 1;
  e.cursorpos = 2;
  for (int32_t tick : {0, 13, 26, 37}) {
    s().tickcount = tick;
    render();
    EXPECT_EQ(texts(),
              (std::vector<Drawn>{{"Hello", 40, 60, 0xFF000000}, {"_", 70, 60, 0xFF000000}}))
        << "tick " << tick;
  }
  // The ticks 13/14, 25/26 and 37/38 sit on either side of a switch, so a blink moved by one tick
  // fails one of these cases.
  for (int32_t tick : {14, 25, 38, 49}) {
    s().tickcount = tick;
    render();
    EXPECT_EQ(textsonly(), std::vector<std::string>{"Hello"}) << "tick " << tick;
  }
}

}  // namespace
}  // namespace overlaytest
