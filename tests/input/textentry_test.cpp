// Text entry: a script opens it on a text variable and the keys edit that variable with a
// cursor, within the longest text allowed; Enter keeps the text, Esc puts the old one back.
#include "keyfixture.h"
#include "support/casename.h"

namespace keytest {
namespace {

using testing_support::NameFrom;

class TextEntry : public KeyTest {
 protected:
  // The entry opened on the variable "name" holding `before`, at most `maxchar` characters.
  void open(const std::string& before, int maxchar = 20) {
    eng::docommand("setstring(name;" + before + ")");
    eng::docommand("entertext(Name: [name];10;20;1;" + std::to_string(maxchar) + ")");
    ASSERT_TRUE(s().entertext.active);
  }
  std::string text() { return var("name"); }
  int32_t cursor() { return s().entertext.cursorpos; }
};

TEST_F(TextEntry, TheCommandOpensTheEntryOnAnEmptiedVariable) {
  open("Mira", 5);
  const eng::Entertextstuff& e = s().entertext;
  EXPECT_EQ(text(), "");
  EXPECT_EQ(e.backup, "Mira");
  EXPECT_EQ(e.displaytext, "Name: [name]");
  EXPECT_EQ(e.startpos, 6);
  EXPECT_EQ(e.pos, (eng::point{10, 20}));
  EXPECT_EQ(e.maxchar, 5);
  EXPECT_EQ(cursor(), 0);
  eng::docommand("entertext(nick)");
  EXPECT_EQ(s().entertext.displaytext, "[nick]");
  EXPECT_EQ(s().entertext.pos, (eng::point{220, 140})) << "half the game less 100";
  EXPECT_EQ(s().entertext.maxchar, 20);
  EXPECT_EQ(s().entertext.backup, "") << "a new variable";
  EXPECT_TRUE(gameint("nick").isstring);
}

struct EditCase {
  std::string name;
  std::string before;  // the variable's text when the entry opens (the entry empties it)
  int maxchar;
  std::vector<int> keys;  // a key code, or -c for the character c
  std::string after;
  int32_t cursor;
  bool active;
};

class Edit : public TextEntry, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Edit, KeysAndCharacters) {
  const EditCase& c = GetParam();
  open(c.before, c.maxchar);
  for (int k : c.keys) {
    if (k < 0)
      eng::keypress(char32_t(-k));
    else
      press(k);
  }
  EXPECT_EQ(text(), c.after);
  EXPECT_EQ(cursor(), c.cursor);
  EXPECT_EQ(s().entertext.active, c.active);
}

std::vector<int> chars(const std::string& t) {
  std::vector<int> out;
  for (char ch : t) out.push_back(-int(static_cast<unsigned char>(ch)));
  return out;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    TextEntry, Edit,
    ::testing::Values(
        EditCase{"typing", "", 20, chars("Bob"), "Bob", 3, true},
        EditCase{"full text takes nothing", "", 5, chars("abcdefg"), "abcde", 5, true},
        EditCase{"backspace at the end", "", 5, chars("abcde") + std::vector<int>{kBackspace},
                 "abcd", 4, true},
        EditCase{"backspace at the front", "", 5, chars("ab") + std::vector<int>{kHome, kBackspace},
                 "ab", 0, true},
        EditCase{"home then a character", "", 20,
                 chars("ira") + std::vector<int>{kHome} + chars("M"), "Mira", 1, true},
        EditCase{"left and right within the text", "", 20,
                 chars("ac") + std::vector<int>{kLeft, kLeft, kLeft} + chars("x") +
                     std::vector<int>{kRight, kRight, kRight} + chars("b"),
                 "xacb", 4, true},
        EditCase{"end", "", 20, chars("ab") + std::vector<int>{kHome, kEnd} + chars("c"), "abc", 3,
                 true},
        EditCase{"brackets and semicolon ignored", "", 20, chars("a()[]{};b"), "ab", 2, true},
        EditCase{"control characters ignored", "", 20, chars("a\tb\x7F"), "ab", 2, true},
        EditCase{"enter keeps", "Old", 20, chars("New") + std::vector<int>{kEnter}, "New", 3,
                 false},
        EditCase{"esc restores", "Old", 20, chars("New") + std::vector<int>{kEsc}, "Old", 3, false},
        EditCase{"esc restores an empty text", "", 20, chars("New") + std::vector<int>{kEsc}, "", 3,
                 false}),
    NameFrom<&EditCase::name>{});

TEST_F(TextEntry, CountsCharactersNotBytes) {
  open("", 3);
  type("\xC3\xBC\xC3\xA4\xE2\x82\xAC!");  // "üä€!"
  EXPECT_EQ(text(), "\xC3\xBC\xC3\xA4\xE2\x82\xAC");
  press(kLeft);
  press(kBackspace);
  EXPECT_EQ(text(), "\xC3\xBC\xE2\x82\xAC");
}

TEST_F(TextEntry, ACursorPastAChangedTextIsKeptWithinIt) {
  open("", 20);
  type("abcdef");
  eng::docommand("setstring(name;ab)");  // a script changed the variable meanwhile
  type("c");
  EXPECT_EQ(text(), "abc");
  EXPECT_EQ(cursor(), 3);
}

TEST_F(TextEntry, KeysGoNowhereElseWhileItIsOpen) {
  open("", 20);
  press('A');
  press(eng::kDeveloperkey);
  EXPECT_EQ(s().keytable['A'].pressed, 0);
  EXPECT_FALSE(s().konsole.active) << "outside developer mode the key is the entry's";
}

// The developer's console goes over the entry: it takes the keys while it is open, so the line
// typed there runs, and hands them back when it closes; the characters of the keys it took
// reach neither.
TEST_F(TextEntry, TheConsoleOverItTakesTheKeysUntilItCloses) {
  s().devmode = true;
  open("", 20);
  type("ab");
  pressdeveloperkey();
  ASSERT_TRUE(s().konsole.active);
  type("setnum(n;4)");
  press(kEnter);
  EXPECT_EQ(gameint("n").wert, 4) << "Enter ran the console's line";
  EXPECT_TRUE(s().entertext.active) << "and left the entry open";
  press(kEsc);
  EXPECT_FALSE(s().konsole.active);
  EXPECT_TRUE(s().entertext.active) << "Esc closed the console only";
  EXPECT_EQ(text(), "ab");
  pressdeveloperkey();
  pressdeveloperkey();
  EXPECT_FALSE(s().konsole.active) << "opened and closed again";
  EXPECT_EQ(s().konsole.zeile, "");
  EXPECT_EQ(text(), "ab") << "the developer key typed into neither";
  press(kEnter);
  EXPECT_FALSE(s().entertext.active) << "the entry has its keys back";
  EXPECT_EQ(text(), "ab");
}

// The key that closes the console over the entry types a character of its own, which nobody
// gets; a letter typed while that key is still held is the entry's again.
struct ConsoleCloseCase {
  std::string name;
  int key;
  char32_t typed;  // the character the window gives for the key
};

void PrintTo(const ConsoleCloseCase& c, std::ostream* os) { *os << c.name; }

class ClosedOverTheEntry : public TextEntry,
                           public ::testing::WithParamInterface<ConsoleCloseCase> {};

TEST_P(ClosedOverTheEntry, ALetterTypedWhileTheClosingKeyIsHeldReachesTheEntry) {
  const ConsoleCloseCase& c = GetParam();
  s().devmode = true;
  open("", 20);
  type("ab");
  pressdeveloperkey();
  ASSERT_TRUE(s().konsole.active);
  eng::keydown(c.key);
  eng::keypress(c.typed);
  ASSERT_FALSE(s().konsole.active);
  eng::keydown('C');
  eng::keypress('c');
  eng::keyup('C');
  eng::keyup(c.key);
  type("d");
  EXPECT_EQ(text(), "abcd");
  EXPECT_EQ(s().konsole.zeile, "");
  EXPECT_TRUE(s().entertext.active);
}

INSTANTIATE_TEST_SUITE_P(
    TextEntry, ClosedOverTheEntry,
    ::testing::Values(ConsoleCloseCase{"developer key", eng::kDeveloperkey, U'='},
                      ConsoleCloseCase{"developer key typing plus", eng::kDeveloperkey, U'+'},
                      ConsoleCloseCase{"Esc", kEsc, char32_t(kEsc)}),
    NameFrom<&ConsoleCloseCase::name>{});

}  // namespace
}  // namespace keytest
