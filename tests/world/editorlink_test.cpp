// The editor link on real files in a folder of the test's own: the kind codes
// of line 1 and the script each one replaces, the update file deleted whatever
// it held, a running reader going on at its line and column in the new text,
// the main script's brace table rebuilt, the close file, and a link that stays
// inert while it is off or its folder is not the user's alone.
#include "world/editorlink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "shell/tick.h"
#include "state/scripttext.h"
#include "support/casename.h"
#include "support/tempdir.h"
#include "support/tickfixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Lines;
using testing_support::TempDir;

// A small world with one target of every kind: cutscene "main" in slot 7, item
// "key" 3, room "kitchen" 5 (after an unnamed room and a room "hall"),
// character instance 3 "bob", object slot 12 "lamp" of the kitchen and a script
// on its cell (4, 5).
class EditorLink : public ticktest::TickTest {
 protected:
  void SetUp() override {
    TickTest::SetUp();
    fs::permissions(dir.path(), fs::perms(0755));
    s().exefolder = dir.path().string();
    s().editorlinkon = true;
    script(7, "main", {"old()"});
    s().items[3].name = "key";
    s().items[3].skript = {"old()"};
    s().rooms[2].name = "hall";
    s().rooms[5].name = "kitchen";
    s().rooms[5].skript = {"old()"};
    s().roomchars[3].instance = "bob";
    s().roomchars[3].charskript = {"old()"};
    s().rooms[5].objekt[12].instance = "lamp";
    s().rooms[5].objekt[12].skript = {"old()"};
    s().rooms[5].walkmap.scriptref(4, 5) = {"old()"};
  }

  fs::path update(const std::string& text) { return dir.write("updatescript.txt", text); }
  bool present(const std::string& name) { return fs::exists(fs::symlink_status(dir / name)); }

  // Every script of the small world, to see that an update changed nothing.
  Lines allscripts() {
    Lines all;
    for (const Lines* l :
         {&s().cutscenes.get(7).skript, &s().items.get(3).skript, &s().rooms.get(5).skript,
          &s().roomchars.get(3).charskript, &s().rooms.get(5).objekt.get(12).skript,
          &s().rooms.get(5).walkmap.script(4, 5)})
      all.insert(all.end(), l->begin(), l->end());
    return all;
  }

  TempDir dir;
};

struct KindCase {
  const char* name;
  const char* line1;
  const char* console;  // the console line of the code
  std::function<const Lines&(eng::Engine&)> target;
};

class KindCodes : public EditorLink, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindCodes, LineOneNamesTheScriptThatIsReplaced) {
  const KindCase& c = GetParam();
  update(std::string(c.line1) + "\r\nsetnum(a;1) (* note *)\r\nsetnum(b;2)\r\n");
  eng::editorlink();
  EXPECT_EQ(consolelines(c.console), 1);
  // The comment is cut out as the loader cuts it.
  EXPECT_EQ(c.target(s()), (Lines{"setnum(a;1) ", "setnum(b;2)"}));
  EXPECT_FALSE(present("updatescript.txt"));
}

const KindCase kKinds[] = {
    {"cutscene", "0MAIN", "Script-Update received for Script : main.",
     [](eng::Engine& e) -> const Lines& { return e.cutscenes.get(7).skript; }},
    {"item", "1Key", "Script-Update received for Item : key.",
     [](eng::Engine& e) -> const Lines& { return e.items.get(3).skript; }},
    {"room", "8kitchen", "Script-Update received for Room : kitchen.",
     [](eng::Engine& e) -> const Lines& { return e.rooms.get(5).skript; }},
    {"character", "7003", "Script-Update received for Character : 003.",
     [](eng::Engine& e) -> const Lines& { return e.roomchars.get(3).charskript; }},
    {"room object", "6012kitchen", "Script-Update received for Roomobject.",
     [](eng::Engine& e) -> const Lines& { return e.rooms.get(5).objekt.get(12).skript; }},
    {"walk-map cell", "50405kitchen", "Script-Update received for Walkmapscript.",
     [](eng::Engine& e) -> const Lines& { return e.rooms.get(5).walkmap.script(4, 5); }},
};

