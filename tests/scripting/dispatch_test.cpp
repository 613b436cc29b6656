/*
 * Tests the command table and the dispatcher: the table's 129 distinct names and the handlers they
 * share, findcommand's longest-prefix match on lower-cased text, the conversion of seconds into
 * ticks, and what docommand does during a skipped cutscene and on a failing command. Each command
 * text is matched to a Commandentry whose run handler, group and skip class the dispatcher uses.
 * runfrom sets the running flag for a named source, and each command run is recorded in
 * scriptrun.trace with its tick, source, text and a failed flag.
 */
#include "scripting/dispatch.h"

#include <set>
#include <string>
#include <utility>

#include "scripting/arguments.h"
#include "scripting/commandtable.h"
#include "scriptfixture.h"
#include "state/errors.h"
#include "state/statenames.h"
#include "support/tempdir.h"

namespace {

using scripttest::Lines;

TEST(CommandTable, HoldsEveryNameOnce) {
  auto table = eng::commandtable();
  // The nested loop compares each pair of entries once, so a duplicated name fails here.
  ASSERT_EQ(table.size(), 129u);
  for (std::size_t i = 0; i < table.size(); ++i)
    for (std::size_t j = i + 1; j < table.size(); ++j) EXPECT_NE(table[i].name, table[j].name);
}

// The 129 names carry 125 commands: the four pairs of names run one handler, in one group.
TEST(CommandTable, PairedNamesShareOneCommand) {
  // The set counts a shared handler once: the 129 names less the 4 second names of the pairs give
  // 125.
  std::set<eng::Handler> handlers;
  for (const eng::Commandentry& e : eng::commandtable()) handlers.insert(e.run);
  EXPECT_EQ(handlers.size(), 125u);
  const std::pair<const char*, const char*> pairs[] = {{"walkto", "runto"},
                                                       {"showinv", "showinventory"},
                                                       {"playavi", "playvideo"},
                                                       {"stopavi", "stopvideo"}};
  for (const auto& [first, second] : pairs) {
    const eng::Commandentry* a = eng::findcommand(first);
    const eng::Commandentry* b = eng::findcommand(second);
    ASSERT_TRUE(a && b) << first;
    // The longer name of a pair, such as showinventory beside showinv, must find its own entry
    // rather than the shorter prefix's.
    EXPECT_EQ(b->name, second);
    EXPECT_EQ(a->run, b->run) << first;
    EXPECT_EQ(a->group, b->group) << first;
    EXPECT_EQ(a->skip, b->skip) << first;
  }
}

TEST(CommandTable, LongestNameWins) {
  struct {
    const char* lower;
    const char* name;
  } cases[] = {{"waitfor(1)", "wait"},
               {"timerx(2)", "timer"},
               {"setobjlight(a)", "setobjlight"},
               {"setobj (a)", "setobj"},
               {"setcharlight(a)", "setcharlight"},
               {"linkchar(a)", "linkchar"},
               {"link(a)", "link"},
               {"textscenestyle(x)", "textscenestyle"},
               {"speechvolume(50)", "speechvolume"},
               {"speech(bob;hi)", "speech"},
               {"showinventory()", "showinventory"},
               {"walktox(1)", "walkto"}};
  // findcommand takes the longest table name the text begins with: "waitfor(1)" has no waitfor
  // entry and so finds wait, "setobj (a)" finds setobj before the space, and "walktox(1)" finds
  // walkto. Texts that begin with no name, such as conditions or a quoted "end", give nullptr.
  for (const auto& c : cases) {
    const eng::Commandentry* e = eng::findcommand(c.lower);
    ASSERT_NE(e, nullptr) << c.lower;
    EXPECT_EQ(e->name, c.name) << c.lower;
  }
  EXPECT_EQ(eng::findcommand("if_room(x)"), nullptr);
  EXPECT_EQ(eng::findcommand("c1(3)"), nullptr);
  EXPECT_EQ(eng::findcommand("\"end\""), nullptr);
}

TEST(Seconds, BecomeTicksOnWholeMilliseconds) {
  // secondsticks is called here without a fixture, so the state is reset first.
  eng::resetstate();
  struct {
    const char* text;
    int ticks;
  } cases[] = {{"0.5", 25}, {"2,3", 115}, {"1.2345", 62}, {"2", 100},   {"1,5", 75},
               {"0.02", 1}, {"0.01", 0},  {"0.03", 2},    {"1.01", 50}, {"2.", 100}};
  // Ticks are milliseconds divided by 20, with halves going to the even tick: 0.01 s is 10 ms,
  // half a tick, giving 0; 0.03 s gives 1.5, so 2; 1.01 s gives 50.5, so 50. A comma works as the
  // decimal point ("2,3" is 2300 ms, 115 ticks), and "2." reads as 2.
  for (const auto& c : cases) EXPECT_EQ(eng::secondsticks(c.text), c.ticks) << c.text;
  // A missing whole part, or a non-digit after the point, throws ConversionError.
  EXPECT_THROW(eng::secondsticks(".5"), eng::ConversionError);
  EXPECT_THROW(eng::secondsticks("1.x"), eng::ConversionError);
}

class Dispatch : public scripttest::ScriptTest {};

TEST_F(Dispatch, WaitForIsWait) {
  s().runningmain = true;
  // The mixed-case WaitFor is lowered, finds wait, and one second under the main source becomes
  // mainwait 50.
  eng::docommand("WaitFor(1)");
  EXPECT_EQ(s().mainwait, 50);
}

TEST_F(Dispatch, PrefixPairsRunOneCommand) {
  // The door, and the character "bob" and the character "a" with a room object "b" to ride on.
  s().roomcount = 1;
  s().rooms[1].name = "hall";
  s().rooms[1].maxobj = 2;
  eng::Rroomobj& door = s().rooms[1].objekt[1];
  door.instance = "door";
  door.zustand = 5;
  door.zustand_speicher.fill(255);
  s().rooms[1].objekt[2].instance = "b";
  s().roomchars[1].instance = "bob";
  s().roomchars[2].instance = "a";
  // Each text also begins with a shorter command name (setobj, setchar, link, speech); the checks
  // show only the longer command ran.
  for (const char* text :
       {"setobjlight(door;1;2;3)", "setcharlight(bob;1;2;3)", "linkchar(a;b)", "speechvolume(50)"})
    eng::docommand(text);
  EXPECT_EQ(door.lightist.get(3), 3) << "setobjlight ran";
  EXPECT_EQ(door.zustand, 5) << "setobj did not";
  EXPECT_EQ(door.zustand_speicher.get(1), 255);
  const eng::Rroomchar& bob = s().roomchars.get(1);
  // The three light values 1, 2 and 3 pack into 0x010203, one byte each.
  EXPECT_EQ(bob.lightsoll[1] * 65536 + bob.lightsoll[2] * 256 + bob.lightsoll[3], 0x010203)
      << "setcharlight ran";
  EXPECT_FALSE(bob.doscriptline) << "setchar did not";
  EXPECT_TRUE(s().roomchars.get(2).islinked) << "linkchar ran";
  EXPECT_EQ(consolelines("link:"), 0);
  EXPECT_EQ(s().speechvolume, 50);
  EXPECT_EQ(consolelines("speech"), 0);

  script(1, "talk", {"level(1) {}"});
  s().textmode.name_of_scene = "other";
  // textscenestyle(useitem) sets textsceneitems without starting the "talk" dialogue registered
  // just above.
  eng::docommand("textscenestyle(useitem)");
  EXPECT_TRUE(s().textsceneitems);
  EXPECT_FALSE(s().textmode.intextscene);
  EXPECT_EQ(s().textmode.name_of_scene, "other") << "textscene did not run";
}

// Every name of the table is a command of its own: none stands in for work still to come.
TEST_F(Dispatch, NoCommandIsAPlaceholder) {
  testing_support::TempDir folders;  // what the commands write (a save game) goes here
  s().userfolder = folders.path().string();
  s().exefolder = folders.path().string();
  s().tempfolder = folders.path().string();
  // Each name runs with empty arguments; commands that write files write into the temporary
  // folder.
  for (const eng::Commandentry& e : eng::commandtable()) eng::docommand(std::string(e.name) + "()");
  // No handler writes a "not available" line.
  EXPECT_EQ(consolelines("not available"), 0);
}

TEST_F(Dispatch, SkipClassesWhileACutsceneIsSkipped) {
  s().roomcount = 1;
  s().rooms[1].name = "hall";
  s().rooms[1].maxobj = 1;
  s().rooms[1].objekt[1].instance = "door";
  s().cutmode.incutscene = true;
  s().cutmode.jumpover = true;
  eng::docommand("speech(bob;hello)");    // skipped
  eng::docommand("PlayMusic(theme)");     // deferred
  eng::docommand("loadroom(hall)");       // deferred
  // Deferred commands are stored lower case in cutmode, and a second loadroom replaces the first.
  eng::docommand("loadroom(kitchen;1)");  // the newest room wins
  eng::docommand("setobj(door;2)");       // instant: runs
  eng::docommand("textspeed(fast)");      // no class: runs
  EXPECT_EQ(consolelines("speech:"), 0);
  EXPECT_EQ(consolelines("playmusic:"), 0);
  EXPECT_EQ(consolelines("loadroom:"), 0);
  EXPECT_EQ(s().rooms.get(1).objekt.get(1).zustand, 2);
  // textspeed(fast) ran at once and gives level 2.
  EXPECT_EQ(s().textspeedlevel, 2);
  EXPECT_EQ(s().cutmode.lastmusic, "playmusic(theme)");
  EXPECT_EQ(s().cutmode.lastroom, "loadroom(kitchen;1)");

  s().scriptrun.trace.clear();
  // stopskip replays the stored music, then the stored room, then a wait of 0.5 s (25 ticks); it
  // also ends the jump and clears both stored commands.
  eng::docommand("stopskip()");
  EXPECT_EQ(traced(),
            (Lines{"stopskip()", "playmusic(theme)", "loadroom(kitchen;1)", "wait(0.5)"}));
  EXPECT_FALSE(s().cutmode.jumpover);
  EXPECT_EQ(s().cutmode.lastmusic, "");
  EXPECT_EQ(s().cutmode.lastroom, "");
  EXPECT_EQ(s().actionwait, 25);
}

TEST_F(Dispatch, AnErrorIsLoggedOnceAndTheFlagsComeBack) {
  s().runningloop1 = false;
  // "x+" is not a number, so the first setnum fails while setnum(b;2) in the same text still runs.
  s().loop1queue = {"setnum(a;x+) setnum(b;2)"};
  runsource(eng::kSourceLoop1);
  // The failure is logged once, quoting the failing command.
  EXPECT_EQ(consolelines("'setnum(a;x+)'"), 1);
  // The source's running flag goes back to what it was before the run.
  EXPECT_FALSE(s().runningloop1);
  ASSERT_EQ(s().scriptrun.trace.size(), 2u);
  EXPECT_TRUE(s().scriptrun.trace[0].failed);
  EXPECT_EQ(s().scriptrun.trace[0].source, eng::kSourceLoop1);
  EXPECT_FALSE(s().scriptrun.trace[1].failed) << "the source goes on after the faulty command";
  // The nesting depth is back to 0 even after a failure.
  EXPECT_EQ(s().scriptrun.commanddepth, 0);
}

// The source names are written as texts (the trace, the timers, later the save games), so they
// are spelt out here: each comes back from the running flags as it went in.
TEST_F(Dispatch, TraceRecordsTickAndSource) {
  s().scriptrun.tick = 7;
  const Lines sources{"obj", "obo", "ob2", "ob3", "obf3", "cut", "mai"};
  // runfrom sets the running flag that each source name stands for; the trace then reads the
  // source back from those flags.
  for (const std::string& source : sources) eng::runfrom(source, "textspeed(slow)");
  eng::docommand("nothing()");
  const auto& trace = s().scriptrun.trace;
  ASSERT_EQ(trace.size(), sources.size() + 1);
  EXPECT_EQ(trace[4], (eng::Rtracedcommand{7, "obf3", "textspeed(slow)", false}));
  for (std::size_t i = 0; i < sources.size(); ++i) EXPECT_EQ(trace[i].source, sources[i]);
  // A docommand made while no running flag is set is recorded as "obj".
  EXPECT_EQ(trace.back().source, "obj") << "a direct call";
  // runfrom clears its flags again afterwards.
  EXPECT_FALSE(s().runningfunction);
  EXPECT_FALSE(s().runningcutscene);
  EXPECT_FALSE(s().runningmain);
}

}  // namespace
