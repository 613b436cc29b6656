/*
 * Tests that parsegame004 reads the base language's nine lists and any further languages, strips
 * "*NEU*" only from some lists, and keeps what a truncated file holds while adding a note.
 */
#include "gamefiles/read004.h"

#include <gtest/gtest.h>

#include "support/gamelines.h"

using namespace gamelines;

namespace {

// Each of the nine lists holds the text and then an empty line, so every parsed list should have
// two entries.
Language language(const std::string& name, const std::string& text) {
  Language l{name, {}};
  for (int i = 0; i < 9; ++i) l.lists.push_back({text, ""});
  return l;
}

}  // namespace

TEST(Read004, NeuMarkersAreStrippedOnlyFromTheListsAPlayerReads) {
  const eng::Game004 g = eng::parsegame004(game004({language("", "*NEU*Hello")}));
  // Lists 1, 3 and 8 (counting from zero) keep the marker.
  const bool stripped[9] = {true, false, true, false, true, true, true, true, false};
  for (int k = 0; k < 9; ++k) {
    ASSERT_EQ(g.base.lists[k].size(), 2u) << k;  // empty lines count
    EXPECT_EQ(g.base.lists[k][0], stripped[k] ? "Hello" : "*NEU*Hello") << k;
  }
}

TEST(Read004, FurtherLanguagesAreNamedOnTheLineBeforeThem) {
  const eng::Game004 g = eng::parsegame004(
      game004({language("", "base"), language("Deutsch", "*NEU*de"), language("", "*NEU*x")}));
  ASSERT_EQ(g.languages.size(), 2u);
  EXPECT_EQ(g.languages[0].name, "Deutsch");
  EXPECT_EQ(g.languages[0].lists[0][0], "de");
  // List 8 keeps its marker in a named language as well.
  EXPECT_EQ(g.languages[0].lists[8][0], "*NEU*de");
  EXPECT_EQ(g.languages[1].name, "");
  EXPECT_EQ(g.languages[1].lists[0][0], "*NEU*x") << "an unnamed language keeps its markers";
}

TEST(Read004, AFileThatEndsEarlyKeepsWhatItHasAndSaysSo) {
  const eng::Game004 empty = eng::parsegame004({});
  EXPECT_TRUE(empty.languages.empty());
  const eng::Game004 g = eng::parsegame004({"game.004", "a", "*/*", "b"});
  EXPECT_EQ(g.base.lists[0], Lines{"a"});
  EXPECT_EQ(g.base.lists[1], Lines{"b"});
  EXPECT_TRUE(g.base.lists[2].empty());
  ASSERT_EQ(g.notes.size(), 1u);
  EXPECT_NE(g.notes[0].find("voicespeech"), std::string::npos) << g.notes[0];
}