INSTANTIATE_TEST_SUITE_P(Updates, KindCodes, ::testing::ValuesIn(kKinds),
                         testing_support::NameFrom<&KindCase::name>{});

struct NoTargetCase {
  const char* name;
  std::string content;
  const char* console;  // a console line that says what happened; none for a
                        // code unknown
};

class NoTarget : public EditorLink, public ::testing::WithParamInterface<NoTargetCase> {};

TEST_P(NoTarget, ChangesNothingAndTheFileIsDeleted) {
  const NoTargetCase& c = GetParam();
  Lines before = allscripts();
  update(c.content);
  eng::editorlink();
  EXPECT_EQ(allscripts(), before);
  EXPECT_FALSE(present("updatescript.txt")) << "never read again a second later";
  if (c.console)
    EXPECT_EQ(consolelines(c.console), 1);
  else
    EXPECT_EQ(consolelines("Script-Update"), 0);
  EXPECT_TRUE(s().cutscenes.get(1).skript.empty()) << "no unused slot was filled";
}

const NoTargetCase kNoTargets[] = {
    {"no such script", "0nosuch\r\nx()\r\n", "for Script : nosuch."},
    {"kind 9", "9main\r\nx()\r\n", nullptr},
    {"empty first line", "\r\nx()\r\n", "names no script"},
    {"empty file", "", "names no script"},
    {"no name", "0\r\nx()\r\n", "for Script : ."},
    {"bad instance number", "7abc\r\nx()\r\n", "character instance 'abc'"},
    {"instance out of range", "7301\r\nx()\r\n", "character instance '301'"},
    {"instance without a name", "7002\r\nx()\r\n", "for Character : 002."},
    {"object slot out of range", "6201kitchen\r\nx()\r\n", "object slot '201'"},
    {"object slot zero", "6000kitchen\r\nx()\r\n", "object slot '000'"},
    {"object slot without an instance", "6011kitchen\r\nx()\r\n", "for Roomobject."},
    {"object in another room", "6012hall\r\nx()\r\n", "for Roomobject."},
    {"cell y out of range", "50497kitchen\r\nx()\r\n", "cell y '97'"},
    {"cell x not a number", "5x405kitchen\r\nx()\r\n", "cell x 'x4'"},
    {"cell without a script", "50406kitchen\r\nx()\r\n", "for Walkmapscript."},
    {"line one too short", "5\r\nx()\r\n", "cell x ''"},
};

INSTANTIATE_TEST_SUITE_P(Updates, NoTarget, ::testing::ValuesIn(kNoTargets),
                         testing_support::NameFrom<&NoTargetCase::name>{});

TEST_F(EditorLink, AFileOfLineOneAloneLeavesOneEmptyLine) {
  update("1key");
  eng::editorlink();
  // One empty line, which the pre-processing turns into its six blanks as for any empty line.
  EXPECT_EQ(s().items.get(3).skript, Lines{"      "});
}

TEST_F(EditorLink, TheFirstOfTwoRoomsWithTheNameWhoseObjectSlotIsUsedIsUpdated) {
  s().rooms[8].name = "kitchen";
  s().rooms[8].objekt[20].instance = "stove";
  update("6020kitchen\r\nnew()\r\n");
  eng::editorlink();
  EXPECT_EQ(s().rooms.get(8).objekt.get(20).skript, Lines{"new()"});
  EXPECT_TRUE(s().rooms.get(5).objekt.get(20).skript.empty());
}

TEST_F(EditorLink, TheGamesCodePageDecodesTheFile) {
  s().codepage = 1252;
  update("1key\r\nsetstring(t;caf\xE9)\r\n");
  eng::editorlink();
  EXPECT_EQ(s().items.get(3).skript, Lines{"setstring(t;caf\xC3\xA9)"});
}

// ---- Running readers
// ---------------------------------------------------------------------------

