// The developer console: what each line typed prints, the trimming, the history the Up and Down
// keys walk, scrolling, the characters it takes and the cap of its lines.
#include "input/console.h"

#include "keyfixture.h"
#include "state/konsole.h"
#include "support/casename.h"

namespace keytest {
namespace {

using testing_support::NameFrom;

// The separator line the listings print, preceded by the same two-byte mark `sys` adds.
const std::string S = "\xC2\xA6--------------------------------";
// The engine's own lines carry this mark; the echo of a typed line does not.
std::string sys(const std::string& text) { return "\xC2\xA6" + text; }

class Console : public KeyTest {
 protected:
  // Dev mode is set before the console opens. The fixture then fills in what the listings read: a
  // hall scrolled to 100,17, and a cellar with a double map holding the lamp and mira.
  void SetUp() override {
    KeyTest::SetUp();
    s().devmode = true;
    eng::openconsole();
    eng::Engine& e = s();
    e.walkcell = 8;
    e.walkcelldouble = 4;
    e.roomcount = 2;
    e.rooms[1].name = "hall";
    e.rooms[1].width = 1280;
    e.rooms[1].height = 480;
    // With `walkcell` 8 this prints as "Viewposition : 12/2" (100/8, 17/8).
    e.rooms[1].position = {100, 17};
    e.rooms[1].light[1] = 255;
    e.rooms[1].light[2] = 200;
    e.rooms[1].light[3] = 10;
    e.rooms[2].name = "cellar";
    e.rooms[2].doppelwalkmap = true;
    e.rooms[2].maxobj = 2;
    eng::Rroomobj& o = e.rooms[2].objekt[2];
    o.instance = "lamp";
    o.zustand = 3;
    // Printed as "10/22", so halves go to the even neighbour.
    o.position = {10.5f, 21.5f};
    o.lightist[1] = 1;
    o.lightist[2] = 2;
    o.lightist[3] = 3;
    eng::Rroomchar& c = e.roomchars[4];
    c.instance = "mira";
    c.iswhere = "cellar";
    c.charzoom_ist = 80;
    // With cells of 4 on the cellar's double map, this shows as walk cell 11/8.
    c.position = {41.f, 30.f};
    c.walkpixel = {0.f, 2.f};
    c.lightist[1] = 9;
    c.lightist[2] = 8;
    c.lightist[3] = 7;
  }
  // A line typed and run with Enter; the lines it added to the console.
  Lines run(const std::string& line) {
    // The result is the lines past the old size. This holds only while the list stays below its
    // cap of 100, since the cap drops the oldest lines.
    const std::size_t before = s().konsole.liste.size();
    type(line);
    press(kEnter);
    const eng::stringlist& l = s().konsole.liste;
    return Lines(l.begin() + long(before), l.end());
  }
};

struct LineCase {
  std::string name;
  std::string typed;
  Lines printed;
};

class ConsoleLine : public Console, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ConsoleLine, PrintsExactly) {
  EXPECT_EQ(run(GetParam().typed), GetParam().printed);
  EXPECT_EQ(s().konsole.zeile, "") << "the input line is emptied";
}

// The room name is matched as typed, so "Hall" is not found, while "MIRA" finds mira. A typed line
// is echoed trimmed at both ends, with inner spaces kept. A timer line and a blank line print
// nothing, not even their echo.
INSTANTIATE_TEST_SUITE_P(
    Console, ConsoleLine,
    ::testing::Values(
        LineCase{"iddqd", "IDDQD now", {sys("GodMode \"On\"")}},
        LineCase{"efg", "efg", {sys("Epic Failure Detected!")}},
        LineCase{"fuck", "fuck", {sys("NO U!")}}, LineCase{"wow", "wow", {sys("GTFO")}},
        LineCase{"format",
                 "format c: setnum(x;1)",
                 {sys("Formatting...    "), sys("....."), sys("12%"), sys("29%"), sys("47%"),
                  sys("66%"), sys("83%"), sys("100%  DONE!")}},
        LineCase{"keswel", "keswel", {sys("Kneel before your GOD!")}},
        LineCase{"lol", "lol", {sys("RoflVarnoquist")}},
        LineCase{"dnstuff", "dnstuff", {sys("Hail to the King Baby!")}},
        LineCase{
            "web address", "http://x", {sys("Does this actually look like a browser to you?")}},
        LineCase{"room",
                 "room hall",
                 {"room hall", S, sys("Room \"hall\""), S, sys("Width : 1280 Height : 480"),
                  sys("Viewposition : 12/2"), sys("Light : 255;200;10")}},
        LineCase{"room typed with capitals",
                 "room Hall",
                 {"room Hall", sys("Room \"Hall\" not found.")}},
        LineCase{"object",
                 "object   lamp ",
                 {"object   lamp", S, sys("Object \"lamp\""), S, sys("State : 3"),
                  sys("Position : 10/22"), sys("Light : 1;2;3")}},
        LineCase{"object missing", "object pot", {"object pot", sys("Object \"pot\" not found.")}},
        LineCase{"character",
                 "character MIRA",
                 {"character MIRA", S, sys("Character \"mira\""), S, sys("Where : cellar"),
                  sys("Char Zoom : 80%"), sys("Position  (Pixel): 41/30"),
                  sys("Position  (Walkmap): 11/8"), sys("Light : 9;8;7")}},
        LineCase{"char missing", "char bob", {"char bob", sys("Character \"bob\" not found.")}},
        LineCase{"no functions",
                 "functions",
                 {"functions", S, sys("Functions currently running"), S,
                  sys("The are no functions in progress.")}},
        LineCase{"variables",
                 "variables",
                 {"variables", sys("There are currently 0 numbers and strings in use.")}},
        LineCase{"textouts", "textouts", {"textouts", S, sys("Textout Strings used so far"), S}},
        LineCase{"timer", "timer(1;x)", {}},
        LineCase{"script command", "setnum(x;5)", {"setnum(x;5)"}},
        LineCase{"blank line", "   ", {}}),
    NameFrom<&LineCase::name>{});

// Functions are listed by slot, so slot 2's "rain" comes before slot 7's "clock". Text lines are
// listed by index, each with its number.
TEST_F(Console, ListingsNameWhatIsThere) {
  s().scriptfunctions[7].scriptname = "clock";
  s().scriptfunctions[2].scriptname = "rain";
  eng::docommand("setnum(a;1)");
  eng::docommand("setstring(b;x)");
  s().textlines[12].showntext = "Hello";
  s().textlines[3].showntext = "Top";
  EXPECT_EQ(run("functions"), (Lines{"functions", S, sys("Functions currently running"), S,
                                     sys("   -rain"), sys("   -clock")}));
  EXPECT_EQ(run("variables"),
            (Lines{"variables", sys("There are currently 2 numbers and strings in use.")}));
  EXPECT_EQ(run("textouts"),
            (Lines{"textouts", S, sys("Textout Strings used so far"), S, "3: Top", "12: Hello"}));
}

// The typed line is trimmed before it runs, and it is what the trace records.
TEST_F(Console, AScriptCommandRunsTrimmedAndIsLoggedAfterwards) {
  EXPECT_EQ(run("   setnum(x;5)  "), (Lines{"setnum(x;5)"}));
  EXPECT_EQ(var("x"), "5");
  EXPECT_EQ(traced(), (Lines{"setnum(x;5)"}));
  run("timer(1;setnum(x;9))");
  EXPECT_EQ(var("x"), "5") << "a timer line is never run";
}

// Up walks back from the newest line and stops at the oldest, where `pos` is 3. Down past the
// newest returns an empty input line, so the draft is not brought back. A further Down keeps `pos`
// at 0.
TEST_F(Console, HistoryRecallsTypedLinesNewestFirst) {
  run("setnum(a;1)");
  eng::syslog("between");  // the engine's own lines are not history
  run("setnum(b;2)");
  run("setnum(c;3)");
  type("draft");
  const char* up[] = {"setnum(c;3)", "setnum(b;2)", "setnum(a;1)", "setnum(a;1)"};
  for (const char* want : up) {
    press(kUp);
    EXPECT_EQ(s().konsole.zeile, want);
  }
  EXPECT_EQ(s().konsole.pos, 3) << "a fourth Up does nothing";
  press(kDown);
  EXPECT_EQ(s().konsole.zeile, "setnum(b;2)");
  press(kDown);
  press(kDown);
  EXPECT_EQ(s().konsole.zeile, "") << "back at the line being typed";
  press(kDown);
  EXPECT_EQ(s().konsole.pos, 0);
}

TEST_F(Console, PagingStaysWithinTheLines) {
  // Five lines: each Page Up goes back 2, so two presses reach 4, and a third would reach 6, which
  // is not below 5.
  for (int i = 0; i < 5; ++i) eng::syslog("line");
  press(kPageUp);
  press(kPageUp);
  EXPECT_EQ(s().konsole.scrollpos, 4);
  press(kPageUp);
  EXPECT_EQ(s().konsole.scrollpos, 4) << "6 is not below 5 lines";
  press(kPageDown);
  press(kPageDown);
  press(kPageDown);
  EXPECT_EQ(s().konsole.scrollpos, 0);
  press(kPageUp);
  run("wow");
  EXPECT_EQ(s().konsole.scrollpos, 0) << "running a line scrolls back down";
}

TEST_F(Console, TakesPrintableCharactersAndBackspace) {
  // Braces, DEL, the tab and the pilcrow are dropped; the two-byte "ü" is kept whole.
  type("a{b}\x7F\tc\xC2\xB6\xC3\xBC");  // braces, DEL, a tab, the pilcrow, "ü"
  EXPECT_EQ(s().konsole.zeile, "abc\xC3\xBC");
  press(kBackspace);
  EXPECT_EQ(s().konsole.zeile, "abc") << "the whole last character";
  // Extra Backspaces on an empty line leave it empty.
  for (int i = 0; i < 5; ++i) press(kBackspace);
  EXPECT_EQ(s().konsole.zeile, "");
}

TEST_F(Console, KeepsTheNewestHundredLines) {
  // 60 echoes and 60 engine lines make 120. Keeping the newest 100 drops the first 20 echoes, so
  // the list starts at n = 21.
  for (int i = 1; i <= 60; ++i) run("setnum(n;" + std::to_string(i) + ")");
  for (int i = 1; i <= 60; ++i) eng::syslog("x" + std::to_string(i));
  const eng::stringlist& l = s().konsole.liste;
  ASSERT_EQ(l.size(), 100u);
  EXPECT_EQ(l.front(), "setnum(n;21)");
  EXPECT_EQ(l.back(), sys("x60"));
  // Only the 40 typed lines still kept (21 to 60) count in the history.
  EXPECT_EQ(s().konsole.maxpos, 40) << "the history counts what is kept";
}

TEST_F(Console, LinesAndTheTypedLineOutliveClosing) {
  type("half");
  // Esc closes the console; the half-typed line is still there when it reopens.
  eng::keydown(kEsc);
  eng::openconsole();
  EXPECT_EQ(s().konsole.zeile, "half");
}

TEST_F(Console, TrimspacesCutsBlanksOnly) {
  EXPECT_EQ(eng::trimspaces("  a b  "), "a b");
  // Only spaces are cut: tabs stay, and a line of spaces alone becomes empty.
  EXPECT_EQ(eng::trimspaces("\ta\t"), "\ta\t");
  EXPECT_EQ(eng::trimspaces("    "), "");
}

}  // namespace
}  // namespace keytest