TEST_F(EditorLink, ARunningCutsceneGoesOnAtItsColumnInTheNewText) {
  runcutscene(7, "main", {"setstring(a;old) wait(1) setstring(b;old)"});
  tick();
  ASSERT_EQ(var("a"), "old");
  const eng::point at = s().cutmode.position;
  update("0main\r\nsetstring(a;new) wait(1) setstring(b;new)\r\n");
  s().tickcount = 10;  // the tick of the second that looks for the link's files
  tick();
  EXPECT_EQ(s().cutmode.position, at) << "the wait still holds the reader where it stood";
  s().tickcount = 0;
  tick(60);
  EXPECT_EQ(var("a"), "old") << "the cutscene did not start again from its top";
  EXPECT_EQ(var("b"), "new");
}

TEST_F(EditorLink, TheMainScriptsBracesDescribeTheNewText) {
  s().mainscriptindex = 7;
  eng::scriptbraces(7);
  s().currentverb = "look";
  emptytext("m");
  const Lines fresh = {"if_command(take)", "{", "  setstring(m;[m]skipped)", "  {", "}", "}",
                       "setstring(m;[m]c)"};
  update("0main\r\n" + [&] {
    std::string t;
    for (const std::string& l : fresh) t += l + "\r\n";
    return t;
  }());
  s().tickcount = 10;
  tick();
  ASSERT_EQ(s().cutscenes.get(7).skript, fresh);
  const std::vector<eng::Rmainbrace> want = eng::buildmainbraces(fresh);
  ASSERT_EQ(s().mainbraces.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(s().mainbraces[i].line, want[i].line) << i;
    EXPECT_EQ(s().mainbraces[i].endline, want[i].endline) << i;
    EXPECT_EQ(s().mainbraces[i].endcolumn, want[i].endcolumn) << i;
  }
  EXPECT_EQ(var("m"), "c") << "the unmet block was jumped over, nested braces and all";
}

// ---- The close file
// ----------------------------------------------------------------------------

TEST_F(EditorLink, TheCloseFileClosesTheGameAndTheUpdateIsStillApplied) {
  dir.write("twowhales", "anything");
  update("1key\r\nnew()\r\n");
  s().tickcount = 10;
  tick();
  EXPECT_EQ(s().gamestate, eng::kClosing);
  EXPECT_TRUE(s().runtime.closeaccepted);
  EXPECT_EQ(s().items.get(3).skript, Lines{"new()"});
  EXPECT_FALSE(present("twowhales"));
  EXPECT_FALSE(present("updatescript.txt"));
}

TEST_F(EditorLink, TheLinkIsLookedAtOnceASecond) {
  update("1key\r\nnew()\r\n");
  for (int32_t t : {9, 11, 0, 49}) {
    s().tickcount = t;
    tick();
  }
  EXPECT_TRUE(present("updatescript.txt"));
  s().tickcount = 10;
  tick();
  EXPECT_FALSE(present("updatescript.txt"));
}

// ---- An inert link
// -----------------------------------------------------------------------------

struct InertCase {
  const char* name;
  std::function<void(const TempDir&)> setup;
  const char* console;
};

class Inert : public EditorLink, public ::testing::WithParamInterface<InertCase> {};

TEST_P(Inert, NeitherFileIsTouched) {
  const InertCase& c = GetParam();
  dir.write("twowhales", "");
  update("1key\r\nnew()\r\n");
  c.setup(dir);
  for (int second = 0; second < 3; ++second) eng::editorlink();
  EXPECT_EQ(s().gamestate, eng::kIngame);
  EXPECT_EQ(s().items.get(3).skript, Lines{"old()"});
  EXPECT_TRUE(present("twowhales"));
  EXPECT_TRUE(present("updatescript.txt"));
  if (*c.console) {
    EXPECT_EQ(consolelines(c.console), 1) << "said once, not every second";
  }
}

const InertCase kInert[] = {
    {"off", [](const TempDir&) { eng::state().editorlinkon = false; }, ""},
    {"folder writable by others",
     [](const TempDir& d) { fs::permissions(d.path(), fs::perms(0757)); },
     "may be written by other users"},
    {"folder writable by its group",
     [](const TempDir& d) { fs::permissions(d.path(), fs::perms(0775)); },
     "may be written by other users"},
    {"program folder is a link",
     [](const TempDir& d) {
       fs::create_symlink(d.path(), d / "link");
       eng::state().exefolder = (d / "link").string();
     },
     "is not a folder of its own"},
};

INSTANTIATE_TEST_SUITE_P(Link, Inert, ::testing::ValuesIn(kInert),
                         testing_support::NameFrom<&InertCase::name>{});

TEST_F(EditorLink, AFolderOfAnotherUserKeepsTheLinkInert) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give the folder away";
  update("1key\r\nnew()\r\n");
  ASSERT_EQ(chown(dir.path().c_str(), 4242, 4242), 0);
  eng::editorlink();
  EXPECT_EQ(s().items.get(3).skript, Lines{"old()"});
  EXPECT_EQ(consolelines("belongs to another user"), 1);
}

// What stands under the update file's name is read only when it is a regular
// file of at most 1 MiB; anything else is logged and removed (a link itself,
// never what it leads to).
struct BadFileCase {
  const char* name;
  std::function<void(const TempDir&)> make;
  const char* console;
};

class BadFile : public EditorLink, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFile, IsNotReadAndIsRemoved) {
  const BadFileCase& c = GetParam();
  dir.write("elsewhere.txt", "1key\r\nnew()\r\n");
  c.make(dir);
  eng::editorlink();
  EXPECT_EQ(s().items.get(3).skript, Lines{"old()"});
  EXPECT_FALSE(present("updatescript.txt"));
  EXPECT_EQ(consolelines(c.console), 1);
  EXPECT_EQ(TempDir::read(dir / "elsewhere.txt"), "1key\r\nnew()\r\n") << "the link's target stays";
}

const BadFileCase kBadFiles[] = {
    {"symbolic link",
     [](const TempDir& d) { fs::create_symlink(d / "elsewhere.txt", d / "updatescript.txt"); },
     "symbolic link"},
    {"larger than 1 MiB",
     [](const TempDir& d) { d.write("updatescript.txt", "1key\r\n" + std::string(1 << 20, 'x')); },
     "larger than 1048576 bytes"},
    {"a fifo",
     [](const TempDir& d) { ASSERT_EQ(mkfifo((d / "updatescript.txt").c_str(), 0600), 0); },
     "not a regular file"},
};

INSTANTIATE_TEST_SUITE_P(Update, BadFile, ::testing::ValuesIn(kBadFiles),
                         testing_support::NameFrom<&BadFileCase::name>{});

// Folders under both files' names can be neither read nor deleted: their warnings come every
// second, and each is written once while it repeats, whichever file gives it. Gone for one look
// and back, they are written again.
TEST_F(EditorLink, WarningsThatRepeatAreWrittenOnce) {
  auto folders = [&] {
    fs::create_directory(dir / "twowhales");
    fs::create_directory(dir / "updatescript.txt");
  };
  folders();
  eng::editorlink();
  const int once = consolelines("");
  EXPECT_GE(consolelines("twowhales"), 1);
  EXPECT_GE(consolelines("updatescript.txt"), 1);
  for (int second = 0; second < 5; ++second) eng::editorlink();
  EXPECT_EQ(consolelines(""), once);
  EXPECT_EQ(s().gamestate, eng::kIngame);

  fs::remove(dir / "twowhales");
  fs::remove(dir / "updatescript.txt");
  eng::editorlink();
  folders();
  eng::editorlink();
  EXPECT_EQ(consolelines(""), 2 * once);
}

TEST_F(EditorLink, ACloseFileThatIsALinkDoesNotClose) {
  dir.write("elsewhere", "");
  fs::create_symlink(dir / "elsewhere", dir / "twowhales");
  eng::editorlink();
  EXPECT_EQ(s().gamestate, eng::kIngame);
  EXPECT_FALSE(present("twowhales"));
  EXPECT_TRUE(present("elsewhere"));
}

}  // namespace
